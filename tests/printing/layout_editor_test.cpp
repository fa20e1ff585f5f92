// The layout editor's grids and their row and cell commands, without a window.
#include "printing/layout_editor.h"

#include <QFileInfo>

#include "core/folder_checks.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "layout_editor_fixture.h"
#include "printing/default_layouts.h"
#include "printing/layout_field_texts.h"
#include "printing/layout_questions.h"
#include "printing/pdp_layout_file.h"
#include "printing/printing_services.h"
#include "support/data_folder_test.h"

using namespace printing;

namespace layout_editor_test {

// Drives the layout editor's commands on its in-memory grids. A test puts text into cells, names
// the active tab and row in the shared LayoutEditor state, runs a command and reads the cells
// back. Copied rows travel through a file in the exchange folder, and a layout goes from PdpLayout
// into the grids with FillEditorGrids and back with StoreEditorGrids. Tab widths, the search for a
// field under a point and the full edit through EditPdpLayout are checked here as well.
class LayoutEditorTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    ResetPdpLayout();
    FillEditorGrids(PdpLayout(), LayoutEditor());
  }
  static EditorGrid& grid(EditorTab tab) { return LayoutEditor().grid(tab); }
  // The row commands take no row as argument: they work on the active tab and row, which must
  // therefore be set before the call.
  static void activate(EditorTab tab, int row) {
    LayoutEditor().activeTab = tab;
    LayoutEditor().activeRow = row;
  }
};

TEST_F(LayoutEditorTest, ThreeCopiedHeaderRowsPastedOnRow59FillTwoRowsAndKeepTheirDatumNames) {
  // Rows 1 to 3 get 10, 20, 30 in L1 and 1, 2, 3 in X1, so a pasted row can be traced to its
  // source.
  for (int r = 1; r <= 3; ++r) {
    grid(EditorTab::Header).setCell(r, 2, QString::number(10 * r));  // L1
    grid(EditorTab::Header).setCell(r, 3, QString::number(r));       // X1
  }
  activate(EditorTab::Header, 1);
  // False starts the clipboard file afresh; true, in the loop below, adds a line to it.
  ASSERT_TRUE(CopyLayoutRowToClipboard(LayoutEditor(), false));
  for (int r = 2; r <= 3; ++r) {
    activate(EditorTab::Header, r);
    ASSERT_TRUE(CopyLayoutRowToClipboard(LayoutEditor(), true));
  }
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(core::GetExchangeFolderFile(QStringLiteral("AppModPdp.tmp")), lines));
  ASSERT_EQ(lines.size(), 3);
  // 25 separators part 26 fields, one for each column from 0 to 25.
  EXPECT_EQ(lines.first().count(u'|'), 25);

  // Row 0 holds the titles, so 61 rows end at row 60. Pasting at 59 leaves room for two lines; the
  // third is dropped and the grid does not grow.
  activate(EditorTab::Header, 59);
  ASSERT_TRUE(PasteLayoutRowsFromClipboard(LayoutEditor()));
  const EditorGrid& g = grid(EditorTab::Header);
  EXPECT_EQ(g.rowCount(), 61);
  EXPECT_EQ(g.cell(59, 2), QStringLiteral("10"));
  EXPECT_EQ(g.cell(60, 2), QStringLiteral("20"));
  EXPECT_EQ(g.cell(60, 3), QStringLiteral("2"));
  // On the header grid column 1 names the datum printed by that row. It belongs to the row and is
  // not overwritten by the pasted line.
  EXPECT_EQ(g.cell(59, 1), HeaderCaption(LayoutEditor().kind, 59));
  EXPECT_EQ(g.cell(60, 1), HeaderCaption(LayoutEditor().kind, 60));
  EXPECT_EQ(LayoutEditor().activeRow, 59);
}

