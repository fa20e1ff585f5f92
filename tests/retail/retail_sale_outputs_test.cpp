// What a retail sale hands on: the production list, the document lines of an issued document,
// the printed header, and the articles created from its rows.
#include "retail/retail_sale_outputs.h"

#include <gtest/gtest.h>

#include "../storage/archive_fixture.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_files.h"
#include "retail/retail_sale_tools.h"
#include "retail/sale_article_index.h"
#include "retail/sale_line_pricing.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/layout_archive.h"
#include "warehouse/production_launch.h"

namespace {

using retail::RetailSale;
using retail::SaleRow;

// Fixture for tests that work on process-wide state: the retail parameters, the sale on screen,
// the articles archive and the document lines. Each test fills the sale grid directly, calls one
// retail function and then reads the result from a file, the grid, the document header or the
// archive, so what one test leaves behind must not reach the next.
class RetailSaleOutputsTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    // Both objects outlive a test, so they are replaced with default ones; otherwise rows appended
    // with << would pile up on those of the test before and the row numbers checked below would
    // shift.
    retail::RetailParams() = retail::RetailParameters{};
    retail::RetailSale() = retail::RetailSaleState{};
  }
  void TearDown() override {
    documents::FreeDocumentLines();
    ArchiveTest::TearDown();
  }
  // Builds a row as the grid keeps it, every value as text with a decimal comma. The recalculation
  // comes last because the quantity, price and VAT must already be in the row; a field set by a
  // caller afterwards is not part of that recalculation.
  static SaleRow Row(const QString& code, const QString& description, const QString& qty, const QString& price) {
    SaleRow row;
    row[retail::kSaleCode] = code;
    row[retail::kSaleDescription] = description;
    row[retail::kSaleQuantity] = qty;
    row[retail::kSalePrice] = price;
    row[retail::kSaleVat] = QStringLiteral("22");
    row[retail::kSaleUnit] = QStringLiteral("pz");
    retail::RecalcSaleRow(row);
    return row;
  }
  // Writes and loads an archive holding one article, MART, whose fields 1, 2 and 3 are the code,
  // the bar code and the description. ASSERT_TRUE needs a void function and leaves only this
  // helper when it fails, so the calling test is marked failed but goes on.
  static void LoadArticles() {
    const testing_support::LayoutField fields[] = {
        {"Codice Articolo", 10}, {"Codice a Barre", 13}, {"Descrizione", 30}, {"IVA", 5, 14}, {"Prezzo 1", 10, 12}};
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields,
                                        {{"MART", "8001234567890", "Martello", "22", "12,50"}}, 7, storage::AArticoli78,
                                        4);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  }
  // Walks the linked list from its head to the null successor, so an empty archive counts 0.
  static int ArticleCount() {
    int n = 0;
    for (storage::PuntElem e = storage::ArticlesArchive()->PE; e != nullptr; e = e->Psucc) ++n;
    return n;
  }
};

TEST_F(RetailSaleOutputsTest, ProductionListHoldsSixteenCleanLinesPerRow) {
  // The blanks around the code and the tab in the description are there on purpose: the list holds
  // one value a line, and the checks below expect the code trimmed and the tab turned into a
  // space.
  SaleRow first =
      Row(QStringLiteral(" TAV-01 "), QStringLiteral("Tavolo\tin rovere"), QStringLiteral("2"), QStringLiteral("350"));
  first[retail::kSaleExtra1] = QStringLiteral("Noce");
  first[retail::kSaleKind] = QStringLiteral("3 - Mobili");
  RetailSale().grid.rows << first
                         << Row(QStringLiteral("SED-04"), QStringLiteral("Sedia"), QStringLiteral("6"),
                                QStringLiteral("80"))
                         << Row(QStringLiteral("MEN-02"), QStringLiteral("Mensola"), QStringLiteral("1"),
                                QStringLiteral("25"));
  RetailSale().saleNumber = 7;
  RetailSale().saleDate = QDate(2026, 3, 5);
  const QString number = retail::SaleNumberText(7, 0);
  const QStringList lines = retail::ProductionListLines(RetailSale().grid, number, RetailSale().saleDate);
  ASSERT_EQ(lines.size(), 48);
  EXPECT_EQ(lines[0], QStringLiteral("TAV-01"));
  EXPECT_EQ(lines[1], QStringLiteral("Tavolo in rovere"));
  EXPECT_EQ(lines[2], QStringLiteral("2"));
  EXPECT_EQ(lines[3], QStringLiteral("pz"));
  EXPECT_EQ(lines[4], number + QLatin1Char('/') + core::FormatYear(2026));
  EXPECT_EQ(lines[5], QStringLiteral("Noce"));
  EXPECT_EQ(lines[11], QStringLiteral("3 - Mobili"));
  EXPECT_TRUE(lines[15].isEmpty());
  EXPECT_EQ(lines[16], QStringLiteral("SED-04"));
  // The written file is read back by the production form as three rows.
  const QString file = warehouse::GetProductionListFileName();
  ASSERT_TRUE(core::WriteTextLines(file, lines));
  const QList<warehouse::ProductionRow> rows = warehouse::ReadProductionListFile(file);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[2].code(), QStringLiteral("MEN-02"));
}

