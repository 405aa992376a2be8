// The header panel, made in this process as the player makes it: what it
// creates goes when it goes.
#include <gtest/gtest.h>

#include <windows.h>

#include "package/quiz_model.h"
#include "resources/header_ids.h"
#include "resources/resource_ids.h"
#include "shell/header_panel.h"

namespace {

// The link's underlined font is the panel's own: it is deleted when the
// panel is destroyed at shutdown, with the panel's brush.
TEST(HeaderPanel, TheLinkFontGoesWithThePanel) {
  QuizModel model;
  ConstructQuizModel(&model);
  g_model = &model;
  HWND parent = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 544, 100, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(parent, nullptr);
  HWND panel = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_HEADER_PANEL),
                                  parent, HeaderPanelProc, 0);
  ASSERT_NE(panel, nullptr);
  const HGDIOBJ link_font =
      reinterpret_cast<HGDIOBJ>(SendDlgItemMessageA(panel, kLinkId, WM_GETFONT, 0, 0));
  ASSERT_NE(link_font, nullptr);
  EXPECT_EQ(GetObjectType(link_font), static_cast<DWORD>(OBJ_FONT));
  LOGFONTA font = {};
  ASSERT_NE(GetObjectA(link_font, sizeof font, &font), 0);
  EXPECT_TRUE(font.lfUnderline);

  DestroyWindow(panel);
  EXPECT_EQ(GetObjectType(link_font), 0u) << "the link's font outlived the panel";
  DestroyWindow(parent);
  ReleaseQuizModel(&model);
  g_model = nullptr;
}

}  // namespace
