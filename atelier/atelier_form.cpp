// The Atelier's form: a dialog whose procedure routes each message to one
// handler, and each handler to the document (quiz_document.h).
#include "atelier/atelier_form.h"

#include <commctrl.h>
#include <commdlg.h>

#include "atelier/atelier_dialogs.h"
#include "atelier/atelier_ids.h"
#include "atelier/atelier_state.h"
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

// The text fields and their edit controls.
struct TextControl {
  TextField field;
  int id;
};
constexpr TextControl kTextControls[] = {
    {TextField::kTitle, IDC_TITLE},         {TextField::kAuthor, IDC_AUTHOR},
    {TextField::kExplanation, IDC_EXPLANATION}, {TextField::kAnswerLabel1, IDC_LABEL1},
    {TextField::kAnswerLabel2, IDC_LABEL2}, {TextField::kQuestionText, IDC_TEXT},
    {TextField::kAnswer1, IDC_ANSWER1},     {TextField::kAnswer2, IDC_ANSWER2},
    {TextField::kNote, IDC_NOTE},           {TextField::kCodes, IDC_CODES},
};

bool IsQuestionField(TextField field) {
  return field == TextField::kQuestionText || field == TextField::kAnswer1 ||
         field == TextField::kAnswer2 || field == TextField::kNote;
}

