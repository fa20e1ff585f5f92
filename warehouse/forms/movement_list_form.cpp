/*
 * Builds and runs one dialog for two searches of the stock movements, the movements behind an
 * article's current quantity and the warehouse journal, with list_ choosing the captions, columns
 * and calls that differ. The controls hold the state: Collect reads them into a
 * MovementListSettings, ShowSettings writes one back, and RefreshShown shows or hides controls to
 * suit. A search fills result_, which the grid reads through rows_ and which sorting, editing,
 * totals and printing then work on. Row 0 of result_.rows holds the titles, so grid row r is
 * result_.rows[r + 1], and a replacement of the rows goes between beginReplace and endReplace.
 */
#include "warehouse/forms/movement_list_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/dialog_services.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/form_page_help_hook.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/read_only_window.h"
#include "core/forms/screen_fit.h"
#include "core/forms/typed_date_edit.h"
#include "core/forms/window_position_keeper.h"
#include "core/grid_sort.h"
#include "core/help_files.h"
#include "core/help_window.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/period_choice.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "core/tables_document.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_value.h"
#include "masters/analysis_categories.h"
#include "masters/search.h"
#include "printing/printing_services.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "utilities/utilities_services.h"
#include "warehouse/forms/movement_rows_look.h"
#include "warehouse/posting_edit.h"

