// Whole invoices written by the real blocks and validated against the agency's schemas through
// libxml2: a B2B invoice, one to a public administration with withholding, fund contribution
// and stamp duty, a credit note, a foreign client, a simplified invoice; their values read back
// (totals, VAT summary against the lines, payments, the attachment) and the error list.
#include <QFile>
#include <cmath>
#include <functional>

#include "core/clock.h"
#include "core/einvoice_text.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/fatturapa_writer.h"
#include "einvoice/xml_schema_validation.h"
#include "invoice_fixture.h"

using namespace einvoice;
using namespace invoice_fixture;

namespace {

// Runs whole invoices from input to file and back: a test changes the shared header, lines and
// page data, the writer turns them into XML, and elements are read back by name. Tests that add
// their own lines recalculate the totals before writing, since several expectations compare the
// file with the header's totals. Document, page data and writer are reached through global
// accessors, so the tests with a table of cases start each case with a new invoice. In the sums an
// absent element reads as empty text, which counts as zero.
double Number(const QString& text) { return text.isEmpty() ? 0 : text.toDouble(); }

// Adds two checks to the invoice fixture: one writes and validates a file, the other recomputes
// the VAT summary from the lines of those same bytes.
class FatturaPaBlocksTest : public InvoiceTest {
 protected:
  // Writes the current document and checks it against the schema of its format.
  QByteArray writeValid(bool simplified = false) {
    // EXPECT rather than ASSERT, here and below: a fatal assertion returns without a value, which
    // does not compile in a function returning bytes. After a failed write the test therefore goes
    // on with whatever the file holds.
    EXPECT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), simplified));
    const QByteArray bytes = writtenFile();
    const SchemaCheck check =
        ValidateEInvoiceXml(bytes, simplified ? EInvoiceSchema::Simplified : EInvoiceSchema::Ordinary);
    // Expected apart from valid(), so that a result for which no check took place fails by itself.
    EXPECT_TRUE(check.checked);
    // On failure the whole file is printed after the validator's messages, so that they can be
    // matched with the text.
    EXPECT_TRUE(check.valid()) << check.messages.join(QLatin1Char('\n')).toStdString() << "\n" << bytes.toStdString();
    return bytes;
  }

  // For each rate (and nature), the lines' total prices, the fund contributions and the
  // rounding make the summary's taxable amount; the summaries' tax is the document's.
  static void expectSummariesMatchLines(const QByteArray& bytes) {
    // The three kinds of block come back in one list and are told apart by name in the loop.
    const QList<XmlBlock> blocks = ReadBlocks(bytes, {QStringLiteral("DettaglioLinee"), QStringLiteral("DatiRiepilogo"),
                                                      QStringLiteral("DatiCassaPrevidenziale")});
    QMap<QString, double> fromLines, fromSummaries;
    double tax = 0;
    for (const XmlBlock& b : blocks) {
      // Rate and nature together make the key, as in 22.00/ for a taxed line and 0.00/N4 for an
      // exempt one. With the rate alone, zero-rated amounts of different natures, such as N4 and
      // the N1 of a stamp duty, would fall into one sum.
      const QString key =
          b.values.value(QStringLiteral("AliquotaIVA")) + QLatin1Char('/') + b.values.value(QStringLiteral("Natura"));
      if (b.name == QLatin1String("DettaglioLinee"))
        fromLines[key] += Number(b.values.value(QStringLiteral("PrezzoTotale")));
      // The fund contribution is part of the taxable amount although it is no detail line, so it
      // joins the lines' side under its own rate.
      if (b.name == QLatin1String("DatiCassaPrevidenziale"))
        fromLines[key] += Number(b.values.value(QStringLiteral("ImportoContributoCassa")));
      if (b.name == QLatin1String("DatiRiepilogo")) {
        fromSummaries[key] += Number(b.values.value(QStringLiteral("ImponibileImporto")));
        // The rounding stands in the summary but is added to the lines' side, to make up the
        // difference between the lines and the taxable amount. The map's operator also inserts the
        // key, even when there is no rounding to add.
        fromLines[key] += Number(b.values.value(QStringLiteral("Arrotondamento")));
        tax += Number(b.values.value(QStringLiteral("Imposta")));
      }
    }
    // A file with neither lines nor summaries would otherwise compare two empty maps and agree.
    // The fatal assertion leaves this helper only; the calling test continues.
    ASSERT_FALSE(fromSummaries.isEmpty());
    // Finds a line or fund contribution whose rate and nature have no summary. A summary without
    // lines already has its key on both sides, from the rounding above, and shows in the amounts
    // below instead.
    EXPECT_EQ(fromLines.keys(), fromSummaries.keys());
    for (auto it = fromSummaries.cbegin(); it != fromSummaries.cend(); ++it) {
      SCOPED_TRACE(it.key().toStdString());
      // The sums are built from decimal texts in floating point, so they are compared within one
      // cent and not for equality.
      EXPECT_NEAR(fromLines.value(it.key()), it.value(), 0.01);
    }
    // The tax is summed over all rates, because the header keeps a single total for the document.
    EXPECT_NEAR(tax, documents::DocHeader().TOT_IMPOSTA, 0.01);
  }
};

