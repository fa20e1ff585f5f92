// The retail sale without its screen: layout, typed cells, totals, the posting to stock, cash
// book and points, the receipt before it, and the sale files (suspended, history, off-line).
#include "retail/retail_sale.h"

#include <gtest/gtest.h>

#include <QDir>
#include <array>

#include "../storage/archive_fixture.h"
#include "accounts/cash_book_posting.h"
#include "accounts/cash_book_store.h"
#include "accounts/journal_counters.h"
#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/library_routines.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/posting_journal.h"
#include "masters/analysis_categories.h"
#include "retail/fiscal_receipt.h"
#include "retail/loyalty_points.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale_files.h"
#include "retail/retail_sale_posting.h"
#include "retail/retail_sale_tools.h"
#include "retail/sale_cell_look.h"
#include "retail/sale_line_pricing.h"
#include "storage/check_characters.h"
#include "support/layout_archive.h"
#include "warehouse/warehouse_movement.h"

namespace {

using retail::RetailSale;
using retail::SaleRow;

class RetailSaleTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    kept_ = retail::SalePosting();
    retail::SalePosting().updateStock = [this](const documents::Document&, const documents::StockUpdateRequest& r) {
      requests.append(r);
      linesPosted.append(documents::CountDocumentLines());
      return stockWorks;
    };
    retail::SalePosting().postCashBook = [this](const accounts::CashBookEntry& e, QString&) {
      entries.append(e);
      return QString();
    };
    retail::RetailParams() = retail::RetailParameters{};
    retail::ApplyDerivedRetailDefaults(retail::RetailParams());  // account 9, EV101..EV106
    retail::RetailSale() = retail::RetailSaleState{};
    retail::ClearLoyaltyState();
    retail::ReceiptState() = retail::ReceiptFormState{};
    core::SystemDataState& s = core::SystemData();
    // The off-line copies of the sales go into the test's data folder, not the working directory.
    s.OffLineFolder = pathOf(QStringLiteral("OffLine/"));
    QDir().mkpath(s.OffLineFolder);
  }
  void TearDown() override {
    retail::SalePosting() = kept_;
    documents::FreeDocumentLines();
    ArchiveTest::TearDown();
  }
  static SaleRow Row(const QString& code, const QString& qty, const QString& price,
                     const QString& vat = QStringLiteral("22")) {
    SaleRow row;
    row[retail::kSaleCode] = code;
    row[retail::kSaleDescription] = QStringLiteral("Articolo ") + code;
    row[retail::kSaleQuantity] = qty;
    row[retail::kSalePrice] = price;
    row[retail::kSaleVat] = vat;
    retail::RecalcSaleRow(row);
    return row;
  }
  static void Sale(const QList<SaleRow>& rows) {
    RetailSale().grid.rows = rows;
    RetailSale().reference = QStringLiteral("Vendita al Dettaglio");
  }
  // The cash-book payments posted (description with "(Inc)"), as amount and code.
  QList<std::pair<double, QString>> payments() const {
    QList<std::pair<double, QString>> out;
    for (const accounts::CashBookEntry& e : entries)
      if (e.description.contains(QStringLiteral("(Inc)"))) out.append({e.amount, e.code});
    return out;
  }

  // Loyalty cards on: a point a euro, posted on account 5 with the code "PUNTI".
  static void EnablePoints() {
    core::SystemDataState& s = core::SystemData();
    s.LoyaltyCardsEnabled = true;
    s.PointsStepAmount = 1;
    s.PointsPerStep = 1;
    s.LoyaltyAccount = 5;
    s.LoyaltyPointsCode = QStringLiteral("PUNTI");
  }

  bool stockWorks = true;
  QList<documents::StockUpdateRequest> requests;
  QList<int> linesPosted;
  QList<accounts::CashBookEntry> entries;

 protected:
  retail::SalePostingHooks kept_;  // the real services
};

TEST_F(RetailSaleTest, LayoutAndTypedCells) {
  EXPECT_EQ(retail::SaleColumnOfField(retail::kSaleDescription, true, QStringLiteral("BA")), 1);
  EXPECT_EQ(retail::SaleColumnOfField(retail::kSaleCode, true, QStringLiteral("BA")), 2);
  EXPECT_EQ(retail::SaleColumnOfField(retail::kSaleQuantity, true, QStringLiteral("BA")), 3);
  EXPECT_EQ(retail::SaleColumnOfField(retail::kSaleCode, false, QStringLiteral("BA")), 1);
  EXPECT_EQ(retail::SaleFieldOfColumn(1, true, QStringLiteral("BA")), int(retail::kSaleDescription));
  EXPECT_EQ(retail::EnteredQuantity(QStringLiteral("+"), 3, QStringLiteral("2")), QStringLiteral("2"));
  EXPECT_EQ(retail::EnteredQuantity(QStringLiteral("+"), 1, QString()), QStringLiteral("+"));
  EXPECT_EQ(retail::OpeningPriceList(0), 1);
  EXPECT_EQ(retail::PriceListNote(7), QStringLiteral("Viene applicato il Costo Ultimo"));
  EXPECT_EQ(retail::SaleNumberText(7, 0), QStringLiteral("07"));
  core::WS().MultiUserMode = true;
  core::WS().WorkstationUserCode = 3;
  EXPECT_EQ(retail::SaleNumberText(12, 4), QStringLiteral("3/12/U04"));
}

