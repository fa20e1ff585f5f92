// The printed texts of header, totals, additional and constant data, and their references.
#include "printing/layout_field_texts.h"

#include "core/letterhead.h"
#include "core/library_routines.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/tables_currency.h"
#include "documents/current_document.h"
#include "documents/document_labels.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_value.h"
#include "documents/vat_routines.h"
#include "einvoice/einvoice_data.h"
#include "printing/layout_print_state.h"
#include "printing/pdp_layout.h"
#include "printing/print_run.h"
#include "support/data_folder_test.h"

using namespace printing;

namespace {

// Checks what the numbered data of a layout print, by asking for header, totals, additional,
// constant and e-invoice texts and captions one number at a time. The fixture fills the shared
// current header with an invoice of kind 1 and four VAT slots, and the tests change that header,
// the layout or the print state before asking again. Texts are built from CurrentDocumentValue(),
// fetched after those changes; captions depend on the document kind and, for some numbers, on who
// is printing.
class LayoutFieldTextsTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    documents::Doc().CurrentDocKind = 1;
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NUM_FATT = 7;
    h.ALFN_FATT2 = QStringLiteral("7");
    h.DGG = 12;
    h.DMM = 12;
    h.DAA = 2026;
    // Two VAT slots of 22 % and 10 %, and two more of 4 % and 5 %.
    const double rates[] = {22, 10, 4, 5};
    const double taxable[] = {1000, 500, 100, 200};
    h.TOT_IMPOSTA = 0;
    // The header's slots count from 1 and the two arrays from 0. The taxes are 220, 50, 4 and 10,
    // together 284, which makes a total of 2084; later tests rely on these sums.
    for (int k = 1; k <= 4; ++k) {
      h.ALQ_IVA[k] = rates[k - 1];
      h.TOTALI_IMP[k] = taxable[k - 1];
      h.TOT_IMPOSTA += rates[k - 1] * taxable[k - 1] / 100;
    }
    h.TOT_IMPONIBILE = 1800;
    h.TOT_FATTURA = h.TOT_IMPONIBILE + h.TOT_IMPOSTA;
  }
};

TEST_F(LayoutFieldTextsTest, DocumentNumberFollowsTheLayoutsNumberingOptions) {
  PdpLayoutState& l = PdpLayout();
  // Number 7 is filled with zeros to four digits, then the year and the series letter follow, each
  // after a slash.
  l.DocumentNumberMinDigits = 4;
  l.YearAfterNumber = true;
  l.SeriesAfterNumber = true;
  documents::SetCurrentSeriesIndex(1);
  // The letter is read back instead of being written into the expected text, so the test holds
  // whatever letter series 1 has.
  const QString letter(documents::GetCurrentSeriesLetter());
  EXPECT_EQ(HeaderText(documents::CurrentDocumentValue(), 9), QStringLiteral("0007/2026/") + letter);
  // The prefix is put before the zeros and leaves the rest of the number unchanged.
  l.NumberPrefixN = true;
  EXPECT_EQ(HeaderText(documents::CurrentDocumentValue(), 9), QStringLiteral("N. 0007/2026/") + letter);
  EXPECT_EQ(HeaderCaption(documents::Doc().CurrentDocKind, 9), QStringLiteral("Numero Fattura"));
  EXPECT_EQ(HeaderText(documents::CurrentDocumentValue(), 10), QStringLiteral("12/12/2026"));
}

