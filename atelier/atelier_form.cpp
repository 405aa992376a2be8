// The Atelier's form: two dialogs (the quiz and its questions, scrolled in
// the view; the checks and the message line below it) whose procedures
// route each message to one handler, and each handler to the document
// (quiz_document.h). What each control edits, when it shows and how it
// moves is the table of form_fields.h.
#include "atelier/atelier_form.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>

#include "atelier/atelier_dialogs.h"
#include "atelier/atelier_ids.h"
#include "atelier/atelier_photos.h"
#include "atelier/atelier_state.h"
#include "atelier/form_fields.h"
#include "atelier/picture_preview.h"
#include "atelier/quiz_files.h"
#include "atelier/win_text.h"
#include "grading/grade_answer.h"
#include "grading/verdicts.h"
#include "package/quiz_content.h"
#include "package/quiz_model.h"
#include "page/page_layout.h"
#include "utils/text_encoding.h"

namespace {

constexpr UINT_PTR kCheckTimer = 1;
constexpr UINT kCheckDelayMs = 300;
constexpr int kPreviewBox = 260;  // the player's picture box
// Posted when a picture's field is left with a path typed into it: the
// control's id, and the question it was typed for.
constexpr UINT kOfferPhotoMessage = WM_APP + 1;

// A picture's field as it stood when the focus came into it.
std::string path_on_focus;

FileField FileFieldOf(int id) { return id == IDC_ANSWER_PICTURE ? FileField::kAnswerPicture : FileField::kPicture; }

// A control of either dialog.
HWND Item(int id) {
  HWND control = GetDlgItem(g_atelier.form, id);
  return control != nullptr ? control : GetDlgItem(g_atelier.checks, id);
}

void SetItemText(int id, const std::string& utf8) { SetWindowTextW(Item(id), Wide(utf8).c_str()); }

void GoToSelectedDiagnostic();

void Show(int id, bool shown) { ShowWindow(Item(id), shown ? SW_SHOW : SW_HIDE); }

// The place of the change about to be made in control `id`, for undo.
HistoryPlace PlaceOf(int id) {
  const FormField* field = FieldOfControl(id);
  const bool question = field != nullptr ? field->question : id == IDC_QUESTIONS;
  return HistoryPlace{question ? g_atelier.doc.selected : -1, id};
}

// Keeps the document as it is, as a step to undo back to, before a change
// made in control `id`; `typed` when keys make it.
void BeforeChangeIn(int id, bool typed) {
  BeforeChange(&g_atelier.history, g_atelier.doc, PlaceOf(id), typed, GetTickCount());
}

// Puts a field's text in its box, unless the box already says the same:
// what the user typed there (the caret, the empty lines after the last
// code) stays as it is.
void FillBox(int id, TextField field) {
  const std::string text = FieldText(g_atelier.doc, field);
  const std::string shown = ControlText(g_atelier.form, id);
  if (field == TextField::kCodes ? SameCodes(g_atelier.doc, shown) : shown == text) return;
  SetControlText(g_atelier.form, id, text);
}

// --- Where the controls go ---------------------------------------------

// A control's box as its dialog's template lays it out, from the list kept
// when the dialogs were made.
const Box* TemplateBoxOf(int id) {
  for (const auto& [control, box] : g_atelier.template_boxes) {
    if (control == id) return &box;
  }
  return nullptr;
}

// The box of a control of the table once its dialog has grown.
bool CurrentBox(const FormField& field, Box* box) {
  const Box* in_template = TemplateBoxOf(field.id);
  if (in_template == nullptr) return false;
  const bool in_checks = GetDlgItem(g_atelier.checks, field.id) != nullptr;
  *box = GrownBox(*in_template, field.grow, in_checks ? g_atelier.checks_grown : g_atelier.form_grown);
  if (field.id == IDC_PREVIEW) {
    // SS_BITMAP sizes the static to its picture: it keeps the player's box.
    box->width = kPreviewBox + 4;
    box->height = kPreviewBox + 4;
  }
  return true;
}

// Keeps, for every control of the table, its box as the templates lay
// them out.
void KeepTemplateBoxes(HWND dialog) {
  for (const FormField& field : FormFields()) {
    HWND control = GetDlgItem(dialog, field.id);
    if (control == nullptr) continue;
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&r), 2);
    g_atelier.template_boxes.emplace_back(field.id, Box{r.left, r.top, r.right - r.left, r.bottom - r.top});
  }
}

