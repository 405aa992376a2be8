#ifndef VELBO_RESOURCES_PAGE_IDS_H
#define VELBO_RESOURCES_PAGE_IDS_H

// Control ids of the question page, and the arithmetic between question
// numbers, answer boxes and their ids. Questions q count from 1; answer
// boxes b count from 1 in question order, apq boxes per question.
// A contract between the page that creates the controls and everything that
// reads or moves them: the grading, the scoring, the answers file, the
// media players and the tests.

constexpr int kRowLabelId = 156;       // both answer-row labels of a grid with two answers
constexpr int kNumberBaseId = 2000;    // 2000 + q in the grids; every row's number is 2000 in the text list
constexpr int kQuestionTextId = 3000;  // every question text of the text list
constexpr int kAnswerBoxBaseId = 4000;
constexpr int kVerdictBaseId = 5000;
constexpr int kPlayBaseId = 6000;
constexpr int kStopBaseId = 7000;
constexpr int kNoteBaseId = 8000;
constexpr int kPictureBaseId = 9900;   // picture frame, or media host

inline int NumberId(int q) { return kNumberBaseId + q; }
inline int NoteId(int q) { return kNoteBaseId + q; }
inline int PictureId(int q) { return kPictureBaseId + q; }
inline int PlayId(int q) { return kPlayBaseId + q; }
inline int StopId(int q) { return kStopBaseId + q; }

// Box number of answer k (1 or 2) of question q.
inline int BoxNumber(int q, int k, int apq) { return (q - 1) * apq + k; }
inline int AnswerBoxId(int box) { return kAnswerBoxBaseId + box; }
inline int VerdictId(int box) { return kVerdictBaseId + box; }
// The verdict field beside an answer box.
inline int VerdictIdOfBox(int box_id) { return box_id + (kVerdictBaseId - kAnswerBoxBaseId); }

// From an answer box id back to its question and answer number.
inline int QuestionOfBox(int box_id, int apq) {
  return apq == 2 ? (box_id - (kAnswerBoxBaseId - 1)) / 2 : box_id - kAnswerBoxBaseId;
}
inline int AnswerOfBox(int box_id, int apq) { return apq == 2 && box_id % 2 == 0 ? 2 : 1; }

// Play and stop buttons: one pair per possible question, 1 to 96.
constexpr int kMediaButtonCount = 96;
inline bool IsPlayId(int id) { return id > kPlayBaseId && id <= kPlayBaseId + kMediaButtonCount; }
inline bool IsStopId(int id) { return id > kStopBaseId && id <= kStopBaseId + kMediaButtonCount; }
inline int QuestionOfPlayId(int id) { return id - kPlayBaseId; }

#endif
