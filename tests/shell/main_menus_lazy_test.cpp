// The main window's menus get their items when they first show; the items' shortcuts work
// from the start.
#include <QAction>
#include <QApplication>
#include <QMenu>

#include "program_start_fixture.h"
#include "shell/forms/main_menus.h"
#include "shell/forms/main_window.h"

namespace {

class LazyMenusTest : public testing_support::ProgramStartFixture<testing_support::FormsTest> {};

QStringList Names(const QMenu* menu) {
  QStringList names;
  for (const QAction* a : menu->actions()) names.append(a->objectName());
  return names;
}

TEST_F(LazyMenusTest, AMenuIsFilledWhenItFirstShowsAndItsShortcutsWorkBefore) {
  TForm1 w({programPath()});
  w.show();
  QApplication::processEvents();
  auto* sales = w.findChild<QMenu*>(QStringLiteral("Vendite_2"));
  ASSERT_NE(sales, nullptr);
  EXPECT_TRUE(sales->actions().isEmpty());
  EXPECT_EQ(w.findChild<QMenu*>(QStringLiteral("VenditaPerUtente")), nullptr) << "a sub-menu is made with its menu";

  // The retail sale's key is on the window while its menu has not shown.
  auto* retail = w.findChild<QAction*>(QStringLiteral("VenditaDettaglio"));
  ASSERT_NE(retail, nullptr);
  EXPECT_EQ(retail->shortcut(), QKeySequence(QStringLiteral("F8")));
  EXPECT_TRUE(retail->associatedObjects().contains(&w));

  Q_EMIT sales->aboutToShow();
  const QStringList names = Names(sales);
  EXPECT_TRUE(names.contains(QStringLiteral("VenditaDettaglio")));
  EXPECT_LT(names.indexOf(QStringLiteral("VenditaDettaglio")), names.indexOf(QStringLiteral("VenditaPerUtente")));
  auto* perUser = w.findChild<QMenu*>(QStringLiteral("VenditaPerUtente"));
  ASSERT_NE(perUser, nullptr);
  EXPECT_TRUE(perUser->actions().isEmpty());
  EXPECT_FALSE(core::MainMenuAction(w, QStringLiteral("VenditaPerUtente"))->isVisible()) << "its state shown when made";
  Q_EMIT sales->aboutToShow();  // a second showing adds nothing
  EXPECT_EQ(Names(sales), names);

  // A look-up of a name not placed yet places every menu first.
  EXPECT_EQ(core::MainMenuAction(w, QStringLiteral("NessunaVoce")), nullptr);
  EXPECT_TRUE(Names(perUser).contains(QStringLiteral("ScegliUtente")));
  EXPECT_TRUE(w.close());
}

}  // namespace