TEST_F(LayoutEditorTest, AConstantLinePastedOnTheHeaderKeepsTheHeaderDatumAndTakesTheValuesFromL1) {
  EditorGrid& constants = grid(EditorTab::Constants);
  // The text holds the very character that separates the fields in the clipboard file. Left as it
  // is, it would push the values after it one column to the right.
  constants.setCell(1, 1, QStringLiteral("Grazie | arrivederci"));
  constants.setCell(1, 2, QStringLiteral("50"));
  constants.setCell(1, 3, QStringLiteral("12,5"));
  // Column 25 is the last one, so finding "fine" there after the paste shows that no field has
  // shifted on the way.
  constants.setCell(1, 25, QStringLiteral("fine"));
  activate(EditorTab::Constants, 1);
  ASSERT_TRUE(CopyLayoutRowToClipboard(LayoutEditor(), false));
  activate(EditorTab::Header, 4);
  ASSERT_TRUE(PasteLayoutRowsFromClipboard(LayoutEditor()));
  const EditorGrid& header = grid(EditorTab::Header);
  EXPECT_EQ(header.cell(4, 1), HeaderCaption(LayoutEditor().kind, 4));
  EXPECT_EQ(header.cell(4, 2), QStringLiteral("50"));
  EXPECT_EQ(header.cell(4, 3), QStringLiteral("12,5"));
  EXPECT_EQ(header.cell(4, 25), QStringLiteral("fine"));

  // On the constants the text comes along, the "|" of the text made a blank, and the row
  // holding something moves down first.
  constants.setCell(2, 1, QStringLiteral("Altro"));
  activate(EditorTab::Constants, 2);
  // The same clipboard file is pasted a second time: pasting does not use it up.
  ASSERT_TRUE(PasteLayoutRowsFromClipboard(LayoutEditor()));
  EXPECT_EQ(constants.cell(2, 1), QStringLiteral("Grazie   arrivederci"));
  EXPECT_EQ(constants.cell(3, 1), QStringLiteral("Altro"));
}

// No copy has run in this test, so the exchange file is not there. The paste answers false and
// leaves the grid as it was.
TEST_F(LayoutEditorTest, NothingIsPastedFromAMissingClipboardFile) {
  activate(EditorTab::Header, 1);
  EXPECT_FALSE(PasteLayoutRowsFromClipboard(LayoutEditor()));
  EXPECT_TRUE(grid(EditorTab::Header).cell(1, 2).isEmpty());
}

TEST_F(LayoutEditorTest, EnterReformatsTheNumbersAndAPlusCopiesTheCellAbove) {
  activate(EditorTab::Header, 2);
  grid(EditorTab::Header).setCell(1, 3, QStringLiteral("12,5"));
  struct Case {
    int row;
    int column;
    QString typed;
    QString out;
  };
  // The columns differ in how they treat what is typed. Column 2 is numeric: " 7.5 " loses its
  // blanks and gets a decimal comma. Column 10 is a yes/no mark, "si" becoming "S". Column 24 is
  // text and is only trimmed. The "+" in row 2 fetches "12,5" from row 1 of the same column.
  const Case cases[] = {
      {2, 3, QStringLiteral("+"), QStringLiteral("12,5")},
      {2, 2, QStringLiteral(" 7.5 "), QStringLiteral("7,5")},
      {2, 10, QStringLiteral("si"), QStringLiteral("S")},
      {2, 24, QStringLiteral(" Euro "), QStringLiteral("Euro")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    EXPECT_EQ(EnteredLayoutCell(LayoutEditor(), c.row, c.column, c.typed), c.out);
  }
  // A text that is no number is reported and kept as typed.
  EXPECT_EQ(EnteredLayoutCell(LayoutEditor(), 2, 3, QStringLiteral("abc")), QStringLiteral("abc"));
  // last() must not be called on an empty list, hence the assertion that stops the test first.
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("Valore numerico errato (abc)")));
}

TEST_F(LayoutEditorTest, AShapeNotedVerticalCopiesX1IntoX2) {
  EditorGrid& shapes = grid(EditorTab::Shapes);
  shapes.setCell(1, 1, QStringLiteral("Linea verticale"));
  // A vertical line has the same X at both ends, so entering X1 in column 3 also concerns X2 in
  // column 5. Y1 in column 4 has no companion there, which is told by -1.
  EXPECT_EQ(ShapeCompanionColumn(shapes, 1, 3), 5);
  EXPECT_EQ(ShapeCompanionColumn(shapes, 1, 4), -1);
  // A horizontal line pairs Y1 with Y2 instead, columns 4 and 6. The note is recognised in
  // capitals too.
  shapes.setCell(2, 1, QStringLiteral("ORIZZONTALE"));
  EXPECT_EQ(ShapeCompanionColumn(shapes, 2, 4), 6);
}

