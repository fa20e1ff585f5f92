// The touch cash form: its keys call CashTill, the boxes show the values.
#include "retail/forms/cash_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/custom_parameters_state.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/tables_payment.h"
#include "masters/fiscal_code.h"
#include "retail/forms/receipt_form.h"
#include "retail/loyalty_points.h"

namespace retail {

namespace cash_form {

// Runs the modal window where a cashier enters the write-off and up to three payments, then asks
// for the receipt. The constructor builds and connects the keys and menus, prepare() loads the
// session, exec() runs the dialog, and finish() stores options and payments. In between, amounts
// change through press(): boxes are copied into the till's values, CashTill acts, and refresh()
// writes the values back. The print result lives in CashForm(): prepare() clears it, printing sets
// it and showCashForm returns it. InstallReceiptForms registers the object that opens this form
// and the receipt form.
constexpr int kBanknotes[] = {50000, 20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};

// Amounts are in cents. The division is whole, which loses nothing because the table's entries
// from 100 up are multiples of 100: 50000 gives "500 €", while 50 gives "50 c".
QString BanknoteCaption(int cents) {
  return cents >= 100 ? QString::number(cents / 100) + QStringLiteral(" €")
                      : QString::number(cents) + QStringLiteral(" c");
}

// Changes two roles on a copy of the box's palette, so its other colours stay as they are.
void Paint(QLineEdit* edit, const QColor& background, const QColor& text) {
  QPalette p = edit->palette();
  p.setColor(QPalette::Base, background);
  p.setColor(QPalette::Text, text);
  edit->setPalette(p);
}

// Pale yellow marks a box that is not taking input now; refresh() paints the active one white.
const QColor kInfo(255, 255, 225);
// Keys and lines low enough for the whole form to fit a 1366 x 768 screen with its title and
// task bars; the side keys in six columns: banknotes and payment counts, payment kinds, options.
constexpr int kKeyHeight = 36;
constexpr int kKeyWidth = 44;
// Added to the caption's measured width, so a long caption widens its key beyond kKeyWidth.
constexpr int kKeyMargins = 16;
// Fifteen banknotes fill rows 0 and 1 and the first three places of row 2 (index 14 is row 2,
// column 2). The count keys, placed from column 3 of that row, and the row of six payment kinds
// depend on this number.
constexpr int kSideColumns = 6;

}  // namespace cash_form

using namespace cash_form;

// The button is made without a parent; the layout it is put into gives it one, and with it an
// owner. A caller that does not add it to a layout keeps the ownership.
QPushButton* TFormCassa::key(const QString& caption, const QString& hint) {
  auto* b = new QPushButton(caption);
  // As narrow as its caption allows (a push button's own hint asks for 80 pixels at least).
  b->setMinimumSize(qMax(kKeyWidth, b->fontMetrics().horizontalAdvance(caption) + kKeyMargins), kKeyHeight);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  if (!hint.isEmpty()) b->setToolTip(hint);
  return b;
}

// The way a key or an edit reaches the till. The boxes are read first because refresh() overwrites
// them afterwards: text typed but not yet collected would be lost, and the action would work on
// old amounts. Subtotal, total and change are not read, being results. The check boxes and the tax
// code are collected in finish() instead.
void TFormCassa::press(const std::function<void()>& action) {
  till_.values.writeOff = Boxes.writeOff->text();
  for (int i = 0; i < 3; ++i) {
    till_.values.payments[i] = Boxes.payments[i]->text();
    till_.values.kinds[i] = Boxes.kinds[i]->currentIndex();
  }
  action();
  refresh();
}

// Whether the sale is a return is taken from ReceiptState() here, so the flag must be set before
// the form is created. The constructor loads no amounts; prepare() must run before the form is
// shown.
TFormCassa::TFormCassa(FiscalReceiptSession& session)
    : session_(session), till_(session.values, ReceiptState().SaleIsReturn) {
  // This name is also the key under which showEvent() and done() restore and keep the window's
  // position.
  setObjectName(QStringLiteral("TFormCassa"));
  setWindowTitle(QStringLiteral("Stampa scontrino"));
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  layout->setMenuBar(menu);
  QMenu* payments = menu->addMenu(QStringLiteral("Pagamento"));
  QMenu* count = menu->addMenu(QStringLiteral("N. Pagamenti"));
  QMenu* actions = menu->addMenu(QStringLiteral("Comandi"));
  QMenu* registerMenu = menu->addMenu(QStringLiteral("Registratore"));

  // The receipt and the keys scroll where the screen is short (a 125 % scale), so the buttons
  // below stay in reach.
  auto* top = new QSplitter;
  top->setObjectName(QStringLiteral("CassaPagine"));
  layout->addWidget(core::ScrollingPage(top), 1);
  left_ = new QGroupBox(top);
  auto* leftLayout = new QVBoxLayout(left_);
  Grid = core::NewGrid({}, left_);
  Grid->setColumnCount(4);
  ApplyReceiptGridLook(*Grid);
  Grid->setMinimumHeight(100);
  leftLayout->addWidget(Grid, 1);
  GroupTotals = new QGroupBox(left_);
  auto* totals = new QGridLayout(GroupTotals);
  Boxes = AddReceiptBoxes(*totals);
  for (int i = 0; i < 3; ++i) {
    // QLineEdit does not emit editingFinished or textEdited for setText, so the rewriting done by
    // refresh() does not by itself start another recalculation.
    connect(Boxes.payments[i], &QLineEdit::editingFinished, this, [this] { press([this] { till_.recalc(true); }); });
  }
  for (QLineEdit* e : {Boxes.subtotal, Boxes.writeOff, Boxes.total, Boxes.change, Boxes.payments[0], Boxes.payments[1],
                       Boxes.payments[2]}) {
    e->setAlignment(Qt::AlignRight);
    QFont f = e->font();
    f.setPointSize(f.pointSize() + 4);
    e->setFont(f);
  }
  // A tap on a payment box brings the keypad back to the payment; one on "Resto" recalculates.
  // In the boxes typed into, the menu's keys stay the menu's (see eventFilter).
  for (QWidget* w : {static_cast<QWidget*>(Boxes.payments[0]), static_cast<QWidget*>(Boxes.payments[1]),
                     static_cast<QWidget*>(Boxes.payments[2]), static_cast<QWidget*>(Boxes.change),
                     static_cast<QWidget*>(Boxes.changeLabel), static_cast<QWidget*>(Boxes.writeOff)})
    w->installEventFilter(this);
  // Each key of the write-off shows its total and change at once; the box is rewritten when left.
  connect(Boxes.writeOff, &QLineEdit::textEdited, this, [this] { press([this] { till_.recalc(false); }); });
  connect(Boxes.writeOff, &QLineEdit::editingFinished, this, [this] {
    press([this] {
      // The text goes to a number and back: unreadable text becomes 0, and 0 becomes an empty box.
      // This waits until the box is left, so a half-typed amount is not reformatted under the
      // cashier's fingers.
      till_.values.writeOff = ReceiptAmountText(ReceiptAmount(till_.values.writeOff));
      till_.recalc(false);
      // Makes the write-off the active field, so that the keypad goes on from where the keyboard
      // stopped.
      till_.selectField(false);
    });
  });
  leftLayout->addWidget(GroupTotals);
  auto* checks = new QGridLayout;
  // The order is a contract: prepare() fills the boxes and finish() reads them by the same
  // indexes, and index 4 also drives the tax code row. A caption moved here must be moved in both.
  const QString captions[] = {QStringLiteral("Scarica magazzino"), QStringLiteral("St. solo totale reparto"),
                              QStringLiteral("Vis. da Touch-screen"), QStringLiteral("Chiudi lo scontrino"),
                              QStringLiteral("Stampa Codice Fiscale")};
  for (int i = 0; i < 5; ++i) {
    checks_[i] = new QCheckBox(captions[i]);
    checks->addWidget(checks_[i], i / 3, i % 3);
  }
  leftLayout->addLayout(checks);
  auto* taxRow = new QHBoxLayout;
  EditCodiceFiscale = new QLineEdit;
  taxCodeButton_ = new QPushButton(QStringLiteral("..."));
  taxCodeButton_->setToolTip(QStringLiteral("Genera Codice Fiscale"));
  taxRow->addWidget(EditCodiceFiscale, 1);
  taxRow->addWidget(taxCodeButton_);
  leftLayout->addLayout(taxRow);
  // toggled fires only on a change of state, so this does not cover the opening of the form;
  // prepare() sets the same visibility itself.
  connect(checks_[4], &QCheckBox::toggled, this, [this](bool on) {
    EditCodiceFiscale->setVisible(on);
    taxCodeButton_->setVisible(on);
  });
  // Shared by the "..." button and the menu item. It captures only the form, so the copies held by
  // the connections stay valid after the constructor returns.
  auto taxCode = [this] {
    QString code = EditCodiceFiscale->text();
    masters::ShowFiscalCodeCalculator(QString(), QString(), QString(), code, true, code);
    EditCodiceFiscale->setText(code);
  };
  connect(taxCodeButton_, &QPushButton::clicked, this, taxCode);

  GroupPunti = new QGroupBox(QStringLiteral(" Tessera Punti "), top);
  GroupPunti->setMinimumWidth(300);
  auto* points = new QVBoxLayout(GroupPunti);
  clientLabel_ = new QLabel;
  pointsLabel_ = new QLabel;
  voucherChosen_ = new QLabel;
  voucherChosen_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128)"));
  for (QLabel* l : {clientLabel_, pointsLabel_, voucherChosen_}) points->addWidget(l);
  for (int i = 0; i < 5; ++i) {
    VoucherLabels[i] = new QLabel;
    VoucherLabels[i]->setFrameShape(QFrame::Panel);
    VoucherLabels[i]->setCursor(Qt::PointingHandCursor);
    points->addWidget(VoucherLabels[i]);
    // linkActivated needs an anchor in the label's text, which fillLoyalty() writes. The voucher
    // number is the label's index plus one, since 0 stands for no voucher.
    connect(VoucherLabels[i], &QLabel::linkActivated, this, [this, i] {
      press([this, i] { till_.chooseVoucher(i + 1); });
      // refresh() does not touch the loyalty labels, so the chosen voucher's text must be brought
      // up to date separately.
      fillLoyalty();
    });
  }
  ButtonNoVoucher = new QPushButton(QStringLiteral("Non utilizzare buoni sconto"));
  points->addWidget(ButtonNoVoucher);
  points->addStretch(1);
  connect(ButtonNoVoucher, &QPushButton::clicked, this, [this] {
    press([this] { till_.chooseVoucher(0); });
    fillLoyalty();
  });
  top->setStretchFactor(0, 3);
  top->setStretchFactor(1, 1);

