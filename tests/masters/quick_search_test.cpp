/*
 * Narrows a small client archive by quick-search marks, by group number and by bill of materials,
 * and checks what the picture catalogue and the bill tree do with the result. clients() builds
 * five elements, coded 1 to 5 in order, and prepares the search on them, so it has to run before
 * the functions under test. Those work on the archive and on the shared Search() state, which the
 * tests read back as sets of codes. A stub replaces the catalogue window: it notes what it was
 * shown and answers with a preset pick.
 */
#include "masters/quick_search.h"

#include <gtest/gtest.h>

#include "accounts/cash_book_windows.h"
#include "core/binary_record.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "masters/photo_catalogue.h"
#include "masters/search.h"
#include "masters/search_captions.h"
#include "masters/search_results.h"
#include "search_fixture.h"
#include "warehouse/bom_explosion.h"
#include "warehouse/bom_store.h"
#include "warehouse/warehouse_services.h"

using namespace masters;

namespace {

// The catalogue as the user leaves it: the element picked (none for a close), and what it was
// shown.
class CatalogueStub : public CatalogueDialog {
 public:
  int pick = 0;  // code of the element picked, 0 for none
  QList<int> shown;
  // The print flag of the latest run, kept so that a test can tell which caller opened the
  // catalogue.
  bool printAllowed = false;
  // Notes the elements offered, then looks for the pick along the whole archive chain, not just
  // among those offered. With pick at 0 no element of clients() matches, and the false returned
  // stands for a closed window.
  bool run(storage::PArchivio archive, bool print) override {
    printAllowed = print;
    // Keeps the codes of the latest run only; a test may open the catalogue more than once.
    shown.clear();
    for (storage::PuntElem e : CatalogueElements(archive)) shown << e->CodiceInt;
    for (storage::ELEM* e = archive->PE; e != nullptr; e = e->Psucc)
      if (e->CodiceInt == pick) {
        // The choice goes through the real function, so the selection and current element checked
        // later are its work and not the stub's.
        ChooseCatalogueElement(archive, e);
        return true;
      }
    return false;
  }
};

class QuickSearchTest : public masters_testing::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    // Hands over the address of a member, so TearDown must uninstall it before the fixture is
    // destroyed.
    InstallCatalogueDialog(&catalogue);
  }
  void TearDown() override {
    InstallCatalogueDialog(nullptr);
    SearchTest::TearDown();
  }
  // The quick-search marks are in "Codice" (field 2), the groups in "Ragione Sociale" (field 1).
  storage::PArchivio clients() {
    // The first column holds group numbers between bars, the second the marks. Element 4 has
    // neither, and is the one that shows how empty fields are treated.
    storage::PArchivio a = writeClients({{"|3|13|", "A", "", "", ""},
                                         {"|13|", "xB", "", "", ""},
                                         {"|2|3|", "a", "", "", ""},
                                         {"", "", "", "", ""},
                                         {"|30|", " AB", "", "", ""}});
    a->DAT.GestRicercaRapidaOk = true;
    a->DAT.iNcRicRapd = 2;
    a->DAT.iNcCatRic = 1;
    // Comes after the field numbers are set, so that the search is prepared on the finished
    // configuration.
    PrepareSearchForArchive(true, true);
    return a;
  }
  CatalogueStub catalogue;
};

}  // namespace

TEST_F(QuickSearchTest, MarksKeepTheElementsHoldingOneOfThemCaseApart) {
  storage::PArchivio a = clients();
  struct Case {
    bool managed;
    const char* marks;
    QSet<int> kept;
  };
  const Case cases[] = {{true, "A B", {1, 2, 5}},  // blanks dropped, the lower-case a does not pass
                        {true, "a", {3}},
                        {true, "", {1, 2, 3, 5}},  // no marks: every filled field
                        {false, "A", {1, 2, 3, 4, 5}}};
  // The cases share one archive, so each call must work out the kept elements afresh: element 3,
  // dropped by "A B", has to return for "a".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marks);
    a->DAT.GestRicercaRapidaOk = c.managed;
    // For "A B", element 1 passes by its A, element 2 by the B in "xB" and element 5 by either
    // letter.
    a->DAT.StrRicercaRapida = QString::fromLatin1(c.marks);
    EXPECT_EQ(MarkQuickSearchElements(a), c.kept.size());
    EXPECT_EQ(shownCodes(a), c.kept);
  }
}

