#pragma once
// A data folder laid out for the archive engine: archives folder, Sys and temporary folders,
// and helpers that write an archive's schema and records the way the engine reads them.
#include <QDir>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/multi_user.h"
#include "core/working_folders.h"
#include "storage/archive_load.h"
#include "storage/archive_schema.h"
#include "storage/archive_types.h"
#include "storage/record_file.h"
#include "support/data_folder_test.h"
#include "support/layout_archive.h"

namespace storage_testing {

class ArchiveTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    UseFolder(dataFolder());
  }

  static void UseFolder(const QString& folder) {
    QDir().mkpath(folder + QStringLiteral("Sys"));
    QDir().mkpath(folder + QStringLiteral("Tmp"));
    core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(folder);
    core::WorkingFolders().SysFolder = folder + QStringLiteral("Sys/");
    core::WorkingFolders().TempFolder = folder + QStringLiteral("Tmp/");
    core::WorkingFolders().ServerFolder = core::MakeDataRelativeFolder(folder);
  }

  // A schema of text fields laid end to end with the given names and lengths.
  static void WriteSchema(const QString& name, const QStringList& names, const QList<int>& lengths, int recordClass,
                          int archiveNumber = 7) {
    std::vector<QByteArray> utf8;
    utf8.reserve(std::size_t(names.size()));
    for (const QString& n : names) utf8.push_back(n.toUtf8());
    std::vector<testing_support::LayoutField> layout;
    layout.reserve(std::size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) layout.push_back({utf8[std::size_t(i)].constData(), lengths[i]});
    testing_support::WriteLayoutSchema(name, layout, recordClass, archiveNumber);
  }

  // Appends records (text, code, deleted) through a descriptor of its own.
  static void WriteRecords(const QString& name, int recordClass, const QList<std::tuple<QString, int, bool>>& records,
                           storage::Tarchivio kind = storage::AClienti7) {
    testing_support::WriteArchiveRecords(name, recordClass, records, kind);
  }
};

}  // namespace storage_testing
