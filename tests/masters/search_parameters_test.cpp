/*
 * Round-trips the settings of a search between the shared Search() state and text files: a named
 * configuration, the default one for an archive kind, the parameters locked to a slot, and the
 * history of past searches. Each test calls clients() before it loads or saves anything, since
 * field positions are looked up in Search().archive. The tests then set Search().controls, save,
 * change or reset them, load and compare. The history tests run real searches, each of which marks
 * the elements found with a bit and keeps its parameters, and then walk back and forth over those
 * bits.
 */
#include "masters/search_parameters.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/custom_parameters_state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "masters/search.h"
#include "masters/search_conditions.h"
#include "masters/search_run.h"
#include "search_fixture.h"

using namespace masters;

namespace {

class SearchParametersTest : public masters_testing::SearchTest {
 protected:
  // The order of the rows fixes the numbers that shownCodes() returns later: "ROSSI" finds 1 and
  // 4, because "ROSSINI" contains it too, "BIANCHI" finds 2 and "VERDI" finds 3. The fourth client
  // has code "C5", yet its number is 4.
  storage::PArchivio clients() {
    storage::PArchivio a = writeClients({{"ROSSI MARIO", "C1", "10", "", "S"},
                                         {"BIANCHI ANNA", "C2", "20", "", "N"},
                                         {"VERDI LUCA", "C3", "5", "", ""},
                                         {"ROSSINI GINO", "C5", "1", "", "S"}});
    PrepareSearchForArchive(true, true);
    return a;
  }
  // "Ragione Sociale" contains `text`, over the whole archive.
  void searchNames(const QString& text) {
    // Only the main term is set. Since the whole archive is searched, one search does not narrow
    // the next: "VERDI" run after "ROSSI" still finds element 3.
    SearchTermRow& main = Search().controls.terms[0];
    main.fieldIndex = ListPositionOfField(Search().archive, 1);
    main.conditionIndex = 1;
    main.value = text;
    RunSearch({.wholeArchive = true, .interactive = true, .withTerms = true});
  }
};

}  // namespace

TEST_F(SearchParametersTest, FileHas37LinesAndReadsBackEveryValue) {
  clients();
  SearchControls& c = Search().controls;
  c.showOriginalDuplicates = true;
  c.singleSelection = false;
  c.stockChoice = 1;
  c.activeChoice = 0;
  c.onlyLettersDigits = true;
  // The blanks and the tab around the value are there to be lost: the file holds "C1", and so does
  // the control after loading.
  c.terms[0] = {ListPositionOfField(Search().archive, 2), 3, QStringLiteral("  C1 \t")};
  c.terms[1] = {ListPositionOfField(Search().archive, 1), 0, QStringLiteral("ROSSI")};
  c.terms[2] = {0, 1, QStringLiteral("x")};
  Search().secondTermShown = true;
  Search().thirdTermShown = false;
  const QString file = pathOf(QStringLiteral("clienti.~12"));
  ASSERT_TRUE(SaveSearchParameters(file));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(file, lines));
  ASSERT_EQ(lines.size(), kSearchParameterLines);
  // Conditions are stored as indexes but fields as captions, so a field is found again by its name
  // and not by its position. Zero and false are written as empty lines: the four empty strings
  // here are the second condition, the single selection, the active choice and the hidden third
  // term.
  EXPECT_EQ(lines.mid(0, 16), (QStringList{"1", "", "", "1", "3", "Codice", "C1", "1", "ROSSI", "", "Ragione Sociale",
                                           AllFieldsCaption(), "x", "1", "", "1"}));
  EXPECT_EQ(lines[36], QStringLiteral("ScNfilVx9Ukj"));
  // Twelve characters plus CR and LF make the 14 bytes, so the last line is closed by a line break
  // as well. The list of lines read above would not show that.
  EXPECT_EQ(readFile(QStringLiteral("clienti.~12")).right(14), QByteArray("ScNfilVx9Ukj\r\n"));

  // A real copy is needed, because c refers to the shared controls and the next line resets them.
  // The shown flags of the terms live outside SearchControls and have to be reset on their own.
  const SearchControls saved = c;
  c = SearchControls{};
  Search().secondTermShown = false;
  LoadSearchParameters(file);
  EXPECT_TRUE(c.showOriginalDuplicates);
  EXPECT_FALSE(c.singleSelection);
  EXPECT_EQ(c.stockChoice, 1);
  EXPECT_EQ(c.activeChoice, 0);
  EXPECT_TRUE(c.onlyLettersDigits);
  EXPECT_EQ(c.terms[0].fieldIndex, saved.terms[0].fieldIndex);
  EXPECT_EQ(c.terms[0].conditionIndex, 3);
  EXPECT_EQ(c.terms[0].value, QStringLiteral("C1"));
  EXPECT_EQ(c.terms[1].fieldIndex, saved.terms[1].fieldIndex);
  EXPECT_EQ(c.terms[1].value, QStringLiteral("ROSSI"));
  EXPECT_TRUE(Search().secondTermShown);
  EXPECT_FALSE(Search().thirdTermShown);
}

