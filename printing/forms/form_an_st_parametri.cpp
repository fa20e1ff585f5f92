// The text print parameters dialog: the kept values into the controls, back on "OK".
#include "printing/forms/form_an_st_parametri.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>

#include "core/forms/invio_button.h"
#include "core/forms/window_colours_form.h"
#include "printing/forms/form_anteprima_st3.h"
#include "printing/table_print_run.h"
#include "printing/text_preview.h"

namespace printing {

namespace {

// The width, size and spacing edits have no bounds of their own: the clamps read them.
QSpinBox* UnboundedSpin(int value) {
  auto* spin = new QSpinBox;
  spin->setRange(INT_MIN / 2, INT_MAX / 2);
  spin->setValue(value);
  return spin;
}

// The title comes from the grid's first row, not from its header data. Control characters such as
// line breaks turn into spaces so that the title fits one list row, and a blank title for column 3
// gives "Colonna 3".
QString ParameterColumnCaption(const QAbstractItemModel& grid, int column) {
  QString title = grid.index(0, column).data().toString();
  for (QChar& c : title)
    if (c.category() == QChar::Other_Control) c = u' ';
  title = title.trimmed();
  return title.isEmpty() ? QStringLiteral("Colonna ") + QString::number(column) : title;
}

}  // namespace

// Fills the controls from one copy of the stored parameters; the edited values go back only
// through Finish. In mask, letter c stands for grid column c, 'S' for printed.
TFormAnStParametri::TFormAnStParametri(const QAbstractItemModel& grid, int firstCol, int lastCol, bool showModeChoice,
                                       const QString& mask, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("FormAnStParametri"));
  setWindowTitle(QStringLiteral("Parametri di Stampa"));
  // Clamped before the copy is taken, so the controls start from values already within bounds.
  ClampStoredPrintParameters();
  const TextReportParameters p = StoredTextParameters();

  auto* values = new QGridLayout;
  SpinEdit1 = UnboundedSpin(p.PrintSheetWidthPortrait);
  SpinEdit4 = UnboundedSpin(p.PrintSheetWidthLandscape);
  SpinEdit2 = UnboundedSpin(p.ListPrintFontSize);
  SpinEdit3 = UnboundedSpin(p.PrintLineSpacing);
  values->addWidget(new QLabel(QStringLiteral("Larghezza foglio mm")), 0, 0);
  // One place for both widths: the one of the current orientation shows.
  values->addWidget(SpinEdit1, 0, 1);
  values->addWidget(SpinEdit4, 0, 1);
  values->addWidget(new QLabel(QStringLiteral("Dimensione carattere")), 1, 0);
  values->addWidget(SpinEdit2, 1, 1);
  values->addWidget(new QLabel(QStringLiteral("Interlinea")), 2, 0);
  values->addWidget(SpinEdit3, 2, 1);
  BitBtn4 = new QPushButton;
  values->addWidget(BitBtn4, 3, 0, 1, 2);
  BitBtn3 = new QPushButton(QStringLiteral("Imposta stampante"));
  values->addWidget(BitBtn3, 4, 0, 1, 2);

  CheckBox1 = new QCheckBox(QStringLiteral("Riga separatrice orizzontale"));
  CheckBox1->setChecked(p.PrintHorizontalRule);
  CheckBox4 = new QCheckBox(QStringLiteral("Riga separatrice verticale"));
  CheckBox4->setChecked(p.PrintVerticalRule);
  CheckBox5 = new QCheckBox(QStringLiteral("Stampare i dati su più righe"));
  CheckBox5->setChecked(p.PrintRowsOnSeveralLines);
  CheckBox2 = new QCheckBox(QStringLiteral("Dividere i dati lunghi su più righe"));
  // No flag of its own is stored for this box: a count above 0 means ticked, and Finish writes 0
  // when it is not.
  CheckBox2->setChecked(p.PrintExtraLines > 0);
  SpinEdit5 = new QSpinBox;
  SpinEdit5->setRange(0, 99);
  SpinEdit5->setValue(p.PrintExtraLines);
  LabelRighe = new QLabel(QStringLiteral("Righe aggiuntive"));
  CheckBox3 = new QCheckBox(QStringLiteral("Troncare le parole"));
  CheckBox3->setChecked(p.PrintCutWords);
  GroupSplit = new QGroupBox;
  auto* split = new QGridLayout(GroupSplit);
  split->addWidget(CheckBox2, 0, 0, 1, 2);
  split->addWidget(LabelRighe, 1, 0);
  split->addWidget(SpinEdit5, 1, 1);
  split->addWidget(CheckBox3, 2, 0, 1, 2);