// --- Filling the form from the document -------------------------------

// A column of a list, `width` pixels wide at 96 DPI, wider on a screen that
// scales.
void AddColumn(HWND list, int index, const char* title, int width) {
  const std::wstring text = Cp1252(title);
  HDC screen = GetDC(list);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(list, screen);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = const_cast<wchar_t*>(text.c_str());
  column.cx = MulDiv(width, dpi > 0 ? dpi : 96, 96);
  SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
}

void SetCell(HWND list, int row, int column, const std::string& utf8, bool insert) {
  const std::wstring text = Wide(utf8);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.iSubItem = column;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(list, insert ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, insert ? 0 : row,
               reinterpret_cast<LPARAM>(&item));
}

void SelectRow(HWND list, int row) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  SendMessageW(list, LVM_ENSUREVISIBLE, row, FALSE);
}

void FillQuestionRow(int index, bool insert) {
  const QuestionRow row = QuestionRowOf(g_atelier.doc.quiz, index);
  HWND list = Item(IDC_QUESTIONS);
  SetCell(list, index, 0, row.number, insert);
  SetCell(list, index, 1, row.shown, false);
  SetCell(list, index, 2, row.answers, false);
}

void FillQuestionList() {
  HWND list = Item(IDC_QUESTIONS);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (int i = 0; i < static_cast<int>(g_atelier.doc.quiz.questions.size()); ++i) FillQuestionRow(i, true);
  if (g_atelier.doc.selected >= 0) SelectRow(list, g_atelier.doc.selected);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void ShowPreview() {
  const VisibleFields v = VisibleFieldsOf(g_atelier.doc.quiz);
  FileField field = g_atelier.previewed;
  if (field == FileField::kAnswerPicture && !v.answer_picture) field = FileField::kPicture;
  HBITMAP bitmap = v.picture ? LoadPicturePreview(FilePath(g_atelier.doc, field), kPreviewBox) : nullptr;
  HBITMAP old = reinterpret_cast<HBITMAP>(
      SendMessageW(Item(IDC_PREVIEW), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  // The control may have shown a copy of its own; ours goes with Reset.
  if (old != nullptr && old != g_atelier.preview.Get()) DeleteObject(old);
  g_atelier.preview.Reset(bitmap);
  Box box;
  if (CurrentBox(*FieldOfControl(IDC_PREVIEW), &box)) {
    SetWindowPos(Item(IDC_PREVIEW), nullptr, box.x, box.y, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(Item(IDC_PREVIEW), nullptr, TRUE);
}

// Which fields the layout and notes use, the limits of their boxes, and
// those of the selected question usable only with one.
void ShowFields() {
  const QuizDocument& doc = g_atelier.doc;
  const VisibleFields v = VisibleFieldsOf(doc.quiz);
  const bool question = doc.selected >= 0;
  for (const FormField& field : FormFields()) {
    Show(field.id, FieldShown(field, v));
    if (field.question) EnableWindow(Item(field.id), question);
    // The codes box holds a code per line: its lines are measured as they
    // are typed (OnTextChanged).
    if (field.kind == FieldKind::kText && field.text != TextField::kCodes) {
      SendMessageW(Item(field.id), EM_SETLIMITTEXT, FieldLimit(doc, field.text), 0);
    }
  }
  SetDlgItemTextW(g_atelier.form, IDC_PICTURE_LABEL, Cp1252(v.clip ? "Extra&it :" : "&Image :").c_str());
}

void FillQuestionEditor() {
  g_atelier.filling = true;
  for (const FormField& field : FormFields()) {
    if (!field.question) continue;
    if (field.kind == FieldKind::kText) FillBox(field.id, field.text);
    if (field.kind == FieldKind::kFile) SetControlText(g_atelier.form, field.id, FilePathShown(g_atelier.doc, field.file));
  }
  g_atelier.filling = false;
  ShowFields();
  ShowPreview();
}

void ShowColour() {
  const QuizSource& quiz = g_atelier.doc.quiz;
  g_atelier.swatch_brush.Reset(CreateSolidBrush(RGB(quiz.back_red, quiz.back_green, quiz.back_blue)));
  InvalidateRect(Item(IDC_COLOUR_SWATCH), nullptr, TRUE);
}

int NoteChoiceIndex(int note_kind) {
  const std::vector<NoteChoice>& choices = NoteChoices();
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i].note_kind == note_kind) return static_cast<int>(i);
  }
  return 0;
}

void FillSettings() {
  const QuizDocument& doc = g_atelier.doc;
  g_atelier.filling = true;
  for (const FormField& field : FormFields()) {
    switch (field.kind) {
      case FieldKind::kText:
        if (!field.question) FillBox(field.id, field.text);
        break;
      case FieldKind::kLayout:
        SendMessageW(Item(field.id), CB_SETCURSEL, doc.quiz.layout, 0);
        break;
      case FieldKind::kNotes:
        SendMessageW(Item(field.id), CB_SETCURSEL, NoteChoiceIndex(doc.quiz.note_kind), 0);
        break;
      case FieldKind::kTwoAnswers:
        CheckDlgButton(g_atelier.form, field.id, doc.quiz.answers_per_question == 2 ? BST_CHECKED : BST_UNCHECKED);
        break;
      default:
        break;
    }
  }
  g_atelier.filling = false;
  ShowColour();
}

// --- Reacting to changes ----------------------------------------------

void ScheduleCheck() { SetTimer(g_atelier.form, kCheckTimer, kCheckDelayMs, nullptr); }

// After any change to the document.
void Changed() {
  UpdateCaption();
  ScheduleCheck();
}

// What an offer of a photo's copy did.
void ShowOffered(const PhotoOfferResult& result) {
  if (result.changed) {
    FillForm();
    Changed();
  }
  if (!result.message.empty()) ShowFormMessage(result.message);
}

void ShowVerdict() {
  std::string accepted, typed;
  std::uint32_t bad = 0;
  const bool ok = Utf8ToWindows1252(ControlText(g_atelier.form, IDC_TRY_ACCEPTED), &accepted, &bad) &&
                  Utf8ToWindows1252(ControlText(g_atelier.form, IDC_TRY_TYPED), &typed, &bad);
  const char* verdict = ok ? GradeAnswer(accepted.c_str(), typed.c_str()) : kVerdictEmpty;
  SetDlgItemTextW(g_atelier.form, IDC_TRY_VERDICT, Cp1252(verdict).c_str());
  if (!ok) ShowFormMessage(Windows1252ToUtf8("Le caract\xE8re ") + DescribeCodePoint(bad) +
                           Windows1252ToUtf8(" n'existe pas dans les r\xE9ponses du lecteur."));
  // The player's colours, none before anything is typed.
  HBRUSH brush = nullptr;
  switch (VerdictPaintOf(verdict)) {
    case VerdictPaint::kRight:
      brush = CreateSolidBrush(kRightColour);
      break;
    case VerdictPaint::kWrong:
      brush = CreateSolidBrush(kWrongColour);
      break;
    case VerdictPaint::kAnagram:
      brush = CreateSolidBrush(kAnagramColour);
      break;
    case VerdictPaint::kNear:
      brush = CreateSolidBrush(kNearColour);
      break;
    case VerdictPaint::kDefault:
      break;
  }
  g_atelier.verdict_brush.Reset(brush);
  InvalidateRect(Item(IDC_TRY_VERDICT), nullptr, TRUE);
}

// The caret of an edit box, in UTF-16 units.
int CaretOf(int id) {
  DWORD end = 0;
  SendMessageW(Item(id), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end);
}

// A typed path: the quotes of a copied path and the spaces around it go.
void OnPathChanged(const FormField& field) {
  const std::string typed = ControlText(g_atelier.form, field.id);
  const std::string name = TypedFileName(typed);
  if (name != typed) {
    g_atelier.filling = true;
    SetControlText(g_atelier.form, field.id, name);
    g_atelier.filling = false;
    const int end = static_cast<int>(Wide(name).size());
    SendMessageW(Item(field.id), EM_SETSEL, end, end);
  }
  if (FilePathShown(g_atelier.doc, field.file) != name) BeforeChangeIn(field.id, true);
  SetFilePath(&g_atelier.doc, field.file, name);
  g_atelier.previewed = field.file;
  ShowPreview();
}

// A change in a text box: what the field refuses is taken out of the box,
// character by character, everything else stays as typed, and the document
// takes the rest.
void OnTextChanged(int id) {
  if (id == IDC_TRY_ACCEPTED || id == IDC_TRY_TYPED) {
    ShowVerdict();
    return;
  }
  const FormField* field = FieldOfControl(id);
  if (field == nullptr) return;
  if (field->kind == FieldKind::kFile) {
    OnPathChanged(*field);
    if (g_atelier.doc.selected >= 0) FillQuestionRow(g_atelier.doc.selected, false);
    Changed();
    return;
  }
  if (field->kind != FieldKind::kText) return;
  const KeptText kept = KeepTyped(field->text, ControlText(g_atelier.form, id), CaretOf(id));
  if (kept.removed) {
    g_atelier.filling = true;
    SetControlText(g_atelier.form, id, kept.text);
    g_atelier.filling = false;
    SendMessageW(Item(id), EM_SETSEL, kept.caret, kept.caret);
    MessageBeep(MB_ICONWARNING);
  }
  const bool same = field->text == TextField::kCodes ? SameCodes(g_atelier.doc, kept.text)
                                                     : FieldText(g_atelier.doc, field->text) == kept.text;
  if (!same) BeforeChangeIn(id, true);
  const EditResult result = SetFieldText(&g_atelier.doc, field->text, kept.text);
  if (!result.accepted) {
    ShowFormMessage(result.message);
    return;
  }
  // What was refused stays said until something else is.
  if (kept.removed) ShowFormMessage(kept.message);
  // A line of codes longer than a code can be is kept as typed, said so,
  // and listed by the checks.
  if (field->text == TextField::kCodes && !kept.removed && HasCodeTooLong(kept.text)) {
    ShowFormMessage(LimitReachedMessage(g_atelier.doc, TextField::kCodes));
  }
  if (g_atelier.doc.selected >= 0 && field->question) FillQuestionRow(g_atelier.doc.selected, false);
  Changed();
}

// A box is full: its edit control took no more, and says so.
void OnMaxText(int id) {
  const FormField* field = FieldOfControl(id);
  if (field == nullptr || field->kind != FieldKind::kText) return;
  MessageBeep(MB_ICONWARNING);
  ShowFormMessage(LimitReachedMessage(g_atelier.doc, field->text));
}

void ChooseColour() {
  static COLORREF custom[16];
  QuizSource& quiz = g_atelier.doc.quiz;
  CHOOSECOLORW choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = g_atelier.main;
  choose.rgbResult = RGB(quiz.back_red, quiz.back_green, quiz.back_blue);
  choose.lpCustColors = custom;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorW(&choose)) return;
  if (choose.rgbResult == RGB(quiz.back_red, quiz.back_green, quiz.back_blue)) return;
  BeforeChangeIn(IDC_COLOUR, false);
  SetColour(&g_atelier.doc, GetRValue(choose.rgbResult), GetGValue(choose.rgbResult),
            GetBValue(choose.rgbResult));
  const std::string colour_message = FollowQuizColour();
  if (!colour_message.empty()) ShowFormMessage(colour_message);
  ShowColour();
  ShowPreview();
  Changed();
}

void BrowseFile(int path_id) {
  const VisibleFields v = VisibleFieldsOf(g_atelier.doc.quiz);
  const bool clip = path_id == IDC_PICTURE && v.clip;
  const std::wstring chosen = clip ? AskClipFile() : AskPictureFile(path_id == IDC_ANSWER_PICTURE);
  if (chosen.empty()) return;
  SetDlgItemTextW(g_atelier.form, path_id, chosen.c_str());  // EN_CHANGE does the rest
  EndTyping(&g_atelier.history);
  SetFocus(Item(path_id));
  if (!clip) ShowOffered(OfferPhotoCopy(FileFieldOf(path_id), false));
}

// Pictures dropped from Explorer: on a picture's box, that box's file; on
// the rest of the form, one new question a picture, in name order.
void OnDropFiles(HDROP drop) {
  std::vector<std::string> files;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring name(length + 1, L'\0');
    DragQueryFileW(drop, i, &name[0], length + 1);
    name.resize(length);
    files.push_back(Utf8(name));
  }
  POINT at{};
  DragQueryPoint(drop, &at);
  DragFinish(drop);
  if (files.empty()) return;
  // A picture's box under the drop (group boxes around the boxes would
  // answer a plain search by point first).
  for (const FormField& field : FormFields()) {
    HWND box = Item(field.id);
    RECT r;
    if (field.kind != FieldKind::kFile || !IsWindowVisible(box) || !IsWindowEnabled(box)) continue;
    GetWindowRect(box, &r);
    MapWindowPoints(HWND_DESKTOP, g_atelier.form, reinterpret_cast<POINT*>(&r), 2);
    if (!PtInRect(&r, at)) continue;
    SetControlText(g_atelier.form, field.id, files.front());  // EN_CHANGE does the rest
    EndTyping(&g_atelier.history);
    ShowOffered(OfferPhotoCopy(field.file, false));
    return;
  }
  BeforeChangeIn(IDC_QUESTIONS, false);
  const int added = AddDroppedPictures(&g_atelier.doc, files);
  if (added == 0) {
    g_atelier.history.undo.pop_back();
    ShowFormMessage(Windows1252ToUtf8("Un quiz a 96 questions au plus : aucune n'a \xE9t\xE9 ajout\xE9" "e."));
    return;
  }
  FillQuestionList();
  FillQuestionEditor();
  Changed();
  ShowFormMessage(std::to_string(added) + Windows1252ToUtf8(added > 1 ? " questions ajout\xE9" "es, une par image."
                                                                        : " question ajout\xE9" "e."));
  ShowOffered(OfferPhotoCopies(g_atelier.doc.selected - added + 1, added));
}

