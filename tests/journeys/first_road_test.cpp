// Journey: the first road of a new user, on an empty data folder with every setting as the
// program's first start leaves it. The first invoice with payment terms, printed and posted
// with the ticks the print window sets itself, made into a PDF, its first instalment collected,
// its instalments sent to the bank as RiBa, made into a FatturaPA and found in the summary;
// then a counter sale of a scanned code paid in cash and by card, on each register kind, with
// its receipt byte for byte, the day's takings and the stock. Every box each step shows is
// asserted, and each amount is looked for where the bookkeeper expects it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "accounts/deadline_store.h"
#include "accounts/document_collection.h"
#include "accounts/forms/document_collection_form.h"
#include "accounts/riba_rows.h"
#include "accounts/statement_store.h"
#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "einvoice/invoice_fixture.h"
#include "einvoice/xml_schema_validation.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "retail/daily_takings.h"
#include "retail/fiscal_receipt.h"
#include "retail/forms/receipt_form.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/register_protocols.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_screen.h"
#include "retail/retail_services.h"
#include "retail/sale_screen_typing.h"
#include "setup/forms/system_data_form.h"
#include "setup/system_data_session.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "summaries/document_summary.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_tools_bar.h"
#include "support/fresh_installation_test.h"
#include "support/pdf_text.h"
#include "support/pty_pair.h"
#include "support/required_tools.h"

namespace first_road_journey {

using journeys::ModalScript;
using journeys::On;

// The journeys' part of the fresh installation: every box shown since the last look, taken.
class FirstRoadJourney : public testing_support::FreshInstallationTest {
 protected:
  void TearDown() override {
    accounts::InstallRibaWindow({});
    accounts::InstalledDocumentCollectionWindow() = {};
    retail::InstallRetailSaleWindow(nullptr);
    retail::InstallReceiptWindows(nullptr);
    FreshInstallationTest::TearDown();
  }
  QStringList takeBoxes() { return journeys::TakeBoxTexts(port); }
  // A month's entries of a cash-book account as "amount code" texts.
  static QStringList card(int account, int month = 12, int year = 2026) {
    return journeys::CashBookCard(account, month, year);
  }
  // The stock of each article, in the order entered.
  static std::string stock() {
    storage::PArchivio articles = storage::ArticlesArchive();
    EXPECT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
    QStringList quantities;
    for (storage::PuntElem e = articles->PE; e != nullptr; e = e->Psucc)
      quantities << storage::GetElementPredefinedField(articles, e, 22).trimmed();
    return quantities.join(QStringLiteral(", ")).toStdString();
  }
};

// ---- The invoice's road ----

const QString kClientName = journeys::kMorettiName;

// 2 x 129,90 + 10 x 6,50 = 324,80 + 22 % = 396,26, in three monthly instalments.
constexpr double kTaxable = 324.80, kTax = 71.46, kTotal = 396.26, kFirstInstalment = 132.09;

class FirstInvoiceRoad : public FirstRoadJourney {
 protected:
  void enterMasterRecords() {
    // The client pays in three monthly instalments by RiBa on its bank.
    journeys::EnterMorettiClient({{19, QStringLiteral("3")},
                                  {33, QStringLiteral("Banca Popolare di Bergamo")},
                                  {34, QStringLiteral("05428")},
                                  {35, QStringLiteral("11101")},
                                  {48, QStringLiteral("S")},
                                  {53, QStringLiteral("M5UXCR1")}});
    journeys::EnterDrillArticle();
    journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("VTI-4X40")},
                                                       {3, QStringLiteral("Viti autofilettanti 4x40")},
                                                       {4, QStringLiteral("conf")},
                                                       {5, QStringLiteral("22")},
                                                       {6, QStringLiteral("6,50")},
                                                       {22, QStringLiteral("200")}});
  }
  // The summary of the year's invoices, gathered as its window opens.
  static summaries::DocumentSummaryState invoiceSummary() {
    return journeys::InvoiceSummary(summaries::SummaryMode::Collections);
  }
  static accounts::StatementItem statementLine(int i) {
    storage::PArchivio clients = storage::ClientsArchive();
    accounts::MapStatementKeys(clients, false);
    accounts::LoadStatementMovements(clients, clients->PE);
    return accounts::StatementStore().StatementMovements.value(i);
  }
  static QList<double> deadlines() {
    accounts::SetCurrentLedger(1);
    EXPECT_TRUE(accounts::LoadDeadlineList());
    QList<double> amounts;
    for (const accounts::RecGSCA& d : accounts::DeadlineStore().DeadlineList) amounts << d.IMPORTO;
    return amounts;
  }
};

