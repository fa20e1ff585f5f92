// The transfer dialog's options kept per mode in "TrasfDupl_NN.dat".
#include "documents/transfer_parameter_file.h"

#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

using namespace documents;

namespace {

// Saves, loads and deletes the options of a transfer, checking both the raw lines of the file and
// the settings read back. The system folder is pointed at the test's own data folder before each
// test, so the files land there. A load needs the mode and the tickedSeries list set beforehand:
// the mode picks the file, and the length of the list limits how many series marks are taken from
// it.
class TransferParameterFileTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFolders().SysFolder = dataFolder();
  }
  static TransferSettings threeSeries(TransferMode mode) {
    TransferSettings s;
    s.mode = mode;
    s.tickedSeries = {false, false, false};
    return s;
  }
};

TEST_F(TransferParameterFileTest, TheOptionsRoundTripThroughEightyNineLines) {
  // The values differ from those threeSeries starts with, so an option that is not written or not
  // read back shows up in the comparison.
  TransferSettings s = threeSeries(TransferMode::DdtToInvoice);
  s.byNumber = false;
  s.byDate = s.group = s.sameDeadlineCode = s.openAfter = s.splitByCategory = true;
  s.sourceSeries = 2;
  s.targetSeries = 1;
  s.referencesMode = 2;
  s.additionalDataMode = 3;
  s.answerRow = 17;
  s.tickedSeries = {true, false, true};
  s.sortBy = TransferSortBy::Date;
  ASSERT_TRUE(SaveTransferParameters(s));
  EXPECT_TRUE(TransferParameterFileName(TransferMode::DdtToInvoice).endsWith(QStringLiteral("TrasfDupl_05.dat")));

  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(TransferParameterFileName(TransferMode::DdtToInvoice), lines));
  ASSERT_EQ(lines.size(), kTransferParameterLines);
  EXPECT_EQ(lines[88], QStringLiteral("ScNfilVx9Ukj"));
  // A flag that is off is written as an empty line and one that is on as "1".
  EXPECT_EQ(lines[0], QString());
  EXPECT_EQ(lines[1], QStringLiteral("1"));
  EXPECT_EQ(lines[21], QStringLiteral("17"));
  // One letter a series: true, false, true becomes "SNS".
  EXPECT_EQ(lines[22], QStringLiteral("SNS"));
  EXPECT_EQ(lines.mid(24, 4), (QStringList{QString(), QString(), QStringLiteral("1"), QStringLiteral("1")}));

  TransferSettings back = threeSeries(TransferMode::DdtToInvoice);
  ASSERT_TRUE(LoadTransferParameters(back));
  // The two settings are compared through their lines, so fields the file does not keep play no
  // part.
  EXPECT_EQ(TransferParameterLines(back), TransferParameterLines(s));
  EXPECT_TRUE(port.boxes().isEmpty());

  EXPECT_TRUE(DeleteTransferParameters(TransferMode::DdtToInvoice));
  EXPECT_FALSE(TransferParameterFileExists(TransferMode::DdtToInvoice));
}

TEST_F(TransferParameterFileTest, EachModeKeepsItsNumberInTheFileNameAndTheCommands) {
  const struct {
    int number;
    TransferMode mode;
    const char* file;
  } cases[] = {{0, TransferMode::QuoteToOrder, "TrasfDupl_00.dat"},
               {5, TransferMode::DdtToInvoice, "TrasfDupl_05.dat"},
               {12, TransferMode::SupplierDdtToInvoice, "TrasfDupl_12.dat"},
               {15, TransferMode::DuplicateSupplierInvoices, "TrasfDupl_15.dat"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TransferModeFromNumber(c.number), c.mode) << c.number;
    EXPECT_EQ(TransferModeNumber(c.mode), c.number);
    EXPECT_TRUE(TransferParameterFileName(c.mode).endsWith(QString::fromLatin1(c.file))) << c.file;
  }
  // A number no mode has (a hand-edited command) reads as DdTs into invoices.
  EXPECT_EQ(TransferModeFromNumber(16), TransferMode::DdtToInvoice);
  EXPECT_EQ(TransferModeFromNumber(-1), TransferMode::DdtToInvoice);
}

TEST_F(TransferParameterFileTest, ABadNumberReadsAsZeroAndIsReportedOnceWithTheFile) {
  QStringList lines = TransferParameterLines(threeSeries(TransferMode::SupplierDdtToInvoice));
  lines[17] = QStringLiteral("x");
  lines[22] = QStringLiteral("SSNSSS");  // written where the kind had six series
  ASSERT_TRUE(core::WriteTextLines(TransferParameterFileName(TransferMode::SupplierDdtToInvoice), lines));
  TransferSettings s = threeSeries(TransferMode::SupplierDdtToInvoice);
  // Set to 4 first, so that the 0 expected after loading must come from the unreadable line and
  // not from an untouched field.
  s.sourceSeries = 4;
  ASSERT_TRUE(LoadTransferParameters(s));
  EXPECT_EQ(s.sourceSeries, 0);
  // Of "SSNSSS" only the first three marks are used, because the list has three entries; the
  // surplus is dropped and causes no second message.
  EXPECT_EQ(s.tickedSeries, (QList<bool>{true, true, false}));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes().first().text.contains(QStringLiteral("TrasfDupl_12.dat")));
}

TEST_F(TransferParameterFileTest, NoFileKeepsTheDefaults) {
  TransferSettings s = threeSeries(TransferMode::OrderToDdt);
  // A missing file returns false and leaves the settings as they were, so the checks below see the
  // values of a new TransferSettings.
  EXPECT_FALSE(LoadTransferParameters(s));
  EXPECT_TRUE(s.byNumber);
  EXPECT_FALSE(s.byDate);
  EXPECT_EQ(s.sortBy, TransferSortBy::Name);
}

}  // namespace