TEST_F(LayoutEditorTest, TheTwinOfALayoutAndTheTabsOfEachUse) {
  // A name that already ends in the twin's suffix, in whatever case, is returned unchanged, so a
  // twin never gets a twin of its own.
  EXPECT_EQ(PdfTwinName(QStringLiteral("Fattura")), QStringLiteral("Fattura_Pdf"));
  EXPECT_EQ(PdfTwinName(QStringLiteral("Fattura_PDF")), QStringLiteral("Fattura_PDF"));
  EXPECT_EQ(PdfTwinName(QStringLiteral("fattura_pdf")), QStringLiteral("fattura_pdf"));
  // The second argument is the use the editor is opened for. Use 2 hides these three tabs but
  // shows Party; use 1 shows neither Party nor the additional data.
  for (EditorTab tab : {EditorTab::Names, EditorTab::Articles, EditorTab::AdditionalData})
    EXPECT_FALSE(EditorTabShown(tab, 2)) << int(tab);
  EXPECT_TRUE(EditorTabShown(EditorTab::Party, 2));
  EXPECT_FALSE(EditorTabShown(EditorTab::Party, 1));
  EXPECT_FALSE(EditorTabShown(EditorTab::AdditionalData, 1));
  EXPECT_TRUE(EditorTabShown(EditorTab::AdditionalData, 0));
}

// The tabs' shared width: the window's width in 13 less one, lowered (not below 76) until the
// tabs fit, a caption wider than the share keeping its own width; 0 leaves each tab its caption's.
TEST(LayoutEditorTabs, TheSharedWidthMakesRoomForTheWiderCaptions) {
  // The editor's thirteen captions as the tests' style measures them ("Dati Aggiuntivi" 113).
  const QList<int> editor = {92, 75, 113, 87, 71, 78, 78, 79, 70, 89, 80, 81, 88};
  // In the fifth row the search starts at 1200 / 13 - 1 = 91 and goes down. A share of 89 would
  // need 113 + 92 + 11 x 89 = 1184, more than the 1178 there are, so 88 is the first that fits.
  // The least share, 76, is still allowed; a result of 75 turns into 0.
  struct Case {
    QList<int> captions;
    int windowWidth, room, share;
  } cases[] = {
      {{60, 60, 60}, 1300, 400, 99},   // room to spare: the window's width in 13, less one
      {{60, 150, 60}, 1300, 320, 85},  // 150 + 2 x 85 fit, 150 + 2 x 86 would not
      {{60, 150, 60}, 1300, 300, 0},   // the others would fall to 75: each its own width
      {{60, 60, 60}, 988, 400, 0},     // 988 / 13 - 1 = 75
      {editor, 1200, 1178, 88},        // 113 + 92 + 89 + 10 x 88 = 1174
      {editor, 1300, 1278, 97},        // 113 + 12 x 97 = 1277
  };
  for (const Case& c : cases)
    EXPECT_EQ(EditorTabMinimumWidth(c.captions, c.windowWidth, c.room), c.share) << c.windowWidth << " " << c.room;
}

// Where the tabs do not fit with the style's room beside their captions, each gives up as little
// of it as makes them fit, never below the least.
TEST(LayoutEditorTabs, TheRoomBesideTheCaptionsNarrowsOnlyAsFarAsTheTabsNeed) {
  // The caption widths already include the padding, which is why three of 100 fit exactly in 300.
  // The shortfall is divided by the number of tabs and rounded up: 7 / 3 gives 3, since taking 2
  // from each would free only 6 pixels.
  struct Case {
    QList<int> captions;
    int padding, room, least, fitting;
  } cases[] = {
      {{100, 100, 100}, 24, 300, 8, 24},  // they fit: the style's own
      {{100, 100, 100}, 24, 294, 8, 22},  // 6 pixels short: 2 from each
      {{100, 100, 100}, 24, 293, 8, 21},  // 7 short: 3 from each, none cut
      {{100, 100, 100}, 24, 100, 8, 8},   // far too narrow: the least (the bar then scrolls)
      {{100, 100, 100}, 6, 100, 8, 6},    // a style leaving less than the least keeps its own
  };
  for (const Case& c : cases)
    EXPECT_EQ(EditorTabPadding(c.captions, c.padding, c.room, c.least), c.fitting) << c.room << " " << c.padding;
}

