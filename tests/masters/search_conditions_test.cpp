/*
 * Runs the search conditions over a small clients archive and compares the codes of the elements
 * left in the grid. A search travels through shared state: the test fills the controls of
 * Search(), RunSearchTerm reads them and marks the elements, and shownCodes collects the marks. A
 * whole-archive run starts afresh, while a run without that option narrows the rows already shown.
 * The last two tests check the wildcard comparison and the condition numbering on their own,
 * without an archive.
 */
#include "masters/search_conditions.h"

#include <gtest/gtest.h>

#include "masters/search_run.h"
#include "search_fixture.h"

using namespace masters;

namespace {

class SearchConditionsTest : public masters_testing::SearchTest {
 protected:
  // The elements get codes 1 to 7 in row order, and the expected sets rest on that. The rows cover
  // a blank name, code and date, leading blanks, a name repeated in another case, a negative
  // amount and accented letters; a new row would change many sets below.
  storage::PArchivio makeArchive() {
    return writeClients({
        {"AB", "A1", "12,50", "01/02/2026", ""},
        {"XBC ROSSI", "123", "100", "15/03/2026", ""},
        {"A", "", "5", "", ""},
        {"", "AB-1", "", "31/12/2025", ""},
        {"  ABC", "a b", "1250", "10/10/2026", ""},
        {"ab", "B", "-3", "01/01/2027", ""},
        {QStringLiteral("BIANCHI 2"), QStringLiteral("àè"), "7", "15/03/2026", ""},
    });
  }
};

// A set, because only which elements are shown matters and not their order.
QSet<int> Codes(std::initializer_list<int> list) { return QSet<int>(list); }

}  // namespace

TEST_F(SearchConditionsTest, EveryConditionOverTheWholeArchive) {
  struct Case {
    int field;  // search-list position, 0 = all fields
    int condition;
    QString value;
    bool lettersDigits;
    bool showOriginals;
    QSet<int> expected;
  };
  const QSet<int> all = Codes({1, 2, 3, 4, 5, 6, 7});
  // Conditions 10, 11 and 13 give the complement of 0, 1 and 9: "a" finds 1, 3, 6 with 0 and 2, 4,
  // 5, 7 with 10. Condition 8 finds repeated names, "AB" and "ab" being equal; it leaves out the
  // first of them unless originals are shown. Its negation 12 leaves out both, whatever that
  // option says.
  const Case cases[] = {
      {1, 0, "a", false, false, Codes({1, 3, 6})},  // leading blanks are not skipped
      {1, 0, "", false, false, all},
      {1, 0, "*bc", false, false, Codes({2})},  // padded fields are compared blank by blank
      {1, 1, "bc", false, false, Codes({2, 5})},
      {1, 1, "", false, false, all},
      {1, 2, "ab", false, false, Codes({1, 6})},     // both sides padded to 20 and upper-cased
      {2, 2, "123   ZZ", false, false, Codes({2})},  // cut to the field's 6 characters
      {1, 3, "ab", false, false, Codes({2, 3, 4, 5, 7})},
      {3, 4, "12,5", false, false, Codes({2, 5})},  // numbers
      {3, 2, "100", false, false, Codes({2})},      // "=" on a number field compares text
      {3, 2, "100,00", false, false, Codes({})},
      {3, 6, "12,50", true, false, Codes({5})},           // letters and digits only: 1250
      {1, 5, "b", false, false, Codes({1, 3, 4, 5, 6})},  // text order, blank below letters
      {4, 6, "15/03/2026", false, false, Codes({2, 5, 6, 7})},
      {4, 7, "31/12/2025", false, false, Codes({3, 4})},  // a blank date reads as 0
      // A date keeps its separators with letters and digits only: "15/03/2026", not "15032026".
      {4, 6, "15/03/2026", true, false, Codes({2, 5, 6, 7})},
      {4, 7, "31/12/2025", true, false, Codes({3, 4})},
      {4, 4, "1/10/2026", true, false, Codes({5, 6})},
      {1, 8, "", false, false, Codes({6})},
      {1, 8, "", false, true, Codes({1, 6})},
      {1, 9, "A B C", false, false, Codes({3})},
      {1, 10, "a", false, false, Codes({2, 4, 5, 7})},
      {1, 11, "bc", false, false, Codes({1, 3, 4, 6, 7})},
      {1, 12, "", false, false, Codes({2, 3, 4, 5, 7})},
      {1, 13, "A B C", false, false, Codes({1, 2, 4, 5, 6, 7})},
      {1, 14, "", false, false, Codes({4})},
      {2, 15, "", false, false, Codes({2})},
      {2, 16, "", false, false, Codes({3, 5, 6})},  // accented letters are no letters
      {2, 17, "", false, false, Codes({1, 2, 4, 5, 6, 7})},
      {2, 18, "", false, false, Codes({3, 5, 6, 7})},
      {2, 19, "", false, false, Codes({2, 3, 7})},
      {2, 20, "", false, false, Codes({1, 2, 4})},
      {2, 21, "", false, false, Codes({1, 2, 3, 6})},
      {2, 1, "ab1", true, false, Codes({4})},
      {0, 2, "rossi", false, false, Codes({2})},  // all fields: only "contains", whole text
      {0, 1, "bianchi", false, false, Codes({7})},
  };
  storage::PArchivio a = makeArchive();
  for (const Case& c : cases) {
    SCOPED_TRACE(
        QStringLiteral("field %1 condition %2 value '%3'").arg(c.field).arg(c.condition).arg(c.value).toStdString());
    // A reference to the shared controls: each case sets all three values again, so none is
    // carried over from the case before.
    SearchControls& controls = Search().controls;
    controls.terms[0] = {c.field, c.condition, c.value};
    controls.onlyLettersDigits = c.lettersDigits;
    controls.showOriginalDuplicates = c.showOriginals;
    // Searching the whole archive each time keeps the result of one case from limiting the next.
    RunSearchTerm({.wholeArchive = true, .interactive = true}, c.field == 0, c.value);
    EXPECT_EQ(shownCodes(a), c.expected);
  }
  EXPECT_EQ(Search().controls.terms[0].conditionIndex, 1) << "the all-fields item keeps only \"che contengono\"";
}

