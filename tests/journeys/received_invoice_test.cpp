// Journey: invoices received by certified mail. A supplier's FatturaPA arrives in the mailbox
// as a plain ".xml" and another as a signed ".xml.p7m"; the reader fetches them and imports
// them as purchase invoices, the new supplier created on the way, with their lines, VAT,
// withholding and deadlines; the same file fetched a second time is left out as a duplicate.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/custom_parameters.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "einvoice/certified_mailbox.h"
#include "einvoice/mail_test_servers.h"
#include "einvoice/mail_transport.h"
#include "exchange/exchange_services.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "masters/forms/master_entry_form.h"
#include "masters/master_records.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace received_invoice_journey {

// This number goes into the XML twice, as the sender and as the seller, and is looked for in field
// 9 of the stored supplier. The attachment names of the mails carry it too, written out as
// IT03456780961, so a change here has to be made there as well.
const QString kSupplierVat = QStringLiteral("03456780961");
const QString kSupplierName = QStringLiteral("Elettroforniture Conti S.r.l.");

// A supplier's invoice to the company: a service subject to withholding and goods, both at
// 22 %, paid in two instalments of the amount net of the withholding.
QByteArray SupplierInvoice(const QString& number, const QString& ownVat) {
  // The amounts depend on each other: 500 + 100 = 600 taxable, 22 % of it is 132, total 732; the
  // withholding is 20 % of the 500 line alone, 100, which leaves 632, paid as 316 + 316. The five
  // values are filled in by one arg call, so %1 is replaced in both places. The sending number is
  // the last five characters of the invoice number, padded with zeros when shorter: FT-101 gives
  // T-101.
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<p:FatturaElettronica versione=\"FPR12\" "
             "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\">"
             "<FatturaElettronicaHeader><DatiTrasmissione><IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice>"
             "</IdTrasmittente><ProgressivoInvio>%2</ProgressivoInvio><FormatoTrasmissione>FPR12</FormatoTrasmissione>"
             "<CodiceDestinatario>0000000</CodiceDestinatario></DatiTrasmissione>"
             "<CedentePrestatore><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice></"
             "IdFiscaleIVA>"
             "<Anagrafica><Denominazione>%3</Denominazione></Anagrafica><RegimeFiscale>RF01</RegimeFiscale></"
             "DatiAnagrafici>"
             "<Sede><Indirizzo>Via Volta 3</Indirizzo><CAP>20900</CAP><Comune>Monza</Comune><Provincia>MB</Provincia>"
             "<Nazione>IT</Nazione></Sede></CedentePrestatore>"
             "<CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>%4</IdCodice></"
             "IdFiscaleIVA>"
             "<Anagrafica><Denominazione>Ferramenta Bianchi S.r.l.</Denominazione></Anagrafica></DatiAnagrafici>"
             "<Sede><Indirizzo>Via Roma "
             "15</Indirizzo><CAP>20121</CAP><Comune>Milano</Comune><Nazione>IT</Nazione></Sede>"
             "</CessionarioCommittente></FatturaElettronicaHeader>"
             "<FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento><TipoDocumento>TD01</TipoDocumento>"
             "<Divisa>EUR</Divisa><Data>2026-12-10</Data><Numero>%5</Numero>"
             "<DatiRitenuta><TipoRitenuta>RT01</TipoRitenuta><ImportoRitenuta>100.00</ImportoRitenuta>"
             "<AliquotaRitenuta>20.00</AliquotaRitenuta><CausalePagamento>A</CausalePagamento></DatiRitenuta>"
             "<ImportoTotaleDocumento>732.00</ImportoTotaleDocumento></DatiGeneraliDocumento></DatiGenerali>"
             "<DatiBeniServizi>"
             "<DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>Progetto impianto elettrico</Descrizione>"
             "<Quantita>1.00</Quantita><PrezzoUnitario>500.00</PrezzoUnitario><PrezzoTotale>500.00</PrezzoTotale>"
             "<AliquotaIVA>22.00</AliquotaIVA><Ritenuta>SI</Ritenuta></DettaglioLinee>"
             "<DettaglioLinee><NumeroLinea>2</NumeroLinea><Descrizione>Quadro elettrico 12 moduli</Descrizione>"
             "<Quantita>4.00</Quantita><UnitaMisura>PZ</UnitaMisura><PrezzoUnitario>25.00</PrezzoUnitario>"
             "<PrezzoTotale>100.00</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>"
             "<DatiRiepilogo><AliquotaIVA>22.00</AliquotaIVA><ImponibileImporto>600.00</ImponibileImporto>"
             "<Imposta>132.00</Imposta><EsigibilitaIVA>I</EsigibilitaIVA></DatiRiepilogo></DatiBeniServizi>"
             "<DatiPagamento><CondizioniPagamento>TP01</CondizioniPagamento>"
             "<DettaglioPagamento><ModalitaPagamento>MP05</ModalitaPagamento>"
             "<DataScadenzaPagamento>2027-01-31</DataScadenzaPagamento><ImportoPagamento>316.00</ImportoPagamento>"
             "</DettaglioPagamento><DettaglioPagamento><ModalitaPagamento>MP05</ModalitaPagamento>"
             "<DataScadenzaPagamento>2027-02-28</DataScadenzaPagamento><ImportoPagamento>316.00</ImportoPagamento>"
             "</DettaglioPagamento></DatiPagamento></FatturaElettronicaBody></p:FatturaElettronica>\n")
      .arg(kSupplierVat, number.right(5).rightJustified(5, u'0'), kSupplierName, ownVat, number)
      .toUtf8();
}