TEST_F(LayoutEditorTest, ThePointSelectsTheFirstActiveFieldUnderIt) {
  PdpLayoutState& l = PdpLayout();
  // Fields 3 and 5 cover the same place. Field 3 comes first and would win if switched-off fields
  // were not passed over.
  l.HeaderFields[3] = {.Size1 = 10, .Lung1 = 40, .x1 = 20, .y1 = 50, .DisParamOk = true};  // switched off
  l.HeaderFields[5] = {.Size1 = 10, .Lung1 = 40, .x1 = 20, .y1 = 50};
  l.DetailStartY = 100;
  l.DetailPitch = 6;
  // The y1 of a detail field counts from DetailStartY, so 0 here means 100 on the page, and the
  // point at 103 falls within the first line.
  l.DetailFields[2] = {.Size1 = 9, .Lung1 = 30, .x1 = 100, .y1 = 0};
  // A rectangle answers only near its border. The point at x 150.5 is half a unit from the left
  // side and hits; the one at 175, 20 is 25 from the sides and 10 from top and bottom, and misses.
  l.Shapes[4] = {.Kind = 1, .X1 = 150, .X2 = 200, .Y1 = 10, .Y2 = 30};
  // Both are results: FindFieldAtPoint fills them in when it returns true.
  EditorTab tab = EditorTab::Header;
  int row = 0;
  ASSERT_TRUE(FindFieldAtPoint(l, 30, 51, tab, row));
  EXPECT_EQ(tab, EditorTab::Header);
  EXPECT_EQ(row, 5);
  ASSERT_TRUE(FindFieldAtPoint(l, 110, 103, tab, row));  // the first detail line
  EXPECT_EQ(tab, EditorTab::Detail);
  EXPECT_EQ(row, 2);
  ASSERT_TRUE(FindFieldAtPoint(l, 150.5, 20, tab, row));  // on the rectangle's edge
  EXPECT_EQ(tab, EditorTab::Shapes);
  EXPECT_EQ(row, 4);
  EXPECT_FALSE(FindFieldAtPoint(l, 175, 20, tab, row));  // inside an empty rectangle
}

TEST_F(LayoutEditorTest, TheGridsStoreBackWhatTheyShowAndReportAWrongNumber) {
  const PdpLayoutState original = DefaultLayout();
  PdpLayout() = original;
  PdpLayout().ConstantTexts[1] = QStringLiteral("Copia");
  PdpLayout().AdditionalDataNames[2] = QStringLiteral("Banca");
  PdpLayout().Shapes[1] = {.Kind = 2, .LineColour = 255, .Thickness = 3, .X1 = 10.5, .X2 = 200, .Y1 = 5, .Y2 = 5};
  PdpLayout().ShapeNotes[1] = QStringLiteral("riga");
  // A copy is kept because PdpLayout() is emptied further down, before the grids are stored.
  const PdpLayoutState shown = PdpLayout();
  FillEditorGrids(shown, LayoutEditor());
  EXPECT_EQ(grid(EditorTab::Constants).cell(211, 0), QStringLiteral("*211"));
  EXPECT_EQ(grid(EditorTab::Detail).cell(0, 4), QStringLiteral("S1"));
  // The grid shows the kind as a caption, so storing has to turn the caption back into the number
  // 2.
  EXPECT_EQ(grid(EditorTab::Shapes).cell(1, 2), ShapeKindCaption(2));
  // Without this reset the comparisons below would hold even if StoreEditorGrids wrote nothing.
  ResetPdpLayout();
  QString bad;
  EXPECT_TRUE(StoreEditorGrids(LayoutEditor(), PdpLayout(), bad));
  EXPECT_TRUE(PdpLayout().HeaderFields == shown.HeaderFields);
  EXPECT_TRUE(PdpLayout().DetailFields == shown.DetailFields);
  EXPECT_TRUE(PdpLayout().Shapes == shown.Shapes);
  EXPECT_EQ(PdpLayout().ConstantTexts[1], QStringLiteral("Copia"));
  EXPECT_EQ(PdpLayout().AdditionalDataNames[2], QStringLiteral("Banca"));
  EXPECT_EQ(PdpLayout().ShapeNotes[1], QStringLiteral("riga"));

  // Column 3 is X1. A word there makes the store answer false and hand back the text it could not
  // read, while x1 reads 0.
  grid(EditorTab::Totals).setCell(3, 3, QStringLiteral("dieci"));
  EXPECT_FALSE(StoreEditorGrids(LayoutEditor(), PdpLayout(), bad));
  EXPECT_EQ(bad, QStringLiteral("dieci"));
  EXPECT_EQ(PdpLayout().TotalFields[3].x1, 0);
}

