// The main window's horizontal and vertical menus as "Dati di Sistema" sets them: "Menu ->
// Principale" chooses the toolbars across the top, the pane down the left side or both, and
// "Menu -> Sotto-menu" the sales groups each of them offers; the choices hold at the next start.
#include "shell/main_menu_layout.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "core/command_routines.h"
#include "core/custom_parameters_state.h"
#include "core/system_data.h"
#include "program_start_fixture.h"
#include "setup/forms/company_setup_form.h"
#include "setup/forms/setup_forms.h"
#include "setup/forms/system_data_form.h"
#include "setup/setup_windows.h"
#include "setup/system_data_session.h"
#include "shell/forms/main_menus.h"
#include "shell/forms/main_vertical_menu.h"
#include "shell/forms/main_window.h"
#include "shell/main_commands.h"
#include "shell/main_commands_rules.h"
#include "support/form_shots.h"
#include "support/main_menu_clicks.h"
#include "support/modal_script.h"
#include "support/system_data_clicks.h"

namespace main_menu_layout_test {

using testing_support::ModalScript;

class MainMenuLayoutTest : public testing_support::ProgramStartFixture<testing_support::FormsTest> {
 protected:
  void SetUp() override {
    ProgramStartFixture::SetUp();
    setup::InstallSystemDataForm();
  }
  // The later tests of the binary start the program without the windows these tests install.
  void TearDown() override {
    setup::InstallSystemDataDialog(nullptr);
    setup::SetSetupWindows(nullptr);
    ProgramStartFixture::TearDown();
  }
  QStringList arguments() const { return {programPath()}; }

  // A menu of the menu bar opened by a click on its title, then its item clicked.
  static void clickMenuItem(TForm1& w, const QString& menu, const QString& item) {
    testing_support::ClickMainMenuItem(w, menu, item);
  }
  static void click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->isHidden()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton);
  }
  // An item of a check list ticked or unticked as the user does: clicked, then the space bar.
  static void toggleListItem(setup::TFormDatSys& f, const QString& list, int row) {
    auto* grid = f.findChild<QTableWidget*>(list);
    ASSERT_NE(grid, nullptr) << list.toStdString();
    ASSERT_TRUE(grid->isVisible()) << list.toStdString();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    QTest::keyClick(grid->viewport(), Qt::Key_Space);
  }
  // "Dati Sistema" from the "Utilità" menu, the steps done in the dialog, "OK" clicked.
  void changeSystemData(TForm1& w, const std::function<void(setup::TFormDatSys&)>& steps) {
    EXPECT_TRUE(testing_support::ChangeSystemData(steps, [&w] {
      clickMenuItem(w, QStringLiteral("Utilit_11"), QStringLiteral("DatiSistema"));
    })) << "the system data did not open";
  }
  // "Dati Azienda" from the "Utilità" menu, the tab of `page` clicked, the box `box` gives
  // clicked, then "OK"; false when the window did not open.
  static bool clickInCompanyData(TForm1& w, const QString& page,
                                 const std::function<QCheckBox*(setup::TFormSysAzi&)>& box) {
    setup::InstallSetupForms();  // after the first start, which would open the company data itself
    bool shown = false;
    ModalScript script({[&](QWidget* modal) {
      auto* f = qobject_cast<setup::TFormSysAzi*>(modal);
      if (!f) return false;
      shown = true;
      QTabBar* tabs = f->PageControl->tabBar();
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i).trimmed() == page) QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
      QCheckBox* tick = box(*f);
      EXPECT_TRUE(tick->isVisible());
      QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
      for (QPushButton* b : f->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("OK")) QTest::mouseClick(b, Qt::LeftButton);
      return true;
    }});
    script.start();
    clickMenuItem(w, QStringLiteral("Utilit_11"), QStringLiteral("DatiAzienda"));
    return shown;
  }
  static bool visible(TForm1& w, const QString& button) {
    QToolButton* b = w.PanelMenuVert->button(button);
    return b && b->isVisible();
  }
};

