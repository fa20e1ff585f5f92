/*
 * Runs the archive search from its entry functions down to the grid, the captions and the field
 * table, with a scripted dialog in place of a window. An entry function searches, shows the dialog
 * and reports the choice through its return value, the archive's PElemtr and the selected
 * elements; the scripted action picks rows in the state that Search() returns. Other tests skip
 * the dialog: they prepare the grid, write the terms and call RunSearch. That state is shared, so
 * terms and options have to be set before the run that reads them.
 */
#include "masters/search.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/custom_parameters_state.h"
#include "core/number_format.h"
#include "masters/search_captions.h"
#include "masters/search_conditions.h"
#include "masters/search_dialog.h"
#include "masters/search_results.h"
#include "masters/search_run.h"
#include "search_fixture.h"
#include "storage/field_access.h"

using namespace masters;

namespace {

// A dialog that records how often it was shown and runs a scripted action while "open".
class RecordingDialog : public SearchDialog {
 public:
  int shown = 0;
  std::function<void()> whileOpen;
  void runModal() override {
    ++shown;
    if (whileOpen) whileOpen();
  }
};

class SearchEntriesTest : public masters_testing::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    InstallSearchDialog(&dialog);
  }
  void TearDown() override {
    // The dialog is a member of the fixture and dies with it, so its address is withdrawn while
    // the object still exists.
    InstallSearchDialog(nullptr);
    SearchTest::TearDown();
  }
  // The values are name, code, amount, a field left blank here, and the flag that the filter tests
  // use as field 5. Elements are numbered 1 to 5 in this order, and the tests compare those
  // numbers.
  storage::PArchivio fiveClients() {
    return writeClients({{"ROSSI MARIO", "C1", "10", "", "S"},
                         {"BIANCHI ANNA", "C2", "20", "", "N"},
                         {"VERDI LUCA", "C3", "5", "", ""},
                         {"NERI PAOLO", "C4", "7", "", "S"},
                         {"ROSSINI GINO", "C5", "1", "", "n"}});
  }
  RecordingDialog dialog;
};

}  // namespace

TEST_F(SearchEntriesTest, SearchByUnknownCodeReturnsFalseAndOpensNoWindow) {
  storage::PArchivio a = fiveClients();
  EXPECT_FALSE(SearchArchiveByCode(a, QStringLiteral("ZZZZ"), true, false));
  EXPECT_EQ(dialog.shown, 0);
  EXPECT_FALSE(Search().foundByCode);
  EXPECT_EQ(a->PElemtr, nullptr);
  EXPECT_TRUE(Search().controls.terms[0].value.isEmpty());
}

TEST_F(SearchEntriesTest, SearchByCodeShowsTheDialogOnTheFoundElementsAndReturnsTheChoice) {
  storage::PArchivio a = fiveClients();
  dialog.whileOpen = [] {
    EXPECT_EQ(Search().foundCount, 2);
    // Results start at row 1. The text "rossi" finds ROSSI MARIO and ROSSINI GINO whatever the
    // case, so row 2 is element 5.
    Search().grid.currentRow = 2;
    ConfirmSingleFound();
  };
  EXPECT_TRUE(SearchArchiveByCode(a, QStringLiteral("rossi"), true, false));
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_TRUE(Search().foundByCode);
  ASSERT_NE(a->PElemtr, nullptr);
  EXPECT_EQ(storage::GetElementPredefinedField(a, a->PElemtr, 1), QStringLiteral("ROSSINI GINO"));
  EXPECT_EQ(selectedCodes(a), QSet<int>({5}));
}

TEST_F(SearchEntriesTest, SingleHitIsTakenWithoutTheDialogWhenAsked) {
  storage::PArchivio a = fiveClients();
  core::Customisation().SearchSelectIfOnlyOne = true;
  EXPECT_TRUE(SearchArchiveByCode(a, QStringLiteral("verdi"), true, false));
  EXPECT_EQ(dialog.shown, 0);
  EXPECT_TRUE(Search().oneFound);
  EXPECT_EQ(a->PElemtr->CodiceInt, 3);
}

