// Moving document files into the historical archive beside them.
#include "documents/document_store_history_archive.h"

#include <QDir>
#include <QFile>

#include "core/custom_parameters.h"
#include "core/system_data.h"
#include "support/data_folder_test.h"

using namespace documents;

namespace {

// Exercises the moving of files into a historical archive folder and the deletion of imported
// files, using real files in the test's data folder. System data chooses the archive folder's
// name, and customisation decides whether an import is deleted, kept or asked about through the
// port. The results are checked against the disk as well as the returned value, because a source
// may go only once its copy exists.
class HistoryArchiveTest : public testing_support::DataFolderTest {};

}  // namespace

TEST_F(HistoryArchiveTest, FolderNameByMode) {
  struct Case {
    int mode;
    int kind;
    const char* name;
  };
  // Mode 0 uses one folder for everything, mode 1 splits purchases from sales, and mode 2 names
  // the folder after the kind. Kind 0 has no name to add, so it gets the plain folder even in mode
  // 2.
  const Case cases[] = {{0, 1, "Archivio Storico"},
                        {1, 5, "Archivio Storico Acquisti"},
                        {1, 2, "Archivio Storico Vendite"},
                        {2, 5, "Archivio Storico Fatture di Acquisto"},
                        {2, 0, "Archivio Storico"}};  // a file of no document
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::SystemData().HistoryArchiveSubfolderMode = c.mode;
    EXPECT_EQ(GetHistoricalArchiveFolderName(c.kind), QString::fromUtf8(c.name));
  }
}

TEST_F(HistoryArchiveTest, TheSourceGoesOnlyWhenItsCopyWasWritten) {
  core::SystemData().HistoryArchiveSubfolderMode = 0;
  const QString source = writeFile(QStringLiteral("fattura.xml"), "nuova");
  // An older file of the same name is already archived, so the move has to replace its content
  // rather than stop or keep both.
  writeFile(QStringLiteral("Archivio Storico/fattura.xml"), "vecchia");
  EXPECT_TRUE(MoveFileToHistoricalArchiveOf(1, source, true));
  EXPECT_FALSE(QFile::exists(source));
  EXPECT_EQ(readFile(QStringLiteral("Archivio Storico/fattura.xml")), QByteArray("nuova"));

  // The copy cannot be written (its name is taken by a folder): the source stays.
  const QString other = writeFile(QStringLiteral("altra.xml"), "dati");
  // A folder holding the copy's name makes the write fail whatever the user's permissions are.
  ASSERT_TRUE(QDir(dataFolder()).mkpath(QStringLiteral("Archivio Storico/altra.xml")));
  EXPECT_FALSE(MoveFileToHistoricalArchiveOf(1, other, true));
  EXPECT_EQ(readFile(QStringLiteral("altra.xml")), QByteArray("dati"));
  // Keeping the source on request.
  const QString kept = writeFile(QStringLiteral("tenuto.xml"), "x");
  EXPECT_TRUE(MoveFileToHistoricalArchiveOf(1, kept, false));
  EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(HistoryArchiveTest, AnImportedFileIsDeletedByTheImportSetting) {
  struct Case {
    int mode;
    int answer;
    bool deleted;
  };
  // Mode 0 keeps the file, mode 1 deletes it unasked, and mode 2 asks: answer 1 deletes, answer 2
  // keeps. An answer of 0 here means none is queued.
  const Case cases[] = {{0, 0, false}, {1, 0, true}, {2, 1, true}, {2, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.answer);
    core::Customisation().LineImportDeleteFileMode = c.mode;
    // Written afresh each round, since the round before may have deleted it.
    const QString file = writeFile(QStringLiteral("righe.txt"), "A;5");
    // Drops the earlier boxes, so that box 0 below belongs to this round.
    port.clear();
    if (c.answer) port.answerNext(c.answer);
    EXPECT_EQ(DeleteImportedFile(file), c.deleted);
    EXPECT_EQ(QFile::exists(file), !c.deleted);
    if (c.mode == 2) {
      EXPECT_EQ(port.boxes().value(0).text, QStringLiteral("Cancello il file importato: ") + file);
    }
  }
  // A file that is not there asks nothing.
  core::Customisation().LineImportDeleteFileMode = 2;
  EXPECT_FALSE(DeleteImportedFile(pathOf(QStringLiteral("manca.txt"))));
}
