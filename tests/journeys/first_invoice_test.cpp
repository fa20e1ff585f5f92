// Journey: a new user's first invoice, from a fresh installation to the delivery receipt. The
// company is set up in its window at the first start, a client and two articles are entered,
// the invoice is typed in the editor windows and saved, found again by a second process,
// printed to PDF through its default layout, turned into a FatturaPA that the schema and the
// agency's stylesheet accept, sent by certified mail and marked delivered by the receipt read
// from the mailbox.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "accounts/deadline_store.h"
#include "accounts/movement_codes.h"
#include "core/field_lists.h"
#include "documents/current_document.h"
#include "documents/document_index.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_texts.h"
#include "einvoice/certified_mailbox.h"
#include "einvoice/conformance_files.h"
#include "einvoice/invoice_fixture.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/mail_accounts.h"
#include "einvoice/mail_sending.h"
#include "einvoice/mail_test_servers.h"
#include "einvoice/mail_transport.h"
#include "einvoice/mime_mail.h"
#include "einvoice/signing_wizard.h"
#include "einvoice/stylesheet_transform.h"
#include "einvoice/xml_schema_validation.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "posting/print_post_dialog_output.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"
#include "support/worker_processes.h"

namespace first_invoice_journey {

using invoice_fixture::ReadBlocks;
using invoice_fixture::ReadTexts;
using journeys::ModalScript;
using journeys::On;

constexpr char kFolderVariable[] = "BRISOVAL_JOURNEY_FIRST_INVOICE_FOLDER";
const journeys::Company kCompany;
const QString kSellerName = kCompany.name;
const QString kSellerVat = kCompany.vat;
const QString kClientName = journeys::kMorettiName;
const QString kPecUser = kCompany.pec;
const QString kPecPassword = journeys::kPecPassword;

// The mail form as a user who presses "Invia" at once.
class PressSend : public einvoice::EmailFormOpener {
 public:
  void exec(einvoice::EmailSession& session) override { einvoice::PressSend(session); }
};

class FirstInvoiceJourney : public journeys::JourneyTest {
 protected:
  void TearDown() override {
    einvoice::SetEmailFormOpener(nullptr);
    JourneyTest::TearDown();
  }

  // The client (code 0012, paying in instalments) and two articles at 22 %.
  void enterMasterRecords() {
    journeys::EnterMorettiClient(
        {{19, QStringLiteral("3")}, {48, QStringLiteral("S")}, {53, QStringLiteral("M5UXCR1")}});
    journeys::EnterDrillArticle();
    journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("VTI-4X40")},
                                                       {3, QStringLiteral("Viti autofilettanti 4x40")},
                                                       {4, QStringLiteral("conf")},
                                                       {5, QStringLiteral("22")},
                                                       {6, QStringLiteral("6,50")},
                                                       {22, QStringLiteral("200")}});
  }
};

// The invoice total of the two lines: 2 x 129,90 + 10 x 6,50 = 324,80 + 22 % = 396,26.
constexpr double kTaxable = 324.80;
constexpr double kTax = 71.46;
constexpr double kTotal = 396.26;

