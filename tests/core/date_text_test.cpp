// Date texts read and written: typed forms, missing parts, two-digit years, the export and
// electronic-invoice layouts, names of months and weekdays.
#include "core/date_text.h"

#include "core/clock.h"
#include "core/date_text_checks.h"
#include "core/date_text_conversions.h"
#include "core/date_text_parse.h"
#include "core/messages.h"
#include "core/packed_date_calendar.h"
#include "core/reference_date.h"
#include "support/data_folder_test.h"

using namespace core;

class DateTextTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    SetFixedClock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    LoadReferenceDate();
  }
};

TEST_F(DateTextTest, ReadsTypedDates) {
  struct Case {
    QString in;
    int d, m, y;
  };
  const Case cases[] = {
      {"12/05/2024", 12, 5, 2024}, {"12-05-2024", 12, 5, 2024},
      {"12.05.2024", 12, 5, 2024}, {"12 05 2024", 12, 5, 2024},
      {"120524", 12, 5, 2024},     {"12052024", 12, 5, 2024},
      {"12/05/24", 12, 5, 2024},   {"12/05/30", 12, 5, 2030},
      {"12/05/31", 12, 5, 1931},   {"15", 15, 12, 2026},
      {"15/3", 15, 3, 2026},       {"1505", 1, 5, 2005},
      {"5 Marzo", 5, 3, 2026},     {"45/13/2024", 45, 13, 2024},
      {"", 10, 12, 2026},          {"123", 1, 2, 2003},
      {"12345", 12, 3, 1945},      {"  ", 10, 12, 2026},
      {"1/1/2900", 1, 1, 2899},    {" 3 dicembre 2025 ", 3, 12, 2025},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.toStdString());
    quint16 d = 0, m = 0, y = 0;
    EXPECT_TRUE(ParseDateText(c.in, d, m, y));
    EXPECT_EQ(QList<int>({d, m, y}), QList<int>({c.d, c.m, c.y}));
  }
}

// A date that refers back from a document's date (10/01/2027, read in January) takes the parts
// left out from the latest such date not after the document's; a typed year reads as typed, and a
// date without that anchor as before.
TEST_F(DateTextTest, DatesThatReferBackTakeTheLatestDayNotAfterTheDocument) {
  SetFixedClock(QDateTime(QDate(2027, 1, 12), QTime(9, 0)));
  const QDate document(2027, 1, 10);
  struct Case {
    QString in;
    QDate back, plain;
  };
  const Case cases[] = {
      {"31/12", QDate(2026, 12, 31), QDate(2027, 12, 31)},
      {"3112", QDate(2012, 1, 3), QDate(2012, 1, 3)},
      {"10/01", QDate(2027, 1, 10), QDate(2027, 1, 10)},
      {"11/1", QDate(2026, 1, 11), QDate(2027, 1, 11)},
      {"29/02", QDate(2024, 2, 29), QDate()},
      {"31/12/26", QDate(2026, 12, 31), QDate(2026, 12, 31)},
      {"311226", QDate(2026, 12, 31), QDate(2026, 12, 31)},
      {"31/12/2027", QDate(2027, 12, 31), QDate(2027, 12, 31)},
      {"15", QDate(2026, 12, 15), QDate(2027, 1, 15)},
      {"31", QDate(2026, 12, 31), QDate(2027, 1, 31)},
      {"5 dicembre", QDate(2026, 12, 5), QDate(2027, 12, 5)},
      {"", document, QDate(2027, 1, 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.toStdString());
    quint16 d = 0, m = 0, y = 0;
    EXPECT_TRUE(ParseDateText(c.in, d, m, y, document));
    EXPECT_EQ(QDate(y, m, d), c.back);
    EXPECT_EQ(ReadDateExactly(c.in, d, m, y, document), c.back.isValid());
    EXPECT_EQ(QDate(y, m, d), c.back);
    EXPECT_EQ(ReadDateExactly(c.in, d, m, y), c.plain.isValid());
    if (c.plain.isValid()) EXPECT_EQ(QDate(y, m, d), c.plain);
  }
  EXPECT_EQ(TakeTypedDateText(QStringLiteral("28/12"), QString(), EmptyTypedDate::StaysEmpty, document),
            QStringLiteral("28/12/2026"));
}

// A filled text without a digit is no date (never today, which only an empty text means): the
// readers answer so, and the normalising keeps the text as typed after one message.
TEST_F(DateTextTest, TextsWithoutADigitAreNotDates) {
  for (const char* text : {"abc", "ab/cd", "-", "/ /", "mar", "Data:", "oggi"}) {
    SCOPED_TRACE(text);
    const QString t = QString::fromUtf8(text);
    port.clear();
    quint16 d = 9, m = 9, y = 9;
    EXPECT_FALSE(ParseDateText(t, d, m, y));
    EXPECT_EQ(QList<int>({d, m, y}), QList<int>({0, 0, 0}));
    EXPECT_EQ(YearOfDateText(t), 0);
    EXPECT_FALSE(IsValidDateText(t));
    EXPECT_TRUE(port.boxes().isEmpty());
    const QString message = QStringLiteral("Errore: Data \"") + t + QStringLiteral("\" errata");
    auto saysOnce = [&](bool kept) {
      EXPECT_TRUE(kept);
      EXPECT_EQ(port.messageTexts(), QStringList{message});
      port.clear();
      MessagesGlobals() = {};  // the same error again at once would not be shown
    };
    saysOnce(NormalizeDateText(t) == t);
    saysOnce(NormalizeDateField(t) == t);
    saysOnce(!ReadTypedDate(t, d, m, y));
  }
  // An empty text is today; a month name is a date part.
  EXPECT_EQ(NormalizeDateText(QString()), QStringLiteral("10/12/2026"));
  quint16 d = 0, m = 0, y = 0;
  EXPECT_TRUE(ReadTypedDate(QStringLiteral(" "), d, m, y));
  EXPECT_EQ(QList<int>({d, m, y}), QList<int>({10, 12, 2026}));
  EXPECT_TRUE(ReadTypedDate(QStringLiteral("5 marzo 2024"), d, m, y));
  EXPECT_EQ(QList<int>({d, m, y}), QList<int>({5, 3, 2024}));
  // A typed date must also be a day of the calendar.
  port.clear();
  MessagesGlobals() = {};
  EXPECT_FALSE(ReadTypedDate(QStringLiteral("31/02/2024"), d, m, y));
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Errore: Data \"31/02/2024\" errata")});
}

