// The price table editor.
#include "masters/forms/price_table_form.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dialog_services.h"
#include "core/folder_names.h"
#include "core/format_code_chooser.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_position_keeper.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "documents/grid_report_hook.h"
#include "masters/forms/price_cell_painter.h"
#include "masters/forms/table_form_widgets.h"
#include "masters/masters_services.h"
#include "masters/masters_state.h"

namespace masters {

namespace price_table_form {

// Opens the modal editor of one price table by quantity and returns its number and whether it was
// selected. While the window is open, the grid and the edit boxes are the working copy. GridTable
// reads them into a PriceTable, an operation changes that value and ShowTable writes it back, so a
// table's file changes only through the buttons that save, copy or delete. Row 0 holds the
// quantity thresholds and column 0 the captions. Prepare must run before exec: it sets the number,
// loads the table and leaves the grid read-only until "Modifica" is pressed.
class PriceTableFormEditor : public PriceTableEditor {
 public:
  PriceTableEditorResult run(const PriceTableEditorRequest& request) override {
    TFormTabPrz form;
    form.Prepare(request);
    const core::LoadedWindowPosition place = core::RestoreWindowPosition(form, QStringLiteral("FormTabPrz"));
    form.exec();
    core::KeepWindowPosition(form, QStringLiteral("FormTabPrz"), place);
    return form.Result();
  }
};

const QString kTable = QStringLiteral("Tabella");
// Shared by "Copia su" and "Incolla": both must pass the same key to the chooser for a stored copy
// to be offered again.
const QString kNamedTableKey = QStringLiteral("~22");

QLineEdit* NumberEdit(int width = 80) {
  // Created without a parent; the layout it is added to hands it over to the page.
  auto* edit = new QLineEdit;
  edit->setMaximumWidth(width);
  return edit;
}

}  // namespace price_table_form

using price_table_form::kTable;

TFormTabPrz::TFormTabPrz(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormTabPrz"));
  setWindowTitle(QStringLiteral("Tabella Prezzi"));
  resize(860, 300);
  JvSg_TabPrz = core::NewGrid({.titlesShown = false});
  JvSg_TabPrz->setRowCount(2);
  JvSg_TabPrz->setColumnCount(2);
  JvSg_TabPrz->setItemDelegate(new PriceCellPainter(
      *JvSg_TabPrz,
      [this](int row, int column, int currentRow, int currentColumn, const QString&) {
        // The same rule as in applyThresholdEditing: captions are always fixed, thresholds unless
        // one of the two boxes is ticked. Change both together, or the colours will disagree with
        // what can be edited. The painter passes row before column, the colour function takes
        // column first.
        const bool fixed = column < 1 || (row < 1 && !thresholdsEditable());
        return PriceTableCellColours(column, row, currentColumn, currentRow, fixed);
      },
      true));
  core::ApplyGridStyle(*JvSg_TabPrz);
  // The filter catches Enter and the loss of focus on the grid itself; keys typed in an open cell
  // editor go to the editor instead.
  JvSg_TabPrz->installEventFilter(this);
  core::InstallCellCommit(*JvSg_TabPrz);  // a typed cell is written before Enter moves on

  // The number, the annotation and the pages.
  auto* lower = new QFrame;
  Label1 = new QLabel(QStringLiteral("N. "));
  SpinEdit1 = new QSpinBox;
  SpinEdit1->setRange(1, kPriceTableMaximum);
  BitBtn1_Carica = MakePushButton(QStringLiteral("Carica"),
                                  QStringLiteral("Consente di caricare la ") + kTable + QStringLiteral(" N. ..."));
  // The button stays hidden, but its enabled state, set by Prepare, is one of the conditions
  // SpinEdit1Change tests before loading.
  BitBtn1_Carica->hide();
  Edit1 = new QLineEdit;
  BitBtn5 =
      MakeToolButton(QStringLiteral("..."), QStringLiteral("Copia la descrizione dell'articolo nell'annotazione"));
  auto* lowerLayout = new QHBoxLayout(lower);
  lowerLayout->setContentsMargins(6, 4, 6, 4);
  lowerLayout->addWidget(Label1);
  lowerLayout->addWidget(SpinEdit1);
  lowerLayout->addWidget(BitBtn1_Carica);
  lowerLayout->addWidget(new QLabel(QStringLiteral("Annotazione")));
  lowerLayout->addWidget(Edit1, 1);
  lowerLayout->addWidget(BitBtn5);

  PageControl1 = new QTabWidget;
  TabSheet3_Qta = new QWidget;
  Edit_daQ = price_table_form::NumberEdit();
  Edit_aQ = price_table_form::NumberEdit();
  Edit_incQ = price_table_form::NumberEdit();
  CheckBox2 = new QCheckBox(QStringLiteral("Modifica Manuale"));
  BitBtn2_Qta = MakePushButton(QStringLiteral("Crea"));
  auto* qty = new QHBoxLayout(TabSheet3_Qta);
  for (auto [caption, edit] : {std::pair{"da", Edit_daQ}, {"a", Edit_aQ}, {"incremento", Edit_incQ}}) {
    qty->addWidget(new QLabel(QString::fromUtf8(caption)));
    qty->addWidget(edit);
  }
  qty->addWidget(CheckBox2);
  qty->addStretch(1);
  qty->addWidget(BitBtn2_Qta);
  PageControl1->addTab(TabSheet3_Qta, QStringLiteral("Crea ") + kTable + QStringLiteral(" con le Quantità"));

  TabSheet4 = new QWidget;
  SpinEdit2 = new QSpinBox;
  SpinEdit2->setRange(1, 999);
  BitBtn_CreaTab = MakePushButton(QStringLiteral("Crea"),
                                  QStringLiteral("Crea la tabella in base al numero di colonne che è stato impostato"));
  BitBtn6_AggTab = MakePushButton(QStringLiteral("Ridimensiona"),
                                  QStringLiteral("Ridimensiona la ") + kTable +
                                      QStringLiteral(" con il nuovo numero di righe e di colonne impostate"));
  CheckBox3 = new QCheckBox(QStringLiteral("Consenti la modifica delle Quantità"));
  CheckBox3->setToolTip(QStringLiteral("Consente la modifica delle quantità contenute sulla prima riga"));
  auto* empty = new QHBoxLayout(TabSheet4);
  empty->addWidget(new QLabel(QStringLiteral("N. colonne")));
  empty->addWidget(SpinEdit2);
  empty->addWidget(BitBtn_CreaTab);
  empty->addWidget(BitBtn6_AggTab);
  empty->addWidget(CheckBox3);
  empty->addStretch(1);
  PageControl1->addTab(TabSheet4, QStringLiteral("Crea ") + kTable + QStringLiteral(" Vuota"));

  TabSheet1_Agg = new QWidget;
  Edit2 = price_table_form::NumberEdit();
  RadioButton1 = new QRadioButton(QStringLiteral("Aumento"));
  RadioButton2 = new QRadioButton(QStringLiteral("Riduzione"));
  RadioButton1->setChecked(true);
  Edit2_Arr = new QLineEdit;
  // Only shows the description of priceCode_; the code itself is changed through the button beside
  // it.
  Edit2_Arr->setReadOnly(true);
  SpeedButton2 = MakeToolButton(QStringLiteral("..."), QStringLiteral("Arrotondamento dei prezzi in Griglia"));
  BitBtn_Ricalc = MakePushButton(QStringLiteral("Ricalcola Prezzi"));
  auto* update = new QHBoxLayout(TabSheet1_Agg);
  update->addWidget(new QLabel(QStringLiteral("%")));
  update->addWidget(Edit2);
  update->addWidget(RadioButton1);
  update->addWidget(RadioButton2);
  update->addWidget(Edit2_Arr, 1);
  update->addWidget(SpeedButton2);
  update->addWidget(BitBtn_Ricalc);
  PageControl1->addTab(TabSheet1_Agg, QStringLiteral("Aggiorna"));

  TabSheet1 = new QWidget;
  Memo1 = new QPlainTextEdit;
  Memo1->setMaximumHeight(70);
  Edit_Sep = new QLineEdit;
  Edit_Sep->setMaximumWidth(40);
  BitBtn1 = MakeToolButton(QStringLiteral("Pulisci"));
  BitBtn2 = MakeToolButton(QStringLiteral("Incolla"));
  Label21 = new QLabel;
  Label21->setToolTip(QStringLiteral("Dimensione della ") + kTable + QStringLiteral(" che si vuole importare"));
  BitBtn_ImpPrz = MakePushButton(
      QStringLiteral("Importa solo Prezzi"),
      QStringLiteral("Importa e sostituisce solo i prezzi nella ") + kTable + QStringLiteral(" esistente"));
  BitBtn_ImpMis = MakePushButton(QStringLiteral("Importa e crea ") + kTable,
                                 QStringLiteral("Importa creando una nuova ") + kTable + QStringLiteral(" dei prezzi"));
  auto* import = new QHBoxLayout(TabSheet1);
  import->addWidget(Memo1, 1);
  auto* importSide = new QFormLayout;
  importSide->addRow(QStringLiteral("Separatore"), Edit_Sep);
  auto* memoButtons = new QHBoxLayout;
  memoButtons->addWidget(BitBtn1);
  memoButtons->addWidget(BitBtn2);
  memoButtons->addWidget(Label21);
  importSide->addRow(memoButtons);
  import->addLayout(importSide);
  auto* importButtons = new QVBoxLayout;
  importButtons->addWidget(BitBtn_ImpPrz);
  importButtons->addWidget(BitBtn_ImpMis);
  import->addLayout(importButtons);
  PageControl1->addTab(TabSheet1, QStringLiteral("Importa"));

  Panel1 = MakeGradientPanel(QStringLiteral("Panel1"));
  Button4_annulla = MakePushButton(QStringLiteral("Chiudi"));
  Button_si =
      MakePushButton(QStringLiteral("Seleziona"), QStringLiteral("Seleziona la ") + kTable + QStringLiteral(" N. ..."));
  Button_Azz = MakePushButton(QStringLiteral("Azzera"), QStringLiteral("Cancella tutti i prezzi in ") + kTable);
  Button_Mod = MakePushButton(QStringLiteral("Modifica"), QStringLiteral("Consente la modifica dei dati in ") + kTable);
  BitBtn3 = MakePushButton(QStringLiteral("Stampa"));
  Button_Sav = MakePushButton(QStringLiteral("Salva"), QStringLiteral("Salva la ") + kTable);
  Button_Copy = MakePushButton(QStringLiteral("Copia su"),
                               QStringLiteral("Copia la ") + kTable + QStringLiteral(" negli appunti"));
  Button_inc = MakePushButton(QStringLiteral("Incolla"),
                              QStringLiteral("Incolla la ") + kTable + QStringLiteral(" dagli appunti"));
  Button_Canc = MakePushButton(QStringLiteral("Canc.Tab."),
                               QStringLiteral("Cancella l’intera ") + kTable + QStringLiteral(" dall’archivio"));
  Button_IncCol =
      MakePushButton(QStringLiteral("Inc.Col."), QStringLiteral("Incolla nella colonna dalla cella attiva"));
  auto* bottom = new QHBoxLayout(Panel1);
  bottom->setContentsMargins(6, 6, 6, 6);
  for (QPushButton* b : {Button_Mod, Button_Azz, Button_IncCol, Button_Copy, Button_inc, Button_Canc, BitBtn3})
    bottom->addWidget(b);
  bottom->addStretch(1);
  for (QPushButton* b : {Button_Sav, Button_si, Button4_annulla}) bottom->addWidget(b);

  core::StackPanels(*this, {JvSg_TabPrz, lower, PageControl1, Panel1}, JvSg_TabPrz);

  connect(Button4_annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_si, &QPushButton::clicked, this, [this] { Button_siClick(); });
  connect(Button_Mod, &QPushButton::clicked, this, [this] { Button_ModClick(); });
  connect(Button_Sav, &QPushButton::clicked, this, [this] { Button_SavClick(); });
  connect(Button_Azz, &QPushButton::clicked, this, [this] { Button_AzzClick(); });
  connect(Button_Canc, &QPushButton::clicked, this, [this] { Button_CancClick(); });
  connect(BitBtn2_Qta, &QPushButton::clicked, this, [this] { BitBtn2_QtaClick(); });
  connect(BitBtn_CreaTab, &QPushButton::clicked, this, [this] { BitBtn_CreaTabClick(); });
  connect(BitBtn6_AggTab, &QPushButton::clicked, this, [this] { BitBtn6_AggTabClick(); });
  connect(BitBtn_Ricalc, &QPushButton::clicked, this, [this] { BitBtn_RicalcClick(); });
  connect(BitBtn_ImpPrz, &QPushButton::clicked, this, [this] { ImportClick(false); });
  connect(BitBtn_ImpMis, &QPushButton::clicked, this, [this] { ImportClick(true); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(Button_Copy, &QPushButton::clicked, this, [this] { Button_CopyClick(); });
  connect(Button_inc, &QPushButton::clicked, this, [this] { Button_incClick(); });
  // The two boxes sit on different pages but govern the same threshold row, so either one
  // refreshes the cell flags.
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { applyThresholdEditing(); });
  connect(CheckBox3, &QCheckBox::toggled, this, [this] { applyThresholdEditing(); });
  connect(BitBtn1, &QToolButton::clicked, Memo1, &QPlainTextEdit::clear);
  connect(BitBtn2, &QToolButton::clicked, this, [this] { Memo1->setPlainText(QGuiApplication::clipboard()->text()); });
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { refreshImportSize(); });
  connect(Edit_Sep, &QLineEdit::textChanged, this, [this] { refreshImportSize(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] {
    // The chosen code serves both the recalculation and the cells left by the cursor. It lasts as
    // long as this window, since Prepare starts again from the sale price format.
    priceCode_ = core::ChooseFormatCode(QStringLiteral("Arrotondamento dei prezzi in Griglia"), priceCode_);
    Edit2_Arr->setText(core::DescribeFormatCode(priceCode_));
  });
  connect(BitBtn5, &QToolButton::clicked, this, [this] { Edit1->setText(description_); });
  connect(Button_IncCol, &QPushButton::clicked, this, [this] { Button_IncColClick(); });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
  // The edit boxes take the shape of their format when the cursor leaves them.
  const std::pair<QLineEdit*, int (*)()> reformatted[] = {{Edit_daQ, PriceTableHeadingFormat},
                                                          {Edit_aQ, PriceTableHeadingFormat},
                                                          {Edit_incQ, [] { return kPriceTableStepFormat; }},
                                                          {Edit2, [] { return kPriceTableStepFormat; }}};
  // The lambda copies the pair, because the array is local and gone once the constructor returns.
  for (const auto& box : reformatted)
    connect(box.first, &QLineEdit::editingFinished, this,
            [box] { box.first->setText(core::ReformatNumberText(box.first->text(), box.second(), false)); });
  // The signal gives the new cell first and then the one left behind. Without a previous cell the
  // last two values are -1, which LeaveCell turns away.
  connect(JvSg_TabPrz, &QTableWidget::currentCellChanged, this, [this](int, int, int previousRow, int previousColumn) {
    LeaveCell(previousRow, previousColumn);
    JvSg_TabPrz->viewport()->update();  // the current cell's threshold and heading change colour
  });
  // Enter in an open cell editor commits it and moves on, as Enter on the grid does.
  connect(JvSg_TabPrz->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            // Qt sends this hint after Enter in an editor; Escape, Tab and loss of focus give
            // others and do not advance here. The connection is to the delegate installed above,
            // so a delegate set later would need its own.
            if (hint == QAbstractItemDelegate::SubmitModelCache) MoveToNextCell();
          });
  core::InvioPresses(*this, *Button_si);
}

// Unticking one box does not lock the thresholds while the other is still ticked.
bool TFormTabPrz::thresholdsEditable() const { return CheckBox2->isChecked() || CheckBox3->isChecked(); }

void TFormTabPrz::LeaveCell(int row, int column) {
  // Outside edit mode nothing is adjusted. The range test covers a missing previous cell and a
  // position that no longer exists after the grid has shrunk.
  if (!editMode_ || row < 0 || column < 0 || row >= JvSg_TabPrz->rowCount() || column >= JvSg_TabPrz->columnCount())
    return;
  PriceTable table = GridTable();
  LeavePriceTableCell(table, column, row, priceCode_);
  // Pairs are column first, so {0, 1} is the caption in column 0 of row 1. Only the cell left and
  // the two top captions are copied back, and only when their text differs; a change made
  // elsewhere in the table would not reach the grid.
  for (auto [c, r] : {std::pair{column, row}, {0, 0}, {0, 1}})
    if (r < table.rowCount() && c < table.columnCount() && table.cell(c, r) != TableCellText(*JvSg_TabPrz, r, c))
      SetTableCellText(*JvSg_TabPrz, r, c, table.cell(c, r));
}

void TFormTabPrz::MoveToNextCell() {
  int row = JvSg_TabPrz->currentRow(), column = JvSg_TabPrz->currentColumn();
  if (row < 0 || column < 0) return;
  constexpr int kFixedColumns = 1;
  // NextPriceTableCell moves column and row in place and returns false when the cursor should
  // stay. Setting the current cell raises currentCellChanged, so the old cell passes through
  // LeaveCell without a call here.
  if (NextPriceTableCell(GridTable(), kFixedColumns, column, row)) JvSg_TabPrz->setCurrentCell(row, column);
}

void TFormTabPrz::Button_IncColClick() {
  const int row = JvSg_TabPrz->currentRow(), column = JvSg_TabPrz->currentColumn();
  if (row < 0 || column < 0) return;
  PriceTable table = GridTable();
  // Pasting works on a copy of the whole table, which is then shown again, so row 0 and the
  // captions are rewritten along with the column.
  PasteIntoPriceTableColumn(table, QGuiApplication::clipboard()->text(), column, row);
  ShowTable(table);
}

bool TFormTabPrz::eventFilter(QObject* watched, QEvent* event) {
  if (watched == JvSg_TabPrz) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        MoveToNextCell();
        // Enter is consumed here, so it does not travel on to the dialog and its buttons.
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // Moving to a button or a box leaves the current cell unchanged and raises no
      // currentCellChanged, so the last cell typed is handled here. The event itself continues to
      // the grid.
      LeaveCell(JvSg_TabPrz->currentRow(), JvSg_TabPrz->currentColumn());
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormTabPrz::Prepare(const PriceTableEditorRequest& request) {
  const core::SystemDataState& sd = core::SystemData();
  mode_ = request.mode;
  description_ = request.articleDescription;
  priceCode_ = sd.SalePriceFormat;
  Edit2_Arr->setText(core::DescribeFormatCode(priceCode_));
  {
    // Both setMaximum and setValue can raise valueChanged, which would load a table before the
    // rest of the window is ready.
    const QSignalBlocker opening(SpinEdit1);  // the table is loaded below
    // A number chosen for an article is the one the article keeps: no larger than it can take.
    const bool chosen = mode_ == PriceTableMode::ChooseForArticle && !sd.SingleQtyPriceTablePerArticle;
    SpinEdit1->setMaximum(chosen ? kArticlePriceTableMaximum : kPriceTableMaximum);
    // The maximum is set first because the spin box clamps its value: a request for table 0
    // becomes 1, and one above the maximum becomes the maximum. The table loaded is the one in the
    // box, not necessarily the one requested.
    SpinEdit1->setValue(request.tableNumber);
  }
  Button_si->setVisible(mode_ == PriceTableMode::ChooseForArticle && !sd.SingleQtyPriceTablePerArticle);
  // With a single table per article the number cannot be changed by hand, but the hidden box still
  // holds it and names the file.
  Label1->setVisible(!sd.SingleQtyPriceTablePerArticle);
  SpinEdit1->setVisible(!sd.SingleQtyPriceTablePerArticle);
  BitBtn1_Carica->setEnabled(!sd.SingleQtyPriceTablePerArticle);
  QString caption = QStringLiteral("Tabella Prezzi x Quantità");
  if (core::IsFilled(request.articleDescription))
    caption += QStringLiteral(" dell'articolo : ") + request.articleDescription;
  setWindowTitle(caption);
  // Needs the number and description_ set above. The edit mode is applied afterwards, so the
  // window opens with the table shown and the grid locked.
  loadTable();
  applyEditMode(false);
  refreshImportSize();
}

void TFormTabPrz::loadTable() {
  PriceTable table;
  // The number is remembered as the last one used only when the load succeeds; the table is shown
  // either way.
  if (LoadPriceTable(PriceTableFileName(SpinEdit1->value()), description_, table))
    MastersServices().LastPriceTableNumber = SpinEdit1->value();
  ShowTable(table);
}

// isHidden is used because isVisible is also false before the window is shown. Loading replaces
// the grid and the boxes, so changed prices have to be saved before the number is changed.
void TFormTabPrz::SpinEdit1Change() {
  // The grid always shows the table of the number in the box, which "Salva" and "Canc.Tab." act on.
  if (BitBtn1_Carica->isEnabled() && SpinEdit1->isEnabled() && !SpinEdit1->isHidden()) loadTable();
}

void TFormTabPrz::ShowTable(const PriceTable& table) {
  // Shrinking the grid can move the current cell and so run LeaveCell halfway through. That does
  // no lasting harm to the new table, because every cell is written after both counts are set.
  JvSg_TabPrz->setColumnCount(table.columnCount());
  JvSg_TabPrz->setRowCount(table.rowCount());
  QList<int> figures;  // every column after the captions: quantities and prices
  for (int c = 1; c < table.columnCount(); ++c) figures << c;
  core::AlignAmountColumns(*JvSg_TabPrz, figures);
  for (int r = 0; r < table.rowCount(); ++r)
    for (int c = 0; c < table.columnCount(); ++c) SetTableCellText(*JvSg_TabPrz, r, c, table.cell(c, r));
  // Must follow the filling of the cells: flags belong to items, and cells without an item are
  // skipped.
  applyThresholdEditing();
  // The whole record is kept, including the fields without a box, so that GridTable can put them
  // back when the table is saved.
  otherRecordFields_ = table.record;
  Edit1->setText(table.record[kTableAnnotation]);
  Edit_daQ->setText(table.record[kTableQuantityFrom]);
  Edit_aQ->setText(table.record[kTableQuantityTo]);
  Edit_incQ->setText(table.record[kTableQuantityStep]);
  // The caption column is not counted: a table of 6 columns shows 5. The floor of 1 matches the
  // minimum of the box.
  SpinEdit2->setValue(std::max(table.columnCount() - 1, 1));
  sizeColumns();
}

PriceTable TFormTabPrz::GridTable() const {
  PriceTable table;
  // Starts from the record as last shown and then overwrites the four fields that have a box; in
  // the reverse order the typed values would be lost.
  table.record = otherRecordFields_;
  table.record[kTableAnnotation] = Edit1->text();
  table.record[kTableQuantityFrom] = Edit_daQ->text();
  table.record[kTableQuantityTo] = Edit_aQ->text();
  table.record[kTableQuantityStep] = Edit_incQ->text();
  // The table takes its size before the cells are set. PriceTable addresses a cell by column and
  // row, the grid by row and column.
  table.resize(JvSg_TabPrz->columnCount(), JvSg_TabPrz->rowCount());
  for (int r = 0; r < table.rowCount(); ++r)
    for (int c = 0; c < table.columnCount(); ++c) table.setCell(c, r, TableCellText(*JvSg_TabPrz, r, c));
  return table;
}

PriceTableEditorResult TFormTabPrz::Result() const {
  // The number is returned even when nothing was selected, so the caller has to look at selected
  // first.
  return {.selected = selected_, .tableNumber = SpinEdit1->value()};
}

void TFormTabPrz::applyEditMode(bool on) {
  editMode_ = on;
  // The triggers open or close the whole grid; the item flags set by applyThresholdEditing still
  // hold back the captions and thresholds.
  JvSg_TabPrz->setEditTriggers(on ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
  for (QWidget* w : std::initializer_list<QWidget*>{PageControl1, Button_Azz, Button_IncCol, Button_Copy, Button_inc,
                                                    Button_Sav, Button_Canc})
    w->setVisible(on);
  Edit1->setReadOnly(!on);
  BitBtn5->setVisible(on && core::SystemData().SingleQtyPriceTablePerArticle);
  Button_Mod->setVisible(!on);
  if (on) {
    PageControl1->setCurrentWidget(TabSheet1);
    // Makes room for the pages that have just appeared: a height of 300 grows to 460, while 600
    // stays as it is.
    resize(width(), std::max(height(), 460));
  }
}

void TFormTabPrz::Button_ModClick() { applyEditMode(true); }

void TFormTabPrz::Button_SavClick() {
  // A table not written keeps the window open with its prices: the error has said why.
  if (!SavePriceTable(PriceTableFileName(SpinEdit1->value()), GridTable())) return;
  // With a single table per article, saving ends the work. Otherwise the window stays open for
  // further tables. Either way selected_ is not set here.
  if (core::SystemData().SingleQtyPriceTablePerArticle) accept();
}

void TFormTabPrz::Button_siClick() {
  // Selecting also saves, even if "Modifica" was never pressed. A failed save leaves the window
  // open and the table unselected.
  if (!SavePriceTable(PriceTableFileName(SpinEdit1->value()), GridTable())) return;
  selected_ = true;
  accept();
}

void TFormTabPrz::Button_AzzClick() {
  if (!core::AskYesNo(QStringLiteral("Confermi la cancellazione di tutti i dati contenuti nella Tabella"),
                      core::DefaultButton::No))
    return;
  PriceTable table = GridTable();
  // Only the copy is cleared and shown; the file keeps its prices until the table is saved.
  ClearPriceTablePrices(table);
  ShowTable(table);
}

void TFormTabPrz::Button_CancClick() {
  if (!core::AskYesNo(QStringLiteral("Confermi la cancellazione della ") + kTable + QStringLiteral(" dall’archivio"),
                      core::DefaultButton::No))
    return;
  core::DeleteFileIfExists(PriceTableFileName(SpinEdit1->value()));
  // The window closes after the deletion, so the grid cannot be saved again under the removed
  // number. selected_ stays false.
  reject();
}

void TFormTabPrz::BitBtn2_QtaClick() {
  PriceTable table = GridTable();
  bool hadError = false;
  // The from, to and step values reach this call through the record, where GridTable has put the
  // texts of the three boxes.
  BuildQuantityPriceTable(table, hadError);
  ShowTable(table);
  // The result is shown first, so the user already sees the new grid when numeric errors are
  // reported.
  core::ReportNumericErrors(hadError, QString());
}

void TFormTabPrz::BitBtn_CreaTabClick() {
  PriceTable table = GridTable();
  // The flag separates the two buttons: true for "Crea", false for "Ridimensiona".
  SizeEmptyPriceTable(table, SpinEdit2->value(), true);
  ShowTable(table);
}

void TFormTabPrz::BitBtn6_AggTabClick() {
  PriceTable table = GridTable();
  SizeEmptyPriceTable(table, SpinEdit2->value(), false);
  ShowTable(table);
}

void TFormTabPrz::BitBtn_RicalcClick() {
  PriceTable table = GridTable();
  bool hadError = false;
  // The percentage is passed as typed, and a numeric problem comes back in hadError. The flag is
  // true for "Aumento", false for "Riduzione".
  RecalculatePriceTable(table, Edit2->text(), RadioButton1->isChecked(), priceCode_, hadError);
  ShowTable(table);
  core::ReportNumericErrors(hadError, QString());
}

void TFormTabPrz::ImportClick(bool createTable) {
  // With an empty memo the clipboard is taken, so copied text can be imported in one click.
  // Filling the memo also refreshes the size label through textChanged.
  if (Memo1->toPlainText().isEmpty()) Memo1->setPlainText(QGuiApplication::clipboard()->text());
  PriceTable table = GridTable();
  ImportPriceTableText(table, Memo1->toPlainText(), Edit_Sep->text(), createTable);
  ShowTable(table);
}

void TFormTabPrz::Button_CopyClick() {
  QString file;
  // The annotation, reduced by KeepNameChars, is proposed as the name. If file comes back blank
  // nothing is written; otherwise the grid is stored as it stands, including changes not yet saved
  // under its number.
  core::ChooseConfiguration(Button_Copy->text(), core::KeepNameChars(Edit1->text()),
                            core::WorkingFolders().DocumentsFolder.path(), price_table_form::kNamedTableKey, QString(),
                            QString(), QString(), {.storeMode = true}, file);
  if (core::IsFilled(file)) SavePriceTable(file, GridTable());
}

void TFormTabPrz::Button_incClick() {
  QString file;
  core::ChooseConfiguration(Button_inc->text(), QString(), core::WorkingFolders().DocumentsFolder.path(),
                            price_table_form::kNamedTableKey, QString(), QString(), QString(), {}, file);
  if (core::IsBlank(file)) return;
  PriceTable table;
  // The copy is only shown: the number in the box does not change, and "Salva" then writes the
  // loaded prices under that number.
  LoadPriceTable(file, description_, table);
  ShowTable(table);
}

// The headings and, unless a "Consenti la modifica" box is ticked, the thresholds stay fixed.
void TFormTabPrz::applyThresholdEditing() {
  const bool thresholds = thresholdsEditable();
  for (int r = 0; r < JvSg_TabPrz->rowCount(); ++r)
    for (int c = 0; c < JvSg_TabPrz->columnCount(); ++c) {
      QTableWidgetItem* item = JvSg_TabPrz->item(r, c);
      if (item == nullptr) continue;
      const bool editable = c > 0 && (r > 0 || thresholds);
      // Only the editable bit changes, so the item keeps its other flags. A cell in row 3, column
      // 0 is never editable; one in row 0, column 2 is while a box is ticked; one in row 3, column
      // 2 always carries the flag.
      item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    }
}

void TFormTabPrz::BitBtn3Click() {
  // Prints from the grid's model rather than the file, so prices not yet saved appear on the
  // report.
  documents::PrintGridAsReport(*JvSg_TabPrz->model(),
                               {43, core::FormatPrintDateTag() + windowTitle(), 0, JvSg_TabPrz->rowCount() - 1});
}

void TFormTabPrz::refreshImportSize() {
  // Uses the same text and separator that ImportClick passes on, so the label describes what would
  // be imported.
  Label21->setText(PriceTableImportSize(Memo1->toPlainText(), Edit_Sep->text()));
}

void TFormTabPrz::sizeColumns() {
  const int columns = std::max(JvSg_TabPrz->columnCount(), 1);
  // One pixel per column and two more are set aside before the division. With 800 pixels, 6
  // columns get (800 - 6 - 2) / 6 = 132 each; 20 columns would get 38 and are raised to 60, wider
  // together than the view. At least one column is assumed, which avoids dividing by zero.
  const int w = std::max((JvSg_TabPrz->viewport()->width() - columns - 2) / columns, 60);
  for (int c = 0; c < columns; ++c) JvSg_TabPrz->setColumnWidth(c, w);
}

void TFormTabPrz::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  sizeColumns();
}

void TFormTabPrz::showEvent(QShowEvent* event) {
  ApplyShownWindowColours(*this, {Panel1});
  QDialog::showEvent(event);
  // Repeated on showing, when the viewport may have a different width from the one ShowTable used
  // before the window was laid out.
  sizeColumns();
}

void InstallPriceTableForm() {
  // The static object outlives the call, as the installed pointer requires; it holds no table,
  // because run creates a new form each time.
  static price_table_form::PriceTableFormEditor editor;  // the window, installed once for the run
  InstallPriceTableEditor(&editor);
}

}  // namespace masters