  auto* bottom = new QHBoxLayout;
  layout->addLayout(bottom);
  auto* keypad = new QGridLayout;
  bottom->addLayout(keypad, 3);
  // Zero comes last, as on a keyboard's top row, so it lands in column 9.
  const QString digits[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                            QStringLiteral("9"), QStringLiteral("0")};
  for (int i = 0; i < 10; ++i) {
    QPushButton* b = key(digits[i]);
    keypad->addWidget(b, 0, i);
    const QString d = digits[i];
    connect(b, &QPushButton::clicked, this, [this, d] { press([this, d] { till_.keypadInput(d); }); });
  }
  struct Key {
    QString caption, hint;
    std::function<void()> action;
  };
  // These actions call the till directly because the loop below wraps them in press(). Eight keys,
  // then preview and print, make ten columns, the same as the row of digits above.
  const Key second[] = {
      {QStringLiteral(","), {}, [this] { till_.keypadInput(QStringLiteral(",")); }},
      {QStringLiteral("-"), {}, [this] { till_.keypadInput(QStringLiteral("-")); }},
      {QStringLiteral(",12"), QStringLiteral("Abbona i centesimi"), [this] { till_.roundOffCents(); }},
      {QStringLiteral("←"), QStringLiteral("Cancella l’ultimo carattere della cella attiva"),
       [this] { till_.deleteLastCharacter(); }},
      {QStringLiteral("C"), QStringLiteral("Cancella il dato nella cella attiva"),
       [this] { till_.clearActiveField(false); }},
      {QStringLiteral("AC"), QStringLiteral("Azzera tutti i dati"), [this] { till_.clearAll(); }},
      {QStringLiteral("="), QStringLiteral("Imposta il pagamento a saldo,  senza \"Resto\""),
       [this] { till_.settle(); }},
      {QStringLiteral("Abb."), QStringLiteral("Abbuona la rimanente parte del totale"),
       [this] { till_.writeOffRest(); }},
  };
  int column = 0;
  QPushButton* settleKey = nullptr;  // "=", also the menu's "a Saldo"
  for (const Key& k : second) {
    QPushButton* b = key(k.caption, k.hint);
    // The key is found by its caption. If "=" is renamed in the table, this test must follow,
    // because the tooltip loop further down uses settleKey without checking for null.
    if (k.caption == QLatin1String("=")) settleKey = b;
    keypad->addWidget(b, 1, column++);
    // A copy, since k refers to the table local to the constructor, which is gone by the time the
    // key is pressed.
    const auto action = k.action;
    connect(b, &QPushButton::clicked, this, [this, action] { press(action); });
  }
  QPushButton* preview = key(QStringLiteral("Anteprima"), QStringLiteral("Anteprima di Stampa"));
  QPushButton* print = key(QStringLiteral("Stampa"), QStringLiteral("Stampa lo scontrino"));
  keypad->addWidget(preview, 1, column++);
  keypad->addWidget(print, 1, column++);