// The groups of the vertical menu by its flags: a missing letter counts as ticked, and the
// archives follow their toolbar buttons (the fourth archive only with custom archives).
TEST_F(MainMenuLayoutTest, VerticalGroupsFollowTheirFlags) {
  struct Case {
    const char* flags;
    bool retail, collections, quotes, orders, ddts, invoices;
  };
  const Case cases[] = {{"", true, true, true, true, true, true},
                        {"NSSNNS", false, true, true, false, false, true},
                        {"SSNNN", true, true, false, false, false, true},
                        {"NNNNNN", false, false, false, false, false, false}};
  const std::vector<core::VerticalMenuGroup>& groups = core::VerticalMenuGroups();
  auto shown = [&](const QString& command) {
    for (const core::VerticalMenuGroup& g : groups)
      if (g.commands.contains(command)) return core::VerticalMenuButtonShown(g, command);
    ADD_FAILURE() << command.toStdString();
    return false;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    core::Customisation().VerticalMenuFlags = QString::fromLatin1(c.flags);
    EXPECT_EQ(shown(QStringLiteral("ToolButton_Dettaglio")), c.retail);
    EXPECT_EQ(shown(QStringLiteral("ToolButton_Incassi")), c.collections);
    EXPECT_EQ(shown(core::SalesButtonName(4, QStringLiteral("Riepilogo"))), c.quotes);
    EXPECT_EQ(shown(core::SalesButtonName(3, QStringLiteral("Nuovo"))), c.orders);
    EXPECT_EQ(shown(core::SalesButtonName(2, QStringLiteral("Stampa"))), c.ddts);
    EXPECT_EQ(shown(QStringLiteral("ToolButton_FE_Vend")), c.invoices);
  }
  core::MenuItem(core::RegistryButtonName(QChar('P'), QStringLiteral("Nuovo"))).visible = false;
  EXPECT_FALSE(shown(core::RegistryButtonName(QChar('P'), QStringLiteral("Nuovo"))));
  EXPECT_TRUE(shown(core::RegistryButtonName(QChar('C'), QStringLiteral("Modifica"))));
}

