// The register's payment codes of a new installation, of each register kind, and of a system
// data file whose code list holds the payment names an earlier version stored there.
#include "core/register_payment_defaults.h"

#include <gtest/gtest.h>

#include "core/payment_kinds.h"
#include "core/system_data.h"
#include "core/tables_payment.h"
#include "core/text_file.h"
#include "support/data_folder_test.h"

namespace {

using RegisterPaymentDefaultsTest = testing_support::DataFolderTest;

TEST_F(RegisterPaymentDefaultsTest, EachRegisterKindHasItsOwnDigits) {
  struct Case {
    int kind;
    const char* codes;
  };
  for (const Case& c : {Case{10, "1|3|3|2|4|5|"}, Case{11, "1|5|6|3|2|4|"}, Case{12, "1|3|3|2|4|5|"},
                        Case{13, "1|4|6|3|2|5|"}, Case{0, "1|3|3|2|4|5|"}}) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(core::RegisterDefaultPaymentCodes(c.kind), QString::fromLatin1(c.codes));
  }
}

TEST_F(RegisterPaymentDefaultsTest, ANewInstallationSendsCodesNotNames) {
  core::SetSystemDataDefaults();
  EXPECT_EQ(core::SystemData().RegisterKind, 10);
  EXPECT_EQ(core::SystemData().RegisterPaymentCodes, QStringLiteral("1|3|3|2|4|5|"));
  EXPECT_EQ(core::GetRegisterPaymentCode(1), QStringLiteral("3"));  // "Carta"
  // Saved and read back as the first start does.
  ASSERT_TRUE(core::SaveSystemData());
  ASSERT_TRUE(core::LoadSystemData());
  EXPECT_EQ(core::SystemData().RegisterPaymentCodes, QStringLiteral("1|3|3|2|4|5|"));
}

TEST_F(RegisterPaymentDefaultsTest, StoredNamesOrABlankListBecomeTheKindsCodesOnLoad) {
  struct Case {
    int kind;
    QString stored;
    QString loaded;
  };
  const Case cases[] = {
      {10, core::DefaultPaymentNames(), QStringLiteral("1|3|3|2|4|5|")},
      {13, core::DefaultPaymentNames(), QStringLiteral("1|4|6|3|2|5|")},
      {11, QStringLiteral("contanti| |Bancomat|"), QStringLiteral("1|5|6|3|2|4|")},
      {11, QString(), QStringLiteral("1|5|6|3|2|4|")},
      {13, QStringLiteral("1|7|6|3|2|5|"), QStringLiteral("1|7|6|3|2|5|")},          // the user's own codes stay
      {10, QStringLiteral("1|Carta|3|2|4|5|"), QStringLiteral("1|Carta|3|2|4|5|")},  // not a list of names
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    core::SetSystemDataDefaults();
    core::SystemData().RegisterKind = c.kind;
    core::SystemData().RegisterPaymentCodes = c.stored;
    ASSERT_TRUE(core::SaveSystemData());
    ASSERT_TRUE(core::LoadSystemData());
    EXPECT_EQ(core::SystemData().RegisterPaymentCodes, c.loaded);
  }
}

// A register kind written straight into the file, its codes left at those a new installation
// has (kind 10's): each kind sends its own codes after the load, "Carta" as its register knows it.
TEST_F(RegisterPaymentDefaultsTest, AKindWrittenWithoutItsCodesTakesItsOwnOnLoad) {
  struct Case {
    int kind;
    const char* codes;
    const char* card;
  };
  for (const Case& c : {Case{11, "1|5|6|3|2|4|", "5"}, Case{13, "1|4|6|3|2|5|", "4"}, Case{12, "1|3|3|2|4|5|", "3"},
                        Case{10, "1|3|3|2|4|5|", "3"}}) {
    SCOPED_TRACE(c.kind);
    core::SetSystemDataDefaults();
    ASSERT_TRUE(core::SaveSystemData());
    QStringList lines;
    ASSERT_TRUE(core::ReadTextLines(core::SystemDataPath(), lines));
    ASSERT_EQ(lines.value(71 - 1), QStringLiteral("10"));  // RegisterKind
    lines[71 - 1] = QString::number(c.kind);
    ASSERT_TRUE(core::WriteTextLines(core::SystemDataPath(), lines));
    ASSERT_TRUE(core::LoadSystemData());
    EXPECT_EQ(core::SystemData().RegisterKind, c.kind);
    EXPECT_EQ(core::SystemData().RegisterPaymentCodes, QString::fromLatin1(c.codes));
    EXPECT_EQ(core::GetRegisterPaymentCode(1), QString::fromLatin1(c.card));
  }
}

}  // namespace
