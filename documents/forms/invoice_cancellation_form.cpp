// The invoice cancellation window.
#include "documents/forms/invoice_cancellation_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "accounts/accounts_services.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/tables_state.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/documents_maintenance.h"
#include "documents/forms/series_group_choice.h"

namespace documents {

TFormFtCanc::TFormFtCanc(const CancellationDialogRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
  const int kind = request.kind;
  Doc().CurrentDocKind = kind;
  LoadCurrentDocumentParameters();
  const QString title = QStringLiteral("Cancella ") + GetDocumentKindName(0);
  setWindowTitle(title);
  auto* main = new QVBoxLayout(this);
  Label4 = new QLabel(title, this);
  QFont big = Label4->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 3);
  Label4->setFont(big);
  SetLabelColour(*Label4, 0x0000FF);
  main->addWidget(Label4);

  auto* top = new QHBoxLayout;
  RadioGroup1 = new QGroupBox(QStringLiteral("Bollettario"), this);
  FillSeriesGroupOfKind(*RadioGroup1, kind, 192, [this] { refresh(); });
  top->addWidget(RadioGroup1);
  auto* number = new QGridLayout;
  number->addWidget(new QLabel(QStringLiteral("Anno"), this), 0, 0);
  SpinEdit5 = NewNumberBox(this, 99999999);
  SpinEdit5->setValue(Doc().CurrentDocYear);
  number->addWidget(SpinEdit5, 0, 1);
  number->addWidget(new QLabel(QStringLiteral("Documento N."), this), 1, 0);
  SpinEdit4 = NewNumberBox(this, 99999999);
  number->addWidget(SpinEdit4, 1, 1);
  Label17 = new QLabel(this);
  Label17->setTextFormat(Qt::PlainText);
  Label17->setMinimumWidth(280);
  number->addWidget(Label17, 2, 0, 1, 3);
  Label1 = new QLabel(this);
  SetLabelColour(*Label1, 0x0000FF);
  number->addWidget(Label1, 3, 0, 1, 3);
  number->setColumnStretch(2, 1);
  top->addLayout(number, 1);
  main->addLayout(top);

  auto* updates = new QGroupBox(QStringLiteral("Aggiornamenti da cancellare"), this);
  auto* boxes = new QHBoxLayout(updates);
  CheckBox1 = new QCheckBox(QStringLiteral("Modifica"), updates);
  CheckBoxMag = new QCheckBox(QStringLiteral("Magazzino"), updates);
  CheckBoxEC = new QCheckBox(QStringLiteral("Estratto Conto"), updates);
  CheckBoxPN = new QCheckBox(QStringLiteral("Prima Nota Contabile"), updates);
  CheckBoxSc = new QCheckBox(QStringLiteral("Scadenzario"), updates);
  for (QCheckBox* c : {CheckBox1, CheckBoxMag, CheckBoxEC, CheckBoxPN, CheckBoxSc}) boxes->addWidget(c);
  boxes->addStretch();
  main->addWidget(updates);
  const bool invoiceKind = IsDocumentKindIn(kind, {kSalesInvoice, kPurchaseInvoice});
  for (QCheckBox* c : {CheckBoxMag, CheckBoxEC, CheckBoxPN, CheckBoxSc}) c->setVisible(invoiceKind);

