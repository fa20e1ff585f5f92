// The cash and bank book: accounts, movement codes, postings with their balances and counters,
// deletions, and the posting of documents with their mirror postings.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_posting.h"
#include "accounts/cash_book_store.h"
#include "accounts/journal_counters.h"
#include "accounts/movement_codes.h"
#include "core/custom_parameters_state.h"
#include "core/lock_slots.h"
#include "core/multi_user.h"
#include "core/packed_date.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_value.h"
#include "masters/analysis_categories.h"
#include "support/data_folder_test.h"
#include "support/failing_sync.h"
#include "support/worker_processes.h"

namespace {

class CashBookTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    accounts::LoadJournalCounters(true);
  }
  static QString cashBookFile(const QString& name) { return core::WorkingFolders().CashBookFolder.file(name); }
  static QStringList linesOf(const QString& name) {
    QStringList lines;
    core::ReadTextLines(cashBookFile(name), lines);
    return lines;
  }
  static void writeAccounts(const QStringList& lines) {
    ASSERT_TRUE(core::WriteTextLines(accounts::GetAccountsFileName(), lines));
  }
  static accounts::CashBookEntry entry(int day, int month, int year, int account, const QString& code, double amount,
                                       const QString& description) {
    accounts::CashBookEntry e;
    e.day = day;
    e.month = month;
    e.year = year;
    e.account = account;
    e.code = code;
    e.amount = amount;
    e.description = description;
    return e;
  }
  static QString post(const accounts::CashBookEntry& e) {
    QString failed;
    accounts::PostCashBookEntry(e, failed);
    return failed;
  }
  // The cost-centre split of 40 on 8 June of the year by the lines of the document value given (the
  // split under test happens only with cost centres on and a line category naming them: category 4
  // of the articles' list 3, "Cancelleria [12]"); the records of the month's file.
  static QStringList costCentreSplitOf(const documents::Document& document, int year, const QString& description) {
    core::SystemData().CostCentresInCashBook = true;
    documents::DocumentParameters kind;
    kind.DocCashBookCategory = 2;
    masters::Categories().CategoryTableItems[3][4] = QStringLiteral("Cancelleria [12]");
    accounts::CashBookEntry e = entry(8, 6, year, 1, QStringLiteral("UPF01"), 40, description);
    e.costCentres = true;
    e.document = &document;
    e.split = accounts::CostCentreSplitOf(kind);
    EXPECT_TRUE(post(e).isEmpty());
    return linesOf(QStringLiteral("M0600001.%1").arg(year % 100, 2, 10, QLatin1Char('0')));
  }
};

TEST_F(CashBookTest, ANewFolderGetsTheDefaultAccountsAndAnExistingListIsKeptByteForByte) {
  // Every account the built-in posting rows and defaults name: 04 to 07 the documents' rows, 08
  // the collections' mirror, 09 the retail payments.
  EXPECT_EQ(accounts::CashBookAccountNames(),
            QStringList({QStringLiteral("01  Cassa"), QStringLiteral("02  Banca"), QStringLiteral("03  C/C Postale"),
                         QStringLiteral("04  Imponibile"), QStringLiteral("05  IVA"),
                         QStringLiteral("06  Totale Fatture Emesse"), QStringLiteral("07  Totale Fatture Acquisto"),
                         QStringLiteral("08  Incassi e Pagamenti"), QStringLiteral("09  Corrispettivi")}));
  QByteArray bytes;
  ASSERT_TRUE(core::ReadFileBytes(accounts::GetAccountsFileName(), bytes));
  EXPECT_TRUE(bytes.startsWith("C01\r\nCassa\r\nB02\r\nBanca\r\n"));
  EXPECT_EQ(accounts::GetAccountKindByNumber(2), QLatin1Char('B'));
  // The codes they post with, in the shared code files of the till's and the banks' accounts.
  for (const int account : {1, 2, 8}) {
    accounts::ActivateAccountNumber(account, true);
    EXPECT_EQ(accounts::GetMovementCodeDescription(QStringLiteral("EIF01")), QStringLiteral("Fatture Emesse"));
    EXPECT_EQ(accounts::GetMovementCodeDescription(QStringLiteral("UPF01")), QStringLiteral("Fatture di Acquisto"));
    EXPECT_EQ(accounts::GetMovementCodeDescription(QStringLiteral("EV101")),
              QStringLiteral("Corrispettivi in Contanti"));
  }

  const QByteArray own("c01\nCassa negozio\nCN02\nConto vecchio\nB03\nUnicredit\n");
  ASSERT_TRUE(core::WriteFileBytes(accounts::GetAccountsFileName(), own));
  EXPECT_EQ(accounts::CashBookAccountNames(),
            QStringList({QStringLiteral("01  Cassa negozio"), QStringLiteral("03  Unicredit")}));
  ASSERT_TRUE(core::ReadFileBytes(accounts::GetAccountsFileName(), bytes));
  EXPECT_EQ(bytes, own);
}

