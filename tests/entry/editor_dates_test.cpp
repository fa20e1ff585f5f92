// The line editor's "Date" group as it opens: the stored dates, or the delivery days of a new
// order or quote counted from the document date and moved past Sundays and holidays.
#include <gtest/gtest.h>

#include "entry/document_dates.h"

namespace {

using entry::EditorDatesSource;

struct Case {
  const char* what;
  int kind;
  bool isNew;
  int days;
  QDate stored;  // RgG/RgM/RgA, unset when invalid
  QDate expected;
};

EditorDatesSource SourceOf(const Case& c) {
  EditorDatesSource s{.kind = c.kind, .newDocument = c.isNew, .deliveryDays = c.days, .documentDate = {2026, 12, 12}};
  if (c.stored.isValid()) {
    s.registrationDay = c.stored.day();
    s.registrationMonth = c.stored.month();
    s.registrationYear = c.stored.year();
  }
  return s;
}

// The document is dated Saturday 12/12/2026.
TEST(EditorDatesTest, TheFirstDateIsTheStoredOneUnlessANewOrderOrQuoteCountsItsDays) {
  const Case cases[] = {
      {"a new order past Christmas, St. Stephen and a Sunday", 3, true, 13, {2026, 12, 12}, {2026, 12, 28}},
      {"a new quote on a working day", 4, true, 3, {2026, 12, 12}, {2026, 12, 15}},
      {"a saved order keeps its date", 3, false, 13, {2026, 12, 20}, {2026, 12, 20}},
      {"a saved order without a date counts it", 3, false, 13, {}, {2026, 12, 28}},
      {"a new invoice has no delivery days", 1, true, 13, {2026, 12, 12}, {2026, 12, 12}},
      {"a saved invoice keeps its date", 1, false, 0, {2027, 1, 5}, {2027, 1, 5}},
      {"no days set: the stored date", 4, true, 0, {2026, 12, 15}, {2026, 12, 15}},
      {"no date stored: the document date", 1, false, 0, {}, {2026, 12, 12}},
  };
  for (const Case& c : cases) EXPECT_EQ(entry::FirstPickerDate(SourceOf(c)), c.expected) << c.what;
}

TEST(EditorDatesTest, TheSecondDateIsTheStoredOneElseTheDocumentDate) {
  EditorDatesSource s{.kind = 1, .documentDate = {2026, 12, 12}};
  EXPECT_EQ(entry::SecondPickerDate(s), QDate(2026, 12, 12));
  s.competenceDay = 30;
  s.competenceMonth = 11;
  s.competenceYear = 2026;
  EXPECT_EQ(entry::SecondPickerDate(s), QDate(2026, 11, 30));
}

TEST(EditorDatesTest, TheDeliveryDateMovesPastSundaysAndTheFixedHolidays) {
  EXPECT_EQ(entry::DeliveryDateAfter({2026, 12, 12}, 1), QDate(2026, 12, 14));  // Sunday 13
  EXPECT_EQ(entry::DeliveryDateAfter({2026, 4, 20}, 5), QDate(2026, 4, 27));    // Sat 25 April, Sunday 26
  EXPECT_EQ(entry::DeliveryDateAfter({2026, 12, 12}, 20), QDate(2027, 1, 2));   // New Year's day
  EXPECT_EQ(entry::DeliveryDateAfter({2026, 12, 14}, 0), QDate(2026, 12, 14));  // a working day stays
}

}  // namespace
