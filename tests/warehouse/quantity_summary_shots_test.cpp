// Pictures of the quantity dialogs: an article's quantities and the under-stock rule.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "stock_update_fixture.h"
#include "support/form_shots.h"
#include "warehouse/forms/quantity_summary_form.h"

using namespace warehouse;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

namespace {

// Adds nothing to the fixture; it gives the picture tests a suite name of their own.
class QuantitySummaryShotsTest : public warehouse_testing::StockUpdateTest {};

TEST_F(QuantitySummaryShotsTest, TheArticlesQuantities) {
  static const testing_support::LayoutField fields[] = {{"Codice Articolo", 10},       {"Descrizione", 30},
                                                        {"Quantità Attuale", 8, 14},   {"Quantità Impegnata", 8, 14},
                                                        {"Quantità in Arrivo", 8, 14}, {"Quantità Disponibile", 8, 14}};
  // Writes a one-article archive over the fixture's ARTICOLI, with a longer description and larger
  // figures to fill the dialog. It has to be loaded again below before the forms can see it.
  testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields,
                                      {{"VITE", "Vite testa esagonale M6x30", "124", "36", "18", "142"}}, 7,
                                      storage::AArticoli78, 0);
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  // Leaves the article's texts in shared state, which the note without arguments and QuantityTexts
  // then read, so it must come first.
  FillQuantitySummaryTexts(storage::ArticlesArchive()->PE);
  // The note strings together stored texts and works nothing out: 142 is the available quantity as
  // written in the archive above.
  EXPECT_EQ(FormatAvailableQuantityNote(), QStringLiteral(" (+18-36=142)"));
  const QuantitySummaryTexts texts = QuantityTexts();
  TFormRp_Qta form;
  form.Prepare(texts);
  EXPECT_EQ(form.Label9->text(), QStringLiteral("Articolo: Vite testa esagonale M6x30"));
  EXPECT_EQ(form.Values[0]->text(), QStringLiteral("124"));
  EXPECT_EQ(form.Names[0]->text(), QStringLiteral("Quantità Attuale"));
  EXPECT_EQ(form.Names[3]->text(), QStringLiteral("Quantità Disponibile"));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormRp_Qta")));
  // An empty result means that no text of the form was reported as cut.
  EXPECT_EQ(CutTexts(form), "");
}

TEST_F(QuantitySummaryShotsTest, TheUnderStockRule) {
  // The state reads field, rule, value, factor, multiply, subtract. Field 4 is therefore the one
  // listed as "04  Quantità Attuale", and rule 3 compares with a field, so the field list shows
  // and the value box is hidden.
  UnderStockDialog d = ReadUnderStockDialogState(QStringLiteral("4|3|10|2|S|S|"));
  // The number of articles is not part of the saved state and is set separately; 1 selects the
  // singular sentence.
  d.articles = 1;
  TFormQtaSsc form;
  form.Prepare(d);
  EXPECT_EQ(form.Label4->text(), QStringLiteral("Un solo Articolo risulta sottoscorta"));
  EXPECT_FALSE(form.ComboBox_Campo->isHidden());
  EXPECT_TRUE(form.Edit_Valore->isHidden());
  EXPECT_EQ(form.ComboBox_Campo->currentText(), QStringLiteral("04  Quantità Attuale"));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormQtaSsc")));
  EXPECT_EQ(CutTexts(form), "");
  // Reading the untouched controls back must give the same state, including the value 10, whose
  // box is hidden under this rule.
  const UnderStockDialog back = form.Answer(d);
  EXPECT_EQ(WriteUnderStockDialogState(back), QStringLiteral("4|3|10|2|S|S|"));
}

}  // namespace
