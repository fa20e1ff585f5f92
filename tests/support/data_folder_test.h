#pragma once
// Fixtures: each test starts from a fresh program state, with its own temporary data folder,
// the scripted user port and the clock fixed at a known moment. The folders are set as a new
// installation stores them: the data folder is the temporary folder (flat layout, TempFolder
// its "Tmp/"), the working folders relative to it under ".Archivi/" (made, as the program makes
// them), and the working directory is another empty folder, which must stay empty: a file name
// not read against the data folder lands there and fails the test.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <ostream>

#include "core/working_folders.h"
#include "support/scripted_ui_port.h"

namespace core {
// A failed comparison shows a working folder as its stored text.
inline void PrintTo(const WorkingFolder& folder, std::ostream* out) {
  *out << '"' << folder.storedText().toStdString() << '"';
}
}  // namespace core

namespace testing_support {

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The temporary data folder, ending with "/".
  QString dataFolder() const { return folder_; }
  QString pathOf(const QString& name) const { return folder_ + name; }
  // The data folder emptied of the new installation's folders, for a test that lays out a base
  // folder itself (SetProgramFolders on an empty folder makes the standard layout); call it
  // before writing anything.
  QString emptyDataFolder() const;
  // Writes raw bytes (a fixture file) into the data folder; returns its path.
  QString writeFile(const QString& name, const QByteArray& bytes) const;
  QByteArray readFile(const QString& name) const;

  // The moment the clock stands at when each test starts: 12/12/2026 10:00:00.
  static QDateTime startMoment();

  ScriptedUiPort port;

 private:
  QTemporaryDir dir_;
  QTemporaryDir elsewhere_;  // the working directory, holding no data
  QString folder_;
  QString workingFolder_;
};

// Windows under Qt's offscreen platform (the test main creates the application object).
class FormsTest : public DataFolderTest {};

// Path of a file in tests/data.
QString TestDataPath(const QString& relative);

}  // namespace testing_support