// A new installation shows the horizontal menu only. "Verticale" ticked and "Orizzontale"
// unticked in "Dati di Sistema", with "Preventivi" unticked for the vertical menu, give the pane
// without the quotes and no pages; the pane's "Nuova" makes an invoice; the next start keeps it.
TEST_F(MainMenuLayoutTest, TheVerticalMenuChosenInTheSystemDataReplacesThePages) {
  {
    TForm1 w(arguments());
    w.show();
    QApplication::processEvents();
    EXPECT_FALSE(w.PageControl1->isHidden());
    EXPECT_TRUE(w.PanelMenuVert->isHidden());

    changeSystemData(w, [&](setup::TFormDatSys& f) {
      testing_support::ClickSystemDataNode(f, QStringLiteral("Menu"), QStringLiteral("Principale"));
      EXPECT_EQ(f.CurrentPage(), 11);
      click(f.findChild<QCheckBox*>(QStringLiteral("CheckBox_vert")));
      click(f.findChild<QCheckBox*>(QStringLiteral("CheckBox_oriz")));
      testing_support::ClickSystemDataNode(f, QStringLiteral("Menu"), QStringLiteral("Sotto-menu"));
      // The horizontal sales buttons are not asked about without the horizontal menu.
      EXPECT_FALSE(f.findChild<QTableWidget*>(QStringLiteral("CheckListBox_OrizVend"))->isVisible());
      toggleListItem(f, QStringLiteral("CheckListBox_VertVend"), 2);  // "Preventivi"
    });
    EXPECT_EQ(port.boxes().size(), 0);
    EXPECT_TRUE(w.PageControl1->isHidden());
    ASSERT_FALSE(w.PanelMenuVert->isHidden());
    EXPECT_EQ(w.PanelMenuVert->shownPage(), core::SalesPageTag);
    EXPECT_FALSE(visible(w, core::SalesButtonName(4, QStringLiteral("Nuovo"))));
    EXPECT_TRUE(visible(w, core::SalesButtonName(3, QStringLiteral("Nuovo"))));
    EXPECT_TRUE(visible(w, QStringLiteral("ToolButton_Dettaglio")));
    ASSERT_TRUE(visible(w, core::SalesButtonName(1, QStringLiteral("Nuovo"))));
    EXPECT_EQ(w.PanelMenuVert->button(core::SalesButtonName(1, QStringLiteral("Nuovo")))->text(),
              QStringLiteral("Nuova"));
    ASSERT_TRUE(testing_support::SaveFormShot(w, QStringLiteral("TForm1_MenuVerticale")));
    EXPECT_EQ(testing_support::CutTexts(w), "");
    EXPECT_EQ(testing_support::LayoutDefects(w), "");

    // A click on the pane's "Nuova" runs the invoices' "Nuova".
    QStringList called;
    core::CommandRoutines().Routines.insert(QStringLiteral("OpenDocumentEditor"), [&](const QStringList& a) {
      called << a.value(0);
      return false;
    });
    click(w.PanelMenuVert->button(core::SalesButtonName(1, QStringLiteral("Nuovo"))));
    EXPECT_EQ(called, QStringList{QStringLiteral("1")});
    // The page button shows the archives; the horizontal menu's page follows.
    click(w.PanelMenuVert->pageButton(core::RegistryPageTag));
    EXPECT_EQ(w.PanelMenuVert->shownPage(), core::RegistryPageTag);
    EXPECT_EQ(w.activePageTag(), core::RegistryPageTag);
    EXPECT_TRUE(visible(w, core::RegistryButtonName(QChar('C'), QStringLiteral("Nuovo"))));
    EXPECT_FALSE(visible(w, core::RegistryButtonName(QChar('P'), QStringLiteral("Nuovo"))));
    ASSERT_TRUE(testing_support::SaveFormShot(w, QStringLiteral("TForm1_MenuVerticale_Anagrafica")));
    EXPECT_EQ(testing_support::CutTexts(w), "");
    EXPECT_TRUE(w.close());
  }
  newRun();
  TForm1 again(arguments());
  again.show();
  QApplication::processEvents();
  EXPECT_TRUE(again.PageControl1->isHidden());
  EXPECT_FALSE(again.PanelMenuVert->isHidden());
  EXPECT_FALSE(visible(again, core::SalesButtonName(4, QStringLiteral("Stampa"))));
  EXPECT_TRUE(visible(again, core::SalesButtonName(2, QStringLiteral("Stampa"))));
  EXPECT_TRUE(again.close());
}

