// The document model takes a document's postings back through the hooks the accounts install:
// the cash-book entries, the deadlines and the statement movement go, and the active cash-book
// account is the same afterwards.
#include "documents/posting_hooks.h"

#include <gtest/gtest.h>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_posting.h"
#include "accounts/cash_book_store.h"
#include "accounts/deadline_store.h"
#include "accounts/journal_counters.h"
#include "accounts/statement_store.h"
#include "core/custom_parameters_state.h"
#include "documents/cash_book_code_hooks.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "support/data_folder_test.h"

namespace {

using AccountsPostingHooksTest = testing_support::DataFolderTest;

TEST_F(AccountsPostingHooksTest, TakingBackADocumentsPostings) {
  accounts::LoadJournalCounters(true);
  accounts::CashBookEntry e;
  e.day = 4;
  e.month = 5;
  e.year = 2021;
  // The entry goes to account 2, while account 1 is the one selected before the cancellation. The
  // hook therefore has to reach an account that is not active.
  e.account = 2;
  e.code = QStringLiteral("EIF01");
  e.amount = 122;
  // The cancellation below passes this same text along with the date, account and code, so the two
  // must be kept alike.
  e.description = QStringLiteral("Fattura N.15 Ferramenta Rossi(Tot)");
  QString failed;
  // A failure is reported through the text, which has to stay empty for the rest of the test to
  // mean something.
  accounts::PostCashBookEntry(e, failed);
  ASSERT_TRUE(failed.isEmpty());
  // One instalment of 122 due on 30/06/2021. The number 15 and the date 4/5/2021 given here come
  // back in the text " F 15 del 04/05/2021" by which the deadline is taken back.
  ASSERT_TRUE(accounts::AppendDocumentDeadlines({.deadlinesText = QStringLiteral("1|30/06/2021|122|"),
                                                 .partyText = QStringLiteral("Ferramenta Rossi"),
                                                 .numberText = QStringLiteral("15"),
                                                 .day = 4,
                                                 .month = 5,
                                                 .year = 2021,
                                                 .issued = true}));
  storage::PArchivio clients = storage::ClientsArchive();
  clients->NUMARCH = 1;
  clients->DAT.CreatoEC_Ok = true;
  storage::ELEM* rossi = storage::NewElementAtEnd(clients, 7, 1);
  // The same movement serves for posting and for taking back, so both calls see identical fields,
  // including the archive and the party's element.
  const documents::StatementMovement movement{.archive = clients,
                                              .party = rossi,
                                              .day = 4,
                                              .month = 5,
                                              .year = 2021,
                                              .documentYear = 2021,
                                              .description = QStringLiteral("Ns Fattura"),
                                              .reference = QStringLiteral("15"),
                                              .debit = 122,
                                              .number = 15};
  ASSERT_TRUE(documents::PostStatementMovement(movement));

  accounts::SelectAccountFromComboText(QStringLiteral("01  Cassa"));
  // A copy, not a reference: it has to keep the account as it was before the hooks run, or the
  // comparison below would compare the state with itself.
  const core::CustomisationState before = core::Customisation();
  EXPECT_EQ(documents::TakeBackCashBookEntries({.day = 4,
                                                .month = 5,
                                                .year = 2021,
                                                .account = 2,
                                                .code = QStringLiteral("EIF01"),
                                                .description = QStringLiteral("Fattura N.15 Ferramenta Rossi(Tot)")}),
            documents::TakenBack::Removed);
  // The ledger number, the party and the document text together point at the deadline. The text
  // starts with a blank.
  EXPECT_EQ(documents::TakeBackDeadlines(1, QStringLiteral("Ferramenta Rossi"), QStringLiteral(" F 15 del 04/05/2021")),
            documents::TakenBack::Removed);
  EXPECT_EQ(documents::TakeBackStatementMovement(movement), documents::TakenBack::Removed);
  // Code and name are both compared, since work on account 2 could put back one and leave the
  // other.
  EXPECT_EQ(core::Customisation().ActiveAccountCode, before.ActiveAccountCode);
  EXPECT_EQ(core::Customisation().ActiveAccountName, before.ActiveAccountName);

  // From here on the stores are loaded anew, so the checks do not rest on the hooks' own answers.
  // Account 2 has to be made active first, because the hooks left account 1 active and the posting
  // was made in the other.
  accounts::ActivateAccountNumber(2, true);
  EXPECT_EQ(accounts::LoadPostings(accounts::GetPostingFileName(5, 2021), true), 0);
  // The ledger must be chosen before its list is loaded. It is the same number 1 that was given to
  // the hook.
  accounts::SetCurrentLedger(1);
  accounts::LoadDeadlineList();
  EXPECT_TRUE(accounts::DeadlineStore().DeadlineList.isEmpty());
  // The keys are mapped before the client's movements are loaded and counted.
  accounts::MapStatementKeys(clients, false);
  accounts::LoadStatementMovements(clients, rossi);
  EXPECT_EQ(accounts::CountStatementMovements(), 0);

  // The cash-book accounts and codes offered by the cancellation.
  EXPECT_EQ(documents::CashBookAccountList().mid(0, 2),
            QStringList({QStringLiteral("01  Cassa"), QStringLiteral("02  Banca")}));
  EXPECT_EQ(documents::CashBookAccountList().size(), 9);
  // The plus sign turns into the letter E, and the number is filled with zeros to four digits.
  EXPECT_EQ(documents::NormalizedMovementCode(QStringLiteral("+7")), QStringLiteral("E0007"));
}

}  // namespace
