// The print-and-post run on saved invoices of a temporary data folder: the postings to the
// statement, the deadlines and the cash book with their bits, the question before posting again,
// the choice of documents, the printer dialog and the printed mark.
#include "posting/print_post_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSpinBox>
#include <functional>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "accounts/deadline_store.h"
#include "accounts/journal_counters.h"
#include "accounts/statement_store.h"
#include "core/clock.h"
#include "core/library_routines.h"
#include "core/program_log.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/tables_payment.h"
#include "core/tables_state.h"
#include "core/working_folders.h"
#include "core/write_faults.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/posting_journal.h"
#include "einvoice/mail_accounts.h"
#include "einvoice/mail_sending.h"
#include "masters/customer_price_list.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/print_post_dialog_output.h"
#include "posting/print_post_dialog_run.h"
#include "print_post_fixture.h"
#include "printing/forms/printer_device.h"
#include "printing/printing_services.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/record_file.h"
#include "support/failing_sync.h"
#include "support/folder_bytes.h"
#include "support/fresh_installation_test.h"
#include "support/kind_parameters_fixture.h"
#include "support/pdf_text.h"
#include "support/print_fixture.h"
#include "support/scripted_ui_port.h"

using namespace posting;
using namespace printing;

namespace print_post_dialog_test {

QString PdfJoined(const QString& pdf) { return testing_support::PdfPageTexts(pdf).join(QLatin1Char('\n')); }

class PrintPostDialogTest : public print_post_fixture::PrintPostRunTest {};

TEST_F(PrintPostDialogTest, EachTargetPostsOnceAndAPostedDocumentAsksBeforePostingAgain) {
  SaveInvoice(1);
  OpenRun();
  Select(1, 1);
  PrintAndPostDocuments(CurrentLayout(), {.post = true});
  EXPECT_EQ(StoredKey(1).ScaricatoMag, 14);
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, 14);
  EXPECT_EQ(documents::DocHeader().StampatoDoc3 & 1, 1) << "printed";
  EXPECT_EQ(jobFiles(), 1);
  EXPECT_TRUE(PdfJoined(jobs + QStringLiteral("job1.pdf")).contains(QStringLiteral("Rossi Forniture")));
  ASSERT_EQ(Statement().size(), 1);
  EXPECT_DOUBLE_EQ(Statement()[0].data.debit, 122);
  EXPECT_EQ(Statement()[0].data.description, QStringLiteral("Ns Fattura"));
  EXPECT_EQ(Deadlines(), 1);
  // The rows of a new installation: taxable on 04, VAT on 05, total on 06.
  const double posted[][2] = {{4, 100}, {5, 22}, {6, 122}};
  for (const auto& [account, amount] : posted) {
    const QList<accounts::PostingEntry> card = Postings(int(account), 12);
    ASSERT_EQ(card.size(), 1) << account;
    EXPECT_DOUBLE_EQ(card[0].amount, amount) << account;
    EXPECT_EQ(card[0].code, QStringLiteral("EIF01"));
  }
  EXPECT_TRUE(port.boxes().isEmpty()) << "nothing asked on a first posting";

  // Again, the warehouse ticked as well: the question, "No" its default; "No" posts nothing again
  // (only to the warehouse, which it was never posted to) and still prints.
  OpenRun();
  Select(1, 1);
  PrintPost().choices.warehouse = true;
  port.answerNext(2);
  PrintAndPostDocuments(CurrentLayout(), {.post = true});
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes().last().text,
            QStringLiteral("Documento:\"Rossi Forniture S.r.l.\" già scaricato. Confermi nuovo scarico"));
  EXPECT_EQ(port.boxes().last().defaultButton, core::DefaultButton::No);
  EXPECT_EQ(Statement().size(), 1);
  EXPECT_EQ(Deadlines(), 1);
  EXPECT_EQ(Postings(4, 12).size(), 1);
  EXPECT_EQ(jobFiles(), 2);
  EXPECT_EQ(StoredKey(1).ScaricatoMag, 15);

  // "Sì": posted again as the user confirms.
  OpenRun();
  Select(1, 1);
  port.clear();
  port.answerNext(1);
  PrintAndPostDocuments(CurrentLayout(), {.post = true});
  EXPECT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(Statement().size(), 2);
  EXPECT_EQ(Deadlines(), 2);
  EXPECT_EQ(Postings(4, 12).size(), 2);
  EXPECT_EQ(jobFiles(), 3);
}

// One cash-book line of the second of three invoices cannot be written (a folder stands where
// account 6's file of May should be): its other lines are put back with it, so the invoice is in
// the cash book whole or not at all, its statement and deadlines stand. Run again over the whole
// range, the box ticked on every target as a range comes up: the invoices already posted are
// named in one question before anything is posted, "No" its default, and "No" posts only what
// each lacks: every line, movement and deadline is there once, the month totals with them.
TEST_F(PrintPostDialogTest, AFailedCashBookLinePutsBackItsInvoicesOthersAndARangeRunAgainPostsEachOnce) {
  SaveInvoice(1, 10, 4);
  SaveInvoice(2, 10, 5);
  SaveInvoice(3, 10, 6);
  OpenRun();
  accounts::ActivateAccountNumber(6, true);
  const QString blocked = accounts::GetPostingFileName(5, 2026);
  ASSERT_TRUE(QDir().mkpath(blocked));
  Select(1, 3);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  ASSERT_EQ(PrintPost().ShownFailures.size(), 1) << PrintPost().ShownFailures.join('|').toStdString();
  EXPECT_TRUE(PrintPost().ShownFailures[0].contains(QStringLiteral(" [ ND=2/2026 - Rossi Forniture S.r.l.]")));
  EXPECT_EQ(StoredKey(1).ScaricatoMag, 14);
  EXPECT_EQ(StoredKey(2).ScaricatoMag, kPostedStatementBit | kPostedDeadlinesBit);
  EXPECT_EQ(StoredKey(3).ScaricatoMag, 14);
  for (int account : {4, 5}) {
    SCOPED_TRACE(account);
    EXPECT_TRUE(Postings(account, 5).isEmpty());
    ASSERT_TRUE(accounts::LoadBalances(accounts::ActiveAccountCode(), 2026));
    EXPECT_DOUBLE_EQ(accounts::CashBookStore().MonthIncome[5], 0);
    EXPECT_DOUBLE_EQ(accounts::CashBookStore().MonthIncome[4], account == 4 ? 100 : 22);
  }
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));

  ASSERT_TRUE(QDir().rmdir(blocked));
  OpenRun();
  Select(1, 3);
  port.clear();
  port.answerNext(2);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  ASSERT_EQ(port.boxes().size(), 1) << port.messageTexts().join('|').toStdString();
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Documenti già scaricati:\nN. 1 \"Rossi Forniture S.r.l.\"\nN. 2 "
                                                 "\"Rossi Forniture S.r.l.\"\nN. 3 \"Rossi Forniture S.r.l.\"\n"
                                                 "Confermi nuovo scarico"));
  EXPECT_EQ(port.boxes()[0].defaultButton, core::DefaultButton::No);
  EXPECT_TRUE(PrintPost().ShownFailures.isEmpty()) << PrintPost().ShownFailures.join('|').toStdString();
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(StoredKey(n).ScaricatoMag, 14) << n;
  EXPECT_EQ(Statement().size(), 3);
  EXPECT_EQ(Deadlines(), 3);
  const double posted[][2] = {{4, 100}, {5, 22}, {6, 122}};
  for (const auto& [account, amount] : posted) {
    SCOPED_TRACE(account);
    for (int month : {4, 5, 6}) EXPECT_EQ(Postings(int(account), month).size(), 1) << month;
    ASSERT_TRUE(accounts::LoadBalances(accounts::ActiveAccountCode(), 2026));
    for (int month : {4, 5, 6}) EXPECT_DOUBLE_EQ(accounts::CashBookStore().MonthIncome[month], amount) << month;
  }
}