// A typed path's offer, when its question is still the one shown.
void OnOfferPhoto(int id, int question) {
  if (question != g_atelier.doc.selected || !VisibleFieldsOf(g_atelier.doc.quiz).picture) return;
  ShowOffered(OfferPhotoCopy(FileFieldOf(id), false));
}

// --- Message handlers -------------------------------------------------

void InitLists() {
  HWND questions = Item(IDC_QUESTIONS);
  SendMessageW(questions, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  AddColumn(questions, 0, "N\xB0", 32);
  AddColumn(questions, 1, "Question, image ou extrait", 180);
  AddColumn(questions, 2, "R\xE9ponse ou r\xE9ponses", 170);
  for (const char* label : LayoutLabels()) {
    SendMessageW(Item(IDC_LAYOUT), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Cp1252(label).c_str()));
  }
  for (const NoteChoice& choice : NoteChoices()) {
    SendMessageW(Item(IDC_NOTES), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Cp1252(choice.label).c_str()));
  }
}

void InitChecksList() {
  HWND checks = Item(IDC_DIAGNOSTICS);
  SendMessageW(checks, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_INFOTIP);
  AddColumn(checks, 0, "", 84);
  AddColumn(checks, 1, "N\xB0", 32);
  AddColumn(checks, 2, "Champ", 110);
  AddColumn(checks, 3, "Message", 600);
}

