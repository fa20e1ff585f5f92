// The statement of account window.
#include "accounts/forms/statement_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <limits>

#include "accounts/statement_store.h"
#include "accounts/text_append.h"
#include "core/custom_parameters_state.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_cells.h"
#include "core/forms/typed_date_edit.h"
#include "core/grid_sort.h"
#include "core/grid_utilities.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/packed_date.h"
#include "core/program_log.h"
#include "core/question_box.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "core/working_folders.h"
#include "masters/forms/table_form_widgets.h"
#include "printing/printing_services.h"
#include "storage/archive_tool_hooks.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace accounts {

namespace statement_form {

// Shows a party's statement of account and lets it be edited, with running balances, a view by
// year, and tools to carry a balance forward, find duplicates and split a collection. The rows
// come from the statement store, which must be filled before the window is built, and from then on
// the JvSg grid holds the working data. The tools take a copy with rows(), change it and put it
// back with setRows(); save() passes the grid to the store and then to the archive. balances_
// follows the amounts beside the grid, and refreshBalances() writes its results into it. filling_
// keeps writes made by code from being treated as typing, and bulk_ also holds back the balances
// while the whole table is replaced.
QTableWidget* NewStatementGrid() {
  QTableWidget* grid = core::NewGrid(
      {.titles = {QStringLiteral("Data"), QStringLiteral("N.Doc."),
                  core::SystemData().DeadlinesInStatements ? QStringLiteral("Operazione   [Scadenze]")
                                                           : QStringLiteral("Operazione"),
                  QStringLiteral("Dare"), QStringLiteral("Avere"), QStringLiteral("Saldo"), QStringLiteral("Rif."),
                  QStringLiteral("Anno"), QStringLiteral("Boll."), QStringLiteral("N. Prog.")},
       .amountColumns = {kStDebit, kStCredit, kStBalance},
       .readOnly = false});
  grid->horizontalHeader()->setSectionResizeMode(kStDescription, QHeaderView::Stretch);
  core::SetTypedDateColumns(*grid, {.columns = {kStDate}, .plusCopies = true});
  grid->setColumnWidth(kStDate, 90);
  for (const int c : {int(kStDebit), int(kStCredit), int(kStBalance)}) grid->setColumnWidth(c, 95);
  for (const int c : {int(kStReference), int(kStDocument), int(kStYear), int(kStProgressive)})
    grid->setColumnWidth(c, 70);
  grid->setColumnWidth(kStSeries, 50);
  return grid;
}

// copyRows() writes this file and pasteRows() reads it. As the rows pass through a file and not
// through memory, they can be pasted into another party's statement after this window has closed.
QString ExchangeCopyFile() { return core::WorkingFolders().ExchangeFolder.file(QStringLiteral("AppEstC.tmp")); }

}  // namespace statement_form

using namespace statement_form;