// Invoices 1 and 2 posted to the statement only, invoice 3 to nothing: a run to the cash book
// alone posts nothing again and asks nothing; with "Senza conferma" ticked the statement is posted
// again without a question; a range over them to the statement names only those posted to it, in
// the list even when it is one.
TEST_F(PrintPostDialogTest, OnlyATargetADocumentIsPostedToAsksAndSenzaConfermaPostsAgainUnasked) {
  for (int n = 1; n <= 3; ++n) SaveInvoice(n);
  OpenRun();
  PrintPost().choices.deadlines = PrintPost().choices.cashBook = false;
  Select(1, 2);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  ASSERT_EQ(Statement().size(), 2);

  OpenRun();
  PrintPost().choices.statement = PrintPost().choices.deadlines = false;
  Select(1, 2);
  port.clear();
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  EXPECT_TRUE(port.boxes().isEmpty()) << port.messageTexts().join('|').toStdString();
  for (int n = 1; n <= 2; ++n) EXPECT_EQ(StoredKey(n).ScaricatoMag, kPostedStatementBit | kPostedCashBookBit) << n;
  EXPECT_EQ(Statement().size(), 2);

  OpenRun();
  PrintPost().choices.deadlines = PrintPost().choices.cashBook = false;
  PrintPost().choices.withoutConfirmation = true;
  Select(1, 1);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  EXPECT_TRUE(port.boxes().isEmpty()) << port.messageTexts().join('|').toStdString();
  EXPECT_EQ(Statement().size(), 3);

  OpenRun();
  PrintPost().choices.deadlines = PrintPost().choices.cashBook = false;
  Select(2, 3);
  port.answerNext(2);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text,
            QStringLiteral("Documenti già scaricati:\nN. 2 \"Rossi Forniture S.r.l.\"\nConfermi nuovo scarico"));
  EXPECT_EQ(Statement().size(), 4) << "invoice 3 only";
  EXPECT_EQ(StoredKey(3).ScaricatoMag, kPostedStatementBit);
}

// Twenty-two invoices posted, the range run again: the question names the first twenty and counts
// the others, so that its box stays on the screen.
TEST_F(PrintPostDialogTest, TheQuestionBeforePostingAgainNamesTwentyDocumentsAndCountsTheRest) {
  constexpr int kInvoices = 22;
  for (int n = 1; n <= kInvoices; ++n) SaveInvoice(n);
  OpenRun();
  PrintPost().choices.deadlines = PrintPost().choices.cashBook = false;
  Select(1, kInvoices);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  OpenRun();
  PrintPost().choices.deadlines = PrintPost().choices.cashBook = false;
  Select(1, kInvoices);
  port.clear();
  port.answerNext(2);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  ASSERT_EQ(port.boxes().size(), 1);
  const QStringList lines = port.boxes()[0].text.split(u'\n');
  ASSERT_EQ(lines.size(), 23);
  EXPECT_EQ(lines[0], QStringLiteral("Documenti già scaricati:"));
  EXPECT_EQ(lines[20], QStringLiteral("N. 20 \"Rossi Forniture S.r.l.\""));
  EXPECT_EQ(lines[21], QStringLiteral("... e altri 2"));
  EXPECT_EQ(lines[22], QStringLiteral("Confermi nuovo scarico"));
  EXPECT_EQ(Statement().size(), kInvoices);
}

// An agent's invoice: commissions of 500.00 at 22 %, the withholding of 23 % on half of them
// (57.50) and the Enasarco of 8.5 % (42.50) both taken off what the principal pays, 510.00. The
// cash book posts the taxable amount and the total before them, as the VAT register does; a fund
// contribution added to the document is in both once.
TEST_F(PrintPostDialogTest, AContributionTakenOffOrAddedIsPostedOnce) {
  // The agent's own parameters: the withholding is on half of the commissions.
  documents::DocParams().DocWithholdingOnTaxablePercent = true;
  struct Case {
    const char* name;
    quint8 kind;  // the header's contribution kind: the parameters' plus 1
    float percent, withholding;
    double due, taxable, vat, total;
  };
  const Case cases[] = {
      {"Enasarco taken off the total", 3, -8.5f, 23, 510, 500, 110, 610},
      {"a fund contribution added", 1, 4, 0, 634.4, 520, 114.4, 634.4},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++n;
    SaveInvoice(n, 12, 12, 1, [&c] {
      for (documents::ARTC* line = documents::Doc().CurrentDocLines; line != nullptr; line = line->Pasucc)
        line->REC.PRZ = 125;  // two lines of 2 x 125.00
      documents::Rec_TestFatt2v& h = documents::DocHeader();
      h.PercRitAcc = c.withholding;
      h.PercImpRit = 50;
      h.TpContributi_123 = c.kind;
      h.PercContrb3 = c.percent;
      h.IvaContrb3 = 22;
      documents::RecalculateDocumentTotals();
    });
    ASSERT_DOUBLE_EQ(documents::DocHeader().TOT_FATTURA, c.due);
    OpenRun();
    PrintPost().choices.statement = PrintPost().choices.deadlines = false;
    Select(n, n);
    PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
    EXPECT_TRUE(port.boxes().isEmpty());
    EXPECT_TRUE(PrintPost().ShownFailures.isEmpty());
    const struct {
      int account;
      double amount;
      QString ending;
    } rows[] = {{4, c.taxable, QStringLiteral("(Imp)")},
                {5, c.vat, QStringLiteral("***IVA***")},
                {6, c.total, QStringLiteral("(Tot)")}};
    for (const auto& row : rows) {
      const QList<accounts::PostingEntry> card = Postings(row.account, 12);
      ASSERT_EQ(card.size(), n) << row.account;
      EXPECT_NEAR(card.last().amount, row.amount, 1e-9) << row.account;
      EXPECT_TRUE(card.last().description.endsWith(row.ending)) << card.last().description.toStdString();
    }
    EXPECT_EQ(StoredKey(n).ScaricatoMag, kPostedCashBookBit);
  }
}

