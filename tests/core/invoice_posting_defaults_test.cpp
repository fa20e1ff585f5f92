// The posting rows of issued invoices a new installation has, and the repair on load of rows
// that post nothing, as an earlier version saved them from a system data page never filled.
#include "core/invoice_posting_defaults.h"

#include <gtest/gtest.h>

#include "core/custom_parameters_state.h"
#include "core/system_data.h"
#include "support/data_folder_test.h"

namespace invoice_posting_defaults_test {

using InvoicePostingDefaultsTest = testing_support::DataFolderTest;

const QString kBuiltIn = QStringLiteral("S|04|EIF01|S|05|EIF01|S|06|EIF01|");

TEST_F(InvoicePostingDefaultsTest, ANewInstallationHasTheBuiltInRows) {
  core::SetSystemDataDefaults();
  EXPECT_EQ(core::SystemData().InvoicePostingAccounts, kBuiltIn);
  // Saved and read back as the first start does.
  ASSERT_TRUE(core::SaveSystemData());
  ASSERT_TRUE(core::LoadSystemData());
  EXPECT_EQ(core::SystemData().InvoicePostingAccounts, kBuiltIn);
}

TEST_F(InvoicePostingDefaultsTest, RowsThatPostNothingAreRepairedOnLoadAndTheUsersOwnStay) {
  const QString legacy = QStringLiteral("S|01|E0001|S|02|E0002|S|03|E0003|");
  struct Case {
    QString stored, legacy, loaded;
  };
  const Case cases[] = {
      {QStringLiteral("N|||N|||N|||"), QString(), kBuiltIn},  // saved by a page never filled
      {QStringLiteral("S|||S|||S|||"), QString(), kBuiltIn},
      {QStringLiteral("|||||"), QString(), kBuiltIn},
      {QString(), QString(), kBuiltIn},
      {QStringLiteral("N|||N|||N|||"), legacy, legacy},                    // the older value comes back
      {QStringLiteral("N|||N|||N|||"), QStringLiteral("N|||"), kBuiltIn},  // a bare older value does not
      // Rows the user switched off keep their accounts: they stay, as do the fields in the older order.
      {QStringLiteral("N|04|EIF01|N|05|EIF01|N|06|EIF01|"), QString(),
       QStringLiteral("N|04|EIF01|N|05|EIF01|N|06|EIF01|")},
      {QStringLiteral("S|EIF01|04|N|05|UPF01|S|||"), QString(), QStringLiteral("S|EIF01|04|N|05|UPF01|S|||")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString() + " / " + c.legacy.toStdString());
    core::SetSystemDataDefaults();
    core::SystemData().InvoicePostingAccounts = c.stored;
    ASSERT_TRUE(core::SaveSystemData());
    core::Customisation().LegacyInvoicePostingAccounts = c.legacy;
    ASSERT_TRUE(core::LoadSystemData());
    EXPECT_EQ(core::SystemData().InvoicePostingAccounts, c.loaded);
  }
}

}  // namespace invoice_posting_defaults_test