TEST_F(RetailSaleOutputsTest, IssuedDocumentTakesTheMarkedRowsOnly) {
  SaleRow marked =
      Row(QStringLiteral("CAM-01"), QStringLiteral("Camicia"), QStringLiteral("2"), QStringLiteral("29,90"));
  marked[retail::kSaleCopy] = QStringLiteral("X");
  RetailSale().grid.rows << Row(QStringLiteral("PAN-07"), QStringLiteral("Pantaloni"), QStringLiteral("1"),
                                QStringLiteral("49"))
                         << marked;
  ASSERT_TRUE(retail::WriteSaleToLinesClipboard());
  // The grid is emptied so that whatever the paste brings in can only come from the clipboard
  // file.
  RetailSale().grid.rows.clear();
  ASSERT_TRUE(retail::PasteSaleLines(documents::GetLinesClipboardFileName()));
  ASSERT_EQ(retail::UsedSaleRows(RetailSale().grid), 1);
  // row() counts from 1, while the rows list behind it counts from 0. The marked row was second in
  // the sale and comes back as the first.
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleCode], QStringLiteral("CAM-01"));
}

// "Importa Dati" reads the file by the layout the line-import settings describe, as the
// document's line editor does: a semicolon-separated file is not taken a field a line.
TEST_F(RetailSaleOutputsTest, ImportedDataFollowTheSettingsLayout) {
  LoadArticles();
  core::CustomisationState& c = core::Customisation();
  c.LineImportEncoding = 1;  // CSV
  c.LineImportSeparator = QStringLiteral(";");
  // The nth number is the file column of the nth field, in the order code, description, quantity.
  // With "1|3|2|" the line "MART;3;Martello da carpentiere" gives column 1 as the code, column 3
  // as the description and column 2 as the quantity, so reading the columns in plain order would
  // swap the last two.
  c.LineImportFieldOrder = QStringLiteral("1|3|2|");  // code 1, description 3, quantity 2
  c.LineImportAskFileEachTime = false;
  c.LineImportAskConfigurationEachTime = false;
  c.LineImportDeleteFileMode = 0;
  c.LineImportFileName = writeFile(QStringLiteral("vendite.csv"), "MART;3;Martello da carpentiere\r\n");
  ASSERT_TRUE(retail::ImportSaleRowsFromText());
  ASSERT_EQ(retail::UsedSaleRows(RetailSale().grid), 1);
  const SaleRow& row = RetailSale().grid.row(1);
  EXPECT_EQ(row[retail::kSaleCode].trimmed(), QStringLiteral("MART"));
  // MART is also in the archive as "Martello", so this shows that the description from the file is
  // the one kept.
  EXPECT_EQ(row[retail::kSaleDescription].trimmed(), QStringLiteral("Martello da carpentiere"));
  EXPECT_EQ(row[retail::kSaleQuantity].trimmed(), QStringLiteral("3"));
}

TEST_F(RetailSaleOutputsTest, PrintedHeaderTakesTheSaleAndItsFiscalCode) {
  RetailSale().grid.rows << Row(QStringLiteral("CAM-01"), QStringLiteral("Camicia"), QStringLiteral("2"),
                                QStringLiteral("10"));
  RetailSale().reference = QStringLiteral("Rossi Mario");
  RetailSale().town = QStringLiteral("Bologna");
  RetailSale().saleNumber = 12;
  RetailSale().saleDate = QDate(2026, 4, 9);
  struct Case {
    const char* code;
    const char* fiscal;
    const char* vat;
  };
  // The same card code field feeds two header fields: the 16-character code must land in the
  // fiscal code and the 11-digit one in the VAT number. The second pass also proves that refilling
  // clears the fiscal code left by the first.
  for (const Case& c : {Case{"RSSMRA80A01A944X", "RSSMRA80A01A944X", ""}, Case{"01234567890", "", "01234567890"}}) {
    RetailSale().cardCode = QString::fromLatin1(c.code);
    retail::FillSaleDocumentForPrint();
    const documents::Rec_TestFatt2v& h = documents::DocHeader();
    EXPECT_EQ(h.CodiceFisc, QString::fromLatin1(c.fiscal));
    EXPECT_EQ(h.PartitaIva, QString::fromLatin1(c.vat));
    EXPECT_EQ(h.DestFattNom1, QStringLiteral("Rossi Mario"));
    EXPECT_EQ(h.DestFattCit, QStringLiteral("Bologna"));
    EXPECT_EQ(h.NUM_FATT, 12);
    EXPECT_EQ(h.DMM, 4);
    EXPECT_NEAR(h.TOT_IMPONIBILE, 20, 1e-9);
    // The price is net of VAT: 2 x 10 = 20 taxable, plus 22% = 4.40, gives 24.40.
    EXPECT_NEAR(h.TOT_FATTURA, 24.4, 1e-9);
    // Still 1 on the second pass, so each filling replaces the document lines instead of adding to
    // them.
    EXPECT_EQ(documents::CountDocumentLines(), 1);
  }
}