// The document dated `date`, written on `writtenOn`.
documents::Rec_TestFatt2v& DatedOn(const QDate& date, const QDate& writtenOn) {
  // Today and the document's date are set apart because they may fall in different years, as for
  // an invoice of 15/12/2026 written on 10/01/2027. Dates typed without a year depend on that
  // difference.
  core::SetFixedClock(QDateTime(writtenOn, QTime(9, 0)));
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  // The header keeps day, month and year as separate numbers of 16 bits, so the ints of QDate are
  // narrowed one by one.
  h.DGG = static_cast<quint16>(date.day());
  h.DMM = static_cast<quint16>(date.month());
  h.DAA = static_cast<quint16>(date.year());
  // This is a reference to the shared header and not a copy: what the caller changes through it is
  // what gets written.
  return h;
}

}  // namespace

TEST_F(FatturaPaBlocksTest, AShopInvoiceToACompanyIsValidWithItsTotalsPaymentsAndAttachment) {
  addShopLines();
  addPaymentTerms();
  // The raw bytes are kept to be compared at the end with the decoded attachment.
  const QByteArray pdf = addAttachment();
  const QByteArray bytes = writeValid();
  // The writer's own error list is checked besides the schema, as the two are independent: a
  // description that is too long leaves a valid file and still counts as an error.
  EXPECT_EQ(FatturaPaWriter().errorCount, 0) << errorList().toStdString();
  const documents::Rec_TestFatt2v& h = documents::DocHeader();

  // FPR12 is the format for private clients; a public administration gets FPA12.
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("FormatoTrasmissione")), QStringList{QStringLiteral("FPR12")});
  // The texts come in the order of the file, the seller before the client. Both names hold an
  // ampersand, so this also shows that it is escaped on writing and restored on reading.
  EXPECT_EQ(
      ReadTexts(bytes, QStringLiteral("Denominazione")),
      QStringList({QStringLiteral("Ferramenta Bianchi & Figli S.r.l."), QStringLiteral("Rossi Mario & C. s.n.c.")}));
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("CapitaleSociale")), QStringList{QStringLiteral("10000.00")});
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("RegimeFiscale")), QStringList{QStringLiteral("RF01")});
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Numero")), QStringList{QStringLiteral("1")});

  // The text-only line is not written; the discount is a percentage; the exempt line has its nature.
  const QList<XmlBlock> lines = ReadBlocks(bytes, {QStringLiteral("DettaglioLinee")});
  // Fatal, because the lines are then reached by index, up to lines[3].
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0].values.value(QStringLiteral("PrezzoTotale")), QStringLiteral("46.98"));
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Percentuale")), QStringList{QStringLiteral("10.00")});
  // The fourth block carries number 4, so the text-only line leaves no gap in the numbering before
  // it.
  EXPECT_EQ(lines[3].values.value(QStringLiteral("NumeroLinea")), QStringLiteral("4"));
  EXPECT_EQ(lines[3].values.value(QStringLiteral("AliquotaIVA")), QStringLiteral("0.00"));
  // A rate of zero needs a nature to say why no VAT is due; without it the writer reports code
  // 00400.
  EXPECT_EQ(lines[3].values.value(QStringLiteral("Natura")), QStringLiteral("N4"));
  const QList<XmlBlock> summaries = ReadBlocks(bytes, {QStringLiteral("DatiRiepilogo")});
  // One summary for each pair of rate and nature; the exempt one is last and alone is checked for
  // its legal reference.
  ASSERT_EQ(summaries.size(), 3);
  EXPECT_EQ(summaries[2].values.value(QStringLiteral("RiferimentoNormativo")),
            QStringLiteral("Esenti art. 10 DPR 633/72"));
  expectSummariesMatchLines(bytes);

  // QString::number writes a decimal point whatever the locale, as the format requires.
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("ImportoTotaleDocumento")),
            QStringList{QString::number(h.TOT_FATTURA, 'f', 2)});
  double paid = 0;
  for (const QString& amount : ReadTexts(bytes, QStringLiteral("ImportoPagamento"))) paid += Number(amount);
  // The tolerance is below one cent, so a cent lost in dividing the total into instalments makes
  // this fail.
  EXPECT_NEAR(paid, h.TOT_FATTURA, 0.001);
  // TP01 stands for payment by instalments. It is expected once, as the instalments share one
  // payment block.
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("CondizioniPagamento")), QStringList{QStringLiteral("TP01")});
  // value(0) gives an empty text when there is no IBAN at all, so the expectation fails instead of
  // reading past the end of the list.
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("IBAN")).value(0), QStringLiteral("IT60X0542811101000000123456"));

  const QList<XmlBlock> attachments = ReadBlocks(bytes, {QStringLiteral("Allegati")});
  ASSERT_EQ(attachments.size(), 1);
  EXPECT_EQ(attachments[0].values.value(QStringLiteral("NomeAttachment")), QStringLiteral("contratto.pdf"));
  // The attachment travels as Base64 text; once decoded it must equal the original byte for byte.
  EXPECT_EQ(QByteArray::fromBase64(attachments[0].values.value(QStringLiteral("Attachment")).toLatin1()), pdf);
}

