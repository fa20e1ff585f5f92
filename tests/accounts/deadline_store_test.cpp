// The deadline ledgers: the ledger list, the layouts read and written, a document's
// instalments appended and removed, and a ledger that cannot be read never overwritten.
#include "accounts/deadline_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

#include "accounts/accounts_services.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "documents/document_parameters_state.h"
#include "support/data_folder_test.h"
#include "support/logged_user.h"

namespace {

// The tests look at a ledger from two sides, as a file on disk through linesOf and bytesOf and as
// records in the store through load, because many rules concern what the file keeps while the
// records in memory change.
class DeadlineStoreTest : public testing_support::DataFolderTest {
 protected:
  static QString ledger(int n) { return accounts::DeadlineLedgerPath(n); }
  // Returns void because the ASSERT macros need it; a failed write marks the test as failed but
  // leaves only this helper, so the calling test still runs on.
  static void writeLines(const QString& path, const QStringList& lines) {
    ASSERT_TRUE(core::WriteTextLines(path, lines));
  }
  static QStringList linesOf(const QString& path) {
    QStringList lines;
    core::ReadTextLines(path, lines);
    return lines;
  }
  // Raw bytes keep the line endings, which a comparison by lines would not show: the default list
  // is expected with CRLF, while a list already there must keep its bare LF.
  static QByteArray bytesOf(const QString& path) {
    QByteArray bytes;
    core::ReadFileBytes(path, bytes);
    return bytes;
  }
  // The ledger number has to be set first, since loading takes no argument, and it stays current
  // for a later SaveDeadlineList. The load's result is dropped, so a test about a refused load
  // calls LoadDeadlineList itself. The returned list is a copy: changing it does not change what
  // gets saved.
  static QList<accounts::RecGSCA> load(int n) {
    accounts::SetCurrentLedger(n);
    accounts::LoadDeadlineList();
    return accounts::DeadlineStore().DeadlineList;
  }
  // The text is a count followed by a date and an amount for each instalment, all split by bars.
  // The space after the party's name is deliberate, as the descriptions must come out without it,
  // and schedule 7 is there to show that an issued document ignores it.
  static accounts::DocumentDeadlines invoice(const QString& text) {
    accounts::DocumentDeadlines d;
    d.deadlinesText = text;
    d.partyText = QStringLiteral("Ferramenta Rossi ");
    d.numberText = QStringLiteral("15");
    d.day = 31;
    d.month = 1;
    d.year = 2021;
    d.issued = true;
    d.schedule = 7;
    return d;
  }
};

// A user who may only look at the deadlines reads the default ledgers of a new folder, and the
// folder stays as it was.
TEST_F(DeadlineStoreTest, AReadOnlyUserReadsTheDefaultLedgersWithoutWritingThem) {
  testing_support::LogInUserWith({}, 'N');
  accounts::LoadDeadlineCodes();
  // The descriptions below therefore come from the defaults held in memory, not from a file this
  // load has just created.
  EXPECT_FALSE(QFile::exists(core::WorkingFolders().DeadlinesFolder.file(QStringLiteral("GSCACODS.DAT"))));
  EXPECT_EQ(accounts::GetDeadlineCodeDescription(2), QStringLiteral("Fornitori"));
  EXPECT_EQ(accounts::GetDeadlineCodeDescription(4), QStringLiteral("Ritenute d'acconto"));
}

TEST_F(DeadlineStoreTest, ANewFolderGetsTheDefaultLedgersAndAnExistingListIsKept) {
  const QString path = core::WorkingFolders().DeadlinesFolder.file(QStringLiteral("GSCACODS.DAT"));
  accounts::LoadDeadlineCodes();
  // The default list has no layout mark: each ledger is just a number line and a name line.
  EXPECT_EQ(bytesOf(path), QByteArray("1\r\nClienti\r\n2\r\nFornitori\r\n4\r\nRitenute d'acconto\r\n"));
  EXPECT_EQ(accounts::GetDeadlineCodeDescription(2), QStringLiteral("Fornitori"));
  // Number 3 is not among the defaults 1, 2 and 4, and an unknown number gives an empty
  // description, not an error.
  EXPECT_EQ(accounts::GetDeadlineCodeDescription(3), QString());
  // The document parameters' default ledger of the withholding tax's deadlines.
  EXPECT_EQ(accounts::GetDeadlineCodeDescription(documents::DocumentParameters{}.DocWithholdingDeadlineCode),
            QStringLiteral("Ritenute d'acconto"));

  // A list with the mark 312 has six lines for each ledger: number, name, notice flag, days
  // before, days after and user. The LF endings differ from the CRLF of the defaults, so even a
  // rewrite with the same values would show in the bytes.
  const QByteArray own("312\n5\nRitenute\n1\n3\n4\n2\n");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(own);
  f.close();
  accounts::LoadDeadlineCodes();
  // Loading replaces the three defaults read earlier; it does not add to them.
  ASSERT_EQ(accounts::DeadlineStore().DeadlineCodeList.size(), 1);
  const accounts::CodS& c = accounts::DeadlineStore().DeadlineCodeList[0];
  EXPECT_EQ(c.Codice, 5);
  EXPECT_EQ(c.Descr, QStringLiteral("Ritenute"));
  EXPECT_TRUE(c.AvvisoOk);
  EXPECT_EQ(c.ggPrima, 3);
  EXPECT_EQ(c.ggDopo, 4);
  EXPECT_EQ(c.Utente, 2);
  EXPECT_EQ(bytesOf(path), own);  // byte for byte
}

TEST_F(DeadlineStoreTest, AnInvoiceWithCodeThreeWritesThreeDeadlinesToTheClientsLedger) {
  int count = 0;
  QString amount, dates;
  // The amount comes back once for all the instalments, 33,33 for 100 over three, so the text
  // built below gives the last one 33,34 to make the total exact: 33,33 + 33,33 + 33,34 = 100.
  accounts::ComputeInstalmentDates(31, 1, 2021, 3, 100, count, amount, false, dates);
  const QStringList due = dates.trimmed().split(QLatin1Char(' '));
  QString text = QStringLiteral("3|");
  for (int i = 0; i < 3; ++i)
    text += due[i] + QLatin1Char('|') + (i < 2 ? amount : QStringLiteral("33,34")) + QLatin1Char('|');
  EXPECT_TRUE(accounts::AppendDocumentDeadlines(invoice(text)));
  EXPECT_FALSE(QFile::exists(ledger(7)));  // issued documents go to ledger 1 whatever the schedule
  const QStringList lines = linesOf(ledger(1));
  // One line for the layout mark 311, then nine for each deadline, so 28 in all.
  ASSERT_EQ(lines.size(), 1 + 3 * 9);
  EXPECT_EQ(lines[0], QStringLiteral("311"));
  // The due date takes three lines, and the 31st of January falls back to the 28th of February.
  // The amount is written in exponent form with a leading space and a four-digit exponent, and the
  // paid flag is a single space when unpaid.
  EXPECT_EQ(lines.mid(1, 9),
            QStringList({QStringLiteral("28"), QStringLiteral("2"), QStringLiteral("2021"),
                         QStringLiteral(" 3.33300000000000E+0001"),
                         QStringLiteral("1/3 F 15 del 31/01/2021 Ferramenta Rossi"), QStringLiteral("E.15"),
                         QStringLiteral(" "), QStringLiteral("0"), QString()}));
  const QList<accounts::RecGSCA> list = load(1);
  ASSERT_EQ(list.size(), 3);
  EXPECT_DOUBLE_EQ(list[2].IMPORTO, 33.34);
  EXPECT_EQ(list[2].SM, 4);
  EXPECT_EQ(list[2].Annotz, QStringLiteral("3/3 F 15 del 31/01/2021 Ferramenta Rossi"));
}

TEST_F(DeadlineStoreTest, CreditNotesNamesFirstRibaTypesAndSkippedInstalments) {
  core::SystemData().DeadlineNameFirst = true;
  core::SystemData().RibaDataInDeadlines = true;
  // The second instalment has an amount but no date, so it is skipped; the count stays 3, and the
  // two that remain are numbered 1/3 and 3/3.
  accounts::DocumentDeadlines d = invoice(QStringLiteral("3|28/02/2021|10,00||10,00|30/04/2021|10,00|"));
  d.sign = -1;
  EXPECT_TRUE(accounts::AppendDocumentDeadlines(d));
  const QList<accounts::RecGSCA> list = load(1);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].IMPORTO, -10);
  EXPECT_EQ(list[0].Annotz, QStringLiteral("Ferramenta Rossi - 1/3 F 15 del 31/01/2021"));
  // With the RiBa option on, the type tells a part payment from the closing one, in place of the
  // document's number seen in E.15.
  EXPECT_EQ(list[0].TIPOSC, QStringLiteral("ACC."));
  EXPECT_EQ(list[1].Annotz, QStringLiteral("Ferramenta Rossi - 3/3 F 15 del 31/01/2021"));  // keeps its index
  EXPECT_EQ(list[1].TIPOSC, QStringLiteral("SALDO"));

  // Typed instalments, as "Riporta Scadenze" posts them: numbered in their order, each paid or not.
  d.sign = 1;
  EXPECT_TRUE(accounts::AppendDocumentInstalmentRows({.partyName = QStringLiteral("Bianchi"),
                                                      .documentNumber = QStringLiteral("9"),
                                                      .day = 2,
                                                      .month = 3,
                                                      .year = 2021,
                                                      .issued = true},
                                                     {{31, 3, 2021, 12.5, true}, {30, 4, 2021, -7.5, false}}));
  const QList<accounts::RecGSCA> after = load(1);
  ASSERT_EQ(after.size(), 4);
  // Looked up by amount because loading sorts by date, which puts the new rows among the earlier
  // ones: 31/03 falls between 28/02 and 30/04. Both amounts are exact in binary, so comparing with
  // == holds after the trip through text.
  const auto single =
      std::find_if(after.begin(), after.end(), [](const accounts::RecGSCA& r) { return r.IMPORTO == -7.5; });
  // Stops the test before the end iterator would be dereferenced.
  ASSERT_NE(single, after.end());
  EXPECT_EQ(single->Annotz, QStringLiteral("Bianchi - 2/2 F 9 del 02/03/2021"));
  EXPECT_EQ(single->TIPOSC, QStringLiteral("SALDO"));
  EXPECT_EQ(single->Pagato, QLatin1Char(' '));
  const auto first =
      std::find_if(after.begin(), after.end(), [](const accounts::RecGSCA& r) { return r.IMPORTO == 12.5; });
  ASSERT_NE(first, after.end());
  EXPECT_EQ(first->Pagato, QLatin1Char('P'));

  // Nothing to post: true and no file.
  d.issued = false;
  d.schedule = 4;
  d.deadlinesText.clear();
  EXPECT_TRUE(accounts::AppendDocumentDeadlines(d));
  EXPECT_FALSE(QFile::exists(ledger(4)));
}

