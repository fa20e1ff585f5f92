// The warehouse dialogs of the line editor: the movement dialog over the model's rows, and the
// choice of the active warehouse.
#include "warehouse/forms/warehouse_movement_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_position_keeper.h"
#include "core/grid_column_widths.h"
#include "core/system_data.h"
#include "masters/forms/category_controls.h"
#include "masters/forms/table_form_widgets.h"

namespace warehouse {

namespace {

// A movement dialog lets the user assign warehouses to the rows of a model, and a smaller dialog
// picks the active warehouse. The grid has five fixed columns, one per warehouse, then one choice
// column, or two for a move. Typing, double clicks and the button for all rows meet in EditCell,
// which writes the model row, has it validated and redraws it from the model. The filling_ flag
// keeps that redraw from being taken for typing. The model is held by reference, so edits reach
// the caller's object at once, before OK is pressed.
constexpr int kStocksColumn = 0, kNumberColumn = 1, kCodeColumn = 2, kDescriptionColumn = 3, kQuantityColumn = 4;
constexpr int kFirstWarehouseColumn = 5;

// The texts point to string literals, so copies of the struct need no ownership; the constructor
// decodes them as UTF-8.
struct ModeTexts {
  const char* title;
  QColor colour;
  const char* ok;
  const char* label2;
  const char* label3;
};

// Any mode other than Move and LoadInto gets the unloading texts.
ModeTexts TextsOf(MovementMode mode) {
  switch (mode) {
    case MovementMode::Move:
      return {"Sposta  Merce", Qt::darkGreen, "Sposta",
              "Attenzione! Lo spostamento della merce effettua le registrazioni in prima nota magazzino.",
              "Attenzione! Selezionare opportunamente i magazzini da scaricare e caricare"};
    case MovementMode::LoadInto:
      return {"Carica  Merce", Qt::blue, "Ok", "Scelta dei Magazzini da dove Caricare la merce",
              "Attenzione! Selezionare opportunamente i magazzini da caricare"};
    default:
      return {"Scarica  Merce", Qt::darkGreen, "Ok", "Scelta dei Magazzini da dove Scaricare la merce",
              "Attenzione! Selezionare opportunamente i magazzini da scaricare"};
  }
}

}  // namespace

// The model must outlive the form, which keeps a reference to it. The order matters: the rows are
// filled before the column widths are fitted to them and before cellChanged is connected, so the
// first fill starts no edits.
TFormMagazz::TFormMagazz(MovementDialogModel& model, bool editable, QWidget* parent) : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("FormMagazz"));
  setWindowTitle(QStringLiteral("Movimentazione dei Magazzini"));
  const ModeTexts texts = TextsOf(model.mode);
  Label1 = new QLabel(QString::fromUtf8(texts.title));
  QFont big = Label1->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.5);
  Label1->setFont(big);
  QPalette p = Label1->palette();
  p.setColor(QPalette::WindowText, texts.colour);
  Label1->setPalette(p);
  Label2 = new QLabel(QString::fromUtf8(texts.label2));
  Label3 = new QLabel(QString::fromUtf8(texts.label3));
  p.setColor(QPalette::WindowText, Qt::red);
  Label3->setPalette(p);

  RadioGroup1 = new QGroupBox(QStringLiteral(" Selezionare il magazzino da ... "));
  RadioButtons = new QButtonGroup(this);
  auto* unload = new QRadioButton(QStringLiteral("Scaricare"));
  auto* load = new QRadioButton(QStringLiteral("Caricare"));
  RadioButtons->addButton(unload, 0);
  RadioButtons->addButton(load, 1);
  CheckBox_Scar = new QCheckBox(QStringLiteral("lo Scarico"));
  CheckBox_Carc = new QCheckBox(QStringLiteral("il Carico"));
  // A box is visible only if its part was on at opening, so the user can drop a part and restore
  // it, but not add one the move did not have.
  CheckBox_Scar->setChecked(model.unload);
  CheckBox_Carc->setChecked(model.load);
  CheckBox_Scar->setVisible(model.unload);
  CheckBox_Carc->setVisible(model.load);
  auto* radios = new QHBoxLayout(RadioGroup1);
  radios->addWidget(unload);
  radios->addWidget(load);
  radios->addSpacing(12);
  radios->addWidget(CheckBox_Scar);
  radios->addWidget(CheckBox_Carc);
  RadioGroup1->setVisible(model.mode == MovementMode::Move);
  // Disabling the group also locks the two boxes inside it. A move then stays on "Scaricare", the
  // button checked just below, so double clicks and "Modifica tutti" reach only the source column.
  RadioGroup1->setEnabled(!core::SystemData().LockSourceWarehouse);
  (model.mode == MovementMode::LoadInto ? load : unload)->setChecked(true);

  const bool move = model.mode == MovementMode::Move;
  // With 3 warehouses a move has 5 + 3 + 2 = 10 columns, the last two being 8 (source) and 9
  // (target); the other modes have 9 columns and only column 8 for the choice. sourceColumn and
  // targetColumn repeat this arithmetic, so all three must change together.
  const int columns = kFirstWarehouseColumn + model.warehouses + (move ? 2 : 1);
  StringGrid1 = new QTableWidget(int(model.rows.size()), columns);
  QStringList titles{QString(), QStringLiteral("N."), QStringLiteral("Cod."), QStringLiteral("Descrizione"),
                     QStringLiteral("Q.tà")};
  for (int w = 1; w <= model.warehouses; ++w) titles << GetWarehouseTitle(w);
  if (move) {
    // The title follows the unload part as it was at opening and is not renewed when the box is
    // unticked later.
    titles << (model.unload ? QStringLiteral("Scarica da") : QStringLiteral("Mag.Origine"))
           << QStringLiteral("Carica su");
  } else {
    titles << (model.mode == MovementMode::LoadInto ? QStringLiteral("Carica su") : QStringLiteral("Scarica da"));
  }
  StringGrid1->setHorizontalHeaderLabels(titles);
  StringGrid1->setColumnHidden(kStocksColumn, true);
  StringGrid1->verticalHeader()->setVisible(false);
  core::ApplyGridStyle(*StringGrid1);
  // Enter or Tab in a cell fills a "+" or takes the warehouse typed: Tab goes through the cells.
  core::SetGridTab(*StringGrid1, core::GridTab::NextCell);

  ComboBox_car = new QComboBox;
  // Items follow warehouse order from 1, so Button_TuttiClick gets the warehouse number as the
  // index plus 1.
  for (int w = 1; w <= model.warehouses; ++w) ComboBox_car->addItem(GetWarehouseTitle(w));
  ComboBox_car->setCurrentIndex(0);
  Button_Tutti = masters::MakePushButton(QStringLiteral("Modifica tutti"));
  Button_OK = masters::MakePushButton(QString::fromUtf8(texts.ok));
  Button_Annulla = masters::MakePushButton(QStringLiteral("Annulla"));
  Button_OK->setVisible(editable);
  Button_Tutti->setVisible(editable);
  auto* bottom = core::NewButtonRow({ComboBox_car, Button_Tutti}, {Button_OK, Button_Annulla});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Label2);
  layout->addWidget(RadioGroup1);
  layout->addWidget(StringGrid1, 1);
  layout->addWidget(Label3);
  layout->addLayout(bottom);
  resize(760, 340);

  for (int r = 0; r < model.rows.size(); ++r) fillRow(r);
  // The widths kept with "Blocca e Memorizza", else fitted to the texts.
  {
    // Any marker other than 1 means no saved widths to respect, and the columns are fitted to the
    // texts already filled in.
    core::TableColumnWidths widths(StringGrid1);
    core::LoadGridColumnWidths(widths, QStringLiteral("FormMagazz"));
    if (widths.savedWidthsMarker() != 1) StringGrid1->resizeColumnsToContents();
  }
  StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(StringGrid1);
    core::AddColumnWidthsMenu(menu, StringGrid1, QStringLiteral("FormMagazz"),
                              [this] { StringGrid1->resizeColumnsToContents(); });
    menu.addAction(QStringLiteral("Ridimensiona le Colonne Iniziali"), this, [this] { ResizeInitialColumns(); });
    // A scroll area reports the menu position in viewport coordinates, so the viewport has to do
    // the mapping; the grid itself would be off by its header.
    menu.exec(StringGrid1->viewport()->mapToGlobal(at));
  });
  refreshHints();
  // Enter, in a typed cell (once it is written) or on the grid, moves to the next cell.
  core::InstallCellCommit(*StringGrid1, [this](const QKeyEvent&) {
    MoveToNextCell();
    return true;
  });
  connect(RadioButtons, &QButtonGroup::idClicked, this, [this] { refreshHints(); });
  // A typed cell's check (its box among them) runs once its editor is closed.
  connect(StringGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
    // The flag is tested when the signal arrives, not when the postponed edit runs: by then
    // fillRow has already cleared it, and its own writes would pass as typing.
    if (!filling_)
      core::RunAfterCellCommit(*StringGrid1,
                               [this, row, column] { EditCell(row, column, StringGrid1->item(row, column)->text()); });
  });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int column) { ChooseWarehouseOfColumn(row, column); });
  // The parts of the move the user keeps: the move posts only those ticked, and one at least.
  for (const auto& [box, part] :
       {std::pair{CheckBox_Scar, &MovementDialogModel::unload}, std::pair{CheckBox_Carc, &MovementDialogModel::load}})
    connect(box, &QCheckBox::toggled, this, [this, part = part](bool on) {
      // The member pointer picks unload or load, so one handler serves both boxes. The model
      // changes at once, and refreshHints then disables OK if neither part is left.
      model_.*part = on;
      refreshHints();
    });
  connect(Button_Tutti, &QPushButton::clicked, this, [this] { Button_TuttiClick(); });
  connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  // "Sposta" posts the move into the warehouse journal: Invio never presses it.
  if (model.mode == MovementMode::Move)
    core::InvioPressesNothing(*this);
  else
    core::InvioPresses(*this, *Button_OK);
}

