// The value table "Tabella" opened from the main menu ("Tabelle" > "Articoli" > "Unità di
// Misura") and driven by clicks and keys: "OK" whose write fails tells it and keeps the window
// open with what was typed; a word typed in the search combo stays in the combo, the found cell
// selected and left as it was; Invio in the combo confirms and saves; a click on the grid makes the
// continue button usable while the combo holds a word.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "core/forms/value_table_form.h"
#include "core/text_file.h"
#include "core/value_tables.h"
#include "main_window_new_installation.h"
#include "support/cut_write.h"
#include "support/main_menu_clicks.h"
#include "support/modal_script.h"
#include "support/own_process.h"
#include "support/search_box_keys.h"

namespace value_table_window_test {

using testing_support::ModalScript;
using testing_support::On;
using testing_support::PressWhereTheFocusIs;
using testing_support::TypeWhereTheFocusIs;

QString Cell(const QTableWidget& grid, int row, int column) {
  const QTableWidgetItem* item = grid.item(row, column);
  return item ? item->text() : QString();
}

// The first three rows of the grid, value and comment.
QStringList FirstRows(const QTableWidget& grid) {
  QStringList cells;
  for (int r = 0; r < 3; ++r) cells << Cell(grid, r, 0) << Cell(grid, r, 1);
  return cells;
}

// The table's file as lines; empty when there is none.
QStringList FileLines(const QString& path) {
  QStringList lines;
  core::ReadTextLines(path, lines);
  return lines;
}

class ValueTableWindowTest : public testing_support::MainWindowOnNewInstallationTest {
 protected:
  void SetUp() override {
    MainWindowOnNewInstallationTest::SetUp();
    core::InstallValueTableForm();
  }
  void TearDown() override {
    core::InstallValueTableDialog(nullptr);
    MainWindowOnNewInstallationTest::TearDown();
  }
  // "Unità di Misura" opened from the menu; `body` runs on the window while it is shown.
  static int openUnits(TForm1& main, const std::function<void(core::TFormTabell&)>& body) {
    int opened = 0;
    ModalScript script({On<core::TFormTabell>([&](core::TFormTabell& form) {
      ++opened;
      body(form);
    })});
    script.start();
    testing_support::ClickMainMenuItem(
        main, {QStringLiteral("abelle_10"), QStringLiteral("Tabelle_A"), QStringLiteral("Tabelle_A_Unita")});
    return opened;
  }
  // "Modifica" clicked and three rows typed from the first cell, Invio after each cell.
  static void typeRows(core::TFormTabell& form) {
    QTest::mouseClick(form.Button1_Mod, Qt::LeftButton);
    ASSERT_TRUE(form.editMode());
    testing_support::ClickGridCell(*form.StringGrid1_Vis, 0, 0);
    for (const char* text : {"CHILI", "chilogrammi", "METRI", "metri lineari", "PEZZI", "numero"}) {
      TypeWhereTheFocusIs(QString::fromLatin1(text));
      PressWhereTheFocusIs(Qt::Key_Return);
    }
  }
  // "Unità di Misura" opened from the menu with the three rows typed; `body` gets the window and its grid.
  static int openUnitsWithTypedRows(TForm1& main, const std::function<void(core::TFormTabell&, QTableWidget&)>& body) {
    return openUnits(main, [&](core::TFormTabell& form) {
      typeRows(form);
      body(form, *form.StringGrid1_Vis);
    });
  }
  static const QStringList& typedRows() {
    static const QStringList rows = {QStringLiteral("CHILI"), QStringLiteral("chilogrammi"),
                                     QStringLiteral("METRI"), QStringLiteral("metri lineari"),
                                     QStringLiteral("PEZZI"), QStringLiteral("numero")};
    return rows;
  }
};

// "OK" while the data folder refuses every write: the failure is told, the window stays open with
// the rows typed and the file is not there; once the folder writes again, "OK" saves and closes.
TEST_F(ValueTableWindowTest, OkWhoseWriteFailsTellsItAndKeepsTheWindowWithTheEdits) {
  if (!testing_support::InOwnProcess()) return;
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  bool openAfterFailure = false, closedAfterSecondOk = false;
  QStringList shownAfterFailure, boxesAfterFailure, fileAfterFailure;
  const int opened = openUnits(main, [&](core::TFormTabell& form) {
    typeRows(form);
    {
      testing_support::CutWrite cut(dataFolder(), 1, 3, testing_support::CutWritesOf::AnyChange,
                                    testing_support::AfterCut::EveryWriteFails);
      QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
      QApplication::processEvents();
    }
    openAfterFailure = form.isVisible();
    shownAfterFailure = FirstRows(*form.StringGrid1_Vis);
    boxesAfterFailure = port.messageTexts();
    fileAfterFailure = FileLines(core::ValueTables().CurrentTableFile);
    if (!openAfterFailure) return;
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    QApplication::processEvents();
    closedAfterSecondOk = !form.isVisible();
    if (!closedAfterSecondOk) QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
  });
  ASSERT_EQ(opened, 1);
  const QString file = core::ValueTables().CurrentTableFile;
  EXPECT_TRUE(openAfterFailure) << "the window closed though nothing was written";
  EXPECT_EQ(shownAfterFailure, typedRows()) << "the rows typed are kept for another try";
  ASSERT_EQ(boxesAfterFailure.size(), 1) << boxesAfterFailure.join(" / ").toStdString();
  EXPECT_TRUE(boxesAfterFailure[0].contains(QStringLiteral("Impossibile scrivere il file ") + file))
      << boxesAfterFailure[0].toStdString();
  EXPECT_EQ(fileAfterFailure, QStringList{});
  EXPECT_TRUE(closedAfterSecondOk);
  EXPECT_EQ(FileLines(file), typedRows());
  EXPECT_TRUE(core::ValueTables().TableEditedOnChoice);
  EXPECT_EQ(port.messageTexts().size(), 1) << "the second OK wrote the table and told nothing";
  EXPECT_TRUE(main.close());
}

// A search word typed letter by letter into the combo stays there: each letter searches again, the
// found cell is selected but not opened, and no letter lands in the grid. A word that is nowhere
// paints the combo and disables the continue button; back to a found word, the colour goes. The
// continue button leaves the focus in the combo too. Invio in the combo confirms: the window
// closes and the table is saved.
TEST_F(ValueTableWindowTest, AWordTypedInTheSearchComboStaysThereAndInvioConfirms) {
  if (!testing_support::InOwnProcess()) return;
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  const int opened = openUnitsWithTypedRows(main, [&](core::TFormTabell& form, QTableWidget& grid) {
    QLineEdit* comboEdit = form.ComboBox_Ric->lineEdit();
    ASSERT_NE(comboEdit, nullptr);
    QTest::mouseClick(comboEdit, Qt::LeftButton);
    // The combo keeps the focus and hands the keys to its text.
    ASSERT_EQ(QApplication::focusWidget(), form.ComboBox_Ric);

    struct Step {
      const char* keys;
      const char* combo;  // the combo's text after the keys
      int row, column;    // the cell selected
      bool found;
    };
    const Step steps[] = {
        {"P", "P", 2, 0, true},  // PEZZI
        {"", "P", 2, 0, true},   // nothing typed: still there
        {"EZZ", "PEZZ", 2, 0, true},  {"I", "PEZZI", 2, 0, true},
        {"X", "PEZZIX", 2, 0, false},  // nowhere: the selection stays where it was
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.combo);
      TypeWhereTheFocusIs(QString::fromLatin1(step.keys));
      EXPECT_EQ(QApplication::focusWidget(), form.ComboBox_Ric) << "the focus left the search combo";
      EXPECT_EQ(form.ComboBox_Ric->currentText(), QString::fromLatin1(step.combo));
      EXPECT_EQ(grid.currentRow(), step.row);
      EXPECT_EQ(grid.currentColumn(), step.column);
      EXPECT_EQ(FirstRows(grid), typedRows()) << "a letter of the search reached the grid";
      EXPECT_EQ(form.JvXPButton_Ric->isEnabled(), step.found);
      EXPECT_EQ(form.ComboBox_Ric->styleSheet().contains(QStringLiteral("#FF8080")), !step.found);
    }
    // Back to a word that is there, then one found in the comments.
    PressWhereTheFocusIs(Qt::Key_Backspace);
    EXPECT_EQ(form.ComboBox_Ric->currentText(), QStringLiteral("PEZZI"));
    EXPECT_TRUE(form.JvXPButton_Ric->isEnabled());
    EXPECT_FALSE(form.ComboBox_Ric->styleSheet().contains(QStringLiteral("#FF8080")));
    // The continue button goes on down the column, the focus left in the combo.
    PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
    TypeWhereTheFocusIs(QStringLiteral("I"));
    EXPECT_EQ(grid.currentRow(), 0);
    for (const int row : {1, 2}) {
      QTest::mouseClick(form.JvXPButton_Ric, Qt::LeftButton);
      EXPECT_EQ(grid.currentRow(), row);
      EXPECT_EQ(grid.currentColumn(), 0);
      EXPECT_EQ(QApplication::focusWidget(), form.ComboBox_Ric);
    }
    TypeWhereTheFocusIs(QStringLiteral("X"));
    EXPECT_EQ(form.ComboBox_Ric->currentText(), QStringLiteral("IX"));
    EXPECT_EQ(FirstRows(grid), typedRows());
    PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
    TypeWhereTheFocusIs(QStringLiteral("LINEARI"));
    EXPECT_EQ(QApplication::focusWidget(), form.ComboBox_Ric);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.currentColumn(), 1);
    EXPECT_EQ(FirstRows(grid), typedRows());
    ASSERT_TRUE(form.isVisible());
    PressWhereTheFocusIs(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(form.isVisible()) << "Invio in the search combo confirms the table";
    if (form.isVisible()) QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
  });
  ASSERT_EQ(opened, 1);
  EXPECT_TRUE(core::ValueTables().TableChoiceMade);
  EXPECT_TRUE(core::ValueTables().TableEditedOnChoice);
  EXPECT_EQ(FileLines(core::ValueTables().CurrentTableFile), typedRows());
  EXPECT_EQ(port.messageTexts(), QStringList{});
  EXPECT_TRUE(main.close());
}

