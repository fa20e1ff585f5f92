// The layout editor's commands on the whole layout, on the model and on the grids.
#include "printing/layout_editor_commands.h"

#include "printing/default_layouts.h"
#include "support/data_folder_test.h"

using namespace printing;

namespace layout_editor_commands_test {

// Each test builds its own PdpLayoutState for the area commands, while the grid commands work on
// the shared LayoutEditor() state, which a test has to fill first.
class LayoutCommandsTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    ResetPdpLayout();
  }
  // Spans 0 to 999 on both axes with both ticked; a test then narrows the end to its sheet's size
  // or unticks an axis to see that axis left alone.
  static AreaCommand wholeSheet(AreaMode mode, int amountX, int amountY = 0) {
    return {.fromX = 0,
            .toX = 999,
            .fromY = 0,
            .toY = 999,
            .onX = true,
            .onY = true,
            .mode = mode,
            .amountX = amountX,
            .amountY = amountY};
  }
};

TEST_F(LayoutCommandsTest, ReducingAWholeA4LayoutByTenPercentShrinksSheetPlacesWidthsAndFonts) {
  PdpLayoutState l;
  l.SheetWidth = 210;
  l.SheetHeight = 297;
  l.LeftSpace = 10;
  l.HeaderFields[1] = {.Size1 = 10, .Lung1 = 50, .x1 = 20, .x2 = 0, .y1 = 40};
  l.Images[1] = {.Enabled = true, .X1 = 15, .X2 = 105};
  AreaCommand c = wholeSheet(AreaMode::Reduce, 10);
  // The area ends exactly at the sheet's width, and the sheet itself is expected to shrink along
  // with what lies on it.
  c.toX = 210;
  c.onY = false;
  ASSERT_TRUE(TransformLayoutArea(l, c));
  // Ten percent off leaves nine tenths: 210 becomes 189, the left space 10 becomes 9, x1 20
  // becomes 18 and the width 50 becomes 45. The font shrinks less, by the root of 0.9: 10 gives
  // about 9.49, kept as 9.
  EXPECT_EQ(l.SheetWidth, 189);
  EXPECT_EQ(l.LeftSpace, 9);
  EXPECT_DOUBLE_EQ(l.HeaderFields[1].x1, 18);
  EXPECT_DOUBLE_EQ(l.HeaderFields[1].Lung1, 45);
  EXPECT_EQ(l.HeaderFields[1].Size1, 9);  // the square root of 90
  EXPECT_DOUBLE_EQ(l.HeaderFields[1].x2, 0);
  EXPECT_DOUBLE_EQ(l.HeaderFields[1].y1, 40) << "Y not ticked";
  EXPECT_EQ(l.Images[1].X1, 14);  // 13.5 to the even neighbour
  EXPECT_EQ(l.SheetHeight, 297);
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Operazione terminata"));
}

TEST_F(LayoutCommandsTest, ReducingHeightsUsesThisLayoutsOwnPageHeight) {
  PdpLayoutState l;
  l.SheetWidth = 210;
  l.SheetHeight = 150;  // a half sheet, whatever layout was rendered before
  l.DetailStartY = 60;
  AreaCommand c = wholeSheet(AreaMode::Reduce, 10);
  c.toY = 150;
  c.onX = false;
  ASSERT_TRUE(TransformLayoutArea(l, c));
  // 150 and 60 lose a tenth, to 135 and 54; a height left over from another layout would give
  // other figures.
  EXPECT_EQ(l.SheetHeight, 135);
  EXPECT_EQ(l.DetailStartY, 54);
}

// The detail, name and article fields start with the same place, so the differing results come
// from the kind of field alone. Amounts are added here, not taken as percentages: x1 20 + 5 = 25,
// y1 3 + 2 = 5.
TEST_F(LayoutCommandsTest, MovingLeavesNamesAndArticlesWhereTheyWere) {
  PdpLayoutState l;
  l.DetailFields[2] = {.Lung1 = 30, .x1 = 20, .y1 = 3};
  l.NameFields[1] = {.Lung1 = 30, .x1 = 20, .y1 = 3};
  l.ArticleFields[1] = {.Lung1 = 30, .x1 = 20, .y1 = 3};
  l.Shapes[1] = {.Kind = 1, .X1 = 10, .X2 = 200, .Y1 = 0, .Y2 = 30};
  ASSERT_TRUE(TransformLayoutArea(l, wholeSheet(AreaMode::Move, 5, 2)));
  EXPECT_DOUBLE_EQ(l.DetailFields[2].x1, 25);
  EXPECT_DOUBLE_EQ(l.DetailFields[2].y1, 5);
  EXPECT_DOUBLE_EQ(l.NameFields[1].x1, 20);
  EXPECT_DOUBLE_EQ(l.ArticleFields[1].x1, 20);
  EXPECT_DOUBLE_EQ(l.Shapes[1].X1, 15);
  EXPECT_DOUBLE_EQ(l.Shapes[1].Y1, 0) << "a coordinate 0 stays 0";
  EXPECT_DOUBLE_EQ(l.Shapes[1].X2, 205);
}