TEST_F(FatturaPaBlocksTest, AnInvoiceToAPublicAdministrationWithWithholdingFundAndStampDuty) {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.DestFattNom1 = QStringLiteral("Comune di Modena");
  // The client is left with its fiscal code only, which is enough: the writer complains only when
  // both numbers are missing.
  h.PartitaIva.clear();
  h.CodiceFisc = QStringLiteral("80012340032");
  h.PercRitAcc = 20;
  h.PercContrb3 = 4;
  h.IvaContrb3 = 22;
  h.SPEBOLLI = 2;
  EInvoiceData& d = EInvoicePage().Data;
  // Marks the client as a public administration, which selects FPA12 and calls for an office code
  // of six characters, not the seven of a private client.
  d.RadioButton_UPA6 = true;
  d.Ed_CodUf1 = QStringLiteral("UFY9MH");
  // The combo boxes hold a position in their list and not a code: here 0 gives RT01, and 21 below
  // gives TC22.
  d.Cb_TipRit4 = 0;   // RT01
  d.Cb_CasPag4 = 0;   // A
  d.Cb_TpCas4 = 21;   // TC22 INPS
  d.Cb_EsigIva5 = 3;  // split payment
  // Split payment is set twice, as the VAT's collectability on the page and as a flag of the
  // header that the totals belong to.
  h.SplitPaymentOk = true;
  d.CheckBox_BolVirt = true;
  // Typed with a decimal comma, it is read back as 2.00 with a point. The same amount is in the
  // header's SPEBOLLI.
  d.Ed_21162 = QStringLiteral("2,00");
  d.CheckBox_212 = true;
  // A row has seven cells: the second takes the document's number, the third its date, and the
  // last comes back as CodiceCIG.
  d.StringGrid_212.rows[0] = {
      QStringLiteral("1"), QStringLiteral("DET-2026/118"), QStringLiteral("02/02/2026"), QString(), QString(),
      QString(),           QStringLiteral("Z4A3B2C1D0")};
  addLine(QStringLiteral("CONS"), QStringLiteral("Consulenza tecnica impianti, febbraio"), 1, 1000, 22);
  addLine(QStringLiteral("CORSO"), QStringLiteral("Corso di formazione del personale"), 1, 100, kExemptCode);
  // Comes after the percentages, the split payment flag and the lines, since the totals read below
  // depend on them.
  documents::RecalculateDocumentTotals();
  // Makes sure there is a withholding and a contribution to look for; otherwise the comparisons
  // with the header could hold between zeros.
  ASSERT_GT(h.TotaleRitAcc, 0);
  ASSERT_GT(h.TotaleContrb, 0);

  const QByteArray bytes = writeValid();
  EXPECT_EQ(FatturaPaWriter().errorCount, 0) << errorList().toStdString();
  EXPECT_TRUE(bytes.contains("<p:FatturaElettronica versione=\"FPA12\""));
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("CodiceDestinatario")), QStringList{QStringLiteral("UFY9MH")});
  const QList<XmlBlock> withholding = ReadBlocks(bytes, {QStringLiteral("DatiRitenuta")});
  // Fatal, because the only block is then read by index.
  ASSERT_EQ(withholding.size(), 1);
  EXPECT_EQ(withholding[0].values.value(QStringLiteral("TipoRitenuta")), QStringLiteral("RT01"));
  EXPECT_EQ(withholding[0].values.value(QStringLiteral("ImportoRitenuta")), QString::number(h.TotaleRitAcc, 'f', 2));
  EXPECT_EQ(withholding[0].values.value(QStringLiteral("AliquotaRitenuta")), QStringLiteral("20.00"));
  EXPECT_EQ(withholding[0].values.value(QStringLiteral("CausalePagamento")), QStringLiteral("A"));
  const QList<XmlBlock> fund = ReadBlocks(bytes, {QStringLiteral("DatiCassaPrevidenziale")});
  ASSERT_EQ(fund.size(), 1);
  EXPECT_EQ(fund[0].values.value(QStringLiteral("TipoCassa")), QStringLiteral("TC22"));
  EXPECT_EQ(fund[0].values.value(QStringLiteral("AlCassa")), QStringLiteral("4.00"));
  EXPECT_EQ(fund[0].values.value(QStringLiteral("ImportoContributoCassa")), QString::number(h.TotaleContrb, 'f', 2));
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("BolloVirtuale")), QStringList{QStringLiteral("SI")});
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("ImportoBollo")), QStringList{QStringLiteral("2.00")});
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("CodiceCIG")), QStringList{QStringLiteral("Z4A3B2C1D0")});
  // Two of the three written lines carry the mark: the stamp duty line is not subject to
  // withholding.
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Ritenuta")).size(), 2);  // the lines subject to withholding
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("EsigibilitaIVA")).value(0), QStringLiteral("S"));
  // The total before withholding and split-payment VAT are taken off.
  EXPECT_NEAR(Number(ReadTexts(bytes, QStringLiteral("ImportoTotaleDocumento")).value(0)),
              h.TOT_FATTURA + h.TotaleRitAcc + h.TOT_IMPOSTA, 0.001);
  // The stamp duty is a line and a summary row excluded by its nature.
  const QList<XmlBlock> lines = ReadBlocks(bytes, {QStringLiteral("DettaglioLinee")});
  // The two lines added above plus the stamp duty, which the writer appends as the third.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[2].values.value(QStringLiteral("Natura")), QStringLiteral("N1"));
  EXPECT_EQ(lines[2].values.value(QStringLiteral("PrezzoTotale")), QStringLiteral("2.00"));
  // With split payment the client does not pay the VAT to the seller, but the summaries still
  // state it, so their tax must equal the header's here too.
  expectSummariesMatchLines(bytes);
}