TFormEstCon::TFormEstCon(storage::PArchivio archive, storage::PuntElem party, bool editable, QWidget* parent,
                         bool showDocumentButtons, bool showPartyButton)
    : QDialog(parent), archive_(archive), party_(party), editable_(editable) {
  setObjectName(QStringLiteral("FormEstCon"));
  // An archive other than the clients' one is treated as the suppliers'. The flag chooses the
  // title, the table colour and the help page, and is passed on when a collection is split or
  // payment days are averaged.
  clientSide_ = archive == storage::ClientsArchive();
  setWindowTitle((clientSide_ ? QStringLiteral("Estratto Conto Cliente") : QStringLiteral("Estratto Conto Fornitore")) +
                 QStringLiteral(" : ") + (party != nullptr ? storage::GetNameAndTown(archive, party) : QString()));
  JvSg = NewStatementGrid();
  JvSgAnno = NewStatementGrid();
  // The year table is a copy worked out from JvSg, so an edit there would have nowhere to go; it
  // stays locked even when the statement is editable.
  JvSgAnno->setEditTriggers(QAbstractItemView::NoEditTriggers);
  if (!editable) JvSg->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Label_Totali = new QLabel;
  Label_Parziali = new QLabel;
  Label_Posizione = new QLabel;  // the cursor's row of the rows
  PageControl = new QTabWidget;
  // The complete view: the pages of its tools above the table, their height the user's.
  UpperPages = new QTabWidget;
  Splitter = new QSplitter(Qt::Vertical);
  Splitter->addWidget(UpperPages);
  Splitter->addWidget(JvSg);
  Splitter->setChildrenCollapsible(false);
  UpperPages->setMinimumHeight(kLeastUpperAreaHeight);  // the pages scroll their tables below that
  Splitter->setStretchFactor(1, 1);
  auto* complete = new QWidget;
  auto* completeBox = new QVBoxLayout(complete);
  completeBox->addWidget(Splitter);
  PageControl->addTab(complete, QStringLiteral("Completo"));
  auto* years = new QWidget;
  auto* yearsBox = new QVBoxLayout(years);
  ComboBox_Anno = new QComboBox;
  ComboBox_Vis = new QComboBox;
  ComboBox_Vis->addItems({QStringLiteral("le Partite Aperte"), QStringLiteral("solo il Dare"),
                          QStringLiteral("solo l'Avere"), QStringLiteral("Dare e Avere")});
  Label_Anno = new QLabel;
  QFont yearFont = Label_Anno->font();
  yearFont.setBold(true);
  Label_Anno->setFont(yearFont);
  auto* yearRow = new QHBoxLayout;
  yearRow->addWidget(new QLabel(QStringLiteral(" Anno ")));
  yearRow->addWidget(ComboBox_Anno, 1);
  yearRow->addWidget(new QLabel(QStringLiteral(" Visualizza ... ")));
  yearRow->addWidget(ComboBox_Vis);
  yearsBox->addLayout(yearRow);
  yearsBox->addWidget(Label_Anno);
  yearsBox->addWidget(JvSgAnno);
  PageControl->addTab(years, QStringLiteral("Suddiviso per anno"));

  auto* carry = new QWidget;
  auto* carryBox = new QGridLayout(carry);
  Radio_Tutte = new QRadioButton(QStringLiteral("tutte"));
  Radio_Dare = new QRadioButton(QStringLiteral("in dare"));
  Radio_Avere = new QRadioButton(QStringLiteral("in avere"));
  Radio_Tutte->setChecked(true);
  CheckBox_Riporta = new QCheckBox(QStringLiteral("Riporta saldo precedente"));
  CheckBox_Riporta->setChecked(true);
  Edit_DataSaldo = new core::TypedDateEdit(QDate(core::TodayYear() - 1, 12, 31));
  Button_Saldo = masters::MakePushButton(QStringLiteral("Calcola e Riporta Saldo"));
  carryBox->addWidget(new QLabel(QStringLiteral(" Cancella le registrazioni ")), 0, 0);
  carryBox->addWidget(Radio_Tutte, 0, 1);
  carryBox->addWidget(Radio_Dare, 0, 2);
  carryBox->addWidget(Radio_Avere, 0, 3);
  carryBox->addWidget(CheckBox_Riporta, 1, 0);
  carryBox->addWidget(new QLabel(QStringLiteral("Data Saldo")), 1, 1);
  carryBox->addWidget(Edit_DataSaldo, 1, 2);
  carryBox->addWidget(Button_Saldo, 1, 3);
  Label_Avviso1 = new QLabel;
  Label_Avviso2 = new QLabel;
  carryBox->addWidget(Label_Avviso1, 2, 0, 1, 4);
  carryBox->addWidget(Label_Avviso2, 3, 0, 1, 4);
  carryBox->setRowStretch(4, 1);
  carryBox->setColumnStretch(4, 1);
  QWidget* carryPage = addUpperPage(carry, QStringLiteral("Calcola Saldo"));

  auto* check = new QWidget;
  auto* checkBox = new QGridLayout(check);
  Button_Controllo = masters::MakePushButton(QStringLiteral("Controllo"));
  Edit_Prefisso = new QLineEdit(QStringLiteral("Inc."));
  Edit_Suffisso = new QLineEdit(QStringLiteral("del"));
  Button_Ricava = masters::MakePushButton(QStringLiteral("Ricava"));
  Button_Aggiorna = masters::MakePushButton(QStringLiteral("Aggiorna E/C"));
  Button_Aggiorna->setEnabled(false);
  JvSgRisultato = NewStatementGrid();
  JvSgRisultato->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // "Dati da controllare:": the columns two movements must share to be duplicates.
  auto* compared = new QHBoxLayout;
  compared->addWidget(new QLabel(QStringLiteral("Dati da controllare:")));
  CheckBox_Data = new QCheckBox(QStringLiteral("Data"));
  CheckBox_NDoc = new QCheckBox(QStringLiteral("N.Documento"));
  CheckBox_Operazione = new QCheckBox(QStringLiteral("Operazione"));
  CheckBox_Dare = new QCheckBox(QStringLiteral("Dare"));
  CheckBox_Avere = new QCheckBox(QStringLiteral("Avere"));
  CheckBox_Rif = new QCheckBox(QStringLiteral("Riferimento"));
  CheckBox_Anno = new QCheckBox(QStringLiteral("Anno"));
  CheckBox_Boll = new QCheckBox(QStringLiteral("Bollettario"));
  // checkBoxColumns() hands out the member pointers, so all eight boxes must exist by now. The
  // call to tickDefaultChecks() below depends on the same order.
  for (const auto& [box, column] : checkBoxColumns()) compared->addWidget(box);
  Button_Default = masters::MakePushButton(QStringLiteral("Default"));
  compared->addWidget(Button_Default);
  compared->addStretch(1);
  tickDefaultChecks();
  checkBox->addWidget(new QLabel(QStringLiteral(" Registrazioni duplicate ")), 0, 0);
  checkBox->addWidget(Button_Controllo, 0, 1);
  checkBox->addLayout(compared, 1, 0, 1, 7);
  checkBox->addWidget(new QLabel(QStringLiteral("Incassi multipli  Prefisso")), 2, 0);
  checkBox->addWidget(Edit_Prefisso, 2, 1);
  checkBox->addWidget(new QLabel(QStringLiteral("Suffisso")), 2, 2);
  checkBox->addWidget(Edit_Suffisso, 2, 3);
  checkBox->addWidget(Button_Ricava, 2, 4);
  checkBox->addWidget(Button_Aggiorna, 2, 5);
  checkBox->addWidget(JvSgRisultato, 3, 0, 1, 7);
  checkBox->setColumnStretch(6, 1);
  QWidget* checkPage = addUpperPage(check, QStringLiteral("Controllo"));

  auto* stats = new QWidget;
  auto* statsPage = new QVBoxLayout(stats);
  auto* statsBox = new QHBoxLayout;
  statsPage->addLayout(statsBox);
  statsPage->addStretch(1);  // the one line of tools at the top of the page
  // Each end of the period is optional: unticked, the payments are not bounded on that side.
  CheckBox_DaData = new QCheckBox(QStringLiteral("da data"));
  CheckBox_DaData->setChecked(true);
  Edit_DaData = new core::TypedDateEdit(QDate(core::TodayYear(), 1, 1));
  CheckBox_AData = new QCheckBox(QStringLiteral("a data"));
  CheckBox_AData->setChecked(true);
  Edit_AData = new core::TypedDateEdit;
  connect(CheckBox_DaData, &QCheckBox::toggled, Edit_DaData, &QWidget::setEnabled);
  connect(CheckBox_AData, &QCheckBox::toggled, Edit_AData, &QWidget::setEnabled);
  Button_Calcola = masters::MakePushButton(QStringLiteral("Calcola"));
  Label_Media = new QLabel;
  Label_Media->setMinimumWidth(200);
  statsBox->addWidget(new QLabel(QStringLiteral(" Calcolo tempo pagamenti ")));
  statsBox->addWidget(CheckBox_DaData);
  statsBox->addWidget(Edit_DaData);
  statsBox->addWidget(CheckBox_AData);
  statsBox->addWidget(Edit_AData);
  statsBox->addWidget(Button_Calcola);
  statsBox->addWidget(Label_Media, 1);
  QWidget* statisticsPage = addUpperPage(stats, QStringLiteral("Statistiche"));
  for (QWidget* page : {carryPage, checkPage, statisticsPage})
    UpperPages->setTabVisible(UpperPages->indexOf(page), editable);
  // Both calls must come before the rows of tools are laid out: those rows place
  // Button_Descrizioni, Button_Lire, Button_Euro, Button_VisDoc and Button_Anagrafica, which the
  // constructor does not create itself.
  buildDocumentTools(showDocumentButtons);
  buildPrintPage();

  Button_CancRiga = masters::MakeToolButton(QStringLiteral("Cancella riga"));
  Button_CancTutte = masters::MakeToolButton(QStringLiteral("Cancella tutte"),
                                             QStringLiteral("Cancella tutte le righe dell’Estratto Conto"));
  Button_Inserisci = masters::MakeToolButton(
      QStringLiteral("Inserisci"), QStringLiteral("Inserisce una riga vuota nella posizione dove è il cursore"));
  Button_Copia = masters::MakeToolButton(QStringLiteral("Copia"));
  Button_Su = masters::MakeToolButton(QStringLiteral("Su"));
  Button_Su->setToolTip(QStringLiteral("Sposta in alto la riga del cursore"));
  Button_Giu = masters::MakeToolButton(QStringLiteral("Giù"));
  Button_Giu->setToolTip(QStringLiteral("Sposta in basso la riga del cursore"));
  // fillRow() reads this box, so it must exist before the first setRows(). It takes its saved
  // state before its signal is connected, and so does not rebuild the table here.
  CheckBox_Evidenzia = new QCheckBox(QStringLiteral("Evidenzia righe"));
  CheckBox_Evidenzia->setChecked(core::Customisation().StatementHighlightRows);
  Spin_Righe = new QSpinBox;
  Spin_Righe->setRange(0, 999);
  Spin_Righe->setToolTip(QStringLiteral("Numero di righe da spostare (precedenti)"));
  Button_Incolla = masters::MakeToolButton(QStringLiteral("Incolla"));
  Button_Stampa = masters::MakeToolButton(QStringLiteral("Stampa"));
  Button_Ordina =
      masters::MakeToolButton(QStringLiteral("Ordina"), QStringLiteral("Ordina la tabella per la colonna del cursore"));
  Button_Calc = masters::MakeToolButton(QStringLiteral("Calcolatrice"));
  // Find and find next over the table the window shows.
  const core::GridFindButtons find = core::MakeGridFindButtons([this] { return visibleGrid(); }, 0, this);
  Button_Trova = find.find;
  Button_TrovaSucc = find.next;
  for (QPushButton* b : {Button_Trova, Button_TrovaSucc}) b->setAutoDefault(false);  // Invio stays the table's
  // Read only, beside a choice of several parties: "Avanti" to the next one, "Esci" to stop.
  const bool severalChosen = !editable && party != nullptr && storage::CountSelectedElements(party) > 1;
  Button_Salva = masters::MakePushButton(editable        ? QStringLiteral("&Salva")
                                         : severalChosen ? QStringLiteral("Avanti")
                                                         : QStringLiteral("Fine"));
  Button_Annulla = masters::MakePushButton(editable ? QStringLiteral("Annulla") : QStringLiteral("Esci"));
  Button_Help = masters::MakePushButton(QStringLiteral("Aiuto"));
  for (QWidget* w : std::initializer_list<QWidget*>{Button_CancRiga, Button_CancTutte, Button_Inserisci, Button_Su,
                                                    Button_Giu, Spin_Righe, Button_Incolla})
    w->setVisible(editable);
  Button_Annulla->setVisible(editable || severalChosen);
  // Two rows of tools: those that change the rows, then those that look at them.
  auto* tools = new QVBoxLayout;
  for (const std::initializer_list<QWidget*> row :
       {std::initializer_list<QWidget*>{Button_CancRiga, Button_CancTutte, Button_Inserisci, Button_Su, Button_Giu,
                                        Spin_Righe, Button_Descrizioni, Button_Copia, Button_Incolla, Button_Lire,
                                        Button_Euro},
        std::initializer_list<QWidget*>{Button_VisDoc, Button_Anagrafica, Button_Ordina, Button_Trova, Button_TrovaSucc,
                                        Button_Calc, Button_Stampa, CheckBox_Evidenzia}}) {
    auto* line = new QHBoxLayout;
    for (QWidget* w : row) line->addWidget(w);
    line->addStretch(1);
    tools->addLayout(line);
  }
  auto* bottom = new QHBoxLayout;
  auto* totalsBox = new QVBoxLayout;
  totalsBox->addWidget(Label_Totali);
  totalsBox->addWidget(Label_Parziali);
  bottom->addLayout(totalsBox, 1);
  bottom->addWidget(Label_Posizione);
  bottom->addWidget(Button_Help);
  bottom->addWidget(Button_Salva);
  bottom->addWidget(Button_Annulla);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(tools);
  outer->addWidget(PageControl, 1);
  outer->addLayout(bottom);

  StatementRows all = StatementRowsFromStore();
  loaded_ = FilledStatementRowCount(all);
  // Rows without a progressive, or with "0", take their position: the row at index 4 gets "5". A
  // statement opened to be read shows the stored values unchanged.
  if (editable)
    for (int i = 0; i < loaded_; ++i)
      if (all[i][kStProgressive].trimmed().isEmpty() || all[i][kStProgressive] == QLatin1String("0"))
        all[i][kStProgressive] = QString::number(i + 1);
  setRows(all);
  // The tables in the colour of the sales' or the purchases' lists.
  const core::SystemDataState& system = core::SystemData();
  const QColor colour = core::ColourFromWindows(clientSide_ ? system.SalesGridColor : system.PurchaseGridColor);
  for (QTableWidget* grid : {JvSg, JvSgAnno}) {
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, colour);
    grid->setPalette(palette);
  }
  // With 20 filled rows the cursor goes to index 20, just below them; in a full table it stops on
  // the last row. The cursor's signal is not connected yet, which is why the balances are
  // refreshed by hand on the next line.
  JvSg->setCurrentCell(std::min(loaded_, JvSg->rowCount() - 1), kStDate);  // the first empty row
  refreshBalances();
  fillYearChoices();
  Button_Anagrafica->setVisible(showPartyButton && archive != nullptr && party != nullptr);

  // A typed cell's rules (their boxes among them) run once its editor is closed; the balances keep
  // every change of an amount or a description, whoever made it.
  connect(JvSg, &QTableWidget::cellChanged, this, [this](int row, int column) {
    // Only bulk_ is tested here, not filling_, because the corrected amounts that commitCell()
    // writes through fillRow() must reach the balances too.
    if (!bulk_ && (column == kStDebit || column == kStCredit || column == kStDescription)) {
      // The filled count must be read before setRow() changes it. With 5 filled rows and an amount
      // typed at index 8, rows 5 to 7 also become part of the statement, so the balances have to
      // be rewritten from 5 and not from 8.
      balancesFrom_ = std::min({balancesFrom_, row, balances_.filledCount()});
      balances_.setRow(row, rowAt(row));
    } else if (!filling_ && column == kStBalance) {
      // A balance is a computed figure. Lowering the first row to rewrite makes the next refresh
      // replace whatever was typed over it.
      balancesFrom_ = std::min(balancesFrom_, row);
    }
    if (!filling_) core::RunAfterCellCommit(*JvSg, [this, row, column] { commitCell(row, column); });
  });
  // Rows added or removed outside setRows() put the table out of step with balances_, so it is
  // marked for a full rebuild. Under bulk_ that is not needed, because setRows() resets the
  // balances itself.
  for (const auto rowsMoved : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(JvSg->model(), rowsMoved, this, [this] { balancesStale_ = balancesStale_ || !bulk_; });
  // Enter, once a typed cell is written and its rules have run, goes to the next column up to
  // "Avere", then to "Data" of the next row.
  core::InstallCellCommit(*JvSg, [this](const QKeyEvent&) {
    // From "Avere" or a column to its right, Enter goes to the next row, and on the last row the
    // cursor stays where it is. Without a current cell there is nothing to move from, and false is
    // returned.
    const int row = JvSg->currentRow(), column = JvSg->currentColumn();
    if (row < 0) return false;
    if (column < kStCredit)
      JvSg->setCurrentCell(row, column + 1);
    else if (row + 1 < JvSg->rowCount())
      JvSg->setCurrentCell(row + 1, kStDate);
    return true;
  });
  // The partial totals run up to the cursor's row, so they change with each move even when no
  // amount does.
  connect(JvSg, &QTableWidget::currentCellChanged, this, [this] { refreshBalances(); });
  connect(ComboBox_Anno, &QComboBox::currentIndexChanged, this, [this](int e) { showYear(e); });
  // The entries of the year box depend on the chosen view. They are refilled with the box's
  // signals blocked, so the table has to be asked for explicitly afterwards, once the new entries
  // are in.
  connect(ComboBox_Vis, &QComboBox::currentIndexChanged, this, [this] {
    fillYearChoices();
    showYear(ComboBox_Anno->currentIndex());
  });
  connect(Button_Saldo, &QPushButton::clicked, this, [this] { carryForward(); });
  for (QAbstractButton* choice :
       {static_cast<QAbstractButton*>(Radio_Tutte), static_cast<QAbstractButton*>(Radio_Dare),
        static_cast<QAbstractButton*>(Radio_Avere), static_cast<QAbstractButton*>(CheckBox_Riporta)})
    connect(choice, &QAbstractButton::toggled, this, [this] { showCarryWarning(); });
  // The signals report only changes, so the texts for the initial choice must be set once by hand.
  showCarryWarning();
  connect(Button_Controllo, &QPushButton::clicked, this, [this] { findDuplicates(); });
  connect(Button_Default, &QPushButton::clicked, this, [this] { tickDefaultChecks(); });
  connect(Button_Ricava, &QPushButton::clicked, this, [this] { splitCollection(); });
  connect(Button_Aggiorna, &QPushButton::clicked, this, [this] { applySplit(); });
  connect(Button_Calcola, &QPushButton::clicked, this, [this] { averageDays(); });
  connect(Button_Copia, &QToolButton::clicked, this, [this] { copyRows(); });
  connect(Button_Incolla, &QToolButton::clicked, this, [this] { pasteRows(); });
  connect(Button_CancRiga, &QToolButton::clicked, this, [this] {
    const int row = JvSg->currentRow();
    if (row < 0) return;
    StatementRows r = rows();
    r.removeAt(row);
    // The blank row added at the end makes up for the removed one, so the table keeps its length
    // and its room for typing.
    r.append(StatementRow{});
    setRows(r);
    modified_ = true;
    refreshBalances();
  });
  connect(Button_CancTutte, &QToolButton::clicked, this, [this] { clearAllRows(); });
  connect(Button_Help, &QPushButton::clicked, this, [this] {
    core::ShowHelpPage(clientSide_ ? QStringLiteral("estratti_conto\\modifica_ec_clienti.html")
                                   : QStringLiteral("estratti_conto\\modifica_ec_fornitori.html"));
  });
  connect(Button_Inserisci, &QToolButton::clicked, this, [this] {
    const int row = std::max(0, JvSg->currentRow());
    StatementRows r = rows();
    r.insert(row, StatementRow{});
    const int filled = FilledStatementRowCount(r);
    // Every described row takes its position again as progressive, replacing the number it had.
    // After an insertion at index 2, the movement that was there moves to index 3 and gets "4";
    // the new row has no description and stays without one.
    for (int i = 0; i < filled; ++i)
      if (!r[i][kStDescription].isEmpty()) r[i][kStProgressive] = QString::number(i + 1);
    setRows(r);
    modified_ = true;
  });
  connect(Button_Su, &QToolButton::clicked, this, [this] { moveRows(true); });
  // The data do not change, so modified_ is left alone: putting the same rows back only colours
  // them again. The choice goes straight into the shared customisation and does not wait for a
  // save.
  connect(CheckBox_Evidenzia, &QCheckBox::toggled, this, [this](bool on) {
    core::Customisation().StatementHighlightRows = on;
    setRows(rows());
  });
  connect(Button_Giu, &QToolButton::clicked, this, [this] { moveRows(false); });
  connect(Button_Stampa, &QToolButton::clicked, this, [this] { print(); });
  connect(Button_Ordina, &QToolButton::clicked, this, [this] { sortRows(); });
  connect(Button_Calc, &QToolButton::clicked, this, [this] { calculator(); });
  // A statement opened to be read is accepted without touching the archive. In an editable one a
  // refused save leaves the window open with its rows.
  connect(Button_Salva, &QPushButton::clicked, this, [this] {
    if (!editable_ || save()) accept();
  });
  // Calls the base class directly and so passes by the question in this window's reject():
  // "Annulla" drops the edits without asking, whereas Esc and the window's close button do ask.
  connect(Button_Annulla, &QPushButton::clicked, this, [this] { QDialog::reject(); });
  // The print options are remembered however the window closes, and only once it does.
  connect(this, &QDialog::finished, this, [this] {
    numbersTaken_.giveBack();  // nothing recorded the rows typed since the last save
    storePrintOptions();
  });
  core::InvioPressesNothing(*this);
}