TEST_F(CashBookTest, AccountLinesNamesAndKinds) {
  writeAccounts({QStringLiteral("C01"), QStringLiteral("Cassa"), QStringLiteral("CN05"), QStringLiteral("Vecchio"),
                 QStringLiteral("r07"), QStringLiteral("Carta")});
  EXPECT_EQ(accounts::GetAccountNameByNumber(3), QStringLiteral("Carta"));
  EXPECT_EQ(accounts::GetAccountNameByNumber(4), QStringLiteral("4"));
  EXPECT_EQ(accounts::GetAccountKindByNumber(4), QLatin1Char('C'));
  EXPECT_EQ(accounts::AccountKindFromLine(QStringLiteral("CN05")), QLatin1Char('C'));
  EXPECT_EQ(accounts::AccountNumberFromLine(QStringLiteral("CN05")), QStringLiteral("05"));
  EXPECT_FALSE(accounts::IsAccountListed(QStringLiteral("CN05")));
  EXPECT_EQ(accounts::AccountKindFromLine(QString()), QLatin1Char('C'));

  accounts::SetActiveAccount(QStringLiteral("r07"), QStringLiteral("Carta"));
  EXPECT_TRUE(accounts::ActiveCard().ActiveAccountSingleFile);
  EXPECT_TRUE(accounts::GetMovementCodeFileName().endsWith(QStringLiteral("/Conto_07.cmv")));
  EXPECT_TRUE(accounts::GetPostingFileName(3, 2021).endsWith(QStringLiteral("/Msc00007.Unc")));
  accounts::SelectAccountByName(QStringLiteral("Nessuno"));
  EXPECT_EQ(accounts::ActiveAccountCode(), QStringLiteral("07"));

  // Parked and restored; a state never filled changes nothing.
  accounts::TSaveContoAttivo parked;
  accounts::SaveActiveAccount(parked);
  accounts::SelectAccountFromComboText(QStringLiteral("01  Cassa"));
  EXPECT_EQ(accounts::ActiveAccountCode(), QStringLiteral("01"));
  accounts::RestoreActiveAccount(accounts::TSaveContoAttivo{});
  EXPECT_EQ(accounts::ActiveAccountCode(), QStringLiteral("01"));
  accounts::RestoreActiveAccount(parked);
  EXPECT_EQ(accounts::ActiveAccountCode(), QStringLiteral("07"));
  EXPECT_TRUE(accounts::ActiveCard().ActiveAccountSingleFile);
}