TEST_F(LayoutCommandsTest, ClearingAnAreaWithOnlyTheBarcodePointLeavesThePlacement) {
  PdpLayoutState l;
  // The field's own point (20, 20) lies outside the area 140 to 160 and only its barcode point
  // (150, 150) inside, which must not be enough to clear it.
  const RecParDoc2 field{.Lung1 = 30, .x1 = 20, .y1 = 20, .xCodBar = 150, .yCodBar = 150, .hCodBar = 10};
  l.HeaderFields[2] = field;
  l.TotalFields[3] = {.Lung1 = 30, .x1 = 150, .y1 = 150};
  l.Shapes[2] = {.Kind = 1, .LineColour = 5, .Thickness = 2, .X1 = 145, .X2 = 160, .Y1 = 145, .Y2 = 160};
  const AreaCommand c{.fromX = 140, .toX = 160, .fromY = 140, .toY = 160, .mode = AreaMode::Clear};
  ASSERT_TRUE(TransformLayoutArea(l, c));
  EXPECT_TRUE(l.HeaderFields[2] == field);
  // The total's own point is inside, so the whole record goes back to its default values; the
  // shape, 145 to 160 both ways, loses its kind and has thickness 1, not 0.
  EXPECT_TRUE(l.TotalFields[3] == RecParDoc2{});
  EXPECT_EQ(l.Shapes[2].Kind, 0);
  EXPECT_EQ(l.Shapes[2].Thickness, 1);
}

TEST_F(LayoutCommandsTest, InconsistentAreaValuesChangeNothing) {
  PdpLayoutState l;
  l.HeaderFields[1] = {.Lung1 = 30, .x1 = 20, .y1 = 20};
  const PdpLayoutState before = l;
  // In turn: a right edge before the left (50 to 10), an area ending at 0, a bottom edge before
  // the top (10 to 5), and a reduction without an amount.
  const AreaCommand cases[] = {
      {.fromX = 50, .toX = 10, .mode = AreaMode::Move, .amountX = 5},
      {.toX = 0, .mode = AreaMode::Clear},
      {.fromY = 10, .toY = 5, .mode = AreaMode::Clear},
      {.mode = AreaMode::Reduce},  // no amount
  };
  for (const AreaCommand& c : cases) {
    EXPECT_FALSE(TransformLayoutArea(l, c));
    // Compared after each case, so a refused command may not leave even a partial change behind.
    EXPECT_TRUE(l == before);
  }
  ASSERT_FALSE(port.boxes().isEmpty());  // the same box is not repeated at once
  EXPECT_TRUE(port.boxes().first().text.contains(QStringLiteral("Valori impostati non corretti")));
}

TEST_F(LayoutCommandsTest, FontsAreEnlargedToTheEvenNeighbourAndGivenToTheDetail) {
  PdpLayoutState l;
  l.HeaderFields[1] = {.Cart1 = QStringLiteral("Times"), .Size1 = 9, .Size2 = 11, .Lung1 = 10};
  l.DetailFields[1] = {.Cart1 = QStringLiteral("Times"), .Size1 = 9, .Lung1 = 10};
  // From here the commands read and change the grids' cells, not l, so the assertions look at
  // cells.
  FillEditorGrids(l, LayoutEditor());
  LayoutEditorState& e = LayoutEditor();
  ScaleLayoutFonts(e, 50, true);
  // Half as much again makes 9 into 13.5 and 11 into 16.5; both ties go to the even number, 14 up
  // and 16 down. Row 2 has no size and stays empty.
  EXPECT_EQ(e.grid(EditorTab::Header).cell(1, 7), QStringLiteral("14"));
  EXPECT_EQ(e.grid(EditorTab::Header).cell(1, 16), QStringLiteral("16"));
  EXPECT_TRUE(e.grid(EditorTab::Header).cell(2, 7).isEmpty());
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Aumento dei caratteri effettuato"));

  AssignFontToAll(e, QStringLiteral("Arial"), false);
  EXPECT_EQ(e.grid(EditorTab::Detail).cell(1, 5), QStringLiteral("Arial"));
  EXPECT_TRUE(e.grid(EditorTab::Detail).cell(1, 14).isEmpty()) << "empty font cells stay empty";
  // With false the header keeps its font and the detail takes the new one; with true, below, the
  // header changes too.
  EXPECT_EQ(e.grid(EditorTab::Header).cell(1, 5), QStringLiteral("Times"));
  EXPECT_EQ(port.beeps(), 1);
  AssignFontToAll(e, QStringLiteral("Arial"), true);
  EXPECT_EQ(e.grid(EditorTab::Header).cell(1, 5), QStringLiteral("Arial"));
}

