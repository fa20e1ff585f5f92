// The personal price list window's logic: rows to the client's list, ".Lac" files, proposed
// prices and markups.
#include "masters/personal_price_list.h"

#include <gtest/gtest.h>

#include "core/system_data.h"
#include "core/users.h"
#include "documents/document_parameters.h"
#include "masters/customer_price_list.h"
#include "price_fixture.h"
#include "support/logged_user.h"

namespace {

using namespace masters;

// Builds a row from texts as a user would type them; the cells not given, such as description,
// cost and markup, stay as EmptyPersonalPriceRow() leaves them.
PersonalPriceRow Row(const QString& code, const QString& price, const QString& discount = {},
                     const QString& date = {}) {
  PersonalPriceRow row = EmptyPersonalPriceRow();
  row[kPpCode] = code;
  row[kPpPrice] = price;
  row[kPpDiscount] = discount;
  row[kPpDate] = date;
  return row;
}

class PersonalPriceListTest : public masters_testing::PriceTest {
 protected:
  void SetUp() override {
    PriceTest::SetUp();
    writeShopArticles();
  }
};

TEST_F(PersonalPriceListTest, TheLastRowOfACodeWinsAndRowsWithoutCodeAreDropped) {
  PersonalPriceRowsToList({Row("colla-pu", "12,00", "10", "01/10/2026"), Row("", "5,00"),
                           Row("COLLA-PU", "11,00", "5+300+-5", "02/11/2026"), Row("tass-8", "0,10")});
  const QList<CustomerPriceEntry>& entries = CustomerPrices().Entries;
  ASSERT_EQ(entries.size(), 2);
  // Codes are put in capitals before they are compared, so "colla-pu" and "COLLA-PU" are one
  // article and the later row's price of 11 is kept. Of its discounts "5+300+-5", the second is
  // held to 255 and the third, below zero, becomes 0.
  EXPECT_EQ(entries[0].code, QStringLiteral("COLLA-PU"));
  EXPECT_DOUBLE_EQ(entries[0].price, 11);
  EXPECT_EQ(entries[0].discount2, 255);
  EXPECT_EQ(entries[0].discount3, 0);
  EXPECT_EQ(entries[0].month, 11);
  EXPECT_EQ(entries[1].code, QStringLiteral("TASS-8"));
  EXPECT_EQ(entries[1].day, 12);  // no date: today's
  ASSERT_TRUE(SaveCustomerPriceList(5));
  LoadCustomerPriceList(5, true);
  // The rows were typed without description or cost, so both come from the article when the list
  // is turned back into rows. The third discount is 0 and is left out, which gives 5+255.
  const PersonalPriceRows rows = PersonalPriceRowsFromList();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0][kPpDescription], QStringLiteral("Colla poliuretanica 750 ml"));
  EXPECT_EQ(rows[0][kPpPrice], QStringLiteral("11,00"));
  EXPECT_EQ(rows[0][kPpDiscount], QStringLiteral("5+255"));
  EXPECT_EQ(rows[0][kPpDate], QStringLiteral("02/11/2026"));
  EXPECT_EQ(rows[0][kPpCost], QStringLiteral("6,20"));
}

// "Ricerca" puts the chosen articles in the rows from the current one down; an article without a
// code, which the list cannot keep, is told of.
TEST_F(PersonalPriceListTest, ChosenArticlesFillTheRowsAndOneWithoutCodeIsToldOf) {
  writeArticles({{"COLLA-PU", "Colla poliuretanica 750 ml", "12,90", "11,50", "", "", "", "", "6,20", "", "0", ""},
                 {"", "Articolo senza codice", "3,00", "", "", "", "", "", "", "", "0", ""}});
  for (storage::PuntElem e = storage::ArticlesArchive()->PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
  PersonalPriceRows rows{Row("TASS-8", "0,10")};
  // Filling starts at index 1 and takes price 2. The one-row grid grows to three, because the
  // article without a code gets a row as well as the message.
  FillPersonalPriceRowsFromChosenArticles(rows, 1, 2);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0][kPpCode], QStringLiteral("TASS-8"));
  EXPECT_EQ(rows[1][kPpCode], QStringLiteral("COLLA-PU"));
  EXPECT_EQ(rows[1][kPpPrice], QStringLiteral("11,50"));  // price 2 of the list shown
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(
      u"Articolo senza codice. Non verranno effettuate le movimentazioni di magazzino per questo articolo."))
      << port.messageTexts()[0].toStdString();
}

TEST_F(PersonalPriceListTest, BadNumbersAreReportedOnce) {
  // Two prices that are no numbers and a date that does not exist, 31 February, give one message
  // for the whole call, not one per row.
  PersonalPriceRowsToList({Row("COLLA-PU", "A1"), Row("TASS-8", "B2"), Row("VITE-M6", "1", "", "31/02/2026")});
  EXPECT_EQ(port.messageTexts().size(), 1);
}