TEST_F(CashBookTest, MovementCodes) {
  struct Case {
    QString in;
    QString out;
  };
  const Case cases[] = {{QStringLiteral("+12"), QStringLiteral("E0012")},
                        {QStringLiteral("-1"), QStringLiteral("U0001")},
                        {QStringLiteral("E00012"), QStringLiteral("E00012")},
                        {QStringLiteral(" e1 "), QStringLiteral("E0001")}};
  for (const Case& c : cases) EXPECT_EQ(accounts::NormalizeMovementCode(c.in), c.out) << c.in.toStdString();
  EXPECT_EQ(accounts::NormalizeMovementCode(QStringLiteral("+12"), false), QStringLiteral("E12"));
  EXPECT_FALSE(accounts::IsIncomeCode(QStringLiteral("X0001")));
  EXPECT_TRUE(accounts::IsIncomeCode(QStringLiteral(" e0001")));
  EXPECT_EQ(accounts::BracketedAmount(QStringLiteral("Affitto [1.200,00]")), 1200);
  EXPECT_EQ(accounts::BracketedAmount(QStringLiteral("Affitto ]5[")), 0);
  EXPECT_EQ(accounts::GroupPathToMovementCode(QStringLiteral("1E")), QStringLiteral("E1001"));
  EXPECT_EQ(accounts::GroupPathToMovementCode(QStringLiteral("*")), QStringLiteral("X0001"));

  // The description from the account's code file: account 2 is a bank.
  ASSERT_TRUE(core::WriteTextLines(cashBookFile(QStringLiteral("CodBanca.cmv")),
                                   {QStringLiteral("E0012"), QStringLiteral("Interessi attivi"),
                                    QStringLiteral("U0003"), QStringLiteral("Spese bancarie")}));
  EXPECT_EQ(accounts::GetMovementCodeDescription(2, QStringLiteral("+12")), QStringLiteral("Interessi attivi"));
  EXPECT_EQ(accounts::GetMovementCodeDescription(1, QStringLiteral("+12")), QString());
  EXPECT_EQ(accounts::ActiveAccountCode(), QStringLiteral("01"));  // restored
  EXPECT_EQ(accounts::LoadMovementCodes(cashBookFile(QStringLiteral("CodBanca.cmv")), true), 2);
  EXPECT_EQ(accounts::ResolveMovementCode(QStringLiteral("bancarie")), QStringLiteral("U0003"));
  EXPECT_EQ(accounts::FindMovementCodeByDescription(QStringLiteral("Interessi attivi"), true), QStringLiteral("E0012"));
}

