// The line editor's row information, last costs, deadline code, article rows and hand-overs.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/custom_parameters_state.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/value_tables.h"
#include "documents/current_document.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "entry/article_last_costs.h"
#include "entry/editor_options.h"
#include "entry/line_editor_deadline_code.h"
#include "entry/line_editor_setup.h"
#include "entry/line_editor_totals.h"
#include "entry/line_grid_editing.h"
#include "entry/line_marks.h"
#include "entry/party_lines_handover.h"
#include "entry/proof_print.h"
#include "entry/row_article_creation.h"
#include "entry/row_info_display.h"
#include "line_editor_fixture.h"
#include "masters/customer_price_list.h"
#include "masters/master_entry.h"
#include "masters/master_records.h"
#include "masters/record_notes.h"
#include "retail/retail_sale.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "warehouse/bom_editor.h"

namespace line_editor_completion_test {

using entry::kFieldCode;
using entry::kFieldCost;
using entry::kFieldDescription;
using entry::kFieldDiscount;
using entry::kFieldPrice;
using entry::kFieldQuantity;
using entry_testing::LineEditorTest;

// RowMarker answers with a digit code or nothing: blank without a code, "3" for a code the archive
// does not know, "2" when the stock runs short, "1" when it falls under the minimum, and the
// article's own colour digits in the case that asks for no stock check.
TEST(RowMarkerTest, MarkerByStockAndCode) {
  struct Case {
    entry::RowMarkerInput in;
    QString marker;
  };
  // Fields not named in a case keep their defaults. Stock 2 less quantity 3 is -1, so "2"; stock 2
  // less 1 leaves 1, under the minimum of 5, so "1". A composite article with stock 0 gets no
  // marker, nor does a line whose stock check is off.
  const Case cases[] = {
      {{}, QString()},                           // blank code
      {{.hasCode = true}, QStringLiteral("3")},  // not in the archive
      {{.hasCode = true, .found = true, .colourDigits = QStringLiteral("12")}, QStringLiteral("12")},
      {{.hasCode = true, .found = true, .checkStock = true, .stock = 2, .quantity = 3}, QStringLiteral("2")},
      {{.hasCode = true, .found = true, .checkStock = true, .stock = 2, .minimum = 5, .quantity = 1},
       QStringLiteral("1")},
      {{.hasCode = true, .found = true, .checkStock = true, .composite = true, .stock = 0, .quantity = 3}, QString()},
      // Once posted the stock already holds the line.
      {{.hasCode = true, .found = true, .checkStock = true, .posted = true, .stock = 2, .quantity = 3}, QString()},
      {{.hasCode = true, .found = true, .checkStock = false, .stock = 0, .quantity = 3}, QString()},
  };
  // The cases have no names, so a failure prints stock and quantity to tell which one it was.
  for (const Case& c : cases) EXPECT_EQ(entry::RowMarker(c.in), c.marker) << c.in.stock << " " << c.in.quantity;
  // A sales credit note of 3 on a stock of 2 leaves 5.
  EXPECT_EQ(entry::RemainingStock(2, entry::OutgoingQuantity(3, false, true), false), 5);
  // The sign turns on two flags, purchase and credit note. A purchase brings goods in, hence -3,
  // and a credit note reverses the direction, so a purchase credit note counts 3 as going out
  // again.
  EXPECT_EQ(entry::OutgoingQuantity(3, true, true), 3);
  EXPECT_EQ(entry::OutgoingQuantity(3, true, false), -3);
}

// The caption depends on both arguments: 7 reads "Costo Ultimo" with 1 but "Prezzo di Vendita"
// with 3, while 6 with 1 has no caption, so callers must cope with an empty string.
TEST(RowMarkerTest, CaptionsAndAnalysisBox) {
  EXPECT_EQ(entry::PriceListCaption(3, 1), QStringLiteral("Prezzo di Vend.3"));
  EXPECT_EQ(entry::PriceListCaption(7, 1), QStringLiteral("Costo Ultimo"));
  EXPECT_EQ(entry::PriceListCaption(6, 1), QString());
  EXPECT_EQ(entry::PriceListCaption(7, 3), QStringLiteral("Prezzo di Vendita"));
  EXPECT_FALSE(entry::AnalysisBoxVisible({.photo = true}));
  EXPECT_TRUE(entry::AnalysisBoxVisible({.photo = true, .roomBesidePhoto = true}));
  EXPECT_TRUE(entry::AnalysisBoxVisible({})) << "no photo takes its room";
  // On a purchase, room beside the photo is not enough to show the box; a cash book with a
  // category brings it back.
  EXPECT_FALSE(entry::AnalysisBoxVisible({.roomBesidePhoto = true, .purchase = true}));
  EXPECT_TRUE(entry::AnalysisBoxVisible({.roomBesidePhoto = true, .purchase = true, .cashBookWithCategory = true}));
  // An empty cell is not an input error: it gives 99999999 and leaves the flag, passed by
  // reference, at false.
  bool bad = false;
  EXPECT_EQ(entry::BillReferenceOfCell(QString(), bad), 99999999);
  EXPECT_FALSE(bad);
}

// The increase is a percentage of the cost and must exceed the threshold: 10.50 on 10 is exactly
// 5% and stays silent, 10.51 gives 5.1. No result comes back for a threshold of 0 (though 12 on 10
// is 20%), for a cost of 0, which leaves nothing to divide by, or for a price below the cost.
TEST(RowMarkerTest, CostIncreaseAtTheThresholdDoesNotWarn) {
  struct Case {
    double price, cost, threshold;
    std::optional<double> increase;
  };
  const Case cases[] = {{10.50, 10, 5, std::nullopt},
                        {10.51, 10, 5, 5.1},
                        {12, 10, 0, std::nullopt},
                        {12, 0, 5, std::nullopt},
                        {9, 10, 5, std::nullopt}};
  for (const Case& c : cases) {
    const auto got = entry::CostIncreaseBeyond(c.price, c.cost, c.threshold);
    // Both sides must agree on whether there is a figure before the figures are compared; the
    // cases expecting nullopt end here.
    ASSERT_EQ(got.has_value(), c.increase.has_value()) << c.price;
    if (got && c.increase) {
      // The percentage comes out of floating-point division, so it is compared with a tolerance
      // and not for equality.
      EXPECT_NEAR(*got, *c.increase, 1e-9);
    }
  }
}

// Gives each test a document dated 12/12/2026 and an articles archive holding the single article
// TRP-18, with costs 80 and 75 and a stock of 2. The expected figures of the tests below derive
// from these values, so changing one here changes them there.
class LineEditorCompletionTest : public LineEditorTest {
 protected:
  void SetUp() override {
    LineEditorTest::SetUp();
    use(5, 2026);
    documents::DocHeader().DGG = 12;
    documents::DocHeader().DMM = 12;
    documents::DocHeader().DAA = 2026;
    ASSERT_TRUE(core::CreateDefaultArchive(storage::AArticoli78, QStringLiteral("ARTICOLI")));
    // The archive is loaded before the record is built, because the predefined field numbers are
    // resolved through it.
    storage::PArchivio a = storage::ArticlesArchive();
    ASSERT_TRUE(storage::LoadArchive(a, QStringLiteral("ARTICOLI"), false, true));
    QString text;
    storage::InitRecordText(text, true);
    storage::SetPredefinedField(a, text, QStringLiteral("TRP-18"), 1);
    storage::SetPredefinedField(a, text, QStringLiteral("Trapano"), 3);
    // Field 28 is the last cost and 29 the one before. Field 30, the cost before that, stays unset
    // so that a test can see 75 arrive there.
    storage::SetPredefinedField(a, text, QStringLiteral("80"), 28);
    storage::SetPredefinedField(a, text, QStringLiteral("75"), 29);
    // Field 22 holds the stock that the row information compares with the line's quantity.
    storage::SetPredefinedField(a, text, QStringLiteral("2"), 22);
    int code = 1;
    ASSERT_GE(storage::SaveNewArchiveRecord(a, text, code), 0);
    // Loaded again after the save, so the tests start from an archive that includes the new
    // article.
    ASSERT_TRUE(storage::LoadArchive(a, QStringLiteral("ARTICOLI"), false, true));
  }
  // Reloads the archive before reading, so that the figure reflects what the tested code saved.
  // The value starts at 0, which is what a field the read does not fill will show.
  static double number(int predefined) {
    storage::PArchivio a = storage::ArticlesArchive();
    storage::LoadArchive(a, QStringLiteral("ARTICOLI"), false, true);
    double value = 0;
    storage::GetElementNumericPredefinedField(a, a->PE, predefined, value);
    return value;
  }
  // The text counterpart of number(), for checks on the stored form itself, such as "90,00" with
  // its decimal comma; blanks around the value are trimmed.
  static QString article(int predefined) {
    storage::PArchivio a = storage::ArticlesArchive();
    storage::LoadArchive(a, QStringLiteral("ARTICOLI"), false, true);
    return storage::GetElementPredefinedField(a, a->PE, predefined).trimmed();
  }
};

// The cost recorded is net of discount: 100 less 10% is 90. The old costs move down one place, 80
// from field 28 to 29 and 75 from 29 to 30.
TEST_F(LineEditorCompletionTest, LastCostsMoveTheHistoryOnlyWhenTheCostChanges) {
  putRow(1, {{kFieldCode, QStringLiteral("TRP-18")},
             {kFieldDescription, QStringLiteral("Trapano")},
             {kFieldQuantity, QStringLiteral("1")},
             {kFieldPrice, QStringLiteral("100")},
             {kFieldDiscount, QStringLiteral("10")}});
  EXPECT_EQ(entry::UpdateArticleLastCosts(), 1);
  EXPECT_EQ(article(28), QStringLiteral("90,00"));
  EXPECT_EQ(number(29), 80);
  EXPECT_EQ(number(30), 75);
  // Field 60 takes the price before the discount, unlike field 28.
  EXPECT_EQ(number(60), 100);
  EXPECT_FALSE(article(24).isEmpty());
  // The same net cost again keeps the history.
  EXPECT_EQ(entry::UpdateArticleLastCosts(), 1);
  // A second shift would have left 90 in field 29 and 80 in field 30. The call still returns 1, so
  // its result counts articles handled and not costs changed.
  EXPECT_EQ(number(29), 80);
  EXPECT_EQ(number(30), 75);
}

TEST_F(LineEditorCompletionTest, RowInformationShowsStockAndMarksUnknownCodes) {
  // Replaces the kind chosen in SetUp, because this test needs a document whose lines take goods
  // out of stock.
  documents::Doc().CurrentDocKind = 1;
  documents::DocHeader().TipoDocForn2 = 11;  // an invoice that moves the stock itself
  putRow(1, {{kFieldCode, QStringLiteral("TRP-18")}, {kFieldQuantity, QStringLiteral("3")}});
  putRow(2, {{kFieldCode, QStringLiteral("X")}, {kFieldQuantity, QStringLiteral("1")}});
  // ShowCurrentRowInfo takes no row argument: it describes the row the grid's cursor is on, so the
  // cursor must be placed first.
  entry::LineGridEdit().CursorRow = 1;
  entry::LineGridEdit().CursorColumn = 2;
  const entry::RowInfoView& v = entry::ShowCurrentRowInfo(entry::RowInfoRequest::kWithTotals);
  EXPECT_TRUE(v.found);
  // The text shows the stock before the line, 2, and adds "<<<" because a quantity of 3 would
  // leave -1.
  EXPECT_EQ(v.stock, QStringLiteral("2 <<< "));  // short after the line
  EXPECT_TRUE(v.remainingShort);
  EXPECT_EQ(v.createCaption, QStringLiteral("Crea \"TRP-18\""));
  entry::UpdateAllRowStockMarkers(entry::EditorLines());
  // Repeats the article of row 1, so that the count below shows that an article is selected once
  // however many rows carry it. "X" is not in the archive and adds nothing.
  putRow(3, {{kFieldCode, QStringLiteral("TRP-18")}, {kFieldQuantity, QStringLiteral("1")}});
  EXPECT_EQ(entry::SelectRowArticles(entry::EditorLines()), 1);  // one article, found twice
  // The row state column uses the digits of RowMarker: "3" is a code missing from the archive.
  EXPECT_EQ(entry::EditorLines().cell(entry::kRowStateColumn, 2), QStringLiteral("3"));
  EXPECT_EQ(entry::EditorLines().cell(entry::kRowStateColumn, 1), QString());
}

TEST_F(LineEditorCompletionTest, DeadlineCodeDescriptionFromTheTable) {
  // The clients' default archive names the table of its deadline-code field.
  const QString tableName = entry::GetDeadlineTableFileName();
  EXPECT_EQ(tableName, QStringLiteral("C_CodiceScadenze.tab"));
  // ValueTableFilePath wants the table's name without its extension, so ".tab" is taken off first.
  QFile table(core::ValueTableFilePath(QFileInfo(tableName).completeBaseName(), false));
  ASSERT_TRUE(table.open(QIODevice::WriteOnly));
  // A table file alternates lines: a code, then its description.
  table.write("30\r\nRimessa diretta 30 gg\r\n60\r\nRi.Ba. 60 gg\r\n");
  // Closing flushes the buffered text to disk, where the lookup reads it.
  table.close();
  // The question number is the index of the answer that can receive the description, here
  // RISPOSTE3[5]. It is filled beforehand to show that a plain refresh does not overwrite it.
  documents::DocParams().DocPaymentsQuestion = 5;
  documents::DocHeader().COPASC9 = 60;
  documents::DocHeader().RISPOSTE3[5] = QStringLiteral("già scritto");
  // With true the code comes from the document header, 60, and replaces the one shown.
  entry::RefreshDeadlineCode(true);
  EXPECT_EQ(entry::DeadlineCodeShown().code, QStringLiteral("60"));
  EXPECT_EQ(entry::DeadlineCodeShown().description, QStringLiteral("Ri.Ba. 60 gg"));
  EXPECT_EQ(documents::DocHeader().RISPOSTE3[5], QStringLiteral("già scritto"));  // not forced
  entry::DeadlineCodeShown().code = QStringLiteral("45");
  // With false the code already shown is looked up, here 45 while the header still says 60. The
  // table has no 45, so the earlier description must be cleared and not left beside the wrong
  // code.
  entry::RefreshDeadlineCode(false);
  EXPECT_TRUE(entry::DeadlineCodeShown().description.isEmpty());
}

TEST_F(LineEditorCompletionTest, OutsideServicesAreReached) {
  putRow(1, {{kFieldCode, QStringLiteral("TRP-18")},
             {kFieldDescription, QStringLiteral("Trapano")},
             {kFieldQuantity, QStringLiteral("1")},
             {kFieldPrice, QStringLiteral("100")}});
  documents::Doc().CurrentDocKind = 3;
  // The result is false even though the lines have been handed over, so the checks look at the
  // sale's grid and the line file to see that it worked.
  EXPECT_FALSE(entry::PassToRetailSale());
  EXPECT_FALSE(core::PlaceholderReached(QStringLiteral("SellLinesAtRetail")));  // the sale screen took the lines
  // An assertion and not an expectation, because the next check reads row 1.
  ASSERT_GE(retail::RetailSale().grid.count(), 1);
  EXPECT_EQ(retail::RetailSale().grid.row(1)[retail::kSaleCode], QStringLiteral("TRP-18"));
  EXPECT_TRUE(QFile::exists(entry::RetailSaleLineFileName()));
  // Handing the lines over does not mark the document itself as posted.
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, 0);
  int editors = 0;
  warehouse::InstalledBomEditor() = [&editors](warehouse::BillOfMaterialsEdit&) { return ++editors < 0; };
  EXPECT_FALSE(entry::EditRowBillOfMaterials(entry::EditorLines(), 1));
  // The installed function refers to the local counter, so it is removed before that goes out of
  // scope.
  warehouse::InstalledBomEditor() = nullptr;
  EXPECT_EQ(editors, 1) << "the row's article opens the bill-of-materials editor";
  EXPECT_TRUE(entry::PrintProofDocument({}));
  // The proof print reaches the table print, whose window is the one still to come here.
  EXPECT_TRUE(core::PlaceholderReached(QStringLiteral("PrintGridReport")));
  // The layout ends at the last filled row, and this test fills row 1 only.
  EXPECT_EQ(entry::ProofPrintLayoutOf(entry::EditorLines()).lastRow, 1);
}