void TFormEstCon::clearAllRows() {
  if (!core::AskTranslatedYesNo(QStringLiteral("Cancello tutte le operazioni dell’Estratto Conto"),
                                core::DefaultButton::No))
    return;
  // As many empty rows as before, so the table stays ready for typing. The archive keeps its
  // movements until the window is saved.
  setRows(StatementRows(JvSg->rowCount()));
  modified_ = true;
  refreshBalances();
}

void TFormEstCon::moveRows(bool up) {
  const int row = JvSg->currentRow();
  if (row < 0) return;
  StatementRows r = rows();
  // The rows are moved in the copy, and the returned index is where the cursor's row ended up.
  // When it has not changed nothing moved, so the table is neither rebuilt nor marked as modified.
  const int to = MoveStatementRows(r, row, Spin_Righe->value(), up);
  if (to == row) return;
  setRows(r);
  modified_ = true;
  refreshBalances();
  // The cursor follows the moved row, so pressing the button again carries the same movement
  // further.
  JvSg->setCurrentCell(to, std::max(0, JvSg->currentColumn()));
}

// Writes the rows without starting any commit. It does not touch balances_, so the year and result
// tables call it directly, while the main table is filled through setRows().
void TFormEstCon::fillGrid(QTableWidget& grid, const StatementRows& all) {
  filling_ = true;
  grid.setRowCount(int(all.size()));
  for (int r = 0; r < all.size(); ++r) fillRow(grid, r, all[r]);
  filling_ = false;
}

