// The main of every test binary: an application object on Qt's offscreen platform, its screen
// the free area of a small office screen (tests/data/shots/office_screen.json: 1366 x 768 less a
// task bar, 1366 x 728; the platform reports no window frame, so the fit counts the allowance a
// window manager's title bar takes), so that a window fitting itself to the screen does it
// there as on a user's, and a second screen, the same at 125 % (where the pictures are checked
// again, tests/support/form_shots.h); and the
// temporary data folders in memory where the machine has a tmpfs: every whole-file write syncs
// the disk, which is what a user's data needs and only slows a test. The engine's hooks and the
// rules every shown window keeps (core/forms/shown_window_rules.h) are installed as the program
// installs them at start. At the end the run says
// how many tests were skipped and why, so a check that did not run is never taken for a pass
// (scripts/test.sh lists these lines at the end of the run).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class SkipCounter : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& test) override {
    const ::testing::TestResult* result = test.result();
    if (result == nullptr || !result->Skipped()) return;
    std::string reason;
    for (int i = 0; i < result->total_part_count(); ++i)
      if (result->GetTestPartResult(i).skipped()) reason = result->GetTestPartResult(i).message();
    skipped_.push_back(std::string(test.test_suite_name()) + "." + test.name() + (reason.empty() ? "" : ": " + reason));
  }
  void OnTestProgramEnd(const ::testing::UnitTest& unit) override {
    std::printf("[ SKIP COUNT ] %zu of %d tests skipped\n", skipped_.size(), unit.test_to_run_count());
    for (const std::string& s : skipped_) std::printf("[ SKIP COUNT ]   %s\n", s.c_str());
    std::fflush(stdout);
  }

 private:
  std::vector<std::string> skipped_;
};

}  // namespace

#include "core/forms/shown_window_rules.h"
#include "core/seams.h"

int main(int argc, char** argv) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen")
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BRISOVAL_TEST_DATA "/shots/office_screen.json");
  const QFileInfo shm(QStringLiteral("/dev/shm"));
  if (qEnvironmentVariableIsEmpty("TMPDIR") && shm.isDir() && shm.isWritable()) qputenv("TMPDIR", "/dev/shm");
  QApplication app(argc, argv);
  core::InstallShownWindowRules();
  core::RegisterAllSeams();
  ::testing::InitGoogleTest(&argc, argv);
  auto* skips = new SkipCounter;  // owned by GoogleTest's listener list
  ::testing::UnitTest::GetInstance()->listeners().Append(skips);
  return RUN_ALL_TESTS();
}
