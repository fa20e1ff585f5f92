// The line editor's row information: the summary values, the article note shown once, packages,
// the other side of VAT, the suppliers shortened and the information labels' colours.
#include "entry/row_info_display.h"

#include <gtest/gtest.h>

#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "entry/editor_summary.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_grid_editing.h"
#include "entry/line_grid_rows.h"
#include "entry/row_info_labels.h"
#include "line_editor_fixture.h"
#include "shell/master_archives_defaults.h"
#include "storage/archive_load.h"
#include "storage/field_access.h"
#include "storage/record_file.h"

namespace {

using entry::kFieldCode;
using entry::kFieldDescription;
using entry::kFieldPackages;
using entry::kFieldQuantity;
using entry_testing::LineEditorTest;

// Gives the first row of that name as a reference into the list, so the list must outlive the
// result. A name not found gives a blank row, hidden and disabled, so a check for a hidden row
// also holds when there is no such row.
const entry::SummaryRow& RowNamed(const QList<entry::SummaryRow>& rows, const char* name) {
  for (const entry::SummaryRow& r : rows)
    if (QLatin1String(r.name) == QLatin1String(name)) return r;
  // Static because it is returned by reference: a local row would be gone once the function
  // returns.
  static const entry::SummaryRow none{"", {}, {}, false, false};
  return none;
}

// A professional's invoice: 1,000 of fees, 4% social contribution with VAT, 20% withholding, a
// discount of 50 and 2 of stamp duty.
TEST(EditorSummaryTest, ContributionsWithholdingAndDiscount) {
  // The figures hang together: 1,000 of goods plus 40 of contribution make the 1,040 taxable, 22%
  // of it is 228.80, and 1,040 + 228.80 - 200 is the 1,068.80 of TOT_FATTURA. That field is
  // already net of the withholding, so the "Totale" of 1,268.80 comes from adding the 200 back.
  documents::Rec_TestFatt2v h;
  h.TOT_IMPONIBILE = 1040;
  h.TotaleContrb = 40;
  h.PercContrb3 = 4;
  h.IvaContrb3 = 22;
  h.TOT_IMPOSTA = 228.8;
  h.TotaleRitAcc = 200;
  h.PercRitAcc = 20;
  h.TOT_FATTURA = 1068.8;
  h.TOT_SCONTOF = 50;
  h.SPEBOLLI = 2;
  h.TotaleMerce = 1000;
  // One VAT rate is filled, at index 1. The entry for a second rate stays unset, which is why
  // "Label_RiepImp2" is expected hidden.
  h.ALQ_IVA[1] = 22;
  h.TOTALI_IMP[1] = 1040;
  // The captions passed in are the user's wording, completed by the summary: "Contributi %" comes
  // back as "Contributi 4%" and "Ritenuta d'Acc." gains its " 20%".
  const auto rows = entry::ComputeEditorSummary(
      h, {228.8, 0, 0, 0},
      {QStringLiteral("Trasporto"), QStringLiteral("Spese Varie"), QStringLiteral("Spese bolli"),
       QStringLiteral("Ritenuta d'Acc."), QStringLiteral("Contributi %")},
      {12, 14});
  struct Case {
    const char* name;
    QString caption;
    QString value;
    bool enabled, visible;
  };
  // "Imponibile" is shown before the contribution, 1,040 - 40 = 1,000, and "Sommano" after it.
  // "Netto" is the gross less the discount, 1,088 - 50 = 1,038. A row without an amount, such as
  // "Esente", has an empty value and is disabled but stays visible.
  const Case cases[] = {
      {"Label_RiepImponibile", QStringLiteral("Imponibile"), QStringLiteral("1 000,00"), true, true},
      {"Label_RiepContributi", QStringLiteral("Contributi 4%"), QStringLiteral("40,00"), true, true},
      {"Label_RiepSommano", QStringLiteral("Sommano"), QStringLiteral("1 040,00"), true, true},
      {"Label_RiepTotale", QStringLiteral("Totale"), QStringLiteral("1 268,80"), true, true},
      {"Label_RiepRitenuta", QStringLiteral("Ritenuta d'Acc. 20%"), QStringLiteral("200,00"), true, true},
      {"Label_RiepDaPagare", QStringLiteral("Netto a pagare"), QStringLiteral("1 068,80"), true, true},
      {"Label_RiepEsente", QStringLiteral("Esente"), QString(), false, true},
      {"Label_RiepTrasporto", QStringLiteral("Trasporto"), QString(), false, true},
      {"Label_RiepLordo", QStringLiteral("Lordo"), QStringLiteral("1 088,00"), true, true},  // 1040 + 50 - 2
      {"Label_RiepNetto", QStringLiteral("Netto"), QStringLiteral("1 038,00"), true, true},
      {"Label_RiepMerce", QStringLiteral("Merce"), QStringLiteral("1 000,00"), true, true},
      {"Label_RiepIva1", QStringLiteral("Imposta"), QStringLiteral("228,80"), true, true},
      {"Label_RiepImp2", QStringLiteral("IVA %"), QString(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const entry::SummaryRow& r = RowNamed(rows, c.name);
    // The caption of a hidden row is not compared, while its value and its two flags still are.
    if (c.visible) {
      EXPECT_EQ(r.caption, c.caption);
    }
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.enabled, c.enabled);
    EXPECT_EQ(r.visible, c.visible);
  }
  // The beginning alone is compared, so the text after the rate is left open.
  EXPECT_TRUE(RowNamed(rows, "Label_RiepImp1").caption.startsWith(QStringLiteral("IVA 22")));
  // Without contributions, withholding or discount: no "Sommano", amount to pay or net.
  documents::Rec_TestFatt2v plain;
  // The total is given straight in TOT_FATTURA: with no withholding or contribution to add back,
  // 122 is shown as it stands.
  plain.TOT_IMPONIBILE = plain.TotaleMerce = 100;
  plain.TOT_FATTURA = 122;
  const auto simple = entry::ComputeEditorSummary(plain, {}, {}, {12, 14});
  EXPECT_FALSE(RowNamed(simple, "Label_RiepSommano").visible);
  EXPECT_FALSE(RowNamed(simple, "Label_RiepDaPagare").visible);
  EXPECT_FALSE(RowNamed(simple, "Label_RiepNetto").visible);
  EXPECT_EQ(RowNamed(simple, "Label_RiepTotale").value, QStringLiteral("122,00"));
}

// An agent's invoice: 500.00 of commissions, the Enasarco (42.50) and the withholding (57.50)
// taken off what is paid: the total is before both, once each.
TEST(EditorSummaryTest, AContributionTakenOffTheTotalIsAddedBackOnce) {
  documents::Rec_TestFatt2v h;
  h.TOT_IMPONIBILE = h.TotaleMerce = 500;
  h.TotaleContrb = 42.5;
  // The minus sign of the percentage marks a contribution taken off, while its amount in
  // TotaleContrb stays positive: 8.5% of 500 is 42.50. Nothing is added to the taxable amount, so
  // there is no "Sommano".
  h.PercContrb3 = -8.5;
  h.IvaContrb3 = 22;
  h.TOT_IMPOSTA = 110;
  h.TotaleRitAcc = 57.5;
  h.PercRitAcc = 23;
  // 500 + 110 - 42.50 - 57.50 = 510. The total shown has to add both deductions back: 510 + 57.50
  // + 42.50 = 610. Adding the contribution twice would give 652.50.
  h.TOT_FATTURA = 510;
  const auto rows = entry::ComputeEditorSummary(h, {110, 0, 0, 0}, {}, {12, 14});
  EXPECT_EQ(RowNamed(rows, "Label_RiepImponibile").value, QStringLiteral("500,00"));
  EXPECT_FALSE(RowNamed(rows, "Label_RiepSommano").visible);
  EXPECT_EQ(RowNamed(rows, "Label_RiepTotale").value, QStringLiteral("610,00"));
  EXPECT_EQ(RowNamed(rows, "Label_RiepDaPagare").value, QStringLiteral("510,00"));
  EXPECT_TRUE(RowNamed(rows, "Label_RiepDaPagare").visible);
  // Without a withholding of the agent's own the amount to pay still differs from the total.
  h.TotaleRitAcc = 0;
  // 500 + 110 - 42.50 = 567.50. The contribution is now the one difference from the total of 610,
  // and it is enough to keep the amount to pay visible.
  h.TOT_FATTURA = 567.5;
  const auto alone = entry::ComputeEditorSummary(h, {110, 0, 0, 0}, {}, {12, 14});
  EXPECT_EQ(RowNamed(alone, "Label_RiepTotale").value, QStringLiteral("610,00"));
  EXPECT_TRUE(RowNamed(alone, "Label_RiepDaPagare").visible);
}

// Checks the helpers that take plain values and need no open document, hence no fixture.
TEST(RowInfoHelpersTest, NotePackagesVatSideAndSuppliers) {
  struct NoteCase {
    QString code, notes, kind, last;
    bool due;
  };
  // A note is due when the row has a code other than the last one alerted and the letter after
  // "§#" suits the document kind. "F" suits kind "F", "d" does not, and "t" is accepted for "O"
  // too. The letter may be small. With an empty code even "T" gives no alert.
  const NoteCase notes[] = {
      {QStringLiteral("TRP-18"), QStringLiteral("§#F Garanzia"), QStringLiteral("F"), QString(), true},
      {QStringLiteral("TRP-18"), QStringLiteral("§#F Garanzia"), QStringLiteral("F"), QStringLiteral("TRP-18"), false},
      {QStringLiteral("TRP-18"), QStringLiteral("§#d solo DdT"), QStringLiteral("F"), QString(), false},
      {QStringLiteral("TRP-18"), QStringLiteral("§#t sempre"), QStringLiteral("O"), QString(), true},
      {QString(), QStringLiteral("§#T"), QStringLiteral("F"), QString(), false},
  };
  for (const NoteCase& c : notes)
    EXPECT_EQ(entry::ArticleNoteAlertDue(c.code, c.notes, c.kind, c.last), c.due) << c.notes.toStdString();

  // The flag chooses the leading word, "Colli" or "Consegnato"; the rest is the caption and the
  // number of pieces as passed in.
  EXPECT_EQ(
      entry::PackagesLabelText(false, QStringLiteral("12"), QStringLiteral("Pezzi x Confezione"), QStringLiteral("6")),
      QStringLiteral("Colli 12   Pezzi x Confezione: 6"));
  EXPECT_EQ(entry::PackagesLabelText(true, QStringLiteral("3"), QStringLiteral("Pezzi"), QStringLiteral("1")),
            QStringLiteral("Consegnato 3   Pezzi: 1"));

  // Sales prices without VAT: 4 pieces for 100 are 30.50 each and 122 with 22% VAT.
  entry::VatSideFigures f = entry::OtherVatSide(false, true, 100, 4, 1.22);
  // The first flag chooses between cost and price in the captions, the second says that the amount
  // passed in is without VAT. The captions name the opposite side, the one that was worked out.
  EXPECT_EQ(f.priceCaption, QStringLiteral("Prezzo IVA compresa"));
  EXPECT_EQ(f.amountCaption, QStringLiteral("Importo IVA compresa"));
  EXPECT_NEAR(f.price, 30.5, 1e-9);
  EXPECT_NEAR(f.amount, 122, 1e-9);
  // Purchase costs with VAT: 2 pieces for 122 are 50 each before VAT.
  f = entry::OtherVatSide(true, false, 122, 2, 1.22);
  // Here the rate is divided out: 122 / 1.22 = 100 for the row, and 100 / 2 = 50 a piece.
  EXPECT_EQ(f.priceCaption, QStringLiteral("Costo IVA esclusa"));
  EXPECT_NEAR(f.price, 50, 1e-9);
  EXPECT_NEAR(f.amount, 100, 1e-9);
  f = entry::OtherVatSide(false, true, 100, 0, 1.22);  // no quantity: no unit price, never a division by zero
  EXPECT_EQ(f.price, 0);

  // The caller decides what fits. With a limit of 18 characters the text is cut to 15,
  // "Utensileria Emi", because the three dots count as well.
  const auto within18 = [](const QString& t) { return t.size() <= 18; };
  EXPECT_EQ(entry::ShortenSuppliers(QStringLiteral("Utensileria Emiliana S.p.A. - Ferramenta Nord"), within18),
            QStringLiteral("Utensileria Emi..."));
  EXPECT_EQ(entry::ShortenSuppliers(QStringLiteral("Utensileria"), within18), QStringLiteral("Utensileria"));
}

// Gives the tests an articles archive with two articles: one with a note, a stock of 500 and
// packages of 6, the other with a stock of 18 and neither note nor package size. The maps are
// keyed by field number, and the tests' expected figures rest on these values.
class RowInfoDisplayTest : public LineEditorTest {
 protected:
  void SetUp() override {
    LineEditorTest::SetUp();
    documents::DocHeader().TipoDocForn2 = 11;
    const QList<QMap<int, QString>> articles = {
        {{1, QStringLiteral("VTI-4x40")},
         {3, QStringLiteral("Viti autofilettanti 4x40")},
         {22, QStringLiteral("500")},
         {42, QStringLiteral("6")},
         {55, QStringLiteral("§#F Vendere solo a confezioni intere")}},
        {{1, QStringLiteral("SIL-TR")}, {3, QStringLiteral("Silicone trasparente")}, {22, QStringLiteral("18")}},
    };
    storage::PArchivio a = writeParties(storage::AArticoli78, articles);
    a->DAT.TpVisMessNote = 2;  // the note as a message
    // This state is shared by the whole program, so it is emptied to keep one test's document from
    // influencing the next.
    entry::RowInfoDocument() = {};
  }
  // The cursor is set first because the request carries no row: the information shown is that of
  // the cursor's row. Totals are left out; the instalments test asks for them itself.
  static void showRow(int row) {
    entry::LineGridEdit().CursorRow = row;
    entry::LineGridEdit().CursorColumn = entry::EditorColumnOf(entry::kFieldQuantity);
    entry::ShowCurrentRowInfo(entry::RowInfoRequest::kWithoutTotals);
  }
  // Counts by words found in the note alone, so other messages do not disturb the figure. The
  // count runs over the whole test, which is why the expected numbers are 1, 2 and again 2.
  int noteMessages() {
    int n = 0;
    for (const QString& text : port.messageTexts()) n += text.contains(QStringLiteral("confezioni intere"));
    return n;
  }
};

TEST_F(RowInfoDisplayTest, ArticleNoteShownOnceUntilItsRowIsDeleted) {
  putRow(1, {{kFieldCode, QStringLiteral("VTI-4x40")}, {kFieldQuantity, QStringLiteral("12")}});
  putRow(2, {{kFieldCode, QStringLiteral("SIL-TR")}, {kFieldQuantity, QStringLiteral("2")}});
  showRow(1);
  showRow(2);
  showRow(1);
  EXPECT_EQ(noteMessages(), 1);  // shown once, not again when the row comes back
  // The row deleted is the second, which holds the other article; the note of the article in row 1
  // is due again all the same.
  entry::DeleteGridRow(entry::EditorLines(), 2);
  showRow(1);
  EXPECT_EQ(noteMessages(), 2);  // a deleted row forgets it
  use(2, 2026);                  // a transport document: "#F" is for invoices only
  documents::DocHeader().TipoDocForn2 = 11;
  // Emptied again for the new document, so that the silence that follows is owed to the document
  // kind and not to a note remembered as shown.
  entry::RowInfoDocument() = {};
  showRow(1);
  EXPECT_EQ(noteMessages(), 2);
}

// Stored instalments stand for the total first shown, whatever it is; an edit that changes the
// total makes them again; a document without them has them made at its first showing.
TEST_F(RowInfoDisplayTest, TheInstalmentsFollowATotalChangedByAnEdit) {
  // Stands in for the real schedule with one instalment of the whole total on a fixed date, so the
  // amount in the table tells which total it was made from.
  entry::LineEditorDeadlines().InstalmentDatesOf = [](int, int, int, int, double total) {
    return entry::InstalmentDates{1, core::FormatNumber(12, false, total), QStringLiteral("31/01/2027")};
  };
  documents::DocHeader().COPASC9 = 1;
  putRow(1, {{kFieldCode, QStringLiteral("SIL-TR")},
             {kFieldDescription, QStringLiteral("Silicone")},
             {kFieldQuantity, QStringLiteral("10")},
             {entry::kFieldPrice, QStringLiteral("5")},
             {entry::kFieldVat, QStringLiteral("22")}});
  // Shows row 1 with the totals, the request under which instalments are handled, and gives back
  // the deadline table as text: number, date and amount, each closed by a bar.
  const auto shownTotals = [] {
    entry::LineGridEdit().CursorRow = 1;
    entry::ShowCurrentRowInfo(entry::RowInfoRequest::kWithTotals);
    return entry::SaveDeadlineTable(entry::DeadlineGrid());
  };
  // The stored 60.00 differs on purpose from the row's real total, 10 x 5 plus 22% = 61.00. If the
  // instalments were made again at the first showing, the amount would give it away.
  entry::LoadDeadlineTable(QStringLiteral("1|31/01/2027|60,00|"), entry::DeadlineGrid());
  entry::RowInfoDocument().DeadlinesStored = true;
  EXPECT_EQ(shownTotals(), QStringLiteral("1|31/01/2027|60,00|")) << "shown as stored";
  // The total becomes 20 x 5 plus 22% = 122.00, unlike the one first shown, so the stored
  // instalment is replaced.
  putRow(1, {{kFieldQuantity, QStringLiteral("20")}});
  EXPECT_EQ(shownTotals(), QStringLiteral("1|31/01/2027|122,00|")) << "the quantity changed";
  entry::LoadDeadlineTable(QString(), entry::DeadlineGrid());
  // Clears DeadlinesStored along with the rest. The total is still 122.00, so the instalment
  // appears because none was stored and not because of an edit.
  entry::RowInfoDocument() = {};
  EXPECT_EQ(shownTotals(), QStringLiteral("1|31/01/2027|122,00|")) << "none stored";
}

TEST_F(RowInfoDisplayTest, PackagesFromTheQuantityAndThePiecesPerPackage) {
  documents::DocParams().DocPackagesMode = 2;
  putRow(1, {{kFieldCode, QStringLiteral("VTI-4x40")},
             {kFieldDescription, QStringLiteral("Viti")},
             {kFieldQuantity, QStringLiteral("14")}});
  showRow(1);
  // 14 pieces in packages of 6: two full packages and one more.
  EXPECT_EQ(core::TextToFloatDef0(cell(kFieldPackages, 1), 17), 3);
  // Beginning and end are checked apart: the 6 at the end is the article's pieces per package from
  // the archive.
  EXPECT_TRUE(entry::ShownRowInfo().packagesText.startsWith(QStringLiteral("Colli ")));
  EXPECT_TRUE(entry::ShownRowInfo().packagesText.endsWith(QStringLiteral(": 6")));
  // A packages cell already filled is left as typed.
  putRow(1, {{kFieldPackages, QStringLiteral("5")}});
  showRow(1);
  // The quantity is still 14, which would give 3 again; the typed 5 shows that a filled cell is
  // not worked out anew.
  EXPECT_EQ(cell(kFieldPackages, 1), QStringLiteral("5"));
}

// A packages cell that is no number is said, by the column's heading, and counts as nothing in
// the column's total.
TEST_F(RowInfoDisplayTest, APackagesCellThatIsNoNumberIsSaid) {
  putRow(1, {{kFieldCode, QStringLiteral("SIL-TR")},
             {kFieldDescription, QStringLiteral("Silicone")},
             {kFieldQuantity, QStringLiteral("12")},
             {kFieldPackages, QStringLiteral("due")}});
  putRow(2, {{kFieldCode, QStringLiteral("SIL-TR")},
             {kFieldDescription, QStringLiteral("Silicone")},
             {kFieldQuantity, QStringLiteral("6")},
             {kFieldPackages, QStringLiteral("3")}});
  // The cursor is on row 2, whose packages are a valid number. The complaint about row 1 therefore
  // comes from adding up the column.
  showRow(2);
  QStringList said;
  for (const core::BoxRequest& box : port.boxes())
    if (box.text.contains(QStringLiteral("Dati numerici errati"))) said << box.text;
  // Exactly one box is expected, although the text could be met by more than one step of the same
  // showing.
  ASSERT_EQ(said.size(), 1) << said.join(u'\n').toStdString();
  // The message gives the column's heading and, in brackets, the text as typed. The "Colli 3" that
  // follows is the column's total, nothing for "due" plus 3.
  EXPECT_TRUE(said[0].contains(QStringLiteral("Dati numerici errati -> Numero Colli [due]"))) << said[0].toStdString();
  EXPECT_TRUE(entry::ShownRowInfo().packagesText.startsWith(QStringLiteral("Colli 3 ")))
      << entry::ShownRowInfo().packagesText.toStdString();
}

TEST_F(RowInfoDisplayTest, LabelsFollowTheRowAndTheArchiveColours) {
  putRow(1, {{kFieldCode, QStringLiteral("SIL-TR")}, {kFieldQuantity, QStringLiteral("20")}});
  showRow(1);
  const entry::RowInfoView& v = entry::ShownRowInfo();
  EXPECT_EQ(v.remaining, QStringLiteral("-2 <<< "));  // 18 in stock, 20 sold
  const auto labels = entry::RowInfoLabelTexts(v);
  EXPECT_EQ(labels[QStringLiteral("Label_Restano")].background, entry::kShortStockColour);
  EXPECT_TRUE(labels[QStringLiteral("Label_Qta")].visible);
  EXPECT_FALSE(labels[QStringLiteral("Label_Info")].visible);    // no "Info" text
  EXPECT_FALSE(labels[QStringLiteral("Label_PrzEff")].visible);  // no discount

  storage::PArchivio a = storage::ArticlesArchive();
  // Field numbers start at 1. With every field's own colour at zero, the labels fall back on their
  // default colours, which are checked next.
  for (int f = 1; f <= a->Arita; ++f) a->DatiCampi[std::size_t(f)].Colore = 0;
  // The colours are written blue, green, red: 0xFF0000 is blue and 0x0000FF is red.
  QMap<QString, int> colours = entry::ApplyInfoLabelColours();
  EXPECT_EQ(colours[QStringLiteral("Label_InfoRicarico")], 0xFF00FF);  // fuchsia
  EXPECT_EQ(colours[QStringLiteral("Label_InfoCosto1")], 0x800000);    // navy
  EXPECT_EQ(colours[QStringLiteral("Label_InfoPrezzo3")], 0xFF0000);   // blue
  EXPECT_EQ(colours[QStringLiteral("Label_InfoInfo")], 0x0000FF);      // red, as on the first page
  EXPECT_EQ(colours[QStringLiteral("Cap_Label_InfoRicarico")], 0);     // captions black
  // The predefined number 15 is first turned into this archive's own field number, since the two
  // need not agree. That field's colour then wins over the fuchsia default.
  a->DatiCampi[std::size_t(storage::GetPredefinedFieldNumber(a, 15))].Colore = 0x00A000;
  colours = entry::ApplyInfoLabelColours();
  EXPECT_EQ(colours[QStringLiteral("Label_InfoRicarico")], 0x00A000);  // the field's own colour
}

}  // namespace