void TFormEstCon::fillRow(QTableWidget& grid, int r, const StatementRow& cells) {
  // The earlier value is put back at the end, not simply false. fillGrid() calls this for each
  // row, and a flag lowered after the first one would make the second look like typed input.
  const bool filling = filling_;
  filling_ = true;
  for (int c = 0; c < kStColumns; ++c) masters::SetTableCellText(grid, r, c, cells[std::size_t(c)]);
  // The debit column red and the credit column green; with "Evidenzia righe" the whole row of a
  // movement with only one of them.
  const QColor red(Qt::red), green(Qt::darkGreen);
  // The row colour needs exactly one of the two amounts. A row with only a debit turns red
  // throughout and one with only a credit green; with both or neither, the other cells keep the
  // normal text colour.
  const bool debit = !cells[kStDebit].trimmed().isEmpty(), credit = !cells[kStCredit].trimmed().isEmpty();
  const QBrush rowBrush =
      CheckBox_Evidenzia->isChecked() && debit != credit ? QBrush(debit ? red : green) : QBrush(grid.palette().text());
  for (int c = 0; c < kStColumns; ++c)
    if (QTableWidgetItem* item = grid.item(r, c))
      item->setForeground(c == kStDebit ? QBrush(red) : c == kStCredit ? QBrush(green) : rowBrush);
  filling_ = filling;
}

