#pragma once
// The "Cassa" card of March 2021 the card tests open: three movement codes and three postings
// (a collection of 1.220,00, the rent of 800,00 and a supplier paid 245,30); and incomes posted on
// "Cassa" for the tests that start from a fresh installation's postings.
#include <gtest/gtest.h>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_posting.h"
#include "accounts/cash_book_store.h"
#include "accounts/journal_counters.h"
#include "core/packed_date.h"
#include "core/text_file.h"

namespace accounts_testing {

inline void WriteMarchCashCard() {
  accounts::LoadJournalCounters(true);
  accounts::SelectAccountByName(QStringLiteral("Cassa"));
  accounts::ActiveCard().ActiveCardMonth = 3;
  accounts::ActiveCard().ActiveCardYear = 2021;
  ASSERT_TRUE(core::WriteTextLines(
      accounts::GetMovementCodeFileName(),
      {QStringLiteral("E0001"), QStringLiteral("Incassi da clienti"), QStringLiteral("U0002"),
       QStringLiteral("Pagamento fornitori"), QStringLiteral("U0010"), QStringLiteral("Affitto locali")}));
  accounts::ClearPostings();
  QList<accounts::PostingEntry>& list = accounts::CashBookStore().PostingList;
  list.append({core::PackDate(2, 3, 2021), 0, 0, 0, QStringLiteral("E0001"), QStringLiteral("Incasso fattura 12 Rossi"),
               1220, 101});
  list.append({core::PackDate(5, 3, 2021), 0, 0, 0, QStringLiteral("U0010"), QStringLiteral("Affitto negozio marzo"),
               800, 102});
  list.append({core::PackDate(9, 3, 2021), 0, 0, 0, QStringLiteral("U0002"), QStringLiteral("Ferramenta Bianchi F 44"),
               245.3, 103});
  ASSERT_TRUE(accounts::SavePostings(accounts::GetPostingFileName(3, 2021)));
}

// Incomes (day, amount) posted on "Cassa" in the month as a posting run posts them, each
// "Incasso " + its day under E0001.
inline void PostCashIncomes(int month, int year, const QList<std::pair<int, double>>& incomes) {
  for (const auto& [day, amount] : incomes) {
    const documents::CashBookEntry e{.day = day,
                                     .month = month,
                                     .year = year,
                                     .account = 1,
                                     .code = QStringLiteral("E0001"),
                                     .amount = amount,
                                     .description = QStringLiteral("Incasso %1").arg(day)};
    QString failed;
    accounts::PostCashBookEntry(e, failed);
    ASSERT_EQ(failed, QString());
  }
}

}  // namespace accounts_testing
