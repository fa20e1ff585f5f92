// The retail sale screen: opening and suspending through ShowRetailSale, the grid in the
// layout's order, cells typed, and its picture.
#include "retail/forms/retail_sale_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <optional>

#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/forms/grid_controls.h"
#include "core/forms/typed_date_edit.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/packed_date_calendar.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_parameters_state.h"
#include "documents/line_pricing.h"
#include "entry/assign_total_dialog.h"
#include "entry/document_analysis.h"
#include "masters/analysis_categories.h"
#include "retail/loyalty_points.h"
#include "retail/retail_parameters.h"
#include "retail/retail_parameters_editing.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_outputs.h"
#include "retail/retail_sale_screen.h"
#include "retail/retail_services.h"
#include "retail/sale_line_pricing.h"
#include "retail/sale_screen_typing.h"
#include "retail/screen_fit.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"
#include "support/date_field_typing.h"
#include "support/form_shots.h"
#include "support/full_disk.h"
#include "support/layout_archive.h"
#include "support/search_box_keys.h"
#include "support/typed_grid_cells.h"
#include "warehouse/warehouse_movement.h"

namespace {

using retail::RetailSale;
using retail::SaleRow;

class RetailSaleFormTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    core::WorkingFolders().ServerFolder = core::MakeDataRelativeFolder(dataFolder());  // the operators' work files
    retail::RetailSale() = retail::RetailSaleState{};
    retail::RetailParams() = retail::RetailParameters{};
    core::SystemDataState& s = core::SystemData();
    s.AmountFormat = 12;
    s.SalePriceFormat = 12;
    s.QuantityFormat = 14;
    // The articles and clients the screen reads as it opens, empty as a new company's are.
    const testing_support::LayoutField articles[] = {{"Codice Articolo", 10}, {"Descrizione", 30}};
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), articles, {}, 7, storage::AArticoli78);
    const testing_support::LayoutField clients[] = {{"Ragione Sociale", 30}, {"Codice Fiscale", 16}};
    testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), clients, {}, 7, storage::AClienti7);
  }
  void TearDown() override {
    retail::InstallRetailSaleWindow(nullptr);
    FormsTest::TearDown();
  }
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
};

// The screen as a test plays it: rows typed on first opening, then "Sospendi".
class SuspendingWindow : public retail::RetailSaleWindow {
 public:
  void run() override {
    ++runs;
    seen = RetailSale().grid.count();
    if (RetailSale().grid.count() == 0) {
      RetailSale().grid.rows << SaleRow{};
      RetailSale().grid.row(1)[retail::kSaleCode] = QStringLiteral("A1");
      RetailSale().grid.row(1)[retail::kSaleDescription] = QStringLiteral("Camicia");
      RetailSale().suspended = true;  // closing asks nothing: no answer is queued
    }
  }
  int runs = 0;
  int seen = 0;
};

TEST_F(RetailSaleFormTest, SuspendedSaleComesBackToItsOperatorOnly) {
  SuspendingWindow window;
  retail::InstallRetailSaleWindow(&window);
  retail::ShowRetailSale(1, 0, 0, 3);
  EXPECT_EQ(window.runs, 1);
  retail::ShowRetailSale(1, 0, 0, 4);  // another operator: an empty sale, which it suspends in turn
  EXPECT_EQ(window.seen, 0);
  retail::ShowRetailSale(1, 0, 0, 3);
  EXPECT_EQ(window.seen, 1);
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleCode], QStringLiteral("A1"));
}

// "Sospendi" on a full disk: the suspended sale cannot be written, so the screen opens again
// on the same rows; with room again, "Sospendi" keeps them for the next opening.
class SuspendingOnAFullDisk : public retail::RetailSaleWindow {
 public:
  void run() override {
    ++runs;
    seen = retail::UsedSaleRows(RetailSale().grid);
    if (runs == 1) {
      for (int i = 1; i <= 20; ++i) {
        SaleRow row;
        row[retail::kSaleDescription] = QStringLiteral("Vite a legno 4x%1").arg(i * 5);
        RetailSale().grid.rows << row;
      }
      full.emplace(2000);  // the disk fills while the screen is open
    } else {
      full.reset();
    }
    RetailSale().suspended = true;
  }
  int runs = 0;
  int seen = 0;
  std::optional<testing_support::FullDisk> full;
};

TEST_F(RetailSaleFormTest, ASuspensionThatCannotBeWrittenKeepsTheSaleOnTheScreen) {
  SuspendingOnAFullDisk window;
  retail::InstallRetailSaleWindow(&window);
  retail::ShowRetailSale(1, 0, 0, 3);
  EXPECT_EQ(window.runs, 2);
  EXPECT_EQ(window.seen, 20);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().startsWith(QStringLiteral("Errore: Impossibile scrivere il file ")));
  SuspendingWindow next;
  retail::InstallRetailSaleWindow(&next);
  retail::ShowRetailSale(1, 0, 0, 3);
  EXPECT_EQ(next.seen, 20);
}

// The screen changes the "Totale" posting line.
class PostingLineWindow : public retail::RetailSaleWindow {
 public:
  void run() override {
    seen = RetailSale().postingLines[0];
    RetailSale().postingLines[2] = {true, 4, QStringLiteral("EV200")};
  }
  retail::SalePostingLine seen;
};

TEST_F(RetailSaleFormTest, PostingLinesComeFromAndGoBackToTheRetailPostingText) {
  core::Customisation().RetailSaleCashBook = QStringLiteral("S|1|EIC01|N|||N|||N|||");
  PostingLineWindow window;
  retail::InstallRetailSaleWindow(&window);
  retail::ShowRetailSale(1, 0, 0, 0);
  EXPECT_TRUE(window.seen.checked);
  EXPECT_EQ(window.seen.account, 1);
  EXPECT_EQ(window.seen.code, QStringLiteral("EIC01"));
  EXPECT_EQ(core::Customisation().RetailSaleCashBook, QStringLiteral("S|01|EIC01|N|||S|04|EV200|N|||"));
}

// The screen records the sale date it opens with; the clock passes midnight while it is open; the
// cashier types the next date of the list into the date field (an invalid one: the field left as
// it is) and the sale is read from the screen with the date it is made on.
class DatedSaleWindow : public retail::RetailSaleWindow {
 public:
  void run() override {
    shown << RetailSale().saleDate;
    core::AdvanceClock(2 * 60 * 1000);
    retail::TakeShownSaleDate(typed.value(shown.size() - 1, RetailSale().saleDate));
    made << RetailSale().saleDate;
  }
  QList<QDate> shown, made;
  QList<QDate> typed;
};

// A sale is dated the day it is made, the screen left open or not: each sale starts at 23:59 and
// is made at 00:01; a date the cashier typed is that sale's only, the next one is of its own day.
TEST_F(RetailSaleFormTest, EachSaleIsOfItsDayUnlessTheCashierTypedItsDate) {
  DatedSaleWindow window;
  window.typed = {QDate(), QDate(), QDate(2026, 12, 10), QDate(), QDate(2026, 12, 18), QDate()};
  retail::InstallRetailSaleWindow(&window);
  core::SetFixedClock(QDateTime(QDate(2026, 12, 13), QTime(23, 59)));
  for (int sale = 0; sale < window.typed.size(); ++sale) {
    retail::ShowRetailSale(1, 0, 0, 0);
    core::AdvanceClock((24 * 60 - 2) * 60 * 1000);
  }
  EXPECT_EQ(window.shown, (QList<QDate>{QDate(2026, 12, 13), QDate(2026, 12, 14), QDate(2026, 12, 15),
                                        QDate(2026, 12, 16), QDate(2026, 12, 17), QDate(2026, 12, 18)}));
  EXPECT_EQ(window.made, (QList<QDate>{QDate(2026, 12, 14), QDate(2026, 12, 15), QDate(2026, 12, 10),
                                       QDate(2026, 12, 17), QDate(2026, 12, 18), QDate(2026, 12, 19)}));
  // A working date the user fixed is the sale's.
  core::ReferenceDateState& reference = core::ReferenceDateGlobals();
  reference.UsePcDate = false;  // the test is about the working date chosen by the user
  reference.FixedWorkingDate = core::DateTimeFromDate(QDate(2026, 11, 30));
  core::LoadReferenceDate();
  window.shown.clear();
  window.made.clear();
  window.typed.clear();
  retail::ShowRetailSale(1, 0, 0, 0);
  EXPECT_EQ(window.shown, QList<QDate>{QDate(2026, 11, 30)});
  EXPECT_EQ(window.made, QList<QDate>{QDate(2026, 11, 30)});
}