TEST_F(CashBookTest, JournalCounters) {
  EXPECT_EQ(core::Tables().NextCashBookEntryNumber, 1000);
  EXPECT_EQ(accounts::JournalCounters().NextStatementEntryNumber, 1000);
  ASSERT_TRUE(core::WriteTextLines(accounts::JournalCountersPath(), {QStringLiteral("1500"), QStringLiteral("0")}));
  accounts::LoadJournalCounters(true);
  EXPECT_EQ(core::Tables().NextCashBookEntryNumber, 1500);
  EXPECT_EQ(accounts::JournalCounters().NextStatementEntryNumber, 1500);
  EXPECT_EQ(accounts::NextJournalProgressive(true), 1500);
  EXPECT_EQ(accounts::AssignProgressiveIfBlank(QString(), false), QStringLiteral("1500"));
  EXPECT_EQ(accounts::AssignProgressiveIfBlank(QStringLiteral("77"), false), QStringLiteral("77"));
  accounts::SaveJournalCounters(true);
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(accounts::JournalCountersPath(), lines));
  EXPECT_EQ(lines, QStringList({QStringLiteral("1501"), QStringLiteral("1501")}));
  // Saved again with no number taken: the file is left as it was (a rewrite is a new file).
  const QByteArray path = QFile::encodeName(accounts::JournalCountersPath());
  struct stat before {
  }, after{};
  ASSERT_EQ(::stat(path.constData(), &before), 0);
  accounts::SaveJournalCounters(true);
  ASSERT_EQ(::stat(path.constData(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  accounts::NextJournalProgressive(false);
  accounts::SaveJournalCounters(true);
  ASSERT_TRUE(core::ReadTextLines(accounts::JournalCountersPath(), lines));
  EXPECT_EQ(lines, QStringList({QStringLiteral("1501"), QStringLiteral("1502")}));
}

// On a single station the program stops without "Fine" (a crash) after numbering postings: the
// next start gives none of those numbers again.
TEST_F(CashBookTest, ANumberTakenOnASingleStationIsNotGivenAgainAfterACrash) {
  ASSERT_FALSE(core::WS().MultiUserMode);
  EXPECT_EQ(accounts::NextJournalProgressive(true), 1000);
  EXPECT_EQ(accounts::NextJournalProgressive(true), 1001);
  EXPECT_EQ(accounts::NextJournalProgressive(false), 1000);
  // The crash: the counters in memory are lost.
  core::Tables().NextCashBookEntryNumber = 1000;
  accounts::JournalCounters().NextStatementEntryNumber = 1000;
  accounts::LoadJournalCounters(true);
  EXPECT_EQ(accounts::NextJournalProgressive(true), 1002);
  EXPECT_EQ(accounts::NextJournalProgressive(false), 1001);
}

TEST_F(CashBookTest, AccountTwoInMarchPostsToItsMonthFileWithItsBalances) {
  EXPECT_TRUE(post(entry(15, 3, 2021, 2, QStringLiteral("E0001"), 15, QStringLiteral(" Affitto\t"))).isEmpty());
  EXPECT_TRUE(post(entry(20, 3, 2021, 2, QStringLiteral("U0002"), 4, QStringLiteral("Spese"))).isEmpty());
  const QStringList lines = linesOf(QStringLiteral("M0300002.21"));
  ASSERT_EQ(lines.size(), 8);
  EXPECT_EQ(lines.mid(0, 4),
            QStringList({QString::number(core::PackDate(15, 3, 2021)), QStringLiteral(" 1.50000000000000E+0001"),
                         QStringLiteral("Affitto"), QStringLiteral("E0001|1000")}));
  EXPECT_EQ(lines[7], QStringLiteral("U0002|1001"));
  const QStringList balances = linesOf(QStringLiteral("SLD00002.21"));
  ASSERT_EQ(balances.size(), 24);
  EXPECT_EQ(balances[2], QStringLiteral(" 1.50000000000000E+0001"));
  EXPECT_EQ(balances[14], QStringLiteral(" 4.00000000000000E+0000"));
  EXPECT_EQ(balances[0], QStringLiteral(" 0.00000000000000E+0000"));

  // Balances before a day: the year starts from zero whatever the year before held.
  EXPECT_TRUE(post(entry(10, 12, 2020, 2, QStringLiteral("E0001"), 500, QStringLiteral("Saldo"))).isEmpty());
  EXPECT_EQ(accounts::GetBalanceBeforeDay(1, 1, 2021, 2), 0);
  EXPECT_EQ(accounts::GetBalanceBeforeDay(20, 3, 2021, 2), 15);
  EXPECT_EQ(accounts::GetBalanceBeforeDay(1, 4, 2021, 2), 11);
  EXPECT_EQ(accounts::SumPostingsOfDay(15, 3, 2021, 2, QStringLiteral("e0001")), 15);
  EXPECT_TRUE(accounts::CashBookStore().DayPostingsFound);

  // Deleting the posting of 15 lowers the month's income by 15; the emptied month disappears.
  EXPECT_EQ(
      accounts::DeleteCashBookEntries({15, 3, 2021, 2, QStringLiteral("E0001"), QStringLiteral("affitto"), false}),
      documents::TakenBack::Removed);
  EXPECT_EQ(linesOf(QStringLiteral("SLD00002.21"))[2], QStringLiteral(" 0.00000000000000E+0000"));
  EXPECT_EQ(
      accounts::DeleteCashBookEntries({15, 3, 2021, 2, QStringLiteral("E0001"), QStringLiteral("affitto"), false}),
      documents::TakenBack::NotFound);
  EXPECT_EQ(accounts::DeleteCashBookEntries({20, 3, 2021, 2, QStringLiteral("U0002"), QStringLiteral("SPESE"), false}),
            documents::TakenBack::Removed);
  EXPECT_FALSE(QFile::exists(cashBookFile(QStringLiteral("M0300002.21"))));
  EXPECT_EQ(linesOf(QStringLiteral("SLD00002.21"))[14], QStringLiteral(" 0.00000000000000E+0000"));
}

// A month's file that another station of the network is writing: the question names the
// account and the station; "No" posts nothing.
TEST_F(CashBookTest, AMonthFileHeldByAnotherStationIsAskedAboutByItsAccount) {
  testing_support::JoinSharedStations(1, 2);
  ASSERT_TRUE(core::CreateInfoMuFile());
  ASSERT_TRUE(testing_support::WorkOnAnotherStation([] { core::LockNamedArchive(QStringLiteral("M0300002.21")); }));
  port.answerNext(2);
  EXPECT_EQ(post(entry(15, 3, 2021, 2, QStringLiteral("E0001"), 15, QStringLiteral("Affitto"))),
            QStringLiteral(" \"Banca\""));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text.toStdString(),
            "Il conto 02 di Prima Nota risulta occupato dalla postazione N° 2. Riprovare");
  EXPECT_EQ(port.boxes()[0].defaultButton, core::DefaultButton::Si);
  EXPECT_FALSE(QFile::exists(cashBookFile(QStringLiteral("M0300002.21"))));
}

TEST_F(CashBookTest, AccountTextsMirrorPostingsAndZeroAmounts) {
  writeAccounts({QStringLiteral("C01"), QStringLiteral("Cassa"), QStringLiteral("B02"), QStringLiteral("Banca"),
                 QStringLiteral("B03"), QStringLiteral("Banca"), QStringLiteral("S04"), QStringLiteral("Carta")});
  accounts::CashBookEntry e = entry(5, 6, 2021, 0, QStringLiteral("E0007"), 80, QStringLiteral("Fattura 15"));
  e.accountText = QStringLiteral("03  Banca");
  e.twin = true;
  e.incoming = true;
  core::SystemData().CollectionsIncomeCode = QStringLiteral("conto");
  core::SystemData().CollectionsAccountNumber = 9;
  QString failed;
  EXPECT_EQ(accounts::PostCashBookEntry(e, failed), QStringLiteral(" su   Banca"));
  EXPECT_TRUE(failed.isEmpty());
  EXPECT_EQ(linesOf(QStringLiteral("M0600003.21")).mid(2),
            QStringList({QStringLiteral("Fattura 15"), QStringLiteral("E0007|1000")}));
  EXPECT_EQ(linesOf(QStringLiteral("M0600009.21")).mid(2),
            QStringList({QStringLiteral("Fattura 15 su   Banca"), QStringLiteral("E0003|1000")}));

  // Without the account in the mirror's text the mirror has the plain description.
  e.omitAccountInTwin = true;
  EXPECT_TRUE(accounts::PostCashBookEntry(e, failed).isEmpty());
  EXPECT_EQ(linesOf(QStringLiteral("M0600009.21")).mid(6),
            QStringList({QStringLiteral("Fattura 15"), QStringLiteral("E0003|1001")}));
  e.omitAccountInTwin = false;

  // Without a number in the account text the posting fails and says which account.
  e.accountText = QStringLiteral("Banca");
  e.twin = false;
  EXPECT_FALSE(post(e).isEmpty());
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Valore numerico errato")));

  // A zero amount: with a description it is written, with nothing at all it fails.
  EXPECT_TRUE(post(entry(6, 6, 2021, 1, QString(), 0, QStringLiteral("Nota"))).isEmpty());
  EXPECT_EQ(post(entry(6, 6, 2021, 1, QString(), 0, QString())), QStringLiteral(" \"Cassa\""));

  // A single-file account posts to its one file and keeps no balances.
  EXPECT_TRUE(post(entry(7, 6, 2021, 4, QStringLiteral("U0001"), 3, QStringLiteral("Carburante"))).isEmpty());
  EXPECT_EQ(linesOf(QStringLiteral("Msc00004.Unc")).size(), 4);
  EXPECT_FALSE(QFile::exists(cashBookFile(QStringLiteral("SLD00004.21"))));
}

TEST_F(CashBookTest, APostingFileThatCannotBeWrittenIsReportedAndKept) {
  ASSERT_TRUE(QDir().mkpath(cashBookFile(QStringLiteral("M0300002.21"))));
  EXPECT_EQ(post(entry(15, 3, 2021, 2, QStringLiteral("E0001"), 15, QStringLiteral("Affitto"))),
            QStringLiteral(" \"Banca\""));
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("M0300002.21")));
  EXPECT_FALSE(QFile::exists(cashBookFile(QStringLiteral("SLD00002.21"))));

  // A damaged month file is never rewritten by a deletion.
  const QString damaged = cashBookFile(QStringLiteral("M0400002.21"));
  ASSERT_TRUE(core::WriteTextLines(
      damaged, {QStringLiteral("quindici"), QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("E0001|1")}));
  EXPECT_EQ(accounts::DeleteCashBookEntries({15, 4, 2021, 2, QStringLiteral("E0001"), QStringLiteral("x"), false}),
            documents::TakenBack::Failed);
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(damaged, lines));
  EXPECT_EQ(lines.first(), QStringLiteral("quindici"));

  // A damaged balance file is reported and kept: neither a posting nor a balance rewrites it.
  const QString balances = cashBookFile(QStringLiteral("SLD00002.22"));
  ASSERT_TRUE(core::WriteTextLines(balances, {QStringLiteral("dodici")}));
  EXPECT_TRUE(post(entry(3, 1, 2022, 2, QStringLiteral("E0001"), 15, QStringLiteral("Affitto"))).isEmpty());
  accounts::GetBalanceBeforeDay(5, 2, 2022, 2);
  ASSERT_TRUE(core::ReadTextLines(balances, lines));
  EXPECT_EQ(lines, QStringList({QStringLiteral("dodici")}));
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("SLD00002.22")));
}

