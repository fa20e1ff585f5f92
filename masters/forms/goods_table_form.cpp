// The destinations and payments window.
#include "masters/forms/goods_table_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/deadline_code_hook.h"
#include "core/grid_utilities.h"
#include "core/value_tables.h"
#include "masters/forms/table_form_widgets.h"

namespace masters {

namespace goods_table_form {

// Each run uses its own window. The rows and the save function are set before exec, and the answer
// is collected once the window has closed.
class GoodsTableFormDialog : public GoodsTableDialog {
 public:
  GoodsTableAnswer run(const GoodsTableRequest& request) override {
    TFormTab_D_M form;
    form.Prepare(request);
    form.SetSave(request.save);
    form.exec();
    return form.GoodsAnswer();
  }
};

}  // namespace goods_table_form

TFormTab_D_M::TFormTab_D_M(QWidget* parent) : TFormTabGlo(parent) {
  setObjectName(QStringLiteral("FormTab_D_M"));
  RadioGroup1 = new QGroupBox;
  RadioButtons = new QButtonGroup(this);
  auto* radios = new QHBoxLayout(RadioGroup1);
  radios->setContentsMargins(4, 2, 4, 2);
  for (const QString& word : PaymentFilterWords()) {
    auto* b = new QRadioButton(word);
    RadioButtons->addButton(b);
    radios->addWidget(b);
  }
  Button_Scad = MakeToolButton(QStringLiteral("Scadenze"),
                               QStringLiteral("Consente di aprire la finestra per la creazione del Codice Scadenze"));
  Button_MdPag = MakeToolButton(QStringLiteral("Pag. FE"),
                                QStringLiteral("Sceglie la modalità di pagamento della fattura elettronica"));
  CheckBox_Col = new QCheckBox(QStringLiteral("Col"));
  // CheckBox2 comes from the base window. Here it is fixed as checked and kept out of sight, so
  // the user cannot change it.
  CheckBox2->setChecked(true);
  CheckBox2->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup1, Button_Scad, Button_MdPag, CheckBox_Col})
    extraTools->addWidget(w);
  extraTools->addStretch(1);
  // A click on a filter word copies it into Edit_Cerca, replacing whatever was typed there.
  connect(RadioButtons, &QButtonGroup::buttonClicked, this,
          [this](QAbstractButton* b) { Edit_Cerca->setText(b->text()); });
  connect(Button_Scad, &QToolButton::clicked, this, [this] { Button_ScadClick(); });
  connect(Button_MdPag, &QToolButton::clicked, this, [this] { Button_MdPagClick(); });
}

void TFormTab_D_M::Prepare(const GoodsTableRequest& request) {
  // The kind is stored first because applyMode uses it to decide which payment tools to show.
  kind_ = request.kind;
  QStringList titles = GoodsTableTitles(request.kind);
  titles << QStringLiteral("Commento");
  // Only the file name without folder and last extension is passed on: "dati/pag.2.dat" gives
  // "pag.2".
  TFormTabGlo::Prepare(request.caption, titles, request.rows, QFileInfo(request.path).completeBaseName(), false);
  CheckBox1->hide();
}

GoodsTableAnswer TFormTab_D_M::GoodsAnswer() const {
  const LookupTableAnswer a = Answer();
  // The fields are matched by position, so this order must follow the declaration of
  // GoodsTableAnswer.
  return {a.confirmed, a.editMode, a.rows, a.currentRow, a.saved};
}

// The base class runs first, so that the settings below have the last word. Payments show the
// filter words while viewing and the two code buttons while editing; CheckBox_Col appears in edit
// mode for every kind.
void TFormTab_D_M::applyMode() {
  TFormTabGlo::applyMode();
  const bool payments = kind_ == GoodsTableKind::Payments;
  CheckBox2->hide();
  CheckBox1->hide();
  RadioGroup1->setVisible(payments && !editMode());
  Button_Scad->setVisible(payments && editMode());
  Button_MdPag->setVisible(payments && editMode());
  CheckBox_Col->setVisible(editMode());
}

int TFormTab_D_M::lastRowToPrint() const { return core::FindLastFilledGridRow(*StringGrid1->model(), 0, 1); }

bool TFormTab_D_M::enterGoesDown(int row) const {
  // The last row is excluded because nothing lies below it: with 10 rows, row 8 may go down and
  // row 9 may not.
  return CheckBox_Col->isChecked() && row + 1 < StringGrid1->rowCount();
}

int TFormTab_D_M::formHeight(int rowHeight, int screenHeight) const {
  // A window placed above the top of the screen has a negative y, which is counted as 0.
  return GoodsFormHeight(lastRowToPrint(), rowHeight, Panel1->sizeHint().height(), std::max(0, y()), screenHeight);
}

// Column 1 holds the deadline code. The builder starts from the present text, and an empty result
// leaves the cell as it was.
void TFormTab_D_M::Button_ScadClick() {
  const int row = StringGrid1->currentRow();
  if (row < 0) return;
  QString code;
  core::BuildDeadlineCode(TableCellText(*StringGrid1, row, 1), true, code);
  if (!code.isEmpty()) SetTableCellText(*StringGrid1, row, 1, code);
}

void TFormTab_D_M::Button_MdPagClick() {
  const int row = StringGrid1->currentRow();
  if (row < 0) return;
  QString picked;
  core::PickComboItemFromTable(EInvoicePaymentModes(), TableCellText(*StringGrid1, row, 2), picked);
  // A blank choice ends here, before any cell of the row is touched.
  if (picked.trimmed().isEmpty()) return;
  LookupRow cells;
  // The whole row is copied, changed by ApplyPaymentMode and written back, because the function
  // works on a complete row and not on a single cell. All columns are rewritten, so none of its
  // changes is missed.
  for (int c = 0; c < StringGrid1->columnCount(); ++c) cells << TableCellText(*StringGrid1, row, c);
  ApplyPaymentMode(cells, picked);
  for (int c = 0; c < StringGrid1->columnCount(); ++c) SetTableCellText(*StringGrid1, row, c, cells.value(c));
}

void InstallGoodsTableForm() {
  // Static, so that the installed pointer remains valid after this function ends.
  static goods_table_form::GoodsTableFormDialog dialog;  // the window, installed once for the run
  InstallGoodsTableDialog(&dialog);
}

}  // namespace masters