TEST_F(RetailSaleFormTest, ScreenFollowsTheLayoutAndTheTypedCells) {
  retail::RetailParams().CustomColumnOrder = true;
  retail::RetailParams().ColumnOrder = QStringLiteral("BA");
  RetailSale().grid.rows << Row(QStringLiteral("CAM-01"), QStringLiteral("Camicia di lino bianca"), QStringLiteral("2"),
                                QStringLiteral("29,90"))
                         << Row(QStringLiteral("PAN-07"), QStringLiteral("Pantaloni chino blu"), QStringLiteral("1"),
                                QStringLiteral("49,00"))
                         << Row(QStringLiteral("CIN-02"), QStringLiteral("Cintura in pelle"), QString(),
                                QStringLiteral("19,50"));
  RetailSale().reference = QStringLiteral("Vendita al Dettaglio");
  retail::TFormVenDet form;
  form.showSale();
  // Column 1 is the key column of a new installation: its title is marked.
  EXPECT_EQ(form.Grid->horizontalHeaderItem(1)->text(), QStringLiteral("*Descrizione"));
  EXPECT_EQ(form.Grid->horizontalHeaderItem(2)->text(), QStringLiteral("Codice"));
  EXPECT_EQ(form.Grid->item(0, 1)->text(), QStringLiteral("Camicia di lino bianca"));
  form.Grid->item(2, 3)->setText(QStringLiteral("+"));  // quantity of row 3
  EXPECT_EQ(RetailSale().grid.row(3)[retail::kSaleQuantity], QStringLiteral("1"));
  EXPECT_EQ(RetailSale().grid.row(3)[retail::kSaleAmount], QStringLiteral("19,50"));
  EXPECT_EQ(form.LabelTotale->text(), QStringLiteral("156,53"));
  form.CheckReso->setChecked(true);
  EXPECT_FALSE(form.LabelReso->isHidden());
  EXPECT_EQ(form.LabelTotale->text(), QStringLiteral("-156,53"));
  form.CheckReso->setChecked(false);
  // Enter moves right up to the key column, then to the next row
  retail::RetailParams().TypeUpToColumn = 3;
  auto enter = [&form] {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(form.Grid, &key);
  };
  form.Grid->setCurrentCell(0, 1);
  enter();
  EXPECT_EQ(form.Grid->currentColumn(), 2);
  form.Grid->setCurrentCell(0, 3);
  enter();
  EXPECT_EQ(form.Grid->currentRow(), 1);
  EXPECT_EQ(form.Grid->currentColumn(), 1);
  EXPECT_EQ(form.ButtonListino->text(), QStringLiteral("1"));
  // the keypad: the first key replaces the cell, the next ones append
  auto press = [&form](const QString& caption) {
    for (QPushButton* b : form.findChildren<QPushButton*>())
      if (b->text() == caption) return b->click();
  };
  form.Grid->setCurrentCell(1, 3);  // quantity of row 2
  press(QStringLiteral("3"));
  press(QStringLiteral("0"));
  EXPECT_EQ(RetailSale().grid.row(2)[retail::kSaleQuantity], QStringLiteral("30"));
  EXPECT_EQ(core::TextToFloatDef0(RetailSale().grid.row(2)[retail::kSaleAmount], 12), 1470);
  press(QStringLiteral("Cancella l’ultimo carattere"));
  EXPECT_EQ(RetailSale().grid.row(2)[retail::kSaleQuantity], QStringLiteral("3"));
  // The sale's date reads as every date of the program does.
  const QList<core::TypedDateEdit*> dates = form.findChildren<core::TypedDateEdit*>();
  ASSERT_EQ(dates.size(), 1);
  EXPECT_EQ(dates[0]->dateText(), dates[0]->date().toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormVenDet")));
}

// A discount above 100 % would turn the line negative: "1234,5" is refused once and the cell
// keeps its discount; a chain of discounts within 100 is taken.
TEST_F(RetailSaleFormTest, ADiscountAbove100IsRefusedAndTheCellKeepsItsDiscount) {
  RetailSale().grid.rows << Row(QStringLiteral("CAM-01"), QStringLiteral("Camicia di lino bianca"), QStringLiteral("2"),
                                QStringLiteral("29,90"));
  retail::TFormVenDet form;
  form.showSale();
  int discount = -1;
  for (int c = 0; c < form.Grid->columnCount(); ++c)
    if (form.Grid->horizontalHeaderItem(c) && form.Grid->horizontalHeaderItem(c)->text().endsWith(QLatin1String("%Sc")))
      discount = c;
  ASSERT_GE(discount, 0);
  form.Grid->item(0, discount)->setText(QStringLiteral("10"));
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleDiscount], QStringLiteral("10"));
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleAmount], QStringLiteral("53,82"));
  form.Grid->item(0, discount)->setText(QStringLiteral("1234,5"));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(
      port.messageTexts()[0].contains(QStringLiteral("Sconto \"1234,5\" errato: uno sconto non può superare il 100%")))
      << port.messageTexts()[0].toStdString();
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleDiscount], QStringLiteral("10"));
  EXPECT_EQ(form.Grid->item(0, discount)->text(), QStringLiteral("10"));
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleAmount], QStringLiteral("53,82"));
  form.Grid->item(0, discount)->setText(QStringLiteral("10+5"));
  EXPECT_EQ(port.messageTexts().size(), 1);
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleAmount], QStringLiteral("51,13"));
}

// The sale screen's grid in the shared typed-cell check: a cell typed and left with Invio in its
// editor, the box its rules show closed with Invio or with a click and shown only once the editor
// is closed, as on the other grids; the screen stays at work, Enter goes where the screen's Enter
// goes, and Qt never writes the cell twice.
TEST_F(RetailSaleFormTest, ACellTypedAndLeftWithInvioShowsItsBoxOnceItsEditorIsClosed) {
  const auto screen = [] {
    RetailSale() = retail::RetailSaleState{};
    SaleRow shirt = Row(QStringLiteral("CAM-01"), QStringLiteral("Camicia di lino bianca"), QStringLiteral("2"),
                        QStringLiteral("29,90"));
    shirt[retail::kSaleDiscount] = QStringLiteral("10");
    retail::RecalcSaleRow(shirt);
    RetailSale().grid.rows << shirt;
    auto form = std::make_shared<retail::TFormVenDet>();
    form->showSale();
    return testing_support::TypedCellWindow{form, form->Grid};
  };
  const retail::RetailParameters& p = retail::RetailParams();
  const auto column = [&p](int field) { return retail::SaleColumnOfField(field, p.CustomColumnOrder, p.ColumnOrder); };
  const int discount = column(retail::kSaleDiscount), quantity = column(retail::kSaleQuantity),
            price = column(retail::kSalePrice);
  testing_support::TypeEachCellCase(
      {
          // name, window, cell typed, keys, boxes, where Enter goes, the cell written
          {"a discount above 100", screen, 0, discount, QStringLiteral("1234,5"),
           QStringLiteral("Sconto \"1234,5\" errato: uno sconto non può superare il 100%"), 1, 1, QStringLiteral("10")},
          {"a discount term that is no number", screen, 0, discount, QStringLiteral("5+abc"),
           QStringLiteral("Camicia di lino bianca ha lo sconto errato"), 1, 1, QStringLiteral("10")},
          // One box for one typing: the cell keeps its quantity, so the row recalculated finds no other.
          {"a quantity that is no number", screen, 0, quantity, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)"), 1, 1, QStringLiteral("2")},
          {"a price that is no number", screen, 0, price, QStringLiteral("dieci"),
           QStringLiteral("Valore numerico errato (dieci)"), 1, 1, QStringLiteral("29,90")},
          // An expression that leaves out an operand reads no number: never a quantity of 0.
          {"a quantity that reads no number", screen, 0, quantity, QStringLiteral("x1"),
           QStringLiteral("Valore numerico errato (x1)"), 1, 1, QStringLiteral("2")},
      },
      port);
}