// A posting whose month totals or registration number the disk fails to save is not whole: it
// is reported with its account as one not written at all (a posting run then puts it back), and
// a mirror posting's likewise, on the mirror's account.
TEST_F(CashBookTest, APostingWhoseTotalsOrNumberCannotBeSavedIsReportedWithItsAccount) {
  using testing_support::FailingSync;
  writeAccounts({QStringLiteral("C01"), QStringLiteral("Cassa"), QStringLiteral("B02"), QStringLiteral("Banca"),
                 QStringLiteral("B03"), QStringLiteral("Posta"), QStringLiteral("S04"), QStringLiteral("Carta")});
  core::SystemData().CollectionsAccountNumber = 2;
  const accounts::CashBookEntry onBank = entry(15, 3, 2021, 2, QStringLiteral("E0001"), 15, QStringLiteral("Affitto"));
  accounts::CashBookEntry mirrored = entry(16, 3, 2021, 4, QStringLiteral("U0001"), 3, QStringLiteral("Carburante"));
  mirrored.twin = true;  // the card's account keeps no totals: only the mirror's on the bank are written
  struct Case {
    const char* what;
    FailingSync::Choice fails;
    const accounts::CashBookEntry& entry;
  };
  const Case cases[] = {{"balances", FailingSync::CashBookBalances, onBank},
                        {"counters", FailingSync::JournalCounters, onBank},
                        {"mirror's balances", FailingSync::CashBookBalances, mirrored}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FailingSync failing(c.fails);
    EXPECT_EQ(post(c.entry), QStringLiteral(" \"Banca\""));
    EXPECT_GT(failing.met(), 0);
  }
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Nel salvataggio saldi")));
  EXPECT_TRUE(post(onBank).isEmpty()) << "the disk sound again";
}

