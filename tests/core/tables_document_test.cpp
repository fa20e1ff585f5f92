// Delivery-note references, journal tags, lot codes, movement names and the line import order.
#include "core/tables_document.h"

#include <QDate>

#include "core/custom_parameters_state.h"
#include "core/packed_date_calendar.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "support/data_folder_test.h"

namespace {

using namespace core;
using TablesDocumentTest = testing_support::DataFolderTest;

TEST_F(TablesDocumentTest, DeliveryNoteReferences) {
  struct Case {
    const char* text;
    bool digitsOnly;
    bool ok;
    const char* number;
    const char* date;
  };
  // Small letters, doubled blanks and a missing "DEL" are all accepted. With digitsOnly the number
  // stops before the suffix, so "15/A" gives 15.
  const Case cases[] = {
      {"DDT N. 15 DEL 03/02/2021", false, true, "15", "03/02/2021"},
      {"ddt  n. 15/A del 03/02/2021", true, true, "15", "03/02/2021"},
      {"DOC N. 7 12/01/2020", false, true, "7", "12/01/2020"},
      {"FATTURA 3", false, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Both outputs start with a filler, so that the failing case shows they were emptied and not
    // merely left untouched.
    QString number = QStringLiteral("x"), date = QStringLiteral("y");
    EXPECT_EQ(ParseDeliveryNoteReference(QString::fromUtf8(c.text), c.digitsOnly, true, number, date), c.ok);
    EXPECT_EQ(IsDeliveryNoteReference(QString::fromUtf8(c.text)), c.ok);
    EXPECT_EQ(number, QString::fromUtf8(c.number));
    EXPECT_EQ(date, QString::fromUtf8(c.date));
  }
  // The fourth argument decides what a failed parse leaves behind: true, as in the loop, empties
  // number and date, while false keeps what the caller had.
  QString number = QStringLiteral("x"), date;
  EXPECT_FALSE(ParseDeliveryNoteReference(QStringLiteral("FATTURA 3"), false, false, number, date));
  EXPECT_EQ(number, QStringLiteral("x"));  // not cleared

  // The alternative wording is taken from the shared settings at the call, so it must be set
  // before the text is parsed.
  SystemData().DdtReferenceAlternative = QStringLiteral("Bolla n.");
  EXPECT_TRUE(ParseDeliveryNoteReference(QStringLiteral("Bolla n. 4 del 01/01/2022"), false, true, number, date));
  EXPECT_EQ(number, QStringLiteral("4"));
}

TEST_F(TablesDocumentTest, JournalTagsAndNotice) {
  // The counter holds the next number to be used, so with 13 the last entry posted is 12 and a
  // range starting at 10 closes at 12.
  Tables().NextCashBookEntryNumber = 13;
  EXPECT_EQ(FormatJournalNumberRangeTag(10), QStringLiteral(" {PN=10-12}"));
  EXPECT_EQ(FormatLastJournalNumberTag(), QStringLiteral(" {PN=12}"));
  EXPECT_FALSE(NotifyJournalEntries(10));  // postings off
  Tables().CashBookModuleEnabled = true;
  SystemData().ShowEntryNumberAfterPosting = true;
  // The argument is the first number posted. 12 equals the last one and gets the singular message,
  // 10 gets the range 10 to 12, and 13 has not been posted yet, so it returns false and adds no
  // message to the two checked below.
  EXPECT_TRUE(NotifyJournalEntries(12));
  EXPECT_TRUE(NotifyJournalEntries(10));
  EXPECT_FALSE(NotifyJournalEntries(13));
  const QStringList texts = port.messageTexts();
  ASSERT_EQ(texts.size(), 2);
  EXPECT_EQ(texts[0], QStringLiteral("Registrazione di Prima Nota effettuata 12"));
  EXPECT_EQ(texts[1], QStringLiteral("Registrazioni di Prima Nota effettuate dal 10 al 12"));
}

TEST_F(TablesDocumentTest, LotCodes) {
  CustomisationState& c = Customisation();
  // 3 February 2021 keeps day, month and year apart in the codes, and it is day 034 of the year,
  // which the day-of-year codings need.
  Tables().LotDate = DateTimeFromDate(QDate(2021, 2, 3));
  struct Case {
    int coding;
    const char* code;
  };
  // Codings 4, 5, 10, 11 and 13 use the day of the year: 4 is 034 followed by 21, 10 is 21
  // followed by 034. Codings 14 and 15 put the day before the month after the year, 2021 03 02,
  // unlike 7 and 6. Coding 12 and the unknown 99 give no code.
  const Case cases[] = {{0, "030221"},  {1, "03022021"}, {2, "0221"},     {3, "022021"}, {4, "03421"},
                        {5, "0342021"}, {6, "210203"},   {7, "20210203"}, {8, "2102"},   {9, "202102"},
                        {10, "21034"},  {11, "2021034"}, {12, ""},        {13, "034"},   {14, "20210302"},
                        {15, "210302"}, {99, ""}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.coding);
    c.LotCoding = k.coding;
    // The article code is passed each time but stays out of the result until LotArticleCodeFirst
    // is switched on below.
    EXPECT_EQ(BuildLotCode(QStringLiteral("ART")), QString::fromLatin1(k.code));
  }
  // 3 February plus 30 days is 5 March, as February 2021 has 28 days, hence 050321. Lot separator
  // 2 is a hyphen; this numbering is not that of GetSeparatorByKind, where 2 is a tab.
  c.LotCoding = 0;
  c.LotAddDays = true;
  c.LotDaysToAdd = 30;
  c.LotArticleCodeFirst = true;
  c.LotSeparator = 2;
  EXPECT_EQ(BuildLotCode(QStringLiteral("ART")), QStringLiteral("ART-050321"));
  // With no article code the separator goes too, so the lot does not start with a hyphen.
  EXPECT_EQ(BuildLotCode(QString()), QStringLiteral("050321"));
  Tables().LotDate = 0;  // no document date: the working date 12/12/2026
  // With the added days off, the working date is used as it is, and separator 0 puts nothing
  // between the article and the date.
  c.LotAddDays = false;
  c.LotSeparator = 0;
  EXPECT_EQ(BuildLotCode(QStringLiteral("A")), QStringLiteral("A121226"));
}

TEST_F(TablesDocumentTest, ProductionSwitchesAndMovementNames) {
  // With the module on, the text is cut at the '+' and trimmed. With it off, further down, the
  // same input is only trimmed and keeps its lot.
  SystemData().ProductionModuleOff = false;
  EXPECT_EQ(StripProductionLot(QStringLiteral(" ART1+L0221 ")), QStringLiteral("ART1"));
  // The false condition wins even while the module is on.
  EXPECT_EQ(StripProductionLotIf(QStringLiteral("A+B"), false), QStringLiteral("A+B"));
  // The warning reads the same switch: it is silent here and raises its box only after the module
  // is turned off.
  WarnIfProductionInactive();
  EXPECT_TRUE(port.boxes().isEmpty());
  SystemData().ProductionModuleOff = true;
  EXPECT_EQ(StripProductionLot(QStringLiteral(" ART1+L0221 ")), QStringLiteral("ART1+L0221"));
  WarnIfProductionInactive();
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("Gestione della Produzione non attiva")));

  EXPECT_EQ(GetMovementKindName(2), QStringLiteral("2 Carico Manuale"));
  EXPECT_EQ(GetMovementKindName(13), QStringLiteral("13 Scarico Sp.Merce"));
  // A kind with no name still gives its number and the blank after it.
  EXPECT_EQ(GetMovementKindName(14), QStringLiteral("14 "));
  EXPECT_EQ(GetWarehouseWord(), QStringLiteral("Magazzino"));
}