// A sale of two rows: CAM-01 in the articles archive, PAN-07 not.
void SellAShirtAndTrousers(const QString& folder) {
  QDir().mkpath(folder + QStringLiteral("Sys"));
  core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(folder);
  core::WorkingFolders().SysFolder = folder + QStringLiteral("Sys/");
  const testing_support::LayoutField fields[] = {{"Codice Articolo", 10},  {"Descrizione", 30},
                                                 {"IVA", 5, 14},           {"Prezzo 1", 10, 12},
                                                 {"Scorta Minima", 6, 14}, {"Quantità Attuale", 6, 14},
                                                 {"Fornitori", 60},        {"Costo Ultimo", 10, 12},
                                                 {"Ricarico %", 6, 14},    {"Prezzo Medio Vendita", 10, 12}};
  testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields,
                                      {{"CAM-01", "Camicia di lino bianca", "22", "29,90", "2", "12",
                                        "Tessitura Rossi Spa, Lanificio Bianchi", "11,20", "80", "28,50"}},
                                      7, storage::AArticoli78, 0);
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  auto row = [](const char* code, const char* description, const char* qty, const char* price) {
    SaleRow r;
    r[retail::kSaleCode] = QString::fromUtf8(code);
    r[retail::kSaleDescription] = QString::fromUtf8(description);
    r[retail::kSaleQuantity] = QString::fromUtf8(qty);
    r[retail::kSalePrice] = QString::fromUtf8(price);
    r[retail::kSaleVat] = QStringLiteral("22");
    r[retail::kSaleUnit] = QStringLiteral("pz");
    retail::RecalcSaleRow(r);
    return r;
  };
  RetailSale().grid.rows << row("CAM-01", "Camicia di lino bianca", "2", "29,90")
                         << row("PAN-07", "Pantaloni chino blu", "1", "49,00");
  RetailSale().reference = QStringLiteral("Vendita al Dettaglio");
}