// The invoice signed as the supplier's signing tool does (CMS, DER, content attached).
QByteArray SignedWithOpenssl(const QByteArray& xml, QString& problem) {
  // The certificate, the key, the input and the output all live in this temporary folder, which is
  // deleted when the function returns; the signed bytes are therefore read into memory before
  // that. Failure is told by an empty array, which the caller must check, with the reason in
  // problem where there is one to give.
  QTemporaryDir dir;
  if (!mail_tests::MakeTestCertificate(dir.path())) {
    problem = QStringLiteral("openssl could not make a certificate");
    return {};
  }
  const QString in = dir.filePath(QStringLiteral("in.xml")), out = dir.filePath(QStringLiteral("out.p7m"));
  QFile f(in);
  if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size()) return {};
  // Closed before openssl starts: bytes still in the write buffer would otherwise be absent from
  // the file it reads and signs.
  f.close();
  QProcess openssl;
  // With -nodetach the invoice travels inside the signature, so the importer can get the XML out
  // of the .p7m alone; -binary keeps openssl from converting line endings, so the content stays
  // byte for byte the one built above.
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("cms"), QStringLiteral("-sign"), QStringLiteral("-binary"), QStringLiteral("-nodetach"),
                 QStringLiteral("-outform"), QStringLiteral("DER"), QStringLiteral("-in"), in,
                 QStringLiteral("-signer"), dir.filePath(QStringLiteral("cert.pem")), QStringLiteral("-inkey"),
                 dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"), out});
  // The wait also returns false when openssl could not be started or is still running after 60
  // seconds, so the exit code is looked at only for a process that has ended.
  if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
    problem = QString::fromLocal8Bit(openssl.readAllStandardError());
    return {};
  }
  QFile signedFile(out);
  return signedFile.open(QIODevice::ReadOnly) ? signedFile.readAll() : QByteArray();
}