TEST_F(QuickSearchTest, PictureChosenInTheCatalogueIsTheChoice) {
  storage::PArchivio a = clients();
  a->DAT.StrRicercaRapida = QStringLiteral("B");
  catalogue.pick = 5;
  EXPECT_TRUE(QuickSearch(false));
  // Only elements 2 and 5 hold a B, so the catalogue offers those two and the pick of 5 is one of
  // them.
  EXPECT_EQ(catalogue.shown, (QList<int>{2, 5}));
  EXPECT_FALSE(catalogue.printAllowed);
  EXPECT_TRUE(Search().confirmed);
  EXPECT_EQ(selectedCodes(a), (QSet<int>{5}));
  EXPECT_EQ(a->PElemtr->CodiceInt, 5);
}

TEST_F(QuickSearchTest, ClosedCatalogueOrNoMarkedElementLeavesNothingChosen) {
  storage::PArchivio a = clients();
  a->DAT.StrRicercaRapida = QStringLiteral("B");
  // The pick is still 0, so the catalogue opens on elements 2 and 5 and is closed without a
  // choice.
  EXPECT_FALSE(QuickSearch(true));
  EXPECT_TRUE(selectedCodes(a).isEmpty());
  EXPECT_EQ(MarkedRowCount(), 0);
  EXPECT_FALSE(Search().confirmed);

  a->DAT.StrRicercaRapida = QStringLiteral("Z");
  // Empties the codes left by the first run; if the list is still empty at the end, the catalogue
  // was not opened for "Z".
  catalogue.shown.clear();
  EXPECT_FALSE(QuickSearch(false));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(
      QStringLiteral("Non esistono elementi con il campo \"Ricerca Rapida\" contrassegnato.")));
  EXPECT_TRUE(catalogue.shown.isEmpty());
}

TEST_F(QuickSearchTest, GroupKeyMatchesWholeNumbersOnly) {
  storage::PArchivio a = clients();
  // Group 3 is found in "|3|13|" and "|2|3|", but not inside 13 or 30, because the bars belong to
  // the match.
  EXPECT_EQ(KeepElementsOfGroup(a, 3), 2);
  EXPECT_EQ(shownCodes(a), (QSet<int>{1, 3}));
  // Element 2 was dropped by the search for group 3 and is back here, so a new group does not
  // search within the previous result.
  EXPECT_EQ(KeepElementsOfGroup(a, 13), 2);
  EXPECT_EQ(shownCodes(a), (QSet<int>{1, 2}));
  EXPECT_EQ(KeepElementsOfGroup(a, 30), 1);
}

TEST_F(QuickSearchTest, GroupSearchAsksTheCodeGroupsAndAClosedChooserEndsIt) {
  storage::PArchivio a = clients();
  int trees = 0;
  accounts::InstallCodeGroupWindow([&trees](const accounts::CodeGroupRequest& request, accounts::CodeGroupTree&) {
    EXPECT_EQ(request.kind, accounts::GroupTreeKind::Searches);
    ++trees;
    // An answer left at its defaults counts as a closed window and must end the search.
    return accounts::CodeGroupAnswer{};  // closed
  });
  EXPECT_FALSE(SearchByGroup());
  EXPECT_EQ(trees, 1);
  // Without a group field there is nothing to search, so the window must not open again and the
  // count stays at 1.
  a->DAT.iNcCatRic = 0;
  EXPECT_FALSE(SearchByGroup());
  EXPECT_EQ(trees, 1);
}