namespace warehouse {

namespace movement_list_form {

QString Caption(MovementList list) {
  return list == MovementList::Journal ? QStringLiteral("Prima Nota Magazzino - Ricerca")
                                       : QStringLiteral("Visualizza i movimenti relativi alla Quantità Attuale");
}

// The kind boxes of each group: caption of the stock list, of the journal search.
struct KindBox {
  // Used directly as the index into MovementSelection::kinds, by ShowSettings, Collect and
  // RicercaClick alike, so it must match the number shown in brackets in the caption.
  int kind;
  const char* stock;
  const char* journal;
};
// Kinds 0 and 3 are the ones whose wording differs between the two lists: delivery notes in the
// stock list, deferred invoices in the journal search. The captions are UTF-8 and are decoded with
// fromUtf8 when the boxes are made.
const KindBox kLoadBoxes[] = {{0, "ddt (0)", "fattura differita (0)"},
                              {1, "fattura immediata (1)", "fattura immediata (1)"},
                              {2, "manuale (2)", "manuale (2)"},
                              {6, "produzione (6)", "produzione (6)"},
                              {12, "sposta merce (12)", "sposta merce (12)"}};
const KindBox kSaleBoxes[] = {{3, "ddt (3)", "fattura differita (3)"},
                              {4, "fattura immediata (4)", "fattura immediata (4)"},
                              {5, "al dettaglio (5)", "al dettaglio (5)"},
                              {7, "produzione (7)", "produzione (7)"},
                              {13, "sposta merce (13)", "sposta merce (13)"}};
// The journal captions are empty because BuildSelectionPage adds this group to the stock list
// alone; the journal search therefore has two kind groups and the stock list three.
const KindBox kChangeBoxes[] = {{8, "inserimento (8)", ""},
                                {9, "modifica (9)", ""},
                                {10, "modifica rapida (10)", ""},
                                {11, "ricalcolo quantità (11)", ""}};

// The position of an item is its meaning: ApplyPeriodChoice hands the index to
// core::PeriodOfChoice. Item 0 is a heading, 1 to 12 are the months, 13 to 16 the quarters, 17 the
// whole year and 18 to 22 the days from two before to two after. Inserting or moving an item
// shifts the period that the later ones select.
QStringList PeriodItems() {
  QStringList items{QStringLiteral("  < Periodo >")};
  for (int m = 1; m <= 12; ++m) items << core::MonthName(m);
  items << QStringLiteral("I° Trimestre") << QStringLiteral("II° Trimestre") << QStringLiteral("III° Trimestre")
        << QStringLiteral("IV° Trimestre") << QStringLiteral("Intero Anno") << QStringLiteral("Avantieri")
        << QStringLiteral("Ieri") << QStringLiteral("Oggi") << QStringLiteral("Domani") << QStringLiteral("Dopodomani");
  return items;
}

// The totals page: each group's title, its column captions and, per row, the row caption and the
// keys of the labels (TotalsTexts) in the columns.
struct TotalsRow {
  const char* caption;
  // One key per column of the group, nullptr where the cell stays empty. BuildTotalsPage makes a
  // label for a key that is present, and ShowTotals looks its text up under exactly this spelling.
  std::array<const char*, 4> keys;
};
struct TotalsGroup {
  const char* title;
  // Headings stand over the keys of the same index. A nullptr heading does not forbid a value
  // below it: "Utile" in the journal totals sits in the fourth column, which has no heading.
  std::array<const char*, 4> columns;
  QList<TotalsRow> rows;
};

// The keys tie this layout to the totals worked out by the search, so changing one here without
// the other leaves its label without its value. The row captions "Carico da Produzione" and
// "Scarico per Prod." matter too: BuildTotalsPage recognises those rows by caption, and ShowTotals
// shows or hides them by it.
QList<TotalsGroup> TotalsGroups(MovementList list) {
  if (list == MovementList::StockQuantity)
    return {{" Carico (acquisti) con ... ",
             {"DdT", "Fatture Immediate", "Manuale", nullptr},
             {{"", {"Carico DdT", "Carico Fatture Immediate", "Carico Manuale", nullptr}}}},
            {" Scarico (Vendite) con ... ",
             {"DdT", "Fatture Immediate", "Vend. al Dettaglio", nullptr},
             {{"", {"Scarico DdT", "Scarico Fatture Immediate", "Vend. al Dettaglio", nullptr}}}},
            {" Modifiche articolo ",
             {"Inserimento", "Modifica", "Modifica Rapida", "Ricalcolo in P.N.Mag."},
             {{"", {"Inserimento", "Modifica", "Modifica Rapida", "Ricalcolo in P.N.Mag."}}}},
            {" Totali ",
             {"Carico", "Vendita", "Modifiche", "Sommano"},
             {{"", {"Carico", "Vendita", "Modifiche", "Sommano"}},
              {"Carico da Produzione", {"Carico da Produzione", nullptr, nullptr, nullptr}},
              {"Scarico per Prod.", {"Scarico per Prod.", nullptr, nullptr, nullptr}}}}};
  // In the journal each quantity has an amount beside it, so the keys carry the suffix "Quantità"
  // or "Importo" to stay distinct. The production rows use the bare caption for the quantity and
  // add "valore" for the amount.
  return {
      {" Carico (acquisti) con ... ",
       {"Fatture Differite", "Fatture Immediate", "Manuale", nullptr},
       {{"Quantità",
         {"Carico Fatture Differite Quantità", "Carico Fatture Immediate Quantità", "Carico Manuale Quantità",
          nullptr}},
        {"Importo",
         {"Carico Fatture Differite Importo", "Carico Fatture Immediate Importo", "Carico Manuale Importo", nullptr}}}},
      {" Scarico (Vendite) con ... ",
       {"Fatture Differite", "Fatture Immediate", "Vend. al Dettaglio", nullptr},
       {{"Quantità",
         {"Scarico Fatture Differite Quantità", "Scarico Fatture Immediate Quantità",
          "Scarico Vend. al Dettaglio Quantità", nullptr}},
        {"Importo",
         {"Scarico Fatture Differite Importo", "Scarico Fatture Immediate Importo",
          "Scarico Vend. al Dettaglio Importo", nullptr}}}},
      {" Totali ",
       {"Carico", "Vendita", "differenza", nullptr},
       {{"Quantità", {"Carico Quantità", "Vendita Quantità", "differenza Quantità", nullptr}},
        {"Importo", {"Carico Importo", "Vendita Importo", "differenza Importo", "Utile"}},
        {"Carico da Produzione", {"Carico da Produzione", "Carico da Produzione valore", nullptr, nullptr}},
        {"Scarico per Prod.", {"Scarico per Prod.", "Scarico per Prod. valore", nullptr, nullptr}}}}};
}

// The sort of a column: numbers, dates or text.
bool IsNumberColumn(MovementList list, int c) {
  // Column numbers are those of the list's own titles, and the two lists differ: column 7 sorts as
  // a number in the journal but as text here. Column 1, the date, is left out of both because
  // OrdinaClick treats it as a date.
  if (list == MovementList::StockQuantity) return c == 0 || c == 5 || (c >= 9 && c <= 11) || (c >= 13 && c <= 16);
  return c == 0 || c == 5 || c == 7 || c == 8 || c == 9 || (c >= 24 && c <= 28);
}

// Adding a widget to the layout makes it a child of the new row widget, whatever parent it was
// made with, so hiding or deleting the row takes its contents along. The final stretch keeps the
// widgets packed to the left.
QWidget* Row(std::initializer_list<QWidget*> widgets, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  for (QWidget* x : widgets) h->addWidget(x);
  h->addStretch(1);
  return w;
}

}  // namespace movement_list_form

using namespace movement_list_form;

// The three pages are built before any setting is applied, because ShowSettings writes to controls
// of all three: the interval box is on the totals page, the column list on the print page. The
// dialog opens with the titles and empty totals; no search runs until it is asked for.
MovementListForm::MovementListForm(MovementList list, const QString& articleCode, const QString& partyName,
                                   bool useDefaultInterval, QWidget* parent)
    : QDialog(parent), list_(list) {
  setWindowTitle(Caption(list));
  PageControl1 = new QTabWidget(this);
  PageControl1->addTab(BuildSelectionPage(), QStringLiteral("Seleziona"));
  PageControl1->addTab(BuildTotalsPage(), QStringLiteral("Totali"));
  PageControl1->addTab(BuildPrintPage(), QStringLiteral("Stampa"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);

  MovementListSettings s;
  s.selection = DefaultMovementSelection(list, articleCode, partyName);
  const core::ReferenceDateState& today = core::ReferenceDateGlobals();
  const QDate working(today.TodayYear, today.TodayMonth, today.TodayDay);
  // The period left behind by the last window of the same list, stored by the destructor. The two
  // lists keep theirs apart, and an invalid first date means there is none to reuse.
  const std::array<QDate, 2>& kept = list == MovementList::Journal ? InstalledMovementListWindows().journalPeriod
                                                                   : InstalledMovementListWindows().stockPeriod;
  // The caller's request for the default interval wins over a kept period, and the kept period
  // wins over the fallback below.
  if (useDefaultInterval) {
    SetDefaultAnalysisInterval(s.selection, working, core::SystemData().JournalAnalysisMonths);
  } else if (kept[0].isValid()) {
    s.selection.from = kept[0];
    s.selection.to = kept[1];
  } else {
    // From the first day of the working month to the end of the working year: with a working date
    // of 15 May 2024 the period is 1 May to 31 December 2024.
    s.selection.from = QDate(working.year(), working.month(), 1);
    s.selection.to = QDate(working.year(), 12, 31);
  }
  // Each list has its own stored column choice, the same string that StampaClick writes back when
  // a print is asked for.
  s.print.columns =
      DefaultPrintColumns(list, list == MovementList::Journal ? core::Customisation().JournalSearchPrintColumns
                                                              : core::Customisation().StockListPrintColumns);
  s.print.fontSize = core::Customisation().JournalPrintFontSize;
  s.helpPanel = core::HelpPanel().ShowHelpPanels;
  ShowSettings(s);
  Label_Giorno->setText(QStringLiteral(" %1 ").arg(working.day(), 2, 10, QLatin1Char('0')));
  Label_Mese->setText(core::MonthName(working.month()));
  Label_Anno->setText(QString::number(working.year()));
  // The model reads result_.rows itself, so even this first title row has to be announced. Without
  // the pair the grid would go on with the row count it had before.
  rows_->beginReplace();
  result_.rows << MovementListTitles(list, false, 2);
  rows_->endReplace();
  // Totals of an empty set of movements, so that ShowTotals has valid texts and knows which
  // production rows to hide before the first search.
  result_.totals = list == MovementList::Journal ? ShowJournalTotals({}, s.selection.from, s.selection.to)
                                                 : ShowStockTotals({}, s.selection.from, s.selection.to);
  FitColumns();
  ShowTotals();
  Label_Result->hide();
  // There is nothing to print until a search has run; RicercaClick turns the button on, and it
  // then stays on.
  Button_Stampa->setEnabled(false);
  RefreshShown();
  resize(1100, 690);
  core::FitWindowToScreen(*this);
  core::InvioPressesNothing(*this);
  // The movements are the warehouse's: a user who may only look at them edits none.
  if (!core::ModuleAllowsChange(12)) core::MakeReadOnly(*this, {Button_Modifica});
}

MovementListForm::~MovementListForm() {
  // The grid reads the rows, which go before the dialog and its children; its cell no longer
  // reaches this window, half gone.
  Grid->selectionModel()->disconnect(this);
  // result_ is a member and is destroyed before the child widgets, which the QWidget base deletes
  // later. Detaching the model here keeps the grid from reading rows that are already gone.
  Grid->setModel(nullptr);
  std::array<QDate, 2>& kept = list_ == MovementList::Journal ? InstalledMovementListWindows().journalPeriod
                                                              : InstalledMovementListWindows().stockPeriod;
  // Stored however the window was closed and whether or not a search was made, so the next window
  // of this list opens on the dates last shown unless it asks for the default interval.
  kept = {DateTimePicker1->date(), DateTimePicker2->date()};
}

// Signals are connected only after the control concerned has been filled, and no slot may run
// while the page is being built: RefreshShown and eventFilter touch controls that are created
// further down.
QWidget* MovementListForm::BuildSelectionPage() {
  const bool journal = list_ == MovementList::Journal;
  auto* page = new QWidget;
  // Period.
  auto* period = new QGroupBox(QStringLiteral(" Periodo "), page);
  DateTimePicker1 = new core::TypedDateEdit(period);
  DateTimePicker2 = new core::TypedDateEdit(period);
  ComboBox_Periodo = new QComboBox(period);
  ComboBox_Periodo->addItems(PeriodItems());
  ComboBox_Periodo->setToolTip(QStringLiteral("Consente di scegliere un determinato periodo"));
  Label_Giorno = new QLabel(period);
  Label_Mese = new QLabel(period);
  Label_Anno = new QLabel(period);
  for (QLabel* l : {Label_Giorno, Label_Mese, Label_Anno}) l->setCursor(Qt::PointingHandCursor);
  Button_InizioAnno = new QPushButton(QStringLiteral("Imposta l'inizio anno"), period);
  Button_Uguale = new QPushButton(QStringLiteral("="), period);
  Button_Uguale->setToolTip(QStringLiteral("Assegna la seconda data uguale alla prima data"));
  Button_Default = new QPushButton(QStringLiteral("Default"), period);
  Button_Default->setToolTip(
      QStringLiteral("Imposta l’intervallo di default definito con il relativo parametro nella scheda "
                     "Personalizza di Utilità > Dati Sistema"));
  Button_Default->setVisible(journal);
  CheckBox_DaNum = new QCheckBox(QStringLiteral("da numero"), period);
  SpinEdit_Da = new QSpinBox(period);
  SpinEdit_A = new QSpinBox(period);
  // A QSpinBox stops at 99 by default, and setValue silently clamps to the range, so a larger
  // stored number would be cut down without this.
  for (QSpinBox* sp : {SpinEdit_Da, SpinEdit_A}) sp->setRange(0, 99999999);
  auto* periodLayout = new QGridLayout(period);
  periodLayout->addWidget(new QLabel(QStringLiteral("da data"), period), 0, 0);
  periodLayout->addWidget(DateTimePicker1, 0, 1);
  periodLayout->addWidget(new QLabel(QStringLiteral(" a "), period), 0, 2);
  periodLayout->addWidget(DateTimePicker2, 0, 3);
  periodLayout->addWidget(Button_Uguale, 0, 4);
  periodLayout->addWidget(ComboBox_Periodo, 1, 1);
  periodLayout->addWidget(Row({Label_Giorno, Label_Mese, Label_Anno}, period), 1, 3);
  periodLayout->addWidget(Button_InizioAnno, 2, 1);
  periodLayout->addWidget(Button_Default, 2, 3);
  periodLayout->addWidget(
      Row({CheckBox_DaNum, SpinEdit_Da, new QLabel(QStringLiteral("a num."), period), SpinEdit_A}, period), 3, 0, 1, 5);

  // Kinds.
  auto* kinds = new QWidget(page);
  auto* kindsLayout = new QHBoxLayout(kinds);
  kindsLayout->setContentsMargins(0, 0, 0, 0);
  // Generic over the array because the groups have different lengths. The order of the addGroup
  // calls fixes each group's index g, which is also its place in MovementListSettings::allKinds: 0
  // load, 1 sale, 2 article changes.
  const auto addGroup = [&](const QString& title, const auto& boxes) {
    KindGroup g;
    g.box = new QGroupBox(title, kinds);
    auto* v = new QVBoxLayout(g.box);
    g.all = new QCheckBox(QStringLiteral("tutti"), g.box);
    v->addWidget(g.all);
    for (const KindBox& b : boxes) {
      auto* box = new QCheckBox(QString::fromUtf8(journal ? b.journal : b.stock), g.box);
      v->addWidget(box);
      g.kinds.append({b.kind, box});
    }
    v->addStretch(1);
    kindsLayout->addWidget(g.box);
    // Unticking "tutti" unticks its group; ticking it changes no box.
    QCheckBox* all = g.all;
    // A copy of the pairs, captured by value, because g is local to this lambda and is gone when
    // the box is toggled.
    const auto groupKinds = g.kinds;
    // While "tutti" is ticked RefreshShown hides the single boxes. Unticking it brings them back
    // empty, so the user starts from no kind rather than from a choice made earlier and hidden
    // since.
    connect(all, &QCheckBox::toggled, this, [this, groupKinds](bool on) {
      if (!on)
        for (const auto& [kind, box] : groupKinds) box->setChecked(false);
      RefreshShown();
    });
    KindGroups << g;
  };
  addGroup(QStringLiteral("Carico/Acquisto"), kLoadBoxes);
  addGroup(QStringLiteral("Scarico/Vendita"), kSaleBoxes);
  if (!journal) addGroup(QStringLiteral("Inserimento/Modifica Articolo"), kChangeBoxes);

  // Text filters.
  auto* filters = new QGroupBox(QStringLiteral(" Filtri "), page);
  auto* filterLayout = new QGridLayout(filters);
  const QStringList titles = MovementListTitles(list_, false, 2);
  QStringList columnItems;
  // Columns 0 and 1, the number and the date, have controls of their own and are not offered.
  // Hence combo index 0 is column 2, shown with the prefix "01 ", and code that turns an index
  // into a column adds 2. The grouping combo uses the same items and the same shift.
  for (int c = 2; c < titles.size(); ++c)
    columnItems << QStringLiteral("%1 ").arg(c - 1, 2, 10, QLatin1Char('0')) + titles[c];
  for (int n = 0; n < 3; ++n) {
    FilterRow& f = Filters[std::size_t(n)];
    f.active = new QCheckBox(QString::number(n + 1), filters);
    f.column = new QComboBox(filters);
    f.column->addItems(columnItems);
    f.text = new QLineEdit(filters);
    f.text->setMinimumWidth(160);
    // textEdited fires for typing but not for setText, so rewriting the text in capitals here does
    // not call the handler again. Texts set by code do not pass through it, which is why Pick
    // makes its value upper case itself.
    connect(f.text, &QLineEdit::textEdited, f.text, [e = f.text](const QString& t) { e->setText(t.toUpper()); });
    f.starts = new QCheckBox(QStringLiteral("inizia"), filters);
    f.contains = new QCheckBox(QStringLiteral("contiene"), filters);
    f.negate = new QCheckBox(QStringLiteral("non"), filters);
    f.pick = new QPushButton(QStringLiteral("..."), filters);
    f.pick->setFixedWidth(30);
    const QList<QWidget*> cells{f.active, f.column, f.text, f.pick, f.starts, f.contains, f.negate};
    for (int c = 0; c < cells.size(); ++c) filterLayout->addWidget(cells[c], n, c);
    connect(f.active, &QCheckBox::toggled, this, [this] { RefreshShown(); });
    // Connected after addItems, which moves the index from -1 to 0 and would otherwise run
    // RefreshShown while RadioGroup_Sel and the grouping controls do not exist yet.
    connect(f.column, &QComboBox::currentIndexChanged, this, [this] { RefreshShown(); });
    connect(f.pick, &QPushButton::clicked, this, [this, n] { Pick(n); });
  }
  // The button ids follow the order of the captions: 0 customers, 1 suppliers, 2 other contacts.
  // Pick uses the checked id as an index into its own array of archives, so the two orders must
  // agree.
  RadioGroup_Sel = core::NewRadioGroup(
      QStringLiteral(" Seleziona "),
      {QStringLiteral("Cliente"), QStringLiteral("Fornitore"), QStringLiteral("Altro ...")}, PartyButtons, filters);
  PartyButtons->button(0)->setChecked(true);
  filterLayout->addWidget(RadioGroup_Sel, 0, 7, 3, 1);
  filterLayout->setColumnStretch(8, 1);

  // Grouping and options.
  CheckBox_Raggr = new QCheckBox(QStringLiteral("raggruppa per ..."), page);
  ComboBox_Raggr = new QComboBox(page);
  ComboBox_Raggr->addItems(columnItems);
  ComboBox_Raggr->setToolTip(QStringLiteral("Colonna rispetto a cui raggruppare i risultati"));
  CheckBox_Separa = new QCheckBox(QStringLiteral("Separa i movimenti"), page);
  CheckBox_Elenca = new QCheckBox(QStringLiteral("Elenca dati raggruppati"), page);
  CheckBox_Elenca->setToolTip(QStringLiteral("Elenca i dati raggruppati indicandoli con *"));
  CheckBox_Saldi = new QCheckBox(QStringLiteral("Escludi i Saldi"), page);
  CheckBox_NonZero = new QCheckBox(QStringLiteral("Solo importi <> 0"), page);
  CheckBox_Iva = new QCheckBox(QStringLiteral("IVA compresa"), page);
  CheckBox_Iva->setToolTip(QStringLiteral("Se spuntato tutti gli importi di intendono IVA compresa"));
  // Hidden in the stock list but still created, so ShowSettings and Collect can handle both lists
  // without testing for missing controls.
  CheckBox_NonZero->setVisible(journal);
  CheckBox_Iva->setVisible(journal);
  connect(CheckBox_Raggr, &QCheckBox::toggled, this, [this] { RefreshShown(); });
  auto* options = Row({CheckBox_Raggr, ComboBox_Raggr, CheckBox_Separa, CheckBox_Elenca, CheckBox_Saldi,
                       CheckBox_NonZero, CheckBox_Iva},
                      page);

  // Commands and the grid.
  Button_Ricerca = new QPushButton(QStringLiteral("Ricerca"), page);
  Button_Modifica = new QPushButton(journal ? QStringLiteral("Modifica Reg.") : QStringLiteral("Modifica Mov."), page);
  Button_Modifica->setToolTip(
      journal ? QStringLiteral("Consente di modificare i dati della prima nota relativi alla riga attiva")
              : QStringLiteral("Consente di modificare i movimenti di magazzino relativi alla Quantità "
                               "Attuale"));
  Button_Copia = new QPushButton(QStringLiteral("Copia su file"), page);
  Button_Copia->setToolTip(
      QStringLiteral("Copia su file gli articoli visualizzati per poterli successivamente richiamare da "
                     "qualsiasi documento"));
  Button_Copia->setVisible(journal);
  Button_Ordina = new QPushButton(QStringLiteral("Ordina"), page);
  Button_Ordina->setToolTip(QStringLiteral("Consente l’ordinamento dei dati contenuti nella tabella"));
  Button_Calc = new QPushButton(QStringLiteral("Calcolatrice"), page);
  Button_Calc->setToolTip(QStringLiteral("Visualizza la calcolatrice"));
  Button_Memorizza = new QPushButton(QStringLiteral("Memorizza"), page);
  Button_Memorizza->setToolTip(QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  Button_Carica = new QPushButton(QStringLiteral("Carica"), page);
  Button_Carica->setToolTip(QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  Button_Help = new QPushButton(QStringLiteral("Help"), page);
  Button_Chiudi = new QPushButton(QStringLiteral("Chiudi"), page);
  Label_Result = new QLabel(page);
  Grid = new QTableView(page);
  core::SetGridTab(*Grid, core::GridTab::NextControl);
  Grid->setObjectName(QStringLiteral("Grid"));  // its columns' side help pages name it
  // The model works on the row list of result_ and sees its changes, so code that replaces, edits
  // or sorts the rows has to tell it. The column count comes from the kind of list.
  rows_ = new core::TextRowsModel(result_.rows,
                                  list_ == MovementList::Journal ? kJournalListColumns : kStockListColumns, -1, this);
  rows_->setLook(MovementRowsLook(list_, result_.rows));
  // Setting the model gives the view a new selection model, so this must precede the connection to
  // currentChanged below. A later setModel would silently drop that connection.
  Grid->setModel(rows_);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->verticalHeader()->hide();
  const core::GridFindButtons find = core::MakeGridFindButtons(*Grid, 0, page);
  Button_Trova = find.find;
  Button_Continua = find.next;
  auto* commands = Row({Button_Ricerca, Button_Modifica, Button_Copia, Button_Ordina, Button_Trova, Button_Continua,
                        Button_Calc, Button_Memorizza, Button_Carica, Label_Result},
                       page);
  // The side help's switch, as in the other windows with a help panel.
  CheckBox_Help = new QCheckBox(QStringLiteral("Help"), page);
  CheckBox_Help->setToolTip(QStringLiteral("Attiva o disattiva la visualizzazione dell'Help"));
  // Set before the toggled signal is connected, so opening the window does not write the shared
  // help choice back.
  CheckBox_Help->setChecked(core::HelpPanel().ShowHelpPanels);
  CheckBox_Help->setVisible(journal);
  auto* closing = new QHBoxLayout;
  closing->addWidget(Button_Help);
  closing->addWidget(CheckBox_Help);
  closing->addStretch(1);
  closing->addWidget(Button_Chiudi);

  // The journal search's side help: the help of the grid's current column.
  HelpPanel = new QTextBrowser(page);
  HelpPanel->setToolTip(QStringLiteral("Fare doppio clic per ingrandire l'Help"));
  HelpPanel->setMaximumWidth(260);
  // A QTextBrowser receives its mouse events on the viewport, so a filter on the browser itself
  // would not see the double click.
  HelpPanel->viewport()->installEventFilter(this);
  HelpPanel->setVisible(journal && core::HelpPanel().ShowHelpPanels);
  auto* gridRow = new QHBoxLayout;
  gridRow->addWidget(Grid, 1);
  gridRow->addWidget(HelpPanel);

  auto* top = new QHBoxLayout;
  top->addWidget(period);
  top->addWidget(kinds, 1);
  auto* v = new QVBoxLayout(page);
  v->addLayout(top);
  v->addWidget(filters);
  v->addWidget(options);
  v->addWidget(commands);
  v->addLayout(gridRow, 1);
  v->addLayout(closing);

  connect(Button_Ricerca, &QPushButton::clicked, this, &MovementListForm::RicercaClick);
  connect(Button_Modifica, &QPushButton::clicked, this, &MovementListForm::ModificaClick);
  connect(Button_Copia, &QPushButton::clicked, this, &MovementListForm::CopiaClick);
  connect(Button_Ordina, &QPushButton::clicked, this, &MovementListForm::OrdinaClick);
  connect(Button_Memorizza, &QPushButton::clicked, this, &MovementListForm::MemorizzaClick);
  connect(Button_Carica, &QPushButton::clicked, this, &MovementListForm::CaricaClick);
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Calc, &QPushButton::clicked, this, [] {
    QString unused;
    utilities::ShowCalculator(QString(), false, unused);
  });
  const QString help = journal ? QStringLiteral("magazzino\\ricerca_pnota.html")
                               : QStringLiteral("magazzino\\visualizza_Qta_attuale.html");
  connect(Button_Help, &QPushButton::clicked, this, [help] { core::ShowHelpPage(help); });
  connect(CheckBox_Help, &QCheckBox::toggled, this, &MovementListForm::ShowHelpPanel);
  connect(ComboBox_Periodo, &QComboBox::currentIndexChanged, this, &MovementListForm::ApplyPeriodChoice);
  connect(Button_InizioAnno, &QPushButton::clicked, this,
          [this] { DateTimePicker1->setDate(QDate(core::ReferenceDateGlobals().TodayYear, 1, 1)); });
  connect(Button_Uguale, &QPushButton::clicked, this, [this] { DateTimePicker2->setDate(DateTimePicker1->date()); });
  // The selection made here only carries the two dates out of SetDefaultAnalysisInterval; the
  // other filters in the window stay as they are.
  connect(Button_Default, &QPushButton::clicked, this, [this] {
    MovementSelection s;
    const core::ReferenceDateState& t = core::ReferenceDateGlobals();
    SetDefaultAnalysisInterval(s, QDate(t.TodayYear, t.TodayMonth, t.TodayDay),
                               core::SystemData().JournalAnalysisMonths);
    DateTimePicker1->setDate(s.from);
    DateTimePicker2->setDate(s.to);
  });
  // The cell reached, by a click or by the keys, offers "Modifica" for its row and shows its
  // column's side help.
  connect(Grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
    RefreshEditButton();
    if (HelpPanel->isVisible() && index.isValid())
      printing::LoadFormPageHelp(*HelpPanel->document(), true, QStringLiteral("FormPnMric"), index.column());
  });
  // The form name is the key under which the widths of this grid are stored, and showEvent reads
  // them back with the same name. The callback refits the columns by their contents.
  core::InstallColumnWidthsMenu(Grid, FormName(), [this] { FitColumns(); });
  // The working date's parts: the day sets both dates to it, the month its month, the year its year.
  for (QLabel* l : {Label_Giorno, Label_Mese, Label_Anno}) l->installEventFilter(this);
  // Filters go on last because eventFilter dereferences HelpPanel on each call, so the panel must
  // exist before one of these widgets can receive an event.
  for (const KindGroup& g : KindGroups) g.box->installEventFilter(this);
  return page;
}

// Turns the table of TotalsGroups into labels and records them by key in totalsLabels_, so
// ShowTotals can fill them without knowing the layout. Grid row 0 takes the column headings and
// grid column 0 the row captions, so a value at row r, column c lands at r + 1, c + 1.
QWidget* MovementListForm::BuildTotalsPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  for (const TotalsGroup& g : TotalsGroups(list_)) {
    auto* box = new QGroupBox(QString::fromUtf8(g.title), page);
    auto* grid = new QGridLayout(box);
    for (int c = 0; c < 4; ++c)
      if (g.columns[std::size_t(c)])
        grid->addWidget(new QLabel(QString::fromUtf8(g.columns[std::size_t(c)]), box), 0, c + 1, Qt::AlignRight);
    for (int r = 0; r < g.rows.size(); ++r) {
      const QString caption = QString::fromUtf8(g.rows[r].caption);
      auto* captionLabel = new QLabel(caption, box);
      grid->addWidget(captionLabel, r + 1, 0);
      // The caption is collected together with the value labels so that a production row
      // disappears whole. In the journal such a row has three widgets, the caption, a quantity and
      // a value; in the stock list it has two.
      QList<QWidget*> rowWidgets{captionLabel};
      for (int c = 0; c < 4; ++c) {
        const char* key = g.rows[r].keys[std::size_t(c)];
        if (!key) continue;
        auto* label = new QLabel(box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(110);
        grid->addWidget(label, r + 1, c + 1);
        totalsLabels_.append({QString::fromUtf8(key), label});
        rowWidgets << label;
      }
      // The production rows show only when something was produced.
      if (caption == QStringLiteral("Carico da Produzione") || caption == QStringLiteral("Scarico per Prod."))
        productionRows_.append({caption, rowWidgets});
    }
    v->addWidget(box);
  }
  auto* analysis = new QGroupBox(QStringLiteral(" Analisi dei risultati  "), page);
  auto* a = new QVBoxLayout(analysis);
  Label_Analisi1 = new QLabel(analysis);
  Label_Analisi2 = new QLabel(analysis);
  CheckBox_Intervallo =
      new QCheckBox(QStringLiteral("Considera l’intervallo relativo alle sole registrazioni ricercate"), analysis);
  CheckBox_Intervallo->setChecked(true);
  a->addWidget(Label_Analisi1);
  a->addWidget(Label_Analisi2);
  // The two averages exist in the journal alone. Being in totalsLabels_, they are filled by
  // ShowTotals like the labels in the groups.
  if (list_ == MovementList::Journal)
    for (const char* key : {"Sconto Medio", "Ricarico Medio"}) {
      auto* label = new QLabel(analysis);
      a->addWidget(label);
      totalsLabels_.append({QString::fromUtf8(key), label});
    }
  a->addWidget(CheckBox_Intervallo);
  v->addWidget(analysis);
  v->addStretch(1);
  return page;
}

// The check list has one item per list column, in column order, since its ticks are turned into
// the column mask by position. The titles come from the same call that BuildSelectionPage uses for
// the filter columns.
QWidget* MovementListForm::BuildPrintPage() {
  const bool journal = list_ == MovementList::Journal;
  auto* page = new QWidget;
  CheckList_Stampa = new QListWidget(page);
  SpinEdit_Font = new QSpinBox(page);
  // The range also bounds what ShowSettings can display: a stored size of 2 would appear, and be
  // collected again, as 4.
  SpinEdit_Font->setRange(4, 40);
  CheckBox_Prime = new QCheckBox(QStringLiteral("Stampa solo le prime"), page);
  SpinEdit_Righe = new QSpinBox(page);
  SpinEdit_Righe->setRange(0, 9999999);
  // The first two boxes change meaning with the list: quantity and amount totals in the journal,
  // totals and average unloaded quantity in the stock list. ShowSettings, Collect and RicercaClick
  // must pick the matching field each time.
  CheckBox_Tot1 = new QCheckBox(journal ? QStringLiteral("Quantità") : QStringLiteral("Stampare i Totali"), page);
  CheckBox_Tot2 =
      new QCheckBox(journal ? QStringLiteral("Importi") : QStringLiteral("Stampare la Quantità Media Scaricata"), page);
  CheckBox_Tot3 = new QCheckBox(QStringLiteral("Utile"), page);
  CheckBox_Col = new QCheckBox(QStringLiteral("Colonne: importo, costo e utile"), page);
  CheckBox_Tot3->setVisible(journal);
  CheckBox_Col->setVisible(journal);
  Button_Stampa = new QPushButton(QStringLiteral("Stampa"), page);
  auto* close = new QPushButton(QStringLiteral("Chiudi"), page);
  auto* help = new QPushButton(QStringLiteral("Help"), page);
  auto* right = new QVBoxLayout;
  right->addWidget(Row({new QLabel(QStringLiteral("Carattere di stampa"), page), SpinEdit_Font}, page));
  right->addWidget(Row({CheckBox_Prime, SpinEdit_Righe, new QLabel(QStringLiteral("righe"), page)}, page));
  if (journal) right->addWidget(new QLabel(QStringLiteral("Totali:"), page));
  for (QCheckBox* c : {CheckBox_Tot1, CheckBox_Tot2, CheckBox_Tot3, CheckBox_Col}) right->addWidget(c);
  right->addStretch(1);
  right->addWidget(Row({help, Button_Stampa, close}, page));
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Selezionare i dati che si vogliono stampare:"), page));
  left->addWidget(CheckList_Stampa, 1);
  auto* h = new QHBoxLayout(page);
  h->addLayout(left, 1);
  h->addLayout(right, 1);
  for (const QString& title : MovementListTitles(list_, false, 2)) {
    auto* item = new QListWidgetItem(title, CheckList_Stampa);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  connect(Button_Stampa, &QPushButton::clicked, this, &MovementListForm::StampaClick);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  const QString page_ = journal ? QStringLiteral("magazzino\\ricerca_pnota.html")
                                : QStringLiteral("magazzino\\visualizza_Qta_attuale.html");
  connect(help, &QPushButton::clicked, this, [page_] { core::ShowHelpPage(page_); });
  return page;
}

// Handles clicks on widgets that have no click signal of their own: the side help, the three parts
// of the working date and the frames of the kind groups.
bool MovementListForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == HelpPanel->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    utilities::ShowCurrentHelpPage();
    // After the enlarged page the panel is loaded again for the current column. With no current
    // cell the column is -1, which qMax turns into the first column. Returning true keeps the
    // browser from also acting on the double click.
    printing::LoadFormPageHelp(*HelpPanel->document(), true, QStringLiteral("FormPnMric"),
                               qMax(0, Grid->currentIndex().column()));
    return true;
  }
  if (event->type() != QEvent::MouseButtonPress) return QDialog::eventFilter(watched, event);
  // Read at each click rather than captured when the page was built, so a working date changed
  // meanwhile is the one used.
  const core::ReferenceDateState& t = core::ReferenceDateGlobals();
  if (watched == Label_Giorno) {
    DateTimePicker1->setDate(QDate(t.TodayYear, t.TodayMonth, t.TodayDay));
    DateTimePicker2->setDate(DateTimePicker1->date());
  } else if (watched == Label_Mese) {
    // The working month, from its first day to its last.
    const QDate first(t.TodayYear, t.TodayMonth, 1);
    DateTimePicker1->setDate(first);
    // One month forward and one day back finds the last day without a table of lengths: for
    // February 2024 it goes from 1 February to 1 March and back to 29 February.
    DateTimePicker2->setDate(first.addMonths(1).addDays(-1));
  } else if (watched == Label_Anno) {
    DateTimePicker1->setDate(QDate(t.TodayYear, 1, 1));
    DateTimePicker2->setDate(QDate(t.TodayYear, 12, 31));
  } else {
    // A click on a kind group's caption: its first box toggled, the others follow it.
    for (const KindGroup& g : KindGroups)
      if (watched == g.box && static_cast<QMouseEvent*>(event)->position().y() < 18 && !g.kinds.isEmpty()) {
        // The first box decides for the whole group. With the first unticked and the third ticked,
        // one click ticks them all and the next clears them all. The limit of 18 pixels from the
        // top keeps clicks further down in the frame from doing this. The cast is valid because
        // other event types have already returned.
        const bool on = !g.kinds.first().second->isChecked();
        for (const auto& [kind, box] : g.kinds) box->setChecked(on);
      }
  }
  // The press is passed on, so the widget still gets its normal handling after the dates or boxes
  // have changed.
  return QDialog::eventFilter(watched, event);
}

// The inverse of Collect: a field added to one has to be added to the other, or it is lost when a
// configuration is stored and loaded. Several assignments fire RefreshShown on a half-filled
// window, so the call at the end is the one that leaves the visibility right.
void MovementListForm::ShowSettings(const MovementListSettings& s) {
  const MovementSelection& sel = s.selection;
  DateTimePicker1->setDate(sel.from);
  DateTimePicker2->setDate(sel.to);
  CheckBox_DaNum->setChecked(sel.numberRangeOn);
  SpinEdit_Da->setValue(sel.numberFrom);
  SpinEdit_A->setValue(sel.numberTo);
  for (int g = 0; g < KindGroups.size(); ++g) {
    for (const auto& [kind, box] : KindGroups[g].kinds) box->setChecked(sel.kinds[std::size_t(kind)]);
    // Unticking "tutti" clears its group through the toggled handler. If it was ticked and the
    // settings say kinds 0 and 2 with "tutti" off, the two boxes just set would be emptied again.
    // Blocking the signal prevents that; the visibility it would have refreshed is handled by the
    // last call.
    const QSignalBlocker quiet(KindGroups[g].all);
    KindGroups[g].all->setChecked(s.allKinds[std::size_t(g)]);
  }
  for (int n = 0; n < 3; ++n) {
    const MovementTextFilter& f = sel.filters[std::size_t(n)];
    FilterRow& row = Filters[std::size_t(n)];
    row.active->setChecked(f.active);
    // The settings hold real column numbers and the combo starts at column 2, so column 2 selects
    // item 0 and column 11 item 9. Values below 2 have no item.
    row.column->setCurrentIndex(f.column - 2);
    row.text->setText(f.text);
    row.starts->setChecked(f.starts);
    row.contains->setChecked(f.contains);
    row.negate->setChecked(f.negate);
  }
  CheckBox_Raggr->setChecked(sel.groupOn);
  ComboBox_Raggr->setCurrentIndex(sel.groupColumn - 2);
  CheckBox_Separa->setChecked(sel.separate);
  CheckBox_Elenca->setChecked(sel.listGrouped);
  CheckBox_Saldi->setChecked(sel.excludeBalances);
  CheckBox_NonZero->setChecked(sel.onlyNonZero);
  CheckBox_Iva->setChecked(sel.vatIncluded);
  CheckBox_Intervallo->setChecked(sel.onlyFoundInterval);
  core::SetCheckListFromMask(*CheckList_Stampa, s.print.columns);
  SpinEdit_Font->setValue(s.print.fontSize);
  CheckBox_Prime->setChecked(s.print.firstOnly);
  SpinEdit_Righe->setValue(s.print.firstRows);
  const bool journal = list_ == MovementList::Journal;
  // A box shows whichever print choice belongs to this list; the other list's fields in s.print
  // are not looked at.
  CheckBox_Tot1->setChecked(journal ? s.print.totalsQuantity : s.print.totals);
  CheckBox_Tot2->setChecked(journal ? s.print.totalsAmounts : s.print.average);
  CheckBox_Tot3->setChecked(s.print.totalsMargin);
  CheckBox_Col->setChecked(s.print.amountColumns);
  // The switch ticked or unticked as by a click: the panel and the program's choice follow it.
  if (list_ == MovementList::Journal) CheckBox_Help->setChecked(s.helpPanel);
  RefreshShown();
}

// Reads the controls whether they are visible or not, so a filter text whose row is switched off
// is kept and stored too. The kind boxes are taken as ticked; what "tutti" implies for them is
// applied later, by ApplyAllKindBoxes in RicercaClick. Kinds without a box in this list keep the
// default of MovementListSettings.
MovementListSettings MovementListForm::Collect() const {
  MovementListSettings s;
  MovementSelection& sel = s.selection;
  sel.from = DateTimePicker1->date();
  sel.to = DateTimePicker2->date();
  sel.numberRangeOn = CheckBox_DaNum->isChecked();
  sel.numberFrom = SpinEdit_Da->value();
  sel.numberTo = SpinEdit_A->value();
  for (int g = 0; g < KindGroups.size(); ++g) {
    s.allKinds[std::size_t(g)] = KindGroups[g].all->isChecked();
    for (const auto& [kind, box] : KindGroups[g].kinds) sel.kinds[std::size_t(kind)] = box->isChecked();
  }
  for (int n = 0; n < 3; ++n) {
    const FilterRow& row = Filters[std::size_t(n)];
    MovementTextFilter& f = sel.filters[std::size_t(n)];
    f.active = row.active->isChecked();
    // Adds back the 2 that ShowSettings takes away; the grouping column below does the same.
    f.column = row.column->currentIndex() + 2;
    f.text = row.text->text();
    f.starts = row.starts->isChecked();
    f.contains = row.contains->isChecked();
    f.negate = row.negate->isChecked();
  }
  sel.groupOn = CheckBox_Raggr->isChecked();
  sel.groupColumn = ComboBox_Raggr->currentIndex() + 2;
  sel.separate = CheckBox_Separa->isChecked();
  sel.listGrouped = CheckBox_Elenca->isChecked();
  sel.excludeBalances = CheckBox_Saldi->isChecked();
  sel.onlyNonZero = CheckBox_NonZero->isChecked();
  sel.vatIncluded = CheckBox_Iva->isChecked();
  sel.onlyFoundInterval = CheckBox_Intervallo->isChecked();
  s.print.columns = core::GetCheckListMask(*CheckList_Stampa);
  s.print.fontSize = SpinEdit_Font->value();
  s.print.firstOnly = CheckBox_Prime->isChecked();
  s.print.firstRows = SpinEdit_Righe->value();
  const bool journal = list_ == MovementList::Journal;
  (journal ? s.print.totalsQuantity : s.print.totals) = CheckBox_Tot1->isChecked();
  (journal ? s.print.totalsAmounts : s.print.average) = CheckBox_Tot2->isChecked();
  s.print.totalsMargin = CheckBox_Tot3->isChecked();
  s.print.amountColumns = CheckBox_Col->isChecked();
  s.helpPanel = CheckBox_Help->isChecked();
  return s;
}

// Derives the visibility from the ticks and the chosen columns alone, so it can be called at any
// time and in any order. It tests isChecked rather than isVisible, which is false for anything on
// a window not yet shown or on a tab that is not in front.
void MovementListForm::RefreshShown() {
  for (const KindGroup& g : KindGroups)
    for (const auto& [kind, box] : g.kinds) box->setVisible(!g.all->isChecked());
  bool partyShown = false;
  // The column that holds the customer or supplier name. Pick repeats the same pair of numbers,
  // and the two must be changed together.
  const int partyColumn = list_ == MovementList::Journal ? 11 : 8;
  for (int n = 0; n < 3; ++n) {
    FilterRow& f = Filters[std::size_t(n)];
    const bool on = f.active->isChecked();
    // A filter row is offered once the one before it is active: with the first on and the second
    // off, the tick of the second is shown and that of the third is not. A row that is itself on
    // stays visible even when the previous one is switched off, so an active filter is not hidden.
    if (n > 0) f.active->setVisible(Filters[std::size_t(n - 1)].active->isChecked() || on);
    f.column->setVisible(n == 0 || on);
    for (QWidget* w : std::initializer_list<QWidget*>{f.text, f.starts, f.contains, f.negate}) w->setVisible(on);
    const int column = f.column->currentIndex() + 2;
    // The button appears only for columns that Pick can look up: code, description, party and the
    // categories, 12 to 18 in the journal and 13 to 16 in the stock list. Pick treats whatever is
    // neither of the first two nor the party as a category, so a column added here needs a branch
    // there.
    f.pick->setVisible(on && (column == 2 || column == 3 || column == partyColumn ||
                              (column >= (list_ == MovementList::Journal ? 12 : 13) &&
                               column <= (list_ == MovementList::Journal ? 18 : 16))));
    partyShown = partyShown || (on && column == partyColumn);
  }
  RadioGroup_Sel->setVisible(partyShown);
  PartyButtons->button(2)->setVisible(core::IsCustomArchivesEnabled());
  const bool group = CheckBox_Raggr->isChecked();
  CheckBox_Raggr->setText(group ? QStringLiteral("raggruppa per") : QStringLiteral("raggruppa per ..."));
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox_Raggr, CheckBox_Separa, CheckBox_Elenca})
    w->setVisible(group);
}

