// The summary window with its totals page, VAT register page and collection pages, offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <optional>
#include <string>
#include <utility>

#include "accounts/accounts_services.h"
#include "accounts/document_collection.h"
#include "accounts/riba_rows.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_shared_state.h"
#include "core/custom_parameters_state.h"
#include "core/forms/grid_sort_form.h"
#include "core/grid_utilities.h"
#include "core/library_routines.h"
#include "core/system_data.h"
#include "core/window_positions.h"
#include "documents/document_store_numbers.h"
#include "printing/table_print_run.h"
#include "printing/text_preview.h"
#include "summaries/document_summary.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_collections_panel.h"
#include "summaries/forms/summary_tools_bar.h"
#include "summaries/forms/summary_totals_page.h"
#include "summaries/forms/summary_vat_register_page.h"
#include "summaries/summaries_state.h"
#include "summaries/summary_tools.h"
#include "summary_documents_fixture.h"
#include "support/form_shots.h"
#include "support/fresh_installation_test.h"
#include "support/list_window_steps.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace {

class SummaryPagesTest : public SummaryDocumentsOn<testing_support::FreshInstallationTest> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SummaryDocumentsOn::SetUp());
    const struct {
      int number;
      const char* name;
      double taxable, rate, exempt;
      bool credit;
      int month;
    } docs[] = {{1, "Rossi Srl", 1250, 22, 0, false, 1},
                {2, "Bianchi Spa", 800, 10, 35, false, 2},
                {3, "Rossi Srl", 120, 22, 0, true, 4},
                {4, "Verdi & Figli Snc", 2300, 22, 0, false, 7},
                {5, "Bianchi Spa", 410, 4, 0, false, 11}};
    for (const auto& d : docs)
      saveDocument(d.number, QString::fromUtf8(d.name), {}, [&](documents::Rec_TestFatt2v& h) {
        h.DMM = d.month;
        h.NotaCreditoOk = d.credit;
        h.TOTALI_IMP[1] = d.taxable;
        h.ALQ_IVA[1] = d.rate;
        h.TOT_IMPONIBILE = d.taxable;
        h.TOT_IMPOSTA = d.taxable * d.rate / 100;
        h.TOT_NON_SOGG = d.exempt;
        h.TOT_FATTURA = d.taxable + h.TOT_IMPOSTA + d.exempt;
        h.TotalePeso = 3.5;
      });
  }
};