TEST_F(FatturaPaBlocksTest, ACreditNoteForAnEarlierInvoice) {
  // The header's flag and the document type on the page are separate inputs, and the test sets
  // both to describe a credit note.
  documents::DocHeader().NotaCreditoOk = true;
  EInvoiceData& d = EInvoicePage().Data;
  // Position 3 gives TD04, but position and code do not always go together: 7 gives TD16 in the
  // self-invoice below.
  d.Cb_TipDoc4 = 3;  // TD04
  d.CheckBox_216 = true;
  d.StringGrid_216.rows[0] = {
      QString(), QStringLiteral("87"), QStringLiteral("20/02/2026"), QString(), QString(), QString(), QString()};
  d.StringGrid_Causale.rows[0] = {QStringLiteral("Reso merce difettosa")};
  // The return is entered with a positive quantity and price; it is the document type that makes
  // it a credit.
  addLine(QStringLiteral("TRAP18"), QStringLiteral("Reso trapano avvitatore 18V"), 1, 129.9, 22);
  documents::RecalculateDocumentTotals();
  const QByteArray bytes = writeValid();
  EXPECT_EQ(FatturaPaWriter().errorCount, 0) << errorList().toStdString();
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("TipoDocumento")), QStringList{QStringLiteral("TD04")});
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Causale")), QStringList{QStringLiteral("Reso merce difettosa")});
  const QList<XmlBlock> linked = ReadBlocks(bytes, {QStringLiteral("DatiFattureCollegate")});
  ASSERT_EQ(linked.size(), 1);
  EXPECT_EQ(linked[0].values.value(QStringLiteral("IdDocumento")), QStringLiteral("87"));
  // The date is typed day first and written in ISO form, year first.
  EXPECT_EQ(linked[0].values.value(QStringLiteral("Data")), QStringLiteral("2026-02-20"));
  expectSummariesMatchLines(bytes);
}

