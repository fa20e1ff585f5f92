// The documents maintenance window.
#include "documents/forms/documents_maintenance_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/forms/invio_button.h"
#include "core/help_window.h"
#include "core/reference_date.h"
#include "documents/document_kinds.h"
#include "documents/forms/document_dialog_helpers.h"

namespace documents {

// Builds one window for three tasks and shows the controls that the mode needs. Changes flow
// downwards: a new series or year proposes the last number again, which refreshes the layout,
// which refreshes the party of the single document. The action buttons share one path, where the
// controls are read into a MaintenanceAction and run, and the window closes if that succeeds. The
// signals are connected after the controls are filled, and a final refresh brings everything into
// step.
TFormCancDc::TFormCancDc(int kind, MaintenanceMode mode, QWidget* parent) : QDialog(parent), kind_(kind), mode_(mode) {
  auto* main = new QVBoxLayout(this);
  Label4 = NewTitleLabel(this, MaintenanceKindLabel(mode, kind), MaintenanceLabelColour(mode));
  main->addWidget(Label4);

  auto* top = new QHBoxLayout;
  RadioGroup1 = new QGroupBox(QStringLiteral("Bollettario"), this);
  // The callback reads controls created further down. That works because it is connected after the
  // default series is checked, so it first runs on a later change.
  FillSeriesGroupOfKind(*RadioGroup1, kind, 192, [this] { refreshNumbers(); });
  top->addWidget(RadioGroup1);
  auto* range = new QGroupBox(QStringLiteral("Documenti"), this);
  auto* grid = new QGridLayout(range);
  grid->addWidget(new QLabel(QStringLiteral("Anno"), range), 0, 0);
  SpinEdit3 = NewNumberBox(range, 99999999);
  SpinEdit3->setValue(qBound(1, core::TodayYear(), 99999999));
  grid->addWidget(SpinEdit3, 0, 1);
  // The three range buttons have the same parent, so Qt keeps them exclusive among themselves and
  // apart from the series buttons, which sit in their own group box.
  RadioButton1 = new QRadioButton(QStringLiteral("un solo documento"), range);
  SpinEdit4 = NewNumberBox(range, 99999999);
  grid->addWidget(RadioButton1, 1, 0);
  grid->addWidget(SpinEdit4, 1, 1);
  Label5 = new QLabel(range);
  Label5->setTextFormat(Qt::PlainText);
  Label5->setMinimumWidth(260);
  grid->addWidget(Label5, 2, 0, 1, 4);
  RadioButton2 = new QRadioButton(QStringLiteral("più documenti"), range);
  grid->addWidget(RadioButton2, 3, 0);
  Label1 = new QLabel(QStringLiteral("dal N."), range);
  SpinEdit1 = NewNumberBox(range, 99999999);
  Label2 = new QLabel(QStringLiteral("al N."), range);
  SpinEdit2 = NewNumberBox(range, 99999999);
  auto* fromTo = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, SpinEdit1, Label2, SpinEdit2}) fromTo->addWidget(w);
  grid->addLayout(fromTo, 3, 1, 1, 3);
  RadioButton3 = new QRadioButton(AllDocumentsCaption(1), range);
  grid->addWidget(RadioButton3, 4, 0, 1, 2);
  grid->setColumnStretch(3, 1);
  top->addWidget(range, 1);
  main->addLayout(top);

  CheckBox_CancXml = new QCheckBox(QStringLiteral("Cancella anche il file XML"), this);
  // The tick is set even in modes where the box is hidden; action() ignores it there.
  CheckBox_CancXml->setChecked(kind == kSalesInvoice);
  main->addWidget(CheckBox_CancXml);

  RadioGroup2 = new QGroupBox(QStringLiteral("Aggiorna"), this);
  auto* items = new QVBoxLayout(RadioGroup2);
  UpdateItems = new QButtonGroup(this);
  const QString itemTexts[] = {AnalysisDataItemText(kind), QStringLiteral("Domande dei \"Dati Aggiuntivi Testata\""),
                               QStringLiteral("Sostituisci un testo nelle risposte")};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(itemTexts[i], RadioGroup2);
    // The ids 0 to 2 follow itemTexts. Id 2, the text replacement, is the one refreshLayout()
    // tests to show the two text fields, so reordering the texts means changing that test too.
    UpdateItems->addButton(b, i);
    items->addWidget(b);
  }
  UpdateItems->button(0)->setChecked(true);
  Edit_Ric = new QLineEdit(RadioGroup2);
  Edit_Ric->setPlaceholderText(QStringLiteral("Ricercare il testo ..."));
  Edit_Sost = new QLineEdit(RadioGroup2);
  Edit_Sost->setPlaceholderText(QStringLiteral("sostituire con ..."));
  items->addWidget(Edit_Ric);
  items->addWidget(Edit_Sost);
  main->addWidget(RadioGroup2);

  GroupBox1 = new QGroupBox(QStringLiteral("Controlla"), this);
  auto* checks = new QHBoxLayout(GroupBox1);
  const DocumentsDataChecks start = DefaultDataChecks(kind);
  CheckBox_Piva = new QCheckBox(QStringLiteral("Partita IVA"), GroupBox1);
  CheckBox_Piva->setChecked(start.vatNumber);
  CheckBox_Num = new QCheckBox(QStringLiteral("N. doc."), GroupBox1);
  CheckBox_Num->setChecked(start.number);
  CheckBox_Data = new QCheckBox(QStringLiteral("Data doc."), GroupBox1);
  CheckBox_Data->setChecked(start.date);
  for (QCheckBox* c : {CheckBox_Piva, CheckBox_Num, CheckBox_Data}) checks->addWidget(c);
  checks->addStretch();
  main->addWidget(GroupBox1);
  main->addStretch();

  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("Cancella"), this);
  BitBtn3 = new QPushButton(QStringLiteral("Aggiorna"), this);
  Button_Contr = new QPushButton(QStringLiteral("Controlla"), this);
  HelpButton = new QPushButton(QStringLiteral("Help"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Annulla"), this);
  for (QPushButton* b : {BitBtn1, BitBtn3, Button_Contr}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(HelpButton);
  buttons->addWidget(BitBtn2);
  main->addLayout(buttons);

  // The mode is fixed for the life of the window, so these visibilities are set once here and
  // refreshLayout() leaves them alone.
  BitBtn1->setVisible(mode == MaintenanceMode::Delete);
  BitBtn3->setVisible(mode == MaintenanceMode::Update);
  RadioGroup2->setVisible(mode == MaintenanceMode::Update);
  GroupBox1->setVisible(mode == MaintenanceMode::Check);
  Button_Contr->setVisible(mode == MaintenanceMode::Check);
  CheckBox_CancXml->setVisible(mode == MaintenanceMode::Delete && IsEInvoiceDocumentKindOf(kind));
  // Checked before the signals are connected, so no refresh runs yet; the refreshNumbers() call at
  // the end takes the choice into account.
  switch (DefaultRangeChoice(mode)) {
    case RangeChoice::All: RadioButton3->setChecked(true); break;
    case RangeChoice::Single: RadioButton1->setChecked(true); break;
    case RangeChoice::Several: RadioButton2->setChecked(true); break;
  }

  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { refreshNumbers(); });
  connect(SpinEdit4, &QSpinBox::valueChanged, this, [this] { refreshSingle(); });
  for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3})
    connect(b, &QRadioButton::toggled, this, [this] { refreshLayout(); });
  connect(UpdateItems, &QButtonGroup::idToggled, this, [this] { refreshLayout(); });
  for (QPushButton* b : {BitBtn1, BitBtn3, Button_Contr})
    connect(b, &QPushButton::clicked, this, [this] { runAction(); });
  connect(HelpButton, &QPushButton::clicked, this, [this] { core::ShowHelpPage(MaintenanceHelpPage(mode_, kind_)); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  refreshNumbers();
  core::InvioPressesNothing(*this);
}

// Proposes the last number of the chosen series and year in all three number fields. With a last
// number of 57 the single document is 57, the range goes from 57 to 57, and the caption of the
// third choice is built from 57. Numbers typed before the change are replaced.
void TFormCancDc::refreshNumbers() {
  const int last = ProposedLastNumber(kind_, CheckedSeries(*RadioGroup1), SpinEdit3->value());
  for (QSpinBox* box : {SpinEdit1, SpinEdit2, SpinEdit4}) {
    // Without the block, setting SpinEdit4 would look up the party at once, and refreshLayout()
    // would do it again below.
    const QSignalBlocker block(box);
    box->setValue(last);
  }
  RadioButton3->setText(AllDocumentsCaption(last));
  refreshLayout();
}

// Looks up the party of the single document and uses the text as the sign that there is something
// to delete. With another range the label is emptied, so an old party does not linger.
void TFormCancDc::refreshSingle() {
  Label5->setText(RadioButton1->isChecked() ? SingleDocumentPartyText(kind_, CheckedSeries(*RadioGroup1),
                                                                      SpinEdit3->value(), SpinEdit4->value())
                                            : QString());
  // In single mode the deletion button needs a party text; for a range or for all documents it
  // stays enabled without a lookup.
  BitBtn1->setEnabled(!RadioButton1->isChecked() || !Label5->text().isEmpty());
}

// Adapts the controls and the window title to the checked range and update item, then ends with
// refreshSingle(), because the party and the deletion button depend on the range as well.
void TFormCancDc::refreshLayout() {
  const bool single = RadioButton1->isChecked();
  const bool several = RadioButton2->isChecked();
  RadioButton1->setText(single ? QStringLiteral("solo il documento N.") : QStringLiteral("un solo documento"));
  SpinEdit4->setVisible(single);
  Label5->setVisible(single);
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, SpinEdit1, Label2, SpinEdit2}) w->setVisible(several);
  const int item = UpdateItems->checkedId();
  setWindowTitle(MaintenanceCaption(mode_, kind_, item));
  // The search and replacement fields belong to item 2 of the update mode. The mode is tested too,
  // since an item is checked in the other modes as well.
  Edit_Ric->setVisible(mode_ == MaintenanceMode::Update && item == 2);
  Edit_Sost->setVisible(mode_ == MaintenanceMode::Update && item == 2);
  refreshSingle();
}

