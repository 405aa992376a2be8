// Construction of the question page: opens the answers file of the last run,
// plans every control from the model and the picture sizes, then creates the
// controls in the plan's order and wires the answer boxes.
#include "page/page_build.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "grading/answer_box.h"
#include "media/media_player.h"
#include "package/answers_win.h"
#include "page/page_layout.h"
#include "page/page_scroll.h"
#include "picture/resource_picture.h"
#include "resources/page_ids.h"
#include "resources/quiz_resources.h"
#include "resources/resource_ids.h"
#include "utils/win_util.h"

// The plan's window styles are numbers, so that it builds anywhere; here
// they meet the flags they stand for.
static_assert(kNumberStyle == (WS_CHILD | WS_VISIBLE | SS_RIGHT));
static_assert(kFramedTextStyle == (WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTERIMAGE | SS_CENTER));
static_assert(kGridBoxStyle ==
              (WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL));
static_assert(kTextListBoxStyle == (kGridBoxStyle | 0x200));  // a bit no edit style names
static_assert(kPictureFrameStyle ==
              (WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTERIMAGE | SS_BITMAP));
static_assert(kMediaHostStyle == (WS_CHILD | WS_VISIBLE | WS_BORDER));
static_assert(kNoteStyle == (WS_CHILD | WS_VISIBLE | SS_CENTER));
static_assert(kRowLabelStyle == (WS_CHILD | WS_VISIBLE));
static_assert(kMediaButtonStyle ==
              (WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_ICON | BS_DEFPUSHBUTTON));

namespace {

// The lines of the answers file of the last run, handed out in the order
// the answer boxes are created: the n-th box made takes the n-th line.
struct AnswerLines {
  std::vector<std::string> lines;
  std::size_t next = 0;

  const char* Next() { return next < lines.size() ? lines[next++].c_str() : ""; }
};

// The question pictures loaded for the plan, by resource id. A picture goes
// to its frame; those no frame takes are deleted once the page is built.
struct Pictures {
  HMODULE module;
  std::vector<std::pair<int, HBITMAP>> loaded;

  PictureSize Load(int id) {
    HBITMAP bitmap =
        LoadResourcePicture(module, id, kPictureResourceType, kPictureBoxSize, kPictureBoxSize);
    // A picture that did not load measures 260 wide and 0 high.
    int height = 0;
    int width = 0;
    GetBitmapSize(bitmap, &height, &width);
    if (bitmap != nullptr) loaded.emplace_back(id, bitmap);
    return PictureSize{width, height};
  }

  HBITMAP Take(int id) {
    for (auto& entry : loaded) {
      if (entry.first == id) return std::exchange(entry.second, nullptr);
    }
    return nullptr;
  }