// The cash book's rows from what the document makes them: under split payment the public body
// pays the VAT to the treasury, so the total the client owes ("(Tot)") is without it, the VAT
// posted and taken back; a contribution taken off the total is added back only where the kind
// manages contributions (a kind that does not leaves TOT_FATTURA as it stands).
TEST_F(PrintPostDialogTest, TheCashBookRowsFollowSplitPaymentAndTheKindsContributions) {
  struct Row {
    int account;
    double amount;
    const char* ending;
  };
  struct Case {
    const char* name;
    bool manageWithholding;
    std::function<void(documents::Rec_TestFatt2v&)> amounts;
    QList<Row> rows;
  };
  const Case cases[] = {
      {"split payment",
       true,
       [](documents::Rec_TestFatt2v& h) {
         h.SplitPaymentOk = true;
         h.TOT_FATTURA = 100;  // 100 + 22 VAT, the VAT paid by the public body
       },
       {{4, 100, "(Imp) [Split Payment]"},
        {5, 22, "***IVA*** [Split Payment]"},
        {5, -22, "***IVA***"},
        {6, 100, "(Tot) [Split Payment]"}}},
      {"an Enasarco on a kind that does not manage contributions",
       false,
       [](documents::Rec_TestFatt2v& h) {
         h.TpContributi_123 = 3;
         h.PercContrb3 = -8.5f;
         h.TotaleContrb = 8.5;
       },
       {{4, 100, "(Imp)"}, {5, 22, "***IVA***"}, {6, 122, "(Tot)"}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++n;
    ASSERT_TRUE(kind_parameters_fixture::SaveKindParameters(
        1, [&c](documents::DocumentParameters& p) { p.DocManageWithholding = c.manageWithholding; }));
    SaveInvoice(n, 12, 12, 1, [&c] { c.amounts(documents::DocHeader()); });
    QMap<int, qsizetype> before;
    for (int account : {4, 5, 6}) before[account] = Postings(account, 12).size();
    OpenRun();
    PrintPost().choices.statement = PrintPost().choices.deadlines = false;
    Select(n, n);
    PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
    EXPECT_TRUE(port.boxes().isEmpty());
    QMap<int, QList<accounts::PostingEntry>> cards;
    for (int account : {4, 5, 6}) cards[account] = Postings(account, 12).mid(before[account]);
    // Each row in order on its account: the VAT's account takes the VAT, then its reversal.
    QMap<int, int> taken;
    for (const Row& row : c.rows) {
      const QList<accounts::PostingEntry>& card = cards[row.account];
      const int at = taken[row.account]++;
      ASSERT_LT(at, card.size()) << row.account;
      EXPECT_NEAR(card[at].amount, row.amount, 1e-9) << row.account << " " << row.ending;
      EXPECT_TRUE(card[at].description.endsWith(QString::fromLatin1(row.ending))) << card[at].description.toStdString();
    }
    for (int account : {4, 5, 6}) EXPECT_EQ(cards[account].size(), taken[account]) << account;
  }
}

TEST_F(PrintPostDialogTest, ACashBookFailureCountsOnlyForItsOwnDocument) {
  SaveInvoice(1, 10, 11);
  SaveInvoice(2, 10, 5);
  SaveInvoice(3, 10, 11);
  OpenRun();
  // May's posting file of account 6 cannot be written: a folder stands in its place.
  accounts::ActivateAccountNumber(6, true);
  ASSERT_TRUE(QDir().mkpath(accounts::GetPostingFileName(5, 2026)));
  PrintPost().choices.statement = PrintPost().choices.deadlines = false;
  Select(1, 3);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  ASSERT_EQ(PrintPost().ShownFailures.size(), 1) << PrintPost().ShownFailures.join('|').toStdString();
  EXPECT_TRUE(
      PrintPost().ShownFailures[0].startsWith(QStringLiteral("§§§ Nell'aggiornamento della Prima Nota [conti:")));
  EXPECT_TRUE(PrintPost().ShownFailures[0].contains(QStringLiteral(" [ ND=2/2026 - Rossi Forniture S.r.l.]")));
  EXPECT_EQ(StoredKey(1).ScaricatoMag, kPostedCashBookBit);
  EXPECT_EQ(StoredKey(2).ScaricatoMag, 0);
  EXPECT_EQ(StoredKey(3).ScaricatoMag, kPostedCashBookBit);
}

// One line of an invoice cannot be written (its account's month file stands as a folder): its
// other lines go back with it, and the box names every account put back, not only the one that
// failed, so the user does not look for them in the cash book; none of the invoice's lines stays.
TEST_F(PrintPostDialogTest, ACashBookFailureNamesEveryAccountItsLinesWentBackFrom) {
  struct Case {
    int failing;
    QList<int> putBack;
  };
  // The total's account, written last; the taxable amount's, written first (the lines after it go too).
  const Case cases[] = {{6, {4, 5}}, {4, {5, 6}}};
  const auto label = [](int account) {
    return QStringLiteral(" \"") + accounts::GetAccountNameByNumber(account) + QLatin1Char('"');
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    const int month = 4 + ++n;
    SaveInvoice(n, 10, month);
    OpenRun();
    accounts::ActivateAccountNumber(c.failing, true);
    ASSERT_TRUE(QDir().mkpath(accounts::GetPostingFileName(month, 2026)));
    PrintPost().choices.statement = PrintPost().choices.deadlines = false;
    Select(n, n);
    PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
    QString others;
    for (const int account : c.putBack) others += label(account);
    EXPECT_EQ(PrintPost().ShownFailures.join('|').toStdString(),
              (QStringLiteral("§§§ Nell'aggiornamento della Prima Nota [conti:") + label(c.failing) +
               QStringLiteral("] [annullate anche le registrazioni sui conti:") + others +
               QStringLiteral("] [ ND=%1/2026 - Rossi Forniture S.r.l.] Esegui successivamente l'aggiornamento").arg(n))
                  .toStdString());
    for (const int account : c.putBack) EXPECT_TRUE(Postings(account, month).isEmpty()) << account;
    EXPECT_EQ(StoredKey(n).ScaricatoMag, 0);
  }
}

// The cash book ticked with every row of the posting page unticked: nothing can be posted, the
// user is told for each document, and no document is marked posted to the cash book.
TEST_F(PrintPostDialogTest, ACashBookRunWithNoRowTickedSaysSoAndMarksNothing) {
  SaveInvoice(1);
  SaveInvoice(2);
  OpenRun();
  PrintPost().choices.statement = PrintPost().choices.deadlines = false;
  for (entry::CashBookFrameLine& line : PrintPost().choices.cashBookLines) line.ticked = false;
  Select(1, 2);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  ASSERT_EQ(PrintPost().ShownFailures.size(), 2);
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(PrintPost().ShownFailures[n - 1],
              QStringLiteral("§§§ Nell'aggiornamento della Prima Nota [nessun conto da movimentare] [ ND=") +
                  QString::number(n) +
                  QStringLiteral("/2026 - Rossi Forniture S.r.l.] Esegui successivamente l'aggiornamento"));
    EXPECT_EQ(StoredKey(n).ScaricatoMag, 0);
  }
  for (int account : {4, 5, 6}) EXPECT_TRUE(Postings(account, 12).isEmpty()) << account;
}

TEST_F(PrintPostDialogTest, OnlyInvoicesPostAndTheirSignsAndLinesFollowTheDocument) {
  // A quote prints without posting, whatever the boxes say.
  SaveInvoice(1, 12, 12, 4);
  OpenRun(4);
  Select(1, 1);
  PrintAndPostDocuments(CurrentLayout(), {.post = true});
  EXPECT_EQ(StoredKey(1).ScaricatoMag, 0);
  EXPECT_EQ(jobFiles(), 1);
  EXPECT_EQ(PostingMovementKind(3), -1);
  EXPECT_EQ(PostingMovementKind(5), -1);
  EXPECT_EQ(PostingMovementKind(2), 3);

  // A credit note: negative amounts in the statement and in the cash book.
  SaveInvoice(1);
  documents::DocHeader().NotaCreditoOk = true;
  documents::DocHeader().NomeDoc.clear();
  ASSERT_TRUE(documents::SaveCurrentDocumentHeader());
  OpenRun();
  PrintPost().choices.deadlines = false;
  Select(1, 1);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  ASSERT_EQ(Statement().size(), 1);
  EXPECT_DOUBLE_EQ(Statement()[0].data.debit, -122);
  EXPECT_EQ(Statement()[0].data.description, QStringLiteral("Ns Nota di Credito"));
  EXPECT_DOUBLE_EQ(Postings(6, 12).value(0).amount, -122);

  // A split-payment invoice: line A the gross amount, line B the VAT and its reversal.
  SaveInvoice(2, 12, 11);
  documents::DocHeader().SplitPaymentOk = true;
  ASSERT_TRUE(documents::SaveCurrentDocumentHeader());
  OpenRun();
  PrintPost().choices.statement = PrintPost().choices.deadlines = false;
  Select(2, 2);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  const QList<accounts::PostingEntry> a = Postings(4, 11);
  ASSERT_EQ(a.size(), 1);
  EXPECT_DOUBLE_EQ(a[0].amount, 122);
  EXPECT_TRUE(a[0].description.endsWith(QStringLiteral("(Imp) [Split Payment]")));
  const QList<accounts::PostingEntry> b = Postings(5, 11);
  ASSERT_EQ(b.size(), 2);
  EXPECT_DOUBLE_EQ(b[0].amount + b[1].amount, 0);
  EXPECT_TRUE(b[1].description.startsWith(QStringLiteral("Split Payment -> ")) ||
              b[0].description.startsWith(QStringLiteral("Split Payment -> ")));
}

TEST_F(PrintPostDialogTest, ADeferredInvoiceMovesNoQuantities) {
  SaveInvoice(1);
  documents::DocHeader().TipoDocForn2 = 10;
  documents::StockUpdateRequest deferred = StockRequestOf(documents::CurrentDocumentValue(), 4);
  EXPECT_FALSE(deferred.moveStock);
  EXPECT_TRUE(deferred.deferredInvoice);
  EXPECT_EQ(deferred.numberText, QStringLiteral("1"));
  documents::DocHeader().TipoDocForn2 = 11;
  EXPECT_TRUE(StockRequestOf(documents::CurrentDocumentValue(), 4).moveStock);
  EXPECT_TRUE(StockRequestOf(documents::CurrentDocumentValue(), 4).postJournal);
}

TEST_F(PrintPostDialogTest, TheSelectionTakesListsPeriodsAndEmptyRanges) {
  for (int n = 1; n <= 32; ++n) SaveInvoice(n);
  OpenRun();
  PrintPostSelection& sel = PrintPost().selection;
  EXPECT_EQ(sel.lastDocumentNumber, 32);
  sel.severalDocuments = true;
  sel.numberListTicked = true;
  sel.numberList = QStringLiteral("12 7 x 30");
  int first = 0, last = 0;
  ASSERT_FALSE(GetSelectedNumberRange(first, last));
  EXPECT_EQ(first, 7);
  EXPECT_EQ(last, 30);
  PrintPost().choices = {};
  PrintAndPostDocuments(CurrentLayout(), {.skipPrintDialog = true});
  EXPECT_EQ(jobFiles(), 3);
  for (int n : {7, 12, 30}) EXPECT_EQ(StoredKey(n).StampatoDoc3, 1) << n;
  EXPECT_EQ(StoredKey(8).StampatoDoc3, 0);

  // A last number below the first does nothing and shows no wait window.
  sel.numberListTicked = false;
  sel.fromNumber = 5;
  sel.toNumber = 4;
  port.clear();
  PrintAndPostDocuments(CurrentLayout(), {.skipPrintDialog = true});
  EXPECT_TRUE(port.waitTexts().isEmpty());
  EXPECT_EQ(jobFiles(), 3);

  // "Ieri": only the documents dated the reference date minus one day.
  const QDate yesterday = core::GetReferenceDate().addDays(-1);
  SaveInvoice(33, yesterday.day(), yesterday.month());
  documents::DocHeader().DAA = yesterday.year();
  ASSERT_TRUE(documents::SaveCurrentDocumentHeader());
  OpenRun();
  PrintPost().choices = {};
  PrintPost().selection.severalDocuments = true;
  PrintPost().selection.periodShown = true;
  PrintPost().selection.period = static_cast<int>(PrintPeriodNames().indexOf(QStringLiteral("Ieri")));
  PrintAndPostDocuments(CurrentLayout(), {.skipPrintDialog = true});
  EXPECT_EQ(jobFiles(), 4);
  EXPECT_EQ(StoredKey(33).StampatoDoc3, 1);
}

TEST_F(PrintPostDialogTest, AWarehouseOnlyRunLeavesTheDocumentFileUntouched) {
  SaveInvoice(1);
  // Posted to the warehouse already: the reserved "Magazzino" unloads again, asking nothing.
  OpenRun();
  Select(1, 1);
  PrintPost().choices = {.warehouse = true};
  PrintAndPostDocuments(CurrentLayout(), {.skipPrintDialog = true, .noPrint = true, .post = true});
  ASSERT_EQ(StoredKey(1).ScaricatoMag, kPostedWarehouseBit);
  port.clear();
  OpenRun();
  Select(1, 1);
  QDir folder(core::WorkingFolders().DocumentsFolder.path());
  QMap<QString, QByteArray> before;
  const QString yearFolder = dataFolder();
  for (const QFileInfo& f : QDir(yearFolder).entryInfoList(QDir::Files)) {
    QFile file(f.filePath());
    if (file.open(QIODevice::ReadOnly)) before[f.fileName()] = file.readAll();
  }
  PrintAndPostDocuments(CurrentLayout(),
                        {.skipPrintDialog = true, .warehouseOnly = true, .noPrint = true, .post = true});
  for (auto it = before.cbegin(); it != before.cend(); ++it) {
    QFile file(yearFolder + it.key());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), it.value()) << it.key().toStdString();
  }
  EXPECT_EQ(Statement().size(), 0);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.messageTexts().join('|').toStdString();
}

