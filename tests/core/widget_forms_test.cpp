// The value-table window, the help window and the name and link dialog, offscreen, with their
// pictures saved to build/shots/.
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include "core/forms/help_window_form.h"
#include "core/forms/value_table_form.h"
#include "core/help_window.h"
#include "core/placeholder.h"
#include "core/seams.h"
#include "core/system_data.h"
#include "core/value_tables.h"
#include "core/window_colours.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/item_view_warnings.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

using namespace core;

namespace {

// The window's picture in build/shots/<name>.png.
void SaveShot(QWidget& window, const QString& name) {
  window.show();
  QApplication::processEvents();
  const QString folder = QStringLiteral(BRISOVAL_TEST_DATA "/../../build/shots");
  QDir().mkpath(folder);
  EXPECT_TRUE(window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

class WidgetFormsTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
    WorkingFolders().SysFolder = dataFolder();
    WorkingFolders().TempFolder = dataFolder();
    WorkingFolders().ProgramFolder = dataFolder();
  }
  // The table loaded as ShowValueTable loads it, shown in the form.
  void prepare(TFormTabell& form, const QByteArray& file, ValueTableRequest request) {
    writeFile(request.tableName + QStringLiteral(".tab"), file);
    ValueTables().CurrentTableFile = ValueTableFilePath(request.tableName, false);
    LoadValueTable(ValueTables().CurrentTableFile, false, true);
    if (request.columnTitle.isEmpty()) request.columnTitle = QStringLiteral("Valore");
    form.Prepare(request);
  }
};

}  // namespace

TEST_F(WidgetFormsTest, ValueTableShowsCodesByTheirComments) {
  TFormTabell form;
  prepare(form,
          "1\r\nRimessa diretta\r\n2\r\nRicevuta bancaria 30 giorni fine mese\r\n3\r\nBonifico bancario 60 giorni\r\n"
          "4\r\nContrassegno\r\n",
          {.title = QStringLiteral("Condizioni di Pagamento"), .tableName = QStringLiteral("Pagamenti")});
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Tabella Condizioni di Pagamento"));
  EXPECT_FALSE(ValueTables().TwoColumnView);
  EXPECT_FALSE(form.Button_2col->isHidden());
  EXPECT_FALSE(form.Edit_Cerca->isHidden());
  EXPECT_TRUE(form.ComboBox_Ric->isHidden());
  EXPECT_FALSE(form.CheckBox_Integra->isHidden());
  EXPECT_GE(form.height(), 223);
  SaveShot(form, QStringLiteral("FormTabell"));
  EXPECT_EQ(form.StringGrid1_Vis->columnWidth(0), 3);

  form.Edit_Cerca->setText(QStringLiteral("banc"));
  EXPECT_EQ(form.StringGrid1_Vis->item(0, 0)->text(), QStringLiteral("2"));
  EXPECT_EQ(form.StringGrid1_Vis->item(1, 0)->text(), QStringLiteral("3"));
  EXPECT_EQ(form.StringGrid1_Vis->item(2, 0), nullptr);
  form.StringGrid1_Vis->setCurrentCell(1, 1);
  form.BitBtn1Click();
  const ValueTableChoice choice = form.Choice();
  EXPECT_TRUE(choice.confirmed);
  EXPECT_EQ(ChosenTableValue(QString(), choice.rows[choice.currentRow - 1], false, false), QStringLiteral("3"));
}

