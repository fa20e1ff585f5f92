// Collections and payments of documents: the questions on the amounts, the header after a
// partial, multiple or edited collection, the VAT due on collection, the withholding deadline
// and the window.
#include "accounts/document_collection.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "accounts/cash_book_windows.h"
#include "accounts/collection_kinds.h"
#include "accounts/deadline_store.h"
#include "accounts/forms/document_collection_form.h"
#include "accounts/journal_counters.h"
#include "accounts/money_receipt.h"
#include "accounts/statement_store.h"
#include "core/custom_parameters_state.h"
#include "core/forms/typed_date_edit.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "rossi_invoice_request.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "summaries/summary_documents_fixture.h"
#include "support/date_field_typing.h"
#include "support/document_values.h"
#include "support/form_shots.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"

namespace {

using testing_support::ModalScript;
using testing_support::On;

class DocumentCollectionTest : public SummaryDocumentsOn<testing_support::FreshInstallationTest> {
 protected:
  static void invoice(int number, double total, const std::function<void(documents::Rec_TestFatt2v&)>& more = {}) {
    saveDocument(number, QStringLiteral("Rossi Srl"), {}, [&](documents::Rec_TestFatt2v& h) {
      h.TOT_FATTURA = total;
      if (more) more(h);
    });
  }
  static documents::Rec_TestFatt2v header(int number) {
    const documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, number});
    EXPECT_TRUE(read) << read.failure.toStdString();
    return read ? read.document->head() : documents::Rec_TestFatt2v{};
  }
  static documents::DocumentRef invoiceRef(int number) { return {1, 2026, 0, number}; }
  static accounts::CollectionRun run(const QString& numbers, double amount, bool settled) {
    accounts::CollectionRun r;
    r.parameters = documents::DocParams();
    r.document = invoiceRef(numbers.section(u'-', 0, 0).toInt());
    r.documentNumbers = numbers;
    r.invoiceNumbers = numbers;
    r.partyName = QStringLiteral("Rossi Srl");
    r.day = 10;
    r.month = 5;
    r.year = 2026;
    r.amount = amount;
    r.settled = settled;
    r.paymentType = QStringLiteral("Bonifico");
    return r;
  }
  // The collection window on the invoice as it opens with the user's settings of a new
  // installation, the amount and the date typed, OK pressed; its run. A question the checks ask
  // takes the next queued answer.
  accounts::CollectionRun windowRun(int number, const QString& documentAmount, const QString& paid,
                                    const QString& amount) {
    accounts::TFormIncDoc form(invoiceRef(number), {.documentNumbers = QString::number(number),
                                                    .invoiceNumbers = QString::number(number),
                                                    .documentDate = QStringLiteral("05/04/2026"),
                                                    .partyName = QStringLiteral("Rossi Srl"),
                                                    .documentAmount = documentAmount,
                                                    .paidAmount = paid});
    form.Edit_DataInc->setDateText(QStringLiteral("10/05/2026"));
    form.Edit_Importo->setText(amount);
    Q_EMIT form.Edit_Importo->editingFinished();
    EXPECT_TRUE(form.confirm());
    return form.collectionRun();
  }
  static QList<accounts::PostingEntry> postings(int account, int month) {
    accounts::ActivateAccountNumber(account, true);
    accounts::LoadPostings(accounts::GetPostingFileName(month, 2026), true);
    return accounts::CashBookStore().PostingList;
  }
  static QStringList cashBookLines(const QString& name) {
    QStringList lines;
    core::ReadTextLines(core::WorkingFolders().CashBookFolder.file(name), lines);
    return lines;
  }
};