// The first argument of SaveEditorOptions picks the side, true for sales. Saving one side must not
// disturb what the other holds.
TEST_F(LineEditorCompletionTest, EditorOptionsAreKeptPerSide) {
  entry::EditorOptions sales;
  sales.side.activeTab = 3;
  sales.side.upperCase = true;
  sales.side.taxSplit = 2;  // not memorised: not kept
  entry::EditorOptions purchase;
  purchase.side.activeTab = 6;
  purchase.side.memoriseTaxSplit = true;
  purchase.side.taxSplit = 1;
  entry::SaveEditorOptions(true, sales);
  entry::SaveEditorOptions(false, purchase);
  EXPECT_EQ(entry::EditorOptionsMemory().Sales.activeTab, 3);
  EXPECT_TRUE(entry::EditorOptionsMemory().Sales.upperCase);
  // A tax split is remembered only with its memorise flag: the 2 set for sales comes back as 0,
  // the 1 set for purchases stays.
  EXPECT_EQ(entry::EditorOptionsMemory().Sales.taxSplit, 0);
  EXPECT_EQ(entry::EditorOptionsMemory().Purchase.taxSplit, 1);
  // The active tab also becomes the page on which that side's editor starts next time.
  EXPECT_EQ(entry::LineEditorSetup().SalesStartPage, 3);
  EXPECT_EQ(entry::LineEditorSetup().PurchaseStartPage, 6);
}

