// The date and interest calculators' windows, opened offscreen for their pictures and through
// their services.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include "core/custom_parameters_state.h"
#include "core/forms/typed_date_edit.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/fresh_installation_test.h"
#include "utilities/date_calculator.h"
#include "utilities/forms/calculator_forms.h"
#include "utilities/forms/date_calculator_form.h"
#include "utilities/forms/interest_calculator_form.h"
#include "utilities/interest_calculator.h"
#include "utilities/utilities_services.h"
#include "utilities/utilities_windows.h"

namespace {

using namespace utilities;
using testing_support::FormsTest;
using testing_support::SaveFormShot;

// Runs `step` on the first modal window shown.
void OnNextDialog(const std::function<void(QDialog&)>& step) {
  // The timer fires once an event loop runs, which is the modal window's own; so this has to be
  // called before the call that opens the window and blocks. When no dialog is visible at that
  // moment, the step is not run.
  QTimer::singleShot(0, [step] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d != nullptr && d->isVisible()) return step(*d);
  });
}

class CalculatorWindowsTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    InstallCalculatorForms();
  }
  void TearDown() override {
    // The windows are installed for the whole process, so they are taken away again before the
    // next test.
    SetUtilityWindows(nullptr);
    FormsTest::TearDown();
  }
};

TEST_F(CalculatorWindowsTest, TheDateCalculatorPicksAndComputes) {
  {
    TFormCalcDate form({QStringLiteral("15/01/2023"), true, false});
    form.SetDateMode(true);
    form.SetUnit(DateUnit::Mesi);
    form.Edit_Secondo->setText(QStringLiteral("1,5"));
    form.CalculateClick();
    // One month and a half from 15 January reaches 15 February and then 16 days more, past the 28
    // of February 2023, to 3 March.
    EXPECT_EQ(form.Edit_Risultato->text(), QStringLiteral("03/03/2023"));
    EXPECT_EQ(form.Button_Calcola->text(), QStringLiteral("Calcola data finale"));
    // The two labels describe the starting date, not the result: 15 January 2023 is the 15th day
    // of its year and the Sunday that closes the second week. For 3 March they would show a later
    // week and day 62.
    EXPECT_EQ(form.Label_SettVal->text(), QStringLiteral("2"));
    EXPECT_EQ(form.Label_GiorniVal->text(), QStringLiteral("15"));
    EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormCalcDate")));
    form.SetDateMode(false);
    form.SetUnit(DateUnit::Giorni);
    form.Edit_Secondo->setText(QStringLiteral("01/02/2023"));
    form.CalculateClick();
    // 16 days are left in January after the 15th, and 1 February makes 17.
    EXPECT_EQ(form.Edit_Risultato->text(), QStringLiteral("17"));
    EXPECT_EQ(form.Button_Calcola->text(), QStringLiteral("Calcola N° Giorni"));
    // The month spinner wraps into the next year.
    form.SpinMese->setValue(13);
    EXPECT_EQ(form.SpinMese->value(), 1);
    EXPECT_EQ(form.SpinAnno->value(), 2024);
    EXPECT_EQ(form.Panel_Mese->text(), QStringLiteral("Gennaio"));
    // The grid has a row for each weekday, Monday being row 0, and the weeks run across from
    // column 1.
    EXPECT_EQ(form.Grid->item(0, 1)->text(), QStringLiteral("1"));  // 1 January 2024 was a Monday
  }
  // Pick mode through the service: a click on the grid and "Riporta data".
  OnNextDialog([](QDialog& d) {
    // The cast is unchecked: it relies on the date calculator being the first visible dialog when
    // the step runs.
    auto& form = static_cast<TFormCalcDate&>(d);
    EXPECT_TRUE(form.Panel_Calcolo->isHidden());
    EXPECT_EQ(form.Button_Riporta->text(), QStringLiteral("Riporta data"));
    form.GridClick(4, 1);  // Friday of the first week of March 2024: the 1st
    EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormCalcDate_Scelta")));
    form.ConfirmClick();
  });
  QString picked;
  // Blocks until the queued step has closed the window; the date passed in is the 20th, so getting
  // the 1st shows that the click was taken.
  ShowDateCalculator(QStringLiteral("20/03/2024"), false, true, picked);
  EXPECT_EQ(picked, QStringLiteral("01/03/2024"));
  // "Cancella data" gives an empty date.
  OnNextDialog([](QDialog& d) { static_cast<TFormCalcDate&>(d).ClearDateClick(); });
  // `picked` still holds 01/03/2024 from the first call, so an empty text afterwards shows that it
  // was really cleared.
  ShowDateCalculator(QStringLiteral("20/03/2024"), false, true, picked);
  EXPECT_TRUE(picked.isEmpty());
}

