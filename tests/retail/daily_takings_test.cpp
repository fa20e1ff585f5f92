// The daily takings: the day's payments read back from the cash book, the withdrawal already
// posted or typed, the two postings, and the printed table with its notes.
#include "retail/daily_takings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_posting.h"
#include "accounts/cash_book_store.h"
#include "accounts/journal_counters.h"
#include "core/forms/typed_date_edit.h"
#include "core/help_files.h"
#include "core/letterhead.h"
#include "core/multi_user.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "printing/table_print.h"
#include "printing/table_print_run.h"
#include "retail/forms/daily_takings_form.h"
#include "support/data_folder_test.h"
#include "support/failing_sync.h"
#include "support/form_shots.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"
#include "support/worker_processes.h"

namespace {

// Posts a small cash book for March 2026, then checks the day's figures three ways: from the
// reading function, through the window's fields and buttons, and in the printed notes and PDF.
// Each test starts from the same parameters and five postings made by the fixture, so the expected
// amounts all derive from those. The parameters are one shared object that tests change in place,
// and SetUp resets it before filling it. A posting made through the window is checked by summing
// the cash book again, not by trusting the window's own flag.
class DailyTakingsTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    accounts::LoadJournalCounters(true);
    // The file holds a code and a name for each account, so "Cassa" is account 1 and "Banca"
    // account 2, the numbers used below.
    ASSERT_TRUE(core::WriteTextLines(
        accounts::GetAccountsFileName(),
        {QStringLiteral("C01"), QStringLiteral("Cassa"), QStringLiteral("B02"), QStringLiteral("Banca")}));
    retail::RetailParameters& p = retail::RetailParams();
    // Starting from default values drops whatever an earlier test set in the shared parameters,
    // such as a partial mask.
    p = retail::RetailParameters();
    for (int k = 0; k < 6; ++k) {
      // Only the second payment kind goes to the bank; the other five share the cash account and
      // are told apart by their codes, EV101 to EV106.
      p.RetailPaymentAccounts[k] = k == 1 ? 2 : 1;
      p.RetailPaymentMovementCodes[k] = QStringLiteral("EV10") + QString::number(k + 1);
    }
    p.TakingsAccount = 1;
    p.TakingsIncomeCode = QStringLiteral("E0010");
    p.TakingsWithdrawalCode = QStringLiteral("U0011");
    // One letter per payment kind: only the first counts as the day's cash income, so the 30 under
    // EV103 stays out although it is on the same account.
    p.TakingsIncomeMask = QStringLiteral("SNNNNN");
    // The 14th of March 2026: 120 cash, 45.50 by card (bank account), 30 by debit card; 500 of
    // opening cash posted on the 2nd.
    post(14, 1, QStringLiteral("EV101"), 100);
    post(14, 1, QStringLiteral("EV101"), 20);
    post(14, 2, QStringLiteral("EV102"), 45.5);
    post(14, 1, QStringLiteral("EV103"), 30);
    post(2, 1, QStringLiteral("E0001"), 500);
  }
  void TearDown() override {
    // The installed print callback captures a test's local variables by reference, so it must not
    // outlive that test.
    printing::InstallGridPrintWindow({});
    FormsTest::TearDown();
  }
  static void post(int day, int account, const QString& code, double amount) {
    accounts::CashBookEntry e;
    e.day = day;
    e.month = 3;
    e.year = 2026;
    e.account = account;
    e.code = code;
    e.amount = amount;
    e.description = QStringLiteral("Vendita");
    QString failed;
    accounts::PostCashBookEntry(e, failed);
    // A fatal assertion in a helper leaves only the helper: the test is marked failed but goes on.
    ASSERT_TRUE(failed.isEmpty());
  }
  static QStringList notesFile(QChar ch) {
    QStringList lines;
    core::ReadTextLines(core::GetPrintNotesTempFile(ch), lines);
    return lines;
  }
};

