// The small dialogs' windows offscreen, filled as a shop fills them, with their pictures in
// build/shots/ and their texts checked for cuts; and what their buttons give back.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "core/format_code_chooser.h"
#include "core/forms/column_edit_form.h"
#include "core/forms/format_code_form.h"
#include "core/forms/grid_sort_form.h"
#include "core/forms/language_form.h"
#include "core/forms/named_file_form.h"
#include "core/forms/small_chooser_forms.h"
#include "core/forms/table_list_form.h"
#include "core/grid_utilities.h"
#include "core/number_format_state.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/window_colours.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/search_box_keys.h"

using namespace core;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

namespace small_dialogs_shots_test {

// Builds the small dialogs' real windows, fills them through their Prepare methods and checks what
// they show and what their buttons give back. Many tests call the handlers directly on a form that
// is not yet shown; those about focus, clicks and tabs show it first and wait until the window
// system has it ready. The fixture gives every test its own folders, a picture helper that also
// looks for cut texts, and a set of seven stored configurations. Replies to questions are queued
// in port before the click that asks, and files on disk are compared after it.
class SmallDialogsShotsTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    WorkingFolders().DataFolder = dataFolder();
    WorkingFolders().SysFolder = dataFolder();
    WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
    NumberFormatGlobals().ThousandsSeparatorMode = 0;
  }
  // Takes the picture first and then looks for texts that do not fit. CutTexts returns what it
  // found as text, so a failure names the cut captions. The assertion leaves only this helper, and
  // the test that called it goes on.
  void shot(QWidget& form, const QString& name) {
    ASSERT_TRUE(SaveFormShot(form, name));
    EXPECT_EQ(CutTexts(form), "") << name.toStdString();
  }
  // Seven named configurations of extension "~16", and their window opened to choose one.
  void openNamedConfigurations(TFormScNfil& form) {
    // The files must be there before Prepare, which fills the list from the folder. Seven are
    // enough for the window to show its search box.
    for (const char* name : {"Listino ingrosso", "Listino dettaglio", "Etichette scaffale", "Fatture clienti",
                             "Ordini fornitori", "Resi", "Zeta"})
      writeFile(QString::fromLatin1(name) + QStringLiteral(".~16"), "x");
    // Deleting has to be allowed here, since several tests use the delete button.
    form.Prepare({.extension = QStringLiteral("~16"),
                  .choice = {.storeMode = false, .windowsDialogAllowed = true, .deleteAllowed = true}});
  }
};

TEST_F(SmallDialogsShotsTest, RoundingChooser) {
  TFormArroSc form;
  // Code 12 belongs to the decimals, so the window opens on its second page, and the example is
  // shown with two decimals and the thousands point.
  form.Prepare(QStringLiteral("Arrotondamento: Prezzo di vendita"), 12);
  EXPECT_EQ(form.PageControl1->currentIndex(), 1);
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("1.263,43"));
  shot(form, QStringLiteral("TFormArroSc"));
  // The handler is called directly, so no window has to be shown. Confirming without a change must
  // give back the code the window was opened with.
  form.OkClick();
  EXPECT_EQ(form.Code(), 12);
  EXPECT_TRUE(form.Chosen());

  TFormArroSc other;
  other.Prepare(QStringLiteral("Arrotondamento: Totale"), -50);
  // A negative code opens as a multiple, without its sign, and the example is rounded to it:
  // "1.250" is 25 times 50.
  EXPECT_EQ(other.Edit1->text(), QStringLiteral("50"));
  EXPECT_EQ(other.Edit3->text(), QStringLiteral("1.250"));
  shot(other, QStringLiteral("TFormArroSc-Interi"));
  // This button does not keep the preset -50: the code becomes 0.
  other.NessunoClick();
  EXPECT_EQ(other.Code(), 0);
}