// The stock update of the first document fails (its articles cannot be written): the user is
// told, that document stays not posted, and the run stops there.
TEST_F(PrintPostDialogTest, AFailedStockUpdateIsToldMarksNothingAndStopsTheRun) {
  for (int n = 1; n <= 2; ++n) SaveInvoice(n);
  // The articles cannot be written: a folder stands in place of their file.
  const QString articles = storage::ArchiveRecordFilePath(storage::ArticlesArchive());
  ASSERT_TRUE(QFile::remove(articles)) << articles.toStdString();
  ASSERT_TRUE(QDir().mkpath(articles));
  OpenRun();
  Select(1, 2);
  PrintPost().choices.warehouse = true;
  PrintAndPostDocuments(CurrentLayout(), {.skipPrintDialog = true, .noPrint = true, .post = true});
  // The archive's own error, then the run's.
  ASSERT_EQ(port.messageTexts().size(), 2);
  EXPECT_TRUE(port.messageTexts()[1].contains(QStringLiteral("Nell'aggiornamento del Magazzino")))
      << port.messageTexts()[1].toStdString();
  EXPECT_EQ(StoredKey(1).ScaricatoMag, 0);
  EXPECT_EQ(StoredKey(2).ScaricatoMag, 0);
  EXPECT_EQ(Statement().size(), 0);
  EXPECT_EQ(Deadlines(), 0);
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
}

// The posted marks cannot be saved (the mirror's key file cannot be written): the postings of
// the document go back with its marks, and nothing passes as posted.
TEST_F(PrintPostDialogTest, MarksThatCannotBeSavedPutThePostingsBack) {
  SaveInvoice(1);
  OpenRun();
  Select(1, 1);
  const QString mirrorKeys = documents::DocumentFileNameOf({1, 2026, 0, 1}, QStringLiteral("KEY"), true);
  ASSERT_TRUE(QFile::remove(mirrorKeys));
  ASSERT_TRUE(QDir().mkpath(mirrorKeys));
  PrintAndPostDocuments(CurrentLayout(), {.skipPrintDialog = true, .noPrint = true, .post = true});
  EXPECT_FALSE(port.messageTexts().isEmpty());
  EXPECT_EQ(StoredKey(1).ScaricatoMag, 0);
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, 0);
  EXPECT_EQ(Statement().size(), 0);
  EXPECT_EQ(Deadlines(), 0);
  EXPECT_TRUE(Postings(4, 12).isEmpty());
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
}

// The disk fails the write of the cash book's month totals, or of its registration numbers, that
// the run makes as the invoice's posting ends: the whole posting goes back (statement, deadlines,
// cash book, marks), the user is told which document, and posting it again later posts it once.
TEST_F(PrintPostDialogTest, CashBookTotalsOrNumbersThatCannotBeSavedPutTheWholeInvoiceBack) {
  using testing_support::FailingSync;
  struct Case {
    const char* what;
    FailingSync::Choice fails;
    QString error;
  };
  const Case cases[] = {{"balances", FailingSync::CashBookBalances, QStringLiteral("Nel salvataggio saldi")},
                        {"counters", FailingSync::JournalCounters, QString()}};
  // Taxable on 04, VAT on 05, total on 06: the rows of a new installation.
  const double posted[][2] = {{4, 100}, {5, 22}, {6, 122}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveInvoice(++n);  // the second case's invoice comes after the first's, posted
    OpenRun();
    Select(n, n);
    port.clear();
    {
      const FailingSync failing(c.fails);
      PrintAndPostDocuments(CurrentLayout(), {.skipPrintDialog = true, .noPrint = true, .post = true});
      EXPECT_GT(failing.met(), 0);
    }
    // The balance file's own error (the counters' is logged), then the run's naming the document.
    const QString failure = QStringLiteral("§§§ Nell'aggiornamento del documento [ ND=") + QString::number(n) +
                            QStringLiteral("/2026 - Rossi Forniture S.r.l.] Esegui successivamente l'aggiornamento");
    const QStringList texts = port.messageTexts();
    ASSERT_EQ(texts.size(), c.error.isEmpty() ? 1 : 2) << texts.join('|').toStdString();
    if (!c.error.isEmpty()) EXPECT_TRUE(texts[0].contains(c.error)) << texts[0].toStdString();
    EXPECT_EQ(texts.last(), QStringLiteral("Errore: ") + failure);
    EXPECT_EQ(PrintPost().ShownFailures, QStringList{failure});
    EXPECT_EQ(StoredKey(n).ScaricatoMag, 0);
    EXPECT_EQ(Statement().size(), n - 1);
    EXPECT_EQ(Deadlines(), n - 1);
    for (const auto& [account, amount] : posted) {
      EXPECT_EQ(Postings(int(account), 12).size(), n - 1) << account;
      ASSERT_TRUE(accounts::LoadBalances(accounts::ActiveAccountCode(), 2026));
      EXPECT_DOUBLE_EQ(accounts::CashBookStore().MonthIncome[12], (n - 1) * amount) << account;
    }
    EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));

    // The disk sound again: posted once, its totals with it.
    OpenRun();
    Select(n, n);
    PrintAndPostDocuments(CurrentLayout(), {.skipPrintDialog = true, .noPrint = true, .post = true});
    EXPECT_EQ(StoredKey(n).ScaricatoMag, 14);
    EXPECT_EQ(Statement().size(), n);
    EXPECT_EQ(Deadlines(), n);
    for (const auto& [account, amount] : posted) {
      EXPECT_EQ(Postings(int(account), 12).size(), n) << account;
      ASSERT_TRUE(accounts::LoadBalances(accounts::ActiveAccountCode(), 2026));
      EXPECT_DOUBLE_EQ(accounts::CashBookStore().MonthIncome[12], n * amount) << account;
    }
  }
}

