// The document XML of the outside invoicing product, and the lines hidden from a print or a
// transfer by their marks.
#include "exchange/document_xml_export.h"

#include <gtest/gtest.h>

#include <QFile>

#include "../documents/document_store_fixture.h"
#include "core/einvoice_text.h"
#include "core/globals.h"
#include "core/system_data.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters_state.h"
#include "documents/document_read.h"
#include "documents/document_transfer.h"
#include "documents/document_value.h"
#include "exchange/exchange_document_helpers.h"
#include "exchange/exchange_services.h"

namespace {

using documents::DocHeader;
using exchange::XmlExportPart;

// Builds the edited document directly in the session's global state, header and line chain, which
// the tests then hand to the export as a value or change in place.
class DocumentXmlExportTest : public DocumentStoreTest {
 protected:
  // Leaves a kind 1 document with a header and no lines. The clearing comes before the fields are
  // filled, so a test starts from these values alone and adds what it needs; calling it again
  // drops lines added earlier.
  void invoice() {
    use(1, 2026, 0);
    documents::ClearDocumentHeader();
    documents::FreeDocumentLines();
    documents::Rec_TestFatt2v& h = DocHeader();
    h.NUM_FATT = 17;
    h.DGG = 15;
    h.DMM = 3;
    h.DAA = 2026;
    h.TOT_IMPONIBILE = 1000;
    h.TOT_IMPOSTA = 220;
    h.TOT_FATTURA = 1220;
    // The ampersand and the angle brackets would break the XML if written raw. The export is
    // expected to give "Rossi E  Figli ": E for the ampersand, a space for each bracket.
    h.DestFattNom1 = QStringLiteral("Rossi & <Figli>");
    // One field holds postcode, city and province, with stray spaces at both ends. It has to come
    // apart into 20100, San Donato Milanese and MI, the city keeping its inner spaces.
    h.DestMercCit = QStringLiteral(" 20100 San Donato Milanese MI ");
    core::G().SellerCompanyName = QStringLiteral("Brisoval Srl");
  }
  // Appends one line at the end of the session's chain. The unit carries the marks that hide a
  // line from a print or a transfer, and the sixth additional column carries the print letters or,
  // in the XML, the row's notes.
  static void addLine(const QString& code, const QString& unit, const QString& sixth) {
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC.CODART = code;
    node->REC.DSCR = QStringLiteral("Riga ") + code;
    node->REC.UM3 = unit;
    node->REC.ColAgg[6] = sixth;
    node->REC.QTA1 = 2;
    // Two pieces at 617.25 make 1234.50, an amount that differs from the 1220 of the header, so a
    // row total can be told from the document total.
    node->REC.PRZ = 617.25;
    node->REC.IVA3 = 22;
    documents::AppendDocumentLine(node);
  }
  // Follows the chain from its head to the null link, so the result gives both which lines are
  // left and their order; an empty chain gives an empty list.
  static QStringList codes() {
    QStringList list;
    for (documents::ARTC* p = documents::Doc().CurrentDocLines; p; p = p->Pasucc) list << p->REC.CODART;
    return list;
  }
  QByteArray read(const QString& name) const { return readFile(name); }
};

TEST_F(DocumentXmlExportTest, AnInvoiceWithoutDeadlinesAndLinesHasNoPaymentsAndNoRows) {
  invoice();
  // The additional data 1 to 4: the kind's questions and this document's answers.
  const QString questions[] = {QStringLiteral("Pagamento"), QStringLiteral("Banca"), QStringLiteral("Note"),
                               QStringLiteral("Agente")};
  const QString answers[] = {QStringLiteral("Bonifico 30 gg"), QStringLiteral("Banca di Modena"),
                             QStringLiteral("Consegna al piano"), QStringLiteral("Bianchi")};
  // The header's arrays are filled from index 1 while the local ones start at 0: answer 1, the
  // payment, comes from answers[0].
  for (int n = 1; n <= 4; ++n) {
    DocHeader().DOMANDE3[n] = questions[n - 1];
    DocHeader().RISPOSTE3[n] = answers[n - 1];
  }
  // Replaces the 1220 of invoice() with a value of one decimal, to see it padded: 1234.5 is
  // written as 1234.50.
  DocHeader().TOT_FATTURA = 1234.5;
  // Global state read by the export, so it is set before the call.
  core::SystemData().TotalsFormat = 12;
  ASSERT_TRUE(exchange::ExportDocumentXml(documents::CurrentDocumentValue(), documents::DocParams(), nullptr,
                                          pathOf(QStringLiteral("doc.xml")), XmlExportPart::WholeFile));
  const QByteArray bytes = read(QStringLiteral("doc.xml"));
  EXPECT_TRUE(core::IsWellFormedXml(bytes));
  const QString text = QString::fromLatin1(bytes);
  EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<EasyfattDocuments ")));
  EXPECT_TRUE(text.contains(QStringLiteral("\r\n  <Company>\r\n    <Name>Brisoval Srl</Name>\r\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\r\n    <Document>\r\n      <DocumentType>F</DocumentType>\r\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("<CustomerName>Rossi E  Figli </CustomerName>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<DeliveryPostcode>20100</DeliveryPostcode>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<DeliveryCity>San Donato Milanese</DeliveryCity>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<DeliveryProvince>MI</DeliveryProvince>")));
  // Day 15, month 3 and year 2026 are joined in ISO order, with the month padded to two digits.
  EXPECT_TRUE(text.contains(QStringLiteral("<Date>2026-03-15</Date>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<Total>1234.50</Total>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<PaymentName>Bonifico 30 gg</PaymentName>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<PaymentBank>Banca di Modena</PaymentBank>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<FootNotes>Consegna al piano</FootNotes>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<SalesAgent>Bianchi</SalesAgent>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<PricesIncludeVat>false</PricesIncludeVat>")));
  // Without deadlines and lines the elements are left out altogether, not written empty. The
  // search for the bare word also covers the closing tag.
  EXPECT_FALSE(text.contains(QStringLiteral("Payments")));
  EXPECT_FALSE(text.contains(QStringLiteral("<Rows>")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("  </Documents>\r\n</EasyfattDocuments>\r\n")));
}

TEST_F(DocumentXmlExportTest, SafeTextsNumbersLettersAndPlaces) {
  EXPECT_EQ(exchange::MakeXmlSafeText(QStringLiteral("A&B <c>")), QStringLiteral("AEB  c "));
  // The cut comes at 600 characters: of 700 letters the last 100 are dropped.
  EXPECT_EQ(exchange::MakeXmlSafeText(QString(700, QLatin1Char('x'))).size(), 600);
  EXPECT_EQ(exchange::XmlNumber(12, 1234.5), QStringLiteral("1234.50"));
  // Zero gives an empty text and not "0.00", so a caller can't count on digits being there.
  EXPECT_TRUE(exchange::XmlNumber(12, 0).isEmpty());
  invoice();
  struct Case {
    int kind;
    const char* name;
    bool credit;
    const char* letter;
  };
  // The letter depends on kind, document name and credit flag together. Kind 1 alone gives N, R, P
  // or O according to the other two, "RICEVUTA FISCALE" and "ricevutafiscale" both count as R, and
  // kind 8 has no letter at all.
  for (const Case& c :
       {Case{1, "", true, "N"}, Case{1, "RICEVUTA FISCALE", false, "R"}, Case{5, "ricevutafiscale", false, "R"},
        Case{1, "Parcella", false, "P"}, Case{1, "Nota di addebito", false, "O"}, Case{2, "", false, "D"},
        Case{30, "", false, "B"}, Case{8, "", false, ""}}) {
    SCOPED_TRACE(c.letter);
    documents::Doc().CurrentDocKind = c.kind;
    // Name and flag are both rewritten in each round, so the credit note of the first case doesn't
    // carry over into the next ones.
    DocHeader().NomeDoc = QString::fromLatin1(c.name);
    DocHeader().NotaCreditoOk = c.credit;
    EXPECT_EQ(exchange::XmlDocumentTypeLetterOf(documents::Doc().CurrentDocKind, documents::DocHeader()),
              QString::fromLatin1(c.letter));
  }
  // The postcode and the province are optional. With "00100 Roma" the last word has to remain the
  // city and not be taken for a province.
  EXPECT_EQ(exchange::ParseDeliveryCity(QStringLiteral("Roma")).city, QStringLiteral("Roma"));
  EXPECT_EQ(exchange::ParseDeliveryCity(QStringLiteral("00100 Roma")).city, QStringLiteral("Roma"));
  EXPECT_TRUE(exchange::ParseDeliveryCity(QStringLiteral("00100 Roma")).province.isEmpty());
}

TEST_F(DocumentXmlExportTest, ThreeDocumentsInOneFileWithRowsPaymentsAndWithholding) {
  invoice();
  core::SystemData().SalePricesIncludeVat = true;
  // The number of deadlines comes first, then a date and an amount for each: two halves of 610,00
  // make up the 1220 of the invoice. Dates and amounts are in Italian form here and must come out
  // as 2026-04-30 and 610.00.
  DocHeader().sScadDoc = QStringLiteral("2|30/04/2026|610,00|31/05/2026|610,00");
  DocHeader().TrasfIncass = true;
  DocHeader().PercRitAcc = 12.5;
  DocHeader().TotaleRitAcc = 200;
  addLine(QStringLiteral("VITE"), QStringLiteral("PZ"), QStringLiteral("nota"));
  const QString path = pathOf(QStringLiteral("tre.xml"));
  exchange::ExportedDocuments() = {};
  // The order of the parts matters: StartFile opens the file and already writes a document, each
  // AppendDocument adds one, and CloseFile only ends the elements left open. One start and two
  // appends therefore give the three documents counted below.
  ASSERT_TRUE(exchange::ExportDocumentXml(documents::CurrentDocumentValue(), documents::DocParams(), nullptr, path,
                                          XmlExportPart::StartFile));
  ASSERT_TRUE(exchange::ExportDocumentXml(documents::CurrentDocumentValue(), documents::DocParams(), nullptr, path,
                                          XmlExportPart::AppendDocument));
  ASSERT_TRUE(exchange::ExportDocumentXml(documents::CurrentDocumentValue(), documents::DocParams(), nullptr, path,
                                          XmlExportPart::AppendDocument));
  ASSERT_TRUE(exchange::ExportDocumentXml(documents::CurrentDocumentValue(), documents::DocParams(), nullptr, path,
                                          XmlExportPart::CloseFile));
  const QByteArray bytes = read(QStringLiteral("tre.xml"));
  EXPECT_TRUE(core::IsWellFormedXml(bytes));
  const QString text = QString::fromLatin1(bytes);
  EXPECT_EQ(text.count(QStringLiteral("<Document>")), 3);
  // The outer elements must occur once however many documents are appended, or the file would
  // repeat its head.
  EXPECT_EQ(text.count(QStringLiteral("<Documents>")), 1);
  EXPECT_EQ(text.count(QStringLiteral("<Company>")), 1);
  EXPECT_TRUE(text.contains(QStringLiteral("<PricesIncludeVat>true</PricesIncludeVat>")));
  // The percent keeps the decimal comma of its format, the amount a point.
  EXPECT_TRUE(text.contains(QStringLiteral("<WithholdingTaxPerc>12,5")));
  EXPECT_TRUE(text.contains(QStringLiteral("<WithholdingTaxAmount>200.00</WithholdingTaxAmount>")));
  // The first deadline is expected whole, with its indentation and line ends. It is an advance and
  // already paid, so the "false" looked for next has to come from another payment.
  EXPECT_TRUE(
      text.contains(QStringLiteral("      <Payments>\r\n        <Payment>\r\n          <Advance>true</Advance>\r\n     "
                                   "     <Date>2026-04-30</Date>\r\n"
                                   "          <Amount>610.00</Amount>\r\n          <Paid>true</Paid>\r\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("<Advance>false</Advance>")));
  EXPECT_TRUE(text.contains(QStringLiteral("        <Row>\r\n          <Code>VITE</Code>\r\n")));
  // It can only be the row's total, 2 by 617.25, since the document total is still 1220.
  EXPECT_TRUE(text.contains(QStringLiteral("<Total>1234.50</Total>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<Stock>true</Stock>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<Notes>nota</Notes>")));
  EXPECT_FALSE(exchange::ExportedDocuments().ExportedDocumentsList.isEmpty());
}

TEST_F(DocumentXmlExportTest, ASavedDocumentReadAsAValueExportsAsWhenItIsTheEditedOne) {
  invoice();
  // Saved with the invoice number 21 in place of the 17 set by invoice(); the two numbers later
  // tell the saved document from the edited one.
  ASSERT_TRUE(saveNew(3, 2, 7, 21));
  ASSERT_TRUE(open(3));
  ASSERT_TRUE(exchange::ExportDocumentXml(documents::CurrentDocumentValue(), documents::DocParams(), nullptr,
                                          pathOf(QStringLiteral("sessione.xml")), XmlExportPart::WholeFile));
  // The editing session moves on to another invoice; the value is the saved one.
  documents::Doc().CurrentDocNumber = 9;
  // The session is given another number, name and key and loses its lines. An export that still
  // read anything of these from the session would differ from the first file.
  DocHeader().NUM_FATT = 17;
  DocHeader().DestFattNom1 = QStringLiteral("Verdi Snc");
  documents::FreeDocumentLines();
  const documents::DocumentReadResult saved = documents::ReadDocument({1, 2026, 0, 3});
  ASSERT_TRUE(saved) << saved.failure.toStdString();
  // The first export noted its document too; the list is emptied so that the "3" below comes from
  // the value, although the session's number is 9.
  exchange::ExportedDocuments() = {};
  ASSERT_TRUE(exchange::ExportDocumentXml(*saved.document, documents::DocParams(), nullptr,
                                          pathOf(QStringLiteral("valore.xml")), XmlExportPart::WholeFile));
  const QByteArray bytes = read(QStringLiteral("valore.xml"));
  EXPECT_EQ(bytes, read(QStringLiteral("sessione.xml")));
  EXPECT_TRUE(QString::fromLatin1(bytes).contains(QStringLiteral("<Number>21</Number>")));
  EXPECT_EQ(exchange::ExportedDocuments().ExportedDocumentsList, QStringLiteral("3"));
  // Writing the value with its number 21 must leave the session's header at 17.
  EXPECT_EQ(DocHeader().NUM_FATT, 17);
}

TEST_F(DocumentXmlExportTest, AnUnwritablePathIsReported) {
  invoice();
  // A plain file takes the name of the folder, so the path below it can't be created, whatever
  // rights the user running the test has.
  writeFile(QStringLiteral("blocco"), "x");
  const QString path = pathOf(QStringLiteral("blocco/doc.xml"));
  EXPECT_FALSE(exchange::ExportDocumentXml(documents::CurrentDocumentValue(), documents::DocParams(), nullptr, path,
                                           XmlExportPart::WholeFile));
  // The failure shows twice, as a false return and as a message that names the path.
  EXPECT_TRUE(port.messageTexts().join(QLatin1Char('|')).contains(QStringLiteral("Scrittura su ") + path));
}

TEST_F(DocumentXmlExportTest, PrintLettersAndMarksHideLines) {
  invoice();
  addLine(QStringLiteral("B"), QString(), QStringLiteral("B"));
  addLine(QStringLiteral("AB"), QString(), QStringLiteral("A B"));
  addLine(QStringLiteral("VUOTA"), QString(), QString());
  addLine(QStringLiteral("NOTE_INT1"), QString(), QString());
  // Printing with letter A drops the line marked only B, keeps "A B" because A is among its
  // letters, and keeps a line without letters. NOTE_INT1 has no letters either and goes because of
  // its code.
  EXPECT_TRUE(exchange::RemoveHiddenDocumentLinesOf(documents::CurrentLineChain(), documents::Doc().CurrentDocKind,
                                                    false, false, QStringLiteral("A")));
  EXPECT_EQ(codes(), (QStringList{QStringLiteral("AB"), QStringLiteral("VUOTA")}));
  // The result tells whether a line was removed: the chain is already reduced, so a second pass
  // finds nothing to do.
  EXPECT_FALSE(exchange::RemoveHiddenDocumentLinesOf(documents::CurrentLineChain(), documents::Doc().CurrentDocKind,
                                                     false, false, QStringLiteral("A")));

  struct Case {
    int kind;
    bool transferring;
    const char* unit;
    bool hidden;
  };
  // The mark "//" hides from print only and "--" from transfer only, while "/-" and "-/" with a
  // letter hide from both for the kinds of that letter: F works on kind 1 but not on kind 2, which
  // answers to D. Spaces around the mark and lower case make no difference.
  for (const Case& c : {Case{1, false, "//", true}, Case{1, true, "//", false}, Case{1, true, "--", true},
                        Case{1, false, "--", false}, Case{1, false, "/-F", true}, Case{1, true, " /-f ", true},
                        Case{2, false, "/-F", false}, Case{2, true, "-/FD", true}}) {
    SCOPED_TRACE(std::string(c.unit) + (c.transferring ? " transfer" : " print"));
    documents::Doc().CurrentDocKind = c.kind;
    // Drops the line that the previous case may have left, so the chain holds exactly one line and
    // "empty" means "hidden".
    documents::FreeDocumentLines();
    addLine(QStringLiteral("X"), QString::fromLatin1(c.unit), QString());
    EXPECT_EQ(exchange::RemoveHiddenDocumentLinesOf(documents::CurrentLineChain(), documents::Doc().CurrentDocKind,
                                                    c.transferring, false, QString()),
              c.hidden);
    EXPECT_EQ(codes().isEmpty(), c.hidden);
  }
  // A line whose parcels equal its quantity stays behind when asked.
  documents::FreeDocumentLines();
  addLine(QStringLiteral("X"), QString(), QString());
  // Equals the quantity of 2 given by addLine. The line is removed only when the last flag is set:
  // the first call keeps it, the second, on the same chain, takes it away.
  documents::Doc().CurrentDocLines->REC.Ncolli = 2;
  EXPECT_FALSE(exchange::RemoveHiddenDocumentLinesOf(documents::CurrentLineChain(), documents::Doc().CurrentDocKind,
                                                     true, false, QString()));
  EXPECT_TRUE(exchange::RemoveHiddenDocumentLinesOf(documents::CurrentLineChain(), documents::Doc().CurrentDocKind,
                                                    true, true, QString()));
}

TEST_F(DocumentXmlExportTest, ATransferedOrderLeavesItsTransferMarkedLineBehind) {
  use(3, 2026, 0);
  documents::Doc().CurrentDocNumber = 4;
  documents::ClearDocumentHeader();
  DocHeader().NOMECLIFATT = 7;
  DocHeader().NUM_FATT = 4;
  DocHeader().ALFN_FATT2 = QStringLiteral("4");
  DocHeader().DGG = 1;
  DocHeader().DMM = 2;
  DocHeader().DAA = 2026;
  documents::FreeDocumentLines();
  addLine(QStringLiteral("VITE"), QStringLiteral("PZ"), QString());
  // The "--" unit is the transfer mark, so of the two lines only VITE may reach the invoice.
  addLine(QStringLiteral("INTERNA"), QStringLiteral("--"), QString());
  // The new document's key has to be ready before the save; the transfer then reads the order from
  // the store.
  documents::PrepareNewDocumentKey();
  ASSERT_TRUE(documents::SaveCurrentDocument(true));
  documents::TransferSettings s;
  s.mode = documents::TransferMode::OrderToInvoice;
  s.year = 2026;
  // The range 1 to 99 takes in order 4, and the new invoice starts from number 1, which is the one
  // opened below.
  s.fromNumber = 1;
  s.toNumber = 99;
  s.overrideParameters = true;
  s.startNumber = 1;
  s.newDay = 12;
  s.newMonth = 12;
  s.newYear = 2026;
  ASSERT_TRUE(documents::ExecuteDocumentTransfer(s, false));
  EXPECT_TRUE(port.messageTexts().join(QLatin1Char('|')).contains(QStringLiteral("trasferimento parziale")));
  // The transfer reads orders and writes invoices, so the context goes back to kind 1 before the
  // result is opened.
  use(1, 2026, 0);
  ASSERT_TRUE(open(1));
  EXPECT_TRUE(codes().contains(QStringLiteral("VITE")));
  EXPECT_FALSE(codes().contains(QStringLiteral("INTERNA")));
}

}  // namespace