TEST_F(SmallDialogsShotsTest, ColumnEdit) {
  TFormModCol form;
  // Set before Prepare, which opens the window on the operation remembered from the last edit.
  // Here it is the arithmetic one, which the text column further down cannot offer.
  ColumnEditRemembered().operation = 2;
  form.Prepare(QStringLiteral("Prezzo"), QStringLiteral("200"), false, 12);
  form.ComboBox1->setCurrentIndex(0);
  form.Edit3->setText(QStringLiteral("10"));
  shot(form, QStringLiteral("TFormModCol"));
  ColumnEditParameters p;
  ASSERT_TRUE(form.ReadColumnEditParameters(p));
  EXPECT_EQ(p.operation, ColumnEditOperation::Arithmetic);
  // The first item of the list is the percentage, and 10 is kept as the factor 1 + 10 / 100 = 1.1,
  // so that the edit itself is one multiplication.
  EXPECT_DOUBLE_EQ(p.operand, 1.1);

  TFormModCol text;
  text.Prepare(QStringLiteral("Codice"), QStringLiteral("X"), true, 2);
  // A text column has no arithmetic, so its button is hidden. The selection must then move to a
  // visible one, or the window would open with an operation the user cannot see.
  EXPECT_TRUE(text.RadioButton[2]->isHidden());
  EXPECT_TRUE(text.RadioButton[3]->isChecked());  // the remembered arithmetic falls back
  text.RadioButton[6]->click();
  // At least three digits, placed before the text with "-" between: the second row's number 2
  // becomes "002" and the cell "002-Y".
  text.SpinEdit5->setValue(3);
  text.CheckBox4->setChecked(true);
  text.Edit8->setText(QStringLiteral("-"));
  shot(text, QStringLiteral("TFormModCol-Progressivo"));
  ASSERT_TRUE(text.ReadColumnEditParameters(p));
  // The model has two data rows and its titles live in the header. SetGridCell counts the header
  // as row 0, so the data go to rows 1 and 2.
  QStandardItemModel grid(2, 1);
  grid.setHorizontalHeaderLabels({QStringLiteral("Codice")});
  SetGridCell(grid, 0, 1, QStringLiteral("X"));
  SetGridCell(grid, 0, 2, QStringLiteral("Y"));
  // Applies what was read from the window to a real grid, so the controls and the edit are checked
  // as one path.
  ApplyColumnEdit(grid, 0, 0, true, p, 2);
  EXPECT_EQ(GridCell(grid, 0, 2), QStringLiteral("002-Y"));
}

TEST_F(SmallDialogsShotsTest, GridSortOnACopy) {
  QStandardItemModel grid(3, 3);
  grid.setHorizontalHeaderLabels({QStringLiteral("N."), QStringLiteral("Articolo"), QStringLiteral("Prezzo")});
  const char* const rows[][3] = {{"1", "Vite M6", "10"}, {"2", "Dado M6", "9"}, {"3", "Rondella", "100"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) SetGridCell(grid, c, r + 1, QString::fromUtf8(rows[r][c]));
  TFormTabOrd form;
  // The preset's last row is 0, which takes the sort to the end of the grid: the label counts all
  // 3 rows. Prepare works on a copy of the grid.
  form.Prepare(grid, PresetGridSort(grid, {.caption = QStringLiteral("Ordina Listino"),
                                           .description = QStringLiteral("Listino prezzi al pubblico 2026"),
                                           .sort = {.column = 2,
                                                    .firstMovedColumn = 1,
                                                    .lastRow = 0,
                                                    .order = SortOrder::Ascending,
                                                    .numericKind = SortKind::Yes,
                                                    .dateKind = SortKind::No}}));
  EXPECT_EQ(form.Label4->text(), QStringLiteral("3 elementi da ordinare"));
  EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("Prezzo"));
  shot(form, QStringLiteral("TFormTabOrd"));
  ASSERT_TRUE(form.RunSort(true));
  // By number 9 comes before 10 and 100, so "Dado M6" rises to the first row. As text, "10" would
  // have been first and "Vite M6" would have stayed there.
  EXPECT_EQ(GridCell(form.WorkingGrid(), 1, 1), QStringLiteral("Dado M6"));
  // Moving starts from column 1, so the row numbers in column 0 stay where they were.
  EXPECT_EQ(GridCell(form.WorkingGrid(), 0, 1), QStringLiteral("1"));
  EXPECT_EQ(GridCell(grid, 1, 1), QStringLiteral("Vite M6"));  // the caller's grid only when copied back
}

