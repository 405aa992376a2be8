// Pictures dropped from Explorer on the real Atelier window, made in this
// process: a dropped-file handle belongs to the process that made it, so
// the drop is made here, as Explorer's would be, and handed to the form.
// On the question list, one new question a picture in the order of their
// names; on a picture's box, that box's file. Dropped photos the player
// would show badly are offered copies, all in one box.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "atelier/atelier_ids.h"
#include "atelier/atelier_state.h"
#include "atelier/atelier_window.h"
#include "atelier/win_text.h"
#include "test_photos.h"
#include "tools/file_bytes.h"

namespace {

// A drop of `files` at `point` of the window it is given to, as the shell
// makes one.
HDROP MakeDrop(const std::vector<std::wstring>& files, POINT point) {
  std::wstring names;
  for (const std::wstring& f : files) names += f + L'\0';
  names += L'\0';
  const SIZE_T size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->pt = point;
  drop->fNC = FALSE;
  drop->fWide = TRUE;
  std::copy(names.begin(), names.end(), reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES)));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

// The middle of a control of the form, in the form's client coordinates.
POINT MiddleOf(int id) {
  HWND control = GetDlgItem(g_atelier.form, id);
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(HWND_DESKTOP, g_atelier.form, reinterpret_cast<POINT*>(&r), 2);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string Text(int id) { return ControlText(g_atelier.form, id); }

// Answers the first message box this process shows with `button`, from a
// thread of its own (the test's thread is inside the box's loop), keeping
// the box's text.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(int button)
      : thread_([this, button] {
          for (int tries = 0; tries < 1000 && !stop_; ++tries) {
            HWND box = nullptr;
            EnumThreadWindows(test_thread_, FindBox, reinterpret_cast<LPARAM>(&box));
            if (box != nullptr) {
              wchar_t text[2048] = {};
              GetDlgItemTextW(box, 0xFFFF, text, 2048);
              text_ = Utf8(text);
              PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
              return;
            }
            Sleep(10);
          }
        }) {}
  ~BoxAnswerer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  // The box's text, once answered; "" when no box came.
  std::string text() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return text_;
  }

 private:
  static BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (IsWindowVisible(window) && std::wstring(name) == L"#32770") {
      *reinterpret_cast<HWND*>(found) = window;
      return FALSE;
    }
    return TRUE;
  }
  DWORD test_thread_ = GetCurrentThreadId();
  std::atomic<bool> stop_{false};
  std::string text_;
  std::thread thread_;
};

class AtelierDrop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    ASSERT_TRUE(RegisterAtelierClasses(GetModuleHandleW(nullptr)));
  }
  void SetUp() override {
    main_ = CreateAtelierWindow(GetModuleHandleW(nullptr), SW_SHOW);
    ASSERT_NE(main_, nullptr);
    // A picture layout: the picture's box shows.
    SendMessageW(GetDlgItem(g_atelier.form, IDC_LAYOUT), CB_SETCURSEL, 1, 0);
    SendMessageW(g_atelier.form, WM_COMMAND, MAKEWPARAM(IDC_LAYOUT, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(g_atelier.form, IDC_LAYOUT)));
  }
  void TearDown() override {
    g_atelier.doc.dirty = false;  // no question on the way out
    DestroyWindow(main_);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  HWND main_ = nullptr;
};

TEST_F(AtelierDrop, PicturesDroppedOnTheListBecomeQuestionsInNameOrder) {
  ASSERT_EQ(g_atelier.doc.quiz.questions.size(), 1u);
  const std::vector<std::wstring> files = {L"C:\\photos\\\u00e9t\u00e9.jpg", L"C:\\photos\\b.gif",
                                           L"C:\\photos\\a.png"};
  SendMessageW(g_atelier.form, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(files, MiddleOf(IDC_QUESTIONS))), 0);
  ASSERT_EQ(g_atelier.doc.quiz.questions.size(), 4u);
  EXPECT_EQ(g_atelier.doc.quiz.questions[1].picture, "C:\\photos\\a.png");
  EXPECT_EQ(g_atelier.doc.quiz.questions[2].picture, "C:\\photos\\b.gif");
  EXPECT_EQ(g_atelier.doc.quiz.questions[3].picture, "C:\\photos\\\xC3\xA9t\xC3\xA9.jpg");
  EXPECT_EQ(g_atelier.doc.selected, 3);
  EXPECT_EQ(ListView_GetItemCount(GetDlgItem(g_atelier.form, IDC_QUESTIONS)), 4);
  // One step to undo, the three questions at once.
  SendMessageW(main_, WM_COMMAND, MAKEWPARAM(IDM_UNDO, 0), 0);
  EXPECT_EQ(g_atelier.doc.quiz.questions.size(), 1u);
}

