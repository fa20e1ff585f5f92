/*
 * Shows an editable field layout next to a preview of the data file and keeps the two in step. The
 * layout in layout_ is the master copy: edits and buttons change it first, and the grid is then
 * rebuilt from it. A change of file or options runs from LoadPreview, which fills lines_, to
 * RefreshPositions, which derives samples_ from them, and ends in RefreshGrid, which can show
 * those samples beside the field names. Each step uses what the one before left, so the order
 * matters. The flag refreshing_ keeps the rebuild from being taken for typing.
 */
#include "exchange/forms/text_layout_view.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/routine_calls.h"
#include "core/text_file.h"

namespace exchange {

namespace text_layout_view {

// The shares of the grid's width when the columns are not fitted to their content.
int ColumnShare(LayoutColumn role) {
  // These are weights rather than percentages, since FitColumns divides by their sum. With Name,
  // Value, Number and one other column the sum is 70, so in a grid 700 pixels wide Name gets 340.
  switch (role) {
    case LayoutColumn::Name: return 34;
    case LayoutColumn::Value: return 20;
    case LayoutColumn::Number: return 6;
    default: return 10;
  }
}

// Removes only the editable flag, so the cell can still be selected. The caller hands the item to
// a table, which then owns it.
QTableWidgetItem* FixedItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

}  // namespace text_layout_view

using namespace text_layout_view;

TextLayoutView::TextLayoutView(LayoutForm form, const LayoutDefaults& defaults, QWidget* parent)
    : QWidget(parent), form_(form), defaults_(defaults) {
  // Enter or Tab fills a "+" and normalises the position and length: Tab goes through the cells.
  FieldGrid = core::NewGrid({.readOnly = false, .stretchLast = true, .tab = core::GridTab::NextCell}, this);
  PositionGrid = core::NewGrid({.stretchLast = true}, this);

  Button_S_N = new QPushButton(QStringLiteral("S/N"), this);
  Button_S_N->setToolTip(
      QStringLiteral("Inserisce una \"S\" o una \"N\" a seconda se è stata definita la posizione o il "
                     "valore di default da assegnare"));
  JvXPButton_Lung = new QPushButton(QStringLiteral("Lunghezze"), this);
  JvXPButton_Lung->setToolTip(QStringLiteral("Inizializza le Lunghezze e i nomi dei campi"));
  JvXPButton_iniz = new QPushButton(QStringLiteral("Inizializza"), this);
  JvXPButton_iniz->setToolTip(
      QStringLiteral("Inizializza la tabella con i valori di default azzerando l’informazione "
                     "sulla posizione dei campi"));
  Button_OptCol = new QPushButton(QStringLiteral("Colonne"), this);
  Button_OptCol->setToolTip(
      QStringLiteral("Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));
  auto* gridButtons = new QHBoxLayout;
  for (QPushButton* b : {Button_S_N, JvXPButton_Lung, JvXPButton_iniz, Button_OptCol}) gridButtons->addWidget(b);
  // The stretch stays the last item of the row; addGridButton() counts on that when it inserts a
  // host's button.
  gridButtons->addStretch();
  gridButtons_ = gridButtons;

  GroupBox_Preview = new QGroupBox(this);
  Preview = new QPlainTextEdit(GroupBox_Preview);
  Preview->setReadOnly(true);
  Preview->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Fixed-width files are read by character positions: the columns must line up.
  Preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Mouse events of a scrolling text widget arrive at its viewport, so a filter on Preview itself
  // would miss the double click handled in eventFilter().
  Preview->viewport()->installEventFilter(this);
  CheckBox4 = new QCheckBox(QStringLiteral("Anteprima file txt"), GroupBox_Preview);
  CheckBox4->setChecked(true);
  Label_Records = new QLabel(GroupBox_Preview);
  Button_Mod = new QPushButton(QStringLiteral("Modifica"), GroupBox_Preview);
  Button_Mod->setToolTip(
      QStringLiteral("Consente di visualizzare e modificare il file contenente i dati da importare"));
  Label_Start = new QLabel(QStringLiteral("Visualizza la riga"), GroupBox_Preview);
  SpinEdit1 = new QSpinBox(GroupBox_Preview);
  SpinEdit1->setRange(1, 999999);
  Button_Leggi = new QPushButton(QStringLiteral("Leggi"), GroupBox_Preview);
  Button_Leggi->setToolTip(QStringLiteral("Legge i nomi dei campi presenti nella prima riga dei dati"));
  SpinEdit_Riga = new QSpinBox(GroupBox_Preview);
  SpinEdit_Riga->setRange(0, 999999);
  SpinEdit_Riga->setPrefix(QStringLiteral("Riga "));
  SpinEdit_Colonna = new QSpinBox(GroupBox_Preview);
  SpinEdit_Colonna->setRange(0, 99999);
  SpinEdit_Colonna->setPrefix(QStringLiteral("Colonna "));
  Label_Aid = new QLabel(GroupBox_Preview);
  Label_Aid->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Label_Aid->setMinimumWidth(200);

  auto* top = new QHBoxLayout;
  top->addWidget(CheckBox4);
  top->addWidget(Label_Records, 1);
  top->addWidget(Button_Mod);
  top->addWidget(Label_Start);
  top->addWidget(SpinEdit1);
  top->addWidget(Button_Leggi);
  auto* aid = new QHBoxLayout;
  aid->addWidget(SpinEdit_Riga);
  aid->addWidget(SpinEdit_Colonna);
  aid->addWidget(Label_Aid, 1);
  auto* previewLayout = new QVBoxLayout(GroupBox_Preview);
  previewLayout->addLayout(top);
  previewLayout->addWidget(Preview, 1);
  previewLayout->addLayout(aid);

  auto* grids = new QHBoxLayout;
  grids->addWidget(FieldGrid, 5);
  grids->addWidget(PositionGrid, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(gridButtons);
  layout->addLayout(grids, 3);
  layout->addWidget(GroupBox_Preview, 2);

  // A typed cell's rules (their boxes among them) run once its editor is closed.
  connect(FieldGrid, &QTableWidget::cellChanged, this,
          [this](int r, int c) { core::RunAfterCellCommit(*FieldGrid, [this, r, c] { CellEdited(r, c); }); });
  // Enter, in a typed cell (once it is written) or on the grid, goes on to the next column, from
  // the last to the next row's first editable one.
  core::InstallCellCommit(*FieldGrid, [this](const QKeyEvent&) {
    MoveToNextCell();
    return true;
  });
  connect(Button_S_N, &QPushButton::clicked, this, [this] { Button_S_NClick(); });
  connect(JvXPButton_Lung, &QPushButton::clicked, this, [this] { JvXPButton_LungClick(); });
  connect(JvXPButton_iniz, &QPushButton::clicked, this, [this] { JvXPButton_inizClick(); });
  connect(Button_OptCol, &QPushButton::clicked, this, [this] { Button_OptColClick(); });
  connect(Button_Mod, &QPushButton::clicked, this, [this] { Button_ModClick(); });
  // "Leggi" does not read the file again: it takes the samples anew from the lines already loaded.
  connect(Button_Leggi, &QPushButton::clicked, this, [this] { RefreshPositions(); });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { RefreshPositions(); });
  connect(CheckBox4, &QCheckBox::toggled, this, [this] { LoadPreview(); });
  connect(SpinEdit_Riga, &QSpinBox::valueChanged, this, [this] { RefreshAid(); });
  connect(SpinEdit_Colonna, &QSpinBox::valueChanged, this, [this] { RefreshAid(); });
  // Gives the view a usable layout before the host has called any setter, based on the default
  // options. All the widgets must exist by now, as the refreshes below write to both grids and the
  // preview.
  layout_ = DefaultFieldLayout(form_, options_.kind, defaults_);
  RefreshGrid();
  LoadPreview();
}

// When the kind changes, only the set of columns is replaced; the rows of layout_ stay, and cells
// are looked up by role rather than by column number. The preview is reloaded even for the same
// file, because the record count and the samples depend on the options.
void TextLayoutView::setOptions(const TextLayoutOptions& options) {
  const bool kindChanged = options.kind != options_.kind;
  options_ = options;
  if (kindChanged) layout_.columns = LayoutColumnsOf(form_, options_.kind);
  RefreshGrid();
  LoadPreview();
}

// The layout brings its own columns, which are taken as they are and not compared with the current
// kind. The samples are computed again because the marking of used positions depends on the
// layout.
void TextLayoutView::setFieldLayout(const FieldLayout& layout) {
  layout_ = layout;
  RefreshGrid();
  RefreshPositions();
}

// An empty path, or one that is not an existing file, clears the preview instead of keeping the
// former contents.
void TextLayoutView::setDataFile(const QString& path) {
  dataFile_ = path;
  LoadPreview();
}

// Reaches the host buttons added so far; one added afterwards keeps its own visibility until the
// next call.
void TextLayoutView::setFieldButtonsVisible(bool visible) {
  for (QPushButton* b : {Button_S_N, JvXPButton_Lung, JvXPButton_iniz, Button_OptCol}) b->setVisible(visible);
  for (QPushButton* b : std::as_const(hostButtons_)) b->setVisible(visible);
}

void TextLayoutView::addGridButton(QPushButton* button) {
  hostButtons_ << button;
  // Inserts before the trailing stretch, so the buttons stay together at the left: with four
  // buttons and the stretch the count is 5, and the new one goes to index 4. The layout also makes
  // this view the button's parent.
  gridButtons_->insertWidget(gridButtons_->count() - 1, button);
}

// The documents' grid starts at "Visualizza la riga"; the master data's at the last line skipped
// (line 1 when none), so that "Nome campo" shows a first line of names and "Contenuto" the record.
int TextLayoutView::SampleStartLine() const {
  return form_ == LayoutForm::Documents ? SpinEdit1->value() : qMax(1, options_.skipLines) + 1;
}

void TextLayoutView::RefreshGrid() {
  // setItem() emits cellChanged, which leads to CellEdited(). Without the flag the displayed text,
  // sample included, would be written back into layout_ and start another refresh.
  refreshing_ = true;
  const LayoutColumns& columns = layout_.columns;
  FieldGrid->setColumnCount(int(columns.roles.size()));
  FieldGrid->setHorizontalHeaderLabels(columns.titles);
  FieldGrid->setRowCount(int(layout_.rows.size()));
  // isVisibleTo() asks whether the grid would show if this view were shown, so samples also appear
  // when the layout is filled before the window opens; isVisible() would be false then.
  const bool withSamples = PositionGrid->isVisibleTo(this) && !samples_.isEmpty();
  for (int row = 0; row < layout_.rows.size(); ++row) {
    for (int column = 0; column < columns.roles.size(); ++column) {
      const LayoutColumn role = columns.roles.at(column);
      QString text = layout_.cell(row, role);
      if (role == LayoutColumn::Name && withSamples) {
        // Positions count from 1: a field at position 3 shows samples_.at(2). Blank or non-numeric
        // text converts to 0 and fails the range test, leaving the plain name. Only the displayed
        // text changes, not the name in layout_.
        const int p = layout_.cell(row, LayoutColumn::Position).trimmed().toInt();
        if (p >= 1 && p <= samples_.size()) text = NameWithSample(text, samples_.at(p - 1).value);
      }
      const bool fixed =
          role == LayoutColumn::Number || role == LayoutColumn::Name || role == LayoutColumn::ArchiveLength;
      // The table deletes the item it replaces, so a pointer to a cell's item must not be kept
      // across a refresh.
      FieldGrid->setItem(row, column, fixed ? FixedItem(text) : new QTableWidgetItem(text));
    }
  }
  refreshing_ = false;
  FitColumns();
}

void TextLayoutView::LoadPreview() {
  lines_.clear();
  // isFile() also rejects a folder, which a partly typed path can easily name.
  const bool shown = !dataFile_.isEmpty() && QFileInfo(dataFile_).isFile() && CheckBox4->isChecked();
  if (shown && core::ReadTextLines(dataFile_, lines_)) {
    GroupBox_Preview->setTitle(QLatin1Char(' ') + dataFile_ + QLatin1Char(' '));
    Preview->setPlainText(lines_.join(QLatin1Char('\n')));
  } else {
    // Drops whatever a failed read may have left, so an empty lines_ reliably means that there is
    // no preview.
    lines_.clear();
    GroupBox_Preview->setTitle(QString());
    Preview->clear();
  }
  Label_Records->setText(RecordsToReadText(int(lines_.size()), options_, elementsName_));
  // In "invio" mode the host shows its lines-per-record field in the count's place.
  Label_Records->setVisible(!options_.invio());
  Button_Mod->setVisible(!lines_.isEmpty());
  // Runs once lines_ is final, and rebuilds the field grid as well.
  RefreshPositions();
  RefreshAid();
}

// Samples exist only for a delimited layout with loaded lines; otherwise the list is emptied and
// the position grid hidden. The documents' form has two columns and a choice of line, the other
// forms have a third column for the field name and no such choice.
void TextLayoutView::RefreshPositions() {
  const bool shown = options_.kind == kDelimitedLayout && !lines_.isEmpty();
  const bool named = form_ != LayoutForm::Documents;
  // Set before RefreshGrid() runs below, because that method tests this grid's visibility to
  // decide whether names carry samples.
  PositionGrid->setVisible(shown);
  Label_Start->setVisible(shown && !named);
  SpinEdit1->setVisible(shown && !named);
  Button_Leggi->setVisible(shown);
  samples_ = shown ? PositionSamples(lines_, options_, SampleStartLine(), layout_) : QList<PositionSample>();
  PositionGrid->setColumnCount(named ? 3 : 2);
  PositionGrid->setHorizontalHeaderLabels(
      named ? QStringList{QStringLiteral("Pos."), QStringLiteral("Nome campo"), QStringLiteral("Contenuto")}
            : QStringList{QStringLiteral("Pos."), QStringLiteral("Riga ") + QString::number(SpinEdit1->value())});
  PositionGrid->setRowCount(int(samples_.size()));
  for (int i = 0; i < samples_.size(); ++i) {
    const PositionSample& s = samples_.at(i);
    QStringList cells{s.position};
    if (named) cells << s.fieldName;
    cells << s.value;
    for (int c = 0; c < cells.size(); ++c) {
      QTableWidgetItem* item = FixedItem(cells.at(c));
      // The positions that no field uses are tinted.
      item->setBackground(s.used ? QColor(Qt::white) : QColor(0xE8, 0xEE, 0xF6));
      PositionGrid->setItem(i, c, item);
    }
  }
  PositionGrid->resizeColumnsToContents();
  // The names in the field grid may include sample values, so they must be redrawn after samples_
  // has changed.
  RefreshGrid();
}

void TextLayoutView::RefreshAid() {
  Label_Aid->setText(RowColumnAidText(lines_, SpinEdit_Riga->value(), SpinEdit_Colonna->value()));
}

// Passes the typed text to the layout's rules and then redraws from layout_, so the grid shows
// what the rules made of it. A cell without an item counts as empty text. A new position also
// changes which samples are marked as used, so that case takes the longer route through
// RefreshPositions(), which redraws the field grid too.
void TextLayoutView::CellEdited(int row, int column) {
  if (refreshing_) return;
  const QTableWidgetItem* item = FieldGrid->item(row, column);
  EditLayoutCell(layout_, row, column, item ? item->text() : QString());
  if (layout_.columns.roles.value(column) == LayoutColumn::Position)
    RefreshPositions();
  else
    RefreshGrid();
}

void TextLayoutView::Button_S_NClick() {
  SetLayoutFlagsFromCells(layout_);
  RefreshGrid();
}

// Works on the existing layout_, unlike "Inizializza", which replaces it.
void TextLayoutView::JvXPButton_LungClick() {
  InitialiseLayoutLengths(layout_, form_, options_.kind, defaults_);
  RefreshGrid();
}

// Discards all edits in favour of the default layout for the current kind. The positions go with
// them, so the used marks are computed again.
void TextLayoutView::JvXPButton_inizClick() {
  layout_ = DefaultFieldLayout(form_, options_.kind, defaults_);
  RefreshPositions();
}

void TextLayoutView::Button_OptColClick() {
  fitToContent_ = !fitToContent_;
  FitColumns();
}

// The conditions are checked here although the button is hidden without lines, because a double
// click in the preview arrives here too. An empty file can therefore still be opened that way. The
// preview is reloaded only when the text window returns true.
void TextLayoutView::Button_ModClick() {
  if (dataFile_.isEmpty() || !QFileInfo(dataFile_).isFile() || !CheckBox4->isChecked()) return;
  if (core::calls::ShowTextWindow({.title = QStringLiteral("Archivio da importare"),
                                   .textOrFile = dataFile_,
                                   .editable = true,
                                   .isFile = true}))
    LoadPreview();
}

// Steps one column to the right, and from the last column to the Position column of the next row,
// skipping the fixed cells before it. With six columns and Position at index 2, row 4, column 5
// leads to row 5, column 2. After the last cell of the last row the selection stays where it is.
void TextLayoutView::MoveToNextCell() {
  int row = FieldGrid->currentRow(), column = FieldGrid->currentColumn() + 1;
  if (column >= FieldGrid->columnCount()) {
    column = layout_.columns.indexOf(LayoutColumn::Position);
    ++row;
  }
  if (row < FieldGrid->rowCount()) FieldGrid->setCurrentCell(row, column);
}

bool TextLayoutView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Preview->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    Button_ModClick();
    // Ends the event here, so the double click does not also select a word in the preview.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Either fits the columns to their content or divides the viewport's width by the weights of
// ColumnShare(). The width is the one at the time of the call, so a later change of size takes
// effect at the next refresh.
void TextLayoutView::FitColumns() {
  QHeaderView* header = FieldGrid->horizontalHeader();
  if (fitToContent_) {
    FieldGrid->resizeColumnsToContents();
    return;
  }
  int shares = 0;
  for (LayoutColumn role : layout_.columns.roles) shares += ColumnShare(role);
  const int width = FieldGrid->viewport()->width();
  for (int c = 0; c < layout_.columns.roles.size(); ++c) {
    // The title's width plus 16 pixels is the minimum, so a narrow grid does not cut its headers;
    // the columns may then add up to more than the viewport and scroll.
    const int fitted = header->fontMetrics().horizontalAdvance(layout_.columns.titles.value(c)) + 16;
    FieldGrid->setColumnWidth(c, qMax(fitted, width * ColumnShare(layout_.columns.roles.at(c)) / qMax(1, shares)));
  }
}

}  // namespace exchange