// The journal of the first invoice cannot be written as the run begins it: the box names the file
// and the invoice, and the run stops there; nothing of the three invoices is posted.
TEST_F(PrintPostDialogTest, AJournalThatCannotBeginNamesTheInvoiceAndStopsTheRun) {
  for (int n = 1; n <= 3; ++n) SaveInvoice(n);
  OpenRun();
  Select(1, 3);
  port.clear();
  core::InjectWriteFault(core::WriteFault::FailedSync);  // the next whole-file write: the journal's first version
  PrintAndPostDocuments(CurrentLayout(), {.skipPrintDialog = true, .noPrint = true, .post = true});
  EXPECT_EQ(port.messageTexts().join(u'\n').toStdString(),
            ("Errore: Impossibile scrivere il file " + documents::PostingJournalFileName() +
             ". Aggiornamento non eseguito: Fatture 2026: N. 1/A.")
                .toStdString());
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(StoredKey(n).ScaricatoMag, 0) << n;
  EXPECT_EQ(Statement().size(), 0);
  EXPECT_EQ(Deadlines(), 0);
  EXPECT_TRUE(Postings(4, 12).isEmpty());
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
}

// One append of the first invoice's posting journal torn part-way (nothing of it, a few bytes, or
// all of it with its sync failing), at each of its appends in turn, the device sound again after
// it: the invoice is put back whole (every file as before the run, the logs apart), the
// user is told which, and the run stops there, the second invoice not posted either. Torn in the
// second invoice, the first stands posted and the second not; posted again, it stands once.
TEST_F(PrintPostDialogTest, AJournalNoteTornPartWayPutsTheInvoiceBackAndStopsTheRun) {
  for (int n = 1; n <= 2; ++n) SaveInvoice(n);
  // The module logs and the error log.
  const QRegularExpression logs(QStringLiteral(R"((Brisoval\d*_\w+\d*\.dat|ErrorNumGlobal\.tmp)$)"));
  const auto changedFiles = [&logs](const testing_support::FolderBytes& a, const testing_support::FolderBytes& b) {
    QStringList changed;
    for (const QString& path : testing_support::ChangedPaths(a, b))
      if (!logs.match(path).hasMatch()) changed << path;
    return changed.join(u' ').toStdString();
  };
  const auto run = [&](int first, int nth, qint64 bytes) {
    OpenRun();
    Select(first, 2);
    port.clear();
    core::InjectAppendCut(nth, bytes);
    PrintAndPostDocuments(CurrentLayout(), {.skipPrintDialog = true, .noPrint = true, .post = true});
    const bool ahead = core::AppendCutAhead();
    core::InjectAppendCut(0, -1);
    core::AdvanceClock(10000);  // the same box again is shown only after a while
    return ahead;
  };
  int torn = 0;
  bool inTheSecond = false;
  for (int nth = 1; !inTheSecond; ++nth) {
    ASSERT_LT(nth, 100) << "the first invoice's appends never ended";
    for (const qint64 bytes : {qint64(0), qint64(5), qint64(1) << 20}) {
      SCOPED_TRACE(testing::Message() << "append " << nth << " torn after " << bytes << " bytes");
      OpenRun();  // its layout and parameters written before the snapshot
      const testing_support::FolderBytes before = testing_support::ReadTreeBytes(dataFolder());
      ASSERT_FALSE(run(1, nth, bytes)) << "the run made fewer appends";
      const QStringList texts = port.messageTexts();
      EXPECT_EQ(StoredKey(2).ScaricatoMag, 0);
      EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
      if (StoredKey(1).ScaricatoMag != 0) {  // torn in the second invoice's journal
        inTheSecond = true;
        break;
      }
      ++torn;
      EXPECT_TRUE(texts.filter(QStringLiteral("ND=2/2026")).isEmpty()) << texts.join('|').toStdString();
      EXPECT_EQ(changedFiles(before, testing_support::ReadTreeBytes(dataFolder())), "");
      EXPECT_FALSE(texts.filter(QStringLiteral("ND=1/2026")).isEmpty()) << texts.join('|').toStdString();
    }
  }
  EXPECT_GT(torn, 6);
  EXPECT_TRUE(run(2, 100, 0));
  for (int n = 1; n <= 2; ++n) EXPECT_EQ(StoredKey(n).ScaricatoMag, 14) << n;
  EXPECT_EQ(Statement().size(), 2);
  EXPECT_EQ(Deadlines(), 2);
  EXPECT_EQ(Postings(6, 12).size(), 2);
}

TEST_F(PrintPostDialogTest, ACancelledOrFailedPrintMarksNothing) {
  SaveInvoice(1);
  OpenRun();
  Select(1, 1);
  PrintPost().choices = {};
  printerAccepted = false;
  PrintAndPostDocuments(CurrentLayout(), {.post = true});
  EXPECT_EQ(jobFiles(), 0);
  EXPECT_TRUE(port.boxes().isEmpty()) << "no posting box: no question";
  EXPECT_EQ(StoredKey(1).StampatoDoc3, 0);

  printerAccepted = true;
  failPrinter = true;
  PrintAndPostDocuments(CurrentLayout(), {.post = true});
  EXPECT_EQ(StoredKey(1).StampatoDoc3, 0) << "a failed print is not marked printed";
  EXPECT_FALSE(PrintPost().AnyDocumentPrinted);
}

// The printer dialog cancelled over a range: the question names the invoices that would be posted
// without being printed ("No" posts nothing); a kind that does not post on print asks nothing.
TEST_F(PrintPostDialogTest, ACancelledPrintOfARangeNamesTheInvoicesPostedWithoutPrinting) {
  SaveInvoice(1);
  SaveInvoice(2);
  printerAccepted = false;
  for (const bool postOnPrint : {true, false}) {
    SCOPED_TRACE(postOnPrint);
    OpenRun();
    PrintPost().choices.postOnPrint = postOnPrint;
    Select(1, 2);
    port.clear();
    if (postOnPrint) port.answerNext(2);
    // Posting asked of the run: the kind's switch alone says whether a cancelled print may post.
    PrintAndPostDocuments(CurrentLayout(), {.post = true});
    if (postOnPrint) {
      ASSERT_EQ(port.boxes().size(), 1);
      EXPECT_EQ(
          port.boxes()[0].text,
          QStringLiteral("Stampa annullata: i documenti\nN. 1 \"Rossi Forniture S.r.l.\"\nN. 2 \"Rossi Forniture "
                         "S.r.l.\"\nvengono solo aggiornati, senza essere stampati.\nConfermi solo aggiornamento"));
      EXPECT_EQ(port.boxes()[0].defaultButton, core::DefaultButton::No);
    } else {
      EXPECT_TRUE(port.boxes().isEmpty());
    }
    for (int n = 1; n <= 2; ++n) EXPECT_EQ(StoredKey(n).ScaricatoMag, 0) << n;
    EXPECT_TRUE(Statement().isEmpty());
    EXPECT_EQ(jobFiles(), 0);
  }
}

