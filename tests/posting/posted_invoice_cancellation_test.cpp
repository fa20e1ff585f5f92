// "Cancella solo gli aggiornamenti" of an invoice the print-and-post run posted: the cancellation
// finds the invoice's cash-book lines by what the posting wrote for it (its description, the rows
// its posting used), so none is left and posting it again puts each line there once; a
// cancellation that finds none says so.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <functional>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "core/text_file.h"
#include "documents/document_totals.h"
#include "documents/documents_maintenance.h"
#include "documents/documents_services.h"
#include "documents/forms/invoice_cancellation_form.h"
#include "documents/posting_cancellation.h"
#include "entry/purchase_posting.h"
#include "print_post_fixture.h"
#include "support/modal_script.h"

using namespace posting;

namespace posted_invoice_cancellation_test {

class PostedInvoiceCancellationTest : public print_post_fixture::PrintPostRunTest {
 protected:
  // "Cancella solo gli aggiornamenti" as its window comes up on invoice n: a box ticked for each
  // target the invoice is posted to, the cash-book rows the window shows for it.
  static void CancelPostings(int n, bool cashBook = false) {
    const documents::CancellationDocumentInfo info = documents::ReadCancellationDocument(1, 0, 2026, n);
    const quint8 posted = info.postedState;
    documents::CancelInvoiceAndPostings({.kind = 1,
                                         .series = 0,
                                         .year = 2026,
                                         .number = n,
                                         .postingsOnly = true,
                                         .warehouse = (posted & kPostedWarehouseBit) != 0,
                                         .statement = (posted & kPostedStatementBit) != 0,
                                         .cashBook = cashBook || (posted & kPostedCashBookBit) != 0,
                                         .deadlines = (posted & kPostedDeadlinesBit) != 0,
                                         .rows = documents::ParseCashBookPostingRows(info.postingSettings, true)});
  }
  // The lines of accounts 1, 4, 5 and 6 in the month and each account's income of that month.
  static QStringList CashBook(int month, double& income) {
    QStringList lines;
    income = 0;
    for (int account : {1, 4, 5, 6}) {
      for (const accounts::PostingEntry& e : Postings(account, month))
        lines << QString::number(account) + QLatin1Char(' ') + e.description + QLatin1Char(' ') +
                     QString::number(e.amount);
      if (accounts::LoadBalances(accounts::ActiveAccountCode(), 2026))
        income += accounts::CashBookStore().MonthIncome[month];
    }
    return lines;
  }
};

// A plain invoice, one under split payment (its VAT posted and taken back), and one posted with
// the taxable amount on another account on the "Prima Nota" page: each posted, its postings
// cancelled (nothing of it left in the cash book, its totals with it), then posted again: each line
// once.
TEST_F(PostedInvoiceCancellationTest, OnlyThePostingsGoWithEveryCashBookLineAndPostingAgainPostsEachOnce) {
  struct Case {
    const char* name;
    std::function<void(documents::Rec_TestFatt2v&)> amounts;
    int taxableAccount;
    int lines;
  };
  const Case cases[] = {
      {"plain", {}, 4, 3},
      {"split payment", [](documents::Rec_TestFatt2v& h) { h.SplitPaymentOk = true; }, 4, 4},
      {"taxable on account 5", {}, 5, 3},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int month = 3 + ++n;  // each invoice in a month of its own
    // Its totals those of its lines, as the cancellation saves them again.
    SaveInvoice(n, 10, month, 1, [&c] {
      if (c.amounts) c.amounts(documents::DocHeader());
      documents::RecalculateDocumentTotals();
    });
    const auto post = [&] {
      OpenRun();
      PrintPost().choices.cashBookLines[entry::kFrameTaxable].account = c.taxableAccount;
      Select(n, n);
      PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
      EXPECT_TRUE(PrintPost().ShownFailures.isEmpty()) << PrintPost().ShownFailures.join('|').toStdString();
      EXPECT_EQ(StoredKey(n).ScaricatoMag, 14);
    };
    post();
    double income = 0;
    const QStringList posted = CashBook(month, income);
    ASSERT_EQ(posted.size(), c.lines) << posted.join('|').toStdString();
    for (const QString& line : posted)
      EXPECT_TRUE(line.contains(QStringLiteral("F.0%1 di Rossi Forniture S.r.l.").arg(n))) << line.toStdString();
    const double postedIncome = income;
    EXPECT_GT(postedIncome, 0);

    port.clear();
    CancelPostings(n);
    EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Cancellazione degli aggiornamenti terminata")});
    EXPECT_EQ(StoredKey(n).ScaricatoMag, 0);
    EXPECT_EQ(CashBook(month, income), QStringList{});
    EXPECT_DOUBLE_EQ(income, 0);
    EXPECT_EQ(Statement().size(), n - 1);
    EXPECT_EQ(Deadlines(), n - 1);

    post();
    EXPECT_EQ(CashBook(month, income), posted);
    EXPECT_DOUBLE_EQ(income, postedIncome);
    EXPECT_EQ(Statement().size(), n);
    EXPECT_EQ(Deadlines(), n);
  }
}

// The cash book asked to give back lines the invoice has not there (cancelled already, the box
// ticked by hand): the user is told none was found, naming the invoice, and the other invoice's
// lines stay.
TEST_F(PostedInvoiceCancellationTest, NoCashBookLineFoundIsToldAndTakesNothingElse) {
  SaveInvoice(1);
  SaveInvoice(2);
  OpenRun();
  Select(1, 2);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  CancelPostings(1);
  double income = 0;
  const QStringList left = CashBook(12, income);
  ASSERT_EQ(left.size(), 3);

  port.clear();
  port.answerNext(1);  // "non contabilizzato. Confermi l'eliminazione della contabilizzazione"
  CancelPostings(1, true);
  ASSERT_EQ(port.boxes().size(), 3) << port.messageTexts().join('|').toStdString();
  EXPECT_EQ(port.boxes()[1].text, QStringLiteral("Attenzione: Prima Nota non trovata: nessuna registrazione di "
                                                 "F.01 di Rossi Forniture S.r.l. del 12/12/2026 sui conti indicati"));
  EXPECT_EQ(port.boxes()[2].text, QStringLiteral("Cancellazione degli aggiornamenti terminata"));
  EXPECT_EQ(CashBook(12, income), left);
}

// Posted to the cash book with the taxable amount on account 5, then to the statement alone with
// the "Prima Nota" page back on account 4: the invoice keeps the rows its cash book was posted
// with, so the cancellation finds every line.
TEST_F(PostedInvoiceCancellationTest, APostingThatLeavesTheCashBookKeepsTheRowsItWasPostedWith) {
  SaveInvoice(1, 12, 12, 1, [] { documents::RecalculateDocumentTotals(); });
  OpenRun();
  PrintPost().choices.statement = PrintPost().choices.deadlines = false;
  PrintPost().choices.cashBookLines[entry::kFrameTaxable].account = 5;
  Select(1, 1);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  OpenRun();
  PrintPost().choices.cashBook = PrintPost().choices.deadlines = false;
  Select(1, 1);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  ASSERT_EQ(StoredKey(1).ScaricatoMag, kPostedCashBookBit | kPostedStatementBit);
  double income = 0;
  ASSERT_EQ(CashBook(12, income).size(), 3);
  port.clear();
  CancelPostings(1);
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Cancellazione degli aggiornamenti terminata")});
  EXPECT_EQ(CashBook(12, income), QStringList{});
  EXPECT_TRUE(Statement().isEmpty());
}

// Some of the invoice's lines gone from the cash book by hand (account 6's month emptied): the
// others are taken back, and no box says none was found.
TEST_F(PostedInvoiceCancellationTest, SomeLinesFoundTakeNoNotFoundBox) {
  SaveInvoice(1, 12, 12, 1, [] { documents::RecalculateDocumentTotals(); });
  OpenRun();
  Select(1, 1);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  accounts::ActivateAccountNumber(6, true);
  ASSERT_TRUE(QFile::remove(accounts::GetPostingFileName(12, 2026)));
  port.clear();
  CancelPostings(1);
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Cancellazione degli aggiornamenti terminata")});
  double income = 0;
  EXPECT_EQ(CashBook(12, income), QStringList{});
}

// "Cancella solo gli aggiornamenti" from its window, on an invoice posted to accounts 04, 01 (its
// VAT) and 06, whose accounts 01 and 06 have been hidden since: the rows show 04 in the list and 01
// and 06 as their numbers, and every line is taken back. A row whose account is cleared first would
// find none of its lines: the window says so and takes nothing back.
TEST_F(PostedInvoiceCancellationTest, TheCancelWindowTakesBackFromTheAccountsPostedOnAHiddenOneToo) {
  SaveInvoice(1, 12, 12, 1, [] { documents::RecalculateDocumentTotals(); });
  OpenRun();
  PrintPost().choices.cashBookLines[entry::kFrameVat].account = 1;
  Select(1, 1);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  double income = 0;
  ASSERT_EQ(CashBook(12, income).size(), 3);
  QStringList accounts;
  ASSERT_TRUE(core::ReadTextLines(accounts::GetAccountsFileName(), accounts));
  for (const int account : {1, 6}) {  // each account's kind and number, then its name
    ASSERT_EQ(accounts.value(2 * (account - 1)), QStringLiteral("C0%1").arg(account));
    accounts[2 * (account - 1)] = QStringLiteral("CN0%1").arg(account);
  }
  ASSERT_TRUE(core::WriteTextLines(accounts::GetAccountsFileName(), accounts));

  documents::InstalledDocumentWindows().invoice = documents::ShowDeleteInvoiceForm;
  const auto uninstall = qScopeGuard([] { documents::InstalledDocumentWindows().invoice = nullptr; });
  const auto cancelInWindow = [&](bool clearTotal) {
    testing_support::ModalScript script({testing_support::On<documents::TFormFtCanc>([&](documents::TFormFtCanc& f) {
      QStringList shown;
      for (const documents::TFormFtCanc::CashBookRowControls& r : f.Rows)
        shown << r.account->currentText() + u' ' + r.code->text();
      EXPECT_EQ(shown, (QStringList{"04  Imponibile EIF01", "01 EIF01", "06 EIF01"}));
      if (clearTotal) {
        QLineEdit* typed = f.Rows[2].account->lineEdit();
        typed->selectAll();
        QTest::keyClick(typed, Qt::Key_Delete);
      }
      QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
      if (f.isVisible()) QTest::mouseClick(f.BitBtn2, Qt::LeftButton);  // "Annulla"
    })});
    script.start();
    documents::ShowDeleteInvoice(1, true, true, 0, 2026, 1);
    EXPECT_EQ(script.done(), 1u) << "the cancel window did not open";
  };
  port.clear();
  cancelInWindow(true);
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral(
                                     "Errore: Conti Prima Nota non definiti (Totale): nessun aggiornamento cancellato."
                                     "\nScegliere il conto e il codice di ogni riga spuntata di \"Prima Nota "
                                     "Contabile\".")});
  EXPECT_EQ(CashBook(12, income).size(), 3);
  EXPECT_EQ(StoredKey(1).ScaricatoMag, 14);

  port.clear();
  cancelInWindow(false);
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Cancellazione degli aggiornamenti terminata")});
  EXPECT_EQ(CashBook(12, income), QStringList{});
  EXPECT_EQ(StoredKey(1).ScaricatoMag, 0);
}

}  // namespace posted_invoice_cancellation_test