// The result is a copy of the cell texts. Changing it has no effect on the table until it goes
// back through setRows().
StatementRows TFormEstCon::rows() const { return masters::TableRowsTexts<kStColumns>(*JvSg); }

StatementRow TFormEstCon::rowAt(int row) const { return masters::TableRowTexts<kStColumns>(*JvSg, row); }

// Replaces the whole table. bulk_ holds back the work for each cell, and the balances are then
// rebuilt in a single pass from the same rows. The new figures are not shown here: balancesFrom_
// at 0 makes the next refreshBalances() write them all.
void TFormEstCon::setRows(const StatementRows& all) {
  bulk_ = true;
  fillGrid(*JvSg, all);
  bulk_ = false;
  balances_.reset(all);
  balancesFrom_ = 0;
  balancesStale_ = false;
}

// Runs after the editor has closed, not at the moment of the change, so the row may be gone by
// then and is checked first.
void TFormEstCon::commitCell(int row, int column) {
  if (row < 0 || row >= JvSg->rowCount()) return;
  // The row and the one above it, which a "+" copies.
  StatementRows around;
  if (row >= 1) around.append(rowAt(row - 1));
  around.append(rowAt(row));
  const QString number = around.last()[kStProgressive];
  // The rules work on a list of at most two rows and not on the whole table. The edited row is
  // always the last: index 1 normally, index 0 for the first row of the table.
  CommitStatementCell(around, int(around.size()) - 1, column);
  // The progressive is read before the rules run and compared with the one after them, so a number
  // they have just assigned is noted and can be given back if the rows are never saved.
  numbersTaken_.note(number, around.last()[kStProgressive]);
  fillRow(*JvSg, row, around.last());
  modified_ = true;
  refreshBalances();
}

