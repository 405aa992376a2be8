// The question page as a real player builds it: every control with its id,
// class, text, style and place (in the page's client coordinates: the page is
// not scrolled at start), in creation order, which is the z-order and the
// Tab order; the answers file of the last run filling the boxes. (Fonts are
// not checked here: Wine does not carry WM_GETFONT to another process.)
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "player_harness.h"

namespace e2e {
namespace {

struct Control {
  int id;
  std::string class_name;
  std::string text;
  DWORD style;
  Box box;
  bool operator==(const Control& o) const {
    return id == o.id && class_name == o.class_name && text == o.text && style == o.style &&
           box == o.box;
  }
};
void PrintTo(const Control& c, std::ostream* out) {
  *out << "id " << c.id << " " << c.class_name << " \"" << c.text << "\" style 0x" << std::hex
       << c.style << std::dec << " at ";
  PrintTo(c.box, out);
}

// Window styles as created.
constexpr DWORD kNumber = 0x50000002;
constexpr DWORD kFramed = 0x50800201;  // question text, verdict
// An edit control takes WS_BORDER out of its window style as it is created
// and draws the one-pixel border itself.
constexpr DWORD kTextListBox = 0x50810281 & ~WS_BORDER;
constexpr DWORD kGridBox = 0x50810081 & ~WS_BORDER;
constexpr DWORD kFrame = 0x5080020E;
constexpr DWORD kHost = 0x50800000;
constexpr DWORD kNote = 0x50000001;
constexpr DWORD kHiddenNote = kNote & ~WS_VISIBLE;
constexpr DWORD kRowLabel = 0x50000000;
constexpr DWORD kMediaButton = 0x50010041;

std::vector<HWND> PageChildren(HWND page) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(page, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

Control Describe(HWND window) {
  return Control{GetDlgCtrlID(window), ClassName(window), WindowText(window),
                 static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)), ChildBox(window)};
}

// A started player and its question page.
class Page {
 public:
  explicit Page(const char* exe) : player_(exe) {}

  // Starts the player, with an answers file of the last run when given.
  void Start(const std::string* answers = nullptr) {
    if (answers != nullptr) {
      ASSERT_TRUE(player_.PrepareFolder()) << player_.error();
      ASSERT_TRUE(player_.WriteWorkingFile(player_.AnswersFileName(), *answers));
    }
    ASSERT_TRUE(player_.Start()) << player_.error();
    HWND main_window = player_.WaitUntilReady();
    ASSERT_NE(main_window, nullptr) << player_.exe_name() << " did not come up";
    Panels panels;
    ASSERT_TRUE(FindPanels(main_window, &panels));
    page_ = panels.page;
  }

  HWND page() const { return page_; }
  HWND Item(int id) const { return GetDlgItem(page_, id); }

  std::vector<Control> Controls() const {
    std::vector<Control> controls;
    for (HWND child : PageChildren(page_)) controls.push_back(Describe(child));
    return controls;
  }

  std::vector<std::string> BoxTexts(int count) const {
    std::vector<std::string> texts;
    for (int b = 1; b <= count; ++b) texts.push_back(WindowText(Item(4000 + b)));
    return texts;
  }

 private:
  Player player_;
  HWND page_ = nullptr;
};

void ExpectControls(const std::vector<Control>& actual, const std::vector<Control>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i], expected[i]) << "control " << i << " in z-order";
  }
}

const char* const kTextQuestions[] = {"Capitale de la France ?", "Capitale de l'Italie ?",
                                      "Capitale de l'Allemagne ?", "Capitale de l'Espagne ?"};

TEST(PageConstruction, TextListRows) {
  Page page("velbo-q-page_text.exe");
  ASSERT_NO_FATAL_FAILURE(page.Start());

  std::vector<Control> expected;
  for (int n = 1; n <= 4; ++n) {
    int y = 5 + 25 * (n - 1);
    expected.push_back({2000, "Static", std::to_string(n) + ".", kNumber, {26, y + 2, 19, 17}});
    expected.push_back({3000, "Static", kTextQuestions[n - 1], kFramed, {50, y, 550, 20}});
    expected.push_back({4000 + n, "Edit", "", kTextListBox, {610, y, 170, 20}});
    expected.push_back({5000 + n, "Static", "?", kFramed, {790, y, 100, 20}});
  }
  ExpectControls(page.Controls(), expected);

  // Tab goes from box to box, in question order.
  EXPECT_EQ(GetNextDlgTabItem(page.page(), page.Item(4001), FALSE), page.Item(4002));
  EXPECT_EQ(GetNextDlgTabItem(page.page(), page.Item(4004), FALSE), page.Item(4001));
  // No limit on what is typed in the text list.
  DWORD_PTR limit = 0;
  SendMessageTimeoutA(page.Item(4001), EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, kStepTimeoutMs, &limit);
  EXPECT_GT(limit, 128u);
}

