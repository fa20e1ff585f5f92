// Pictures of the price windows filled with a hardware shop's data, and what their buttons do.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "core/custom_parameters.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "masters/analysis_categories.h"
#include "masters/customer_price_list.h"
#include "masters/forms/category_price_list_form.h"
#include "masters/forms/personal_price_list_form.h"
#include "masters/forms/price_list_choice_form.h"
#include "masters/forms/price_table_form.h"
#include "masters/forms/table_form_widgets.h"
#include "price_fixture.h"
#include "storage/field_access.h"
#include "support/form_shots.h"
#include "support/logged_user.h"

namespace {

using namespace masters;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

// Adds nothing to its base; the suite gets its own name while the set-up comes from PriceTest. The
// settings and lists that the tests fill are shared objects reached through functions such as
// core::SystemData(), so each test sets the values it relies on before it opens a form.
class PricesShotsTest : public masters_testing::PriceTest {};

TEST_F(PricesShotsTest, PriceTableEditor) {
  core::SystemData().SingleQtyPriceTablePerArticle = false;
  PriceTable t;
  SetDefaultPriceTableRecord(t, QStringLiteral("Viti inox A2 a scaglioni"));
  // Seven columns by two rows: column 0 keeps the headings, row 0 the quantities and row 1 the
  // prices. The table takes (column, row), the grid of the form (row, column), so cell(3, 1) here
  // is item(1, 3) there.
  t.resize(7, 2);
  WritePriceTableHeadings(t);
  const QStringList q = {"1", "10", "50", "100", "500", "1.000"}, p = {"0,25", "0,22", "0,19", "0,16", "0,13", "0,11"};
  // The shift by one leaves the heading column alone: c = 3 puts quantity 100 and price 0,16 in
  // column 4.
  for (int c = 0; c < 6; ++c) {
    t.setCell(c + 1, 0, q[c]);
    t.setCell(c + 1, 1, p[c]);
  }
  // The form is given only the number 17, so the table must be on disk under that number before
  // Prepare.
  ASSERT_TRUE(SavePriceTable(PriceTableFileName(17), t));
  TFormTabPrz form;
  form.Prepare({.tableNumber = 17,
                .articleDescription = QStringLiteral("Vite testa esagonale M6x30"),
                .mode = PriceTableMode::ChooseForArticle});
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Tabella Prezzi x Quantità dell'articolo : Vite testa esagonale M6x30"));
  EXPECT_FALSE(form.Button_si->isHidden());
  EXPECT_TRUE(form.PageControl1->isHidden());
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormTabPrz")));
  EXPECT_EQ(CutTexts(form), "");
  // Until this click the editing pages are hidden. Afterwards the prices can be typed, while the
  // quantities wait for CheckBox2.
  form.Button_ModClick();
  EXPECT_FALSE(form.PageControl1->isHidden());
  EXPECT_FALSE(form.JvSg_TabPrz->item(0, 2)->flags() & Qt::ItemIsEditable);  // thresholds fixed
  EXPECT_TRUE(form.JvSg_TabPrz->item(1, 2)->flags() & Qt::ItemIsEditable);
  form.CheckBox2->setChecked(true);
  EXPECT_TRUE(form.JvSg_TabPrz->item(0, 2)->flags() & Qt::ItemIsEditable);
  // Unlocking the quantities does not unlock the heading in column 0 of the same row.
  EXPECT_FALSE(form.JvSg_TabPrz->item(0, 0)->flags() & Qt::ItemIsEditable);
  // Three prices for six columns: they fill columns 1 to 3 from the left, and column 4 keeps its
  // 0,16.
  form.Memo1->setPlainText(QStringLiteral("0,24\t0,21\t0,18"));
  form.ImportClick(false);
  EXPECT_EQ(TableCellText(*form.JvSg_TabPrz, 1, 3), QStringLiteral("0,18"));
  EXPECT_EQ(TableCellText(*form.JvSg_TabPrz, 1, 4), QStringLiteral("0,16"));
  form.JvSg_TabPrz->setCurrentCell(1, 3);  // its threshold and heading stand out
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormTabPrz_modifica")));
  EXPECT_EQ(CutTexts(form), "");
  // Table 21, which has no file yet, shows the default quantities; its prices imported, "Seleziona".
  form.SpinEdit1->setValue(21);
  EXPECT_EQ(form.JvSg_TabPrz->columnCount(), 12);
  // Memo1 still holds the three prices set earlier, so the same text now goes into table 21.
  form.ImportClick(false);
  form.Button_siClick();
  EXPECT_EQ(form.Result().tableNumber, 21);
  EXPECT_TRUE(form.Result().selected);
  PriceTable saved;
  // Reading into a fresh table proves that "Seleziona" wrote the file, not just the form's own
  // copy; the third imported price is back in column 3.
  ASSERT_TRUE(LoadPriceTable(PriceTableFileName(21), QString(), saved));
  EXPECT_EQ(saved.cell(3, 1), QStringLiteral("0,18"));
}

TEST_F(PricesShotsTest, CategoryPriceList) {
  const char* names[] = {"Ferramenta",   "Elettroutensili", "Chimici", "Antinfortunistica",
                         "Giardinaggio", "Idraulica",       "Vernici", "Utensili manuali"};
  // Categories count from 1, so names[0] goes to item 1 and item 0 is left as it was.
  for (int i = 0; i < 8; ++i)
    Categories().CategoryTableItems[kMerchandiseCategoryList][std::size_t(i + 1)] = QString::fromUtf8(names[i]);
  core::SystemData().PriceListsByCategory = true;
  // Loading comes before the assignments, so that the entries set below are those the form finds
  // for client 5. Categories 1, 3 and 7 get price lists 2, 4 and 7.
  LoadCategoryPriceList(5);
  CategoryPriceLists().Entries[1] = 2;
  CategoryPriceLists().Entries[3] = 4;
  CategoryPriceLists().Entries[7] = 7;
  TFormLixCat form;
  form.Prepare({.clientCode = 5, .clientName = QStringLiteral("Ferramenta Rossi S.n.c. - Bergamo")});
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormLixCat")));
  EXPECT_EQ(CutTexts(form), "");
  // Grid rows count from 0 and categories from 1: row 4 is category 5, and column 2 holds its
  // price list.
  SetTableCellText(*form.StringGrid1, 4, 2, QStringLiteral("5"));
  form.BitBtn1Click();
  EXPECT_EQ(GetCategoryPriceList(5, 5), 5);
  // Category 7 was not touched in the grid, so confirming one changed row must keep the others.
  EXPECT_EQ(GetCategoryPriceList(5, 7), 7);
}

// A user who may only look at the clients sees a client's prices by category and changes none.
TEST_F(PricesShotsTest, AReadOnlyUserChangesNoCategoryPrice) {
  testing_support::LogInUserWith({{1, 'N'}});
  TFormLixCat form;
  form.Prepare({.clientCode = 5, .clientName = QStringLiteral("Ferramenta Rossi S.n.c. - Bergamo")});
  EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" (sola lettura)")));
  EXPECT_FALSE(form.BitBtn1->isEnabled());
  // Qt's edit triggers stop the user from opening a cell, not code from setting its text, so the
  // test looks at the setting instead of trying to write.
  EXPECT_EQ(form.StringGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(PricesShotsTest, PriceListChoiceInBothModes) {
  // Each price list takes two lines, code then name. The codes need not follow one another: the
  // fourth is 12, which tells a code from a row position further down.
  writeFile(QStringLiteral("Listino.tab"),
            "1\r\nPubblico\r\n2\r\nRivenditori\r\n3\r\nIngrosso\r\n12\r\nPromozione primavera\r\n");
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale"), QStringLiteral("Listino")}, {30, 4}, 4);
  // The record must fill the widths of the schema: the name is padded to 30 characters and the
  // price list "2" to 4.
  WriteRecords(QStringLiteral("CLIENTI"), 4,
               {{QStringLiteral("Ferramenta Rossi").leftJustified(30) + QStringLiteral("2   "), 1, false}});
  storage::PArchivio clients = storage::ClientsArchive();
  ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
  const int field = storage::GetPredefinedFieldNumber(clients, 21);
  // The number is used as an index just below, so a wrong one has to end the test here.
  ASSERT_EQ(field, 2);
  // Ties the client's field to the table written above as Listino.tab; the two names must agree.
  clients->DatiCampi[std::size_t(field)].NFTAB = QStringLiteral("Listino");
  const QStringList names = {"Pubblico", "Rivenditori", "Ingrosso", "Installatori", "Dipendenti", "", "", "", "", ""};
  SetPriceListNames(names);
  // With this setting off the form offers one radio button for each named price list; the last
  // block turns it on to get the grid.
  core::Customisation().PriceListChoiceByTable = false;
  TFormListSc form;
  form.Prepare({.choice = 3, .offerReprice = true, .bandMode = false, .clients = true});
  // Buttons count from 0, so choice 3 is Buttons[2]. Buttons[8] would be the ninth price list,
  // whose name is empty, and is therefore hidden.
  EXPECT_TRUE(form.Buttons[2]->isChecked());
  EXPECT_TRUE(form.Buttons[8]->isHidden());
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormListSc")));
  EXPECT_EQ(CutTexts(form), "");
  TFormListSc bands;
  bands.Prepare({.choice = -1, .bandMode = true});
  EXPECT_EQ(bands.windowTitle(), QStringLiteral("Scelta Fascia di sconto da Applicare"));
  // A choice of -1 in band mode lands on the eleventh button, after the ten numbered ones.
  EXPECT_TRUE(bands.Buttons[10]->isChecked());
  EXPECT_TRUE(bands.CheckBox1->isHidden());
  ASSERT_TRUE(SaveFormShot(bands, QStringLiteral("TFormListSc_fasce")));
  EXPECT_EQ(CutTexts(bands), "");
  {
    TFormListSc table;
    // Set after the form is built but before Prepare, which is early enough for the grid to be
    // used.
    core::Customisation().PriceListChoiceByTable = true;
    table.Prepare({.choice = 1, .clients = true});
    EXPECT_EQ(TableCellText(*table.StringGrid1, 3, 1), QStringLiteral("Promozione primavera"));
    // The four rows of Listino.tab come first, with ten more after them.
    EXPECT_EQ(table.StringGrid1->rowCount(), 4 + 10);
    table.StringGrid1->setCurrentCell(3, 0);
    table.Button_OKClick();
    // The answer carries the code in the chosen row, 12, and not the row number 3.
    EXPECT_EQ(ApplyPriceListChoiceAnswer(table.Answer(), 1), 12);
    ASSERT_TRUE(SaveFormShot(table, QStringLiteral("TFormListSc_tabella")));
  }
}

TEST_F(PricesShotsTest, PersonalPriceList) {
  writeShopArticles();
  // The customer's prices are a shared list, so it is emptied to make the counts and positions
  // below depend on these four entries alone.
  ClearCustomerPriceList();
  struct Row {
    const char* code;
    double price;
    double d1;
    int d2;
    int day;
  };
  for (const Row& r : {Row{"VITE-M6", 0.21, 5, 0, 14}, Row{"COLLA-PU", 11.20, 10, 5, 2},
                       Row{"GUANTI-L", 7.60, 0, 0, 28}, Row{"TRAP-18V", 169, 3, 0, 9}}) {
    CustomerPriceEntry e;
    // Gives the fields not set below a defined value before the entry is appended.
    InitCustomerPriceEntry(e);
    e.code = QString::fromLatin1(r.code);
    e.price = r.price;
    e.discount1 = r.d1;
    e.discount2 = r.d2;
    e.day = r.day;
    e.month = 11;
    CustomerPrices().Entries.append(e);
  }
  PersonalPriceListRequest request;
  request.caption = QStringLiteral("Listino Personalizzato di: Ferramenta Rossi S.n.c. Bergamo");
  // The form works on rows copied out of the shared list; PersonalPriceRowsToList later takes the
  // answer's rows back into it.
  request.rows = PersonalPriceRowsFromList();
  PersonalPriceList().PriceListShown = 2;
  TFormLiPers form;
  form.Prepare(request);
  form.StringGrid1->setCurrentCell(1, 3);
  // Rows count from 0, so row 1 is COLLA-PU. The label shows the article's own price, 12,90,
  // beside the customer's 11,20 in the row.
  form.ShowRowArticle(1);
  EXPECT_TRUE(form.Label_Prezzi->text().contains(QStringLiteral("Prezzo 1: 12,90")));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormLiPers")));
  EXPECT_EQ(CutTexts(form), "");
  // Row 4 is the first one after the four entries, so this adds a fifth article.
  SetTableCellText(*form.StringGrid1, 4, kPpCode, QStringLiteral("TASS-8"));  // a typed code brings its article
  EXPECT_EQ(TableCellText(*form.StringGrid1, 4, kPpDescription), QStringLiteral("Tassello nylon 8 mm"));
  EXPECT_EQ(TableCellText(*form.StringGrid1, 4, kPpPrice), QStringLiteral("0,10"));
  SetTableCellText(*form.StringGrid1, 4, kPpPrice, QStringLiteral("0,08"));
  // The markup follows the price typed in the row, with no further call.
  EXPECT_EQ(TableCellText(*form.StringGrid1, 4, kPpMarkup), QStringLiteral("100,0 %"));
  // The delete button works on the current row, so the selection must be moved to COLLA-PU first.
  form.StringGrid1->setCurrentCell(1, 1);
  form.Button_CancellaClick();
  form.Button_OKClick();
  const PersonalPriceListAnswer answer = form.Answer();
  EXPECT_TRUE(answer.saved);
  PersonalPriceRowsToList(answer.rows);
  // Four entries plus TASS-8 less COLLA-PU leaves four. GUANTI-L moves up from position 2 to 1,
  // and the assertion guards that index.
  ASSERT_EQ(CustomerPrices().Entries.size(), 4);
  EXPECT_EQ(CustomerPrices().Entries[1].code, QStringLiteral("GUANTI-L"));
}

}  // namespace
