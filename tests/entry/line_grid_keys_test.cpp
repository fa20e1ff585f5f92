// The line editor's grid typed with key events (each cell written once, Qt never warning of a
// second write): a code and Enter fill the row from the archive,
// Enter in "Quantità" with that stop column goes to the next row's code, the discount of the
// kind's mode follows the quantity, and the column order "BACD..." swaps code and description.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "core/custom_parameters.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "documents/line_pricing.h"
#include "entry/forms/line_editor_form.h"
#include "entry/header_editor.h"
#include "entry/line_editor.h"
#include "entry/line_editor_totals.h"
#include "line_editor_typing.h"
#include "line_grid_fixture.h"
#include "support/form_shots.h"
#include "support/item_view_warnings.h"
#include "support/search_box_keys.h"

namespace {

using namespace entry;
using entry_testing::LineGridTest;

class LineGridKeysTest : public LineGridTest {
 protected:
  void SetUp() override {
    LineGridTest::SetUp();
    startShopDocument(131);
  }
  // Every cell typed with Invio is written once: Qt never warns of a second write.
  void TearDown() override {
    EXPECT_EQ(warnings.seen(), QString());
    LineGridTest::TearDown();
  }
  const testing_support::ItemViewWarnings warnings;
  TFormMfat3& openEditor() {
    PrepareLineEditorForCurrentDocument();
    TFormMfat3& form = LineEditorForm();
    form.ShowPreparedDocument();
    form.show();
    LineEditorSetup().Controls[QStringLiteral("CheckBox_Iva")].checked = true;
    return form;
  }
  // Types the text into the cell of the field and presses Enter in it.
  static void typeAndEnter(TFormMfat3& form, int field, int row, const QString& text) {
    entry_testing::TypeIntoLineCell(form, field, row, text);
  }
  static std::pair<int, int> cursor(const TFormMfat3& form) {
    return {form.JvSg->currentIndex().column(), form.JvSg->currentIndex().row() + 1};
  }
};

TEST_F(LineGridKeysTest, ACodeAndAQuantityTypedFillTheRowAndGoToTheNextRowsCode) {
  documents::DocParams().DocEntryStopColumn = EditorColumnOf(kFieldQuantity);
  TFormMfat3& form = openEditor();
  typeAndEnter(form, kFieldCode, 1, QStringLiteral("TRP-18"));
  EXPECT_EQ(cell(kFieldDescription, 1), QStringLiteral("Trapano avvitatore 18V"));
  EXPECT_EQ(cell(kFieldPrice, 1), number(documents::GetPriceFormatCode(), 129.9));
  EXPECT_EQ(core::TextToFloatDef0(cell(kFieldVat, 1), 14), 22);
  EXPECT_EQ(cursor(form), std::make_pair(EditorColumnOf(kFieldDescription), 1));
  QTest::keyClick(form.JvSg, Qt::Key_Return);
  EXPECT_EQ(cursor(form), std::make_pair(EditorColumnOf(kFieldQuantity), 1));
  typeAndEnter(form, kFieldQuantity, 1, QStringLiteral("3"));
  EXPECT_EQ(cursor(form), std::make_pair(EditorColumnOf(kFieldCode), 2));
  EXPECT_EQ(cell(kFieldAmount, 1), number(documents::GetAmountFormatCode(), 389.7));
  form.FlushPendingEdits();  // the totals follow once the edit is over
  EXPECT_NEAR(GridTotals().GridTaxable, 389.7, 1e-9);
  QTest::keyClick(form.JvSg, Qt::Key_Return, Qt::ControlModifier);  // back to the row above
  EXPECT_EQ(cursor(form), std::make_pair(EditorColumnOf(kFieldQuantity), 1));
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormMfat3-Righe")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.close();
}

TEST_F(LineGridKeysTest, TheQuantityTypedGivesTheDiscountOfTheKindsMode) {
  documents::DocumentParameters& p = documents::DocParams();
  p.DocQuantityDiscountGroups = 2;
  p.DocQuantityDiscountPercent[1] = 3;
  p.DocQuantityDiscountPercent[2] = 5;
  p.DocQuantityDiscountPercent[3] = 7;
  p.DocQuantityDiscountPercent[4] = 10;
  struct Case {
    int mode;
    const char* code;
    const char* typed;
    double discount;
  } cases[] = {{5, "VTI-4X40", "9", 7}, {4, "SIL-TR", "15", 8}};
  TFormMfat3& form = openEditor();
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    p.DocLineDiscountMode = c.mode;
    typeAndEnter(form, kFieldCode, ++row, QString::fromUtf8(c.code));
    typeAndEnter(form, kFieldQuantity, row, QString::fromUtf8(c.typed));
    EXPECT_EQ(cell(kFieldDiscount, row), percent(c.discount));
  }
  form.close();
}