// A sales group unticked for the horizontal menu is the horizontal menu's choice only: with the
// vertical menu instead, its buttons there show, can be clicked and run their commands, with
// nothing left to undo in the hidden horizontal menu; both menus shown, the pane keeps them too.
TEST_F(MainMenuLayoutTest, AGroupUntickedForTheHorizontalMenuStaysUsableInTheVerticalOne) {
  TForm1 w(arguments());
  w.show();
  QApplication::processEvents();
  QStringList called;
  core::CommandRoutines().Routines.insert(QStringLiteral("OpenDocumentEditor"), [&](const QStringList& a) {
    called << a.value(0);
    return false;
  });
  const QString newDdt = core::SalesButtonName(2, QStringLiteral("Nuovo"));
  changeSystemData(w, [&](setup::TFormDatSys& f) {
    testing_support::ClickSystemDataNode(f, QStringLiteral("Menu"), QStringLiteral("Sotto-menu"));
    toggleListItem(f, QStringLiteral("CheckListBox_OrizVend"), 4);  // "DdT"
    testing_support::ClickSystemDataNode(f, QStringLiteral("Menu"), QStringLiteral("Principale"));
    click(f.findChild<QCheckBox*>(QStringLiteral("CheckBox_vert")));
  });
  EXPECT_FALSE(core::MainMenuAction(w, newDdt)->isVisible());
  ASSERT_FALSE(w.PanelMenuVert->isHidden());
  for (const bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal ? "both menus" : "the vertical menu alone");
    EXPECT_EQ(w.PageControl1->isHidden(), !horizontal);
    ASSERT_TRUE(visible(w, newDdt));
    QToolButton* b = w.PanelMenuVert->button(newDdt);
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(b->text(), QStringLiteral("Nuovo"));
    called.clear();
    click(b);
    EXPECT_EQ(called, QStringList{QStringLiteral("2")});
    // The other groups' buttons too, the "Xml" drop-down with its menu.
    EXPECT_TRUE(w.PanelMenuVert->button(core::SalesButtonName(1, QStringLiteral("Nuovo")))->isEnabled());
    QToolButton* xml = w.PanelMenuVert->button(QStringLiteral("ToolButton_FE_Vend"));
    EXPECT_TRUE(xml->isEnabled() && xml->menu());
    if (horizontal)
      changeSystemData(w, [&](setup::TFormDatSys& f) {
        testing_support::ClickSystemDataNode(f, QStringLiteral("Menu"), QStringLiteral("Principale"));
        click(f.findChild<QCheckBox*>(QStringLiteral("CheckBox_oriz")));
      });
  }
  // A toolbar button disabled by the program is disabled in the pane too.
  core::MenuItem(newDdt).enabled = false;
  core::NotifyMenusChanged();
  EXPECT_FALSE(w.PanelMenuVert->button(newDdt)->isEnabled());
  called.clear();
  core::RunVerticalMenuButton(newDdt, w);
  EXPECT_TRUE(called.isEmpty());
  EXPECT_TRUE(w.close());
}

// Both menus at once, and neither: the menu bar alone still reaches every command.
TEST_F(MainMenuLayoutTest, BothMenusOrTheMenuBarAlone) {
  TForm1 w(arguments());
  w.show();
  QApplication::processEvents();
  changeSystemData(w, [&](setup::TFormDatSys& f) {
    testing_support::ClickSystemDataNode(f, QStringLiteral("Menu"), QStringLiteral("Principale"));
    click(f.findChild<QCheckBox*>(QStringLiteral("CheckBox_vert")));
  });
  EXPECT_FALSE(w.PageControl1->isHidden());
  EXPECT_FALSE(w.PanelMenuVert->isHidden());
  ASSERT_TRUE(testing_support::SaveFormShot(w, QStringLiteral("TForm1_MenuOrizzontaleVerticale")));
  EXPECT_EQ(testing_support::CutTexts(w), "");
  EXPECT_EQ(testing_support::LayoutDefects(w), "");
  // The page chosen on one menu is the page of the other.
  w.PageControl1->setCurrentWidget(w.TabSheet1);
  EXPECT_EQ(w.PanelMenuVert->shownPage(), core::RegistryPageTag);

  changeSystemData(w, [&](setup::TFormDatSys& f) {
    testing_support::ClickSystemDataNode(f, QStringLiteral("Menu"), QStringLiteral("Principale"));
    click(f.findChild<QCheckBox*>(QStringLiteral("CheckBox_vert")));
    click(f.findChild<QCheckBox*>(QStringLiteral("CheckBox_oriz")));
  });
  EXPECT_TRUE(w.PageControl1->isHidden());
  EXPECT_TRUE(w.PanelMenuVert->isHidden());
  // A layout of the window (a resize) does not bring the pages back.
  w.resize(w.width() - 20, w.height());
  QApplication::processEvents();
  EXPECT_TRUE(w.PageControl1->isHidden());
  ASSERT_TRUE(testing_support::SaveFormShot(w, QStringLiteral("TForm1_SoloBarraMenu")));
  EXPECT_TRUE(w.close());
}