TEST_F(SmallDialogsShotsTest, TableListPreviewsAndChooses) {
  writeFile(QStringLiteral("Zone.tab"), "N\r\nNord Italia\r\nC\r\nCentro Italia\r\nS\r\nSud e isole\r\n");
  writeFile(QStringLiteral("Agenti.tab"), "1\r\nRossi Mario\r\n");
  writeFile(QStringLiteral("Pagamenti.tab"), "RD\r\nRimessa diretta\r\n");
  TFormLeggiTab form;
  // The extension is asked for in capitals while the files end in ".tab", and all three are still
  // found. "Zone" is preselected, so its rows are in the preview as soon as the window is
  // prepared.
  form.Prepare(QStringLiteral("File tabella da copiare"), QStringLiteral("Zone"), QStringLiteral("TAB"));
  EXPECT_EQ(form.ListBox1->count(), 3);
  // A table widget counts rows from 0 without its header, so row 1 is the second entry of the
  // file, "Centro Italia".
  EXPECT_EQ(form.StringGrid1->item(1, 1)->text(), QStringLiteral("Centro Italia"));
  shot(form, QStringLiteral("TFormLeggiTab"));
  form.CheckBox1->setChecked(false);
  // The signal is sent by hand because the window is not shown. Names are in alphabetical order,
  // so item 0 is "Agenti".
  Q_EMIT form.ListBox1->itemClicked(form.ListBox1->item(0));
  EXPECT_EQ(form.Selected(), QStringLiteral("Agenti"));
  EXPECT_EQ(form.StringGrid1->item(1, 1)->text(), QStringLiteral("Centro Italia"));  // no preview when unticked
}

TEST_F(SmallDialogsShotsTest, NamedConfigurations) {
  TFormScNfil form;
  openNamedConfigurations(form);
  EXPECT_EQ(form.ListBox1->count(), 7);
  EXPECT_FALSE(form.Edit2->isHidden());
  // Nothing is selected at opening among several configurations, so the choose button stays hidden
  // until a row is current.
  EXPECT_TRUE(form.BitBtn1->isHidden());
  form.Edit2->setText(QStringLiteral("qq"));  // two letters matching none
  EXPECT_EQ(form.ListBox1->count(), 0);
  // The search box has to stay even when the list is empty. If it went away with the entries, the
  // user could not clear the search to get them back.
  EXPECT_FALSE(form.Edit2->isHidden());
  form.Edit2->clear();
  // Clearing the search has brought all seven names back. Row 2 is the third, and the deletion
  // below counts its elements from the top down to this row.
  form.ListBox1->setCurrentRow(2);
  EXPECT_FALSE(form.BitBtn1->isHidden());
  EXPECT_EQ(form.BitBtn1->text(), QStringLiteral("Seleziona"));
  shot(form, QStringLiteral("TFormScNfil"));
  form.CheckBox1->setChecked(false);
  form.CheckBox2->setChecked(true);
  // Queued before the click handler, which asks for confirmation and deletes in the same call.
  port.answerNext(1);
  form.Button_cancClick();
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Confermi la cancellazione dei primi 3 elementi"));
  // In alphabetical order the first three are Etichette scaffale, Fatture clienti and Listino
  // dettaglio. Four of the seven remain, and the list now starts with Listino Ingrosso.
  EXPECT_EQ(form.ListBox1->count(), 4);
  // Shown with capital initials, deleted by their names on disk.
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("Fatture clienti.~16"))));
  EXPECT_EQ(form.ListBox1->item(0)->text(), QStringLiteral("Listino Ingrosso"));

  TFormScNfil one;
  writeFile(QStringLiteral("Standard.~28"), "x");
  one.Prepare({.extension = QStringLiteral("~28"), .choice = {.storeMode = false}});
  // With a single configuration its row is selected at opening, so it can be confirmed at once.
  EXPECT_EQ(one.ListBox1->currentRow(), 0);
  one.BitBtn1Click();
  // Chosen gives the full path of the file and not the name shown in the list.
  EXPECT_EQ(one.Chosen(), pathOf(QStringLiteral("Standard.~28")));
}

// Invio in "Cerca ..." makes the first name found the chosen one and presses no button ("Esplora"
// took it).
TEST_F(SmallDialogsShotsTest, InvioInTheNamedConfigurationsSearchChoosesTheFirstFound) {
  TFormScNfil form;
  openNamedConfigurations(form);
  // The search box must be on show before anything is typed into it, otherwise the helper would
  // test nothing.
  ASSERT_FALSE(form.Edit2->isHidden());
  const testing_support::InvioInSearchBox invio =
      testing_support::TypeAndPressInvio(form, *form.Edit2, QStringLiteral("listino"));
  EXPECT_TRUE(invio.stayedOpen);
  // The names of the buttons that fired, joined so that a failure prints them. Enter in a dialog
  // normally goes to the default button, and that must not happen here.
  EXPECT_EQ(invio.pressed.join(u'|').toStdString(), "");
  // "listino" in small letters finds both names that start with a capital: the search ignores
  // case.
  EXPECT_EQ(form.ListBox1->count(), 2);
  EXPECT_EQ(form.ListBox1->currentRow(), 0);
  EXPECT_EQ(form.Edit1->text(), form.ListBox1->item(0)->text());
  // "Esplora" would have opened a file choice, so none must have been recorded.
  EXPECT_EQ(port.fileChoices().size(), 0);
}

