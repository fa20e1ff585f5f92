// The price windows' keys and buttons with real events: Enter, the cell left, sort, find, the
// column edit, the clipboard, the calculator and the analysis.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "core/column_edit.h"
#include "core/custom_parameters_state.h"
#include "core/placeholder.h"
#include "core/small_choosers.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "masters/customer_price_list.h"
#include "masters/forms/personal_price_list_form.h"
#include "masters/forms/price_table_form.h"
#include "masters/forms/table_form_widgets.h"
#include "masters/masters_state.h"
#include "price_fixture.h"
#include "storage/archive_names.h"
#include "support/date_field_typing.h"
#include "support/full_disk.h"
#include "support/item_view_warnings.h"
#include "support/real_boxes.h"
#include "warehouse/movement_lists.h"

namespace prices_forms_test {

using namespace masters;

void PressEnter(QWidget* target) {
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
}

QStringList Column(const QTableWidget& grid, int column, int rows) {
  QStringList cells;
  for (int r = 0; r < rows; ++r) cells << TableCellText(grid, r, column);
  return cells;
}

// Doubles the column.
class DoublingColumnEdit : public core::ColumnEditDialog {
 public:
  bool run(const QString&, const QString&, bool, int, core::ColumnEditParameters& p) override {
    p.operation = core::ColumnEditOperation::Arithmetic;
    p.arithmetic = core::ColumnArithmetic::Multiply;
    p.operand = 2;
    return true;
  }
};

class PricesFormsTest : public masters_testing::PriceTest {
 protected:
  void SetUp() override {
    PriceTest::SetUp();
    writeShopArticles();
    ClearCustomerPriceList();
    const struct {
      const char* code;
      double price;
    } prices[] = {{"VITE-M6", 0.21}, {"COLLA-PU", 11.20}, {"GUANTI-L", 7.60}, {"TRAP-18V", 169}};
    for (const auto& p : prices) {
      CustomerPriceEntry e;
      InitCustomerPriceEntry(e);
      e.code = QString::fromLatin1(p.code);
      e.price = p.price;
      CustomerPrices().Entries.append(e);
    }
    PersonalPriceListRequest request;
    request.caption = QStringLiteral("Listino Personalizzato di: Ferramenta Rossi");
    request.rows = PersonalPriceRowsFromList();
    form.Prepare(request);
    form.show();
  }
  TFormLiPers form;
};

// Read only, the list says so and takes no typing, no row command and no save.
TEST_F(PricesFormsTest, AReadOnlyListTakesNoChange) {
  TFormLiPers reader;
  PersonalPriceListRequest request;
  request.caption = QStringLiteral("Listino Personalizzato di: Ferramenta Rossi");
  request.rows = PersonalPriceRowsFromList();
  request.readOnly = true;
  reader.Prepare(request);
  EXPECT_TRUE(reader.windowTitle().endsWith(QStringLiteral(" (sola lettura)")));
  EXPECT_FALSE(reader.Button_OK->isEnabled());
  EXPECT_EQ(reader.StringGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(PricesFormsTest, EnterMovesOnInTheGridAndFromAnOpenEditor) {
  QTableWidget* grid = form.StringGrid1;
  grid->setCurrentCell(0, kPpCode);
  PressEnter(grid);
  EXPECT_EQ(grid->currentColumn(), int(kPpPrice));
  grid->setCurrentCell(0, kPpMarkup);
  PressEnter(grid);
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(grid->currentColumn(), int(kPpCode));

  grid->setCurrentCell(1, kPpPrice);
  grid->editItem(grid->item(1, kPpPrice));
  auto* editor = grid->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("12,4"));
  PressEnter(editor);
  EXPECT_EQ(TableCellText(*grid, 1, kPpPrice), QStringLiteral("12,40"));
  EXPECT_EQ(TableCellText(*grid, 1, kPpMarkup), QStringLiteral("100,0 %"));  // cost 6,20
  EXPECT_EQ(grid->currentColumn(), int(kPpDiscount));
}

TEST_F(PricesFormsTest, SortFindAndColumnEdit) {
  QTableWidget* grid = form.StringGrid1;
  grid->setCurrentCell(0, kPpPrice);
  form.Button_Ordina->click();  // numbers: the largest first
  EXPECT_EQ(Column(*grid, kPpCode, 5), (QStringList{"TRAP-18V", "COLLA-PU", "GUANTI-L", "VITE-M6", ""}));
  EXPECT_EQ(Column(*grid, kPpNumber, 4), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(TableCellText(*grid, 0, kPpDescription), QStringLiteral("Trapano avvitatore 18V brushless"));

  core::PhraseSearch().SearchPhrase = QStringLiteral("GUANTI");
  grid->setCurrentCell(0, kPpCode);
  form.Button_Trova->click();
  EXPECT_EQ(grid->currentRow(), 2);
  EXPECT_TRUE(form.Button_TrovaSucc->isEnabled());

  DoublingColumnEdit edit;
  core::InstallColumnEditDialog(&edit);
  grid->setCurrentCell(0, kPpPrice);
  form.Button_ModCol->click();
  core::InstallColumnEditDialog(nullptr);
  EXPECT_EQ(Column(*grid, kPpPrice, 5), (QStringList{"338,00", "22,40", "15,20", "0,42", ""}));
  EXPECT_EQ(TableCellText(*grid, 3, kPpMarkup), QStringLiteral("425,0 %"));  // the markups follow
}

TEST_F(PricesFormsTest, ClipboardPastesAppendReplaceAndFillTheColumn) {
  QTableWidget* grid = form.StringGrid1;
  QGuiApplication::clipboard()->setText(QStringLiteral("TASS-8\tTassello\t0,09\r\nNUOVO-1\t\t1,50\r\n"));
  form.Action_IncollaAggiungendo->trigger();
  EXPECT_EQ(Column(*grid, kPpCode, 7),
            (QStringList{"VITE-M6", "COLLA-PU", "GUANTI-L", "TRAP-18V", "TASS-8", "NUOVO-1", ""}));
  EXPECT_EQ(TableCellText(*grid, 5, kPpPrice), QStringLiteral("1,50"));
  EXPECT_EQ(TableCellText(*grid, 5, kPpNumber), QStringLiteral("6"));
  form.Action_IncollaSostituendo->trigger();
  EXPECT_EQ(Column(*grid, kPpCode, 3), (QStringList{"TASS-8", "NUOVO-1", ""}));
  EXPECT_EQ(TableCellText(*grid, 0, kPpCost), QString());  // the replaced rows are gone whole
  QGuiApplication::clipboard()->setText(QStringLiteral("0,08\n1,40\n"));
  grid->setCurrentCell(0, kPpPrice);
  form.Action_IncollaColonna->trigger();
  EXPECT_EQ(Column(*grid, kPpPrice, 2), (QStringList{"0,08", "1,40"}));
}

TEST_F(PricesFormsTest, CopiaTutteLeRigheSuWritesTheListFileThatIncollaDaAppends) {
  core::Customisation().FileDialogsEnabled = true;  // the system's file dialogs, answered by the port
  const QString file = dataFolder() + QStringLiteral("Ferramenta.Lac");
  port.chooseNextFile(file);
  form.Action_CopiaTutte->trigger();
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(file, lines));
  ASSERT_EQ(lines.size(), 4 * 7) << "seven lines for each filled row";
  EXPECT_EQ(lines[0], QStringLiteral("VITE-M6"));
  EXPECT_EQ(lines[7], QStringLiteral("COLLA-PU"));
  QTableWidget* grid = form.StringGrid1;
  port.chooseNextFile(file);
  form.Action_IncollaDa->trigger();
  EXPECT_EQ(Column(*grid, kPpCode, 9), (QStringList{"VITE-M6", "COLLA-PU", "GUANTI-L", "TRAP-18V", "VITE-M6",
                                                    "COLLA-PU", "GUANTI-L", "TRAP-18V", ""}))
      << "appended after the rows already there";
  // A list that cannot be written says so.
  {
    testing_support::FullDisk full(10);
    port.chooseNextFile(dataFolder() + QStringLiteral("Pieno.Lac"));
    form.Action_CopiaTutte->trigger();
  }
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("Impossibile salvare la lista articoli")));
  EXPECT_FALSE(QFile::exists(dataFolder() + QStringLiteral("Pieno.Lac")));
}