TEST_F(PrintPostDialogTest, PdfsOfARunGoIntoTheExchangeFolderOnePerDocument) {
  for (int n = 1; n <= 3; ++n) SaveInvoice(n);
  OpenRun();
  PrintPost().choices = {};
  Select(1, 3);
  const QList<DocumentPdf> made = CreatePdfsForSelection({.layout = CurrentLayout(), .target = PdfTarget::Attachments});
  ASSERT_EQ(made.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(made[i].number, i + 1);
    EXPECT_TRUE(made[i].file.startsWith(core::WorkingFolders().ExchangeFolder.path()));
    EXPECT_TRUE(PdfJoined(made[i].file).contains(QStringLiteral("Rossi Forniture")));
  }
  EXPECT_EQ(PrintPost().PdfAttachmentList.count(QLatin1Char('|')), 3);
}

// "Crea e allega PDF" of the FatturaPA form: the courtesy copy of the document just saved is made
// at once by the kind's layout, and its file given back for the form to attach.
TEST_F(PrintPostDialogTest, TheCourtesyCopyOfADocumentIsMadeAtOnce) {
  SaveInvoice(1);
  SaveInvoice(2);
  OpenRun();
  const QString pdf = MakeCourtesyPdf({.kind = 1, .year = 2026, .series = 0, .number = 2});
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_TRUE(pdf.startsWith(core::WorkingFolders().ExchangeFolder.path()));
  EXPECT_TRUE(pdf.contains(QStringLiteral(" 2 ")));
  EXPECT_TRUE(PdfJoined(pdf).contains(QStringLiteral("Rossi Forniture")));
}

// A document's name pads its number with blanks, which its copies in a folder keep: the name
// "-> PDF" proposes for one document and the name of its mail's attachment (which the mail's
// subject may carry) follow one rule, one blank between words.
TEST_F(PrintPostDialogTest, ThePdfNameProposedAndTheMailsAttachmentShowOneBlankBetweenWords) {
  SaveInvoice(2);
  OpenRun();
  PrintPost().choices = {};
  Select(2, 2);
  port.chooseNextFile(QString());  // "-> PDF": the name proposed, then cancelled
  EXPECT_TRUE(CreatePdfsForSelection({.layout = CurrentLayout(), .target = PdfTarget::AskName}).isEmpty());
  const QList<DocumentPdf> attached =
      CreatePdfsForSelection({.layout = CurrentLayout(), .target = PdfTarget::Attachments});
  const QList<DocumentPdf> copies = CreatePdfsForSelection(
      {.layout = CurrentLayout(), .target = PdfTarget::Folder, .folder = PdfFolderChoice::PdfFolder});
  ASSERT_EQ(attached.size(), 1);
  ASSERT_EQ(copies.size(), 1);
  const QString name = QStringLiteral("Fattura 2026 2 Rossi Forniture Srl - 12 12 2026.pdf");
  EXPECT_EQ(QFileInfo(attached[0].file).fileName().toStdString(), name.toStdString());
  EXPECT_EQ(port.proposedPaths(), QStringList{attached[0].file}) << "the same name in the same folder";
  EXPECT_EQ(QFileInfo(copies[0].file).fileName().toStdString(),
            "Fattura 2026     2 Rossi Forniture Srl - 12 12 2026.pdf")
      << "the copies sort by their padded numbers";
}

TEST_F(PrintPostDialogTest, TheExtraLayoutsPrintOnlyWhenTheMainRunReachedThePrinter) {
  SaveInvoice(1);
  OpenRun();
  Select(1, 1);
  PrintPost().choices = {};
  documents::DocParams().DocPrintModule6 = QStringLiteral("Copia con codici");
  print_fixture::WriteLayout(LayoutSlotFile(6), print_fixture::TenLineLayout());
  PrintPost().choices.extraLayoutFlags = 1;  // slot 6

  printerAccepted = false;
  PrintSelectionWithExtraLayouts();
  EXPECT_EQ(jobFiles(), 0) << "a cancelled printer dialog prints no extra copy either";

  printerAccepted = true;
  failPrinter = true;
  PrintSelectionWithExtraLayouts();
  EXPECT_EQ(jobFiles(), 0) << "a failed print prints no extra copy";

  failPrinter = false;
  PrintSelectionWithExtraLayouts();
  EXPECT_EQ(jobFiles(), 2) << "the main layout, then slot 6";
  EXPECT_TRUE(PdfJoined(jobs + QStringLiteral("job2.pdf")).contains(QStringLiteral("Rossi Forniture")));
}

TEST_F(PrintPostDialogTest, TheExtraSlotsAreTheTickedOnesBesideTheSelectedSlot) {
  struct Case {
    int selected, flags;
    QList<int> slots;
  };
  const Case cases[] = {{1, 33, {6}}, {3, 33, {1, 6}}, {6, 1, {}}, {2, 63, {1, 3, 4, 5, 6}}, {1, 0, {}}};
  for (const Case& c : cases) {
    PrintPost().choices.layoutSlot = c.selected;
    PrintPost().choices.extraLayoutFlags = c.flags;
    EXPECT_EQ(ExtraLayoutSlots(), c.slots) << c.selected << " " << c.flags;
  }
  PrintPostParameters().DocPrintModule3 = QStringLiteral("  ");
  EXPECT_EQ(LayoutSlotFile(3), QStringLiteral("Vuoto.Pdp"));
  PrintPostParameters().DocPrintModule2 = QStringLiteral("Fattura carta intestata");
  EXPECT_EQ(LayoutSlotFile(2), QStringLiteral("Fattura carta intestata.Pdp"));
}

TEST_F(PrintPostDialogTest, ExtraSlotPdfsGoWithTheirOwnDocument) {
  for (int n = 1; n <= 2; ++n) SaveInvoice(n);
  OpenRun();
  PrintPost().choices = {};
  PrintPostParameters().DocPrintModule6 = QStringLiteral("Copia");
  print_fixture::WriteLayout(LayoutSlotFile(6), print_fixture::TenLineLayout());
  PrintPost().choices.extraLayoutFlags = 1;
  Select(1, 2);
  MakeSelectedPdfs(false);
  const QStringList made =
      QDir(core::WorkingFolders().ExchangeFolder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
  EXPECT_EQ(made.size(), 4) << made.join(QLatin1Char(' ')).toStdString();
}

TEST_F(PrintPostDialogTest, ReadingAClientDocumentForOutputUpdatesItsPersonalPrices) {
  SaveInvoice(1);
  OpenRun();
  // The session's document has no lines: the prices come from the lines of the document read, by
  // the window's parameters.
  documents::FreeDocumentLines();
  documents::DocumentParameters& p = PrintPostParameters();
  p.DocUpdatePriceListsOnPrint = false;
  p.DocUpdateCustomPriceLists = 2;  // "Sempre per tutti i clienti"
  documents::DocumentFilesReader reader = OpenRunFiles();
  ASSERT_TRUE(LoadDocumentForPrint(reader, 1));
  EXPECT_EQ(masters::ReadCustomerPriceKey(7, false), masters::kNoPriceRecord) << "only when the kind asks";
  p.DocUpdatePriceListsOnPrint = true;
  ASSERT_TRUE(LoadDocumentForPrint(reader, 1));
  EXPECT_NE(masters::ReadCustomerPriceKey(7, false), masters::kNoPriceRecord);
}

// The mail form as a user who presses "Invia": the mail counts as handed over.
class HandOver : public einvoice::EmailFormOpener {
 public:
  void exec(einvoice::EmailSession& session) override { session.result = true; }
};

// Each run marks the saved document it ran over (printed, posted, PDF, e-mail) and leaves the
// editing session as it was, holding another document with a change not yet saved; when the
// session holds the document the window opened on, its copy takes the marks saved.
TEST_F(PrintPostDialogTest, EachRunMarksTheSavedDocumentAndLeavesTheSessionAlone) {
  HandOver opener;
  einvoice::SetEmailFormOpener(&opener);
  einvoice::MailAccountOfKind(0).sendWay = einvoice::kSendBySmtp;
  const struct {
    const char* run;
    std::function<void()> start;
    quint8 printed, posted;
  } cases[] = {
      {"print", [] { PrintAndPostDocuments(CurrentLayout(), {.skipPrintDialog = true}); }, 1, 0},
      {"post", [] { PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true}); }, 0, 14},
      {"pdf", [] { MakeSelectedPdfs(false); }, 2, 0},
      {"mail", [] { MailSelectedDocuments(); }, 4, 0},
      // The certified mail through the exchange portal: only the mark is set.
      {"pec",
       [] {
         core::SystemData().SendEInvoiceViaPortal = true;
         SendSelectedByPec();
       },
       8, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.run);
    for (int n = 1; n <= 2; ++n) SaveInvoice(n);
    OpenRun();
    Select(1, 1);
    PrintPost().selection.severalDocuments = true;  // no file name asked
    if (QStringLiteral("post") != QLatin1String(c.run)) PrintPost().choices = {};
    // The session holds invoice 2, changed on screen.
    documents::Doc().CurrentDocNumber = 2;
    ASSERT_TRUE(documents::ReadCurrentDocument());
    documents::DocHeader().DestFattNom1 = QStringLiteral("In modifica");
    const documents::DocumentRef sessionBefore = documents::CurrentDocumentRef();
    const documents::FileRec_TestFatt2v headerBefore = documents::Doc().CurrentDocHeader;
    c.start();
    EXPECT_EQ(documents::CurrentDocumentRef(), sessionBefore);
    EXPECT_TRUE(documents::Doc().CurrentDocHeader == headerBefore);
    EXPECT_EQ(documents::Doc().CurrentDocKey.StampatoDoc3, 0);
    const documents::DocumentReadResult stored = documents::ReadDocument({1, 2026, 0, 1});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.document->head().StampatoDoc3 & c.printed, c.printed);
    EXPECT_EQ(stored.document->key.StampatoDoc3, stored.document->head().StampatoDoc3);
    EXPECT_EQ(stored.document->head().ScaricatoMag, c.posted);
    EXPECT_EQ(stored.document->key.ScaricatoMag, c.posted);
    EXPECT_EQ(documents::ReadDocument({1, 2026, 0, 2}).document->head().StampatoDoc3, 0);
  }
  einvoice::SetEmailFormOpener(nullptr);
}

