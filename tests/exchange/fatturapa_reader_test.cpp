/*
 * Sample invoices are built as XML text, loaded into the shared import tree by
 * LoadXmlBytesIntoTree and then turned by ReadEInvoice into the current document and the data of
 * the e-invoice page. The order matters: the reading is given only the file name and works on the
 * tree that the loading filled. Tree, document header, lines, page data and archives are all
 * global state, so a test that reads several files in a loop clears whatever could carry a result
 * from one pass to the next. The expectations look at that global state rather than at a returned
 * object, apart from the few values in EInvoiceReadResult. A second fixture, further down, adds an
 * articles archive to test the decoding of supplier codes.
 */
#include <gtest/gtest.h>

#include "core/system_data.h"
#include "documents/document_parameters.h"
#include "einvoice/einvoice_data.h"
#include "einvoice_import_fixture.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "support/scripted_ui_port.h"

using namespace import_testing;

namespace {

// Fixture for the reader tests. It adds to ImportTest a helper that loads and reads in one step,
// under a fixed file name and with 2026 as the import year.
class FatturaPaReaderTest : public ImportTest {
 protected:
  // Builds the invoice from its parts, loads it into the tree and reads it against the suppliers
  // archive. The file name is given to both steps, and the header test relies on it for the name
  // and progressive it expects. A failed load is reported with EXPECT, since a gtest ASSERT cannot
  // be used in a function that returns a value, so the reading goes on even then.
  exchange::EInvoiceReadResult read(const InvoiceParts& parts, bool simplified = false) {
    QString xml = InvoiceXml(parts);
    // In simplified mode the parts are ignored and the whole text comes from simplifiedXml_.
    if (simplified) xml = simplifiedXml_;
    EXPECT_TRUE(exchange::LoadXmlBytesIntoTree(xml.toUtf8(), QStringLiteral("IT09876540015_00A01.xml")));
    return testing_support::ReadEInvoice(storage::SuppliersArchive(), QStringLiteral("IT09876540015_00A01.xml"),
                                         simplified, {.importYear = 2026});
  }
  // Must be filled before read() is called with simplified set, otherwise an empty text is loaded.
  QString simplifiedXml_;
};

// Each case holds one DettaglioLinee and the values its document line must get. Signs carry
// meaning here: a surcharge of 5 is a discount of -5, and a price of -10 for 2 pieces becomes
// quantity -2 at price 10, which keeps the amount at -20. A zero rate with a nature gives a
// negative VAT code, -13 for N3.5 and -17 for N7. A missing quantity counts as 1.
TEST_F(FatturaPaReaderTest, LineFieldsFollowTheReadingRules) {
  // Expected values, in the types of the comparison: the first discount may have decimals, the
  // second and third are whole numbers.
  struct Case {
    const char* what;
    QString line;
    double QTA1, PRZ, IVA3, SC1;
    int SC2, SC_3;
  };
  const QString head = QStringLiteral("<DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>Riga</Descrizione>");
  const auto line = [&head](const QString& inner) { return head + inner + QStringLiteral("</DettaglioLinee>"); };
  // Quantity, price and total for the cases that differ only in discount or VAT: one piece at 100,
  // so that a discount by amount of 20 is also 20 percent.
  const QString base =
      QStringLiteral("<Quantita>1</Quantita><PrezzoUnitario>100</PrezzoUnitario><PrezzoTotale>100</PrezzoTotale>");
  // In the first case the third discount, 2.5, has decimals that a whole-number field cannot hold,
  // so it is merged into the first: 1 - 0.90 * 0.975 = 0.1225, which is 12.25. The 5 stays second
  // and the third is left at 0. The net price is the same as with 10, 5 and 2.5 in a row.
  const Case cases[] = {
      {"three discounts",
       line(base +
            QStringLiteral("<ScontoMaggiorazione><Tipo>SC</Tipo><Percentuale>10</Percentuale></ScontoMaggiorazione>"
                           "<ScontoMaggiorazione><Tipo>SC</Tipo><Percentuale>5</Percentuale></ScontoMaggiorazione>"
                           "<ScontoMaggiorazione><Tipo>SC</Tipo><Percentuale>2.5</Percentuale></ScontoMaggiorazione>"
                           "<AliquotaIVA>22.00</AliquotaIVA>")),
       1, 100, 22, 12.25, 5, 0},
      {"a surcharge",
       line(base + QStringLiteral("<ScontoMaggiorazione><Tipo>MG</Tipo><Percentuale>5</Percentuale></"
                                  "ScontoMaggiorazione><AliquotaIVA>22.00</AliquotaIVA>")),
       1, 100, 22, -5, 0, 0},
      {"negative price",
       line(QStringLiteral("<Quantita>2</Quantita><PrezzoUnitario>-10</PrezzoUnitario>"
                           "<PrezzoTotale>-20</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA>")),
       -2, 10, 22, 0, 0, 0},
      {"nature N3.5", line(base + QStringLiteral("<AliquotaIVA>0.00</AliquotaIVA><Natura>N3.5</Natura>")), 1, 100, -13,
       0, 0, 0},
      {"nature N7", line(base + QStringLiteral("<AliquotaIVA>0.00</AliquotaIVA><Natura>N7</Natura>")), 1, 100, -17, 0,
       0, 0},
      {"no quantity",
       line(QStringLiteral("<PrezzoUnitario>30</PrezzoUnitario><PrezzoTotale>30</PrezzoTotale>"
                           "<AliquotaIVA>10.00</AliquotaIVA>")),
       1, 30, 10, 0, 0, 0},
      {"discount by amount",
       line(base + QStringLiteral("<ScontoMaggiorazione><Tipo>SC</Tipo><Importo>20</Importo></"
                                  "ScontoMaggiorazione><AliquotaIVA>22.00</AliquotaIVA>")),
       1, 100, 22, 20, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InvoiceParts parts;
    parts.lines = c.line;
    ASSERT_TRUE(read(parts).read);
    // Stops the test before the first line is dereferenced, should the reading have produced none.
    ASSERT_EQ(documents::CountDocumentLines(), 1);
    const documents::Rec_DettFatt2v& l = documents::Doc().CurrentDocLines->REC;
    EXPECT_DOUBLE_EQ(l.QTA1, c.QTA1);
    EXPECT_DOUBLE_EQ(l.PRZ, c.PRZ);
    EXPECT_DOUBLE_EQ(l.IVA3, c.IVA3);
    // Compared with a tolerance because the merged discount comes out of floating-point products.
    EXPECT_NEAR(l.SC1, c.SC1, 1e-9);
    EXPECT_EQ(l.SC2, c.SC2);
    EXPECT_EQ(l.SC_3, c.SC_3);
  }
}

// "OMAGGIO" in a line of a received invoice of 2026 makes no free gift (those are of before 2019),
// so its discount is read, whatever the year of the document the editor showed last.
TEST_F(FatturaPaReaderTest, AGiftLineIsJudgedByTheReceivedInvoicesOwnYear) {
  core::SystemData().VatOnFreeGoods = true;  // the free-gift rule is what is read here
  InvoiceParts parts;
  // The total of 90 agrees with the 10 percent discount, so the line is consistent in itself and
  // only the word in its description could make it a gift.
  parts.lines = QStringLiteral(
      "<DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>Confezione OMAGGIO</Descrizione>"
      "<Quantita>1</Quantita><PrezzoUnitario>100</PrezzoUnitario><PrezzoTotale>90</PrezzoTotale>"
      "<ScontoMaggiorazione><Tipo>SC</Tipo><Percentuale>10</Percentuale></ScontoMaggiorazione>"
      "<AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>");
  // The two years lie on either side of 2019. With 2018 left in the header, a reader that judged
  // the gift by the shown document would drop the discount; with 2026 it would pass by luck.
  for (const int shownYear : {2026, 2018}) {
    SCOPED_TRACE(shownYear);
    // The clearing comes first because it would wipe the year set on the next line. It also
    // removes what the previous pass read.
    documents::ClearDocumentHeader();
    documents::DocHeader().DAA = quint16(shownYear);  // the document the editor showed last
    ASSERT_TRUE(read(parts).read);
    ASSERT_EQ(documents::CountDocumentLines(), 1);
    // The reading must have replaced the shown year with the invoice's own, also when it started
    // from 2018.
    EXPECT_EQ(documents::DocHeader().DAA, 2026);
    EXPECT_DOUBLE_EQ(documents::Doc().CurrentDocLines->REC.SC1, 10);
  }
}

// The supplier is found by its VAT number as kept in its field of 11, whatever blanks and country
// prefix were typed with it, also when the file spells its name otherwise. A number cut by the
// field finds its supplier only when the name agrees, and only one such: another firm whose number
// begins alike, or two suppliers of that name cut alike, are a new supplier to ask about. A number
// of another country is never an Italian supplier's.
TEST_F(FatturaPaReaderTest, TheSupplierIsFoundByItsVatNumberTypedWithPrefixAndBlanks) {
  // One row gives the VAT numbers of the two known suppliers, the name of the second, and the name
  // and country written in the file. The file's number is the same in all rows.
  struct Case {
    const char* what;
    const char* kept;        // the known supplier's VAT number
    const char* secondKept;  // the second supplier's
    const char* secondName;
    const char* fileName;
    const char* fileCountry;
    int party;  // -1: none, a new supplier
  };
  const char* rossi = "FORNITURE ROSSI SRL";
  const char* neri = "Utensileria Neri S.r.l.";
  // The cut numbers are all 11 characters long with prefix and blanks. "IT 09876540" leaves the 8
  // digits 09876540, "0987654 001" leaves 0987654001 and "IT098765400" leaves 098765400; each is a
  // beginning of 09876540015. "IT 09876541" differs in its eighth digit and so matches nothing.
  // The names agree across case and dots, as "FORNITURE ROSSI SRL" and "Forniture Rossi s.r.l"
  // show.
  const Case cases[] = {
      {"the same number", "09876540015", "", neri, rossi, "IT", 1},
      {"typed with its prefix and blank, cut", "IT 09876540", "", neri, rossi, "IT", 1},
      {"typed with blanks, cut", "0987654 001", "", neri, rossi, "IT", 1},
      {"typed with its prefix, cut", "IT098765400", "", neri, rossi, "IT", 1},
      {"another number", "09876540016", "", neri, rossi, "IT", -1},
      {"another number, cut", "IT 09876541", "", neri, rossi, "IT", -1},
      {"another firm whose number begins alike", "IT 09876540", "", neri, "Nuova Zeta S.r.l.", "IT", -1},
      {"a second supplier cut alike, of another name", "IT 09876540", "IT 09876540", neri, rossi, "IT", 1},
      {"two suppliers of that name cut alike", "IT 09876540", "IT098765400", "Forniture Rossi s.r.l", rossi, "IT", -1},
      {"a French number with an Italian supplier's digits", "09876540015", "", neri, rossi, "FR", -1},
  };
  storage::PArchivio suppliers = storage::SuppliersArchive();
  // The name is padded to 30 characters so that the VAT number falls into the field after it. Two
  // records are enough: the cases rewrite their fields in memory and do not go back to the file.
  WriteRecords(QStringLiteral("FORNITOR"), 3,
               {{QStringLiteral("Forniture Rossi S.r.l.").leftJustified(30) + kKnownSupplierVat, 1, false},
                {QString::fromLatin1(neri).leftJustified(30), 2, false}},
               storage::AFornitori7);
  ASSERT_TRUE(storage::LoadArchive(suppliers, QStringLiteral("FORNITOR"), false, true));
  // The loop follows PE->Psucc, so there must be two elements.
  ASSERT_EQ(storage::ElementCount(suppliers), 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Pairs each element of the loaded list with the name and number it gets for this case. Both
    // are rewritten on each pass, since the case before has left its own values there.
    const std::pair<storage::PuntElem, std::pair<const char*, const char*>> kept[] = {
        {suppliers->PE, {"Forniture Rossi S.r.l.", c.kept}}, {suppliers->PE->Psucc, {c.secondName, c.secondKept}}};
    for (const auto& [e, fields] : kept) {
      // The fields are changed in a local copy of the element's text; only SetElementText puts it
      // back into the list.
      QString text;
      storage::GetElementText(e, text);
      storage::SetField(suppliers, text, QString::fromLatin1(fields.first), 1);
      storage::SetField(suppliers, text, QString::fromLatin1(fields.second), 2);
      storage::SetElementText(e, text);
    }
    InvoiceParts parts;
    parts.supplierName = QString::fromLatin1(c.fileName);
    parts.supplierCountry = QString::fromLatin1(c.fileCountry);
    // Without this the supplier found by the previous case could still stand in NOMECLIFATT and
    // hide a reading that sets nothing.
    documents::ClearDocumentHeader();
    const exchange::EInvoiceReadResult r = read(parts);
    ASSERT_TRUE(r.read);
    // The flag for a new supplier and the -1 in the header must agree; a caller may look at either
    // one.
    EXPECT_EQ(r.newParty, c.party < 0);
    EXPECT_EQ(documents::DocHeader().NOMECLIFATT, c.party);
  }
}

// Reads an invoice that has a withholding block added to the fixture's general data and checks
// what lands in the header, the result and the e-invoice page. The supplier is a known one, so no
// new party is reported.
TEST_F(FatturaPaReaderTest, HeaderPartyWithholdingAndDeadlines) {
  InvoiceParts parts;
  parts.extraGeneral = QStringLiteral(
      "<DatiRitenuta><TipoRitenuta>RT01</TipoRitenuta><ImportoRitenuta>46.00</ImportoRitenuta>"
      "<AliquotaRitenuta>23.00</AliquotaRitenuta><CausalePagamento>A</CausalePagamento></DatiRitenuta>");
  const exchange::EInvoiceReadResult r = read(parts);
  ASSERT_TRUE(r.read);
  EXPECT_FALSE(r.newParty);
  EXPECT_DOUBLE_EQ(r.importedTotal, 244);
  EXPECT_EQ(r.bodyCount, 1);
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  EXPECT_EQ(h.NOMECLIFATT, 1);
  EXPECT_EQ(h.DestFattNom1, QStringLiteral("Forniture Rossi S.r.l."));
  // The number is kept twice: as written in the file, and as the plain number 12 taken from it.
  EXPECT_EQ(h.ALFN_FATT2, QStringLiteral("FT-12"));
  EXPECT_EQ(h.NUM_FATT, 12);
  EXPECT_EQ(h.DGG, 15);
  EXPECT_EQ(h.DMM, 3);
  EXPECT_EQ(h.DAA, 2026);
  // The expected rate is 11.5, half of the 23.00 in the file, while the amount of 46 is kept as it
  // stands.
  EXPECT_FLOAT_EQ(h.PercRitAcc, 11.5f);
  EXPECT_DOUBLE_EQ(h.TotaleRitAcc, 46);
  EXPECT_EQ(h.COPASC9, 400);
  // The deadlines are one text: their count, then a date and an amount for each, every item closed
  // by a bar. The two amounts of 122.00 add up to the imported total of 244.
  EXPECT_EQ(h.sScadDoc, QStringLiteral("2|30/04/2026|122.00|31/05/2026|122.00|"));
  // The file name without its extension. The part after the underscore, 00A01, becomes the file
  // progressive; the sending number 00042 does not occur in the name.
  EXPECT_EQ(h.nf_Xml, QStringLiteral("IT09876540015_00A01"));
  EXPECT_TRUE(h.FatturaPaOk);
  EXPECT_EQ(einvoice::EInvoicePage().Data.Ed_ProgrFile1, QStringLiteral("00A01"));
  EXPECT_EQ(einvoice::EInvoicePage().Data.Ed_NumInvio1, QStringLiteral("00042"));
  EXPECT_FALSE(h.sFattutaPa.isEmpty());
}

// Surname comes before first name. A surname that contains a blank is set off with " - ", so that
// "De Rossi - Mario" still shows where it ends; a surname of one word needs only a blank.
TEST_F(FatturaPaReaderTest, NamesOfNaturalPersons) {
  struct Case {
    QString person;
    QString name;
  };
  const Case cases[] = {
      {QStringLiteral("<Nome>Mario</Nome><Cognome>De Rossi</Cognome>"), QStringLiteral("De Rossi - Mario")},
      {QStringLiteral("<Nome>Mario</Nome><Cognome>Rossi</Cognome>"), QStringLiteral("Rossi Mario")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    InvoiceParts parts;
    parts.supplierPerson = c.person;
    // The result is not looked at: the name and the check box for a natural person are what count
    // here.
    read(parts);
    EXPECT_EQ(documents::DocHeader().DestFattNom1, c.name);
    EXPECT_TRUE(einvoice::EInvoicePage().Data.CheckBox_Fis6);
  }
}

// A simplified invoice gives amounts with VAT included, so the net price has to be worked out. The
// first line states the rate: 122 / 1.22 = 100. The second states only the tax: 122 - 22 = 100,
// and the rate follows as 22 / 100, that is 22 percent. Both lines must therefore come out alike.
TEST_F(FatturaPaReaderTest, SimplifiedInvoiceLineFromItsAmount) {
  simplifiedXml_ = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><p:FatturaElettronicaSemplificata versione=\"FSM10\" "
      "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.0\"><FatturaElettronicaHeader>"
      "<DatiTrasmissione><IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>09876540015</IdCodice></IdTrasmittente>"
      "<ProgressivoInvio>1</ProgressivoInvio><FormatoTrasmissione>FSM10</FormatoTrasmissione>"
      "<CodiceDestinatario>0000000</CodiceDestinatario></DatiTrasmissione><CedentePrestatore><IdFiscaleIVA>"
      "<IdPaese>IT</IdPaese><IdCodice>09876540015</IdCodice></IdFiscaleIVA><Denominazione>Forniture Rossi "
      "S.r.l.</Denominazione>"
      "<Sede><Indirizzo>Via Roma 1</Indirizzo><CAP>41121</CAP><Comune>Modena</Comune><Nazione>IT</Nazione></Sede>"
      "<RegimeFiscale>RF01</RegimeFiscale></CedentePrestatore><CessionarioCommittente><IdentificativiFiscali>"
      "<IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>01234560017</IdCodice></IdFiscaleIVA></IdentificativiFiscali>"
      "</CessionarioCommittente></FatturaElettronicaHeader><FatturaElettronicaBody><DatiGenerali>"
      "<DatiGeneraliDocumento><TipoDocumento>TD07</TipoDocumento><Divisa>EUR</Divisa><Data>2026-03-01</Data><Numero>7</"
      "Numero>"
      "</DatiGeneraliDocumento></DatiGenerali>"
      "<DatiBeniServizi><Descrizione>Consulenza</Descrizione><Importo>122.00</Importo><DatiIVA><Aliquota>22.00</"
      "Aliquota>"
      "</DatiIVA></DatiBeniServizi><DatiBeniServizi><Descrizione>Altro</Descrizione><Importo>122.00</Importo><DatiIVA>"
      "<Imposta>22.00</Imposta></DatiIVA></DatiBeniServizi></FatturaElettronicaBody></"
      "p:FatturaElettronicaSemplificata>");
  // The empty parts are not used; the text set above is what gets loaded.
  ASSERT_TRUE(read({}, true).read);
  // Guards the step to the second line through Pasucc below.
  ASSERT_EQ(documents::CountDocumentLines(), 2);
  const documents::ARTC* first = documents::Doc().CurrentDocLines;
  EXPECT_DOUBLE_EQ(first->REC.QTA1, 1);
  EXPECT_DOUBLE_EQ(first->REC.PRZ, 100);
  EXPECT_DOUBLE_EQ(first->REC.IVA3, 22);
  EXPECT_DOUBLE_EQ(first->Pasucc->REC.PRZ, 100);
  EXPECT_DOUBLE_EQ(first->Pasucc->REC.IVA3, 22);
  EXPECT_EQ(documents::DocHeader().NOMECLIFATT, 1);
}

// Checks the cleaning of texts, then the small functions that take a tree node apart, then the
// shape of the tree itself.
TEST_F(FatturaPaReaderTest, ValuesAreReadOnceAndMadePlain) {
  InvoiceParts parts;
  parts.lines = QStringLiteral(
      "<DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>Caff\u00e8 &amp;lt; perch\u00e9 pi\u00f9 \u00ec "
      "\u20ac</Descrizione>"
      "<Quantita>1</Quantita><PrezzoUnitario>1</PrezzoUnitario><AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>");
  ASSERT_TRUE(read(parts).read);
  // "&amp;lt;" is decoded once, to "&lt;", and not a second time to "<". Accented e and u become
  // the letter with an apostrophe, the accented i at the end becomes a plain i, and the euro sign
  // goes together with the blank before it.
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.DSCR, QStringLiteral("Caffe' &lt; perche' piu' i"));
  // The value begins after the first equals sign, so a value may itself contain one.
  EXPECT_EQ(exchange::XmlNodeValue(QStringLiteral("Descrizione=a=b")), QStringLiteral("a=b"));
  // The name ends at the equals sign, loses its leading blanks and is not disturbed by the
  // attributes in brackets.
  EXPECT_EQ(exchange::XmlNodeName(QStringLiteral("  IdCodice=123 (a=\"b\")")), QStringLiteral("IdCodice"));
  // A path is a list of node names with commas; when a step is missing the caller's default comes
  // back.
  EXPECT_EQ(exchange::GetXmlPathValue(QStringLiteral("FatturaElettronica,Manca"), QStringLiteral("def")),
            QStringLiteral("def"));
  // Node 0 is a fixed starting node, so the root element of the file is node 1, with its
  // attributes in brackets after the name.
  EXPECT_EQ(exchange::ImportXmlTree().Tree.node(0).text, QStringLiteral("Inizio_Xml"));
  EXPECT_TRUE(
      exchange::ImportXmlTree().Tree.node(1).text.startsWith(QStringLiteral("FatturaElettronica (versione=\"FPR12\"")));
}

// Three options meet in one reading: references to delivery notes as lines of their own, long
// descriptions split over several lines, and the list of attachments.
TEST_F(FatturaPaReaderTest, DdtReferencesLongDescriptionsAndAttachments) {
  // With 20 characters a line breaks between words: "Tubo zincato da" has 15 and would reach 21
  // with "mezzo"; "lunghezza sei metri" has 19 and fits whole.
  documents::DocParams().DocLongDescriptionWidth = 20;
  InvoiceParts parts;
  parts.extraGeneral.clear();
  parts.lines = QStringLiteral(
      "<DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>Tubo zincato da mezzo pollice lunghezza sei "
      "metri</Descrizione>"
      "<Quantita>3</Quantita><PrezzoUnitario>7</PrezzoUnitario><AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>"
      "<DettaglioLinee><NumeroLinea>2</NumeroLinea><Descrizione>Raccordo</Descrizione>"
      "<Quantita>1</Quantita><PrezzoUnitario>2</PrezzoUnitario><AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>");
  QString xml = InvoiceXml(parts);
  // QString::replace does nothing when its text is not found. If the fixture ever separates these
  // two closing tags, the delivery notes are silently missing and the list of descriptions below
  // fails.
  xml.replace(
      QStringLiteral("</DatiGeneraliDocumento></DatiGenerali>"),
      QStringLiteral(
          "</DatiGeneraliDocumento><DatiDDT><NumeroDDT>55</NumeroDDT><DataDDT>2026-03-01</DataDDT>"
          "<RiferimentoNumeroLinea>1</RiferimentoNumeroLinea></DatiDDT><DatiDDT><NumeroDDT>56</NumeroDDT>"
          "<DataDDT>2026-03-02</DataDDT><RiferimentoNumeroLinea>2</RiferimentoNumeroLinea></DatiDDT></DatiGenerali>"));
  xml.replace(
      QStringLiteral("</FatturaElettronicaBody>"),
      QStringLiteral("<Allegati><NomeAttachment>ordine.pdf</NomeAttachment><FormatoAttachment>PDF</FormatoAttachment>"
                     "<Attachment>JVBERi0=</Attachment></Allegati></FatturaElettronicaBody>"));
  ASSERT_TRUE(exchange::LoadXmlBytesIntoTree(xml.toUtf8(), QStringLiteral("ABCDEFG.xml")));
  // Called directly because read() fixes both the file name and the options.
  ASSERT_TRUE(
      testing_support::ReadEInvoice(storage::SuppliersArchive(), QStringLiteral("ABCDEFG.xml"), false,
                                    {.splitLongDescriptions = true, .ddtReferenceInLines = true, .importYear = 2026})
          .read);
  QStringList descriptions;
  for (const documents::ARTC* l = documents::Doc().CurrentDocLines; l; l = l->Pasucc) descriptions << l->REC.DSCR;
  // Each reference stands just before the line whose number it names, with the date turned from
  // 2026-03-01 to 01/03/2026. The pieces of a split description follow one another as separate
  // lines.
  EXPECT_EQ(descriptions, (QStringList{QStringLiteral("DDT N. 55 del 01/03/2026"), QStringLiteral("Tubo zincato da"),
                                       QStringLiteral("mezzo pollice"), QStringLiteral("lunghezza sei metri"),
                                       QStringLiteral("DDT N. 56 del 02/03/2026"), QStringLiteral("Raccordo")}));
  const einvoice::EInvoiceData& d = einvoice::EInvoicePage().Data;
  EXPECT_TRUE(d.CheckBox_218);
  EXPECT_TRUE(d.CheckBox_25);
  // The first index is the attachment, the second the item: 0 is the name, 2 the format.
  EXPECT_EQ(d.StringGrid_25.cell(0, 0), QStringLiteral("ordine.pdf"));
  EXPECT_EQ(d.StringGrid_25.cell(0, 2), QStringLiteral("PDF"));
  EXPECT_EQ(d.Ed_ProgrFile1, QStringLiteral("CDEFG")) << "a name without \"_\" gives its last five characters";
}

// The declaration and the bytes are changed together. In Latin-1 the accented a is one byte, which
// followed by a blank is not valid UTF-8, so the text comes out right only if the declared
// encoding is obeyed.
TEST_F(FatturaPaReaderTest, ALatin1FileIsReadByItsDeclaredEncoding) {
  QString xml = InvoiceXml({});
  xml.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"ISO-8859-1\""));
  xml.replace(QStringLiteral("Viti inox"), QStringLiteral("Viti \u00e0 testa svasata"));
  ASSERT_TRUE(exchange::LoadXmlBytesIntoTree(xml.toLatin1(), QStringLiteral("l.xml")));
  ASSERT_TRUE(
      testing_support::ReadEInvoice(storage::SuppliersArchive(), QStringLiteral("l.xml"), false, {.importYear = 2026})
          .read);
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.DSCR, QStringLiteral("Viti a' testa svasata"));
}

