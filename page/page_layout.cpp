#include "page/page_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "grading/hint_words.h"
#include "grading/verdicts.h"
#include "resources/page_ids.h"
#include "resources/quiz_resources.h"

namespace {

// Every row starts at this height, in both layouts.
constexpr int kFirstRowTop = 5;

// The text list: one question per row.
constexpr int kTextRowPitch = 25;
constexpr int kTextListContentWidth = 880;

// The grids: three questions per row, each in a column 290 wide.
constexpr int kColumns = 3;
constexpr int kFirstColumnX = 20;
constexpr int kColumnPitch = 290;
constexpr int kGridContentWidth = 890;
constexpr int kPictureAnswerWidth = 260;  // answer boxes and verdicts under a picture
constexpr int kMediaAnswerWidth = 240;    // beside the play and stop buttons
constexpr int kVideoWidth = 260;
constexpr int kVideoHeight = 200;
constexpr int kBoxHeight = 20;

// Question numbers, answer-row labels and notes take the background rule up
// to this far beyond the number base plus the box count.
constexpr int kNumberIdReach = 240;

const char kStatic[] = "Static";
const char kEdit[] = "Edit";
const char kButton[] = "Button";

// Answer boxes start this far right of the column, leaving room for the
// number (and for the row labels with two answers).
int BaseOffset(int apq) { return apq == 2 ? 86 : 26; }

// Room added right of the content once every question is laid out.
int EndSpace(int apq) { return apq == 2 ? 80 : 20; }

std::string NumberText(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%d.", n);
  return text;
}

struct Planner {
  const QuizContent& content;
  PagePlan* plan;
  int question;  // the question being planned

  void Add(PageControl kind, int id, const char* class_name, std::string text, std::uint32_t style,
           int x, int y, int width, int height, PageFont font, int box = 0) {
    PlannedControl c;
    c.kind = kind;
    c.id = id;
    c.class_name = class_name;
    c.text = std::move(text);
    c.style = style;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.font = font;
    c.question = question;
    c.box = box;
    c.text_limit = 0;
    c.hidden = false;
    plan->controls.push_back(std::move(c));
  }

  const QuestionNode* Node() const { return LookUpQuestion(&content, question); }
};

// One row of the text list at row top y: number, question, box, verdict.
void PlanTextRow(Planner* p, int* y) {
  int n = p->question;
  const QuestionNode* node = p->Node();
  p->Add(PageControl::kNumber, kNumberBaseId, kStatic, NumberText(n), kNumberStyle, 26, *y + 2, 19,
         17, PageFont::kNone);
  p->Add(PageControl::kQuestionText, kQuestionTextId, kStatic, node ? node->question : "",
         kFramedTextStyle, 50, *y, 550, kBoxHeight, PageFont::kText);
  p->Add(PageControl::kAnswerBox, AnswerBoxId(n), kEdit, "", kTextListBoxStyle, 610, *y, 170,
         kBoxHeight, PageFont::kText, n);
  p->Add(PageControl::kVerdict, VerdictId(n), kStatic, kVerdictEmpty, kFramedTextStyle, 790, *y,
         100, kBoxHeight, PageFont::kNone, n);
  *y += kTextRowPitch;
  p->plan->content_width = kTextListContentWidth;
  p->plan->content_height = *y;
}

// Where the grid stands between questions.
struct GridCursor {
  int row_top = kFirstRowTop;  // Y
  int row = 0;                 // next entry of row_heights
  int row_height = 0;          // H, the tallest picture of the current row
  PictureSize pictures[kColumns] = {};
};

void PlanGridQuestion(Planner* p, GridCursor* cursor, const PictureSizeOf& picture_size) {
  const QuizContent& content = p->content;
  PagePlan* plan = p->plan;
  const int n = p->question;
  const int apq = content.answers_per_question;
  const int note_kind = content.note_kind;
  const bool pictures = content.layout == kLayoutPictures;
  const int col = (n + 2) % kColumns;
  const int X = kFirstColumnX + kColumnPitch * col + BaseOffset(apq);
  const int Y = cursor->row_top;
  const int W = pictures ? kPictureAnswerWidth : kMediaAnswerWidth;
  const int V = W;
  int dx = 0, dy = 0;

  if (pictures) {
    if (col == 0) {
      cursor->row_height = 0;
      for (int c = 0; c < kColumns; ++c) {
        cursor->pictures[c] = picture_size(QuestionResourceId(n + c));
        cursor->row_height = std::max(cursor->row_height, cursor->pictures[c].height);
      }
      if (cursor->row < kRowCount) plan->row_heights[cursor->row] = cursor->row_height;
      ++cursor->row;
    }
    const int H = cursor->row_height;
    const PictureSize size = cursor->pictures[col];
    p->Add(PageControl::kPictureFrame, PictureId(n), kStatic, "", kPictureFrameStyle,
           X + (kPictureBoxSize - size.width) / 2, Y + (H - size.height) / 2, size.width,
           size.height, PageFont::kNone);
    dy = H + 10;
  } else {
    const bool video = content.layout == kLayoutVideo;
    p->Add(PageControl::kMediaHost, PictureId(n), kStatic, "", kMediaHostStyle, X, Y,
           video ? kVideoWidth : 0, video ? kVideoHeight : 0, PageFont::kNone);
    dx = 20;  // right of the play and stop buttons
    dy = video ? kVideoHeight + 10 : 0;
  }
  const int A = Y + dy;  // top of the answer area

  if (apq == 2 && col == 0) {
    p->Add(PageControl::kRowLabel, kRowLabelId, kStatic, content.answer_label_1, kRowLabelStyle, 4,
           A + 2, 95, 20, PageFont::kDefaultGui);
    p->Add(PageControl::kRowLabel, kRowLabelId, kStatic, content.answer_label_2, kRowLabelStyle, 3,
           A + 22, 95, 20, PageFont::kDefaultGui);
  }

  p->Add(PageControl::kNumber, NumberId(n), kStatic, NumberText(n), kNumberStyle, X - 28, A + 2, 27,
         17, PageFont::kNone);

  if (note_kind > kNoteAnswerPicture) {
    const QuestionNode* node = p->Node();
    std::string text;
    if (note_kind == kNoteWordCount) {
      char hint[32];
      FormatHint(CountHintWords(node ? node->answer_1 : ""), hint, sizeof hint);
      text = hint;
    } else if (node != nullptr) {
      text = node->note;
    }
    p->Add(PageControl::kNote, NoteId(n), kStatic, std::move(text), kNoteStyle, X, A + 46, 260,
           note_kind == kNoteWordCount ? 20 : 65, PageFont::kDefaultGui);
    plan->controls.back().hidden = note_kind != kNoteWordCount;  // shown once answered right
  }

  for (int k = 1; k <= apq; ++k) {
    const int box = BoxNumber(n, k, apq);
    if (apq == 2) {
      const int y = A + 19 * (k - 1);
      p->Add(PageControl::kAnswerBox, AnswerBoxId(box), kEdit, "", kGridBoxStyle, X + dx, y, W - 59,
             kBoxHeight, PageFont::kText, box);
      plan->controls.back().text_limit = kGridAnswerLimit;
      p->Add(PageControl::kVerdict, VerdictId(box), kStatic, kVerdictEmpty, kFramedTextStyle,
             X + dx + W - 60, y, 60, kBoxHeight, PageFont::kDefaultGui, box);
    } else {
      p->Add(PageControl::kAnswerBox, AnswerBoxId(box), kEdit, "", kGridBoxStyle, X + dx, A, W,
             kBoxHeight, PageFont::kText, box);
      plan->controls.back().text_limit = kGridAnswerLimit;
      p->Add(PageControl::kVerdict, VerdictId(box), kStatic, kVerdictEmpty, kFramedTextStyle,
             X + dx, A + 19, V, kBoxHeight, PageFont::kNone, box);
    }
  }

  if (!pictures) {
    p->Add(PageControl::kPlayButton, PlayId(n), kButton, "", kMediaButtonStyle, X, A, 20, 20,
           PageFont::kNone);
    p->Add(PageControl::kStopButton, StopId(n), kButton, "", kMediaButtonStyle, X, A + 20, 20, 19,
           PageFont::kNone);
  }

  // A row is as tall as its answers plus the notes under them.
  if (n % kColumns == 1) {
    plan->content_width = kGridContentWidth;
    plan->content_height = A + (note_kind > kNoteAnswerPicture ? 140 : 60);
  }
  if (n % kColumns == 0) {
    int pitch = note_kind <= kNoteAnswerPicture ? 60 : note_kind == kNoteWordCount ? 80 : 140;
    cursor->row_top = A + pitch;
  }
}

}  // namespace