  GroupBox2 = new QGroupBox(QStringLiteral("Prima Nota Contabile"), this);
  auto* rows = new QGridLayout(GroupBox2);
  const QString rowNames[] = {QStringLiteral("Imponibile"), QStringLiteral("Imposta"), QStringLiteral("Totale")};
  const QStringList accounts = accounts::CashBookAccountNames();
  for (int i = 0; i < 3; ++i) {
    CashBookRowControls& r = Rows[std::size_t(i)];
    r.box = new QCheckBox(rowNames[i], GroupBox2);
    r.account = new QComboBox(GroupBox2);
    r.account->setEditable(true);
    r.account->addItems(accounts);
    r.account->setMinimumWidth(160);
    r.code = new QLineEdit(GroupBox2);
    r.code->setMaximumWidth(80);
    r.choose = new QPushButton(QStringLiteral("..."), GroupBox2);
    r.choose->setMaximumWidth(30);
    r.description = new QLabel(GroupBox2);
    r.description->setMinimumWidth(150);
    rows->addWidget(r.box, i, 0);
    rows->addWidget(r.account, i, 1);
    rows->addWidget(r.code, i, 2);
    rows->addWidget(r.choose, i, 3);
    rows->addWidget(r.description, i, 4);
    connect(r.box, &QCheckBox::toggled, this, [this] { showBoxes(); });
    connect(r.code, &QLineEdit::editingFinished, this, [&r] { r.code->setText(accounts::NormalizeMovementCode(r.code->text())); });
    connect(r.choose, &QPushButton::clicked, this, [&r] {
      QString code = r.code->text();
      const int account = r.account->currentText().left(2).toInt();
      if (account > 0 && accounts::PickMovementCode(account, code)) {
        r.code->setText(code);
        r.description->setText(accounts::GetMovementCodeDescription(account, code));
      }
    });
  }
  DefaultButton = new QPushButton(QStringLiteral("Default"), GroupBox2);
  rows->addWidget(DefaultButton, 3, 0);
  rows->setColumnStretch(4, 1);
  main->addWidget(GroupBox2);

  CheckBox_CancXml = new QCheckBox(QStringLiteral("Cancella anche il file XML"), this);
  CheckBox_CancXml->setChecked(kind == kSalesInvoice);
  main->addWidget(CheckBox_CancXml);
  main->addStretch();