// Item 0 is the heading and leaves the dates alone. The signal comes only when the index changes,
// so choosing the same period again after editing the dates by hand does nothing until another
// item has been selected.
void MovementListForm::ApplyPeriodChoice() {
  const int item = ComboBox_Periodo->currentIndex();
  if (item <= 0 || ComboBox_Periodo->isHidden()) return;
  QDate from, to;
  // The year passed on is that of the first date in the window, not of the working date; the
  // reference date goes along separately.
  core::PeriodOfChoice(item, DateTimePicker1->date().year(), core::GetReferenceDate(), from, to);
  DateTimePicker1->setDate(from);
  DateTimePicker2->setDate(to);
}

// Takes one snapshot of the controls, puts it in order, writes the corrected kinds and texts back
// to the window and then searches with it, so what is shown matches what was searched.
// ModificaClick also calls it to refresh the stock list after an edit.
void MovementListForm::RicercaClick() {
  Button_Ricerca->setEnabled(false);
  core::ShowWaitMessage(list_ == MovementList::Journal ? QStringLiteral("Ricerca in Prima Nota Magazzino")
                                                       : QStringLiteral("Ricerca Movimenti"));
  MovementListSettings s = Collect();
  ApplyAllKindBoxes(list_, s);
  // The kinds implied by "tutti" are copied to the boxes, which are hidden at that moment but are
  // still read by Collect.
  for (int g = 0; g < KindGroups.size(); ++g)
    for (const auto& [kind, box] : KindGroups[g].kinds) box->setChecked(s.selection.kinds[std::size_t(kind)]);
  for (int n = 0; n < 3; ++n) {
    QString& text = s.selection.filters[std::size_t(n)].text;
    // The journal texts lose surrounding blanks and become upper case, while those of the stock
    // list only go through TrimControls. Writing them back with setText does not fire textEdited.
    text = list_ == MovementList::Journal ? text.trimmed().toUpper() : core::TrimControls(text);
    Filters[std::size_t(n)].text->setText(text);
  }
  // The rows of the last search go before this one is made.
  rows_->beginReplace();
  // Emptying the result first means the old and the new rows are not both held in memory during
  // the search. The title row goes as well, until the new result brings its own.
  result_ = {};
  rows_->endReplace();
  // The search runs into a local result, outside any beginReplace and endReplace pair, so a
  // repaint of the grid meanwhile finds a consistent empty model instead of rows in the making.
  MovementListResult found =
      list_ == MovementList::Journal ? RunJournalSearch(s.selection) : RunStockMovementSearch(s.selection);
  rows_->beginReplace();
  result_ = std::move(found);
  rows_->endReplace();
  if (s.selection.groupOn) {
    // A grouped row stands for several movements: none of them is edited until the window closes.
    grouped_ = true;
    // Nothing in this window enables the button again, so a later search without grouping still
    // leaves it off.
    Button_Modifica->setEnabled(false);
    // The column and totals choices that suit a grouped list are worked out on a copy and then
    // shown on the print page; StampaClick collects them from there, so the user can still change
    // them before printing.
    MovementPrintChoices print = s.print;
    ResetPrintChoicesForGroup(list_, print, s.selection.groupColumn, result_.totalsRow);
    core::SetCheckListFromMaskStrict(*CheckList_Stampa, print.columns);
    CheckBox_Tot1->setChecked(list_ == MovementList::Journal ? print.totalsQuantity : print.totals);
    if (list_ == MovementList::Journal) {
      CheckBox_Tot2->setChecked(print.totalsAmounts);
      CheckBox_Tot3->setChecked(print.totalsMargin);
      CheckBox_Col->setChecked(print.amountColumns);
    }
  }
  Label_Result->setText(result_.resultLabel);
  Label_Result->show();
  // Widths frozen with "Blocca e Memorizza" stay as the user left them.
  if (core::TableColumnWidths(Grid).savedWidthsMarker() != 1) FitColumns();
  ShowTotals();
  Button_Stampa->setEnabled(true);
  RefreshEditButton();
  Grid->setFocus();
  Button_Ricerca->setEnabled(true);
  // The wait message stays until the grid shows the rows.
  core::HideWaitMessage();
  // Shown only after the wait window is hidden and the button is on again, so the message does not
  // compete with it. The rows and totals of the result are already in place by then.
  if (result_.intervalError) core::ShowError(QStringLiteral("Intervallo errato"));
}

