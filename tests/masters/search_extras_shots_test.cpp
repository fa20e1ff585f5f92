// Pictures of the photo catalogue, of the master list window on its three pages and of the
// search window showing the photo of the current row, over a hardware shop's data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "masters/forms/master_list_form.h"
#include "masters/forms/photo_catalogue_form.h"
#include "masters/forms/photo_frame.h"
#include "masters/forms/print_dialog.h"
#include "masters/forms/results_grid.h"
#include "masters/forms/search_form.h"
#include "masters/search.h"
#include "masters/search_dialog.h"
#include "masters/search_state.h"
#include "shop_archives.h"
#include "support/form_shots.h"

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

// Ten articles of nine texts each. The tests below count on ten, as in "10/10" and "N. elementi
// 10", and on the third row getting internal code 3.
const char* const kShopArticles[][9] = {
    {"VIT-M6X20", "8001234000011", "Vite testa esagonale M6x20 zincata", "PZ", "0,12", "0,10", "500", "2500", "3"},
    {"DAD-M6", "8001234000028", "Dado autobloccante M6", "PZ", "0,05", "0,04", "800", "4000", "3"},
    {"TAS-8", "8001234000035", "Tassello in nylon 8 mm", "PZ", "0,09", "0,08", "400", "3200", "3"},
    {"TRAP-18V", "8001234000042", "Trapano avvitatore 18V con due batterie", "PZ", "129,90", "119,00", "2", "6", "5"},
    {"MART-500", "8001234000059", "Martello da carpentiere 500 g", "PZ", "14,50", "13,20", "5", "12", "5"},
    {"CAC-SET12", "8001234000066", "Set cacciaviti 12 pezzi", "CF", "22,00", "19,90", "5", "9", "5"},
    {"SIL-TRASP", "8001234000073", "Silicone acetico trasparente 280 ml", "PZ", "4,80", "4,30", "24", "48", "3"},
    {"VERN-BIA5", "8001234000080", "Smalto all'acqua bianco opaco 5 l", "LT", "39,00", "35,00", "6", "15", "5"},
    {"PENN-50", "8001234000097", "Pennello piatto 50 mm setola naturale", "PZ", "3,40", "3,00", "20", "60", "3"},
    {"NAST-CART", "8001234000103", "Nastro carta per mascheratura 50 m", "PZ", "2,10", "1,90", "50", "120", "3"},
};

class SearchExtrasShotsTest : public masters_testing::ShopArchiveTest {
 protected:
  // Withdraws the installed search window before the base class cleans up, so that no later test
  // meets one belonging to this test.
  void TearDown() override {
    masters::InstallSearchDialog(nullptr);
    ShopArchiveTest::TearDown();
  }
  // Writes the articles to disk and loads them. With photos, seven of the ten get a picture; codes
  // 3, 6 and 9 stay without, so the forms also meet articles that have none.
  storage::PArchivio shop(bool photos) {
    QList<QStringList> rows;
    for (const auto& article : kShopArticles) {
      QStringList row;
      for (const char* text : article) row << QString::fromUtf8(text);
      rows << row;
    }
    storage::PArchivio a = writeArticles(rows);
    if (photos)
      for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc)
        if (e->CodiceInt % 3 != 0) {
          // The hue depends on the code, so each photo can be told apart in the pictures: code 1
          // gives 47, code 8 gives 376 % 360 = 16.
          EXPECT_TRUE(writePhoto(a, e, QColor::fromHsv((e->CodiceInt * 47) % 360, 150, 210)));
        }
    return a;
  }
};

}  // namespace

TEST_F(SearchExtrasShotsTest, PhotoCatalogueOfTheChosenArticles) {
  storage::PArchivio a = shop(true);
  // The catalogue is prepared from the chosen elements, so the choice has to come before
  // form.prepare.
  chooseAll(a);
  masters::TFormCatMulti form;  // at its own size
  form.prepare(a, true);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormCatMulti")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_EQ(form.Label4->text(), QStringLiteral("10/10"));
  EXPECT_FALSE(form.BitBtn2->isHidden());
  // Stops the test here if the count is wrong, since the third cell is read by index just below.
  ASSERT_EQ(form.page().cells.size(), 10u);

  // The third cell's picture chooses the third article.
  const masters::CatalogueCellPlace third = form.page().cells[2];
  // Ten pixels in from the corner falls inside the cell and not on its edge. This article has no
  // photo of its own, so the click also shows that such a cell can be chosen.
  form.clickAt(third.left + 10, third.top + 10);
  EXPECT_TRUE(form.chosen());
  EXPECT_EQ(a->PElemtr->CodiceInt, 3);

  form.PageControl1->setCurrentIndex(1);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormCatMulti_Parametri")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_EQ(form.screenBoxes[2]->text(), QStringLiteral("Descrizione"));
  EXPECT_TRUE(form.screenBoxes[7]->isHidden());  // no "Prezzo 5" in this archive
}