TEST_F(SearchEntriesTest, LeavingTheDialogWithoutChoiceGivesFalseAndNoCurrentElement) {
  storage::PArchivio a = fiveClients();
  // Moving to a row is not a choice: without ConfirmSingleFound the call returns false.
  dialog.whileOpen = [] { Search().grid.currentRow = 1; };
  EXPECT_FALSE(SearchArchive(a, QStringLiteral("Clienti"), {.singleOnly = true}));
  EXPECT_EQ(a->PElemtr, nullptr);
  EXPECT_TRUE(selectedCodes(a).isEmpty());
}

TEST_F(SearchEntriesTest, AfterASortTheMarkedRowChoosesTheElementShownInIt) {
  storage::PArchivio a = fiveClients();
  dialog.whileOpen = [] {
    SearchState& s = Search();
    s.controls.singleSelection = false;
    SortResultRows(2, false);  // names descending: VERDI, ROSSINI, ROSSI, NERI, BIANCHI
    // A failed ASSERT returns from this lambda only; the dialog then closes unconfirmed and the
    // checks after SearchArchive still run.
    ASSERT_TRUE(s.sorted);
    ASSERT_EQ(s.grid.cells[1][2], QStringLiteral("VERDI LUCA"));
    EXPECT_EQ(s.grid.cells[1][0], QStringLiteral("3"));
    ToggleRowMark(4);  // NERI PAOLO
    // This row tells sorted order from list order: it now shows element 5, while the second client
    // in the list is element 2. Row 4 would give element 4 either way.
    ToggleRowMark(2);  // ROSSINI GINO
    EXPECT_EQ(RowToElement(4)->CodiceInt, 4);
    ConfirmSingleFound();
  };
  EXPECT_TRUE(SearchArchive(a, QStringLiteral("Clienti"), {.multipleAllowed = true}));
  // The order of marking does not decide the current element: row 4 was marked first, yet row 2
  // stands higher and gives element 5.
  EXPECT_EQ(selectedCodes(a), QSet<int>({2 + 2, 5}));
  EXPECT_EQ(a->PElemtr->CodiceInt, 5) << "the first marked row from the top";
}

TEST_F(SearchEntriesTest, PickFieldValueGivesTheTrimmedFieldOrTheInitialText) {
  storage::PArchivio a = fiveClients();
  dialog.whileOpen = [] { ConfirmSingleFound(); };
  QString value;
  EXPECT_TRUE(PickArchiveFieldValue(1, a, QStringLiteral("bianchi"), value, false));
  EXPECT_EQ(value, QStringLiteral("BIANCHI ANNA"));
  // With no action the dialog closes at once, unconfirmed, and value is overwritten with the text
  // passed in, not left at the name from the call before.
  dialog.whileOpen = nullptr;
  EXPECT_FALSE(PickArchiveFieldValue(1, a, QStringLiteral("neri"), value, false));
  EXPECT_EQ(value, QStringLiteral("neri"));
  EXPECT_FALSE(PickArchiveFieldValue(1, nullptr, QStringLiteral("x"), value, false));
  EXPECT_EQ(value, QStringLiteral("x"));
}

TEST_F(SearchEntriesTest, InitialResultOfASmallAndOfAReversedArchive) {
  storage::PArchivio a = fiveClients();
  SearchState& s = Search();
  PrepareSearchForArchive(true, true);
  EXPECT_EQ(s.grid.rowCount, 101);
  EXPECT_EQ(s.foundCount, 5);
  EXPECT_EQ(s.totalText, QStringLiteral(" / 5"));
  // A limit of 3 in reversed order takes elements 5, 4 and 3 from the end of the list, so row 1 is
  // ROSSINI GINO and row 3 VERDI LUCA.
  a->DAT.NumElemRicerca = 3;
  a->DAT.RicercaInversaOk = true;
  PrepareSearchForArchive(true, true);
  EXPECT_EQ(s.foundCount, 3);
  EXPECT_EQ(s.grid.cells[1][2], QStringLiteral("ROSSINI GINO"));
  EXPECT_EQ(s.grid.cells[3][2], QStringLiteral("VERDI LUCA"));
  EXPECT_EQ(RowToElement(1)->CodiceInt, 5);
}