// A credit note of January for December's invoice, its dates typed without their year: those that
// refer back (the linked invoice, the DdT) are of the latest such day not after the note's date;
// the start of the payment terms (the end of the note's month) and the due dates are as ever of
// the working year.
TEST_F(FatturaPaBlocksTest, DatesWithoutTheirYearThatReferBackAreOfTheYearBefore) {
  // The note is dated 10/01/2027 and written two days later, so the working year is 2027 while the
  // documents it refers to are of 2026.
  documents::Rec_TestFatt2v& h = DatedOn(QDate(2027, 1, 10), QDate(2027, 1, 12));
  h.NotaCreditoOk = true;
  EInvoiceData& d = EInvoicePage().Data;
  d.Cb_TipDoc4 = 3;  // TD04
  d.CheckBox_216 = true;
  // In 2027 the 31/12 would come after the note's date of 10/01/2027, so the year before is taken:
  // 2026-12-31.
  d.StringGrid_216.rows[0] = {QString(), QStringLiteral("87"), QStringLiteral("31/12"), QString(), QString(), QString(),
                              QString()};
  d.CheckBox_218 = true;
  d.StringGrid_218.rows[0] = {QStringLiteral("412"), QStringLiteral("28/12"), QString()};
  addLine(QStringLiteral("TRAP18"), QStringLiteral("Reso trapano avvitatore 18V"), 1, 129.9, 22);
  documents::RecalculateDocumentTotals();
  // The fixture fills in the payment rows with dates of its own, so the dates of this test must be
  // set after the call.
  addPaymentTerms();
  // The third cell of a payment row is the start of its terms and the fifth its due date.
  d.StringGrid_242.rows[0][2] = d.StringGrid_242.rows[1][2] = QStringLiteral("31/01");
  d.StringGrid_242.rows[0][4] = QStringLiteral("31/01");
  d.StringGrid_242.rows[1][4] = QStringLiteral("28/02");
  const QByteArray bytes = writeValid();
  EXPECT_EQ(FatturaPaWriter().errorCount, 0) << errorList().toStdString();
  const QList<XmlBlock> linked = ReadBlocks(bytes, {QStringLiteral("DatiFattureCollegate")});
  ASSERT_EQ(linked.size(), 1);
  EXPECT_EQ(linked[0].values.value(QStringLiteral("Data")), QStringLiteral("2026-12-31"));
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("DataDDT")), QStringList{QStringLiteral("2026-12-28")});
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("DataRiferimentoTerminiPagamento")),
            QStringList({QStringLiteral("2027-01-31"), QStringLiteral("2027-01-31")}));
  // Both due dates lie after the note's date and still keep 2027: the rule for dates that refer
  // back would have made them 2026.
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("DataScadenzaPagamento")),
            QStringList({QStringLiteral("2027-01-31"), QStringLiteral("2027-02-28")}));
}

// An invoice of 15/12/2026 written on 10/01/2027, the start of its payment terms kept without its
// year: it is the date nearest the invoice's (31/12/2026), not the working year's; a start typed
// with its year stays as typed.
TEST_F(FatturaPaBlocksTest, APaymentTermsStartWithoutItsYearIsTheDateNearestTheInvoice) {
  // From 15/12/2026 the nearest 31/12 is 16 days away, in 2026; that of the working year 2027 is
  // 381 days away.
  DatedOn(QDate(2026, 12, 15), QDate(2027, 1, 10));
  addShopLines();
  addPaymentTerms();
  EInvoiceData& d = EInvoicePage().Data;
  d.StringGrid_242.rows[0][2] = QStringLiteral("31/12");
  // The due dates are typed with their year, so that only the start of the first instalment is
  // left to be completed.
  d.StringGrid_242.rows[0][4] = QStringLiteral("31/01/2027");
  d.StringGrid_242.rows[1][2] = QStringLiteral("31/01/2027");
  d.StringGrid_242.rows[1][4] = QStringLiteral("28/02/2027");
  const QByteArray bytes = writeValid();
  EXPECT_EQ(FatturaPaWriter().errorCount, 0) << errorList().toStdString();
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("DataRiferimentoTerminiPagamento")),
            QStringList({QStringLiteral("2026-12-31"), QStringLiteral("2027-01-31")}));
}

