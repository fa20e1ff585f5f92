// "Stampa Anagrafica" driven with the mouse: "Etichette", "Moduli" and "Lettere" open their
// windows on the records already chosen, and the archive's current element comes back as it was.
#include "masters/forms/master_list_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "core/working_folders.h"
#include "masters/master_list.h"
#include "printing/forms/label_printing_form.h"
#include "printing/forms/preprinted_form_window.h"
#include "printing/label_sheet_window.h"
#include "printing/preprinted_window.h"
#include "setup/forms/letter_binders_form.h"
#include "setup/letter_binders.h"
#include "shop_archives.h"
#include "support/kept_window_rows.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"
#include "support/system_data_clicks.h"

namespace {

class MasterListFormTest : public masters_testing::ShopArchiveTest {
 protected:
  void SetUp() override {
    ShopArchiveTest::SetUp();
    printing::InstallLabelPrintingForm();
    printing::InstallPreprintedFormWindow();
    setup::InstallLetterBindersForm();
  }
  void TearDown() override {
    printing::InstallLabelWindow({});
    printing::InstallPreprintedFormWindow(printing::PreprintedFormWindow{});
    setup::InstallLettersWindow(nullptr);
    masters::InstallMasterListDialog(nullptr);  // the later tests of the binary start without it
    ShopArchiveTest::TearDown();
  }
};

}  // namespace

TEST_F(MasterListFormTest, TheOtherPrintsOpenOnTheChosenRecordsAndPutTheCurrentElementBack) {
  struct Case {
    const char* button;
    const char* caption;
    const char* window;
  };
  const Case cases[] = {{"BitBtn5", "Etichette", "Stampa Etichette"},
                        {"BitBtn4", "Moduli", "Moduli Articoli"},
                        {"BitBtn7", "Lettere", "Lettere/Documenti"}};
  storage::PArchivio a = writeArticles({{"VIT-M6", "8001", "Vite M6", "PZ", "0,12", "", "5", "50", "3"},
                                        {"DAD-M6", "8002", "Dado M6", "PZ", "0,05", "", "5", "80", "3"},
                                        {"TAS-8", "8003", "Tassello 8 mm", "PZ", "0,09", "", "5", "90", "3"},
                                        {"MART", "8004", "Martello", "PZ", "14,50", "", "2", "6", "5"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // The user chose the second and third articles; the list starts from the second.
    for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoSel = e->CodiceInt == 2 || e->CodiceInt == 3;
    a->PElemtr = elementOf(a, 2);
    masters::MasterList list;
    masters::PrepareMasterList(list, a, 0);
    ASSERT_EQ(list.rowCount(), 2);
    masters::TFormStAnag form;
    form.prepare(list);
    form.show();
    auto* button = form.findChild<QPushButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromLatin1(c.caption));

    QString opened;
    QList<int> chosen;
    testing_support::ModalScript script({[&](QWidget* window) {
      opened = window->windowTitle();
      for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc)
        if (e->ValidoSel) chosen << e->CodiceInt;
      a->PElemtr = elementOf(a, 4);  // the window walks the archive
      window->close();
      return true;
    }});
    script.start();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(script.done(), 1u) << "no window opened";
    // The window asked for no search of its own: the chosen records are those it shows.
    EXPECT_EQ(opened, QString::fromUtf8(c.window));
    EXPECT_EQ(chosen, (QList<int>{2, 3}));
    EXPECT_EQ(a->PElemtr, elementOf(a, 2));
  }
}

// The list's window is kept for the run once a list is printed: "Programma visualizzato su monitor
// touch-screen" ticked in "Dati di Sistema" after the first print gives its grid rows a finger
// hits at the next, and unticked, its own rows again.
TEST_F(MasterListFormTest, KeptForTheRunItsGridTakesTheTouchScreenRowsAtTheNextPrint) {
  // The cash book in the fixture's data folder, as the folders page keeps it by default.
  core::WorkingFolders().CashBookFolder = core::WorkingFolders().ServerFolder;
  masters::InstallMasterListForm();
  storage::PArchivio a = writeArticles({{"VIT-M6", "8001", "Vite M6", "PZ", "0,12", "", "5", "50", "3"}});
  a->PE->ValidoSel = true;  // the screw chosen for the list
  a->PElemtr = a->PE;
  const auto printedRowHeight = [a] {
    int height = 0;
    testing_support::ModalScript script({[&height](QWidget* window) {
      auto* list = dynamic_cast<masters::TFormStAnag*>(window);
      if (!list) return false;
      height = list->StringGrid1->verticalHeader()->defaultSectionSize();
      window->close();
      return true;
    }});
    script.start();
    masters::ShowMasterListPrint(a, 0);
    return height;
  };
  // The box clicked in "Dati di Sistema" ("Personalizza -> Interfaccia", after "Modifica").
  const auto clickTouchScreen = [](bool on) {
    ASSERT_TRUE(testing_support::ChangeSystemData([on](setup::TFormDatSys& f) {
      testing_support::ClickSystemDataNode(f, QStringLiteral("Personalizza"), QStringLiteral("Interfaccia"));
      testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox_AttPar"));
      testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox_touch"));
      EXPECT_EQ(f.findChild<QCheckBox*>(QStringLiteral("CheckBox_touch"))->isChecked(), on);
    }));
  };
  testing_support::ExpectKeptWindowFollowsTouchScreen(printedRowHeight, clickTouchScreen);
  EXPECT_TRUE(port.boxes().isEmpty());
}