  auto* side = new QGridLayout;
  bottom->addLayout(side, 2);
  // The bound is written out and must match the length of kBanknotes.
  for (int i = 0; i < 15; ++i) {
    QPushButton* b = key(BanknoteCaption(kBanknotes[i]));
    b->setProperty("tag", kBanknotes[i]);
    side->addWidget(b, i / kSideColumns, i % kSideColumns);
    const int cents = kBanknotes[i];
    connect(b, &QPushButton::clicked, this, [this, cents] { press([this, cents] { till_.addBanknote(cents); }); });
  }
  // k is at once the payment kind, the index in the kind boxes and the key's column, so the order
  // of the names matters.
  for (int k = 0; k < 6; ++k) {
    PaymentKeys[k] = key(core::GetCustomPaymentName(k));
    side->addWidget(PaymentKeys[k], 3, k);
    auto* item = payments->addAction(core::GetCustomPaymentName(k));
    // Kinds 0 to 5 take F2 to F7, which leaves F9 for settling and F12 for printing.
    item->setShortcut(QKeySequence(Qt::Key_F2 + k));
    PaymentKeys[k]->setToolTip(core::GetCustomPaymentName(k) + QStringLiteral(" - ") + item->shortcut().toString());
    auto choose = [this, k] { press([this, k] { till_.choosePaymentKind(k); }); };
    connect(PaymentKeys[k], &QPushButton::clicked, this, choose);
    connect(item, &QAction::triggered, this, choose);
  }
  const QString countItems[] = {QStringLiteral("Uno (1)"), QStringLiteral("Due  (2)"), QStringLiteral("Tre    (3)")};
  for (int i = 0; i < 3; ++i) {
    CountKeys[i] = key(QStringLiteral("%1 p").arg(i + 1));
    // Columns 3 to 5, beside the last three coins of the same row.
    side->addWidget(CountKeys[i], 2, 3 + i);
    auto* item = CountItems[i] = count->addAction(countItems[i]);
    auto set = [this, i] { press([this, i] { till_.setPaymentCount(i + 1); }); };
    connect(CountKeys[i], &QPushButton::clicked, this, set);
    connect(item, &QAction::triggered, this, set);
  }
  CheckAutoPayment = new QCheckBox(QStringLiteral("Pagamento aut."));
  CheckAutoSettle = new QCheckBox(QStringLiteral("Saldo automat."));
  side->addWidget(CheckAutoPayment, 4, 0, 1, 2);
  side->addWidget(CheckAutoSettle, 4, 2, 1, 2);
  // The two options go straight to the till without press(), as ticking them changes no amount on
  // show. They are kept for the next opening in finish().
  connect(CheckAutoPayment, &QCheckBox::toggled, this, [this](bool on) { till_.autoPayment = on; });
  connect(CheckAutoSettle, &QCheckBox::toggled, this, [this](bool on) { till_.autoSettle = on; });