class ReceivedInvoiceJourney : public journeys::JourneyTest {
 protected:
  // The mailbox holding these certified mails, read with the purchase invoices imported at once.
  einvoice::PecReaderRun fetch(const QList<QByteArray>& mails) {
    // The server lives as long as this call: each fetch has a mailbox of its own, holding just the
    // mails passed, while the archives and documents of the program stay as the previous fetch
    // left them. That is what lets a test deliver the same file twice.
    mail_tests::ImapTestServer imap(company.pec);
    for (const QByteArray& mail : mails) imap.addMessage(mail, false);
    const QString started = imap.start(journeys::kPecPassword);
    einvoice::PecReaderRun run;
    // The start gives back an error text, empty when it went well. The failure is added with
    // ADD_FAILURE because the ASSERT macros return without a value and cannot be used in a
    // function that returns one; the caller then gets an empty run.
    if (!started.isEmpty()) {
      ADD_FAILURE() << started.toStdString();
      return run;
    }
    // The account is pointed at the test server after its start, when the port it listens on can
    // be asked for; the certificate file given next is the one the connection checks the server
    // with.
    einvoice::MailAccountOfKind(1).imapPort = QString::number(imap.port());
    einvoice::MailConnection().caFile = imap.caFile();
    einvoice::SummaryGrid grid;
    // The grid is handed over with its row of column titles alone, no document row yet.
    grid.rows = {{"Doc.", "/B", "Data", "Fatt", "Stato FE", "File XML", "Sdi/file (SdI)", "Data Cons (SdI)"}};
    einvoice::PecReaderSettings settings;
    settings.downloadPurchaseInvoices = settings.importAutomatically = true;
    settings.importFolder = pathOf(QStringLiteral("Ricevute/"));
    settings.year = 2026;
    // Creating a folder that is already there counts as success, so the second fetch of a test
    // passes here too.
    QDir().mkpath(settings.importFolder);
    // The run is filled by the call and returned even when the expectation fails, so the caller's
    // own checks can still print its log.
    EXPECT_TRUE(einvoice::DownloadFromPec(settings, grid, run)) << run.log.join(u'\n').toStdString();
    return run;
  }
  // The count comes from the next free number of kind 5, year 2026, first series: when the next is
  // 3, two invoices are stored. It holds as long as the numbers run from 1 without gaps; -1 means
  // the number could not be had. The current document's kind, year, series and number are changed
  // on the way.
  static int purchaseInvoices() {
    documents::Doc().CurrentDocKind = 5;
    documents::Doc().CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
    return documents::GetNextDocumentNumber() ? documents::Doc().CurrentDocNumber - 1 : -1;
  }
  // Sets the whole key of the document itself, so it does not matter what purchaseInvoices or an
  // earlier opening left as current. Its assertion ends this function only: callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  static void openPurchase(int number) {
    documents::DocumentState& d = documents::Doc();
    d.CurrentDocKind = 5;
    d.CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
    d.CurrentDocNumber = number;
    // The lines and header in memory are dropped before the read, so the values checked afterwards
    // cannot be leftovers of the invoice opened before.
    documents::FreeDocumentLines();
    documents::ClearDocumentHeader();
    ASSERT_TRUE(documents::ReadCurrentDocument());
  }
  journeys::Company company;
};