// The boxes open with the options of the document's side as this run left them, a side not yet
// used in this run with the set the settings file keeps for it, which the other side's save leaves
// as it was, though the file, written before each side had its own lines, held one set for both;
// the common ones are shared, and the VAT choice kept with "memorizza" is the side's own.
TEST_F(LineEditorCompletionTest, EachSideOpensAsItWasLeftAndAnUnusedOneAsTheSettingsKeepIt) {
  // A reference to the live settings, so the later checks on c see what SaveEditorOptions writes
  // into them. The values assigned here play the part of the one set shared by both sides.
  core::CustomisationState& c = core::Customisation();
  c.DocLinesInsertNewProduct = false;
  c.DocLinesCopyToCode = false;
  c.DocLinesSearchBarcode = true;
  c.DocLinesUpperCaseTyped = true;
  c.DocLinesTaxSplitMode = 2;
  c.RetailSaleReplaceUpdatesQuantity = true;
  c.RetailSaleSearchPartOfCode = false;
  // Groups the boxes and the VAT choice so that one comparison covers them; the values are filled
  // by position, so the lambda must list them in the order declared here.
  struct Shown {
    bool insertNew, copyCode, copyBarcode, upperCase, replace, partOfCode;
    int vat;
    bool operator==(const Shown&) const = default;
  };
  // The boxes, and the VAT choice a new document of the side starts with.
  const auto shown = [](bool sales) {
    using entry::IsControlChecked;
    return Shown{IsControlChecked(QStringLiteral("CheckBox_InsNvo")),
                 IsControlChecked(QStringLiteral("CheckBox_RipCod")),
                 IsControlChecked(QStringLiteral("CheckBox_RipBar")),
                 IsControlChecked(QStringLiteral("CheckBox_Maiusc")),
                 IsControlChecked(QStringLiteral("CheckBox_Sostit")),
                 IsControlChecked(QStringLiteral("CheckBox_RicParz")),
                 entry::KeptInstalmentVatChoice(sales)};
  };
  entry::ApplyEditorOptions(true);
  // The parentheses around Shown{...} are needed: without them the macro would take the commas
  // inside the braces as separating its own arguments.
  EXPECT_EQ(shown(true), (Shown{false, false, true, true, true, false, 2}));

  // The purchase side left with a new article, the searches by part of code, and its VAT choice kept.
  entry::EditorOptions purchase;
  purchase.side.insertNewArticle = true;
  purchase.side.memoriseTaxSplit = true;
  purchase.side.taxSplit = 1;
  purchase.searchPartOfCode = true;
  ASSERT_TRUE(entry::SaveEditorOptions(false, purchase));
  // The last side saved is written to the shared settings, so they now hold the purchase values.
  EXPECT_TRUE(c.DocLinesInsertNewProduct);
  EXPECT_EQ(c.DocLinesTaxSplitMode, 1);
  EXPECT_TRUE(c.RetailSaleSearchPartOfCode);
  // Sales, not used yet in this run, opens with its set as before, the common ones as the purchase
  // left them; left without "memorizza", its VAT choice stays the one kept.
  entry::ApplyEditorOptions(true);
  // The settings now say true for a new article and 1 for VAT, yet sales still shows false and 2,
  // so its set has to be held apart from the values just overwritten. Of the common ones, replace
  // went from true to false and part of code from false to true, as the purchase options had them.
  EXPECT_EQ(shown(true), (Shown{false, false, true, true, false, true, 2}));
  entry::EditorOptions sales;
  // Set without the memorise flag, so this 2 must not reach the settings, which keep the purchase
  // side's 1.
  sales.side.taxSplit = 2;
  sales.side.copyToBarcode = true;
  ASSERT_TRUE(entry::SaveEditorOptions(true, sales));
  EXPECT_EQ(c.DocLinesTaxSplitMode, 1);
  // Each side as this run left it.
  entry::ApplyEditorOptions(false);
  // The sixth value is back to false because the search by part of code is common to both sides
  // and sales was saved last without it. The new-article box and VAT choice 1 are the purchase
  // side's own.
  EXPECT_EQ(shown(false), (Shown{true, true, false, false, false, false, 1}));
  entry::ApplyEditorOptions(true);
  EXPECT_EQ(shown(true), (Shown{false, true, true, false, false, false, 2}));
}