// Enter moves right up to the key column, then to the first column of the next row; a code that
// put its article in the row goes on past the description to the quantity when the key column is
// at or beyond the quantity and "digitare la descrizione" is off.
TEST(SaleEnterMoveTest, RightUpToTheKeyColumnThenTheNextRow) {
  struct Case {
    const char* what;
    retail::SaleEnterRequest request;
    std::optional<retail::SaleCell> to;
  };
  const Case cases[] = {
      {"no key column: the cursor stays", {.row = 2, .column = 1, .keyColumn = 0}, std::nullopt},
      {"key column 1: every Enter a new line",
       {.row = 2, .column = 1, .keyColumn = 1, .articlePutByCode = true},
       retail::SaleCell{3, 1}},
      {"key column 1 from the quantity", {.row = 2, .column = 3, .keyColumn = 1}, retail::SaleCell{3, 1}},
      {"a code put its article: past the description",
       {.row = 2, .column = 1, .keyColumn = 5, .articlePutByCode = true},
       retail::SaleCell{2, 3}},
      {"\"digitare la descrizione\": to the description",
       {.row = 2, .column = 1, .keyColumn = 5, .articlePutByCode = true, .typeDescription = true},
       retail::SaleCell{2, 2}},
      {"key column on the quantity: past the description to it",
       {.row = 2, .column = 1, .keyColumn = 3, .articlePutByCode = true},
       retail::SaleCell{2, 3}},
      {"a code that put nothing: to the description", {.row = 2, .column = 1, .keyColumn = 5}, retail::SaleCell{2, 2}},
      {"key column before the quantity: the description",
       {.row = 2, .column = 1, .keyColumn = 2, .articlePutByCode = true},
       retail::SaleCell{2, 2}},
      {"on the key column", {.row = 2, .column = 5, .keyColumn = 5}, retail::SaleCell{3, 1}},
      {"beyond the key column: on to the right", {.row = 2, .column = 7, .keyColumn = 5}, retail::SaleCell{2, 8}},
      {"the last column", {.row = 2, .column = 19, .keyColumn = 5}, retail::SaleCell{3, 1}},
      {"layout \"BA\": from the code (column 2) to the quantity",
       {.row = 1,
        .column = 2,
        .keyColumn = 5,
        .custom = true,
        .layout = QStringLiteral("BA"),
        .articlePutByCode = true},
       retail::SaleCell{1, 3}},
      {"a description further on is not jumped to",
       {.row = 1,
        .column = 1,
        .keyColumn = 5,
        .custom = true,
        .layout = QStringLiteral("ACDEFB"),
        .articlePutByCode = true},
       retail::SaleCell{1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<retail::SaleCell> to = retail::SaleEnterMove(c.request);
    ASSERT_EQ(to.has_value(), c.to.has_value());
    if (to) EXPECT_EQ(std::make_pair(to->row, to->column), std::make_pair(c.to->row, c.to->column));
  }
}

TEST_F(RetailSaleTest, StoredDefaultsStartEveryFollowingSale) {
  RetailSale().reference = QStringLiteral("Bar Centrale");
  RetailSale().town = QStringLiteral("Bergamo");
  RetailSale().saleNumber = 41;
  retail::StoreSaleDefaults();
  retail::ResetRetailSale();
  EXPECT_EQ(RetailSale().reference, QStringLiteral("Bar Centrale"));
  EXPECT_EQ(RetailSale().town, QStringLiteral("Bergamo"));
  EXPECT_EQ(RetailSale().saleNumber, 41);
  core::SystemData().LoyaltyCardsEnabled = true;  // card holders: no customer data carried over
  retail::ResetRetailSale();
  EXPECT_TRUE(RetailSale().reference.isEmpty());
  EXPECT_EQ(RetailSale().saleNumber, 41);
}

TEST_F(RetailSaleTest, BlankRowsCountButAreNotLines) {
  Sale({Row(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("5,00")), SaleRow{},
        Row(QStringLiteral("A3"), QStringLiteral("2"), QStringLiteral("1,00"))});
  EXPECT_EQ(retail::UsedSaleRows(RetailSale().grid), 3);
  retail::SaleGridToLines(RetailSale().grid, false);
  EXPECT_EQ(documents::CountDocumentLines(), 2);
}

// A row becomes a line with its categories, warehouse, cost, additional columns and bill of
// materials, and comes back from the line as it was (a suspended or a history sale does so).
TEST_F(RetailSaleTest, EveryFieldOfARowGoesIntoItsLineAndBack) {
  SaleRow row = Row(QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("5,00"));
  row[retail::kSaleKind] = QStringLiteral("4");
  row[retail::kSaleCategory1] = QStringLiteral("7");
  row[retail::kSaleCategory2] = QStringLiteral("1");
  row[retail::kSaleCategory3] = QStringLiteral("2");
  row[retail::kSaleCost] = retail::SaleCostCellText(QStringLiteral("3,10"));
  for (int c = 0; c < 6; ++c) row[retail::kSaleExtra1 + c] = QStringLiteral("c%1").arg(c + 1);
  row[retail::kSaleBom] = storage::FormatCheckedRecordNumber(417);
  retail::RecalcSaleRow(row);
  Sale({row});
  retail::SaleGridToLines(RetailSale().grid, false);
  ASSERT_EQ(documents::CountDocumentLines(), 1);
  const documents::Rec_DettFatt2v& l = documents::Doc().CurrentDocLines->REC;
  EXPECT_EQ((std::array{l.CodProd0, l.CodProd1, l.CodProd2, l.CodProd3}), (std::array{4, 7, 1, 2}));
  EXPECT_DOUBLE_EQ(l.CstUlt, 3.1);
  EXPECT_EQ(l.nRecDbase, 417);
  EXPECT_EQ(l.ColAgg[6], QStringLiteral("c6"));
  retail::SaleGrid back;
  retail::SaleLinesToGrid(back);
  ASSERT_EQ(back.count(), 1);
  for (const int f : {int(retail::kSaleKind), int(retail::kSaleCategory3), int(retail::kSaleCost),
                      retail::kSaleExtra1 + 5, int(retail::kSaleBom)})
    EXPECT_EQ(back.row(1)[f], row[f]) << f;
  // A row naming no warehouse moves the active one, when one is.
  RetailSale().grid.row(1)[retail::kSaleCategory3].clear();
  retail::SaleGridToLines(RetailSale().grid, false);
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.CodProd3, 0);
  storage::ArticlesArchive()->DAT.NumMagazzini = 3;
  warehouse::SetActiveWarehouse(2);  // the third, active
  retail::SaleGridToLines(RetailSale().grid, false);
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.CodProd3, 3);
}

