#ifndef VELBO_PAGE_PAGE_LAYOUT_H
#define VELBO_PAGE_PAGE_LAYOUT_H

// The plan of the question page: every control of every question, in
// creation order (which is also the z-order and the Tab order), with its id,
// class, style, place, size, font and initial text, and the content size the
// scrolling works on. Computed from the quiz content and the sizes of the
// question pictures only; the Win32 builder walks it and creates the windows.
// Also here: which colour a static of the page is painted in.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "package/quiz_content.h"

// What a planned control is; tells the builder what follows its creation.
enum class PageControl {
  kNumber,        // "%d." beside the question
  kQuestionText,  // text list only
  kAnswerBox,
  kVerdict,       // "?" until the box is graded
  kPictureFrame,  // pictures layout
  kMediaHost,     // audio and video layouts: the player's window
  kRowLabel,      // two answers per question: left of the first column
  kNote,          // note, or word-count hint
  kPlayButton,
  kStopButton,
};

// The font a control is given once created.
enum class PageFont {
  kNone,        // no font message: the control keeps its default
  kText,        // the model's text_font
  kDefaultGui,  // the stock DEFAULT_GUI_FONT
};

// Window styles, as passed at creation (no extended styles).
// Question number: child, visible, right-aligned.
constexpr std::uint32_t kNumberStyle = 0x50000002;
// Question text and verdict field: bordered, text centred both ways.
constexpr std::uint32_t kFramedTextStyle = 0x50800201;
// Answer boxes: bordered tab stops, centred, scrolling sideways; the text
// list's also carry bit 0x200.
constexpr std::uint32_t kTextListBoxStyle = 0x50810281;
constexpr std::uint32_t kGridBoxStyle = 0x50810081;
// Picture frame: bordered, its bitmap centred.
constexpr std::uint32_t kPictureFrameStyle = 0x5080020E;
// Media host: bordered, empty.
constexpr std::uint32_t kMediaHostStyle = 0x50800000;
// Note or hint: centred, no border.
constexpr std::uint32_t kNoteStyle = 0x50000001;
constexpr std::uint32_t kRowLabelStyle = 0x50000000;
// Play and stop buttons: tab stops showing an icon, default push buttons.
constexpr std::uint32_t kMediaButtonStyle = 0x50010041;

// Longest answer that a grid box takes; the text list sets no limit.
constexpr int kGridAnswerLimit = 128;

struct PlannedControl {
  PageControl kind;
  int id;
  const char* class_name;  // "Static", "Edit" or "Button"
  std::string text;        // initial text; an answer box takes the next line of the answers file
  std::uint32_t style;
  int x, y, width, height;  // in the page's content coordinates
  PageFont font;
  int question;    // 1 to question_count
  int box;         // answer box number for boxes and verdict fields, else 0
  int text_limit;  // EM_LIMITTEXT for answer boxes, 0 for none
  bool hidden;     // hidden right after creation (notes waiting for a right answer)
};

// The controls of one question, and the page's bookkeeping around it: the
// row whose height is known once the question starts (pictures layout, first
// column), and the content size once the question is laid out.
struct PlannedQuestion {
  int question;
  std::size_t first_control;
  std::size_t control_count;
  int starts_row;  // index into row_heights, or -1
  int content_width_after;
  int content_height_after;
};

struct PagePlan {
  bool text_list = false;  // layout 0; the grid layouts are 1 to 3
  std::vector<PlannedControl> controls;
  std::vector<PlannedQuestion> questions;
  int content_width = 0;  // with the space added at the end
  int content_height = 0;
  int row_heights[kRowCount] = {};  // pictures layout: the tallest picture of each row
};

// Size of a question picture as fitted into its 260 x 260 box; a picture
// that does not load counts as 260 wide and 0 high.
struct PictureSize {
  int width;
  int height;
};
constexpr int kPictureBoxSize = 260;
constexpr PictureSize kMissingPictureSize{kPictureBoxSize, 0};

// Gives the size of picture resource `resource_id`. Asked for three pictures
// at the start of every row of the pictures layout, in id order, even for
// questions past the last one.
using PictureSizeOf = std::function<PictureSize(int resource_id)>;

PagePlan PlanQuestionPage(const QuizContent& content, const PictureSizeOf& picture_size);

// How the page paints a static control: by its id, in this order of tests.
enum class StaticPaint {
  kLabel,         // question numbers, answer-row labels, notes: on the page background
  kVerdict,       // by the verdict text it shows
  kQuestionText,  // the text list's questions: light yellow
  kDefault,       // anything else keeps the default colours
};
StaticPaint StaticPaintOf(int id, int answers_per_question, int question_count);

// Labels are written in black on a light page (red or green above 0x69) and in
// white on a dark one; blue is not looked at.
bool LabelTextIsBlack(std::uint8_t back_red, std::uint8_t back_green);

// The background of a verdict field by its exact text.
enum class VerdictPaint {
  kDefault,  // "?": the dialog's own colours
  kRight,    // "BRAVO": green
  kWrong,    // "FAUX": red
  kAnagram,  // "Anagramme": orange
  kNear,     // any other text: amber
};
VerdictPaint VerdictPaintOf(const char* text);

#endif
