// Account list items found by the account's number, whatever zeros or blanks stand around it.
#include "core/account_items.h"

#include <gtest/gtest.h>

namespace account_items_test {

// Both sides are compared as numbers, not as texts: "004" and " 4 " both become 4 and match "04
// Imponibile" at index 1, while "40" matches nothing.
TEST(AccountItemsTest, AnAccountIsFoundByItsNumber) {
  const QStringList items{QStringLiteral("01  Cassa"), QStringLiteral("04  Imponibile"), QStringLiteral("10  Banca 2"),
                          QStringLiteral("Senza numero")};
  struct Case {
    const char* number;
    int index;
  };
  const Case cases[] = {{"04", 1},  {"4", 1},  {" 4 ", 1}, {"004", 1}, {"10", 2},     {"1", 0},
                        {"40", -1}, {"0", -1}, {"", -1},   {"  ", -1}, {"EIF01", -1}, {"-4", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(core::AccountItemIndex(items, QString::fromLatin1(c.number)), c.index);
  }
  EXPECT_EQ(core::AccountItemIndex(items, 10), 2);
  // An item without a leading number reads as 0, so 0 must mean "no account" and never find "Senza
  // numero".
  EXPECT_EQ(core::AccountItemIndex(items, 0), -1);
  EXPECT_EQ(core::AccountNumberOfItem(QStringLiteral("04  Imponibile")), 4);
  EXPECT_EQ(core::AccountNumberOfItem(QStringLiteral(" 7 Cassa")), 7);
  // Only digits at the start count; the 2 after the name is part of the description.
  EXPECT_EQ(core::AccountNumberOfItem(QStringLiteral("Cassa 2")), 0);
}

}  // namespace account_items_test