TEST_F(ReceivedInvoiceJourney, PlainAndSignedInvoicesFetchedImportedOnceWithTheirSupplier) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(company));
  ASSERT_NO_FATAL_FAILURE(useCertifiedMailAccount(company));

  const QByteArray plain = SupplierInvoice(QStringLiteral("FT-101"), company.vat);
  QString problem;
  const QByteArray signedInvoice = SignedWithOpenssl(SupplierInvoice(QStringLiteral("FT-102"), company.vat), problem);
  ASSERT_FALSE(signedInvoice.isEmpty()) << problem.toStdString();
  // Kept in a variable because the very same mail is delivered again at the end, as the duplicate.
  const QByteArray plainMail = journeys::CertifiedMail("Invio File 8800101", "IT03456780961_00101.xml", plain);
  // "Trovato un nuovo Fornitore ... Vuoi inserirlo": yes; its window, filled from the file, saved.
  port.answerNext(1);
  masters::MasterEntryForm();
  QString shownName;
  journeys::ModalScript script({journeys::On<masters::TFormInser>([&](masters::TFormInser& f) {
    // The values are taken before the save, while the window still shows what came from the file;
    // joined into one text, they can be searched without knowing which field holds the name.
    shownName = masters::MasterRecords().FieldValues.join(u'|');
    f.BitBtn_SalvaClick();
  })});
  // Started before the fetch: the window opens inside the import, which does not return until the
  // window has been answered.
  script.start();
  const einvoice::PecReaderRun run =
      fetch({plainMail, journeys::CertifiedMail("Invio File 8800102", "IT03456780961_00102.xml.p7m", signedInvoice)});
  masters::InstallMasterEntryDialog(nullptr);
  // This proves that the window came and was saved; that the second invoice made no second
  // supplier is shown by the archive count below.
  EXPECT_EQ(script.done(), 1u);
  EXPECT_TRUE(shownName.contains(kSupplierName)) << "the window shows the supplier of the file";
  EXPECT_EQ(run.found, 2) << run.log.join(u'\n').toStdString();
  // Fatal, unlike the checks around it, because the loop below opens invoices 1 and 2.
  ASSERT_EQ(purchaseInvoices(), 2) << port.messageTexts().join(u'\n').toStdString();
  for (const QString& message : port.messageTexts())
    EXPECT_FALSE(message.contains(QStringLiteral("Verificare"))) << message.toStdString();

  // The supplier was created once, with the file's name and VAT number.
  storage::PArchivio suppliers = storage::SuppliersArchive();
  // The reads that follow use the first element of the archive, so they make sense only if there
  // is one, and it is the only one.
  ASSERT_EQ(storage::ElementCount(suppliers), 1);
  EXPECT_EQ(storage::GetElementPredefinedField(suppliers, suppliers->PE, 1).trimmed(), kSupplierName);
  EXPECT_EQ(storage::GetElementPredefinedField(suppliers, suppliers->PE, 9).trimmed(), kSupplierVat);
  const auto field = [&](int predefined) {
    return storage::GetElementPredefinedField(suppliers, suppliers->PE, predefined).trimmed().toStdString();
  };
  EXPECT_EQ(field(3), "Via Volta 3");
  EXPECT_EQ(field(4), "Monza");
  EXPECT_EQ(field(5), "MB");
  EXPECT_EQ(field(6), "20900");

  // The progressive numbers follow the order of the mails: the plain FT-101 became 1, the signed
  // FT-102 became 2. Apart from that number both must give the same result, signed or not.
  for (int number : {1, 2}) {
    SCOPED_TRACE(number);
    ASSERT_NO_FATAL_FAILURE(openPurchase(number));
    const documents::Rec_TestFatt2v& h = documents::DocHeader();
    // The header ties the invoice to the supplier by the internal code of its archive record, and
    // keeps the name beside it.
    EXPECT_EQ(h.NOMECLIFATT, suppliers->PE->CodiceInt);
    EXPECT_EQ(h.DestFattNom1, kSupplierName);
    EXPECT_EQ(h.ALFN_FATT2, number == 1 ? QStringLiteral("FT-101") : QStringLiteral("FT-102"));
    // Fatal because the second line is reached through the first one's Pasucc just below.
    ASSERT_EQ(documents::CountDocumentLines(), 2);
    EXPECT_EQ(documents::Doc().CurrentDocLines->REC.DSCR.trimmed(), QStringLiteral("Progetto impianto elettrico"));
    EXPECT_DOUBLE_EQ(documents::Doc().CurrentDocLines->Pasucc->REC.QTA1, 4);
    EXPECT_DOUBLE_EQ(h.TOT_IMPONIBILE, 600);
    EXPECT_DOUBLE_EQ(h.TOT_IMPOSTA, 132);
    EXPECT_DOUBLE_EQ(h.TotaleRitAcc, 100);
    EXPECT_DOUBLE_EQ(h.TOT_FATTURA, 632) << "the amount to pay, net of the withholding";
    EXPECT_DOUBLE_EQ(h.TOT_FATTURA + h.TotaleRitAcc, 732) << "ImportoTotaleDocumento";
    // The number of instalments comes first, then date and amount for each: the file's 2027-01-31
    // is stored as 31/01/2027, and 316 + 316 makes the 632 to pay.
    EXPECT_EQ(h.sScadDoc, QStringLiteral("2|31/01/2027|316.00|28/02/2027|316.00|"));
  }

  // The same file fetched again is a duplicate: left out, nothing new saved, and the user told.
  port.clear();
  fetch({plainMail});
  EXPECT_EQ(purchaseInvoices(), 2);
  EXPECT_EQ(storage::ElementCount(storage::SuppliersArchive()), 1);
  const QStringList told = port.messageTexts();
  // Fatal because both messages are then read by position.
  ASSERT_EQ(told.size(), 2) << told.join(u'\n').toStdString();
  EXPECT_EQ(told[0], QStringLiteral("Nessun documento Aggiornato"));
  // Only the end of the message is compared, from the file name on. The number 1 it gives is that
  // of the invoice imported from the first delivery.
  EXPECT_TRUE(
      told[1].endsWith(QStringLiteral("IT03456780961_00101.xml] non riuscita: il documento è già presente "
                                      "con il N. progressivo 1 (duplicato escluso)")))
      << told[1].toStdString();
}

