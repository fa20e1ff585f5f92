// The transfer dialog's options kept per mode in "TrasfDupl_NN.dat".
#include "documents/transfer_parameter_file.h"

#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

using namespace documents;

namespace {

class TransferParameterFileTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFolders().SysFolder = dataFolder();
  }
  static TransferSettings threeSeries(int mode) {
    TransferSettings s;
    s.mode = mode;
    s.tickedSeries = {false, false, false};
    return s;
  }
};

TEST_F(TransferParameterFileTest, TheOptionsRoundTripThroughEightyNineLines) {
  TransferSettings s = threeSeries(5);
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
  EXPECT_TRUE(TransferParameterFileName(5).endsWith(QStringLiteral("TrasfDupl_05.dat")));

  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(TransferParameterFileName(5), lines));
  ASSERT_EQ(lines.size(), kTransferParameterLines);
  EXPECT_EQ(lines[88], QStringLiteral("ScNfilVx9Ukj"));
  EXPECT_EQ(lines[0], QString());
  EXPECT_EQ(lines[1], QStringLiteral("1"));
  EXPECT_EQ(lines[21], QStringLiteral("17"));
  EXPECT_EQ(lines[22], QStringLiteral("SNS"));
  EXPECT_EQ(lines.mid(24, 4), (QStringList{QString(), QString(), QStringLiteral("1"), QStringLiteral("1")}));

  TransferSettings back = threeSeries(5);
  ASSERT_TRUE(LoadTransferParameters(back));
  EXPECT_EQ(TransferParameterLines(back), TransferParameterLines(s));
  EXPECT_TRUE(port.boxes().isEmpty());

  EXPECT_TRUE(DeleteTransferParameters(5));
  EXPECT_FALSE(TransferParameterFileExists(5));
}

TEST_F(TransferParameterFileTest, ABadNumberReadsAsZeroAndIsReportedOnceWithTheFile) {
  QStringList lines = TransferParameterLines(threeSeries(12));
  lines[17] = QStringLiteral("x");
  lines[22] = QStringLiteral("SSNSSS");  // written where the kind had six series
  ASSERT_TRUE(core::WriteTextLines(TransferParameterFileName(12), lines));
  TransferSettings s = threeSeries(12);
  s.sourceSeries = 4;
  ASSERT_TRUE(LoadTransferParameters(s));
  EXPECT_EQ(s.sourceSeries, 0);
  EXPECT_EQ(s.tickedSeries, (QList<bool>{true, true, false}));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes().first().text.contains(QStringLiteral("TrasfDupl_12.dat")));
}

TEST_F(TransferParameterFileTest, NoFileKeepsTheDefaults) {
  TransferSettings s = threeSeries(3);
  EXPECT_FALSE(LoadTransferParameters(s));
  EXPECT_TRUE(s.byNumber);
  EXPECT_FALSE(s.byDate);
  EXPECT_EQ(s.sortBy, TransferSortBy::Name);
}

}  // namespace