  void DeleteUntaken() {
    for (auto& entry : loaded) {
      if (entry.second != nullptr) DeleteObject(entry.second);
    }
    loaded.clear();
  }
};

struct Builder {
  HWND page;
  QuizModel* model;
  const PagePlan& plan;
  AnswerLines* answers;
  Pictures* pictures;
  HICON play_icon;
  HICON stop_icon;
};

HWND CreateControl(const Builder& b, const PlannedControl& c, const char* text) {
  return CreateChildControl(b.page, c.class_name, text, c.style, c.x, c.y, c.width, c.height, c.id);
}

void SetControlFont(const Builder& b, HWND control, PageFont font) {
  HGDIOBJ handle = nullptr;
  switch (font) {
    case PageFont::kNone:
      return;
    case PageFont::kText:
      handle = b.model->text_font;
      break;
    case PageFont::kDefaultGui:
      handle = GetStockObject(DEFAULT_GUI_FONT);
      break;
  }
  SetControlFont(control, handle, true);
}

// Once a box and its verdict field exist: the box is graded against what it
// was filled with and gets its own procedure.
void FinishAnswerBox(const Builder& b, HWND box, const PlannedControl& c) {
  if (b.plan.text_list) {
    CheckAnswerBox(b.page, c.id);
    InstallAnswerBoxProc(box);
    return;
  }
  if (c.text_limit > 0) SendMessageA(box, EM_LIMITTEXT, c.text_limit, 0);
  InstallAnswerBoxProc(box);
  CheckAnswerBox(b.page, c.id);
  SetFocus(b.page);
}

// The question's picture goes into its frame unless grading has already put
// the answer picture there.
void FillPictureFrame(const Builder& b, HWND frame, int question) {
  HBITMAP bitmap = b.pictures->Take(QuestionResourceId(question));
  if (bitmap == nullptr) return;
  if (SendMessageA(frame, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0) {
    DeleteObject(bitmap);
    return;
  }
  SendMessageA(frame, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

void SetButtonIcon(HWND button, HICON icon) {
  SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}

// Creates the controls of one question. A media question whose player could
// not be made keeps its empty host; its play button says why.
void BuildQuestion(const Builder& b, const PlannedQuestion& q) {
  HWND frame = nullptr;
  HWND box = nullptr;
  int row_labels = 0;
  const PlannedControl* box_plan = nullptr;
  for (std::size_t i = q.first_control; i < q.first_control + q.control_count; ++i) {
    const PlannedControl& c = b.plan.controls[i];
    const char* text = c.kind == PageControl::kAnswerBox ? b.answers->Next() : c.text.c_str();
    HWND control = CreateControl(b, c, text);
    SetControlFont(b, control, c.font);
    switch (c.kind) {
      case PageControl::kPictureFrame:
        frame = control;
        break;
      case PageControl::kMediaHost:
        SetUpQuestionPlayer(control, c.question);
        break;
      case PageControl::kNote:
        if (c.hidden) ShowWindow(control, SW_HIDE);
        break;
      case PageControl::kAnswerBox:
        box = control;
        box_plan = &c;
        break;
      case PageControl::kVerdict:
        if (box_plan != nullptr) FinishAnswerBox(b, box, *box_plan);
        box = nullptr;
        box_plan = nullptr;
        break;
      case PageControl::kPlayButton:
        SetButtonIcon(control, b.play_icon);
        break;
      case PageControl::kStopButton:
        SetButtonIcon(control, b.stop_icon);
        break;
      case PageControl::kRowLabel:
        RememberRowLabel(c.question, ++row_labels, control);
        break;
      case PageControl::kNumber:
      case PageControl::kQuestionText:
        break;
    }
  }
  if (frame != nullptr) FillPictureFrame(b, frame, q.question);
}

// The play and stop buttons are 20 pixels square, 16 inside their edges:
// their icons are taken at that size, drawn for it, rather than at the
// system's icon size, which would show only the middle of an oversized
// glyph. Shared icons: loaded once, never destroyed.
constexpr int kButtonIconSize = 16;
HICON LoadButtonIcon(HMODULE module, int id) {
  return static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, kButtonIconSize,
                                       kButtonIconSize, LR_SHARED));
}

HFONT CreateTextFont() {
  FontSpec spec;
  spec.height = 15;
  spec.weight = 100;
  return CreateFontFromSpec(spec);
}

}  // namespace

void BuildQuestionPage(HWND page, QuizModel* model) {
  model->content_width = 0;
  model->content_height = 0;
  HMODULE module = GetModuleHandleA(nullptr);
  const bool media = model->layout == kLayoutAudio || model->layout == kLayoutVideo;
  HICON play_icon = nullptr;
  HICON stop_icon = nullptr;
  if (media) {
    play_icon = LoadButtonIcon(module, IDI_PLAY);
    stop_icon = LoadButtonIcon(module, IDI_STOP);
  }

  const int boxes = std::clamp(model->question_count, 0, kMaxQuestions) *
                    std::clamp(model->answers_per_question, 1, 2);
  AnswerLines answers{LoadAnswers(static_cast<std::size_t>(boxes))};
  model->text_font = CreateTextFont();

  Pictures pictures{module, {}};
  const PagePlan plan = PlanQuestionPage(*model, [&pictures](int id) { return pictures.Load(id); });
  Builder builder{page, model, plan, &answers, &pictures, play_icon, stop_icon};

  // Every box is graded as it is made; the score follows once, at the end.
  BeginAnswerBatch();
  for (const PlannedQuestion& q : plan.questions) {
    if (q.starts_row >= 0) model->row_heights[q.starts_row] = plan.row_heights[q.starts_row];
    BuildQuestion(builder, q);
  }
  EndAnswerBatch(page);
  model->content_width = plan.content_width;
  model->content_height = plan.content_height;
  pictures.DeleteUntaken();
  SetupPageScroll(model, page);
}