TEST_F(RetailSaleTest, ReturnTotalsAreNegative) {
  Sale({Row(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("10,00"))});
  const retail::SaleTotals t = retail::ComputeSaleTotals(RetailSale().grid, true);
  EXPECT_DOUBLE_EQ(t.taxable, -10);
  EXPECT_DOUBLE_EQ(t.tax, -2.2);
  EXPECT_DOUBLE_EQ(t.total, -12.2);
}

// The VAT cell holds a code: a rate below 100, or from 100 a code whose last two digits are the
// rate (an exemption's is 0). The totals tax each line at its code's rate, and with prices
// including VAT take that rate out of the price.
TEST_F(RetailSaleTest, TotalsTaxEachLineAtTheRateOfItsVatCode) {
  struct Case {
    const char* vat;
    bool pricesIncludeVat;
    const char* price;
    double taxable, tax, exempt;
  };
  for (const Case& c : {Case{"22", false, "10,00", 10, 2.2, 0}, Case{"104", false, "10,00", 10, 0.4, 0},
                        Case{"100", false, "10,00", 10, 0, 0}, Case{"0", false, "10,00", 0, 0, 10},
                        Case{"104", true, "10,40", 10, 0.4, 0}, Case{"22", true, "12,20", 10, 2.2, 0}}) {
    SCOPED_TRACE(std::string(c.vat) + (c.pricesIncludeVat ? " prices with VAT" : ""));
    core::SystemData().SalePricesIncludeVat = c.pricesIncludeVat;
    Sale({Row(QStringLiteral("A1"), QStringLiteral("1"), QString::fromLatin1(c.price), QString::fromLatin1(c.vat))});
    const retail::SaleTotals t = retail::ComputeSaleTotals(RetailSale().grid, false);
    EXPECT_NEAR(t.taxable, c.taxable, 1e-9);
    EXPECT_NEAR(t.tax, c.tax, 1e-9);
    EXPECT_NEAR(t.exempt, c.exempt, 1e-9);
    EXPECT_NEAR(t.total, c.taxable + c.tax + c.exempt, 1e-9);
  }
}

// How each cell of the grid is drawn: a warning flag colours the whole row, otherwise the rows
// are striped; the quantity and amount a shade darker; the texts coloured by field, the cost's
// white for a user who may not see costs; the figures right-aligned.
TEST_F(RetailSaleTest, EachCellOfTheGridHasTheLookOfItsFieldAndRow) {
  core::SystemData().SalesGridColor = 0xE8FFFF;
  const int darker = int(core::AdjustColorBrightness(0xE8FFFF, -6));
  struct Case {
    int row, field;
    const char* flag;
    bool mayShowCosts;
    int background, text;
    bool right;
  };
  for (const Case& c : {Case{1, retail::kSaleCode, "", true, 0xFFFFFF, 0x800000, false},
                        Case{2, retail::kSaleDescription, "", true, 0xE8FFFF, 0x800000, false},
                        Case{2, retail::kSaleQuantity, "", true, darker, 0, true},
                        Case{1, retail::kSaleDiscount, "", true, 0xFFFFFF, 0x0000FF, true},
                        Case{1, retail::kSalePrice, "", true, 0xFFFFFF, 0x000080, true},
                        Case{1, retail::kSaleVat, "", true, 0xFFFFFF, 0, true},
                        Case{1, retail::kSaleUnit, "", true, 0xFFFFFF, 0, false},
                        Case{1, retail::kSaleCost, "", true, 0xFFFFFF, 0, true},
                        Case{1, retail::kSaleCost, "", false, 0xFFFFFF, 0xFFFFFF, true},
                        Case{2, retail::kSaleCode, "1", true, 0xFFFFCC, 0x800000, false},
                        Case{2, retail::kSaleCode, "2", true, 0xD2D2FF, 0x800000, false},
                        Case{1, retail::kSaleCode, "3", true, 0xDDFFDD, 0x800000, false},
                        Case{1, retail::kSaleFlag, "3", true, 0xDDFFDD, 0xFFFFFF, false},
                        Case{1, retail::kSaleBom, "", true, 0xFFFFFF, 0xFFFFFF, false}}) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " field " << c.field << " flag " << c.flag);
    const retail::SaleCellLook look =
        retail::SaleCellLookOf(c.row, c.field, QString::fromLatin1(c.flag), c.mayShowCosts);
    EXPECT_EQ(look.background, c.background);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(look.rightAligned, c.right);
  }
}

// A scale's label: the article's code in its first seven digits, the weight after them.
TEST_F(RetailSaleTest, AScalesLabelFindsItsArticle) {
  const testing_support::LayoutField fields[] = {
      {"Codice Articolo", 10}, {"Codice a Barre", 13}, {"Descrizione", 30}, {"IVA", 5, 14}, {"Prezzo 1", 10, 12}};
  testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields,
                                      {{"2212345", "", "Prosciutto al kg", "10", "24,00"}}, 7, storage::AArticoli78, 4);
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  storage::ArticlesArchive()->DAT.RicCodBarre_PesoOk = true;
  storage::ArticlesArchive()->DAT.ListaRicCodBarre_Peso = QStringLiteral("21 22");
  Sale({});
  ASSERT_TRUE(retail::EnterSaleCode(1, QStringLiteral("2212345004807")));
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleCode], QStringLiteral("2212345"));
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleDescription], QStringLiteral("Prosciutto al kg"));
}

