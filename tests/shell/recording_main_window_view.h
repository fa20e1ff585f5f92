#pragma once
// A main-window view for the start and stop tests: it records what the logic asks of the
// window (close, pages, menu items, the order of the furniture calls).
#include <QMap>
#include <QStringList>

#include "shell/main_commands_rules.h"
#include "shell/main_window_state.h"
#include "shell/status_line.h"

namespace testing_support {

class RecordingMainWindowView : public core::MainWindowView {
 public:
  int closeRequests = 0;
  int page = core::RegistryPageTag;
  int height = 120;
  bool registryVisible = true;
  bool salesVisible = true;
  QStringList calls;
  QMap<QString, bool> menuItems;

  void closeWindow() override { ++closeRequests; }
  void activatePage(int tag) override { page = tag; }
  int activePageTag() const override { return page; }
  int pageControlHeight() const override { return height; }
  void setPagesVisible(bool registry, bool sales) override {
    registryVisible = registry;
    salesVisible = sales;
  }
  void RefreshMenus() override { calls << QStringLiteral("RefreshMenus"); }
  void LoadMainWindowBounds() override { calls << QStringLiteral("LoadMainWindowBounds"); }
  void SaveMainWindowBounds() override { calls << QStringLiteral("SaveMainWindowBounds"); }
  // The logic the program's window runs for these, so that a test's program holds the sales
  // buttons' choices as the user's does (a command that reads them back stores what it read).
  void RefreshModeLabels() override { core::RefreshModeLabels(); }
  void StoreToolbarChoices() override {
    calls << QStringLiteral("StoreToolbarChoices");
    core::StoreToolbarChoices();
  }
  void EnableMainMenus(bool on) override {
    calls << (on ? QStringLiteral("EnableMainMenus(1)") : QStringLiteral("EnableMainMenus(0)"));
  }
  void setMenuItemVisible(const QString& name, bool visible) override { menuItems[name] = visible; }
};

}  // namespace testing_support
