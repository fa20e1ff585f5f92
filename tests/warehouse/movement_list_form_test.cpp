// The two movement list windows: a search of a hardware shop's journals, its grid, totals, edits,
// sorting, configurations and print table, and their pictures.
#include "warehouse/forms/movement_list_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <optional>
#include <tuple>

#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/form_page_help_hook.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/named_file_form.h"
#include "core/forms/typed_date_edit.h"
#include "core/grid_column_widths.h"
#include "core/grid_utilities.h"
#include "core/help_files.h"
#include "core/library_routines.h"
#include "core/reference_date.h"
#include "core/text_utils.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "printing/printing_services.h"
#include "printing/table_print.h"
#include "printing/table_print_run.h"
#include "printing/text_preview.h"
#include "storage/archive_load.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/layout_archive.h"
#include "support/list_window_steps.h"
#include "support/logged_user.h"
#include "support/modal_script.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"
#include "support/search_box_keys.h"
#include "support/selecting_controls.h"
#include "support/side_help_census.h"
#include "warehouse/forms/posting_edit_form.h"
#include "warehouse/posting_edit.h"

using namespace warehouse;

namespace {

class MovementListFormTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    const struct {
      int kind, day;
      const char* code;
      const char* description;
      double qta, price, cost;
      const char* party;
    } postings[] = {
        {0, 2, "VITE-M6", "Vite testa esagonale M6x30", 500, 0, 0.08, "Bulloneria Padana S.p.A."},
        {3, 5, "VITE-M6", "Vite testa esagonale M6x30", 120, 0.25, 0.08, "Ferramenta Rossi S.r.l."},
        {0, 6, "TASS-8", "Tassello nylon 8 mm", 1000, 0, 0.04, "Fischer Italia"},
        {4, 9, "TASS-8", "Tassello nylon 8 mm", 250, 0.12, 0.04, "Edilizia Bianchi"},
        {5, 12, "COLLA-PU", "Colla poliuretanica 750 ml", 2, 12.9, 7.5, "Vendita al banco"},
    };
    for (const auto& x : postings) {
      REC_PNOT2v p;
      p.TpMovPN = quint16(x.kind);
      p.PNG = quint16(x.day);
      p.PNM = 3;
      p.PNA = 2026;
      p.CodArt3 = QString::fromUtf8(x.code);
      p.Descr3 = QString::fromUtf8(x.description);
      p.UM = QStringLiteral("PZ");
      p.QTA = x.qta;
      p.PnImporto = x.price;
      p.PnCosto = x.cost;
      p.ForCli = QString::fromUtf8(x.party);
      p.nBolFat = QStringLiteral("DDT %1").arg(x.day);
      p.PnIva = 22;
      ASSERT_TRUE(AppendJournalPosting(p, JournalKind::Warehouse));
      p.QTA = IsStockDecreaseKind(x.kind) ? -x.qta : x.qta;
      p.PnImporto = 100;
      p.PnCosto = 100 + p.QTA;
      ASSERT_TRUE(AppendJournalPosting(p, JournalKind::StockQuantity));
    }
  }
  // The text of a cell of the grid (row 0 the first under the titles).
  static QString cell(const MovementListForm& form, int row, int column) {
    return form.Grid->model()->index(row, column).data().toString();
  }
  static int rowCount(const MovementListForm& form) { return form.Grid->model()->rowCount(); }
  static void setCurrentCell(MovementListForm& form, int row, int column) {
    form.Grid->setCurrentIndex(form.Grid->model()->index(row, column));
  }
  // A click on a cell as the user makes it.
  static void clickCell(MovementListForm& form, int row, int column) {
    const QModelIndex index = form.Grid->model()->index(row, column);
    form.Grid->scrollTo(index);
    QTest::mouseClick(form.Grid->viewport(), Qt::LeftButton, {}, form.Grid->visualRect(index).center());
  }
  static void setMarch(MovementListForm& form) {
    form.DateTimePicker1->setDate(QDate(2026, 3, 1));
    form.DateTimePicker2->setDate(QDate(2026, 3, 31));
  }
  // The window shown and March searched with a click on "Ricerca": five postings and the totals row.
  static void showMarchSearched(MovementListForm& form) {
    setMarch(form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.Button_Ricerca, Qt::LeftButton);
    ASSERT_EQ(rowCount(form), 6) << "five postings and the totals row";
  }
  // March searched and printed with every totals choice ticked.
  static void printMarchWithTotals(MovementListForm& form) {
    setMarch(form);
    form.RicercaClick();
    form.CheckBox_Tot1->setChecked(true);
    form.CheckBox_Tot2->setChecked(true);
    form.CheckBox_Tot3->setChecked(true);
    form.StampaClick();
  }
};