TEST_F(RetailSaleTest, FiscalCodeInTheCodeCellSelectsTheCardHolder) {
  const QString code = QStringLiteral("RSSMRA85T10A562S");
  ASSERT_TRUE(storage::IsValidTaxCode(code));
  WriteSchema(QStringLiteral("CLIENTI"),
              {QStringLiteral("Ragione Sociale"), QStringLiteral("Codice Fiscale"),
               QStringLiteral("Codice Lotteria scontrino")},
              {30, 16, 8}, 3, 1);
  WriteRecords(QStringLiteral("CLIENTI"), 3,
               {{QStringLiteral("Rossi Mario").leftJustified(30) + code + QStringLiteral("LOT12345"), 1, false}});
  storage::PArchivio clients = storage::ClientsArchive();
  ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
  clients->DAT.CorrCampiDef3[10] = 2;
  clients->DAT.CorrCampiDef3[68] = 3;  // "Codice Lotteria scontrino"
  core::SystemData().LoyaltyCardsEnabled = true;
  Sale({SaleRow{}});
  RetailSale().grid.row(1)[retail::kSaleCode] = code;
  EXPECT_TRUE(retail::EnteredLoyaltyCard(1, code));
  EXPECT_TRUE(RetailSale().grid.row(1)[retail::kSaleCode].isEmpty());
  EXPECT_EQ(RetailSale().reference, QStringLiteral("Rossi Mario"));
  EXPECT_EQ(RetailSale().lotteryCode, QStringLiteral("LOT12345"));  // the holder's receipt lottery code
  EXPECT_TRUE(RetailSale().addPoints);
  EXPECT_EQ(clients->PElemtr, clients->PE);
  EXPECT_FALSE(retail::EnteredLoyaltyCard(1, QStringLiteral("ART-001")));
}

