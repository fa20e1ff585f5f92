#pragma once
// A window kept for the run, opened again after the grid settings changed: its grid's row height
// at three openings, before "Programma visualizzato su monitor touch-screen", with it and without
// it again, must be its own, rows a finger hits, and its own again.
#include <gtest/gtest.h>

#include <functional>

#include "core/grid_utilities.h"
#include "core/system_data.h"

namespace testing_support {

// `setTouchScreen` switches the setting between the openings: by default as "Dati di Sistema"
// stores it, for a test about the window rather than the dialog.
inline void ExpectKeptWindowFollowsTouchScreen(
    const std::function<int()>& openedRowHeight,
    const std::function<void(bool)>& setTouchScreen = [](bool on) { core::SystemData().TouchScreenMode = on; }) {
  const int plain = openedRowHeight();
  ASSERT_GT(plain, 0);
  ASSERT_LT(plain, core::kTouchGridRowHeight);
  setTouchScreen(true);
  EXPECT_EQ(openedRowHeight(), core::kTouchGridRowHeight);
  setTouchScreen(false);
  EXPECT_EQ(openedRowHeight(), plain);
}

}  // namespace testing_support
