#include "masters/forms/search_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "masters/forms/results_grid.h"
#include "masters/search.h"
#include "masters/search_state.h"
#include "search_fixture.h"
#include "storage/field_access.h"

using namespace masters;

namespace {

class SearchFormTest : public masters_testing::SearchTest {
 protected:
  void TearDown() override {
    InstallSearchDialog(nullptr);
    SearchTest::TearDown();
  }
};

}  // namespace

TEST_F(SearchFormTest, FindsAClientByPartOfItsName) {
  storage::PArchivio a = writeClients({{"BIANCHI ANNA", "C1", "", "", ""},
                                       {"XBC ROSSI", "C2", "", "", ""},
                                       {"VERDI LUCA", "C3", "", "", ""}});
  storage::FreeElementList(a);  // the entry loads the clients archive itself
  TFormRicer form;
  bool checked = false;
  QTimer::singleShot(0, &form, [&] {
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(form.DrawGrid1->gridModel()->data(form.DrawGrid1->gridModel()->index(2, 2), Qt::DisplayRole).toString(),
              QStringLiteral("VERDI LUCA"));
    form.terms[0].field->setCurrentIndex(1);
    form.terms[0].condition->setCurrentIndex(1);
    form.terms[0].value->setCurrentText(QStringLiteral("ross"));
    form.BitBtn1->click();
    EXPECT_EQ(Search().foundCount, 1);
    EXPECT_EQ(form.DrawGrid1->gridModel()->data(form.DrawGrid1->gridModel()->index(0, 2), Qt::DisplayRole).toString(),
              QStringLiteral("XBC ROSSI"));
    EXPECT_FALSE(form.BitBtn3->isHidden());
    EXPECT_EQ(form.BitBtn3->text(), QStringLiteral("Ok elemento attivo"));
    checked = true;
    form.BitBtn3->click();
  });
  EXPECT_TRUE(SearchArchive(storage::ClientsArchive(), QStringLiteral("Clienti"), {.singleOnly = true}));
  EXPECT_TRUE(checked);
  ASSERT_NE(a->PElemtr, nullptr);
  EXPECT_EQ(storage::GetElementPredefinedField(a, a->PElemtr, 1), QStringLiteral("XBC ROSSI"));
  EXPECT_FALSE(form.isVisible());
}

TEST_F(SearchFormTest, TermButtonsAndConditionsWithoutValue) {
  writeClients({{"ROSSI", "C1", "", "", ""}});
  TFormRicer form;
  QTimer::singleShot(0, &form, [&] {
    EXPECT_TRUE(form.Button_and3->isHidden());
    form.Button_and->click();
    EXPECT_EQ(form.Button_and->text(), QStringLiteral("-"));
    EXPECT_FALSE(form.Button_and3->isHidden());
    form.Button_and3->click();
    EXPECT_FALSE(form.terms[2].value->isHidden());
    form.Button_and->click();
    EXPECT_TRUE(Search().controls.terms[2].value.isEmpty());
    EXPECT_FALSE(Search().thirdTermShown) << "hiding the second term hides the third";
    EXPECT_TRUE(form.Button_and3->isHidden());
    form.terms[0].field->setCurrentIndex(1);
    form.terms[0].condition->setCurrentIndex(14);  // "Vuoto"
    EXPECT_TRUE(form.terms[0].value->isHidden());
    EXPECT_TRUE(form.Label2->styleSheet().contains(QStringLiteral("red")));
    form.terms[0].condition->setCurrentIndex(2);
    form.terms[0].field->setCurrentIndex(0);  // all fields: "=" becomes "che contengono"
    EXPECT_EQ(form.terms[0].condition->currentIndex(), 1);
    form.BitBtn4->click();
  });
  EXPECT_FALSE(SearchArchive(storage::ClientsArchive(), QStringLiteral("Clienti"), {.singleOnly = true}));
}