TEST_F(SummaryPagesTest, TotalsPageAndStatusLine) {
  summaries::DocumentSummaryState s = gatherInvoices(summaries::SummaryMode::Summary);
  summaries::TFormRiepil form;
  form.prepare(s);
  auto* page = form.actions().Totali;
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(form.actions().StatusLine->text().startsWith(QStringLiteral("Totali: (5 doc)")));
  EXPECT_EQ(page->Totali->item(2, 0)->text().remove(u' ').remove(u'.'),
            QStringLiteral("4675,00"));  // 1250 + 800 + 35 exempt - 120 + 2300 + 410
  page->DivisiPer->setCurrentIndex(1);
  EXPECT_EQ(page->Analisi->columnCount(), 5);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRiepil_Documenti")));
  form.Pagine->setCurrentIndex(1);  // "Totali"
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRiepil_Totali")));

  // "Salva" keeps the choices for the next summary of the kind, series and mode.
  page->StampaTotali->setChecked(true);
  form.actions().Salva->click();
  summaries::TFormRiepil again;
  again.prepare(s);
  EXPECT_TRUE(again.actions().Totali->StampaTotali->isChecked());
  EXPECT_EQ(again.actions().Totali->DivisiPer->currentIndex(), 1);

  // The user's column order: "Nome" moved to the front and kept for the next opening.
  summaries::SummaryActionControls& a = again.actions();
  a.OrdinePersonalizzato->setChecked(true);
  int nameRow = 0;
  while (a.OrdineColonne->item(nameRow, 1)->text() != QStringLiteral("Nome")) ++nameRow;
  for (QPushButton* b : a.OrdineColonne->parentWidget()->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Su"))
      for (a.OrdineColonne->setCurrentCell(nameRow, 1); a.OrdineColonne->currentRow() > 0;) b->click();
  again.Pagine->setCurrentWidget(a.OrdineColonne->parentWidget());
  EXPECT_TRUE(testing_support::SaveFormShot(again, QStringLiteral("TFormRiepil_Parametri")));
  for (QPushButton* b : a.OrdineColonne->parentWidget()->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Rivisualizza")) b->click();
  EXPECT_EQ(s.list.rows[0].value(1), QStringLiteral("Nome"));
  EXPECT_EQ(s.list.rows[1].value(1), QStringLiteral("Rossi Srl"));
  EXPECT_EQ(summaries::ColumnOrderRows(3, QStringLiteral("3|x|1|")), QList<int>({3, 2, 1}));
}

// The column order's "Su" and "Giù" serve only where the current entry can go: the first entry
// cannot go up, the last cannot go down, and the buttons follow the entry by click, by key and
// after each move.
TEST_F(SummaryPagesTest, TheOrderButtonsServeWhereTheEntryCanGo) {
  summaries::DocumentSummaryState s = gatherInvoices(summaries::SummaryMode::Summary);
  summaries::TFormRiepil form;
  form.prepare(s);
  form.show();
  summaries::SummaryActionControls& a = form.actions();
  QWidget* page = a.OrdineColonne->parentWidget();
  QTest::mouseClick(form.Pagine->tabBar(), Qt::LeftButton, {},
                    form.Pagine->tabBar()->tabRect(form.Pagine->indexOf(page)).center());
  ASSERT_EQ(form.Pagine->currentWidget(), page);
  QTest::mouseClick(a.OrdinePersonalizzato, Qt::LeftButton, {}, QPoint(8, a.OrdinePersonalizzato->height() / 2));
  ASSERT_TRUE(a.OrdineColonne->isEnabled());
  QPushButton *up = nullptr, *down = nullptr;
  for (QPushButton* b : page->findChildren<QPushButton*>()) {
    if (b->text() == QStringLiteral("Su")) up = b;
    if (b->text() == QStringLiteral("Giù")) down = b;
  }
  ASSERT_TRUE(up != nullptr && down != nullptr);
  const int last = a.OrdineColonne->rowCount() - 1;
  ASSERT_GT(last, 2);
  const auto buttons = [&] { return std::pair(up->isEnabled(), down->isEnabled()); };
  const auto entry = [&](int row) { return a.OrdineColonne->item(row, 1)->text(); };

  testing_support::ClickGridCell(*a.OrdineColonne, 0, 1);
  EXPECT_EQ(buttons(), std::pair(false, true));
  testing_support::PressWhereTheFocusIs(Qt::Key_Down);
  ASSERT_EQ(a.OrdineColonne->currentRow(), 1);
  EXPECT_EQ(buttons(), std::pair(true, true));
  testing_support::ClickGridCell(*a.OrdineColonne, last, 1);
  EXPECT_EQ(buttons(), std::pair(true, false));
  // Moved up, the entry is no longer last: "Giù" serves again; and at the top "Su" does not.
  const QString moved = entry(last);
  QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(entry(last - 1), moved);
  EXPECT_EQ(buttons(), std::pair(true, true));
  testing_support::ClickGridCell(*a.OrdineColonne, 1, 1);
  QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(a.OrdineColonne->currentRow(), 0);
  EXPECT_EQ(buttons(), std::pair(false, true));
}

// "Ordina" opens the sort window on the current column, its kind preset by the column and its
// order on "Auto" (numbers and dates down, texts up); confirmed, whole rows take the new order
// with their documents ("N." with them, as "Inverti" moves it), the detail pane following the row.
TEST_F(SummaryPagesTest, OrdinaSortsTheListInTheSortWindow) {
  summaries::DocumentSummaryState s = gatherInvoices(summaries::SummaryMode::Summary);
  const testing_support::RealSortAndPhraseWindows windows;
  summaries::TFormRiepil form;
  form.prepare(s);
  form.show();
  using C = summaries::SummaryColumn;
  const int number = s.list.columnOf(C::Number);
  const auto numbers = [&] {
    QStringList shown;
    for (int r = 1; r <= 5; ++r) shown << s.list.rows[r].value(number);
    return shown;
  };
  QTest::mouseClick(form.actions().Inverti, Qt::LeftButton);
  ASSERT_EQ(numbers(), (QStringList{"5", "4", "3", "2", "1"}));
  const struct {
    C column;
    const char* kind;  // the window's " Tipo colonna ..." item preset
    QStringList sortedNumbers;
  } cases[] = {{C::Total, "Numerica", {"4", "1", "2", "5", "3"}},
               {C::Date, "Data (gg/mm/aaaa)", {"5", "4", "3", "2", "1"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const int column = s.list.columnOf(c.column);
    testing_support::ClickGridCell(*form.JvSg, 1, column);
    QString caption, columnShown, order, kind;
    testing_support::ModalScript sortWindow({[&](QWidget* w) {
      auto* sort = dynamic_cast<core::TFormTabOrd*>(w);
      if (sort == nullptr) return false;
      caption = sort->windowTitle();
      columnShown = sort->ComboBox1->currentText();
      for (QRadioButton* b : sort->RadioGroup_Cre->findChildren<QRadioButton*>())
        if (b->isChecked()) order = b->text();
      for (QRadioButton* b : sort->RadioGroup_Tp->findChildren<QRadioButton*>())
        if (b->isChecked()) kind = b->text();
      testing_support::PressWhereTheFocusIs(Qt::Key_Return);
      return true;
    }});
    sortWindow.start();
    QTest::mouseClick(form.actions().Ordina, Qt::LeftButton);
    ASSERT_EQ(sortWindow.done(), 1u);
    EXPECT_EQ(caption, QStringLiteral("Ordina ") + form.windowTitle());
    EXPECT_EQ(columnShown, s.list.rows[0].value(column));
    EXPECT_EQ(order, QStringLiteral("Auto"));
    EXPECT_EQ(kind, QString::fromUtf8(c.kind));
    EXPECT_EQ(numbers(), c.sortedNumbers);
    for (int r = 1; r <= 5; ++r) {
      EXPECT_EQ(s.list.rows[r].value(0), s.list.rows[r].value(number));
      EXPECT_EQ(QString::number(s.list.documents[r - 1].number), s.list.rows[r].value(number));
    }
  }
  // The detail pane shows the document of the row clicked after the sort: invoice 5's one line.
  saveDocument(5, QStringLiteral("Bianchi Spa"), {{"BULL-8", "Bulloni M8", 3, 2, 1}},
               [](documents::Rec_TestFatt2v& h) { h.DMM = 11; });
  testing_support::ClickGridCell(*form.JvSg, 0, 1);
  ASSERT_EQ(s.list.rows[1].value(number), QStringLiteral("5"));
  EXPECT_EQ(form.Dettagli->tabText(0), QStringLiteral("Dettaglio - 1 riga"));
}

// The window comes back at the size the user left it, with the detail pane as high as he dragged
// it; widths locked with "Blocca e Memorizza" keep what he then dragged when the window closes.
TEST_F(SummaryPagesTest, TheWindowKeepsItsSizeDetailHeightAndLockedWidths) {
  summaries::DocumentSummaryState s = gatherInvoices(summaries::SummaryMode::Summary);
  QSize left;
  {
    summaries::TFormRiepil form;
    form.prepare(s);
    form.show();
    form.resize(std::max(760, form.minimumSizeHint().width()), 560);
    left = form.size();
    QMenu* widths = form.actions().Larghezza->menu();
    ASSERT_NE(widths, nullptr);
    for (QAction* a : widths->actions())
      if (a->text() == QStringLiteral("Blocca e Memorizza")) a->trigger();
    const QList<int> sizes = form.Divisore->sizes();
    form.Divisore->setSizes({sizes[0] + sizes[1] - 170, 170});
    form.JvSg->setColumnWidth(3, 187);
    // The columns ticked for a printed list are ticked again at the next summary.
    QListWidget* printed = form.actions().Totali->Stampare;
    printed->item(0)->setCheckState(Qt::Checked);
    printed->item(2)->setCheckState(Qt::Unchecked);
    core::Customisation().ReportPrintModes = printing::StoreReportMode(QString(), 8, false);
    printing::InstallTextPreviewWindow([](const QString&) { return false; });
    form.actions().Totali->StampaRiepilogo->click();
    printing::InstallTextPreviewWindow({});
    QTest::mouseClick(form.actions().Chiudi, Qt::LeftButton);
  }
  const auto forget = qScopeGuard([] { summaries::SummariesServices() = {}; });
  core::WindowPositionRecord kept;
  ASSERT_TRUE(core::ReadPositionFile(QStringLiteral("FormRiepil"), kept)) << "no position file";
  summaries::TFormRiepil again;
  again.prepare(s);
  again.show();
  EXPECT_EQ(again.size(), left);
  EXPECT_EQ(again.Divisore->sizes().value(1), 170);
  EXPECT_EQ(again.JvSg->columnWidth(3), 187);
  EXPECT_EQ(again.actions().Totali->Stampare->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(again.actions().Totali->Stampare->item(2)->checkState(), Qt::Unchecked);
  EXPECT_EQ(again.actions().Totali->Stampare->item(3)->checkState(), Qt::Checked);

  // A pane dragged higher than the window leaves the list its least room at the next opening.
  summaries::SummariesServices().SummaryDetailHeight = 5000;
  summaries::TFormRiepil tall;
  tall.prepare(s);
  tall.show();
  EXPECT_EQ(tall.Divisore->sizes().value(0), 150);
}

// "Ordine inverso dei documenti" opens the list with the newest document first; the row's commands
// serve page "Documenti" only, set again as the user changes page; the e-invoice actions show no
// "Parametri / Calcola" page.
TEST_F(SummaryPagesTest, TheListOpensAsTheBoxesAndPagesSay) {
  core::Customisation().SummaryReverseOrder = true;
  const auto restore = qScopeGuard([] { core::Customisation().SummaryReverseOrder = false; });
  summaries::DocumentSummaryState s = gatherInvoices(summaries::SummaryMode::Summary);
  summaries::TFormRiepil form;
  form.prepare(s);
  form.show();
  const int number = s.list.columnOf(summaries::SummaryColumn::Number);
  EXPECT_EQ(s.list.rows[1].value(number), QStringLiteral("5"));
  EXPECT_EQ(s.list.rows[5].value(number), QStringLiteral("1"));

  testing_support::ClickGridCell(*form.JvSg, 0, 2);
  QPushButton* view = form.actions().VisualizzaDoc;
  EXPECT_TRUE(view->isEnabled());
  QTest::mouseClick(form.Pagine->tabBar(), Qt::LeftButton, {}, form.Pagine->tabBar()->tabRect(1).center());
  ASSERT_EQ(form.Pagine->currentIndex(), 1);
  EXPECT_FALSE(view->isEnabled());
  QTest::mouseClick(form.Pagine->tabBar(), Qt::LeftButton, {}, form.Pagine->tabBar()->tabRect(0).center());
  EXPECT_TRUE(view->isEnabled());

  const auto tabShown = [](const summaries::TFormRiepil& f, const QString& caption) {
    for (int i = 0; i < f.Pagine->count(); ++i)
      if (f.Pagine->tabText(i) == caption) return f.Pagine->isTabVisible(i);
    return false;
  };
  EXPECT_TRUE(tabShown(form, QStringLiteral("Parametri / Calcola")));
  summaries::DocumentSummaryState actions = gatherInvoices(summaries::SummaryMode::EInvoiceActions);
  summaries::TFormRiepil eInvoices;
  eInvoices.prepare(actions);
  EXPECT_FALSE(tabShown(eInvoices, QStringLiteral("Parametri / Calcola")));

  // "Stampa Totali" and its choice, not saved with "Salva", stay for the next summary.
  const auto forget = qScopeGuard([] { summaries::SummariesServices() = {}; });
  form.actions().Totali->StampaTotali->setChecked(true);
  form.actions().Totali->StampareTotali->setCurrentIndex(3);
  QTest::mouseClick(form.actions().Chiudi, Qt::LeftButton);
  summaries::TFormRiepil next;
  next.prepare(s);
  EXPECT_TRUE(next.actions().Totali->StampaTotali->isChecked());
  EXPECT_EQ(next.actions().Totali->StampareTotali->currentIndex(), 3);
}

// A click on the status line opens page "Totali"; a cell that does not read as a number is told
// once when the totals are summed again, a row left without a date is not.
TEST_F(SummaryPagesTest, TheStatusLineOpensTheTotalsAndBadCellsAreTold) {
  summaries::DocumentSummaryState s = gatherInvoices(summaries::SummaryMode::Summary);
  summaries::TFormRiepil form;
  form.prepare(s);
  form.show();
  ASSERT_EQ(form.Pagine->currentIndex(), 0);
  QTest::mouseClick(form.actions().StatusLine, Qt::LeftButton);
  EXPECT_EQ(form.Pagine->tabText(form.Pagine->currentIndex()), QStringLiteral("Totali"));

  port.clear();
  const int taxable = s.list.columnOf(summaries::SummaryColumn::Taxable);
  const int date = s.list.columnOf(summaries::SummaryColumn::Date);
  s.list.rows[2][date].clear();
  form.Pagine->setCurrentIndex(0);
  testing_support::ClickGridCell(*form.JvSg, 0, 2);
  form.actions().Inverti->click();
  EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'|').toStdString();
  s.list.rows[1][taxable] = QStringLiteral("mille");
  form.actions().Inverti->click();
  const QStringList told = port.messageTexts();
  ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
  EXPECT_TRUE(told[0].contains(QStringLiteral("Dati numerici errati"))) << told[0].toStdString();
}

// "Rivisualizza" reads the filter's documents again: one saved while the list was open comes in,
// past the last number the filter had; it serves page "Documenti" only.
TEST_F(SummaryPagesTest, RivisualizzaBringsInTheDocumentsSavedSince) {
  summaries::DocumentSummaryState s = gatherInvoices(summaries::SummaryMode::Summary);
  s.filter.NumberTo = 5;
  summaries::TFormRiepil form;
  form.prepare(s);
  form.show();
  ASSERT_EQ(form.JvSg->model()->rowCount(), 5);
  saveDocument(6, QStringLiteral("Neri Sas"), {},
               [](documents::Rec_TestFatt2v& h) { h.TOT_IMPONIBILE = h.TOT_FATTURA = 90; });
  documents::UpdateLastDocumentNumberOf({1, 2026, 0, 6});  // as the editor's saving does
  QPushButton* reload = form.actions().Rivisualizza;
  ASSERT_NE(reload, nullptr);
  QTest::mouseClick(reload, Qt::LeftButton);
  EXPECT_EQ(form.JvSg->model()->rowCount(), 6);
  EXPECT_TRUE(form.actions().StatusLine->text().startsWith(QStringLiteral("Totali: (6 doc)")));
  form.Pagine->setCurrentIndex(1);
  EXPECT_FALSE(reload->isEnabled());
  EXPECT_FALSE(form.actions().Trova->isEnabled());
}

TEST_F(SummaryPagesTest, RegisterPageShowsOnlyTheRegister) {
  summaries::DocumentSummaryState s = gatherInvoices(summaries::SummaryMode::VatRegister);
  summaries::TFormRiepil form;
  form.prepare(s);
  auto* page = form.actions().Registro;
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(form.Pagine->currentWidget(), page);
  EXPECT_EQ(page->Registro->item(0, 0)->text(), QStringLiteral("Data Reg"));
  EXPECT_EQ(page->Titolo->text(), QStringLiteral("Registro delle Vendite"));
  core::SharedCustomisation().SalesRegisterTitle = QStringLiteral("Registro IVA vendite 2026");
  EXPECT_EQ(summaries::ReadRegisterSettings(1).title, QStringLiteral("Registro IVA vendite 2026"));
  EXPECT_EQ(summaries::ReadRegisterSettings(5).title, QStringLiteral("Registro degli Acquisti"));
  core::SharedCustomisation().SalesRegisterTitle.clear();
  EXPECT_EQ(page->Registro->item(1, 2)->text(), QStringLiteral("Rossi Srl"));
  // Its colours: rows white and the sales tables' colour by turns, rate and tax a little darker;
  // rate and tax navy, taxable maroon, the document's number red.
  const auto colour = [](int bgr) { return core::ColourFromWindows(bgr); };
  const int sales = core::SystemData().SalesGridColor;
  EXPECT_EQ(page->Registro->item(1, 0)->background().color(), colour(0xFFFFFF));
  EXPECT_EQ(page->Registro->item(2, 0)->background().color(), colour(sales));
  EXPECT_EQ(page->Registro->item(2, 8)->background().color(),
            colour(int(core::AdjustColorBrightness(quint32(sales), -6))));
  EXPECT_EQ(page->Registro->item(1, 6)->foreground().color(), colour(0x800000));
  EXPECT_EQ(page->Registro->item(1, 8)->foreground().color(), colour(0x800000));
  EXPECT_EQ(page->Registro->item(1, 7)->foreground().color(), colour(0x000080));
  EXPECT_EQ(page->Registro->item(1, 4)->foreground().color(), colour(0x0000FF));
  EXPECT_EQ(page->Registro->item(1, 2)->foreground().color(), colour(0));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRiepil_Registro")));
  page->SoloIva->setChecked(true);
  EXPECT_EQ(page->Registro->item(0, 0)->text(), QStringLiteral("Descrizione"));
  EXPECT_EQ(page->Registro->item(1, 1)->foreground().color(), colour(0x800000));  // "%IVA"
  EXPECT_EQ(page->Registro->item(1, 2)->foreground().color(), colour(0x000080));  // "Imponibile"
  EXPECT_TRUE(page->TitoloLiquidazione->isVisibleTo(page));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRiepil_SoloIva")));
}

// The registration date chosen on the register is written with the titles when the summary
// closes: the shared parameters read again from their file (as the next start reads them) hold it.
TEST_F(SummaryPagesTest, TheRegisterKeepsItsDateChoiceInTheSharedParameters) {
  ASSERT_TRUE(core::SaveSharedCustomisationParameters());  // the file as the company has it
  summaries::DocumentSummaryState s = gatherInvoices(summaries::SummaryMode::VatRegister);
  {
    summaries::TFormRiepil form;
    form.prepare(s);
    auto* page = form.actions().Registro;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->DataRegistrazione->currentIndex(), 0);
    page->DataRegistrazione->setCurrentIndex(1);  // "Data Registrazione"
    form.reject();
  }
  core::SharedCustomisation().SalesRegisterDateChoice = 0;
  core::LoadSharedCustomisationParameters();
  EXPECT_EQ(core::SharedCustomisation().SalesRegisterDateChoice, 1);
  summaries::TFormRiepil again;
  again.prepare(s);
  EXPECT_EQ(again.actions().Registro->DataRegistrazione->currentIndex(), 1);
}

TEST_F(SummaryPagesTest, RowToolsPhasesAndOnlyDocumentsWithTax) {
  saveDocument(6, QStringLiteral("Neri Luca"), {}, [](documents::Rec_TestFatt2v& h) { h.TOT_FATTURA = 90; });
  summaries::DocumentSummaryState s = gatherInvoices(summaries::SummaryMode::Summary);
  s.layout.phaseMode = 3;
  summaries::GatherDocumentSummary(s);
  summaries::TFormRiepil form;
  form.prepare(s);
  summaries::SummaryActionControls& a = form.actions();
  ASSERT_NE(a.Fine, nullptr);
  EXPECT_EQ(a.Fine->text(), QStringLiteral("Liqu."));
  EXPECT_EQ(a.Tipo, nullptr);
  EXPECT_TRUE(a.Liquidate->isVisibleTo(&form));
  EXPECT_TRUE(a.Visualizza->isChecked());
  EXPECT_TRUE(a.Contabilizza->isVisibleTo(&form));
  EXPECT_TRUE(a.SoloConImposta->isVisibleTo(&form));
  form.JvSg->setCurrentIndex(form.JvSg->model()->index(0, 1));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRiepil_Lavorazioni")));
  // "Liquidate" confirmed: every listed document is marked and the phase cell shows it.
  port.answerNext(1);
  a.Liquidate->click();
  EXPECT_TRUE(a.FineBox->isChecked());
  EXPECT_EQ(s.list.rows[1].value(s.list.columnOf(summaries::SummaryColumn::Phases)), QStringLiteral("Lq"));
  // Only the documents with tax: the one without leaves the list and the button hides.
  a.SoloConImposta->click();
  EXPECT_FALSE(a.SoloConImposta->isVisibleTo(&form));
  EXPECT_EQ(s.list.documents.size(), 5);
}

TEST_F(SummaryPagesTest, CollectionPagesBuildTheLists) {
  summaries::DocumentSummaryState s = gatherInvoices(summaries::SummaryMode::Collections);
  summaries::TFormRiepil form;
  form.prepare(s);
  auto* multi = form.actions().IncassoMultiplo;
  auto* riba = form.actions().RicevuteBancarie;
  ASSERT_NE(multi, nullptr);
  ASSERT_NE(riba, nullptr);
  form.Dettagli->setCurrentWidget(multi);
  EXPECT_TRUE(multi->PiuDocumenti->isChecked());
  // Each row not yet posted is first offered for posting ("No": added as it is).
  port.clear();
  port.answerNext(2);
  port.answerNext(2);
  form.JvSg->setCurrentIndex(form.JvSg->model()->index(0, 1));
  multi->AddCurrentRow();
  form.JvSg->setCurrentIndex(form.JvSg->model()->index(2, 1));
  multi->AddCurrentRow();
  EXPECT_EQ(port.boxes().size(), 2);
  EXPECT_EQ(multi->list.entries.count(u'-'), 2);
  EXPECT_TRUE(multi->Incassa->isVisibleTo(multi));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRiepil_IncassoMultiplo")));
  form.Dettagli->setCurrentWidget(riba);
  riba->Aggiungi->click();
  EXPECT_FALSE(riba->list.empty());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRiepil_RicevuteBancarie")));
}

// "Incasso Multiplo" and "Ri.Ba." of the current row open the lower pages as their tabs do: the
// list of several documents ticks its box, and each button waits on its own page.
TEST_F(SummaryPagesTest, TheRowBarOpensTheCollectionPagesAsTheirTabsDo) {
  summaries::DocumentSummaryState s = gatherInvoices(summaries::SummaryMode::Collections);
  summaries::TFormRiepil form;
  form.prepare(s);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  summaries::SummaryActionControls& a = form.actions();
  const QModelIndex first = form.JvSg->model()->index(0, 1);
  QTest::mouseClick(form.JvSg->viewport(), Qt::LeftButton, {}, form.JvSg->visualRect(first).center());
  ASSERT_NE(a.MultiploPagina, nullptr);
  EXPECT_EQ(a.MultiploPagina->text(), QStringLiteral("Incasso Multiplo"));
  EXPECT_EQ(a.MultiploPagina->toolTip(),
            QStringLiteral("Visualizza la scheda per gestire l’incasso contemporaneo di più documenti"));
  EXPECT_EQ(a.RiBaPagina->text(), QStringLiteral("Ri.Ba."));
  const auto states = [&] {
    QString shown;
    for (const QPushButton* b : {a.RegIncasso, a.MultiploPagina, a.RiBaPagina})
      shown += b->isHidden() ? u'-' : b->isEnabled() ? u'E' : u'd';
    return shown.toStdString() + ' ' + std::to_string(form.Dettagli->currentIndex());
  };
  EXPECT_EQ(states(), "EEE 0");
  QTest::mouseClick(a.MultiploPagina, Qt::LeftButton);
  EXPECT_EQ(form.Dettagli->currentWidget(), a.IncassoMultiplo);
  EXPECT_TRUE(a.IncassoMultiplo->PiuDocumenti->isChecked());
  EXPECT_EQ(states(), "ddE 1");
  QTest::mouseClick(a.RiBaPagina, Qt::LeftButton);
  EXPECT_EQ(form.Dettagli->currentWidget(), a.RicevuteBancarie);
  EXPECT_FALSE(a.IncassoMultiplo->PiuDocumenti->isChecked());
  EXPECT_EQ(states(), "dEd 2");
  QTest::mouseClick(a.MultiploPagina, Qt::LeftButton);
  EXPECT_EQ(states(), "ddE 1");

  // The purchases' summary speaks of payments and has no bank receipts.
  use(5);
  saveDocument(1, QStringLiteral("Fornitore Srl"), {}, [](documents::Rec_TestFatt2v& h) { h.TOT_FATTURA = 50; });
  summaries::DocumentSummaryState purchases = gatherOf(5, summaries::SummaryMode::Collections);
  summaries::TFormRiepil paying;
  paying.prepare(purchases);
  paying.JvSg->setCurrentIndex(paying.JvSg->model()->index(0, 1));
  const summaries::SummaryActionControls& p = paying.actions();
  EXPECT_EQ(p.MultiploPagina->text(), QStringLiteral("Pag. Multiplo"));
  EXPECT_EQ(p.MultiploPagina->toolTip(),
            QStringLiteral("Visualizza la scheda per gestire il pagamento contemporaneo di più documenti"));
  EXPECT_FALSE(p.MultiploPagina->isHidden());
  EXPECT_TRUE(p.RiBaPagina->isHidden());
}

// "Paga i documenti" registers one payment for the listed supplier invoices: the collection
// window gets the list of their own kind (not the sales invoice of the same number nor the kind
// the editor holds), several documents at once, their numbers, party and amount, and whether they
// are all posted. "Aggiungi" first offers to post a row not yet posted.
TEST_F(SummaryPagesTest, SeveralPaymentsAreOneCollectionOfTheirKind) {
  use(5);
  saveDocument(1, QStringLiteral("Fornitore Srl"), {}, [](documents::Rec_TestFatt2v& h) {
    h.TOT_FATTURA = 50;
    h.sScadDoc = QStringLiteral("1|28/02/2027|50,00|");
  });
  use(4);
  summaries::DocumentSummaryState s = gatherOf(5, summaries::SummaryMode::Collections);
  summaries::TFormRiepil form;
  form.prepare(s);
  summaries::SummaryMultiCollectionPage* multi = form.actions().IncassoMultiplo;
  ASSERT_NE(multi, nullptr);
  form.Dettagli->setCurrentWidget(multi);
  form.JvSg->setCurrentIndex(form.JvSg->model()->index(0, 1));
  port.clear();
  port.answerNext(2);  // not posted now
  multi->Aggiungi->click();
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Documento non ancora contabilizzato.  Vuoi contabilizzato ora"));
  ASSERT_EQ(multi->list.entries, QStringLiteral("-1/2026/A"));
  std::optional<documents::DocumentRef> opened;
  accounts::DocumentCollectionRequest asked;
  const accounts::DocumentCollectionWindow kept = accounts::InstalledDocumentCollectionWindow();
  accounts::InstalledDocumentCollectionWindow() = [&](const documents::DocumentRef& ref,
                                                      const accounts::DocumentCollectionRequest& request) {
    opened = ref;
    asked = request;
    return false;
  };
  const auto uninstall = qScopeGuard([kept] { accounts::InstalledDocumentCollectionWindow() = kept; });
  bool ribaOpened = false;
  accounts::InstallRibaWindow([&ribaOpened] { ribaOpened = true; });
  const auto uninstallRiba = qScopeGuard([] { accounts::InstallRibaWindow({}); });
  port.clear();
  multi->Incassa->click();
  EXPECT_EQ(port.boxes().size(), 0) << "the collection window itself warns of documents not posted";
  EXPECT_FALSE(ribaOpened) << "a payment is not a bank receipt";
  ASSERT_TRUE(opened.has_value()) << "the collection window did not open";
  EXPECT_EQ(*opened, (documents::DocumentRef{5, 2026, 0, 1}));
  EXPECT_TRUE(asked.multiple);
  EXPECT_FALSE(asked.allPosted);
  EXPECT_FALSE(asked.differentParties);
  EXPECT_EQ(asked.documentNumbers, QStringLiteral("1/2026/A"));
  EXPECT_EQ(asked.invoiceNumbers, QStringLiteral("-1"));
  EXPECT_EQ(asked.partyName, QStringLiteral("Fornitore Srl"));
  EXPECT_EQ(asked.documentAmount, QStringLiteral("50,00"));
}

// The collection panel speaks of payments on the purchase side, its buttons with their hints.
TEST_F(SummaryPagesTest, TheCollectionPanelWordsEachSide) {
  const struct {
    bool sales;
    const char* amount;
    const char* parties;
    const char* collectHint;
  } sides[] = {
      {true, "Importo incassato", "Incasso relativo a clienti diversi", "Incassa la lista dei documenti selezionati"},
      {false, "Importo pagato", "Pagamento relativo a fornitori diversi",
       "Effettua il pagamento di tutta la lista dei documenti selezionati"},
  };
  for (const auto& side : sides) {
    summaries::SummaryMultiCollectionPage page(side.sales, {});
    QStringList labels;
    for (const QLabel* l : page.findChildren<QLabel*>()) labels << l->text();
    EXPECT_TRUE(labels.contains(QLatin1String(side.amount))) << labels.join(u'|').toStdString();
    EXPECT_EQ(page.ClientiDiversi->text(), QLatin1String(side.parties));
    EXPECT_EQ(page.Incassa->toolTip(), QLatin1String(side.collectHint));
    EXPECT_EQ(page.CercaDoc->toolTip(),
              QStringLiteral("Cerca i documenti che possono essere coperti dall'") + QLatin1String(side.amount));
  }
}

}  // namespace