TEST_F(DocumentCollectionTest, APartialCollectionChosenASaldoIsOfferedInAcconto) {
  invoice(1, 100);
  accounts::CollectionCheck check{.due = 100, .amount = 60, .settled = true};
  port.answerNext(1);
  ASSERT_TRUE(accounts::CheckCollectionAmounts(check));
  EXPECT_FALSE(check.settled);
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_EQ(
      port.boxes().first().text,
      QStringLiteral("Gli importi non corrispondono (60,00 <> 100,00). Posso effettuare la registrazione in Acconto"));
  accounts::RunDocumentCollection(run(QStringLiteral("1"), 60, check.settled));
  const documents::Rec_TestFatt2v h = header(1);
  EXPECT_EQ(h.ImpIncasso, 60);
  EXPECT_FALSE(h.TrasfIncass);
  EXPECT_EQ(h.TipoIncasso, QStringLiteral("Bonifico"));
  EXPECT_EQ(h.IncG * 10000 + h.IncM * 100 + h.IncA, 10 * 10000 + 5 * 100 + 2026);

  // The next collection proposes what is left.
  accounts::TFormIncDoc form(invoiceRef(1), {.documentNumbers = QStringLiteral("1"),
                                             .invoiceNumbers = QStringLiteral("1"),
                                             .documentDate = QStringLiteral("05/04/2026"),
                                             .partyName = QStringLiteral("Rossi Srl"),
                                             .documentAmount = QStringLiteral("100,00"),
                                             .paidAmount = QStringLiteral("60,00")});
  EXPECT_EQ(form.Edit_Importo->text(), QStringLiteral("40,00"));
  EXPECT_TRUE(form.RadioButton_Saldo->isChecked());
}

TEST_F(DocumentCollectionTest, QuestionsOnSignsEqualAmountsAndRefusals) {
  struct Case {
    double due, amount;
    bool settled;
    QList<int> answers;
    bool passes;
    double amountAfter;
    bool settledAfter;
  };
  const Case cases[] = {
      {-100, 100, true, {1}, true, -100, true},      // credit note: the sign is changed
      {100, 100, false, {1}, true, 100, true},       // equal amounts: "a Saldo" after all
      {100, 100, false, {0, 0}, false, 100, false},  // neither: the window stays open
      {100, 150, true, {0}, false, 150, true},       // more than due, not continued
      {100, 60, true, {0, 1}, true, 60, true},       // confirmed "a Saldo"
  };
  for (const Case& c : cases) {
    for (int a : c.answers) port.answerNext(a);
    accounts::CollectionCheck check{.due = c.due, .amount = c.amount, .settled = c.settled};
    EXPECT_EQ(accounts::CheckCollectionAmounts(check), c.passes) << c.due << ' ' << c.amount;
    EXPECT_EQ(check.amount, c.amountAfter);
    EXPECT_EQ(check.settled, c.settledAfter);
  }
  accounts::CollectionCheck editing{.editExisting = true, .due = 100, .amount = 1};
  EXPECT_TRUE(accounts::CheckCollectionAmounts(editing));
  port.answerNext(0);
  EXPECT_FALSE(accounts::CheckCollectionPostings(true, 1, false, 0, {}));
  port.answerNext(0);
  EXPECT_FALSE(accounts::CheckCollectionPostings(true, 0, true, 0, QStringLiteral("E0001")));
}

TEST_F(DocumentCollectionTest, OneAmountOverThreeDocumentsAndAnEditThatPostsNothing) {
  invoice(1, 50);
  invoice(2, 30);
  invoice(3, 40);
  accounts::CollectionRun r = run(QStringLiteral("1-2-3"), 100, true);
  r.multiple = true;
  r.grouped = true;
  accounts::RunDocumentCollection(r);
  EXPECT_TRUE(header(1).TrasfIncass);
  EXPECT_EQ(header(2).ImpIncasso, 30);
  EXPECT_TRUE(header(2).TrasfIncass);
  EXPECT_EQ(header(3).ImpIncasso, 20);
  EXPECT_FALSE(header(3).TrasfIncass);

  const int counter = core::Tables().NextCashBookEntryNumber;
  accounts::CollectionRun edit = run(QStringLiteral("3"), 25, false);
  edit.editExisting = true;
  edit.cashBook = edit.statement = true;
  edit.account1 = 1;
  edit.code1 = QStringLiteral("E0001");
  edit.account1Amount = 25;
  accounts::RunDocumentCollection(edit);
  EXPECT_EQ(header(3).ImpIncasso, 25);
  EXPECT_EQ(core::Tables().NextCashBookEntryNumber, counter);
  EXPECT_TRUE(cashBookLines(QStringLiteral("M0500001.26")).isEmpty());
}