TEST_F(TablesDocumentTest, LineImportFieldOrder) {
  struct Case {
    int format;
    const char* order;
    int formatAfter;
  };
  // LineImportEncoding carries two things on entry: 0 and 1 are encodings, while 2 to 5 also
  // choose a field order. Once the order is built, every value but 0 is brought down to 1. A
  // number outside these, such as 7, gets the full order.
  const Case cases[] = {{0, "1|2|3|4|", 0}, {1, "1|2|3|4|", 1}, {2, "1|0|2|3|", 1}, {3, "1|0|2|0|", 1},
                        {4, "1|0|0|0|", 1}, {5, "0|1|0|0|", 1}, {7, "1|2|3|4|", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // The order has to be emptied for each case, because a filled one is kept and the format would
    // not be applied.
    Customisation().LineImportFieldOrder.clear();
    Customisation().LineImportEncoding = c.format;
    InitLineImportFieldOrder();
    EXPECT_EQ(Customisation().LineImportFieldOrder, QString::fromLatin1(c.order));
    EXPECT_EQ(Customisation().LineImportEncoding, c.formatAfter);
  }
  // An order already filled in is the user's and stays; built from format 4 it would have become
  // "1|0|0|0|".
  Customisation().LineImportFieldOrder = QStringLiteral("3|1|");
  Customisation().LineImportEncoding = 4;
  InitLineImportFieldOrder();
  EXPECT_EQ(Customisation().LineImportFieldOrder, QStringLiteral("3|1|"));
}

}  // namespace
