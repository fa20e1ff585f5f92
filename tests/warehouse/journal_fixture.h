#pragma once
// A fresh data folder for the journal tests, and the journal files as they are on disk.
#include <QByteArray>
#include <QString>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

namespace warehouse_testing {

class JournalTest : public testing_support::DataFolderTest {
 protected:
  static QString journalPath(const QString& name) { return core::WorkingFolders().WarehouseJournalFolder.file(name); }
  static QByteArray journalBytes(const QString& name) {
    QByteArray bytes;
    core::ReadFileBytes(journalPath(name), bytes);
    return bytes;
  }
};

}  // namespace warehouse_testing