// The order of the columns changed in the window ("Utilizza l’ordine personalizzato delle
// colonne" ticked, a row moved up) shows at once with the panel's "Rivisualizza", the data and
// the list of columns with it, the ticks staying by place; the settings are not reread.
TEST_F(MasterListFormTest, ACustomOrderSetInTheWindowShowsWithItsRivisualizza) {
  storage::PArchivio a = writeArticles({{"VIT-M6", "8001", "Vite M6", "PZ", "0,12", "", "5", "50", "3"},
                                        {"DAD-M6", "8002", "Dado M6", "PZ", "0,05", "", "5", "80", "3"}});
  for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
  a->PElemtr = a->PE;
  masters::MasterList list;
  masters::PrepareMasterList(list, a, 0);
  list.selection = QStringLiteral("NSN");  // the first field's column alone ticked
  masters::TFormStAnag form;
  form.prepare(list);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  const auto shown = [&form](int column) {
    const QAbstractItemModel* m = form.StringGrid1->model();
    const int logical = form.StringGrid1->horizontalHeader()->logicalIndex(column);
    return m->headerData(logical, Qt::Horizontal).toString().trimmed() + '=' + m->index(0, logical).data().toString();
  };
  const QString first = shown(1), second = shown(2);
  ASSERT_EQ(first, QStringLiteral("Codice Articolo=VIT-M6"));
  QTabBar* tabs = form.PageControl1->findChild<QTabBar*>();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  QTest::mouseClick(form.CheckBox_ClPers, Qt::LeftButton, {}, QPoint(6, form.CheckBox_ClPers->height() / 2));
  testing_support::ClickGridCell(*form.StringGrid_ClOrd, 1, 1);  // the second field's row
  QTest::mouseClick(form.Button_Su, Qt::LeftButton);
  auto* again = form.findChild<QPushButton*>(QStringLiteral("Button_ClRivis"));
  ASSERT_NE(again, nullptr) << "no \"Rivisualizza\" beside the order";
  ASSERT_TRUE(again->isVisible());
  EXPECT_EQ(again->text(), QStringLiteral("Rivisualizza"));
  QTest::mouseClick(again, Qt::LeftButton);
  EXPECT_EQ(shown(1), second);
  EXPECT_EQ(shown(2), first);
  ASSERT_GE(form.CheckListBox1->count(), 3);
  EXPECT_EQ(form.CheckListBox1->item(1)->text().trimmed(), second.section(u'=', 0, 0));
  EXPECT_EQ(form.CheckListBox1->item(1)->checkState(), Qt::Checked) << "the ticks stay by place";
  EXPECT_EQ(form.CheckListBox1->item(2)->checkState(), Qt::Unchecked);
  // Unticked, the panel and its button hide.
  QTest::mouseClick(form.CheckBox_ClPers, Qt::LeftButton, {}, QPoint(6, form.CheckBox_ClPers->height() / 2));
  EXPECT_FALSE(again->isVisible());
}

// The order's arrows are enabled only where the chosen row can move: up from the first row or
// down from the last it cannot, whether the row was clicked or brought there by an arrow.
TEST_F(MasterListFormTest, TheOrderArrowsAreEnabledOnlyWhereTheRowCanMove) {
  storage::PArchivio a = writeArticles({{"VIT-M6", "8001", "Vite M6", "PZ", "0,12", "", "5", "50", "3"}});
  a->PE->ValidoSel = true;
  a->PElemtr = a->PE;
  masters::MasterList list;
  masters::PrepareMasterList(list, a, 0);
  masters::TFormStAnag form;
  form.prepare(list);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTabBar* tabs = form.PageControl1->findChild<QTabBar*>();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  QTest::mouseClick(form.CheckBox_ClPers, Qt::LeftButton, {}, QPoint(6, form.CheckBox_ClPers->height() / 2));
  const int last = form.StringGrid_ClOrd->model()->rowCount() - 1;
  ASSERT_GE(last, 2);
  struct Step {
    int clickedRow;  // -1: the up arrow clicked instead
    bool up, down;   // the arrows' state after it
  };
  const Step steps[] = {{0, false, true}, {last, true, false}, {1, true, true}, {-1, false, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.clickedRow);
    if (s.clickedRow >= 0)
      testing_support::ClickGridCell(*form.StringGrid_ClOrd, s.clickedRow, 1);
    else
      QTest::mouseClick(form.Button_Su, Qt::LeftButton);
    EXPECT_EQ(form.Button_Su->isEnabled(), s.up);
    EXPECT_EQ(form.Button_Giu->isEnabled(), s.down);
  }
}
