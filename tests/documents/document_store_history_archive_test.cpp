// Moving document files into the historical archive beside them.
#include "documents/document_store_history_archive.h"

#include <QDir>
#include <QFile>

#include "core/system_data.h"
#include "documents/current_document.h"
#include "support/data_folder_test.h"

using namespace documents;

namespace {

class HistoryArchiveTest : public testing_support::DataFolderTest {};

}  // namespace

TEST_F(HistoryArchiveTest, FolderNameByMode) {
  struct Case { int mode; int kind; const char* name; };
  const Case cases[] = {{0, 1, "Archivio Storico"}, {1, 5, "Archivio Storico Acquisti"},
                        {1, 2, "Archivio Storico Vendite"}, {2, 5, "Archivio Storico Fatture di Acquisto"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::SystemData().HistoryArchiveSubfolderMode = c.mode;
    Doc().CurrentDocKind = c.kind;
    EXPECT_EQ(GetHistoricalArchiveFolderName(), QString::fromUtf8(c.name));
  }
}

TEST_F(HistoryArchiveTest, TheSourceGoesOnlyWhenItsCopyWasWritten) {
  core::SystemData().HistoryArchiveSubfolderMode = 0;
  const QString source = writeFile(QStringLiteral("fattura.xml"), "nuova");
  writeFile(QStringLiteral("Archivio Storico/fattura.xml"), "vecchia");
  EXPECT_TRUE(MoveFileToHistoricalArchive(source, true));
  EXPECT_FALSE(QFile::exists(source));
  EXPECT_EQ(readFile(QStringLiteral("Archivio Storico/fattura.xml")), QByteArray("nuova"));

  // The copy cannot be written (its name is taken by a folder): the source stays.
  const QString other = writeFile(QStringLiteral("altra.xml"), "dati");
  ASSERT_TRUE(QDir(dataFolder()).mkpath(QStringLiteral("Archivio Storico/altra.xml")));
  EXPECT_FALSE(MoveFileToHistoricalArchive(other, true));
  EXPECT_EQ(readFile(QStringLiteral("altra.xml")), QByteArray("dati"));
  // Keeping the source on request.
  const QString kept = writeFile(QStringLiteral("tenuto.xml"), "x");
  EXPECT_TRUE(MoveFileToHistoricalArchive(kept, false));
  EXPECT_TRUE(QFile::exists(kept));
}