TEST_F(RetailSaleFormTest, ArticleToolsFollowTheCurrentRow) {
  ASSERT_NO_FATAL_FAILURE(SellAShirtAndTrousers(dataFolder()));
  retail::TFormVenDet form;
  form.showSale();
  QStringList captions;
  for (QAction* a : form.findChildren<QAction*>()) captions << a->text();
  for (const char* command :
       {"Visualizza Articolo", "Visualizza/Modifica Anagrafica", "Visualizza Quantità Disponibile", "Catalogo Foto",
        "Scelta Magazzino Attivo", "Scelta Magazzini da Scaricare", "Riepilogo giornaliero Incassi"})
    EXPECT_TRUE(captions.contains(QString::fromUtf8(command))) << command;
  form.Grid->setCurrentCell(1, 2);
  EXPECT_EQ(form.CreateFromRowAction->text(), QStringLiteral("Crea \"PAN-07\""));
  EXPECT_TRUE(form.CreateFromRowAction->isEnabled());
  form.Grid->setCurrentCell(4, 2);
  EXPECT_FALSE(form.CreateFromRowAction->isEnabled());
  // A line's bill of materials only on a row whose article is in the archive.
  ASSERT_EQ(form.BomActions.size(), 2);
  for (const auto& [row, enabled] : {std::pair{0, true}, {1, false}, {4, false}}) {
    form.Grid->setCurrentCell(row, 2);
    for (QAction* a : form.BomActions) EXPECT_EQ(a->isEnabled(), enabled) << row << a->text().toStdString();
  }
  form.show();                      // opens on the remembered page, "Totali"
  form.Pages->setCurrentIndex(1);   // "Info"
  form.Grid->setCurrentCell(4, 2);  // a row without article: nothing to analyse, the photo stays
  EXPECT_FALSE(form.AnalysisBox->isVisibleTo(&form));
  EXPECT_TRUE(form.CheckFoto->isVisibleTo(&form));
  form.Grid->setCurrentCell(0, 2);
  EXPECT_EQ(form.AnalysisBox->title(), QStringLiteral(" Analisi Vendite "));
  EXPECT_TRUE(form.AnalysisBox->isEnabled());
  EXPECT_TRUE(form.AnalysisBox->isVisibleTo(&form));
  EXPECT_EQ(form.LabelFornitori->text(), QStringLiteral("Tessitura Rossi Spa, Lanificio Bianchi"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormVenDet_Info")));
}

// The bill-of-materials graph, as the article's own commands, is offered only on a row whose
// article is in the archive, followed by clicks and by the arrow keys alike.
TEST_F(RetailSaleFormTest, TheBillOfMaterialsGraphIsOfferedOnlyForAnArticleOfTheArchive) {
  ASSERT_NO_FATAL_FAILURE(SellAShirtAndTrousers(dataFolder()));
  retail::TFormVenDet form;
  form.showSale();
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QAction* graph = nullptr;
  for (QAction* a : form.findChildren<QAction*>())
    if (a->text() == QStringLiteral("Grafico Esplosione D.B.")) graph = a;
  ASSERT_NE(graph, nullptr);
  const int description = retail::SaleColumnOfField(retail::kSaleDescription, false, {});
  const auto click = [&](int row) {
    const QModelIndex cell = form.Grid->model()->index(row, description);
    form.Grid->scrollTo(cell);
    QTest::mouseClick(form.Grid->viewport(), Qt::LeftButton, {}, form.Grid->visualRect(cell).center());
  };
  for (const auto& [row, offered] : {std::pair{0, true}, {1, false}, {4, false}, {0, true}}) {
    click(row);
    EXPECT_EQ(graph->isEnabled(), offered) << "row " << row + 1 << " clicked";
  }
  click(4);
  for (int up = 0; up < 4; ++up) testing_support::PressWhereTheFocusIs(Qt::Key_Up);
  ASSERT_EQ(form.Grid->currentRow(), 0);
  EXPECT_TRUE(graph->isEnabled());
  testing_support::PressWhereTheFocusIs(Qt::Key_Down);
  EXPECT_FALSE(graph->isEnabled());  // PAN-07, not in the archive
  EXPECT_TRUE(form.isVisible());
}

// The cashier sees what each row leaves on the shelf: too little stock is warned of once and
// marked red, a row that goes below the minimum stock marks the minimum, a code missing from the
// archive is warned of once for its row (the warnings are on: the test is about them).
TEST_F(RetailSaleFormTest, TheCurrentRowShowsTheStockItLeavesAndWarns) {
  const testing_support::LayoutField fields[] = {
      {"Codice Articolo", 10}, {"Descrizione", 30}, {"Scorta Minima", 6, 14}, {"Quantità Attuale", 6, 14}};
  testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields, {{"CAM-01", "Camicia di lino", "2", "12"}}, 7,
                                      storage::AArticoli78, 0);
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  RetailSale().grid.rows
      << Row(QStringLiteral("CAM-01"), QStringLiteral("Camicia di lino"), QStringLiteral("13"), QStringLiteral("29,90"))
      << Row(QStringLiteral("CAM-01"), QStringLiteral("Camicia di lino"), QStringLiteral("11"), QStringLiteral("29,90"))
      << Row(QStringLiteral("PAN-07"), QStringLiteral("Pantaloni"), QStringLiteral("1"), QStringLiteral("49,00"));
  retail::TFormVenDet form;
  form.showSale();
  form.show();
  form.Grid->setCurrentCell(5, 1);
  documents::DocParams().DocWarnNegativeStock = true;
  core::SystemData().ProductionModuleOff = true;  // with production on, stock is never warned of
  documents::Pricing().LastStockWarningArticle.clear();
  port.clear();
  struct Case {
    int row;
    const char* remaining;  // nullptr: no "Restano"
    const char* minimum;
    const char* warning;  // nullptr: none
  };
  for (const Case& c :
       {Case{0, "-1 <=== ", "2 <=== ", "Quantità NON in magazzino (CAM-01 Camicia di lino)"},
        Case{1, "1", "2 <=== ", nullptr}, Case{2, nullptr, "", "L’articolo (PAN-07 Pantaloni ) non è in anagrafica"},
        Case{3, nullptr, "", nullptr}}) {
    for (int column : {1, 2}) form.Grid->setCurrentCell(c.row, column);  // along the row: no second warning
    const QStringList said = port.messageTexts();
    port.clear();
    if (c.warning) {
      ASSERT_EQ(said.size(), 1) << c.row;
      EXPECT_TRUE(said[0].contains(QString::fromUtf8(c.warning))) << said[0].toStdString();
    } else {
      EXPECT_TRUE(said.isEmpty()) << c.row << said.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(form.RemainingValue->isVisibleTo(&form), c.remaining != nullptr) << c.row;
    if (c.remaining) EXPECT_EQ(form.RemainingValue->text(), QString::fromUtf8(c.remaining)) << c.row;
    EXPECT_EQ(form.MinimumStockValue()->text(), QString::fromUtf8(c.minimum)) << c.row;
    if (c.row == 0) EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormVenDet_Restano")));
  }
}

// The counter at the screen's own size with a shop's sale: the columns the cashier reads (code,
// description, quantity, "%Sc", price, amount, VAT) whole in view, no title cut, the window
// within a small office screen with every button reachable; "Calc" only on a wide screen.
TEST_F(RetailSaleFormTest, TheCountersColumnsAreInViewAtTheScreensOwnSize) {
  const struct {
    const char *code, *description, *quantity, *price;
  } sold[] = {
      {"LAMP-9W", "Lampadina LED 9W attacco E27 luce calda", "3", "4,50"},
      {"NAST-25", "Nastro isolante nero 25 m", "2", "2,00"},
      {"CAVO-315", "Cavo elettrico FS17 3x1,5 mmq", "25", "1,20"},
      {"PRES-SCH", "Presa schuko bianca da incasso", "4", "6,90"},
      {"TRAP-180", "Trapano avvitatore a batteria 18V con valigetta", "1", "249,00"},
  };
  for (const auto& r : sold)
    RetailSale().grid.rows << Row(QString::fromUtf8(r.code), QString::fromUtf8(r.description),
                                  QString::fromUtf8(r.quantity), QString::fromUtf8(r.price));
  RetailSale().reference = QStringLiteral("Vendita al Dettaglio");
  retail::TFormVenDet form;
  form.showSale();
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormVenDet_Vendita")));
  EXPECT_EQ(retail_testing::UnreachableControls(form), "");
  // "Reso Merce" clicked: its banner over the grid keeps the window within the screen.
  form.Pages->setCurrentIndex(0);
  QTest::mouseClick(form.CheckReso, Qt::LeftButton, {}, QPoint(6, form.CheckReso->height() / 2));
  QApplication::processEvents();
  ASSERT_FALSE(form.LabelReso->isHidden());
  EXPECT_EQ(testing_support::LayoutDefects(form), "");
  QTest::mouseClick(form.CheckReso, Qt::LeftButton, {}, QPoint(6, form.CheckReso->height() / 2));
  // No article of the sale is in the archive, which keeps no photos: the " Analisi Vendite " group
  // has nothing to show and leaves its width to the pages.
  EXPECT_FALSE(form.AnalysisBox->isVisibleTo(&form));
  EXPECT_GE(form.Pages->width(), form.width() - 40) << form.Pages->width() << " of " << form.width();
  for (const int field : {retail::kSaleCode, retail::kSaleDescription, retail::kSaleQuantity, retail::kSaleDiscount,
                          retail::kSalePrice, retail::kSaleAmount, retail::kSaleVat}) {
    const int column = retail::SaleColumnOfField(field, false, QString());
    SCOPED_TRACE(form.Grid->horizontalHeaderItem(column)->text().toStdString());
    EXPECT_LE(form.Grid->columnViewportPosition(column) + form.Grid->columnWidth(column),
              form.Grid->viewport()->width());
  }
  // The screen's commands under the captions it gives them: the tool bar, and the menus.
  QStringList tools;
  for (QAction* a : form.Tools->actions()) tools << a->text();
  EXPECT_EQ(tools, (QStringList{QStringLiteral("Ricerca"), QStringLiteral("Rapida"), QStringLiteral("Cancella"),
                                QStringLiteral("Azzera"), QStringLiteral("Tab"), QStringLiteral("Calc"),
                                QStringLiteral("Stampa"), QStringLiteral("Analisi"), QStringLiteral("Costi"),
                                QStringLiteral("Etc"), QStringLiteral("D.B.")}));
  QStringList menus;
  for (QAction* a : form.findChildren<QAction*>()) menus << a->text();
  for (const char* command :
       {"&Ricerca", "Tabella delle Descrizioni", "&Calcolatrice", "Azzera tutto", "Inserisci riga", "Cancella riga",
        "&Aggiorna Magazzino", "Aggiorna ed Esci", "Stampa Scontrino", "&Esci"})
    EXPECT_TRUE(menus.contains(QString::fromUtf8(command))) << command;
  bool calcShown = false;
  for (QAction* a : form.Tools->actions())
    if (a->text() == QLatin1String("Calc")) calcShown = a->isVisible();
  EXPECT_TRUE(calcShown);                                       // 1100 pixels wide
  QResizeEvent narrow(QSize(860, form.height()), form.size());  // a screen 860 pixels wide
  QCoreApplication::sendEvent(&form, &narrow);
  EXPECT_FALSE(form.CalcTool->isVisible());
}

// The cost analysis of the sale, by its three roads ("Costi", "Analisi dei Costi", "Analisi" on
// the "Info" page): the analysis window gets the used rows titled after the screen, and a
// repricing from a list comes back into the rows; a user without purchase-cost access is offered
// none of them. The "Mag." label chooses the active warehouse as its menu item does.
TEST_F(RetailSaleFormTest, TheCostAnalysisTakesTheSaleAndGivesBackItsPrices) {
  class RepricingAnalysis : public entry::DocumentAnalysisWindow {
   public:
    bool run(const QString& caption, bool sales) override {
      titles << caption;
      forSales = sales;
      codes.clear();
      double price = 10;
      for (documents::ARTC* node = documents::Doc().CurrentDocLines; node; node = node->Pasucc) {
        codes << node->REC.CODART;
        node->REC.PRZ = price++;
      }
      return true;
    }
    QStringList titles, codes;
    bool forSales = false;
  } analysis;
  entry::InstallDocumentAnalysisWindow(&analysis);
  enum Road { kTool, kMenu, kInfoButton };
  for (const Road road : {kTool, kMenu, kInfoButton}) {
    SCOPED_TRACE(int(road));
    RetailSale().grid.rows.clear();
    RetailSale().grid.rows << Row(QStringLiteral("CAM-01"), QStringLiteral("Camicia"), QStringLiteral("2"),
                                  QStringLiteral("29,90"))
                           << SaleRow{}
                           << Row(QStringLiteral("PAN-07"), QStringLiteral("Pantaloni"), QStringLiteral("1"),
                                  QStringLiteral("49,00"));
    analysis.titles.clear();
    retail::TFormVenDet form;
    form.showSale();
    form.show();
    if (road == kInfoButton) {
      form.Pages->setCurrentIndex(1);  // "Info"
      ASSERT_TRUE(form.ButtonAnalisi->isVisible());
      QTest::mouseClick(form.ButtonAnalisi, Qt::LeftButton);
    } else {
      const QString caption = road == kTool ? QStringLiteral("Costi") : QStringLiteral("Analisi dei Costi");
      const QList<QAction*> actions = road == kTool ? form.Tools->actions() : form.findChildren<QAction*>();
      for (QAction* a : actions)
        if (a->text() == caption) a->trigger();
    }
    EXPECT_EQ(analysis.titles, QStringList{QStringLiteral("Analisi ") + form.windowTitle()});
    EXPECT_TRUE(analysis.forSales);
    EXPECT_EQ(analysis.codes, (QStringList{QStringLiteral("CAM-01"), QStringLiteral("PAN-07")}));
    EXPECT_EQ(RetailSale().grid.row(1)[retail::kSalePrice], QStringLiteral("10,00"));
    EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleAmount], QStringLiteral("20,00"));
    EXPECT_EQ(RetailSale().grid.row(3)[retail::kSalePrice], QStringLiteral("11,00"));
    EXPECT_EQ(form.Grid->item(2, retail::SaleColumnOfField(retail::kSalePrice, false, QString()))->text(),
              QStringLiteral("11,00"));
    EXPECT_EQ(documents::Doc().CurrentDocLines, nullptr);
  }
  RetailSale().mayShowCosts = false;
  {
    retail::TFormVenDet form;
    form.show();
    form.Pages->setCurrentIndex(1);
    EXPECT_FALSE(form.ButtonAnalisi->isVisible());
    for (QAction* a : form.findChildren<QAction*>())
      if (a->text() == QLatin1String("Costi") || a->text() == QLatin1String("Analisi dei Costi"))
        EXPECT_FALSE(a->isVisible()) << a->text().toStdString();
    analysis.titles.clear();
    EXPECT_FALSE(retail::AnalyseSaleCosts(form.windowTitle()));
    EXPECT_TRUE(analysis.titles.isEmpty());
  }
  entry::InstallDocumentAnalysisWindow(nullptr);

  int asked = 0;
  warehouse::MovementDialogs& dialogs = warehouse::InstalledMovementDialogs();
  const auto kept = std::exchange(dialogs.chooseActive, [&](int&, bool&) { return ++asked, false; });
  retail::TFormVenDet form;
  form.show();
  form.Pages->setCurrentIndex(1);
  QTest::mouseClick(form.LabelMag, Qt::LeftButton);
  dialogs.chooseActive = kept;
  EXPECT_EQ(asked, 1);
}