TEST_F(LayoutFieldTextsTest, CaptionsFollowTheKindAndTheCaller) {
  struct Case {
    int kind;
    LayoutCaller caller;
    int n;
    QString caption;
  };
  using enum LayoutCaller;
  // Number 36 changes meaning with the kind: a validity date on quotes, a registration date on
  // invoices, a delivery date for kind 3. A dash marks a number that has no datum for that kind or
  // caller.
  const Case cases[] = {{4, Document, 36, "Valido fino al..."},
                        {1, Document, 36, "Data di Registrazione"},
                        {3, Document, 36, "Data di Consegna"},
                        {2, Document, 36, "-"},
                        {2, Document, 9, "Numero Ddt"},
                        {5, Document, 5, "-"},
                        {1, Document, 46, "-"},
                        {1, RetailSale, 5, "Zona"},
                        {1, MoneyReceipt, 5, "Importo in lettere"},
                        {1, RetailSale, 8, "-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    documents::Doc().CurrentDocKind = c.kind;
    // The caller is kept in the shared print state, not passed along, so it has to be set before
    // the caption is asked for.
    LayoutPrint().CallerKind = c.caller;
    EXPECT_EQ(HeaderCaption(documents::Doc().CurrentDocKind, c.n), c.caption);
  }
  // The loop ended on RetailSale, and the totals captions below are those of a money receipt.
  LayoutPrint().CallerKind = MoneyReceipt;
  EXPECT_EQ(TotalsCaption(documents::Doc().CurrentDocKind, 15), QStringLiteral("TOTALE documento"));
  EXPECT_EQ(TotalsCaption(documents::Doc().CurrentDocKind, 13), QStringLiteral("-"));
}

TEST_F(LayoutFieldTextsTest, FourSlotTaxesShowTheFourthRateUnlessTheTotalDiffers) {
  // The mark is worked out once and kept in LayoutPrint(). TotalsText only reads it, so this call
  // must be repeated after a change of the tax total.
  ComputeGiftVatMark(documents::DocHeader());
  EXPECT_FALSE(LayoutPrint().GiftVatMark);
  // Numbers 10, 11 and 12 are the rate, taxable amount and tax of the fourth slot.
  EXPECT_EQ(TotalsText(documents::CurrentDocumentValue(), 10), QStringLiteral("5"));
  EXPECT_EQ(TotalsText(documents::CurrentDocumentValue(), 11), QStringLiteral("200,00"));
  EXPECT_EQ(TotalsText(documents::CurrentDocumentValue(), 12), QStringLiteral("10,00"));

  documents::DocHeader().TOT_IMPOSTA += 3.5;  // VAT of free goods
  ComputeGiftVatMark(documents::DocHeader());
  // The tax total is now 287,50 while the slots still add up to 284. The 3,50 between them takes
  // the place of the fourth slot, with "Omaggio" in the taxable column and no rate.
  EXPECT_TRUE(LayoutPrint().GiftVatMark);
  EXPECT_EQ(TotalsText(documents::CurrentDocumentValue(), 10), QString());
  EXPECT_EQ(TotalsText(documents::CurrentDocumentValue(), 11), QStringLiteral("Omaggio"));
  EXPECT_EQ(TotalsText(documents::CurrentDocumentValue(), 12), QStringLiteral("3,50"));

  LayoutPrint().PrintHideTotals = true;
  EXPECT_EQ(TotalsText(documents::CurrentDocumentValue(), 15), QString());
}

TEST_F(LayoutFieldTextsTest, ReferencesPullInOtherDataOrStayAsWritten) {
  const QString total = QStringLiteral("2 084,00");  // 1800 taxable and 284 VAT
  // The letters choose the group and the number the datum: TT for totals, TS for header, TD for
  // additional data, in capitals or not. "[TTab]" has no number and "[TS12" no closing bracket, so
  // both print as written. Blanks around the whole text are dropped.
  struct Case {
    QString text;
    QString printed;
  } cases[] = {
      {"Totale [TT15] euro", "Totale " + total + " euro"},
      {"Totale [tt15] euro", "Totale " + total + " euro"},
      {"Totale [TTab] euro", "Totale [TTab] euro"},
      {"Legenda [TS12", "Legenda [TS12"},
      {"Fattura [TS9] del [TS10]", "Fattura 7 del 12/12/2026"},
      {"  Nota [TD2]  ", "Nota Consegna al piano"},
  };
  documents::DocHeader().RISPOSTE3[2] = QStringLiteral("Consegna al piano");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(ExpandConstantText(documents::CurrentDocumentValue(), c.text), c.printed);
  }
  // The null pointer stands for the missing detail line. "[DT2]" then gives nothing, and the blank
  // left after "Riga" goes as well.
  EXPECT_EQ(ReplaceReferences(documents::CurrentDocumentValue(), QStringLiteral("DT"), nullptr,
                              QStringLiteral("Riga [DT2]"), true),
            QStringLiteral("Riga"))
      << "without a line a line reference prints empty";
}