// The master-record form that saves what its fields hold, as an OK would.
class SavingMasterForm : public masters::MasterEntryDialog {
 public:
  // Reads the two fields before saving, so a test can see what the form was preset with; both
  // strings stay empty if the form is never opened. MasterRecordSaved must be set, as it is how
  // the code that opened the form learns the outcome.
  void runModal(bool) override {
    code = masters::MasterFieldValue(storage::GetPredefinedFieldNumber(storage::ArticlesArchive(), 1));
    description = masters::MasterFieldValue(storage::GetPredefinedFieldNumber(storage::ArticlesArchive(), 3));
    masters::MasterRecords().MasterRecordSaved = masters::SaveMasterRecord(false, false);
  }
  QString code, description;
};

// A row whose code already exists leads to a question, and "No" stops before the form opens; a new
// code goes straight to the form with the row's code and description filled in.
TEST_F(LineEditorCompletionTest, ArticleFromARowIsPresetAndAnExistingCodeAsksFirst) {
  SavingMasterForm form;
  masters::InstallMasterEntryDialog(&form);
  core::Customisation().DocLinesSearchArticle = true;
  putRow(1, {{kFieldCode, QStringLiteral("TRP-18")}, {kFieldDescription, QStringLiteral("Trapano bis")}});
  putRow(2, {{kFieldCode, QStringLiteral("SEGA-9")},
             {kFieldDescription, QStringLiteral("Seghetto alternativo")},
             {kFieldQuantity, QStringLiteral("1")},
             {kFieldPrice, QStringLiteral("59,90")}});
  // Answers are queued ahead, so this has to come before the call that asks.
  port.answerNext(2);  // "No"
  EXPECT_FALSE(entry::CreateArticleFromRow(entry::EditorLines(), 1, false));
  EXPECT_TRUE(form.code.isEmpty());  // the form never opened
  EXPECT_TRUE(entry::CreateArticleFromRow(entry::EditorLines(), 2, false));
  EXPECT_EQ(form.code, QStringLiteral("SEGA-9"));
  EXPECT_EQ(form.description, QStringLiteral("Seghetto alternativo"));
  // Finding the article by its code shows that the save reached the archive, not just the form.
  EXPECT_NE(documents::FindArticle(QStringLiteral("SEGA-9"), 1), nullptr);
  // Both codes now known: no ambiguity, and the check says so.
  EXPECT_EQ(entry::CheckDuplicateArticleCodes(entry::EditorLines()), 0);
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("Nessun codice articolo duplicato")));
  // The form is a local object, so it is uninstalled before it is destroyed; otherwise the
  // installed pointer would outlive it.
  masters::InstallMasterEntryDialog(nullptr);
}

