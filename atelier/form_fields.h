#ifndef VELBO_ATELIER_FORM_FIELDS_H
#define VELBO_ATELIER_FORM_FIELDS_H

// The one table of the form's controls: for each control id of the dialog
// template (atelier.rc keeps the positions, the Tab order and the
// mnemonics), the document field it edits, the layouts that show it and how
// it moves when the window grows. Filling the form, routing changes,
// showing and hiding, limits, going to a check's field and resizing all
// read it: a new field is one row here and one line of the .rc.
// Platform-free: the control ids are plain numbers (atelier_ids.h).

#include <vector>

#include "atelier/quiz_document.h"
#include "tools/quiz_diagnostic.h"

// What a control edits.
enum class FieldKind {
  kNone,        // a label, a group, a button: it only shows and moves
  kText,        // a text of the document (`text`)
  kFile,        // a question's picture, answer picture or clip (`file`)
  kLayout,      // the layout drop-down list
  kNotes,       // the notes drop-down list
  kTwoAnswers,  // the "two answers" box
  kColour,      // the colour's button
};

// When a control shows, by what the quiz's layout and notes use
// (VisibleFieldsOf).
enum class ShownWhen {
  kAlways,
  kQuestionText,   // the text layout
  kTwoAnswers,     // the grid layouts
  kAnswer2,        // two answers per question
  kNote,           // notes kinds that hold notes
  kPictureOrClip,  // the grid layouts
  kAnswerPicture,  // the pictures layout, with notes that show it
  kPicture,        // the pictures layout
};

// How a control follows the window's growth: its move and its growth in
// quarters of the width and the height the window gained.
struct Grow {
  int move_x, size_x, move_y, size_y;
};

struct FormField {
  int id;
  FieldKind kind;
  TextField text;      // with kText
  FileField file;      // with kFile
  bool question;       // it belongs to the selected question
  ShownWhen shown;
  QuizField checks;    // the checks about this field go to it (kNone: none)
  Grow grow;
};

// Every control of the form that does something or moves, in template order.
const std::vector<FormField>& FormFields();

// The row of a control, or null.
const FormField* FieldOfControl(int id);

// The control a check about `field` goes to: its field's first row (a clip
// is edited in the picture's box), or null.
const FormField* FieldOfCheck(QuizField field);

// The control a text field is edited in, or 0.
int ControlOfText(TextField field);

// Whether the row shows for what the quiz uses.
bool FieldShown(const FormField& field, const VisibleFields& visible);

#endif