TEST_F(PricesFormsTest, CalculatorAnalysisAndPhotoReachTheirOwners) {
  QTableWidget* grid = form.StringGrid1;
  grid->setCurrentCell(1, kPpPrice);
  form.Button_CalcClick();  // no calculator window in this binary: nothing is brought back
  EXPECT_EQ(TableCellText(*grid, 1, kPpPrice), QStringLiteral("11,20"));  // the cell back as it was
  bool analysed = false;
  warehouse::InstalledMovementListWindows().show = [&analysed](warehouse::MovementList, const QString&, const QString&,
                                                               bool) { analysed = true; };
  form.Button_Analisi->click();
  warehouse::InstalledMovementListWindows().show = nullptr;
  EXPECT_TRUE(analysed);
  for (bool photos : {true, false}) {  // " Foto " only when the articles keep photos
    storage::ArticlesArchive()->DAT.GestFotoOk = photos;
    form.Prepare({});
    EXPECT_EQ(form.Button_Foto->isHidden(), !photos);
  }
}

// A price that is no number, typed into its cell and left with Invio, is refused with its box; the
// box closed with Invio, or with a click, leaves the window at work on the next cell, and Qt
// writes the cell once.
TEST_F(PricesFormsTest, ABoxRaisedByATypedPriceClosedByKeyOrMouseLeavesTheGridAtWork) {
  using testing_support::RealBoxes;
  const testing_support::ItemViewWarnings warnings;
  QTableWidget* grid = form.StringGrid1;
  const std::pair<RealBoxes::By, QString> cases[] = {{RealBoxes::By::Key, QStringLiteral("dodici")},
                                                     {RealBoxes::By::Mouse, QStringLiteral("tredici")}};
  int row = 0;
  for (const auto& [by, typed] : cases) {
    SCOPED_TRACE(typed.toStdString());
    grid->setCurrentCell(row, kPpPrice);
    QTest::keyClicks(grid, typed.left(1));  // the first key opens the cell's editor, the next go into it
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
      if (!e->isHidden()) editor = e;
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, typed.mid(1));
    ASSERT_EQ(editor->text(), typed);
    RealBoxes shown(by, port);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(shown.texts.size(), 1) << shown.texts.join(u'\n').toStdString();
    EXPECT_TRUE(shown.texts[0].contains(QStringLiteral("Valore numerico errato (") + typed))
        << shown.texts[0].toStdString();
    EXPECT_EQ(grid->currentRow(), row);
    EXPECT_EQ(grid->currentColumn(), int(kPpDiscount));
    ++row;
  }
  EXPECT_EQ(warnings.seen(), QString());
}