void OnCommand(WPARAM wparam) {
  const int id = LOWORD(wparam);
  const int code = HIWORD(wparam);
  if (g_atelier.filling) return;
  switch (id) {
    case IDC_LAYOUT:
      if (code == CBN_SELCHANGE) {
        const int layout = static_cast<int>(SendMessageW(Item(IDC_LAYOUT), CB_GETCURSEL, 0, 0));
        if (layout != static_cast<int>(g_atelier.doc.quiz.layout)) BeforeChangeIn(id, false);
        SetLayout(&g_atelier.doc, layout);
        FillForm();
        Changed();
      }
      return;
    case IDC_NOTES:
      if (code == CBN_SELCHANGE) {
        const int index = static_cast<int>(SendMessageW(Item(IDC_NOTES), CB_GETCURSEL, 0, 0));
        if (index >= 0) {
          const int kind = NoteChoices()[static_cast<std::size_t>(index)].note_kind;
          if (kind != g_atelier.doc.quiz.note_kind) BeforeChangeIn(id, false);
          SetNoteKind(&g_atelier.doc, kind);
        }
        ShowFields();
        ShowPreview();
        Changed();
      }
      return;
    case IDC_TWO_ANSWERS:
      BeforeChangeIn(id, false);
      SetTwoAnswers(&g_atelier.doc, IsDlgButtonChecked(g_atelier.form, IDC_TWO_ANSWERS) == BST_CHECKED);
      FillForm();
      Changed();
      return;
    case IDC_COLOUR:
      ChooseColour();
      return;
    case IDC_PICTURE_BROWSE:
      BrowseFile(IDC_PICTURE);
      return;
    case IDC_ANSWER_PICTURE_BROWSE:
      BrowseFile(IDC_ANSWER_PICTURE);
      return;
    case IDC_ADD:
    case IDC_DUPLICATE:
    case IDC_DELETE:
    case IDC_UP:
    case IDC_DOWN:
      CommandQuestionList(id);
      return;
    default:
      break;
  }
  if (code == EN_CHANGE) OnTextChanged(id);
  if (code == EN_MAXTEXT) OnMaxText(id);
  if (code == EN_KILLFOCUS) EndTyping(&g_atelier.history);
  if (id != IDC_PICTURE && id != IDC_ANSWER_PICTURE) return;
  if (code == EN_SETFOCUS) {
    g_atelier.previewed = FileFieldOf(id);
    ShowPreview();
    path_on_focus = FilePath(g_atelier.doc, FileFieldOf(id));
  }
  // A path typed or pasted: its offer once the field is left, when the
  // focus has settled.
  if (code == EN_KILLFOCUS && FilePath(g_atelier.doc, FileFieldOf(id)) != path_on_focus) {
    PostMessageW(g_atelier.form, kOfferPhotoMessage, static_cast<WPARAM>(id),
                 static_cast<LPARAM>(g_atelier.doc.selected));
  }
}

