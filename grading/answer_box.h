#ifndef VELBO_GRADING_ANSWER_BOX_H
#define VELBO_GRADING_ANSWER_BOX_H

#include <windows.h>

// What happens around an answer box of the question page: its keys, the
// check of one box, the score.
//
// The answer box knows the page only as its parent window: whatever the page
// must do in answer (show a note, scroll a box into view, take a new score)
// it is asked with one of the messages below, sent to the page, which
// decides how. The page passes the score on to whoever shows it.

// A question's note is to be shown (lParam 1) or hidden (lParam 0); wParam
// is the question number.
constexpr UINT kShowNoteMessage = WM_APP + 1;
// The score has been counted again; wParam is the score. Also what the page
// sends its own parent, so that the header can show the score.
constexpr UINT kScoreMessage = WM_APP + 2;
// Tab brought the focus into the answer box given as lParam: the page brings
// it into view.
constexpr UINT kBoxIntoViewMessage = WM_APP + 3;
// The answer box given as lParam has received the focus: the page brings it
// into view across, if part of it lies outside.
constexpr UINT kBoxFocusedMessage = WM_APP + 4;

// Gives `box` (an edit control of the page) the answer-box procedure.
void InstallAnswerBoxProc(HWND box);

// Grades answer box `box_id` of `page` and applies the verdict.
void CheckAnswerBox(HWND page, int box_id);

// Sends the score of `page` (its questions whose verdict fields all read
// "BRAVO") to the page (kScoreMessage); within a batch, once at its end.
void UpdateScore(HWND page);

// A batch of checks (F1's walk, the grading of every box as the page is
// built): every verdict, note and picture as each check leaves it, but the
// score sent once, at the end of the outermost batch, and only the box that
// has the focus then brought into view across.
void BeginAnswerBatch();
void EndAnswerBatch(HWND page);

// F1: tries the text of `box` in every box whose verdict is not "BRAVO".
void TryAnswerEverywhere(HWND box);

LRESULT CALLBACK AnswerBoxProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam);

#endif
