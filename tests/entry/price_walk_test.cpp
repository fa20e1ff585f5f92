// A unit price from the text the user types into the line grid to the saved line and to the
// PrezzoUnitario of the electronic invoice: read once when the cell is left, rounded to the price
// format for the line and to eight decimals net of VAT for the file.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <optional>

#include "core/number_format_state.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_store.h"
#include "documents/line_pricing.h"
#include "editing_cycle_fixture.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/fatturapa_lines.h"
#include "einvoice/xml_writer_context.h"
#include "entry/amount_edit_mode.h"
#include "entry/line_formulas.h"
#include "entry/line_grid_articles.h"
#include "entry/line_grid_lines.h"
#include "line_grid_fixture.h"
#include "support/scripted_ui_port.h"

namespace {

using namespace entry;
using entry_testing::LineGridTest;

class PriceWalkTest : public LineGridTest {
 protected:
  void SetUp() override {
    LineGridTest::SetUp();
    writeClients();
    entry_testing::StartNewDocument(1, 1);
  }
  // One line typed into row 1: description, quantity 1, VAT 22 and the price text.
  static void typeLine(const QString& price) {
    type(kFieldDescription, 1, QStringLiteral("Trapano avvitatore 18V"));
    type(kFieldQuantity, 1, QStringLiteral("1"));
    type(kFieldVat, 1, QStringLiteral("22"));
    type(kFieldPrice, 1, price);
  }
  // The grid taken into the document, the document saved and read back: the first line's price.
  static double savedPrice() {
    EXPECT_TRUE(BuildLinesFromGrid(false));
    EXPECT_TRUE(documents::SaveCurrentDocument(true));
    documents::FreeDocumentLines();
    EXPECT_TRUE(documents::ReadCurrentDocument());
    const documents::ARTC* line = documents::Doc().CurrentDocLines;
    return line ? line->REC.PRZ : -1;
  }
  // PrezzoUnitario of the first saved line as the line writer writes it.
  static QString unitPriceElement() {
    const documents::Document written = documents::CurrentDocumentValue();
    einvoice::XmlWriterContext ctx;
    ctx.document = &written;
    ctx.params = &documents::DocParams();
    einvoice::WriteDocumentLine(ctx, *documents::Doc().CurrentDocLines, true);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<PrezzoUnitario>([^<]*)</PrezzoUnitario>")).match(ctx.text);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("(none)");
  }
};

TEST_F(PriceWalkTest, ATypedPriceFromTheCellToTheFile) {
  struct Case {
    const char* typed;
    const char* cell;       // the cell after it is left (sale prices: two decimals)
    double line;            // PRZ of the saved line
    const char* unitPrice;  // PrezzoUnitario
    bool vatIncluded = false;
  };
  const Case cases[] = {
      {"12,5", "12,50", 12.5, "12.50"}, {"12.5", "12,50", 12.5, "12.50"},       {"1,23456789", "1,23", 1.23, "1.23"},
      {"2,675", "2,68", 2.68, "2.68"},  {"-3,5", "-3,50", -3.5, "-3.50"},       {"", "", 0, "0.00"},
      {"10/3", "3,33", 3.33, "3.33"},   {"122", "122,00", 122, "100.00", true}, {"10", "10,00", 10, "8.19672131", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    core::SystemData().SalePricesIncludeVat = c.vatIncluded;
    documents::FreeDocumentLines();
    ClearEditorRows(EditorLines());
    typeLine(QString::fromUtf8(c.typed));
    EXPECT_EQ(cell(kFieldPrice, 1), QString::fromUtf8(c.cell));
    // Read once, when the cell was left: the row keeps the number the cell shows.
    ASSERT_TRUE(EditorLines().rowPrice(1).has_value());
    EXPECT_DOUBLE_EQ(*EditorLines().rowPrice(1), c.line);
    EXPECT_DOUBLE_EQ(savedPrice(), c.line);
    EXPECT_EQ(unitPriceElement(), QString::fromUtf8(c.unitPrice));
  }
}

TEST_F(PriceWalkTest, HiddenDecimalsKeptOrNotTheLineHoldsTheFigureShown) {
  // The option is what this test is about: with hidden decimals kept, the cell still shows two.
  core::NumberFormatGlobals().TruncateHiddenDecimals = false;
  typeLine(QStringLiteral("1,23456789"));
  EXPECT_EQ(cell(kFieldPrice, 1), QStringLiteral("1,23"));
  EXPECT_DOUBLE_EQ(savedPrice(), 1.23);
  EXPECT_EQ(unitPriceElement(), QStringLiteral("1.23"));
}

// A text that is no price is said once and refused: the cell keeps the price it held (none
// here), and the line is taken with no bad figure to report again.
TEST_F(PriceWalkTest, AnUnreadablePriceIsSaidAndRefused) {
  typeLine(QStringLiteral("dodici"));
  EXPECT_EQ(cell(kFieldPrice, 1).toStdString(), "");
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes().first().text.contains(QStringLiteral("Valore numerico errato (dodici)")))
      << port.boxes().first().text.toStdString();
  EXPECT_TRUE(BuildLinesFromGrid(false));
  EXPECT_DOUBLE_EQ(documents::Doc().CurrentDocLines->REC.PRZ, 0);
  EXPECT_EQ(port.boxes().size(), 1);
}

// A price too long for the file: the cell takes it with the warning about huge values; the
// number has more digits than the file's number format holds, which writes its error text (a
// value the schema check of the whole file refuses).
TEST_F(PriceWalkTest, APriceTooLongForTheFileIsWarnedAndNeverWrittenAsANumber) {
  typeLine(QStringLiteral("123456789012345678901234"));
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("Controllare i calcoli, valori numerici molto grandi")));
  EXPECT_DOUBLE_EQ(savedPrice(), 123456789012345678901234.0);
  EXPECT_EQ(unitPriceElement(), QStringLiteral("Errore..."));
}