TEST_F(MovementListFormTest, TheJournalSearchListsGroupsAndTotals) {
  TFormPnMric form(QString(), QString(), false);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Prima Nota Magazzino - Ricerca"));
  EXPECT_FALSE(form.Button_Stampa->isEnabled());
  setMarch(form);
  // The wait message stays up until the rows are in the grid.
  bool waitWhileFilled = false;
  QObject::connect(form.Grid->model(), &QAbstractItemModel::modelReset, &form,
                   [&] { waitWhileFilled = waitWhileFilled || (rowCount(form) > 0 && port.waitShown()); });
  form.RicercaClick();
  EXPECT_TRUE(waitWhileFilled);
  EXPECT_FALSE(port.waitShown());
  EXPECT_EQ(rowCount(form), 6) << "five postings and the totals row";
  EXPECT_EQ(form.Label_Result->text(), QStringLiteral("Trovate 5 reg."));
  EXPECT_EQ(form.totalsLabel(QStringLiteral("Vendita Quantità")), QStringLiteral("372"));
  setCurrentCell(form, 1, 2);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormPnMric")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.PageControl1->setCurrentIndex(1);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormPnMric-Totali")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.PageControl1->setCurrentIndex(2);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormPnMric-Stampa")));

  // "Ordina" on the quantity sorts the five postings, each row whole with its progressive quantity,
  // under the titles, and keeps the totals row last.
  form.PageControl1->setCurrentIndex(0);
  const auto sortBy = [&form](int column) {
    const QList<QStringList> before = form.listResult().rows;
    setCurrentCell(form, 0, column);
    form.OrdinaClick();
    const QList<QStringList>& after = form.listResult().rows;
    EXPECT_EQ(after.first(), before.first());
    EXPECT_EQ(after.last(), before.last());
    EXPECT_EQ(QSet<QStringList>(after.begin(), after.end()), QSet<QStringList>(before.begin(), before.end()));
    QStringList texts;
    for (int r = 0; r < 5; ++r) texts << cell(form, r, column);
    return texts;
  };
  EXPECT_EQ(sortBy(5), QStringList({QStringLiteral("1 000"), QStringLiteral("500"), QStringLiteral("250"),
                                    QStringLiteral("120"), QStringLiteral("2")}));
  EXPECT_EQ(sortBy(3), QStringList({QStringLiteral("Colla poliuretanica 750 ml"), QStringLiteral("Tassello nylon 8 mm"),
                                    QStringLiteral("Tassello nylon 8 mm"), QStringLiteral("Vite testa esagonale M6x30"),
                                    QStringLiteral("Vite testa esagonale M6x30")}));
  EXPECT_EQ(cell(form, 5, 0), QStringLiteral("-"));

  // Each column draws its rows in its alignment and colours: the loads red, the sales green, the
  // price navy whatever the row.
  const auto look = [&form](int row, int column, int role) {
    return form.Grid->model()->index(row, column).data(role);
  };
  const int load = cell(form, 1, 0).endsWith(u'^') ? 1 : 2, sale = 3 - load;
  ASSERT_TRUE(cell(form, load, 0).endsWith(u'^'));
  EXPECT_EQ(look(load, 2, Qt::ForegroundRole).value<QBrush>().color(), QColor(0xFF, 0, 0));
  EXPECT_EQ(look(sale, 2, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0x80, 0));
  EXPECT_EQ(look(sale, 7, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 0x80));
  EXPECT_EQ(look(load, 3, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
  EXPECT_EQ(look(load, 0, Qt::BackgroundRole).value<QBrush>().color(),
            core::ColourFromWindows(int(core::AdjustColorBrightness(0xFFFFFF, -12))));
  for (const auto& [column, alignment] : {std::pair{5, Qt::AlignRight}, {1, Qt::AlignHCenter}, {3, Qt::AlignLeft}})
    EXPECT_EQ(look(sale, column, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(alignment)) << column;

  // Grouped by "Codice" the edit command goes away and the print takes the amounts.
  form.CheckBox_Raggr->setChecked(true);
  form.CheckBox_Separa->setChecked(false);
  form.RicercaClick();
  EXPECT_EQ(rowCount(form), 4);
  EXPECT_FALSE(form.Button_Modifica->isVisibleTo(&form));
  EXPECT_TRUE(form.CheckBox_Col->isChecked());
  const QList<QStringList> table = MovementPrintTable(MovementList::Journal, form.listResult(), form.Collect().print);
  EXPECT_EQ(table[0], QStringList({QStringLiteral("Codice"), QStringLiteral("Importo"), QStringLiteral("Costo tot."),
                                   QStringLiteral("Utile"), QStringLiteral("Ric%")}));
  EXPECT_EQ(table.size(), 5) << "titles, three groups and the totals row";
}

// Grouped by code without "Separa i movimenti", the quantity nets the loads and the unloads, while
// the sales' amounts add up as the list shows them ungrouped: a second sale of the glue adds its
// amount to the first, a load after them leaves them be, and the totals row keeps the sales' totals.
TEST_F(MovementListFormTest, GroupedWithoutSeparateKindsTheSalesAmountsStayTheSales) {
  // A second sale of the glue on the 20th, then 10 loaded on the 25th.
  for (const auto& [kind, day, qta, price] : {std::tuple{5, 20, 3.0, 12.9}, std::tuple{0, 25, 10.0, 0.0}}) {
    REC_PNOT2v glue;
    glue.TpMovPN = quint16(kind);
    std::tie(glue.PNG, glue.PNM, glue.PNA) = std::tuple{quint16(day), quint16(3), quint16(2026)};
    std::tie(glue.CodArt3, glue.Descr3) =
        std::pair{QStringLiteral("COLLA-PU"), QStringLiteral("Colla poliuretanica 750 ml")};
    std::tie(glue.QTA, glue.PnImporto, glue.PnCosto, glue.PnIva) = std::tuple{qta, price, 7.5, 22};
    ASSERT_TRUE(AppendJournalPosting(glue, JournalKind::Warehouse));
  }
  TFormPnMric form(QString(), QString(), false);
  setMarch(form);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::mouseClick(form.Button_Ricerca, Qt::LeftButton);
  ASSERT_EQ(rowCount(form), 8) << "seven postings and the totals row";
  const QStringList ungrouped{cell(form, 7, 25), cell(form, 7, 26), cell(form, 7, 27)};

  const auto click = [](QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); };
  click(form.CheckBox_Raggr);
  ASSERT_TRUE(form.CheckBox_Separa->isVisible());
  click(form.CheckBox_Separa);
  ASSERT_FALSE(form.CheckBox_Separa->isChecked());
  QTest::mouseClick(form.Button_Ricerca, Qt::LeftButton);
  ASSERT_EQ(rowCount(form), 4) << "three articles and the totals row";
  const auto row = [&form](int r) {
    return QStringList({cell(form, r, 2), cell(form, r, 5), cell(form, r, 7), cell(form, r, 25), cell(form, r, 26),
                        cell(form, r, 27)});
  };
  // The screws: 500 loaded, 120 sold at 0,25; the glue: 2 and 3 sold at 12,90, 10 loaded.
  EXPECT_EQ(row(0), QStringList({QStringLiteral("VITE-M6"), QStringLiteral("380"), QStringLiteral("0,08"),
                                 QStringLiteral("30,00"), QStringLiteral("9,60"), QStringLiteral("20,40")}));
  EXPECT_EQ(row(2), QStringList({QStringLiteral("COLLA-PU"), QStringLiteral("5"), QStringLiteral("12,90"),
                                 QStringLiteral("64,50"), QStringLiteral("37,50"), QStringLiteral("27,00")}));
  EXPECT_EQ(QStringList({cell(form, 3, 25), cell(form, 3, 26), cell(form, 3, 27)}), ungrouped);
  // Up to the 20th, before the load: more sold than loaded, the average price is still the sales'.
  form.DateTimePicker2->setDate(QDate(2026, 3, 20));
  QTest::mouseClick(form.Button_Ricerca, Qt::LeftButton);
  ASSERT_EQ(rowCount(form), 4);
  EXPECT_EQ(row(2), QStringList({QStringLiteral("COLLA-PU"), QStringLiteral("-5"), QStringLiteral("12,90"),
                                 QStringLiteral("64,50"), QStringLiteral("37,50"), QStringLiteral("27,00")}));
}

// The journal search's side help: every column of its grid has its shipped page, and a click in
// a column (the quantity, the profit) shows that column's page beside the grid.
TEST_F(MovementListFormTest, EveryColumnOfTheJournalSearchHasItsShippedPageShownByAClick) {
  const QString prefix = QStringLiteral("FormPnMric");
  TFormPnMric form(QString(), QString(), false);
  QList<testing_support::HelpCarrier> columns;
  for (int c = 0; c < form.Grid->model()->columnCount(); ++c) columns.append({c, form.Grid->objectName()});
  EXPECT_EQ(columns.size(), 30);
  EXPECT_EQ(testing_support::SideHelpCensus(prefix, columns), "");
  setMarch(form);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.RicercaClick();
  for (const int column : {5, 27}) {
    SCOPED_TRACE(column);
    clickCell(form, 0, column);
    EXPECT_EQ(form.Grid->currentIndex().column(), column);
    ASSERT_FALSE(testing_support::ShippedSideHelpText(prefix, column).isEmpty());
    EXPECT_EQ(form.HelpPanel->toPlainText(), testing_support::ShippedSideHelpText(prefix, column));
  }
  form.reject();
}

TEST_F(MovementListFormTest, TheStockListEditsAMovementAndSaysWhenNothingIsFound) {
  InstallPostingEditForms();
  TFormPnMqta form(QStringLiteral("vite-m6"), QString(), false);
  setMarch(form);
  form.RicercaClick();
  EXPECT_EQ(form.Label_Result->text(), QStringLiteral("Trovati 2 mov."));
  EXPECT_EQ(cell(form, 1, 12), QStringLiteral("380"));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  clickCell(form, 0, 2);
  EXPECT_TRUE(form.Button_Modifica->isVisibleTo(&form));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormPnMqta")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.PageControl1->setCurrentIndex(1);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormPnMqta-Totali")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  // At the size the window first opens with on this screen (the placement's default), and at a
  // narrower one, the columns in view still end whole at the grid's edge.
  form.PageControl1->setCurrentIndex(0);
  for (const QSize size : {QSize(1024, 607), QSize(900, 607)}) {
    form.resize(size);
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::LayoutDefects(form), "") << size.width();
  }

  form.Filters[0].text->setText(QStringLiteral("NESSUNO"));
  form.RicercaClick();
  EXPECT_EQ(form.Label_Result->text(), QStringLiteral("Nessun movimento trovato"));
  EXPECT_EQ(form.Label_Analisi1->text(), QStringLiteral("Quantità Media Scaricata = 0"));
  EXPECT_FALSE(form.Button_Modifica->isVisibleTo(&form));
}