// The horizontal menu's sales buttons ticked in "Menu -> Sotto-menu" are the sales page's
// pop-up choices: unticked "DdT" hides its group and its pop-up tick; a choice made in the
// pop-up stays through a layout of the window and to the next start, and the dialog shows it.
TEST_F(MainMenuLayoutTest, TheHorizontalSalesButtonsAreThePopupChoicesKeptOverTheRuns) {
  {
    TForm1 w(arguments());
    w.show();
    QApplication::processEvents();
    QAction* ddt = core::MainMenuAction(w, core::SalesButtonName(2, QStringLiteral("Nuovo")));
    ASSERT_TRUE(ddt && ddt->isVisible());
    changeSystemData(w, [&](setup::TFormDatSys& f) {
      testing_support::ClickSystemDataNode(f, QStringLiteral("Menu"), QStringLiteral("Sotto-menu"));
      toggleListItem(f, QStringLiteral("CheckListBox_OrizVend"), 4);  // "DdT"
    });
    EXPECT_FALSE(ddt->isVisible());
    EXPECT_FALSE(core::MainMenuAction(w, QStringLiteral("Popup_DdT"))->isChecked());

    // "Preventivi" unticked in the pop-up, then the window laid out again.
    core::MainMenuAction(w, QStringLiteral("Popup_Preventivi"))->trigger();
    w.resize(w.width() - 10, w.height());
    QApplication::processEvents();
    EXPECT_FALSE(core::MainMenuAction(w, core::SalesButtonName(4, QStringLiteral("Nuovo")))->isVisible());
    EXPECT_TRUE(w.close());
  }
  newRun();
  setup::InstallSystemDataForm();
  TForm1 again(arguments());
  again.show();
  QApplication::processEvents();
  EXPECT_FALSE(core::MainMenuAction(again, core::SalesButtonName(4, QStringLiteral("Nuovo")))->isVisible());
  EXPECT_FALSE(core::MainMenuAction(again, core::SalesButtonName(2, QStringLiteral("Nuovo")))->isVisible());
  EXPECT_TRUE(core::MainMenuAction(again, core::SalesButtonName(3, QStringLiteral("Nuovo")))->isVisible());
  QStringList ticked;
  changeSystemData(again, [&](setup::TFormDatSys& f) {
    auto* list = f.findChild<QTableWidget*>(QStringLiteral("CheckListBox_OrizVend"));
    for (int row = 0; row < list->rowCount(); ++row)
      ticked << (list->item(row, 0)->checkState() == Qt::Checked ? QStringLiteral("S") : QStringLiteral("N"));
  });
  EXPECT_EQ(ticked.join(QString()), QStringLiteral("SSNSNS"));
  EXPECT_TRUE(again.close());
}

// "Dati Azienda" chooses the same menus on its page "Menu": "Verticale" ticked there brings the
// pane as the window closes.
TEST_F(MainMenuLayoutTest, TheCompanyDataMenuPageChoosesTheMenusToo) {
  TForm1 w(arguments());
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(clickInCompanyData(w, QStringLiteral("Menu"), [](setup::TFormSysAzi& f) { return f.CheckBox_Vert; }));
  EXPECT_TRUE(core::Customisation().VerticalMenuEnabled);
  EXPECT_FALSE(w.PanelMenuVert->isHidden());
  EXPECT_FALSE(w.PageControl1->isHidden());
  EXPECT_TRUE(w.close());
}