  auto* settle = actions->addAction(QStringLiteral("a Saldo"));
  settle->setShortcut(QKeySequence(Qt::Key_F9));
  connect(settle, &QAction::triggered, this, [this] { press([this] { till_.settle(); }); });
  connect(actions->addAction(QStringLiteral("Abbuona")), &QAction::triggered, this,
          [this] { press([this] { till_.writeOffRest(); }); });
  auto* clearField = actions->addAction(QStringLiteral("Cancella il dato nella cella attiva"));
  clearField->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  connect(clearField, &QAction::triggered, this, [this] { press([this] { till_.clearActiveField(false); }); });
  auto* clearAll = actions->addAction(QStringLiteral("Azzera tutti i dati"));
  // Ctrl+A is also a text box's own "select all"; eventFilter() decides in favour of this item in
  // the amount boxes.
  clearAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  connect(clearAll, &QAction::triggered, this, [this] { press([this] { till_.clearAll(); }); });
  auto* printItem = actions->addAction(QStringLiteral("Stampa Scontrino"));
  printItem->setShortcut(QKeySequence(Qt::Key_F12));
  connect(actions->addAction(QStringLiteral("Genera Codice Fiscale")), &QAction::triggered, this, taxCode);
  auto* exit = actions->addAction(QStringLiteral("Esci"));
  exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  connect(exit, &QAction::triggered, this, &QDialog::reject);
  auto* registerItem = registerMenu->addAction(RegisterMenuCaption());
  // Disabled because it only informs: its caption describes the connected register.
  registerItem->setEnabled(false);
  auto* dailyClose = registerMenu->addAction(QStringLiteral("Chiusura Cassa giornaliera"));
  // The item is shown for one register kind only; with another it stays in the menu, hidden.
  dailyClose->setVisible(core::SystemData().RegisterKind == 13);
  connect(dailyClose, &QAction::triggered, this, [] { SendDailyClose(); });