TEST_F(LineGridKeysTest, TheOrderBacdSwapsCodeAndDescription) {
  documents::DocParams().DocCustomColumnOrder = true;
  documents::DocParams().DocColumnOrder = QStringLiteral("BACDEFGHIJKLMNOPQRST");
  TFormMfat3& form = openEditor();
  EXPECT_EQ(EditorColumnOf(kFieldDescription), 1);
  EXPECT_EQ(EditorColumnOf(kFieldCode), 2);
  EXPECT_EQ(form.JvSg->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrizione"));
  typeAndEnter(form, kFieldCode, 1, QStringLiteral("SIL-TR"));
  EXPECT_EQ(form.JvSg->model()->index(0, 1).data().toString(), QStringLiteral("Silicone trasparente 280 ml"));
  EXPECT_EQ(form.JvSg->model()->index(0, 2).data().toString(), QStringLiteral("SIL-TR"));
  form.close();
  documents::DocParams().DocCustomColumnOrder = false;
}

}  // namespace

namespace {

using namespace entry;

// "N4" typed over a VAT value is refused once, and the cell keeps the value it had, however the
// cursor came to it: the row's taxable and the totals stay as they were.
TEST_F(LineGridKeysTest, ARefusedVatValueLeavesTheCellAsItWas) {
  TFormMfat3& form = openEditor();
  typeAndEnter(form, kFieldCode, 1, QStringLiteral("TRP-18"));
  typeAndEnter(form, kFieldQuantity, 1, QStringLiteral("1"));
  typeAndEnter(form, kFieldVat, 1, QStringLiteral("10"));
  form.FlushPendingEdits();
  const QString vat = cell(kFieldVat, 1);
  const double taxable = GridTotals().GridTaxable, tax = GridTotals().GridVat;
  ASSERT_EQ(core::TextToFloatDef0(vat, 14), 10);
  ASSERT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(QLatin1Char('|')).toStdString();
  typeAndEnter(form, kFieldVat, 1, QStringLiteral("N4"));
  form.FlushPendingEdits();
  EXPECT_EQ(port.messageTexts().size(), 1) << port.messageTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(cell(kFieldVat, 1), vat);
  EXPECT_DOUBLE_EQ(GridTotals().GridTaxable, taxable);
  EXPECT_DOUBLE_EQ(GridTotals().GridVat, tax);
  form.close();
}

// A discount above 100 % would turn the line negative: "1234,5" is refused once and the cell
// keeps the discount it had; a term that is no number ("5+abc") is refused naming the line.
TEST_F(LineGridKeysTest, ADiscountAboveAHundredOrNoNumberIsRefused) {
  TFormMfat3& form = openEditor();
  typeAndEnter(form, kFieldCode, 1, QStringLiteral("TRP-18"));
  typeAndEnter(form, kFieldQuantity, 1, QStringLiteral("1"));
  typeAndEnter(form, kFieldDiscount, 1, QStringLiteral("10"));
  const QString discount = cell(kFieldDiscount, 1), amount = cell(kFieldAmount, 1);
  EXPECT_EQ(amount, number(documents::GetAmountFormatCode(), 116.91));
  ASSERT_TRUE(port.messageTexts().isEmpty());
  const QString description = cell(kFieldDescription, 1);
  ASSERT_FALSE(description.isEmpty());
  const struct {
    const char* typed;
    QString said;
  } cases[] = {{"1234,5", QStringLiteral("Sconto \"1234,5\" errato: uno sconto non può superare il 100%")},
               {"5+abc", description + QStringLiteral(" ha lo sconto errato")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    port.clear();
    typeAndEnter(form, kFieldDiscount, 1, QString::fromLatin1(c.typed));
    ASSERT_EQ(port.messageTexts().size(), 1);
    EXPECT_TRUE(port.messageTexts()[0].contains(c.said)) << port.messageTexts()[0].toStdString();
    EXPECT_EQ(cell(kFieldDiscount, 1), discount);
    EXPECT_EQ(cell(kFieldAmount, 1), amount);
  }
  form.close();
}

// Esc closes the line editor as "Annulla" does: the loop gets the close code and the ticks are kept.
TEST_F(LineGridKeysTest, EscClosesTheEditorAsAnnullaDoes) {
  TFormMfat3& form = openEditor();
  form.CheckBox_Colori->setChecked(!core::Customisation().LineEditorColours);
  const bool colours = form.CheckBox_Colori->isChecked();
  QTest::keyClick(form.JvSg, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.closeCode(), kLinesClose);
  EXPECT_EQ(core::Customisation().LineEditorColours, colours);
}

// A posted document takes no typing: the first key says why, once; the cells stay as they were.
TEST_F(LineGridKeysTest, APostedDocumentRefusingTypingSaysWhyOnce) {
  documents::DocHeader().ScaricatoMag = 1;
  HeaderEditor().DocumentEditable = false;
  TFormMfat3& form = openEditor();
  form.JvSg->setCurrentIndex(form.JvSg->model()->index(0, EditorColumnOf(kFieldQuantity)));
  for (int i = 0; i < 3; ++i) QTest::keyClick(form.JvSg, Qt::Key_5);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Documento protetto")));
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("\"Sblocca\""))) << port.messageTexts()[0].toStdString();
  EXPECT_EQ(cell(kFieldQuantity, 1), QString());
  form.close();
}

