// The deadline list window.
#include "accounts/forms/deadline_list_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

#include "accounts/deadline_store.h"
#include "accounts/forms/deadline_rows_model.h"
#include "core/access_rights.h"
#include "core/folder_checks.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_cells.h"
#include "core/forms/window_colours_form.h"
#include "core/grid_sort.h"
#include "core/help_window.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/question_box.h"
#include "core/system_data.h"
#include "core/tables_currency.h"
#include "core/tables_dates.h"
#include "core/translation.h"
#include "core/ui_port.h"
#include "core/value_tables.h"
#include "documents/grid_report_hook.h"
#include "masters/forms/table_form_widgets.h"
#include "masters/search.h"
#include "storage/archive_tool_hooks.h"
#include "storage/archive_types.h"

namespace accounts {

namespace deadline_list_form {

// What is typed into the search box shows in upper case, as the search reads it.
class UpperCaseText : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& text, int&) const override {
    text = text.toUpper();
    return Acceptable;
  }
};

}  // namespace deadline_list_form

TFormScaden::TFormScaden(const QString& helpPage, QWidget* parent) : QDialog(parent), helpPage_(helpPage) {
  setObjectName(QStringLiteral("FormScaden"));
  // A user whose deadlines are "No modifica" sees the ledger and changes nothing of it.
  readOnly_ = !core::ModuleAllowsChange(14);
  caption_ = core::TranslateText(QStringLiteral("Scadenzario ")) + DeadlineStore().CurrentLedgerName;
  setWindowTitle(readOnly_ ? core::ReadOnlyTitle(caption_) : caption_);
  JvSg = new QTableView;
  model_ = new DeadlineRowsModel(
      rows_,
      {QString(), QStringLiteral("Data"), QStringLiteral("Descrizione"), QStringLiteral("Importo"),
       QStringLiteral("Tipo"), QStringLiteral("P"), QStringLiteral("Data Pag."), QStringLiteral("Annotazioni")},
      this);
  model_->setEditable(!readOnly_);
  JvSg->setModel(model_);
  core::SetUpGrid(*JvSg, {.amountColumns = {kDeadlineAmount}, .readOnly = false, .styled = true});
  // Rows past due and due on the working date stand out; each column has its colour and place.
  if (auto* painter = dynamic_cast<core::GridCellPainter*>(JvSg->itemDelegate())) {
    painter->centredColumns = DeadlineCentredColumns().values();
    painter->colours = [this](const core::GridCellPlace& place) {
      return DeadlineCellColours(place.row, place.column, cellText(place.row - 1, kDeadlineMark),
                                 core::SystemData().SalesGridColor);
    };
  }
  JvSg->horizontalHeader()->setSectionResizeMode(kDeadlineDescription, QHeaderView::Stretch);
  core::SetTypedDateColumns(*JvSg, {.columns = {kDeadlineDate}, .plusCopies = true});
  // A payment is not made in the future: a pay date typed without its year is read back from today.
  core::SetTypedDateColumns(*JvSg, {.columns = {kDeadlinePayDate},
                                    .empty = core::EmptyTypedDate::StaysEmpty,
                                    .plusCopies = true,
                                    .refersBackFrom = core::GetReferenceDate});
  const auto value = [] {
    auto* l = new QLabel;
    l->setMinimumWidth(100);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  Label7 = value();
  Label9 = value();
  Label11 = value();
  Label6 = value();
  Label8 = value();
  Label10 = value();
  Label_nPag = value();
  Label_nNon = value();
  Label_nTot = value();
  // The counts stand under the sums they count; their hints say so.
  Label_nPag->setToolTip(QStringLiteral("Numero delle scadenze pagate"));
  Label_nNon->setToolTip(QStringLiteral("Numero delle scadenze non pagate"));
  Label_nTot->setToolTip(QStringLiteral("Numero di tutte le scadenze"));
  Label1 = new QLabel;
  Label1->setMinimumWidth(60);
  auto* totals = new QGridLayout;
  totals->addWidget(new QLabel(QStringLiteral("Pagate")), 0, 1, Qt::AlignRight);
  totals->addWidget(new QLabel(QStringLiteral("Non pagate")), 0, 2, Qt::AlignRight);
  totals->addWidget(new QLabel(QStringLiteral("Sommano")), 0, 3, Qt::AlignRight);
  totals->addWidget(new QLabel(QStringLiteral("Totali")), 1, 0);
  totals->addWidget(Label7, 1, 1);
  totals->addWidget(Label9, 1, 2);
  totals->addWidget(Label11, 1, 3);
  totals->addWidget(Label1, 2, 0);
  totals->addWidget(Label6, 2, 1);
  totals->addWidget(Label8, 2, 2);
  totals->addWidget(Label10, 2, 3);
  totals->addWidget(Label_nPag, 3, 1);
  totals->addWidget(Label_nNon, 3, 2);
  totals->addWidget(Label_nTot, 3, 3);
  BitBtn1 = masters::MakePushButton(QStringLiteral("Chiudi"));
  BitBtn2 =
      masters::MakePushButton(QStringLiteral("Salva"), QStringLiteral("Salva le modifiche effettuate sulle scadenze"));
  BitBtn3 = masters::MakePushButton(QStringLiteral("Stampa"),
                                    QStringLiteral("Consente la stampa di tutte le scadenze in tabella"));
  BitBtn4 = masters::MakePushButton(QStringLiteral("Help"));
  BitBtn5 = masters::MakePushButton(QStringLiteral("Cancella"),
                                    QStringLiteral("Cancella la scadenza presente sulla riga attiva"));
  Button_Pag = masters::MakePushButton(QStringLiteral("Segna \"Pagata\""),
                                       QStringLiteral("Imposta come pagata la scadenza attiva"));
  SpeedButton1 =
      masters::MakeToolButton(QStringLiteral("+1 anno"), QStringLiteral("Trasferisce la scadenza all'anno successivo"));
  SpeedButton2 =
      masters::MakeToolButton(QStringLiteral("Annuale"), QStringLiteral("Imposta annuale la scadenza attiva"));
  Button_Conv = masters::MakeToolButton(
      QStringLiteral("Converti"),
      QStringLiteral("Effettua la conversione di tutti gli importi presenti nella scheda in ") + core::GetLireName());
  Button_Ordina = masters::MakeToolButton(QStringLiteral("Ordina"),
                                          QStringLiteral("Consente l’ordinamento dei dati contenuti nella tabella"));
  ComboBox_Ric = new QComboBox;
  ComboBox_Ric->setEditable(true);
  ComboBox_Ric->lineEdit()->setValidator(new deadline_list_form::UpperCaseText(ComboBox_Ric));
  ComboBox_Ric->setToolTip(QStringLiteral("Consente di ricercare un valore in tabella"));
  ComboBox_Ric->setMinimumWidth(120);
  ComboBox_Ric->setInsertPolicy(QComboBox::NoInsert);  // the searches go into the list by "next"
  JvXPButton_Ric = masters::MakeToolButton(QStringLiteral(">>"), QStringLiteral("Consente di continuare la ricerca"));
  JvXPButton_Ric->setEnabled(false);
  auto* tools = new QHBoxLayout;
  for (QWidget* w :
       std::initializer_list<QWidget*>{Button_Pag, SpeedButton1, SpeedButton2, BitBtn5, Button_Conv, Button_Ordina})
    tools->addWidget(w);
  addCommands(*tools);
  tools->addWidget(new QLabel(QStringLiteral("Ric.")));
  tools->addWidget(ComboBox_Ric);
  tools->addWidget(JvXPButton_Ric);
  tools->addStretch(1);
  auto* bottom = new QHBoxLayout;
  bottom->addLayout(totals);
  bottom->addStretch(1);
  for (QPushButton* b : {BitBtn3, BitBtn2, BitBtn1, BitBtn4}) bottom->addWidget(b, 0, Qt::AlignBottom);
  // The commands and the totals sit on the bottom panel, in the program's panel colours.
  Panel1 = core::MakeGradientPanel(QStringLiteral("Panel1"));
  auto* panel = new QVBoxLayout(Panel1);
  panel->addLayout(tools);
  panel->addLayout(bottom);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(JvSg, 1);
  outer->addWidget(Panel1);
  // The conversion only with the reserved commands; "Copia" stands where it does, shown when it is not.
  const bool reserved = core::CompanyNaming().ReservedCommandsEnabled;
  Button_Conv->setVisible(reserved);
  Button_Copy->setVisible(!reserved);
  if (readOnly_) {
    JvSg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, BitBtn5, Button_Conv, Button_Tab,
                                                      Button_Cli, Button_For, Button_Inc, BitBtn2})
      w->setEnabled(false);
  }

  DeadlineRows shown;
  SplitDeadlineList(shown, hidden_);
  const int count = int(shown.size());
  shown.resize(count + 100);
  setRows(shown);
  setCurrentCell(count, kDeadlineDate);
  refreshTotals();

  // A typed cell's rules (their boxes among them) run once its editor is closed; the totals keep
  // every change of an amount or a paid mark, whoever made it.
  connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
    if (!bulk_ && from.column() <= kDeadlinePaid && to.column() >= kDeadlineAmount)
      for (int row = from.row(); row <= to.row(); ++row)
        totals_.setRow(row, cellText(row, kDeadlineAmount), cellText(row, kDeadlinePaid));
    if (!bulk_ && from.column() <= kDeadlineAmount && to.column() >= kDeadlineAmount) badAmountsShown_ = false;
    if (filling_ || from != to) return;
    const int row = from.row(), column = from.column();
    core::RunAfterCellCommit(*JvSg, [this, row, column] { commitCell(row, column); });
  });
  // Enter goes on across the row, once a typed cell is written and its rules have run.
  core::InstallCellCommit(*JvSg, [this](const QKeyEvent&) {
    enterPressed();
    return true;
  });
  for (const auto rowsMoved : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(model_, rowsMoved, this, [this] { totalsStale_ = totalsStale_ || !bulk_; });
  connect(JvSg->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { refreshTotals(); });
  // A row command gives the focus back to the table, where the user goes on with the keys.
  const auto thenTable = [this](void (TFormScaden::*command)()) {
    return [this, command] {
      (this->*command)();
      JvSg->setFocus();
    };
  };
  connect(Button_Pag, &QPushButton::clicked, this, thenTable(&TFormScaden::markPaid));
  connect(SpeedButton1, &QToolButton::clicked, this, thenTable(&TFormScaden::nextYear));
  connect(SpeedButton2, &QToolButton::clicked, this, thenTable(&TFormScaden::annual));
  connect(BitBtn5, &QPushButton::clicked, this, thenTable(&TFormScaden::deleteRow));
  connect(Button_Conv, &QToolButton::clicked, this, [this] {
    if (readOnly_) return;
    DeadlineRows all = rows();
    for (DeadlineRow& r : all)
      if (!r[kDeadlineDescription].trimmed().isEmpty() && !r[kDeadlineAmount].trimmed().isEmpty()) {
        bool bad = false;
        const double v = core::TextToFloatFlag(r[kDeadlineAmount], core::SystemData().DeadlineAmountFormat, bad);
        if (!bad)
          r[kDeadlineAmount] =
              core::FormatNumber(core::SystemData().DeadlineAmountFormat, true, core::ConvertEuroToLire(v));
      }
    setRows(all);
    modified_ = true;
    refreshTotals();
    JvSg->setFocus();
  });
  connect(Button_Ordina, &QToolButton::clicked, this, [this] { sortRows(); });
  connect(ComboBox_Ric, &QComboBox::editTextChanged, this, [this] { search(false); });
  connect(JvXPButton_Ric, &QToolButton::clicked, this, [this] { search(true); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { print(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { core::ShowHelpPage(helpPage_); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    if (save()) QDialog::accept();
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { reject(); });
  core::InvioPressesNothing(*this);
}

// The grid lets go of the rows before they go: an editor still open as the window closes writes
// nothing, and nothing follows a cell written.
TFormScaden::~TFormScaden() {
  disconnect(model_, nullptr, this, nullptr);
  model_->forgetRows();
}

DeadlineRows TFormScaden::rows() const { return rows_; }

void TFormScaden::setRows(const DeadlineRows& all) {
  model_->beginReplace();
  rows_ = all;
  model_->endReplace();
  totals_.reset(rows_);
  totalsStale_ = false;
  badAmountsShown_ = false;
}

QString TFormScaden::cellText(int row, int column) const {
  return row >= 0 && row < rows_.size() && column >= 0 && column < kDeadlineColumns ? rows_[row][std::size_t(column)]
                                                                                    : QString();
}

void TFormScaden::setCurrentCell(int row, int column) { JvSg->setCurrentIndex(model_->index(row, column)); }

int TFormScaden::currentRow() const { return JvSg->currentIndex().row(); }

int TFormScaden::currentColumn() const { return JvSg->currentIndex().column(); }

DeadlineRow TFormScaden::rowAt(int row) const { return row >= 0 && row < rows_.size() ? rows_[row] : DeadlineRow{}; }

void TFormScaden::setRowAt(int row, const DeadlineRow& cells) {
  if (row < 0 || row >= rows_.size()) return;
  filling_ = true;
  rows_[row] = cells;
  model_->rowChanged(row);
  filling_ = false;
}

void TFormScaden::setCell(int row, int column, const QString& text) {
  model_->setData(model_->index(row, column), text, Qt::EditRole);
}

// The box's text from the first row and column, or with `next` from the row after the cursor in
// the column of the last hit, the text then kept in the box's list; a miss turns the box light
// red and stops "next".
void TFormScaden::search(bool next) {
  int column = 0;
  const bool found =
      next ? core::FindTextInGrid(1, 0, core::CurrentGridRow(*JvSg) + 1, searchColumn_, column, *JvSg, *ComboBox_Ric)
           : core::FindTextInGrid(1, 0, 1, 0, column, *JvSg, *ComboBox_Ric);
  if (found) searchColumn_ = column;
  JvXPButton_Ric->setEnabled(found);
  if (next) {
    const QString text = ComboBox_Ric->currentText();
    core::AddComboTextToList(*ComboBox_Ric);
    ComboBox_Ric->model()->sort(0);
    ComboBox_Ric->setEditText(text);
  }
}

// The deadlines up to the last with a description under the titles, the amount right-aligned, the
// weekday, the dates and the paid mark centred, and the totals after them.
void TFormScaden::print() {
  const DeadlineRows all = rows();
  const int last = std::max(1, LastDescribedDeadlineRow(all));
  QStandardItemModel model(last + 1, kDeadlineColumns);
  for (int c = 0; c < kDeadlineColumns; ++c)
    model.setItem(0, c, new QStandardItem(model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()));
  for (int r = 0; r < last && r < all.size(); ++r)
    for (int c = 0; c < kDeadlineColumns; ++c) model.setItem(r + 1, c, new QStandardItem(all[r][std::size_t(c)]));
  const QStringList sums = {Label7->text(), Label9->text(), Label11->text()};
  documents::PrintGridAsReport(model,
                               {.reportNumber = 9,
                                .title = core::FormatPrintDateTag() + caption_,
                                .firstRow = 1,
                                .lastRow = last,
                                .rightColumns = DeadlineRightColumns(),
                                .centredColumns = DeadlineCentredColumns(),
                                .endNote = [sums](int lineWidth) { return DeadlineTotalsNote(sums, lineWidth); }});
}

void TFormScaden::commitCell(int row, int column) {
  if (row < 0 || row >= rows_.size() || readOnly_) return;
  // The row and the one above it, which a "+" copies.
  DeadlineRows around;
  if (row >= 1) around.append(rowAt(row - 1));
  around.append(rowAt(row));
  CommitDeadlineCell(around, int(around.size()) - 1, column);
  setRowAt(row, around.last());
  modified_ = true;
  if (column == kDeadlineAmount || column == kDeadlinePaid) refreshTotals();
}

void TFormScaden::refreshTotals() {
  const int format = core::SystemData().DeadlineAmountFormat;
  if (totalsStale_ || totals_.rowCount() != rows_.size()) {
    totals_.reset(rows_);
    totalsStale_ = false;
  }
  bool readError = false;
  const DeadlineTotals t = totals_.totals(currentRow(), readError);
  // An amount that cannot be read is told once, not again at each move of the cursor.
  if (readError && !badAmountsShown_) core::ReportNumericErrors(readError, QStringLiteral("Scadenze"));
  badAmountsShown_ = readError;
  Label7->setText(core::FormatNumber(format, false, t.paid));
  Label9->setText(core::FormatNumber(format, false, t.unpaid));
  Label11->setText(core::FormatNumber(format, false, t.paid + t.unpaid));
  Label1->setText(t.partial ? QStringLiteral("Parziali") : QString());
  Label6->setText(t.partial ? core::FormatNumber(format, false, t.partialPaid) : QString());
  Label8->setText(t.partial ? core::FormatNumber(format, false, t.partialUnpaid) : QString());
  Label10->setText(t.partial ? core::FormatNumber(format, false, t.partialPaid + t.partialUnpaid) : QString());
  Label_nPag->setText(core::FormatIntegerBlankZero(t.paidCount));
  Label_nNon->setText(core::FormatIntegerBlankZero(t.unpaidCount));
  Label_nTot->setText(core::FormatIntegerBlankZero(t.paidCount + t.unpaidCount));
  const int row = currentRow();
  Button_Pag->setEnabled(!readOnly_ && row >= 0 && cellText(row, kDeadlinePaid).trimmed().isEmpty() &&
                         !cellText(row, kDeadlineDate).isEmpty());
}

// Enter after the amount or the last column starts the next deadline at its date, the totals
// counted again; anywhere else it goes one column right.
void TFormScaden::enterPressed() {
  const int row = currentRow(), column = currentColumn();
  if (row < 0) return;
  if (column == kDeadlineAmount || column > kDeadlinePayDate) {
    if (row + 1 < model_->rowCount())
      setCurrentCell(row + 1, kDeadlineDate);  // the totals follow the cursor
    else
      refreshTotals();
  } else {
    setCurrentCell(row, column + 1);
  }
}

void TFormScaden::markPaid() {
  const int row = currentRow();
  if (row < 0 || readOnly_) return;
  DeadlineRow cells = rowAt(row);
  MarkDeadlinePaid(cells);
  setRowAt(row, cells);
  modified_ = true;
  refreshTotals();
}

void TFormScaden::nextYear() {
  const int row = currentRow();
  if (row < 0 || readOnly_) return;
  DeadlineRow cells = rowAt(row);
  if (!MoveDeadlineToNextYear(cells)) return;
  setRowAt(row, cells);
  modified_ = true;
  refreshTotals();  // the paid mark went: the sums and "Segna Pagata" follow at once
}

// The sort window over the deadlines up to the last with a description, by the cursor's column:
// the dates by their day, the amounts by their value, the rest as text.
void TFormScaden::sortRows() {
  core::GridSortDialogRequest sort;
  sort.caption = QStringLiteral("Ordina ") + caption_;
  sort.sort.column = std::max(0, currentColumn());
  sort.sort.lastRow = LastDescribedDeadlineRow(rows_);
  const int column = sort.sort.column;
  sort.sort.numericKind = column == kDeadlineAmount ? core::SortKind::Yes : core::SortKind::No;
  sort.sort.dateKind = column == kDeadlineDate || column == kDeadlinePayDate ? core::SortKind::Yes : core::SortKind::No;
  filling_ = bulk_ = true;
  const bool sorted = core::SortStringGrid(*model_, sort);
  filling_ = bulk_ = false;
  totals_.reset(rows_);
  totalsStale_ = false;
  if (sorted && !readOnly_) modified_ = true;
  refreshTotals();
  JvSg->setFocus();
}

void TFormScaden::annual() {
  const int row = currentRow();
  if (row < 0 || readOnly_) return;
  setCell(row, kDeadlineType, QStringLiteral("ANNUALE"));
  modified_ = true;
}

void TFormScaden::deleteRow() {
  const int row = currentRow();
  if (row < 0 || readOnly_) return;
  setRowAt(row, {});
  modified_ = true;
  refreshTotals();
}

bool TFormScaden::save() {
  if (readOnly_ || !SaveDeadlineRows(rows(), hidden_, caption_)) return false;
  modified_ = false;
  saved_ = true;
  return true;
}

void TFormScaden::reject() {
  if (modified_ && !readOnly_) {
    const int answer = core::AskSaveChanges();
    if (answer == 0) return;
    if (answer == 1) {
      if (save()) QDialog::accept();
      return;
    }
  }
  QDialog::reject();
}

// The type table, the party names, the calculator, the clipboard and the column widths.
namespace deadline_list_commands {

const QString kWidthsKey = QStringLiteral("FormScaden");

}  // namespace deadline_list_commands

using namespace deadline_list_commands;

void TFormScaden::addCommands(QHBoxLayout& tools) {
  Button_Tab =
      masters::MakeToolButton(QStringLiteral("Tipo"), QStringLiteral("Visualizza la tabella con il tipo scadenze"));
  Button_Cli =
      masters::MakeToolButton(QStringLiteral("Cliente"),
                              QStringLiteral("Consente di ricercare il Cliente e inserire il Nome nella riga attiva"));
  Button_For = masters::MakeToolButton(
      QStringLiteral("Fornitore"),
      QStringLiteral("Consente di ricercare il Fornitore e inserire il Nome nella riga attiva"));
  Button_Copy = masters::MakeToolButton(QStringLiteral("Copia"),
                                        QStringLiteral("Copia negli appunti il valore della cella attiva"));
  Button_Inc = masters::MakeToolButton(QStringLiteral("Incolla"),
                                       QStringLiteral("Incolla il contenuto degli appunti nella tabella"));
  Button_calc = masters::MakeToolButton(QStringLiteral("Calcol."), QStringLiteral("Visualizza la calcolatrice"));
  Button_OptCol = masters::MakeToolButton(
      QStringLiteral("Larghezza"),
      QStringLiteral("Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));
  for (QToolButton* b : {Button_Tab, Button_Cli, Button_For, Button_Copy, Button_Inc, Button_calc, Button_OptCol})
    tools.addWidget(b);
  connect(Button_Tab, &QToolButton::clicked, this, [this] { pickType(); });
  connect(JvSg, &QTableView::doubleClicked, this, [this](const QModelIndex& at) {
    if (at.column() == kDeadlineType) pickType();
  });
  connect(Button_Cli, &QToolButton::clicked, this, [this] { pickPartyName(true); });
  connect(Button_For, &QToolButton::clicked, this, [this] { pickPartyName(false); });
  connect(Button_Copy, &QToolButton::clicked, this, [this] { copyCell(); });
  connect(Button_Inc, &QToolButton::clicked, this, [this] { pasteClipboard(); });
  connect(Button_calc, &QToolButton::clicked, this, [this] {
    QString unused;
    storage::OpenCalculator(QString(), false, unused);
    JvSg->setFocus();
  });
  connect(Button_OptCol, &QToolButton::clicked, this, [this] {
    autoWidths_ = !autoWidths_;
    fitColumns();
    JvSg->setFocus();
  });
  core::InstallColumnWidthsMenu(JvSg, kWidthsKey, [this] { fitColumns(); });
}

void TFormScaden::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  core::ApplyShownWindowColours(*this, {Panel1});
  if (widthsShown_) return;
  widthsShown_ = true;
  // Read once the grid has its width (a saved width wider than the grid is refused) and its rows:
  // without saved widths the columns fit their titles and the deadlines.
  core::TableColumnWidths widths(JvSg);
  if (!core::LoadJvGridColumnWidths(widths, kWidthsKey)) fitColumns();
}

void TFormScaden::pickType() {
  const int row = currentRow();
  if (row < 0 || readOnly_) return;
  QString result;
  core::PickTableValueFirstField({.title = QStringLiteral("Tipo Scadenza"),
                                  .tableName = QStringLiteral("TipoScad"),
                                  .initial = cellText(row, kDeadlineType)},
                                 result);
  setCell(row, kDeadlineType, result.toUpper());
  JvSg->setFocus();
}

void TFormScaden::pickPartyName(bool clients) {
  const int row = currentRow();
  if (readOnly_) return;
  QString name;
  masters::PickArchiveFieldValue(3, clients ? storage::ClientsArchive() : storage::SuppliersArchive(), QString(), name,
                                 false);
  if (row >= 0 && !name.trimmed().isEmpty()) {
    const int column = currentColumn() == kDeadlineNotes ? kDeadlineNotes : kDeadlineDescription;
    const QString text = cellText(row, column);
    setCell(row, column, text.isEmpty() ? name.trimmed() : text + QLatin1Char(' ') + name.trimmed());
  }
  JvSg->setFocus();
}

void TFormScaden::copyCell() {
  const int row = currentRow(), column = currentColumn();
  if (row >= 0 && column >= 0) core::Ui().setClipboardText(cellText(row, column));
  JvSg->setFocus();
}

void TFormScaden::pasteClipboard() {
  if (readOnly_) return;
  if (!core::AskTranslatedYesNo(QStringLiteral("Incollo i dati degli appunti sulla tabella delle scadenze"),
                                core::DefaultButton::No))
    return;
  filling_ = true;
  core::PasteClipboardIntoGrid(*JvSg, false, kDeadlineDate, kDeadlineNotes);
  filling_ = false;
  modified_ = true;
  refreshTotals();
  JvSg->setFocus();
}

void TFormScaden::fitColumns() {
  // Each column as wide as its title and its texts as they are drawn; the description takes the rest.
  core::FitColumnsToSample(*JvSg, {.endAtEdge = false});
}

}  // namespace accounts
