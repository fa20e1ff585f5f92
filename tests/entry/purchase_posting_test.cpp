// Posting a purchase document from the line editor: warehouse, statement, deadlines and cash
// book, the split-payment reversal and the posting state.
#include "entry/purchase_posting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_posting.h"
#include "accounts/cash_book_store.h"
#include "accounts/deadline_store.h"
#include "accounts/statement_store.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/posting_journal.h"
#include "entry/header_editor.h"
#include "line_editor_fixture.h"
#include "storage/archive_load.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "support/failing_sync.h"
#include "support/full_disk.h"
#include "support/layout_archive.h"
#include "support/logged_user.h"
#include "warehouse/journal_store.h"
#include "warehouse/warehouse_services.h"

namespace {

using entry::kFieldCode;
using entry::kFieldDescription;
using entry::kFieldPrice;
using entry::kFieldQuantity;
using entry::kFieldVat;
using entry_testing::LineEditorTest;

// Every request goes on to the real service, which writes it, and is reported done; the stock
// requests are kept (the test has no articles archive to move).
class SucceedingPostings : public entry::PurchasePostingServices {
 public:
  QList<documents::StockUpdateRequest> stockRequests;
  bool updateStock(const documents::Document& d, const documents::StockUpdateRequest& r) override {
    stockRequests << r;
    PurchasePostingServices::updateStock(d, r);
    return true;
  }
  bool postStatement(const documents::StatementMovement& m) override {
    PurchasePostingServices::postStatement(m);
    return true;
  }
  bool appendDeadlines(const documents::DocumentDeadlines& d) override {
    PurchasePostingServices::appendDeadlines(d);
    return true;
  }
  void postCashBookEntries(const QList<documents::CashBookEntry>& entries, QString&) override {
    QString ignored;
    PurchasePostingServices::postCashBookEntries(entries, ignored);
  }
};

class PurchasePostingTest : public LineEditorTest {
 protected:
  void SetUp() override {
    LineEditorTest::SetUp();
    use(5, 2026);
    suppliers = writeParties(storage::AFornitori7, {entry_testing::RossiParty()});
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NOMECLIFATT = suppliers->PE->CodiceInt;
    h.TipoDocForn2 = 3;
    h.DGG = 10;
    h.DMM = 12;
    h.DAA = 2026;
    h.NomeDoc = QStringLiteral("Fattura");
    h.ALFN_FATT2 = QStringLiteral("15");
    h.DestFattNom1 = QStringLiteral("Ferramenta Rossi S.r.l.");
    putRow(1, {{kFieldCode, QStringLiteral("TRP-18")},
               {kFieldDescription, QStringLiteral("Trapano avvitatore")},
               {kFieldQuantity, QStringLiteral("2")},
               {kFieldPrice, QStringLiteral("100")},
               {kFieldVat, QStringLiteral("22")}});
    form.switches = {true, true, true, true};
    form.taxableText = QStringLiteral("200,00");
    form.vatText = QStringLiteral("44,00");
    form.totalText = QStringLiteral("244,00");
    form.deadlinesText = QStringLiteral("1|10/01/2027|244,00|");
    for (entry::CashBookFrameLine& line : form.frame) line = {true, true, 3, QStringLiteral("UFA01")};
    suppliers->DAT.CreatoEC_Ok = true;  // the statement files are made without asking
  }
  void TearDown() override {
    entry::InstallPurchasePostingServices(nullptr);
    LineEditorTest::TearDown();
  }
  // What the posting wrote: the cash book of account 3 for December 2026, the supplier's
  // statement and the deadline ledger.
  static QList<accounts::PostingEntry> cashBook() {
    accounts::LoadPostings(core::WorkingFolders().CashBookFolder.file(QStringLiteral("M1200003.26")), true);
    return accounts::CashBookStore().PostingList;
  }
  QList<accounts::StatementMovementData> statement() const {
    accounts::MapStatementKeys(suppliers, false);
    accounts::LoadStatementMovements(suppliers, suppliers->PE);
    QList<accounts::StatementMovementData> movements;
    for (const accounts::StatementItem& i : accounts::StatementStore().StatementMovements) movements << i.data;
    return movements;
  }
  static QList<accounts::RecGSCA> deadlines() {
    accounts::SetCurrentLedger(1);
    accounts::LoadDeadlineList();
    return accounts::DeadlineStore().DeadlineList;
  }
  storage::PArchivio suppliers = nullptr;
  entry::PurchasePostingForm form;
};

TEST_F(PurchasePostingTest, SplitPaymentGivesTwoCancellingVatEntriesAndFullPostingState) {
  SucceedingPostings services;
  entry::InstallPurchasePostingServices(&services);
  documents::DocHeader().SplitPaymentOk = true;
  form.frame[entry::kFrameTotal].ticked = false;

  const entry::PostingOutcome o = entry::PostDocument(false, form);

  EXPECT_EQ(o.result, entry::kPostingDone);
  ASSERT_EQ(cashBook().size(), 3);
  EXPECT_EQ(cashBook()[0].amount, 200);
  EXPECT_TRUE(cashBook()[0].description.endsWith(QStringLiteral("(Imp)")));
  const QList<accounts::PostingEntry> book = cashBook();
  const accounts::PostingEntry& vat = book[1];
  const accounts::PostingEntry& reversal = book[2];
  EXPECT_EQ(vat.amount, 44);
  EXPECT_EQ(reversal.amount, -44);
  EXPECT_EQ(reversal.code, vat.code);
  EXPECT_EQ(reversal.description, QStringLiteral("Split Payment -> ") + vat.description);
  EXPECT_TRUE(vat.description.endsWith(QStringLiteral("***IVA***")));
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, 15);
  EXPECT_EQ(entry::HeaderEditor().HeaderUnloadedValue, 15);
  ASSERT_EQ(statement().size(), 1);
  EXPECT_EQ(statement()[0].description, QStringLiteral("V/s Fattura"));
  EXPECT_EQ(statement()[0].credit, 244);
  ASSERT_EQ(deadlines().size(), 1);
  EXPECT_EQ(deadlines()[0].IMPORTO, 244);
  ASSERT_EQ(services.stockRequests.size(), 1);
  const documents::StockUpdateRequest& stock = services.stockRequests[0];
  EXPECT_EQ(stock.movementKind, 1);
  EXPECT_EQ(stock.firstLine, nullptr);  // the current document's lines
  EXPECT_TRUE(stock.updateStatistics);
  EXPECT_FALSE(stock.negateQuantities);
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Contabilizzazione effettuata")));
  EXPECT_EQ(documents::Doc().CurrentDocLines, nullptr);  // freed: the save rebuilds them from the grid
}

