// The search window opens where the user left it in an earlier run and keeps the place it is
// left at, from its first opening in a run on: the program builds the window only when a search
// first needs it, and that first opening is the one a run's start meets every time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include "core/text_file.h"
#include "core/window_positions.h"
#include "main_window_new_installation.h"
#include "masters/forms/search_form.h"
#include "shell/forms/program_forms.h"
#include "shell/main_commands.h"
#include "support/main_menu_clicks.h"
#include "support/modal_script.h"
#include "support/own_process.h"
#include "support/search_box_keys.h"

namespace search_window_place_test {

using testing_support::On;

class SearchWindowPlaceTest : public testing_support::MainWindowOnNewInstallationTest {};

TEST_F(SearchWindowPlaceTest, TheFirstSearchOfARunOpensAtTheKeptPlaceAndKeepsTheNewOne) {
  if (!testing_support::InOwnProcess()) return;
  shell::InstallProgramForms();
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  // The place an earlier run kept: width, height, top, left, extra.
  const QString file = core::PositionFilePath(QStringLiteral("FormRicer"));
  ASSERT_TRUE(core::WriteTextLines(file, {"1100", "520", "70", "60", "0"}));
  QString opened;  // left,top widthxheight
  testing_support::ModalScript script({On<masters::TFormRicer>([&](masters::TFormRicer& f) {
    const QRect g = f.geometry();
    opened = QStringLiteral("%1,%2 %3x%4").arg(g.left()).arg(g.top()).arg(g.width()).arg(g.height());
    f.resize(1150, 540);  // the user's drag of its corner
    testing_support::PressWhereTheFocusIs(Qt::Key_Escape);
  })});
  script.start();
  testing_support::ClickMainMenuItem(main, {QStringLiteral("Anagrafica_1"), core::RegistryItemName(QChar('C'), {}),
                                            core::RegistryItemName(QChar('C'), QStringLiteral("Modifica"))});
  ASSERT_EQ(script.done(), 1u) << "the search did not open";
  EXPECT_EQ(opened.toStdString(), "60,70 1100x520");
  QStringList kept;
  ASSERT_TRUE(core::ReadTextLines(file, kept));
  EXPECT_EQ(kept.join(u',').toStdString(), "1150,540,70,60,0");
  EXPECT_TRUE(main.close());
}

}  // namespace search_window_place_test