// The focus and the caret in control `id`, its question selected first.
void GoToControl(int id, int question) {
  if (question >= 0 && question != g_atelier.doc.selected) {
    SelectQuestion(&g_atelier.doc, question);
    SelectRow(Item(IDC_QUESTIONS), g_atelier.doc.selected);
    FillQuestionEditor();
  }
  HWND control = Item(id);
  if (control == nullptr || !IsWindowVisible(control) || !IsWindowEnabled(control)) return;
  SetFocus(control);
  SendMessageW(control, EM_SETSEL, 0, -1);
}

// A check chosen in the list, with Enter or a double-click: its question,
// then its field.
void GoToDiagnostic(int row) {
  if (row < 0 || row >= static_cast<int>(g_atelier.diagnostics.size())) return;
  const Diagnostic& d = g_atelier.diagnostics[static_cast<std::size_t>(row)];
  const FormField* field = FieldOfCheck(d.field);
  GoToControl(field != nullptr ? field->id : IDC_QUESTIONS, d.question - 1);
  // What a prepared copy mends, offered from its check.
  const bool mended_by_copy = d.problem == Problem::kLargePicture || d.problem == Problem::kSidewaysPicture ||
                              d.problem == Problem::kTransparentPicture || d.problem == Problem::kPngAnswerPicture;
  if (mended_by_copy && field != nullptr && field->kind == FieldKind::kFile) ShowOffered(OfferPhotoCopy(field->file, true));
}