TEST_F(PersonalPriceListTest, ArticleListFilesAppendAfterTheFilledRows) {
  PersonalPriceRows rows = {Row("COLLA-PU", "11,00", "5", "02/11/2026"), Row("TASS-8", "0,10")};
  // grid[1] is later compared with the whole of rows[0], so the rows need the article's data that
  // reading the file also fills in.
  for (PersonalPriceRow& r : rows) RefreshPersonalPriceRow(r);
  rows.insert(1, Row("", "3,00"));  // a price without code is not written
  const QString path = pathOf(QStringLiteral("Ferramenta.Lac"));
  ASSERT_TRUE(WriteArticleListFile(path, rows));
  // Two of the three rows are written, since the middle one has no code. They make 14 line ends,
  // seven for a row.
  EXPECT_EQ(readFile(QStringLiteral("Ferramenta.Lac")).count("\r\n"), 14);
  // The filled row stays, and the two rows read take the empty places after it, so the grid still
  // has three rows.
  PersonalPriceRows grid = {Row("VITE-M6", "0,20"), EmptyPersonalPriceRow(), EmptyPersonalPriceRow()};
  ASSERT_TRUE(ReadArticleListFile(path, grid));
  ASSERT_EQ(grid.size(), 3);
  EXPECT_EQ(grid[0][kPpCode], QStringLiteral("VITE-M6"));
  EXPECT_EQ(grid[1], rows[0]);
  EXPECT_EQ(grid[2][kPpCode], QStringLiteral("TASS-8"));
  EXPECT_EQ(grid[2][kPpDescription], QStringLiteral("Tassello nylon 8 mm"));
  EXPECT_FALSE(ReadArticleListFile(pathOf(QStringLiteral("manca.Lac")), grid));
}

TEST_F(PersonalPriceListTest, ProposedPricesAndMarkups) {
  storage::PuntElem colla = storage::ArticlesArchive()->PE->Psucc->Psucc;
  struct Case {
    int list, discountMode;
    QString price;
  };
  // With discount mode 1 the list number picks the price of COLLA-PU: 1 gives 12,90, 3 gives
  // 10,80, 7 gives the cost of 6,20, and 6 gives nothing. With mode 3, lists 6 and 4 both give the
  // first price, 12,90.
  const Case cases[] = {{1, 1, "12,90"}, {3, 1, "10,80"}, {6, 1, ""}, {7, 1, "6,20"}, {6, 3, "12,90"}, {4, 3, "12,90"}};
  for (const Case& c : cases) {
    documents::DocParams().DocLineDiscountMode = c.discountMode;
    EXPECT_EQ(ProposedPersonalPrice(colla, c.list), c.price) << c.list << " " << c.discountMode;
  }
  documents::DocParams().DocLineDiscountMode = 1;
  PersonalPriceRow row;
  FillPersonalPriceRow(row, colla, 1);
  EXPECT_EQ(row[kPpMarkup], QStringLiteral("108,1 %"));  // (12,90 - 6,20) / 6,20
  row[kPpDiscount] = QStringLiteral("50");
  // The discount comes off before the markup is taken: 12,90 less 50 % is 6,45, and (6,45 - 6,20)
  // / 6,20 is 4,0 %.
  EXPECT_EQ(ComputePersonalPriceMarkup(row), QStringLiteral("4,0 %"));
  row[kPpMarkup] = QStringLiteral("99 %");
  PersonalPriceRowsToList({row});
  // Loading replaces the entries just made in memory with what is on file for this client.
  LoadCustomerPriceList(5, true);  // nothing saved: the markup is never stored
  EXPECT_TRUE(CustomerPrices().Entries.isEmpty());
}

}  // namespace