// Confirms the same choice on each run, no printing and the first kind alone, so that a second
// call on a row asks for the mark it already has.
class MarkingWindow : public entry::LineMarkWindow {
 public:
  bool run(entry::LineMarkChoice& choice) override {
    choice.noPrint = true;
    choice.kinds = {true, false, false, false};
    return true;
  }
};

TEST_F(LineEditorCompletionTest, RowMarkAndArticleNotesGoIntoTheRows) {
  MarkingWindow window;
  entry::InstallLineMarkWindow(&window);
  putRow(1, {{kFieldCode, QStringLiteral("TRP-18")}, {kFieldDescription, QStringLiteral("Trapano")}});
  // The call returns the text of the mark it set, or an empty string when the row did not change;
  // the mark itself is kept in the row's kFieldExtra6.
  const QString shown = entry::ToggleRowPrintTransferMark(entry::EditorLines(), 1);
  EXPECT_TRUE(shown.startsWith(QStringLiteral("NON Stampare")));
  EXPECT_FALSE(entry::EditorLines().field(entry::kFieldExtra6, 1).isEmpty());
  // The same mark again changes nothing.
  EXPECT_TRUE(entry::ToggleRowPrintTransferMark(entry::EditorLines(), 1).isEmpty());
  entry::InstallLineMarkWindow(nullptr);

  QString summary;
  const storage::PuntElem article = documents::FindArticle(QStringLiteral("TRP-18"), 1);
  // The pointer is dereferenced on the next statement, so a null must end the test here.
  ASSERT_NE(article, nullptr);
  ASSERT_TRUE(masters::SaveRecordNotes(article->CodiceInt, storage::ArticlesArchive(),
                                       {QStringLiteral("Garanzia 24 mesi"), QStringLiteral("Batterie escluse")},
                                       summary));
  // The result lists the notes inserted. They fill the rows right after the article's, one note
  // per row: 2 and 3 for an article in row 1.
  EXPECT_EQ(entry::InsertArticleNotesInLines(entry::EditorLines(), 1).size(), 2);
  EXPECT_EQ(cell(kFieldDescription, 2), QStringLiteral("Garanzia 24 mesi"));
  EXPECT_EQ(cell(kFieldDescription, 3), QStringLiteral("Batterie escluse"));
  // Too near the grid's end: nothing.
  const int last = entry::EditorLines().programRowCount() - 2;
  // Row numbers stay below programRowCount(). With 100 rows this is row 98, and two notes would
  // need 99 and 100, which does not exist. Nothing is inserted then, not even the note that would
  // fit.
  putRow(last, {{kFieldCode, QStringLiteral("TRP-18")}});
  EXPECT_TRUE(entry::InsertArticleNotesInLines(entry::EditorLines(), last).isEmpty());
}