// A click on the grid makes the continue button usable again whenever the combo holds a word, also
// when the click lands on another cell and opens it for editing; with the combo empty it stays off.
TEST_F(ValueTableWindowTest, AClickOnTheGridEnablesTheContinueButtonWhenTheComboHoldsAWord) {
  if (!testing_support::InOwnProcess()) return;
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  const int opened = openUnitsWithTypedRows(main, [&](core::TFormTabell& form, QTableWidget& grid) {
    struct Case {
      const char* word;  // typed in the combo before the click
      int row, column;   // the cell clicked
      bool enabled;
    };
    const Case cases[] = {
        {"QQ", 0, 1, true},  // nowhere, then another cell clicked
        {"QQ", 2, 0, true},  // nowhere, then a cell of another row
        {"", 1, 0, false},   // an empty combo searches nothing
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.word);
      QTest::mouseClick(form.ComboBox_Ric->lineEdit(), Qt::LeftButton);
      PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
      PressWhereTheFocusIs(Qt::Key_Backspace);
      TypeWhereTheFocusIs(QString::fromLatin1(c.word));
      ASSERT_FALSE(form.JvXPButton_Ric->isEnabled());
      testing_support::ClickGridCell(grid, c.row, c.column);
      EXPECT_EQ(grid.currentRow(), c.row);
      EXPECT_EQ(form.JvXPButton_Ric->isEnabled(), c.enabled);
    }
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
  });
  ASSERT_EQ(opened, 1);
  EXPECT_TRUE(main.close());
}

}  // namespace value_table_window_test