TEST_F(WidgetFormsTest, ValueTableEditing) {
  TFormTabell form;
  prepare(form, "PZ\r\nPezzi\r\nKG\r\nChilogrammi\r\nLT\r\nLitri\r\nMT\r\nMetri lineari\r\nCF\r\nConfezione da 12\r\n",
          {.title = QStringLiteral("Unità di Misura"),
           .columnTitle = QStringLiteral("Unità di misura"),
           .tableName = QStringLiteral("UniMis")});
  EXPECT_TRUE(ValueTables().TwoColumnView);
  form.Button1_ModClick();
  EXPECT_TRUE(form.editMode());
  EXPECT_TRUE(form.Button1_Mod->isHidden());
  EXPECT_FALSE(form.JvXPButton_su->isHidden());
  EXPECT_FALSE(form.ComboBox_Ric->isHidden());
  EXPECT_TRUE(form.Edit_Cerca->isHidden());
  EXPECT_FALSE(form.CheckBox_RipComm->isHidden());
  form.ComboBox_Ric->setEditText(QStringLiteral("litri"));
  EXPECT_EQ(form.StringGrid1_Vis->currentRow(), 2);
  EXPECT_TRUE(form.JvXPButton_Ric->isEnabled());
  form.JvXPButton_su->click();
  EXPECT_EQ(form.StringGrid1_Vis->item(1, 0)->text(), QStringLiteral("LT"));
  form.Button_OrdinaClick();
  EXPECT_EQ(form.StringGrid1_Vis->item(0, 0)->text(), QStringLiteral("CF"));
  SaveShot(form, QStringLiteral("FormTabell-modifica"));
  EXPECT_GE(
      form.StringGrid1_Vis->columnWidth(0),
      form.StringGrid1_Vis->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Unità di misura")));

  // "+" alone copies the cell above on Enter, which then moves to the next cell.
  form.StringGrid1_Vis->item(2, 1)->setText(QStringLiteral("+"));
  form.StringGrid1_Vis->setCurrentCell(2, 1);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(form.StringGrid1_Vis, &enter);
  EXPECT_EQ(form.StringGrid1_Vis->item(2, 1)->text(), QStringLiteral("Chilogrammi"));
  EXPECT_EQ(form.StringGrid1_Vis->currentRow(), 3);
  EXPECT_EQ(form.StringGrid1_Vis->currentColumn(), 0);
  form.StringGrid1_Vis->item(2, 1)->setText(QStringLiteral("Litri"));

  form.Button_copyClick();
  EXPECT_EQ(readFile(QStringLiteral("AppTabTmp.tab")).left(16), QByteArray("CF\r\nConfezione d"));
  port.answerNext(1);
  form.Button_azzClick();
  EXPECT_EQ(LastFilledTableRow(form.GridRows()), 0);
  form.Button_Inc2Click();
  EXPECT_EQ(LastFilledTableRow(form.GridRows()), 5);
}

// A table opened to be looked at is sorted with "Ordina" as well: a click on the button sorts
// the rows shown by their value.
TEST_F(WidgetFormsTest, ATableIsSortedInViewModeToo) {
  TFormTabell form;
  prepare(form, "PZ\r\nPezzi\r\nKG\r\nChilogrammi\r\nLT\r\nLitri\r\n",
          {.title = QStringLiteral("Unità di Misura"), .tableName = QStringLiteral("UniMis"), .chooseMode = false});
  form.show();
  ASSERT_FALSE(form.editMode());
  ASSERT_FALSE(form.Button_Ordina->isHidden());
  QTest::mouseClick(form.Button_Ordina, Qt::LeftButton);
  const ValueTableRows rows = form.GridRows();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], (ValueTableRow{QStringLiteral("KG"), QStringLiteral("Chilogrammi")}));
  EXPECT_EQ(rows[1], (ValueTableRow{QStringLiteral("LT"), QStringLiteral("Litri")}));
  EXPECT_EQ(rows[2], (ValueTableRow{QStringLiteral("PZ"), QStringLiteral("Pezzi")}));
  EXPECT_TRUE(readFile(QStringLiteral("UniMis.tab")).startsWith("PZ"));  // nothing saved in view mode
}

// The window takes the program's window colour when shown, and its bottom panel the gradient of
// the system data.
TEST_F(WidgetFormsTest, TheValueTableTakesTheWindowColours) {
  WindowColours().WindowColor = 0x00204060;      // Windows order: red 0x60, green 0x40, blue 0x20
  SystemData().GradientStartColor = 0x000000FF;  // red
  SystemData().GradientEndColor = 0x00FF0000;    // blue
  TFormTabell form;
  prepare(form, "PZ\r\nPezzi\r\n", {.title = QStringLiteral("Unità di Misura"), .tableName = QStringLiteral("UniMis")});
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0x60, 0x40, 0x20));
  const QImage panel = form.Panel1->grab().toImage();
  const QColor top = panel.pixelColor(2, 1), bottom = panel.pixelColor(2, panel.height() - 2);
  EXPECT_GT(top.red(), 200);
  EXPECT_LT(top.blue(), 50);
  EXPECT_GT(bottom.blue(), 200);
  EXPECT_LT(bottom.red(), 50);
  form.close();
}

