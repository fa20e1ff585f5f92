// The invoice cancellation window.
#include "documents/forms/invoice_cancellation_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/account_items.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/messages.h"
#include "core/number_format_padding.h"
#include "core/tables_state.h"
#include "documents/cash_book_code_hooks.h"
#include "documents/document_kinds.h"
#include "documents/documents_maintenance.h"
#include "documents/forms/cancellation_document_box.h"
#include "documents/forms/document_dialog_helpers.h"

namespace documents {

namespace invoice_cancellation_form {

// The account a row's list shows, or the number typed in it; 0 for none.
int AccountOf(const TFormFtCanc::CashBookRowControls& r) { return core::AccountNumberOfItem(r.account->currentText()); }

// The row's label: the description of its code among its account's codes.
void ShowCodeDescription(TFormFtCanc::CashBookRowControls& r) {
  // Without a positive account there is no code list to search, so the label is emptied. The code
  // is trimmed for the search but the field keeps its text.
  const int account = AccountOf(r);
  r.description->setText(account > 0 ? MovementCodeDescription(account, r.code->text().trimmed()) : QString());
}

}  // namespace invoice_cancellation_form

using namespace invoice_cancellation_form;

// Builds the controls, connects them and loads the document proposed by the request. From then on
// refresh() reloads on a change of document, showBoxes() adapts the window to the ticks, and
// confirm() records the decision; the cancellation itself runs after the window has closed.
TFormFtCanc::TFormFtCanc(const CancellationDialogRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
  const int kind = request.kind;
  auto* main = new QVBoxLayout(this);
  CancellationDocumentBox box = AddCancellationDocumentBox(*this, *main, kind, [this] { refresh(); });
  Label4 = box.title;
  RadioGroup1 = box.series;
  SpinEdit5 = box.year;
  SpinEdit4 = box.number;
  Label17 = box.party;
  Label1 = box.state;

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
  // Other kinds have these boxes hidden, and refresh() keeps hidden boxes unticked, so no such
  // posting is requested for them.
  for (QCheckBox* c : {CheckBoxMag, CheckBoxEC, CheckBoxPN, CheckBoxSc}) c->setVisible(invoiceKind);

  GroupBox2 = new QGroupBox(QStringLiteral("Prima Nota Contabile"), this);
  auto* rows = new QGridLayout(GroupBox2);
  const QString rowNames[] = {QStringLiteral("Imponibile"), QStringLiteral("Imposta"), QStringLiteral("Totale")};
  const QStringList accounts = CashBookAccountList();
  for (int i = 0; i < 3; ++i) {
    // The lambdas below keep this reference. It stays valid because Rows is a fixed array inside
    // the dialog; a container that moves its elements would break them.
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
    connect(r.account, &QComboBox::currentTextChanged, this, [&r] { ShowCodeDescription(r); });
    connect(r.code, &QLineEdit::editingFinished, this, [&r] {
      // Normalised when editing ends rather than while typing, so the text does not change under
      // the cursor. The description is then looked up with the final code.
      r.code->setText(NormalizedMovementCode(r.code->text()));
      ShowCodeDescription(r);
    });
    connect(r.choose, &QPushButton::clicked, this, [this, &r] { pickCode(r); });
    // Lets eventFilter() see double clicks on the code field, which has no signal for them.
    r.code->installEventFilter(this);
  }
  DefaultButton = new QPushButton(QStringLiteral("Default"), GroupBox2);
  rows->addWidget(DefaultButton, 3, 0);
  rows->setColumnStretch(4, 1);
  main->addWidget(GroupBox2);

  CheckBox_CancXml = new QCheckBox(QStringLiteral("Cancella anche il file XML"), this);
  CheckBox_CancXml->setChecked(kind == kSalesInvoice);
  main->addWidget(CheckBox_CancXml);
  main->addStretch();

  const CancellationButtons buttons =
      AddCancellationButtons(*this, *main, QStringLiteral("Cancella Documento"), kind, true);
  BitBtn1_Canc = buttons.deletion;
  BitBtn6 = buttons.postingsOnly;
  HelpButton = buttons.help;
  BitBtn2 = buttons.cancel;

  for (QCheckBox* c : {CheckBox1, CheckBoxMag, CheckBoxEC, CheckBoxPN, CheckBoxSc})
    connect(c, &QCheckBox::toggled, this, [this] { showBoxes(); });
  connect(DefaultButton, &QPushButton::clicked, this, [this] {
    // "No" is the default answer because accepting replaces all three rows, including what the
    // user typed.
    if (core::AskYesNo(QStringLiteral("Confermi impostazionidi default"), core::DefaultButton::No))
      setRows(DefaultCashBookPostingRows(request_.kind != kPurchaseInvoice));
  });
  connect(BitBtn1_Canc, &QPushButton::clicked, this, [this] { confirm(false); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { confirm(true); });

  // Comes after all controls exist, because a changed series, year or number calls refresh(),
  // which touches nearly all of them. The explicit refresh() after it covers a preset that changes
  // no value.
  PresetCancellationDocument(box, request);
  refresh();
  core::InvioPressesNothing(*this);
}

// Offers the codes of the row's account. With no valid account, or if the choice is abandoned, the
// row stays as it was, since the code is edited in a local copy.
void TFormFtCanc::pickCode(CashBookRowControls& r) {
  QString code = r.code->text();
  const int account = AccountOf(r);
  if (account > 0 && ChooseMovementCode(account, code)) {
    r.code->setText(code);
    ShowCodeDescription(r);
  }
}

bool TFormFtCanc::eventFilter(QObject* watched, QEvent* event) {
  // A double click on a row's code picks it from the account's codes, as the button beside it does.
  if (event->type() == QEvent::MouseButtonDblClick)
    for (CashBookRowControls& r : Rows)
      if (watched == r.code && r.code->isEnabled()) {
        pickCode(r);
        // The event stops here, so the field does not also select the word under the pointer. On a
        // disabled code field the event goes on as usual.
        return true;
      }
  return QDialog::eventFilter(watched, event);
}

// Writes three posting rows into the controls, replacing what they showed. Ticking a box can call
// showBoxes() through its signal, which then shows or hides the row's fields.
void TFormFtCanc::setRows(const CashBookPostingRows& rows) {
  for (std::size_t i = 0; i < 3; ++i) {
    CashBookRowControls& r = Rows[i];
    r.box->setChecked(rows[i].on);
    // The stored number shows its account ("4" is "04  Imponibile"); one no longer listed shows its
    // number, so the lines posted on it can still be taken back.
    if (!core::SelectAccountInCombo(*r.account, rows[i].account)) {
      const int number = core::AccountNumberOfItem(rows[i].account);
      // A number without a list entry is written with two digits, so 7 becomes "07"; with no valid
      // number the field is left empty.
      r.account->setEditText(number > 0 ? core::IntToTwoDigits(number) : QString());
    }
    r.code->setText(rows[i].code);
    ShowCodeDescription(r);
  }
}

// Loads the chosen document: party, posted state, the cash-book rows stored with it, and one tick
// for each posting it has. Changes made by hand to the rows or ticks are lost when another
// document is chosen.
void TFormFtCanc::refresh() {
  Label17->clear();
  Label1->clear();
  const CancellationDocumentInfo info =
      ReadCancellationDocument(request_.kind, CheckedSeries(*RadioGroup1), SpinEdit5->value(), SpinEdit4->value());
  Label17->setText(info.party);
  // The note needs both a party and a posted state other than 0, so a number with no party does
  // not show as posted.
  if (!info.party.isEmpty() && info.postedState != 0) Label1->setText(QStringLiteral("Documento già SCARICATO"));
  setRows(ParseCashBookPostingRows(info.postingSettings, request_.kind != kPurchaseInvoice));
  QCheckBox* const byBit[] = {CheckBoxMag, CheckBoxEC, CheckBoxPN, CheckBoxSc};
  // Bit 0 is the first box and bit 3 the last. A state of 5 (binary 0101) ticks CheckBoxMag and
  // CheckBoxPN and clears the other two. isHidden() is used because the first call comes before
  // the window is shown, when isVisible() would be false for every box.
  for (int bit = 0; bit < 4; ++bit) byBit[bit]->setChecked(!byBit[bit]->isHidden() && ((info.postedState >> bit) & 1));
  // Needed even though ticks call it through their signals: if no tick changes, no signal is sent.
  showBoxes();
}

void TFormFtCanc::showBoxes() {
  const bool modify = CheckBox1->isChecked();
  // The posting ticks come from the document, and "Modifica" unlocks them. A disabled box keeps
  // its tick, and choice() still counts it.
  for (QCheckBox* c : {CheckBoxMag, CheckBoxEC, CheckBoxPN, CheckBoxSc, CheckBox_CancXml}) c->setEnabled(modify);
  bool anyTicked = false;
  for (QCheckBox* c : {CheckBoxMag, CheckBoxEC, CheckBoxPN, CheckBoxSc}) anyTicked = anyTicked || c->isChecked();
  // In postings-only mode this is the one action button, and it disappears when no posting is
  // ticked, as there would be nothing to cancel.
  BitBtn6->setVisible(request_.postingsOnly && anyTicked);
  BitBtn1_Canc->setVisible(!request_.postingsOnly);
  GroupBox2->setVisible(CheckBoxPN->isChecked());
  for (CashBookRowControls& r : Rows) {
    const bool on = r.box->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{r.account, r.code, r.choose, r.description}) w->setVisible(on);
  }
  CheckBox_CancXml->setVisible(!request_.postingsOnly && IsEInvoiceDocumentKindOf(request_.kind));
}

// Reads the controls into a request without changing them. Accounts are reduced to their number in
// two digits, so "04  Imponibile" becomes "04", and no valid account becomes an empty text.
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
  for (std::size_t i = 0; i < 3; ++i) {
    const int account = AccountOf(Rows[i]);
    c.rows[i] = {Rows[i].box->isChecked(), account > 0 ? core::IntToTwoDigits(account) : QString(),
                 Rows[i].code->text()};
  }
  // choice() is called after the window has closed, when isVisible() is false for its controls;
  // isHidden() still tells whether the box itself was switched off.
  c.deleteXml = !CheckBox_CancXml->isHidden() && CheckBox_CancXml->isChecked();
  return c;
}