// The books a user may not change are not posted, whatever boxes came ticked, and each refusal is
// told; a user who may not change the purchase invoices posts nothing.
TEST_F(PurchasePostingTest, OnlyTheBooksTheUserMayChangeArePosted) {
  SucceedingPostings services;
  entry::InstallPurchasePostingServices(&services);
  core::UserRecord& user =
      testing_support::LogInUserWith({{11, 'N'}, {13, 'B'}});  // the suppliers' statements, the cash book
  entry::PostingOutcome o = entry::PostDocument(false, form);
  EXPECT_EQ(o.result, entry::kPostingDone);
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, entry::kPostedWarehouse | entry::kPostedDeadlines);
  EXPECT_TRUE(cashBook().isEmpty());
  EXPECT_TRUE(statement().isEmpty());
  EXPECT_EQ(deadlines().size(), 1);
  EXPECT_EQ(services.stockRequests.size(), 1);
  const QStringList told = port.messageTexts();
  EXPECT_TRUE(told.contains(QStringLiteral("Errore: Accesso \"E/C Fornitori\" non autorizzato")))
      << told.join(u'|').toStdString();

  // The purchase invoices read only: nothing at all.
  user.AccessType = QString(78, QChar('L'));
  user.AccessType[8] = QChar('N');
  documents::DocHeader().ScaricatoMag = 0;
  port.clear();
  services.stockRequests.clear();
  o = entry::PostDocument(false, form);
  EXPECT_NE(o.result, entry::kPostingDone);
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, 0);
  EXPECT_TRUE(services.stockRequests.isEmpty());
  EXPECT_EQ(deadlines().size(), 1);
  EXPECT_EQ(port.messageTexts().join(u'|').toStdString(), "Errore: Accesso \"Fatture Fornitori\" non autorizzato");
}