// A user who may only look at the warehouse lists its movements and edits none.
// A production load valued beside the totals tells that the difference leaves it out; an unload
// of no value shows no value and no hint.
// The working date's day, month and year beside the pickers each set a period with a click.
TEST_F(MovementListFormTest, TheWorkingDateLabelsSetTheirPeriodOnAClick) {
  TFormPnMqta form(QStringLiteral("vite-m6"), QString(), false);
  const core::ReferenceDateState& t = core::ReferenceDateGlobals();
  const QDate today(t.TodayYear, t.TodayMonth, t.TodayDay), month(t.TodayYear, t.TodayMonth, 1);
  const struct {
    QLabel* label;
    QDate from, to;
  } cases[] = {{form.Label_Giorno, today, today},
               {form.Label_Mese, month, month.addMonths(1).addDays(-1)},
               {form.Label_Anno, QDate(t.TodayYear, 1, 1), QDate(t.TodayYear, 12, 31)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label->text().toStdString());
    form.DateTimePicker1->setDate(QDate(2001, 5, 5));
    form.DateTimePicker2->setDate(QDate(2001, 5, 5));
    QTest::mouseClick(c.label, Qt::LeftButton);
    EXPECT_EQ(form.DateTimePicker1->date(), c.from);
    EXPECT_EQ(form.DateTimePicker2->date(), c.to);
  }
}

