// The master files' windows take the program's window colour when shown: the record window (with
// its search box), the search window and the photo catalogue (with its panel's gradient).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QTimer>

#include "core/system_data.h"
#include "core/window_colours.h"
#include "master_entry_fixture.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/photo_catalogue_form.h"
#include "masters/forms/search_form.h"
#include "masters/search.h"
#include "masters/search_dialog.h"

using namespace masters;

namespace {

class MastersWindowColoursTest : public masters_testing::MasterEntryFixture {
 protected:
  void TearDown() override {
    InstallSearchDialog(nullptr);
    InstallMasterEntryDialog(nullptr);
    MasterEntryFixture::TearDown();
  }
};

TEST_F(MastersWindowColoursTest, TheRecordTheSearchAndTheCatalogueWindowsTakeTheWindowColour) {
  core::WindowColours().WindowColor = 0x00204060;      // Windows order: red 0x60, green 0x40, blue 0x20
  core::SystemData().GradientStartColor = 0x000000FF;  // red
  core::SystemData().GradientEndColor = 0x00FF0000;    // blue
  const QColor window(0x60, 0x40, 0x20);
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", "S"}});

  prepareModify(a);
  TFormInser record;
  record.Prepare();
  EXPECT_EQ(record.palette().color(QPalette::Window), window);
  EXPECT_EQ(record.ComboBox_Trova->palette().color(QPalette::Base), window);

  TFormRicer search;
  QColor searchColour;
  QTimer::singleShot(0, &search, [&] {
    searchColour = search.palette().color(QPalette::Window);
    search.BitBtn4->click();
  });
  SearchArchive(a, QStringLiteral("Clienti"), {});
  EXPECT_EQ(searchColour, window);

  a->PElemtr = a->PE;
  a->PE->ValidoSel = true;
  TFormCatMulti catalogue;
  catalogue.prepare(a, false);
  catalogue.show();
  EXPECT_EQ(catalogue.palette().color(QPalette::Window), window);
  // The bottom panel's gradient runs from red at its top to blue at its bottom.
  const QImage panel = catalogue.Panel1->grab().toImage();
  const QColor top = panel.pixelColor(2, 1), bottom = panel.pixelColor(2, panel.height() - 2);
  EXPECT_GT(top.red(), 200);
  EXPECT_LT(top.blue(), 50);
  EXPECT_GT(bottom.blue(), 200);
  EXPECT_LT(bottom.red(), 50);
  catalogue.close();
}

}  // namespace
