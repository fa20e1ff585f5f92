// The row information of the line editor clicked: the prices of "Info" taken into the row, the
// stock and price-list labels running their commands, the analysis lists filling the row.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include "core/number_format_texts.h"
#include "documents/line_pricing.h"
#include "entry/forms/line_editor_commands.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "line_editor_touch_fixture.h"
#include "masters/analysis_categories.h"
#include "masters/customer_price_list.h"

namespace row_info_clicks_test {

using RowInfoClicksTest = entry_testing::LineEditorTouchTest;

QLabel& Label(entry::TFormMfat3& form, const char* name) {
  auto* label = form.findChild<QLabel*>(QLatin1String(name));
  EXPECT_NE(label, nullptr) << name;
  return *label;
}

// The label on screen where the user clicks it: its page in front, the label shown and laid out.
void ShowLabel(entry::TFormMfat3& form, QLabel& label) {
  for (QWidget* w = label.parentWidget(); w; w = w->parentWidget()) {
    const int page = form.PageControl1->indexOf(w);
    if (page < 0) continue;
    form.PageControl1->setTabVisible(page, true);
    form.PageControl1->setCurrentIndex(page);
  }
  // The row information refreshed after the last edit hides the labels it has nothing for: the
  // label is shown once it is done, laid out, and shown again should the refresh have hidden it.
  QCoreApplication::processEvents();
  label.show();
  QCoreApplication::processEvents();
  label.show();
  ASSERT_TRUE(label.isVisible());
}

QString Price(const QString& text) { return core::NormalizeNumberText(text, documents::GetPriceFormatCode()); }

// A double click on a list price, or on the personal price list's entry, prices the cursor row.
TEST_F(RowInfoClicksTest, ADoubleClickedInfoPriceGoesIntoTheRow) {
  entry::TFormMfat3& form = openInvoice();
  clickCell(form, entry::kFieldQuantity, 2);
  QLabel& listPrice = Label(form, "Label_InfoPrezzo2");
  ShowLabel(form, listPrice);
  listPrice.setText(QStringLiteral("7,25"));
  QTest::mouseDClick(&listPrice, Qt::LeftButton);
  EXPECT_EQ(entry::EditorLines().field(entry::kFieldPrice, 2), Price(QStringLiteral("7,25")));
  masters::CustomerPrices().LastCustomerPriceText = QStringLiteral("6,10");
  QLabel& personal = Label(form, "Label_InfoPers");
  ShowLabel(form, personal);
  personal.setText(QStringLiteral("6,10 01/02/2026"));
  QTest::mouseDClick(&personal, Qt::LeftButton);
  EXPECT_EQ(entry::EditorLines().field(entry::kFieldPrice, 2), Price(QStringLiteral("6,10")));
  EXPECT_EQ(entry::EditorLines().field(entry::kFieldPrice, 1), Price(QStringLiteral("129,9")));
}

// The stock labels run "Scelta Magazzini" with several warehouses, else "Quantità Disponibile";
// "Listino applicato" runs "Scelta Listino". A command not offered runs nothing.
TEST_F(RowInfoClicksTest, TheStockAndPriceListLabelsRunTheirCommands) {
  entry::TFormMfat3& form = openInvoice();
  entry::LineEditorCommandLog().LogOnly = true;
  auto click = [&](const char* name) {
    entry::LineEditorCommandLog().Log.clear();
    QLabel& label = Label(form, name);
    ShowLabel(form, label);
    QTest::mouseClick(&label, Qt::LeftButton);
    return entry::LineEditorCommandLog().Log;
  };
  auto& controls = entry::LineEditorSetup().Controls;
  controls[QStringLiteral("MultiMagazzino1")].visible = false;
  controls[QStringLiteral("QuantitaDisponibile1")].visible = false;
  EXPECT_TRUE(click("Label_Qta").isEmpty());
  controls[QStringLiteral("QuantitaDisponibile1")].visible = true;
  EXPECT_EQ(click("Label_Qta"), QStringList{QStringLiteral("ShowQuantitySummary")});
  controls[QStringLiteral("MultiMagazzino1")].visible = true;
  controls[QStringLiteral("SceltaMagazzini1")].visible = true;
  EXPECT_EQ(click("Label_InfoMag"), QStringList{QStringLiteral("ShowWarehouseMovementDialog")});
  EXPECT_EQ(click("Cap_Label_InfoListino"), QStringList{QStringLiteral("ChooseAppliedPriceList")});
  entry::LineEditorCommandLog().LogOnly = false;
}

// An entry picked in a list of " Per l'analisi dei dati " goes into the cursor row's category.
TEST_F(RowInfoClicksTest, AnAnalysisListPickedFillsTheRowsCategory) {
  masters::Categories().CategoryTableItems[6][3] = QStringLiteral("Utensili elettrici");
  masters::Categories().CategoryTableItems[6][4] = QStringLiteral("Minuteria");
  entry::TFormMfat3& form = openInvoice();
  clickCell(form, entry::kFieldQuantity, 3);
  showPage(form, entry::kPageTotals);
  QComboBox& list = *form.CategoryCombos[0];
  const int utensili = list.findText(masters::FormatCategoryItem(6, 3, 0));
  ASSERT_GE(utensili, 0);
  {
    const QSignalBlocker quiet(list);
    list.setCurrentIndex(utensili);
  }
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(entry::EditorLines().field(entry::kFieldCategory6, 3), masters::GetCategoryNumberedText(6, 4));
  EXPECT_TRUE(entry::EditorLines().field(entry::kFieldCategory6, 2).isEmpty());
}

}  // namespace row_info_clicks_test