// Its name and address keep their letters, and signs outside the format get their plain form.
TEST_F(FatturaPaBlocksTest, AForeignClientHasItsCountryAndNoItalianPostCode) {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.DestFattNom1 = QStringLiteral("Müller Werkzeuge GmbH");
  h.DestFattInd = QStringLiteral("Hauptstraße 40");
  h.DestFattCit = QStringLiteral("München");
  // Post code and province are filled in on purpose: for a foreign client the file must show 00000
  // in place of the first and leave out the second.
  h.Cap = QStringLiteral("80802");
  h.Prov = QStringLiteral("BY");
  // A lower-case country prefix and blanks inside the number: the file must have DE as the country
  // and 123456789 as the code.
  h.PartitaIva = QStringLiteral("de 123 456 789");
  h.CodiceFisc.clear();
  EInvoiceData& d = EInvoicePage().Data;
  d.Ed_IT6 = QStringLiteral("de");
  // Seven X are the recipient code for clients abroad, who have none of their own in the Italian
  // exchange system.
  d.Ed_CodUf1 = QStringLiteral("XXXXXXX");
  addLine(QStringLiteral("TRAP18"), QStringLiteral("Trapano – “Pro” 18V, listino € 129,90, perché è più forte"), 2,
          129.9, kExemptCode);
  documents::RecalculateDocumentTotals();
  const QByteArray bytes = writeValid();
  EXPECT_EQ(FatturaPaWriter().errorCount, 0) << errorList().toStdString();
  // The client's data follow the seller's in the file, hence last() for the client here and below.
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Denominazione")).last(), QStringLiteral("Müller Werkzeuge GmbH"));
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Indirizzo")).last(), QStringLiteral("Hauptstraße 40"));
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Comune")).last(), QStringLiteral("München"));
  // The dash and the curly quotes become their plain signs and the euro sign becomes EUR, while
  // the accented letters stay.
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Descrizione")).first(),
            QStringLiteral("Trapano - \"Pro\" 18V, listino EUR 129,90, perché è più forte"));
  // In order the transmitter, the seller and the client.
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("IdPaese")), QStringList({"IT", "IT", "DE"}));
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("IdCodice")).last(), QStringLiteral("123456789"));
  const QList<XmlBlock> seats = ReadBlocks(bytes, {QStringLiteral("Sede")});
  ASSERT_EQ(seats.size(), 2);
  EXPECT_EQ(seats[1].values.value(QStringLiteral("CAP")), QStringLiteral("00000"));
  EXPECT_FALSE(seats[1].values.contains(QStringLiteral("Provincia")));
  EXPECT_EQ(seats[1].values.value(QStringLiteral("Nazione")), QStringLiteral("DE"));
}

// The simplified format states each amount with its VAT included: 2 x 10 plus 22 % is 24.40, while
// the exempt 50 stays 50.00.
TEST_F(FatturaPaBlocksTest, ASimplifiedInvoiceIsValidAgainstItsOwnSchema) {
  addLine(QStringLiteral("VITI8"), QStringLiteral("Viti autofilettanti 8x40"), 2, 10, 22);
  addLine(QStringLiteral("CORSO"), QStringLiteral("Corso di formazione"), 1, 50, kExemptCode);
  documents::RecalculateDocumentTotals();
  const QByteArray bytes = writeValid(true);
  EXPECT_EQ(FatturaPaWriter().errorCount, 0) << errorList().toStdString();
  // No document type is chosen here: TD07 comes from asking for the simplified format.
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("TipoDocumento")), QStringList{QStringLiteral("TD07")});
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Importo")),
            QStringList({QStringLiteral("24.40"), QStringLiteral("50.00")}));
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Natura")), QStringList{QStringLiteral("N4")});
  EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Denominazione")).size(), 2);  // the client's seat is complete
  EXPECT_FALSE(bytes.contains("DatiRiepilogo"));
  EXPECT_FALSE(bytes.contains("DatiPagamento"));
}

TEST_F(FatturaPaBlocksTest, ALongDescriptionFullOfMarkupIsCutAndStaysValid) {
  // The piece repeated below has 6 characters, so the loop stops at 1002, after 167 rounds, and
  // the text is then cut to exactly 1000.
  QString description;
  while (description.size() < 1000) description += QStringLiteral("A&B<C ");
  description.truncate(1000);
  addLine(QStringLiteral("VITI8"), description, 1, 10, 22);
  documents::RecalculateDocumentTotals();
  const QByteArray bytes = writeValid();
  // Escaping turns each ampersand into five characters and each less-than sign into four, so the
  // text grows well beyond 1000. A cut in the middle of such a sequence would leave a file that no
  // parser accepts.
  EXPECT_TRUE(core::IsWellFormedXml(bytes));
  const QStringList errors = FatturaPaWriter().Memo_Err.filter(QStringLiteral("Dimensione max errata -> Descrizione"));
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors.first().endsWith(QStringLiteral("[1...1000] sulla linea 1")));
  // The cut is reported once and nothing else is, although the file itself passes the schema.
  EXPECT_EQ(FatturaPaWriter().errorCount, 1);
}

TEST_F(FatturaPaBlocksTest, ADocumentWithoutLinesIsWrittenWithBothErrors) {
  // Called directly and not through writeValid, because the schema does not accept goods data
  // without lines. The write still succeeds: the errors go to the list and do not stop the file.
  ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
  EXPECT_TRUE(FatturaPaWriter().FileWritten);
  EXPECT_TRUE(QFile::exists(FatturaPaWriter().FilePath));
  const QString errors = errorList();
  EXPECT_TRUE(errors.contains(QStringLiteral(" - Non vi sono righe dettaglio"))) << errors.toStdString();
  EXPECT_TRUE(errors.contains(QStringLiteral(" - Manca il riepilogo IVA"))) << errors.toStdString();
  // The empty block is still opened and closed, with the indentation and the CR LF line ends of
  // the file.
  EXPECT_TRUE(writtenFile().contains("    <DatiBeniServizi>\r\n    </DatiBeniServizi>"));
}

