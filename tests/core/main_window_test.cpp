/*
 * Opens and closes the main window, then shows and hides the Qt port's wait window and progress
 * log; nothing is read back from the port, so that test only proves the calls run through.
 */
#include "core/forms/main_window.h"
#include "core/forms/qt_ui_port.h"
#include "support/data_folder_test.h"

class MainWindowTest : public testing_support::FormsTest {};

TEST_F(MainWindowTest, OpensTitledAndClosesCleanly) {
  TForm1 w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Brisoval"));
  EXPECT_FALSE(w.isHidden());
  EXPECT_TRUE(w.close());
}

TEST_F(MainWindowTest, QtPortWaitWindowShowsAndHides) {
  core::QtUiPort qt;
  qt.showWaitWindow(QStringLiteral("Avvio programma"), true);
  qt.setWaitBar(40);
  qt.hideWaitWindow();
  qt.showProgressLog(QStringLiteral("Salvataggio Periodico (copie di backup)"));
  qt.addProgressLogLine(QStringLiteral("riga"));
  qt.hideProgressLog();
  SUCCEED();
}
