// Journey: the heating wholesaler of the examples ("Arch_07"), whose articles keep their stock in
// three warehouses, at the sale screen. Two articles rung up; "Multi-Magazzino" -> "Scelta
// Magazzini da Scaricare" shows each article's stock in each warehouse and puts the warehouse
// double-clicked in each row; "Magazzino" -> "Sposta Merce fra Magazzini", with "lo Scarico" and
// "il Carico" ticked, moves the goods from one warehouse to another: each warehouse's stock
// changes by the quantity moved, the total stays.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>

#include "example_sets.h"
#include "journey_fixture.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_screen.h"
#include "retail/retail_services.h"
#include "retail/sale_screen_typing.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "warehouse/forms/warehouse_movement_form.h"
#include "warehouse/warehouse_movement.h"

namespace multi_warehouse_journey {

using retail::RetailSale;
using testing_support::ModalScript;
using warehouse::TFormMagazz;

// The sale screen as the clerk uses it, with the steps of the test run on it while it is shown.
class SaleScreen : public retail::RetailSaleWindow {
 public:
  void run() override {
    retail::TFormVenDet form;
    form.showSale();
    form.show();
    steps(form);
  }
  std::function<void(retail::TFormVenDet&)> steps;
};

// The item of the screen's menu of that title, chosen as the user chooses it.
void ChooseFromMenu(QWidget& form, const QString& menu, const QString& item) {
  for (QMenu* m : form.findChildren<QMenu*>()) {
    if (QString(m->title()).remove(u'&') != menu) continue;
    for (QAction* a : m->actions())
      if (QString(a->text()).remove(u'&') == item) {
        ASSERT_TRUE(a->isEnabled() && a->isVisible()) << item.toStdString();
        a->trigger();
        return;
      }
  }
  ADD_FAILURE() << "no \"" << item.toStdString() << "\" in the menu \"" << menu.toStdString() << '"';
}

// A cell of the movement dialog's grid: its text, and a double click on it as the user gives it.
QString Cell(const TFormMagazz& f, int row, int column) {
  const QTableWidgetItem* item = f.StringGrid1->item(row, column);
  return item ? item->text() : QString();
}
void DoubleClickCell(TFormMagazz& f, int row, int column) {
  QTableWidget& grid = *f.StringGrid1;
  grid.scrollToItem(grid.item(row, column));
  const QPoint at = grid.visualItemRect(grid.item(row, column)).center();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
}
QStringList Titles(const TFormMagazz& f) {
  QStringList titles;
  for (int c = 1; c < f.StringGrid1->columnCount(); ++c) titles << f.StringGrid1->horizontalHeaderItem(c)->text();
  return titles;
}
// The visible row: code, quantity and the stock of each warehouse.
QStringList Row(const TFormMagazz& f, int row) {
  QStringList cells;
  for (int c = 2; c <= 7; ++c)
    if (c != 3) cells << Cell(f, row, c);
  return cells;
}

class MultiWarehouseJourney : public journeys::JourneyTest {
 protected:
  void SetUp() override {
    JourneyTest::SetUp();
    warehouse::InstallWarehouseMovementForms();  // as the program installs its windows
  }
  void TearDown() override {
    warehouse::InstalledMovementDialogs() = {};
    retail::InstallRetailSaleWindow(nullptr);
    JourneyTest::TearDown();
  }
  // The article's total stock and its stock in each warehouse, as the archive holds them.
  static QStringList Stocks(const QString& code) {
    storage::PArchivio articles = storage::ArticlesArchive();
    EXPECT_TRUE(storage::LoadArchive(articles, articles->NOME_ARCH7, false, true));
    const int total = storage::GetPredefinedFieldNumber(articles, storage::kArtCurrentQuantity);
    for (storage::PuntElem e = articles->PE; e != nullptr; e = e->Psucc) {
      if (storage::GetElementPredefinedField(articles, e, storage::kArtCode).trimmed() != code) continue;
      QStringList stocks;
      for (int f = total; f <= total + articles->DAT.NumMagazzini; ++f)
        stocks << storage::GetElementField(articles, e, f).trimmed();
      return stocks;
    }
    return {};
  }
};

TEST_F(MultiWarehouseJourney, TheSaleScreenChoosesAndMovesGoodsAmongTheThreeWarehouses) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, QStringLiteral("Arch_07")));
  port.clear();
  EXPECT_EQ(Stocks(QStringLiteral("CA-24K")), QStringList({"8", "6", "2", "0"}));
  EXPECT_EQ(Stocks(QStringLiteral("CL-12K")), QStringList({"15", "3", "12", "0"}));

  const QStringList titles{"N.", "Cod.", "Descrizione", "Q.tà", "1-Mag. A", "2-Mag. B", "3-Mag. C"};
  // "Scelta Magazzini da Scaricare": the boiler from warehouse A, the air conditioner from B; the
  // boiler first chosen from B, which holds 2 of the 3 sold, is marked.
  const ModalScript::Step choose = journeys::On<TFormMagazz>([&](TFormMagazz& f) {
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Scarica  Merce"));
    EXPECT_EQ(f.Label2->text(), QStringLiteral("Scelta dei Magazzini da dove Scaricare la merce"));
    EXPECT_EQ(Titles(f), titles + QStringList({"Scarica da"}));
    EXPECT_TRUE(f.RadioGroup1->isHidden());
    EXPECT_EQ(Row(f, 0), QStringList({"CA-24K", "3", "6", "2", "0"}));
    EXPECT_EQ(Row(f, 1), QStringList({"CL-12K", "2", "3", "12", "0"}));
    DoubleClickCell(f, 0, 6);
    DoubleClickCell(f, 1, 6);
    EXPECT_EQ(Cell(f, 0, 8), QStringLiteral("2-Mag. B"));
    EXPECT_EQ(Cell(f, 0, 1), QStringLiteral("*1"));
    EXPECT_FALSE(f.Label3->isHidden());
    DoubleClickCell(f, 0, 5);
    EXPECT_EQ(Cell(f, 0, 8), QStringLiteral("1-Mag. A"));
    EXPECT_EQ(Cell(f, 1, 8), QStringLiteral("2-Mag. B"));
    EXPECT_EQ(Cell(f, 0, 1), QStringLiteral("1"));
    EXPECT_TRUE(f.Label3->isHidden()) << "a row marked bad";
    QTest::mouseClick(f.Button_OK, Qt::LeftButton);
  });
  // "Sposta Merce fra Magazzini": the boiler from A to C, the air conditioner from B to A.
  const ModalScript::Step move = journeys::On<TFormMagazz>([&](TFormMagazz& f) {
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Sposta  Merce"));
    EXPECT_EQ(Titles(f), titles + QStringList({"Scarica da", "Carica su"}));
    EXPECT_FALSE(f.RadioGroup1->isHidden());
    for (QCheckBox* box : {f.CheckBox_Scar, f.CheckBox_Carc}) {
      EXPECT_FALSE(box->isHidden()) << box->text().toStdString();
      EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    }
    EXPECT_EQ(f.CheckBox_Scar->text(), QStringLiteral("lo Scarico"));
    EXPECT_EQ(f.CheckBox_Carc->text(), QStringLiteral("il Carico"));
    DoubleClickCell(f, 0, 5);
    DoubleClickCell(f, 1, 6);
    QAbstractButton* load = f.RadioButtons->button(1);
    EXPECT_EQ(load->text(), QStringLiteral("Caricare"));
    QTest::mouseClick(load, Qt::LeftButton, {}, QPoint(4, load->height() / 2));
    DoubleClickCell(f, 0, 7);
    DoubleClickCell(f, 1, 5);
    const QStringList boiler{Cell(f, 0, 8), Cell(f, 0, 9)}, conditioner{Cell(f, 1, 8), Cell(f, 1, 9)};
    EXPECT_EQ(boiler, QStringList({"1-Mag. A", "3-Mag. C"}));
    EXPECT_EQ(conditioner, QStringList({"2-Mag. B", "1-Mag. A"}));
    EXPECT_TRUE(f.Label3->isHidden()) << "a row marked bad";
    EXPECT_EQ(f.Button_OK->text(), QStringLiteral("Sposta"));
    QTest::mouseClick(f.Button_OK, Qt::LeftButton);
  });
  SaleScreen screen;
  QStringList chosen;
  screen.steps = [&](retail::TFormVenDet& form) {
    retail_testing::TypeIntoSaleCell(form, 1, retail::kSaleCode, QStringLiteral("CA-24K"));
    retail_testing::TypeIntoSaleCell(form, 1, retail::kSaleQuantity, QStringLiteral("3"));
    retail_testing::TypeIntoSaleCell(form, 2, retail::kSaleCode, QStringLiteral("CL-12K"));
    retail_testing::TypeIntoSaleCell(form, 2, retail::kSaleQuantity, QStringLiteral("2"));
    ModalScript chooseScript({choose});
    chooseScript.start();
    ChooseFromMenu(form, QStringLiteral("Multi-Magazzino"), QStringLiteral("Scelta Magazzini da Scaricare"));
    EXPECT_EQ(chooseScript.done(), 1u) << "the warehouses' window did not open";
    EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
    chosen = {RetailSale().grid.row(1)[retail::kSaleCategory3], RetailSale().grid.row(2)[retail::kSaleCategory3]};

    port.answerNext(1);  // "Confermi spostamento Merce"
    ModalScript moveScript({move});
    moveScript.start();
    ChooseFromMenu(form, QStringLiteral("Magazzino"), QStringLiteral("Sposta Merce fra Magazzini"));
    EXPECT_EQ(moveScript.done(), 1u) << "the warehouses' window did not open";
  };
  retail::InstallRetailSaleWindow(&screen);
  retail::ShowRetailSale(1, 0, 0, 0);

  EXPECT_EQ(chosen, QStringList({"1-Magazzino A", "2-Magazzino B"}));
  ASSERT_EQ(port.boxes().size(), 2);
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Confermi spostamento Merce"));
  EXPECT_EQ(port.boxes()[1].text, QStringLiteral("Spostamento merce effettuata"));
  EXPECT_EQ(Stocks(QStringLiteral("CA-24K")), QStringList({"8", "3", "2", "3"}));
  EXPECT_EQ(Stocks(QStringLiteral("CL-12K")), QStringList({"15", "5", "10", "0"}));
}