TEST_F(LineEditorCompletionTest, PurchaseCostIncreaseWarnsOncePerRow) {
  use(5, 2026);
  // A price of 100 against the last cost of 80 is an increase of 25%, well beyond 5.
  core::SystemData().PurchaseCostIncreasePercent = 5;
  putRow(1, {{kFieldCode, QStringLiteral("TRP-18")},
             {kFieldDescription, QStringLiteral("Trapano")},
             {kFieldQuantity, QStringLiteral("1")},
             {kFieldPrice, QStringLiteral("100")}});
  // Clears what the row information remembers about the document, since that memory is what keeps
  // a warning from being repeated.
  entry::RowInfoDocument() = {};
  entry::LineGridEdit().CursorRow = 1;
  entry::ShowCurrentRowInfo(entry::RowInfoRequest::kWithoutTotals);
  // Showing the same row again must not add a second message.
  entry::ShowCurrentRowInfo(entry::RowInfoRequest::kWithoutTotals);
  int warnings = 0;
  for (const QString& text : port.messageTexts())
    warnings += text.contains(QStringLiteral("aumento del Costo di Acquisto maggiore del 5"));
  EXPECT_EQ(warnings, 1);
}

// The deadline table window choosing the row of a code.
class ChoosingTable : public core::ValueTableDialog {
 public:
  explicit ChoosingTable(int row) : row_(row) {}
  // Answers as if the user had confirmed the row given to the constructor. The rows come from the
  // shared value tables, so the caller must have loaded the table before opening the window. The
  // title is kept for the test to check.
  core::ValueTableChoice run(const core::ValueTableRequest& request) override {
    title = request.title;
    core::ValueTableChoice c;
    c.confirmed = true;
    c.rows = core::ValueTables().Rows;
    c.currentRow = row_;
    return c;
  }
  QString title;