TEST_F(DeadlineStoreTest, OlderLayoutsLoadAndSaveInTheCurrentOne) {
  // Under the mark 333 a record has seven lines and ends at the paid flag, so the payment date has
  // to load as 0.
  writeLines(ledger(2), {QStringLiteral("333"), QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2021"),
                         QStringLiteral("125"), QStringLiteral("Affitto"), QStringLiteral("R.7"), QStringLiteral("P")});
  QList<accounts::RecGSCA> list = load(2);
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].DataPag, 0);
  EXPECT_EQ(list[0].Pagato, QLatin1Char('P'));
  // Saving rewrites the whole ledger under the mark 311, turning the plain 125 into exponent form,
  // and the earlier file stays beside it with the extension Old.
  EXPECT_TRUE(accounts::SaveDeadlineList());
  EXPECT_EQ(linesOf(ledger(2)).first(), QStringLiteral("311"));
  EXPECT_EQ(linesOf(ledger(2))[4], QStringLiteral(" 1.25000000000000E+0002"));
  EXPECT_TRUE(QFile::exists(core::WorkingFolders().DeadlinesFolder.file(QStringLiteral("GSCA0002.Old"))));

  // Unmarked, with the extended records from the "#<+>#" field on.
  writeLines(ledger(3), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2020"), QStringLiteral("10"),
                         QStringLiteral("Primo"), QStringLiteral("E.1  resto"), QStringLiteral(" "),
                         QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2020"), QStringLiteral("20"),
                         QStringLiteral("Secondo"), QStringLiteral("#<+>#"), QStringLiteral("E.2"), QStringLiteral("P"),
                         QStringLiteral("riga uno"), QStringLiteral("riga due")});
  list = load(3);
  ASSERT_EQ(list.size(), 2);
  // The type is cut to five characters and not trimmed, so "E.1  resto" keeps its two spaces.
  EXPECT_EQ(list[0].TIPOSC, QStringLiteral("E.1  "));
  EXPECT_EQ(list[1].TIPOSC, QStringLiteral("E.2"));
  // The two lines that follow the paid flag in an extended record are joined to the description
  // with spaces.
  EXPECT_EQ(list[1].Annotz, QStringLiteral("Secondo riga uno riga due"));
}