TEST_F(FirstInvoiceRoad, InvoicePrintedPdfCollectedRibaEInvoiceAndSummary) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  ASSERT_NO_FATAL_FAILURE(enterMasterRecords());
  EXPECT_EQ(takeBoxes(), QStringList{}) << "entering the master records";

  // The invoice typed in the editor windows.
  ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(
      view, 1, QStringLiteral("12"),
      {{QStringLiteral("TRP-18"), QStringLiteral("2")}, {QStringLiteral("VTI-4X40"), QStringLiteral("10")}}));
  EXPECT_EQ(takeBoxes(), QStringList{}) << "typing the invoice";
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
  EXPECT_NEAR(documents::DocHeader().TOT_FATTURA, kTotal, 0.001);

  // "Stampa", then "-> PDF", with the boxes the window ticks itself.
  const QString pdf = pathOf(QStringLiteral("fattura1.pdf"));
  const QString madePdf = pathOf(QStringLiteral("Fattura 1 Moretti.pdf"));
  port.chooseNextFile(madePdf);  // "-> PDF" of one document asks its file's name
  port.answerNext(2);            // and offers to show the file: "No"
  const journeys::PrintWindowRun printed = journeys::PrintAsTheWindowOpens(1, 1, pdf);
  ASSERT_TRUE(printed.opened);
  EXPECT_TRUE(printed.ticked.warehouse && printed.ticked.statement && printed.ticked.deadlines &&
              printed.ticked.cashBook)
      << "an invoice's window ticks every posting of a new installation";
  ASSERT_EQ(port.fileChoices().size(), 1);
  EXPECT_EQ(port.fileChoices()[0].title, QStringLiteral("Nome da dare al documento in Pdf"));
  EXPECT_EQ(port.proposedPaths()[0],
            core::WorkingFolders().DataFolder +
                QStringLiteral("Archivi/Pdf/Fattura 2026 01 Edilizia Moretti SpA - 12 12 2026.pdf"))
      << "the document's name is proposed inside the exchange folder, one blank between its words";
  EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("File ") + madePdf + QStringLiteral(" creato. Lo visualizzo")})
      << "printing, posting and the PDF";
  for (const QString& file : {pdf, madePdf}) {
    const QString text = testing_support::PdfPageTexts(file).join(u'\f');
    EXPECT_TRUE(text.contains(kClientName) && text.contains(QStringLiteral("396,26"))) << file.toStdString() << ":\n"
                                                                                       << text.toStdString();
  }
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
  EXPECT_EQ(documents::DocHeader().StampatoDoc3 & 3, 3) << "printed and made into a PDF";

  // Where each amount went: stock, deadlines, statement, the cash book's accounts.
  EXPECT_EQ(stock(), "8, 190");
  const QList<double> instalments = deadlines();
  ASSERT_EQ(instalments.size(), 3);
  EXPECT_NEAR(instalments[0] + instalments[1] + instalments[2], kTotal, 0.001);
  EXPECT_NEAR(statementLine(0).data.debit, kTotal, 0.001);
  EXPECT_EQ(card(4), QStringList{QStringLiteral("324.80 EIF01")}) << "taxable";
  EXPECT_EQ(card(5), QStringList{QStringLiteral("71.46 EIF01")}) << "VAT";
  EXPECT_EQ(card(6), QStringList{QStringLiteral("396.26 EIF01")}) << "invoice total";
  EXPECT_EQ(takeBoxes(), QStringList{}) << "reading the accounts";

  // The first instalment collected from the summary: "Reg. Incasso" on the invoice's row, the
  // instalment chosen in the window's deadlines, "Incasso".
  accounts::InstallDocumentCollectionForm();
  {
    summaries::DocumentSummaryState s = invoiceSummary();
    summaries::TFormRiepil form;
    form.prepare(s);
    ASSERT_EQ(s.list.documents.size(), 1);
    form.JvSg->setCurrentIndex(form.JvSg->model()->index(0, 1));
    ModalScript script({On<accounts::TFormIncDoc>([](accounts::TFormIncDoc& f) {
      f.takeDeadlineRow(0);
      f.Button_OK->click();
    })});
    script.start();
    form.actions().RegIncasso->click();
    EXPECT_EQ(script.done(), 1u) << "the collection window did not open";
  }
  EXPECT_EQ(takeBoxes(), QStringList{}) << "collecting the first instalment";
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
  EXPECT_NEAR(documents::DocHeader().ImpIncasso, kFirstInstalment, 0.001);
  EXPECT_FALSE(documents::DocHeader().TrasfIncass) << "two instalments still due";
  // Collected on the instalment's day, 12/01/2027, on the till and the collections' mirror.
  EXPECT_EQ(card(1, 1, 2027), QStringList{QStringLiteral("132.09 EIF01")}) << "the till";
  EXPECT_EQ(card(8, 1, 2027), QStringList{QStringLiteral("132.09 EIF01")}) << "collections and payments";
  EXPECT_EQ(accounts::GetAccountNameByNumber(8), QStringLiteral("Incassi e Pagamenti"));
  EXPECT_NEAR(statementLine(1).data.credit, kFirstInstalment, 0.001);

  // The instalments to the bank as RiBa: the company's bank typed in the window, "Crea File".
  accounts::InstallRibaWindow([this] {
    const QStringList bank = {QStringLiteral("A1B2C"),
                              QStringLiteral("03069"),
                              {},
                              {},
                              QStringLiteral("03069"),
                              QStringLiteral("01600"),
                              {},
                              {},
                              testing_support::Company{}.vat,
                              QStringLiteral("Ferramenta Bianchi"),
                              {},
                              {},
                              {},
                              QStringLiteral("Ferramenta Bianchi S.r.l. Via Roma 15 20121 Milano")};
    for (int row = 1; row <= bank.size(); ++row) accounts::EditRibaBankValue(row, bank[row - 1]);
    accounts::RibaWindow().bank.supportName = QStringLiteral("Dicembre 2026");
    accounts::RibaWindow().bank.fileName = pathOf(QStringLiteral("riba"));
    EXPECT_TRUE(accounts::CreateRibaBankFile());
  });
  accounts::ShowRibaWindow(1, QStringLiteral("1/2026"));
  EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("Creazione file per la Banca terminata")});
  QFile riba(pathOf(QStringLiteral("riba.txt")));
  ASSERT_TRUE(riba.open(QIODevice::ReadOnly));
  QStringList amounts;
  for (const QByteArray& line : riba.readAll().split('\n'))
    if (line.startsWith(" 14")) amounts << QString::fromLatin1(line.mid(33, 13));
  EXPECT_EQ(amounts, (QStringList{QStringLiteral("0000000013209"), QStringLiteral("0000000013209"),
                                  QStringLiteral("0000000013208")}));

  // The FatturaPA, valid, its payment block the three instalments.
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
  const QString xmlPath = journeys::CreateEInvoice();
  // The instalments are bank transfers and the new company has typed no bank yet: the window
  // says to check the payments, naming the transfer's missing IBAN, then that the file is made.
  EXPECT_EQ(takeBoxes(), (QStringList{QStringLiteral("Attenzione: Controllare i dati relativi ai Pagamenti\n"
                                                     "Manca l'IBAN del bonifico (MP05) della prima riga dei Pagamenti"),
                                      QStringLiteral("Fattura Elettronica in formato XML creata con successo!\n\n \n"
                                                     "Adesso bisogna:\n- inviare la Fattura Elettronica tramite PEC "
                                                     "allo SDI")}))
      << "creating the e-invoice";
  QFile xmlFile(xmlPath);
  ASSERT_TRUE(xmlFile.open(QIODevice::ReadOnly)) << xmlPath.toStdString();
  const QByteArray xml = xmlFile.readAll();
  const einvoice::SchemaCheck check = einvoice::ValidateEInvoiceXml(xml, einvoice::EInvoiceSchema::Ordinary);
  EXPECT_TRUE(check.valid()) << check.messages.join(u'\n').toStdString();
  EXPECT_EQ(invoice_fixture::ReadTexts(xml, QStringLiteral("ModalitaPagamento")).join(u' ').toStdString(),
            "MP05 MP05 MP05");
  EXPECT_EQ(invoice_fixture::ReadTexts(xml, QStringLiteral("ImportoTotaleDocumento")).value(0),
            QStringLiteral("396.26"));
  EXPECT_EQ(invoice_fixture::ReadTexts(xml, QStringLiteral("ImportoPagamento")).join(u' ').toStdString(),
            "132.09 132.09 132.08");

  // The summary shows the invoice with what was collected.
  summaries::DocumentSummaryState s = invoiceSummary();
  ASSERT_EQ(s.list.documents.size(), 1);
  summaries::TFormRiepil form;
  form.prepare(s);
  EXPECT_TRUE(form.actions().StatusLine->text().startsWith(QStringLiteral("Totali: (1 doc)")))
      << form.actions().StatusLine->text().toStdString();
  EXPECT_EQ(takeBoxes(), QStringList{}) << "the summary";
  EXPECT_NEAR(kTaxable + kTax, kTotal, 0.001);
}