class PriceTableFormTest : public masters_testing::PriceTest {
 protected:
  void SetUp() override {
    PriceTest::SetUp();
    core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
    PriceTable t;
    SetDefaultPriceTableRecord(t, QString());
    t.resize(4, 2);
    WritePriceTableHeadings(t);
    const QStringList q = {"0", "10", "20"}, p = {"5,00", "4,00", "3,00"};
    for (int c = 0; c < 3; ++c) {
      t.setCell(c + 1, 0, q[c]);
      t.setCell(c + 1, 1, p[c]);
    }
    ASSERT_TRUE(SavePriceTable(PriceTableFileName(17), t));
    form.Prepare({.tableNumber = 17, .articleDescription = QString(), .mode = PriceTableMode::ViewAndEdit});
    form.show();
  }
  TFormTabPrz form;
};

TEST_F(PriceTableFormTest, EnterMovesOnAndTheLeftCellIsFormattedInEditModeOnly) {
  QTableWidget* grid = form.JvSg_TabPrz;
  grid->setCurrentCell(1, 1);
  SetTableCellText(*grid, 1, 1, QStringLiteral(" 4,5"));
  PressEnter(grid);
  EXPECT_EQ(grid->currentColumn(), 2);
  EXPECT_EQ(TableCellText(*grid, 1, 1), QStringLiteral(" 4,5"));  // view mode: left as it is
  form.Button_ModClick();
  grid->setCurrentCell(1, 1);
  PressEnter(grid);
  EXPECT_EQ(TableCellText(*grid, 1, 1), QStringLiteral("4,50"));
  grid->setCurrentCell(0, 3);
  PressEnter(grid);  // from the last column to the first price of the next row
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(grid->currentColumn(), 1);
  grid->setCurrentCell(1, 3);
  PressEnter(grid);  // the last cell: the cursor stays
  EXPECT_EQ(grid->currentColumn(), 3);
  SetTableCellText(*grid, 1, 3, QStringLiteral("2,999"));
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(grid, &out);
  EXPECT_EQ(TableCellText(*grid, 1, 3), QStringLiteral("3,00"));
}