// The window opens with the keys where the user types first: the name of a configuration to
// store; the search of a list to choose from; the button of the only configuration there is.
TEST_F(SmallDialogsShotsTest, TheNamedConfigurationsWindowTakesTheKeysWhereTheUserTypes) {
  for (const char* name : {"Listino ingrosso", "Listino dettaglio", "Etichette scaffale", "Fatture clienti",
                           "Ordini fornitori", "Resi", "Zeta"})
    writeFile(QString::fromLatin1(name) + QStringLiteral(".~16"), "x");
  writeFile(QStringLiteral("Standard.~28"), "x");
  // The order matters: the value is used below as an index into the array of expected widgets.
  enum Where { Name, Search, Button };
  const struct {
    const char* name;
    const char* extension;
    bool storeMode;
    Where focus;
    // Typing in the name box does not filter, so seven stay listed. "zeta" typed in the search
    // leaves one. The third case has only one from the start.
    int listedAfterTyping;
  } cases[] = {
      {"store: the name", "~16", true, Name, 7},
      {"choose among seven: the search", "~16", false, Search, 1},
      {"the only one: its button", "~28", false, Button, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFormScNfil form;
    form.Prepare({.extension = QString::fromLatin1(c.extension), .choice = {.storeMode = c.storeMode}});
    form.show();
    form.activateWindow();
    // Qt gives no focus widget while no window is active, so the check has to wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The name and the search take the list's colour: the info colour when storing.
    for (const QWidget* edit : {static_cast<QWidget*>(form.Edit1), static_cast<QWidget*>(form.Edit2)})
      EXPECT_EQ(edit->palette().color(QPalette::Base), form.ListBox1->palette().color(QPalette::Base));
    // Compares two yes or no answers: the list must have the info colour when storing and must not
    // have it when choosing.
    EXPECT_EQ(form.ListBox1->palette().color(QPalette::Base) == QColor(0xFF, 0xFF, 0xE1), c.storeMode);
    QWidget* focus = QApplication::focusWidget();
    const QWidget* expected[] = {form.Edit1, form.Edit2, form.BitBtn1};
    EXPECT_EQ(focus, expected[c.focus]);
    if (c.focus == Button) {
      // Space presses the button that has the focus, so this proves that the keys reach it and
      // that it chooses the only configuration.
      QTest::keyClick(focus, Qt::Key_Space);
      EXPECT_EQ(form.Chosen(), pathOf(QStringLiteral("Standard.~28")));
    } else {
      // The keys are sent to whatever has the focus, not to a named box. The text then shows that
      // the right one received them.
      QTest::keyClicks(focus, QStringLiteral("zeta"));
      EXPECT_EQ((c.focus == Name ? form.Edit1 : form.Edit2)->text(), QStringLiteral("zeta"));
    }
    EXPECT_EQ(form.ListBox1->count(), c.listedAfterTyping);
  }
}

// A click on the name of the column's rounding opens the rounding chooser, as its button does;
// the rounding chosen is shown and kept for the next column edit.
TEST_F(SmallDialogsShotsTest, AClickOnTheColumnsRoundingChoosesIt) {
  // Answers in place of the rounding window and keeps what it was asked. The start value -1 is
  // none of the codes the form passes here, so a chooser that was never called would be noticed.
  struct Chooser : FormatCodeDialog {
    QString caption;
    int asked = -1;
    int run(const QString& c, int code, bool& chosen) override {
      caption = c;
      asked = code;
      chosen = true;
      return 23;
    }
  } chooser;
  // Installed before the click, because the form reaches the rounding window through this pointer.
  InstallFormatCodeDialog(&chooser);
  TFormModCol form;
  form.Prepare(QStringLiteral("Prezzo"), QStringLiteral("12,5"), false, 4);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QRadioButton* round = form.RadioButton[7];
  // Clicks near the left edge, on the round mark. A radio button answers only on its mark and
  // text, so the middle of a wide one could miss.
  QTest::mouseClick(round, Qt::LeftButton, {}, QPoint(6, round->height() / 2));
  // The field must be visible before it is clicked, because a hidden widget would not take the
  // click as a user's.
  ASSERT_TRUE(form.Edit9->isVisible());
  QTest::mouseClick(form.Edit9, Qt::LeftButton);
  // The chooser is a local object, so the pointer is withdrawn once the click has been handled.
  InstallFormatCodeDialog(nullptr);
  // The word comes twice because the service puts "Arrotondamento: " before the caption, and the
  // caption the form passes starts with "Arrotondamento" as well.
  EXPECT_EQ(chooser.caption.toStdString(), "Arrotondamento: Arrotondamento dati colonna -> Prezzo");
  EXPECT_EQ(chooser.asked, 10);
  EXPECT_EQ(form.Edit9->text(), DescribeFormatCode(23));
  // The choice is remembered at once, without the column edit being confirmed.
  EXPECT_EQ(ColumnEditRemembered().roundingCode, 23);
}

// A configuration clicked in the list is the one the buttons act on: "Seleziona" and "Cancella"
// show at the click, and a double click chooses it, as the keys do.
TEST_F(SmallDialogsShotsTest, AConfigurationClickedInTheListIsTheOneChosenOrDeleted) {
  enum Road { ClickThenSeleziona, DoubleClick, ClickThenCancella };
  const struct {
    const char* name;
    Road road;
  } cases[] = {
      {"double click", DoubleClick}, {"click, Seleziona", ClickThenSeleziona}, {"click, Cancella", ClickThenCancella}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFormScNfil form;
    openNamedConfigurations(form);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The case needs this name in the third place, so the order of the list is checked before its
    // position is used.
    ASSERT_EQ(form.ListBox1->item(2)->text(), QStringLiteral("Listino Dettaglio"));
    // The rectangle is in the coordinates of the viewport, the inner widget that takes the mouse
    // of a list. The clicks must therefore go to viewport() and not to the list itself.
    const QPoint entry = form.ListBox1->visualItemRect(form.ListBox1->item(2)).center();
    if (c.road == DoubleClick) {
      // As the window system sends it: a click, then the second press as a double click.
      QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {}, entry);
      QTest::mouseDClick(form.ListBox1->viewport(), Qt::LeftButton, {}, entry);
      EXPECT_EQ(form.Chosen(), pathOf(QStringLiteral("Listino dettaglio.~16")));
      // A double click both chooses and closes, so there is no button left to press and the case
      // ends here.
      EXPECT_FALSE(form.isVisible());
      continue;
    }
    QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {}, entry);
    // The click copies the name to the edit box, with the capitals of the list. The path given
    // back further down still has the spelling of the file on disk.
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("Listino Dettaglio"));
    // Both buttons are asserted before one is pressed, since they appear only with a selected
    // entry.
    ASSERT_TRUE(form.BitBtn1->isVisible());
    ASSERT_TRUE(form.Button_canc->isVisible());
    if (c.road == ClickThenSeleziona) {
      QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
      EXPECT_EQ(form.Chosen(), pathOf(QStringLiteral("Listino dettaglio.~16")));
      EXPECT_FALSE(form.isVisible());
    } else {
      // The confirmation is asked while the click is being handled, so the reply has to be waiting
      // already.
      port.answerNext(1);
      QTest::mouseClick(form.Button_canc, Qt::LeftButton);
      // value(0) gives an empty box when none was recorded, so a missing question fails the
      // comparison instead of crashing. For a single entry the question names it.
      EXPECT_EQ(port.boxes().value(0).text, QStringLiteral("Confermi cancellazione \"Listino Dettaglio\""));
      EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("Listino dettaglio.~16"))));
      EXPECT_EQ(form.ListBox1->count(), 6);
      // Drops the recorded question, so that a case added after this one would again find its own
      // box at position 0.
      port.clear();
      writeFile(QStringLiteral("Listino dettaglio.~16"), "x");  // back for the next case
    }
  }
}