// The first search leaves 1, 3 and 6. Of these "AB" and "ab" contain B, so only 3 stays. Element
// 4, with its blank name, would pass the negated term too, but it is not among the rows and must
// not come back.
TEST_F(SearchConditionsTest, NegatedTermAmongTheRowsKeepsThePreviousRowsThatFail) {
  storage::PArchivio a = makeArchive();
  SearchControls& controls = Search().controls;
  controls.terms[0] = {1, 0, "A"};
  RunSearchTerm({.wholeArchive = true, .interactive = true}, false, "A");
  ASSERT_EQ(shownCodes(a), Codes({1, 3, 6}));
  controls.terms[0] = {1, 11, "B"};
  RunSearchTerm({.interactive = true}, false, "B");
  EXPECT_EQ(shownCodes(a), Codes({3}));
}

// The comparison stops at the shorter text: "*BC" against "A" checks one position, which the star
// accepts, and against an empty value it checks none. Archive fields are padded with blanks, so
// there the same pattern does reject "A", as the "*bc" case above shows.
TEST_F(SearchConditionsTest, WildcardPrefixComparesOnlyThePositionsBothHold) {
  struct Case {
    QString pattern, value;
    bool passes;
  };
  const Case cases[] = {{"*BC", "XBCD", true}, {"*BC", "ABX", false}, {"*BC", "A", true},
                        {"*BC", "", true},     {"A*C", "ABC", true},  {"A*C", "BBC", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toStdString());
    EXPECT_EQ(MatchWildcardPrefix(c.pattern, c.value), c.passes);
  }
}

TEST_F(SearchConditionsTest, ConditionCodesOfTheChooser) {
  struct Case {
    int index;
    QString value;
    int code;
    bool negated;
  };
  // Entries 10 to 13 map to the codes of the plain conditions 0, 1, 8 and 9 plus the negated flag,
  // while 14 and 21 keep their own number. A value starting with "*", leading blanks aside, turns
  // code 0 into 100, negated or not.
  const Case cases[] = {{0, "ab", 0, false}, {0, " *ab", 100, false}, {10, "*", 100, true}, {11, "", 1, true},
                        {12, "", 8, true},   {13, "", 9, true},       {14, "", 14, false},  {21, "", 21, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(ConditionCodeOf(c.index, c.value), c.code);
    EXPECT_EQ(IsNegatedCondition(c.index), c.negated);
  }
  EXPECT_EQ(SearchConditionCaption(2), QStringLiteral("=   uguali a"));
  EXPECT_EQ(SearchConditionCaption(6), QStringLiteral(">=  maggiore o uguale di"));
  // Entry 12 negates the search for repeated values and needs no text; 13 negates the word list
  // and does.
  EXPECT_FALSE(ConditionHasValue(12));
  EXPECT_TRUE(ConditionHasValue(13));
}