// A loaded ledger runs by date, then by description as the lists order texts (capitals, letters
// and digits only); deadlines equal on both keep the ledger's order.
TEST_F(DeadlineStoreTest, DeadlinesOfOneDateFollowTheirDescriptionsAndEqualOnesKeepTheirOrder) {
  // Compared as capitals, letters and digits, "BIANCHI F-2" and "bianchi F 2" both become
  // BIANCHIF2 and stay in written order. B1ROSSI precedes them because digits sort before letters,
  // and BIANCHISPAF3 follows because S comes after F. Zeta leads only through its earlier day.
  const struct {
    int day;
    const char* description;
  } written[] = {{31, "Verdi Impianti F 7"}, {31, "BIANCHI F-2"}, {15, "Zeta Srl F 1"},
                 {31, "Bianchi S.p.A. F 3"}, {31, "bianchi F 2"}, {31, "B.1 Rossi"}};
  QStringList lines{QStringLiteral("311")};
  for (const auto& w : written)
    lines << QString::number(w.day) << QStringLiteral("1") << QStringLiteral("2027")
          << QStringLiteral(" 1.00000000000000E+0002") << QString::fromUtf8(w.description) << QStringLiteral("R.1")
          << QStringLiteral(" ") << QStringLiteral("0") << QString();
  writeLines(ledger(6), lines);
  QStringList order;
  for (const accounts::RecGSCA& d : load(6)) order << d.Annotz;
  EXPECT_EQ(order, QStringList({QStringLiteral("Zeta Srl F 1"), QStringLiteral("B.1 Rossi"),
                                QStringLiteral("BIANCHI F-2"), QStringLiteral("bianchi F 2"),
                                QStringLiteral("Bianchi S.p.A. F 3"), QStringLiteral("Verdi Impianti F 7")}));
}