// "Gli archivi aggiuntivi personalizzabili" ticked on the page "Parametri Programma" of "Dati
// Azienda" brings the fourth archive's menus and its group of the master-files toolbar, under its
// header, as the window closes with "OK"; unticked, they go.
TEST_F(MainMenuLayoutTest, TheExtraArchivesOfTheCompanyDataShowAtOnce) {
  TForm1 w(arguments());
  w.show();
  QApplication::processEvents();
  const auto tickAndConfirm = [&w] {
    EXPECT_TRUE(clickInCompanyData(w, QStringLiteral("Parametri Programma"),
                                   [](setup::TFormSysAzi& f) { return f.CheckBox3; }));
  };
  // What the main window shows of the fourth archive: its menus, and its toolbar buttons and header
  // on the master-files page.
  const auto fourthArchiveShown = [&w] {
    QStringList shown;
    for (const QString& item : {core::RegistryItemName(QChar('P'), {}), core::StructureItemName(QChar('P'), {}),
                                QStringLiteral("Parametri_Archivio_P")})
      if (QAction* a = core::MainMenuAction(w, item); a != nullptr && a->isVisible()) shown << item;
    QApplication::processEvents();
    for (const char* key : {"Nuovo", "Modifica", "Visualizza", "Stampa"}) {
      QAction* a = core::MainMenuAction(w, core::RegistryButtonName(QChar('P'), QString::fromLatin1(key)));
      if (a != nullptr && w.ToolBarAnagrafica->widgetForAction(a) != nullptr &&
          w.ToolBarAnagrafica->widgetForAction(a)->isVisible())
        shown << QString::fromLatin1(key);
    }
    if (w.HeaderControl2_Anag->sectionSize(4) > 0) shown << QStringLiteral("intestazione");
    return shown.join(u' ').toStdString();
  };
  ASSERT_FALSE(core::SystemData().ExtraArchivesEnabled);  // a new installation
  w.activatePage(core::RegistryPageTag);                  // the master-files page in front
  EXPECT_EQ(fourthArchiveShown(), "");
  tickAndConfirm();
  ASSERT_TRUE(core::SystemData().ExtraArchivesEnabled);
  EXPECT_EQ(fourthArchiveShown(),
            "Anagrafica_P Archivi_P Parametri_Archivio_P Nuovo Modifica Visualizza Stampa intestazione");
  tickAndConfirm();
  ASSERT_FALSE(core::SystemData().ExtraArchivesEnabled);
  EXPECT_EQ(fourthArchiveShown(), "");
  EXPECT_TRUE(w.close());
}

// "L'esportazione documenti FILCONAD" of "Automatismi -> Gestire": a new installation's menus
// offer no FILCONAD file nor its layouts; ticked, "Crea file Filconad" and "Tracciati Filconad"
// come. "Dati Euritmo (EDI)" is there either way.
TEST_F(MainMenuLayoutTest, TheFilconadExportBringsItsCommands) {
  TForm1 w(arguments());
  w.show();
  QApplication::processEvents();
  const QString create = core::SalesItemName(1, QStringLiteral("Filconad"));
  EXPECT_FALSE(core::MenuItem(create).visible);
  EXPECT_FALSE(core::MenuItem(QStringLiteral("Configura_Filconad")).visible);
  EXPECT_TRUE(core::MenuItem(QStringLiteral("Configura_Euritmo")).visible);
  changeSystemData(w, [&](setup::TFormDatSys& f) {
    testing_support::ClickSystemDataNode(f, QStringLiteral("Automatismi"), QStringLiteral("Gestire"));
    testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox28"));
  });
  EXPECT_TRUE(core::SystemData().FilconadExportEnabled);
  EXPECT_TRUE(core::MainMenuAction(w, create)->isVisible());
  EXPECT_TRUE(core::MainMenuAction(w, QStringLiteral("Configura_Filconad"))->isVisible());
  EXPECT_TRUE(w.close());
}

