// A posting refreshes the turnover, balance and last-supply fields of the party's master
// record from its statement of account; a posting at the chain's end does it from the sums kept
// with the end, leaving the files a whole read leaves.
#include <gtest/gtest.h>

#include <QFile>

#include "../storage/archive_fixture.h"
#include "accounts/journal_counters.h"
#include "accounts/statement_chain_ends.h"
#include "accounts/statement_records.h"
#include "accounts/statement_store.h"
#include "core/clock.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "shell/master_archives_defaults.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "support/joined_steps.h"

namespace {

class PartyTotalsTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    accounts::LoadJournalCounters(true);
    clients = storage::ClientsArchive();
    ASSERT_TRUE(core::CreateDefaultArchive(storage::AClienti7, QStringLiteral("CLIENTI")));
    ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
    int code = 1;
    for (const QString& name : {QStringLiteral("Ferramenta Rossi"), QStringLiteral("Bianchi Srl")}) {
      QString text;
      storage::InitRecordText(text, true);
      storage::SetPredefinedField(clients, text, name, 1);
      ASSERT_GE(storage::SaveNewArchiveRecord(clients, text, code), 0);
      ++code;
    }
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
  QString fieldOf(int predefined, storage::ELEM* party = nullptr) {
    storage::ArchiveFileOpen open(clients, storage::ArchiveAccess::Read);
    QString text;
    storage::ReadElementInOpenArchive(clients, party != nullptr ? party : clients->PE, text);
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

// A script of postings to two clients, run twice from empty statement files and the clients' records
// as they were: once as the program runs (a posting after its party's last movement appended at the
// chain's end, the totals from the sums kept there), once with every chain read whole at each
// posting. Both leave the same statement files and the same records.
struct TotalsStep {
  enum class Kind {
    Post,     // a movement posted to the party
    Remove,   // the party's movement of document `number` removed
    NextDay,  // today moves on a day
    Option,   // "Aggiorna anagrafica dagli estratti conto" set to `number`
  };
  Kind kind = Kind::Post;
  int party = 0;  // 0 the first client, 1 the second
  int day = 1, month = 1, year = 2026;
  double debit = 0, credit = 0;
  int number = 0;
};

class PartyTotalsChainEndTest : public PartyTotalsTest {
 protected:
  enum class Chains { EndsKept, ReadWhole };

  void SetUp() override {
    PartyTotalsTest::SetUp();
    core::ReadFileBytes(storage::ArchiveRecordFilePath(clients), records);
  }
  storage::ELEM* partyOf(const TotalsStep& s) const { return storage::FindElementByCode(clients->PE, 1 + s.party); }
  void run(const TotalsStep& s) {
    switch (s.kind) {
      case TotalsStep::Kind::Post:
        ASSERT_TRUE(accounts::PostStatementMovement({.archive = clients,
                                                     .party = partyOf(s),
                                                     .day = s.day,
                                                     .month = s.month,
                                                     .year = s.year,
                                                     .documentYear = s.year,
                                                     .description = QStringLiteral("Ns Fattura"),
                                                     .reference = QStringLiteral("F-%1").arg(s.number),
                                                     .debit = s.debit,
                                                     .credit = s.credit,
                                                     .number = s.number}));
        break;
      case TotalsStep::Kind::Remove:
        ASSERT_EQ(accounts::RemoveStatementMovement(
                      {.archive = clients, .party = partyOf(s), .documentYear = s.year, .number = s.number}),
                  documents::TakenBack::Removed);
        break;
      case TotalsStep::Kind::NextDay: setToday(core::Now().addDays(1)); break;
      case TotalsStep::Kind::Option: core::SystemData().PartyTotalsFromStatementsMode = s.number; break;
    }
  }
  static void setToday(const QDateTime& moment) {
    core::SetFixedClock(moment);
    core::LoadReferenceDate();
  }
  // The script from empty statement files: the files it leaves and each client's totals fields.
  QStringList runScript(const std::vector<TotalsStep>& steps, Chains chains) {
    const QString movements = accounts::StatementFilePath(clients, accounts::StatementFileKind::Movements);
    const QString keys = accounts::StatementFilePath(clients, accounts::StatementFileKind::Keys);
    QFile::remove(keys);
    QFile::remove(movements);
    EXPECT_TRUE(core::WriteFileBytes(storage::ArchiveRecordFilePath(clients), records));
    accounts::ForgetChainEnds(movements);
    accounts::JournalCounters().NextStatementEntryNumber = 1000;
    setToday(startMoment());
    core::SystemData().PartyTotalsFromStatementsMode = 1;
    for (const TotalsStep& s : steps) {
      if (chains == Chains::ReadWhole) accounts::ForgetChainEnds(movements);
      run(s);
    }
    QStringList out;
    for (const QString& path : {keys, movements, storage::ArchiveRecordFilePath(clients)}) {
      QByteArray bytes;
      core::ReadFileBytes(path, bytes);
      out << QString::fromLatin1(bytes.toHex());
    }
    for (const int party : {0, 1})
      for (const int field : {11, 12, 13, 14, 15, 16, 17})
        out << QStringLiteral("%1 %2: %3").arg(party).arg(field).arg(fieldOf(field, partyOf({.party = party})));
    return out;
  }

  QByteArray records;  // the clients' records before any posting
};

// Postings to the party, one a day from the day `first` of the year on: invoices, every third a
// payment, every seventh two on the same day.
std::vector<TotalsStep> TotalsPostings(int party, int first, int count, int year = 2026) {
  std::vector<TotalsStep> steps;
  for (int i = first; i < first + count; ++i) {
    const TotalsStep s{.party = party,
                       .day = 1 + i % 28,
                       .month = 1 + i / 28,
                       .year = year,
                       .debit = i % 3 == 2 ? 0 : 100.10 + i,
                       .credit = i % 3 == 2 ? 55.55 : 0,
                       .number = i + 1 + party * 1000};
    steps.push_back(s);
    if (i % 7 == 6) steps.push_back({s.kind, party, s.day, s.month, year, 0.3, 0, s.number + 500});
  }
  return steps;
}
std::vector<TotalsStep> TotalsScript(std::initializer_list<std::vector<TotalsStep>> parts) {
  return testing_support::JoinedSteps(parts);
}

TEST_F(PartyTotalsChainEndTest, PostingsAtTheChainsEndLeaveTheTotalsOfAWholeRead) {
  ASSERT_TRUE(storage::HasPredefinedField(clients, 14));
  using K = TotalsStep::Kind;
  std::vector<TotalsStep> interleaved;
  for (const TotalsStep& s : TotalsPostings(0, 0, 15)) {
    interleaved.push_back(s);
    TotalsStep other = s;
    other.party = 1;
    other.number += 2000;
    interleaved.push_back(other);
  }
  const struct {
    const char* name;
    std::vector<TotalsStep> steps;
  } cases[] = {
      {"a long chain", TotalsPostings(0, 0, 60)},
      {"two clients interleaved", interleaved},
      {"last year's movements, then this year's",
       TotalsScript({TotalsPostings(0, 280, 40, 2025), TotalsPostings(0, 0, 10)})},
      // 13/12/2025 enters last year's turnover to date.
      {"today moves on",
       TotalsScript({TotalsPostings(0, 318, 5, 2025), {{.kind = K::NextDay}}, TotalsPostings(0, 323, 5, 2025)})},
      {"the option off and on again", TotalsScript({TotalsPostings(0, 0, 5),
                                                    {{.kind = K::Option, .number = 0}},
                                                    TotalsPostings(0, 5, 3),
                                                    {{.kind = K::Option, .number = 1}},
                                                    TotalsPostings(0, 8, 3)})},
      {"the option's other period",
       TotalsScript(
           {TotalsPostings(0, 318, 5, 2025), {{.kind = K::Option, .number = 2}}, TotalsPostings(0, 323, 3, 2025)})},
      {"a removal and an earlier movement", TotalsScript({TotalsPostings(0, 10, 5),
                                                          {{.kind = K::Remove, .number = 15}},
                                                          TotalsPostings(0, 20, 2),
                                                          {{.day = 2, .debit = 7, .number = 90}},
                                                          TotalsPostings(0, 30, 3)})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList whole = runScript(c.steps, Chains::ReadWhole);
    const QStringList kept = runScript(c.steps, Chains::EndsKept);
    EXPECT_EQ(kept, whole);
  }
}

TEST_F(PartyTotalsChainEndTest, APostingAfterTheLastMovementReadsOnlyTheChainsEnd) {
  for (const TotalsStep& s : TotalsPostings(0, 0, 40)) run(s);
  accounts::StatementFileStats() = {};
  run({.day = 20, .month = 3, .debit = 10, .number = 200});
  EXPECT_EQ(accounts::StatementFileStats().movementsRead, 1);  // the last record, compared
  // The next day the sums kept are not today's: the chain is read.
  run({.kind = TotalsStep::Kind::NextDay});
  accounts::StatementFileStats() = {};
  run({.day = 21, .month = 3, .debit = 10, .number = 201});
  EXPECT_GT(accounts::StatementFileStats().movementsRead, 40);
}

}  // namespace