TEST_F(PriceWalkTest, APriceWrittenIntoTheCellOtherwiseIsReadFromItsText) {
  typeLine(QStringLiteral("12,5"));
  ASSERT_TRUE(EditorLines().rowPrice(1).has_value());
  // An article's price, a paste or a formula writes the text: the number kept goes with it.
  EditorLines().setField(kFieldPrice, 1, QStringLiteral("7,25"));
  EXPECT_FALSE(EditorLines().rowPrice(1).has_value());
  EXPECT_DOUBLE_EQ(savedPrice(), 7.25);
}

// Every routine that writes a price text into the cell keeps its number beside it, read once as
// the line would read the text: the save takes the number kept.
TEST_F(PriceWalkTest, APriceWrittenByARoutineIsKeptAsTheNumberItsTextReads) {
  writeShopArticles();
  const int code = documents::GetPriceFormatCode();
  struct Writer {
    const char* name;
    std::function<void()> write;  // on row 1, a line of quantity 4 and VAT 22
    double price;
  };
  const Writer writers[] = {
      {"article's price",
       [] {
         EditorLines().setField(kFieldDescription, 1, QString());  // a row to fill from the article
         type(kFieldCode, 1, QStringLiteral("TRP-18"));
       },
       129.9},
      {"paste",
       [code] {
         EditorLines().setData(EditorLines().index(0, EditorColumnOf(kFieldPrice)), QStringLiteral("7.25"),
                               Qt::EditRole);
         KeepPastedRowPrices(EditorLines(), 1, code);
       },
       7.25},
      {"lire to euro",
       [code] {
         EditorLines().setField(kFieldPrice, 1, core::FormatNumber(code, true, 19362.7));
         ConvertRowPricesCurrency(EditorLines(), true);
       },
       10},
      {"formula",
       [code] {
         EditorLines().setField(kFieldCost, 1, QStringLiteral("10"));
         LineFormulaSettings s;
         s.quantityFormat = core::SystemData().QuantityFormat;
         s.priceFormat = code;
         s.amountFormat = documents::GetAmountFormatCode();
         s.usePriceFormula = true;
         s.priceFormula = QStringLiteral("$CS*1,3");
         bool error = false;
         RecalcRowFormulas(s, EditorLines(), 1, error);
       },
       13},
      {"info page", [] { SetRowPriceFromInfo(EditorLines(), 1, QStringLiteral("1,5")); }, 1.5},
      {"amount into price",
       [] {
         EditorLines().setField(kFieldAmount, 1, QStringLiteral("30"));
         ApplyEditedAmount(EditorLines(), 1, AmountEditMode::Price);
       },
       7.5},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    documents::FreeDocumentLines();
    ClearEditorRows(EditorLines());
    putRow(1, {{kFieldDescription, QStringLiteral("Trapano avvitatore 18V")},
               {kFieldQuantity, QStringLiteral("4")},
               {kFieldVat, QStringLiteral("22")}});
    w.write();
    ASSERT_TRUE(EditorLines().rowPrice(1).has_value()) << cell(kFieldPrice, 1).toStdString();
    EXPECT_DOUBLE_EQ(*EditorLines().rowPrice(1), w.price);
    EXPECT_DOUBLE_EQ(core::TextToFloatDef0(cell(kFieldPrice, 1), code), w.price);
    EXPECT_DOUBLE_EQ(savedPrice(), w.price);
  }
}

TEST_F(PriceWalkTest, AWrittenPriceTextThatCannotBeReadKeepsNoNumber) {
  EditorLines().setRowPriceText(1, QStringLiteral("dodici"), documents::GetPriceFormatCode());
  EXPECT_EQ(cell(kFieldPrice, 1), QStringLiteral("dodici"));
  EXPECT_FALSE(EditorLines().rowPrice(1).has_value());
}

TEST_F(PriceWalkTest, ADocumentShownInTheGridKeepsItsRoundedPrices) {
  documents::FreeDocumentLines();
  addLine({QStringLiteral("TRP-18"), QStringLiteral("Trapano"), 2, 129.904, 22});
  ShowDocumentLinesInGrid();
  EXPECT_EQ(cell(kFieldPrice, 1), QStringLiteral("129,90"));
  ASSERT_TRUE(EditorLines().rowPrice(1).has_value());
  EXPECT_DOUBLE_EQ(*EditorLines().rowPrice(1), 129.9);
  EXPECT_DOUBLE_EQ(savedPrice(), 129.9);
}

TEST(EInvoiceUnitPriceTest, NetOfVatWhenIncludedAndEightDecimals) {
  EXPECT_DOUBLE_EQ(einvoice::EInvoiceUnitPrice(10, 22, false), 10);
  EXPECT_DOUBLE_EQ(einvoice::EInvoiceUnitPrice(122, 22, true), 100);
  EXPECT_DOUBLE_EQ(einvoice::EInvoiceUnitPrice(10, 22, true), 8.19672131);
  EXPECT_DOUBLE_EQ(einvoice::EInvoiceUnitPrice(1.123456785, 22, false), 1.12345679);
}

}  // namespace