// The first column after the warehouses. Outside a move it is the only choice column and holds
// row.source even when loading.
int TFormMagazz::sourceColumn() const { return kFirstWarehouseColumn + model_.warehouses; }
// The -1 matches no real column, so EditCell can compare against it without asking for the mode.
int TFormMagazz::targetColumn() const { return model_.mode == MovementMode::Move ? sourceColumn() + 1 : -1; }
// Read from the radio buttons at each use, so switching them redirects the next choice without
// touching rows already set. Outside a move the buttons have no say.
int TFormMagazz::choiceColumn() const {
  return model_.mode == MovementMode::Move && RadioButtons->checkedId() == 1 ? targetColumn() : sourceColumn();
}

// Brings the tooltip, the boxes and OK in line with the radio buttons and the model. Only a move
// can lose OK, when both of its parts are off.
void TFormMagazz::refreshHints() {
  Button_Tutti->setToolTip(
      QStringLiteral("Imposta che tutti gli articoli in tabella devono essere ") +
      (RadioButtons->checkedId() == 0 ? QStringLiteral("scaricati dal") : QStringLiteral("caricati sul")) +
      QStringLiteral(" magazzino selezionato sulla sinistra"));
  CheckBox_Scar->setEnabled(RadioGroup1->isEnabled());
  CheckBox_Carc->setEnabled(RadioGroup1->isEnabled());
  Button_OK->setEnabled(model_.mode != MovementMode::Move || model_.unload || model_.load);
}

