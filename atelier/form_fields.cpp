/*
 * Keeps one static table, kFields, with a row for each control of the form and of the checks'
 * panel, and answers lookups on it by control id, by checked quiz field and by text field. Each
 * lookup is a linear scan that returns the first matching row. A row gives what the control edits,
 * the visibility flag that shows it, whether it is tied to the selected question, and its Grow in
 * quarters of the window's gain. Rows come back as pointers into the table, which lasts for the
 * whole run, so the order of rows decides what a lookup finds.
 */
#include "atelier/form_fields.h"

#include "atelier/atelier_ids.h"

namespace {

// Growth in quarters of what the window gained: the left column (the quiz,
// the question list) takes half the width, the right column (the selected
// question, the answer trial) moves by that half and takes the other; the
// list and the question's group take the height, the buttons and the trial
// below them move down by it. The checks below the form grow on their own.
constexpr Grow kStay{0, 0, 0, 0};
// Half the width gained: 200 more pixels gives these controls 100 more, and 2 * 201 / 4 truncates
// to 100.
constexpr Grow kLeftWide{0, 2, 0, 0};
// Moved and widened by the same half, so with a 200-pixel gain the control's right edge moves by
// the whole 200.
constexpr Grow kRightWide{2, 2, 0, 0};
// Moves with the right column without widening, so it stays at the left of the box it labels.
constexpr Grow kRightLabel{2, 0, 0, 0};
// Moves by the whole width gained, keeping these buttons as far from the right edge as in the
// template.
constexpr Grow kRightEdge{4, 0, 0, 0};
// Moves down by the whole height gained, matching the question list's size_y of 4, so the buttons
// stay right under it.
constexpr Grow kBelowList{0, 0, 4, 0};

using F = FormField;
using K = FieldKind;
using S = ShownWhen;
using T = TextField;
using Q = QuizField;

// No text field: the value these rows leave unread.
constexpr T kNoText = T::kTitle;
// Only kFile rows read `file`, and FieldOfCheck and ControlOfText never look at it, so kPicture
// here is a filler like kNoText.
constexpr FileField kNoFile = FileField::kPicture;

// Row order matters: FieldOfCheck takes the first row with a given QuizField, so a check about
// Q::kAnswerLabels goes to IDC_LABEL1, the only row carrying it. `question` is true for the
// question's edit boxes, its browse buttons and Duplicate, Delete, Up and Down, but never for Add
// or a label.
const std::vector<FormField> kFields = {
    // The quiz.
    {IDC_QUIZ_GROUP, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, kLeftWide},
    {IDC_TITLE, K::kText, T::kTitle, kNoFile, false, S::kAlways, Q::kTitle, kLeftWide},
    {IDC_AUTHOR, K::kText, T::kAuthor, kNoFile, false, S::kAlways, Q::kAuthor, kLeftWide},
    {IDC_EXPLANATION, K::kText, T::kExplanation, kNoFile, false, S::kAlways, Q::kExplanation, kLeftWide},
    {IDC_LAYOUT, K::kLayout, kNoText, kNoFile, false, S::kAlways, Q::kLayout, kStay},
    {IDC_TWO_ANSWERS, K::kTwoAnswers, kNoText, kNoFile, false, S::kTwoAnswers, Q::kNone, kStay},
    {IDC_NOTES, K::kNotes, kNoText, kNoFile, false, S::kAlways, Q::kNotes, kLeftWide},
    {IDC_COLOUR_SWATCH, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, kStay},
    {IDC_COLOUR, K::kColour, kNoText, kNoFile, false, S::kAlways, Q::kColour, kStay},
    {IDC_LABELS_LABEL, K::kNone, kNoText, kNoFile, false, S::kAnswer2, Q::kNone, kStay},
    {IDC_LABEL1, K::kText, T::kAnswerLabel1, kNoFile, false, S::kAnswer2, Q::kAnswerLabels, {0, 1, 0, 0}},
    {IDC_LABEL2, K::kText, T::kAnswerLabel2, kNoFile, false, S::kAnswer2, Q::kNone, {1, 1, 0, 0}},
    {IDC_CODES, K::kText, T::kCodes, kNoFile, false, S::kAlways, Q::kCode, kLeftWide},
    // The question list.
    {IDC_QUESTIONS_LABEL, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, kStay},
    {IDC_QUESTIONS, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, {0, 2, 0, 4}},
    {IDC_ADD, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, kBelowList},
    {IDC_DUPLICATE, K::kNone, kNoText, kNoFile, true, S::kAlways, Q::kNone, kBelowList},
    {IDC_DELETE, K::kNone, kNoText, kNoFile, true, S::kAlways, Q::kNone, kBelowList},
    {IDC_UP, K::kNone, kNoText, kNoFile, true, S::kAlways, Q::kNone, kBelowList},
    {IDC_DOWN, K::kNone, kNoText, kNoFile, true, S::kAlways, Q::kNone, kBelowList},
    // The selected question.
    {IDC_QUESTION_GROUP, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, {2, 2, 0, 4}},
    {IDC_TEXT_LABEL, K::kNone, kNoText, kNoFile, false, S::kQuestionText, Q::kNone, kRightLabel},
    {IDC_TEXT, K::kText, T::kQuestionText, kNoFile, true, S::kQuestionText, Q::kText, kRightWide},
    {IDC_ANSWER1_LABEL, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, kRightLabel},
    {IDC_ANSWER1, K::kText, T::kAnswer1, kNoFile, true, S::kAlways, Q::kAnswer, kRightWide},
    {IDC_ANSWER2_LABEL, K::kNone, kNoText, kNoFile, false, S::kAnswer2, Q::kNone, kRightLabel},
    {IDC_ANSWER2, K::kText, T::kAnswer2, kNoFile, true, S::kAnswer2, Q::kAnswer2, kRightWide},
    {IDC_NOTE_LABEL, K::kNone, kNoText, kNoFile, false, S::kNote, Q::kNone, kRightLabel},
    {IDC_NOTE, K::kText, T::kNote, kNoFile, true, S::kNote, Q::kNote, kRightWide},
    {IDC_PICTURE_LABEL, K::kNone, kNoText, kNoFile, false, S::kPictureOrClip, Q::kNone, kRightLabel},
    {IDC_PICTURE, K::kFile, kNoText, FileField::kPicture, true, S::kPictureOrClip, Q::kPicture, kRightWide},
    {IDC_PICTURE_BROWSE, K::kNone, kNoText, kNoFile, true, S::kPictureOrClip, Q::kNone, kRightEdge},
    {IDC_ANSWER_PICTURE_LABEL, K::kNone, kNoText, kNoFile, false, S::kAnswerPicture, Q::kNone, kRightLabel},
    {IDC_ANSWER_PICTURE, K::kFile, kNoText, FileField::kAnswerPicture, true, S::kAnswerPicture,
     Q::kAnswerPicture, kRightWide},
    {IDC_ANSWER_PICTURE_BROWSE, K::kNone, kNoText, kNoFile, true, S::kAnswerPicture, Q::kNone, kRightEdge},
    {IDC_PREVIEW_CAPTION, K::kNone, kNoText, kNoFile, false, S::kPicture, Q::kNone, kRightLabel},
    {IDC_PREVIEW, K::kNone, kNoText, kNoFile, false, S::kPicture, Q::kNone, kRightLabel},
    // Trying an answer.
    {IDC_TRY_GROUP, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, {2, 2, 4, 0}},
    {IDC_TRY_ACCEPTED_LABEL, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, {2, 0, 4, 0}},
    {IDC_TRY_ACCEPTED, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, {2, 2, 4, 0}},
    {IDC_TRY_TYPED_LABEL, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, {2, 0, 4, 0}},
    {IDC_TRY_TYPED, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, {2, 2, 4, 0}},
    {IDC_TRY_VERDICT, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, {4, 0, 4, 0}},
    // The checks' panel, below the form: its list takes what the panel
    // gains, or gives what it loses in width.
    {IDC_DIAGNOSTICS_LABEL, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, {0, 4, 0, 0}},
    {IDC_DIAGNOSTICS, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, {0, 4, 0, 4}},
    {IDC_MESSAGE, K::kNone, kNoText, kNoFile, false, S::kAlways, Q::kNone, {0, 4, 4, 0}},
};

}  // namespace