void GoToSelectedDiagnostic() {
  GoToDiagnostic(static_cast<int>(SendMessageW(Item(IDC_DIAGNOSTICS), LVM_GETNEXTITEM, -1, LVNI_SELECTED)));
}

// A check selected in the list (by the arrow keys, a click): its whole
// message on the message line, the focus staying in the list.
void ShowDiagnostic(int row) {
  if (row < 0 || row >= static_cast<int>(g_atelier.diagnostics.size())) return;
  const Diagnostic& d = g_atelier.diagnostics[static_cast<std::size_t>(row)];
  const std::string where = d.question > 0 ? "Question " + std::to_string(d.question) + " : " : std::string();
  ShowFormMessage(where + DiagnosticMessage(d, Language::kFrench));
}

LRESULT OnNotify(const NMHDR* header) {
  if (header->idFrom == IDC_QUESTIONS && header->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) &&
        change->iItem != g_atelier.doc.selected) {
      SelectQuestion(&g_atelier.doc, change->iItem);
      FillQuestionEditor();
    }
  } else if (header->idFrom == IDC_QUESTIONS && header->code == LVN_KEYDOWN) {
    if (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey == VK_DELETE) CommandQuestionList(IDC_DELETE);
  } else if (header->idFrom == IDC_DIAGNOSTICS && header->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) ShowDiagnostic(change->iItem);
  } else if (header->idFrom == IDC_DIAGNOSTICS && (header->code == NM_DBLCLK || header->code == NM_RETURN)) {
    GoToSelectedDiagnostic();
  }
  return 0;
}