// Back on the page " Elenco " the list shows the folder as it is now: a configuration stored
// meanwhile (by another station, or another window) is listed.
TEST_F(SmallDialogsShotsTest, BackOnTheListTheNamedConfigurationsShowTheFolderAsItIs) {
  writeFile(QStringLiteral("Listino.~16"), "x");
  TFormScNfil form;
  form.Prepare({.extension = QStringLiteral("~16"), .choice = {.storeMode = false}});
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The starting point is one file and one entry, so the second entry at the end can only come
  // from reading the folder again.
  ASSERT_EQ(form.ListBox1->count(), 1);
  QTabBar* tabs = form.PageControl1->tabBar();
  // The pages are changed by clicking the tabs, as a user does, so the window's own handling of a
  // page change runs.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  ASSERT_EQ(form.PageControl1->currentIndex(), 1);
  // Written while the other page is in front and without telling the window: the return to the
  // list is its only occasion to notice.
  writeFile(QStringLiteral("Ordini.~16"), "x");
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  ASSERT_EQ(form.PageControl1->currentIndex(), 0);
  EXPECT_EQ(form.ListBox1->count(), 2);
}

// Every small dialog takes the window colour of the settings when it is shown.
TEST_F(SmallDialogsShotsTest, TheSmallDialogsTakeTheWindowColourOfTheSettings) {
  // Set before the forms are built and shown. The three colour bytes all differ, so a form that
  // took the number with red and blue swapped would not match.
  WindowColours().WindowColor = 0x00D0E0F0;
  const QColor expected = ColourFromWindows(0x00D0E0F0);
  // An empty grid of two rows and two columns, enough for the sort window to be prepared.
  QStandardItemModel grid(2, 2);
  TFormModCol columnEdit;
  columnEdit.Prepare(QStringLiteral("Prezzo"), QStringLiteral("1"), false, 2);
  TFormScNfil configurations;
  configurations.Prepare({.extension = QStringLiteral("~16")});
  TFormTabOrd sort;
  // An empty request is accepted too: the window has to open without a preset sort.
  sort.Prepare(grid, {});
  TFormLeggiTab tables;
  tables.Prepare(QStringLiteral("Tabelle"), QString(), QStringLiteral("TAB"));
  TFormArroSc rounding;
  rounding.Prepare(QStringLiteral("Arrotondamento: Prezzo"), 12);
  // One class serves both for a text and for a number, so each form of it is prepared and checked
  // by itself.
  TFormLeggiStr text;
  text.PrepareText(QStringLiteral("Ricerca frase"), QStringLiteral("Frase da ricercare"), QString(), false);
  TFormLeggiStr number;
  number.PrepareNumber(QStringLiteral("Anno"), QStringLiteral("Anno "), 2026);
  TFormScTipo option;
  option.Prepare(OptionList::DataType, 1);
  TFormScAllineam alignment;
  alignment.Prepare(0, false, true);
  // The names are paired with the windows so that the trace can tell which one kept a wrong
  // colour.
  const std::pair<const char*, QWidget*> forms[] = {
      {"TFormModCol", &columnEdit},      {"TFormScNfil", &configurations}, {"TFormTabOrd", &sort},
      {"TFormLeggiTab", &tables},        {"TFormArroSc", &rounding},       {"TFormLeggiStr text", &text},
      {"TFormLeggiStr number", &number}, {"TFormScTipo", &option},         {"TFormScAllineam", &alignment}};
  for (const auto& [name, form] : forms) {
    SCOPED_TRACE(name);
    form->show();
    EXPECT_EQ(form->palette().color(QPalette::Window), expected);
    // With this on, Qt fills the widget with the window colour of its palette before painting.
    EXPECT_TRUE(form->autoFillBackground());
  }
}