namespace {

using namespace masters;

// Answers the window with the rows it was shown plus one, saved or not.
class ScriptedPersonalDialog : public PersonalPriceListDialog {
 public:
  bool save = true;
  bool readOnly = false;
  QString caption;
  // Notes the caption and the read-only flag for the checks, then answers with a copy of the rows
  // plus GUANTI-L at 7,20. It gives the same save answer for a read-only request, so refusing to
  // keep the rows is left to the caller.
  PersonalPriceListAnswer run(const PersonalPriceListRequest& request) override {
    caption = request.caption;
    readOnly = request.readOnly;
    PersonalPriceRows rows = request.rows;
    PersonalPriceRow row = EmptyPersonalPriceRow();
    row[kPpCode] = QStringLiteral("GUANTI-L");
    row[kPpPrice] = QStringLiteral("7,20");
    rows.append(row);
    return {.saved = save, .rows = rows};
  }
};

TEST_F(PersonalPriceListTest, TheWindowOfOneClientSavesOnlyWhenAsked) {
  writeClients({{QStringLiteral("Ferramenta Rossi"), QStringLiteral("C001"), {}, {}, {}}});
  ScriptedPersonalDialog dialog;
  InstallPersonalPriceListDialog(&dialog);
  storage::PArchivio clients = storage::ClientsArchive();
  dialog.save = false;
  EXPECT_FALSE(ShowPersonalPriceList(clients, clients->PE, true));
  // Reloading by the client's internal code shows what was kept on file, not what the window may
  // have left in memory.
  LoadCustomerPriceList(clients->PE->CodiceInt, true);
  EXPECT_TRUE(CustomerPrices().Entries.isEmpty());
  dialog.save = true;
  EXPECT_TRUE(ShowPersonalPriceList(clients, clients->PE, true));
  EXPECT_TRUE(dialog.caption.startsWith(QStringLiteral("Listino Personalizzato di: Ferramenta Rossi")));
  EXPECT_TRUE(CustomerPrices().Entries.isEmpty());  // emptied when the window is done
  LoadCustomerPriceList(clients->PE->CodiceInt, true);
  ASSERT_EQ(CustomerPrices().Entries.size(), 1);
  EXPECT_DOUBLE_EQ(CustomerPrices().Entries[0].price, 7.2);
  InstallPersonalPriceListDialog(nullptr);
}

// The list asks the clients' own module: a user with the suppliers blocked sees and keeps a client's
// list; one who may only look at the clients is shown it read only, and nothing he answers is saved.
TEST_F(PersonalPriceListTest, TheClientsRightDecidesWhetherTheListIsKept) {
  writeClients({{QStringLiteral("Ferramenta Rossi"), QStringLiteral("C001"), {}, {}, {}}});
  ScriptedPersonalDialog dialog;
  InstallPersonalPriceListDialog(&dialog);
  storage::PArchivio clients = storage::ClientsArchive();
  // The reference is to the logged-in user's own record, so changing AccessType below takes effect
  // for the next window without a new log-in.
  core::UserRecord& user = testing_support::LogInUserWith({{2, 'B'}});  // the suppliers
  EXPECT_TRUE(ShowPersonalPriceList(clients, clients->PE, true));
  EXPECT_FALSE(dialog.readOnly);
  EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'|').toStdString();
  user.AccessType[0] = QChar('N');  // the clients: looked at only
  // Cleared so that a caption found afterwards proves the window ran again.
  dialog.caption.clear();
  EXPECT_FALSE(ShowPersonalPriceList(clients, clients->PE, true));
  EXPECT_FALSE(dialog.caption.isEmpty()) << "shown";
  EXPECT_TRUE(dialog.readOnly);
  LoadCustomerPriceList(clients->PE->CodiceInt, true);
  EXPECT_EQ(CustomerPrices().Entries.size(), 1) << "the list as the free user kept it";
  InstallPersonalPriceListDialog(nullptr);
}

}  // namespace

