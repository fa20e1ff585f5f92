// VAT-rate codes, percentage texts and the lire-euro and amount helpers.
#include "core/tables_vat.h"

#include "core/custom_parameters_state.h"
#include "core/tables_currency.h"
#include "support/data_folder_test.h"

namespace {

using namespace core;
using TablesVatTest = testing_support::DataFolderTest;

TEST_F(TablesVatTest, RateOfCode) {
  struct Case {
    double code;
    double rate;
  };
  // The hundreds of a code are not part of the rate: 122 is 22%, 104 is 4%, and 210.5 keeps its
  // decimals as 10.5. A negative code has rate 0.
  const Case cases[] = {{22, 22}, {0, 0}, {-4, 0}, {122, 22}, {104, 4}, {10, 10}, {210.5, 10.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_DOUBLE_EQ(GetVatRateOfCode(c.code), c.rate);
  }
  EXPECT_DOUBLE_EQ(GetVatFactorOfCode(122), 1.22);
  // Code 110 stands for 10%, so the VAT on 200 is 20. RemoveVatIf divides by the factor, 122 /
  // 1.22 = 100, and with false returns the amount untouched.
  EXPECT_DOUBLE_EQ(GetVatOfAmount(200, 110), 20);
  EXPECT_DOUBLE_EQ(RemoveVatIf(true, 122, 22), 100);
  EXPECT_DOUBLE_EQ(RemoveVatIf(false, 122, 22), 122);
  EXPECT_DOUBLE_EQ(GetVatFactorOfText(QStringLiteral("4")), 1.04);
  EXPECT_DOUBLE_EQ(GetPercentFactor(-50), 0.5);
}

TEST_F(TablesVatTest, PercentTexts) {
  // A percentage of zero cannot be worked out: FormatPercentOf returns an empty text,
  // FormatPercentOfWithZero writes a zero instead. The first argument adds the " %".
  EXPECT_EQ(FormatPercentOf(true, 5, 0), QString());
  // PercentMinusFormat 22: one decimal.
  EXPECT_EQ(FormatPercentOf(false, 7, 100), QStringLiteral("7,0"));
  EXPECT_EQ(FormatPercentOf(true, 7, 100), QStringLiteral("7,0 %"));
  EXPECT_EQ(FormatPercentOf(true, 1, 4), QStringLiteral("25,0 %"));
  EXPECT_EQ(FormatPercentOf(true, 100000, 1), QStringLiteral("10000000,0 %"));  // blanks removed
  EXPECT_EQ(FormatPercentOfWithZero(true, 5, 0), QStringLiteral("0,0 %"));
  EXPECT_EQ(FormatPercentOfWithZero(false, 0, 10), QStringLiteral("0,0"));
}

TEST_F(TablesVatTest, CurrencyAndAmounts) {
  EXPECT_DOUBLE_EQ(ConvertEuroToLire(1), 1936.27);
  EXPECT_DOUBLE_EQ(ConvertLireToEuro(1936.27), 1);
  EXPECT_EQ(GetLireName(), QStringLiteral("Lire"));
  EXPECT_EQ(GetEuroName(), QStringLiteral("Euro"));
  // The dot separates thousands and the comma decimals.
  EXPECT_DOUBLE_EQ(ParseAmountCode12(QStringLiteral("1.234,5")), 1234.5);

  // The warning starts exactly at 10000000; one less raises no box.
  WarnIfHugeValues(9999999, 0);
  EXPECT_TRUE(port.boxes().isEmpty());
  WarnIfHugeValues(10000000, 0);
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("valori numerici molto grandi")));

  EXPECT_FALSE(DiffersBeyondTolerance(10, 10.1));
  EXPECT_TRUE(DiffersBeyondTolerance(10, 10.2));
  Customisation().AmountTolerance = 0;  // a tolerance found 0 is 0.1
  EXPECT_FALSE(DiffersBeyondTolerance(10, 10.05));
  // The comparison also writes the corrected tolerance back into the shared settings, so later
  // calls find 0.1.
  EXPECT_DOUBLE_EQ(Customisation().AmountTolerance, 0.1);

  int flag = 0;
  ToggleFlag(flag);
  EXPECT_EQ(flag, 1);
  // Any value other than 0 counts as on, so 7 goes to 0.
  flag = 7;
  ToggleFlag(flag);
  EXPECT_EQ(flag, 0);
}

}  // namespace