TEST_F(DailyTakingsTest, OnlyTheMaskedKindsCountAsTodaysIncome) {
  const retail::DailyTakings t = retail::ReadDailyTakings(14, 3, 2026, retail::RetailParams());
  EXPECT_DOUBLE_EQ(t.payments[0], 120);
  EXPECT_DOUBLE_EQ(t.payments[1], 45.5);
  EXPECT_DOUBLE_EQ(t.payments[2], 30);
  EXPECT_DOUBLE_EQ(t.total, 195.5);
  EXPECT_DOUBLE_EQ(t.income, 120);
  // The opening balance stops before the day itself: the 150 posted to the cash on the 14th is not
  // in it.
  EXPECT_DOUBLE_EQ(t.openingBalance, 500 + 0);
  EXPECT_FALSE(t.partialShown);
  EXPECT_FALSE(t.withdrawalPosted);
  // A lower-case letter selects too and a mask may be shorter than the six kinds: 120 + 30 = 150,
  // with the 45.50 left out.
  EXPECT_DOUBLE_EQ(retail::SumByMask(t.payments, QStringLiteral("sNS")), 150);

  // No takings account: no opening cash, no withdrawal and no posting offered.
  retail::RetailParameters none = retail::RetailParams();
  // This changes a copy, so the shared parameters keep their account.
  none.TakingsAccount = 0;
  const retail::DailyTakings n = retail::ReadDailyTakings(14, 3, 2026, none);
  EXPECT_EQ(n.openingBalance, 0);
  EXPECT_FALSE(retail::TakingsPostingOffered(QStringLiteral("10"), true, none));
}

TEST_F(DailyTakingsTest, TypingZeroOffersThePostingAndAPostedWithdrawalIsLocked) {
  retail::TFormRpCorr form;
  form.prepare(QDate(2026, 3, 14));
  EXPECT_EQ(form.IncassoOdierno->text(), QStringLiteral("120,00"));
  EXPECT_EQ(form.TotaleIncassi->text(), QStringLiteral("195,50"));
  EXPECT_EQ(form.SaldoIniziale->text(), QStringLiteral("500,00"));
  // The second payment kind stands in row 2, one row further down than its index in the payments.
  EXPECT_EQ(form.Grid->item(2, 1)->text(), QStringLiteral("45,50"));
  EXPECT_TRUE(form.Prelievo->isEnabled());
  // The form is never shown in this test, so isVisible() would be false for every child;
  // isHidden() tells what the form itself decided.
  EXPECT_TRUE(form.Registra->isHidden());
  EXPECT_TRUE(form.Visualizza->isHidden());
  EXPECT_TRUE(form.Parziale->isHidden());

  // A typed 0 counts as an answer, unlike a box left empty: what remains is 500 + 120 - 0 = 620.
  form.Prelievo->setText(QStringLiteral("0"));
  EXPECT_FALSE(form.Registra->isHidden());
  EXPECT_EQ(form.Restano->text(), QStringLiteral("620,00"));
  form.RegistraClick();
  EXPECT_TRUE(form.posted);
  EXPECT_DOUBLE_EQ(accounts::SumPostingsOfDay(14, 3, 2026, 1, QStringLiteral("E0010")), 120);
  EXPECT_EQ(accounts::SumPostingsOfDay(14, 3, 2026, 1, QStringLiteral("U0011")), 0);
  // A sum of 0 cannot tell a posting of 0 from none at all. This flag can, but it belongs to the
  // latest sum, so it must be read right after the withdrawal's.
  EXPECT_TRUE(accounts::CashBookStore().DayPostingsFound);

  // Reopened on the same day: the withdrawal of 0 is there, so the box is locked.
  form.prepare(QDate(2026, 3, 14));
  EXPECT_FALSE(form.Prelievo->isEnabled());
  EXPECT_TRUE(form.Registra->isHidden());

  // Another day whose withdrawal of 80 was posted shows it locked; the date change offers "Visualizza".
  post(13, 1, QStringLiteral("U0011"), 80);
  // Changing the date only offers the button; the figures of the new day are checked after
  // Refresh().
  form.Data->setDate(QDate(2026, 3, 13));
  EXPECT_FALSE(form.Visualizza->isHidden());
  form.Refresh();
  EXPECT_EQ(form.Prelievo->text(), QStringLiteral("80,00"));
  EXPECT_FALSE(form.Prelievo->isEnabled());
  EXPECT_TRUE(form.Registra->isHidden());
}