namespace {

using namespace masters;

TEST_F(PersonalPriceListTest, CommittedCellsBringTheirArticleAndTakeTheirFormats) {
  PersonalPriceList().PriceListShown = 2;
  PersonalPriceRow typed = Row(QStringLiteral("  COLLA-PU "), QString());
  // Committing a code trims it and, as the row has no description yet, fetches the article's
  // description, price and cost. The list shown is 2, so the price is 11,50 and not the 12,90 of
  // list 1.
  CommitPersonalPriceCell(typed, kPpCode, false, QString());
  EXPECT_EQ(typed[kPpCode], QStringLiteral("COLLA-PU"));
  EXPECT_EQ(typed[kPpDescription], QStringLiteral("Colla poliuretanica 750 ml"));
  EXPECT_EQ(typed[kPpPrice], QStringLiteral("11,50"));  // price 2 of the list shown
  EXPECT_EQ(typed[kPpCost], QStringLiteral("6,20"));

  PersonalPriceRow plus = Row(QStringLiteral("+"), QString());
  // A cell holding just "+" takes the text passed last, here TASS-8, and is then looked up like a
  // typed code.
  CommitPersonalPriceCell(plus, kPpCode, true, QStringLiteral("TASS-8"));
  EXPECT_EQ(plus[kPpDescription], QStringLiteral("Tassello nylon 8 mm"));

  PersonalPriceRow edited = typed;
  edited[kPpPrice] = QStringLiteral(" 12,5");
  // The last argument counts only for a "+": the typed 12,5 is kept and formatted as 12,50, and
  // 9,00 is not used. A new price also recomputes the markup.
  CommitPersonalPriceCell(edited, kPpPrice, true, QStringLiteral("9,00"));
  EXPECT_EQ(edited[kPpPrice], QStringLiteral("12,50"));
  EXPECT_EQ(edited[kPpMarkup], QStringLiteral("101,6 %"));  // (12,50 - 6,20) / 6,20
  edited[kPpPrice] = QStringLiteral("+");
  // The plus now brings in 6,20, equal to the cost, so the markup is (6,20 - 6,20) / 6,20 = 0.
  CommitPersonalPriceCell(edited, kPpPrice, true, QStringLiteral("6,20"));
  EXPECT_EQ(edited[kPpMarkup], QStringLiteral("0,0 %"));
  edited[kPpDate] = QStringLiteral("1/2/2026");
  CommitPersonalPriceCell(edited, kPpDate, false, QString());
  EXPECT_EQ(edited[kPpDate], QStringLiteral("01/02/2026"));

  PersonalPriceRow described = Row(QStringLiteral("VITE-M6"), QStringLiteral("1"));
  described[kPpDescription] = QStringLiteral("Altra descrizione");
  CommitPersonalPriceCell(described, kPpCode, false, QString());  // a description there: no look-up
  EXPECT_EQ(described[kPpDescription], QStringLiteral("Altra descrizione"));
}

TEST_F(PersonalPriceListTest, EnterGoesFromTheCodeToThePriceAndFromTheLastColumnToTheNextRow) {
  struct Case {
    int row, column, nextRow, nextColumn;
  };
  // Enter passes over the description on the way from code to price. After the markup, the last
  // column, it goes to the code of the next row: row 2 becomes row 3. The function is passed no
  // row count, so a caller has to see to it that such a row exists.
  const Case cases[] = {{0, kPpCode, 0, kPpPrice},
                        {0, kPpDescription, 0, kPpPrice},
                        {2, kPpPrice, 2, kPpDiscount},
                        {2, kPpCost, 2, kPpMarkup},
                        {2, kPpMarkup, 3, kPpCode}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    int row = c.row, column = c.column;
    NextPersonalPriceCell(row, column);
    EXPECT_EQ(row, c.nextRow);
    EXPECT_EQ(column, c.nextColumn);
  }
}

TEST_F(PersonalPriceListTest, ColumnFormatsAndCellColours) {
  const core::SystemDataState& sd = core::SystemData();
  EXPECT_EQ(PersonalPriceColumnFormat(kPpPrice), sd.SalePriceFormat);
  EXPECT_EQ(PersonalPriceColumnFormat(kPpDiscount), sd.PercentPlusFormat);
  EXPECT_EQ(PersonalPriceColumnFormat(kPpCost), sd.PurchaseCostFormat);
  EXPECT_EQ(PersonalPriceColumnFormat(kPpMarkup), 0);
  EXPECT_TRUE(PersonalPriceTextColumns().contains(kPpCode));
  EXPECT_FALSE(PersonalPriceTextColumns().contains(kPpPrice));

  // Row 0 is white and row 1 takes the grid colour; in row 1 the price column is a darker shade of
  // it.
  EXPECT_EQ(PersonalPriceCellColours(0, kPpCode, {}).background, 0x00FFFFFF);
  EXPECT_EQ(PersonalPriceCellColours(1, kPpCode, {}).background, sd.SalesGridColor);
  EXPECT_EQ(PersonalPriceCellColours(1, kPpPrice, {}).background, DarkerWindowsColour(sd.SalesGridColor));
  // Each channel loses 0x18, so 0xFF becomes 0xE7. In the next check 0x10, 0x05 and 0x08 are all
  // below 0x18, and each stops at 0 without borrowing from its neighbour.
  EXPECT_EQ(DarkerWindowsColour(0x00FFFFFF), 0x00E7E7E7);
  EXPECT_EQ(DarkerWindowsColour(0x00100508), 0x00000000);  // no channel below zero
  struct Case {
    int column;
    const char* text;
    int colour;
  };
  // Colours are in Windows order, blue-green-red: 0x00800000 is dark blue and 0x000000FF is red.
  // The sign of the markup picks green or red, and the blank before -3,0 must not hide the minus.
  const Case cases[] = {{kPpCode, "", 0x00800000},
                        {kPpDescription, "", 0x00800000},
                        {kPpPrice, "", 0x00000080},
                        {kPpDiscount, "", 0x000000FF},
                        {kPpMarkup, "12,0 %", 0x00008000},
                        {kPpMarkup, " -3,0 %", 0x000000FF},
                        {kPpDate, "", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(PersonalPriceCellColours(3, c.column, QString::fromUtf8(c.text)).text, c.colour) << c.column;
}

}  // namespace