TEST_F(LayoutEditorTest, DuplicateAndDeleteByKindOfGrid) {
  EditorGrid& header = grid(EditorTab::Header);
  // Row 60 has no row below it to receive the copy, so duplicating it changes nothing.
  header.setCell(60, 2, QStringLiteral("5"));
  activate(EditorTab::Header, 60);
  DuplicateLayoutRow(LayoutEditor());  // the last row: nothing
  EXPECT_EQ(header.cell(60, 2), QStringLiteral("5"));
  header.setCell(7, 2, QStringLiteral("9"));
  activate(EditorTab::Header, 7);
  DuplicateLayoutRow(LayoutEditor());
  // On the header grid duplicating overwrites the values of the row below, because its rows are
  // fixed data: row 8 takes the 9 but keeps its own caption.
  EXPECT_EQ(header.cell(8, 2), QStringLiteral("9"));
  EXPECT_EQ(header.cell(8, 1), HeaderCaption(LayoutEditor().kind, 8));
  DeleteLayoutRow(LayoutEditor());
  // Row 8 still holds 9 at this point. Had deleting moved the rows up, row 7 would show it; on
  // this grid only the values are cleared.
  EXPECT_TRUE(header.cell(7, 2).isEmpty());
  EXPECT_EQ(header.cell(7, 1), HeaderCaption(LayoutEditor().kind, 7));

  EditorGrid& constants = grid(EditorTab::Constants);
  constants.setCell(1, 1, QStringLiteral("uno"));
  // Row 240 is the last of the constants, filled to show what an inserted row pushes out.
  constants.setCell(240, 1, QStringLiteral("ultima"));
  activate(EditorTab::Constants, 1);
  // The constants are free texts, so here duplicating inserts a row and the rest move down.
  DuplicateLayoutRow(LayoutEditor());
  EXPECT_EQ(constants.cell(1, 1), QStringLiteral("uno"));
  EXPECT_EQ(constants.cell(2, 1), QStringLiteral("uno"));
  EXPECT_TRUE(constants.cell(240, 1).isEmpty()) << "the last row's content is lost";
  DeleteLayoutRow(LayoutEditor());
  // Deleting takes a whole row away: of the two equal rows one is left, in row 1.
  EXPECT_EQ(constants.cell(1, 1), QStringLiteral("uno"));
  EXPECT_TRUE(constants.cell(2, 1).isEmpty());

  // Cutting deletes the row once it is in the clipboard file.
  LayoutEditor().cutRows = true;
  ASSERT_TRUE(CopyLayoutRowToClipboard(LayoutEditor(), false));
  EXPECT_TRUE(constants.cell(1, 1).isEmpty());
}

