// The line editor's "Touch-screen" keypad and "Tastiera" keyboard: the keys on the grid's current
// cell, where "Invio" takes the cursor, the keypad's layout by its width, touch mode and its
// larger rows by the page shown, the click that brings the keypad forward.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "core/clock.h"
#include "core/grid_utilities.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "entry/forms/line_editor_commands.h"
#include "entry/forms/line_editor_form.h"
#include "entry/header_additional_data.h"
#include "entry/header_editor.h"
#include "entry/line_editor_setup.h"
#include "entry/line_grid_articles.h"
#include "entry/line_grid_editing.h"
#include "entry/touch_keypad.h"
#include "line_editor_touch_fixture.h"
#include "support/system_data_clicks.h"

namespace {

using entry_testing::LineEditorTouchTest;

TEST_F(LineEditorTouchTest, TwelveAndAHalfTypedOnTheKeypadThenInvio) {
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageTouch);
  clickCell(form, entry::kFieldQuantity, 2);  // the screws, 12 of them at 6,50
  EXPECT_TRUE(entry::LineGridEdit().ReplaceOnNextKey);
  for (const char* key : {"BitBtn_T1", "BitBtn_T2", "BitBtn_virg", "BitBtn_T5"}) press(form, key);
  EXPECT_EQ(cell(entry::kFieldQuantity, 2), QStringLiteral("12,5"));  // the first key replaced the 12
  press(form, "BitBtn_TInvio");
  EXPECT_EQ(cell(entry::kFieldQuantity, 2), QStringLiteral("12,5"));  // processed as typed on the keyboard
  EXPECT_EQ(cell(entry::kFieldAmount, 2), QStringLiteral("81,25"));
  // In touch mode the cursor waits in the code column of the first free row.
  EXPECT_EQ(form.CurrentRow(), 6);
  EXPECT_EQ(form.CurrentColumn(), entry::EditorColumnOf(entry::kFieldCode));
  EXPECT_TRUE(entry::HeaderEditor().DocumentModified);
}

TEST_F(LineEditorTouchTest, InvioOutsideTouchModeMovesOneColumnRight) {
  openInvoice();
  entry::LineEditorGrid& grid = entry::EditorLines();
  const entry::TouchKey& enter = *entry::FindTouchKey(QStringLiteral("BitBtn_TInvio"));
  const int quantity = entry::EditorColumnOf(entry::kFieldQuantity);
  ASSERT_LT(quantity, entry::LineGridEdit().EnterStopColumn);
  const entry::TouchCursor at = entry::PressTouchEditingKey(grid, enter, {quantity, 3}, {});
  EXPECT_EQ(at.column, quantity + 1);
  EXPECT_EQ(at.row, 3);
}

TEST_F(LineEditorTouchTest, TheClearKeysAndReplaceOnNextKey) {
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageTouch);
  clickCell(form, entry::kFieldPrice, 3);  // 4,20
  press(form, "BitBtn_del1");
  EXPECT_EQ(cell(entry::kFieldPrice, 3), QStringLiteral("4,2"));
  press(form, "BitBtn_T5");  // the deletion did not spend the replacing: the next key replaces
  EXPECT_EQ(cell(entry::kFieldPrice, 3), QStringLiteral("5"));
  press(form, "BitBtn_T0");
  EXPECT_EQ(cell(entry::kFieldPrice, 3), QStringLiteral("50"));
  press(form, "BitBtn_canc");
  EXPECT_EQ(cell(entry::kFieldPrice, 3), QString());
  // The keyboard page writes the same way.
  showPage(form, entry::kPageKeyboard);
  for (const char* key : {"Tastiera_7", "Tastiera_Spazio", "Tastiera_A"}) press(form, key);
  EXPECT_EQ(cell(entry::kFieldPrice, 3), QStringLiteral("7 A"));
  press(form, "Tastiera_CancUlt");
  EXPECT_EQ(cell(entry::kFieldPrice, 3), QStringLiteral("7 "));
}