const TextControl* TextControlOf(int id) {
  for (const TextControl& c : kTextControls) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

HWND Item(int id) { return GetDlgItem(g_atelier.form, id); }

void GoToSelectedDiagnostic();

void Show(int id, bool shown) { ShowWindow(Item(id), shown ? SW_SHOW : SW_HIDE); }

// Puts a field's text in its box, unless the box already says the same:
// what the user typed there (the caret, the empty lines after the last
// code) stays as it is.
void FillBox(int id, TextField field) {
  const std::string text = FieldText(g_atelier.doc, field);
  const std::string shown = ControlText(g_atelier.form, id);
  if (field == TextField::kCodes ? SameCodes(g_atelier.doc, shown) : shown == text) return;
  SetControlText(g_atelier.form, id, text);
}

// --- Filling the form from the document -------------------------------

void AddColumn(HWND list, int index, const char* title, int width) {
  const std::wstring text = Cp1252(title);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = const_cast<wchar_t*>(text.c_str());
  column.cx = width;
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
  // SS_BITMAP resizes the static to the picture: keep it the player's box.
  RECT box{351, 114, 0, 0};
  MapDialogRect(g_atelier.form, &box);
  SetWindowPos(Item(IDC_PREVIEW), nullptr, box.left, box.top, kPreviewBox + 4, kPreviewBox + 4,
               SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(Item(IDC_PREVIEW), nullptr, TRUE);
}

// Which fields the layout and notes use.
void ShowFields() {
  const QuizSource& quiz = g_atelier.doc.quiz;
  const VisibleFields v = VisibleFieldsOf(quiz);
  const bool question = g_atelier.doc.selected >= 0;
  Show(IDC_TEXT_LABEL, v.question_text);
  Show(IDC_TEXT, v.question_text);
  Show(IDC_TWO_ANSWERS, v.two_answers);
  Show(IDC_LABELS_LABEL, v.answer2);
  Show(IDC_LABEL1, v.answer2);
  Show(IDC_LABEL2, v.answer2);
  Show(IDC_ANSWER2_LABEL, v.answer2);
  Show(IDC_ANSWER2, v.answer2);
  Show(IDC_NOTE_LABEL, v.note);
  Show(IDC_NOTE, v.note);
  const bool file = v.picture || v.clip;
  Show(IDC_PICTURE_LABEL, file);
  Show(IDC_PICTURE, file);
  Show(IDC_PICTURE_BROWSE, file);
  SetDlgItemTextW(g_atelier.form, IDC_PICTURE_LABEL, Cp1252(v.clip ? "Extra&it :" : "&Image :").c_str());
  Show(IDC_ANSWER_PICTURE_LABEL, v.answer_picture);
  Show(IDC_ANSWER_PICTURE, v.answer_picture);
  Show(IDC_ANSWER_PICTURE_BROWSE, v.answer_picture);
  Show(IDC_PREVIEW_CAPTION, v.picture);
  Show(IDC_PREVIEW, v.picture);
  for (int id : {IDC_TEXT, IDC_ANSWER1, IDC_ANSWER2, IDC_NOTE, IDC_PICTURE, IDC_PICTURE_BROWSE,
                 IDC_ANSWER_PICTURE, IDC_ANSWER_PICTURE_BROWSE, IDC_DUPLICATE, IDC_DELETE, IDC_UP, IDC_DOWN}) {
    EnableWindow(Item(id), question);
  }
  for (const TextControl& c : kTextControls) {
    // The codes box holds a code per line: its lines are measured as they
    // are typed (OnTextChanged).
    if (c.field == TextField::kCodes) continue;
    SendMessageW(Item(c.id), EM_SETLIMITTEXT, FieldLimit(g_atelier.doc, c.field), 0);
  }
}

void FillQuestionEditor() {
  g_atelier.filling = true;
  for (const TextControl& c : kTextControls) {
    if (IsQuestionField(c.field)) FillBox(c.id, c.field);
  }
  SetControlText(g_atelier.form, IDC_PICTURE, FilePathShown(g_atelier.doc, FileField::kPicture));
  SetControlText(g_atelier.form, IDC_ANSWER_PICTURE, FilePathShown(g_atelier.doc, FileField::kAnswerPicture));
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
  for (const TextControl& c : kTextControls) {
    if (!IsQuestionField(c.field)) FillBox(c.id, c.field);
  }
  SendMessageW(Item(IDC_LAYOUT), CB_SETCURSEL, doc.quiz.layout, 0);
  SendMessageW(Item(IDC_NOTES), CB_SETCURSEL, NoteChoiceIndex(doc.quiz.note_kind), 0);
  CheckDlgButton(g_atelier.form, IDC_TWO_ANSWERS, doc.quiz.answers_per_question == 2 ? BST_CHECKED : BST_UNCHECKED);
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
void OnPathChanged(int id) {
  const FileField field = id == IDC_PICTURE ? FileField::kPicture : FileField::kAnswerPicture;
  const std::string typed = ControlText(g_atelier.form, id);
  const std::string name = TypedFileName(typed);
  if (name != typed) {
    g_atelier.filling = true;
    SetControlText(g_atelier.form, id, name);
    g_atelier.filling = false;
    const int end = static_cast<int>(Wide(name).size());
    SendMessageW(Item(id), EM_SETSEL, end, end);
  }
  SetFilePath(&g_atelier.doc, field, name);
  g_atelier.previewed = field;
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
  if (id == IDC_PICTURE || id == IDC_ANSWER_PICTURE) {
    OnPathChanged(id);
    if (g_atelier.doc.selected >= 0) FillQuestionRow(g_atelier.doc.selected, false);
    Changed();
    return;
  }
  const TextControl* control = TextControlOf(id);
  if (control == nullptr) return;
  const KeptText kept = KeepTyped(control->field, ControlText(g_atelier.form, id), CaretOf(id));
  if (kept.removed) {
    g_atelier.filling = true;
    SetControlText(g_atelier.form, id, kept.text);
    g_atelier.filling = false;
    SendMessageW(Item(id), EM_SETSEL, kept.caret, kept.caret);
    MessageBeep(MB_ICONWARNING);
  }
  const EditResult result = SetFieldText(&g_atelier.doc, control->field, kept.text);
  if (!result.accepted) {
    ShowFormMessage(result.message);
    return;
  }
  // What was refused stays said until something else is.
  if (kept.removed) ShowFormMessage(kept.message);
  // A line of codes longer than a code can be is kept as typed, said so,
  // and listed by the checks.
  if (control->field == TextField::kCodes && !kept.removed && HasCodeTooLong(kept.text)) {
    ShowFormMessage(LimitReachedMessage(g_atelier.doc, TextField::kCodes));
  }
  if (g_atelier.doc.selected >= 0 && IsQuestionField(control->field)) {
    FillQuestionRow(g_atelier.doc.selected, false);
  }
  Changed();
}

// A box is full: its edit control took no more, and says so.
void OnMaxText(int id) {
  const TextControl* control = TextControlOf(id);
  if (control == nullptr) return;
  MessageBeep(MB_ICONWARNING);
  ShowFormMessage(LimitReachedMessage(g_atelier.doc, control->field));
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
  SetColour(&g_atelier.doc, GetRValue(choose.rgbResult), GetGValue(choose.rgbResult),
            GetBValue(choose.rgbResult));
  ShowColour();
  Changed();
}

void BrowseFile(int path_id) {
  const VisibleFields v = VisibleFieldsOf(g_atelier.doc.quiz);
  const bool clip = path_id == IDC_PICTURE && v.clip;
  const std::wstring chosen = clip ? AskClipFile() : AskPictureFile(path_id == IDC_ANSWER_PICTURE);
  if (chosen.empty()) return;
  SetDlgItemTextW(g_atelier.form, path_id, chosen.c_str());  // EN_CHANGE does the rest
  SetFocus(Item(path_id));
}

// --- Message handlers -------------------------------------------------

void InitLists() {
  HWND questions = Item(IDC_QUESTIONS);
  SendMessageW(questions, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  AddColumn(questions, 0, "N\xB0", 32);
  AddColumn(questions, 1, "Question, image ou extrait", 180);
  AddColumn(questions, 2, "R\xE9ponse ou r\xE9ponses", 170);
  HWND checks = Item(IDC_DIAGNOSTICS);
  SendMessageW(checks, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_INFOTIP);
  AddColumn(checks, 0, "", 84);
  AddColumn(checks, 1, "N\xB0", 32);
  AddColumn(checks, 2, "Champ", 110);
  AddColumn(checks, 3, "Message", 600);
  for (const char* label : LayoutLabels()) {
    SendMessageW(Item(IDC_LAYOUT), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Cp1252(label).c_str()));
  }
  for (const NoteChoice& choice : NoteChoices()) {
    SendMessageW(Item(IDC_NOTES), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Cp1252(choice.label).c_str()));
  }
}

BOOL OnInitDialog() {
  InitLists();
  FillForm();
  return FALSE;
}

void OnCommand(WPARAM wparam) {
  const int id = LOWORD(wparam);
  const int code = HIWORD(wparam);
  if (g_atelier.filling) return;
  switch (id) {
    case IDC_LAYOUT:
      if (code == CBN_SELCHANGE) {
        SetLayout(&g_atelier.doc, static_cast<int>(SendMessageW(Item(IDC_LAYOUT), CB_GETCURSEL, 0, 0)));
        FillForm();
        Changed();
      }
      return;
    case IDC_NOTES:
      if (code == CBN_SELCHANGE) {
        const int index = static_cast<int>(SendMessageW(Item(IDC_NOTES), CB_GETCURSEL, 0, 0));
        if (index >= 0) SetNoteKind(&g_atelier.doc, NoteChoices()[static_cast<std::size_t>(index)].note_kind);
        ShowFields();
        ShowPreview();
        Changed();
      }
      return;
    case IDC_TWO_ANSWERS:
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
  if (id == IDOK && GetFocus() == Item(IDC_DIAGNOSTICS)) {
    GoToSelectedDiagnostic();
    return;
  }
  if (code == EN_CHANGE) OnTextChanged(id);
  if (code == EN_MAXTEXT) OnMaxText(id);
  if (code == EN_SETFOCUS && (id == IDC_PICTURE || id == IDC_ANSWER_PICTURE)) {
    g_atelier.previewed = id == IDC_PICTURE ? FileField::kPicture : FileField::kAnswerPicture;
    ShowPreview();
  }
}

// A check chosen in the list, with Enter or a double-click: its question,
// then its field.
void GoToDiagnostic(int row) {
  if (row < 0 || row >= static_cast<int>(g_atelier.diagnostics.size())) return;
  const Diagnostic& d = g_atelier.diagnostics[static_cast<std::size_t>(row)];
  if (d.question > 0 && d.question - 1 != g_atelier.doc.selected) {
    SelectQuestion(&g_atelier.doc, d.question - 1);
    SelectRow(Item(IDC_QUESTIONS), g_atelier.doc.selected);
    FillQuestionEditor();
  }
  // The control of each field; a clip is in the picture's path field.
  const struct {
    QuizField field;
    int id;
  } controls[] = {
      {QuizField::kTitle, IDC_TITLE},       {QuizField::kAuthor, IDC_AUTHOR},
      {QuizField::kExplanation, IDC_EXPLANATION}, {QuizField::kLayout, IDC_LAYOUT},
      {QuizField::kNotes, IDC_NOTES},       {QuizField::kColour, IDC_COLOUR},
      {QuizField::kAnswerLabels, IDC_LABEL1}, {QuizField::kCode, IDC_CODES},
      {QuizField::kText, IDC_TEXT},         {QuizField::kAnswer, IDC_ANSWER1},
      {QuizField::kAnswer2, IDC_ANSWER2},   {QuizField::kNote, IDC_NOTE},
      {QuizField::kPicture, IDC_PICTURE},   {QuizField::kClip, IDC_PICTURE},
      {QuizField::kAnswerPicture, IDC_ANSWER_PICTURE},
  };
  for (const auto& c : controls) {
    if (c.field == d.field && IsWindowVisible(Item(c.id))) {
      SetFocus(Item(c.id));
      SendMessageW(Item(c.id), EM_SETSEL, 0, -1);
    }
  }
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
      return OnInitDialog();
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
    default:
      return FALSE;
  }
}

}  // namespace

HWND CreateAtelierForm(HWND main) {
  return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ATELIER), main, FormProc, 0);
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
  SetControlText(g_atelier.form, IDC_DIAGNOSTICS_LABEL,
                 Windows1252ToUtf8("&V\xE9rifications : ") + ChecksCount(g_atelier.diagnostics));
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

void ShowFormMessage(const std::string& utf8) { SetControlText(g_atelier.form, IDC_MESSAGE, utf8); }

void CommandQuestionList(int command) {
  QuizDocument* doc = &g_atelier.doc;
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
  FillQuestionList();
  FillQuestionEditor();
  Changed();
  if (command == IDC_ADD || command == IDC_DUPLICATE) {
    SetFocus(Item(doc->quiz.layout == kLayoutText ? IDC_TEXT : IDC_ANSWER1));
  }
}