// A sale whose stock did not move is not posted at all (no cash book without its stock, which
// posting it again would double), and leaves no undo journal: it stays on the screen with its
// number, to be posted again.
// A ticked "Prima Nota" line with no account: "Sì" to the question posts nothing, and the sale stays
// on the screen with its number, to be posted once the account is chosen.
TEST_F(RetailSaleTest, ALineWithNoAccountPostsNothingWhateverTheAnswer) {
  Sale({Row(QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10,00"))});
  RetailSale().saleNumber = 7;
  RetailSale().cashBookPostings = true;
  RetailSale().postingLines[0] = {true, 0, QStringLiteral("EV100")};
  RetailSale().postingLines[2] = {true, 1, QStringLiteral("EV100")};
  port.answerNext(1);  // "Conti Prima Nota non definiti. Continuo": Sì
  EXPECT_FALSE(retail::UpdateRetailSale());
  EXPECT_TRUE(requests.isEmpty());
  EXPECT_TRUE(entries.isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(
      QStringLiteral("Conti Prima Nota non definiti (Imponibile): vendita non registrata.")));
  EXPECT_EQ(RetailSale().saleNumber, 7);
  EXPECT_EQ(retail::UsedSaleRows(RetailSale().grid), 1);
}

TEST_F(RetailSaleTest, AFailedStockUpdatePostsNothingAndKeepsTheSale) {
  stockWorks = false;
  Sale({Row(QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10,00"))});
  RetailSale().saleNumber = 7;
  RetailSale().cashBookPostings = true;
  RetailSale().postingLines[2] = {true, 1, QStringLiteral("EV100")};
  EXPECT_FALSE(retail::PostRetailSale());
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].numberText, QStringLiteral("V-07"));
  EXPECT_EQ(requests[0].movementKind, 5);
  EXPECT_FALSE(requests[0].negateQuantities);
  EXPECT_TRUE(entries.isEmpty());
  // (the fixture's articles are not in an archive: that is said first)
  const QStringList reported = port.messageTexts().filter(QStringLiteral("Nell'aggiornamento"));
  ASSERT_EQ(reported.size(), 1) << port.messageTexts().join(u'\n').toStdString();
  EXPECT_TRUE(reported[0].contains(QStringLiteral("del Magazzino [Scarico: Vendita al Dettaglio N=7]")))
      << reported[0].toStdString();
  EXPECT_TRUE(reported[0].contains(QStringLiteral("Esegui successivamente l'aggiornamento")));
  EXPECT_EQ(RetailSale().saleNumber, 7);
  EXPECT_EQ(retail::UsedSaleRows(RetailSale().grid), 1);
  // Nothing left for the next start to put back: it would tell of a sale to post again.
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
  // Posted again once the stock moves: whole, with the same number.
  stockWorks = true;
  EXPECT_TRUE(retail::PostRetailSale());
  ASSERT_EQ(requests.size(), 2);
  EXPECT_EQ(requests[1].numberText, QStringLiteral("V-07"));
  ASSERT_FALSE(entries.isEmpty());
  EXPECT_EQ(entries[0].amount, 24.4);
  EXPECT_TRUE(entries[0].description.endsWith(QStringLiteral("(Tot)")));
  EXPECT_EQ(RetailSale().saleNumber, 8);
  EXPECT_EQ(retail::UsedSaleRows(RetailSale().grid), 0);
}

TEST_F(RetailSaleTest, ReturnWithPointsTakesThemBackAndMovesTheStockIn) {
  EnablePoints();
  Sale({Row(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("50,00"), QStringLiteral("0"))});
  RetailSale().isReturn = true;
  RetailSale().addPoints = true;
  RetailSale().cardCode = QStringLiteral("RSSMRA85T10A562S");
  ASSERT_TRUE(retail::PostRetailSale());
  ASSERT_EQ(requests.size(), 1);
  EXPECT_TRUE(requests[0].negateQuantities);
  bool pointsPosted = false;
  for (const accounts::CashBookEntry& e : entries)
    if (e.code == QStringLiteral("PUNTI")) {
      pointsPosted = true;
      EXPECT_EQ(e.amount, -50);
    }
  EXPECT_TRUE(pointsPosted);
}

// The points go to the cash book with the sale: when their posting fails the sale is undone
// as for any other posting of it, and stays on the screen with its number to be posted again.
TEST_F(RetailSaleTest, ASaleWhosePointsCannotBePostedIsUndoneAndKept) {
  EnablePoints();
  bool pointsWork = false;
  retail::SalePosting().postCashBook = [this, &pointsWork](const accounts::CashBookEntry& e, QString& failed) {
    entries.append(e);
    if (e.code == QStringLiteral("PUNTI") && !pointsWork) failed += QStringLiteral(" \"Punti\"");
    return QString();
  };
  Sale({Row(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("50,00"), QStringLiteral("0"))});
  RetailSale().saleNumber = 7;
  RetailSale().addPoints = true;
  RetailSale().cardCode = QStringLiteral("RSSMRA85T10A562S");
  EXPECT_FALSE(retail::PostRetailSale());
  const QStringList reported = port.messageTexts().filter(QStringLiteral("Nell'aggiornamento"));
  ASSERT_EQ(reported.size(), 1) << port.messageTexts().join(u'\n').toStdString();
  EXPECT_TRUE(reported[0].contains(QStringLiteral("della Prima Nota [conti: \"Punti\"] [Scarico: ")))
      << reported[0].toStdString();
  EXPECT_EQ(RetailSale().saleNumber, 7);
  EXPECT_EQ(retail::UsedSaleRows(RetailSale().grid), 1);
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
  pointsWork = true;
  EXPECT_TRUE(retail::PostRetailSale());
  EXPECT_EQ(RetailSale().saleNumber, 8);
}

TEST_F(RetailSaleTest, PaymentsPostedByKind) {
  struct Case {
    int count;
    std::array<int, 3> kinds;
    std::array<double, 3> amounts;
    double change;
    QList<std::pair<double, QString>> posted;
  };
  const Case cases[] = {
      {1, {0, 0, 0}, {0, 0, 0}, 0, {{45, QStringLiteral("EV102")}}},  // nothing paid: the total, the combo's kind
      {2, {0, 1, 0}, {30, 20, 0}, 5, {{25, QStringLiteral("EV101")}, {20, QStringLiteral("EV102")}}},
      {2,
       {0, 1, 0},
       {5, 50, 0},
       10,
       {{5, QStringLiteral("EV101")}, {50, QStringLiteral("EV102")}, {-10, QStringLiteral("EV101")}}},
      // Short cash and a payment without amount: the register closed the receipt with the rest on
      // it, and so do the books.
      {2, {0, 1, 0}, {30, 0, 0}, -15, {{30, QStringLiteral("EV101")}, {15, QStringLiteral("EV102")}}},
      {3,
       {0, 1, 2},
       {20, 0, 10},
       -15,
       {{20, QStringLiteral("EV101")}, {15, QStringLiteral("EV102")}, {10, QStringLiteral("EV103")}}},
      {3, {0, 2, 1}, {50, 0, 0}, 5, {{45, QStringLiteral("EV101")}}},  // paid in full: nothing more
  };
  for (const Case& c : cases) {
    entries.clear();
    Sale({Row(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("45,00"), QStringLiteral("0"))});
    RetailSale().paymentIndex = 1;
    RetailSale().paymentFlag = true;
    retail::ReceiptState().ReceiptPaymentCount = c.count;
    for (int i = 0; i < 3; ++i) {
      retail::ReceiptState().ReceiptPayments.kinds[i] = c.kinds[std::size_t(i)];
      retail::ReceiptState().ReceiptPayments.amounts[i] = c.amounts[std::size_t(i)];
    }
    retail::ReceiptState().ReceiptPayments.change = c.change;
    ASSERT_TRUE(retail::PostRetailSale());
    EXPECT_EQ(payments(), c.posted) << c.count << " " << c.change;
  }
}

TEST_F(RetailSaleTest, HeaderFileKeepsTheAppliedVoucher) {
  const QString file = pathOf(QStringLiteral("testata.tmp"));
  for (bool applied : {true, false}) {
    retail::Loyalty().VoucherApplied = applied;
    ASSERT_TRUE(retail::SaveSaleHeaderFile(file, false));
    QStringList lines;
    ASSERT_TRUE(core::ReadTextLines(file, lines));
    EXPECT_EQ(lines.value(14), applied ? QStringLiteral("1") : QString());
    EXPECT_EQ(lines.value(54), QStringLiteral("ScNfilVx9Ukj"));
  }
}

TEST_F(RetailSaleTest, HistoryKeepsTheMarkedRowsWhileThePostingMovesAll) {
  Sale({Row(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("5,00")),
        Row(QStringLiteral("A2"), QStringLiteral("1"), QStringLiteral("6,00"))});
  RetailSale().grid.row(2)[retail::kSaleCopy] = QStringLiteral("x");
  core::WS().WorkstationUserCode = 2;
  const QDateTime when(QDate(2021, 3, 5), QTime(9, 7, 31));
  const QString base = retail::SaleHistoryBase(when);
  EXPECT_TRUE(base.endsWith(QStringLiteral("/VD_2021-03-05 090731 2 2")));
  ASSERT_TRUE(retail::SaveSaleToHistory(true, when));
  documents::FreeDocumentLines();
  ASSERT_TRUE(documents::LoadLinesFromFile(base + QStringLiteral(".Sd2")));
  EXPECT_EQ(documents::CountDocumentLines(), 1);
  documents::FreeDocumentLines();
  EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral(".Sd3")));
  ASSERT_TRUE(retail::PostRetailSale());
  EXPECT_EQ(linesPosted.value(0), 2);
}

// A history copy whose header cannot be written leaves no lines file behind, and the sale is
// not posted: it stays on the screen to be posted when the copy can be made, told in one box.
TEST_F(RetailSaleTest, AHistoryCopyThatFailsStopsThePosting) {
  Sale({Row(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("5,00"))});
  retail::RetailParams().RetailKeepHistory = true;  // "Memorizzare le vendite ... in uno storico"
  const QString base = retail::SaleHistoryBase(core::Now());
  ASSERT_TRUE(QDir().mkpath(base + QStringLiteral(".Sd3")));  // a folder where the header goes
  EXPECT_FALSE(retail::UpdateRetailSale());
  EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".Sd2")));
  EXPECT_TRUE(requests.isEmpty());
  EXPECT_TRUE(entries.isEmpty());
  EXPECT_EQ(retail::UsedSaleRows(RetailSale().grid), 1);
  // One box names the sale and what to do (the fixture's articles not in an archive are said
  // first); the file refused is in the error log.
  const QStringList told = port.messageTexts().filter(QStringLiteral("Nell'aggiornamento"));
  ASSERT_EQ(told.size(), 1) << port.messageTexts().join(u'\n').toStdString();
  EXPECT_TRUE(told[0].contains(QStringLiteral("della vendita [Scarico: ")));
  EXPECT_TRUE(port.messageTexts().filter(QStringLiteral("Impossibile scrivere il file ")).isEmpty());
  QStringList logged;
  ASSERT_TRUE(core::ReadTextLines(core::GetErrorLogFile(), logged));
  EXPECT_TRUE(logged.join(u'\n').contains(QStringLiteral("Impossibile scrivere il file ") + base))
      << logged.join(u'\n').toStdString();
}