TEST_F(PurchasePostingTest, TheAccountsAndTheWarehousePostForReal) {
  static const testing_support::LayoutField fields[] = {
      {"Codice Articolo", 10}, {"Descrizione", 30}, {"Quantità Attuale", 8, 14}, {"Costo Ultimo", 10, 24}};
  testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields, {{"TRP-18", "Trapano avvitatore", "5", "90"}},
                                      4);
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  const entry::PostingOutcome o = entry::PostDocument(false, form);
  EXPECT_EQ(o.result, entry::kPostingDone);
  EXPECT_EQ(documents::DocHeader().ScaricatoMag,
            entry::kPostedWarehouse | entry::kPostedStatement | entry::kPostedCashBook | entry::kPostedDeadlines);
  EXPECT_FALSE(port.messageTexts().join('|').contains(QStringLiteral("§§§ Nell'aggiornamento ")));
  EXPECT_EQ(cashBook().size(), 3);
  // The immediate purchase invoice loaded its line: stock 5 + 2, the new cost, both journals.
  QString text;
  storage::ReadElementText(storage::ArticlesArchive(), storage::ArticlesArchive()->PE, text);
  EXPECT_EQ(storage::GetField(storage::ArticlesArchive(), text, 3).trimmed().toDouble(), 7);
  for (warehouse::JournalKind kind : {warehouse::JournalKind::StockQuantity, warehouse::JournalKind::Warehouse}) {
    const QList<warehouse::REC_PNOT2v> moves = warehouse::ReadJournalPostings(2026, kind);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0].TpMovPN, 1);
    EXPECT_EQ(moves[0].CodArt3.trimmed(), QStringLiteral("TRP-18"));
  }
}

TEST_F(PurchasePostingTest, ACashBookThatCannotBeWrittenIsReportedWithItsAccount) {
  // A folder in place of the month's file: nothing can be appended there.
  ASSERT_TRUE(QDir().mkpath(core::WorkingFolders().CashBookFolder.file(QStringLiteral("M1200003.26"))));
  const entry::PostingOutcome o = entry::PostDocument(false, form);
  EXPECT_FALSE(o.cashBookOk);
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("della Prima Nota [conti: \"")));
  // The last word names what is left to do, never a whole posting.
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_EQ(port.messageTexts().last(),
            QStringLiteral("Errore: Contabilizzazione non completa: non aggiornati Prima Nota. Esegui successivamente "
                           "l'aggiornamento"));
  EXPECT_FALSE(port.messageTexts().contains(QStringLiteral("Contabilizzazione effettuata")));
}

// The month's postings of an account, and the month's income and expense from its totals.
QList<accounts::PostingEntry> AccountPostings(int account) {
  accounts::LoadPostings(
      core::WorkingFolders().CashBookFolder.file(QStringLiteral("M12%1.26").arg(account, 5, 10, QLatin1Char('0'))),
      true);
  return accounts::CashBookStore().PostingList;
}
double AccountMonthTotal(int account) {
  accounts::ActivateAccountNumber(account, true);
  EXPECT_TRUE(accounts::LoadBalances(accounts::ActiveAccountCode(), 2026));
  return accounts::CashBookStore().MonthIncome[12] + accounts::CashBookStore().MonthExpense[12];
}