// One collection over two clients' invoices, due 158,48 and 316,96: each client's statement
// is credited with what its own invoice took, in each of the window's ways of writing a multiple
// collection, and no closing movement credits the last client with the others' money. Short of
// the whole, the second invoice is credited with the part it took, and nothing beyond.
TEST_F(DocumentCollectionTest, SeveralClientsAreEachCreditedWithTheirOwnInvoice) {
  struct Mode {
    const char* name;
    bool grouped, amountPerDocument;
  };
  const Mode modes[] = {{"grouped", true, false},
                        {"each its own, total amount", false, false},
                        {"each its own, each document's amount", false, true}};
  struct Collected {
    double amount, first, second;
  };
  const Collected amounts[] = {{475.44, 158.48, 316.96}, {400, 158.48, 241.52}};
  storage::PArchivio clients = storage::ClientsArchive();
  const auto credits = [&](storage::ELEM* party) {
    accounts::MapStatementKeys(clients, false);
    EXPECT_TRUE(accounts::LoadStatementMovements(clients, party));
    double credit = 0, debit = 0;
    for (const accounts::StatementItem& m : accounts::StatementStore().StatementMovements) {
      credit += m.data.credit;
      debit += m.data.debit;
    }
    EXPECT_EQ(debit, 0);
    return credit;
  };
  int number = 10;
  for (const Mode& mode : modes) {
    for (const Collected& c : amounts) {
      SCOPED_TRACE(std::string(mode.name) + " " + std::to_string(c.amount));
      storage::ELEM* first = testing_support::SaveClientRecord(number);
      storage::ELEM* second = testing_support::SaveClientRecord(number + 1);
      ASSERT_TRUE(first && second);
      const auto invoiceTo = [](int n, double total) {
        invoice(n, total, [n](documents::Rec_TestFatt2v& h) { h.NOMECLIFATT = n; });
      };
      invoiceTo(number, 158.48);
      invoiceTo(number + 1, 316.96);
      accounts::CollectionRun r = run(QStringLiteral("%1-%2").arg(number).arg(number + 1), c.amount, true);
      r.multiple = r.differentParties = r.statement = true;
      r.grouped = mode.grouped;
      r.amountPerDocument = mode.amountPerDocument;
      ASSERT_TRUE(accounts::RunDocumentCollection(r));
      EXPECT_NEAR(credits(first), c.first, 0.001);
      EXPECT_NEAR(credits(second), c.second, 0.001);
      EXPECT_NEAR(header(number + 1).ImpIncasso, c.second, 0.001);
      number += 2;
    }
  }
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
}

// A new company's first collection: the window's own defaults (the till and the invoices' code)
// post it with no question, on the till and on the collections' mirror account.
TEST_F(DocumentCollectionTest, ANewCompanysCollectionPostsWithNoQuestion) {
  invoice(1, 122);
  port.clear();
  accounts::CollectionRun r = windowRun(1, QStringLiteral("122,00"), QString(), QStringLiteral("122,00"));
  EXPECT_TRUE(r.cashBook && r.statement);
  r.statement = false;  // the fixture's invoices name a client with no record: the cash book only
  accounts::RunDocumentCollection(r);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  const QList<accounts::PostingEntry> till = postings(1, 5);
  ASSERT_EQ(till.size(), 1);
  EXPECT_DOUBLE_EQ(till[0].amount, 122);
  EXPECT_EQ(till[0].code, QStringLiteral("EIF01"));
  const QList<accounts::PostingEntry> mirror = postings(8, 5);
  ASSERT_EQ(mirror.size(), 1);
  EXPECT_DOUBLE_EQ(mirror[0].amount, 122);
  EXPECT_EQ(mirror[0].progressive, till[0].progressive);
  EXPECT_EQ(accounts::GetAccountNameByNumber(8), QStringLiteral("Incassi e Pagamenti"));
  EXPECT_TRUE(header(1).TrasfIncass);
}