// The operations log of a run names the document the run posted, not the one the editing session
// holds.
TEST_F(PrintPostDialogTest, TheRunsLogNamesThePostedDocumentWhateverTheSessionHolds) {
  for (int n = 1; n <= 2; ++n) SaveInvoice(n);
  OpenRun();
  Select(1, 1);
  documents::Doc().CurrentDocNumber = 2;
  ASSERT_TRUE(documents::ReadCurrentDocument());
  const QString before = core::GetModuleLogText(2);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  const QString added = core::GetModuleLogText(2).mid(before.size());
  EXPECT_TRUE(added.contains(QStringLiteral("Scarico da st ["))) << added.toStdString();
  EXPECT_TRUE(added.contains(QStringLiteral(" ND=1/2026 "))) << added.toStdString();
  EXPECT_FALSE(added.contains(QStringLiteral(" ND=2/2026 "))) << added.toStdString();
}

// The stock update names the document by its number as the run's kind shows it (the warehouse
// journal's entries, which its cancellation looks for), whatever kind the session holds.
TEST_F(PrintPostDialogTest, TheStockUpdateNamesTheDocumentAsItsKindNumbersIt) {
  documents::Document invoice;
  invoice.ref = {1, 2026, 0, 8};
  invoice.head().NUM_FATT = 8;
  invoice.head().ALFN_FATT2 = QStringLiteral("8/S");
  documents::DocumentParameters invoices;
  invoices.DocAlphanumericNumber = true;
  documents::DocParams().DocAlphanumericNumber = false;  // the session's kind numbers by the internal number
  EXPECT_EQ(StockRequestOf(invoice, 4, invoices).numberText,
            documents::DocumentNumberWithSeriesOf(invoice.head(), 8, 0, true));
  EXPECT_TRUE(StockRequestOf(invoice, 4, invoices).numberText.startsWith(QStringLiteral("8/S")));
}

TEST_F(PrintPostDialogTest, TheEditorsOwnDocumentKeepsTheMarksTheRunSaved) {
  SaveInvoice(1);
  OpenRun();
  Select(1, 1);
  documents::Doc().CurrentDocNumber = 1;
  ASSERT_TRUE(documents::ReadCurrentDocument());
  PrintAndPostDocuments(CurrentLayout(), {.skipPrintDialog = true, .post = true});
  // Then sent by certified mail through the exchange portal: its mark too.
  core::SystemData().SendEInvoiceViaPortal = true;
  SendSelectedByPec();
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, 14);
  EXPECT_EQ(documents::Doc().CurrentDocKey.ScaricatoMag, 14);
  EXPECT_EQ(documents::DocHeader().StampatoDoc3, 1 | 8);
  EXPECT_EQ(documents::Doc().CurrentDocKey.StampatoDoc3, 1 | 8);
}

// "-> PDF" knows its files are made: no question whether a mail was sent, the PDF mark set.
TEST_F(PrintPostDialogTest, APdfRunAsksNothingAboutMails) {
  for (int n = 1; n <= 2; ++n) SaveInvoice(n);
  OpenRun();
  PrintPost().choices = {};
  Select(1, 2);
  port.clear();
  MakeSelectedPdfs(false);
  ASSERT_EQ(port.boxes().size(), 1) << port.boxes().value(0).text.toStdString();
  EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("I documenti in PDF sono stati creati nella cartella")));
  for (int n : {1, 2}) EXPECT_EQ(StoredKey(n).StampatoDoc3, 2) << "the PDF mark of " << n;
}

// A mail handed to an outside mail program asks whether it left; one the program sent itself
// does not.
TEST_F(PrintPostDialogTest, OnlyAMailHandedToAMailProgramAsksWhetherItWasSent) {
  SaveInvoice(1);
  HandOver opener;
  einvoice::SetEmailFormOpener(&opener);
  const struct {
    int way;
    bool asks;
  } cases[] = {{einvoice::kSendByMail, true}, {einvoice::kSendByShell, true}, {einvoice::kSendBySmtp, false}};
  for (const auto& c : cases) {
    einvoice::MailAccountOfKind(0).sendWay = c.way;
    documents::Doc().CurrentDocNumber = 1;
    documents::ReadCurrentDocumentHeader();
    documents::DocHeader().StampatoDoc3 = 0;
    ASSERT_TRUE(documents::SaveCurrentDocumentHeader());
    OpenRun();
    PrintPost().choices = {};
    Select(1, 1);
    port.clear();
    if (c.asks) port.answerNext(1);
    EXPECT_EQ(MailSelectedDocuments(), QList<int>{1}) << c.way;
    EXPECT_EQ(port.boxes().size(), c.asks ? 1 : 0) << c.way;
    if (c.asks) {
      EXPECT_EQ(port.boxes()[0].text, QStringLiteral("La mail è stata inviata con successo?"));
    }
    EXPECT_EQ(StoredKey(1).StampatoDoc3 & 4, 4) << "the e-mail mark, way " << c.way;
  }
  einvoice::SetEmailFormOpener(nullptr);
}

// The warning before a deferred invoice is posted names the invoice posted, whatever the session holds.
TEST_F(PrintPostDialogTest, TheDeferredInvoiceWarningNamesTheInvoicePosted) {
  SaveInvoice(1);
  documents::DocHeader().TipoDocForn2 = 10;
  ASSERT_TRUE(documents::SaveCurrentDocumentHeader());
  SaveInvoice(2);  // the session holds an immediate invoice
  OpenRun();
  Select(1, 1);
  PrintPost().choices = {.warehouse = true};
  port.clear();
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Attenzione: Scarico la fattura differita N. 1"));
}