// "Registra Incasso e Prelievo" that cannot write one of its two postings writes neither: the
// window says which failed and stays open with the day to post whole, and posting it again
// writes each once. The income refused at its lock question ("No": another station writes the
// cash's month), then the withdrawal's month totals not written (a failing disk) after the
// income was: the income is put back.
TEST_F(DailyTakingsTest, APostingThatFailedIsToldAndTheDayStaysToPost) {
  testing_support::JoinSharedStations(1, 2);
  ASSERT_TRUE(core::CreateInfoMuFile());
  retail::TFormRpCorr form;
  form.prepare(QDate(2026, 3, 14));
  // Keys go to the widget holding the focus, so the window has to be shown and active before the
  // click and the typing.
  form.show();
  QApplication::setActiveWindow(&form);
  QTest::mouseClick(form.Prelievo, Qt::LeftButton);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
  ASSERT_FALSE(form.Registra->isHidden());
  const auto postedOfDay = [](const char* code) {
    return accounts::SumPostingsOfDay(14, 3, 2026, 1, QString::fromLatin1(code));
  };
  // This must be the very name the posting locks, otherwise the other station would not hold it
  // up.
  const QString month = QStringLiteral("M0300001.26");
  ASSERT_TRUE(testing_support::WorkOnAnotherStation([&] { core::LockNamedArchive(month); }));
  // The click runs the whole posting before it returns, so the answer has to be queued beforehand.
  port.answerNext(2);  // "Riprovare": No
  QTest::mouseClick(form.Registra, Qt::LeftButton);
  // Released at once, so that the later attempts meet no lock.
  ASSERT_TRUE(testing_support::WorkOnAnotherStation([&] { core::SetNamedLock(month, false); }));
  EXPECT_FALSE(form.posted);
  EXPECT_TRUE(form.isVisible()) << "the window stays open";
  EXPECT_EQ(port.messageTexts().value(0).toStdString(),
            "Errore: §§§ Nell'aggiornamento della Prima Nota [conti: \"Cassa\"] non è stato registrato \"Incasso "
            "Odierno\" del 14/03/2026: né l'incasso né il prelievo sono stati registrati. Esegui successivamente la "
            "registrazione con \"Registra Incasso e Prelievo\"");
  EXPECT_EQ(postedOfDay("E0010"), 0);
  EXPECT_EQ(postedOfDay("U0011"), 0);
  EXPECT_TRUE(form.Prelievo->isEnabled());
  EXPECT_EQ(form.Prelievo->text(), QStringLiteral("100")) << "what the user typed stays";
  EXPECT_FALSE(form.Registra->isHidden());

  {
    int balancesWritten = 0;
    // The counter advances only for writes of balances, because && skips it for other bytes. The
    // first such write is the income's and succeeds, the second is the withdrawal's and fails;
    // those that put the income back come later and succeed. The failure ends with this block.
    const testing_support::FailingSync disk([&](const QByteArray& bytes) {
      return testing_support::FailingSync::CashBookBalances(bytes) && ++balancesWritten == 2;
    });
    port.clear();
    QTest::mouseClick(form.Registra, Qt::LeftButton);
    EXPECT_EQ(disk.met(), 1);
  }
  EXPECT_FALSE(form.posted);
  // Two messages are expected: the storage error first, the window's own summary last.
  EXPECT_TRUE(port.messageTexts().value(0).startsWith(QStringLiteral("Errore: Nel salvataggio saldi ")));
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("non è stato registrato \"Prelievo Odierno\"")))
      << port.messageTexts().join(u'|').toStdString();
  EXPECT_EQ(postedOfDay("E0010"), 0) << "the income put back";
  EXPECT_EQ(postedOfDay("U0011"), 0);
  EXPECT_FALSE(form.Registra->isHidden());

  port.clear();
  QTest::mouseClick(form.Registra, Qt::LeftButton);
  EXPECT_TRUE(form.posted);
  EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'|').toStdString();
  // Exactly 120, not 240: the income undone in the failed attempt is not counted twice.
  EXPECT_DOUBLE_EQ(postedOfDay("E0010"), 120);
  EXPECT_DOUBLE_EQ(postedOfDay("U0011"), 100);
  form.prepare(QDate(2026, 3, 14));
  EXPECT_FALSE(form.Prelievo->isEnabled());
  EXPECT_TRUE(form.Registra->isHidden()) << "posted: nothing more to post";
}