// A reference to the static table, valid for the whole run, in template order.
const std::vector<FormField>& FormFields() { return kFields; }

// Null for an id with no row; if an id were listed twice, its first row would win.
const FormField* FieldOfControl(int id) {
  for (const FormField& f : kFields) {
    if (f.id == id) return &f;
  }
  return nullptr;
}

const FormField* FieldOfCheck(QuizField field) {
  // kNone is refused first because most rows carry Q::kNone: without this test the scan would stop
  // at the first row, IDC_QUIZ_GROUP.
  if (field == QuizField::kNone) return nullptr;
  // A clip is edited in the picture's box.
  if (field == QuizField::kClip) field = QuizField::kPicture;
  for (const FormField& f : kFields) {
    if (f.checks == field) return &f;
  }
  return nullptr;
}

// The kind test is needed because kNoText equals T::kTitle: IDC_QUIZ_GROUP, a kNone row, would
// otherwise answer for the title before IDC_TITLE. A result of 0 means no text control.
int ControlOfText(TextField text) {
  for (const FormField& f : kFields) {
    if (f.kind == FieldKind::kText && f.text == text) return f.id;
  }
  return 0;
}

// Each ShownWhen maps to one VisibleFields flag, except kPictureOrClip, which shows for either a
// picture or a clip, so the picture's box also serves clips.
bool FieldShown(const FormField& field, const VisibleFields& v) {
  switch (field.shown) {
    case ShownWhen::kAlways: return true;
    case ShownWhen::kQuestionText: return v.question_text;
    case ShownWhen::kTwoAnswers: return v.two_answers;
    case ShownWhen::kAnswer2: return v.answer2;
    case ShownWhen::kNote: return v.note;
    case ShownWhen::kPictureOrClip: return v.picture || v.clip;
    case ShownWhen::kAnswerPicture: return v.answer_picture;
    case ShownWhen::kPicture: return v.picture;
  }
  // Reached only when `shown` holds a value outside the listed enumerators; such a row shows.
  return true;
}