// The search box of edit mode takes what is typed in capitals and lists the texts searched before
// in alphabetical order.
TEST_F(WidgetFormsTest, TheSearchBoxTypesCapitalsAndListsItsTextsInOrder) {
  ValueTables().SearchTexts = {QStringLiteral("PZ"), QStringLiteral("CF"), QStringLiteral("LT")};
  TFormTabell form;
  prepare(form, "PZ\r\nPezzi\r\nKG\r\nChilogrammi\r\nLT\r\nLitri\r\n",
          {.title = QStringLiteral("Unità di Misura"), .tableName = QStringLiteral("UniMis")});
  form.show();
  QTest::mouseClick(form.Button1_Mod, Qt::LeftButton);
  ASSERT_FALSE(form.ComboBox_Ric->isHidden());
  QStringList items;
  for (int i = 0; i < form.ComboBox_Ric->count(); ++i) items << form.ComboBox_Ric->itemText(i);
  EXPECT_EQ(items, (QStringList{QStringLiteral("CF"), QStringLiteral("LT"), QStringLiteral("PZ")}));
  form.ComboBox_Ric->setFocus();
  QTest::keyClicks(form.ComboBox_Ric->lineEdit(), QStringLiteral("chilo"));
  EXPECT_EQ(form.ComboBox_Ric->currentText(), QStringLiteral("CHILO"));
  EXPECT_EQ(form.StringGrid1_Vis->currentRow(), 1);
  EXPECT_EQ(form.StringGrid1_Vis->currentColumn(), 1);
  ValueTables().SearchTexts.clear();
}

// The roads to a choice and the moves of the keys, as a user takes them: a double click on a row of
// the view, Invio in the search box of edit mode, Ctrl+Invio back to the row above, Tab on a "+".
TEST_F(WidgetFormsTest, TheWindowIsDrivenByClicksAndKeys) {
  // Each road on a window of its own, shown and active as the user's, in edit mode when asked.
  const auto shownForm = [this](TFormTabell& form, bool edit) {
    prepare(form, "PZ\r\nPezzi\r\nKG\r\nChilogrammi\r\nLT\r\nLitri\r\n",
            {.title = QStringLiteral("Unità di Misura"), .tableName = QStringLiteral("UniMis")});
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    if (edit) QTest::mouseClick(form.Button1_Mod, Qt::LeftButton);
  };
  {
    TFormTabell form;
    shownForm(form, false);
    QTableWidget& grid = *form.StringGrid1_Vis;
    // A double click: the first press and release, then the second press.
    const QPoint at = grid.visualRect(grid.model()->index(1, 1)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.Choice().confirmed);
    EXPECT_EQ(form.Choice().currentRow, 2);
  }
  {
    TFormTabell form;
    shownForm(form, true);
    form.ComboBox_Ric->setFocus();
    QTest::keyClicks(form.ComboBox_Ric->lineEdit(), QStringLiteral("litri"));
    QTest::keyClick(form.ComboBox_Ric->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(form.Choice().confirmed);
    EXPECT_EQ(form.Choice().currentRow, 3);
  }
  {
    TFormTabell form;
    shownForm(form, true);
    QTableWidget& grid = *form.StringGrid1_Vis;
    grid.setFocus();
    grid.setCurrentCell(1, 0);
    QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(grid.currentColumn(), 1);
    grid.item(2, 1)->setText(QStringLiteral("+"));
    grid.setCurrentCell(2, 1);
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.item(2, 1)->text(), QStringLiteral("Chilogrammi"));
    EXPECT_FALSE(form.Choice().confirmed);
  }
}