TEST_F(SearchExtrasShotsTest, MasterListOfTheChosenArticles) {
  storage::PArchivio a = shop(false);
  chooseAll(a);
  masters::MasterList list;
  masters::PrepareMasterList(list, a, 0);
  // Set after PrepareMasterList has filled the list and before the form takes it over, so that
  // this choice is the one shown.
  list.selection = QStringLiteral("SSNSNSSNN");
  masters::TFormStAnag form;
  form.resize(1100, 620);
  form.prepare(list);
  EXPECT_EQ(form.Label2->text(), QStringLiteral("N. elementi 10"));
  EXPECT_EQ(form.CheckListBox1->count(), 10);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormStAnag")));
  EXPECT_EQ(CutTexts(form), "");
  form.PageControl1->setCurrentIndex(1);
  form.CheckBox_ClPers->setChecked(true);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormStAnag_Parametri")));
  EXPECT_EQ(CutTexts(form), "");
  form.PageControl1->setCurrentIndex(2);
  form.CheckBox_ExpStd->setChecked(false);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormStAnag_File")));
  EXPECT_EQ(CutTexts(form), "");

  // The list's page of the print dialog: the text parameters only for the text print.
  masters::MasterListPrintOptions options(false, 2, 10);
  ASSERT_TRUE(SaveFormShot(options, QStringLiteral("TFormStAnag_Stampa")));
  EXPECT_EQ(CutTexts(options), "");
  EXPECT_TRUE(options.GroupBox1->isEnabled());
  // Ticking this box must take effect at once: the group of text parameters, enabled until now,
  // goes grey.
  options.CheckBox3->setChecked(true);
  EXPECT_FALSE(options.GroupBox1->isEnabled());
}

TEST_F(SearchExtrasShotsTest, MasterListPageShowsInsideThePrintDialog) {
  masters::MasterListPrintOptions options(true, 1, 10);
  bool inside = false;
  // Queued before ChoosePrinter, which blocks until the dialog closes; the lambda runs inside that
  // loop and is the only place where the dialog can be looked at.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    inside = dialog->isAncestorOf(&options);
    // The page's direct parent is not the tab widget itself, so the search climbs the parents
    // until it meets one and then brings the page to the front for the picture.
    for (QWidget* w = options.parentWidget(); w != nullptr; w = w->parentWidget())
      if (auto* tabs = qobject_cast<QTabWidget*>(w)) tabs->setCurrentWidget(&options);
    EXPECT_TRUE(SaveFormShot(*dialog, QStringLiteral("TFormStAnag_DialogoStampa")));
    // Cancelling ends the modal loop and makes ChoosePrinter return false, as expected below.
    dialog->reject();
  });
  QPrinter printer;
  EXPECT_FALSE(masters::ChoosePrinter(printer, nullptr, {&options}));
  EXPECT_TRUE(inside);
  // The page is a local object. Left as a child of the dialog, it would be deleted together with
  // it and then destroyed a second time at the end of the test.
  EXPECT_EQ(options.parent(), nullptr);  // given back before the dialog went
}

TEST_F(SearchExtrasShotsTest, SearchWindowShowsThePhotoOfTheCurrentRow) {
  storage::PArchivio a = shop(true);
  // Both archive settings are turned on before the search opens, so that the window comes up with
  // its photo panel.
  a->DAT.GestFotoOk = true;
  a->DAT.VisFotoRicOk = true;
  masters::TFormRicer form;
  // Set inside the callback and checked at the end: without it the test would pass even if the
  // window never opened and no check ran.
  bool shown = false;
  // Runs once SearchArchive has opened the window. With the form as context, the callback is
  // dropped if the form is destroyed first.
  QTimer::singleShot(0, &form, [&] {
    if (!form.isVisible()) return;
    shown = true;
    // The row has to belong to an article with a photo, so a change to the data or to the order of
    // the grid may call for another one.
    form.DrawGrid1->setCurrentGridCell(2, 3);
    // Moving the current cell from code is not a click, so the signal is sent by hand to run what
    // a user's click would.
    Q_EMIT form.DrawGrid1->cellClicked();
    EXPECT_FALSE(form.Panel_VisFoto->isHidden());
    EXPECT_TRUE(form.FrameVsFt1->HasPicture());
    ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormRicer_Foto")));
    EXPECT_EQ(CutTexts(form), "");
    form.PageControl1->setCurrentIndex(1);
    // The buttons that insert and export photos appear on this page because the search below is
    // opened with photoTools.
    EXPECT_FALSE(form.Button_InsFoto->isHidden());
    EXPECT_FALSE(form.Button_ExpFoto->isHidden());
    ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormRicer_FotoParametri")));
    EXPECT_EQ(CutTexts(form), "");
    // Closes the window, which lets SearchArchive return; otherwise the test would wait in it for
    // good.
    form.BitBtn4->click();
  });
  masters::SearchArchive(a, QStringLiteral("Articoli"), {.multipleAllowed = true, .photoTools = true});
  EXPECT_TRUE(shown);
}