TEST_F(DeadlineStoreTest, AnnualDeadlinesRollForwardAndEmptyListsDeleteTheLedger) {
  writeLines(ledger(5), {QStringLiteral("311"), QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("2019"),
                         QStringLiteral("50"), QStringLiteral("Assicurazione"), QStringLiteral("ANNUALE"),
                         QStringLiteral("P"), QStringLiteral("0"), QString()});
  QList<accounts::RecGSCA> list = load(5);
  ASSERT_EQ(list.size(), 1);
  // A yearly deadline paid in 2019 moves straight to the current year, not to 2020, and becomes
  // unpaid again.
  EXPECT_EQ(list[0].SA, core::TodayYear());
  EXPECT_EQ(list[0].Pagato, QLatin1Char(' '));

  // Changed in the store itself, because the local list is a copy. A deadline with a blank
  // description is left out on saving, yet the list is not empty, so the file remains with its
  // mark alone; only an empty list deletes it.
  accounts::DeadlineStore().DeadlineList[0].Annotz = QStringLiteral("  ");
  EXPECT_TRUE(accounts::SaveDeadlineList());
  EXPECT_EQ(linesOf(ledger(5)), QStringList({QStringLiteral("311")}));
  accounts::FreeDeadlineList();
  EXPECT_TRUE(accounts::SaveDeadlineList());
  EXPECT_FALSE(QFile::exists(ledger(5)));
}

TEST_F(DeadlineStoreTest, RemovingADocumentsDeadlines) {
  EXPECT_TRUE(accounts::AppendDocumentDeadlines(invoice(QStringLiteral("2|28/02/2021|5|31/03/2021|5|"))));
  accounts::DocumentDeadlines other = invoice(QStringLiteral("1|28/02/2021|7|"));
  other.numberText = QStringLiteral("16");
  EXPECT_TRUE(accounts::AppendDocumentDeadlines(other));
  // The reference does match a document here, but an empty party name must match nothing, or the
  // deadlines of any party with that number could be removed.
  EXPECT_EQ(accounts::RemoveLedgerDeadlines(1, QString(),
                                            accounts::FormatDocumentReference(QStringLiteral("15"), 31, 1, 2021)),
            documents::TakenBack::NotFound);
  // The party is matched without regard to case. Both instalments of document 15 go, while number
  // 16 of the same party and date stays.
  accounts::RemoveDocumentDeadlines(1, QStringLiteral("ferramenta rossi"),
                                    accounts::FormatDocumentReference(QStringLiteral("15"), 31, 1, 2021));
  const QList<accounts::RecGSCA> list = load(1);
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].TIPOSC, QStringLiteral("E.16"));
}

TEST_F(DeadlineStoreTest, ALedgerThatCannotBeReadIsNeverWrittenOrDeleted) {
  // The mark is valid, but a word stands where the month number belongs and the record breaks off
  // after the year.
  const QStringList damaged = {QStringLiteral("311"), QStringLiteral("1"), QStringLiteral("due"),
                               QStringLiteral("2021")};
  writeLines(ledger(1), damaged);
  const QByteArray before = bytesOf(ledger(1));
  accounts::SetCurrentLedger(1);
  EXPECT_FALSE(accounts::LoadDeadlineList());
  // After a refused load the list in memory does not stand for the file, so saving it would
  // replace or delete deadlines that were never read.
  EXPECT_FALSE(accounts::SaveDeadlineList());
  // Failed is kept apart from NotFound, so a caller can tell an unreadable ledger from one without
  // the document.
  EXPECT_EQ(accounts::RemoveLedgerDeadlines(1, QStringLiteral("Rossi"), QStringLiteral(" F 15")),
            documents::TakenBack::Failed);
  EXPECT_EQ(bytesOf(ledger(1)), before);
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("GSCA0001.DAT")));
}

}  // namespace