// A DTD, with entities outside or inside the file or none, is refused whole: nothing of the file
// is read.
TEST_F(FatturaPaReaderTest, AFileWithADoctypeIsRefused) {
  struct Case {
    const char* doctype;
    const char* value;
  };
  // The value uses the entity only where one is declared. The last case has plain text, so its
  // refusal can come from the DOCTYPE alone.
  const Case cases[] = {{"<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>", "A&e;B"},
                        {"<!DOCTYPE x [<!ENTITY e \"interna\">]>", "A&e;B"},
                        {"<!DOCTYPE FatturaElettronica>", "AB"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doctype);
    const QByteArray xml = QByteArray("<?xml version=\"1.0\"?>") + c.doctype +
                           "<FatturaElettronica><FatturaElettronicaHeader><DatiTrasmissione><ProgressivoInvio>" +
                           c.value +
                           "</ProgressivoInvio></DatiTrasmissione></FatturaElettronicaHeader></FatturaElettronica>";
    EXPECT_FALSE(exchange::LoadXmlBytesIntoTree(xml, QStringLiteral("x.xml")));
    EXPECT_TRUE(exchange::ImportXmlTree().LoadProblem.contains(QStringLiteral("DOCTYPE")))
        << exchange::ImportXmlTree().LoadProblem.toStdString();
    // Not even the starting node of a loaded file is there.
    EXPECT_EQ(exchange::ImportXmlTree().Tree.count(), 0);
  }
}

}  // namespace