// ---- The counter's road ----

// The sale screen as the cashier uses it: the article's bar code scanned into the first row,
// the quantity typed, "Scontrino", then "Aggiorna".
class ScanningScreen : public retail::RetailSaleWindow {
 public:
  void run() override {
    retail::TFormVenDet form;
    form.showSale();
    form.show();
    retail_testing::TypeIntoSaleCell(form, 1, retail::kSaleCode, QStringLiteral("8001234567895"));
    retail_testing::TypeIntoSaleCell(form, 1, retail::kSaleQuantity, QStringLiteral("2"));
    total = form.LabelTotale->text();
    EXPECT_TRUE(retail_testing::ClickSaleButton(form, QStringLiteral("Scontrino")));
    printed = retail::ReceiptState().ReceiptPrinted;
    EXPECT_TRUE(retail_testing::ClickSaleButton(form, QStringLiteral("Aggiorna")));
    posted = retail::RetailSale().posted;
  }
  QString total;
  bool printed = false, posted = false;
};

// The receipt form as the cashier fills it: 10,00 in cash, the rest by card, "Stampa Scontrino".
class CashAndCardReceipt : public retail::ReceiptWindows {
 public:
  void showReceiptForm(retail::FiscalReceiptSession& session) override {
    retail::TFormRegCas form(session);
    form.showLines();
    form.showValues();
    form.ButtonCount[1]->click();  // two payments
    form.Boxes.payments[0]->setText(QStringLiteral("10,00"));
    form.Boxes.kinds[1]->setCurrentIndex(1);  // "Carta"
    form.Boxes.payments[1]->setText(QStringLiteral("14,40"));
    form.readValues();
    form.printReceipt();
  }
  bool showCashForm(retail::FiscalReceiptSession&) override { return false; }
};