// A row whose code is not in the archive, marked by a resumed or last sale, reads "New" in column 0,
// which widens to show it; the other rows keep their numbers.
TEST_F(RetailSaleFormTest, ARowMarkedNewReadsNewInItsFirstColumn) {
  RetailSale().grid.rows << Row(QStringLiteral("ZZ-1"), QStringLiteral("Nuovo"), QStringLiteral("1"),
                                QStringLiteral("5,00"))
                         << Row(QStringLiteral("ZZ-2"), QStringLiteral("Altro"), QStringLiteral("1"),
                                QStringLiteral("5,00"));
  RetailSale().grid.row(1).markedNew = true;
  retail::TFormVenDet form;
  form.Grid->setColumnWidth(0, 10);
  form.showSale();
  EXPECT_EQ(form.Grid->item(0, 0)->text(), QStringLiteral("New"));
  EXPECT_EQ(form.Grid->item(1, 0)->text(), QStringLiteral("2"));
  EXPECT_GE(form.Grid->columnWidth(0), form.Grid->fontMetrics().horizontalAdvance(QStringLiteral("New")) + 15);
}

// A line's bill of materials ("Distinta Base", "D.B.") only where documents carry them ("La distinta
// base nei documenti", on in a new installation; turned off here, the setting being the subject).
TEST_F(RetailSaleFormTest, TheBillOfMaterialsCommandsFollowTheirSetting) {
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    core::SystemData().BomInDocuments = shown;
    retail::TFormVenDet form;
    ASSERT_EQ(form.BomActions.size(), 2);
    for (QAction* a : form.BomActions) EXPECT_EQ(a->isVisible(), shown) << a->text().toStdString();
  }
}

// "Parametri Vendita al Dettaglio" confirmed with the sales history on and price list 3: the
// "Archivio" menu then offers "Salva nello Storico" and the sale takes list 3.
TEST_F(RetailSaleFormTest, TheScreenFollowsTheParametersChangedFromIt) {
  core::WorkingFolders().SysFolder = dataFolder();  // where the parameters are kept
  struct Changing : retail::RetailParametersDialog {
    bool run(retail::RetailParametersDraft& draft, bool&) override {
      draft.params.RetailKeepHistory = true;
      draft.params.RetailPriceList = 3;
      return true;
    }
  } dialog;
  retail::InstallRetailParametersDialog(&dialog);
  retail::TFormVenDet form;
  QMenu* archive = nullptr;
  for (QMenu* m : form.findChildren<QMenu*>())
    if (m->title() == QStringLiteral("Archivio")) archive = m;
  ASSERT_NE(archive, nullptr);
  const auto historyShown = [archive] {
    Q_EMIT archive->aboutToShow();
    for (QAction* a : archive->actions())
      if (a->text() == QStringLiteral("Salva nello Storico")) return a->isVisible();
    return false;
  };
  EXPECT_FALSE(historyShown());
  for (QAction* a : form.findChildren<QAction*>())
    if (a->text() == QStringLiteral("Parametri Vendita al Dettaglio")) a->trigger();
  retail::InstallRetailParametersDialog(nullptr);
  EXPECT_TRUE(historyShown());
  EXPECT_EQ(retail::SalePricing().SalePriceList, 3);
}

// The conversions to and from Lire are in the "Righe" menu only with "Vis. comandi di conversione
// monetarea" (off in a new installation; ticked here, the setting being the subject).
TEST_F(RetailSaleFormTest, TheCurrencyConversionsFollowTheirSetting) {
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    core::SystemData().ShowCurrencyConversion = shown;
    retail::TFormVenDet form;
    int found = 0;
    for (QAction* a : form.findChildren<QAction*>())
      if (a->text() == QLatin1String("Converte gli importi in Lire") ||
          a->text() == QLatin1String("Converte gli importi in Euro")) {
        ++found;
        EXPECT_EQ(a->isVisible(), shown) << a->text().toStdString();
      }
    EXPECT_EQ(found, 2);
  }
}

// Commands shown by their settings (each case turns its setting on and off, the setting being the
// subject): the quantity price tables' items only where prices by quantity are kept; the active
// warehouse chosen only when the source warehouse is not locked.
TEST_F(RetailSaleFormTest, CommandsFollowTheirSettings) {
  struct Case {
    const char* caption;
    bool core::SystemDataState::*setting;
    bool shownWhenSet;
  };
  for (const Case& c : {Case{"Aggiorna Prezzi x Quantità", &core::SystemDataState::ManageQtyPriceTable, true},
                        Case{"Tabella Prezzi x Quantità", &core::SystemDataState::ManageQtyPriceTable, true},
                        Case{"Scelta Magazzino Attivo", &core::SystemDataState::LockSourceWarehouse, false}}) {
    for (const bool set : {false, true}) {
      SCOPED_TRACE(std::string(c.caption) + (set ? " set" : " not set"));
      core::SystemData().*c.setting = set;
      retail::TFormVenDet form;
      int found = 0;
      for (QAction* a : form.findChildren<QAction*>())
        if (a->text() == QString::fromUtf8(c.caption)) {
          ++found;
          EXPECT_EQ(a->isVisible(), set == c.shownWhenSet);
        }
      EXPECT_GE(found, 1);
    }
  }
}

// The grid's colours: the code and description navy, "%Sc" red, the price maroon; the cost's
// title and figure hidden from a user who may not see costs (the figure written white).
TEST_F(RetailSaleFormTest, TheGridColoursItsColumnsAndHidesTheCostFromWhoMayNotSeeIt) {
  RetailSale().grid.rows << Row(QStringLiteral("CAM-01"), QStringLiteral("Camicia di lino bianca"), QStringLiteral("2"),
                                QStringLiteral("29,90"));
  RetailSale().grid.row(1)[retail::kSaleDiscount] = QStringLiteral("10");
  for (const bool mayShowCosts : {true, false}) {
    SCOPED_TRACE(mayShowCosts);
    RetailSale().mayShowCosts = mayShowCosts;
    RetailSale().grid.row(1)[retail::kSaleCost] = retail::SaleCostCellText(QStringLiteral("12,00"));
    retail::TFormVenDet form;
    form.showSale();
    // The colours the grid's painter draws the first row's cells in.
    auto* painter = dynamic_cast<core::GridCellPainter*>(form.Grid->itemDelegate());
    ASSERT_NE(painter, nullptr);
    const auto text = [painter](int field) {
      core::GridCellPlace place;
      place.row = 1;
      place.column = retail::SaleColumnOfField(field, false, QString());
      return core::ColourFromWindows(painter->colours(place).text);
    };
    EXPECT_EQ(text(retail::kSaleCode), QColor(0, 0, 128));
    EXPECT_EQ(text(retail::kSaleDescription), QColor(0, 0, 128));
    EXPECT_EQ(text(retail::kSaleDiscount), QColor(255, 0, 0));
    EXPECT_EQ(text(retail::kSalePrice), QColor(128, 0, 0));
    EXPECT_EQ(text(retail::kSaleCost), mayShowCosts ? QColor(0, 0, 0) : QColor(255, 255, 255));
    EXPECT_EQ(form.Grid->horizontalHeaderItem(retail::kSaleCost)->text(),
              mayShowCosts ? QStringLiteral("Costo") : QString());
    EXPECT_TRUE(form.Grid->item(0, retail::kSaleCost)->textAlignment() & Qt::AlignRight);
  }
}