// Brings the Saldo column and the total labels up to date. A tool that changes rows must call it
// after setRows(), because the replaced table does not show its new balances by itself.
void TFormEstCon::refreshBalances() {
  if (balancesStale_ || balances_.rowCount() != JvSg->rowCount()) {
    balances_.reset(rows());
    balancesFrom_ = 0;
    balancesStale_ = false;
  }
  // The balances shown from the first row changed on; a cursor move writes none.
  const int filled = balances_.filledCount();
  // A changed amount alters its own balance and those below it. With 200 filled rows and a change
  // at index 150, only rows 150 to 199 are rewritten.
  if (balancesFrom_ < filled) {
    filling_ = true;
    for (int r = balancesFrom_; r < filled; ++r)
      masters::SetTableCellText(*JvSg, r, kStBalance, balances_.balanceText(r));
    filling_ = false;
  }
  // The largest integer stands for "nothing to rewrite", so later calls caused by cursor moves
  // skip the loop until a change lowers it again.
  balancesFrom_ = std::numeric_limits<int>::max();
  const int format = core::SystemData().StatementAmountFormat;
  const StatementTotals t = balances_.totalsUpTo(filled - 1);
  const int row = JvSg->currentRow();
  const StatementTotals partial = balances_.totalsUpTo(row);
  Label_Totali->setText(QStringLiteral("Totali   Dare ") + core::FormatNumber(format, false, t.debit) +
                        QStringLiteral("   Avere ") + core::FormatNumber(format, false, t.credit) +
                        QStringLiteral("   Saldo ") + core::FormatNumber(format, false, t.balance));
  // Counted from 1: index 4 of 120 rows shows 5/120, and no current cell shows 0/120.
  Label_Posizione->setText(QString::number(row + 1) + u'/' + QString::number(JvSg->rowCount()));
  // Partial totals appear only above the last filled row, since from there on they would repeat
  // the full ones. With 10 filled rows they show at index 8 and disappear at index 9.
  Label_Parziali->setText(row >= 0 && row + 1 < filled
                              ? QStringLiteral("Parziali Dare ") + core::FormatNumber(format, false, partial.debit) +
                                    QStringLiteral("   Avere ") + core::FormatNumber(format, false, partial.credit) +
                                    QStringLiteral("   Saldo ") + core::FormatNumber(format, false, partial.balance)
                              : QString());
}

void TFormEstCon::fillYearChoices() {
  // The rows as the table holds them now: a change of the view shows the figures of today's rows.
  const int year = core::TodayYear();
  const QStringList choices =
      StatementYearChoices(ComputeYearTotals(rows(), year), year, StatementYearView(ComboBox_Vis->currentIndex()));
  // Clearing the box loses its choice, so the index is saved first; a box still empty gives -1,
  // which becomes the first entry. The blocker below stops the refill from calling showYear() for
  // the steps in between.
  const int kept = std::max(0, ComboBox_Anno->currentIndex());
  const QSignalBlocker quiet(ComboBox_Anno);
  ComboBox_Anno->clear();
  ComboBox_Anno->addItems(choices);
  ComboBox_Anno->setCurrentIndex(kept);
}

// Entry 0 is the current year and each later one goes a year further back, except the last, which
// is labelled "Prec.". The rows are read from the main table, so unsaved edits appear too. A
// negative entry means that nothing is chosen.
void TFormEstCon::showYear(int entry) {
  if (entry < 0) return;
  const int year = core::TodayYear();
  Label_Anno->setText(QStringLiteral("E/C Anno ") +
                      (entry + 1 < kStatementYearEntries ? QString::number(year - entry) : QStringLiteral("Prec.")));
  fillGrid(*JvSgAnno, RowsOfYearView(rows(), entry, year, StatementYearView(ComboBox_Vis->currentIndex())));
}

