// The sale screen's "Stampa" page and output menus, and its picture.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>

#include "core/custom_parameters_state.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"
#include "retail/sale_line_pricing.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

// Sale state and parameters are reached through global accessors, so each test replaces both with
// default objects to keep rows from leaking between tests.
class RetailSaleOutputsFormTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    core::WorkingFolders().ServerFolder = core::MakeDataRelativeFolder(dataFolder());
    retail::RetailSale() = retail::RetailSaleState{};
    retail::RetailParams() = retail::RetailParameters{};
  }
};

TEST_F(RetailSaleOutputsFormTest, PrintPageShowsTheChosenLayoutOnly) {
  // The choice counts from zero: 0 goes with the first name field, and picking "Modulo 2" below
  // must store 1.
  core::Customisation().RetailSaleLayoutChoice = 0;
  core::Customisation().RetailSaleLayoutName[1] = QStringLiteral("Buono2");
  retail::SaleRow row;
  row[retail::kSaleCode] = QStringLiteral("CAM-01");
  row[retail::kSaleDescription] = QStringLiteral("Camicia di lino bianca");
  row[retail::kSaleQuantity] = QStringLiteral("2");
  row[retail::kSalePrice] = QStringLiteral("29,90");
  row[retail::kSaleVat] = QStringLiteral("22");
  retail::RecalcSaleRow(row);
  // The form is given no sale of its own, so the priced row has to be in the shared state before
  // showSale() runs.
  retail::RetailSale().grid.rows << row;
  retail::TFormVenDet form;
  form.showSale();
  // Stays -1 if no tab has the caption, and the assertion then stops the test before the index is
  // used.
  int page = -1;
  for (int i = 0; i < form.Pages->count(); ++i)
    if (form.Pages->tabText(i) == QLatin1String("Stampa")) page = i;
  ASSERT_GE(page, 0);
  form.Pages->setCurrentIndex(page);
  QWidget* stampa = form.Pages->widget(page);
  const QList<QLineEdit*> names = stampa->findChildren<QLineEdit*>();
  ASSERT_EQ(names.size(), 3);
  // isHidden() reads the widget's own flag, whereas isVisible() would also depend on its parents
  // being shown.
  EXPECT_FALSE(names[0]->isHidden());
  EXPECT_TRUE(names[1]->isHidden());
  // setChecked() emits toggled but not clicked, so the form has to react to the former.
  for (QRadioButton* b : stampa->findChildren<QRadioButton*>())
    if (b->text() == QLatin1String("Modulo 2")) b->setChecked(true);
  EXPECT_EQ(core::Customisation().RetailSaleLayoutChoice, 1);
  EXPECT_TRUE(names[0]->isHidden());
  EXPECT_FALSE(names[1]->isHidden());
  QStringList captions;
  // Goes one level deep: entries inside submenus are not collected.
  for (QAction* menu : form.findChild<QMenuBar*>()->actions())
    if (menu->menu())
      for (QAction* a : menu->menu()->actions()) captions << a->text();
  // Captions must match exactly, including the mnemonic ampersand in "&Stampa".
  for (const char* c : {"Produzione Automatica", "Crea tutti in Modo Automatico", "Sposta Merce fra Magazzini",
                        "Catalogo Foto", "Distinta Base", "&Stampa"})
    EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormVenDet_Stampa")));
}

}  // namespace
