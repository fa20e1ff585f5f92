// The company identity store: every value saved, cleared and loaded comes back.
#include "core/company_identity.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/globals.h"
#include "core/letterhead.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "support/data_folder_test.h"

namespace {

using testing_support::DataFolderTest;

// A value for each line that no other line has: texts their name, numbers their line.
QVariant DistinctValue(const core::SettingLine& line) {
  switch (line.kind) {
    case core::LineKind::Integer: return line.line % 3;
    case core::LineKind::Boolean: return true;
    default: return QStringLiteral("v-") + line.name;
  }
}

// Goes by the table, so a setting added there gets a value here without a change to the tests.
void FillEveryValue() {
  const core::SettingsTable& table = core::CompanyIdentityTable();
  for (const core::SettingLine& line : table) core::SetSettingValue(table, nullptr, line.name, DistinctValue(line));
}

// The identity lives in process-wide state, so each test that checks a load first clears or
// changes what is in memory. Otherwise values left over from the save would pass for loaded ones.
class CompanyIdentityTest : public DataFolderTest {};

TEST_F(CompanyIdentityTest, TableIsSoundAndInTheStoredOrder) {
  const core::SettingsTable& table = core::CompanyIdentityTable();
  // An empty text means that the check found nothing to report.
  EXPECT_EQ(core::CheckSettingsTable(table), QString());
  EXPECT_EQ(table.front().name, QStringLiteral("UserDataLines[0]"));
  // The eight heading lines take places 0 to 7, which puts the next setting at 8. An entry
  // inserted or moved before a checked place shifts it and fails here.
  EXPECT_EQ(table[7].name, QStringLiteral("UserDataLines[7]"));
  EXPECT_EQ(table[8].name, QStringLiteral("TransmissionFormatIndex"));
  EXPECT_EQ(table[12].name, QStringLiteral("SellerHasReaRegistration"));
  EXPECT_EQ(table.back().name, QStringLiteral("SellerReaOffice"));
}

TEST_F(CompanyIdentityTest, SavedClearedAndLoadedComeBackFieldForField) {
  FillEveryValue();
  core::G().SellerInLiquidation = true;
  ASSERT_TRUE(core::SaveCompanyIdentity());
  EXPECT_TRUE(QFile::exists(dataFolder() + "DatiAzienda.dat"));

  // With memory emptied between save and load, the values compared below can come only from the
  // file.
  core::ClearCompanyIdentity();
  EXPECT_TRUE(core::Letterhead().UserDataLines[0].isEmpty());
  EXPECT_TRUE(core::G().SellerVatNumber.isEmpty());
  EXPECT_FALSE(core::G().SellerInLiquidation);

  ASSERT_TRUE(core::LoadCompanyIdentity(core::IdentityRead::LocalOnly));
  const core::SettingsTable& table = core::CompanyIdentityTable();
  for (const core::SettingLine& line : table) {
    // The liquidation flag was set after the fill, so this index need not hold its distinct value
    // any more. It is checked on its own after the loop: flag on, index 0.
    if (line.name == QLatin1String("LiquidationStateIndex")) continue;
    EXPECT_EQ(core::SettingValue(table, nullptr, line.name), DistinctValue(line)) << line.name.toStdString();
  }
  EXPECT_TRUE(core::G().SellerInLiquidation);
  EXPECT_EQ(core::LiquidationStateIndex(), 0);

  core::G().SellerInLiquidation = false;
  ASSERT_TRUE(core::SaveCompanyIdentity());
  // Memory is set to the opposite of what was saved, so only a real load can bring back false.
  core::G().SellerInLiquidation = true;
  ASSERT_TRUE(core::LoadCompanyIdentity());
  EXPECT_FALSE(core::G().SellerInLiquidation);
}

TEST_F(CompanyIdentityTest, MissingStoreLeavesTheDataCleared) {
  // Filled first, because the point is that a failed load still wipes the old values instead of
  // leaving them to pass for this company's.
  FillEveryValue();
  core::G().SellerInLiquidation = true;
  EXPECT_FALSE(core::LoadCompanyIdentity());
  EXPECT_TRUE(core::Letterhead().UserDataLines[3].isEmpty());
  EXPECT_TRUE(core::G().SellerCompanyName.isEmpty());
  EXPECT_FALSE(core::G().SellerIsPerson);
  EXPECT_FALSE(core::G().SellerInLiquidation);
}

TEST_F(CompanyIdentityTest, MultiUserModeKeepsASharedCopyInTheCompanyFolder) {
  core::WorkingFolders().ServerFolder = core::WorkingFolder(QStringLiteral(".Archivi"));
  // The mode has to be on before the save, as it is what makes the save write the shared copy too.
  core::WS().MultiUserMode = true;
  core::Letterhead().UserDataLines[0] = QStringLiteral("Rossi Srl");
  core::G().SellerVatNumber = QStringLiteral("01234567890");
  ASSERT_TRUE(core::SaveCompanyIdentity());
  const QString shared = core::SharedCompanyIdentityPath();
  ASSERT_NE(shared, core::CompanyIdentityPath());
  ASSERT_TRUE(QFile::exists(shared));

  // Another station changed the shared copy: the full load reads it over the local file.
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(shared, lines));
  // Only the first line changes, so the VAT number must still come back from the same copy.
  lines[0] = QStringLiteral("Rossi Spa");
  ASSERT_TRUE(core::WriteTextLines(shared, lines));
  ASSERT_TRUE(core::LoadCompanyIdentity(core::IdentityRead::WithSharedCopy));
  EXPECT_EQ(core::Letterhead().UserDataLines[0], QStringLiteral("Rossi Spa"));
  EXPECT_EQ(core::G().SellerVatNumber, QStringLiteral("01234567890"));
  // The local file still has the old name: reading the shared copy did not write it back.
  ASSERT_TRUE(core::LoadCompanyIdentity(core::IdentityRead::LocalOnly));
  EXPECT_EQ(core::Letterhead().UserDataLines[0], QStringLiteral("Rossi Srl"));
}

TEST_F(CompanyIdentityTest, AFailedSaveLeavesTheStoreAsItWas) {
  core::Letterhead().UserDataLines[0] = QStringLiteral("Prima");
  ASSERT_TRUE(core::SaveCompanyIdentity());
  core::Letterhead().UserDataLines[0] = QStringLiteral("Seconda");
  // The folder "manca" is never created, so the file cannot be written there and the save must
  // fail with a message.
  EXPECT_FALSE(core::SaveCompanyIdentityTo(dataFolder() + "manca/DatiAzienda.dat"));
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Nel salvataggio dei Dati Azienda")));
  // Memory still holds "Seconda"; the load replaces it with what the store kept.
  ASSERT_TRUE(core::LoadCompanyIdentity());
  EXPECT_EQ(core::Letterhead().UserDataLines[0], QStringLiteral("Prima"));
}

}  // namespace
