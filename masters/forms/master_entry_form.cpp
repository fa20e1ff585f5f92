// The master-record form's widgets; what a save does is in masters/master_entry.cpp.
#include "masters/forms/master_entry_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/grid_controls.h"
#include "masters/master_cell_checks.h"
#include "masters/master_entry.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace masters {

TFormInser::TFormInser() {
  setObjectName(QStringLiteral("FormInser"));
  resize(720, 560);
  auto* layout = new QVBoxLayout(this);
  Label_Pos = new QLabel(this);
  layout->addWidget(Label_Pos);
  PageControl1 = new QTabWidget(this);
  layout->addWidget(PageControl1, 1);

  StringGrid1 = new QTableWidget(0, 3, this);
  StringGrid1->setHorizontalHeaderLabels({QStringLiteral("N."), QStringLiteral("Campo"), QStringLiteral("Valore")});
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setStretchLastSection(true);
  core::ApplyGridStyle(*StringGrid1);
  PageControl1->addTab(StringGrid1, QStringLiteral("Anagrafica"));

  auto* parameters = new QWidget;
  auto* grid = new QGridLayout(parameters);
  CheckBox_SegnSalv = new QCheckBox(QStringLiteral("Segnala salvataggio"));
  CheckBox_Azzera = new QCheckBox(QStringLiteral("Azzera dopo l'inserimento"));
  CheckBox_InsSucc = new QCheckBox(QStringLiteral("Inserisci in successione"));
  CheckBox_AzzQta = new QCheckBox(QStringLiteral("Azzera i campi Q.tà nella copia"));
  CheckBox_InsN = new QCheckBox(QStringLiteral("Inserisci"));
  SpinEdit_InsN = new QSpinBox;
  SpinEdit_InsN->setRange(1, 9999);
  CheckBox_CodAut = new QCheckBox(QStringLiteral("Utilizza il codice"));
  CheckBox_CodAut->setToolTip(QStringLiteral("Inserendo un codice diverso da zero viene utilizzato questo come codice "
                                             "articolo e incrementato ad ogni inserimento"));
  SpinEdit_CodAut = new QSpinBox;
  SpinEdit_CodAut->setRange(0, 99999999);
  CheckBox_Cod = new QCheckBox(QStringLiteral("Codice"));
  CheckBox_Bar = new QCheckBox(QStringLiteral("C. a barre"));
  grid->addWidget(CheckBox_SegnSalv, 0, 0, 1, 2);
  grid->addWidget(CheckBox_Azzera, 1, 0, 1, 2);
  grid->addWidget(CheckBox_InsSucc, 2, 0, 1, 2);
  grid->addWidget(CheckBox_AzzQta, 3, 0, 1, 2);
  grid->addWidget(CheckBox_InsN, 4, 0);
  grid->addWidget(SpinEdit_InsN, 4, 1);
  Label_InsN = new QLabel;
  grid->addWidget(Label_InsN, 4, 2);
  grid->addWidget(CheckBox_CodAut, 5, 0);
  grid->addWidget(SpinEdit_CodAut, 5, 1);
  grid->addWidget(CheckBox_Cod, 6, 0);
  grid->addWidget(CheckBox_Bar, 6, 1);
  grid->setRowStretch(7, 1);
  grid->setColumnStretch(3, 1);
  PageControl1->addTab(parameters, QStringLiteral("Parametri"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  CheckBox_CancTutti = new QCheckBox(QStringLiteral("cancella tutti"), this);
  buttons->insertWidget(0, CheckBox_CancTutti);
  BitBtn_Salva = new QPushButton(QStringLiteral("&Salva"), this);
  BitBtn_Salva->setShortcut(Qt::Key_F2);
  BitBtn_Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  buttons->addWidget(BitBtn_Salva);
  buttons->addWidget(BitBtn_Chiudi);
  layout->addLayout(buttons);

  connect(BitBtn_Salva, &QPushButton::clicked, this, &TFormInser::BitBtn_SalvaClick);
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &TFormInser::reject);
  connect(StringGrid1, &QTableWidget::cellChanged, this, [this] {
    if (!filling_) MasterRecords().Modified = true;
  });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
    if (filling_) return;
    if (previousRow >= 0 && previousRow != row) leaveRow(previousRow);
    enteredText_ = row >= 0 && row < fields_.size() ? MasterFieldValue(fields_[row]).trimmed() : QString();
  });
  for (QCheckBox* box : {CheckBox_InsSucc, CheckBox_Azzera, CheckBox_InsN, CheckBox_CodAut})
    connect(box, &QCheckBox::toggled, this, &TFormInser::updateVisibility);
  connect(SpinEdit_InsN, &QSpinBox::valueChanged, this, &TFormInser::updateVisibility);
  InstallMasterEntryDialog(this);
}