// "Auto" is on in a new installation, whose table of collection kinds is empty: the collection
// window comes up first, with no empty table before it; once the table holds a kind, the window
// opens it by itself.
TEST_F(DocumentCollectionTest, AutoOpensTheKindsTableOnlyWhenItHasAKindToChoose) {
  invoice(1, 122);
  QStringList tablesOpened;
  accounts::InstalledCashBookWindows().collectionKinds =
      [&tablesOpened](const accounts::CollectionKindsRequest& request, const accounts::KindRows&) {
        tablesOpened << request.title;
        return accounts::CollectionKindsAnswer{};
      };
  accounts::InstallDocumentCollectionForm();
  const auto collect = [] {
    // "Annulla" once the window has shown and done what it does by itself.
    ModalScript script({On<accounts::TFormIncDoc>(
        [](accounts::TFormIncDoc& f) { QTimer::singleShot(0, &f, [&f] { f.Button_Annulla->click(); }); })});
    script.start();
    accounts::ShowDocumentCollection(invoiceRef(1), {.documentNumbers = QStringLiteral("1"),
                                                     .invoiceNumbers = QStringLiteral("1"),
                                                     .partyName = QStringLiteral("Rossi Srl"),
                                                     .documentAmount = QStringLiteral("122,00")});
    EXPECT_EQ(script.done(), 1u) << "the collection window did not open";
  };
  ASSERT_TRUE(core::Customisation().CollectionAuto);
  collect();
  EXPECT_TRUE(tablesOpened.isEmpty()) << tablesOpened.join(u'|').toStdString();

  // The clients' "Tipo Incasso" table with one kind in it.
  storage::PArchivio clients = storage::ClientsArchive();
  const int field = storage::GetPredefinedFieldNumber(clients, clients->DAT.NcIncPag);
  ASSERT_GT(field, 0);
  accounts::KindRow cash;
  cash[accounts::kKindDescription] = QStringLiteral("Contanti");
  ASSERT_TRUE(
      accounts::SaveCollectionKindsTable(accounts::CollectionKindsPath(clients->DatiCampi[field].NFTAB), {cash}));
  collect();
  EXPECT_EQ(tablesOpened, QStringList{QStringLiteral("Tipo Incasso")});
  accounts::InstalledDocumentCollectionWindow() = {};
}

TEST_F(DocumentCollectionTest, VatOnCollectionIsPostedByShareAndMarkedWhenComplete) {
  core::SystemData().CashVatScheme = true;  // the test is about VAT due on collection
  invoice(1, 122, [](documents::Rec_TestFatt2v& h) {
    h.TOT_IMPOSTA = 22;
    h.TpIvaPerCassa = 1;
  });
  port.answerNext(1);  // "Gli importi non corrispondono ... in Acconto": yes
  accounts::RunDocumentCollection(windowRun(1, QStringLiteral("122,00"), QString(), QStringLiteral("48,80")));
  EXPECT_EQ(header(1).TpIvaPerCassa, 1);
  accounts::RunDocumentCollection(
      windowRun(1, QStringLiteral("122,00"), QStringLiteral("48,80"), QStringLiteral("73,20")));
  EXPECT_EQ(header(1).TpIvaPerCassa, 2);
  const QStringList vat = cashBookLines(QStringLiteral("M0500005.26"));  // the VAT account of a new installation
  ASSERT_GE(vat.size(), 8);
  EXPECT_DOUBLE_EQ(vat[1].trimmed().replace(u'E', u'e').toDouble(), 8.8);
  EXPECT_DOUBLE_EQ(vat[5].trimmed().replace(u'E', u'e').toDouble(), 13.2);
  EXPECT_TRUE(vat[2].startsWith(QStringLiteral("Inc. F 1 del 05/04/2026-2T in acconto - Cl: ")));
  EXPECT_TRUE(vat[2].endsWith(QStringLiteral("***IVA***")));
}

TEST_F(DocumentCollectionTest, WithholdingCollectedInDecemberIsDueOnTheFifteenthOfJanuary) {
  // The test is about the withholding's deadline: the run's kind manages the withholding and
  // schedules it on ledger 4; the session's parameters do not, and stay so.
  documents::DocParams().DocWithholdingSchedule = false;
  invoice(7, 1000, [](documents::Rec_TestFatt2v& h) { h.TotaleRitAcc = 200; });
  accounts::CollectionRun r = run(QStringLiteral("7"), 1000, true);
  r.parameters.DocWithholdingSchedule = true;
  r.parameters.DocWithholdingDeadlineCode = 4;
  r.parameters.DocManageWithholding = true;
  r.day = 20;
  r.month = 12;
  accounts::RunDocumentCollection(r);
  accounts::SetCurrentLedger(4);
  ASSERT_TRUE(accounts::LoadDeadlineList());
  ASSERT_EQ(accounts::DeadlineStore().DeadlineList.size(), 1);
  const accounts::RecGSCA& d = accounts::DeadlineStore().DeadlineList[0];
  EXPECT_EQ(QList<int>({d.SG, d.SM, d.SA}), QList<int>({15, 1, 2027}));
  EXPECT_EQ(d.TIPOSC, QStringLiteral("RA.7"));
  EXPECT_EQ(d.IMPORTO, 200);
  EXPECT_TRUE(d.Annotz.startsWith(QStringLiteral("Il 20/12/2026 Inc. ")));
  EXPECT_TRUE(d.Annotz.endsWith(QStringLiteral(" - F 07 del 05/04/2026 Euro 1 000,00 a saldo")))
      << d.Annotz.toStdString();
  EXPECT_FALSE(documents::DocParams().DocWithholdingSchedule);
  // The window opened from a summary runs by the kind's parameters the summary hands it.
  accounts::TFormIncDoc form(invoiceRef(7), {.documentNumbers = QStringLiteral("7"), .parameters = &r.parameters});
  EXPECT_TRUE(form.collectionRun().parameters.DocWithholdingSchedule);
  EXPECT_EQ(form.collectionRun().parameters.DocWithholdingDeadlineCode, 4);
}