TEST_F(LayoutCommandsTest, TheCourtesyCopyTakesTheFirstFreeConstantRow) {
  PdpLayoutState l;
  // Only the text is set, without a place or width, so text alone is enough for a row to count as
  // taken and the copy goes to row 2.
  l.ConstantTexts[1] = QStringLiteral("Occupata");
  FillEditorGrids(l, LayoutEditor());
  ASSERT_TRUE(InsertCourtesyCopy(LayoutEditor()));
  const EditorGrid& g = LayoutEditor().grid(EditorTab::Constants);
  EXPECT_EQ(g.cell(2, 1), QStringLiteral("Copia di cortesia"));
  EXPECT_EQ(g.cell(2, 8), QStringLiteral("14079702"));
  EXPECT_EQ(g.cell(2, 9), QStringLiteral("2"));
}

TEST_F(LayoutCommandsTest, PictureDefaultsAndSheetFixesFollowTheDrawing) {
  PdpLayoutState l = DefaultLayout();
  l.SheetWidth = 210;
  l.SheetHeight = 294;
  // The default shapes are emptied so that the single frame below, 8 to 202 across and 5 to 290
  // down, decides where the pictures go.
  for (LayoutShape& s : l.Shapes) s = {};
  l.Shapes[1] = {.Kind = 1, .Thickness = 1, .X1 = 8, .X2 = 202, .Y1 = 5, .Y2 = 290};
  ApplyPictureDefault(l, PictureDefault::LogoRight);
  EXPECT_EQ(l.Images[1].FileName, QStringLiteral("Logo1.bmp"));
  // 105 is half the 210 sheet, and the right edge is the frame's 202; the whole-page picture then
  // takes all four edges of the frame.
  EXPECT_EQ(l.Images[1].X1, 105);
  EXPECT_EQ(l.Images[1].X2, 202);
  EXPECT_EQ(l.Images[1].Y2, 42);
  ApplyPictureDefault(l, PictureDefault::WholePage);
  EXPECT_EQ(l.Images[1].X1, 8);
  EXPECT_EQ(l.Images[1].X2, 202);
  EXPECT_EQ(l.Images[1].Y1, 5);
  EXPECT_EQ(l.Images[1].Y2, 290);
  EXPECT_FALSE(l.Images[1].CentreX);
  FixA4SheetHeight(l);
  EXPECT_EQ(l.SheetHeight, 297);
  EXPECT_EQ(l.TopSpace, 4);

  LayoutEditorState& e = LayoutEditor();
  // The drawing's extent is set by hand and differs from the frame's 8 to 202, which shows that
  // centring and separator go by these two values.
  e.SchemaMinX = 10;
  e.SchemaMaxX = 180;
  CentreDrawing(l, e);
  // The sum gives 21 / 2 = 10.5, kept as 10.
  EXPECT_EQ(l.LeftSpace, 10);  // (210 - 180 - 10 + 1) / 2
  ApplySeparatorDefaults(l, e);
  // The separator ends one unit inside the extent on both sides: 10 + 1 and 180 - 1.
  EXPECT_DOUBLE_EQ(l.SeparatorX1, 11);
  EXPECT_DOUBLE_EQ(l.SeparatorX2, 179);
  EXPECT_EQ(l.SeparatorColour, 0x808080);
  e.file = QStringLiteral("a/Fattura.Pdp");
  e.pdfTwin = QStringLiteral("a/Fattura_Pdf.Pdp");
  SwitchToPdfTwin(e);
  EXPECT_EQ(e.file, QStringLiteral("a/Fattura_Pdf.Pdp"));
}

}  // namespace layout_editor_commands_test