TEST_F(QuickSearchTest, BillOfMaterialsFilterKeepsTheElementsWithAMasterBill) {
  storage::PArchivio a = clients();
  // The key file: identifiers 2 and 4 have a bill, 1, 3 and 5 none (5 lies beyond the file).
  core::BinaryRecord keys(5 * 4);
  // Each identifier owns four bytes at 4 * id, starting from 0. The file ends at byte 20, just
  // where the entry of element 5 would begin, and that element must count as having no bill.
  for (int id = 0; id < 5; ++id) keys.setI32(4 * id, id == 2 ? 7 : id == 4 ? 3 : warehouse::kNoBomRecord);
  ASSERT_TRUE(core::WriteFileBytes(warehouse::BomKeyFile(), keys.bytes()));
  FilterBillOfMaterials(true);  // five elements: no question
  EXPECT_EQ(shownCodes(a), (QSet<int>{2, 4}));
  EXPECT_EQ(Search().foundCount, 2);
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(QuickSearchTest, CatalogueOfTheRowsMarksFromTheStartAndTakesThePick) {
  storage::PArchivio a = clients();
  Search().controls.goToTop = true;
  EXPECT_FALSE(ShowSearchCatalogue());
  EXPECT_EQ(catalogue.shown, (QList<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(catalogue.printAllowed);
  EXPECT_EQ(MarkedRowCount(), 0);  // the marks made for it are taken away again
  EXPECT_TRUE(selectedCodes(a).isEmpty());

  // Rows count from 1 here and all five are listed, so rows 2 and 4 are elements 2 and 4. With
  // marks set by the user, the catalogue is limited to them.
  ToggleRowMark(2);
  ToggleRowMark(4);
  catalogue.pick = 4;
  EXPECT_TRUE(ShowSearchCatalogue());
  EXPECT_EQ(catalogue.shown, (QList<int>{2, 4}));
  EXPECT_TRUE(Search().confirmed);
  // The pick replaces the marked pair: element 2 was marked too, but is not selected.
  EXPECT_EQ(selectedCodes(a), (QSet<int>{4}));
}

TEST_F(QuickSearchTest, BomTreeOpensForTheCurrentRowsArticleThroughTheWarehouse) {
  storage::PArchivio a = clients();
  // Leaves out element 2, so that rows and codes differ: rows 1 to 4 hold elements 1, 3, 4 and 5.
  for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoGrd = e->CodiceInt != 2;
  FillResultsGrid(false);
  SearchState& s = Search();
  QList<int> trees;
  warehouse::InstalledBomTreeWindow() = [&trees](storage::PArchivio, storage::PuntElem article) {
    trees << article->CodiceInt;
  };
  s.grid.currentRow = 2;  // the second row shown: element 3
  ASSERT_TRUE(ShowCurrentRowBomTree());
  EXPECT_EQ(trees, QList<int>{3});
  s.grid.currentRow = 5;  // beyond the four found
  EXPECT_FALSE(ShowCurrentRowBomTree());
  EXPECT_EQ(trees.size(), 1);
  // The installed function refers to the local list of trees, so it must not outlive this test.
  warehouse::InstalledBomTreeWindow() = nullptr;

  // The button and "D. Base" belong to articles with production on.
  struct Case {
    storage::Tarchivio kind;
    bool productionOff;
    bool shown;
  };
  for (const Case& c : {Case{storage::AArticoli78, false, true}, Case{storage::AArticoli78, true, false},
                        Case{storage::AClienti7, false, false}}) {
    a->TipoArc7 = c.kind;
    core::SystemData().ProductionModuleOff = c.productionOff;
    // Puts the current row back on a filled one, since the check above left it beyond the results.
    s.grid.currentRow = 1;
    const SearchCaptions k = ComputeSearchCaptions();
    EXPECT_EQ(k.bomFilterShown, c.shown);
    EXPECT_EQ(k.bomTreeShown, c.shown);
  }
}