void TFormEstCon::carryForward() {
  StatementRows all = rows();
  // The check comes before anything is changed: with an unreadable row the table stays as it was
  // and the balance is not carried.
  if (CheckStatementRows(all).row > 0) {
    StatementRowsToStore(all);  // shows the row that cannot be read
    return;
  }
  const CarryWarning warning = CarryStatementWarning(carryKind(), CheckBox_Riporta->isChecked());
  CarryStatementBalance(all, Edit_DataSaldo->packedDate(), carryKind(), CheckBox_Riporta->isChecked());
  // The carry was worked out on a copy, and this puts it on screen. The archive still holds the
  // old movements until save().
  setRows(all);
  modified_ = true;
  refreshBalances();
  core::AddModuleLog(3,
                     Button_Saldo->text() + QStringLiteral(" al ") + Edit_DataSaldo->dateText() +
                         QStringLiteral(" del'") + windowTitle() + QStringLiteral(" -> ") + warning.first +
                         QLatin1Char(' ') + warning.second,
                     32);
}

CarryKind TFormEstCon::carryKind() const {
  return Radio_Dare->isChecked() ? CarryKind::Debit : Radio_Avere->isChecked() ? CarryKind::Credit : CarryKind::All;
}

// Also renames the button to suit the choice, and carryForward() writes that caption in the log.
void TFormEstCon::showCarryWarning() {
  const CarryWarning warning = CarryStatementWarning(carryKind(), CheckBox_Riporta->isChecked());
  Label_Avviso1->setText(warning.first);
  Label_Avviso2->setText(warning.second);
  Button_Saldo->setText(warning.button);
}

void TFormEstCon::findDuplicates() {
  const StatementRows all = rows();
  QList<int> columns;
  for (const auto& [box, column] : checkBoxColumns())
    if (box->isChecked()) columns << column;
  // Finds one pair at a time, with rows counted from 1 and 0 for none. A result of 5 and 9 shows
  // all[4] and all[8] and puts the cursor on index 4. Nothing is deleted here: the user removes a
  // row and repeats the check.
  const auto [first, second] = FindDuplicateRows(all, columns);
  if (first == 0) {
    core::ShowTranslatedMessage(QStringLiteral("Non vi sono registrazioni duplicate"));
    fillGrid(*JvSgRisultato, {});
    // Below the last movement, where the next one is typed.
    JvSg->setCurrentCell(std::min(FilledStatementRowCount(all), JvSg->rowCount() - 1), 0);
    return;
  }
  fillGrid(*JvSgRisultato, {all[first - 1], all[second - 1]});
  JvSg->setCurrentCell(first - 1, 0);
}

// The one list that ties each box to its column. The page layout, the default ticks and the
// duplicate search all go through it, so a new box added here reaches all three.
std::array<std::pair<QCheckBox*, int>, 8> TFormEstCon::checkBoxColumns() const {
  return {{{CheckBox_Data, kStDate},
           {CheckBox_NDoc, kStReference},
           {CheckBox_Operazione, kStDescription},
           {CheckBox_Dare, kStDebit},
           {CheckBox_Avere, kStCredit},
           {CheckBox_Rif, kStDocument},
           {CheckBox_Anno, kStYear},
           {CheckBox_Boll, kStSeries}}};
}

void TFormEstCon::tickDefaultChecks() {
  // All columns are compared by default except the description, so two movements that differ only
  // in their wording count as duplicates.
  for (const auto& [box, column] : checkBoxColumns()) box->setChecked(column != kStDescription);
}

// Only prepares the split and shows the resulting payments. The outcome and its row are kept in
// split_ and splitRow_ for applySplit(), and the update button is enabled only when there are
// payments to apply.
void TFormEstCon::splitCollection() {
  splitRow_ = JvSg->currentRow();
  split_ = SplitMultipleCollection(rows(), splitRow_, Edit_Prefisso->text(), Edit_Suffisso->text(), clientSide_);
  fillGrid(*JvSgRisultato, split_.payments);
  if (!split_.message.isEmpty()) core::ShowTranslatedMessage(split_.message);
  Button_Aggiorna->setEnabled(!split_.payments.isEmpty());
}

void TFormEstCon::applySplit() {
  if (split_.payments.isEmpty()) return;
  // The split belongs to the row it was made from. If the cursor has moved since, the user must
  // confirm, and the payments then go to the row the cursor is on now.
  if (JvSg->currentRow() != splitRow_ &&
      !core::AskTranslatedYesNo(QStringLiteral(
          "Riga attiva diversa da quella relativa all’Incasso/Pagamento. Continuo l’aggiornamento su questa riga")))
    return;
  StatementRows all = rows();
  ApplyCollectionSplit(all, std::max(0, JvSg->currentRow()), split_, Edit_Prefisso->text());
  setRows(all);
  // Emptied once applied, so that the same payments cannot be entered twice; a new split has to be
  // prepared first.
  split_ = {};
  Button_Aggiorna->setEnabled(false);
  modified_ = true;
  refreshBalances();
}

void TFormEstCon::averageDays() {
  // An end of the period that is not ticked is passed as 0, which leaves that side open whatever
  // date its box shows.
  Label_Media->setText(AveragePaymentDays(rows(), clientSide_,
                                          CheckBox_DaData->isChecked() ? Edit_DaData->packedDate() : 0,
                                          CheckBox_AData->isChecked() ? Edit_AData->packedDate() : 0));
}

void TFormEstCon::copyRows() {
  const StatementRows all = rows();
  QStringList lines;
  // Each cell takes one line, row after row with no separator, so a row is recognised only by its
  // kStColumns lines. Blank cells must be written as well, or the following ones would shift
  // column.
  for (int i = 0; i < FilledStatementRowCount(all); ++i)
    for (const QString& cell : all[i]) lines << cell;
  // Rows pasted from the file keep their progressives: they are taken for good.
  if (RewriteTextFileChecked(ExchangeCopyFile(), lines)) numbersTaken_.recorded();
}

