// The value table "Tabella" opened from the main menu ("Tabelle" > "Articoli" > "Unità di
// Misura") and driven by clicks and keys: "OK" whose write fails tells it and keeps the window
// open with what was typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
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

}  // namespace value_table_window_test