 private:
  int row_;
};

TEST_F(LineEditorCompletionTest, ChosenDeadlineCodeOverwritesTheAnswerAndThePartyGivesItsOwn) {
  use(1, 2026);
  writeClients();
  QFile table(core::ValueTableFilePath(entry::GetDeadlineTableFileName().chopped(4), false));
  ASSERT_TRUE(table.open(QIODevice::WriteOnly));
  table.write("30\r\nRimessa diretta 30 gg\r\n60\r\nRi.Ba. 60 gg\r\n302\r\nBonifico 30/60 gg\r\n");
  table.close();
  core::SystemData().SinglePaymentDeadlineTable = false;
  documents::DocParams().DocPaymentsQuestion = 5;
  documents::DocHeader().RISPOSTE3[5] = QStringLiteral("già scritto");
  // Rows count from 1, so row 2 is the pair with code 60.
  ChoosingTable dialog(2);
  core::InstallValueTableDialog(&dialog);
  // Unlike RefreshDeadlineCode, an explicit choice overwrites an answer already written, stores
  // the code in the header and marks the document as modified.
  EXPECT_TRUE(entry::ChooseDeadlineCode());
  core::InstallValueTableDialog(nullptr);
  EXPECT_EQ(dialog.title, QStringLiteral("Codice Scadenze"));
  EXPECT_EQ(documents::DocHeader().COPASC9, 60);
  EXPECT_EQ(documents::DocHeader().RISPOSTE3[5], QStringLiteral("Ri.Ba. 60 gg"));  // forced
  EXPECT_TRUE(entry::HeaderEditor().DocumentModified);

  documents::DocHeader().NOMECLIFATT = 1;  // Rossi: "Codice Scadenze" 302
  EXPECT_TRUE(entry::TakeDeadlineCodeFromParty());
  EXPECT_EQ(documents::DocHeader().COPASC9, 302);
  EXPECT_EQ(entry::DeadlineCodeShown().description, QStringLiteral("Bonifico 30/60 gg"));
  // Number 0 stands for no party, so there is no code to take and the call reports false.
  documents::DocHeader().NOMECLIFATT = 0;
  EXPECT_FALSE(entry::TakeDeadlineCodeFromParty());
}

// The update asks first and then writes the list even though the document kind is set never to do
// so. It changes that setting only for the duration of the call, which is why the value is checked
// again afterwards.
TEST_F(LineEditorCompletionTest, PersonalPriceListTakesTheDocumentsPricesWhateverTheKindSays) {
  use(1, 2026);
  writeClients();
  documents::DocParams().DocUpdateCustomPriceLists = 0;  // never, by the kind
  putRow(1, {{kFieldCode, QStringLiteral("TRP-18")},
             {kFieldDescription, QStringLiteral("Trapano")},
             {kFieldQuantity, QStringLiteral("1")},
             {kFieldPrice, QStringLiteral("119")}});
  // No answer is queued for this call: without a party it has to return before asking.
  EXPECT_FALSE(entry::UpdatePartyPriceListFromDocument());  // no party: no question
  documents::DocHeader().NOMECLIFATT = 1;
  port.answerNext(2);  // "No"
  EXPECT_FALSE(entry::UpdatePartyPriceListFromDocument());
  port.answerNext(1);
  EXPECT_TRUE(entry::UpdatePartyPriceListFromDocument());
  EXPECT_EQ(documents::DocParams().DocUpdateCustomPriceLists, 0);  // restored
  // Reads the client's list back from the archive, so the check covers what was stored.
  masters::LoadCustomerPriceList(1, false);
  EXPECT_FALSE(masters::GetCustomerPriceSummary(QStringLiteral("TRP-18")).isEmpty());
}