TEST_F(WidgetFormsTest, AnEmptyTableOpensInEditMode) {
  TFormTabell form;
  prepare(form, "", {.title = QStringLiteral("Colore"), .tableName = QStringLiteral("Colori")});
  EXPECT_TRUE(form.editMode());
  EXPECT_FALSE(form.BitBtn1->isHidden());
}

// The colour button on the cell the cursor is on: the dialog's "Annulla" (Esc) leaves the cell as
// it was, its OK (Invio) writes the colour after the name.
TEST_F(WidgetFormsTest, TheColourChooserChangesTheCellOnlyOnOk) {
  TFormTabell form;
  prepare(form, "ROSSO\r\nColore delle maniglie\r\nBLU  #16711680\r\nColore dei pomoli\r\n",
          {.title = QStringLiteral("Colore"), .tableName = QStringLiteral("Colori")});
  form.show();
  QTest::mouseClick(form.Button1_Mod, Qt::LeftButton);
  ASSERT_TRUE(form.editMode());
  ASSERT_FALSE(form.Button1_colr->isHidden());
  struct Case {
    const char* name;
    int row;
    Qt::Key key;  // Esc "Annulla", Invio OK
    const char* cell;
  };
  const Case cases[] = {
      {"Annulla on a name", 0, Qt::Key_Escape, "ROSSO"},
      {"Annulla on a coloured name", 1, Qt::Key_Escape, "BLU  #16711680"},
      {"OK on a name", 0, Qt::Key_Return, "ROSSO  #255"},
      {"OK on a coloured name", 1, Qt::Key_Return, "BLU  #255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ClickGridCell(*form.StringGrid1_Vis, c.row, 0);
    bool shown = false;
    testing_support::ModalScript script({[&](QWidget* w) {
      auto* dialog = qobject_cast<QColorDialog*>(w);
      if (dialog == nullptr) return false;
      shown = true;
      dialog->setCurrentColor(QColor(255, 0, 0));
      testing_support::PressWhereTheFocusIs(c.key);
      return true;
    }});
    script.start();
    QTest::mouseClick(form.Button1_colr, Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_EQ(form.StringGrid1_Vis->item(c.row, 0)->text().toStdString(), c.cell);
  }
}

// A table opened only to be looked at and chosen from offers no "Modifica", and an empty one does
// not open in edit mode.
TEST_F(WidgetFormsTest, ATableOnlyLookedAtCannotBeEdited) {
  TFormTabell form;
  prepare(form, "", {.title = QStringLiteral("Colore"), .tableName = QStringLiteral("Colori"), .readOnly = true});
  EXPECT_FALSE(form.editMode());
  EXPECT_TRUE(form.Button1_Mod->isHidden());
  form.Button1_ModClick();
  EXPECT_FALSE(form.editMode());
}

TEST_F(WidgetFormsTest, ModificaOnACategoryTableOpensTheCategoryEditorAndShowsItsValues) {
  TFormTabell form;
  const ValueTableRequest request{
      .title = QStringLiteral("Categoria Zona"), .tableName = QStringLiteral("Cat2"), .category = 2};
  prepare(form, "NORD\r\nItalia settentrionale\r\n", request);
  InstallCategoryEditor(nullptr);
  form.Button1_ModClick();  // no editor installed: the placeholder, the table as it was
  EXPECT_EQ(Placeholders().ReachedPlaceholders, QStringList{QStringLiteral("ShowCategoryEditor")});
  EXPECT_EQ(form.StringGrid1_Vis->item(0, 0)->text(), QStringLiteral("NORD"));

  int editedList = -1;
  InstallCategoryEditor([&](int list) {
    editedList = list;
    writeFile(QStringLiteral("Cat2.tab"), "NORD\r\nItalia settentrionale\r\nSUD\r\nItalia meridionale\r\n");
  });
  form.Button1_ModClick();
  RegisterAllSeams();  // the program's own editor back for the later tests
  EXPECT_EQ(editedList, 1);
  EXPECT_FALSE(form.Button1_Mod->isHidden());  // stays for a category list
  ASSERT_NE(form.StringGrid1_Vis->item(1, 0), nullptr);
  EXPECT_EQ(form.StringGrid1_Vis->item(1, 0)->text(), QStringLiteral("SUD"));
}

// The VAT table as the "Tabelle" menu opens it (view, no choice) and as a user fills it: the
// window shows several rows whatever the table holds, nothing scrolls unless the user moves, and
// a typed row stays after moving to another row and after "OK".
TEST_F(WidgetFormsTest, TheVatTableShowsItsRowsAndKeepsWhatIsTyped) {
  struct Case {
    const char* name;
    QByteArray file;
    int filled;
  };
  const Case cases[] = {
      {"FormTabell-IVA", "22\r\nAliquota ordinaria 22%\r\n10\r\nAliquota ridotta 10%\r\n4\r\nAliquota minima 4%\r\n",
       3},
      {"FormTabell-IVA-vuota", QByteArray(), 0},
  };
  const testing_support::ItemViewWarnings warnings;  // each cell typed with Invio written once
  InstallValueTableForm();
  struct Uninstall {
    ~Uninstall() { InstallValueTableDialog(nullptr); }
  } uninstall;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(QStringLiteral("IVA.tab"), c.file);
    if (c.file.isEmpty()) QFile::remove(pathOf(QStringLiteral("IVA.tab")));
    bool shownRowsOk = false;
    testing_support::ModalScript script({[&](QWidget* w) {
      auto* form = qobject_cast<TFormTabell*>(w);
      if (form == nullptr) return false;
      QTableWidget& grid = *form->StringGrid1_Vis;
      form->activateWindow();  // keys go where the focus is, as on a screen
      QApplication::processEvents();
      const int rowHeight = grid.verticalHeader()->defaultSectionSize();
      shownRowsOk = grid.viewport()->height() / rowHeight >= 10;
      EXPECT_GE(grid.viewport()->height() / rowHeight, 10) << grid.viewport()->height() << " / " << rowHeight;
      QTest::mouseClick(form->Button1_Mod, Qt::LeftButton);
      EXPECT_TRUE(form->editMode());
      // A new row typed under the last: value, Tab, comment, Enter.
      const auto cellCentre = [&](int row, int column) {
        return grid.visualRect(grid.model()->index(row, column)).center();
      };
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(c.filled, 0));
      if (QApplication::focusWidget() == nullptr) return ADD_FAILURE() << "no focus", true;
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Aliquota ridotta 5%"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
      EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
      // Another row chosen: the typed one is still there.
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(0, 1));
      EXPECT_EQ(grid.item(c.filled, 0) ? grid.item(c.filled, 0)->text() : QString(), QStringLiteral("5"));
      EXPECT_EQ(grid.item(c.filled, 1) ? grid.item(c.filled, 1)->text() : QString(),
                QStringLiteral("Aliquota ridotta 5%"));
      EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
      EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
      EXPECT_TRUE(testing_support::SaveFormShot(*form, QString::fromLatin1(c.name)));
      EXPECT_EQ(testing_support::CutTexts(*form), "");
      QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
      return true;
    }});
    script.start();
    QString result;
    ShowValueTable({.title = QStringLiteral("IVA"), .tableName = QStringLiteral("IVA"), .chooseMode = false}, result);
    EXPECT_EQ(script.done(), 1u);
    EXPECT_TRUE(shownRowsOk);
    // Saved: the typed row is in the file, after the rows that were there.
    bool opened = false;
    const ValueTableRows saved = ReadValueTableFile(pathOf(QStringLiteral("IVA.tab")), false, opened);
    ASSERT_EQ(int(saved.size()), c.filled + 1);
    EXPECT_EQ(saved.back(), (ValueTableRow{QStringLiteral("5"), QStringLiteral("Aliquota ridotta 5%")}));
    EXPECT_TRUE(port.boxes().isEmpty());
  }
  EXPECT_EQ(warnings.seen(), QString());
}