TEST_F(CashBookTest, CostCentreCodesFromCategoryTexts) {
  struct Case {
    QString text;
    QString code;
  };
  const Case cases[] = {{QStringLiteral("Cancelleria [12]"), QStringLiteral("UPF12")},
                        {QStringLiteral("Cancelleria [U0102]"), QStringLiteral("U0102")},
                        {QStringLiteral("Cancelleria"), QString()},
                        {QStringLiteral("Cancelleria [123456]"), QString()}};
  for (const Case& c : cases)
    EXPECT_EQ(accounts::CostCentreCodeFromCategoryText(c.text, QStringLiteral("UPF01")), c.code)
        << c.text.toStdString();
  EXPECT_EQ(accounts::CostCentreCodeFromCategoryText(QStringLiteral("[7]"), QString()), QString());
}

TEST_F(CashBookTest, ATaxableAmountSplitByCostCentrePostsOneRecordPerLineWithAnAmount) {
  core::SystemData().CostCentresInCashBook = true;
  documents::DocumentParameters kind;
  kind.DocCashBookCategory = 2;         // the articles' list 3, by CodProd1
  kind.DocCashBookReferenceColumn = 1;  // the first additional column
  masters::Categories().CategoryTableItems[3][4] = QStringLiteral("Cancelleria [12]");
  documents::Document document;
  for (double price : {50.0, 0.0, 0.0}) {
    documents::ARTC line;
    line.REC.CODART = QStringLiteral("PENNE");
    line.REC.QTA1 = 2;
    line.REC.PRZ = price;
    line.REC.CodProd1 = 4;
    line.REC.ColAgg[1] = QStringLiteral("Cantiere 7");
    document.lines.append(line);
  }
  accounts::CashBookEntry e =
      entry(8, 6, 2021, 1, QStringLiteral("UPF01"), 100, QStringLiteral("Fattura N.3 Rossi(Imp)"));
  e.costCentres = true;
  e.document = &document;
  e.split = accounts::CostCentreSplitOf(kind);
  EXPECT_TRUE(post(e).isEmpty());
  EXPECT_EQ(linesOf(QStringLiteral("M0600001.21")),
            QStringList({QString::number(core::PackDate(8, 6, 2021)), QStringLiteral(" 1.00000000000000E+0002"),
                         QStringLiteral("<Cantiere 7> Fattura N.3 Rossi(Imp)"), QStringLiteral("UPF12|1000")}));
  EXPECT_EQ(linesOf(QStringLiteral("SLD00001.21"))[17], QStringLiteral(" 1.00000000000000E+0002"));
}