void MovementListForm::FitColumns() {
  // The first thousand rows tell the widths: a list of a year is not measured whole.
  constexpr int kSampledRows = 1000;
  core::FitColumnsToSampleAndEdge(*Grid, kSampledRows);
}

// The name keys the saved column widths, the window position and the help pages of the columns.
// Changing it would leave what was stored under the old name unread. eventFilter and the cell
// handler spell out the journal's name themselves.
QString MovementListForm::FormName() const {
  return list_ == MovementList::Journal ? QStringLiteral("FormPnMric") : QStringLiteral("FormPnMqta");
}

void MovementListForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog gets a show event each time it is shown again, and reading the widths a second time
  // would undo changes the user has made since.
  if (widthsLoaded_) return;
  widthsLoaded_ = true;
  // Widths saved with "Blocca e Memorizza" are read once the grid has its width.
  core::LoadSavedWidthsOrFit(Grid, FormName(), [this] { FitColumns(); });
}

// The stock list has no side help, so it returns before touching the program-wide choice. For the
// journal that choice is changed here, and windows opened later start from it. The page is loaded
// only when the panel comes on, since the cell handler skips it while hidden.
void MovementListForm::ShowHelpPanel(bool on) {
  if (list_ != MovementList::Journal) return;
  core::HelpPanel().ShowHelpPanels = on;
  HelpPanel->setVisible(on);
  if (on) printing::LoadFormPageHelp(*HelpPanel->document(), true, FormName(), qMax(0, Grid->currentIndex().column()));
}