TEST_F(FatturaPaBlocksTest, TheErrorListNamesWhatIsWrong) {
  // Each case spoils one thing in an otherwise good invoice; entry is a part of the message
  // expected for it, or empty when no error is expected.
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* entry;
  };
  const Case cases[] = {
      {"no VAT number, no fiscal code",
       [] {
         // Both numbers have to go, because either one alone satisfies the check.
         documents::DocHeader().PartitaIva.clear();
         documents::DocHeader().CodiceFisc.clear();
       },
       " - Codice 00417 - Almeno uno dei campi Partita IVA e Codice Fiscale del Cliente deve essere valorizzato."},
      {"exempt line without nature", [] { documents::Doc().CurrentDocLines->REC.IVA3 = -7; },
       "2.2.1 <DettaglioLinee> - Codice 00400 - Sulla riga di dettaglio con aliquota IVA pari a zero deve essere "
       "presente il campo Natura (non sono ammesse righe solo descrittive). sulla linea 1"},
      {"a wrong VAT number", [] { documents::DocHeader().PartitaIva = QStringLiteral("09876543210"); },
       "1.4.1.1 - Partita IVA errata \"09876543210\""},
      {"certified mail without at sign", [] { EInvoicePage().Data.Ed_PecCl1 = QStringLiteral("rossi.pec.it"); },
       " - Controllare l'indirizzo pec del cliente"},
      {"a public administration with a code of seven", [] { EInvoicePage().Data.RadioButton_UPA6 = true; },
       "1.1.1 - Il Codice Destinatario \"M5UXCR1\" di 7 caratteri è di un privato"},
      {"a public body without its office code",
       [] {
         EInvoicePage().Data.RadioButton_UPA6 = true;
         EInvoicePage().Data.Ed_CodUf1.clear();
       },
       "1.1.1 - Fattura verso PA senza Codice Ufficio: il cliente è trattato come Pubblica Amministrazione (il campo "
       "\"Privato o Ente (P/E)\" vuoto vale Ente). Per un privato scrivere \"P\""},
      {"no transmitter's code", [] { core::G().TransmitterCode.clear(); },
       "1.1.1 - Scrivere l'\"Id. Fiscale (Cod. Fisc.)\" dei \"Dati Soggetto che effettua la Trasmissione\" in "
       "Utilità > Dati Azienda, pagina \"Fattura Elettronica\""},
      {"no company name", [] { core::G().SellerCompanyName.clear(); },
       "1.2.1.3 - Inserire la Denominazione del Cedente / Prestatore"},
      {"a withholding without reason code",
       [] {
         // The percentage changes after the totals were computed, so this case computes them again
         // to have a withholding at all.
         documents::DocHeader().PercRitAcc = 20;
         documents::RecalculateDocumentTotals();
       },
       ""},
      {"an expense without VAT", [] { documents::DocHeader().TotTrasportoDoc = 15; },
       "\" non è stata definita l'aliquota IVA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left in the global data; without it the errors would pile up
    // from one case to the next.
    freshInvoice();
    addLine(QStringLiteral("VITI8"), QStringLiteral("Viti"), 1, 10, 22);
    documents::RecalculateDocumentTotals();
    c.change();
    WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false);
    const QString errors = errorList();
    // Every text contains the empty one, so an empty entry would prove nothing in the search; it
    // asks for an error count of zero instead.
    if (c.entry[0] != 0) {
      // The expected messages hold accented letters, so they are decoded as UTF-8.
      EXPECT_TRUE(errors.contains(QString::fromUtf8(c.entry))) << errors.toStdString();
    } else
      EXPECT_EQ(FatturaPaWriter().errorCount, 0) << errors.toStdString();
  }
}