struct RegisterCase {
  int kind;
  const char* bytes;
};

class CounterSaleRoad : public FirstRoadJourney, public testing::WithParamInterface<RegisterCase> {
 protected:
  // The shop's register chosen as its owner chooses it, on the page "20-St-Fisc" of the system
  // data with the folder its driver watches: the register kind is what this road is about.
  void chooseRegister(int kind) {
    setup::SystemDataSession session(false, true, setup::CurrentSystemDataContext());
    setup::TFormDatSys form(session);
    entry::WidgetControlSet& c = form.Controls();
    c.setValue(QStringLiteral("ComboBox2"), kind - 10);
    c.setText(QStringLiteral("Edit_cr"), pathOf(QStringLiteral("Cassa/")));
    session.saveControls(c);
    ASSERT_EQ(core::SystemData().RegisterKind, kind);
  }
};

// A hammer at 10,00 + 22 % (12,20 on the receipt), two of them: 24,40, of which 10,00 in cash and
// 14,40 by card; each register's bytes as its protocol gives them, the payment codes the kind's own.
const RegisterCase kRegisters[] = {
    {10, "\"Martello 500 g\"2*1220H1R\r\n1000H1T\r\n1440H3T\r\n"},
    {11,
     "CLEAR\r\nCHIAVE REG\r\nVEND REP=1,PREZZO=12.2,DES='Martello 500 g',QTY=2\r\nSUBT\r\nCHIUS T=1,IMP=10\r\n"
     "CHIUS T=5,IMP=14.4\r\n"},
    {12,
     "1322 ; 2\r\n1325 ; 24,40 ; Martello 500 g ; 1 ; 2 x 12,20 ; 0\r\n1332\r\n1329 ; 10,00 ; Contanti ;  ; 0\r\n"
     "1329 ; 14,40 ; Carta ;  ; 0\r\n1323\r\n912 ; 1\r\n"},
    {13,
     "=R1/$12.2/*2/(Martello 500 g 22%)\r\n=T1/(Contanti)/$1000\r\n=T4/(Carta)/$1440\r\n"
     "=D1/(T0T.           24,40)\r\n=D2/(RESTO           0,00)\r\n=c\r\n"},
};

