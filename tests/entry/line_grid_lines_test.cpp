// The editor's grid and the current document's lines: rows into lines and back, the rows
// taken, and the amount typed by the user turned into a discount or a price.
#include "entry/line_grid_lines.h"

#include <gtest/gtest.h>

#include "core/system_data.h"
#include "core/tables_state.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "entry/line_editor_form_rules.h"
#include "entry/line_editor_setup.h"
#include "entry/line_grid_rows.h"
#include "line_editor_fixture.h"
#include "storage/archive_types.h"

namespace {

using namespace entry;
using entry_testing::LineEditorTest;

class LineGridLinesTest : public LineEditorTest {
 protected:
  static std::vector<documents::Rec_DettFatt2v> lines() {
    std::vector<documents::Rec_DettFatt2v> out;
    for (documents::ARTC* n = documents::Doc().CurrentDocLines; n; n = n->Pasucc) out.push_back(n->REC);
    return out;
  }
};

TEST_F(LineGridLinesTest, EveryFieldRoundTripsThroughTheGrid) {
  documents::ARTC* node = documents::NewDocumentLine();
  documents::Rec_DettFatt2v& l = node->REC;
  l.CODART = QStringLiteral("TRP-18");
  l.DSCR = QStringLiteral("Trapano avvitatore 18V");
  l.QTA1 = 2.5;
  l.SC1 = 10;
  l.SC2 = 5;
  l.SC_3 = 2;
  l.PRZ = 129.9;
  l.IVA3 = 22;
  l.UM3 = QStringLiteral("pz");
  l.Ncolli = 3;
  l.CstUlt = 81.25;
  for (int i = 1; i <= 6; ++i) l.ColAgg[i] = QStringLiteral("agg%1").arg(i);
  l.nRecDbase = 417;
  // What no column shows: the CONAI the line kept and its measures.
  l.Conai = {true, 0.055, 0.125, 2};
  l.Numero = 2;
  l.Larghezza = 1.2;
  l.Altezza3 = 0.8;
  l.Profondita = 0.45;
  documents::AppendDocumentLine(node);
  addLine({QStringLiteral("VTI-4x40"), QStringLiteral("Viti autofilettanti 4x40"), 12, 6.5, 4});
  documents::Doc().CurrentDocLines->Pasucc->REC.Profondita = 2.5;  // measures alone, no CONAI kept
  const std::vector<documents::Rec_DettFatt2v> before = lines();

  ShowDocumentLinesInGrid();
  EXPECT_EQ(cell(kFieldCode, 1), QStringLiteral("TRP-18"));
  EXPECT_EQ(cell(kFieldDiscount, 1), QStringLiteral("10+5+2"));
  EXPECT_FALSE(cell(kFieldAmount, 1).isEmpty());
  EXPECT_FALSE(EditorLines().cell(kBillColumn, 1).isEmpty());
  ASSERT_TRUE(BuildLinesFromGrid(false));
  EXPECT_EQ(lines(), before);

  ShowDocumentLinesInGrid();  // and back again, unchanged
  ASSERT_TRUE(BuildLinesFromGrid(false));
  EXPECT_EQ(lines(), before);
}

// A saved line's values that no column shows go with its row wherever the row is moved, sorted
// or shifted, while the row keeps its article (in capitals too); a row given another article, or
// emptied, keeps none of them, so its line takes that article's values as a new line does.
TEST_F(LineGridLinesTest, AStoredLinesHiddenValuesFollowItsRowWhileItKeepsItsArticle) {
  struct Kept {
    const char* code;
    documents::LineConai conai;
    double number;
  };
  const Kept kept[] = {
      {"pa-leg", {true, 0.009, 20, 3}, 4}, {"SA-CAR", {true, 0.055, 1, 2}, 0}, {"FI-EST", {true, 0.15, 0.5, 5}, 0}};
  for (const Kept& k : kept) {
    addLine({QString::fromLatin1(k.code), QStringLiteral("Imballo ") + QString::fromLatin1(k.code), 10, 1});
    documents::ARTC* last = documents::Doc().CurrentDocLines;
    while (last->Pasucc) last = last->Pasucc;
    last->REC.Conai = k.conai;
    last->REC.Numero = k.number;
  }
  ShowDocumentLinesInGrid();
  LineEditorGrid& grid = EditorLines();
  InsertGridRow(grid, 1);  // the lines move to rows 2 to 4
  SwapRowWithNeighbour(grid, true, 2);
  grid.setField(kFieldCode, 3, QStringLiteral("PA-LEG"));     // the upper-case option: the same article
  grid.setField(kFieldCode, 4, QStringLiteral("FI-EST-XL"));  // another article typed over
  ASSERT_TRUE(BuildLinesFromGrid(false));
  ASSERT_EQ(lines().size(), 4u);
  const std::vector<documents::Rec_DettFatt2v> l = lines();
  EXPECT_FALSE(l[0].Conai.kept);
  EXPECT_EQ(l[1].CODART, QStringLiteral("SA-CAR"));
  EXPECT_EQ(l[1].Conai, kept[1].conai);
  EXPECT_EQ(l[2].CODART, QStringLiteral("PA-LEG"));
  EXPECT_EQ(l[2].Conai, kept[0].conai);
  EXPECT_DOUBLE_EQ(l[2].Numero, 4);
  EXPECT_EQ(l[3].CODART, QStringLiteral("FI-EST-XL"));
  EXPECT_FALSE(l[3].Conai.kept);

  // Sorted by code: each keeps its own; a row emptied keeps nothing for the same code typed again.
  SortGridByDocumentKey(grid, 1);
  ASSERT_TRUE(BuildLinesFromGrid(false));
  QStringList codes;
  for (const documents::Rec_DettFatt2v& line : lines()) codes << line.CODART;
  ASSERT_EQ(codes, (QStringList{"", "FI-EST-XL", "PA-LEG", "SA-CAR"}));
  EXPECT_EQ(lines()[2].Conai, kept[0].conai);
  EXPECT_EQ(lines()[3].Conai, kept[1].conai);
  ClearLineGridRow(grid, 3);
  grid.setField(kFieldCode, 3, QStringLiteral("PA-LEG"));
  ASSERT_TRUE(BuildLinesFromGrid(false));
  EXPECT_FALSE(lines()[2].Conai.kept);
  EXPECT_DOUBLE_EQ(lines()[2].Numero, 0);
  EXPECT_EQ(lines()[3].Conai, kept[1].conai);
}

TEST_F(LineGridLinesTest, RowsTakenForTheLineList) {
  putRow(5, {{kFieldCode, QStringLiteral("GUA-L")}, {kFieldQuantity, QStringLiteral("10")}});
  ASSERT_TRUE(RebuildDocumentFromGrid());
  ASSERT_EQ(documents::CountDocumentLines(), 5);  // the blank rows above the last used one count
  EXPECT_EQ(lines()[4].CODART, QStringLiteral("GUA-L"));
  EXPECT_DOUBLE_EQ(lines()[4].QTA1, 10);

  putRow(2, {{kFieldCode, QStringLiteral(" \tSIL-TR\x01 ")}});
  EditorLines().setCell(kSelectionColumn, 2, QStringLiteral("X"));
  ASSERT_TRUE(BuildLinesFromGrid(true));
  ASSERT_EQ(documents::CountDocumentLines(), 1);  // only the marked row
  EXPECT_EQ(lines()[0].CODART, QStringLiteral("SIL-TR"));
  ASSERT_TRUE(BuildLinesFromGrid(false));
  EXPECT_EQ(documents::CountDocumentLines(), 5);

  // "Trasforma in maiuscolo codice e descrizione digitata" as the box stands: the grid's cells too.
  putRow(3, {{kFieldCode, QStringLiteral(" tas-8 ")}, {kFieldDescription, QStringLiteral("tassello\t8 mm ")}});
  LineEditorSetup().Controls[QStringLiteral("CheckBox_Maiusc")].checked = true;
  ASSERT_TRUE(BuildLinesFromGrid(false));
  EXPECT_EQ(lines()[2].CODART, QStringLiteral("TAS-8"));
  EXPECT_EQ(lines()[2].DSCR, QStringLiteral("TASSELLO8 MM"));
  EXPECT_EQ(cell(kFieldDescription, 3), QStringLiteral("TASSELLO8 MM"));
}

// With several warehouses (the option this case is about) a line that names no warehouse moves
// the active one, by the code the editor keeps (its index, plus 1000 when not active); a line that
// names one keeps it. "Riporta il N.doc. nella colonna ..." writes the number at every rebuild.
TEST_F(LineGridLinesTest, ALineWithoutAWarehouseTakesTheActiveOneAndEachRowTheDocumentsNumber) {
  core::Tables().MultiWarehouseEnabled = true;
  storage::ArticlesArchive()->DAT.NumMagazzini = 3;
  putRow(1, {{kFieldCode, QStringLiteral("CA-24K")}, {kFieldQuantity, QStringLiteral("1")}});
  putRow(2, {{kFieldCode, QStringLiteral("CL-12K")}, {kFieldCategory5, QStringLiteral("2-Magazzino B")}});
  const struct {
    int code;
    int first, second;  // the warehouses of the two lines
  } cases[] = {{0, 1, 2}, {2, 3, 2}, {1002, 0, 2}, {-1, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    LineEditorSetup().ActiveWarehouse = c.code;
    ASSERT_TRUE(BuildLinesFromGrid(false));
    EXPECT_EQ(lines()[0].CodProd3, c.first);
    EXPECT_EQ(lines()[1].CodProd3, c.second);
  }
  core::Tables().MultiWarehouseEnabled = false;
  LineEditorSetup().ActiveWarehouse = 0;
  ASSERT_TRUE(BuildLinesFromGrid(false));
  EXPECT_EQ(lines()[0].CodProd3, 0);

  documents::DocParams().DocNumberToColumn = true;
  documents::DocParams().DocNumberColumn = 3;
  documents::SetDocumentNumberText(QStringLiteral("47"));
  const QString number = documents::GetDocumentNumberText();
  ASSERT_FALSE(number.isEmpty());
  ASSERT_TRUE(BuildLinesFromGrid(false));
  EXPECT_EQ(lines()[0].ColAgg[3], number);
  EXPECT_EQ(lines()[1].ColAgg[3], number);
  EXPECT_EQ(cell(kFieldExtra1 + 2, 2), number);
}

TEST_F(LineGridLinesTest, AGiftLineShowsNoAmountThoughItsNodeHasOne) {
  core::SystemData().VatOnFreeGoods = true;
  documents::DocHeader().DAA = 2018;
  addLine({QStringLiteral("TRP-18"), QStringLiteral("Trapano avvitatore - Omaggio"), 1, 129.9});
  ShowDocumentLinesInGrid();
  EXPECT_EQ(cell(kFieldAmount, 1), QString());
  EXPECT_DOUBLE_EQ(documents::Doc().CurrentDocLines->Importo3, 129.9);
  core::SystemData().VatOnFreeGoods = false;
}

// Point-of-sale, reference and internal-note lines are text: at the rebuild their rows and lines
// keep the code, the description and the sixth additional column (a point-of-sale line its
// quantity and unit too, the quantity its location carries) and lose the price and discount
// typed into them.
TEST_F(LineGridLinesTest, SpecialLinesAreResetButForTheirTextAtTheRebuild) {
  const struct {
    const char* code;
    bool keepsQuantity;
  } cases[] = {{"PV.C.", true}, {"pv. d.12", true}, {"RF.N.", false}, {"NOTE_INT", false}, {"PV.X.", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const bool special = QLatin1String(c.code) != QLatin1String("PV.X.");
    putRow(1, {{kFieldCode, QStringLiteral("TRP-18")},
               {kFieldQuantity, QStringLiteral("2")},
               {kFieldPrice, QStringLiteral("10")}});
    putRow(2, {{kFieldCode, QString::fromLatin1(c.code)},
               {kFieldDescription, QStringLiteral("8001234|Negozio centro")},
               {kFieldQuantity, QStringLiteral("4")},
               {kFieldPrice, QStringLiteral("25")},
               {kFieldDiscount, QStringLiteral("10")},
               {kFieldUnit, QStringLiteral("PZ")},
               {kFieldExtra1, QStringLiteral("lotto")},
               {kFieldExtra1 + 5, QStringLiteral("//")}});
    ASSERT_TRUE(RebuildDocumentFromGrid());
    ASSERT_EQ(documents::CountDocumentLines(), 2);
    const documents::Rec_DettFatt2v l = lines()[1];
    EXPECT_EQ(l.CODART, QString::fromLatin1(c.code));
    EXPECT_EQ(l.DSCR, QStringLiteral("8001234|Negozio centro"));
    EXPECT_EQ(l.ColAgg[6], QStringLiteral("//"));
    EXPECT_DOUBLE_EQ(l.PRZ, special ? 0 : 25);
    EXPECT_DOUBLE_EQ(l.SC1, special ? 0 : 10);
    EXPECT_EQ(l.ColAgg[1], special ? QString() : QStringLiteral("lotto"));
    EXPECT_DOUBLE_EQ(l.QTA1, !special || c.keepsQuantity ? 4 : 0);
    EXPECT_EQ(l.UM3, !special || c.keepsQuantity ? QStringLiteral("PZ") : QString());
    EXPECT_EQ(cell(kFieldPrice, 2).isEmpty(), special);  // the grid shows what was kept
    EXPECT_EQ(cell(kFieldDiscount, 2).isEmpty(), special);
    EXPECT_DOUBLE_EQ(lines()[0].PRZ, 10);  // the article line untouched
    EXPECT_DOUBLE_EQ(lines()[0].QTA1, 2);
  }
}

TEST_F(LineGridLinesTest, ABadNumberIsReportedAndTheOtherRowsKept) {
  putRow(1, {{kFieldCode, QStringLiteral("A")}, {kFieldQuantity, QStringLiteral("tre")}});
  putRow(2, {{kFieldCode, QStringLiteral("B")}, {kFieldQuantity, QStringLiteral("4")}});
  EXPECT_FALSE(BuildLinesFromGrid(false));
  ASSERT_EQ(documents::CountDocumentLines(), 2);
  EXPECT_DOUBLE_EQ(lines()[1].QTA1, 4);
}

TEST_F(LineGridLinesTest, EditedAmountByMode) {
  struct Case {
    AmountEditMode mode;
    QString quantity, price, discount, amount;
    QString wantPrice, wantDiscount;
  };
  using enum AmountEditMode;
  const Case cases[] = {
      {None, "2", "100", "", "150", "100", ""},
      {Price, "2", "100", "", "150", "75", ""},
      {Price, "0", "100", "", "150", "100", ""},  // no divisor: the price is kept
      {SingleDiscount, "2", "100", "", "150", "100", "25"},
      {ChainedDiscounts, "2", "100", "", "171", "100", "10+5"},
      {ChainedDiscounts, "0", "100", "10", "50", "100", ""},  // no divisor: no discount
      {SingleDiscount, "2", "100", "10", "200", "100", ""},   // the full amount: no discount
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    putRow(1, {{kFieldCode, QStringLiteral("X")},
               {kFieldQuantity, c.quantity},
               {kFieldPrice, c.price},
               {kFieldDiscount, c.discount},
               {kFieldAmount, c.amount}});
    ApplyEditedAmount(EditorLines(), 1, c.mode);
    EXPECT_DOUBLE_EQ(cell(kFieldPrice, 1).replace(',', '.').toDouble(), c.wantPrice.toDouble());
    EXPECT_EQ(cell(kFieldDiscount, 1), c.mode == None ? c.discount : c.wantDiscount);
  }
}

}  // namespace