// Draws one row entirely from the model. filling_ is up for the whole method because setting
// texts, flags and colours makes the table emit cellChanged; an early return added here would
// leave it up and silence later typing.
void TFormMagazz::fillRow(int r) {
  filling_ = true;
  const MovementRow& row = model_.rows[r];
  const auto set = [&](int column, const QString& text) {
    QTableWidgetItem* item = StringGrid1->item(r, column);
    // An item is created on the first fill and reused afterwards, so a redraw replaces only its
    // contents.
    if (item == nullptr) {
      item = new QTableWidgetItem;
      StringGrid1->setItem(r, column, item);
    }
    item->setText(text);
    // Only the quantity and the choice columns accept typing; code, description and stocks are for
    // display.
    const bool editable = column == kQuantityColumn || column >= sourceColumn();
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    return item;
  };
  const QColor rowColour = row.bad ? palette().color(QPalette::Highlight).lighter(170)
                                   : (r % 2 == 0 ? QColor(Qt::white) : palette().color(QPalette::AlternateBase));
  const QColor mark = row.bad ? QColor(Qt::red) : QColor(Qt::darkGreen);
  set(kStocksColumn, row.stocks.join(QLatin1Char('|')));
  set(kNumberColumn, (row.bad ? QStringLiteral("*") : QString()) + QString::number(r + 1));
  set(kCodeColumn, row.code);
  set(kDescriptionColumn, row.description);
  set(kQuantityColumn, row.quantityText)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Only the source warehouse is marked among the stock columns. If the choice matches none of
  // them, all stay black.
  const int source = WarehouseOfChoice(row.source);
  for (int w = 1; w <= model_.warehouses; ++w) {
    // value() gives an empty text when the row has fewer stocks than there are warehouses.
    QTableWidgetItem* item = set(kFirstWarehouseColumn + w - 1, row.stocks.value(w - 1));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setForeground(w == source ? mark : QColor(Qt::black));
  }
  set(sourceColumn(), row.source);
  if (targetColumn() >= 0) set(targetColumn(), row.target);
  // Colours come last, once the items exist. In the choice columns the mark colour replaces the
  // foreground for good and bad rows alike, over a slightly darker background.
  for (int c = 0; c < StringGrid1->columnCount(); ++c) {
    QTableWidgetItem* item = StringGrid1->item(r, c);
    if (item == nullptr) continue;
    const bool choice = c >= sourceColumn();
    item->setBackground(choice ? rowColour.darker(108) : rowColour);
    if (choice) item->setForeground(mark);
  }
  // The warning depends on all the rows, so correcting one bad row hides it only if no other is
  // bad.
  Label3->setVisible(model_.anyBad());
  filling_ = false;
}