TEST_F(WidgetFormsTest, HelpWindowShowsTopicsAndPages) {
  writeFile(QStringLiteral("Manuale/introduzione.html"),
            "<h1>Brisoval</h1><p>Benvenuti nel manuale. Scegliere un argomento a sinistra.</p>");
  writeFile(QStringLiteral("Manuale/anagrafica/clienti.html"),
            "<h1>Clienti</h1><p>L'archivio dei clienti contiene i dati anagrafici, le condizioni di pagamento e i "
            "listini di ogni cliente.</p>");
  writeFile(QStringLiteral("Manuale/IndiceHelp.txt"),
            "1|Introduzione|introduzione.html\r\n2|Anagrafica|\r\n\t12|Clienti|anagrafica\\clienti.html\r\n"
            "\t13|Fornitori|anagrafica\\fornitori.html\r\n3|Vendite|\r\n\t30|Fatture|vendite\\fattura.html\r\n");
  const std::vector<HelpTopic> topics = LoadHelpIndex(HelpFilePath(kHelpIndexFile));
  TFormHelpHtml form(QStringLiteral("Help"), topics);
  form.ShowHelpFile(ResolveHelpPage(kHelpStartPage));
  EXPECT_TRUE(form.WebBrowser1->toPlainText().contains(QStringLiteral("Benvenuti")));
  EXPECT_TRUE(form.JvXPButton_ex->isEnabled());
  ASSERT_EQ(form.TreeView1->topLevelItemCount(), 3);
  form.EspandiClick();
  QTreeWidgetItem* clients = form.TreeView1->topLevelItem(1)->child(0);
  EXPECT_EQ(clients->text(0), QStringLiteral("Clienti"));
  form.TreeView1Click(clients);
  EXPECT_TRUE(form.WebBrowser1->toPlainText().contains(QStringLiteral("archivio dei clienti")));
  EXPECT_TRUE(form.BitBtn_Ind->isEnabled());
  form.TreeView1->setCurrentItem(clients);
  SaveShot(form, QStringLiteral("FormHelpHtml"));

  form.TreeView1Click(form.TreeView1->topLevelItem(1)->child(1));  // a missing page: the start page, logged
  EXPECT_TRUE(form.WebBrowser1->toPlainText().contains(QStringLiteral("Benvenuti")));
  EXPECT_TRUE(readFile(QStringLiteral("Arg_Help.dat")).contains("anagrafica\\fornitori.html"));
  form.JvXPButton_exClick();
  EXPECT_EQ(port.opened(), QStringList{HelpWindow().CurrentPage});
}