// A unit typed takes the case rule of the articles' unit field; a figure typed into an additional
// column with a number format is written in that format.
TEST_F(RetailSaleFormTest, TypedUnitsAndAdditionalFiguresTakeTheirRules) {
  storage::S().UnitCaseRule = 1;  // capitals, as the unit field of this archive says
  retail::RetailParams().ExtraColumnFormats[0] = 12;
  RetailSale().grid.rows << Row(QStringLiteral("CAM-01"), QStringLiteral("Camicia di lino bianca"), QStringLiteral("2"),
                                QStringLiteral("29,90"));
  retail::TFormVenDet form;
  form.showSale();
  form.Grid->item(0, retail::kSaleUnit)->setText(QStringLiteral("kg"));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleUnit], QStringLiteral("KG"));
  form.Grid->item(0, retail::kSaleExtra1)->setText(QStringLiteral("3"));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleExtra1], core::FormatNumber(12, true, 3));
  EXPECT_EQ(form.Grid->item(0, retail::kSaleExtra1)->text(), core::FormatNumber(12, true, 3));
}

// "Assegna il totale uguale a ..." over two rows offers "la riga attuale" / "tutte le righe" only
// on a row the total can be spread on: not on a row without quantity.
TEST_F(RetailSaleFormTest, TheTotalsScopeIsOfferedOnARowThatCanTakeIt) {
  struct Seen : entry::AssignTotalWindow {
    bool shown = false, enabled = false;
    bool run(entry::AssignTotalView& view) override {
      shown = view.scopeVisible;
      enabled = view.scopeEnabled;
      return false;
    }
  } window;
  entry::InstallAssignTotalWindow(&window);
  RetailSale().grid.rows << Row(QStringLiteral("CAM-01"), QStringLiteral("Camicia di lino bianca"), QStringLiteral("2"),
                                QStringLiteral("29,90"))
                         << Row(QStringLiteral("NOTA"), QStringLiteral("Confezione regalo"), QString(), QString());
  retail::TFormVenDet form;
  form.showSale();
  for (const int row : {1, 2}) {
    SCOPED_TRACE(row);
    form.Grid->setCurrentCell(row - 1, retail::kSaleCode);
    for (QAction* a : form.findChildren<QAction*>())
      if (a->text() == QStringLiteral("Assegna il totale uguale a ...")) a->trigger();
    EXPECT_TRUE(window.shown);
    EXPECT_EQ(window.enabled, row == 1);
  }
  // "Tot" of the grid's menu is the same command.
  form.show();
  window.shown = false;
  QStringList captions;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* item : menu->actions()) captions << item->text();
    for (QAction* item : menu->actions())
      if (item->text() == QStringLiteral("Tot"))
        return QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    menu->close();  // no "Tot": the menu is left
  });
  const QPoint at = form.Grid->visualRect(form.Grid->model()->index(0, retail::kSaleCode)).center();
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, form.Grid->viewport()->mapToGlobal(at));
  QApplication::sendEvent(form.Grid->viewport(), &rightClick);
  EXPECT_TRUE(captions.contains(QStringLiteral("Scelta Listino")));
  EXPECT_TRUE(captions.contains(QStringLiteral("Copia")));
  EXPECT_TRUE(captions.contains(QStringLiteral("Incolla")));
  EXPECT_TRUE(window.shown);
  entry::InstallAssignTotalWindow(nullptr);
}

TEST_F(RetailSaleFormTest, OpensOnTheRememberedPageAndKeepsTheLastOne) {
  core::Customisation().RetailSaleOption271 = 3;
  masters::Categories().CategoryListCaptions[1] = QStringLiteral("Zona");  // a list the shop renamed
  {
    retail::TFormVenDet form;
    form.showSale();
    form.show();
    EXPECT_EQ(form.Pages->tabText(form.Pages->currentIndex()), QStringLiteral("Dati "));
    // The client categories are captioned by their lists' names, each a command of its editor.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(form.ClientCategoryCaptions[i]->text(), masters::GetCategoryListCaption(i)) << i;
      EXPECT_FALSE(form.ClientCategoryCaptions[i]->toolTip().isEmpty()) << i;
    }
    EXPECT_EQ(form.ClientCategoryCaptions[1]->text(), QStringLiteral("Zona"));
    form.CheckVisBuoni->setChecked(true);
    EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormVenDet_Dati")));
    form.Pages->setCurrentIndex(4);  // "Parametri"
    EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormVenDet_Parametri")));
    form.Pages->setCurrentIndex(3);  // "Prima Nota"
    form.reject();                   // an empty sale closes without asking
  }
  EXPECT_EQ(core::Customisation().RetailSaleOption271, 5);
  EXPECT_TRUE(core::Customisation().RetailSaleShowVouchers);
}

