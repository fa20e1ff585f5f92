/*
 * Shows the main window with its menus filled, pops up two of them side by side and saves a
 * picture of the screen, for a person to look at: it checks nothing by itself. It runs only when
 * MENUS_SHOT is set.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>
#include "core/forms/main_menus.h"
#include "core/forms/main_status.h"
#include "core/forms/main_window.h"
#include "core/main_commands.h"
#include "core/main_commands_rules.h"
#include "core/main_title.h"
#include "program_start_fixture.h"
namespace {
class ShotTest : public testing_support::ProgramStartFixture<testing_support::DataFolderTest> {};
TEST_F(ShotTest, Shot) {
  if (qgetenv("MENUS_SHOT").isEmpty()) GTEST_SKIP();
  TForm1 form(QStringList{"/opt/brisoval/brisoval"});
  core::InstallMainMenus(form);
  core::RefreshMenus(); core::LoadToolbarChoices(); core::RefreshNetworkMenus(); core::ShowStandardHelpMenus();
  core::RefreshWindowTitle(); core::RefreshStatusBarOf(form); core::ShowMainFurniture(form);
  form.resize(1200, 720); form.move(0, 0); form.show();
  form.activatePage(2);
  QMenu* vendite = form.findChild<QMenu*>("Vendite_2");
  QMenu* fatture = form.findChild<QMenu*>("Vendite_Doc1");
  // The timers fire in turn once exec runs: the second menu is placed by the first one's geometry,
  // so that one must already be open.
  QTimer::singleShot(800, [&] { vendite->popup(form.mapToGlobal(QPoint(80, 22))); });
  QTimer::singleShot(1300, [&] { fatture->popup(vendite->geometry().topRight() + QPoint(0, 40)); });
  QTimer::singleShot(2300, [&] { QProcess::execute("import", {"-window", "root", "/tmp/menus.png"}); qApp->quit(); });
  qApp->exec();
}
}
