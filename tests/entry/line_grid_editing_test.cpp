// Typing in the line grid: the "+" ditto, the automatic VAT, the cells a key empties, the row
// recalculated when the user clicks away, and where Enter and Ctrl+Enter take the cursor.
#include <gtest/gtest.h>

#include "core/tables_state.h"
#include "documents/document_parameters.h"
#include "documents/long_description.h"
#include "entry/line_editor.h"
#include "entry/line_editor_totals.h"
#include "entry/line_grid_lines.h"
#include "line_grid_fixture.h"

namespace {

using namespace entry;
using entry_testing::LineGridTest;

class LineGridEditingTest : public LineGridTest {
 protected:
  static GridTarget enterFrom(int field, int row, EnterMove move = {}) {
    return EnterTarget(EditorLines(), EditorColumnOf(field), row, move);
  }
  static QString vat(double rate) { return number(core::Tables().VatRateFormat, rate); }
};

TEST_F(LineGridEditingTest, PlusCopiesTheCellAboveExceptOnTheFirstRow) {
  type(kFieldUnit, 1, QStringLiteral("+"));
  EXPECT_EQ(cell(kFieldUnit, 1), QStringLiteral("+"));
  putRow(2, {{kFieldUnit, QStringLiteral("kg")}});
  type(kFieldUnit, 3, QStringLiteral("+"));
  EXPECT_EQ(cell(kFieldUnit, 3), QStringLiteral("kg"));
  type(kFieldDescription, 4,
       QStringLiteral("\tNastro \x01"
                      "americano  "));
  EXPECT_EQ(cell(kFieldDescription, 4), QStringLiteral("Nastro americano"));
}

// Without cost access the cost cell holds the cost scrambled: a cost typed there is plain and
// goes in scrambled, so the line reads back the cost typed; a cell left untouched, or copied
// with "+", keeps the cost it holds.
TEST_F(LineGridEditingTest, ACostTypedIntoTheHiddenColumnReadsBackAsTyped) {
  EditorColumns().MayShowCosts = false;
  putRow(1, {{kFieldDescription, QStringLiteral("Trapano")}, {kFieldQuantity, QStringLiteral("2")}});
  type(kFieldCost, 1, QStringLiteral("81,25"));
  const QString cost = number(core::SystemData().PurchaseCostFormat, 81.25);
  const QString stored = cell(kFieldCost, 1);
  EXPECT_NE(stored, cost);
  EXPECT_EQ(CostCellText(stored, false), cost);
  bool error = false;
  EXPECT_DOUBLE_EQ(ReadGridLine(EditorLines(), 1, false, error).CstUlt, 81.25);
  EXPECT_FALSE(error);

  EnterGridCell(EditorLines(), EditorColumnOf(kFieldCost), 1);
  FinishCurrentCell(EditorLines(), {});
  FinishCurrentCell(EditorLines(), {});  // the cell entered forgotten: still not typed into
  EXPECT_EQ(cell(kFieldCost, 1), stored);
  putRow(2, {{kFieldDescription, QStringLiteral("Trapano")}, {kFieldQuantity, QStringLiteral("1")}});
  type(kFieldCost, 2, QStringLiteral("+"));
  EXPECT_EQ(cell(kFieldCost, 2), stored);

  EditorColumns().MayShowCosts = true;
  type(kFieldCost, 3, QStringLiteral("81,25"));
  EXPECT_EQ(cell(kFieldCost, 3), cost);
}

// A description typed longer than the kind's width is wrapped over rows of its own as it is left,
// unless "Apertura auto" of the long-description window is ticked (the window then opens while
// it is typed).
TEST_F(LineGridEditingTest, ADescriptionTypedTooLongIsWrappedOverTheRowsBelow) {
  documents::DocParams().DocLongDescriptionWidth = 60;
  const QString text = QString(200, QLatin1Char('x'));
  for (const bool autoOpen : {false, true}) {
    SCOPED_TRACE(autoOpen);
    ClearEditorRows(EditorLines());
    putRow(2, {{kFieldCode, QStringLiteral("VTI")}, {kFieldDescription, QStringLiteral("Viti")}});
    documents::LongDescription().AutoOpenLongDescription = autoOpen;
    type(kFieldDescription, 1, text);
    if (autoOpen) {
      EXPECT_EQ(cell(kFieldDescription, 1), text);
      EXPECT_EQ(cell(kFieldCode, 2), QStringLiteral("VTI"));
    } else {
      EXPECT_EQ((QStringList{cell(kFieldDescription, 1), cell(kFieldDescription, 2), cell(kFieldDescription, 3),
                             cell(kFieldDescription, 4)}),
                (QStringList{text.left(60), text.left(60), text.left(60), text.left(20)}));
      EXPECT_EQ(cell(kFieldCode, 5), QStringLiteral("VTI"));
    }
  }
  // A long description only passed over (an imported one) stays in its row.
  documents::LongDescription().AutoOpenLongDescription = false;
  ClearEditorRows(EditorLines());
  putRow(1, {{kFieldDescription, text}});
  EnterGridCell(EditorLines(), EditorColumnOf(kFieldDescription), 1);
  FinishCurrentCell(EditorLines(), {});
  EXPECT_EQ(cell(kFieldDescription, 1), text);
  EXPECT_TRUE(cell(kFieldDescription, 2).isEmpty());
}

TEST_F(LineGridEditingTest, AutomaticVatFillsOnlyABlankCell) {
  putRow(1, {{kFieldDescription, QStringLiteral("Nastro americano")}});
  type(kFieldQuantity, 1, QStringLiteral("4"), {.vatBox = false});
  EXPECT_TRUE(cell(kFieldVat, 1).isEmpty());
  type(kFieldQuantity, 1, QStringLiteral("4"));
  EXPECT_EQ(cell(kFieldVat, 1), vat(core::SystemData().DefaultVatRate));
  LineEditorSetup().DocumentVatRate = 10;
  putRow(2, {{kFieldDescription, QStringLiteral("Colla")}, {kFieldVat, QStringLiteral("4")}});
  type(kFieldQuantity, 2, QStringLiteral("1"));
  EXPECT_EQ(cell(kFieldVat, 2), QStringLiteral("4"));
  putRow(3, {{kFieldDescription, QStringLiteral("Colla")}});
  type(kFieldQuantity, 3, QStringLiteral("1"));
  EXPECT_EQ(cell(kFieldVat, 3), vat(10));
}

// A VAT cell is normalised with the VAT-rate format; a text that cannot be read as a VAT value
// (a nature code typed as "N3.2") gives one message and the cell goes back to the value it had,
// so the line keeps counting at its rate and never as exempt.
TEST_F(LineGridEditingTest, AnUnreadableVatGivesOneMessageAndTheCellGoesBack) {
  putRow(1, {{kFieldDescription, QStringLiteral("Trapano")},
             {kFieldQuantity, QStringLiteral("2")},
             {kFieldPrice, QStringLiteral("50")},
             {kFieldVat, vat(22)}});
  putRow(2, {{kFieldDescription, QStringLiteral("Guanti")},
             {kFieldQuantity, QStringLiteral("1")},
             {kFieldPrice, QStringLiteral("10")}});
  struct Case {
    int row;
    const char* typed;
    QString kept;
    int messages;
  } cases[] = {{1, "4", vat(4), 0}, {1, "N3.2", vat(4), 1}, {1, "22", vat(22), 0}, {2, "N2.1", QString(), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const int before = int(port.messageTexts().size());
    type(kFieldVat, c.row, QString::fromUtf8(c.typed), {.vatBox = false});
    EXPECT_EQ(cell(kFieldVat, c.row), c.kept);
    RefreshGridTotals();
    EXPECT_EQ(int(port.messageTexts().size()) - before, c.messages) << port.messageTexts().join(u'|').toStdString();
  }
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("N2.1")));
  EXPECT_NEAR(GridTotals().GridTaxable, 100, 1e-9);
  EXPECT_NEAR(GridTotals().GridVat, 22, 1e-9);
  EXPECT_NEAR(GridTotals().GridExempt, 10, 1e-9);  // the blank VAT of row 2, as before the typing
  // Put there by other means (a paste), it is reported with the totals and left out of them.
  putRow(3, {{kFieldDescription, QStringLiteral("Colla")},
             {kFieldQuantity, QStringLiteral("1")},
             {kFieldPrice, QStringLiteral("7")},
             {kFieldVat, QStringLiteral("N2.2")}});
  const int before = int(port.messageTexts().size());
  RefreshGridTotals();
  EXPECT_EQ(int(port.messageTexts().size()) - before, 1);
  EXPECT_NEAR(GridTotals().GridExempt, 10, 1e-9);
}