// Keys where the focus is, as a keyboard user and a scanner type them: Home goes to the row's code,
// never to the numbers of "N.", and a code typed on "N." (clicked) goes into the row's code, so no
// code typed is lost; a code that reaches "Quantità" is refused there with the number's message.
TEST_F(LineGridKeysTest, KeysLandWhereTheyCanType) {
  using testing_support::PressWhereTheFocusIs;
  using testing_support::TypeWhereTheFocusIs;
  TFormMfat3& form = openEditor();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  const auto scan = [](const char* code) {
    TypeWhereTheFocusIs(QString::fromLatin1(code));
    PressWhereTheFocusIs(Qt::Key_Return);
  };
  scan("TRP-18");
  ASSERT_EQ(cell(kFieldDescription, 1), QStringLiteral("Trapano avvitatore 18V"));
  PressWhereTheFocusIs(Qt::Key_Down);
  PressWhereTheFocusIs(Qt::Key_Home);
  EXPECT_EQ(cursor(form), std::make_pair(EditorColumnOf(kFieldCode), 2));
  scan("SIL-TR");
  EXPECT_EQ(cell(kFieldDescription, 2), QStringLiteral("Silicone trasparente 280 ml"));
  // "N." of row 3 clicked, a code typed there.
  const QRect numbers = form.JvSg->visualRect(form.JvSg->model()->index(2, 0));
  QTest::mouseClick(form.JvSg->viewport(), Qt::LeftButton, {}, numbers.center());
  scan("VTI-4X40");
  EXPECT_EQ(cell(kFieldCode, 3), QStringLiteral("VTI-4X40"));
  EXPECT_EQ(cell(kFieldDescription, 3), QStringLiteral("Viti autofilettanti 4x40"));
  EXPECT_EQ(port.messageTexts().join(u'|').toStdString(), "");
  // Codes scanned on from the row's description: the next goes there as its text, the one after
  // reaches "Quantità", which refuses it.
  scan("MAGG-CAT");
  ASSERT_EQ(cursor(form), std::make_pair(EditorColumnOf(kFieldQuantity), 3));
  const QString quantity = cell(kFieldQuantity, 3);
  scan("CH-GR");
  EXPECT_EQ(cell(kFieldQuantity, 3), quantity);
  EXPECT_EQ(port.messageTexts().join(u'|').toStdString(), "Errore: Valore numerico errato (CH-GR)");
  form.close();
}

// Every number cell refuses a text that is no number, with the number's message, and keeps what
// it held: the row's amount and the totals stay as they were.
TEST_F(LineGridKeysTest, ANumberCellRefusesAText) {
  TFormMfat3& form = openEditor();
  typeAndEnter(form, kFieldCode, 1, QStringLiteral("TRP-18"));
  typeAndEnter(form, kFieldQuantity, 1, QStringLiteral("3"));
  typeAndEnter(form, kFieldPackages, 1, QStringLiteral("1"));
  form.FlushPendingEdits();
  const double taxable = GridTotals().GridTaxable;
  ASSERT_NEAR(taxable, 389.7, 1e-9);
  // Codes of other shelves, each said (the same text would not be said again so soon).
  const std::pair<int, const char*> cases[] = {{kFieldQuantity, "CH-GR"}, {kFieldPrice, "CH-RS"},
                                               {kFieldAmount, "PZ-GR"},   {kFieldVat, "NK-TR"},
                                               {kFieldPackages, "CF-XL"}, {kFieldQuantity, "x1"}};  // no number, not 0
  for (const auto& [field, typed] : cases) {
    SCOPED_TRACE(typed);
    port.clear();
    const QString before = cell(field, 1), amount = cell(kFieldAmount, 1);
    typeAndEnter(form, field, 1, QString::fromLatin1(typed));
    form.FlushPendingEdits();
    EXPECT_EQ(port.messageTexts().join(u'|').toStdString(),
              "Errore: Valore numerico errato (" + std::string(typed) + ")");
    EXPECT_EQ(cell(field, 1), before);
    EXPECT_EQ(cell(kFieldAmount, 1), amount);
    EXPECT_DOUBLE_EQ(GridTotals().GridTaxable, taxable);
  }
  form.close();
}

}  // namespace