// A collection date that is no date is refused with its message, the focus back on the date;
// nothing else is asked. A date then typed right goes through that check.
TEST_F(DocumentCollectionTest, ACollectionDateWithoutADigitIsRefused) {
  invoice(1, 100);
  accounts::TFormIncDoc form(invoiceRef(1), accounts_testing::RossiInvoiceOneRequest());
  form.Edit_Importo->setFocus();
  testing_support::TypeOverDateField(*form.Edit_DataInc, QStringLiteral("abc"));
  port.clear();
  EXPECT_FALSE(form.confirm());
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Errore: Data \"abc\" errata")});
  EXPECT_EQ(form.focusWidget(), form.Edit_DataInc);
  testing_support::TypeOverDateField(*form.Edit_DataInc, QStringLiteral("10/05/2026"));
  port.clear();
  EXPECT_TRUE(form.confirm()) << "the new installation's till and code: nothing to ask";
  EXPECT_TRUE(port.boxes().isEmpty());
  for (const QString& text : port.messageTexts())
    EXPECT_FALSE(text.startsWith(QStringLiteral("Errore: Data "))) << text.toStdString();
}

// Each document's commission is computed on its own lines, read with it, whatever the session
// holds: two invoices collected together, then one alone, while the user is entering another
// invoice with a line of its own; the session is left as it was.
TEST_F(DocumentCollectionTest, EachCommissionIsOnTheCollectedDocumentsOwnLines) {
  ASSERT_NO_FATAL_FAILURE(LoadClientAndAgent());
  storage::PArchivio clients = storage::ClientsArchive();
  core::SystemData().AgentCommissionMode = 2;  // the test is about the agent's commission
  const auto invoiceOf = [](int number, double taxable, double total) {
    saveDocument(number, QStringLiteral("Rossi Srl"), {{"A", "Viti", 1, taxable, 0}},
                 [total](documents::Rec_TestFatt2v& h) {
                   h.NOMECLIFATT = 1;
                   h.RISPOSTE3[4] = QStringLiteral("AG1 Verdi");
                   h.TOT_FATTURA = total;
                 });
  };
  invoiceOf(1, 100, 122);
  invoiceOf(2, 300, 366);
  invoiceOf(3, 200, 244);
  const SessionDocument edited = EditAnotherDocument(1, 2025, 1, 9);
  documents::ARTC* line = documents::NewDocumentLine();
  line->REC.QTA1 = 1;
  line->REC.PRZ = 1000;
  documents::AppendDocumentLine(line);

  accounts::CollectionRun together = run(QStringLiteral("1-2"), 488, true);
  together.multiple = together.commission = true;
  accounts::RunDocumentCollection(together);
  EXPECT_TRUE(SessionDocument::now() == edited);
  accounts::CollectionRun alone = run(QStringLiteral("3"), 244, true);
  alone.commission = true;
  accounts::RunDocumentCollection(alone);
  EXPECT_TRUE(SessionDocument::now() == edited);
  EXPECT_EQ(documents::CountLinesFrom(documents::Doc().CurrentDocLines), 1);

  accounts::MapStatementKeys(clients, false);
  ASSERT_TRUE(accounts::LoadStatementMovements(clients, clients->PE->Psucc));
  QStringList commissions;
  for (const accounts::StatementItem& m : accounts::StatementStore().StatementMovements)
    commissions << QStringLiteral("%1: %2").arg(m.data.documentNumber).arg(m.data.debit, 0, 'f', 2);
  EXPECT_EQ(commissions.join(QStringLiteral(", ")), QStringLiteral("1: 5.00, 2: 15.00, 3: 10.00"));
  for (int n : {1, 2, 3}) EXPECT_TRUE(header(n).TrasfIncass) << n;
}