TEST_P(CounterSaleRoad, AScannedCodePaidInCashAndByCardReachesTheRegisterTheTakingsAndTheStock) {
  const RegisterCase& c = GetParam();
  testing_support::PtyPair pty;
  if (c.kind == 10) {
    BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
    retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  } else {
    QDir().mkpath(pathOf(QStringLiteral("Cassa")));
    ASSERT_NO_FATAL_FAILURE(chooseRegister(c.kind));
  }
  journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("MART-500")},
                                                     {2, QStringLiteral("8001234567895")},
                                                     {3, QStringLiteral("Martello 500 g")},
                                                     {4, QStringLiteral("pz")},
                                                     {5, QStringLiteral("22")},
                                                     {6, QStringLiteral("10,00")},
                                                     {22, QStringLiteral("50")}});
  EXPECT_EQ(takeBoxes(), QStringList{}) << "entering the article";
  // This cashier pays on the receipt form: the touch cash form has its own tests.
  core::SystemData().RegisterShowCashForm = false;
  CashAndCardReceipt receipt;
  retail::InstallReceiptWindows(&receipt);
  ScanningScreen screen;
  retail::InstallRetailSaleWindow(&screen);
  retail::ShowRetailSale(1, 0, 0, 0);
  EXPECT_EQ(takeBoxes(), QStringList{}) << "the counter's road";
  EXPECT_EQ(screen.total, QStringLiteral("24,40"));
  EXPECT_TRUE(screen.printed);
  EXPECT_TRUE(screen.posted);

  if (c.kind == 10) {
    EXPECT_EQ(pty.read(4096, 500).toStdString(), c.bytes);
  } else {
    const QStringList files = QDir(pathOf(QStringLiteral("Cassa"))).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(readFile(QStringLiteral("Cassa/") + files.first()).toStdString(), c.bytes);
  }

  // The stock, the cash book and the day's takings: 10,00 in cash and 14,40 by card.
  EXPECT_EQ(stock(), "48");
  EXPECT_EQ(card(4), QStringList{QStringLiteral("20.00 EIV01")}) << "taxable";
  EXPECT_EQ(card(5), QStringList{QStringLiteral("4.40 EIV01")}) << "VAT";
  EXPECT_EQ(card(6), QStringList{QStringLiteral("24.40 EIV01")}) << "total";
  // Each payment on the takings' account with its kind's code, and mirrored on the collections'
  // account with the collections' code.
  EXPECT_EQ(card(9), (QStringList{QStringLiteral("10.00 EV101"), QStringLiteral("14.40 EV102")})) << "payments";
  EXPECT_EQ(card(8), (QStringList{QStringLiteral("10.00 EIF01"), QStringLiteral("14.40 EIF01")}))
      << "collections and payments";
  for (int account : {1, 2, 3, 7}) EXPECT_EQ(card(account), QStringList{}) << "account " << account;
  // The sale is of the program's day, as the screen showed it.
  const QDate day = core::CurrentDate();
  EXPECT_EQ(retail::RetailSale().saleDate, day);
  retail::LoadRetailParametersSet();
  const retail::DailyTakings takings =
      retail::ReadDailyTakings(day.day(), day.month(), day.year(), retail::RetailParams());
  EXPECT_NEAR(takings.total, 24.40, 0.001);
  EXPECT_NEAR(takings.payments[0], 10.00, 0.001) << "in cash";
  EXPECT_NEAR(takings.payments[1], 14.40, 0.001) << "by card";
  EXPECT_EQ(takeBoxes(), QStringList{}) << "the takings";
}

INSTANTIATE_TEST_SUITE_P(EachRegisterKind, CounterSaleRoad, testing::ValuesIn(kRegisters),
                         [](const testing::TestParamInfo<RegisterCase>& info) {
                           return "Kind" + std::to_string(info.param.kind);
                         });

}  // namespace first_road_journey
