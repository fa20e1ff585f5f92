// Dates typed without their year beside a document's date: the date nearest it, before or after,
// whatever the day they are typed on.
#include "core/nearest_date.h"

#include "core/clock.h"
#include "core/reference_date.h"
#include "support/data_folder_test.h"

namespace nearest_date_test {

using namespace core;

class NearestDateTest : public testing_support::DataFolderTest {};

TEST_F(NearestDateTest, APartLeftOutIsThatOfTheDateNearestTheDocument) {
  const QDate invoice(2026, 12, 15);
  struct Case {
    QString in;
    QDate nearest;
  };
  const Case cases[] = {
      {"31/12", QDate(2026, 12, 31)}, {"31/01", QDate(2027, 1, 31)},       {"30/11", QDate(2026, 11, 30)},
      {"31", QDate(2026, 12, 31)},    {"1", QDate(2026, 12, 1)},           {"20", QDate(2026, 12, 20)},
      {"29/02", QDate(2028, 2, 29)},  {"31/12/2027", QDate(2027, 12, 31)}, {"311225", QDate(2025, 12, 31)},
  };

  // The day it is typed on changes nothing.
  for (const QDate typedOn : {QDate(2026, 12, 15), QDate(2027, 1, 10), QDate(2026, 3, 1)}) {
    SetFixedClock(QDateTime(typedOn, QTime(9, 0)));
    LoadReferenceDate();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.in.toStdString() + " typed on " + typedOn.toString(Qt::ISODate).toStdString());
      QDate date;
      EXPECT_TRUE(ReadDateNearest(c.in, date, invoice));
      EXPECT_EQ(date, c.nearest);
      EXPECT_EQ(NormalizeDateFieldNearest(c.in, invoice), c.nearest.toString(QStringLiteral("dd/MM/yyyy")));
    }
  }
  QDate date;
  EXPECT_FALSE(ReadDateNearest(QStringLiteral("31/02"), date, invoice));
  EXPECT_EQ(NormalizeDateFieldNearest(QString(), invoice), QString());
}

}  // namespace nearest_date_test