// "Tabella unica per ogni articolo" of "Automatismi -> Gestire": with one table per article (a new
// installation's choice) each article's table opens from its card, and "Tabelle" > "Articoli"
// offers no "Prezzi x Quantità"; unticked, the numbered tables are prepared there.
TEST_F(MainMenuLayoutTest, NumberedQuantityTablesArePreparedFromTheTablesMenu) {
  TForm1 w(arguments());
  w.show();
  QApplication::processEvents();
  const QString tables = core::TablesItemName(QChar('A'), QStringLiteral("PrezziQuantita"));
  const auto shown = [&w, &tables] {
    QAction* item = core::MainMenuAction(w, tables);
    return item && item->isVisible();
  };
  const auto gestire = [&](const QString& box) {
    changeSystemData(w, [&](setup::TFormDatSys& f) {
      testing_support::ClickSystemDataNode(f, QStringLiteral("Automatismi"), QStringLiteral("Gestire"));
      testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox_AttPar"));  // "Modifica"
      testing_support::ClickSystemDataControl(f, box);
    });
  };
  EXPECT_FALSE(shown());
  gestire(QStringLiteral("CheckBox_TabPrz"));  // the tables managed, one per article
  EXPECT_TRUE(core::SystemData().ManageQtyPriceTable);
  EXPECT_FALSE(shown());
  gestire(QStringLiteral("CheckBox_TabUnc"));
  EXPECT_FALSE(core::SystemData().SingleQtyPriceTablePerArticle);
  EXPECT_TRUE(shown());
  EXPECT_EQ(port.boxes().size(), 0);
  EXPECT_TRUE(w.close());
}

}  // namespace main_menu_layout_test

namespace main_menu_layout_test {

// "Anagrafica" unticked in "Menu -> Principale" takes its menu and its page away; ticked again,
// both come back at once, with no new start, and a click on the page's tab shows its buttons.
// "Vendite" the same.
TEST_F(MainMenuLayoutTest, AMainMenuTickedAgainBringsBackItsPage) {
  TForm1 w(arguments());
  w.show();
  QApplication::processEvents();
  const struct {
    const char* box;
    const char* menu;
    QWidget* page;
    QString button;
  } menus[] = {
      {"CheckBox1m", "Anagrafica_1", w.TabSheet1, core::RegistryButtonName(QChar('C'), QStringLiteral("Nuovo"))},
      {"CheckBox2m", "Vendite_2", w.TabSheet2, core::SalesButtonName(1, QStringLiteral("Nuovo"))}};
  for (const auto& m : menus) {
    SCOPED_TRACE(m.box);
    w.PageControl1->setCurrentWidget(m.page);
    for (const bool on : {false, true}) {
      SCOPED_TRACE(on);
      changeSystemData(w, [&](setup::TFormDatSys& f) {
        testing_support::ClickSystemDataNode(f, QStringLiteral("Menu"), QStringLiteral("Principale"));
        click(f.CheckBox_AttPar);  // "Modifica": the menu boxes are locked
        auto* box = f.findChild<QCheckBox*>(QString::fromLatin1(m.box));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isChecked(), !on);
        click(box);
      });
      QApplication::processEvents();
      const int tab = w.PageControl1->indexOf(m.page);
      EXPECT_EQ(w.PageControl1->isTabVisible(tab), on);
      QAction* title = core::MainMenuAction(w, QString::fromLatin1(m.menu));
      ASSERT_NE(title, nullptr);
      EXPECT_EQ(title->isVisible(), on);
      if (!on) continue;
      QTabBar* bar = w.PageControl1->tabBar();
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
      QApplication::processEvents();
      EXPECT_EQ(w.PageControl1->currentWidget(), m.page);
      QAction* button = core::MainMenuAction(w, m.button);
      ASSERT_NE(button, nullptr);
      bool onItsPage = false;
      for (const QToolButton* b : m.page->findChildren<QToolButton*>())
        onItsPage = onItsPage || (b->defaultAction() == button && b->isVisible());
      EXPECT_TRUE(onItsPage);
    }
  }
  EXPECT_TRUE(w.close());
}

}  // namespace main_menu_layout_test