TEST_F(MovementListFormTest, TheProductionValuesSayTheDifferenceLeavesThemOut) {
  for (const auto& [kind, cost] : {std::pair{6, 2.5}, std::pair{7, 0.0}}) {
    REC_PNOT2v p;
    p.TpMovPN = quint16(kind);
    p.PNG = 20;
    p.PNM = 3;
    p.PNA = 2026;
    p.CodArt3 = QStringLiteral("KIT-1");
    p.QTA = 10;
    p.PnCosto = cost;
    ASSERT_TRUE(AppendJournalPosting(p, JournalKind::Warehouse));
  }
  TFormPnMric form(QString(), QString(), false);
  setMarch(form);
  form.RicercaClick();
  QStringList hinted;
  for (const QLabel* l : form.findChildren<QLabel*>())
    if (!l->toolTip().isEmpty() && l->toolTip().startsWith(QStringLiteral("Valorizzazione")))
      hinted << l->text() + QStringLiteral(": ") + l->toolTip();
  EXPECT_EQ(hinted, QStringList{form.totalsLabel(QStringLiteral("Carico da Produzione valore")) +
                                QStringLiteral(": Valorizzazione del carico non conteggiato nell’importo della "
                                               "differenza posto sulla destra")});
  EXPECT_EQ(form.totalsLabel(QStringLiteral("Carico da Produzione valore")), QStringLiteral("(25,00)"));
  EXPECT_EQ(form.totalsLabel(QStringLiteral("Scarico per Prod. valore")), QString());
}

TEST_F(MovementListFormTest, AReadOnlyUserEditsNoMovement) {
  testing_support::LogInUserWith({{12, 'N'}});
  TFormPnMqta form(QStringLiteral("vite-m6"), QString(), false);
  setMarch(form);
  form.RicercaClick();
  EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" (sola lettura)")));
  EXPECT_FALSE(form.Button_Modifica->isEnabled());
  // A command the user may not use is not offered on a row either.
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  clickCell(form, 0, 2);
  EXPECT_FALSE(form.Button_Modifica->isVisibleTo(&form));
}

// The journal search's help panel has its switch: a click hides or shows the panel and the
// program's choice follows it; a configuration ticks it as the click would; the stock list,
// which has no panel, leaves the choice alone.
TEST_F(MovementListFormTest, TheHelpPanelSwitchShowsAndHidesThePanel) {
  core::HelpPanel().ShowHelpPanels = true;
  {
    TFormPnMqta stock(QString(), QString(), false);
    EXPECT_FALSE(stock.CheckBox_Help->isVisibleTo(&stock));
  }
  EXPECT_TRUE(core::HelpPanel().ShowHelpPanels) << "opening the stock list changes no choice";
  TFormPnMric form(QString(), QString(), false);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(form.CheckBox_Help->isChecked());
  EXPECT_TRUE(form.HelpPanel->isVisible());
  QTest::mouseClick(form.CheckBox_Help, Qt::LeftButton, {}, QPoint(6, form.CheckBox_Help->height() / 2));
  EXPECT_FALSE(form.HelpPanel->isVisible());
  EXPECT_FALSE(core::HelpPanel().ShowHelpPanels);

  MovementListSettings saved = form.Collect();
  saved.helpPanel = true;
  const QString file = dataFolder() + QStringLiteral("~02Aiuto.cfg");
  ASSERT_TRUE(SaveMovementListSettings(MovementList::Journal, file, saved));
  MovementListSettings loaded = form.Collect();
  ASSERT_TRUE(LoadMovementListSettings(MovementList::Journal, file, loaded));
  form.ShowSettings(loaded);
  EXPECT_TRUE(form.CheckBox_Help->isChecked());
  EXPECT_TRUE(form.HelpPanel->isVisible());
  EXPECT_TRUE(core::HelpPanel().ShowHelpPanels);
}