TFormInser::~TFormInser() {
  if (InstalledMasterEntryDialog() == this) InstallMasterEntryDialog(nullptr);
}

void TFormInser::Prepare() {
  const MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  filling_ = true;
  setWindowTitle(f.FormCaption);
  Label_Pos->setText(f.Mode == MasterFormMode::Insert
                         ? QStringLiteral("Ins.pos. ") + QString::number(storage::ElementCount(a) + 1)
                         : QString());
  const int remaining = f.Mode == MasterFormMode::Insert ? 0 : RemainingSelectedElements();
  if (remaining > 0) Label_Pos->setText(QStringLiteral("Restano ") + QString::number(remaining));
  Label_Pos->setHidden(Label_Pos->text().isEmpty());
  // In view mode Ok only goes on to the next chosen element.
  BitBtn_Salva->setHidden(f.Mode == MasterFormMode::View && remaining == 0);
  CheckBox_CancTutti->setHidden(f.Mode != MasterFormMode::Delete);
  CheckBox_CancTutti->setChecked(false);
  fields_ = MasterGridFields(a);
  const QList<int>& fields = fields_;
  StringGrid1->setRowCount(int(fields.size()));
  const bool canEdit = editable();
  for (int r = 0; r < fields.size(); ++r) {
    const int n = fields[r];
    const QString cells[3] = {QString::number(n), storage::GetFieldName(a, n).trimmed(), MasterFieldValue(n).trimmed()};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setData(Qt::UserRole, n);
      if (c < 2 || !canEdit) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      StringGrid1->setItem(r, c, item);
    }
  }
  StringGrid1->resizeColumnToContents(0);
  StringGrid1->resizeColumnToContents(1);
  CheckBox_SegnSalv->setChecked(f.SignalSaveOption);
  CheckBox_Azzera->setChecked(f.ClearAfterInsertOption);
  CheckBox_InsSucc->setChecked(f.InsertInSuccession);
  CheckBox_AzzQta->setChecked(f.ClearQuantitiesOnCopy);
  CheckBox_InsN->setChecked(f.InsertRun);
  SpinEdit_InsN->setValue(f.InsertCount);
  CheckBox_CodAut->setChecked(f.UseStartCode);
  SpinEdit_CodAut->setValue(f.StartCode);
  CheckBox_Cod->setChecked(f.AddCodeToName);
  CheckBox_Bar->setChecked(f.AddBarcodeToName);
  const QString plural = storage::GetElementNamePlural(a);
  Label_InsN->setText(plural + QStringLiteral(" consecutivi"));
  const QString runHint = QStringLiteral("Indica se inserire automaticamente un numero specificato di ") + plural +
                          QStringLiteral(" consecutivi aggiornando solo il codice");
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox_InsN, SpinEdit_InsN, Label_InsN}) w->setToolTip(runHint);
  BitBtn_Salva->setText(f.Mode == MasterFormMode::View     ? QStringLiteral("Ok")
                        : f.Mode == MasterFormMode::Delete ? QStringLiteral("Cancella")
                                                           : QStringLiteral("&Salva"));
  PageControl1->setCurrentIndex(0);
  StringGrid1->setCurrentCell(0, 2);
  enteredText_ = fields.isEmpty() ? QString() : MasterFieldValue(fields.first()).trimmed();
  filling_ = false;
  updateVisibility();
}