// Turns the controls into a request without changing them. Whatever the range, the documents end
// up as a first and a last number: single number 12 gives 12 to 12, several gives the two fields
// as typed, with no reordering, and all gives 1 to the last number.
MaintenanceAction TFormCancDc::action() const {
  MaintenanceAction a;
  a.mode = mode_;
  a.range = RadioButton1->isChecked()   ? RangeChoice::Single
            : RadioButton2->isChecked() ? RangeChoice::Several
                                        : RangeChoice::All;
  a.documents.kind = kind_;
  a.documents.series = CheckedSeries(*RadioGroup1);
  a.documents.year = SpinEdit3->value();
  switch (a.range) {
    case RangeChoice::Single: a.documents.first = a.documents.last = SpinEdit4->value(); break;
    case RangeChoice::Several:
      a.documents.first = SpinEdit1->value();
      a.documents.last = SpinEdit2->value();
      break;
    case RangeChoice::All:
      a.documents.first = 1;
      // Asked again here instead of taken from the caption, so documents added while the window
      // was open are counted.
      a.documents.last = ProposedLastNumber(kind_, a.documents.series, a.documents.year);
      break;
  }
  // A box hidden for this mode or kind may still be ticked, so its tick counts only if it is not
  // hidden.
  a.deleteXml = !CheckBox_CancXml->isHidden() && CheckBox_CancXml->isChecked();
  a.checks = {CheckBox_Piva->isChecked(), CheckBox_Num->isChecked(), CheckBox_Data->isChecked()};
  // The item and both texts are passed in every mode; a.mode tells which parts matter.
  a.update = {UpdateItems->checkedId(), Edit_Ric->text(), Edit_Sost->text()};
  return a;
}

void TFormCancDc::runAction() {
  // If the action returns false the window stays open with the choices intact, so the user can
  // correct them or try again.
  if (RunMaintenanceAction(action())) accept();
}

void ShowDocumentsMaintenanceForm(int kind, MaintenanceMode mode) {
  TFormCancDc form(kind, mode);
  form.exec();
}

}  // namespace documents