// "Memorizza" keeps the window's choices under a name typed in the configurations window, and
// "Carica" lists that name, each window its own: the name clicked and "Seleziona" bring the
// choices back after they were changed.
TEST_F(MovementListFormTest, AConfigurationStoredIsListedAndLoadedBack) {
  core::InstallNamedFileForm();
  for (const MovementList list : {MovementList::StockQuantity, MovementList::Journal}) {
    SCOPED_TRACE(int(list));
    MovementListForm form(list, QString(), QString(), false);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const auto clickBox = [](QCheckBox* box) {
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    };
    form.PageControl1->setCurrentIndex(form.PageControl1->count() - 1);  // "Stampa"
    clickBox(form.CheckBox_Prime);
    QTest::mouseClick(form.SpinEdit_Righe, Qt::LeftButton);
    form.SpinEdit_Righe->selectAll();
    testing_support::TypeWhereTheFocusIs(QStringLiteral("7"));
    testing_support::ModalScript store({testing_support::TypeFileName(QStringLiteral("Marzo"))});
    store.start();
    QTest::mouseClick(form.Button_Memorizza, Qt::LeftButton);
    ASSERT_EQ(store.done(), 1u);
    clickBox(form.CheckBox_Prime);
    ASSERT_FALSE(form.CheckBox_Prime->isChecked());
    QStringList listed;
    testing_support::ModalScript load({[&listed](QWidget* w) {
      auto* chooser = dynamic_cast<core::TFormScNfil*>(w);
      if (chooser == nullptr) return false;
      if (!QTest::qWaitForWindowActive(chooser)) return false;
      for (int i = 0; i < chooser->ListBox1->count(); ++i) listed << chooser->ListBox1->item(i)->text();
      if (chooser->ListBox1->count() == 1)
        QTest::mouseClick(chooser->ListBox1->viewport(), Qt::LeftButton, {},
                          chooser->ListBox1->visualItemRect(chooser->ListBox1->item(0)).center());
      QTest::mouseClick(chooser->BitBtn1, Qt::LeftButton);  // "Seleziona"
      if (chooser->isVisible()) chooser->reject();
      return true;
    }});
    load.start();
    QTest::mouseClick(form.Button_Carica, Qt::LeftButton);
    ASSERT_EQ(load.done(), 1u);
    EXPECT_EQ(listed, QStringList{QStringLiteral("Marzo")});
    EXPECT_TRUE(form.CheckBox_Prime->isChecked());
    EXPECT_EQ(form.SpinEdit_Righe->value(), 7);
    form.close();
  }
}

// A configuration that cannot be written is told, never taken for kept.
TEST_F(MovementListFormTest, AConfigurationThatCannotBeWrittenIsTold) {
  const QString file = dataFolder() + QStringLiteral("manca/~20Marzo.cfg");
  EXPECT_FALSE(SaveMovementListSettings(MovementList::StockQuantity, file, MovementListSettings{}));
  EXPECT_FALSE(QFileInfo::exists(file));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("Impossibile scrivere il file ") + file))
      << port.messageTexts().first().toStdString();
}

// Widths frozen with "Blocca e Memorizza" come back when the window opens again and stay through
// a search, which otherwise sizes the columns to the rows found.
TEST_F(MovementListFormTest, FrozenColumnWidthsComeBackAndStayThroughASearch) {
  {
    TFormPnMqta form(QString(), QString(), false);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Grid->setColumnWidth(3, 333);
    core::TableColumnWidths widths(form.Grid);
    core::SaveJvGridColumnWidths(widths, form.FormName());
  }
  TFormPnMqta form(QString(), QString(), false);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.Grid->columnWidth(3), 333);
  setMarch(form);
  form.RicercaClick();
  EXPECT_EQ(form.Grid->columnWidth(3), 333);
}

TEST_F(MovementListFormTest, AConfigurationAppliesItsLinesAsTheControlsWould) {
  MovementListSettings saved;
  saved.allKinds[0] = false;
  saved.selection.kinds[0] = true;
  saved.selection.kinds[8] = false;
  saved.selection.groupColumn = 7;
  saved.selection.from = QDate(2026, 3, 1);
  const QStringList lines = MovementListSettingsLines(MovementList::StockQuantity, saved);
  EXPECT_EQ(lines.size(), 52 + 121);
  EXPECT_EQ(lines.last(), QStringLiteral("ScNfilVx9Ukj"));
  EXPECT_EQ(lines[33], QStringLiteral("46082")) << "the day number from 30 December 1899";
  MovementListSettings loaded;  // every "tutti" ticked
  bool error = false;
  ApplyMovementListSettingsLines(MovementList::StockQuantity, lines, loaded, error);
  EXPECT_FALSE(error);
  EXPECT_FALSE(loaded.selection.kinds[0]) << "unticking the loads' \"tutti\" unticked its group";
  EXPECT_FALSE(loaded.selection.kinds[8]);
  EXPECT_EQ(loaded.selection.groupColumn, 7);
  QStringList twice = lines;
  twice[44] = QStringLiteral("1");  // "inserimento (8)" read a second time wins
  ApplyMovementListSettingsLines(MovementList::StockQuantity, twice, loaded, error);
  EXPECT_TRUE(loaded.selection.kinds[8]);

  const QString file = dataFolder() + QStringLiteral("~02Vendite.cfg");
  MovementListSettings journal;
  journal.selection.vatIncluded = true;
  journal.selection.filters[1] = {.active = true, .column = 10, .text = QStringLiteral("DDT")};
  ASSERT_TRUE(SaveMovementListSettings(MovementList::Journal, file, journal));
  MovementListSettings back;
  ASSERT_TRUE(LoadMovementListSettings(MovementList::Journal, file, back));
  EXPECT_TRUE(back.selection.vatIncluded);
  EXPECT_EQ(back.selection.filters[1].text, QStringLiteral("DDT"));
  EXPECT_EQ(back.selection.filters[1].column, 10);
}

