// The statistics of a column of the search grid ("Analisi dati campo") and their window.
#include "masters/column_statistics.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "masters/forms/column_statistics_form.h"
#include "masters/search.h"
#include "masters/search_results.h"
#include "search_fixture.h"
#include "support/form_shots.h"

using namespace masters;

namespace {

// Takes the place of the statistics window and keeps the texts it was given, so the analysis runs
// without opening one.
class StatisticsStandIn : public ColumnStatisticsDialog {
 public:
  QList<ColumnStatisticsTexts> shown;
  void run(const ColumnStatisticsTexts& texts) override { shown << texts; }
};

class ColumnStatisticsTest : public masters_testing::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    InstallColumnStatisticsDialog(&window);
  }
  void TearDown() override {
    // The installed pointer is to a member of this fixture, so it is withdrawn before the fixture
    // is destroyed.
    InstallColumnStatisticsDialog(nullptr);
    SearchTest::TearDown();
  }
  // A shop's clients with their yearly turnover; one has none yet.
  void clients() {
    writeClients({{"Ferramenta Bianchi S.n.c.", "C001", "12.480,50", "", "S"},
                  {"Edilnord Costruzioni S.p.A.", "C002", "98.310,00", "", "S"},
                  {"Rossi Mario", "C003", "1.045,30", "", "S"},
                  {"Studio Verdi", "C004", "", "", "N"},
                  {"Idraulica Neri di Neri Paolo", "C005", "7.200,00", "", "S"}});
    PrepareSearchForArchive(true, true);
    FillResultsGrid(false);
  }
  ColumnStatisticsTexts analysed(int field) {
    Search().controls.terms[0] = {field, 1, QString()};
    FieldAnalysis analysis;
    EXPECT_TRUE(AnalyseFieldData(analysis));
    EXPECT_EQ(window.shown.size(), 1);
    // value(0) gives empty texts when no window was shown, so that failure is reported without
    // reading past the list.
    return window.shown.value(0);
  }
  StatisticsStandIn window;
};

}  // namespace

TEST_F(ColumnStatisticsTest, NumberColumnShowsCountMinimumMaximumMeanAndSum) {
  clients();
  const ColumnStatisticsTexts t = analysed(3);
  EXPECT_EQ(t.caption, QStringLiteral("Analisi dati campo: Importo"));
  EXPECT_EQ(t.count, QStringLiteral("5 "));
  EXPECT_EQ(t.secondLabel, QStringLiteral("Minimo"));
  EXPECT_EQ(t.second, QStringLiteral("0,00 "));  // the blank turnover counts as 0
  EXPECT_EQ(t.maximum, QStringLiteral("98 310,00 "));
  // The blank row counts in the divisor too: 119 035,80 over 5 rows is 23 807,16, not the mean of
  // the four filled ones.
  EXPECT_EQ(t.mean, QStringLiteral("23 807,16 "));
  EXPECT_EQ(t.sum, QStringLiteral("119 035,80 "));
  EXPECT_TRUE(t.numericShown);

  TFormArSomm form;
  form.prepare(t);
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormArSomm")));
  // An empty result means that no text of the form is cut off.
  EXPECT_EQ(testing_support::CutTexts(form), "");
  EXPECT_EQ(form.windowTitle(), t.caption);
  EXPECT_EQ(form.values[4]->text(), t.sum);
}

TEST_F(ColumnStatisticsTest, TextColumnShowsOnlyTheCountAndTheLongestLength) {
  clients();
  const ColumnStatisticsTexts t = analysed(1);
  EXPECT_EQ(t.count, QStringLiteral("5 "));
  EXPECT_EQ(t.secondLabel, QStringLiteral("Lung. max"));
  EXPECT_EQ(t.second, QStringLiteral("20 "));  // the field's length cuts the longest name
  EXPECT_FALSE(t.numericShown);

  TFormArSomm form;
  form.prepare(t);
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormArSomm_Testo")));
  EXPECT_EQ(form.captions[1]->text(), QStringLiteral("Lung. max"));
  // Values 2 to 4 are the maximum, mean and sum, which a text column does not have. isHidden()
  // tells whether the widget itself was hidden, even if the form is not on screen.
  for (size_t i = 2; i < 5; ++i) EXPECT_TRUE(form.values[i]->isHidden());
}

TEST_F(ColumnStatisticsTest, NoRowsShowTheStartingValuesAndAMeanOfZero) {
  // With no rows the minimum and maximum keep the extremes they start from, and the mean must be 0
  // instead of a division by a count of zero.
  const ColumnStatisticsTexts t = ColumnStatisticsTextsOf(
      {.formatCode = 12, .numeric = true, .count = 0, .minimumOrMaxLength = 99999999, .maximum = -99999999, .sum = 0});
  EXPECT_EQ(t.count, QStringLiteral("0 "));
  EXPECT_EQ(t.second, QStringLiteral("99 999 999,00 "));
  EXPECT_EQ(t.maximum, QStringLiteral("-99 999 999,00 "));
  EXPECT_EQ(t.mean, QStringLiteral("0,00 "));
}