TEST_F(RetailSaleFormTest, TouchPagesEnlargeTheGridAndShowTheVoucher) {
  core::SystemDataState& s = core::SystemData();
  s.TotalsFormat = 12;
  s.LoyaltyCardsEnabled = true;
  s.VoucherValues[1] = 10;
  RetailSale().grid.rows << Row(QStringLiteral("CAM-01"), QStringLiteral("Camicia di lino bianca"), QStringLiteral("2"),
                                QStringLiteral("29,90"))
                         << Row(QStringLiteral("PAN-07"), QStringLiteral("Pantaloni chino blu"), QStringLiteral("1"),
                                QStringLiteral("49,00"));
  RetailSale().reference = QStringLiteral("Maria Bianchi");
  retail::ClearLoyaltyState();
  retail::Loyalty().VoucherNumber = 2;
  retail::TFormVenDet form;
  form.showSale();
  form.show();  // opens on the remembered page, "Totali"
  const int normalHeight = form.Grid->verticalHeader()->defaultSectionSize();
  auto showPage = [&form](const QString& title) {
    for (int i = 0; i < form.Pages->count(); ++i)
      if (form.Pages->tabText(i) == title) form.Pages->setCurrentIndex(i);
  };
  showPage(QStringLiteral("Touch-screen"));
  EXPECT_TRUE(form.touchMode());
  EXPECT_EQ(form.Grid->verticalHeader()->defaultSectionSize(), 36);
  EXPECT_EQ(form.TouchTotal->text(), QStringLiteral("132,74-10,00=122,74"));
  EXPECT_EQ(form.TouchClient->text(), QStringLiteral("Maria Bianchi"));
  EXPECT_EQ(form.IssueGroup->title(), QStringLiteral(" Emetti il documento ... "));
  EXPECT_TRUE(form.IssueGroup->isVisible());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormVenDet_Touch")));
  EXPECT_EQ(retail_testing::UnreachableControls(form), "");
  // "Invio" of the keyboard goes to the code of the first free row and back to the touch page.
  showPage(QStringLiteral("Tastiera"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormVenDet_Tastiera")));
  form.Grid->setCurrentCell(0, 1);
  for (QPushButton* b : form.Pages->currentWidget()->findChildren<QPushButton*>())
    if (b->text() == QLatin1String("Invio")) b->click();
  EXPECT_EQ(form.Grid->currentRow(), 2);
  EXPECT_EQ(form.Pages->tabText(form.Pages->currentIndex()), QStringLiteral("Touch-screen"));
  retail::Loyalty().VoucherApplied = true;
  form.refreshTotals();
  EXPECT_EQ(form.TouchTotal->text(), QStringLiteral("132,74"));
  showPage(QStringLiteral("Totali"));
  EXPECT_FALSE(form.touchMode());
  EXPECT_EQ(form.Grid->verticalHeader()->defaultSectionSize(), normalHeight);
  retail::ClearLoyaltyState();
}

// Without cost access the cost cells hold the cost scrambled: a cost typed into the column goes
// in scrambled and reads back as typed, "+" copies the cell above as it is, and the commands on
// the whole column are refused with the access message.
TEST_F(RetailSaleFormTest, ACostTypedIntoTheHiddenColumnReadsBackAsTyped) {
  core::SystemData().PurchaseCostFormat = 12;
  RetailSale().mayShowCosts = false;
  RetailSale().grid.rows << Row(QStringLiteral("CAM-01"), QStringLiteral("Camicia di lino"), QStringLiteral("1"),
                                QStringLiteral("29,90"))
                         << Row(QStringLiteral("PAN-07"), QStringLiteral("Pantaloni chino"), QStringLiteral("1"),
                                QStringLiteral("49,00"));
  retail::TFormVenDet form;
  form.showSale();
  const int column = retail::SaleColumnOfField(retail::kSaleCost, false, QString());
  ASSERT_NE(form.Grid->item(0, column), nullptr);
  form.Grid->item(0, column)->setText(QStringLiteral("12,5"));
  const QString stored = RetailSale().grid.row(1)[retail::kSaleCost];
  EXPECT_NE(stored, QStringLiteral("12,50"));
  EXPECT_EQ(stored.size(), 5);
  EXPECT_EQ(retail::SaleRowCost(RetailSale().grid.row(1)), QStringLiteral("12,50"));
  ASSERT_NE(form.Grid->item(1, column), nullptr);
  form.Grid->item(1, column)->setText(QStringLiteral("+"));
  EXPECT_EQ(RetailSale().grid.row(2)[retail::kSaleCost], stored);

  form.Grid->setCurrentCell(0, column);
  QGuiApplication::clipboard()->setText(QStringLiteral("1\n2"));
  for (const char* caption : {"Incolla nella Colonna Attiva", "Modifica dati colonna"}) {
    SCOPED_TRACE(caption);
    port.clear();
    core::MessagesGlobals() = {};  // the same error again at once would not be shown
    for (QAction* action : form.findChildren<QAction*>())
      if (action->text() == QString::fromUtf8(caption)) action->trigger();
    EXPECT_EQ(port.messageTexts(),
              QStringList{QStringLiteral("Errore: Accesso \"Costi di Acquisto\" non autorizzato")});
    EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleCost], stored);
    EXPECT_EQ(RetailSale().grid.row(2)[retail::kSaleCost], stored);
  }
  // A row pasted whole brings its cost plain, as typed: it goes in hidden.
  QStringList fields(19);
  fields[retail::kSaleCode - 1] = QStringLiteral("CIN-02");
  fields[retail::kSaleDescription - 1] = QStringLiteral("Cintura");
  fields[retail::kSaleCost - 1] = QStringLiteral("4,50");
  QGuiApplication::clipboard()->setText(fields.join(QLatin1Char('\t')));
  for (QAction* action : form.findChildren<QAction*>())
    if (action->text() == QStringLiteral("Incolla da appunti - Aggiungendo")) action->trigger();
  ASSERT_EQ(retail::UsedSaleRows(RetailSale().grid), 3);
  EXPECT_NE(RetailSale().grid.row(3)[retail::kSaleCost], QStringLiteral("4,50"));
  EXPECT_EQ(retail::SaleRowCost(RetailSale().grid.row(3)), QStringLiteral("4,50"));
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleCost], stored);  // the rows there before keep theirs
}

TEST_F(RetailSaleFormTest, PastedRowsJoinTheSale) {
  RetailSale().grid.rows << Row(QStringLiteral("CAM-01"), QStringLiteral("Camicia di lino"), QStringLiteral("1"),
                                QStringLiteral("29,90"));
  retail::TFormVenDet form;
  form.showSale();
  QGuiApplication::clipboard()->setText(QStringLiteral("CAM-09\tCamicia blu\t2\t\t10,00"));
  for (QAction* action : form.findChildren<QAction*>())
    if (action->text() == QStringLiteral("Incolla da appunti - Aggiungendo")) action->trigger();
  ASSERT_EQ(retail::UsedSaleRows(RetailSale().grid), 2);
  EXPECT_EQ(RetailSale().grid.row(2)[retail::kSaleCode], QStringLiteral("CAM-09"));
  EXPECT_EQ(core::TextToFloatDef0(RetailSale().grid.row(2)[retail::kSaleAmount], 12), 20);
}

}  // namespace

namespace {

using retail_testing::TypeIntoSaleCell;
using retail_testing::TypeIntoSaleScreen;

// Two articles of a shop, with their bar codes.
void LoadTwoArticles(const QString& folder) {
  QDir().mkpath(folder + QStringLiteral("Sys"));
  core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(folder);
  core::WorkingFolders().SysFolder = folder + QStringLiteral("Sys/");
  const testing_support::LayoutField fields[] = {{"Codice Articolo", 10}, {"Descrizione", 30},  {"Unità di Misura", 3},
                                                 {"IVA", 5, 14},          {"Prezzo 1", 10, 12}, {"Codice a Barre", 13}};
  testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields,
                                      {{"LAMP-9W", "Lampadina LED 9W", "pz", "22", "4,50", "8001234567890"},
                                       {"CAVO-3", "Cavo elettrico 3x1,5", "m", "10", "1,20", "8009876543210"}},
                                      7, storage::AArticoli78, 0);
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
}

TEST_F(RetailSaleFormTest, ATypedOrScannedCodeFillsTheWholeRow) {
  ASSERT_NO_FATAL_FAILURE(LoadTwoArticles(dataFolder()));
  retail::TFormVenDet form;
  form.showSale();
  form.show();
  TypeIntoSaleCell(form, 1, retail::kSaleCode, QStringLiteral("LAMP-9W"));
  TypeIntoSaleCell(form, 2, retail::kSaleCode, QStringLiteral("8009876543210"));  // scanned
  struct Expected {
    const char *code, *description, *quantity, *price, *vat, *unit, *amount;
  };
  const Expected rows[] = {{"LAMP-9W", "Lampadina LED 9W", "1", "4,50", "22", "pz", "4,50"},
                           {"CAVO-3", "Cavo elettrico 3x1,5", "1", "1,20", "10", "m", "1,20"}};
  ASSERT_GE(RetailSale().grid.count(), 2);
  for (int r = 1; r <= 2; ++r) {
    SCOPED_TRACE(r);
    const Expected& e = rows[r - 1];
    const SaleRow& row = RetailSale().grid.row(r);
    EXPECT_EQ(row[retail::kSaleCode], QString::fromUtf8(e.code));
    EXPECT_EQ(row[retail::kSaleDescription], QString::fromUtf8(e.description));
    EXPECT_EQ(row[retail::kSaleQuantity], QString::fromUtf8(e.quantity));
    EXPECT_EQ(row[retail::kSalePrice], QString::fromUtf8(e.price));
    EXPECT_EQ(row[retail::kSaleVat], QString::fromUtf8(e.vat));
    EXPECT_EQ(row[retail::kSaleUnit], QString::fromUtf8(e.unit));
    EXPECT_EQ(row[retail::kSaleAmount], QString::fromUtf8(e.amount));
    // and the screen shows what the sale holds
    const int amountColumn = retail::SaleColumnOfField(retail::kSaleAmount, false, QString());
    ASSERT_NE(form.Grid->item(r - 1, amountColumn), nullptr);
    EXPECT_EQ(form.Grid->item(r - 1, amountColumn)->text(), QString::fromUtf8(e.amount));
  }
  EXPECT_EQ(form.LabelTotale->text(), QStringLiteral("6,81"));  // 4,50 + 22 % and 1,20 + 10 %
  // A code that finds nothing, with no new article to be made for it, stays as typed (with a
  // beep); the right one typed over it fills the row.
  core::Customisation().RetailSaleInsertNewArticle = false;
  TypeIntoSaleCell(form, 3, retail::kSaleCode, QStringLiteral("LAMP-99"));
  EXPECT_EQ(RetailSale().grid.row(3)[retail::kSaleCode], QStringLiteral("LAMP-99"));
  EXPECT_EQ(port.beeps(), 1);
  TypeIntoSaleCell(form, 3, retail::kSaleCode, QStringLiteral("LAMP-9W"));
  EXPECT_EQ(RetailSale().grid.row(3)[retail::kSalePrice], QStringLiteral("4,50"));
  EXPECT_EQ(RetailSale().grid.row(3)[retail::kSaleQuantity], QStringLiteral("1"));
  // A typed VAT reads as the VAT format shows it: a rate, or an exemption code with its
  // hundreds kept; a text that is no number is said and the cell keeps its VAT.
  struct TypedVat {
    const char* typed;
    double code;
    int errors;
  };
  const int vatFormat = core::Tables().VatRateFormat;
  for (const TypedVat& t : {TypedVat{" 10,0 ", 10, 0}, TypedVat{"4022", 4022, 0}, TypedVat{"N4", 4022, 1},
                            TypedVat{"0", 0, 0}, TypedVat{"4,000", 4, 0}}) {
    SCOPED_TRACE(t.typed);
    const qsizetype boxes = port.boxes().size();
    TypeIntoSaleCell(form, 3, retail::kSaleVat, QString::fromUtf8(t.typed));
    const QString shown = RetailSale().grid.row(3)[retail::kSaleVat];
    EXPECT_EQ(shown, core::FormatNumber(vatFormat, false, t.code));
    EXPECT_EQ(core::TextToFloatDef0(shown, vatFormat), t.code);
    EXPECT_EQ(port.boxes().size() - boxes, t.errors);
  }
  const qsizetype boxes = port.boxes().size();  // a VAT cell emptied stays empty, with no box
  EXPECT_EQ(retail::TypedSaleVat(QStringLiteral(" "), QStringLiteral("22")), QString());
  EXPECT_EQ(port.boxes().size(), boxes);
  EXPECT_EQ(form.LabelTotale->text(), QStringLiteral("11,49"));  // 4,50 + 22 %, 1,20 + 10 %, 4,50 + 4 %
}