TEST_F(MovementListFormTest, TheServicesOpenTheListTheSystemDataPrefer) {
  const testing_support::LayoutField fields[] = {{"Codice Articolo", 16, -1}, {"Descrizione", 43, -1}};
  testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields, {{"VITE-M6", "Vite testa esagonale M6x30"}},
                                      1);
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  std::optional<MovementList> shown;
  InstalledMovementListWindows().show = [&shown](MovementList l, const QString&, const QString&, bool) { shown = l; };
  ShowStockMovementList(QStringLiteral("VITE-M6"), QString(), true);
  EXPECT_EQ(shown, std::optional(MovementList::StockQuantity));
  ShowJournalSearch(QStringLiteral("VITE-M6"), QString(), true);
  EXPECT_EQ(shown, std::optional(MovementList::Journal));
  InstalledMovementListWindows().show = nullptr;
}

// The table print window replaced by a PDF of the job it was given; put back when the test ends.
struct PdfPrintWindow {
  explicit PdfPrintWindow(const QString& pdf) {
    printing::InstallGridPrintWindow([this, pdf](const QAbstractItemModel& grid, printing::GridPrintRequest& r,
                                                 printing::TablePrintWindowValues& window) {
      request = r;
      notes = window.notesLines;
      EXPECT_TRUE(printing::MakeTablePdf(printing::BuildTablePrintJob(grid, r, window, *r.columnMask), pdf));
    });
  }
  ~PdfPrintWindow() { printing::InstallGridPrintWindow({}); }
  printing::GridPrintRequest request;
  QStringList notes;
};

TEST_F(MovementListFormTest, TheJournalPrintEndsWithTheTotalsBlockTheChoicesAskFor) {
  const QString pdf = core::WorkingFolders().ExchangeFolder.file(QStringLiteral("giornale.pdf"));
  PdfPrintWindow window(pdf);
  TFormPnMric form(QString(), QString(), false);
  printMarchWithTotals(form);

  EXPECT_EQ(window.request.lastRow, 5) << "the titles and the five postings";
  EXPECT_TRUE(window.request.alignments.right.contains(5));
  EXPECT_TRUE(window.request.alignments.centred.contains(1));
  EXPECT_EQ(*window.request.columnMask, core::Customisation().JournalSearchPrintColumns);
  ASSERT_GE(window.notes.size(), 10);
  EXPECT_EQ(window.notes[1], QStringLiteral("Totali: "));
  // Graphic widths: a row caption of 11, then fields of 11 (kinds) and of 13 (totals).
  QString quantities = core::FitTextLeft(QStringLiteral("Quantità"), 11);
  for (const char* key : {"Carico Fatture Differite Quantità", "Carico Fatture Immediate Quantità",
                          "Carico Manuale Quantità", "Scarico Fatture Differite Quantità",
                          "Scarico Fatture Immediate Quantità", "Scarico Vend. al Dettaglio Quantità"})
    quantities += core::FitTextRight(form.totalsLabel(QString::fromUtf8(key)), 11);
  EXPECT_EQ(window.notes[3], quantities) << window.notes.join(u'\n').toStdString();
  EXPECT_TRUE(window.notes[3].contains(QStringLiteral("120")));
  EXPECT_EQ(window.notes[7].size(), 13 * 4);
  EXPECT_FALSE(QFile::exists(core::GetPrintNotesTempFile(u'2'))) << "the notes files go once printed";

  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  const QString text = testing_support::PdfPageTexts(pdf).join(u'\n').simplified();
  const auto label = [&form](const char* key) { return form.totalsLabel(QString::fromUtf8(key)); };
  // The graphic widths cut the kind captions to 11 characters; blank kinds vanish from the text.
  const QString kindQuantities = QString(quantities).remove(0, 11).simplified();
  for (const QString& expected :
       {QStringLiteral("Totali: Fatture Dif"), QStringLiteral("Vend. al De Quantità ") + kindQuantities,
        QStringLiteral("Carico Vendita differenza"),
        QStringLiteral("Quantità ") + label("Carico Quantità") + u' ' + label("Vendita Quantità") + u' ' +
            label("differenza Quantità"),
        QStringLiteral("Importo ") + label("Carico Importo") + u' ' + label("Vendita Importo") + u' ' +
            label("differenza Importo"),
        form.Label_Analisi1->text().simplified(), form.Label_Analisi2->text().simplified()})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
  EXPECT_LT(text.indexOf(QStringLiteral("Colla poliuretanica")), text.indexOf(QStringLiteral("Totali:")));

  // As a text report the fields take a seventh and a sixth of the report's line.
  core::Customisation().ReportPrintModes = QStringLiteral("NNNNN");
  form.SpinEdit_Font->setValue(7);  // "Carattere di stampa" is the report's font
  form.StampaClick();
  EXPECT_EQ(printing::TextPreview().fontSize, 7);
  const int width = printing::ComputeTextLineWidth();
  const QStringList& lines = printing::TextPreview().lines;
  qsizetype head = -1;
  for (qsizetype i = 0; i < lines.size() && head < 0; ++i)
    if (lines[i].trimmed() == QStringLiteral("Totali:")) head = i;
  const qsizetype margin = lines.value(head).indexOf(u'T');  // the text preview's left margin
  ASSERT_GT(head, 0) << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines.value(head + 2).size(), margin + 7 * qRound(width / 7.0));
  EXPECT_EQ(lines.value(head + 2).mid(margin, 8), QStringLiteral("Quantità"));
  EXPECT_EQ(lines.value(head + 5).size(), margin + 4 * qRound(width / 6.0));
}