// A sale from each warehouse in turn, posted with "Aggiorna": the active warehouse chosen in
// "Multi-Magazzino" -> "Scelta Magazzino Attivo" gives each new line its warehouse; with none
// active a line keeps the article's own, or the one "Scelta Magazzini da Scaricare" puts in its
// row. Each sale lowers the total and the stock of its warehouse, and no other.
TEST_F(MultiWarehouseJourney, EachSaleLowersTheStockOfItsOwnWarehouse) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, QStringLiteral("Arch_07")));
  port.clear();
  // "Scelta Magazzino Attivo": the warehouse chosen in the list, "Assegnare ..." ticked or not.
  const auto activeWarehouse = [](int index, bool active) {
    return journeys::On<warehouse::TFormMagDef>([index, active](warehouse::TFormMagDef& f) {
      f.ComboBox_mm->setFocus();
      while (f.ComboBox_mm->currentIndex() < index) QTest::keyClick(f.ComboBox_mm, Qt::Key_Down);
      while (f.ComboBox_mm->currentIndex() > index) QTest::keyClick(f.ComboBox_mm, Qt::Key_Up);
      if (f.CheckBox_mm->isChecked() != active)
        QTest::mouseClick(f.CheckBox_mm, Qt::LeftButton, {}, QPoint(6, f.CheckBox_mm->height() / 2));
      QTest::mouseClick(f.Button_OK, Qt::LeftButton);
    });
  };
  SaleScreen screen;
  QStringList warehouseCells;
  screen.steps = [&](retail::TFormVenDet& form) {
    const struct {
      int index;  // the active warehouse, -1 none
      const char* code;
    } sales[] = {{0, "CA-24K"}, {1, "CA-24K"}, {2, "RA-ALL"}, {-1, "CL-12K"}};
    for (const auto& sale : sales) {
      ModalScript choose({activeWarehouse(std::max(0, sale.index), sale.index >= 0)});
      choose.start();
      ChooseFromMenu(form, QStringLiteral("Multi-Magazzino"), QStringLiteral("Scelta Magazzino Attivo"));
      EXPECT_EQ(choose.done(), 1u) << "the active warehouse's window did not open";
      retail_testing::TypeIntoSaleCell(form, 1, retail::kSaleCode, QString::fromLatin1(sale.code));
      warehouseCells << RetailSale().grid.row(1)[retail::kSaleCategory3];
      if (sale.index < 0) {
        // None active: the air conditioner of warehouse B unloaded from A instead.
        ModalScript fromA({journeys::On<TFormMagazz>([](TFormMagazz& f) {
          DoubleClickCell(f, 0, 5);
          QTest::mouseClick(f.Button_OK, Qt::LeftButton);
        })});
        fromA.start();
        ChooseFromMenu(form, QStringLiteral("Multi-Magazzino"), QStringLiteral("Scelta Magazzini da Scaricare"));
        EXPECT_EQ(fromA.done(), 1u) << "the warehouses' window did not open";
        warehouseCells << RetailSale().grid.row(1)[retail::kSaleCategory3];
      }
      EXPECT_TRUE(retail_testing::ClickSaleButton(form, QStringLiteral("Aggiorna")));
      EXPECT_EQ(retail::UsedSaleRows(RetailSale().grid), 0) << sale.code << " not posted";
    }
  };
  retail::InstallRetailSaleWindow(&screen);
  retail::ShowRetailSale(1, 0, 0, 0);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_EQ(warehouseCells,
            QStringList({"1-Magazzino A", "2-Magazzino B", "3-Magazzino C", "2-Magazzino B", "1-Magazzino A"}));
  // Total, then A, B and C.
  EXPECT_EQ(Stocks(QStringLiteral("CA-24K")), QStringList({"6", "5", "1", "0"}));
  EXPECT_EQ(Stocks(QStringLiteral("RA-ALL")), QStringList({"39", "30", "0", "9"}));
  EXPECT_EQ(Stocks(QStringLiteral("CL-12K")), QStringList({"14", "2", "12", "0"}));
}

}  // namespace multi_warehouse_journey