#include "../documents/article_archive_fixture.h"
#include "support/imports_into_session.h"

namespace {

// Adds an articles archive in which one supplier code belongs to a single article and another is
// shared by two.
class FatturaPaArticleCodesTest : public FatturaPaReaderTest {
 protected:
  void SetUp() override {
    FatturaPaReaderTest::SetUp();
    // The last value of each row is the supplier's code: X9 leads to A1 alone, while DUP stands on
    // both C3 and C4.
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), documents_testing::kArticleFields,
                                        {{"A1", "8001", "Vite inox", "22", "X9"},
                                         {"C3", "", "Rondella", "22", "DUP"},
                                         {"C4", "", "Rondella larga", "22", "DUP"}},
                                        7, storage::AArticoli78, 4);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    storage::ArticlesArchive()->DAT.NumCodFornit = 1;
    storage::ArticlesArchive()->DAT.PasCodFornit = 1;
  }
  // A line whose only article code is the given one, with the code type FORN.
  static QString lineWithCode(const char* code) {
    return QStringLiteral(
               "<DettaglioLinee><NumeroLinea>1</NumeroLinea><CodiceArticolo><CodiceTipo>FORN</CodiceTipo>"
               "<CodiceValore>%1</CodiceValore></CodiceArticolo><Descrizione>Pezzo</Descrizione>"
               "<Quantita>1</Quantita><PrezzoUnitario>5</PrezzoUnitario><AliquotaIVA>22.00</AliquotaIVA>"
               "</DettaglioLinee>")
        .arg(QLatin1String(code));
  }
};