void MovementListForm::ShowTotals() {
  // The production values stand beside the difference without being part of it: their hints say so.
  static const QHash<QString, QString> hints = {
      {QStringLiteral("Carico da Produzione valore"),
       QStringLiteral("Valorizzazione del carico non conteggiato nell’importo della differenza posto sulla destra")},
      {QStringLiteral("Scarico per Prod. valore"),
       QStringLiteral("Valorizzazione dello scarico non conteggiato nell’importo della differenza posto sulla destra")},
  };
  // A label whose key has no text in the current totals is cleared rather than left with the value
  // of the previous search, and its hint goes with it.
  for (const auto& [key, label] : totalsLabels_) {
    label->setText(result_.totals.value(key));
    label->setToolTip(label->text().isEmpty() ? QString() : hints.value(key));
  }
  for (const auto& [key, widgets] : productionRows_) {
    bool shown = false;
    // What counts is whether the totals contain an entry with this caption, not what its value is.
    // The whole row, caption included, follows that.
    for (const auto& [caption, value] : result_.totals.labels) shown = shown || caption == key;
    for (QWidget* w : widgets) w->setVisible(shown);
  }
  Label_Analisi1->setText(result_.totals.analysis1);
  Label_Analisi2->setText(result_.totals.analysis2);
  CheckBox_Intervallo->setVisible(result_.totals.intervalCheckShown);
}

