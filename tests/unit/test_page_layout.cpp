// The plan of the question page: which controls each layout creates, with
// which ids, styles, places, fonts and texts, in which order, and the content
// size it records; and the colour rules of the page's statics.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "package/quiz_content.h"
#include "page/page_layout.h"

namespace {

struct Quiz {
  QuizContent c;
  explicit Quiz(std::uint32_t layout, int apq = 1, int note_kind = kNoteNone) {
    InitQuizContent(&c);
    c.layout = layout;
    c.answers_per_question = apq;
    c.note_kind = note_kind;
    c.question_count = 0;
  }
  // Hands the question list built by Add to FreeQuestions when the test ends, so each case starts
  // from a fresh InitQuizContent.
  ~Quiz() { FreeQuestions(&c); }
  void Add(const char* answer_1, const char* question = "", const char* note = "",
           const char* answer_2 = "") {
    // ASSERT_TRUE inside a void helper returns only from Add: on a failed append the note is not
    // copied and the count is not raised, but the test itself goes on.
    ASSERT_TRUE(AppendQuestion(&c, answer_1, answer_2, question));
    // Relies on AppendQuestion leaving last_question on the node it just added, so the note lands
    // on that question and not on an earlier one.
    std::strcpy(c.last_question->note, note);
    // The helper keeps the count itself, which lets a test set question_count past the number of
    // nodes, as the text-list test does.
    ++c.question_count;
  }
};

// Picture sizes by resource id, recording every id asked for.
struct PictureTable {
  // Sizes the lookup returns, keyed by picture resource id; an id with no entry gets
  // kMissingPictureSize.
  std::map<int, PictureSize> sizes;
  // Every id asked, in order and with repeats, so a test can check which pictures the planner
  // wanted and in which order.
  std::vector<int> asked;
  // The lambda captures this, so the table must outlive the planning call. PictureTable().Lookup()
  // works because the temporary lives to the end of the full expression that calls
  // PlanQuestionPage.
  PictureSizeOf Lookup() {
    return [this](int id) {
      asked.push_back(id);
      auto found = sizes.find(id);
      return found != sizes.end() ? found->second : kMissingPictureSize;
    };
  }
};

// For layouts that must not ask for pictures: any call records a failure but still returns a size,
// so planning runs to the end and the other checks still report.
PictureSizeOf NoPictures() {
  return [](int id) -> PictureSize {
    ADD_FAILURE() << "picture " << id << " asked for";
    return kMissingPictureSize;
  };
}

// A control as the tests compare it.
struct Shape {
  // Only the geometry, class, style, font and id are compared; text, box, question, hidden and
  // text_limit are checked on their own where a test needs them.
  int id;
  std::string class_name;
  std::uint32_t style;
  int x, y, width, height;
  PageFont font;
  bool operator==(const Shape& o) const {
    return id == o.id && class_name == o.class_name && style == o.style && x == o.x && y == o.y &&
           width == o.width && height == o.height && font == o.font;
  }
};
// Found by gtest through argument-dependent lookup in this namespace, so a failed Shape comparison
// prints readable fields with the style in hex.
void PrintTo(const Shape& s, std::ostream* out) {
  *out << "id " << s.id << " " << s.class_name << " style 0x" << std::hex << s.style << std::dec
       << " at (" << s.x << ", " << s.y << ") " << s.width << " x " << s.height << " font "
       << static_cast<int>(s.font);
}
Shape ShapeOf(const PlannedControl& c) {
  return Shape{c.id, c.class_name, c.style, c.x, c.y, c.width, c.height, c.font};
}

// Ids repeat (text-list rows share 2000 and 3000, all row labels are 156), so nth picks the nth
// match from 0. nth is only decremented on a match: with nth 1 the first match is skipped and the
// second returned. Returns nullptr when there are fewer matches.
const PlannedControl* Find(const PagePlan& plan, int id, int nth = 0) {
  for (const PlannedControl& c : plan.controls) {
    if (c.id == id && nth-- == 0) return &c;
  }
  return nullptr;
}

std::vector<int> Ids(const PagePlan& plan) {
  std::vector<int> ids;
  for (const PlannedControl& c : plan.controls) ids.push_back(c.id);
  return ids;
}

// Question numbers here are the 1-based values that the planner stores on each control; the kinds
// come back in creation order.
std::vector<PageControl> KindsOf(const PagePlan& plan, int question) {
  std::vector<PageControl> kinds;
  for (const PlannedControl& c : plan.controls) {
    if (c.question == question) kinds.push_back(c.kind);
  }
  return kinds;
}

constexpr auto kNone = PageFont::kNone;
constexpr auto kText = PageFont::kText;
constexpr auto kGui = PageFont::kDefaultGui;

TEST(PageLayout, TextListRowsShareTheirNumberAndTextIds) {
  Quiz quiz(kLayoutText);
  quiz.Add("Paris", "Capitale de la France ?");
  quiz.Add("Rome", "Capitale de l'Italie ?");
  quiz.c.question_count = 3;  // the third question resolves to the last node
  // A text list has no pictures, so any picture lookup fails the test.
  PagePlan plan = PlanQuestionPage(quiz.c, NoPictures());

  EXPECT_TRUE(plan.text_list);
  EXPECT_EQ(Ids(plan), (std::vector<int>{2000, 3000, 4001, 5001, 2000, 3000, 4002, 5002, 2000, 3000,
                                         4003, 5003}));
  // Row 2 starts 25 below row 1.
  const int y = 30;
  // Inside a row the number static sits 2 px below the row top. The question text runs from x 50,
  // the box from 610 and the verdict from 790.
  const Shape row2[] = {
      {2000, "Static", 0x50000002, 26, y + 2, 19, 17, kNone},
      {3000, "Static", 0x50800201, 50, y, 550, 20, kText},
      {4002, "Edit", 0x50810281, 610, y, 170, 20, kText},
      {5002, "Static", 0x50800201, 790, y, 100, 20, kNone},
  };
  // Row 2's controls are at indices 4 to 7, because every row contributes exactly four.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ShapeOf(plan.controls[4 + i]), row2[i]);
  EXPECT_EQ(plan.controls[4].text, "2.");
  EXPECT_EQ(plan.controls[5].text, "Capitale de l'Italie ?");
  // The third row, counted past the two nodes, repeats the second question's text.
  EXPECT_EQ(plan.controls[9].text, "Capitale de l'Italie ?");
  EXPECT_EQ(plan.controls[7].text, "?");
  // With one answer per question the box number equals the question number.
  EXPECT_EQ(plan.controls[6].box, 2);
  EXPECT_EQ(plan.controls[6].text_limit, 0) << "the text list does not limit answers";

  // The width is 880 plus a part that depends on answers per question: 20 for one answer, 80 for
  // two (see the next test and NothingToLayOut).
  EXPECT_EQ(plan.content_width, 880 + 20);
  EXPECT_EQ(plan.content_height, 5 + 25 * 3);
  ASSERT_EQ(plan.questions.size(), 3u);
  // Heights grow by the 25-pixel row pitch from a top margin of 5: after question 2, 5 + 50 = 55.
  EXPECT_EQ(plan.questions[1].content_height_after, 5 + 25 * 2);
  EXPECT_EQ(plan.questions[1].first_control, 4u);
  EXPECT_EQ(plan.questions[1].control_count, 4u);
}

TEST(PageLayout, TextListAlwaysHasOneBoxPerQuestion) {
  Quiz quiz(kLayoutText, 2);
  quiz.Add("a", "q1", "", "b");
  quiz.Add("c", "q2", "", "d");
  PagePlan plan = PlanQuestionPage(quiz.c, NoPictures());
  // Even with two answers per question, each row still has one box and one verdict; only the width
  // grows, by 60.
  EXPECT_EQ(Ids(plan), (std::vector<int>{2000, 3000, 4001, 5001, 2000, 3000, 4002, 5002}));
  EXPECT_EQ(plan.content_width, 880 + 80);
}

// Five picture questions: two rows, the second asking for pictures 404 to
// 406 although there is no sixth question; rows as tall as their tallest
// picture, frames centred in their 260-wide column and in the row height.
TEST(PageLayout, PictureGridSizesRowsByTheirTallestPicture) {
  Quiz quiz(kLayoutPictures);
  // Five questions in three columns give two grid rows, the second only two-thirds full.
  for (int n = 1; n <= 5; ++n) quiz.Add("x");
  PictureTable pictures;
  pictures.sizes = {{401, {260, 195}},
                    {402, {199, 260}}, /* 403 missing */
                    {404, {100, 51}},
                    {405, {260, 120}},
                    {406, {10, 240}}};
  PagePlan plan = PlanQuestionPage(quiz.c, pictures.Lookup());

  // Pictures are asked from 400 + question number, and each is asked once. A partly filled row
  // still asks for every slot, which is why 406 appears.
  EXPECT_EQ(pictures.asked, (std::vector<int>{401, 402, 403, 404, 405, 406}));
  // A row takes its tallest picture: row 1 has 195, 260 and 0 (missing), so it is 260; row 2 has
  // 51, 120 and 240, so it is 240.
  EXPECT_EQ(plan.row_heights[0], 260);
  EXPECT_EQ(plan.row_heights[1], 240) << "the missing sixth question's picture counts";
  EXPECT_EQ(plan.row_heights[2], 0);

  // Columns at 20, 310, 600, answer boxes 26 further right.
  const int row2 = 5 + 260 + 10 + 60;  // answer area of row 1, plus the row pitch
  // Each frame is centred by integer halving: frame 1 drops (260-195)/2 = 32, frame 2 moves right
  // (260-199)/2 = 30, and frame 4 moves right 80 and down (240-51)/2 = 94.
  const Shape frames[] = {
      {9901, "Static", 0x5080020E, 46, 5 + 32, 260, 195, kNone},
      {9902, "Static", 0x5080020E, 336 + 30, 5, 199, 260, kNone},
      {9903, "Static", 0x5080020E, 626, 5 + 130, 260, 0, kNone},  // no picture: 260 x 0
      {9904, "Static", 0x5080020E, 46 + 80, row2 + 94, 100, 51, kNone},
      {9905, "Static", 0x5080020E, 336, row2 + 60, 260, 120, kNone},
  };
  for (const Shape& frame : frames) {
    const PlannedControl* c = Find(plan, frame.id);
    ASSERT_NE(c, nullptr) << frame.id;
    EXPECT_EQ(ShapeOf(*c), frame);
    EXPECT_EQ(c->text, "");
  }
  // No frame is made for the sixth slot, even though its picture was asked for.
  EXPECT_EQ(Find(plan, 9906), nullptr);

  // The answer area starts 10 below the row's pictures: a1 = 5 + 260 + 10 = 275, and a4 = 335 +
  // 240 + 10 = 585.
  const int a1 = 5 + 260 + 10;
  const int a4 = row2 + 240 + 10;
  EXPECT_EQ(ShapeOf(*Find(plan, 2001)),
            (Shape{2001, "Static", 0x50000002, 18, a1 + 2, 27, 17, kNone}));
  // The verdict sits 19 below the box top, directly under the 260-wide box.
  EXPECT_EQ(ShapeOf(*Find(plan, 4001)), (Shape{4001, "Edit", 0x50810081, 46, a1, 260, 20, kText}));
  EXPECT_EQ(ShapeOf(*Find(plan, 5001)),
            (Shape{5001, "Static", 0x50800201, 46, a1 + 19, 260, 20, kNone}));
  EXPECT_EQ(ShapeOf(*Find(plan, 4005)), (Shape{4005, "Edit", 0x50810081, 336, a4, 260, 20, kText}));
  // Grid boxes carry a 128-character limit, while text-list boxes have none.
  EXPECT_EQ(Find(plan, 4005)->text_limit, 128);
  EXPECT_EQ(Find(plan, 5005)->text, "?");

  EXPECT_EQ(plan.content_width, 890 + 20);
  EXPECT_EQ(plan.content_height, a4 + 60);
  ASSERT_EQ(plan.questions.size(), 5u);
  // Only the question that opens a grid row records that row's index; every other question has -1.
  const int starts_row[] = {0, -1, -1, 1, -1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(plan.questions[i].starts_row, starts_row[i]) << i + 1;
  // After question 3, which closes row 1, the recorded size is that row's answer area plus 60,
  // with the full grid width of 890.
  EXPECT_EQ(plan.questions[2].content_height_after, a1 + 60);
  EXPECT_EQ(plan.questions[2].content_width_after, 890);
}

// Within a grid question: picture frame or media host, row labels, number,
// note, each box with its verdict, then the media buttons.
TEST(PageLayout, GridQuestionCreationOrder) {
  using K = PageControl;
  Quiz pictures(kLayoutPictures, 2, kNoteText);
  pictures.Add("a", "", "note", "b");
  pictures.Add("c", "", "note", "d");
  PagePlan plan = PlanQuestionPage(pictures.c, PictureTable().Lookup());
  // Question 1 opens a row, so its two row labels come after the frame. Question 2 sits in the
  // second column and gets none.
  EXPECT_EQ(KindsOf(plan, 1),
            (std::vector<K>{K::kPictureFrame, K::kRowLabel, K::kRowLabel, K::kNumber, K::kNote,
                            K::kAnswerBox, K::kVerdict, K::kAnswerBox, K::kVerdict}));
  EXPECT_EQ(KindsOf(plan, 2), (std::vector<K>{K::kPictureFrame, K::kNumber, K::kNote, K::kAnswerBox,
                                              K::kVerdict, K::kAnswerBox, K::kVerdict}));

  // A media layout puts a host where the picture frame would go and adds play and stop last. It
  // asks for no pictures.
  Quiz audio(kLayoutAudio, 1, kNoteWordCount);
  audio.Add("a");
  plan = PlanQuestionPage(audio.c, NoPictures());
  EXPECT_EQ(KindsOf(plan, 1), (std::vector<K>{K::kMediaHost, K::kNumber, K::kNote, K::kAnswerBox,
                                              K::kVerdict, K::kPlayButton, K::kStopButton}));
}

// Two answers per question: boxes and verdicts numbered per box, the boxes
// narrower and stacked, the verdicts beside them; row labels only in front
// of the first column.
TEST(PageLayout, TwoAnswersPerQuestion) {
  Quiz quiz(kLayoutPictures, 2);
  for (int n = 1; n <= 4; ++n) quiz.Add("a", "", "", "b");
  std::strcpy(quiz.c.answer_label_1, "Ville");
  std::strcpy(quiz.c.answer_label_2, "Pays");
  PagePlan plan = PlanQuestionPage(quiz.c, PictureTable().Lookup());

  const int a = 5 + 0 + 10;  // no pictures: rows are 0 high
  // The second column starts at 310; its controls sit 86 further right.
  const int x = 310 + 86;    // second column
  // With two answers the boxes narrow to 201 and stack 19 apart, while the 60-wide verdicts sit at
  // x + 200 in the GUI font. Question 2 owns boxes 3 and 4.
  const Shape second[] = {
      {4003, "Edit", 0x50810081, x, a, 201, 20, kText},
      {5003, "Static", 0x50800201, x + 200, a, 60, 20, kGui},
      {4004, "Edit", 0x50810081, x, a + 19, 201, 20, kText},
      {5004, "Static", 0x50800201, x + 200, a + 19, 60, 20, kGui},
  };
  for (const Shape& s : second) EXPECT_EQ(ShapeOf(*Find(plan, s.id)), s);
  EXPECT_EQ(Find(plan, 4004)->question, 2);
  EXPECT_EQ(Find(plan, 4004)->box, 4);
  // The number static keeps the per-question id 2002, while boxes and verdicts are numbered per
  // box.
  EXPECT_EQ(ShapeOf(*Find(plan, 2002)),
            (Shape{2002, "Static", 0x50000002, x - 28, a + 2, 27, 17, kNone}));

  // Labels: two for question 1 and two for question 4, none for 2 and 3.
  std::vector<const PlannedControl*> labels;
  // Every label shares id 156, so they are collected in creation order rather than found by id.
  for (const PlannedControl& c : plan.controls) {
    if (c.id == 156) labels.push_back(&c);
  }
  ASSERT_EQ(labels.size(), 4u);
  // The first label sits at x 4 and the second at x 3, each 20 high, 2 and 22 below the answer
  // area.
  EXPECT_EQ(ShapeOf(*labels[0]), (Shape{156, "Static", 0x50000000, 4, a + 2, 95, 20, kGui}));
  EXPECT_EQ(ShapeOf(*labels[1]), (Shape{156, "Static", 0x50000000, 3, a + 22, 95, 20, kGui}));
  EXPECT_EQ(labels[0]->text, "Ville");
  EXPECT_EQ(labels[1]->text, "Pays");
  EXPECT_EQ(labels[2]->question, 4);
  // Question 4 opens row 2: its top is a + 60, its pictures are 0 high and 10 more reach its
  // answer area, so the second label is at a + 70 + 22.
  EXPECT_EQ(labels[3]->y, a + 60 + 10 + 22);

  EXPECT_EQ(plan.content_width, 890 + 80);
}

// Every note kind: the note field, its height, its text and whether it
// waits hidden; the row pitch and the content height it brings.
TEST(PageLayout, NoteKinds) {
  struct Case {
    int note_kind;
    bool has_note;
    int height;
    bool hidden;
    // The pitch is the gap between rows: 60 without a note, 140 with a 65-high text note, and 80
    // with a 20-high word count.
    int pitch;         // from one row's answer area to the next row's top
    int content_tail;  // content height below the last row's answer area
  } cases[] = {
      // clang-format off
      {kNoteNone,           false, 0,  false, 60,  60},
      {kNoteAnswerPicture,  false, 0,  false, 60,  60},
      {kNoteText,           true,  65, true,  140, 140},
      {kNoteTextAndPicture, true,  65, true,  140, 140},
      {kNoteAllAtEnd,       true,  65, true,  140, 140},
      {kNoteWordCount,      true,  20, false, 80,  140},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "note kind " << c.note_kind);
    Quiz quiz(kLayoutPictures, 1, c.note_kind);
    quiz.Add("Jean-Paul Sartre", "", "Philosophe");
    quiz.Add("Paris", "", "Capitale");
    // The word counts expected below show that a hyphen and an apostrophe split words: "Jean-Paul
    // Sartre" counts 3, and this answer 2.
    quiz.Add("l'\xE9t\xE9", "", "");
    quiz.Add("x", "", "");
    PagePlan plan = PlanQuestionPage(quiz.c, PictureTable().Lookup());

    // Row 1 starts at 5 with zero-height pictures, so its answer area begins at 5 + 0 + 10.
    const int a1 = 15;
    const int a4 = a1 + c.pitch + 10;
    EXPECT_EQ(Find(plan, 2004)->y, a4 + 2);
    // A word count shortens the row pitch to 80, yet the content still ends 140 below the last
    // answer area.
    EXPECT_EQ(plan.content_height, a4 + c.content_tail);
    // 8002 is question 2's note, in the second column at x 336, 46 below the answer area.
    const PlannedControl* note = Find(plan, 8002);
    if (!c.has_note) {
      EXPECT_EQ(note, nullptr);
      continue;
    }
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(ShapeOf(*note),
              (Shape{8002, "Static", 0x50000001, 336, a1 + 46, 260, c.height, kGui}));
    EXPECT_EQ(note->hidden, c.hidden);
    // Word counts use the singular for one word ("en 1 mot") and the plural otherwise.
    if (c.note_kind == kNoteWordCount) {
      EXPECT_EQ(Find(plan, 8001)->text, "en 3 mots");
      EXPECT_EQ(note->text, "en 1 mot");
      EXPECT_EQ(Find(plan, 8003)->text, "en 2 mots");
    } else {
      EXPECT_EQ(Find(plan, 8001)->text, "Philosophe");
      EXPECT_EQ(note->text, "Capitale");
    }
  }
}

// Video: a 260 x 200 host with the answers under it; audio: an empty 0 x 0
// host with the answers beside the buttons. Both: 240-wide answers 20 right
// of the play and stop buttons.
TEST(PageLayout, MediaHostsAndButtons) {
  struct Case {
    std::uint32_t layout;
    int host_width, host_height, dy;
  } cases[] = {{kLayoutVideo, 260, 200, 210}, {kLayoutAudio, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout);
    Quiz quiz(c.layout);
    for (int n = 1; n <= 4; ++n) quiz.Add("x");
    PagePlan plan = PlanQuestionPage(quiz.c, NoPictures());
    const int x = 600 + 26;  // third column
    const int y = 5;
    const int a = y + c.dy;
    const Shape third[] = {
        {9903, "Static", 0x50800000, x, y, c.host_width, c.host_height, kNone},
        {2003, "Static", 0x50000002, x - 28, a + 2, 27, 17, kNone},
        {4003, "Edit", 0x50810081, x + 20, a, 240, 20, kText},
        {5003, "Static", 0x50800201, x + 20, a + 19, 240, 20, kNone},
        {6003, "Button", 0x50010041, x, a, 20, 20, kNone},
        {7003, "Button", 0x50010041, x, a + 20, 20, 19, kNone},
    };
    for (const Shape& s : third) EXPECT_EQ(ShapeOf(*Find(plan, s.id)), s);
    EXPECT_EQ(Find(plan, 6003)->text, "");
    // The next row's host starts 60 below this row's answer area, whatever the media kind.
    EXPECT_EQ(Find(plan, 9904)->y, a + 60) << "second row";
    EXPECT_EQ(plan.content_height, a + 60 + c.dy + 60);
    // Media layouts record no row heights and mark no question as opening a row.
    EXPECT_EQ(plan.row_heights[0], 0);
    EXPECT_EQ(plan.questions[0].starts_row, -1);
  }
}

TEST(PageLayout, NothingToLayOut) {
  struct Case {
    const char* what;
    std::uint32_t layout;
    int apq;
    int questions;
    int content_width;
  } cases[] = {
      {"text list without questions", kLayoutText, 1, 0, 20},
      {"grid of two answers without questions", kLayoutPictures, 2, 0, 80},
      {"unknown layout", 4, 1, 3, 20},
      {"unknown layout, two answers", 7, 2, 3, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Quiz quiz(c.layout, c.apq);
    for (int n = 1; n <= c.questions; ++n) quiz.Add("x", "q", "", "y");
    PagePlan plan = PlanQuestionPage(quiz.c, NoPictures());
    EXPECT_TRUE(plan.controls.empty());
    EXPECT_TRUE(plan.questions.empty());
    EXPECT_EQ(plan.content_width, c.content_width);
    EXPECT_EQ(plan.content_height, 0);
  }
}

// A full quiz of 96 two-answer questions stays inside the id ranges and
// fills every row height.
TEST(PageLayout, LargestQuiz) {
  Quiz quiz(kLayoutPictures, 2, kNoteWordCount);
  for (int n = 1; n <= kMaxQuestions; ++n) quiz.Add("a b", "", "", "c");
  PictureTable pictures;
  // Ids 497 and 498 are defined but never asked, so the lookup stops at 400 + 96.
  for (int id = 401; id <= 498; ++id) pictures.sizes[id] = {260, 100};
  PagePlan plan = PlanQuestionPage(quiz.c, pictures.Lookup());
  EXPECT_EQ(pictures.asked.size(), 96u);
  EXPECT_EQ(pictures.asked.back(), 496);
  for (int row = 0; row < kRowCount; ++row) EXPECT_EQ(plan.row_heights[row], 100) << row;
  // The last box is 4192, which is 96 questions times 2 answers; 4193 must not exist.
  EXPECT_NE(Find(plan, 4192), nullptr);
  EXPECT_NE(Find(plan, 5192), nullptr);
  EXPECT_EQ(Find(plan, 4193), nullptr);
  EXPECT_EQ(plan.questions.size(), 96u);
}

TEST(PageLayoutColours, StaticsByTheirIds) {
  // With 2 answers and 3 questions, boxes 1 to 6 exist, and the verdict and note ids follow that
  // box count.
  const int apq = 2, count = 3;  // boxes 1 to 6
  struct Case {
    int id;
    StaticPaint paint;
  } cases[] = {
      {2000, StaticPaint::kLabel},        {2001, StaticPaint::kLabel},
      {2246, StaticPaint::kLabel},        {2247, StaticPaint::kDefault},
      {1999, StaticPaint::kDefault},      {156, StaticPaint::kLabel},
      {8000, StaticPaint::kDefault},      {8001, StaticPaint::kLabel},
      {8006, StaticPaint::kLabel},        {8007, StaticPaint::kDefault},
      {5000, StaticPaint::kDefault},      {5001, StaticPaint::kVerdict},
      {5006, StaticPaint::kVerdict},      {5007, StaticPaint::kDefault},
      {3000, StaticPaint::kQuestionText}, {3001, StaticPaint::kDefault},
      {9901, StaticPaint::kDefault},      {4001, StaticPaint::kDefault},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StaticPaintOf(c.id, apq, count), c.paint) << "id " << c.id;
  }
  // With no questions there are no boxes, so verdict ids fall back to the default paint.
  EXPECT_EQ(StaticPaintOf(5001, 1, 0), StaticPaint::kDefault) << "no questions, no verdicts";
}

TEST(PageLayoutColours, LabelTextFollowsRedAndGreenOnly) {
  struct Case {
    int red, green;
    // The cases show that red or green at 0x6A or above gives black text; both at 0x69 or below
    // gives white. Blue is never passed.
    bool black;
  } cases[] = {{0x69, 0x69, false}, {0x6A, 0, true}, {0, 0x6A, true}, {0, 0, false},
               {90, 95, false},  // the default page colour takes white text
               {255, 255, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(LabelTextIsBlack(c.red, c.green), c.black) << c.red << ", " << c.green;
  }
}

TEST(PageLayoutColours, VerdictsByTheirExactText) {
  struct Case {
    const char* text;
    VerdictPaint paint;
  } cases[] = {
      {"?", VerdictPaint::kDefault},
      {"BRAVO", VerdictPaint::kRight},
      {"FAUX", VerdictPaint::kWrong},
      {"Anagramme", VerdictPaint::kAnagram},
      {"Presque", VerdictPaint::kNear},
      {"y a de l'id\xE9"
       "e",
       VerdictPaint::kNear},
      {"bravo", VerdictPaint::kNear},
      {"BRAVO ", VerdictPaint::kNear},
      {"", VerdictPaint::kNear},
  };
  for (const Case& c : cases) EXPECT_EQ(VerdictPaintOf(c.text), c.paint) << "\"" << c.text << "\"";
}

}  // namespace