TEST_F(LineEditorTouchTest, AProtectedDocumentIsNotWrittenByTheKeys) {
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageTouch);
  clickCell(form, entry::kFieldQuantity, 1);
  const QString before = cell(entry::kFieldQuantity, 1);
  entry::HeaderEditor().DocumentEditable = false;
  for (const char* key : {"BitBtn_T9", "BitBtn_del1", "BitBtn_canc"}) press(form, key);
  EXPECT_EQ(cell(entry::kFieldQuantity, 1), before);
}

TEST_F(LineEditorTouchTest, KeypadLayoutByThePanelWidth) {
  struct Case {
    int width;
    int key;     // (width - 42) / 13
    int search;  // 1.3 keys
    int enter;   // 1.5 keys, halves to the even
  };
  const Case cases[] = {{692, 50, 65, 75}, {1100, 81, 105, 122}, {300, 19, 25, 28}, {40, 0, 0, 0}};
  const auto placeOf = [](const std::vector<entry::TouchKeyPlace>& places, const QString& name) {
    for (const entry::TouchKeyPlace& p : places) {
      if (entry::TouchKeypadKeys()[size_t(p.key)].name == name) return p;
    }
    ADD_FAILURE() << name.toStdString();
    return entry::TouchKeyPlace{};
  };
  const char* top[] = {"BitBtn_T1", "BitBtn_T2", "BitBtn_T3", "BitBtn_T4", "BitBtn_T5",
                       "BitBtn_T6", "BitBtn_T7", "BitBtn_T8", "BitBtn_T9"};
  const char* bottom[] = {"BitBtn_T0",   "BitBtn_000",   "BitBtn_virg", "BitBtn_del1",   "BitBtn_canc",
                          "BitBtn_TPiu", "BitBtn_TMeno", "BitBtn_TPer", "BitBtn_TDiviso"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const std::vector<entry::TouchKeyPlace> places = entry::LayoutTouchKeypad(c.width, 100);
    ASSERT_EQ(places.size(), entry::TouchKeypadKeys().size());
    const entry::TouchKeyPlace search = placeOf(places, QStringLiteral("BitBtn_ric"));
    EXPECT_EQ(search.left, 10);
    EXPECT_EQ(search.width, c.search);
    // Nine columns of one key, two pixels apart: "1" to "9" above, "0" to "/" under them.
    int left = 10 + c.search + 2;
    for (int j = 0; j < 9; ++j) {
      SCOPED_TRACE(j);
      const entry::TouchKeyPlace up = placeOf(places, QLatin1String(top[j]));
      const entry::TouchKeyPlace down = placeOf(places, QLatin1String(bottom[j]));
      EXPECT_EQ(up.left, left);
      EXPECT_EQ(down.left, left);
      EXPECT_EQ(up.width, c.key);
      EXPECT_EQ(down.width, c.key);
      EXPECT_LT(up.top, down.top);
      left += c.key + 2;
    }
    const entry::TouchKeyPlace enter = placeOf(places, QStringLiteral("BitBtn_TInvio"));
    EXPECT_EQ(enter.left, left);
    EXPECT_EQ(enter.width, c.enter);
    // "Stampa" takes the rest up to ten pixels from the right edge.
    const entry::TouchKeyPlace print = placeOf(places, QStringLiteral("BitBtn_st"));
    EXPECT_EQ(print.left, left + c.enter + 2);
    EXPECT_EQ(print.left + print.width, std::max(c.width - 10, print.left));
  }
  // The two rows share the panel's height; "Ricerca" and "Invio" span both, "Stampa" stands over
  // the unlabelled key.
  const std::vector<entry::TouchKeyPlace> places = entry::LayoutTouchKeypad(692, 100);
  EXPECT_EQ(placeOf(places, QStringLiteral("BitBtn_T1")).top, 2);
  EXPECT_EQ(placeOf(places, QStringLiteral("BitBtn_T1")).height, 47);
  EXPECT_EQ(placeOf(places, QStringLiteral("BitBtn_T0")).top, 51);
  EXPECT_EQ(placeOf(places, QStringLiteral("BitBtn_TInvio")).height, 96);
  EXPECT_EQ(placeOf(places, QStringLiteral("BitBtn_ric")).height, 96);
  const entry::TouchKeyPlace print = placeOf(places, QStringLiteral("BitBtn_st"));
  const entry::TouchKeyPlace refresh = placeOf(places, QStringLiteral("BitBtn_TAggDati"));
  EXPECT_EQ(print.top, 2);
  EXPECT_EQ(refresh.top, 51);
  EXPECT_EQ(refresh.left, print.left);
  EXPECT_EQ(refresh.width, print.width);
}

