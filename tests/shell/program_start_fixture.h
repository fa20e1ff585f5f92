#pragma once
// Start and stop tests: an installation in the temporary data folder, the one-copy lock in a
// folder of its own, and helpers that run the main window's start and stop as the program does.
#include <QTemporaryDir>

#include "core/globals.h"
#include "core/single_instance.h"
#include "core/state.h"
#include "recording_main_window_view.h"
#include "shell/program_start.h"
#include "shell/program_stop.h"
#include "support/data_folder_test.h"

namespace testing_support {

template <class Base>
class ProgramStartFixture : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    this->emptyDataFolder();
    useInstallation();
  }
  void TearDown() override {
    core::ReleaseSingleInstance();
    Base::TearDown();
  }
  // A fresh program state (a new process) on the same installation.
  void newRun() {
    core::ReleaseSingleInstance();
    core::ResetAllState();
    useInstallation();
  }
  void useInstallation() {
    core::ProgramStart().BaseFolder = this->dataFolder();
    core::ProgramStart().SingleInstanceLockFolder = lockDir.path();
  }
  QString programPath() const { return QStringLiteral("/opt/brisoval/brisoval"); }
  // Create, show and activate the main window; true when it did not ask to close.
  bool startRun(RecordingMainWindowView& view, const QStringList& extra = {}) {
    core::MainWindowCreate(view, QStringList{programPath()} + extra);
    core::MainWindowShow(view);
    if (view.closeRequests == 0) core::MainWindowActivate(view);
    return view.closeRequests == 0;
  }
  void stopRun(RecordingMainWindowView& view) {
    if (core::MainWindowCloseQuery()) core::MainWindowClose(view);
  }

  QTemporaryDir lockDir;
};

}  // namespace testing_support