TEST_F(FatturaPaBlocksTest, IssuersRepresentativesAndSelfInvoicesKeepTheSchema) {
  // Unlike the error cases, each of these must give a valid file without errors; check then looks
  // for what is particular to it.
  struct Case {
    const char* name;
    bool simplified;
    std::function<void()> change;
    std::function<void(const QByteArray&)> check;
  };
  const Case cases[] = {
      {"a third party issues it", false,
       [] {
         EInvoiceData& d = EInvoicePage().Data;
         // Choice 2 names a third party as issuer and is written as TZ; choice 1, in the next
         // case, names the client and gives CC.
         d.RadioGroup_16 = 2;
         d.CheckBox_151 = true;
         d.Ed_15112_Iva = QStringLiteral("09876540031");
         d.Ed_15131_Den = QStringLiteral("Studio Verdi Elaborazione Dati");
       },
       [](const QByteArray& bytes) {
         EXPECT_EQ(ReadTexts(bytes, QStringLiteral("SoggettoEmittente")), QStringList{QStringLiteral("TZ")});
         EXPECT_TRUE(bytes.contains("<TerzoIntermediarioOSoggettoEmittente>"));
       }},
      {"a self-invoice", false,
       [] {
         EInvoiceData& d = EInvoicePage().Data;
         d.RadioGroup_16 = 1;
         d.CheckBox_Autofat = true;
         d.Cb_TipDoc4 = 7;  // TD16
       },
       [](const QByteArray& bytes) {
         // The roles are exchanged: the company, which transmits the file, is now the buyer, and
         // the client's number stands in the seller's place.
         EXPECT_EQ(ReadTexts(bytes, QStringLiteral("IdCodice")),
                   QStringList({"01234560017", "09876540015", "01234560017"}));  // transmitter, seller, buyer
         EXPECT_EQ(ReadTexts(bytes, QStringLiteral("RegimeFiscale")), QStringList{QStringLiteral("RF18")});
         EXPECT_EQ(ReadTexts(bytes, QStringLiteral("SoggettoEmittente")), QStringList{QStringLiteral("CC")});
       }},
      {"the client's establishment and representative in Italy", false,
       [] {
         documents::DocHeader().PartitaIva = QStringLiteral("FR12345678901");
         EInvoiceData& d = EInvoicePage().Data;
         d.Ed_IT6 = QStringLiteral("FR");
         d.Ed_CodUf1 = QStringLiteral("XXXXXXX");
         d.CheckBox_143_StabOrg = true;
         d.Ed_1431_Ind = QStringLiteral("Via Emilia Est 100");
         d.Ed_1433_Cap = QStringLiteral("41121");
         d.Ed_1434_Cit = QStringLiteral("Modena");
         d.Ed_1435_Prov = QStringLiteral("MO");
         d.CheckBox_144_RapprIt = true;
         // The number is typed with its country prefix, which the writer must separate from the
         // code.
         d.Ed_14412_Iva = QStringLiteral("IT09876540031");
         d.Ed_1442_RagSoc = QStringLiteral("Rappresentanze Fiscali S.p.A.");
       },
       [](const QByteArray& bytes) {
         const QList<XmlBlock> establishment = ReadBlocks(bytes, {QStringLiteral("StabileOrganizzazione")});
         ASSERT_EQ(establishment.size(), 1);
         EXPECT_EQ(establishment[0].values.value(QStringLiteral("CAP")), QStringLiteral("41121"));
         EXPECT_EQ(ReadTexts(bytes, QStringLiteral("IdCodice")).last(), QStringLiteral("09876540031"));
         // The writer corrects the page data themselves and not only the file, so the field no
         // longer has its prefix after the write.
         EXPECT_EQ(EInvoicePage().Data.Ed_14412_Iva, QStringLiteral("09876540031"));  // the prefix split off
       }},
      {"a natural person as client", false,
       [] {
         // For a natural person the two name fields are surname and given name, written as Cognome
         // and Nome in place of Denominazione.
         documents::DocHeader().DestFattNom1 = QStringLiteral("Verdi");
         documents::DocHeader().DestFattNom2 = QStringLiteral("Giuseppe");
         documents::DocHeader().PartitaIva.clear();
         documents::DocHeader().CodiceFisc = QStringLiteral("RSSMRA80A01H501U");
         EInvoicePage().Data.CheckBox_Fis6 = true;
       },
       [](const QByteArray& bytes) {
         EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Cognome")), QStringList{QStringLiteral("Verdi")});
         EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Nome")), QStringList{QStringLiteral("Giuseppe")});
       }},
      {"a simplified invoice to a client without street", true, [] { documents::DocHeader().DestFattInd.clear(); },
       [](const QByteArray& bytes) {
         // Without a street the client's seat is incomplete, so its whole optional block is left
         // out, name included, and the file stays valid.
         EXPECT_FALSE(bytes.contains("AltriDatiIdentificativi"));
         EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Denominazione")).size(), 1);  // the company only
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshInvoice();
    addLine(QStringLiteral("VITI8"), QStringLiteral("Viti autofilettanti"), 1, 10, 22);
    documents::RecalculateDocumentTotals();
    // Applied after the line and its totals, just before writing, so that no later step of the
    // setup can overwrite it.
    c.change();
    const QByteArray bytes = writeValid(c.simplified);
    EXPECT_EQ(FatturaPaWriter().errorCount, 0) << errorList().toStdString();
    // A fatal assertion inside a check ends that check only, and the loop goes on with the next
    // case.
    c.check(bytes);
  }
}