TEST_F(LayoutFieldTextsTest, SecondCurrencyConvertsEuroToLireOrByTheRateRow) {
  EXPECT_DOUBLE_EQ(ToSecondCurrency(documents::CurrentDocumentValue(), 100), core::ConvertEuroToLire(100));
  // Row 5 of the additional data now supplies the rate. Its answer is text with a decimal comma,
  // so "1,5" must be read as 1.5 and 100 becomes 150.
  PdpLayout().ExchangeRateRow = 5;
  documents::DocHeader().RISPOSTE3[5] = QStringLiteral("1,5");
  EXPECT_DOUBLE_EQ(ToSecondCurrency(documents::CurrentDocumentValue(), 100), 150);
}

TEST_F(LayoutFieldTextsTest, LetterheadReferencesPrintTheCompanyLines) {
  PdpLayoutState& l = PdpLayout();
  l.ConstantTexts[3] = QStringLiteral("[RigaInd2]");
  l.ConstantFields[3].Lung1 = 50;
  EXPECT_EQ(ConstantFieldText(3), QString()) << "an empty letterhead line prints nothing";
  // The reference counts lines from 1 and the array from 0, so "[RigaInd2]" reads
  // UserDataLines[1].
  core::Letterhead().UserDataLines[1] = QStringLiteral("Via Roma 1 - 20100 Milano");
  EXPECT_EQ(ConstantFieldText(3), QStringLiteral("Via Roma 1 - 20100 Milano"));
}

// A constant row prints its text between its prefix and suffix once, like any other datum, and
// its barcode takes the text alone.
TEST_F(LayoutFieldTextsTest, AConstantRowTakesItsPrefixAndSuffixOnce) {
  PdpLayoutState& l = PdpLayout();
  l.ConstantTexts[3] = QStringLiteral("Totale [TT15]");
  // A reference, so that the prefix and suffix set through it end up in the layout itself.
  RecParDoc2& row = l.ConstantFields[3];
  row.Lung1 = 50;
  row.Prefisso = QStringLiteral("Sede:");
  row.Suffisso = QStringLiteral("euro");
  const documents::Document document = documents::CurrentDocumentValue();
  const QString total = TotalsText(document, 15);
  // An empty total would let the comparison pass without showing that the reference was replaced.
  ASSERT_FALSE(total.isEmpty());
  // ConstantFieldText hands over the text with "[TT15]" still in it. PlacementPartText replaces
  // the reference and adds prefix and suffix, each parted by a blank. If both methods added them,
  // they would print twice.
  EXPECT_EQ(PlacementPartText(document, row, 1, ConstantFieldText(3), QString()).toStdString(),
            (QStringLiteral("Sede: Totale ") + total + QStringLiteral(" euro")).toStdString());
  EXPECT_EQ(ConstantFieldText(3).toStdString(), "Totale [TT15]") << "what the barcode is given: no prefix or suffix";
}

TEST_F(LayoutFieldTextsTest, AdditionalDataTakeTheLayoutsNamesOrTheKindsQuestions) {
  EXPECT_EQ(DefaultAdditionalDataName(12), QStringLiteral("N. colli"));
  EXPECT_EQ(DefaultAdditionalDataName(20), QString());
  // Two different answers: row 34 gives the dash, while row 5, which has no name here, gives an
  // empty caption.
  EXPECT_EQ(AdditionalDataCaption(34), QStringLiteral("-"));
  PdpLayout().AdditionalDataNames[4] = QStringLiteral("Agente");
  EXPECT_EQ(AdditionalDataCaption(4), QStringLiteral("Agente"));
  EXPECT_EQ(AdditionalDataCaption(5), QString());
}

