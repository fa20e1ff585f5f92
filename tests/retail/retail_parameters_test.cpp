// The retail parameter file "DtSysDet.dat": older short files, the 129 lines written, the local
// and shared places, and the derived defaults.
#include "retail/retail_parameters.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/system_data.h"
#include "core/text_file.h"
#include "retail/retail_services.h"
#include "retail/retail_state.h"
#include "support/data_folder_test.h"

namespace {

using retail::ParameterPlace;

// Checks the retail settings file line by line, with no window involved. Each test puts the file
// or the live settings in a known state, loads or saves through the retail functions, then looks
// at the live settings or the written lines. A load must precede a save, which writes whatever the
// live settings hold.
class RetailParametersTest : public testing_support::DataFolderTest {
 protected:
  static void WriteLines(ParameterPlace place, const QStringList& lines) {
    const QString file = retail::GetRetailParameterFile(place);
    QDir().mkpath(QFileInfo(file).absolutePath());
    // In a helper this assertion leaves only the helper: a failed write marks the test as failed,
    // but its body still goes on.
    ASSERT_TRUE(core::WriteTextLines(file, lines));
  }
};

TEST_F(RetailParametersTest, OlderShortFileLoadsMissingValuesAsEmpty) {
  WriteLines(ParameterPlace::Shared, {QStringLiteral("2"), QStringLiteral("3")});
  retail::LoadRetailParameters(1);
  const retail::RetailParameters& p = retail::RetailParams();
  EXPECT_EQ(p.DefaultLineQuantity, 2);
  EXPECT_EQ(p.DocLineDiscountMode, 3);
  EXPECT_EQ(p.TypeUpToColumn, 0);
  // A fresh set has 1 copy; a file that stops before that line gives 0, since missing is read as
  // empty and not as the default.
  EXPECT_EQ(p.RetailPrintCopies, 0);
  // The file keeps this flag inverted, as inactive, so a missing line means active; the payment
  // posting below follows the same rule.
  EXPECT_TRUE(retail::RetailServices().RetailOperatorActive[7]);
  EXPECT_TRUE(p.RetailPaymentPosting);
  // and with the posting on and nothing set: account 9 and EV101..EV106
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(p.RetailPaymentAccounts[k], 9);
    EXPECT_EQ(p.RetailPaymentMovementCodes[k], QStringLiteral("EV10") + QString::number(k + 1));
  }
  EXPECT_EQ(p.PreviewFontName, QStringLiteral("Courier"));
  EXPECT_EQ(p.TakingsIncomeMask, QStringLiteral("SNNNNN"));
}

TEST_F(RetailParametersTest, SaveWrites129LinesWithOperatorNamesEvenWhenSwitchedOff) {
  retail::LoadRetailParameters(1);
  retail::RetailServices().RetailMultiOperator = false;
  retail::RetailServices().RetailOperatorNames[1] = QStringLiteral("Anna");
  retail::RetailServices().RetailOperatorActive[1] = true;
  retail::RetailServices().RetailOperatorActive[2] = false;
  ASSERT_TRUE(retail::SaveRetailParametersSet());
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(retail::GetRetailParameterFile(ParameterPlace::Shared), lines));
  ASSERT_EQ(lines.size(), 129);
  EXPECT_FALSE(lines.join(QString()).contains(QLatin1Char('[')));
  EXPECT_EQ(lines[15], QStringLiteral("Anna"));
  EXPECT_EQ(lines[16], QString());            // active: inverted, empty
  EXPECT_EQ(lines[18], QStringLiteral("1"));  // inactive
  EXPECT_EQ(lines[86], QString());            // payment posting on: inverted, empty
}

TEST_F(RetailParametersTest, LocalOptionReadsSharedFileAndSavesLocally) {
  WriteLines(ParameterPlace::Shared, {QStringLiteral("4")});
  // Set before the load, with only the shared file on disk: the load falls back on it, and the
  // save then goes to the local place.
  core::SystemData().RetailParametersLocal = true;
  retail::LoadRetailParameters(1);
  EXPECT_EQ(retail::RetailParams().DefaultLineQuantity, 4);
  ASSERT_TRUE(retail::SaveRetailParametersSet());
  QStringList local;
  ASSERT_TRUE(core::ReadTextLines(retail::GetRetailParameterFile(ParameterPlace::Local), local));
  EXPECT_EQ(local.value(0), QStringLiteral("4"));
}

}  // namespace