TEST_F(PriceTableFormTest, TheClipboardFillsTheColumnFromTheCurrentCell) {
  form.Button_ModClick();
  QGuiApplication::clipboard()->setText(QStringLiteral("6,5\t9\n"));
  form.JvSg_TabPrz->setCurrentCell(1, 2);
  form.Button_IncCol->click();
  EXPECT_EQ(TableCellText(*form.JvSg_TabPrz, 1, 2), QStringLiteral("6,5"));
  EXPECT_EQ(TableCellText(*form.JvSg_TabPrz, 1, 3), QStringLiteral("3,00"));
  EXPECT_EQ(form.JvSg_TabPrz->rowCount(), 2);
}

// A number typed into "N." loads its table, so "Salva" writes the table shown under the number
// shown, and "Canc.Tab." deletes that table: never the rows of one into the file of another.
TEST_F(PriceTableFormTest, TheNumberTypedLoadsItsTableForSalvaAndCancTab) {
  // The tables are numbered (one table for each article would hide the number).
  core::SystemData().SingleQtyPriceTablePerArticle = false;
  form.Prepare({.tableNumber = 17, .articleDescription = QString(), .mode = PriceTableMode::ViewAndEdit});
  PriceTable five;
  SetDefaultPriceTableRecord(five, QString());
  five.resize(3, 2);
  WritePriceTableHeadings(five);
  for (const auto& [column, threshold, price] : {std::tuple{1, "0", "9,00"}, {2, "50", "8,00"}}) {
    five.setCell(column, 0, QString::fromLatin1(threshold));
    five.setCell(column, 1, QString::fromLatin1(price));
  }
  ASSERT_TRUE(SavePriceTable(PriceTableFileName(5), five));
  QStringList seventeen;
  ASSERT_TRUE(core::ReadTextLines(PriceTableFileName(17), seventeen));
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

  QTest::mouseClick(form.SpinEdit1, Qt::LeftButton, Qt::NoModifier, QPoint(8, form.SpinEdit1->height() / 2));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
  ASSERT_EQ(form.JvSg_TabPrz->columnCount(), 3);
  EXPECT_EQ(TableCellText(*form.JvSg_TabPrz, 1, 1), QStringLiteral("9,00"));
  EXPECT_EQ(TableCellText(*form.JvSg_TabPrz, 1, 2), QStringLiteral("8,00"));
  EXPECT_EQ(MastersServices().LastPriceTableNumber, 5);

  // "Modifica", a price typed, "Salva": table 5 takes it, table 17 stays as it was.
  QTest::mouseClick(form.Button_Mod, Qt::LeftButton);
  testing_support::TypeIntoGridCell(*form.JvSg_TabPrz, 1, 2, testing_support::GridCellEntry::Typing,
                                    QStringLiteral("7,5"), Qt::Key_Return);
  QTest::mouseClick(form.Button_Sav, Qt::LeftButton);
  PriceTable saved;
  ASSERT_TRUE(LoadPriceTable(PriceTableFileName(5), QString(), saved));
  EXPECT_EQ(saved.cells, (QList<QStringList>{{"Quantità", "0", "50"}, {"Prezzo", "9,00", "7,50"}}));
  QStringList stillSeventeen;
  ASSERT_TRUE(core::ReadTextLines(PriceTableFileName(17), stillSeventeen));
  EXPECT_EQ(stillSeventeen, seventeen);

  // "Canc.Tab.", "Sì": table 5 is deleted, table 17 kept.
  port.answerNext(1);
  QTest::mouseClick(form.Button_Canc, Qt::LeftButton);
  EXPECT_FALSE(QFile::exists(PriceTableFileName(5)));
  EXPECT_TRUE(QFile::exists(PriceTableFileName(17)));
}