// The single way in for changes to a row. Typing into a column other than quantity, source or
// target leaves the model alone, and the redraw puts the model's text back.
void TFormMagazz::EditCell(int r, int column, const QString& typed) {
  if (r < 0 || r >= model_.rows.size()) return;
  QString text;
  // Control characters, those below code 32 such as a tab, are dropped; spaces inside the text
  // stay and trimming removes the outer ones, so " + " still counts as "+".
  for (const QChar c : typed)
    if (c.unicode() >= 32) text += c;
  text = text.trimmed();
  // "+" on a lower row copies the cell of the row above.
  if (text == QLatin1String("+") && r > 0 && StringGrid1->item(r - 1, column) != nullptr)
    text = StringGrid1->item(r - 1, column)->text();
  MovementRow& row = model_.rows[r];
  if (column == kQuantityColumn) row.quantityText = text;
  if (column == sourceColumn()) row.source = text;
  if (column == targetColumn()) row.target = text;
  // Validation has to come before the redraw, which takes the star and the colours from the row's
  // bad flag.
  ValidateMovementRow(model_, r);
  fillRow(r);
}

void TFormMagazz::ChooseWarehouseOfColumn(int r, int column) {
  // Column 5 is warehouse 1, so column 6 gives 6 - 5 + 1 = 2. Fixed and choice columns fall
  // outside 1 to warehouses and are ignored.
  const int w = column - kFirstWarehouseColumn + 1;
  if (w < 1 || w > model_.warehouses) return;
  EditCell(r, choiceColumn(), GetWarehouseTitle(w));
}

