// The document import's fields through the layout: read or fixed texts and their conversions,
// with the bad values reported once.
#include <gtest/gtest.h>

#include "exchange/text_layout_values.h"
#include "support/data_folder_test.h"

using exchange::LayoutColumn;

namespace {

// Reads a document's fields by layout row and converts them to numbers, flags and dates. SetUp
// prepares six rows, and each test joins a record to them in a DocumentFieldSource, which also
// ties in the run state and the error flag. A bad value sets that flag and the reading goes on;
// the message comes from a separate call at the end.
class TextLayoutValuesTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    // Overriding SetUp replaces the base one, so it has to be called here.
    DataFolderTest::SetUp();
    layout =
        exchange::DefaultFieldLayout(exchange::LayoutForm::Documents, exchange::kDelimitedLayout,
                                     {{QStringLiteral("Numero"), QStringLiteral("Totale"), QStringLiteral("Pagato"),
                                       QStringLiteral("Data"), QStringLiteral("Listino"), QStringLiteral("Sconto")},
                                      {}});
    // The value cell depends on the row's use: the text for yes in row 2, the date format in row
    // 3, and the fixed value in row 4, which has no position.
    const char* const rows[][5] = {
        // position, read, initial, value
        {"1", "S", "N", ""},         {"2", "S", "N", ""}, {"3", "S", "N", " si "},
        {"4", "S", "N", "AAAAMMGG"}, {"", "N", "S", "3"}, {"6", "S", "N", ""},
    };
    for (int r = 0; r < 6; ++r) {
      layout.setCell(r, LayoutColumn::Position, QString::fromUtf8(rows[r][0]));
      layout.setCell(r, LayoutColumn::Read, QString::fromUtf8(rows[r][1]));
      layout.setCell(r, LayoutColumn::Initial, QString::fromUtf8(rows[r][2]));
      layout.setCell(r, LayoutColumn::Value, QString::fromUtf8(rows[r][3]));
    }
    options.delimiterIndex = 3;
  }
  exchange::FieldLayout layout;
  exchange::TextLayoutOptions options;
  exchange::LayoutRunState run;
  // Changed through the source, so the source must refer to this member and not outlive it.
  bool valueError = false;
};

TEST_F(TextLayoutValuesTest, FieldsAreReadAndConverted) {
  const QString record = QStringLiteral("12;EUR 1.250,40;SI;20201225;;1x#");
  const exchange::DocumentFieldSource source{record, layout, options, run, valueError};
  // Without numeric cleaning the currency text stays.
  EXPECT_EQ(exchange::ReadDocumentField(source, 1, false), QStringLiteral("EUR 1.250,40"));
  EXPECT_EQ(exchange::ReadDocumentIntField(source, 0), 12);
  EXPECT_DOUBLE_EQ(exchange::ReadDocumentRealField(source, 1, true), 1250.40);  // numeric cleaning drops "EUR"
  EXPECT_TRUE(exchange::ReadDocumentFlagField(source, 2));
  EXPECT_EQ(exchange::ReadDocumentDateText(source, 3), QStringLiteral("25/12/2020"));
  quint16 d = 0, m = 0, y = 0;
  ASSERT_TRUE(exchange::ReadDocumentDate(source, 3, d, m, y));
  EXPECT_EQ(d, 25);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(y, 2020);
  EXPECT_EQ(exchange::ReadDocumentIntField(source, 4), 3);  // initialised: its value
  EXPECT_FALSE(valueError);
  // 1x# is no number: the result is 0, and just the flag tells it from a real zero.
  EXPECT_EQ(exchange::ReadDocumentIntField(source, 5), 0);
  EXPECT_TRUE(valueError);
  exchange::ReportDocumentValueErrors(valueError);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("Leggi Documento in csv")));
}

TEST_F(TextLayoutValuesTest, ABlankDateLeavesTheDateAlone) {
  const QString record = QStringLiteral("1;2;N;;;");
  const exchange::DocumentFieldSource source{record, layout, options, run, valueError};
  // Starts from a real date, so that an overwrite by the blank field would show.
  quint16 d = 7, m = 8, y = 2026;
  EXPECT_FALSE(exchange::ReadDocumentDate(source, 3, d, m, y));
  EXPECT_EQ(d, 7);
  EXPECT_FALSE(exchange::ReadDocumentFlagField(source, 2));
}

}  // namespace