TEST_F(MovementListFormTest, SwitchingToTheTableInThePreviewGivesTheTotalsTheTableWidths) {
  const QString pdf = core::WorkingFolders().ExchangeFolder.file(QStringLiteral("giornale.pdf"));
  PdfPrintWindow window(pdf);
  // The user opens the text report and switches to the graphic table from its preview.
  int previews = 0;
  printing::InstallTextPreviewWindow([&previews](const QString&) {
    ++previews;
    printing::ChooseTabularPrint(true);
    return false;
  });
  core::Customisation().ReportPrintModes = QStringLiteral("NNNNN");  // this print opens as a text report
  TFormPnMric form(QString(), QString(), false);
  printMarchWithTotals(form);
  printing::InstallTextPreviewWindow({});
  EXPECT_EQ(previews, 1);
  ASSERT_GE(window.notes.size(), 10);
  EXPECT_EQ(window.notes[3].size(), 11 * 7) << "a row caption and six kinds of the table's width 11";
  EXPECT_EQ(window.notes[7].size(), 13 * 4);
}

TEST_F(MovementListFormTest, TheTotalsBlockTakesTheChoicesAndTheWidthsOfTheMode) {
  TotalsTexts totals;
  totals.labels = {{QStringLiteral("Carico DdT"), QStringLiteral("500")},
                   {QStringLiteral("Sommano"), QStringLiteral("380")},
                   {QStringLiteral("Carico Quantità"), QStringLiteral("1.500")}};
  totals.analysis1 = QStringLiteral("Quantità Media Scaricata:      giornaliera 4");
  totals.analysis2 = QStringLiteral("Nel periodo 01/03/2026-31/03/2026");
  struct Case {
    MovementList list;
    bool first, second, third;
    int lineWidth;
    QStringList expected;
  };
  const QString blank = QStringLiteral(" "), head = QStringLiteral("Totali: ");
  const Case cases[] = {
      {MovementList::StockQuantity, false, false, false, 0, {}},
      {MovementList::StockQuantity, false, true, false, 0, {blank, head, blank, totals.analysis1, totals.analysis2}},
      {MovementList::Journal,
       false,
       false,
       true,
       70,
       {blank, head, QString(70, u' '), blank, totals.analysis1, totals.analysis2}},
  };
  for (const Case& c : cases) {
    MovementPrintChoices print;
    (c.list == MovementList::Journal ? print.totalsQuantity : print.totals) = c.first;
    (c.list == MovementList::Journal ? print.totalsAmounts : print.average) = c.second;
    print.totalsMargin = c.third;
    QStringList lines = MovementTotalsPrintLines(c.list, totals, print, c.lineWidth);
    if (c.list == MovementList::Journal && lines.size() > 2) lines[2] = QString(lines[2].size(), u' ');
    EXPECT_EQ(lines, c.expected);
  }
  // Text widths: a sixth and a quarter of a line of 60.
  MovementPrintChoices print;
  print.totals = true;
  const QStringList lines = MovementTotalsPrintLines(MovementList::StockQuantity, totals, print, 60);
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines[3], core::FitTextRight(QStringLiteral("500"), 10) + QString(50, u' '));
  EXPECT_EQ(lines[9], QString(45, u' ') + core::FitTextRight(QStringLiteral("380"), 15));
}