TEST_F(SearchParametersTest, IndexesAreKeptInRangeAndABadNumberIsReported) {
  clients();
  // The lines not filled in below stay empty and count as zero without a complaint, which is why
  // one message is expected at the end and not one for each empty line.
  QStringList lines(kSearchParameterLines);
  lines[1] = QStringLiteral("-4");  // second condition below range
  lines[4] = QStringLiteral("99");  // main condition past the 22 items
  lines[5] = QStringLiteral("Ragione Sociale");
  lines[9] = QStringLiteral("due");  // not a number
  lines[10] = QStringLiteral("Codice");
  lines[11] = QStringLiteral("Campo che non c'è");  // no item equal
  const QString file = pathOf(QStringLiteral("bad.~12"));
  ASSERT_TRUE(core::WriteTextLines(file, lines));
  LoadSearchParameters(file);
  const SearchControls& c = Search().controls;
  // An index past the end is pulled back to the last item, 99 to 21, and one below the start is
  // raised to the first, -4 to 0.
  EXPECT_EQ(c.terms[0].conditionIndex, kConditionCount - 1);
  EXPECT_EQ(SearchConditionCaption(c.terms[0].conditionIndex), QStringLiteral("se Alfanumerico"));
  EXPECT_EQ(c.terms[1].conditionIndex, 0);
  EXPECT_EQ(c.terms[0].fieldIndex, ListPositionOfField(Search().archive, 1));
  // An unknown caption leaves the field at -1, with nothing chosen. Position 0 would mean all the
  // fields and would silently widen the term.
  EXPECT_EQ(c.terms[2].fieldIndex, -1);
  EXPECT_EQ(c.activeChoice, 0);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(port.messageTexts()[0].contains(file));
}