// With checkSupplierCodes on, a code that belongs to one article is replaced by that article's own
// code. A code found on two cannot be decided, so it stays as read and the user is told.
TEST_F(FatturaPaArticleCodesTest, SupplierCodesAreDecodedAndAmbiguousOnesListed) {
  InvoiceParts parts;
  parts.lines = lineWithCode("X9");
  ASSERT_TRUE(exchange::LoadXmlBytesIntoTree(InvoiceXml(parts).toUtf8(), QStringLiteral("f.xml")));
  testing_support::ReadEInvoice(storage::SuppliersArchive(), QStringLiteral("f.xml"), false,
                                {.checkSupplierCodes = true, .importYear = 2026});
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.CODART, QStringLiteral("A1"));
  EXPECT_EQ(einvoice::EInvoicePage().Data.Cbt_TipCod5, QStringLiteral("FORN"));

  parts.lines = lineWithCode("DUP");
  ASSERT_TRUE(exchange::LoadXmlBytesIntoTree(InvoiceXml(parts).toUtf8(), QStringLiteral("f.xml")));
  // Drops the messages of the first reading, so that the duplicate reported below belongs to the
  // second.
  port.clear();
  testing_support::ReadEInvoice(storage::SuppliersArchive(), QStringLiteral("f.xml"), false,
                                {.checkSupplierCodes = true, .importYear = 2026});
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.CODART, QStringLiteral("DUP")) << "kept as read";
  EXPECT_TRUE(
      port.messageTexts().join(u'\n').contains(QStringLiteral("Vi è un codice duplicato:  >>> Cod.Importato=DUP")))
      << port.messageTexts().join(u'\n').toStdString();
}

}  // namespace