void TFormInser::updateVisibility() {
  const MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr) return;
  CheckBox_InsSucc->setHidden(!(f.Mode == MasterFormMode::Insert && f.OfferInSuccession));
  const bool run = f.Mode == MasterFormMode::Insert && !CheckBox_InsSucc->isChecked() &&
                   !CheckBox_Azzera->isChecked() && (a->DAT.InserCodAutoOk || a->DAT.InsCodBarAutoOk);
  CheckBox_InsN->setHidden(!run);
  SpinEdit_InsN->setHidden(!run);
  Label_InsN->setHidden(!run);
  const bool more = run && CheckBox_InsN->isChecked() && SpinEdit_InsN->value() > 1;
  CheckBox_CodAut->setHidden(!more);
  SpinEdit_CodAut->setHidden(!(more && CheckBox_CodAut->isChecked()));
  CheckBox_Cod->setHidden(!(more && a->DAT.InserCodAutoOk));
  CheckBox_Bar->setHidden(!(more && a->DAT.InsCodBarAutoOk));
  CheckBox_AzzQta->setHidden(!storage::IsArticleTypeArchive(a));
}

bool TFormInser::editable() const {
  const MasterFormMode mode = MasterRecords().Mode;
  return mode == MasterFormMode::Insert || mode == MasterFormMode::Modify;
}

void TFormInser::showRowValue(int row) {
  QTableWidgetItem* item = StringGrid1->item(row, 2);
  if (item == nullptr) return;
  filling_ = true;
  item->setText(MasterFieldValue(fields_[row]).trimmed());
  filling_ = false;
}

void TFormInser::leaveRow(int row) {
  if (!editable() || row < 0 || row >= fields_.size()) return;
  const QTableWidgetItem* item = StringGrid1->item(row, 2);
  if (item == nullptr) return;
  const int field = fields_[row];
  SetMasterFieldValue(field, item->text());
  if (item->text() == enteredText_) return;
  CheckFieldEditRules(field, enteredText_);
  ValidateFieldCell(row, fields_, true);
  showRowValue(row);
}

void TFormInser::takeGridAndOptions() {
  MasterRecordsState& f = MasterRecords();
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    const QTableWidgetItem* item = StringGrid1->item(r, 2);
    if (item != nullptr) SetMasterFieldValue(item->data(Qt::UserRole).toInt(), item->text());
  }
  f.DeleteAll = !CheckBox_CancTutti->isHidden() && CheckBox_CancTutti->isChecked();
  f.SignalSaveOption = CheckBox_SegnSalv->isChecked();
  f.ClearAfterInsertOption = CheckBox_Azzera->isChecked();
  if (!CheckBox_InsSucc->isHidden()) f.InsertInSuccession = CheckBox_InsSucc->isChecked();
  f.ClearQuantitiesOnCopy = CheckBox_AzzQta->isChecked();
  f.InsertRun = !CheckBox_InsN->isHidden() && CheckBox_InsN->isChecked();
  f.InsertCount = SpinEdit_InsN->value();
  f.UseStartCode = !CheckBox_CodAut->isHidden() && CheckBox_CodAut->isChecked();
  f.StartCode = SpinEdit_CodAut->value();
  f.AddCodeToName = !CheckBox_Cod->isHidden() && CheckBox_Cod->isChecked();
  f.AddBarcodeToName = !CheckBox_Bar->isHidden() && CheckBox_Bar->isChecked();
}

void TFormInser::runModal(bool) {
  Prepare();
  exec();
}

void TFormInser::BitBtn_SalvaClick() {
  takeGridAndOptions();
  const int row = StringGrid1->currentRow();
  if (editable() && row >= 0) {
    ValidateFieldCell(row, fields_, false);
    showRowValue(row);
  }
  if (MasterSaveCommand()) {
    accept();
    return;
  }
  Prepare();  // the next codes of an insertion in succession, or the values kept after a No
}

void TFormInser::reject() {
  takeGridAndOptions();
  if (AskSaveOnClose()) QDialog::reject();
}

TFormInser* MasterEntryForm() {
  static QPointer<TFormInser> form;
  if (form.isNull()) form = new TFormInser;
  InstallMasterEntryDialog(form.data());
  return form.data();
}

}  // namespace masters