// A date typed into a field is taken only as typed: the short forms of the rules read as they
// always do, and a text they cannot read exactly (an impossible day, digits past the year, a part
// too large for what it holds, the old date and the new one run together) is refused with the
// box, never read as some other date. The reference date is 10/12/2026.
TEST_F(DateTextTest, TypedDatesAreTakenOnlyAsTyped) {
  struct Case {
    const char* typed;
    QDate date;  // invalid: refused
  };
  const Case cases[] = {
      {"31/12/2026", QDate(2026, 12, 31)},
      {"15", QDate(2026, 12, 15)},
      {"1/3", QDate(2026, 3, 1)},
      {"150327", QDate(2027, 3, 15)},
      {"12052024", QDate(2024, 5, 12)},
      {"1505", QDate(2005, 5, 1)},
      {"28/2/26", QDate(2026, 2, 28)},
      {"12-05-2024", QDate(2024, 5, 12)},
      {"12.05.2024", QDate(2024, 5, 12)},
      {" 12 05 2024 ", QDate(2024, 5, 12)},
      {"12/05/30", QDate(2030, 5, 12)},
      {"12/05/31", QDate(1931, 5, 12)},
      {"5 marzo 2024", QDate(2024, 3, 5)},
      {"29/02/2024", QDate(2024, 2, 29)},
      {"01/01/2899", QDate(2899, 1, 1)},
      {"", QDate(2026, 12, 10)},
      {"31/02/2026", QDate()},
      {"29/02/2026", QDate()},
      {"31/04/2026", QDate()},
      {"0/5/2024", QDate()},
      {"45/13/2024", QDate()},
      {"1/1/2900", QDate()},     // would be cut to 2899
      {"1/1/70000", QDate()},    // more than a year holds
      {"12//05/2024", QDate()},  // "2024" would be left out
      {"14/12/2026 10:30", QDate()},
      {"abc", QDate()},
      // The field's old text with the new one typed into it where a click left the cursor.
      {"14/131/02/202612/2026", QDate()},
      {"14/12/202631/02/2026", QDate()},
      {"31/02/202614/12/2026", QDate()},
      {"1431/02/2026/12/2026", QDate()},
  };
  for (const Case& c : cases) {
    const QString typed = QString::fromUtf8(c.typed);
    SCOPED_TRACE(typed.toStdString());
    port.clear();
    MessagesGlobals() = {};  // the same message again at once would not be shown
    quint16 d = 0, m = 0, y = 0;
    const bool read = ReadDateExactly(typed, d, m, y);
    EXPECT_EQ(read, c.date.isValid());
    EXPECT_TRUE(port.boxes().isEmpty());
    EXPECT_EQ(ReadTypedDate(typed, d, m, y), c.date.isValid());
    if (c.date.isValid()) {
      EXPECT_EQ(QDate(y, m, d), c.date);
      EXPECT_TRUE(port.boxes().isEmpty());
    } else {
      EXPECT_EQ(port.messageTexts(),
                QStringList{QStringLiteral("Errore: Data \"") + typed + QStringLiteral("\" errata")});
    }
    // A cell or field that held 01/06/2026 keeps it when the text is refused.
    port.clear();
    MessagesGlobals() = {};
    const QString previous = QStringLiteral("01/06/2026");
    const QString kept = TakeTypedDateText(typed, previous, EmptyTypedDate::Today);
    EXPECT_EQ(kept, c.date.isValid() ? DateText(c.date.day(), c.date.month(), c.date.year()) : previous);
  }
  // A field that may hold no date keeps a blank text blank, without a box.
  port.clear();
  EXPECT_EQ(TakeTypedDateText(QStringLiteral("  "), QStringLiteral("01/06/2026"), EmptyTypedDate::StaysEmpty),
            QString());
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(DateTextTest, MissingPartsWithoutFilling) {
  DateTextGlobals().FillMissingDateParts = false;
  quint16 d = 0, m = 0, y = 0;
  EXPECT_TRUE(ParseDateText(QStringLiteral("15"), d, m, y));
  EXPECT_EQ(QList<int>({d, m, y}), QList<int>({15, 0, 2000}));
}

TEST_F(DateTextTest, YearFirstOrder) {
  DateTextGlobals().DayFirstDates = false;
  quint16 d = 0, m = 0, y = 0;
  EXPECT_TRUE(ParseDateText(QStringLiteral("2024/05/12"), d, m, y));
  EXPECT_EQ(QList<int>({d, m, y}), QList<int>({12, 5, 2024}));
  EXPECT_EQ(DateText(12, 5, 2024), QStringLiteral("12/05/2024"));
  DetectDateOrder();
  EXPECT_TRUE(DateTextGlobals().DayFirstDates);  // the program writes day/month/year everywhere
}

TEST_F(DateTextTest, WritesDateTexts) {
  EXPECT_EQ(DateText(5, 3, 2024), QStringLiteral("05/03/2024"));
  EXPECT_EQ(DateText(29, 2, 2023), QString());
  EXPECT_EQ(DateText(0, 3, 2024), QString());
  EXPECT_EQ(DateText(1, 13, 2024), QString());
  DateTextGlobals().TwoDigitYear = true;
  EXPECT_EQ(DateText(5, 3, 2024), QStringLiteral("05/03/24"));
  EXPECT_EQ(FormatYear(2005), QStringLiteral("05"));
  DateTextGlobals().TwoDigitYear = false;
  EXPECT_EQ(FormatYear(2005), QStringLiteral("2005"));

  const double dt = EncodeDateOrDefault(5, 3, 2024) + 0.5 + 7.0 / 1440;
  EXPECT_EQ(DateTimeText(dt), QStringLiteral("05/03/2024"));
  EXPECT_EQ(DateTimeText(0.5), QString());
  EXPECT_EQ(DateTimeToText(dt), QStringLiteral("05/03/2024"));
  EXPECT_EQ(DateTimeToText(0), QString());
  EXPECT_EQ(TimeTextOfDateTime(dt), QStringLiteral("12:07"));
  EXPECT_EQ(IsoDateText(5, 3, 2024), QStringLiteral("2024-03-05"));
  EXPECT_EQ(CompactDateText(5, 3, 2024), QStringLiteral("20240305"));
  EXPECT_EQ(DayMonthYearDigits(5, 3, 2024), QStringLiteral("05032024"));
}

TEST_F(DateTextTest, ConvertsLayouts) {
  struct Case {
    QString (*convert)(const QString&);
    QString in;
    QString out;
  };
  const Case cases[] = {
      {DateTextToIso, "5/3/24", "2024-03-05"},
      {DateTextToIso, "1x", "2026-12-01"},
      {DateTextToCompact, "5/3/24", "20240305"},
      {DateTextToCompact, " ", ""},
      {DateTextToDDMMYY, "5/3/2024", "050324"},
      {DateTextToShortSlashed, "5/3/2024", "05/03/24"},
      {DateTextToYYMMDD, "5/3/2024", "240305"},
      {IsoToDateText, "2024-03-05", "05/03/2024"},
      {IsoToDateText, "", ""},
      {CompactToDateText, "20240305", "05/03/2024"},
      {CompactToDateText, "  ", ""},
      {NormalizeDateField, "  ", ""},
      {NormalizeDateField, " 5/3 ", "05/03/2026"},
      {DropDatePrefix, "Data: 5/3/24", " 5/3/24"},
      {DropDatePrefix, "abc", ""},
      {MonthNamesToNumbers, "5 marzo 2024", "5 03 2024"},
      {MonthNamesToNumbers, "5 mar 2024", "5 mar 2024"},
      {SplitDigitDate, " 1505 ", "1/5/05"},
      {SplitDigitDate, "1234567", "1234567"},
      {YearTextOfDateText, "1/1/24", "2024"},
      {WeekdayAbbreviationOfDateText, "10/12/2026", "Gio"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.toStdString());
    EXPECT_EQ(c.convert(c.in), c.out);
  }
  EXPECT_EQ(ShortenDateTextYear(QStringLiteral("05/03/2024"), true), QStringLiteral("05/03/24"));
  EXPECT_EQ(ShortenDateTextYear(QStringLiteral("05/03/2024"), false), QStringLiteral("05/03/2024"));
  EXPECT_EQ(YearOfDateText(QStringLiteral("1/1/99")), 1999);
  quint16 d = 0, m = 0, y = 0;
  EXPECT_TRUE(ParseIsoDateText(QStringLiteral("2024-03-05"), d, m, y));
  EXPECT_EQ(QList<int>({d, m, y}), QList<int>({5, 3, 2024}));
  EXPECT_FALSE(ParseIsoDateText(QStringLiteral(" "), d, m, y));
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(DateTextTest, NormalizesAndChecks) {
  EXPECT_EQ(NormalizeDateText(QStringLiteral("Data: 5/3/24")), QStringLiteral("05/03/2024"));
  EXPECT_EQ(NormalizeDateText(QStringLiteral("31/02/2024")), QString());
  EXPECT_TRUE(IsValidDateText(QStringLiteral("  ")));
  EXPECT_TRUE(IsValidDateText(QStringLiteral("31/02/2024")));  // the day is not compared with the month
  EXPECT_FALSE(IsValidDateText(QStringLiteral("45/13/2024")));
  EXPECT_EQ(DateTextToDateTime(QStringLiteral("15/3/2023")), 45000);
  EXPECT_EQ(DateTextToDateTime(QStringLiteral("31/4/2023")), EncodeDateOrDefault(1, 1, 2001));
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(DateTextTest, NamesAndCharacterTests) {
  EXPECT_EQ(MonthAbbreviation(5), QStringLiteral("Mag"));
  EXPECT_EQ(MonthName(12), QStringLiteral("Dicembre"));
  EXPECT_EQ(MonthName(0), QString());
  EXPECT_EQ(MonthAbbreviation(13), QString());
  EXPECT_EQ(WeekdayAbbreviation(13, 12, 2026), QStringLiteral("Dom"));
  EXPECT_EQ(WeekdayAbbreviation(7, 12, 2026), QStringLiteral("Lun"));
  EXPECT_TRUE(IsAllDigits(QString()));
  EXPECT_TRUE(HasOnlyDigits(QStringLiteral("0123")));
  EXPECT_FALSE(IsAllDigits(QStringLiteral("12a")));
  EXPECT_TRUE(IsLettersAndBlanks(QStringLiteral("Ab c")));
  EXPECT_FALSE(IsLettersAndBlanks(QStringLiteral("\u00E8")));
  EXPECT_TRUE(HasNoLetters(QStringLiteral("12/3")));
  EXPECT_FALSE(HasNoDigits(QStringLiteral("a1")));
}