// The disk fills while the total's line is written, part-way through the document's cash-book
// lines (account 5 already holds the month's other postings, the largest file written): the
// taxable and VAT lines written before it are put back, the document is not marked posted to the
// cash book, and posting it again writes each of its lines once, with the month totals.
TEST_F(PurchasePostingTest, ALineTheDiskCutsPutsBackTheOthersAndPostingAgainWritesEachOnce) {
  form.switches = {.cashBook = true};
  form.frame[entry::kFrameVat].account = 4;
  form.frame[entry::kFrameTotal].account = 5;
  QString failed;
  for (int i = 0; i < 60; ++i)
    accounts::PostCashBookEntry({.day = 1,
                                 .month = 12,
                                 .year = 2026,
                                 .account = 5,
                                 .code = QStringLiteral("UFA01"),
                                 .amount = 10,
                                 .description = QStringLiteral("Fornitura precedente")},
                                failed);
  ASSERT_EQ(failed, QString());
  const QString totalFile = core::WorkingFolders().CashBookFolder.file(QStringLiteral("M1200005.26"));
  const double before = AccountMonthTotal(5);
  ASSERT_DOUBLE_EQ(before, 600);
  entry::PostingOutcome o;
  {
    const testing_support::FullDisk full(rlim_t(QFileInfo(totalFile).size() + 20));
    o = entry::PostDocument(false, form);
  }
  EXPECT_EQ(o.result, entry::kPostingDone);
  EXPECT_FALSE(o.cashBookOk);
  EXPECT_FALSE(o.failedAccounts.isEmpty());
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("della Prima Nota [conti:")));
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, 0);
  for (int account : {3, 4}) {
    SCOPED_TRACE(account);
    EXPECT_TRUE(AccountPostings(account).isEmpty());
    EXPECT_DOUBLE_EQ(AccountMonthTotal(account), 0);
  }
  EXPECT_EQ(AccountPostings(5).size(), 60);
  EXPECT_DOUBLE_EQ(AccountMonthTotal(5), before);
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));

  port.clear();
  o = entry::PostDocument(false, form);
  EXPECT_TRUE(o.cashBookOk) << o.failedAccounts.toStdString();
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, entry::kPostedCashBook);
  const std::pair<int, double> posted[] = {{3, 200}, {4, 44}};
  for (const auto& [account, amount] : posted) {
    SCOPED_TRACE(account);
    const QList<accounts::PostingEntry> lines = AccountPostings(account);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_DOUBLE_EQ(lines[0].amount, amount);
    EXPECT_DOUBLE_EQ(AccountMonthTotal(account), amount);
  }
  const QList<accounts::PostingEntry> totals = AccountPostings(5);
  ASSERT_EQ(totals.size(), 61);
  EXPECT_DOUBLE_EQ(totals.last().amount, 244);
  EXPECT_DOUBLE_EQ(AccountMonthTotal(5), before + 244);
}

// Every line written, but the month totals the journal writes as it goes cannot be: the lines go
// back with them, and the document is not marked posted to the cash book.
TEST_F(PurchasePostingTest, MonthTotalsThatCannotBeWrittenPutTheLinesBack) {
  form.switches = {.cashBook = true};
  entry::PostingOutcome o;
  {
    const testing_support::FailingSync failing(testing_support::FailingSync::CashBookBalances);
    o = entry::PostDocument(false, form);
    EXPECT_GT(failing.met(), 0);
  }
  EXPECT_FALSE(o.cashBookOk);
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("§§§ Nell'aggiornamento della Prima Nota [ ND=")));
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, 0);
  EXPECT_TRUE(AccountPostings(3).isEmpty());
  EXPECT_DOUBLE_EQ(AccountMonthTotal(3), 0);
}

TEST_F(PurchasePostingTest, CreditNoteTransportDocumentAndWarehouseOnly) {
  SucceedingPostings services;
  entry::InstallPurchasePostingServices(&services);
  // A credit note without a document name posts negative amounts.
  documents::DocHeader().NotaCreditoOk = true;
  documents::DocHeader().NomeDoc.clear();
  entry::PostDocument(false, form);
  ASSERT_EQ(statement().size(), 1);
  EXPECT_EQ(statement()[0].description, QStringLiteral("V/s Nota di Credito"));
  EXPECT_EQ(statement()[0].credit, -244);
  ASSERT_EQ(deadlines().size(), 1);
  EXPECT_EQ(deadlines()[0].IMPORTO, -244);
  EXPECT_EQ(cashBook()[0].amount, -200);

  // A purchase transport document moves only the warehouse.
  QFile::remove(core::WorkingFolders().CashBookFolder.file(QStringLiteral("M1200003.26")));
  const int movements = statement().size();
  use(6, 2026);
  documents::DocHeader().ScaricatoMag = 0;
  entry::PostDocument(false, form);
  EXPECT_TRUE(cashBook().isEmpty());
  EXPECT_EQ(statement().size(), movements);
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, entry::kPostedWarehouse);

  // "Magazzino" on a document already posted to the statement keeps the state as it was.
  documents::DocHeader().ScaricatoMag = entry::kPostedStatement;
  entry::PostDocument(true, form);
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, entry::kPostedStatement);
}