PagePlan PlanQuestionPage(const QuizContent& content, const PictureSizeOf& picture_size) {
  PagePlan plan;
  plan.text_list = content.layout == kLayoutText;
  const bool grid = content.layout >= kLayoutPictures && content.layout <= kLayoutVideo;
  const int count = std::clamp(content.question_count, 0, kMaxQuestions);

  Planner planner{content, &plan, 0};
  int text_row_top = kFirstRowTop;
  GridCursor cursor;
  if (plan.text_list || grid) {
    for (int n = 1; n <= count; ++n) {
      planner.question = n;
      PlannedQuestion q{n, plan.controls.size(), 0, -1, 0, 0};
      if (plan.text_list) {
        PlanTextRow(&planner, &text_row_top);
      } else {
        const int rows_before = cursor.row;
        PlanGridQuestion(&planner, &cursor, picture_size);
        if (cursor.row != rows_before && rows_before < kRowCount) q.starts_row = rows_before;
      }
      q.control_count = plan.controls.size() - q.first_control;
      q.content_width_after = plan.content_width;
      q.content_height_after = plan.content_height;
      plan.questions.push_back(q);
    }
  }
  plan.content_width += EndSpace(content.answers_per_question);
  return plan;
}

StaticPaint StaticPaintOf(int id, int answers_per_question, int question_count) {
  const int boxes = answers_per_question * question_count;
  if ((id >= kNumberBaseId && id <= kNumberBaseId + kNumberIdReach + boxes) || id == kRowLabelId ||
      (id > kNoteBaseId && id <= kNoteBaseId + boxes)) {
    return StaticPaint::kLabel;
  }
  if (id > kVerdictBaseId && id <= kVerdictBaseId + boxes) return StaticPaint::kVerdict;
  if (id == kQuestionTextId) return StaticPaint::kQuestionText;
  return StaticPaint::kDefault;
}

// Labels stand on the page background: black on a light one, white on a dark
// one. The threshold is 0x69 (105): the page's default RGB(90, 95, 150) is
// dark and takes white text. Blue is not looked at, so RGB(0, 0, 255) takes
// white text too.
bool LabelTextIsBlack(std::uint8_t back_red, std::uint8_t back_green) {
  return back_red > 0x69 || back_green > 0x69;
}

VerdictPaint VerdictPaintOf(const char* text) {
  if (std::strcmp(text, kVerdictAnagram) == 0) return VerdictPaint::kAnagram;
  if (std::strcmp(text, kVerdictRight) == 0) return VerdictPaint::kRight;
  if (std::strcmp(text, kVerdictWrong) == 0) return VerdictPaint::kWrong;
  if (std::strcmp(text, kVerdictEmpty) == 0) return VerdictPaint::kDefault;
  return VerdictPaint::kNear;
}