INT_PTR OnCtlColorStatic(HDC dc, HWND control) {
  const int id = GetDlgCtrlID(control);
  if (id == IDC_COLOUR_SWATCH && g_atelier.swatch_brush) {
    return reinterpret_cast<INT_PTR>(g_atelier.swatch_brush.Get());
  }
  if (id == IDC_TRY_VERDICT && g_atelier.verdict_brush) {
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<INT_PTR>(g_atelier.verdict_brush.Get());
  }
  return FALSE;
}

void OnTimer(UINT_PTR timer) {
  if (timer != kCheckTimer) return;
  KillTimer(g_atelier.form, kCheckTimer);
  RefreshDiagnostics();
}

INT_PTR CALLBACK FormProc(HWND form, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      g_atelier.form = form;
      InitLists();
      DragAcceptFiles(form, TRUE);
      return FALSE;
    case WM_COMMAND:
      OnCommand(wparam);
      return TRUE;
    case WM_NOTIFY:
      SetWindowLongPtrW(form, DWLP_MSGRESULT, OnNotify(reinterpret_cast<const NMHDR*>(lparam)));
      return TRUE;
    case WM_CTLCOLORSTATIC:
      return OnCtlColorStatic(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_TIMER:
      OnTimer(wparam);
      return TRUE;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wparam));
      return TRUE;
    case kOfferPhotoMessage:
      OnOfferPhoto(static_cast<int>(wparam), static_cast<int>(lparam));
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK ChecksProc(HWND checks, UINT message, WPARAM, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      g_atelier.checks = checks;
      InitChecksList();
      return FALSE;
    case WM_NOTIFY:
      SetWindowLongPtrW(checks, DWLP_MSGRESULT, OnNotify(reinterpret_cast<const NMHDR*>(lparam)));
      return TRUE;
    default:
      return FALSE;
  }
}

// The size of a dialog as its template lays it out.
Size DialogSize(HWND dialog) {
  RECT r;
  GetWindowRect(dialog, &r);
  return Size{r.right - r.left, r.bottom - r.top};
}

}  // namespace

bool CreateAtelierForm(HWND view, HWND main) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_ATELIER), view, FormProc, 0) == nullptr ||
      CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_ATELIER_CHECKS), main, ChecksProc, 0) == nullptr) {
    return false;
  }
  g_atelier.form_template = DialogSize(g_atelier.form);
  g_atelier.checks_template = DialogSize(g_atelier.checks);
  g_atelier.template_boxes.clear();
  KeepTemplateBoxes(g_atelier.form);
  KeepTemplateBoxes(g_atelier.checks);
  FillForm();
  return true;
}