// Two codes scanned, "Azzera" clicked on the tool bar and confirmed: the next scan starts the new
// sale on its first row, not below the rows just emptied.
TEST_F(RetailSaleFormTest, AfterAzzeraTheNextScanStartsOnTheFirstRow) {
  ASSERT_NO_FATAL_FAILURE(LoadTwoArticles(dataFolder()));
  retail::TFormVenDet form;
  form.showSale();
  form.show();
  TypeIntoSaleScreen(form, QStringLiteral("8001234567890"));
  TypeIntoSaleScreen(form, QStringLiteral("8009876543210"));
  ASSERT_EQ(retail::UsedSaleRows(RetailSale().grid), 2);
  QAction* clear = nullptr;
  for (QAction* a : form.Tools->actions())
    if (a->text() == QLatin1String("Azzera")) clear = a;
  ASSERT_NE(clear, nullptr);
  port.answerNext(1);  // "Confermi la cancellazione di tutte le righe": Sì
  QTest::mouseClick(form.Tools->widgetForAction(clear), Qt::LeftButton);
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Confermi la cancellazione di tutte le righe"));
  EXPECT_EQ(retail::UsedSaleRows(RetailSale().grid), 0);
  const int code = retail::SaleColumnOfField(retail::kSaleCode, false, QString());
  EXPECT_EQ(form.Grid->currentRow(), 0);
  EXPECT_EQ(form.Grid->currentColumn(), code);
  TypeIntoSaleScreen(form, QStringLiteral("8009876543210"));
  ASSERT_EQ(retail::UsedSaleRows(RetailSale().grid), 1);
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleCode], QStringLiteral("CAVO-3"));
  EXPECT_EQ(form.Grid->item(0, code)->text(), QStringLiteral("CAVO-3"));
  EXPECT_EQ(form.LabelTotale->text(), QStringLiteral("1,32"));  // 1,20 + 10 %
  // The same from the menu "Vendita", "Azzera tutto".
  TypeIntoSaleScreen(form, QStringLiteral("8001234567890"));
  ASSERT_EQ(retail::UsedSaleRows(RetailSale().grid), 2);
  QAction* clearAll = nullptr;
  for (QAction* a : form.findChildren<QAction*>())
    if (a->text() == QLatin1String("Azzera tutto")) clearAll = a;
  ASSERT_NE(clearAll, nullptr);
  port.answerNext(1);
  clearAll->trigger();
  EXPECT_EQ(retail::UsedSaleRows(RetailSale().grid), 0);
  EXPECT_EQ(form.Grid->currentRow(), 0);
  TypeIntoSaleScreen(form, QStringLiteral("8009876543210"));
  ASSERT_EQ(retail::UsedSaleRows(RetailSale().grid), 1);
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleCode], QStringLiteral("CAVO-3"));
  // The same from the touch page's "Azzera", which asks nothing.
  QTabBar* tabs = form.Pages->tabBar();
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == QLatin1String("Touch-screen"))
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
  ASSERT_TRUE(form.touchMode());
  TypeIntoSaleScreen(form, QStringLiteral("8001234567890"));
  ASSERT_EQ(retail::UsedSaleRows(RetailSale().grid), 2);
  ASSERT_TRUE(retail_testing::ClickSaleButton(form, QStringLiteral("Azzera")));
  EXPECT_EQ(port.boxes().size(), 2);
  EXPECT_EQ(retail::UsedSaleRows(RetailSale().grid), 0);
  TypeIntoSaleScreen(form, QStringLiteral("8001234567890"));
  ASSERT_EQ(retail::UsedSaleRows(RetailSale().grid), 1);
  EXPECT_EQ(RetailSale().grid.row(1)[retail::kSaleCode], QStringLiteral("LAMP-9W"));
}

// The sale's date on the "Dati" page typed with clicks and keys: a text that is no date exactly
// is refused with the box and the date stays; the sale keeps the date taken.
// "Ricerca Cliente" of the menu brings the client's data in front before the client is picked.
TEST_F(RetailSaleFormTest, TheMenusClientSearchShowsTheClientsData) {
  retail::TFormVenDet form;
  form.showSale();
  form.show();
  form.Pages->setCurrentIndex(0);
  QAction* search = nullptr;
  for (QAction* a : form.findChildren<QAction*>())
    if (a->text() == QStringLiteral("Ricerca Cliente")) search = a;
  ASSERT_NE(search, nullptr);
  search->trigger();
  EXPECT_EQ(form.Pages->tabText(form.Pages->currentIndex()), QStringLiteral("Dati "));
}

TEST_F(RetailSaleFormTest, TheSaleDateIsTakenOnlyAsTyped) {
  using testing_support::DateFieldEntry;
  retail::TFormVenDet form;
  form.showSale();
  form.show();
  form.Pages->setCurrentIndex(1);  // "Dati "
  auto* date = form.findChild<core::TypedDateEdit*>();
  ASSERT_NE(date, nullptr);
  QLineEdit& line = testing_support::DateFieldLine(*date);
  EXPECT_EQ(line.text(), QStringLiteral("12/12/2026"));
  struct Case {
    testing_support::DateFieldTyping typing;
    QString shown;
    QString kept;
  };
  const Case cases[] = {
      {{.entry = DateFieldEntry::ClickAt, .clickAt = 2, .keys = QStringLiteral("/11")},
       QStringLiteral("12/11/12/2026"),
       QStringLiteral("12/12/2026")},
      {{.entry = DateFieldEntry::TabIn, .keys = QStringLiteral("29/02/2026")},
       QStringLiteral("29/02/2026"),
       QStringLiteral("12/12/2026")},
      {{.entry = DateFieldEntry::TabIn, .keys = QStringLiteral("28/11")},
       QStringLiteral("28/11"),
       QStringLiteral("28/11/2026")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    port.clear();
    core::AdvanceClock(5000);  // the same box is not shown twice within 3 seconds
    EXPECT_EQ(testing_support::TypeIntoDateField(*date, c.typing), c.shown);
    const bool refused = c.kept == QStringLiteral("12/12/2026");
    EXPECT_EQ(port.messageTexts(), refused ? QStringList{testing_support::BadDateMessage(c.shown)} : QStringList());
    EXPECT_EQ(line.text(), c.kept);
  }
  form.readPages();
  EXPECT_EQ(RetailSale().saleDate, QDate(2026, 11, 28));
  form.reject();  // an empty sale closes without asking
}

}  // namespace
