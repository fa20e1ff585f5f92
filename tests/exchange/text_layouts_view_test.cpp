// The field grid and preview shared by the text-import windows: filled with a shop's price
// list, edited through its cells and buttons, and its pictures.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "core/placeholder.h"
#include "exchange/forms/text_layout_view.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "utilities/text_viewers.h"

using exchange::LayoutColumn;

namespace {

// Shows small files in the layout view and checks that its parts agree. Options, layout and data
// file go in through setters; the sample values, the record count, the position grid and the text
// at a line and column follow from them. Edits made through cells, keys and buttons are read back
// with fieldLayout(). This price list has a heading and four articles, with six fields on a line.
const QByteArray kPriceList =
    "Codice;Descrizione;Quantita;Prezzo;IVA;Data\r\n"
    "VITE-M6;Vite testa esagonale M6x30;100;0,25;22;20260315\r\n"
    "TASS-8;Tassello nylon 8 mm;250;0,12;22;20260315\r\n"
    "COLLA-PU;Colla poliuretanica 750 ml;6;12,90;22;20260316\r\n"
    "GUANTI-L;Guanti nitrile taglia L (100 pz);10;8,50;22;20260316\r\n";

// A text window whose user adds a line and saves.
struct EditingTextWindow : utilities::TextViewerWindows {
  QString title;
  // Answers as if the user had added one line and saved. The title is kept, so the test can tell
  // which window was asked for.
  utilities::TextWindowResult runTextWindow(const utilities::TextWindowRequest& request) override {
    title = request.title;
    return {.saved = true,
            .lines = request.lines + QStringList{QStringLiteral("RIGA CORRETTA;Vite;1;0,30;22;20260317")}};
  }
  bool runRichTextViewer(const utilities::RichTextViewerRequest&) override { return false; }
};

// Holds seven document fields against the six of the price list, so the last one, Sconto, has
// nothing to read and can be given a fixed value.
class TextLayoutViewTest : public testing_support::FormsTest {
 protected:
  exchange::LayoutDefaults defaults{
      {QStringLiteral("Codice articolo"), QStringLiteral("Descrizione"), QStringLiteral("Quantità"),
       QStringLiteral("Prezzo"), QStringLiteral("Aliquota IVA"), QStringLiteral("Data documento"),
       QStringLiteral("Sconto")},
      {}};
  static exchange::TextLayoutOptions semicolons() {
    exchange::TextLayoutOptions o;
    o.delimiterIndex = 3;
    return o;
  }
};

TEST_F(TextLayoutViewTest, ShowsTheLayoutTheSampleAndTheFile) {
  const QString file = writeFile(QStringLiteral("listino.csv"), kPriceList);
  exchange::TextLayoutView view(exchange::LayoutForm::Documents, defaults);
  view.resize(900, 620);
  view.setOptions(semicolons());
  // This is a copy: the changes below reach the view with setFieldLayout.
  exchange::FieldLayout layout = view.fieldLayout();
  // Field n of the file goes to row n - 1, so rows 0 to 5 get positions 1 to 6.
  for (int row = 0; row < 6; ++row) layout.setCell(row, LayoutColumn::Position, QString::number(row + 1));
  layout.setCell(5, LayoutColumn::Value, QStringLiteral("AAAAMMGG"));
  layout.setCell(6, LayoutColumn::Read, QStringLiteral("N"));
  layout.setCell(6, LayoutColumn::Initial, QStringLiteral("S"));
  layout.setCell(6, LayoutColumn::Value, QStringLiteral("0"));
  view.setFieldLayout(layout);
  view.SpinEdit1->setValue(2);
  view.setDataFile(file);
  EXPECT_EQ(view.previewLineCount(), 5);
  // All five lines are counted, the heading too, because the options skip none.
  EXPECT_EQ(view.Label_Records->text(), QStringLiteral("5 righe da leggere"));
  EXPECT_TRUE(view.Preview->isReadOnly());
  EXPECT_EQ(view.GroupBox_Preview->title(), QLatin1Char(' ') + file + QLatin1Char(' '));
  // A row for each field of the sample line, not for each of the seven layout rows.
  EXPECT_EQ(view.PositionGrid->rowCount(), 6);
  EXPECT_EQ(view.PositionGrid->item(1, 0)->text(), QStringLiteral("2<"));
  EXPECT_EQ(view.PositionGrid->item(1, 1)->text(), QStringLiteral("Vite testa esagonale M6x30"));
  EXPECT_EQ(view.FieldGrid->item(0, 1)->text(), QStringLiteral("Codice articolo - <VITE-M6>"));
  view.SpinEdit_Riga->setValue(3);
  view.SpinEdit_Colonna->setValue(8);
  EXPECT_EQ(view.Label_Aid->text(), QStringLiteral(">Tassello nylon 8 mm;250;0,12;22;20260315"));
  EXPECT_TRUE(testing_support::SaveFormShot(view, QStringLiteral("TextLayoutView")));
  EXPECT_EQ(testing_support::CutTexts(view), "");
}

TEST_F(TextLayoutViewTest, FixedWidthMasterDataHasNoPositionGrid) {
  const QString file = writeFile(QStringLiteral("clienti.txt"),
                                 "000001Ferramenta Rossi S.r.l.      Modena     \r\n"
                                 "000002Edilizia Bianchi S.n.c.      Bologna    \r\n");
  // The second list gives the archive lengths; the lengths set below replace the defaults that
  // come with the layout.
  exchange::TextLayoutView view(
      exchange::LayoutForm::MasterImport,
      {{QStringLiteral("Codice"), QStringLiteral("Ragione Sociale"), QStringLiteral("Città")}, {6, 30, 20}});
  view.setElementsName(QStringLiteral("Clienti"));
  exchange::TextLayoutOptions o;
  o.kind = exchange::kFixedWidthLayout;
  view.resize(760, 520);
  view.setOptions(o);
  exchange::FieldLayout layout = view.fieldLayout();
  // First character and length of each field. A start follows from the row before: 1 + 6 = 7, then
  // 7 + 30 = 37.
  const char* const places[][2] = {{"1", "6"}, {"7", "30"}, {"37", "11"}};
  for (int row = 0; row < 3; ++row) {
    layout.setCell(row, LayoutColumn::Position, QString::fromUtf8(places[row][0]));
    layout.setCell(row, LayoutColumn::Length, QString::fromUtf8(places[row][1]));
  }
  view.setFieldLayout(layout);
  view.setDataFile(file);
  view.SpinEdit_Riga->setValue(1);
  // Column 7 is the first after the six digits of the code.
  view.SpinEdit_Colonna->setValue(7);
  EXPECT_EQ(view.Label_Aid->text(), QStringLiteral(">Ferramenta Rossi S.r.l.      Modena     "));
  // Positions here are characters, not numbered fields, so there is nothing for this grid to list.
  EXPECT_FALSE(view.PositionGrid->isVisibleTo(&view));
  EXPECT_EQ(view.Label_Records->text(), QStringLiteral("2 Clienti da leggere"));
  EXPECT_EQ(view.FieldGrid->horizontalHeaderItem(3)->text(), QStringLiteral("Da car."));
  EXPECT_TRUE(testing_support::SaveFormShot(view, QStringLiteral("TextLayoutView-Fixed")));
  EXPECT_EQ(testing_support::CutTexts(view), "");
}

// A file with a field on each line: the lines per record take the place of the count of records,
// which comes back with an ordinary delimiter.
TEST_F(TextLayoutViewTest, InvioHidesTheCountOfRecords) {
  // Six lines, or two records of three fields each.
  const QString file =
      writeFile(QStringLiteral("campi.txt"), "VITE-M6\r\nVite M6\r\n100\r\nTASS-8\r\nTassello\r\n250\r\n");
  exchange::TextLayoutView view(exchange::LayoutForm::Documents, defaults);
  exchange::TextLayoutOptions o;
  o.delimiterIndex = exchange::kDelimiterInvio;
  o.linesPerRecord = 3;
  view.setOptions(o);
  view.setDataFile(file);
  // isVisible() is false for a widget in a window not yet shown. Without this call the first check
  // would pass for the wrong reason and the second would fail.
  view.show();
  EXPECT_FALSE(view.Label_Records->isVisible());
  view.setOptions(semicolons());
  EXPECT_TRUE(view.Label_Records->isVisible());
  // With an ordinary delimiter each of the six lines counts as a record again.
  EXPECT_EQ(view.Label_Records->text(), QStringLiteral("6 righe da leggere"));
}

TEST_F(TextLayoutViewTest, CellsAndButtonsEditTheLayout) {
  const QString file = writeFile(QStringLiteral("listino.csv"), kPriceList);
  exchange::TextLayoutView view(exchange::LayoutForm::Documents, defaults);
  view.setOptions(semicolons());
  view.setDataFile(file);
  const int position = view.fieldLayout().columns.indexOf(LayoutColumn::Position);
  // Setting the item's text goes through the same rules as typing: the blanks are dropped, and the
  // "+" in the next row copies the 1.
  view.FieldGrid->item(0, position)->setText(QStringLiteral(" 1 "));
  view.FieldGrid->item(1, position)->setText(QStringLiteral("+"));
  EXPECT_EQ(view.fieldLayout().cell(1, LayoutColumn::Position), QStringLiteral("1"));
  // The position grid follows the edit at once, without the file being set again.
  EXPECT_EQ(view.PositionGrid->item(0, 0)->text(), QStringLiteral("1<"));
  // Return moves one cell to the right. From the last column it goes to the next row, and there to
  // the position column, passing over the number and name.
  view.FieldGrid->setCurrentCell(0, position);
  QTest::keyClick(view.FieldGrid, Qt::Key_Return);
  EXPECT_EQ(view.FieldGrid->currentColumn(), position + 1);
  view.FieldGrid->setCurrentCell(0, view.FieldGrid->columnCount() - 1);
  QTest::keyClick(view.FieldGrid, Qt::Key_Return);
  EXPECT_EQ(view.FieldGrid->currentRow(), 1);
  EXPECT_EQ(view.FieldGrid->currentColumn(), position);
  // Row 2 has no position, so working out the flags from the cells turns its reading off.
  view.Button_S_N->click();
  EXPECT_EQ(view.fieldLayout().cell(2, LayoutColumn::Read), QStringLiteral("N"));
  // Goes back to the default layout: the positions typed above are gone and the length is 9999
  // again.
  view.JvXPButton_iniz->click();
  EXPECT_EQ(view.fieldLayout().cell(0, LayoutColumn::Position), QString());
  EXPECT_EQ(view.fieldLayout().cell(0, LayoutColumn::Length), QStringLiteral("9999"));
  // "Modifica" opens the data file in the editable text window; what is saved there is shown.
  EditingTextWindow window;
  // Installed before the click, which opens the text window through whatever is installed at that
  // moment.
  utilities::InstallTextViewerWindows(&window);
  view.Button_Mod->click();
  // The installed pointer is to a local object, so it must be taken out before the test ends or it
  // would be left dangling.
  utilities::InstallTextViewerWindows(nullptr);
  EXPECT_EQ(window.title, QStringLiteral("Archivio da importare"));
  // The added line is in the preview although the test did not set the data file again.
  EXPECT_TRUE(view.Preview->toPlainText().contains(QStringLiteral("RIGA CORRETTA")));
  port.clear();
}

}  // namespace
