#pragma once
// A multi-user installation of three stations in the test's data folder, seen from station 2,
// with retries that record their pause instead of waiting.
#include <QFile>
#include <functional>
#include <vector>

#include "core/binary_record.h"
#include "core/lock_slots.h"
#include "core/multi_user.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "support/data_folder_test.h"

class MultiUserTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.DataFolder = wf.SysFolder = wf.TempFolder = dataFolder();
    wf.ServerFolder = core::MakeDataRelativeFolder(dataFolder());
    core::WorkstationState& ws = core::WS();
    ws.MultiUserMode = true;
    ws.StationCount = 3;
    ws.WorkstationUserCode = 2;
    ws.WorkstationUserName = QStringLiteral("Mario");
    ws.LockRetryCount = 3;
    core::MU().LockRetryWait = [this](double seconds) {
      pauses.push_back(seconds);
      if (onPause) onPause(int(pauses.size()));
    };
  }
  void TearDown() override {
    core::MU().LockRetryWait = {};
    DataFolderTest::TearDown();
  }

  // Record n of InfoMu.dat as it is on disk.
  int record(int n) const { return core::BinaryRecord(readFile(QStringLiteral("InfoMu.dat")).mid(4 * n, 4)).i32(0); }
  void setRecord(int n, int value) const {
    QFile f(pathOf(QStringLiteral("InfoMu.dat")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    core::BinaryRecord r(4);
    r.setI32(0, value);
    f.seek(4 * n);
    f.write(r.bytes());
  }

  std::vector<double> pauses;
  std::function<void(int)> onPause;  // called with the number of pauses so far
};