// The opening shows the first elements of a long archive, none selected, through the active
// filter, in list order.
TEST_F(SearchEntriesTest, TheOpeningShowsTheFirstElementsUnselectedThroughTheActiveFilter) {
  storage::PArchivio a = fiveClients();
  a->DAT.iNcAttivo = 5;
  a->DAT.TpRicAttivo = 0;
  a->DAT.NumElemRicerca = 4;
  // Selecting everything beforehand makes the later count of 0 prove that the opening clears the
  // selection.
  storage::SetAllSelected(a->PE, true);
  SearchState& s = Search();
  PrepareSearchForArchive(true, true);
  EXPECT_EQ(shownCodes(a), (QSet<int>{1, 3, 4}));
  EXPECT_EQ(storage::CountSelectedElements(a->PE), 0);
  ASSERT_EQ(s.foundCount, 3);
  EXPECT_EQ(RowToElement(1)->CodiceInt, 1);
  EXPECT_EQ(RowToElement(2)->CodiceInt, 3);
  EXPECT_EQ(RowToElement(3)->CodiceInt, 4);
  EXPECT_EQ(RowToElement(4), nullptr);
}

TEST_F(SearchEntriesTest, FillGrowsTheGridAndWithoutResultsLeavesItEmpty) {
  QList<masters_testing::ClientRow> rows;
  for (int i = 1; i <= 150; ++i)
    rows.append({QStringLiteral("NOME %1").arg(i), QString(), QString(), QString(), QString()});
  writeClients(rows);
  SearchState& s = Search();
  ResizeResultsGrid(101, 7);
  // A term is field, condition and value. Field 0 stands for the whole record, condition 1 for
  // containing, and an empty value matches every element, so all 150 are found.
  s.controls.terms[0] = {0, 1, QString()};
  RunSearch({.wholeArchive = true});
  // The grid started with 101 rows and grows to a heading row plus 150 results.
  EXPECT_EQ(s.grid.rowCount, 151);
  EXPECT_EQ(s.grid.cells[150][0], QStringLiteral("150"));
  EXPECT_EQ(s.grid.cells[150][2], QStringLiteral("NOME 150"));
  // Hiding the results does not stop the search: foundCount stays 150 while the grid falls to 31
  // rows, none of them filled.
  s.controls.showResults = false;
  RunSearch({.wholeArchive = true});
  EXPECT_EQ(s.grid.rowCount, 31);
  EXPECT_EQ(LastFilledRow(2), 0);
  EXPECT_EQ(s.foundCount, 150);
  EXPECT_EQ(ComputeSearchCaptions().foundLabel, QStringLiteral("Trovati:"));
}

