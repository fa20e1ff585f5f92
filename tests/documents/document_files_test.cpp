// Names of the document files, their bytes on disk and the exchange of two series' files.
#include "documents/document_files.h"

#include <QFile>
#include <QFileInfo>

#include "core/custom_parameters.h"
#include "core/messages.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_value.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"
#include "support/full_disk.h"

using namespace documents;

namespace {

// Each test picks a kind, year and series, lets the file functions build names from that shared
// state, and compares names, raw bytes and counts with what lies in the fixture's data folder. The
// order matters: the names follow the current kind, year and series, so use() has to run before a
// name is built or a file written. The later tests exchange the files of two series and save line
// lists while the disk is full. There the check is that former contents survive and that the user
// is told of the failure.
class DocumentFilesTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
    // The two archives get different numbers because the digit before the dot comes from the
    // archive of the kind's side: FT_24A1 for a client kind, FF_24A2 for a supplier kind.
    storage::ClientsArchive()->NUMARCH = 1;
    storage::SuppliersArchive()->NUMARCH = 2;
    for (int& c : core::Customisation().SeriesCounts) c = 12;
  }
  void use(int kind, int year, int series) {
    Doc().CurrentDocKind = kind;
    Doc().CurrentDocYear = year;
    SetCurrentSeriesIndex(series);
  }
};

TEST_F(DocumentFilesTest, FileNamesFollowKindYearSeriesAndArchive) {
  struct Case {
    int kind;
    int year;
    int series;
    const char* ext;
    bool mirror;
    const char* name;
  };
  // The name is prefix, two-digit year, series letter and archive number: kind 4, year 2100,
  // series 11 gives PR_00L1. A mirror keeps the name and puts an underscore in place of the
  // extension's last letter, so KEY becomes KE_. Kind 30 shares the prefix FT with kind 1.
  const Case cases[] = {
      {1, 2024, 0, "KEY", false, "FT_24A1.KEY"},  {1, 2024, 0, "KEY", true, "FT_24A1.KE_"},
      {30, 2024, 1, "TST", false, "FT_24B1.TST"}, {5, 2024, 0, "DTT", true, "FF_24A2.DT_"},
      {2, 2005, 2, "DAT", false, "DT_05C1.DAT"},  {4, 2100, 11, "NID", false, "PR_00L1.NID"},
      {7, 2023, 0, "DSV", false, "OF_23A2.DSV"},  {3, 2024, 0, "DAT", true, "OC_24A1.DA_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use(c.kind, c.year, c.series);
    EXPECT_EQ(BuildDocumentFileName(QString::fromLatin1(c.ext), c.mirror), pathOf(QString::fromLatin1(c.name)));
  }
}

TEST_F(DocumentFilesTest, KeyAndHeaderFilesOpenWithTheirOffsets) {
  use(1, 2024, 0);
  QFile key(BuildDocumentFileName(QStringLiteral("KEY"), false));
  ASSERT_TRUE(key.open(QIODevice::ReadWrite));
  FILEKEY_TESTFATT2f k;
  k.NumDocu = 1;
  k.NumFatt = 12;
  k.STATO1 = 'N';
  k.REC.NUMRECTEST = 1;
  k.REC.NUMRECDETT3 = 0;
  ASSERT_TRUE(WriteDocumentKeyRecord(key, 1, k));
  key.close();
  const QByteArray bytes = readFile(QStringLiteral("FT_24A1.KEY"));
  // Record 1 is the second 50-byte slot, so writing it alone makes a file of 100 bytes and its
  // fields are found from offset 50 on.
  ASSERT_EQ(bytes.size(), 100);
  EXPECT_EQ(bytes.mid(50, 4), QByteArray::fromHex("01000000"));
  EXPECT_EQ(bytes.mid(54, 4), QByteArray::fromHex("0c000000"));
  EXPECT_EQ(bytes.at(65), 'N');
  EXPECT_EQ(bytes.mid(66, 4), QByteArray::fromHex("01000000"));
  EXPECT_EQ(bytes.mid(78, 1), QByteArray::fromHex("15"));

  QFile tst(BuildDocumentFileName(QStringLiteral("TST"), false));
  ASSERT_TRUE(tst.open(QIODevice::ReadWrite));
  FileRec_TestFatt2v h;
  h.REC.NumDoc = 1;
  h.NumDoc = 1;
  h.Stato2 = 'N';
  ASSERT_TRUE(WriteDocumentHeaderRecord(tst, 1, h));
  FileRec_TestFatt2v back;
  ASSERT_TRUE(ReadDocumentHeaderRecord(tst, 1, back));
  // The file ends after record 1, and a read past the end must report failure instead of leaving
  // the caller with a stale record.
  EXPECT_FALSE(ReadDocumentHeaderRecord(tst, 2, back));
  tst.close();
  const QByteArray hb = readFile(QStringLiteral("FT_24A1.TST"));
  ASSERT_EQ(hb.size(), 2 * 5126);
  // The last five bytes of record 1 are the outer document number, little-endian, followed by the
  // state letter N (4e).
  EXPECT_EQ(hb.mid(5126 + 5121, 5), QByteArray::fromHex("010000004e"));
}

TEST_F(DocumentFilesTest, CountFilesAndMirrors) {
  use(1, 2024, 0);
  // No count file exists yet, and a missing one reads as zero lines.
  EXPECT_EQ(ReadLineCountFileOf(CurrentDocumentRef(), false), 0);
  ASSERT_TRUE(WriteLineCountFileOf(CurrentDocumentRef(), false, 42));
  EXPECT_EQ(readFile(QStringLiteral("FT_24A1.DAT")), QByteArray("42\r\n"));
  EXPECT_EQ(ReadLineCountFileOf(CurrentDocumentRef(), false), 42);
  // The mirror count is never written directly here; the 42 read next has to come from the main
  // file.
  EnsureMirrorFiles();
  EXPECT_EQ(ReadLineCountFileOf(CurrentDocumentRef(), true), 42);
  ASSERT_TRUE(WriteLastDocumentNumber(7));
  EXPECT_EQ(ReadLastDocumentNumber(), 7);
}

TEST_F(DocumentFilesTest, SwapSeriesExchangesEveryFileAndLeavesSeriesBCurrent) {
  use(1, 2024, 0);
  writeFile(QStringLiteral("FT_24A1.KEY"), "keyA");
  // NID exists only in series A and DSV only in series B. A one-sided file must move across and
  // leave nothing under its old name.
  writeFile(QStringLiteral("FT_24A1.NID"), "nidA");
  writeFile(QStringLiteral("FT_24B1.KEY"), "keyB");
  writeFile(QStringLiteral("FT_24B1.DSV"), "dsvB");
  writeFile(QStringLiteral("FT_25A1.KEY"), "other year");
  ASSERT_TRUE(SwapSeriesFiles(0, 1, 2024));
  EXPECT_EQ(GetCurrentSeriesIndex(), 1);
  EXPECT_EQ(readFile(QStringLiteral("FT_24A1.KEY")), QByteArray("keyB"));
  EXPECT_EQ(readFile(QStringLiteral("FT_24B1.KEY")), QByteArray("keyA"));
  EXPECT_EQ(readFile(QStringLiteral("FT_24B1.NID")), QByteArray("nidA"));
  EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("FT_24A1.NID"))));
  EXPECT_EQ(readFile(QStringLiteral("FT_24A1.DSV")), QByteArray("dsvB"));
  EXPECT_EQ(readFile(QStringLiteral("FT_25A1.KEY")), QByteArray("other year"));
  EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("RenDoc.tmp"))));
}