// Checks the cash-book rows before accepting. Ticked rows lacking an account or a code are
// collected by name for the message, and they block the cancellation when the cash-book box is
// ticked; otherwise the rows play no part.
void TFormFtCanc::confirm(bool postingsOnly) {
  QStringList undefined;
  for (const CashBookRowControls& r : Rows)
    if (r.box->isChecked() && (AccountOf(r) <= 0 || r.code->text().trimmed().isEmpty())) undefined << r.box->text();
  if (CheckBoxPN->isChecked() && !undefined.isEmpty()) {
    if (core::Tables().CashBookModuleEnabled &&
        !core::AskYesNo(QStringLiteral("Conti Prima Nota non definiti. Continuo"), core::DefaultButton::No))
      return;
    // A row with no account or code finds none of the lines it stands for: the invoice would show
    // as not posted with them still in the cash book.
    core::ShowError(QStringLiteral("Conti Prima Nota non definiti (") + undefined.join(QStringLiteral(", ")) +
                    QStringLiteral("): nessun aggiornamento cancellato.\nScegliere il conto e il codice di ogni riga "
                                   "spuntata di \"Prima Nota Contabile\"."));
    return;
  }
  // Records the decision and closes; ShowDeleteInvoiceForm() acts on these two flags.
  confirmed_ = true;
  confirmedPostingsOnly_ = postingsOnly;
  accept();
}

void ShowDeleteInvoiceForm(const CancellationDialogRequest& request) {
  // If the preparation returns false, no window opens and nothing is cancelled.
  if (!PrepareCancellationDialog(request.kind)) return;
  TFormFtCanc form(request);
  form.exec();
  // The dialog is a local object, so its controls can still be read after exec(). The cancellation
  // thus runs with the window gone, and not at all if the user left without confirming.
  if (form.confirmed_) CancelInvoiceAndPostings(form.choice(form.confirmedPostingsOnly_));
}

}  // namespace documents