TEST_F(LineEditorCompletionTest, CreditLimitExceededIsWarnedOncePerDocument) {
  use(1, 2026);
  core::SystemData().WarnCreditLimit = true;
  entry::HeaderEditor().PartyCreditLimit = 1000;
  entry::HeaderEditor().PartyBalance = -900;  // with "Avere - Dare": 100 left
  // Of the limit of 1000 the balance has used 900; the 100 left does not cover this total of 250,
  // so the remaining credit is negative.
  documents::DocHeader().TOT_FATTURA = 250;
  entry::RowInfoDocument() = {};
  putRow(1, {{kFieldCode, QStringLiteral("TRP-18")},
             {kFieldQuantity, QStringLiteral("1")},
             {kFieldPrice, QStringLiteral("200")},
             {kFieldDiscount, QStringLiteral("10")}});
  entry::LineGridEdit().CursorRow = 1;
  const entry::RowInfoView& v = entry::ShowCurrentRowInfo(entry::RowInfoRequest::kWithoutTotals);
  EXPECT_TRUE(v.creditNegative);
  EXPECT_TRUE(v.creditText.startsWith(QStringLiteral("Fido: ")));
  // The effective price is net of discount: 200 less 10% is 180.
  EXPECT_EQ(v.effectivePrice, QStringLiteral("180,00"));
  entry::ShowCurrentRowInfo(entry::RowInfoRequest::kWithoutTotals);
  int warnings = 0;
  for (const QString& text : port.messageTexts()) warnings += text.contains(QStringLiteral("oltre il Fido concesso"));
  EXPECT_EQ(warnings, 1);
}

TEST_F(LineEditorCompletionTest, EveryNewRowIsCreatedAfterOneQuestion) {
  SavingMasterForm form;
  masters::InstallMasterEntryDialog(&form);
  // The archive already holds this article, so the question counts two new ones and not three.
  putRow(1, {{kFieldCode, QStringLiteral("TRP-18")}, {kFieldDescription, QStringLiteral("Trapano")}});
  putRow(2, {{kFieldCode, QStringLiteral("SEGA-9")}, {kFieldDescription, QStringLiteral("Seghetto")}});
  putRow(3, {{kFieldCode, QStringLiteral("LIMA-2")}, {kFieldDescription, QStringLiteral("Lima mezzatonda")}});
  port.answerNext(2);  // "No" to "Confermi la creazione di 2 art."
  EXPECT_EQ(entry::CreateAllNewArticleRows(entry::EditorLines(), false), 0);
  // One "Yes" covers both rows; the result is the number of articles created.
  port.answerNext(1);
  EXPECT_EQ(entry::CreateAllNewArticleRows(entry::EditorLines(), false), 2);
  // The form keeps what it saw last, so this is row 3 and shows that the run went past the first
  // new row.
  EXPECT_EQ(form.description, QStringLiteral("Lima mezzatonda"));  // the code is automatic without "articolo"
  EXPECT_EQ(entry::EditorLines().cell(entry::kRowNumberColumn, 2), QStringLiteral("2"));
  masters::InstallMasterEntryDialog(nullptr);
}

TEST_F(LineEditorCompletionTest, RecalculatingAllRowsRefreshesTheTotalsWhenAnEditAskedForIt) {
  use(1, 2026);
  putRow(1, {{kFieldCode, QStringLiteral("TRP-18")},
             {kFieldQuantity, QStringLiteral("2")},
             {kFieldPrice, QStringLiteral("10")},
             {entry::kFieldVat, QStringLiteral("22")}});
  entry::LineGridEdit().CursorRow = 1;
  // Stands for a pending edit. RecalculateAllRows refreshes the totals because of it and must
  // clear it afterwards.
  entry::LineGridEdit().RowNeedsRefresh = true;
  // Set to 0 so that a correct total can only come from this recalculation: 2 × 10 = 20, plus 22%
  // VAT of 4.40, is 24.40.
  entry::GridTotals().GridDocumentTotal = 0;
  entry::RecalculateAllRows(entry::EditorLines());
  EXPECT_EQ(cell(entry::kFieldAmount, 1), QStringLiteral("20,00"));
  EXPECT_NEAR(entry::GridTotals().GridDocumentTotal, 24.4, 1e-9);
  EXPECT_FALSE(entry::LineGridEdit().RowNeedsRefresh);
  EXPECT_EQ(entry::ShownRowInfo().totalLine, QStringLiteral("20,00 + 4,40 = 24,40"));
}

}  // namespace line_editor_completion_test