// Past the last column it goes to the next row's source column, skipping the fixed and stock
// columns: with 3 warehouses in a move, from column 9 to column 8 below. On the last cell of the
// last row it stays put.
void TFormMagazz::MoveToNextCell() {
  int row = qMax(0, StringGrid1->currentRow());
  int column = StringGrid1->currentColumn() + 1;
  if (column >= StringGrid1->columnCount()) {
    if (row + 1 >= StringGrid1->rowCount()) return;
    ++row;
    column = sourceColumn();
  }
  StringGrid1->setCurrentCell(row, column);
}

void TFormMagazz::ResizeInitialColumns() {
  // Starts at the number column, leaving out the hidden stocks column.
  for (int c = kNumberColumn; c <= kQuantityColumn; ++c) StringGrid1->resizeColumnToContents(c);
}

void TFormMagazz::Button_TuttiClick() {
  const QString title = GetWarehouseTitle(ComboBox_car->currentIndex() + 1);
  // Every row takes the same path as a typed cell, so each is validated and redrawn, replacing any
  // earlier choice in that column.
  for (int r = 0; r < model_.rows.size(); ++r) EditCell(r, choiceColumn(), title);
}

TFormMagDef::TFormMagDef(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormMagDef"));
  setWindowTitle(QStringLiteral("Scelta Magazzino Attivo"));
  ComboBox_mm = new QComboBox;
  // The combo is filled here because Prepare limits its index by the number of entries.
  masters::FillWarehouseCombo(*ComboBox_mm);
  CheckBox_mm =
      new QCheckBox(QStringLiteral("Assegnare questo magazzino ai nuovi articoli ricercati ed inseriti nel dettaglio"));
  Button_OK = masters::MakePushButton(QStringLiteral("OK"));
  Button_Annulla = masters::MakePushButton(QStringLiteral("&Annulla"));
  auto* buttons = core::NewButtonRow({}, {Button_OK, Button_Annulla});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ComboBox_mm);
  layout->addWidget(CheckBox_mm);
  layout->addStretch(1);
  layout->addLayout(buttons);
  connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  core::InvioPresses(*this, *Button_OK);
}

void TFormMagDef::Prepare(int index, bool active) {
  // An index outside the list goes to the nearest entry: -1 selects the first, and 9 among five
  // entries selects the last, index 4.
  ComboBox_mm->setCurrentIndex(qBound(0, index, ComboBox_mm->count() - 1));
  CheckBox_mm->setChecked(active);
}

// Sets the two callbacks through which the dialogs are opened. The movement one returns only a
// bool, since the form has already edited the caller's model, whichever button closed it.
void InstallWarehouseMovementForms() {
  MovementDialogs& d = InstalledMovementDialogs();
  d.showMovement = [](MovementDialogModel& model, bool editable) {
    TFormMagazz form(model, editable);
    const core::LoadedWindowPosition place = core::RestoreWindowPosition(form, QStringLiteral("FormMagazz"));
    const bool confirmed = form.exec() == QDialog::Accepted;
    // Runs after Annulla as well, and uses the same key as the restore so that the next opening
    // finds the position.
    core::KeepWindowPosition(form, QStringLiteral("FormMagazz"), place);
    return confirmed;
  };
  d.chooseActive = [](int& index, bool& active) {
    TFormMagDef form;
    form.Prepare(index, active);
    // On Annulla the caller's index and flag stay untouched; they are written only after OK.
    if (form.exec() != QDialog::Accepted) return false;
    index = form.ComboBox_mm->currentIndex();
    active = form.CheckBox_mm->isChecked();
    return true;
  };
}

}  // namespace warehouse