TEST_F(SmallDialogsShotsTest, PromptsAndChoosers) {
  TFormLeggiStr text;
  // "[...]" is not shown as a text: it ticks the box and leaves the edit empty. Reading the result
  // turns the tick back into "[...]", so the caller gets what it passed.
  text.PrepareText(QStringLiteral("Ricerca frase"), QStringLiteral("Frase da ricercare"), QStringLiteral("[...]"),
                   true);
  EXPECT_TRUE(text.CheckBox1->isChecked());
  EXPECT_TRUE(text.LabeledEdit1->text().isEmpty());
  shot(text, QStringLiteral("TFormLeggiStr"));
  EXPECT_EQ(text.TextResult(), QStringLiteral("[...]"));
  TFormLeggiStr number;
  number.PrepareNumber(QStringLiteral("Esercizio"), QStringLiteral("Anno "), 2026);
  shot(number, QStringLiteral("TFormLeggiStr-Numero"));
  EXPECT_EQ(number.SpinEdit1->value(), 2026);

  TFormScTipo dates;
  dates.Prepare(OptionList::DateLayout, 12);
  // Choices outside the list are brought to its nearest end: 12 becomes 9 for the date layouts and
  // 0 becomes 1 for the shapes below. The options are thus counted from 1.
  EXPECT_EQ(dates.Choice(), 9);
  shot(dates, QStringLiteral("TFormScTipo"));
  TFormScTipo shapes;
  shapes.Prepare(OptionList::DrawingShape, 0);
  EXPECT_EQ(shapes.Choice(), 1);
  shot(shapes, QStringLiteral("TFormScTipo-Disegno"));

  TFormScAllineam plain;
  plain.Prepare(103, false, true);
  EXPECT_TRUE(plain.CheckBox_Nome->isChecked());
  // The code must survive the trip through the controls. Here part of it is held by the ticked
  // box, which the second window hides because it is opened with its second argument true.
  EXPECT_EQ(plain.Code(), 103);
  shot(plain, QStringLiteral("TFormScAllineam"));
  TFormScAllineam spaced;
  spaced.Prepare(21, true, true);
  EXPECT_TRUE(spaced.CheckBox_Nome->isHidden());
  EXPECT_EQ(spaced.Code(), 21);
  shot(spaced, QStringLiteral("TFormScAllineam-Spazi"));
}