  auto* buttons = new QHBoxLayout;
  BitBtn1_Canc = new QPushButton(QStringLiteral("Cancella Documento"), this);
  BitBtn6 = new QPushButton(QStringLiteral("Cancella solo gli aggiornamenti"), this);
  HelpButton = new QPushButton(QStringLiteral("Help"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Annulla"), this);
  buttons->addWidget(BitBtn1_Canc);
  buttons->addWidget(BitBtn6);
  buttons->addStretch();
  buttons->addWidget(HelpButton);
  buttons->addWidget(BitBtn2);
  main->addLayout(buttons);

  for (QCheckBox* c : {CheckBox1, CheckBoxMag, CheckBoxEC, CheckBoxPN, CheckBoxSc})
    connect(c, &QCheckBox::toggled, this, [this] { showBoxes(); });
  connect(SpinEdit5, &QSpinBox::valueChanged, this, [this] { refresh(); });
  connect(SpinEdit4, &QSpinBox::valueChanged, this, [this] { refresh(); });
  connect(DefaultButton, &QPushButton::clicked, this, [this] {
    if (core::AskYesNo(QStringLiteral("Confermi impostazionidi default")))
      setRows(DefaultCashBookPostingRows(request_.kind != kPurchaseInvoice));
  });
  connect(BitBtn1_Canc, &QPushButton::clicked, this, [this] { confirm(false); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { confirm(true); });
  connect(HelpButton, &QPushButton::clicked, this, [this] { core::ShowHelpPage(CancellationHelpPage(request_.kind, true)); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

  if (request.preset) {
    CheckSeries(*RadioGroup1, request.series);
    SpinEdit5->setValue(request.year);
  }
  SetCurrentSeriesIndex(CheckedSeries(*RadioGroup1));
  LoadCurrentDocumentParameters();
  {
    const QSignalBlocker block(SpinEdit4);
    SpinEdit4->setValue(request.preset ? request.number
                                       : ProposedLastNumber(kind, CheckedSeries(*RadioGroup1), SpinEdit5->value()));
  }
  refresh();
}

void TFormFtCanc::setRows(const CashBookPostingRows& rows) {
  for (std::size_t i = 0; i < 3; ++i) {
    Rows[i].box->setChecked(rows[i].on);
    Rows[i].account->setCurrentText(rows[i].account);
    Rows[i].code->setText(rows[i].code);
  }
}

void TFormFtCanc::refresh() {
  Label17->clear();
  Label1->clear();
  const CancellationDocumentInfo info =
      ReadCancellationDocument(request_.kind, CheckedSeries(*RadioGroup1), SpinEdit5->value(), SpinEdit4->value());
  Label17->setText(info.party);
  if (!info.party.isEmpty() && info.postedState != 0) Label1->setText(QStringLiteral("Documento già SCARICATO"));
  setRows(ParseCashBookPostingRows(info.postingSettings, request_.kind != kPurchaseInvoice));
  QCheckBox* const byBit[] = {CheckBoxMag, CheckBoxEC, CheckBoxPN, CheckBoxSc};
  for (int bit = 0; bit < 4; ++bit) byBit[bit]->setChecked(!byBit[bit]->isHidden() && ((info.postedState >> bit) & 1));
  showBoxes();
}

void TFormFtCanc::showBoxes() {
  const bool modify = CheckBox1->isChecked();
  for (QCheckBox* c : {CheckBoxMag, CheckBoxEC, CheckBoxPN, CheckBoxSc, CheckBox_CancXml}) c->setEnabled(modify);
  bool anyTicked = false;
  for (QCheckBox* c : {CheckBoxMag, CheckBoxEC, CheckBoxPN, CheckBoxSc}) anyTicked = anyTicked || c->isChecked();
  BitBtn6->setVisible(request_.postingsOnly && anyTicked);
  BitBtn1_Canc->setVisible(!request_.postingsOnly);
  GroupBox2->setVisible(CheckBoxPN->isChecked());
  for (CashBookRowControls& r : Rows) {
    const bool on = r.box->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{r.account, r.code, r.choose, r.description}) w->setVisible(on);
  }
  Doc().CurrentDocKind = request_.kind;
  CheckBox_CancXml->setVisible(!request_.postingsOnly && IsEInvoiceDocumentKind());
}

PostingCancellation TFormFtCanc::choice(bool postingsOnly) const {
  PostingCancellation c;
  c.kind = request_.kind;
  c.series = CheckedSeries(*RadioGroup1);
  c.year = SpinEdit5->value();
  c.number = SpinEdit4->value();
  c.postingsOnly = postingsOnly;
  c.warehouse = CheckBoxMag->isChecked();
  c.statement = CheckBoxEC->isChecked();
  c.cashBook = CheckBoxPN->isChecked();
  c.deadlines = CheckBoxSc->isChecked();
  for (std::size_t i = 0; i < 3; ++i)
    c.rows[i] = {Rows[i].box->isChecked(), Rows[i].account->currentText().left(2).trimmed(), Rows[i].code->text()};
  c.deleteXml = !CheckBox_CancXml->isHidden() && CheckBox_CancXml->isChecked();
  return c;
}

void TFormFtCanc::confirm(bool postingsOnly) {
  if (CheckBoxPN->isChecked() && core::Tables().CashBookModuleEnabled) {
    for (const CashBookRowControls& r : Rows) {
      if (!r.box->isChecked() || (!r.account->currentText().trimmed().isEmpty() && !r.code->text().trimmed().isEmpty()))
        continue;
      if (!core::AskYesNo(QStringLiteral("Conti Prima Nota non definiti. Continuo"))) return;
      break;
    }
  }
  confirmed_ = true;
  confirmedPostingsOnly_ = postingsOnly;
  accept();
}

void ShowDeleteInvoiceForm(const CancellationDialogRequest& request) {
  if (!PrepareCancellationDialog(request.kind)) return;
  TFormFtCanc form(request);
  form.exec();
  if (form.confirmed_) CancelInvoiceAndPostings(form.choice(form.confirmedPostingsOnly_));
}

}  // namespace documents