TEST_F(SearchEntriesTest, ActiveFilterKeepsTheChosenElements) {
  storage::PArchivio a = fiveClients();
  a->DAT.iNcAttivo = 5;
  SearchState& s = Search();
  PrepareSearchForArchive(true, true);
  struct Case {
    int choice;
    QSet<int> expected;
  };
  // Choice 0 keeps S and also the blank flag of element 3, choice 1 keeps N in either case, and
  // choice 2 keeps all five.
  const Case cases[] = {{0, {1, 3, 4}}, {1, {2, 5}}, {2, {1, 2, 3, 4, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    s.controls.activeChoice = c.choice;
    s.controls.terms[0] = {0, 1, QString()};
    RunSearch({.wholeArchive = true, .interactive = true, .withTerms = true});
    EXPECT_EQ(shownCodes(a), c.expected);
  }
  EXPECT_EQ(s.controls.activeCaption, QStringLiteral(" Attivo "));
}

TEST_F(SearchEntriesTest, SecondAndThirdTermsNarrowTheResult) {
  storage::PArchivio a = fiveClients();
  SearchState& s = Search();
  PrepareSearchForArchive(true, true);
  s.secondTermShown = s.thirdTermShown = true;
  // The terms are joined by "and". The first leaves elements 1 and 5; the third, with the negated
  // condition 11, drops the name that holds "gino", so element 1 remains.
  s.controls.terms[0] = {1, 0, QStringLiteral("ross")};
  s.controls.terms[1] = {3, 4, QStringLiteral("0")};
  s.controls.terms[2] = {1, 11, QStringLiteral("gino")};
  RunSearch({.wholeArchive = true, .interactive = true, .withTerms = true});
  EXPECT_EQ(shownCodes(a), QSet<int>({1}));
  EXPECT_EQ(s.controls.terms[0].value, QStringLiteral("ross"));
  EXPECT_EQ(s.controls.recentValues.value(0), QStringLiteral("ross"));
}

TEST_F(SearchEntriesTest, CaptionsOfTheCounters) {
  struct Case {
    int found;
    QString caption;
  };
  fiveClients();
  SearchState& s = Search();
  s.multipleAllowed = true;
  // Italian takes "gli" before a number spoken with a vowel first, as otto and undici. 111 is
  // centoundici and 1234 begins with mille, so both take "i"; a test of the leading digits alone
  // would get 111 wrong.
  const Case cases[] = {{11, "Tutti gli 11 in tabella"},
                        {8, "Tutti gli 8 in tabella"},
                        {111, "Tutti i 111 in tabella"},
                        {1234, QStringLiteral("Tutti i ") + core::FormatInteger(1234) + QStringLiteral(" in tabella")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.found);
    s.foundCount = c.found;
    EXPECT_EQ(ComputeSearchCaptions().allInTableCaption, c.caption);
  }
  s.multipleAllowed = false;
  EXPECT_FALSE(ComputeSearchCaptions().allInTableShown);
  EXPECT_FALSE(ComputeSearchCaptions().wholeArchiveShown);
}

TEST_F(SearchEntriesTest, FieldTableHoldsEachValueOnceAtItsLastPlace) {
  storage::PArchivio a = writeClients(
      {{"ROSSI", "", "", "", ""}, {"", "", "", "", ""}, {"BIANCHI", "", "", "", ""}, {"ROSSI", "", "", "", ""}});
  a->DatiCampi[1].NFTAB = QStringLiteral("RAGSOC");
  SearchState& s = Search();
  PrepareSearchForArchive(true, true);
  s.controls.terms[0] = {1, 1, QString()};
  port.answerNext(1);
  ASSERT_TRUE(CreateFieldTable());
  // ROSSI stands at places 1 and 4 and counts at 4, so it comes after BIANCHI from place 3. The
  // blank name of element 2 gives no entry, and an empty line follows each value in the file.
  EXPECT_EQ(readFile(QStringLiteral("RAGSOC.tab")), QByteArray("BIANCHI\r\n\r\nROSSI\r\n\r\n"));
}

TEST_F(SearchEntriesTest, AnalysisOfAnEmptyNumberColumnCountsNothing) {
  writeClients({{"A", "", "", "", ""}, {"B", "", "", "", ""}});
  SearchState& s = Search();
  PrepareSearchForArchive(true, true);
  // Field 3 is Importo, blank in both clients. Blanks are left out rather than read as zeros,
  // which would give a count of 2 with the same sum.
  s.controls.terms[0] = {3, 1, QString()};
  FieldAnalysis analysis;
  ASSERT_TRUE(AnalyseFieldData(analysis));
  EXPECT_TRUE(analysis.numeric);
  EXPECT_EQ(analysis.count, 0);
  EXPECT_EQ(analysis.sum, 0);
  EXPECT_EQ(analysis.title, QStringLiteral("Analisi dati campo: Importo"));
}

// "che contengono" searches the stored bytes; it finds what a test of the decoded texts finds:
// accented letters in either case, letters outside ASCII, the whole record, the negation.
TEST_F(SearchEntriesTest, ContainsOnTheStoredBytesFindsWhatTheTextsHold) {
  storage::PArchivio a = writeClients({{"Caffè Rossi", "C1", "1", "", ""},
                                       {"CAFFÈ BIANCHI", "C2", "2", "", ""},
                                       {"Müller Hans", "C3", "3", "", ""},
                                       {"Zoë ÿ €uro", "C4", "4", "", ""},
                                       {"caffe verdi", "C5", "5", "", ""}});
  SearchState& s = Search();
  PrepareSearchForArchive(true, true);
  struct Case {
    int fieldIndex;
    int conditionIndex;
    const char* value;
    QSet<int> expected;
  };
  // Accents are ignored as well as case: "caffè" also finds element 5, written "caffe". Field 0
  // reaches the code C3 because it takes the whole record.
  const Case cases[] = {
      {1, 1, "caffè", {1, 2, 5}},  {1, 1, "CAFF", {1, 2, 5}}, {1, 1, "müller", {3}},
      {1, 1, "zoË", {4}},          {0, 1, "c3", {3}},         {1, 11, "caff", {3, 4}},
      {1, 1, "", {1, 2, 3, 4, 5}}, {1, 1, "zz", {}},          {1, 1, "hans", {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    s.controls.terms[0] = {c.fieldIndex, c.conditionIndex, QString::fromUtf8(c.value)};
    RunSearch({.wholeArchive = true, .interactive = true});
    EXPECT_EQ(shownCodes(a), c.expected);
    // The same elements as the test of each decoded value.
    QString buffer;
    for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      const QStringView text = c.fieldIndex == 0 ? storage::DecodeElementText(e, buffer)
                                                 : storage::DecodeElementField(a, e, s.field, buffer);
      // TestSearchView answers plain containment even for condition 11, so the negation is applied
      // here. It tests against the term of the last run and therefore has to follow RunSearch.
      EXPECT_EQ(TestSearchView(text) != (c.conditionIndex == 11), c.expected.contains(e->CodiceInt));
    }
  }
}

TEST_F(SearchEntriesTest, RowsPastTheFirstOnesAreReadWhenFirstUsed) {
  // The texts expected below put the fill's limit at 600 rows, so there are 700 results and the
  // last 100 are read later.
  const int count = kRowsReadByFill + 100;
  QList<masters_testing::ClientRow> rows;
  // Padding to four digits makes the text order of the later sort equal to the number order.
  for (int i = 1; i <= count; ++i)
    rows.append(
        {QStringLiteral("NOME %1").arg(i, 4, 10, QLatin1Char('0')), QString(), QString(), QString(), QString()});
  writeClients(rows);
  SearchState& s = Search();
  ResizeResultsGrid(101, 7);
  s.controls.terms[0] = {0, 1, QString()};
  RunSearch({.wholeArchive = true});
  ASSERT_EQ(s.foundCount, count);
  // The first rows are read by the fill; a later one is still empty in the store...
  EXPECT_EQ((s.grid.cells[size_t(kRowsReadByFill)][2]).toStdString(), "NOME 0600");
  EXPECT_TRUE(s.grid.cells[size_t(kRowsReadByFill + 50)][2].isEmpty());
  // ...and shows its element's texts when used, as the grid, the phrase search and the
  // statistics use it.
  EXPECT_EQ((GridText(kRowsReadByFill + 50, 2)).toStdString(), "NOME 0650");
  EXPECT_EQ(LastFilledRow(2), count);
  int row = 0, column = 0;
  // Row 680 lies past the 600 rows read by the fill, so the phrase is found only if the search
  // reads the later rows too.
  ASSERT_TRUE(FindPhraseInResults(QStringLiteral("nome 0680"), row, column));
  EXPECT_EQ(row, 680);
  EXPECT_EQ(column, 2);
  // A sort reads every row first: each row keeps its element and its number.
  SortResultRows(2, false);
  EXPECT_EQ((s.grid.cells[1][2]).toStdString(), "NOME 0700");
  EXPECT_EQ((s.grid.cells[1][0]).toStdString(), "700");
  // resultOrder counts from 0 and keeps the order of finding after a sort, so the top row of the
  // descending sort is the element at index 699.
  EXPECT_EQ(ElementOfRow(1), s.grid.resultOrder[size_t(count - 1)]);
  EXPECT_EQ((s.grid.cells[size_t(count)][2]).toStdString(), "NOME 0001");
  // A new fill starts over: nothing of the old rows is read again.
  RunSearch({.wholeArchive = true});
  EXPECT_EQ((GridText(count, 2)).toStdString(), "NOME 0700");
  EXPECT_EQ((GridText(1, 2)).toStdString(), "NOME 0001");
}