TEST_F(RetailSaleTest, PointsLabelShowsTheHoldersPointsAndTheVoucher) {
  EXPECT_EQ(retail::SalePointsText(QString()), QStringLiteral("Punti : 0"));
  retail::Loyalty().VoucherNumber = 2;
  retail::Loyalty().VoucherText = QStringLiteral("Buono da 10,00");
  EXPECT_EQ(retail::SalePointsText(QStringLiteral("120")), QStringLiteral("Punti : 120 - Buono da 10,00"));
}

TEST_F(RetailSaleTest, HistoryHeaderWithoutDateOpensOnToday) {
  Sale({Row(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("5,00"))});
  RetailSale().saleDate = QDate(2020, 1, 2);
  const QDateTime when(QDate(2021, 3, 5), QTime(9, 7, 31));
  ASSERT_TRUE(retail::SaveSaleToHistory(true, when));
  const QString header = retail::SaleHistoryBase(when) + QStringLiteral(".Sd3");
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(header, lines));
  lines[71].clear();
  ASSERT_TRUE(core::WriteTextLines(header, lines));
  ASSERT_TRUE(retail::ReadSaleFromHistory(header));
  EXPECT_EQ(RetailSale().saleDate, core::CurrentDate());  // the program's day
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleCode], QStringLiteral("A1"));
}

// A resumed sale comes back to its own operator only, its rows whose code is not in the archive
// marked "New" (a row without code, or an archived article, keeps its number).
TEST_F(RetailSaleTest, SuspendedSaleBelongsToItsOperator) {
  const testing_support::LayoutField fields[] = {{"Codice Articolo", 10}, {"Descrizione", 30}};
  testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields, {{"MART", "Martello"}}, 7,
                                      storage::AArticoli78, 4);
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  SaleRow bag = Row(QString(), QStringLiteral("1"), QStringLiteral("0,10"));
  bag[retail::kSaleDescription] = QStringLiteral("Sacchetto");
  Sale({Row(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("5,00")),
        Row(QStringLiteral("MART"), QStringLiteral("1"), QStringLiteral("12,50")), bag});
  RetailSale().saleOperator = 3;
  RetailSale().reference = QStringLiteral("Signora Bianchi");
  retail::StoreSuspendedSale();
  const QString file = retail::SaleWorkFileName(QString());
  EXPECT_TRUE(file.endsWith(QStringLiteral("AppUscVd03.tmp")));
  EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral("2")));
  retail::ResetRetailSale();
  RetailSale().saleOperator = 4;
  EXPECT_FALSE(retail::ResumeSuspendedSale());
  RetailSale().saleOperator = 3;
  ASSERT_TRUE(retail::ResumeSuspendedSale());
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleCode], QStringLiteral("A1"));
  ASSERT_EQ(RetailSale().grid.count(), 3);
  EXPECT_TRUE(retail::SaleRowShowsNew(RetailSale().grid.row(1)));
  EXPECT_FALSE(retail::SaleRowShowsNew(RetailSale().grid.row(2)));
  EXPECT_FALSE(retail::SaleRowShowsNew(RetailSale().grid.row(3)));
  EXPECT_EQ(RetailSale().reference, QStringLiteral("Signora Bianchi"));
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("2")));
}

TEST_F(RetailSaleTest, OffLineSalesArePostedAndTheirFilesDeleted) {
  for (int i = 0; i < 3; ++i) {
    Sale({Row(QStringLiteral("A%1").arg(i), QStringLiteral("1"), QStringLiteral("5,00"))});
    ASSERT_TRUE(retail::SaveSaleToHistory(false, QDateTime(QDate(2026, 1, 10), QTime(10, 0, i))));
  }
  // a fourth sale whose lines file went missing: kept for a later import
  Sale({Row(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("5,00"))});
  ASSERT_TRUE(retail::SaveSaleToHistory(false, QDateTime(QDate(2026, 1, 10), QTime(11, 0, 0))));
  const QString orphan = retail::SaleHistoryBase(QDateTime(QDate(2026, 1, 10), QTime(11, 0, 0)));
  ASSERT_TRUE(QFile::remove(orphan + QStringLiteral(".Vd2")));
  RetailSale().grid.rows.clear();
  RetailSale().reference = QStringLiteral("Banco");
  core::SystemData().OffLineMode = 2;  // the main station takes them in
  EXPECT_EQ(retail::ImportOffLineSales(), 3);
  EXPECT_EQ(requests.size(), 3);
  EXPECT_EQ(QDir(core::SystemData().OffLineFolder).entryList(QDir::Files),
            QStringList{QFileInfo(orphan).fileName() + QStringLiteral(".Vd3")});
  EXPECT_EQ(RetailSale().reference, QStringLiteral("Banco"));
  const QString report = port.messageTexts().join(QLatin1Char('\n'));
  EXPECT_TRUE(report.contains(QStringLiteral("Contabilizzate 3 vendite")));
  EXPECT_TRUE(report.contains(QFileInfo(orphan).fileName()));
}