  // Printing from here only marks the request and closes the form. The automatic settling runs
  // inside press(), after the boxes are collected and before the check for an unpaid rest, so an
  // amount it fills in counts as paid. The result must be set before the dialog closes, as
  // showCashForm returns that flag and not the dialog's code.
  auto doPrint = [this] {
    press([this] {
      if (till_.autoSettle) till_.settle();
    });
    // Short of the total, the form stays open on what was typed.
    if (!till_.paidWhole()) return;
    CashForm().CashFormResult = true;
    accept();
  };
  connect(print, &QPushButton::clicked, this, doPrint);
  connect(printItem, &QAction::triggered, this, doPrint);
  // The keys that run a keyed menu item say its key.
  for (const auto& [button, item] : {std::pair<QPushButton*, QAction*>{print, printItem}, {settleKey, settle}})
    button->setToolTip(button->toolTip() + QStringLiteral(" - ") + item->shortcut().toString());
  connect(preview, &QPushButton::clicked, this, [this] {
    bool close = false;
    // close can be captured by reference because press() runs the action before it returns. The
    // form is closed only afterwards, once refresh() has finished.
    press([this, &close] { close = PrintCashPreview(till_, session_.lines); });
    if (close) reject();
  });
  // The spare width shared alike by the keys' columns.
  for (int c = 0; c < keypad->columnCount(); ++c) keypad->setColumnStretch(c, 1);
  for (int c = 0; c < kSideColumns; ++c) side->setColumnStretch(c, 1);
  auto* exitButton = key(QStringLiteral("Esci"));
  // Columns 4 and 5, after the two check boxes that span two columns each.
  side->addWidget(exitButton, 4, 4, 1, 2);
  connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
  resize(1100, 680);  // within a 1366 x 768 screen with its title and task bars
  core::InvioPressesNothing(*this);
}

// Sees the events of the payment, write-off and change boxes and the change label. Returning true
// on ShortcutOverride keeps the box from accepting the key, so Qt goes on to the window's
// shortcut. The tax code box is not filtered and keeps its own editing keys.
bool TFormCassa::eventFilter(QObject* watched, QEvent* event) {
  // A box would take a menu key for itself (Ctrl+A selects its text), leaving the command dead
  // exactly where the cashier types: the window's own shortcut goes first.
  if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched)) {
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    // Disabled actions are passed over: their shortcut would not run, and the box may still have a
    // use for the key.
    for (const QAction* action : findChildren<QAction*>())
      if (action->isEnabled() && action->shortcut() == pressed) return true;
  }
  // On release: the write-off box left by the tap has taken the write-off side by then.
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == Boxes.change || watched == Boxes.changeLabel) press([this] { till_.recalc(true); });
    // Pressing the mouse moves the focus, and the write-off box then selects its own side through
    // editingFinished. Selecting the payment on release comes later and so wins. The event still
    // goes on to the box afterwards.
    for (QLineEdit* box : Boxes.payments)
      if (watched == box) press([this] { till_.selectField(true); });
  }
  return QDialog::eventFilter(watched, event);
}