TEST_F(FirstInvoiceJourney, FromAFreshInstallationToADeliveredEInvoice) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(kCompany));
  ASSERT_NO_FATAL_FAILURE(useCertifiedMailAccount(kCompany));
  ASSERT_NO_FATAL_FAILURE(enterMasterRecords());
  ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(
      view, 1, QStringLiteral("12"),
      {{QStringLiteral("TRP-18"), QStringLiteral("2")}, {QStringLiteral("VTI-4X40"), QStringLiteral("10")}}));

  // Saved: the program closed and started again in another process finds the invoice whole on
  // disk (while this one runs, the company folder is its alone); then this one starts again.
  stopRun(view);
  ASSERT_TRUE(
      testing_support::RunWorkerProcesses(QStringLiteral("FirstInvoiceJourneyWorker.DISABLED_ReopensTheInvoice"),
                                          {{{QString::fromLatin1(kFolderVariable), dataFolder()}}}));
  newRun();
  ASSERT_TRUE(startProgram());

  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  EXPECT_NEAR(h.TOT_FATTURA, kTotal, 0.001);
  EXPECT_TRUE(h.sScadDoc.startsWith(QStringLiteral("3|"))) << h.sScadDoc.toStdString();

  // "Stampa e Registra": printed to PDF through the default layout of invoices, its stock,
  // statement, deadlines and cash book posted, with no question on the new company's stores
  // and accounts.
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  const QString pdf = pathOf(QStringLiteral("fattura1.pdf"));
  port.clear();
  journeys::PrintAndPost(1, 1, {.warehouse = true, .statement = true, .deadlines = true, .cashBook = true}, pdf);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_EQ(QFileInfo(posting::CurrentLayoutFile()).completeBaseName(), documents::DefaultPrintModuleName(1));
  const QString text = testing_support::PdfPageTexts(pdf).join(u'\f');
  for (const QString& expected : {kSellerName, kClientName, QStringLiteral("Trapano avvitatore 18V"),
                                  QStringLiteral("Viti autofilettanti 4x40"), QStringLiteral("396,26")})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in the PDF:\n" << text.toStdString();
  accounts::SetCurrentLedger(1);
  ASSERT_TRUE(accounts::LoadDeadlineList());
  const QList<accounts::RecGSCA>& deadlines = accounts::DeadlineStore().DeadlineList;
  ASSERT_EQ(deadlines.size(), 3);
  double instalments = 0;
  for (const accounts::RecGSCA& d : deadlines) instalments += d.IMPORTO;
  EXPECT_NEAR(instalments, kTotal, 0.001);
  // The stock went down by the quantities sold.
  storage::PArchivio articles = storage::ArticlesArchive();
  ASSERT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
  QStringList stock;
  for (storage::PuntElem e = articles->PE; e != nullptr; e = e->Psucc)
    stock << storage::GetElementField(articles, e, storage::GetPredefinedFieldNumber(articles, 22)).trimmed();
  EXPECT_EQ(stock, (QStringList{QStringLiteral("8"), QStringLiteral("190")}));
  // The cash book: the taxable amount on 04, the VAT on 05, the total on 06, each under the
  // invoices' code of the new company's code file.
  const struct {
    int account;
    double amount;
  } postings[] = {{4, kTaxable}, {5, kTax}, {6, kTotal}};
  for (const auto& p : postings) {
    accounts::ActivateAccountNumber(p.account, true);
    accounts::LoadPostings(accounts::GetPostingFileName(12, 2026), true);
    const QList<accounts::PostingEntry> card = accounts::CashBookStore().PostingList;
    ASSERT_EQ(card.size(), 1) << "account " << p.account;
    EXPECT_NEAR(card[0].amount, p.amount, 0.001) << "account " << p.account;
    EXPECT_EQ(card[0].code, QStringLiteral("EIF01"));
    EXPECT_EQ(accounts::GetMovementCodeDescription(card[0].code), QStringLiteral("Fatture Emesse"));
  }

  // The FatturaPA: valid, the seller's identity, the summary and the total to the cent.
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
  const QString xmlPath = journeys::CreateEInvoice();
  QFile xmlFile(xmlPath);
  ASSERT_TRUE(xmlFile.open(QIODevice::ReadOnly)) << xmlPath.toStdString();
  const QByteArray xml = xmlFile.readAll();
  xmlFile.close();
  const einvoice::SchemaCheck check = einvoice::ValidateEInvoiceXml(xml, einvoice::EInvoiceSchema::Ordinary);
  EXPECT_TRUE(check.valid()) << check.messages.join(u'\n').toStdString();
  const QStringList ids = ReadTexts(xml, QStringLiteral("IdCodice"));
  ASSERT_GE(ids.size(), 2);
  EXPECT_EQ(ids[1], kSellerVat);
  EXPECT_EQ(ReadTexts(xml, QStringLiteral("Denominazione")).value(0), kSellerName);
  EXPECT_EQ(ReadTexts(xml, QStringLiteral("Denominazione")).value(1), kClientName);
  // The rest of the company's data typed at the first start: tax code, regime, address.
  EXPECT_EQ(ReadTexts(xml, QStringLiteral("CodiceFiscale")).value(0), kSellerVat);
  EXPECT_EQ(ReadTexts(xml, QStringLiteral("RegimeFiscale")).value(0), QStringLiteral("RF01"));
  const QList<invoice_fixture::XmlBlock> seats = ReadBlocks(xml, {QStringLiteral("Sede")});
  ASSERT_GE(seats.size(), 2);
  EXPECT_EQ(seats[0].values.value(QStringLiteral("Indirizzo")), kCompany.street);
  EXPECT_EQ(seats[0].values.value(QStringLiteral("NumeroCivico")), kCompany.streetNumber);
  EXPECT_EQ(seats[0].values.value(QStringLiteral("CAP")), kCompany.postCode);
  EXPECT_EQ(seats[0].values.value(QStringLiteral("Comune")), kCompany.town);
  EXPECT_EQ(seats[0].values.value(QStringLiteral("Provincia")), kCompany.province);
  EXPECT_EQ(seats[1].values.value(QStringLiteral("Comune")), QStringLiteral("Bergamo"));
  const QList<invoice_fixture::XmlBlock> summary = ReadBlocks(xml, {QStringLiteral("DatiRiepilogo")});
  ASSERT_EQ(summary.size(), 1);
  EXPECT_EQ(summary[0].values.value(QStringLiteral("AliquotaIVA")), QStringLiteral("22.00"));
  EXPECT_EQ(summary[0].values.value(QStringLiteral("ImponibileImporto")), QStringLiteral("324.80"));
  EXPECT_EQ(summary[0].values.value(QStringLiteral("Imposta")), QStringLiteral("71.46"));
  EXPECT_EQ(ReadTexts(xml, QStringLiteral("ImportoTotaleDocumento")).value(0), QStringLiteral("396.26"));
  EXPECT_EQ(ReadTexts(xml, QStringLiteral("NumeroLinea")).size(), 2);
  // The payment block carries the invoice's three instalments.
  EXPECT_EQ(ReadTexts(xml, QStringLiteral("ImportoPagamento")).join(u' ').toStdString(), "132.09 132.09 132.08");
  EXPECT_EQ(ReadTexts(xml, QStringLiteral("DataScadenzaPagamento")).join(u' ').toStdString(),
            "2027-01-12 2027-02-12 2027-03-12");
  // Shown through the agency's stylesheet, as the viewer does.
  {
    const einvoice::StylesheetTransform shown = einvoice::TransformWithStylesheet(
        xmlPath,
        einvoice_tests::ConformancePath(QStringLiteral("fatturapa-xsl/Foglio_di_stile_fatturaordinaria_v1.2.2.xsl")));
    ASSERT_TRUE(shown.xmlRead && shown.stylesheetRead) << shown.stylesheetProblem.toStdString();
    EXPECT_TRUE(shown.output.contains(kSellerName.toUtf8()));
    EXPECT_TRUE(shown.output.contains("Trapano avvitatore 18V"));
  }

  // Sent by certified mail to the exchange system.
  mail_tests::SmtpTestServer smtp;
  const QString smtpStarted = smtp.start(mail_tests::SmtpTestServer::Tls::Implicit, kPecUser, kPecPassword);
  ASSERT_TRUE(smtpStarted.isEmpty()) << smtpStarted.toStdString();
  einvoice::MailConnection().caFile = smtp.caFile();
  einvoice::MailConnection().smtpPortOverride = smtp.port();
  PressSend opener;
  einvoice::SetEmailFormOpener(&opener);
  einvoice::SendWizard wizard = einvoice::OpenWizardOf(documents::CurrentDocumentValue(), 8);
  wizard.settings.internalMail = true;
  wizard.settings.exchangePecAddress = QStringLiteral("sdi01@pec.fatturapa.it");
  wizard.sendFile = xmlPath;
  einvoice::WizardDirectSend(wizard);
  const QList<mail_tests::ReceivedSmtpMail> received = smtp.received();
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(received[0].envelopeTo, QStringList{QStringLiteral("sdi01@pec.fatturapa.it")});
  const einvoice::ReceivedMail mail = einvoice::ParseMimeMessage(received[0].message);
  ASSERT_EQ(mail.attachments.size(), 1);
  EXPECT_EQ(mail.attachments[0].content, xml);
  // The invoice's life-cycle record: created (phase 1) and sent to the exchange system (phase 3).
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
  einvoice::LoadLifeCycleRecord(einvoice::LifeCycleRecordPathOf(documents::CurrentDocumentRef()));
  const einvoice::LifeCycleRecord& cycle = einvoice::LifeCycle().record;
  EXPECT_TRUE(cycle.phase1Done);
  EXPECT_EQ(cycle.phase1File, QFileInfo(xmlPath).fileName());
  EXPECT_TRUE(cycle.phase3Done);
  EXPECT_EQ(cycle.phase3Date, QStringLiteral("12/12/2026"));

  // The delivery receipt arrives in the mailbox and is read.
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
  const QString fileName = documents::DocHeader().nf_Xml;
  const QByteArray receipt =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<types:RicevutaConsegna "
      "xmlns:types=\"http://www.fatturapa.gov.it/sdi/messaggi/v1.0\" versione=\"1.0\">\n"
      "<IdentificativoSdI>4455667</IdentificativoSdI>\n<NomeFile>" +
      fileName.toUtf8() +
      ".xml</NomeFile>\n"
      "<DataOraRicezione>2026-12-14T09:00:00Z</DataOraRicezione>\n"
      "<DataOraConsegna>2026-12-14T09:20:00Z</DataOraConsegna>\n<MessageId>778899</MessageId>\n"
      "</types:RicevutaConsegna>\n";
  mail_tests::ImapTestServer imap(kPecUser);
  imap.addMessage(journeys::CertifiedMail("Ricevuta di consegna 4455667", fileName.toUtf8() + "_RC_001.xml", receipt),
                  false);
  const QString imapStarted = imap.start(kPecPassword);
  if (imapStarted.contains(QStringLiteral("needs root"))) {
    GTEST_SKIP() << imapStarted.toStdString();
  }
  ASSERT_TRUE(imapStarted.isEmpty()) << imapStarted.toStdString();
  einvoice::MailAccountOfKind(1).imapPort = QString::number(imap.port());
  einvoice::MailConnection().caFile = imap.caFile();
  einvoice::SummaryGrid grid;
  grid.rows = {{"Doc.", "/B", "Data", "Fatt", "Stato FE", "File XML", "Sdi/file (SdI)", "Data Cons (SdI)"},
               {"1", QString(documents::GetCurrentSeriesLetter()), "12/12/2026", "1", "", fileName, "", ""}};
  einvoice::PecReaderSettings settings;
  settings.importFolder = pathOf(QStringLiteral("Import/"));
  einvoice::PecReaderRun run;
  ASSERT_TRUE(einvoice::DownloadFromPec(settings, grid, run)) << run.log.join(u'\n').toStdString();
  EXPECT_EQ(run.updated, 1) << run.log.join(u'\n').toStdString();
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
  EXPECT_EQ(documents::GetEInvoiceStatusName(documents::DocHeader().StatoFE), QStringLiteral("Consegnata"));
  QString sdi = documents::DocHeader().sDati_SdI;
  core::TakeBarField(sdi);
  QStringList fields;
  while (!sdi.isEmpty()) fields << core::TakeBarField(sdi);
  EXPECT_EQ(fields.value(7), QStringLiteral("4455667"));
  EXPECT_EQ(fields.value(9), QStringLiteral("14/12/2026"));
}