// The expected controls of a grid of picture questions whose pictures are
// missing: every frame is 260 wide and 0 high, so rows are 0 high, and a row
// of the grid is as tall as its answers and notes.
struct GridShape {
  int apq;                     // answers per question
  int row_pitch;               // from the answers' top to the next row's: 80 with
                               // the word-count hint, 140 with notes
  const char* const* notes;    // the note or hint of each question
  DWORD note_style;
  int note_height;             // 20 for a hint, 65 for a note
  const char* row_labels[2];   // in front of the first column, with two answers
};

std::vector<Control> ExpectedGrid(const GridShape& g, int count) {
  std::vector<Control> expected;
  for (int n = 1; n <= count; ++n) {
    const int col = (n - 1) % 3;
    const int x = (g.apq == 2 ? 106 : 46) + 290 * col;
    const int y = 5 + (10 + g.row_pitch) * ((n - 1) / 3);
    const int a = y + 10;  // under a 0-high row of pictures
    expected.push_back({9900 + n, "Static", "", kFrame, {x, y, 260, 0}});
    if (g.apq == 2 && col == 0) {
      expected.push_back({156, "Static", g.row_labels[0], kRowLabel, {4, a + 2, 95, 20}});
      expected.push_back({156, "Static", g.row_labels[1], kRowLabel, {3, a + 22, 95, 20}});
    }
    expected.push_back(
        {2000 + n, "Static", std::to_string(n) + ".", kNumber, {x - 28, a + 2, 27, 17}});
    expected.push_back(
        {8000 + n, "Static", g.notes[n - 1], g.note_style, {x, a + 46, 260, g.note_height}});
    for (int k = 1; k <= g.apq; ++k) {
      const int box = g.apq * (n - 1) + k;
      if (g.apq == 2) {
        const int box_y = a + 19 * (k - 1);
        expected.push_back({4000 + box, "Edit", "", kGridBox, {x, box_y, 201, 20}});
        expected.push_back({5000 + box, "Static", "?", kFramed, {x + 200, box_y, 60, 20}});
      } else {
        expected.push_back({4000 + box, "Edit", "", kGridBox, {x, a, 260, 20}});
        expected.push_back({5000 + box, "Static", "?", kFramed, {x, a + 19, 260, 20}});
      }
    }
  }
  return expected;
}

// Five picture questions with one answer and the word-count hint.
TEST(PageConstruction, PictureGridWithHints) {
  Page page("velbo-q-page_pictures.exe");
  ASSERT_NO_FATAL_FAILURE(page.Start());

  const char* const hints[] = {"en 3 mots", "en 1 mot", "en 2 mots", "en 2 mots", "en 1 mot"};
  ExpectControls(page.Controls(), ExpectedGrid({1, 80, hints, kNote, 20, {}}, 5));

  DWORD_PTR limit = 0;
  SendMessageTimeoutA(page.Item(4005), EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, kStepTimeoutMs, &limit);
  EXPECT_EQ(limit, 128u);
}

// Two answers per question and notes that wait hidden for a right answer:
// row labels in front of the first column only, numbered box pairs.
TEST(PageConstruction, TwoAnswerGridWithNotes) {
  Page page("velbo-q-page_two_answers.exe");
  ASSERT_NO_FATAL_FAILURE(page.Start());

  const char* const notes[] = {"Note un", "Note deux", "Note trois", "Note quatre"};
  ExpectControls(page.Controls(),
                 ExpectedGrid({2, 140, notes, kHiddenNote, 65, {"Ville", "Pays"}}, 4));
  EXPECT_FALSE(IsWindowVisible(page.Item(8001)));
  EXPECT_EQ(GetNextDlgTabItem(page.page(), page.Item(4002), FALSE), page.Item(4003));
}