TEST_F(RetailSaleTest, ScannedCodesFillRowsAndFlagTheStock) {
  const testing_support::LayoutField fields[] = {
      {"Codice Articolo", 10}, {"Codice a Barre", 13},   {"Descrizione", 30},        {"IVA", 5, 14},
      {"Prezzo 1", 10, 12},    {"Scorta Minima", 6, 14}, {"Quantità Attuale", 6, 14}};
  testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields,
                                      {{"MART", "8001234567890", "Martello", "22", "12,50", "2", "5"},
                                       {"", "8001234567891", "Sacchetto", "22", "0,10", "", ""}},
                                      7, storage::AArticoli78, 4);
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  Sale({});
  ASSERT_TRUE(retail::EnterSaleCode(1, QStringLiteral("8001234567890")));
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleCode], QStringLiteral("MART"));
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleDescription], QStringLiteral("Martello"));
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleAmount], QStringLiteral("12,50"));
  EXPECT_FALSE(retail::EnterSaleCode(2, QStringLiteral("NESSUNO")));
  EXPECT_TRUE(port.messageTexts().isEmpty());
  // An article without code comes in, and the cashier is told it moves no stock.
  ASSERT_TRUE(retail::EnterSaleCode(2, QStringLiteral("8001234567891")));
  EXPECT_EQ(RetailSale().grid.row(2)[retail::kSaleDescription], QStringLiteral("Sacchetto"));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Articolo senza codice. Non verranno effettuate")));
  struct Case {
    const char* code;
    const char* quantity;
    const char* flag;
  };
  for (const Case& c : {Case{"NESSUNO", "1", "3"}, Case{"MART", "6", "2"}, Case{"MART", "4", "1"},
                        Case{"MART", "2", ""}, Case{"", "1", ""}}) {
    RetailSale().grid.row(1)[retail::kSaleCode] = QString::fromLatin1(c.code);
    RetailSale().grid.row(1)[retail::kSaleQuantity] = QString::fromLatin1(c.quantity);
    EXPECT_EQ(retail::RefreshSaleRowFlag(RetailSale().grid, 1, false), QString::fromLatin1(c.flag))
        << c.code << c.quantity;
  }
}

TEST_F(RetailSaleTest, UnloadingWithARegisterThatRefusesPostsNothing) {
  core::SystemData().RegisterKind = 12;
  core::WorkingFolders().FiscalPrinterFolder = core::WorkingFolder(pathOf(QStringLiteral("manca/")));
  core::Customisation().ReceiptUnloadStock = true;
  core::Customisation().ReceiptShowFromTouch = false;
  Sale({Row(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("5,00"))});
  EXPECT_FALSE(retail::PrintRetailReceipt(true));
  EXPECT_TRUE(requests.isEmpty());
  EXPECT_TRUE(entries.isEmpty());
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleCode], QStringLiteral("A1"));
  // a register that takes it: the sale is posted
  QDir().mkpath(pathOf(QStringLiteral("Cassa")));
  core::WorkingFolders().FiscalPrinterFolder = core::WorkingFolder(pathOf(QStringLiteral("Cassa/")));
  EXPECT_TRUE(retail::PrintRetailReceipt(true));
  EXPECT_EQ(requests.size(), 1);
}

}  // namespace