TEST_F(DocumentCollectionTest, PaymentTypeTextsAndTheWindowShot) {
  const accounts::PaymentTypeText p =
      accounts::SplitPaymentTypeText(QStringLiteral("Bonifico [02] [E0003] [01] [E0001]"));
  EXPECT_EQ(p.type, QStringLiteral("Bonifico"));
  EXPECT_EQ(
      QStringList({p.account1, p.code1, p.account2, p.code2}),
      QStringList({QStringLiteral("02"), QStringLiteral("E0003"), QStringLiteral("01"), QStringLiteral("E0001")}));
  EXPECT_EQ(accounts::ComposePaymentTypeText(p, false), QStringLiteral("Bonifico [02] [E0003]"));
  EXPECT_EQ(accounts::QuarterSuffix(11), QStringLiteral("-4T"));

  invoice(12, 1220,
          [](documents::Rec_TestFatt2v& h) { h.sScadDoc = QStringLiteral("2|05/05/2026|610,00|05/06/2026|610,00"); });
  // The window reads the invoice by its reference while the user is entering another one.
  const SessionDocument edited = EditAnotherDocument(1, 2025, 1, 9);
  accounts::TFormIncDoc form(invoiceRef(12),
                             {.documentNumbers = QStringLiteral("12"),
                              .invoiceNumbers = QStringLiteral("12"),
                              .documentDate = QStringLiteral("05/04/2026"),
                              .partyName = QStringLiteral("Rossi Srl"),
                              // the amount as the document list writes it
                              .documentAmount = core::FormatNumber(core::SystemData().TotalsFormat, false, 1220)});
  form.applyPaymentType(QStringLiteral("Bonifico [02] [E0003] [01] [E0001]"));
  EXPECT_EQ(form.Edit_Tipo->text(), QStringLiteral("Bonifico"));
  EXPECT_TRUE(form.CheckBox_Conto2->isChecked());
  // Each account of the type in its own box: the collection's second line goes to account 01.
  const accounts::CollectionRun chosen = form.collectionRun();
  EXPECT_EQ(QStringLiteral("%1 %2 %3 %4").arg(chosen.account1).arg(chosen.code1).arg(chosen.account2).arg(chosen.code2),
            QStringLiteral("2 E0003 1 E0001"));
  EXPECT_EQ(form.Button_OK->text(), QStringLiteral("Incasso"));
  EXPECT_FALSE(form.Button_Cancella->isVisibleTo(&form));
  form.takeDeadlineRow(0);
  EXPECT_EQ(form.Edit_Importo->text(), QStringLiteral("610,00"));
  EXPECT_TRUE(form.RadioButton_Acconto->isChecked());
  EXPECT_TRUE(SessionDocument::now() == edited);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormIncDoc")));
}

// "Ricevuta" opens the receipt on the document's party as its record holds it: the name, its
// continuation, the address, and postcode, town and province on one line.
TEST_F(DocumentCollectionTest, TheReceiptTakesThePartysNameAndAddressFromItsRecord) {
  storage::PArchivio clients = storage::ClientsArchive();
  QString record;
  storage::InitRecordText(record, true);
  const struct {
    int predefined;
    const char* value;
  } fields[] = {
      {1, "Ferramenta Rossi"}, {2, "di Mario Rossi"}, {3, "Via Roma 12"}, {4, "Milano"}, {5, "MI"}, {6, "20100"}};
  for (const auto& f : fields) {
    const int number = storage::GetPredefinedFieldNumber(clients, f.predefined);
    ASSERT_TRUE(storage::IsFieldNumberValid(number, clients->Arita)) << f.predefined;
    storage::SetField(clients, record, QLatin1String(f.value), number);
  }
  int code = 7;
  const int position = storage::SaveNewArchiveRecord(clients, record, code);
  ASSERT_GE(position, 0);
  storage::NewElementAtEnd(clients, code, position, record);
  invoice(9, 200, [code](documents::Rec_TestFatt2v& h) { h.NOMECLIFATT = code; });
  accounts::CashBookWindows& windows = accounts::InstalledCashBookWindows();
  const auto installed = windows.moneyReceipt;
  QStringList names;
  windows.moneyReceipt = [&names](const accounts::MoneyReceiptRequest& r) { names = r.names; };
  accounts::TFormIncDoc form(invoiceRef(9), {.documentNumbers = QStringLiteral("9"),
                                             .invoiceNumbers = QStringLiteral("9"),
                                             .documentDate = QStringLiteral("05/04/2026"),
                                             .partyName = QStringLiteral("Ferramenta Rossi"),
                                             .documentAmount = QStringLiteral("200,00")});
  QTest::mouseClick(form.Button_Ricevuta, Qt::LeftButton);
  windows.moneyReceipt = installed;
  EXPECT_EQ(names, QStringList({QStringLiteral("Ferramenta Rossi"), QStringLiteral("di Mario Rossi"),
                                QStringLiteral("Via Roma 12"), QStringLiteral("20100 Milano MI")}));
}