// Returns the text as displayed on the label, so it reflects the last ShowTotals; an unknown key
// gives an empty string.
QString MovementListForm::totalsLabel(const QString& key) const {
  for (const auto& [k, label] : totalsLabels_)
    if (k == key) return label->text();
  return {};
}

void MovementListForm::RefreshEditButton() {
  // Without a current cell the row is -1 and this picks the title row, whose cells are filled; the
  // isValid test below is what rules that out. value() returns an empty list for a row past the
  // end, so no bounds check is needed.
  const QStringList row = result_.rows.value(Grid->currentIndex().row() + 1);
  // A movement is identified by its number and its date, so a line lacking either cannot be opened
  // for editing.
  const bool rowOk = Grid->currentIndex().isValid() && !row.value(0).isEmpty() && !row.value(1).isEmpty();
  // A command the user may not use (read only, a grouped search) is not offered on a row either.
  Button_Modifica->setVisible(result_.found > 0 && Button_Modifica->isEnabled() && !grouped_ && rowOk);
}

// Identifies the movement from the texts of the current row, its number and the year of its date,
// and opens the matching editor. Nothing in the list changes when the editor returns false.
void MovementListForm::ModificaClick() {
  const int row = Grid->currentIndex().row() + 1;
  // With no current cell row is 0, the titles, and is refused. The visibility test repeats the
  // conditions of RefreshEditButton without listing them again.
  if (row < 1 || row >= result_.rows.size() || !Button_Modifica->isVisible()) return;
  const bool journal = list_ == MovementList::Journal;
  quint16 day = 0, month = 0, year = 0;
  // Only the year is used further on, because numbers are looked up together with it; day and
  // month are needed just for the parse.
  if (!core::ParseDateText(result_.rows[row].value(1), day, month, year)) {
    core::ShowError(journal ? QStringLiteral("Anno di prima nota non corretto") : QStringLiteral("Anno non corretto"));
    return;
  }
  // Digits alone are kept before the conversion, so marks or separators around the number do not
  // spoil it. Results below 1 are rejected.
  const int number = core::TextToIntOrWarn(core::KeepDigits(result_.rows[row].value(0)));
  if (number < 1) {
    core::ShowError(journal ? QStringLiteral("N. di prima nota non corretto")
                            : QStringLiteral("Numenro movimento non corretto"));
    return;
  }
  if (!journal) {
    // After a change the whole stock search is run again, with the filters as they stand now in
    // the window.
    if (EditQuantityMovement(number, year)) RicercaClick();
    return;
  }
  // Here the search is not repeated: the edited posting is rewritten at its row, keeping the
  // user's place in a list that may be long.
  if (!EditJournalPosting(number, year)) return;
  ReplaceJournalRow(result_, row, JournalCurrentPosting(), CheckBox_Iva->isChecked());
  // The totals row and the progressive quantities moved too (the totals row may come or go).
  rows_->rowsRewritten();
  ShowTotals();
}