TEST_F(LineGridEditingTest, AKeyEmptiesTheCellItMakesStale) {
  struct Case {
    int mode;
    int typedIn;
    int emptied;
    bool expectEmpty;
  } cases[] = {{1, kFieldQuantity, kFieldPackages, true},
               {3, kFieldQuantity, kFieldPackages, true},
               {0, kFieldQuantity, kFieldPackages, false},
               {4, kFieldPackages, kFieldQuantity, true},
               {4, kFieldQuantity, kFieldPackages, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    documents::DocParams().DocPackagesMode = c.mode;
    putRow(1, {{kFieldQuantity, QStringLiteral("6")}, {kFieldPackages, QStringLiteral("2")}});
    ClearCellsForTypedKey(EditorLines(), EditorColumnOf(c.typedIn), 1);
    EXPECT_EQ(cell(c.emptied, 1).isEmpty(), c.expectEmpty);
  }
}

TEST_F(LineGridEditingTest, ClickingAwayRecalculatesTheRowLeft) {
  putRow(1, {{kFieldDescription, QStringLiteral("Guanti")},
             {kFieldQuantity, QStringLiteral("10")},
             {kFieldPrice, QStringLiteral("3")},
             {kFieldVat, QStringLiteral("22")}});
  EnterGridCell(EditorLines(), EditorColumnOf(kFieldQuantity), 1);
  EditorLines().setField(kFieldQuantity, 1, QStringLiteral("4"));
  EditorLines().setField(kFieldAmount, 1, QString());
  TrackEditedCell(EditorLines(), EditorColumnOf(kFieldCode), 5, {});
  EXPECT_EQ(cell(kFieldAmount, 1), number(core::SystemData().AmountFormat, 12));
  EXPECT_EQ(LineGridEdit().EditedCell.row, 5);
  EXPECT_TRUE(HeaderEditor().DocumentModified);
}

TEST_F(LineGridEditingTest, EnterMovesByTheStopColumn) {
  const int code = EditorColumnOf(kFieldCode);
  struct Case {
    int stop;
    int field;
    int row;
    EnterMove move;
    int column;
    int toRow;
    bool beep;
  } cases[] = {
      {EditorColumnOf(kFieldQuantity), kFieldQuantity, 2, {}, code, 3, false},  // "Quantità": next row's code
      {EditorColumnOf(kFieldQuantity), kFieldDescription, 2, {}, EditorColumnOf(kFieldQuantity), 2, false},
      {code, kFieldCode, 2, {}, code, 3, true},            // "Codice": every Enter beeps
      {6, kFieldCode, 1, {.ctrl = true}, code, 1, false},  // first column of row 1
      {6, kFieldQuantity, 4, {.ctrl = true}, EditorColumnOf(kFieldDescription), 4, false},
      {6, kFieldCode, 4, {.ctrl = true}, 6, 3, false},
      {40, kFieldCode, 4, {.ctrl = true}, kSelectionColumn, 3, false},
      {code, kFieldCode, 2, {.keypad = true}, code, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stop " << c.stop << " field " << c.field);
    LineGridEdit().EnterStopColumn = c.stop;
    const GridTarget t = enterFrom(c.field, c.row, c.move);
    EXPECT_EQ(t.column, c.column);
    EXPECT_EQ(t.row, c.toRow);
    EXPECT_EQ(t.beep, c.beep);
  }
  // The last row stays the last.
  LineGridEdit().EnterStopColumn = 1;
  EXPECT_EQ(enterFrom(kFieldCode, EditorLines().programRowCount() - 1).row, EditorLines().programRowCount() - 1);
}

TEST_F(LineGridEditingTest, AfterPlacingFromASearchEnterSkipsTheDescription) {
  LineGridEdit().EnterStopColumn = 6;
  putRow(2, {{kFieldCode, QStringLiteral("TRP-18")}});
  LineGridEdit().CodeEntryState = 2;
  EXPECT_EQ(enterFrom(kFieldCode, 2).column, EditorColumnOf(kFieldQuantity));
  LineGridEdit().CodeEntryState = 1;
  EXPECT_EQ(enterFrom(kFieldCode, 2).column, EditorColumnOf(kFieldDescription));
}

TEST_F(LineGridEditingTest, WithoutAStopColumnTheGridsOwnEnterApplies) {
  LineGridEdit().EnterStopColumn = 0;
  EXPECT_FALSE(PressEnterInGrid(EditorLines(), {}, {}));
}

}  // namespace

namespace {

using namespace entry;
using entry_testing::LineGridTest;

using LineGridKeypadTest = LineGridTest;

TEST_F(LineGridKeypadTest, InvioGoesToTheNextFreeRowInTouchMode) {
  LineGridEdit().EnterStopColumn = EditorColumnOf(kFieldQuantity);
  putRow(1, {{kFieldCode, QStringLiteral("A")}, {kFieldDescription, QStringLiteral("Vite")}});
  putRow(2, {{kFieldDescription, QStringLiteral("Dado")}});
  ClickGridCell(EditorLines(), EditorColumnOf(kFieldQuantity), 1, {});
  EXPECT_TRUE(LineGridEdit().ReplaceOnNextKey);
  EditorLines().setField(kFieldQuantity, 1, QStringLiteral("7"));
  LineGridEdit().TouchMode = true;
  EnterOnTouchKeyboard(EditorLines(), {});
  EXPECT_EQ(cell(kFieldQuantity, 1), quantity(7));
  EXPECT_EQ(LineGridEdit().CursorRow, 3);
  EXPECT_EQ(LineGridEdit().CursorColumn, EditorColumnOf(kFieldCode));
  ClickGridCell(EditorLines(), EditorColumnOf(kFieldDescription), 2, {});
  EXPECT_FALSE(LineGridEdit().ReplaceOnNextKey);
}

TEST_F(LineGridKeypadTest, ValuesFilledDownTheColumnAndZeroQuantitiesDropped) {
  for (int r = 1; r <= 3; ++r)
    putRow(r, {{kFieldCode, QStringLiteral("A%1").arg(r)}, {kFieldDescription, QStringLiteral("Articolo")}});
  EXPECT_EQ(FillColumnDown(EditorLines(), EditorColumnOf(kFieldQuantity), 1, QStringLiteral("2|0|5|9|"), true, {}), 4);
  EXPECT_EQ(cell(kFieldCode, 2), QStringLiteral("A3"));
  EXPECT_EQ(cell(kFieldQuantity, 2), quantity(5));
  EXPECT_EQ(EditorLines().lastFilledRow(), 2);
}

}  // namespace