// The window proposes the cash-book choices its side used last: whether to post, the two accounts
// and their codes; a collection from a client leaves the payments' choices as they were.
TEST_F(DocumentCollectionTest, EachSideProposesTheCashBookAccountsItUsedLast) {
  invoice(4, 300);
  core::CustomisationState& c = core::Customisation();
  c.CollectionDescription = QStringLiteral("Bonifico");  // a type that names no account
  c.CollectionOption116 = 2;
  c.CollectionAccountCode = QStringLiteral("E0003");
  c.PaymentUpdateCashBook = true;
  c.PaymentOption138 = 1;
  {
    accounts::TFormIncDoc form(invoiceRef(4), {.documentNumbers = QStringLiteral("4"),
                                               .invoiceNumbers = QStringLiteral("4"),
                                               .documentDate = QStringLiteral("05/04/2026"),
                                               .partyName = QStringLiteral("Rossi Srl"),
                                               .documentAmount = QStringLiteral("300,00")});
    const accounts::CollectionRun proposed = form.collectionRun();
    EXPECT_EQ(proposed.account1, 2);
    EXPECT_EQ(proposed.code1, QStringLiteral("E0003"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Combo_Conto1->setCurrentIndex(0);
    form.Edit_Cod1->setText(QStringLiteral("E0001"));
    QTest::mouseClick(form.CheckBox_PrimaNota, Qt::LeftButton, {}, QPoint(6, form.CheckBox_PrimaNota->height() / 2));
    ASSERT_FALSE(form.CheckBox_PrimaNota->isChecked());
    QTest::mouseClick(form.Button_Annulla, Qt::LeftButton);
  }
  EXPECT_FALSE(c.CollectionUpdateCashBook);
  EXPECT_EQ(c.CollectionOption116, 1);
  EXPECT_EQ(c.CollectionAccountCode, QStringLiteral("E0001"));
  EXPECT_TRUE(c.PaymentUpdateCashBook) << "the payments keep their own choice";
  EXPECT_EQ(c.PaymentOption138, 1);
}

// A new installation offers no conversion to Lire; "Vis. comandi di conversione monetarea" (the
// setting this test is about, so it ticks it) brings both conversions back.
TEST_F(DocumentCollectionTest, TheCurrencyConversionsFollowTheirSetting) {
  invoice(3, 122);
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    core::SystemData().ShowCurrencyConversion = shown;
    accounts::TFormIncDoc form(invoiceRef(3), {.documentNumbers = QStringLiteral("3"),
                                               .invoiceNumbers = QStringLiteral("3"),
                                               .documentDate = QStringLiteral("05/04/2026"),
                                               .partyName = QStringLiteral("Rossi Srl"),
                                               .documentAmount = QStringLiteral("122,00")});
    EXPECT_EQ(!form.Button_Euro->isHidden(), shown);
    EXPECT_EQ(!form.Button_Lire->isHidden(), shown);
    if (!shown) continue;
    form.Edit_Importo->setText(QStringLiteral("1,00"));
    QTest::mouseClick(form.Button_Lire, Qt::LeftButton);
    EXPECT_EQ(form.Edit_Importo->text(), QStringLiteral("1 936,27"));
  }
}

}  // namespace