void MovementListForm::OrdinaClick() {
  int last = int(result_.rows.size()) - 1;
  // The totals row stays last and out of the sort.
  if (result_.totalsRow) --last;
  // Row 1 alone needs no sorting. With four rows, titles, two movements and totals, last starts at
  // 3, drops to 2 for the totals row and the sort covers rows 1 and 2.
  if (last < 2) return;
  // The rows sorted where they are, the totals row left out.
  core::TextRowsModel sorted(result_.rows, rows_->columnCount(), last);
  // The current column is proposed as the sort key, or the first one when there is no current
  // cell.
  const int column = qMax(0, Grid->currentIndex().column());
  core::GridSortDialogRequest request;
  request.caption = QStringLiteral("Ordina ") + windowTitle();
  request.sort.column = column;
  request.sort.firstRow = 1;
  request.sort.lastRow = last;
  // Number and date are decided per column, and both are No for plain text. Sorted as text, "10"
  // would come before "9", so a new numeric column has to be added to IsNumberColumn.
  request.sort.numericKind = IsNumberColumn(list_, column) ? core::SortKind::Yes : core::SortKind::No;
  request.sort.dateKind = column == 1 ? core::SortKind::Yes : core::SortKind::No;
  if (!core::SortStringGrid(sorted, request)) return;
  // The sort went through the temporary model on the same rows, so the one the grid uses has not
  // heard of it. On a false return nothing is announced.
  rows_->allRowsChanged();
}

