// The window "Dati da importare creati con il funzionamento in off-line": its lists per kind,
// its options, "Importa", "Apri" and "Ricarica"; its pictures.
#include "exchange/forms/offline_form.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "offline_fixture.h"
#include "support/form_shots.h"

using offline_testing::OffLineTest;

namespace {

class OffLineFormTest : public OffLineTest {
 protected:
  // The files must exist before ScanOffLineFiles, because the form is built from the window state.
  // That gives three invoices, one DdT, one supplier order and two retail sales; the files holding
  // only "x" are there for their names.
  void SetUp() override {
    OffLineTest::SetUp();
    writeStationInvoice(0, 2026, 12, QStringLiteral("TASS-8"));
    writeStationInvoice(0, 2026, 13, QStringLiteral("VITE-M6"));
    writeStationInvoice(1, 2026, 4, QStringLiteral("COLLA-PU"));
    writeFile(QStringLiteral("OffLine/DT_A_2026_000031.ED2"), "x");
    writeFile(QStringLiteral("OffLine/OF_A_2026_000005.ED7"), "x");
    writeFile(QStringLiteral("OffLine/VD_A_2026_000101.Vd3"), "x");
    writeFile(QStringLiteral("OffLine/VD_A_2026_000102.Vd3"), "x");
    exchange::ScanOffLineFiles(window);
    window.options = exchange::LoadOffLineImportOptions();
  }
  exchange::OffLineWindowState window;
};

TEST_F(OffLineFormTest, ShowsTheFilesOfEachKindAndItsOptions) {
  exchange::TFormOffLine form(window);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Dati da importare creati con il funzionamento in off-line"));
  EXPECT_EQ(form.ListBox_VD->count(), 2);
  EXPECT_EQ(form.ListBoxes[1]->count(), 3);
  EXPECT_EQ(form.ListBoxes[1]->item(0)->text(), QStringLiteral("FT_A_2026_000012.ED1"));
  EXPECT_EQ(form.PageControl_Doc->count(), 3);  // invoices, DdT, supplier orders
  // The test has not shown the form, so isVisible() would be false for its children; isVisibleTo
  // tells whether each would appear together with it. Kind 0, the retail sales, has files, while
  // kind 3 has none and its box stays hidden.
  EXPECT_TRUE(form.CheckBoxes[0]->isVisibleTo(&form));
  EXPECT_TRUE(form.CheckBoxes[1]->isChecked());
  EXPECT_FALSE(form.CheckBoxes[3]->isVisibleTo(&form));
  EXPECT_FALSE(form.BitBtn_Ricarica->isVisibleTo(&form));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormOffLine")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.PageControl1->setCurrentIndex(1);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormOffLine-Parametri")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
}

TEST_F(OffLineFormTest, ImportaTakesTheChoicesAndApriShowsRicarica) {
  exchange::TFormOffLine form(window);
  form.BitBtn_Apri->click();
  EXPECT_TRUE(form.BitBtn_Ricarica->isVisibleTo(&form));
  EXPECT_EQ(port.opened().size(), 1);
  // The file is written after the form was built, so the reload has to bring it in: the three
  // pages become four.
  writeFile(QStringLiteral("OffLine/PR_A_2026_000001.ED4"), "x");
  form.BitBtn_Ricarica->click();
  EXPECT_EQ(form.PageControl_Doc->count(), 4);
  // Kind 2 is unticked and the file action moves from the fixture's 0 to 2, so the checks below
  // show that "Importa" carries the widgets' values into window; kind 1 is left alone and stays
  // ticked.
  form.CheckBoxes[2]->setChecked(false);
  form.FileActionButtons->button(2)->click();
  form.BitBtn_Importa->click();
  EXPECT_TRUE(window.importPressed);
  EXPECT_FALSE(window.lists[2].checked);
  EXPECT_TRUE(window.lists[1].checked);
  EXPECT_EQ(window.options.RadioGroup3, 2);
}

}  // namespace