// The journal search's grid moved with the keys (arrows, PgDn, Ctrl+End) from the cell clicked:
// the cell reached offers "Modifica" and shows its column's side help as a click on it does, and
// "Modifica" edits the posting of the row highlighted.
struct ShownCell {
  int row = -1, column = -1;
  bool editOffered = false;
  QString help;
  bool operator==(const ShownCell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShownCell& s) {
  return out << s.row << "," << s.column << " Modifica " << s.editOffered << " | " << s.help.left(40).toStdString();
}

TEST_F(MovementListFormTest, ACellReachedWithTheKeysIsTheOneModificaEdits) {
  const auto shownIn = [](const MovementListForm& form) {
    return ShownCell{form.Grid->currentIndex().row(), form.Grid->currentIndex().column(),
                     form.Button_Modifica->isVisibleTo(&form), form.HelpPanel->toPlainText()};
  };
  int edited = 0;
  InstalledPostingEditors().edit = [&edited](int recordNumber, int, JournalKind) {
    edited = recordNumber;
    return false;
  };
  const struct {
    int row, column;  // the cell clicked first
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    int toRow, toColumn;  // the cell reached
  } cases[] = {
      {5, 2, {{Qt::Key_Up, Qt::NoModifier}}, 4, 2},
      {5, 2, {{Qt::Key_Up, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier}}, 2, 2},
      {0, 2, {{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Right, Qt::NoModifier}}, 1, 3},
      {0, 5, {{Qt::Key_PageDown, Qt::NoModifier}}, 5, 5},  // the totals row: nothing to edit
      {0, 2, {{Qt::Key_End, Qt::ControlModifier}}, 5, 29},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.toRow << "," << c.toColumn);
    TFormPnMric form(QString(), QString(), false);
    ASSERT_NO_FATAL_FAILURE(showMarchSearched(form));
    // The other road to the same cell: a click on it.
    clickCell(form, c.toRow, c.toColumn);
    const ShownCell clicked = shownIn(form);
    EXPECT_EQ(clicked.row, c.toRow);
    testing_support::ClickItem(form.Grid, form.Grid->model()->index(c.row, c.column));
    for (const auto& [key, modifiers] : c.keys) testing_support::PressWhereFocus(key, modifiers);
    EXPECT_EQ(shownIn(form), clicked);
    edited = 0;
    if (form.Button_Modifica->isVisible()) QTest::mouseClick(form.Button_Modifica, Qt::LeftButton);
    EXPECT_EQ(edited, core::KeepDigits(cell(form, c.toRow, 0)).toInt());
    form.reject();
  }
}

// "Modifica Reg." on a sale of the journal search, the quantity typed over or the posting deleted
// in the edit window: the grid's totals row and its progressive quantities follow the rows shown
// at once, as a new "Ricerca" then shows them, not the figures of the search before. The cases run
// in turn on the same journal: the deletion takes the sale the first case left at 200.
TEST_F(MovementListFormTest, AnEditedOrDeletedPostingMovesTheTotalsRowAtOnce) {
  InstallPostingEditForms();
  const struct {
    const char* name;
    bool deleted;   // "Cancella la Registrazione", else the quantity typed
    int rowsAfter;  // the new search's rows (an emptied posting is not listed)
  } cases[] = {{"quantity 200", false, 6}, {"deleted", true, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFormPnMric form(QString(), QString(), false);
    ASSERT_NO_FATAL_FAILURE(showMarchSearched(form));
    ASSERT_EQ(cell(form, 5, 3), QStringLiteral("- - - T O T A L I - - -"));
    const QString totalBefore = cell(form, 5, 25);
    testing_support::ModalScript script({[&](QWidget* w) {
      auto* edit = qobject_cast<PostingEditForm*>(w);
      if (edit == nullptr) return false;
      if (c.deleted) {
        port.answerNext(1);  // "Sì"
        QTest::mouseClick(edit->BitBtn_Cancella, Qt::LeftButton);
        return true;
      }
      testing_support::ClickToFocus(edit->edit(QStringLiteral("Quantità")));
      testing_support::PressWhereFocus(Qt::Key_A, Qt::ControlModifier);
      testing_support::TypeWhereFocus(QStringLiteral("200"));
      testing_support::PressWhereFocus(Qt::Key_Tab);
      QTest::mouseClick(edit->BitBtn_Aggiorna, Qt::LeftButton);
      return true;
    }});
    script.start();
    clickCell(form, 1, 2);  // the sale of 120 screws
    ASSERT_TRUE(form.Button_Modifica->isVisible());
    QTest::mouseClick(form.Button_Modifica, Qt::LeftButton);
    ASSERT_EQ(script.done(), 1u) << "the edit window did not open";
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(cell(form, 1, 5), c.deleted ? QString() : QStringLiteral("200"));
    QStringList shown;
    for (int row = 0; row < rowCount(form); ++row)
      if (!c.deleted || row != 1)
        shown << cell(form, row, 29) + u'|' + cell(form, row, 25) + u'|' + cell(form, row, 26) + u'|' +
                     cell(form, row, 27) + u'|' + cell(form, row, 28);
    EXPECT_NE(cell(form, 5, 25), totalBefore) << "the totals row kept the search's figures";
    // What a new search of the same postings shows.
    QTest::mouseClick(form.Button_Ricerca, Qt::LeftButton);
    ASSERT_EQ(rowCount(form), c.rowsAfter);
    QStringList searched;
    for (int row = 0; row < rowCount(form); ++row)
      searched << cell(form, row, 29) + u'|' + cell(form, row, 25) + u'|' + cell(form, row, 26) + u'|' +
                      cell(form, row, 27) + u'|' + cell(form, row, 28);
    EXPECT_EQ(shown.join(u'\n').toStdString(), searched.join(u'\n').toStdString());
    form.reject();
  }
}

}  // namespace