TEST_F(LineEditorTouchTest, TheThousandsKeyAppendsThreeNoughts) {
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageTouch);
  clickCell(form, entry::kFieldPrice, 3);
  press(form, "BitBtn_T4");
  press(form, "BitBtn_000");
  EXPECT_EQ(cell(entry::kFieldPrice, 3), QStringLiteral("4000"));
  EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("BitBtn_000"))->text(), QStringLiteral("000"));
}

TEST_F(LineEditorTouchTest, ThePagesSwitchTouchModeAndTheRowHeight) {
  entry::TFormMfat3& form = openInvoice();
  const int plainHeight = rowHeight(form);
  const int plainFont = form.JvSg->font().pointSize();
  ASSERT_NE(plainHeight, 36);
  struct Case {
    int page;
    bool touch;
  };
  const Case cases[] = {{entry::kPageTouch, true},      {entry::kPageVarious, true},   {entry::kPageTotals, false},
                        {entry::kPageKeyboard, true},   {entry::kPageSummary, true},   {entry::kPageInfo, false},
                        {entry::kPageTouch, true},      {entry::kPageCashBook, false}, {entry::kPageKeyboard, true},
                        {entry::kPageDeadlines, false}, {entry::kPageTouch, true},     {entry::kPageOptions, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(form.PageControl1->tabText(c.page - 1).toStdString());
    showPage(form, c.page);
    EXPECT_EQ(entry::LineGridEdit().TouchMode, c.touch);
    EXPECT_EQ(rowHeight(form), c.touch ? 36 : plainHeight);
    EXPECT_EQ(form.JvSg->font().pointSize(), c.touch ? core::GridUtilities().GridBaseFontSize + 6 : plainFont);
  }
  // Closing the window leaves touch mode with the grid's own rows.
  showPage(form, entry::kPageKeyboard);
  form.close();
  EXPECT_FALSE(entry::LineGridEdit().TouchMode);
  EXPECT_EQ(rowHeight(form), plainHeight);
}

// "Personalizza -> Interfaccia" of "Dati di Sistema" reaches the editor's grids (the lines, the
// deadlines and the roundings) at its next opening, though the window was shown before: "Programma visualizzato su
// monitor touch-screen" (after "Modifica") gives every page rows a finger hits, "Aumentare il
// carattere nelle tabelle" a larger font, the touch pages their larger font over it; without
// touch-screen, "Altezza righe tabelle" sets the rows, and back at 0 they are the grid's own.
TEST_F(LineEditorTouchTest, TheInterfaceSettingsReachTheEditorsGridsAtItsNextOpening) {
  // The cash book in the fixture's data folder, as the folders page keeps it by default.
  core::WorkingFolders().CashBookFolder = core::WorkingFolders().ServerFolder;
  entry::TFormMfat3& form = openInvoice();
  const int plainHeight = rowHeight(form);
  const int roundingPlain = form.JvSg_Arrot->verticalHeader()->defaultSectionSize();
  const int base = core::GridUtilities().GridBaseFontSize;
  ASSERT_LT(plainHeight, core::kTouchGridRowHeight);
  ASSERT_LT(roundingPlain, core::kTouchGridRowHeight);
  EXPECT_EQ(form.JvSg->font().pointSize(), base);
  form.close();
  auto interface = [](const std::function<void(setup::TFormDatSys&)>& steps) {
    ASSERT_TRUE(testing_support::ChangeSystemData([&](setup::TFormDatSys& f) {
      testing_support::ClickSystemDataNode(f, QStringLiteral("Personalizza"), QStringLiteral("Interfaccia"));
      steps(f);
    }));
  };
  interface([](setup::TFormDatSys& f) {
    testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox_AttPar"));
    testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox_touch"));
    testing_support::TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit_car"), QStringLiteral("3"));
  });
  openInvoice();
  QApplication::processEvents();
  auto rowsOf = [](const QTableView* grid) { return grid->verticalHeader()->defaultSectionSize(); };
  for (const int page : {entry::kPageTotals, entry::kPageDeadlines, entry::kPageTouch, entry::kPageInfo}) {
    SCOPED_TRACE(form.PageControl1->tabText(page - 1).toStdString());
    showPage(form, page);
    EXPECT_EQ(rowHeight(form), core::kTouchGridRowHeight);
    EXPECT_EQ(rowsOf(form.JvSg_scad), core::kTouchGridRowHeight);
    EXPECT_EQ(form.JvSg->font().pointSize(), page == entry::kPageTouch ? base + 6 : base + 3);
    EXPECT_EQ(form.JvSg_scad->font().pointSize(), base + 3);
    // A row of the grid on screen is as high.
    EXPECT_EQ(form.JvSg->rowHeight(0), core::kTouchGridRowHeight);
  }
  // The rounding grid of "Vari" too, its two rows whole in its box.
  showPage(form, entry::kPageVarious);
  EXPECT_EQ(rowsOf(form.JvSg_Arrot), core::kTouchGridRowHeight);
  EXPECT_EQ(form.JvSg_Arrot->rowHeight(1), core::kTouchGridRowHeight);
  EXPECT_LE(form.JvSg_Arrot->rowViewportPosition(1) + form.JvSg_Arrot->rowHeight(1),
            form.JvSg_Arrot->viewport()->height());
  form.close();

  interface([](setup::TFormDatSys& f) {
    testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox_AttPar"));
    testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox_touch"));
    testing_support::TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit_Htab"), QStringLiteral("22"));
    testing_support::TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit_car"), QStringLiteral("0"));
  });
  openInvoice();
  EXPECT_EQ(rowHeight(form), 22);
  EXPECT_EQ(rowsOf(form.JvSg_scad), 22);
  EXPECT_EQ(rowsOf(form.JvSg_Arrot), 22);
  EXPECT_EQ(form.JvSg->font().pointSize(), base);
  form.close();
  interface([](setup::TFormDatSys& f) {
    testing_support::TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit_Htab"), QStringLiteral("0"));
  });
  openInvoice();
  EXPECT_EQ(rowHeight(form), plainHeight);
  EXPECT_EQ(rowsOf(form.JvSg_scad), plainHeight);
  EXPECT_EQ(rowsOf(form.JvSg_Arrot), roundingPlain);
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(LineEditorTouchTest, NothingSwitchesWhileParametriIsHidden) {
  entry::TFormMfat3& form = openInvoice();
  const int plainHeight = rowHeight(form);
  entry::LineEditorSetup().Controls[entry::EditorPageName(entry::kPageOptions)].visible = false;
  form.ApplyControlStates();
  showPage(form, entry::kPageTouch);
  EXPECT_FALSE(entry::LineGridEdit().TouchMode);
  EXPECT_EQ(rowHeight(form), plainHeight);
  // Once on, it stays on while the page is hidden.
  entry::LineEditorSetup().Controls[entry::EditorPageName(entry::kPageOptions)].visible = true;
  form.ApplyControlStates();
  showPage(form, entry::kPageKeyboard);
  ASSERT_TRUE(entry::LineGridEdit().TouchMode);
  entry::LineEditorSetup().Controls[entry::EditorPageName(entry::kPageOptions)].visible = false;
  form.ApplyControlStates();
  showPage(form, entry::kPageTotals);
  EXPECT_TRUE(entry::LineGridEdit().TouchMode);
  EXPECT_EQ(rowHeight(form), 36);
}

// "Annulla" clicked in touch mode while "Parametri" is hidden: the window still leaves touch mode,
// so the next document opens with the grid's own rows and font, and touch mode once more
// enlarges them from that plain look and gives it back.
TEST_F(LineEditorTouchTest, ClosingInTouchModeWithParametriHiddenGivesTheNextDocumentThePlainGrid) {
  entry::TFormMfat3& form = openInvoice();
  const int plainHeight = rowHeight(form);
  const QFont plainFont = form.JvSg->font();
  const auto clickTab = [&form](int page) {
    QTabBar* tabs = form.PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page - 1).center());
    ASSERT_EQ(form.PageControl1->currentIndex(), page - 1);
  };
  clickTab(entry::kPageTouch);
  ASSERT_TRUE(entry::LineGridEdit().TouchMode);
  ASSERT_EQ(rowHeight(form), 36);
  entry::LineEditorSetup().Controls[entry::EditorPageName(entry::kPageOptions)].visible = false;
  form.ApplyControlStates();
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BitBtn_Annulla")), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(entry::LineGridEdit().TouchMode);
  EXPECT_EQ(rowHeight(form), plainHeight);
  EXPECT_EQ(form.JvSg->font(), plainFont);

  entry::LineEditorSetup().Controls[entry::EditorPageName(entry::kPageOptions)].visible = true;  // shown again
  openInvoice();
  EXPECT_EQ(rowHeight(form), plainHeight);
  EXPECT_EQ(form.JvSg->font(), plainFont);
  clickTab(entry::kPageKeyboard);
  EXPECT_EQ(rowHeight(form), 36);
  clickTab(entry::kPageTotals);
  EXPECT_FALSE(entry::LineGridEdit().TouchMode);
  EXPECT_EQ(rowHeight(form), plainHeight);
  EXPECT_EQ(form.JvSg->font(), plainFont);
}