// A professional's invoice with the INPS fund charged (4 % of the lines, 24,00, with VAT) and
// the same share withheld from the payee (RT03), no withholding of a person, both lines under
// the withholding: due 737,28 in two instalments. Opened in the line editor and saved as it is,
// it keeps its withholding and its instalments, and the editor asks nothing.
TEST_F(ReceivedInvoiceJourney, AWithheldFundBesideItsChargedFundKeepsItsWithholdingAtTheEditorsSave) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(company));
  ASSERT_NO_FATAL_FAILURE(useCertifiedMailAccount(company));
  QByteArray xml = SupplierInvoice(QStringLiteral("FT-201"), company.vat);
  // A replace that finds nothing changes nothing and says nothing, so the text is first required
  // to be there; otherwise a change in SupplierInvoice would leave the test running on the wrong
  // invoice.
  const auto change = [&xml](const char* from, const char* to) {
    ASSERT_TRUE(xml.contains(from)) << from;
    xml.replace(from, to);
  };
  // The fund is 4 % of 600, 24, and bears VAT: 624 taxable, 137.28 of VAT, 761.28 in total. The 24
  // withheld brings the amount due to 737.28.
  ASSERT_NO_FATAL_FAILURE(
      change("<DatiRitenuta><TipoRitenuta>RT01</TipoRitenuta><ImportoRitenuta>100.00</ImportoRitenuta>"
             "<AliquotaRitenuta>20.00</AliquotaRitenuta><CausalePagamento>A</CausalePagamento></DatiRitenuta>"
             "<ImportoTotaleDocumento>732.00</ImportoTotaleDocumento>",
             "<DatiRitenuta><TipoRitenuta>RT03</TipoRitenuta><ImportoRitenuta>24.00</ImportoRitenuta>"
             "<AliquotaRitenuta>4.00</AliquotaRitenuta><CausalePagamento>A</CausalePagamento></DatiRitenuta>"
             "<DatiCassaPrevidenziale><TipoCassa>TC22</TipoCassa><AlCassa>4.00</AlCassa>"
             "<ImportoContributoCassa>24.00</ImportoContributoCassa><AliquotaIVA>22.00</AliquotaIVA>"
             "</DatiCassaPrevidenziale><ImportoTotaleDocumento>761.28</ImportoTotaleDocumento>"));
  ASSERT_NO_FATAL_FAILURE(change("<ImponibileImporto>600.00</ImponibileImporto><Imposta>132.00</Imposta>",
                                 "<ImponibileImporto>624.00</ImponibileImporto><Imposta>137.28</Imposta>"));
  // Replaces both instalments at once: 368.64 twice is 737.28. The deadlines compared in
  // expectAsRead would show it if the text had not been found.
  xml.replace("<ImportoPagamento>316.00</ImportoPagamento>", "<ImportoPagamento>368.64</ImportoPagamento>");
  // Both lines under the withholding: the goods line too.
  ASSERT_NO_FATAL_FAILURE(change("<PrezzoTotale>100.00</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>",
                                 "<PrezzoTotale>100.00</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA>"
                                 "<Ritenuta>SI</Ritenuta></DettaglioLinee>"));
  port.answerNext(1);  // the new supplier inserted
  masters::MasterEntryForm();
  journeys::ModalScript script(
      {journeys::On<masters::TFormInser>([](masters::TFormInser& f) { f.BitBtn_SalvaClick(); })});
  script.start();
  fetch({journeys::CertifiedMail("Invio File 8800201", "IT03456780961_00201.xml", xml)});
  masters::InstallMasterEntryDialog(nullptr);
  ASSERT_EQ(purchaseInvoices(), 1) << port.messageTexts().join(u'\n').toStdString();
  for (const QString& message : port.messageTexts())
    EXPECT_FALSE(message.contains(QStringLiteral("Verificare"))) << message.toStdString();
  // Run before and after the editor's save with the same figures. Each run reads the invoice from
  // the archive again, so the second one sees what the save wrote. The fund charged and the share
  // withheld are both 24, kept in separate header fields; the tolerance is well below a cent.
  const auto expectAsRead = [] {
    ASSERT_NO_FATAL_FAILURE(openPurchase(1));
    const documents::Rec_TestFatt2v& h = documents::DocHeader();
    EXPECT_DOUBLE_EQ(h.TotaleContrb, 24);
    EXPECT_NEAR(h.TotaleRitAcc, 24, 0.001);
    EXPECT_NEAR(h.TOT_FATTURA, 737.28, 0.001);
    EXPECT_EQ(h.sScadDoc, QStringLiteral("2|31/01/2027|368.64|28/02/2027|368.64|"));
  };
  ASSERT_NO_FATAL_FAILURE(expectAsRead());

  // The import's messages are cleared, so the boxes counted after the save are the editor's own.
  port.clear();
  ASSERT_NO_FATAL_FAILURE(journeys::ResaveDocument(view, 5, 1));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
  ASSERT_NO_FATAL_FAILURE(expectAsRead());
}

}  // namespace received_invoice_journey