void TFormCassa::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, such as restoring a minimised window; moving
  // the form then would undo where the cashier had put it.
  if (!event->spontaneous()) position_ = core::RestoreWindowPosition(*this, objectName());
}

// QDialog brings accept, reject and the window's close button through here, so the position is
// kept however the form ends.
void TFormCassa::done(int result) {
  core::KeepWindowPosition(*this, objectName(), position_);
  QDialog::done(result);
}

// Must run before exec(). The first two lines clear the flags of the previous opening, so that
// leaving the form does not return an old print request. Selecting the payment, recalculating and
// refreshing come last, when the lines, count and options are in place.
void TFormCassa::prepare() {
  CashForm().CashFormResult = false;
  CashForm().CashPrintedFromPreview = false;
  const ReceiptLinesView& lines = session_.lines;
  FillReceiptGrid(*Grid, lines, QStringLiteral("Descrizione"));
  if (Grid->rowCount() > 0) Grid->selectRow(0);
  static_cast<QGroupBox*>(left_)->setTitle(lines.caption);
  till_.setPaymentCount(session_.values.paymentCount);
  GroupPunti->setVisible(core::SystemData().LoyaltyCardsEnabled && !till_.isReturn);
  // The dialog is not on screen yet, so isVisible() is false even for a group that will appear;
  // isHidden() tells whether it was hidden explicitly.
  if (GroupPunti->isVisible() || !GroupPunti->isHidden()) fillLoyalty();
  int width = core::Customisation().CashLinesWidth;
  // A stored width under 10 counts as not set and becomes 240. Other values are then held between
  // 210 and 1800: 150 gives 210, and 900 stays 900.
  if (width < 10) width = 240;
  left_->setMinimumWidth(qBound(210, width, 1800));
  const ReceiptValues& v = session_.values;
  // Same order as the captions in the constructor and the indexes in finish().
  const bool boxes[] = {v.unloadStock, v.departmentOnly, v.showFromTouch, v.closeReceipt, v.printTaxCode};
  for (int i = 0; i < 5; ++i) checks_[i]->setChecked(boxes[i]);
  EditCodiceFiscale->setText(v.taxCode);
  EditCodiceFiscale->setVisible(v.printTaxCode);
  taxCodeButton_->setVisible(v.printTaxCode);
  till_.history.clear();
  CheckAutoPayment->setChecked(core::Customisation().CashAutoPayment);
  CheckAutoSettle->setChecked(core::Customisation().CashAutoSettle);
  // Copied explicitly because setChecked emits nothing when the state does not change, so the
  // toggled handlers cannot be relied on here.
  till_.autoPayment = CheckAutoPayment->isChecked();
  till_.autoSettle = CheckAutoSettle->isChecked();
  till_.selectField(true);
  till_.recalc(true);
  refresh();
}

// Called on opening and after a voucher choice. The list of offered vouchers holds numbers from 1,
// so label 0 is shown when the list contains 1. The labels are filled in even when hidden.
void TFormCassa::fillLoyalty() {
  const LoyaltyState& l = Loyalty();
  clientLabel_->setText(l.LoyaltyClientName);
  pointsLabel_->setText(QStringLiteral("Punti: ") +
                        core::FormatNumber(core::SystemData().PointsFormat, false, l.LoyaltyClientPoints));
  voucherChosen_->setText(l.VoucherText);
  const QList<int> offered = OfferedVouchers(true, l.LoyaltyClientPoints);
  for (int i = 0; i < 5; ++i) {
    const bool shown = offered.contains(i + 1);
    const QString offer = FormatVoucherOffer(GetVoucherPoints(i + 1), GetVoucherValue(i + 1));
    // The anchor is what makes the label clickable. The offer is escaped because the label reads
    // it as HTML. The number in the link is not used by the handler, which knows its label's
    // index.
    VoucherLabels[i]->setText(QStringLiteral("<a href=\"%1\">").arg(i + 1) + offer.toHtmlEscaped() +
                              QStringLiteral("</a>"));
    VoucherLabels[i]->setVisible(shown);
  }
  ButtonNoVoucher->setVisible(!offered.isEmpty());
}

