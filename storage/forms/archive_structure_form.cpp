// The archive structure editor.
#include "storage/forms/archive_structure_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/program_log.h"
#include "storage/archive_names.h"
#include "storage/archive_schema.h"

namespace storage {

// Edits the field list of an archive, one operation per dialog: resize, delete, add, move or just
// choose a field. A row reached by click, arrow key or number box ends up in the panel, and
// ConfirmStructureChange turns the panel into a StructureChange or, for Choose, into the chosen
// name and number. GridRowClick and FieldNumberChanged drive each other through widget signals, so
// selecting_ and mousePressed_ keep one user action from being handled twice. The move
// alternation, taken defaults and results live in StructureEditor(), outside the form.
// FillStructureGrid must run once all widgets exist, and again after each change when the dialog
// stays open.
TFormArchst::TFormArchst(PArchivio archive, StructureOperation operation, QWidget* parent)
    : QDialog(parent), archive_(archive), operation_(operation) {
  const StructureEditorTexts texts = StructureEditorTextsOf(operation);
  const QString title = GetArchiveDisplayName(archive);
  setWindowTitle((operation == StructureOperation::Choose ? QStringLiteral("Scelta Campo Archivio ")
                                                          : QStringLiteral("Modifica Struttura Archivio ")) +
                 title);
  auto* main = new QHBoxLayout(this);
  auto* panel = new QVBoxLayout;
  main->addLayout(panel, 0);
  Label1 = new QLabel(texts.title, this);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  panel->addWidget(Label1);
  auto* grid = new QGridLayout;
  Label2 = new QLabel(texts.firstLabel, this);
  SpinEdit1 = new QSpinBox(this);
  // A provisional range: FillStructureGrid narrows it to the rows really shown.
  SpinEdit1->setRange(0, kMaxFields + 1);
  Label3 = new QLabel(this);
  Label4 = new QLabel(texts.secondLabel, this);
  if (operation == StructureOperation::Move) Label4->setStyleSheet(QStringLiteral("color: blue"));
  SpinEdit2 = new QSpinBox(this);
  // This range suits a field length. For Move the same box holds a destination row, and
  // FillStructureGrid replaces the range with 1 to the number of fields.
  SpinEdit2->setRange(1, kLongestField);
  Label5 = new QLabel(texts.hint, this);
  Label6 = new QLabel(QStringLiteral("Nome campo"), this);
  Edit1 = new QLineEdit(this);
  grid->addWidget(Label2, 0, 0);
  grid->addWidget(SpinEdit1, 0, 1);
  grid->addWidget(Label3, 0, 2);
  grid->addWidget(Label4, 1, 0);
  grid->addWidget(SpinEdit2, 1, 1);
  grid->addWidget(Label5, 1, 2);
  grid->addWidget(Label6, 2, 0);
  grid->addWidget(Edit1, 2, 1, 1, 2);
  grid->setColumnStretch(2, 1);
  panel->addLayout(grid);
  Label8 = new QLabel(this);
  panel->addWidget(Label8);
  Label8->installEventFilter(this);
  GroupBox3 = new QGroupBox(QStringLiteral(" Campi gestiti dal programma non ancora definiti "), this);
  auto* box = new QHBoxLayout(GroupBox3);
  ComboBox3 = new QComboBox(GroupBox3);
  JvXPButton1 = new QPushButton(QStringLiteral("<<"), GroupBox3);
  JvXPButton1->setToolTip(QStringLiteral("Riporta la lunghezza e il nome del campo predefinito"));
  box->addWidget(ComboBox3, 1);
  box->addWidget(JvXPButton1);
  panel->addWidget(GroupBox3);
  CheckBox1 = new QCheckBox(QStringLiteral("Modifica in successione dell'archivio"), this);
  panel->addWidget(CheckBox1);
  Label_h1 = new QLabel(this);
  Label_h2 = new QLabel(this);
  Label_h3 = new QLabel(this);
  for (QLabel* l : {Label_h1, Label_h2, Label_h3}) {
    l->setStyleSheet(QStringLiteral("color: #b00000"));
    panel->addWidget(l);
  }
  panel->addStretch();
  Label7 = new QLabel(this);
  Label9 = new QLabel(QStringLiteral("Archivio ") + title, this);
  panel->addWidget(Label7);
  panel->addWidget(Label9);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(texts.okCaption, this);
  BitBtn2 = new QPushButton(QStringLiteral("Chiudi"), this);
  BitBtn3 = new QPushButton(QStringLiteral("Help"), this);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn3);
  panel->addLayout(buttons);