  RadioGroup_TpSt = new QGroupBox(QStringLiteral(" Prossima stampa "));
  RadioGroup_TpSt->setToolTip(QStringLiteral("Indica il tipo di stampa che si vuole ottenere"));
  RadioText = new QRadioButton(QStringLiteral("Testo -> Word"));
  RadioTable = new QRadioButton(QStringLiteral("Tabellare"));
  auto* modes = new QHBoxLayout(RadioGroup_TpSt);
  modes->addWidget(RadioText);
  modes->addWidget(RadioTable);
  (ReportMode().TabularPrint ? RadioTable : RadioText)->setChecked(true);
  // Hidden, the group still holds the current mode in its radio buttons, so Finish writes the same
  // mode back.
  RadioGroup_TpSt->setVisible(showModeChoice);

  auto* left = new QVBoxLayout;
  left->addLayout(values);
  left->addWidget(CheckBox1);
  left->addWidget(CheckBox4);
  left->addWidget(CheckBox5);
  left->addWidget(GroupSplit);
  left->addWidget(RadioGroup_TpSt);
  left->addStretch();

  CheckListBox1 = new QListWidget;
  // Row i of the list is column i of the grid. Finish relies on this when it builds the mask by
  // row, so the rows must not be sorted or filtered.
  for (int c = 0; c < grid.columnCount(); ++c) {
    auto* item = new QListWidgetItem(ParameterColumnCaption(grid, c), CheckListBox1);
    // The mask decides for the columns it reaches, the range for the rest. With mask "SN",
    // firstCol 1, lastCol 2 and four columns: column 0 is ticked and 1 is not (mask), 2 is ticked
    // and 3 is not (range).
    const bool ticked = c < mask.size() ? mask[c] == u'S' : firstCol <= c && c <= lastCol;
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
  Button1 = new QPushButton(QStringLiteral("Seleziona tutti"));
  Button1->setToolTip(QStringLiteral("Seleziona tutti i Dati da stampare"));
  Button2 = new QPushButton(QStringLiteral("Deseleziona tutti"));
  Button2->setToolTip(QStringLiteral("Deseleziona tutti i Dati da stampare"));
  auto* columnButtons = new QHBoxLayout;
  columnButtons->addWidget(Button1);
  columnButtons->addWidget(Button2);
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral(" Scegliere i dati da stampare : ")));
  right->addWidget(CheckListBox1);
  right->addLayout(columnButtons);

  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addLayout(right, 1);

  BitBtn1 = new QPushButton(QStringLiteral("OK"));
  BitBtn_Chiudi = new QPushButton(QStringLiteral("Annulla"));
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("Panel1"));
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->addStretch();
  barLayout->addWidget(BitBtn1);
  barLayout->addWidget(BitBtn_Chiudi);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(bar);
  const core::ShownWindowColours colours = core::CurrentWindowColours();
  core::PaintBackground(*this, colours.window);
  core::PaintBackground(*bar, colours.panel);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormAnStParametri::BitBtn1Click);
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormAnStParametri::BitBtn3Click);
  // The sheet button opens the printer set-up too, as the orientation it shows is chosen there.
  connect(BitBtn4, &QPushButton::clicked, this, &TFormAnStParametri::BitBtn3Click);
  connect(Button1, &QPushButton::clicked, this, &TFormAnStParametri::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFormAnStParametri::Button2Click);
  connect(CheckBox2, &QCheckBox::clicked, this, &TFormAnStParametri::UpdatePrintParameterControls);
  connect(CheckBox5, &QCheckBox::clicked, this, &TFormAnStParametri::UpdatePrintParameterControls);
  // clicked is emitted for the user's press and not for setChecked, so ticking the current mode in
  // code cannot close the dialog.
  connect(RadioText, &QRadioButton::clicked, this, [this] { ModeChosen(0); });
  connect(RadioTable, &QRadioButton::clicked, this, [this] { ModeChosen(1); });
  // Needs every control above to exist, as it sets texts and visibility across both the sheet and
  // the split groups.
  UpdatePrintParameterControls();
  core::InvioPresses(*this, *BitBtn1);
}

