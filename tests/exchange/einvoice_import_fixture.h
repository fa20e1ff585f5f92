/*
 * Builds the text of a FatturaPA file from an InvoiceParts and prepares the state an import reads.
 * A test changes the parts it is about, passes them to writeInvoice, which turns them into XML
 * through InvoiceXml, and hands the returned path to the import. SetUp makes the defaults agree
 * with that state: the buyer's VAT number is the company's, and the supplier's is the one in the
 * suppliers archive. The folders are set first, then the archive is written and loaded, and last
 * the current document is chosen.
 */
#pragma once
// A company of 2026 that receives invoices: a suppliers archive with one known supplier, the
// purchase invoices' files in the test's data folder, the company's VAT number, and received
// FatturaPA files made from pieces.
#include <QDir>
#include <QFile>

#include "../storage/archive_fixture.h"
#include "core/custom_parameters.h"
#include "core/globals.h"
#include "core/number_format_state.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "einvoice/einvoice_services.h"
#include "exchange/document_import.h"
#include "exchange/einvoice_xml_tree.h"
#include "exchange/fatturapa_reader.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"

namespace import_testing {

// The invoice's buyer and the company set in SetUp both use this number, so by default the invoice
// is addressed to the company.
inline const QString kOwnVat = QStringLiteral("01234560017");
// Has the 11 characters of the archive's VAT field. A test that needs an unknown supplier sets
// another supplierVat.
inline const QString kKnownSupplierVat = QStringLiteral("09876540015");

// The pieces of one invoice; the defaults make a plain two-line invoice of 2026.
struct InvoiceParts {
  // The amounts depend on each other: two lines of 100.00 make the taxable 200.00, with 44.00 of
  // tax the total is 244.00, and the two payments are 122.00 each. Nothing here recalculates them,
  // so a test that changes one must change the others too, unless the mismatch is its subject.
  QString supplierVat = kKnownSupplierVat;
  QString supplierCountry = QStringLiteral("IT");
  QString buyerVat = kOwnVat;
  QString supplierName = QStringLiteral("Forniture Rossi S.r.l.");
  // Inserted as XML, so it must bring its own tags. When it is not empty, supplierName is not used
  // at all.
  QString supplierPerson;  // Nome + Cognome instead of Denominazione
  QString number = QStringLiteral("FT-12");
  QString date = QStringLiteral("2026-03-15");
  QString documentType = QStringLiteral("TD01");
  // Also raw XML, placed between the number and the total.
  QString extraGeneral;  // inside DatiGeneraliDocumento
  QString total = QStringLiteral("244.00");
  // The first line has a unit of measure and the second has none, so both forms are read in a
  // plain invoice.
  QString lines = QStringLiteral(
      "<DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>Viti inox</Descrizione><Quantita>10.00</Quantita>"
      "<UnitaMisura>PZ</UnitaMisura><PrezzoUnitario>10.00</PrezzoUnitario><PrezzoTotale>100.00</PrezzoTotale>"
      "<AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>"
      "<DettaglioLinee><NumeroLinea>2</NumeroLinea><Descrizione>Bulloni</Descrizione><Quantita>2.00</Quantita>"
      "<PrezzoUnitario>50.00</PrezzoUnitario><PrezzoTotale>100.00</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA>"
      "</DettaglioLinee>");
  QString payments = QStringLiteral(
      "<DatiPagamento><CondizioniPagamento>TP01</CondizioniPagamento>"
      "<DettaglioPagamento><ModalitaPagamento>MP05</ModalitaPagamento><DataScadenzaPagamento>2026-04-30</"
      "DataScadenzaPagamento>"
      "<ImportoPagamento>122.00</ImportoPagamento></DettaglioPagamento>"
      "<DettaglioPagamento><ModalitaPagamento>MP05</ModalitaPagamento><DataScadenzaPagamento>2026-05-31</"
      "DataScadenzaPagamento>"
      "<ImportoPagamento>122.00</ImportoPagamento></DettaglioPagamento></DatiPagamento>");
  QString summaries = QStringLiteral(
      "<DatiRiepilogo><AliquotaIVA>22.00</AliquotaIVA><ImponibileImporto>200.00</ImponibileImporto>"
      "<Imposta>44.00</Imposta></DatiRiepilogo>");
  // How many times the same body is repeated in the one file. With 0 the file has a header and no
  // invoice.
  int bodies = 1;
};

// The values go into the XML as they are, without escaping, so an ampersand or a less-than sign in
// a name must be written as an entity by the test.
inline QString InvoiceXml(const InvoiceParts& p) {
  const QString name = p.supplierPerson.isEmpty()
                           ? QStringLiteral("<Denominazione>") + p.supplierName + QStringLiteral("</Denominazione>")
                           : p.supplierPerson;
  // All the values are given in a single arg call, which replaces the places in one pass; chained
  // calls would also replace a %1 found inside a value already inserted. The lines and the tax
  // summaries share one element, with the payments after it.
  QString body = QStringLiteral(
                     "<FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento><TipoDocumento>%1</TipoDocumento>"
                     "<Divisa>EUR</Divisa><Data>%2</Data><Numero>%3</Numero>%4"
                     "<ImportoTotaleDocumento>%5</ImportoTotaleDocumento></DatiGeneraliDocumento></DatiGenerali>"
                     "<DatiBeniServizi>%6%7</DatiBeniServizi>%8</FatturaElettronicaBody>")
                     .arg(p.documentType, p.date, p.number, p.extraGeneral, p.total, p.lines, p.summaries, p.payments);
  QString bodies;
  // The copies are identical, number and date included.
  for (int i = 0; i < p.bodies; ++i) bodies += body;
  // The supplier's VAT number is used twice, as sender of the file and as supplier.
  // supplierCountry changes just the supplier's VAT country: the sender's country and the address
  // stay Italian.
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<p:FatturaElettronica versione=\"FPR12\" "
             "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\">"
             "<FatturaElettronicaHeader><DatiTrasmissione><IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice>"
             "</IdTrasmittente><ProgressivoInvio>00042</ProgressivoInvio><FormatoTrasmissione>FPR12</"
             "FormatoTrasmissione>"
             "<CodiceDestinatario>0000000</CodiceDestinatario></DatiTrasmissione>"
             "<CedentePrestatore><DatiAnagrafici><IdFiscaleIVA><IdPaese>%5</IdPaese><IdCodice>%1</IdCodice></"
             "IdFiscaleIVA>"
             "<Anagrafica>%2</Anagrafica><RegimeFiscale>RF01</RegimeFiscale></DatiAnagrafici>"
             "<Sede><Indirizzo>Via Roma 1</Indirizzo><CAP>41121</CAP><Comune>Modena</Comune><Provincia>MO</Provincia>"
             "<Nazione>IT</Nazione></Sede></CedentePrestatore>"
             "<CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>%3</IdCodice></"
             "IdFiscaleIVA>"
             "<Anagrafica><Denominazione>Ferramenta Bianchi</Denominazione></Anagrafica></DatiAnagrafici>"
             "<Sede><Indirizzo>Via Indipendenza "
             "24</Indirizzo><CAP>40121</CAP><Comune>Bologna</Comune><Nazione>IT</Nazione></Sede>"
             "</CessionarioCommittente></FatturaElettronicaHeader>%4</p:FatturaElettronica>\n")
      .arg(p.supplierVat, name, p.buyerVat, bodies, p.supplierCountry);
}

class ImportTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    core::WorkingFoldersState& wf = core::WorkingFolders();
    // Program and company files share one folder in the tests.
    wf.DataFolder = wf.SysFolder = dataFolder();
    wf.DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
    wf.EInvoiceFolder = core::MakeDataRelativeFolder(dataFolder() + QStringLiteral("FattureEl/"));
    // Setting the folder in the state does not create it on disk.
    QDir().mkpath(wf.EInvoiceFolder.path());
    storage::ClientsArchive()->NUMARCH = 1;
    // Taken by reference, since a copy would leave the customisation unchanged.
    for (int& c : core::Customisation().SeriesCounts) c = 12;
    core::G().SellerVatNumber = kOwnVat;
    // Three fields of 30, 11 and 16 characters; the record below relies on these widths.
    WriteSchema(QStringLiteral("FORNITOR"),
                {QStringLiteral("Ragione Sociale"), QStringLiteral("Partita IVA"), QStringLiteral("Codice Fiscale")},
                {30, 11, 16}, 3, 2);
    // Fields are found by position, so the name is padded to 30 characters: its 22 letters get 8
    // blanks and the VAT number starts where the second field does. The tax code is left out at
    // the end.
    WriteRecords(QStringLiteral("FORNITOR"), 3,
                 {{QStringLiteral("Forniture Rossi S.r.l.").leftJustified(30) + kKnownSupplierVat, 1, false}},
                 storage::AFornitori7);
    // Loading comes after the schema and the record are written, as it reads them from disk.
    EXPECT_TRUE(storage::LoadArchive(storage::SuppliersArchive(), QStringLiteral("FORNITOR"), false, true));
    documents::DocumentState& d = documents::Doc();
    d.CurrentDocKind = 5;
    // The same year as the default invoice's date.
    d.CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
  }
  // The invoice written as a received file in the data folder.
  QString writeInvoice(const QString& name, const InvoiceParts& parts) const {
    // No separator is added, so the data folder's path must end with a slash.
    const QString path = dataFolder() + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // UTF-8, as the XML declaration says. The file is closed when f goes out of scope at the
    // return, so the caller can open it at once.
    f.write(InvoiceXml(parts).toUtf8());
    return path;
  }
};

}  // namespace import_testing