TEST_F(LayoutEditorTest, APresetWritesItsNamesAndMovesRowsWhenAsked) {
  const QList<AdditionalDataPreset> presets = AdditionalDataPresets();
  ASSERT_EQ(presets.first().caption, QStringLiteral("Agenti e Sub-Agenti"));
  EditorGrid& g = grid(EditorTab::AdditionalData);
  g.setCell(4, 1, QStringLiteral("Mio dato"));
  // With this on, the preset makes room for its two names instead of overwriting: "Mio dato" moves
  // from row 4 to row 6.
  LayoutEditor().moveRows = true;
  ApplyAdditionalDataPreset(LayoutEditor(), presets.first());
  EXPECT_EQ(g.cell(4, 1), QStringLiteral("Codice Agente"));
  EXPECT_EQ(g.cell(5, 1), QStringLiteral("Codice Sub-Agente"));
  EXPECT_EQ(g.cell(6, 1), QStringLiteral("Mio dato"));
  // The role goes into column 0 beside the two-digit row number, so the names in column 1 are not
  // needed to tell what a row is for.
  ShowDefaultAdditionalDataRoles(LayoutEditor());
  EXPECT_EQ(g.cell(1, 0), QStringLiteral("01 - ") + DefaultAdditionalDataName(1));
}

// The editor opened through the service: the point's field selected, "OK" writes the layout and
// the additional-data names become the kind's questions.
TEST_F(LayoutEditorTest, EditingWritesTheLayoutAndItsQuestions) {
  layout_editor_fixture::WriteShopArchives();
  documents::Doc().CurrentDocKind = 1;
  PdpLayout() = DefaultLayout();
  // The field starts at 20, 50 and is 40 wide, so the point 30, 50 passed to EditPdpLayout lies on
  // it and must select row 9.
  PdpLayout().HeaderFields[9] = {.Size1 = 10, .Lung1 = 40, .x1 = 20, .y1 = 50};
  ASSERT_TRUE(WritePdpLayoutFile(LayoutFilePath(QStringLiteral("Prova")), PdpLayout()));
  bool shown = false;
  // The installed function stands in for the window: it runs when the editor would open, changes
  // the grids as a user would, and returns true for "OK" or false for cancel.
  InstallLayoutEditorWindow([&](const LayoutEditRequest& request) {
    shown = true;
    EXPECT_EQ(LayoutEditor().activeTab, EditorTab::Header);
    EXPECT_EQ(LayoutEditor().activeRow, 9);
    EXPECT_EQ(request.use, 0);
    EXPECT_EQ(QFileInfo(LayoutEditor().pdfTwin).fileName(), QStringLiteral("prova_Pdf.Pdp"));
    LayoutEditor().grid(EditorTab::AdditionalData).setCell(3, 1, QStringLiteral("Targa"));
    return true;
  });
  EXPECT_TRUE(EditPdpLayout(QStringLiteral("prova"), QStringLiteral("Pdp"), 0, 30, 50, false));
  // The checks inside the function count for nothing if it is never called; this flag shows that
  // it was.
  EXPECT_TRUE(shown);
  // The same name sits at index 3 in the parameters, which count from 1, and at index 2 in the
  // list read from the file, which counts from 0.
  EXPECT_EQ(documents::DocParams().DocParamQuestions[3], QStringLiteral("Targa"));
  QStringList questions;
  ASSERT_TRUE(ReadLayoutQuestions(LayoutFilePath(QStringLiteral("Prova")), questions));
  EXPECT_EQ(questions.value(2), QStringLiteral("Targa"));

  // Cancelled: the file stays as it was.
  InstallLayoutEditorWindow([](const LayoutEditRequest&) {
    LayoutEditor().grid(EditorTab::AdditionalData).setCell(3, 1, QStringLiteral("Altro"));
    return false;
  });
  // "Altro" was typed into the grid before the cancel, so finding "Targa" in the file shows that
  // the grids were not written.
  EXPECT_FALSE(EditPdpLayout(QStringLiteral("Prova"), QStringLiteral("Pdp"), 2, 0, 0, true));
  ASSERT_TRUE(ReadLayoutQuestions(LayoutFilePath(QStringLiteral("Prova")), questions));
  EXPECT_EQ(questions.value(2), QStringLiteral("Targa"));
  EXPECT_EQ(documents::Doc().CurrentDocKind, 1);
}

}  // namespace layout_editor_test