TEST_F(LayoutFieldTextsTest, EInvoiceCaptionsAndTheCompanyIdentity) {
  EXPECT_EQ(EInvoiceCaption(1), QStringLiteral("Sog. che Trasmette - Paese"));
  EXPECT_EQ(EInvoiceCaption(92), QStringLiteral("Stato del documento"));
  // The numbering has gaps: 49 has no caption though it lies between valid numbers, and 93 is past
  // the last one.
  EXPECT_EQ(EInvoiceCaption(49), QString());
  EXPECT_EQ(EInvoiceCaption(93), QString());
  EXPECT_EQ(EInvoiceText(documents::CurrentDocumentValue(), 1, false), QStringLiteral("IT"))
      << "an empty country is Italy";
  EXPECT_EQ(EInvoiceText(documents::CurrentDocumentValue(), 9, false), QStringLiteral(""));
  EXPECT_EQ(EInvoiceText(documents::CurrentDocumentValue(), 69, true), QString());
}

TEST_F(LayoutFieldTextsTest, HeaderTextsFromTheCurrentHeader) {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  // Colon and hyphen each print as one blank. With the blanks already around them, "Rossi: Mario -
  // Srl" gets two blanks before "Mario" and three before "Srl".
  h.DestFattNom1 = QStringLiteral("Rossi: Mario - Srl");
  h.DestFattInd = QStringLiteral("Via Roma 1");
  h.Cap = QStringLiteral("20100");
  h.DestFattCit = QStringLiteral("Milano");
  h.Prov = QStringLiteral("MI");
  h.DestMercNom = QStringLiteral("Magazzino: Nord");
  h.NumDoc = 12345;
  h.SCONTO2PERC = 5;
  // A negative rate prints without its sign: datum 25 shows "4".
  h.PercContrb3 = -4;
  // A zero rate prints as nothing, not as "0" (datum 26).
  h.PercRitAcc = 0;
  // Kept as a fraction but printed as a percentage, so 0.03 gives "3" in datum 31.
  h.TrasportoDoc = 0.03;
  h.RgG = 31;
  h.RgM = 12;
  h.RgA = 2026;
  h.TotaleMerce = 1900;
  h.TotaleAcconti = 0;
  struct Case {
    int n;
    QString text;
  } cases[] = {
      {1, "Rossi  Mario   Srl"},
      {4, "20100 Milano MI"},
      {5, "Magazzino  Nord"},
      {11, core::FormatIntegerBlankZero(12345)},
      {12, "1=A,2=E,3=G,4=H,5=M,6=P,7=S,8=T,9=K,0=Z Legge 413/91"},
      {14, "* * * SEGUE * * *"},
      {18, "5"},
      {19, ""},
      {25, "4"},
      {26, ""},
      {29, ""},
      {31, "3"},
      {36, "31/12/2026"},
      {37, ""},
      {43, "100,00"},
      {50, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(HeaderText(documents::CurrentDocumentValue(), c.n), c.text);
  }
  // The header still names a goods destination; the kind alone makes datum 5 empty.
  documents::Doc().CurrentDocKind = 5;
  EXPECT_EQ(HeaderText(documents::CurrentDocumentValue(), 5), QString())
      << "purchase invoices have no goods destination";
  // Datum 29 was empty in the table above. With the company's scheme on and the document marked
  // for it, the same number carries the note.
  core::SystemData().CashVatScheme = true;
  h.TpIvaPerCassa = 1;
  EXPECT_EQ(HeaderCaption(documents::Doc().CurrentDocKind, 29), QStringLiteral("Annotazione IVA \"per cassa\""));
  EXPECT_EQ(HeaderText(documents::CurrentDocumentValue(), 29),
            QStringLiteral("Operazione con imposta ad esigibilità differita, ex art. 7, DL n. 185/2008"));
}

TEST_F(LayoutFieldTextsTest, TotalsTextsFromTheCurrentHeader) {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.TOT_SCONTOF = 200;
  h.TOT_NON_SOGG = 50;
  h.SPEBOLLI = 2;
  h.TotaleMerce = 2000;
  h.TOT_FATTURA = 2000;
  h.SplitPaymentOk = true;
  // Four less than the slots' 284, so that datum 14 is seen to print the header's own figure.
  // ComputeGiftVatMark is not called here, and data 10 to 12 go on showing the fourth slot.
  h.TOT_IMPOSTA = 280;
  // The net: 1800 taxable + 50 exempt - 2 stamps.
  struct Case {
    int n;
    QString text;
  } cases[] = {
      {1, "22"},        {2, "1 000,00"},  {3, "220,00"},    {4, "10"},        {5, "500,00"},    {6, "50,00"},
      {7, "4"},         {8, "100,00"},    {9, "4,00"},      {10, "5"},        {11, "200,00"},   {12, "10,00"},
      {13, "1 800,00"}, {14, "280,00"},   {15, "2 000,00"}, {16, "200,00"},   {17, "10"},       {18, "50,00"},
      {21, "2 048,00"}, {22, "1 848,00"}, {23, "2 000,00"}, {26, ""},         {27, ""},         {35, ""},
      {36, ""},         {37, "2 280,00"}, {42, ""},         {43, "2 128,00"}, {44, "1 950,00"}, {46, "0,00"},
      {50, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(TotalsText(documents::CurrentDocumentValue(), c.n), c.text);
  }
  // Data 48 and 49 print their digits one by one with blanks between them. Only the beginning is
  // compared for 48.
  EXPECT_TRUE(TotalsText(documents::CurrentDocumentValue(), 48).startsWith(QStringLiteral("2 2 8 0")));
  EXPECT_EQ(TotalsText(documents::CurrentDocumentValue(), 49), QStringLiteral("0 0"));
}

// A contribution prints by what it does: charged to the client on top of the taxable amount
// (header 44, totals 50) or withheld from what the client pays, as an agent's Enasarco (header 45,
// totals 51); the older data 25 and 26 print it either way. Neither prints while the kind does not
// manage withholding and contributions.
TEST_F(LayoutFieldTextsTest, AContributionPrintsAsChargedOrAsWithheld) {
  struct Case {
    const char* what;
    float rate;
    bool managed;
    const char* charged;   // header 44, totals 50
    const char* withheld;  // header 45, totals 51
    const char* either;    // header 25, totals 26
  };
  // The sign of the rate decides: above zero it is charged, below zero withheld. On 1800 taxable,
  // 4 % is 72 and 8,5 % is 153. When withholding is not managed, the charged and withheld data are
  // empty, but 25 and 26 still print the stored amount.
  const Case cases[] = {
      {"a fund's contribution charged", 4, true, "4|72,00", "|", "4|72,00"},
      {"Enasarco withheld", -8.5f, true, "|", "8,5|153,00", "8,5|153,00"},
      {"no contribution", 0, true, "|", "|", "|"},
      {"withholding not managed", -8.5f, false, "|", "|", "8,5|153,00"},
      {"a fund's, withholding not managed", 4, false, "|", "|", "4|72,00"},
  };
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  documents::DocumentParameters parameters = documents::DocParams();
  // The print state now points at this local copy, so the loop can switch DocManageWithholding
  // without touching the shared parameters.
  LayoutPrint().Parameters = &parameters;
  documents::LoadExpenseLabelsOf(1, parameters);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    parameters.DocManageWithholding = c.managed;
    h.PercContrb3 = c.rate;
    // Kept as a document read from elsewhere stores it, also where the kind does not manage it.
    h.TotaleContrb = std::abs(c.rate) * 1800 / 100;
    // Fetched after the header has its new rate and amount, so that the texts below show the
    // values of this row.
    const documents::Document& document = documents::CurrentDocumentValue();
    // Rate and amount are joined by a bar to compare both at once; a bar alone means that neither
    // prints.
    EXPECT_EQ(HeaderText(document, 44) + u'|' + TotalsText(document, 50), QString::fromUtf8(c.charged));
    EXPECT_EQ(HeaderText(document, 45) + u'|' + TotalsText(document, 51), QString::fromUtf8(c.withheld));
    EXPECT_EQ(HeaderText(document, 25) + u'|' + TotalsText(document, 26), QString::fromUtf8(c.either));
  }
  // The pointer is cleared before the local copy it refers to goes out of scope.
  LayoutPrint().Parameters = nullptr;
  parameters.DocContributionKind = 2;
  // The captions come from loaded labels, so a new contribution kind shows only after they are
  // loaded again.
  documents::LoadExpenseLabelsOf(1, parameters);
  EXPECT_EQ(HeaderCaption(1, 44), QStringLiteral("Rivalsa Enasarco %"));
  EXPECT_EQ(HeaderCaption(1, 45), QStringLiteral("Ritenuta Enasarco %"));
  EXPECT_EQ(TotalsCaption(1, 50), QStringLiteral("Totale rivalsa Enasarco"));
  EXPECT_EQ(TotalsCaption(1, 51), QStringLiteral("Totale ritenuta Enasarco"));
}

TEST_F(LayoutFieldTextsTest, CategoryTextFallsBackToTheNumber) {
  EXPECT_EQ(CategoryText(0, 7), QStringLiteral("7")) << "CategoryMode 0 prints the number";
  // Category 0 prints nothing instead of "0".
  EXPECT_EQ(CategoryText(0, 0), QString());
  PdpLayout().CategoryMode = 2;
  // Category 300 has no place in the table even when the mode asks for it, so its number is
  // printed.
  EXPECT_EQ(CategoryText(1, 300), QStringLiteral("300")) << "outside 1..250";
}

TEST_F(LayoutFieldTextsTest, EInvoiceDataComeFromTheHeadersStoredText) {
  einvoice::EInvoiceData& d = einvoice::EInvoicePage().Data;
  d.Cbt_Divisa4 = QStringLiteral("USD");
  d.Ed_NumInvio1 = QStringLiteral("00012");
  d.CheckBox_213 = true;
  // Columns 0, 1, 4 and 6 are filled; they print as line, number, code and CIG. The empty ones are
  // left out of the text together with their labels.
  d.StringGrid_213.rows[0] = QStringList{"1", "45", "", "", "C7", "", "Z1234"};
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  // The page's data are turned into text and stored in the header, the place the printing reads
  // them from.
  einvoice::WriteDocumentEInvoiceData(h.sFattutaPa);
  // The page is emptied, so what prints below must have come from the header. From here on d
  // refers to emptied data.
  einvoice::EInvoicePage() = einvoice::EInvoicePageState{};
  EXPECT_EQ(EInvoiceText(documents::CurrentDocumentValue(), 53, true), QStringLiteral("USD")) << "loaded first";
  // False reads the page as it stands. That works because the call above passed true and so filled
  // it from the header.
  EXPECT_EQ(EInvoiceText(documents::CurrentDocumentValue(), 61, false), QStringLiteral("00012"));
  EXPECT_EQ(EInvoiceText(documents::CurrentDocumentValue(), 77, false),
            QStringLiteral("Contratto:   Lin. 1  N. 45  Cod. C7  CIG Z1234"));
  EXPECT_EQ(EInvoiceText(documents::CurrentDocumentValue(), 78, false), QString())
      << "a row with columns 1, 5 and 6 empty";
  // A ticked box prints as "S".
  EXPECT_EQ(EInvoiceText(documents::CurrentDocumentValue(), 66, false), QStringLiteral("S"));
}

}  // namespace