// The window opened on a kind (year and series changed on it and back, then a PDF, a print and a
// posting run, then closed) works with that kind's own parameters (the PDF named and printed by
// them) and leaves the editing session, on a quote of another year being edited, as it was: kind,
// year, series, number, header and parameters.
TEST_F(PrintPostDialogTest, TheWindowWorksOnItsOwnKindAndLeavesTheSessionOnAnotherDocumentAlone) {
  const struct {
    int kind;
    const char* layout;  // the kind's own first layout
    quint8 posted;
  } cases[] = {{1, "Fattura del test", 14}, {2, "DdT del test", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    documents::SlotSeriesCount(documents::SeriesSlotOf(c.kind)) = 2;
    SaveInvoice(1, 12, 12, c.kind);
    documents::SetCurrentSeriesIndex(0);
    documents::LoadCurrentDocumentParameters();
    documents::DocumentParameters& kindParameters = documents::DocParams();
    kindParameters.DocPrintModule1 = QString::fromLatin1(c.layout);
    kindParameters.DocDefaultPrintModule = 1;
    kindParameters.DocModule1Deferred2Immediate = false;
    kindParameters.DocCustomPdfNames = true;
    kindParameters.DocPdfNamePattern = QStringLiteral("6");  // the number only
    kindParameters.DocWarrantyItems = true;
    kindParameters.DocFreeOfChargePriceText = QStringLiteral("Gratis");
    ASSERT_TRUE(documents::SaveDocumentParameters(documents::GetDocumentParametersFileName(c.kind)));
    print_fixture::WriteLayout(QString::fromLatin1(c.layout) + QStringLiteral(".Pdp"), print_fixture::TenLineLayout());

    // The session: quote 3 of 2025 on screen, its parameters changed and not saved.
    documents::Doc().CurrentDocKind = 4;
    documents::Doc().CurrentDocYear = 2025;
    documents::SetCurrentSeriesIndex(0);
    documents::Doc().CurrentDocNumber = 3;
    documents::LoadCurrentDocumentParameters();
    documents::DocParams().DocParamName = QStringLiteral("Preventivo in modifica");
    documents::ClearDocumentHeader();
    documents::DocHeader().DestFattNom1 = QStringLiteral("In modifica");
    const documents::DocumentRef session = documents::CurrentDocumentRef();
    const documents::FileRec_TestFatt2v header = documents::Doc().CurrentDocHeader;
    const documents::SeriesState series = documents::Series();
    const documents::DocumentParameters parameters = documents::DocParams();

    QString layoutOfRun;
    QList<DocumentPdf> made;
    InstallPrintPostWindow([&](const PrintPostOpening& opening) {
      TFormFattSt form(opening);
      form.SpinEdit5->setValue(2025);
      form.SeriesCombo->setCurrentIndex(1);
      form.SpinEdit5->setValue(2026);
      form.SeriesCombo->setCurrentIndex(0);
      EXPECT_EQ(form.SpinEdit4->value(), 1) << "the last document of the window's own year and series";
      form.CollectSettings();
      layoutOfRun = CurrentLayoutFile();
      PrintPost().selection.severalDocuments = true;  // no file name asked
      made = CreatePdfsForSelection({.layout = CurrentLayout(), .markAfter = true});
      PrintPostChoices& choices = PrintPost().choices;
      choices.warehouse = false;
      choices.statement = choices.deadlines = choices.cashBook = c.kind == 1;
      PrintAndPostDocuments(CurrentLayout(), {.skipPrintDialog = true, .post = true});
    });
    RunDocumentPrintDialog({.kind = c.kind, .number = 1, .purpose = PrintPurpose::Print, .year = 2026});
    InstallPrintPostWindow({});

    EXPECT_EQ(layoutOfRun, QString::fromLatin1(c.layout) + QStringLiteral(".Pdp")) << "the kind's own layout";
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(QFileInfo(made[0].file).fileName(), QStringLiteral("1.pdf"));
    EXPECT_TRUE(PdfJoined(made[0].file).contains(QStringLiteral("Gratis")));
    const documents::DocumentReadResult stored = documents::ReadDocument({c.kind, 2026, 0, 1});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.document->head().StampatoDoc3, 1 | 2) << "printed and made into a PDF";
    EXPECT_EQ(stored.document->head().ScaricatoMag, c.posted);
    EXPECT_EQ(documents::CurrentDocumentRef(), session);
    EXPECT_TRUE(documents::Doc().CurrentDocHeader == header);
    EXPECT_EQ(documents::Series().CurrentSeries, series.CurrentSeries);
    const documents::DocumentParameters& after = documents::DocParams();
    EXPECT_EQ(after.DocParamFileName, parameters.DocParamFileName);
    EXPECT_EQ(after.DocParamName, parameters.DocParamName);
    EXPECT_EQ(after.DocPrintModule1, parameters.DocPrintModule1);
    EXPECT_EQ(after.DocDefaultPrintModule, parameters.DocDefaultPrintModule);
    EXPECT_EQ(after.DocCustomPdfNames, parameters.DocCustomPdfNames);
    EXPECT_EQ(after.DocWarrantyItems, parameters.DocWarrantyItems);
  }
}

// A posting run of the window's kind while the session holds another kind whose parameters
// differ: the statement's reference, the deadline's number and the cost-centre split of the cash
// book follow the run's kind, and the session's document and parameters stay as they were.
TEST_F(PrintPostDialogTest, ThePostingsFollowTheRunsKindWhileTheSessionHoldsAnother) {
  core::SystemData().CostCentresInCashBook = true;
  SaveInvoice(1);
  for (documents::ARTC* node = documents::Doc().CurrentDocLines; node != nullptr; node = node->Pasucc)
    node->REC.ColAgg[1] = QStringLiteral("R1");
  ASSERT_TRUE(documents::SaveCurrentDocument(false));
  ASSERT_TRUE(kind_parameters_fixture::SaveKindParameters(1, [](documents::DocumentParameters& p) {
    p.DocAlphanumericNumber = false;
    p.DocCashBookCategory = 1;
    p.DocCashBookReferenceColumn = 1;
  }));
  // The session's the other way round.
  kind_parameters_fixture::OpenQuoteInSession([](documents::DocumentParameters& p) {
    p.DocParamName = QStringLiteral("Preventivo in modifica");
    p.DocAlphanumericNumber = true;
    p.DocCashBookCategory = 0;
  });
  documents::ClearDocumentHeader();
  documents::DocHeader().DestFattNom1 = QStringLiteral("In modifica");
  const documents::DocumentRef session = documents::CurrentDocumentRef();
  const documents::FileRec_TestFatt2v header = documents::Doc().CurrentDocHeader;
  const documents::DocumentParameters parameters = documents::DocParams();

  SetUpPrintPost({.kind = 1, .purpose = PrintPurpose::Print, .year = 2026});
  PrintPost().choices.warehouse = false;
  PrintPost().choices.statement = PrintPost().choices.deadlines = PrintPost().choices.cashBook = true;
  Select(1, 1);
  PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});

  EXPECT_EQ(documents::ReadDocument({1, 2026, 0, 1}).document->head().ScaricatoMag, 14);
  ASSERT_EQ(Statement().size(), 1);
  EXPECT_EQ(Statement()[0].data.reference, QStringLiteral("01")) << "numbered, not alphanumeric";
  ASSERT_EQ(Deadlines(), 1);
  EXPECT_EQ(accounts::DeadlineStore().DeadlineList[0].TIPOSC, QStringLiteral("E.01"));
  const QList<accounts::PostingEntry> taxable = Postings(4, 12);
  ASSERT_EQ(taxable.size(), 2) << "one posting a line";
  for (const accounts::PostingEntry& e : taxable) EXPECT_TRUE(e.description.startsWith(QStringLiteral("<R1> ")));
  // The run's log names the invoice posted, not the quote on screen.
  EXPECT_TRUE(core::GetModuleLogText(2).contains(QStringLiteral("Scarico da st [Fatture Emesse Immediata ND=1/2026")))
      << core::GetModuleLogText(2).toStdString();

  EXPECT_EQ(documents::CurrentDocumentRef(), session);
  EXPECT_TRUE(documents::Doc().CurrentDocHeader == header);
  const documents::DocumentParameters& after = documents::DocParams();
  EXPECT_EQ(after.DocParamFileName, parameters.DocParamFileName);
  EXPECT_EQ(after.DocParamName, parameters.DocParamName);
  EXPECT_EQ(after.DocAlphanumericNumber, parameters.DocAlphanumericNumber);
  EXPECT_EQ(after.DocCashBookCategory, parameters.DocCashBookCategory);
}

}  // namespace print_post_dialog_test
