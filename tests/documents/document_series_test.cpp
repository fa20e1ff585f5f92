// The receipt-book series tables and their edge cases.
#include "documents/document_series.h"

#include "core/custom_parameters.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "support/data_folder_test.h"

using namespace documents;

namespace {

// Checks how a document kind picks a slot in the customisation tables, and how that slot and the
// current series index decide letters, names, suffixes and answer-table file names. The tests
// write the shared state (current document, customisation, system data) and then call getters that
// take little or nothing as arguments. Set the kind and counts before reading, since the answers
// follow whatever is in force at the call.
class DocumentSeriesTest : public testing_support::DataFolderTest {};

TEST_F(DocumentSeriesTest, LettersAndIndexes) {
  struct Case {
    const char* text;
    int index;
  };
  // Case is ignored and a letter past L stops at the last index, so "Z" gives 11, while empty,
  // blank or digit text falls back to 0.
  const Case cases[] = {{"c", 2}, {"", 0}, {"7", 0}, {"Z", 11}, {"L", 11}, {"b", 1}, {" ", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SeriesIndexFromText(QString::fromLatin1(c.text)), c.index);
  }
  // An index out of range gives A at both ends: 12 does not stop at L as "Z" does above.
  EXPECT_EQ(SeriesLetterFromIndex(12), QLatin1Char('A'));
  EXPECT_EQ(SeriesLetterFromIndex(-1), QLatin1Char('A'));
  EXPECT_EQ(SeriesLetterFromIndex(11), QLatin1Char('L'));
  EXPECT_EQ(NormalizeSeriesLetter(QStringLiteral("d")), QStringLiteral("D"));
}

TEST_F(DocumentSeriesTest, SingleSeriesKind) {
  Doc().CurrentDocKind = 2;
  // Kind 2 reads slot 1. A count of 1 makes the configured default 5 give way to 0, and blanks the
  // caption and optional letter, though the plain letter is still A.
  core::Customisation().SeriesCounts[1] = 1;
  core::Customisation().DefaultSeries[1] = 5;
  SetCurrentSeriesIndex(0);
  EXPECT_TRUE(IsSingleSeries());
  EXPECT_EQ(GetDefaultSeriesIndex(), 0);
  EXPECT_EQ(GetSeriesCaption(), QString());
  EXPECT_EQ(GetSeriesLetterOrBlank(), QString());
  EXPECT_EQ(GetCurrentSeriesLetter(), QLatin1Char('A'));
}

TEST_F(DocumentSeriesTest, SlotsNamesSuffixesAndClamping) {
  Doc().CurrentDocKind = 30;
  EXPECT_EQ(GetDocumentTypeSlot(), 2);
  Doc().CurrentDocKind = 3;
  EXPECT_EQ(GetDocumentTypeSlot(), 6);
  core::Customisation().SeriesCounts[6] = 40;
  EXPECT_EQ(GetSeriesCount(), 12);
  core::Customisation().SeriesCounts[6] = 4;
  // The index is held to the twelve possible series, not to the count of 4 just set, so 99 becomes
  // 11.
  SetCurrentSeriesIndex(99);
  EXPECT_EQ(GetCurrentSeriesIndex(), 11);
  EXPECT_EQ(GetSeriesName(3), QStringLiteral("Bollettario D"));
  // Names are stored by slot and then series index, so [6][2] is series C of kind 3; an unnamed
  // series is called by its letter, as D above.
  core::SharedCustomisation().SeriesNames[6][2] = QStringLiteral("Web");
  SetCurrentSeriesIndex(2);
  EXPECT_EQ(GetSeriesSuffix(), QStringLiteral("/C"));
  EXPECT_EQ(GetSeriesCaption(), QStringLiteral(" (bollettario Web)"));
  SetCurrentSeriesIndex(0);
  EXPECT_EQ(GetSeriesSuffix(), QString());
}

TEST_F(DocumentSeriesTest, AnswerTableNames) {
  Doc().CurrentDocKind = 2;
  core::Customisation().SeriesCounts[1] = 3;
  // With tables per kind, the name carries the series letter from the second series on: index 1
  // adds B, index 0 adds nothing.
  core::SystemData().SameHeaderTablesForAllKinds = false;
  SetCurrentSeriesIndex(1);
  EXPECT_EQ(GetAnswerTableFileName(5), QStringLiteral("RisDdT05B.tab"));
  SetCurrentSeriesIndex(0);
  EXPECT_EQ(GetAnswerTableFileName(5), QStringLiteral("RisDdT05.tab"));
  core::SystemData().SameHeaderTablesForAllKinds = true;
  EXPECT_EQ(GetAnswerTableFileName(5), QStringLiteral("RisDoc05.tab"));
}

}  // namespace