namespace {

TEST_F(RetailSaleTest, PostedTakingsAreInTheCashBook) {
  accounts::LoadJournalCounters(true);
  retail::SalePosting().postCashBook = kept_.postCashBook;  // the real cash book
  Sale({Row(QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("22,50"), QStringLiteral("0"))});
  RetailSale().saleDate = QDate(2026, 3, 14);
  RetailSale().paymentIndex = 0;
  RetailSale().paymentFlag = true;
  retail::ReceiptState().ReceiptPaymentCount = 1;
  ASSERT_TRUE(retail::PostRetailSale());
  const retail::RetailParameters& p = retail::RetailParams();
  EXPECT_DOUBLE_EQ(accounts::SumPostingsOfDay(14, 3, 2026, p.RetailPaymentAccounts[0], p.RetailPaymentMovementCodes[0]),
                   45);
  EXPECT_DOUBLE_EQ(accounts::SumPostingsOfDay(15, 3, 2026, p.RetailPaymentAccounts[0], p.RetailPaymentMovementCodes[0]),
                   0);
}

TEST_F(RetailSaleTest, ArticleToolsWithoutTheScreen) {
  // Column shares of a 1000-pixel grid: the description takes what the others leave.
  const QVector<int> w = retail::SaleColumnShares(1000, false);
  EXPECT_EQ(w[retail::kSaleCode], 120);
  EXPECT_EQ(w[retail::kSaleDescription], 1000 - 30 - 120 - 80 - 50 - 80 - 90 - 40);
  EXPECT_EQ(w[retail::kSaleUnit], w[retail::kSaleVat]);
  EXPECT_EQ(w[retail::kSaleCost], 1);
  EXPECT_EQ(retail::SaleColumnShares(1000, true)[retail::kSaleCost], 80);
  // On a narrow grid the figures keep the width of their titles, out of the description's part.
  QVector<int> titles(23, 0);
  titles[retail::kSaleAmount] = 95;
  titles[retail::kSaleDiscount] = 36;
  const QVector<int> narrow = retail::SaleColumnShares(600, false, titles);
  EXPECT_EQ(narrow[retail::kSaleAmount], 95);
  EXPECT_EQ(narrow[retail::kSaleDiscount], 36);
  EXPECT_EQ(narrow[retail::kSalePrice], 48);
  EXPECT_EQ(narrow[retail::kSaleDescription], 600 - 18 - 72 - 48 - 36 - 48 - 95 - 24);
  // On the code of an empty row the information shows the row above.
  Sale({Row(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("1,00")), SaleRow{},
        Row(QStringLiteral("A3"), QStringLiteral("1"), QStringLiteral("1,00"))});
  const retail::SaleGrid& grid = RetailSale().grid;
  EXPECT_EQ(retail::SaleArticleRow(grid, 2, true), 1);
  EXPECT_EQ(retail::SaleArticleRow(grid, 2, false), 2);
  EXPECT_EQ(retail::SaleArticleRow(grid, 3, true), 3);
  EXPECT_EQ(retail::SaleArticleRow(grid, 5, true), 4);
  EXPECT_EQ(retail::CreateFromRowCaption(grid, 3), QStringLiteral("Crea \"A3\""));
  // "Scelta Magazzini" fills the warehouse column of the rows in order, each warehouse as the
  // category list "Cat. C o Magazzino" names it.
  for (const auto& [n, name] : {std::pair{1, "Centrale"}, std::pair{2, "Negozio"}, std::pair{3, "Deposito"}})
    masters::Categories().CategoryTableItems[5][std::size_t(n)] = QString::fromLatin1(name);
  retail::FillSaleWarehouses(RetailSale().grid, QStringLiteral("1|2|3|"));
  EXPECT_EQ(grid.row(1)[retail::kSaleCategory3], QStringLiteral("1-Centrale"));
  EXPECT_EQ(grid.row(3)[retail::kSaleCategory3], QStringLiteral("3-Deposito"));
  // A warehouse typed by its number reads as its entry; a text stays as typed.
  for (const auto& [typed, shown] : {std::pair{" 2 ", "2-Negozio"}, std::pair{"Retro", "Retro"}, std::pair{"", ""}})
    EXPECT_EQ(retail::TypedSaleCategory(retail::kSaleCategory3, QString::fromLatin1(typed)),
              QString::fromLatin1(shown));
  // The suppliers' text loses 10 characters at a time while it does not fit, never below 15.
  const auto fitsIn = [](int n) { return [n](const QString& t) { return t.size() <= n; }; };
  const QString suppliers = QStringLiteral("Rossi Spa, Bianchi Srl, Verdi & C.");
  EXPECT_EQ(retail::FitSuppliersText(suppliers, fitsIn(100)), suppliers);
  EXPECT_EQ(retail::FitSuppliersText(suppliers, fitsIn(30)), suppliers.left(24) + QStringLiteral("..."));
  EXPECT_TRUE(retail::FitSuppliersText(suppliers, fitsIn(1)).size() <= 18);
  // The note is due once per article, and only when meant for retail sales.
  EXPECT_TRUE(retail::SaleArticleNoteDue(QStringLiteral("A1"), QStringLiteral("Fragile #V"), QString()));
  EXPECT_FALSE(retail::SaleArticleNoteDue(QStringLiteral("A1"), QStringLiteral("Fragile #V"), QStringLiteral("A1")));
  EXPECT_FALSE(retail::SaleArticleNoteDue(QStringLiteral("A1"), QStringLiteral("Fragile #F"), QString()));
}

TEST_F(RetailSaleTest, DescriptionOfSeveralLinesFillsTheRowsBelow) {
  const testing_support::LayoutField fields[] = {
      {"Codice Articolo", 10},    {"Descrizione", 30}, {"Descrizione riga 2", 30},
      {"Descrizione riga 3", 30}, {"IVA", 5, 14},      {"Prezzo 1", 10, 12}};
  testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields,
                                      {{"TRAP", "Trapano a percussione", "con valigetta", "", "22", "89,00"},
                                       {"PUNT", "Punte per legno", "serie da 8", "misure 3-10", "22", "9,90"}},
                                      7, storage::AArticoli78, 4);
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  storage::ArticlesArchive()->DAT.NumDescrDoc = 3;
  Sale({});
  ASSERT_TRUE(retail::EnterSaleCode(1, QStringLiteral("TRAP")));  // the empty third line stops the spreading
  ASSERT_TRUE(retail::EnterSaleCode(3, QStringLiteral("PUNT")));
  QStringList descriptions;
  for (const SaleRow& row : RetailSale().grid.rows) descriptions << row[retail::kSaleDescription];
  EXPECT_EQ(descriptions, (QStringList{QStringLiteral("Trapano a percussione"), QStringLiteral("con valigetta"),
                                       QStringLiteral("Punte per legno"), QStringLiteral("serie da 8"),
                                       QStringLiteral("misure 3-10")}));
  EXPECT_EQ(retail::UsedSaleRows(RetailSale().grid), 5);
}

TEST_F(RetailSaleTest, RememberedPageAndOperatorCategories) {
  EXPECT_EQ(retail::SalePageTitle(3), QStringLiteral("Dati "));
  EXPECT_EQ(retail::SalePageTitle(7), QStringLiteral("Touch-screen"));
  EXPECT_EQ(retail::SalePageTitle(0), QStringLiteral("Totali"));
  EXPECT_EQ(retail::SalePageTitle(retail::SalePageNumber(QStringLiteral("Tastierino"))), QStringLiteral("Totali"));
  EXPECT_EQ(retail::SalePageTitle(8), QStringLiteral("Totali"));
  EXPECT_EQ(retail::SalePageNumber(QStringLiteral("Prima Nota")), 5);
  EXPECT_EQ(retail::SalePageNumber(QStringLiteral("Parametri")), 1);
  struct Case {
    int saleOperator, linked;
    bool userInCode3;
    std::array<const char*, 3> shown;
  };
  for (const Case& c : {Case{4, 2, true, {"", "4", ""}}, Case{4, 0, true, {"", "", "7"}},
                        Case{0, 1, true, {"", "", "7"}}, Case{0, 1, false, {"", "", ""}}}) {
    QString categories[3];
    retail::ApplyOperatorClientCategories(categories, c.saleOperator, c.linked, c.userInCode3, 7);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(categories[i], QString::fromLatin1(c.shown[std::size_t(i)])) << c.saleOperator << c.linked;
  }
}

}  // namespace