TEST_F(PurchasePostingTest, VatOnCollectionSkipsTheVatLine) {
  SucceedingPostings services;
  entry::InstallPurchasePostingServices(&services);
  core::SystemData().CashVatScheme = true;
  documents::DocHeader().TpIvaPerCassa = 1;
  entry::PostDocument(false, form);
  ASSERT_EQ(cashBook().size(), 2);
  EXPECT_TRUE(cashBook()[0].description.endsWith(QStringLiteral("(Imp)")));
  EXPECT_TRUE(cashBook()[1].description.endsWith(QStringLiteral("(Tot)")));
}

TEST_F(PurchasePostingTest, NoLinesPostsNothingAndTheEditorStaysOpen) {
  SucceedingPostings services;
  entry::InstallPurchasePostingServices(&services);
  entry::ClearEditorRows(entry::EditorLines());
  EXPECT_EQ(entry::PostDocument(false, form).result, entry::kPostingNotDone);
  EXPECT_TRUE(services.stockRequests.isEmpty());
}

TEST_F(PurchasePostingTest, ConfirmationAndAccountCheck) {
  SucceedingPostings services;
  entry::InstallPurchasePostingServices(&services);
  port.answerNext(2);  // "Confermi Contabilizzazione": No
  EXPECT_EQ(entry::RunPostingCommand(form, false).result, entry::kPostingNotDone);
  // Without confirmation the account check still asks for a missing code.
  form.askConfirmation = false;
  form.frame[entry::kFrameVat].code.clear();
  port.answerNext(2);
  EXPECT_EQ(entry::RunPostingCommand(form, false).result, entry::kPostingNotDone);
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Conti Prima Nota non definiti. Continuo"));
  // Line D counts only for a paid document.
  form.frame[entry::kFrameVat].code = QStringLiteral("UFA01");
  form.frame[entry::kFramePayment].account = 0;
  EXPECT_EQ(entry::RunPostingCommand(form, false).result, entry::kPostingDone);
}

// "Sì" to the question goes on without a code, never without an account: nothing is posted, not
// even the stock, the statement or the deadlines, and the message names the lines and the page.
TEST_F(PurchasePostingTest, ALineWithNoAccountPostsNothingWhateverTheAnswer) {
  SucceedingPostings services;
  entry::InstallPurchasePostingServices(&services);
  form.askConfirmation = false;
  form.frame[entry::kFrameVat].account = 0;
  form.frame[entry::kFrameTotal].account = 0;
  form.frame[entry::kFrameTotal].code.clear();
  port.answerNext(1);  // "Conti Prima Nota non definiti. Continuo": Sì
  EXPECT_EQ(entry::RunPostingCommand(form, true).result, entry::kPostingNotDone);
  EXPECT_TRUE(services.stockRequests.isEmpty());
  EXPECT_TRUE(cashBook().isEmpty());
  EXPECT_TRUE(statement().isEmpty());
  EXPECT_TRUE(deadlines().isEmpty());
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, 0);
  EXPECT_TRUE(port.messageTexts().last().endsWith(
      QStringLiteral("Conti Prima Nota non definiti (Imposta, Totale): documento non contabilizzato.\n"
                     "Scegliere il conto di ogni riga spuntata nella pagina \"Prima Nota\".")));
  // With the cash book not posted there is nothing to refuse, and nothing to ask.
  form.switches.cashBook = false;
  port.clear();
  EXPECT_EQ(entry::RunPostingCommand(form, true).result, entry::kPostingDone);
  for (const auto& box : port.boxes()) EXPECT_NE(box.text, QStringLiteral("Conti Prima Nota non definiti. Continuo"));
}

}  // namespace