TEST_F(LineEditorTouchTest, AClickOnANumberInTouchModeBringsTheKeypad) {
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageTouch);
  showPage(form, entry::kPageVarious);  // touch mode stays on
  clickCell(form, entry::kFieldDescription, 2);
  EXPECT_EQ(form.PageControl1->currentIndex(), entry::kPageVarious - 1);
  EXPECT_FALSE(entry::LineGridEdit().ReplaceOnNextKey);
  clickCell(form, entry::kFieldVat, 2);
  EXPECT_EQ(form.PageControl1->currentIndex(), entry::kPageTouch - 1);
  EXPECT_TRUE(entry::LineGridEdit().ReplaceOnNextKey);
  // The keyboard stays in front.
  showPage(form, entry::kPageKeyboard);
  clickCell(form, entry::kFieldPrice, 2);
  EXPECT_EQ(form.PageControl1->currentIndex(), entry::kPageKeyboard - 1);
}

TEST_F(LineEditorTouchTest, TheCommandKeysRunTheirRoutines) {
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageTouch);
  entry::LineEditorCommandLog().LogOnly = true;
  for (const char* key : {"BitBtn_ric", "BitBtn_st", "BitBtn_TAggDati"}) press(form, key);
  EXPECT_EQ(entry::LineEditorCommandLog().Log,
            QStringList({QStringLiteral("SearchAndPlaceArticles(quick)"), QStringLiteral("CloseLineEditor(30)"),
                         QStringLiteral("RefreshHeaderAdditionalData")}));
  entry::LineEditorCommandLog().LogOnly = false;
  press(form, "BitBtn_st");
  EXPECT_EQ(form.closeCode(), entry::kLinesPrint);
}

TEST_F(LineEditorTouchTest, TheUnlabelledKeyRefreshesTheTimeInTheHeaderData) {
  core::SetFixedClock(QDateTime(QDate(2026, 12, 12), QTime(9, 30, 0)));
  entry::TFormMfat3& form = openInvoice();
  documents::DocParams().DocParamQuestions[1] = QStringLiteral("Ora di partenza");
  documents::DocParams().DocParamAnswers[1] = QStringLiteral("[ORA OGGI]");
  ASSERT_TRUE(entry::RefreshHeaderAdditionalData());
  const QString first = documents::DocHeader().RISPOSTE3[1];
  entry::SetEditorTitle(false);
  EXPECT_FALSE(entry::RefreshHeaderAdditionalData());  // the same time: nothing changed
  core::AdvanceClock(3600 * 1000);
  showPage(form, entry::kPageTouch);
  press(form, "BitBtn_TAggDati");
  EXPECT_NE(documents::DocHeader().RISPOSTE3[1], first);
  EXPECT_TRUE(entry::HeaderEditor().DocumentModified);
  EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral("[modific.]")));
}

}  // namespace