TEST_F(RetailSaleOutputsTest, AutomaticCreationAsksOnceAndCreatesEveryMissingArticle) {
  LoadArticles();
  RetailSale().grid.rows
      << Row(QStringLiteral("MART"), QStringLiteral("Martello"), QStringLiteral("1"), QStringLiteral("12,50"))
      << Row(QStringLiteral("PINZA"), QStringLiteral("Pinza universale"), QStringLiteral("1"), QStringLiteral("9"))
      << Row(QStringLiteral("CACC"), QStringLiteral("Cacciavite"), QStringLiteral("2"), QStringLiteral("4"));
  port.answerNext(2);  // "No"
  EXPECT_EQ(retail::CreateAllSaleArticles(true), 0);
  EXPECT_EQ(ArticleCount(), 1);
  // The rows still to create read "New" in column 0.
  for (const auto& [row, shown] : {std::pair{1, false}, {2, true}, {3, true}})
    EXPECT_EQ(retail::SaleRowShowsNew(RetailSale().grid.row(row)), shown) << row;
  // "Crea tutti in Successione" confirmed, its entry forms left unsaved: nothing created, the rows
  // numbered again all the same.
  port.answerNext(1);
  EXPECT_EQ(retail::CreateAllSaleArticles(false), 0);
  for (int row : {2, 3}) EXPECT_FALSE(retail::SaleRowShowsNew(RetailSale().grid.row(row))) << row;
  port.answerNext(1);
  // MART is already in the archive, so only PINZA and CACC are created, which takes the count from
  // 1 to 3.
  EXPECT_EQ(retail::CreateAllSaleArticles(true), 2);
  for (int row : {2, 3}) EXPECT_FALSE(retail::SaleRowShowsNew(RetailSale().grid.row(row))) << row;
  // Three answers were queued for three calls; one left over would mean that a call went ahead
  // without asking.
  EXPECT_EQ(port.pendingAnswers(), 0);
  EXPECT_EQ(ArticleCount(), 3);
  bool asked = false;
  for (const core::BoxRequest& box : port.boxes())
    asked = asked || box.text.contains(QStringLiteral("Confermi la creazione di 2 art."));
  EXPECT_TRUE(asked);
}

// An article made from a row ("Crea con Dati riga" of either menu, and "Crea tutti ...") carries
// the row's code where "articolo", "a barre" and "fornitore" say; with none ticked a bar code goes
// into the bar code and any other code into the code, as a typed code does.
TEST_F(RetailSaleOutputsTest, AnArticleMadeFromARowCarriesItsCode) {
  // An empty codeField or barcodeField means that the field must not hold the row's code, not that
  // it must be empty.
  struct Case {
    const char* code;
    bool article, barcode;
    const char* codeField;
    const char* barcodeField;
  };
  for (const Case& c :
       {Case{"PINZA", false, false, "PINZA", ""}, Case{"8001234567897", false, false, "", "8001234567897"},
        Case{"PINZA", false, true, "", "PINZA"}, Case{"PINZA", true, true, "PINZA", "PINZA"}}) {
    SCOPED_TRACE(testing::Message() << c.code << " articolo " << c.article << " a barre " << c.barcode);
    // Loaded afresh for each case, because PINZA comes back in several of them and must be missing
    // from the archive each time.
    LoadArticles();
    core::Customisation().RetailSaleSearchArticle = c.article;
    core::Customisation().RetailSaleSearchBarcode = c.barcode;
    core::Customisation().RetailSaleSearchSupplier = false;
    RetailSale().grid.rows = {
        Row(QString::fromLatin1(c.code), QStringLiteral("Pinza universale"), QStringLiteral("1"), QStringLiteral("9"))};
    ASSERT_TRUE(retail::CreateSaleArticleFromRow(1, true));
    const storage::PArchivio a = storage::ArticlesArchive();
    // The new article is expected at the end of the list. Had nothing been added, this would be
    // MART, and the description check below would fail.
    const storage::PuntElem made = storage::GetLastElement(a->PE);
    ASSERT_NE(made, nullptr);
    // A field not preset takes what the archive gives a new article (its automatic code), never
    // the row's code.
    const QString rowCode = QString::fromLatin1(c.code);
    // Compares two truths: whether the field equals the row's code, and whether the case expects
    // it to. For the bar code case the first is false and codeField is empty, so both sides are
    // false and the check passes.
    EXPECT_EQ(storage::GetElementPredefinedField(a, made, 1).trimmed() == rowCode, *c.codeField != '\0');
    EXPECT_EQ(storage::GetElementPredefinedField(a, made, 2).trimmed() == rowCode, *c.barcodeField != '\0');
    EXPECT_EQ(storage::GetElementPredefinedField(a, made, 3).trimmed(), QStringLiteral("Pinza universale"));
  }
}

}  // namespace
