#pragma once
// The "Cassa" card of March 2021 the card tests open: three movement codes and three postings
// (a collection of 1.220,00, the rent of 800,00 and a supplier paid 245,30).
#include <gtest/gtest.h>

#include "accounts/cash_book_accounts.h"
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

}  // namespace accounts_testing