TEST_F(SmallDialogsShotsTest, LanguageAndDictionary) {
  writeFile(QStringLiteral("Lingua.dat"), "2\r\n");
  // The accented letter is the single byte E9, not the two bytes of UTF-8, so the file is read
  // with a one-byte character set. The escape ends before "ro" because "r" is not a hexadecimal
  // digit.
  writeFile(QStringLiteral("Dizionario_VSK.dat"),
            "Salva|Save|Guardar|Enregistrer|Speichern||\r\nAnnulla|Cancel|Cancelar|Annuler|Abbrechen||\r\n"
            "Partita IVA|VAT number|NIF|Num\xe9ro de TVA|USt-IdNr.||\r\n");
  // Loaded before Prepare, which ticks the language in use and takes the window's captions in it.
  LoadLanguage();
  TFormInterprete choice;
  choice.Prepare(false);
  EXPECT_TRUE(choice.RadioButton_gb->isChecked());
  EXPECT_EQ(choice.windowTitle(), QStringLiteral("Personalize Program"));
  shot(choice, QStringLiteral("TFormInterprete"));
  choice.RadioButton_it->click();
  // The captions change at the click, before anything is confirmed or saved.
  EXPECT_EQ(choice.BitBtn3->text(), QStringLiteral("Annulla"));

  TFormInterprete editor;
  editor.Prepare(true);
  // Opened for editing, the window has the dictionary pages as well.
  EXPECT_EQ(editor.PageControl1->count(), 3);
  // Rows count from 0 and column 1 holds the Italian, so row 2, column 2 is the English of
  // "Partita IVA". The second grid shows the language in use in the same column.
  EXPECT_EQ(editor.StringGrid1_Diz->item(2, 2)->text(), QStringLiteral("VAT number"));
  EXPECT_EQ(editor.StringGrid2_Pers->item(1, 2)->text(), QStringLiteral("Cancel"));
  // The hit is a global counted from 1, so 3 is the row that the widget calls 2. It is set before
  // the picture because the colouring reads it.
  GridUtilities().ActiveGridRow = 3;  // "Partita IVA" found in the English column
  GridUtilities().ActiveGridCol = 2;
  shot(editor, QStringLiteral("TFormInterprete-Dizionario"));
  editor.StringGrid2_Pers->item(0, 2)->setText(QStringLiteral("Store"));
  // An edit in the second grid reaches the dictionary only through this call. Saving without it
  // would write the old "Save".
  editor.CopyCustomGridBack();
  ASSERT_TRUE(SaveDictionary(editor.DictionaryGridRows(), true));
  // Sorted by Italian the lines are Annulla, Partita IVA and Salva, so the changed one is at index
  // 2. Splitting at the line feed leaves the CR at its end.
  EXPECT_EQ(readFile(QStringLiteral("Dizionario_VSK.dat")).split('\n').value(2),
            QByteArray("Salva|Store|Guardar|Enregistrer|Speichern||\r"));

  // A user who may only look at the parameters reads the dictionary and saves nothing of it.
  UsersState& users = Users();
  // The rights are looked at only with access control on and a user logged in. The logged number
  // is the index into Users, hence entry 1. All of this is set before Prepare, which enables the
  // buttons accordingly.
  users.AccessControlOn = true;
  users.LoggedUserNumber = 1;
  users.Users[1].LoginName = QStringLiteral("CASSA");
  users.Users[1].AccessType = QString(78, QChar('N'));
  TFormInterprete reader;
  reader.Prepare(true);
  EXPECT_TRUE(reader.windowTitle().endsWith(QStringLiteral(" (sola lettura)")));
  // Three ways to change the file are closed together: saving from either page and the button that
  // sorts it.
  for (QPushButton* b : {reader.Button1_Sav, reader.Button2_Sav, reader.BitBtn_Ord})
    EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
  // The grid must refuse typing as well, or a reader could make changes that cannot be saved.
  EXPECT_EQ(reader.StringGrid2_Pers->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// The editor's memo page carries a range of rows between the grid and the two texts and moves the
// range by its length; a click on either grid shows its row; widening the window fits the columns.
TEST_F(SmallDialogsShotsTest, LanguageEditorCarriesRowsAndFitsColumns) {
  writeFile(QStringLiteral("Lingua.dat"), "2\r\n");
  writeFile(QStringLiteral("Dizionario_VSK.dat"),
            "Salva|Save||||\r\nAnnulla|Cancel||||\r\nChiudi|Close||||\r\nStampa|Print||||\r\n");
  LoadLanguage();
  TFormInterprete editor;
  editor.Prepare(true);
  editor.show();
  // The buttons, the grids and the column widths are used for real below, so the window has to be
  // on screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));

  editor.PageControl1->setCurrentWidget(editor.TabSheet_Memo);
  // The range counts rows from 1 and includes both ends: 2 to 3 are "Annulla" and "Chiudi", which
  // the import puts into the first text one per line. The box title then shows the number of
  // lines.
  editor.SpinEdit_Da->setValue(2);
  editor.SpinEdit_A->setValue(3);
  QTest::mouseClick(editor.Button_Imp, Qt::LeftButton);
  EXPECT_EQ(editor.Memo1->toPlainText(), QStringLiteral("Annulla\nChiudi"));
  EXPECT_EQ(editor.GroupBox_T1->title(), QStringLiteral(" Testo 1 (2) "));
  editor.Memo2->setPlainText(QStringLiteral("Abort\nShut"));
  // Line n of the second text goes to the n-th row of the range, so "Abort" lands on row 2 and
  // "Shut" on row 3, which the widget calls 1 and 2.
  QTest::mouseClick(editor.Button_ExpT2, Qt::LeftButton);
  EXPECT_EQ(editor.StringGrid2_Pers->item(1, 2)->text(), QStringLiteral("Abort"));
  EXPECT_EQ(editor.StringGrid2_Pers->item(2, 2)->text(), QStringLiteral("Shut"));
  // The row after the range must keep its text.
  EXPECT_EQ(editor.StringGrid2_Pers->item(3, 2)->text(), QStringLiteral("Print"));
  QTest::mouseClick(editor.Button_RigSucc, Qt::LeftButton);
  // The range holds two rows, so it moves by two, from 2-3 to 4-5. Going back by the same length
  // returns to 2-3, and pressing one button after the other loses no place.
  EXPECT_EQ(editor.SpinEdit_Da->value(), 4);
  EXPECT_EQ(editor.SpinEdit_A->value(), 5);
  QTest::mouseClick(editor.Button_RigPrec, Qt::LeftButton);
  EXPECT_EQ(editor.SpinEdit_Da->value(), 2);
  EXPECT_EQ(editor.SpinEdit_A->value(), 3);

  // The page is brought to the front first, because a grid on a hidden page cannot be clicked.
  editor.PageControl1->setCurrentWidget(editor.TabSheet_Pers);
  testing_support::ClickGridCell(*editor.StringGrid2_Pers, 2, 1);
  // The click is given from 0 and the label counts from 1, so row 2 is shown as "Riga 3" of 4.
  EXPECT_EQ(editor.Label_Riga2->text(), QStringLiteral("Riga 3 / 4"));
  shot(editor, QStringLiteral("TFormInterprete-Personalizza"));
  editor.PageControl1->setCurrentWidget(editor.TabSheet_Diz);
  testing_support::ClickGridCell(*editor.StringGrid1_Diz, 3, 1);
  EXPECT_EQ(editor.Label_Riga->text(), QStringLiteral("Riga 4 / 4"));

  const QString longPhrase = QStringLiteral("Consente di ottimizzare la larghezza delle colonne");
  editor.StringGrid1_Diz->item(0, 3)->setText(longPhrase);
  // Measured with the grid's own font, so the check holds whichever font the machine has.
  const int needed = editor.StringGrid1_Diz->fontMetrics().horizontalAdvance(longPhrase);
  // The phrase must not fit yet. If it did, the last check would pass without any resizing of the
  // columns.
  ASSERT_LT(editor.StringGrid1_Diz->columnWidth(3), needed);
  editor.resize(editor.width() + 40, editor.height());
  // Lets the pending resize be handled, since the columns are fitted in answer to it.
  QApplication::processEvents();
  EXPECT_GE(editor.StringGrid1_Diz->columnWidth(3), needed);
}

}  // namespace small_dialogs_shots_test