// Chosen for an article, the number in the box is the one the article keeps (it takes up to
// 999.999, so a seventh digit is refused): "Seleziona" saves the table under that number.
TEST_F(PriceTableFormTest, SelezionaSavesTheTableUnderTheNumberTheArticleKeeps) {
  core::SystemData().SingleQtyPriceTablePerArticle = false;
  form.Prepare({.tableNumber = 17,
                .articleDescription = QStringLiteral("Vite testa esagonale M6x30"),
                .mode = PriceTableMode::ChooseForArticle});
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::mouseClick(form.SpinEdit1, Qt::LeftButton, Qt::NoModifier, QPoint(8, form.SpinEdit1->height() / 2));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5000000"));
  QTest::mouseClick(form.Button_si, Qt::LeftButton);
  EXPECT_TRUE(form.Result().selected);
  EXPECT_EQ(form.Result().tableNumber, 500000);
  EXPECT_TRUE(QFile::exists(PriceTableFileName(500000)));
  EXPECT_FALSE(QFile::exists(PriceTableFileName(5000000)));
}

// "Salva" of an article's one table closes the window only once the table is on disk: a save that
// fails says so and leaves the window open with the prices typed, so they can be saved again.
TEST_F(PriceTableFormTest, ASalvaThatFailsKeepsTheWindowOpenWithThePricesTyped) {
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QStringList before;
  ASSERT_TRUE(core::ReadTextLines(PriceTableFileName(17), before));
  QTest::mouseClick(form.Button_Mod, Qt::LeftButton);
  testing_support::TypeIntoGridCell(*form.JvSg_TabPrz, 1, 2, testing_support::GridCellEntry::Typing,
                                    QStringLiteral("3,75"), Qt::Key_Return);
  {
    testing_support::FullDisk full(10);
    QTest::mouseClick(form.Button_Sav, Qt::LeftButton);
  }
  EXPECT_TRUE(form.isVisible()) << "the window closed on a table that was not saved";
  EXPECT_EQ(form.result(), 0);
  EXPECT_EQ(TableCellText(*form.JvSg_TabPrz, 1, 2), QStringLiteral("3,75"));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("Errore di scrittura della tabella prezzi")))
      << port.boxes()[0].text.toStdString();
  QStringList after;
  ASSERT_TRUE(core::ReadTextLines(PriceTableFileName(17), after));
  EXPECT_EQ(after, before);
  // Saved again with room on the disk: the table takes the price and the window closes.
  QTest::mouseClick(form.Button_Sav, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  PriceTable saved;
  ASSERT_TRUE(LoadPriceTable(PriceTableFileName(17), QString(), saved));
  EXPECT_EQ(saved.cells.value(1).value(2), QStringLiteral("3,75"));
}

// The boxes of the quantities and the percentage take the shape of their format when the cursor
// leaves them: "da" and "a" the quantities' format, "incremento" and "%" up to four decimals.
TEST_F(PriceTableFormTest, TheQuantityAndPercentBoxesTakeTheirFormatWhenLeft) {
  QTest::mouseClick(form.Button_Mod, Qt::LeftButton);
  auto* tabs = form.PageControl1->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  const struct {
    QWidget* page;
    QLineEdit* box;
    const char* keys;
    const char* shown;
  } cases[] = {{form.TabSheet3_Qta, form.Edit_daQ, "0,5555555", "0,556"},
               {form.TabSheet3_Qta, form.Edit_aQ, "12,34567", "12,346"},
               {form.TabSheet3_Qta, form.Edit_incQ, "2,567891", "2,5679"},
               {form.TabSheet1_Agg, form.Edit2, "10,123456", "10,1235"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(form.PageControl1->indexOf(c.page)).center());
    ASSERT_TRUE(c.box->isVisible());
    testing_support::TypeIntoDateField(*c.box, {.entry = testing_support::DateFieldEntry::DoubleClickSelectAll,
                                                .clickAt = 0,
                                                .keys = QString::fromLatin1(c.keys),
                                                .leave = Qt::Key_Tab});
    EXPECT_EQ(c.box->text().toStdString(), c.shown);
  }
}

}  // namespace prices_forms_test