// Brings the controls in line with the state: the orientation is read from the stored parameters,
// where BitBtn3Click puts it at once, the rest from the check boxes. Both width edits keep their
// values, whichever one shows.
void TFormAnStParametri::UpdatePrintParameterControls() {
  const bool landscape = StoredTextParameters().PrintLandscape;
  SpinEdit1->setVisible(!landscape);
  SpinEdit4->setVisible(landscape);
  // Ticking the split with 0 lines would be stored as 0 and read back as unticked, so it starts
  // from 1.
  if (CheckBox2->isChecked() && SpinEdit5->value() <= 0) SpinEdit5->setValue(1);
  LabelRighe->setVisible(CheckBox2->isChecked());
  SpinEdit5->setVisible(CheckBox2->isChecked());
  CheckBox3->setVisible(CheckBox2->isChecked());
  BitBtn4->setText(landscape ? QStringLiteral("Foglio Orizzontale") : QStringLiteral("Foglio Verticale"));
  // Only hidden, not reset: Finish still stores the split settings, and they show again when the
  // box is unticked.
  GroupSplit->setVisible(!CheckBox5->isChecked());
}

// Finish looks at this flag, not at the dialog's result code.
void TFormAnStParametri::BitBtn1Click() {
  confirmed_ = true;
  accept();
}

// The copy comes from the store, not from the controls, so widths and sizes typed but not yet
// confirmed are not saved along with the orientation. They stay in the edits until "OK".
void TFormAnStParametri::BitBtn3Click() {
  TextReportParameters p = StoredTextParameters();
  p.PrintLandscape = RunPrinterSetup();
  StoreTextParameters(p);
  UpdatePrintParameterControls();
}

void TFormAnStParametri::Button1Click() {
  for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->item(i)->setCheckState(Qt::Checked);
}

void TFormAnStParametri::Button2Click() {
  for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
}

void TFormAnStParametri::ModeChosen(int index) {
  const bool wasTable = ReportMode().TabularPrint;
  // A press on the mode already in force changes nothing. With TabularPrint false, index 1 goes on
  // to reject, and Finish then stores true from the radio button while it returns false.
  if ((index == 1) == wasTable) return;
  // The other mode closes the dialog at once, as "Annulla" does.
  reject();
}

// To be called once exec has returned and while the form still exists, as it reads the controls.
// When not confirmed, mask keeps the caller's value.
bool TFormAnStParametri::Finish(QString& mask) {
  ReportMode().TabularPrint = RadioTable->isChecked();
  if (!confirmed_) return false;
  TextReportParameters p = StoredTextParameters();
  p.PrintSheetWidthPortrait = SpinEdit1->value();
  p.PrintSheetWidthLandscape = SpinEdit4->value();
  p.ListPrintFontSize = SpinEdit2->value();
  p.PrintLineSpacing = SpinEdit3->value();
  // PrintExtraLines alone records whether long data is split, so an unticked box must become 0
  // here, whatever number the hidden edit still holds.
  if (!CheckBox2->isChecked()) SpinEdit5->setValue(0);
  p.PrintExtraLines = SpinEdit5->value();
  p.PrintHorizontalRule = CheckBox1->isChecked();
  p.PrintCutWords = CheckBox3->isChecked();
  p.PrintVerticalRule = CheckBox4->isChecked();
  p.PrintRowsOnSeveralLines = CheckBox5->isChecked();
  StoreTextParameters(p);
  // The edits accept almost any number, so the bounds are applied again to what was just stored.
  ClampStoredPrintParameters();
  // Built anew with one letter for each column, whatever length it had before: three columns with
  // the middle one unticked give "SNS".
  mask.clear();
  for (int i = 0; i < CheckListBox1->count(); ++i)
    mask += CheckListBox1->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  return true;
}

void InstallPrintParametersForm() {
  InstallPrintParametersDialog(
      [](const QAbstractItemModel& grid, int firstCol, int lastCol, bool showModeChoice, QString& mask) {
        // A new form for each call, so its controls start from the values stored at that moment.
        TFormAnStParametri form(grid, firstCol, lastCol, showModeChoice, mask);
        form.exec();
        return form.Finish(mask);
      });
  InstallPrinterSetupDialog([] { return RunTextPrinterSetup(nullptr); });
}

}  // namespace printing