// The program started again on the same data folder finds invoice 1 in its list, its client
// and its two lines as typed.
using FirstInvoiceJourneyWorker = journeys::JourneyWorker;

TEST_F(FirstInvoiceJourneyWorker, DISABLED_ReopensTheInvoice) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) {
    GTEST_SKIP() << "started only by the first-invoice journey";
  }
  ASSERT_TRUE(startProgramOn(folder));
  documents::Doc().CurrentDocKind = 1;
  documents::Doc().CurrentDocYear = 2026;
  documents::SetCurrentSeriesIndex(0);
  documents::DocumentIndexNode* list = nullptr;
  documents::DocumentIndexFilter filter;
  filter.kind = 1;
  filter.yearFrom = filter.yearTo = 2026;
  documents::BuildDocumentIndexList(list, filter);
  ASSERT_EQ(documents::CountDocumentIndexList(list), 1);
  EXPECT_EQ(list->number, 1);
  documents::FreeDocumentIndexList(list);
  documents::Doc().CurrentDocNumber = 1;
  ASSERT_TRUE(documents::ReadCurrentDocument());
  EXPECT_EQ(documents::DocHeader().DestFattNom1, kClientName);
  ASSERT_EQ(documents::CountDocumentLines(), 2);
  const documents::ARTC* first = documents::Doc().CurrentDocLines;
  EXPECT_EQ(first->REC.CODART, QStringLiteral("TRP-18"));
  EXPECT_DOUBLE_EQ(first->REC.QTA1, 2);
  EXPECT_NEAR(first->REC.PRZ, 129.9, 1e-6);
  EXPECT_EQ(first->Pasucc->REC.CODART, QStringLiteral("VTI-4X40"));
  EXPECT_DOUBLE_EQ(first->Pasucc->REC.QTA1, 10);
  EXPECT_NEAR(documents::DocHeader().TOT_FATTURA, kTotal, 0.001);
  EXPECT_NEAR(documents::DocHeader().TOT_IMPOSTA, kTax, 0.001);
  EXPECT_NEAR(kTaxable + kTax, kTotal, 0.001);
}

}  // namespace first_invoice_journey