TEST_F(DocumentFilesTest, SwapKeepsAnExistingScratchFile) {
  use(1, 2024, 0);
  // An existing file with the scratch name must neither stop the swap nor be overwritten or
  // deleted by it.
  writeFile(QStringLiteral("RenDoc.tmp"), "left over");
  writeFile(QStringLiteral("FT_24A1.TST"), "a");
  writeFile(QStringLiteral("FT_24B1.TST"), "b");
  ASSERT_TRUE(SwapSeriesFiles(0, 1, 2024));
  EXPECT_EQ(readFile(QStringLiteral("RenDoc.tmp")), QByteArray("left over"));
  EXPECT_EQ(readFile(QStringLiteral("FT_24A1.TST")), QByteArray("b"));
}

// The current lines: count lines described "Riga 1", "Riga 2", ...
void MakeLines(int count) {
  // Dropping the earlier chain first keeps the number of current lines equal to count.
  FreeDocumentLines();
  for (int i = 1; i <= count; ++i) {
    ARTC* line = NewDocumentLine();
    line->REC.DSCR = QStringLiteral("Riga %1").arg(i);
    AppendDocumentLine(line);
  }
}

// Lines written on a full disk: a rewrite leaves the former file byte for byte, an append takes
// back what it added; both are told to the user and neither reads as saved.
TEST_F(DocumentFilesTest, LinesOnAFullDiskLeaveTheFormerFileWhole) {
  const QString file = pathOf(QStringLiteral("Lista.Laa"));
  MakeLines(3);
  ASSERT_TRUE(SaveLinesToFile(file, false));
  const QByteArray before = readFile(QStringLiteral("Lista.Laa"));
  ASSERT_EQ(before.size(), 3 * kLineRecordSize);
  for (const bool append : {false, true}) {
    SCOPED_TRACE(append ? "append" : "rewrite");
    core::MessagesGlobals() = {};  // the same message again at once would not be shown
    // Clearing the port lets each pass count only its own message.
    port.clear();
    MakeLines(20);
    {
      // The limit leaves room for some lines beyond the first three, but not for the 20 records of
      // a rewrite or the 23 of an append, so both fail partway. The inner block ends the limit
      // before the file is checked.
      testing_support::FullDisk full(rlim_t(before.size() + 5 * kLineRecordSize + 100));
      EXPECT_FALSE(SaveLinesToFile(file, append));
    }
    EXPECT_EQ(readFile(QStringLiteral("Lista.Laa")), before);
    ASSERT_EQ(port.messageTexts().size(), 1);
    EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("Impossibile scrivere il file ") + file));
  }
  // With room, the 20 lines follow the 3.
  MakeLines(20);
  ASSERT_TRUE(SaveLinesToFile(file, true));
  // The chain is emptied before loading, so the 23 lines counted come from the file.
  FreeDocumentLines();
  ASSERT_TRUE(LoadLinesFromFile(file));
  EXPECT_EQ(CountDocumentLines(), 23);
  FreeDocumentLines();
}

}  // namespace
