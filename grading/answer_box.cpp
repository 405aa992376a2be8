// The answer boxes of the question page: the keys a box reacts to, the check
// of one box and what a verdict changes, the score.
//
// The state of play lives in the page's controls: a box's verdict is the text
// of its verdict field, and every count is made again from those texts (see
// grading/score.h for the decisions themselves). The model adds the solved
// flag of each question and the flag of the all-notes reveal.
#include "grading/answer_box.h"

#include <cstring>
#include <vector>

#include "grading/grade_answer.h"
#include "grading/play_rules.h"
#include "grading/score.h"
#include "grading/verdict_tally.h"
#include "grading/verdicts.h"
#include "package/answers_win.h"
#include "package/quiz_model.h"
#include "picture/resource_picture.h"
#include "resources/page_ids.h"
#include "resources/quiz_resources.h"
#include "utils/control_map.h"
#include "utils/win_util.h"

namespace {

// The window procedure every answer box had before AnswerBoxProc replaced
// it: the system's edit procedure, the same for every box.
WNDPROC g_standard_edit_proc = nullptr;

// Verdict fields are read into 255 bytes, box texts into 260: a verdict is
// never longer than "y a de l'idee", and a box text keeps what its line in
// the answers file can keep.
constexpr int kVerdictBufferSize = 255;
constexpr int kBoxTextBufferSize = kTextSize;

// Answer pictures are shown in the question's 260 x 260 frame.
constexpr int kAnswerPictureSize = 260;

int BoxCount(const QuizModel* model) {
  return model->question_count * model->answers_per_question;
}

// The page's boxes and verdict fields, found once.
ControlMap g_controls;

HWND PageControl(HWND page, int id) { return g_controls.Find(page, id); }

// A control's text; a control that does not exist reads as "".
void ReadText(HWND page, int id, char* text, int size) {
  ReadWindowText(PageControl(page, id), text, size);
}

// Which verdict fields of the page read "BRAVO", counted as they change.
VerdictTally g_tally;

// The tally of the page's verdicts. The first time (or for another quiz)
// it is made from the fields themselves; from then on every change of a
// field goes through CheckAnswerBox, which keeps it.
VerdictTally& TallyOf(HWND page, const QuizModel* model) {
  if (g_tally.question_count == model->question_count &&
      g_tally.apq == model->answers_per_question) {
    return g_tally;
  }
  ResetTally(&g_tally, model->question_count, model->answers_per_question);
  for (int b = 1; b <= BoxCount(model); ++b) {
    char text[kVerdictBufferSize];
    ReadText(page, VerdictId(b), text, sizeof text);
    TallyVerdict(&g_tally, b, IsRightVerdict(text));
  }
  return g_tally;
}

// While a batch of checks runs (F1's walk, the page's construction), the
// score is counted and sent once, at its end.
int g_batch_depth = 0;
bool g_score_pending = false;

// The answer picture of question q replaces the picture in its frame; when
// there is none, the frame keeps what it shows. The frame's old bitmap is
// deleted once the frame no longer shows it.
void ShowAnswerPicture(HWND page, int q) {
  HBITMAP picture =
      LoadResourcePicture(GetModuleHandleA(nullptr), AnswerPictureResourceId(q),
                          kPictureResourceType, kAnswerPictureSize, kAnswerPictureSize);
  if (picture == nullptr) return;
  HWND frame = GetDlgItem(page, PictureId(q));
  if (frame == nullptr) {
    DeleteObject(picture);
    return;
  }
  HANDLE old = reinterpret_cast<HANDLE>(
      SendMessageA(frame, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
  if (old != nullptr && old != picture) DeleteObject(old);
}

void ShowNote(HWND page, int q, bool shown) {
  SendMessageA(page, kShowNoteMessage, static_cast<WPARAM>(q), shown ? 1 : 0);
}

void ShowSolvedQuestion(HWND page, const QuizModel* model, int q) {
  if (DisplayWhenSolved(model->note_kind).note) ShowNote(page, q, true);
  if (ShowsAnswerPicture(static_cast<int>(model->layout), model->note_kind)) {
    ShowAnswerPicture(page, q);
  }
}

void CheckThisBox(HWND box) { CheckAnswerBox(GetParent(box), GetDlgCtrlID(box)); }

void BringIntoViewAcross(HWND box) {
  SendMessageA(GetParent(box), kBoxFocusedMessage, 0, reinterpret_cast<LPARAM>(box));
}

// The whole text is selected, so that typing replaces it, and the page is
// asked to show the box across; within a batch only the box that has the
// focus at its end is.
void OnSetFocus(HWND box) {
  SendMessageA(box, EM_SETSEL, 0, kTextSize);
  if (g_batch_depth == 0) BringIntoViewAcross(box);
}

// Leaving a box grades it.
void OnKillFocus(HWND box) { CheckThisBox(box); }

// Key-up, and system-key-down alike. Returns true when the key is consumed.
//
// Enter acts when it is released: the page's dialog handling turns the
// key-down of Enter into a command for the page (which ignores it), but it
// hands the key-up on to the box like any other message.
bool OnKeyUp(HWND box, UINT key) {
  switch (key) {
    case VK_RETURN:
      CheckThisBox(box);
      return true;
    case VK_TAB:
      SendMessageA(GetParent(box), kBoxIntoViewMessage, 0, reinterpret_cast<LPARAM>(box));
      break;
    // The arrows and the page keys scroll the page a page at a time; the
    // edit control gets them as well.
    case VK_UP:
    case VK_PRIOR:
      SendMessageA(GetParent(box), WM_VSCROLL, SB_PAGEUP, 0);
      break;
    case VK_DOWN:
    case VK_NEXT:
      SendMessageA(GetParent(box), WM_VSCROLL, SB_PAGEDOWN, 0);
      break;
    case VK_F1:
      TryAnswerEverywhere(box);
      break;
    case VK_F2:
      SaveAnswers(g_model);
      break;
  }
  return false;
}

// The characters of Enter and Tab (and NUL) are not typed into the box: it
// would beep or insert them. Returns true when the character is swallowed.
bool OnChar(UINT character) { return character == 0 || character == '\t' || character == '\r'; }

// The wheel scrolls the page: a one-line box has nothing to scroll, and some
// edit controls keep the message instead of handing it to their parent as
// other windows do.
LRESULT OnMouseWheel(HWND box, WPARAM wparam, LPARAM lparam) {
  return SendMessageA(GetParent(box), WM_MOUSEWHEEL, wparam, lparam);
}

}  // namespace

void CheckAnswerBox(HWND page, int box_id) {
  QuizModel* model = g_model;
  if (model == nullptr) return;
  int apq = model->answers_per_question;
  int verdict_id = VerdictIdOfBox(box_id);

  char shown[kVerdictBufferSize];
  ReadText(page, verdict_id, shown, sizeof shown);

  int q = QuestionOfBox(box_id, apq);
  QuestionNode* question = LookUpQuestion(model, q);
  if (question == nullptr) return;
  const char* accepted = AnswerOfBox(box_id, apq) == 2 ? question->answer_2 : question->answer_1;

  char typed[kBoxTextBufferSize];
  ReadText(page, box_id, typed, sizeof typed);
  const char* verdict = GradeAnswer(accepted, typed);

  if (std::strcmp(verdict, shown) == 0) return;

  VerdictTally& tally = TallyOf(page, model);
  SetWindowTextA(PageControl(page, verdict_id), verdict);
  const bool right = IsRightVerdict(verdict);
  TallyVerdict(&tally, box_id - kAnswerBoxBaseId, right);
  const VerdictEffects effects =
      EffectsOfVerdict(model->note_kind, right, TallyQuestionComplete(tally, q), TallyAllRight(tally),
                       model->notes_revealed != 0);
  question->solved = effects.solved ? 1 : 0;
  if (effects.hide_note) ShowNote(page, q, false);
  if (effects.show_solved) ShowSolvedQuestion(page, model, q);
  model->notes_revealed = effects.notes_revealed ? 1 : 0;
  if (effects.reveal_all_notes) {
    for (int n = 1; n <= model->question_count; ++n) ShowNote(page, n, true);
  }
  UpdateScore(page);
}

void UpdateScore(HWND page) {
  QuizModel* model = g_model;
  if (model == nullptr) return;
  if (g_batch_depth > 0) {
    g_score_pending = true;
    return;
  }
  const int score = TallyOf(page, model).complete_questions;
  SendMessageA(page, kScoreMessage, static_cast<WPARAM>(score), 0);
}

void BeginAnswerBatch(HWND page) {
  if (g_batch_depth++ == 0) SendMessageA(page, kBatchMessage, 1, 0);
}

void EndAnswerBatch(HWND page) {
  if (g_batch_depth == 0 || --g_batch_depth > 0) return;
  SendMessageA(page, kBatchMessage, 0, 0);
  if (g_score_pending) {
    g_score_pending = false;
    UpdateScore(page);
  }
  HWND focus = GetFocus();
  if (focus != nullptr && GetParent(focus) == page &&
      GetWindowLongPtrA(focus, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(AnswerBoxProc)) {
    BringIntoViewAcross(focus);
  }
}

void TryAnswerEverywhere(HWND box) {
  QuizModel* model = g_model;
  if (model == nullptr) return;
  HWND page = GetParent(box);
  char tried[kBoxTextBufferSize];
  tried[0] = '\0';
  GetWindowTextA(box, tried, sizeof tried);

  // Each focus move makes the box that had the focus lose it, which checks
  // it: every unsolved box is graded with the tried text as the focus passes.
  // The score follows once, when the walk is over.
  BeginAnswerBatch(page);
  for (int b = 1; b <= BoxCount(model); ++b) {
    char verdict[kBoxTextBufferSize];
    ReadText(page, VerdictId(b), verdict, sizeof verdict);
    if (IsRightVerdict(verdict)) continue;
    HWND other = PageControl(page, AnswerBoxId(b));
    if (other == nullptr) continue;
    SetWindowTextA(other, tried);
    SetFocus(other);
  }
  SetFocus(box);
  EndAnswerBatch(page);
}

void InstallAnswerBoxProc(HWND box) {
  g_standard_edit_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AnswerBoxProc)));
}

LRESULT CALLBACK AnswerBoxProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SETFOCUS:
      OnSetFocus(box);
      break;
    case WM_KILLFOCUS:
      OnKillFocus(box);
      break;
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
      if (OnKeyUp(box, static_cast<UINT>(wparam))) return 1;
      break;
    case WM_CHAR:
      if (OnChar(static_cast<UINT>(wparam))) return 0;
      break;
    case WM_MOUSEWHEEL:
      return OnMouseWheel(box, wparam, lparam);
  }
  return CallWindowProcA(g_standard_edit_proc, box, message, wparam, lparam);
}