  StringGrid1 = core::NewGrid({.titles = {QStringLiteral("N."), QStringLiteral("Nome campo"), QStringLiteral("Lung")},
                               .styled = true,
                               .selection = core::GridSelection::OneRow},
                              this);
  StringGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  StringGrid1->setColumnHidden(2, operation == StructureOperation::Choose);
  main->addWidget(StringGrid1, 1);

  const bool choose = operation == StructureOperation::Choose;
  // Controls an operation does not need are hidden, not left out, so the other methods can read
  // and write them without checking that they exist.
  Label4->setVisible(!choose);
  SpinEdit2->setVisible(!choose);
  CheckBox1->setVisible(!choose);
  Label5->setVisible(operation != StructureOperation::Delete && !choose);
  Label6->setVisible(texts.nameEntry);
  Edit1->setVisible(texts.nameEntry);
  Label8->setVisible(operation == StructureOperation::Length || operation == StructureOperation::Add);

  connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int row, int) { GridRowClick(row + 1); });
  // A row reached with the arrow keys is a row chosen as a click chooses it, so that the change
  // applies to the field the grid shows.
  StringGrid1->viewport()->installEventFilter(this);
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
    if (!selecting_ && !mousePressed_ && row >= 0 && row != previousRow) GridRowClick(row + 1);
  });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
    if (operation_ == StructureOperation::Choose) ConfirmStructureChange();
  });
  // A number typed or stepped in "Campo" ("Posizione", "Pos. Iniziale") chooses that row with all
  // it shows, as a click on it does, so that the change applies to the field the panel names.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int v) { FieldNumberChanged(v); });
  // Only in a move is SpinEdit2 a row number, so only then does Label5 name the field at that row;
  // otherwise Label5 keeps the hint text.
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this](int v) {
    if (operation_ == StructureOperation::Move) Label5->setText(nameAt(v));
  });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { TakePredefinedField(); });
  // Clearing and filling the list also changes its current text. comboFilled_ is false meanwhile,
  // so only a later change of entry overwrites the length and name in the panel.
  connect(ComboBox3, &QComboBox::currentTextChanged, this, [this] {
    if (comboFilled_) TakePredefinedField();
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { ConfirmStructureChange(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  const QString page = StructureEditorHelpPage(operation, archive->TipoArc7);
  connect(BitBtn3, &QPushButton::clicked, this, [page] {
    if (!page.isEmpty()) core::ShowHelpPage(page);
  });
  resize(820, 520);
  FillStructureGrid();
  core::InvioPressesNothing(*this);
}

// Rebuilds the grid, number ranges and list of missing predefined fields from the archive as it is
// now. It ends in exactly one GridRowClick, which matters in a move because every such call flips
// moveAlternation.
void TFormArchst::FillStructureGrid() {
  const bool add = operation_ == StructureOperation::Add;
  selecting_ = true;  // the rows change under the current cell; the selection below is the one click
  comboFilled_ = false;
  ComboBox3->clear();
  if (add) {
    LoadDefaultFieldNames(archive_);
    ComboBox3->addItems(MissingPredefinedFieldNames(archive_));
  }
  GroupBox3->setVisible(add && ComboBox3->count() > 0);
  comboFilled_ = true;
  const int n = archive_->Arita;
  // Add gets one blank row past the last field, standing for a new field at the end: with 12
  // fields the grid has 13 rows, and row 13 is the one selected at the start.
  StringGrid1->setRowCount(n + (add ? 1 : 0));
  // Only the rows the grid shows can be chosen: a number past them would change a field the panel
  // does not name.
  SpinEdit1->setRange(1, StringGrid1->rowCount());
  if (operation_ == StructureOperation::Move) SpinEdit2->setRange(1, n);
  for (int i = 1; i <= n; ++i) {
    // Fields are numbered from 1 and grid rows from 0, so field i sits in row i - 1.
    const INF_CAMPI& f = archive_->DatiCampi[i];
    StringGrid1->setItem(i - 1, 0, new QTableWidgetItem(QString::number(i)));
    StringGrid1->setItem(i - 1, 1, new QTableWidgetItem(f.NomeCampo));
    StringGrid1->setItem(i - 1, 2, new QTableWidgetItem(QString::number(f.LunghCampo)));
  }
  if (add) {
    StringGrid1->setItem(n, 0, new QTableWidgetItem(QString::number(n + 1)));
    StringGrid1->setItem(n, 1, new QTableWidgetItem(QString()));
    StringGrid1->setItem(n, 2, new QTableWidgetItem(QString()));
    Label8->setText(QStringLiteral("(Max 240 campi)"));
  } else {
    Label8->setText(TotalLengthText(archive_));
  }
  StringGrid1->resizeColumnToContents(0);
  StringGrid1->resizeColumnToContents(2);
  const int row = add ? n + 1 : 1;
  StringGrid1->selectRow(row - 1);
  selecting_ = false;
  GridRowClick(row);
}

// Selects a zero-based row without the selection counting as a move by keys. The rollback restores
// the earlier value instead of writing false, because this can run inside FillStructureGrid, which
// needs selecting_ to stay true until its own selection is done.
void TFormArchst::selectGridRow(int row) {
  const QScopedValueRollback<bool> selecting(selecting_, true);
  StringGrid1->selectRow(row);
}

// The second argument is true only when a new field would take the place of an existing one: with
// 12 fields, row 5 gives true and the blank row 13 gives false. The result must hold at least
// three lines.
void TFormArchst::setWarnings(int row) {
  const QStringList lines =
      StructureWarningLines(operation_, operation_ == StructureOperation::Add && row <= archive_->Arita);
  Label_h1->setText(lines[0]);
  Label_h2->setText(lines[1]);
  Label_h3->setText(lines[2]);
}

QString TFormArchst::nameAt(int row) const {
  const QTableWidgetItem* item = row >= 1 ? StringGrid1->item(row - 1, 1) : nullptr;
  return item != nullptr ? item->text() : QString();
}

void TFormArchst::FieldNumberChanged(int row) {
  if (row < 1 || row > StringGrid1->rowCount()) return;
  selectGridRow(row - 1);
  Label3->setText(nameAt(row));
  // The check against Arita keeps the index within the defined fields, since the grid's row count
  // alone does not promise a field behind each row.
  if ((operation_ == StructureOperation::Length || operation_ == StructureOperation::Delete) && row <= archive_->Arita)
    SpinEdit2->setValue(archive_->DatiCampi[row].LunghCampo);
  if (operation_ != StructureOperation::Move) setWarnings(row);
}

// Takes a row number from 1, as the fields are counted. Setting SpinEdit1 calls FieldNumberChanged
// only if the number differs, so the label and length are also set here; otherwise a refill that
// lands on the same number would leave old values in the panel.
void TFormArchst::GridRowClick(int row) {
  if (row < 1) return;
  StructureEditorState& s = StructureEditor();
  if (operation_ != StructureOperation::Move) {
    SpinEdit1->setValue(row);
    Label3->setText(nameAt(row));
    if (operation_ == StructureOperation::Length || operation_ == StructureOperation::Delete)
      SpinEdit2->setValue(archive_->DatiCampi[row].LunghCampo);
  } else if (!s.moveAlternation) {
    SpinEdit2->setValue(row);
    Label5->setText(nameAt(row));
  } else {
    SpinEdit1->setValue(row);
    Label3->setText(nameAt(row));
  }
  if (operation_ == StructureOperation::Move) s.moveAlternation = !s.moveAlternation;
  setWarnings(row);
}

void TFormArchst::TakePredefinedField() {
  const int length = TakePredefinedFieldDefaults(archive_, ComboBox3->currentText());
  // A length of zero or less leaves the number in SpinEdit2 alone, while the name is copied in
  // either case.
  if (length > 0) SpinEdit2->setValue(length);
  Edit1->setText(ComboBox3->currentText());
}

void TFormArchst::ConfirmStructureChange() {
  StructureEditorState& s = StructureEditor();
  if (operation_ == StructureOperation::Delete &&
      !core::AskTranslatedYesNo(QStringLiteral("Confermi cancellazione campo"), core::DefaultButton::No))
    return;
  if (operation_ == StructureOperation::Choose) {
    const int row = StringGrid1->currentRow();
    // With no current row the shared state keeps what it held before.
    if (row >= 0) {
      s.ChosenFieldNumberText = StringGrid1->item(row, 0)->text();
      s.ChosenFieldName = StringGrid1->item(row, 1)->text();
    }
  } else {
    Label7->setText(QStringLiteral("* * *   A t t e n d e r e   * * *"));
    setEnabled(false);
    // The change runs in this same call, so no paint event would be handled before it ends;
    // repaint draws the waiting text at once.
    repaint();
    // The meaning of value follows the operation: a destination row in a move, a length otherwise.
    // Moving field 3 to position 7 gives field = 3 and value = 7.
    StructureChange change{
        .operation = operation_, .field = SpinEdit1->value(), .value = SpinEdit2->value(), .name = Edit1->text()};
    if (s.defaultsTaken) {
      change.kind = s.takenKind;
      change.rounding = s.takenRounding;
    }
    if (ApplyStructureChange(archive_, change)) s.changed = true;
    // Cleared after an addition so that the next field added in succession does not inherit this
    // one's kind and rounding.
    if (operation_ == StructureOperation::Add) s.defaultsTaken = false;
    Label7->clear();
    setEnabled(true);
  }
  // Logged before the grid is refilled, because the refill rewrites Label3 and the entry would
  // name another field.
  core::AddModuleLog(1, Label1->text() + QStringLiteral(" \"") + Label3->text() + u'"', 23);
  if (CheckBox1->isChecked() && operation_ != StructureOperation::Choose)
    FillStructureGrid();
  else
    accept();
}

// The number is cast to StructureOperation without a check, so the caller must pass one of its
// values. Results are left in StructureEditor(), which outlives the form.
void ShowArchiveStructureForm(PArchivio archive, int operation) {
  TFormArchst form(archive, StructureOperation(operation));
  form.exec();
}

bool TFormArchst::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees a press before the grid does, so mousePressed_ is already set when the current
  // cell changes. That change is then skipped and cellClicked handles the row; handling both would
  // flip moveAlternation twice in a move. The events are passed on, as the grid still needs them.
  if (watched == StringGrid1->viewport()) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
      mousePressed_ = true;
    else if (event->type() == QEvent::MouseButtonRelease)
      mousePressed_ = false;
    return QDialog::eventFilter(watched, event);
  }
  // A double click swaps the total length for its breakdown by classes. The text check leaves out
  // the field limit that Add shows in the same label.
  if (watched == Label8 && event->type() == QEvent::MouseButtonDblClick &&
      Label8->text().startsWith(QStringLiteral("Lunghezza totale"))) {
    Label8->setText(TotalLengthClassesText(archive_));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace storage
