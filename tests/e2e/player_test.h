#ifndef VELBO_TESTS_E2E_PLAYER_TEST_H
#define VELBO_TESTS_E2E_PLAYER_TEST_H

#include <gtest/gtest.h>

#include <memory>

#include "player_harness.h"

namespace e2e {

// A test that drives one player: StartPlayer starts it in a fresh folder and
// waits until its main window and both panels are up.
class PlayerTest : public ::testing::Test {
 protected:
  void StartPlayer(const char* exe) {
    player_ = std::make_unique<Player>(exe);
    ASSERT_TRUE(player_->Start()) << player_->error();
    main_ = player_->WaitUntilReady();
    ASSERT_NE(main_, nullptr) << exe << " did not come up";
    ASSERT_TRUE(FindPanels(main_, &panels_));
  }

  std::unique_ptr<Player> player_;
  HWND main_ = nullptr;
  Panels panels_;
};

}  // namespace e2e

#endif