TEST_F(AtelierDrop, APictureDroppedOnAPictureBoxIsItsPicture) {
  SendMessageW(g_atelier.form, WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({L"C:\\photos\\loire.jpg", L"C:\\photos\\seine.jpg"},
                                                 MiddleOf(IDC_PICTURE))),
               0);
  EXPECT_EQ(Text(IDC_PICTURE), "C:\\photos\\loire.jpg");
  EXPECT_EQ(g_atelier.doc.quiz.questions.size(), 1u);
  EXPECT_EQ(g_atelier.doc.quiz.questions[0].picture, "C:\\photos\\loire.jpg");
}

TEST_F(AtelierDrop, LargePhotosDroppedOnTheListAreOfferedCopiesInOneBox) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "velbo-drop-photos";
  fs::remove_all(folder);
  fs::create_directories(folder);
  ASSERT_TRUE(WriteFileBytes((folder / "grande.jpg").u8string(),
                             test_photos::Jpeg(test_photos::Filled(1040, 780, {20, 60, 200}))));
  ASSERT_TRUE(WriteFileBytes((folder / "petite.jpg").u8string(),
                             test_photos::Jpeg(test_photos::Filled(200, 150, {20, 60, 200}))));
  std::string offer;
  {
    BoxAnswerer yes(IDYES);
    SendMessageW(g_atelier.form, WM_DROPFILES,
                 reinterpret_cast<WPARAM>(MakeDrop({(folder / "petite.jpg").wstring(), (folder / "grande.jpg").wstring()},
                                                   MiddleOf(IDC_QUESTIONS))),
                 0);
    offer = yes.text();
  }
  EXPECT_NE(offer.find("grande.jpg : 1040 x 780 pixels"), std::string::npos) << offer;
  EXPECT_EQ(offer.find("petite.jpg"), std::string::npos) << offer;
  ASSERT_EQ(g_atelier.doc.quiz.questions.size(), 3u);
  // The copy waits in a temporary folder until the quiz is saved.
  const fs::path copy = fs::u8path(g_atelier.doc.quiz.questions[1].picture);
  EXPECT_EQ(copy.filename(), "grande-reduite.jpg");
  EXPECT_TRUE(fs::exists(copy));
  EXPECT_NE(copy.parent_path(), folder);
  EXPECT_EQ(fs::u8path(g_atelier.doc.quiz.questions[2].picture), folder / "petite.jpg");
  // Undo goes back to the photos dropped, then to no photos.
  SendMessageW(main_, WM_COMMAND, MAKEWPARAM(IDM_UNDO, 0), 0);
  EXPECT_EQ(fs::u8path(g_atelier.doc.quiz.questions[1].picture), folder / "grande.jpg");
  SendMessageW(main_, WM_COMMAND, MAKEWPARAM(IDM_UNDO, 0), 0);
  EXPECT_EQ(g_atelier.doc.quiz.questions.size(), 1u);

  // Dropped again, the same photo is not asked about twice.
  {
    BoxAnswerer no(IDNO);
    SendMessageW(g_atelier.form, WM_DROPFILES,
                 reinterpret_cast<WPARAM>(MakeDrop({(folder / "grande.jpg").wstring()}, MiddleOf(IDC_QUESTIONS))), 0);
    EXPECT_EQ(no.text(), "");
  }
  EXPECT_EQ(fs::u8path(g_atelier.doc.quiz.questions[1].picture), folder / "grande.jpg");
  fs::remove_all(folder);
}

}  // namespace