// Video questions: a 260 x 200 host, the answers under it, beside the play
// and stop buttons that show their icons.
TEST(PageConstruction, VideoHostsAndButtons) {
  Page page("velbo-q-page_video.exe");
  ASSERT_NO_FATAL_FAILURE(page.Start());

  std::vector<Control> expected;
  for (int n = 1; n <= 4; ++n) {
    int x = 46 + 290 * ((n - 1) % 3);
    int y = n <= 3 ? 5 : 275;
    int a = y + 210;
    expected.push_back({9900 + n, "Static", "", kHost, {x, y, 260, 200}});
    expected.push_back(
        {2000 + n, "Static", std::to_string(n) + ".", kNumber, {x - 28, a + 2, 27, 17}});
    expected.push_back({4000 + n, "Edit", "", kGridBox, {x + 20, a, 240, 20}});
    expected.push_back({5000 + n, "Static", "?", kFramed, {x + 20, a + 19, 240, 20}});
    expected.push_back({6000 + n, "Button", "", kMediaButton, {x, a, 20, 20}});
    expected.push_back({7000 + n, "Button", "", kMediaButton, {x, a + 20, 20, 19}});
  }
  ExpectControls(page.Controls(), expected);
  for (int id : {6001, 7001, 6004, 7004}) {
    DWORD_PTR icon = 0;
    SendMessageTimeoutA(page.Item(id), BM_GETIMAGE, IMAGE_ICON, 0, SMTO_NORMAL, kStepTimeoutMs,
                        &icon);
    EXPECT_NE(icon, 0u) << "button " << id;
  }
  DWORD_PTR play = 0, stop = 0;
  SendMessageTimeoutA(page.Item(6001), BM_GETIMAGE, IMAGE_ICON, 0, SMTO_NORMAL, kStepTimeoutMs,
                      &play);
  SendMessageTimeoutA(page.Item(7001), BM_GETIMAGE, IMAGE_ICON, 0, SMTO_NORMAL, kStepTimeoutMs,
                      &stop);
  EXPECT_NE(play, stop);
}

// The answers file of the last run: one line per box, in box order; a
// missing line leaves its box empty, extra lines are ignored.
TEST(PageConstruction, AnswersFileFillsTheBoxes) {
  struct Case {
    const char* what;
    const char* exe;
    std::string file;
    std::vector<std::string> boxes;
  } cases[] = {
      {"fewer lines than boxes",
       "velbo-q-page_text.exe",
       "Paris\r\nRoma\r\n",
       {"Paris", "Roma", "", ""}},
      {"an empty file", "velbo-q-page_text.exe", "", {"", "", "", ""}},
      {"a last line without its line break",
       "velbo-q-page_text.exe",
       "\r\n\r\nBerlin",
       {"", "", "Berlin", ""}},
      {"two answers per question, extra lines",
       "velbo-q-page_two_answers.exe",
       "Paris\r\nFrance\r\nRome\r\nItalie\r\n\r\n\r\nMadrid\r\nEspagne\r\nen trop\r\n",
       {"Paris", "France", "Rome", "Italie", "", "", "Madrid", "Espagne"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Page page(c.exe);
    ASSERT_NO_FATAL_FAILURE(page.Start(&c.file));
    EXPECT_EQ(page.BoxTexts(static_cast<int>(c.boxes.size())), c.boxes);
  }
}

// Each restored box is graded as the page is built, so the verdicts of the
// last run are back at start.
TEST(PageConstruction, RestoredAnswersAreGradedAtStart) {
  Page page("velbo-q-page_text.exe");
  const std::string file = "Paris\r\nXyzzyq\r\n\r\nmadrid\r\n";
  ASSERT_NO_FATAL_FAILURE(page.Start(&file));
  std::vector<std::string> verdicts;
  for (int b = 1; b <= 4; ++b) verdicts.push_back(WindowText(page.Item(5000 + b)));
  EXPECT_EQ(verdicts, (std::vector<std::string>{"BRAVO", "FAUX", "?", "BRAVO"}));
}

}  // namespace
}  // namespace e2e