// Writes the till's values to the boxes, without calculating any. Payments beyond the count are
// hidden but keep their text, which press() goes on reading.
void TFormCassa::refresh() {
  const ReceiptValues& v = till_.values;
  Boxes.subtotal->setText(core::FormatNumber(12, false, v.subtotal));
  Boxes.writeOff->setText(v.writeOff);
  Boxes.total->setText(v.total);
  // Held to 1..3, so that n - 1 below is a valid box index whatever the count holds.
  const int n = qBound(1, v.paymentCount, 3);
  for (int i = 0; i < 3; ++i) {
    Boxes.payments[i]->setText(v.payments[i]);
    Boxes.kinds[i]->setCurrentIndex(qBound(0, v.kinds[i], 5));
    const bool shown = i < n;
    Boxes.paymentLabels[i]->setVisible(shown);
    Boxes.payments[i]->setVisible(shown);
    Boxes.kinds[i]->setVisible(shown);
    // Only the last payment shown can be typed into, and only while the payment side is active.
    // With two payments, the second box is white and editable and the first is read-only.
    const bool current = i == n - 1 && CashForm().CashActivePayment;
    Boxes.payments[i]->setReadOnly(!current);
    Paint(Boxes.payments[i], current ? Qt::white : kInfo, Qt::black);
  }
  Paint(Boxes.writeOff, CashForm().CashActivePayment ? kInfo : Qt::white, Qt::black);
  // The count moves one step at a time: from one or three payments only "2" is offered, from two
  // both "1" and "3".
  const bool countOffered[] = {n == 2, n != 2, n == 2};
  for (int i = 0; i < 3; ++i) {
    CountKeys[i]->setEnabled(countOffered[i]);
    CountItems[i]->setEnabled(countOffered[i]);
  }
  Boxes.change->setText(v.change);
  // The total turns red when the change is zero or negative, and is black only when there is
  // change to give back.
  switch (till_.changeLook()) {
    case ChangeLook::Positive:
      Paint(Boxes.change, QColor(198, 255, 226), Qt::black);
      Paint(Boxes.total, kInfo, Qt::black);
      break;
    case ChangeLook::Zero:
      Paint(Boxes.change, kInfo, Qt::black);
      Paint(Boxes.total, kInfo, Qt::red);
      break;
    case ChangeLook::Negative:
      Paint(Boxes.change, QColor(255, 207, 198), Qt::red);
      Paint(Boxes.total, kInfo, Qt::red);
      break;
  }
  GroupTotals->setTitle(till_.historyText());
}

// Runs after exec() however the form was left, so the options and payments are kept even without
// printing. It must be called while the form still exists. The payment texts are those collected
// by the last press().
void TFormCassa::finish() {
  core::CustomisationState& c = core::Customisation();
  c.CashAutoPayment = CheckAutoPayment->isChecked();
  c.CashAutoSettle = CheckAutoSettle->isChecked();
  // The width comes back at the next opening as the minimum width of the lines' side.
  c.CashLinesWidth = left_->width();
  ReceiptValues& v = till_.values;
  v.unloadStock = checks_[0]->isChecked();
  v.departmentOnly = checks_[1]->isChecked();
  v.showFromTouch = checks_[2]->isChecked();
  v.closeReceipt = checks_[3]->isChecked();
  v.printTaxCode = checks_[4]->isChecked();
  v.taxCode = EditCodiceFiscale->text().trimmed();
  StoreReceiptPayments(v);
}

namespace cash_form {

// Builds a new form for each opening, on the stack, so nothing typed survives in the widgets; what
// must last is moved to the session or the shared state before the form is destroyed.
class Windows : public ReceiptWindows {
 public:
  void showReceiptForm(FiscalReceiptSession& session) override {
    TFormRegCas form(session);
    form.showLines();
    form.showValues();
    form.exec();
    // Reads the boxes after the modal loop ends and before the form goes out of scope.
    form.readValues();
  }
  bool showCashForm(FiscalReceiptSession& session) override {
    TFormCassa form(session);
    form.prepare();
    form.exec();
    form.finish();
    // The dialog's own return code is ignored: the shared flag is the answer, cleared in prepare()
    // and set when printing is accepted.
    return CashForm().CashFormResult;
  }
};

}  // namespace cash_form

// The receiver does not own the pointer, so the object is static and outlives its use. A second
// call would install the same object again.
void InstallReceiptForms() {
  static cash_form::Windows windows;  // the window, installed once for the run
  InstallReceiptWindows(&windows);
}

}  // namespace retail
