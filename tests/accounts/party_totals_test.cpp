// A posting refreshes the turnover, balance and last-supply fields of the party's master
// record from its statement of account.
#include <gtest/gtest.h>

#include "../storage/archive_fixture.h"
#include "accounts/journal_counters.h"
#include "accounts/statement_store.h"
#include "core/system_data.h"
#include "shell/master_archives_defaults.h"
#include "storage/archive_load.h"
#include "storage/field_access.h"
#include "storage/record_file.h"

namespace {

class PartyTotalsTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    accounts::LoadJournalCounters(true);
    clients = storage::ClientsArchive();
    ASSERT_TRUE(core::CreateDefaultArchive(storage::AClienti7, QStringLiteral("CLIENTI")));
    ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
    QString text;
    storage::InitRecordText(text, true);
    storage::SetPredefinedField(clients, text, QStringLiteral("Ferramenta Rossi"), 1);
    int code = 1;
    ASSERT_GE(storage::SaveNewArchiveRecord(clients, text, code), 0);
    ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
    clients->DAT.CreatoEC_Ok = true;
  }
  void post(int day, int month, int year, double debit, double credit, const QString& reference) {
    ASSERT_TRUE(accounts::PostStatementMovement({.archive = clients,
                                                 .party = clients->PE,
                                                 .day = day,
                                                 .month = month,
                                                 .year = year,
                                                 .documentYear = year,
                                                 .description = QStringLiteral("Ns Fattura"),
                                                 .reference = reference,
                                                 .debit = debit,
                                                 .credit = credit}));
  }
  QString fieldOf(int predefined) {
    storage::ArchiveFileOpen open(clients, storage::ArchiveAccess::Read);
    QString text;
    storage::ReadElementInOpenArchive(clients, clients->PE, text);
    return storage::GetPredefinedField(clients, text, predefined).trimmed();
  }
  storage::PArchivio clients = nullptr;
};

TEST_F(PartyTotalsTest, TurnoverBalanceAndLastSupply) {
  ASSERT_TRUE(storage::HasPredefinedField(clients, 14)) << "the default clients archive keeps the balance";
  // Today is 12/12/2026: one invoice this year, one last year before today's date, a payment.
  post(5, 2, 2025, 50, 0, QStringLiteral("3"));
  post(10, 1, 2026, 100, 0, QStringLiteral("15"));
  post(20, 1, 2026, 0, 30, QStringLiteral("R1"));
  const QString balance = fieldOf(14);
  EXPECT_TRUE(balance.contains(QStringLiteral("120"))) << balance.toStdString();  // debits 150, credits 30
  if (storage::HasPredefinedField(clients, 12)) {
    EXPECT_TRUE(fieldOf(12).startsWith(QStringLiteral("100")));
  }
  if (storage::HasPredefinedField(clients, 11)) {
    EXPECT_TRUE(fieldOf(11).startsWith(QStringLiteral("50")));
  }
  if (storage::HasPredefinedField(clients, 16)) {
    EXPECT_TRUE(fieldOf(16).startsWith(QStringLiteral("10/01/2026")));
  }

  // "No": the record is left as it is.
  core::SystemData().PartyTotalsFromStatementsMode = 0;
  post(11, 1, 2026, 1000, 0, QStringLiteral("16"));
  EXPECT_EQ(fieldOf(14), balance);
}

}  // namespace