TEST_F(SearchParametersTest, MissingFileChangesNothing) {
  clients();
  Search().controls.terms[0].value = QStringLiteral("kept");
  LoadSearchParameters(pathOf(QStringLiteral("none.~12")));
  // A blank name is treated like a missing file: no message, and the controls stay as they are.
  LoadSearchParameters(QStringLiteral("  "));
  EXPECT_EQ(Search().controls.terms[0].value, QStringLiteral("kept"));
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(SearchParametersTest, ExtensionsAndDefaultConfigurationOfTheKind) {
  const struct {
    storage::Tarchivio kind;
    const char* extension;
  } cases[] = {{storage::AClienti7, "~12"},
               {storage::AFornitori7, "~13"},
               {storage::APersonale78, "~15"},
               {storage::AArticoli78, "~14"}};
  // The extension alone tells the kinds apart, so each kind can keep its own "Default" file in the
  // same system folder.
  for (const auto& c : cases) EXPECT_EQ(SearchConfigurationExtension(c.kind), QString::fromLatin1(c.extension));
  clients();
  EXPECT_FALSE(DefaultSearchConfigurationExists());
  Search().controls.terms[0].value = QStringLiteral("BIANCHI");
  ASSERT_TRUE(SaveSearchParameters(DefaultSearchConfigurationPath()));
  EXPECT_TRUE(DefaultSearchConfigurationExists());
  EXPECT_TRUE(QFile::exists(core::WorkingFolders().SysFolder + QStringLiteral("Default.~12")));
  // Cleared so that the value checked below can only come from the default file.
  Search().controls.terms[0].value.clear();
  LoadDefaultSearchConfiguration();
  EXPECT_EQ(Search().controls.terms[0].value, QStringLiteral("BIANCHI"));
}

// SearchLockFlags holds one letter per slot, counted from 1: "S" for locked, "N" for free. Locking
// slot 2 on an empty text therefore gives "NSNNNNNNN", filled up to nine letters.
TEST_F(SearchParametersTest, LockOfTheClientsGeneralSearchSurvivesARestart) {
  clients();
  SearchControls& c = Search().controls;
  c.lockShown = true;
  core::Customisation().SearchLockFlags.clear();
  LoadLockedParameters(2);
  EXPECT_FALSE(c.lockTicked);
  c.lockTicked = true;
  c.terms[0].value = QStringLiteral("ROSSI");
  SaveLockedParameters(2);
  EXPECT_EQ(core::Customisation().SearchLockFlags, QStringLiteral("NSNNNNNNN"));
  EXPECT_TRUE(QFile::exists(LockedParametersPath(2)));

  // The settings file keeps the text trimmed: "NS" after a restart still locks slot 2 only.
  core::Customisation().SearchLockFlags = QStringLiteral("NS");
  c = SearchControls{};
  // The reset above also cleared lockShown, and without it the loads below would do nothing.
  c.lockShown = true;
  LoadLockedParameters(1);
  EXPECT_FALSE(c.lockTicked);
  LoadLockedParameters(2);
  EXPECT_TRUE(c.lockTicked);
  EXPECT_EQ(c.terms[0].value, QStringLiteral("ROSSI"));
  // Loading has filled the shortened "NS" up to nine letters again.
  EXPECT_EQ(core::Customisation().SearchLockFlags, QStringLiteral("NSNNNNNNN"));

  // A hidden box neither loads nor saves.
  c.lockShown = false;
  // With the box shown, saving this would turn the second letter back to "N"; the unchanged text
  // proves that the hidden box was skipped.
  c.lockTicked = false;
  SaveLockedParameters(2);
  EXPECT_EQ(core::Customisation().SearchLockFlags, QStringLiteral("NSNNNNNNN"));
}

// Each search takes the next bit of an int, 1 for the first and 1 << 30 for the 31st. That is the
// highest bit below the sign of a 32-bit int, so searches 32 and 33 reuse it.
TEST_F(SearchParametersTest, ThirtyFirstSearchTakesTheLastBitAndLaterOnesShareIt) {
  storage::PArchivio a = clients();
  const QStringList names = {"ROSSI", "BIANCHI", "VERDI"};
  for (int n = 1; n <= 33; ++n) {
    // The names rotate by three: search 30 is (30 - 1) % 3 = 2, "VERDI", and search 31 is "ROSSI"
    // again. The last three searches together find all four clients, which makes the shared bit
    // easy to recognise.
    searchNames(names[(n - 1) % 3]);
    if (n <= 31) {
      EXPECT_EQ(a->DAT.MaskNumPrecRic, 1 << (n - 1)) << n;
    }
  }
  EXPECT_EQ(a->DAT.MaskNumPrecRic, kLastHistoryBit);
  EXPECT_EQ(Search().historyBit, kLastHistoryBit);
  EXPECT_TRUE(QFile::exists(HistoryParametersPath(kLastHistoryBit)));
  // The file name carries the value of the bit, not the number of the search: 4 belongs to the
  // third one.
  EXPECT_TRUE(HistoryParametersPath(4).endsWith(QStringLiteral("Ric_4_51.tmp")));

  // The newest step shows the elements of every search from the 31st on, with the latest
  // parameters ("ROSSI" of the 31st, "BIANCHI" of the 32nd, "VERDI" of the 33rd).
  ShowHistorySearch(kLastHistoryBit);
  EXPECT_EQ(shownCodes(a), (QSet<int>{1, 2, 3, 4}));
  EXPECT_EQ(Search().controls.terms[0].value, QStringLiteral("VERDI"));

  // Back one step: the 30th search ("VERDI"), with its own parameters.
  StepHistory(true);
  EXPECT_EQ(Search().historyBit, 1 << 29);
  EXPECT_EQ(shownCodes(a), (QSet<int>{3}));
  EXPECT_TRUE(Search().historyBackEnabled);
  EXPECT_TRUE(Search().historyForwardEnabled);
  // Each step back halves the bit, so 29 steps lead from 1 << 29 to 1, the first search.
  for (int n = 29; n >= 1; --n) StepHistory(true);
  EXPECT_EQ(Search().historyBit, 1);
  EXPECT_EQ(shownCodes(a), (QSet<int>{1, 4}));
  EXPECT_EQ(Search().controls.terms[0].value, QStringLiteral("ROSSI"));
  EXPECT_FALSE(Search().historyBackEnabled);
  // A step back from the first search must stay there; halving 1 would leave no bit at all.
  StepHistory(true);
  EXPECT_EQ(Search().historyBit, 1);
  StepHistory(false);
  EXPECT_EQ(Search().historyBit, 2);
  EXPECT_EQ(shownCodes(a), (QSet<int>{2}));
}

TEST_F(SearchParametersTest, PreparingTheDialogStandsOneStepPastTheLastSearch) {
  storage::PArchivio a = clients();
  EXPECT_FALSE(Search().historyBackEnabled);
  searchNames(QStringLiteral("ROSSI"));
  searchNames(QStringLiteral("VERDI"));
  PrepareSearchForArchive(true, true);
  // The two searches took bits 1 and 2, so the dialog opens on 4, which no search has used yet.
  // The first step back then shows the latest search, not the one before it.
  EXPECT_EQ(Search().historyBit, 4);
  EXPECT_TRUE(Search().historyBackEnabled);
  EXPECT_FALSE(Search().historyForwardEnabled);
  StepHistory(true);
  EXPECT_EQ(Search().historyBit, 2);
  EXPECT_EQ(shownCodes(a), (QSet<int>{3}));
  EXPECT_EQ(Search().controls.terms[0].value, QStringLiteral("VERDI"));
}