// A document given as a value splits the amount by its own lines; the session's are not read.
TEST_F(CashBookTest, ACostCentreSplitOfADocumentValueTakesItsLines) {
  documents::FreeDocumentLines();
  documents::ARTC* edited = documents::NewDocumentLine();
  edited->REC.QTA1 = 1;
  edited->REC.PRZ = 999;
  documents::AppendDocumentLine(edited);
  documents::Document document;
  documents::ARTC line;
  line.REC.QTA1 = 4;
  line.REC.PRZ = 10;
  line.REC.CodProd1 = 4;
  document.lines.append(line);
  const QStringList records = costCentreSplitOf(document, 2021, QStringLiteral("Fattura N.4 Rossi"));
  documents::FreeDocumentLines();
  EXPECT_EQ(records,
            QStringList({QString::number(core::PackDate(8, 6, 2021)), QStringLiteral(" 4.00000000000000E+0001"),
                         QStringLiteral("Fattura N.4 Rossi"), QStringLiteral("UPF12|1000")}));
}

// A free sample of a document of 2026 is sold goods, so its share of the amount is posted, though
// the session holds a document of 2018, when such a line was a gift.
TEST_F(CashBookTest, ACostCentreSplitOfADocumentValueTellsAGiftByTheDocumentsYear) {
  core::SystemData().VatOnFreeGoods = true;  // the gift rule, what this test is about
  documents::DocHeader().DAA = 2018;
  documents::Document document;
  document.head().DAA = 2026;
  documents::ARTC line;
  line.REC.DSCR = QStringLiteral("Penne campione OMAGGIO");
  line.REC.QTA1 = 4;
  line.REC.PRZ = 10;
  line.REC.CodProd1 = 4;
  document.lines.append(line);
  EXPECT_EQ(costCentreSplitOf(document, 2026, QStringLiteral("Fattura N.5 Rossi")),
            QStringList({QString::number(core::PackDate(8, 6, 2026)), QStringLiteral(" 4.00000000000000E+0001"),
                         QStringLiteral("Fattura N.5 Rossi"), QStringLiteral("UPF12|1000")}));
}

TEST_F(CashBookTest, SalesPostingSettings) {
  core::SystemData().InvoicePostingAccounts = QStringLiteral("|||||");
  accounts::EnsureSalesPostingSettings();
  EXPECT_EQ(core::SystemData().InvoicePostingAccounts, QStringLiteral("S|04|EIF01|S|05|EIF01|S|06|EIF01|"));
}

}  // namespace
