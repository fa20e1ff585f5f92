// The reference date: the clock's date or the fixed date, and the e-invoice rules level.
#include "core/reference_date.h"

#include "core/clock.h"
#include "core/library_routines.h"
#include "core/packed_date.h"
#include "core/packed_date_calendar.h"
#include "support/data_folder_test.h"

using namespace core;

class ReferenceDateTest : public testing_support::DataFolderTest {};

// The computer's date follows the clock while the program runs: past midnight every read is of
// the new day, with no reload asked; a working date the user fixed stays as chosen.
TEST_F(ReferenceDateTest, FollowsTheClockWhileTheProgramRuns) {
  EXPECT_EQ(TodayDay(), 12);
  EXPECT_EQ(TodayMonth(), 12);
  EXPECT_EQ(TodayYear(), 2026);
  EXPECT_EQ(TodayPacked(), PackDate(12, 12, 2026));
  SetFixedClock(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
  EXPECT_EQ(TodayPacked(), PackDate(31, 12, 2026));
  AdvanceClock(2 * 60 * 1000);
  EXPECT_EQ(QList<int>({TodayDay(), TodayMonth(), TodayYear()}), QList<int>({1, 1, 2027}));
  EXPECT_EQ(GetReferenceDate(), QDate(2027, 1, 1));
  EXPECT_TRUE(WorkingDateFollowsClock());

  ReferenceDateState& r = ReferenceDateGlobals();
  r.UsePcDate = false;
  r.FixedWorkingDate = EncodeDateOrDefault(15, 3, 2026);
  LoadReferenceDate();
  EXPECT_FALSE(WorkingDateFollowsClock());
  SetFixedClock(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
  EXPECT_EQ(TodayPacked(), PackDate(15, 3, 2026));
  // Back to the computer's date: today's, not the day it was last read from the clock.
  r.UsePcDate = true;
  EXPECT_EQ(TodayPacked(), PackDate(4, 1, 2027));
}

TEST_F(ReferenceDateTest, FixedWorkingDateWhenChosen) {
  ReferenceDateState& r = ReferenceDateGlobals();
  r.UsePcDate = false;
  r.FixedWorkingDate = EncodeDateOrDefault(15, 3, 2023);
  LoadReferenceDate();
  EXPECT_EQ(TodayPacked(), PackDate(15, 3, 2023));
  r.FixedWorkingDate = 998;  // below 999: no date chosen
  LoadReferenceDate();
  EXPECT_EQ(TodayPacked(), PackDate(12, 12, 2026));
  r.UsePcDate = true;
  r.FixedWorkingDate = EncodeDateOrDefault(15, 3, 2023);
  LoadReferenceDate();
  EXPECT_EQ(TodayPacked(), PackDate(12, 12, 2026));
}

TEST_F(ReferenceDateTest, EInvoiceRulesLevel) {
  struct Case {
    QDate date;
    int level;
  };
  const Case cases[] = {
      {QDate(2015, 1, 31), 0}, {QDate(2015, 2, 1), 1}, {QDate(2016, 12, 31), 1}, {QDate(2017, 1, 1), 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.toString().toStdString());
    SetFixedClock(QDateTime(c.date, QTime(10, 0)));
    LoadReferenceDate();
    EXPECT_EQ(ReferenceDateGlobals().EInvoiceRulesLevel, c.level);
  }
}

TEST_F(ReferenceDateTest, PlusDays) {
  int d = 0, m = 0, y = 0;
  ReferenceDatePlusDays(d, m, y, 20);
  EXPECT_EQ(QList<int>({d, m, y}), QList<int>({1, 1, 2027}));
  ReferenceDatePlusDays(d, m, y, -12);
  EXPECT_EQ(QList<int>({d, m, y}), QList<int>({30, 11, 2026}));
}
