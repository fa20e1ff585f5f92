// The line editor's commands on the rows as a whole: the sort by a column, the phrase search, the
// rows refreshed from their articles, the applied price list, a category picked in a combo, and
// articles placed as an under-stock order or with further description lines.
#include <gtest/gtest.h>

#include "core/custom_parameters_state.h"
#include "core/small_choosers.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "documents/line_pricing.h"
#include "entry/line_dialogs_memory.h"
#include "entry/line_grid_choices.h"
#include "entry/line_grid_rows.h"
#include "entry/line_update_fields.h"
#include "line_grid_fixture.h"
#include "masters/analysis_categories.h"
#include "masters/line_article_price.h"
#include "masters/price_list_choice.h"
#include "masters/under_stock_rule.h"

namespace {

using namespace entry;
using entry_testing::LineGridTest;

// "Aggiorna Dettaglio" confirmed with the fields given by their "S"/"N" letters.
class ChoosingFields : public LineUpdateFieldsWindow {
 public:
  // One letter for each field in the window's order: "SNSNNS" ticks the first, third and sixth.
  QString letters;
  // True finds a row's article by its code or barcode, false by the beginning of its description.
  bool byCode = true;
  bool run(LineUpdateFieldsView& view) override {
    // Fields past the end of the letters are unticked, so the short "NS" ticks the second field
    // alone and clears whatever the view proposed.
    for (int i = 0; i < int(view.checked.size()); ++i)
      view.checked[size_t(i)] = i < letters.size() && letters[i] == QLatin1Char('S');
    view.searchByCode = byCode;
    return true;
  }
};

// The price-list dialog confirmed on the list page with a list, re-pricing as asked.
class ChoosingPriceList : public masters::PriceListChoiceDialog {
 public:
  int list = 1;
  bool reprice = true;
  // What the last run was offered. Each run overwrites it, so a test reads it right after the
  // command.
  bool offered = false;
  // Answers with the re-pricing wish even when the request does not offer it, which lets a test
  // check that the command then ignores the wish.
  masters::PriceListChoiceAnswer run(const masters::PriceListChoiceRequest& request) override {
    offered = request.offerReprice;
    masters::PriceListChoiceAnswer a;
    a.confirmed = true;
    a.tablePage = false;
    // The list number is also the button's value: list 7 checks button 7.
    a.checkedButton = masters::PriceListChoiceButton(list);
    a.names = masters::PriceListNames();
    a.reprice = reprice;
    return a;
  }
};

// Each test starts from the shop's four articles and a grid of blank rows.
class LineGridCommandsTest : public LineGridTest {
 protected:
  void SetUp() override {
    LineGridTest::SetUp();
    writeShopArticles();
    EditorLines().setProgramRowCount(30);
    ClearEditorRows(EditorLines());
  }
  // The windows installed are locals of the test bodies and already destroyed here, so the
  // pointers to them are dropped before anything else can call them. The dialogs' memory is
  // emptied so that one test's choices do not reach the next.
  void TearDown() override {
    InstallLineUpdateFieldsWindow(nullptr);
    masters::InstallPriceListChoiceDialog(nullptr);
    LineDialogsMemory() = {};
    LineGridTest::TearDown();
  }
  // The expected text goes through the price format in force, so the tests do not depend on its
  // number of decimals.
  static QString price(double value) { return number(documents::GetPriceFormatCode(), value); }
  // The texts of one column from row 1 down to the last filled row, blanks between included.
  static QStringList column(int field) {
    QStringList out;
    for (int r = 1; r <= EditorLines().lastFilledRow(); ++r) out << cell(field, r);
    return out;
  }
  // The articles of the archive with these codes selected, as a search leaves them.
  static void select(const QStringList& codes) {
    // ArticleField reads the current article, so each element is made current before its code is
    // compared. Articles not in the list are deselected, which clears an earlier selection; the
    // last element stays current afterwards.
    for (storage::ELEM* e = storage::ArticlesArchive()->PE; e != nullptr; e = e->Psucc) {
      masters::SetCurrentArticle(e);
      e->ValidoSel = codes.contains(masters::ArticleField(documents::kArtCode).trimmed());
    }
  }
};

TEST_F(LineGridCommandsTest, SortByAColumnAsNumbersOrAsText) {
  const char* rows[][2] = {{"B", "9,50"}, {"C", "120,00"}, {"A", "15,00"}};
  int r = 0;
  for (const auto& row : rows)
    putRow(++r, {{kFieldCode, QString::fromUtf8(row[0])},
                 {kFieldDescription, QStringLiteral("Riga")},
                 {kFieldPrice, QString::fromUtf8(row[1])}});
  // Prices sort as numbers, the largest first; a text sort would put "120,00" before "15,00" and "9,50" last too.
  ASSERT_TRUE(SortGridByColumn(EditorLines(), EditorColumnOf(kFieldPrice)));
  // The codes are read after a sort by price to show that whole rows move: 120,00 brings C, 15,00
  // brings A, 9,50 brings B.
  EXPECT_EQ(column(kFieldCode), (QStringList{"C", "A", "B"}));
  ASSERT_TRUE(SortGridByColumn(EditorLines(), EditorColumnOf(kFieldCode)));
  EXPECT_EQ(column(kFieldCode), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(EditorLines().cell(0, 1), QStringLiteral("1"));  // the row numbers stay
  // Column 0 holds the row numbers and cannot be sorted by.
  EXPECT_FALSE(SortGridByColumn(EditorLines(), 0));
}

TEST_F(LineGridCommandsTest, FindFromTheStartThenOnward) {
  putRow(1, {{kFieldCode, QStringLiteral("TRP-18")}, {kFieldDescription, QStringLiteral("Trapano")}});
  putRow(2, {{kFieldCode, QStringLiteral("VTI-4X40")}, {kFieldDescription, QStringLiteral("Viti 4x40")}});
  putRow(3, {{kFieldCode, QStringLiteral("VTI-5X50")}, {kFieldDescription, QStringLiteral("Viti 5x50")}});
  // In capitals on purpose: the search ignores case. The codes hold "VTI", not "VITI", so the hits
  // can only be in the descriptions.
  core::PhraseSearch().SearchPhrase = QStringLiteral("VITI");  // the phrase the prompt proposes
  ASSERT_TRUE(FindNextInGrid(EditorLines(), true));
  EXPECT_EQ(LineGridEdit().CursorRow, 2);
  EXPECT_EQ(LineGridEdit().CursorColumn, EditorColumnOf(kFieldDescription));
  EXPECT_TRUE(LineGridEdit().FindNextEnabled);
  // False goes on from the cursor, so row 2 is not found again.
  ASSERT_TRUE(FindNextInGrid(EditorLines(), false));
  EXPECT_EQ(LineGridEdit().CursorRow, 3);
  // No match is left below row 3: the search fails and switches off the command to find the next.
  EXPECT_FALSE(FindNextInGrid(EditorLines(), false));
  EXPECT_FALSE(LineGridEdit().FindNextEnabled);
}

TEST_F(LineGridCommandsTest, RowsRefreshedFromTheirArticles) {
  ChoosingFields fields;
  InstallLineUpdateFieldsWindow(&fields);
  putRow(1, {{kFieldCode, QStringLiteral("8001234567895")},
             {kFieldDescription, QStringLiteral("Vecchio nome")},
             {kFieldQuantity, QStringLiteral("3")},
             {kFieldPrice, QStringLiteral("100,00")}});
  // No article has this code. The row must keep its text although the description is ticked, and
  // must not make the whole command fail.
  putRow(2, {{kFieldCode, QStringLiteral("NON-ESISTE")}, {kFieldDescription, QStringLiteral("Riga libera")}});
  fields.letters = QStringLiteral("SNSNNS");  // description, price, unit
  ASSERT_TRUE(UpdateRowsFromArticles(EditorLines()));
  EXPECT_EQ(cell(kFieldCode, 1), QStringLiteral("TRP-18"));  // found by barcode, the code rewritten
  EXPECT_EQ(cell(kFieldDescription, 1), QStringLiteral("Trapano avvitatore 18V"));
  EXPECT_EQ(cell(kFieldPrice, 1), price(129.9));
  EXPECT_EQ(cell(kFieldUnit, 1), QStringLiteral("pz"));
  EXPECT_EQ(cell(kFieldQuantity, 1), QStringLiteral("3"));  // not chosen
  EXPECT_EQ(cell(kFieldDescription, 2), QStringLiteral("Riga libera"));
  EXPECT_EQ(core::Customisation().UpdateLinesSelection.left(6), QStringLiteral("SNSNNS"));  // proposed next time

  // By the beginning of the description.
  putRow(3, {{kFieldDescription, QStringLiteral("Viti autofil")}});
  // Only the quantity is ticked now, yet the code is filled in too once the article is found. The
  // 2 is the default quantity of VTI-4X40.
  fields.letters = QStringLiteral("NS");
  fields.byCode = false;
  ASSERT_TRUE(UpdateRowsFromArticles(EditorLines()));
  EXPECT_EQ(cell(kFieldCode, 3), QStringLiteral("VTI-4X40"));
  EXPECT_EQ(cell(kFieldQuantity, 3), quantity(2));

  // The window would still confirm, so the refusal comes from the document not being editable.
  HeaderEditor().DocumentEditable = false;
  EXPECT_FALSE(UpdateRowsFromArticles(EditorLines()));
}

TEST_F(LineGridCommandsTest, AnotherPriceListRepricesTheRowsWhenAsked) {
  ChoosingPriceList dialog;
  masters::InstallPriceListChoiceDialog(&dialog);
  type(kFieldCode, 1, QStringLiteral("TRP-18"));
  ASSERT_EQ(cell(kFieldPrice, 1), price(129.9));
  // TRP-18 has 129,90 as its first price and 81,25 as its last cost, so the price in the cell
  // tells which list was applied.
  dialog.list = 7;  // the last cost
  dialog.reprice = false;
  ASSERT_TRUE(ChooseAppliedPriceList(EditorLines()));
  EXPECT_TRUE(dialog.offered);
  // The header takes the new list even when the rows keep their prices.
  EXPECT_EQ(documents::DocHeader().Listino, 7);
  EXPECT_EQ(cell(kFieldPrice, 1), price(129.9));
  // List 7 is already the applied one: choosing it again still re-prices the rows.
  dialog.reprice = true;
  ASSERT_TRUE(ChooseAppliedPriceList(EditorLines()));
  EXPECT_EQ(cell(kFieldPrice, 1), price(81.25));
  // By discount bands the re-pricing is never offered.
  documents::DocParams().DocLineDiscountMode = 3;
  // The dialog still answers with re-pricing on, so an unchanged 81,25 shows that the answer is
  // not followed when it was not offered.
  dialog.list = 2;
  ASSERT_TRUE(ChooseAppliedPriceList(EditorLines()));
  EXPECT_FALSE(dialog.offered);
  EXPECT_EQ(cell(kFieldPrice, 1), price(81.25));
}

TEST_F(LineGridCommandsTest, ACategoryPickedInItsCombo) {
  // The first index is the category, the second its entry. The combos are numbered differently:
  // combo 1 fills category 6, combo 3 category 4 and combo 2 category 3.
  masters::Categories().CategoryTableItems[6][3] = QStringLiteral("Utensili elettrici");
  masters::Categories().CategoryTableItems[4][2] = QStringLiteral("Ferramenta");
  EXPECT_EQ(ApplyCategoryChoice(EditorLines(), 2, 1, QStringLiteral("3")), QStringLiteral("3-Utensili elettrici"));
  EXPECT_EQ(cell(kFieldCategory6, 2), QStringLiteral("3-Utensili elettrici"));
  // A partly typed text is completed to the entry's full form, in the cell as well as in the
  // result.
  EXPECT_EQ(ApplyCategoryChoice(EditorLines(), 2, 3, QStringLiteral("2 fer")), QStringLiteral("2-Ferramenta"));
  EXPECT_EQ(cell(kFieldCategory4, 2), QStringLiteral("2-Ferramenta"));
  EXPECT_EQ(ApplyCategoryChoice(EditorLines(), 2, 2, QStringLiteral("9")), QString());  // no such entry
  EXPECT_EQ(cell(kFieldCategory3, 2), QString());
}

TEST_F(LineGridCommandsTest, UnderStockQuantitiesByTheRule) {
  struct Case {
    const char* name;
    masters::UnderStockRule rule;
    // The quantity expected for VTI-4X40, which has 2 as default quantity and 12 pieces per
    // package. With a value of 5 and a factor of 3 it is 15.
    double quantity;
  } cases[] = {
      {"default quantity", {.rule = 0}, 2},
      {"fixed value", {.rule = 1, .value = 5}, 5},
      {"times the factor", {.rule = 1, .value = 5, .factor = 3, .multiply = true}, 15},
      {"factor 0 ignored", {.rule = 1, .value = 5, .factor = 0, .multiply = true}, 5},
      {"a field of the article", {.rule = 3, .field = 10}, 12},  // "Pezzi x Confezione"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The articles go in from row 1 in every case, so the row of the case before is cleared and
    // the selection made anew.
    ClearEditorRows(EditorLines());
    select({QStringLiteral("VTI-4X40")});
    PlacingRun run;
    run.underStock = c.rule;
    // The result is the number of articles placed, here the one selected.
    EXPECT_EQ(PlaceSelectedArticles(EditorLines(), 1, {}, run), 1);
    EXPECT_EQ(cell(kFieldQuantity, 1), quantity(c.quantity));
    EXPECT_EQ(cell(kFieldPrice, 1), price(6.5));
  }
}

TEST_F(LineGridCommandsTest, FurtherDescriptionLinesFillTheBlankRowsBelow) {
  // The field after "Descrizione" is read as the second description line ("Unità di Misura" here).
  storage::ArticlesArchive()->DAT.NumDescrDoc = 2;
  // Typing the code fills row 1 and sends the article's second description line, "pz", to the
  // blank row 2.
  type(kFieldCode, 1, QStringLiteral("TRP-18"));
  EXPECT_EQ(cell(kFieldDescription, 2), QStringLiteral("pz"));
  ClearEditorRows(EditorLines());
  putRow(2, {{kFieldDescription, QStringLiteral("Nota")}});
  type(kFieldCode, 1, QStringLiteral("TRP-18"));
  EXPECT_EQ(cell(kFieldDescription, 2), QStringLiteral("Nota"));  // a filled description stays
  storage::ArticlesArchive()->DAT.NumDescrDoc = 1;
}

}  // namespace