void MovementListForm::CopiaClick() {
  core::FileNameRequest request;
  request.title = QStringLiteral("Salvare su:");
  request.filter = QStringLiteral("Lista Articoli|*.Laa");
  request.extension = QStringLiteral("Laa");
  request.folder = core::GetDocumentCopyFolder();
  request.save = true;
  if (!core::ChooseFileName(request)) return;
  const core::SystemDataState& f = core::SystemData();
  // One flag is passed to all the conversions of the list and reported once after the loop,
  // instead of a message for each bad cell.
  bool error = false;
  // The list is written from lines of its own: the document being edited keeps its lines.
  documents::DocumentLines list;
  for (int r = 1; r < result_.rows.size(); ++r) {
    const QStringList& row = result_.rows[r];
    // Lines without a date are not movements and do not become article lines; starting at 1
    // already leaves out the titles.
    if (row.value(1).isEmpty()) continue;
    documents::ARTC line;
    documents::Rec_DettFatt2v& d = line.REC;
    d.CODART = row.value(2);
    d.DSCR = row.value(3);
    d.QTA1 = core::TextToFloatFlag(row.value(5), f.QuantityFormat, error);
    // The sign is turned for the kinds that take goods out, so a sale listed as -3 goes into the
    // document line as 3.
    if (IsStockDecreaseKind(RowMovementKind(row))) d.QTA1 = -d.QTA1;
    d.PRZ = core::TextToFloatFlag(row.value(7), f.SalePriceFormat, error);
    // Computed after the sign has been settled: a price of 2.50 and a listed quantity of -3 on a
    // sale give 7.50.
    line.Importo3 = d.PRZ * d.QTA1;
    d.UM3 = row.value(6);
    d.CstUlt = core::TextToFloatFlag(row.value(8), f.PurchaseCostFormat, error);
    // Columns 12 to 15 are the article's four categories, in the same order in which Pick maps
    // them to archive fields.
    d.CodProd0 = masters::ParseCategoryNumberChecked(row.value(12), error);
    d.CodProd1 = masters::ParseCategoryNumberChecked(row.value(13), error);
    d.CodProd2 = masters::ParseCategoryNumberChecked(row.value(14), error);
    d.CodProd3 = masters::ParseCategoryNumberChecked(row.value(15), error);
    // The VAT rate and the six additional fields, predefined numbers 73 to 78 stored at positions
    // 1 to 6, come from the article as it is now, not from the movement. An article no longer
    // found gets the default rate and leaves the additional fields untouched.
    if (storage::PuntElem article = documents::FindArticle(d.CODART, 1)) {
      storage::PArchivio articles = storage::ArticlesArchive();
      d.IVA3 = core::TextToFloatFlag(storage::GetElementPredefinedFieldValue(articles, article, storage::kArtVat), 30,
                                     error);
      for (int k = 0; k < 6; ++k)
        d.ColAgg[std::size_t(k + 1)] = storage::GetElementPredefinedFieldValue(articles, article, 73 + k);
    } else {
      d.IVA3 = f.DefaultVatRate;
    }
    list.append(line);
  }
  core::ReportNumericErrors(error, QString());
  documents::SaveLinesToFileOf(list.first(), core::FileDialogs().ChosenFileName, false);
}

void MovementListForm::StampaClick() {
  MovementListSettings s = Collect();
  // A reference into the program's settings, not a copy: assigning to it keeps the column choice
  // for later windows, and the report gets its address as the column mask.
  QString& saved = list_ == MovementList::Journal ? core::Customisation().JournalSearchPrintColumns
                                                  : core::Customisation().StockListPrintColumns;
  saved = s.print.columns;
  // The choices may stop the print before the end of the list, as with "Stampa solo le prime". A
  // negative result means there is nothing to print; the column choice has been kept by then.
  const int last = MovementPrintLastRow(list_, result_, s.print);
  if (last < 0) return;
  const core::TitledRowsView model(*rows_, last);
  printing::GridReportRequest request;
  request.reportNumber = 5;
  request.lastRow = last;
  // The journal's totals row closes the table under a rule of its own.
  const bool totalsRow =
      list_ == MovementList::Journal && last > 0 && result_.rows[last].value(0) == QStringLiteral("-");
  // With titles at 0, nine movements and the totals at row 10, last is 10 and the body ends at 9.
  // If the print stops before the totals row, its first cell is not "-" and the value is 0, no
  // separate totals line.
  request.bodyEndRow = totalsRow ? last - 1 : 0;
  request.alignments = MovementColumnAlignments(list_);
  request.columnMask = &saved;
  request.title = core::FormatPrintDateTag() + windowTitle();
  printing::SetListPrintFontSize(s.print.fontSize);
  // The block takes the widths of the mode each run prints in, also after a switch in the preview.
  request.hasEndNotes = MovementTotalsPrinted(list_, s.print);
  // Captures s by reference, which holds because the printing below finishes before this function
  // returns. It must not be kept for later use. A tabular print passes a width of 0, while a text
  // print passes the computed line width.
  request.prepareMode = [this, &s](bool tabular) {
    const QStringList totals =
        MovementTotalsPrintLines(list_, result_.totals, s.print, tabular ? 0 : printing::ComputeTextLineWidth());
    if (!totals.isEmpty()) core::WriteTextLines(core::GetPrintNotesTempFile(u'2'), totals);
  };
  printing::PrintGridInChosenMode(model, request);
  // The size and the columns can be changed while printing, so the controls are brought back in
  // line with what was last used; otherwise the next Collect would restore the old choice.
  SpinEdit_Font->setValue(printing::ListPrintFontSize());
  core::SetCheckListFromMask(*CheckList_Stampa, saved);
}

// Each list keeps its configurations as files of its own kind ("~20" the stock list, "~02" the
// journal search): "Carica" lists what "Memorizza" stored.
QString MovementListForm::ConfigurationKind() const {
  return list_ == MovementList::Journal ? QStringLiteral("~02") : QStringLiteral("~20");
}

void MovementListForm::MemorizzaClick() {
  QString file;
  core::ChooseConfiguration(windowTitle(), QString(), core::WorkingFolders().ArchivesFolder.path(), ConfigurationKind(),
                            QString(), QString(), QString(), {.storeMode = true}, file);
  // Stores the controls as they stand now, which can differ from the settings of the last search.
  SaveMovementListSettings(list_, file, Collect());
}

void MovementListForm::CaricaClick() {
  QString file;
  core::ChooseConfiguration(windowTitle(), QString(), core::WorkingFolders().ArchivesFolder.path(), ConfigurationKind(),
                            QString(), QString(), QString(), {}, file);
  // Loading starts from the current state of the controls, and a failed load returns before
  // anything in the window is touched.
  MovementListSettings s = Collect();
  if (!LoadMovementListSettings(list_, file, s)) return;
  // Only the controls change. The grid keeps the result of the previous search until "Ricerca" is
  // pressed.
  ShowSettings(s);
}

// Chooses a value for one filter from the archive or table behind its column, starting from the
// text already typed. It relies on RefreshShown to offer the button only on columns it can handle.
void MovementListForm::Pick(int filter) {
  FilterRow& f = Filters[std::size_t(filter)];
  const int column = f.column->currentIndex() + 2;
  const bool journal = list_ == MovementList::Journal;
  QString value;
  if (column == 2 || column == 3) {
    masters::PickArchiveFieldValue(column == 2 ? 1 : 3, storage::ArticlesArchive(), f.text->text(), value, false);
  } else if (column == (journal ? 11 : 8)) {
    // In the order of the radio button ids: customers, suppliers, contacts. checkedId is -1 when
    // no button is checked, and qMax then falls back to customers.
    const storage::PArchivio parties[] = {storage::ClientsArchive(), storage::SuppliersArchive(),
                                          storage::ContactsArchive()};
    masters::PickArchiveFieldValue(1, parties[std::size_t(qMax(0, PartyButtons->checkedId()))], f.text->text(), value,
                                   false);
  } else {
    // The category columns: the value table of the archive field mapped to the category.
    const int first = journal ? 12 : 13;
    const bool client = journal && column >= 16;
    // Journal columns 12 to 15 map to the article fields 16 to 19, and 16 to 18 to the customer
    // fields 22 to 24. In the stock list 13 to 16 map to 16 to 19. For example, journal column 17
    // gives 22 + (17 - 16) = 23 in the customers' archive.
    const int predefined = client ? 22 + (column - 16) : 16 + (column - first);
    const storage::PArchivio archive = client ? storage::ClientsArchive() : storage::ArticlesArchive();
    // An archive without a field mapped to this category has no table to choose from, so the
    // filter stays as it is.
    if (!storage::HasPredefinedField(archive, predefined)) return;
    const int field = storage::GetPredefinedFieldNumber(archive, predefined);
    const storage::INF_CAMPI& info = archive->DatiCampi[std::size_t(field)];
    core::PickTableValueFirstField({.title = info.NomeCampo,
                                    .tableName = info.NFTAB + QStringLiteral(".tab"),
                                    .initial = f.text->text(),
                                    .category = masters::GetCategoryListOfField(archive, field, false)},
                                   value);
  }
  // An empty value, as when nothing is chosen, leaves the text already typed.
  if (!value.isEmpty()) f.text->setText(value.toUpper());
}

// Puts the window behind the show hook of InstalledMovementListWindows, so callers open it without
// depending on this class. It has to run before the hook is first used.
void InstallMovementListForms() {
  InstalledMovementListWindows().show = [](MovementList list, const QString& articleCode, const QString& partyName,
                                           bool useDefaultInterval) {
    // The form lives on the stack for one modal run. Its position is restored before exec and
    // stored after it, while the window still exists; the destructor then stores the period for
    // the next opening.
    MovementListForm form(list, articleCode, partyName, useDefaultInterval);
    const QString name = form.FormName();
    const core::LoadedWindowPosition place = core::RestoreWindowPosition(form, name);
    form.exec();
    core::KeepWindowPosition(form, name, place);
  };
}

}  // namespace warehouse