TEST_F(DailyTakingsTest, PrintWritesTheNotesAndTheTableReadsBackFromThePdf) {
  core::Letterhead().UserDataLines[0] = QStringLiteral("Ferramenta Rossi s.r.l.");
  // The first two kinds make the partial: 120 + 45.50 = 165.50.
  retail::RetailParams().TakingsPartialMask = QStringLiteral("SSNNNN");
  const QString pdf = core::WorkingFolders().ExchangeFolder.file(QStringLiteral("incassi.pdf"));
  // Stands in for the print window: StampaClick() calls it with the finished table and request,
  // and it writes the PDF straight away.
  printing::InstallGridPrintWindow([&](const QAbstractItemModel& grid, printing::GridPrintRequest& request,
                                       printing::TablePrintWindowValues& window) {
    ASSERT_TRUE(printing::MakeTablePdf(printing::BuildTablePrintJob(grid, request, window, *request.columnMask), pdf));
  });
  retail::TFormRpCorr form;
  form.prepare(QDate(2026, 3, 14));
  form.Prelievo->setText(QStringLiteral("100"));
  form.StampaClick();

  EXPECT_EQ(notesFile(u'1'), QStringList({QString(), QStringLiteral("Ferramenta Rossi s.r.l."), QStringLiteral(" ")}));
  // The withdrawal is printed as typed, "100", while the remainder is computed and formatted: 500
  // + 120 - 100 = 520,00.
  EXPECT_EQ(notesFile(u'2'),
            QStringList({QStringLiteral("Totale Incassi: 195,50"), QStringLiteral(" Parziale: 165,50"),
                         QStringLiteral(" "), QStringLiteral("  Cassa contanti "),
                         QStringLiteral(" Saldo Iniziale: 500,00"), QStringLiteral(" Incasso odierno: 120,00"),
                         QStringLiteral(" Prelievo: 100"), QStringLiteral(" Restano: 520,00")}));
  // Only the checks below need the tool, so the notes are compared before it is asked for.
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  const QString text = testing_support::PdfPageTexts(pdf).join(u'\n');
  // Both sides are simplified because text extracted from a PDF can differ in spaces and line
  // breaks.
  for (const char* expected : {"Riepilogo Incassi del 14/03/2026", "Pagamento", "Totale", "Contanti",
                               "Totale Incassi: 195,50", "Saldo Iniziale: 500,00"})
    EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(expected).simplified())) << expected << "\n"
                                                                                      << text.toStdString();
}

TEST_F(DailyTakingsTest, WindowShot) {
  // With a partial mask and a typed withdrawal, the picture includes the partial and the posting
  // button, which stay hidden otherwise.
  retail::RetailParams().TakingsPartialMask = QStringLiteral("SSNNNN");
  retail::TFormRpCorr form;
  form.prepare(QDate(2026, 3, 14));
  form.Prelievo->setText(QStringLiteral("100,00"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRpCorr")));
}

}  // namespace