void LayOutDialog(HWND dialog, Size grown) {
  if (dialog == g_atelier.form) g_atelier.form_grown = grown;
  if (dialog == g_atelier.checks) g_atelier.checks_grown = grown;
  HDWP batch = BeginDeferWindowPos(static_cast<int>(FormFields().size()));
  for (const FormField& field : FormFields()) {
    HWND control = GetDlgItem(dialog, field.id);
    Box box;
    if (control == nullptr || !CurrentBox(field, &box)) continue;
    if (batch != nullptr) {
      batch = DeferWindowPos(batch, control, nullptr, box.x, box.y, box.width, box.height,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (batch != nullptr) EndDeferWindowPos(batch);
  RedrawWindow(dialog, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void FillForm() {
  FillSettings();
  FillQuestionList();
  FillQuestionEditor();
  UpdateCaption();
  RefreshDiagnostics();
}

void RefreshDiagnostics() {
  KillTimer(g_atelier.form, kCheckTimer);
  g_atelier.diagnostics = ListedChecks(g_atelier.doc);
  SetItemText(IDC_DIAGNOSTICS_LABEL, Windows1252ToUtf8("&V\xE9rifications : ") + ChecksCount(g_atelier.diagnostics));
  HWND list = Item(IDC_DIAGNOSTICS);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  int row = 0;
  for (const Diagnostic& d : g_atelier.diagnostics) {
    SetCell(list, row, 0, d.severity == Severity::kError ? "Erreur" : "Avertissement", true);
    SetCell(list, row, 1, d.question > 0 ? std::to_string(d.question) : std::string(), false);
    SetCell(list, row, 2, FieldLabel(d.field, d.index), false);
    SetCell(list, row, 3, DiagnosticMessage(d, Language::kFrench), false);
    ++row;
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void UpdateCaption() {
  SetWindowTextW(g_atelier.main, Wide(DocumentCaption(g_atelier.doc, kAtelierCaption)).c_str());
}

void ShowFormMessage(const std::string& utf8) { SetItemText(IDC_MESSAGE, utf8); }

void CommandQuestionList(int command) {
  QuizDocument* doc = &g_atelier.doc;
  const QuizDocument before = *doc;
  bool done = false;
  switch (command) {
    case IDC_ADD:
      done = AddQuestion(doc);
      if (!done) ShowFormMessage("Un quiz a 96 questions au plus.");
      break;
    case IDC_DUPLICATE:
      done = DuplicateQuestion(doc);
      if (!done && doc->selected >= 0) ShowFormMessage("Un quiz a 96 questions au plus.");
      break;
    case IDC_DELETE:
      done = DeleteQuestion(doc);
      break;
    case IDC_UP:
    case IDM_MOVE_UP:
      done = MoveQuestion(doc, -1);
      break;
    case IDC_DOWN:
    case IDM_MOVE_DOWN:
      done = MoveQuestion(doc, +1);
      break;
    default:
      break;
  }
  if (!done) return;
  EndTyping(&g_atelier.history);
  BeforeChange(&g_atelier.history, before, HistoryPlace{before.selected, IDC_QUESTIONS}, false, GetTickCount());
  FillQuestionList();
  FillQuestionEditor();
  Changed();
  if (command == IDC_ADD || command == IDC_DUPLICATE) {
    SetFocus(Item(doc->quiz.layout == kLayoutText ? IDC_TEXT : IDC_ANSWER1));
  }
}

void CommandUndoRedo(bool undo) {
  HistoryPlace place;
  if (!(undo ? Undo(&g_atelier.history, &g_atelier.doc, &place) : Redo(&g_atelier.history, &g_atelier.doc, &place))) {
    MessageBeep(MB_ICONWARNING);
    ShowFormMessage(Windows1252ToUtf8(undo ? "Rien \xE0 annuler." : "Rien \xE0 r\xE9tablir."));
    return;
  }
  const std::string colour_message = FollowQuizColour();
  FillForm();
  if (!colour_message.empty()) ShowFormMessage(colour_message);
  GoToControl(place.control, place.question >= 0 ? g_atelier.doc.selected : -1);
  if (place.control == IDC_QUESTIONS) SetFocus(Item(IDC_QUESTIONS));
}

bool FocusInChecks() {
  HWND focus = GetFocus();
  return focus != nullptr && focus == Item(IDC_DIAGNOSTICS);
}

void CommandGoToCheck() { GoToSelectedDiagnostic(); }

void NewDocumentShown() {
  ClearHistory(&g_atelier.history);
  ForgetPhotoCopies();
  FillForm();
}