// The help window keeps the size the user gave it whether it is closed with Esc or its close box,
// and takes the program's window colour when shown.
TEST_F(WidgetFormsTest, HelpWindowKeepsItsSizeHoweverItIsClosed) {
  WindowColours().WindowColor = 0x00336699;  // $BBGGRR: red 0x99, green 0x66, blue 0x33
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Esc" : "close box");
    writeFile(QStringLiteral("FormHelpHtml.pos"), "600\r\n400\r\n40\r\n40\r\n0\r\n");
    TFormHelpHtml form(QStringLiteral("Help"), {});
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
    form.resize(640, 420);
    QApplication::processEvents();
    if (escape)
      QTest::keyClick(&form, Qt::Key_Escape);
    else
      form.close();
    EXPECT_TRUE(form.isHidden());
    const QStringList kept = QString::fromLatin1(readFile(QStringLiteral("FormHelpHtml.pos"))).split(QLatin1Char('\n'));
    ASSERT_GE(kept.size(), 2);
    EXPECT_EQ(kept[0].trimmed(), QStringLiteral("640"));
    EXPECT_EQ(kept[1].trimmed(), QStringLiteral("420"));
  }
}

TEST_F(WidgetFormsTest, NameAndLinkDialog) {
  TFormLeggiNomeLink form(QString(), QStringLiteral("anagrafica\\clienti.html"));
  port.chooseNextFile(QStringLiteral("/manuale/vendite/Fattura_Accompagnatoria.html"));
  form.SpeedButton1Click();
  EXPECT_EQ(form.LabeledEdit2->text(), QStringLiteral("Fattura_Accompagnatoria.html"));
  EXPECT_EQ(form.LabeledEdit1->text(), QStringLiteral("Fattura_Accompagnatoria"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("FormLeggiNomeLink")));
}