// The calendar grows with the window: six equal columns and rows, the seventh taking the rest.
TEST_F(CalculatorWindowsTest, TheDateCalculatorsCalendarFollowsTheWindow) {
  TFormCalcDate form({QStringLiteral("15/01/2023"), true, false});
  form.show();
  const int startColumn = form.Grid->columnWidth(0);
  form.resize(form.width() + 300, form.height() + 160);
  // The new size reaches the grid's columns and rows through events, so they are handled before
  // anything is measured.
  QApplication::processEvents();
  QTableWidget& grid = *form.Grid;
  EXPECT_GT(grid.columnWidth(0), startColumn);
  int columns = 0, rows = 0;
  for (int i = 0; i < 7; ++i) {
    if (i < 6) {
      // The cell size comes from the grid's outer width and height, while the sums below are
      // compared with the viewport, the room inside the frame.
      EXPECT_EQ(grid.columnWidth(i), DateGridCellSize(grid.width())) << i;
      EXPECT_EQ(grid.rowHeight(i), DateGridCellSize(grid.height())) << i;
    }
    columns += grid.columnWidth(i);
    rows += grid.rowHeight(i);
  }
  EXPECT_EQ(columns, grid.viewport()->width());
  EXPECT_EQ(rows, grid.viewport()->height());
  // The seventh column gets what the other six leave, and may be at most one pixel narrower than
  // they are.
  EXPECT_GE(grid.columnWidth(6), grid.columnWidth(0) - 1);
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormCalcDate_Grande")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
}

TEST_F(CalculatorWindowsTest, TheInterestCalculatorReportsCapitalPlusInterest) {
  core::SystemData().TotalsFormat = 12;
  // The step has to fill in the rate and both dates itself, then calculate, before it brings the
  // result back.
  OnNextDialog([](QDialog& d) {
    auto& form = static_cast<TFormCalcIn&>(d);
    form.Edit_Tasso->setText(QStringLiteral("10"));
    form.Date_Dal->setDate(QDate(2020, 1, 1));
    form.Date_Al->setDate(QDate(2023, 1, 1));
    form.CheckBox_Cap->setChecked(true);
    form.CalculateClick();
    // 2020 is a leap year: 366 + 365 + 365 = 1096.
    EXPECT_EQ(form.Label_Giorni->text(), QStringLiteral("1096 giorni"));
    EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormCalcIn")));
    form.ReportClick();
  });
  bool confirmed = false;
  QString result;
  ShowInterestCalculator(confirmed, QStringLiteral("1000"), result);
  EXPECT_TRUE(confirmed);
  // With capitalisation the interest earns interest: 1000 becomes 1100, then 1210, then 1331 after
  // three years at 10%.
  EXPECT_EQ(result, QStringLiteral("1 331,00"));
  // The dates chosen in the window outlive it.
  EXPECT_EQ(InterestDates().to, QDate(2023, 1, 1));
}

// On a new installation the interest calculator proposes 5% a year: its first calculation gives
// the interest, not the capital alone.
class FreshInterestCalculatorTest : public testing_support::FreshInstallationTest {};

TEST_F(FreshInterestCalculatorTest, TheFirstCalculationProposesFivePercent) {
  EXPECT_DOUBLE_EQ(core::Customisation().InterestRate, 5);
  QString shown;
  OnNextDialog([&](QDialog& d) {
    auto& form = static_cast<TFormCalcIn&>(d);
    // Read before anything is changed, so it is the rate the window proposes by itself.
    shown = form.Edit_Tasso->text();
    form.Date_Dal->setDate(QDate(2025, 1, 1));
    form.Date_Al->setDate(QDate(2026, 1, 1));
    form.CalculateClick();
    form.ReportClick();
  });
  bool confirmed = false;
  QString result;
  ShowInterestCalculator(confirmed, QStringLiteral("1000"), result);
  EXPECT_EQ(shown, core::FormatNumber(30, true, 5));
  EXPECT_TRUE(confirmed);
  // From 1 January to 1 January is one whole year: 1000 and 5% of it, 50.
  EXPECT_EQ(result, QStringLiteral("1 050,00"));
}

}  // namespace