void TFormEstCon::pasteRows() {
  QStringList lines;
  if (ReadStoreLines(ExchangeCopyFile(), lines) != StoreRead::Read) return;
  StatementRows all = rows();
  // Pasted rows go below the last filled one wherever the cursor is, so they never overwrite a
  // movement.
  int at = FilledStatementRowCount(all);
  // Takes whole rows only: lines left at the end that do not make up kStColumns cells are ignored.
  for (int i = 0; i + kStColumns <= lines.size(); i += kStColumns) {
    // Keeps at least ten empty rows below the pasted one. At index 95 in a table of 100 rows, 105
    // reaches the limit and the table grows to 195 rows.
    if (at + 10 >= all.size()) all.resize(at + 100);
    for (int c = 0; c < kStColumns; ++c) all[at][std::size_t(c)] = lines[i + c];
    ++at;
  }
  setRows(all);
  modified_ = true;
  refreshBalances();
}

// Each step must succeed before the next: the question after a currency conversion, the rows
// accepted by the store, then the archive written from it. A false result leaves modified_ as it
// was, so the callers keep the window open and nothing typed is lost.
bool TFormEstCon::save() {
  if (conversions_ != 0 &&
      !core::AskTranslatedYesNo(QStringLiteral("C'è stata una conversione Euro-Lire, vuoi salvare lo stesso")))
    return false;
  if (!StatementRowsToStore(rows())) return false;
  numbersTaken_.keep();
  if (!SaveStatementMovements(archive_, party_)) return false;
  // Only now are the new progressives in the archive. Settled any earlier, they could not be given
  // back after a failed write.
  numbersTaken_.recorded();
  core::AddModuleLog(3,
                     QStringLiteral("Mod. [da ") + QString::number(loaded_) + QStringLiteral(" a ") +
                         QString::number(CountStatementMovements()) + QStringLiteral("] ") + windowTitle(),
                     31);
  modified_ = false;
  return true;
}

QWidget* TFormEstCon::addUpperPage(QWidget* page, const QString& caption) {
  // A page taller than the area the user left it scrolls.
  auto* area = new QScrollArea;
  area->setWidget(page);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  UpperPages->addTab(area, caption);
  // The scroll area is returned and not the page, because the tab widget knows only the area:
  // looking up the inner page with indexOf() would not find its tab.
  return area;
}

// Index 1 is the view by year, added second; any other page counts as the complete table. A page
// inserted before it would make the tools act on the wrong grid.
QTableWidget* TFormEstCon::visibleGrid() const { return PageControl->currentIndex() == 1 ? JvSgAnno : JvSg; }

void TFormEstCon::sortRows() {
  QTableWidget& grid = *visibleGrid();
  const bool complete = &grid == JvSg;
  core::GridSortDialogRequest sort;
  sort.caption = QStringLiteral("Ordina ") + windowTitle();
  sort.sort.column = std::max(0, grid.currentColumn());
  // In the complete table the empty rows at the bottom are left out, so they stay below the
  // movements. The year table holds only its own rows and is sorted whole.
  sort.sort.lastRow = complete ? FilledStatementRowCount(rows()) : grid.rowCount();
  // The sort moves texts from cell to cell, and each move looks like an edit. Both flags are
  // needed: one against the entry rules, the other against balances worked out on half-sorted
  // rows.
  filling_ = bulk_ = true;
  const bool sorted = core::SortStringGrid(*grid.model(), sort);
  filling_ = bulk_ = false;
  if (!sorted || !complete) return;
  // The order shown only: the movements are saved by date and progressive whatever the order.
  setRows(rows());
  refreshBalances();
}

void TFormEstCon::calculator() {
  const QTableWidget& grid = *visibleGrid();
  const int column = grid.currentColumn(), row = grid.currentRow();
  // Only an amount cell passes its text to the calculator; from any other column it opens empty.
  // The result is not brought back into the table.
  const bool amount = row >= 0 && (column == kStDebit || column == kStCredit || column == kStBalance);
  QString unused;
  storage::OpenCalculator(amount ? masters::TableCellText(grid, row, column).trimmed() : QString(), false, unused);
}

void TFormEstCon::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The splitter is placed only the first time, so showing the window again keeps the height the
  // user has given it since.
  if (upperAreaPlaced_) return;
  upperAreaPlaced_ = true;
  JvSg->setFocus();
  // The window laid out at its size, then the height the user left the pages above the table,
  // within what the window leaves the table.
  if (layout() != nullptr) layout()->activate();
  // The saved height is first cut to leave kTableRoomBelow for the table and then raised to the
  // minimum, so in a very short window the minimum wins.
  const int upper = std::max(kLeastUpperAreaHeight,
                             std::min(core::Customisation().StatementUpperAreaHeight, height() - kTableRoomBelow));
  // Guarantees the table a positive share: with a splitter 300 high and an upper part of 350, the
  // sizes passed are 350 and 1, not 350 and -50.
  const int whole = std::max(Splitter->height(), upper + 1);
  Splitter->setSizes({upper, whole - upper});
  // The last movements in sight above the cursor's empty row.
  JvSg->scrollTo(JvSg->currentIndex(), QAbstractItemView::PositionAtBottom);
}

// Reached by Esc or the window's close button. Answer 0 keeps the window open, 1 closes it only if
// the save succeeds, and any other answer drops the edits.
void TFormEstCon::reject() {
  if (modified_ && editable_) {
    const int answer = core::AskSaveChanges();
    if (answer == 0) return;
    if (answer == 1 && !save()) return;
  }
  QDialog::reject();
}

}  // namespace accounts
