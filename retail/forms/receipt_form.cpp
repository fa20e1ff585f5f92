// The receipt form: boxes and grid over FiscalReceiptSession.
#include "retail/forms/receipt_form.h"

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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/tables_payment.h"
#include "masters/fiscal_code.h"
#include "retail/cash_till.h"
#include "setup/setup_services.h"
#include "utilities/utilities_services.h"

namespace retail {

// Puts a receipt session on screen and carries the user's changes back into it before it is sent.
// The session holds the state: readValues() copies the editable boxes into session_.values and
// recalculates, and showValues() writes the values out again, so settling, printing and opening
// the till all read first to keep what was typed. filling_ is raised while code sets the boxes,
// which stops their signals from reading a half-filled form. The free functions lay out the boxes
// and draw the grid separately from the window class, so another window can use them.
ReceiptBoxes AddReceiptBoxes(QGridLayout& grid) {
  ReceiptBoxes b{};
  auto amount = [](bool readOnly) {
    auto* edit = new QLineEdit;
    edit->setAlignment(Qt::AlignRight);
    edit->setMinimumWidth(110);
    edit->setReadOnly(readOnly);
    return edit;
  };
  b.subtotal = amount(true);
  b.writeOff = amount(false);
  b.total = amount(true);
  b.change = amount(true);
  // One counter runs through the whole grid: subtotal, write-off and total take rows 0 to 2, the
  // payments rows 3 to 5 and the change row 6.
  int row = 0;
  for (const auto& [caption, edit] : {std::pair<QString, QLineEdit*>{QStringLiteral("Subtotale"), b.subtotal},
                                      {QStringLiteral("Abbuono"), b.writeOff},
                                      {QStringLiteral("Totale"), b.total}}) {
    grid.addWidget(new QLabel(caption), row, 0);
    grid.addWidget(edit, row++, 1);
  }
  for (int i = 0; i < 3; ++i) {
    b.paymentLabels[i] = new QLabel(QStringLiteral("Pagamento %1").arg(i + 1));
    b.payments[i] = amount(false);
    b.kinds[i] = new QComboBox;
    FillPaymentCombo(*b.kinds[i]);
    grid.addWidget(b.paymentLabels[i], row, 0);
    grid.addWidget(b.payments[i], row, 1);
    grid.addWidget(b.kinds[i], row++, 2);
  }
  b.changeLabel = new QLabel(QStringLiteral("Resto"));
  grid.addWidget(b.changeLabel, row, 0);
  grid.addWidget(b.change, row, 1);
  return b;
}

void FillPaymentCombo(QComboBox& combo) {
  // Clearing the list loses the choice, so the index is taken first. A list still empty gives -1,
  // which becomes 0 and selects the first kind; the entries go in by number, so an index is also
  // the payment kind.
  const int kept = combo.currentIndex();
  combo.clear();
  for (int k = 0; k < 6; ++k) combo.addItem(core::GetCustomPaymentName(k));
  combo.setCurrentIndex(qMax(0, kept));
}

namespace receipt_form {

// The receipt lines in their own colours, column by column (the program's common painter gives
// every cell one text colour).
class ReceiptGridPainter : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    // The base call comes first because it takes the background from the model and would undo the
    // colours set below.
    QStyledItemDelegate::initStyleOption(option, index);
    // The look is asked for by row number counted from 1, so the top row, index 0, is passed as 1.
    const ReceiptCellLook look = ReceiptGridCellLook(index.row() + 1, index.column());
    option->palette.setColor(QPalette::Text, core::ColourFromWindows(look.text));
    option->backgroundBrush = core::ColourFromWindows(look.background);
    option->font.setBold(look.bold);
  }
};

// The widest tax code: letters where a code has letters, and where it has digits the widest of
// the digits and of the letters that stand for them in a code made unique.
constexpr char kWidestTaxCode[] = "WWWWWWMMWMMWMMMW";

// The width of a box that shows the text whole, with the box's frame and inner margins.
int BoxWidthFor(const QLineEdit& edit, const QString& text) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  // A box without a frame gets a line width of 0, so the style is told of no frame to make room
  // for.
  option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QMargins margins = edit.textMargins();
  constexpr int kInnerMargin = 2;  // the box's own space each side of the text, and the cursor
  // A text 150 pixels wide in a box with no text margins gives 150 + 4 + 1 = 155; the style then
  // adds its own frame around that. Measuring with the box's font keeps the width right when the
  // font changes.
  const int inner =
      edit.fontMetrics().horizontalAdvance(text) + 2 * kInnerMargin + margins.left() + margins.right() + 1;
  return edit.style()
      ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, edit.fontMetrics().height()), &edit)
      .width();
}

}  // namespace receipt_form

using namespace receipt_form;

void ApplyReceiptGridLook(QTableWidget& grid) {
  core::ApplyGridLook(grid, false);
  // Set after the common look, so this painter is the one left in place. A view does not own its
  // delegate, hence the grid is given as its parent to delete it.
  grid.setItemDelegate(new ReceiptGridPainter(&grid));
}

void FillReceiptGrid(QTableWidget& grid, const ReceiptLinesView& lines, const QString& textTitle) {
  grid.setHorizontalHeaderLabels({QStringLiteral("N"), textTitle, QStringLiteral("Q.tà"), QStringLiteral("Prezzo")});
  // The grid must already have its four columns, as only the rows are sized here. Surplus rows
  // from a longer receipt are dropped, and setItem() below replaces and deletes the old cells.
  grid.setRowCount(int(lines.rows.size()));
  for (int r = 0; r < lines.rows.size(); ++r) {
    const ReceiptRow& row = lines.rows.at(r);
    const QString cells[] = {QString::number(r + 1), row.text,
                             core::FormatNumber(kReceiptQuantityCode, false, row.quantity),
                             core::FormatNumber(kReceiptAmountCode, false, row.unitPrice)};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid.setItem(r, c, item);
    }
  }
  grid.resizeColumnsToContents();
  // The description keeps at least 220 pixels, even when the texts are short or there are no rows.
  grid.setColumnWidth(1, qMax(grid.columnWidth(1), 220));
}

// The session is held by reference and must outlive the window. The receipt's rows and values are
// not put in here; showLines() and showValues() do that.
TFormRegCas::TFormRegCas(FiscalReceiptSession& session) : session_(session) {
  // The name also goes with the window's position when it is kept and restored, so changing it
  // would part the window from the position already remembered.
  setObjectName(QStringLiteral("TFormRegCas"));
  setWindowTitle(QStringLiteral("Stampa scontrino fiscale"));
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  layout->setMenuBar(menu);
  QMenu* options = menu->addMenu(QStringLiteral("Opzioni"));
  auto* print = options->addAction(QStringLiteral("Stampa Scontrino"));
  print->setShortcut(QKeySequence(Qt::Key_F12));
  ActionIstruzioni = options->addAction(QStringLiteral("Visualizza Istruzioni"));
  ActionIstruzioni->setCheckable(true);
  QAction* parameters = options->addAction(QStringLiteral("Parametri"));
  ActionRegistratore = options->addAction(RegisterMenuCaption());

  auto* body = new QHBoxLayout;
  layout->addLayout(body, 1);
  GroupLines = new QGroupBox(this);
  auto* linesLayout = new QVBoxLayout(GroupLines);
  Grid = core::NewGrid({}, GroupLines);
  Grid->setColumnCount(4);
  ApplyReceiptGridLook(*Grid);
  Grid->horizontalHeader()->setStretchLastSection(false);
  Grid->setMinimumWidth(420);
  linesLayout->addWidget(Grid, 1);
  MemoIstruzioni = new QPlainTextEdit(GroupLines);
  MemoIstruzioni->setReadOnly(true);
  MemoIstruzioni->hide();
  linesLayout->addWidget(MemoIstruzioni, 1);
  body->addWidget(GroupLines, 1);

  auto* right = new QVBoxLayout;
  body->addLayout(right);
  auto* totals = new QGridLayout;
  right->addLayout(totals);
  Boxes = AddReceiptBoxes(*totals);
  auto* counts = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    ButtonCount[i] = new QPushButton(QStringLiteral("%1 p").arg(i + 1));
    ButtonCount[i]->setFixedWidth(50);
    counts->addWidget(ButtonCount[i]);
    connect(ButtonCount[i], &QPushButton::clicked, this, [this, i] { setPaymentCount(i + 1); });
  }
  auto* settleButton = new QPushButton(QStringLiteral("="));
  settleButton->setFixedWidth(50);
  counts->addWidget(settleButton);
  counts->addStretch(1);
  right->addLayout(counts);

  auto* codes = new QGridLayout;
  LabelLotteria = new QLabel(QStringLiteral("Codice Lotteria"));
  EditLotteria = new QLineEdit;
  codes->addWidget(LabelLotteria, 0, 0);
  codes->addWidget(EditLotteria, 0, 1, 1, 2);
  CheckCodiceFiscale = new QCheckBox(QStringLiteral("Stampa Codice Fiscale"));
  EditCodiceFiscale = new QLineEdit;
  EditCodiceFiscale->setMinimumWidth(BoxWidthFor(*EditCodiceFiscale, QString::fromLatin1(kWidestTaxCode)));
  ButtonCodiceFiscale = new QPushButton(QStringLiteral("..."));
  ButtonCodiceFiscale->setFixedWidth(40);
  ButtonCodiceFiscale->setToolTip(QStringLiteral("Genera Codice Fiscale"));
  codes->addWidget(CheckCodiceFiscale, 1, 0);
  codes->addWidget(EditCodiceFiscale, 1, 1);
  codes->addWidget(ButtonCodiceFiscale, 1, 2);
  right->addLayout(codes);
  CheckChiudi = new QCheckBox(QStringLiteral("Chiudi lo scontrino"));
  right->addWidget(CheckChiudi);
  auto* params = new QGroupBox(QStringLiteral(" Parametri "));
  auto* paramsLayout = new QVBoxLayout(params);
  CheckScarica = new QCheckBox(QStringLiteral("Scarica magazzino"));
  CheckReparto = new QCheckBox(QStringLiteral("Stampa solo totale reparto"));
  CheckTouch = new QCheckBox(QStringLiteral("Visualizza da Touch-screen"));
  for (QCheckBox* box : {CheckScarica, CheckReparto, CheckTouch}) paramsLayout->addWidget(box);
  right->addWidget(params);
  right->addStretch(1);

  auto* buttons = new QHBoxLayout;
  auto* printButton = new QPushButton(QStringLiteral("Stampa Scontrino - F12"));
  auto* cash = new QPushButton(QStringLiteral("Cassa"));
  auto* calculator = new QPushButton(QStringLiteral("Calcolatrice"));
  auto* close = new QPushButton(QStringLiteral("Esci"));
  for (QPushButton* b : {printButton, cash, calculator}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  connect(print, &QAction::triggered, this, &TFormRegCas::printReceipt);
  connect(printButton, &QPushButton::clicked, this, &TFormRegCas::printReceipt);
  connect(cash, &QPushButton::clicked, this, &TFormRegCas::openCashForm);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(settleButton, &QPushButton::clicked, this, &TFormRegCas::settle);
  connect(calculator, &QPushButton::clicked, this, [] {
    QString result;
    utilities::ShowCalculator(QString(), false, result);
  });
  connect(ActionIstruzioni, &QAction::toggled, MemoIstruzioni, &QWidget::setVisible);
  // The tick does more than show the memo: it also sets which kind of memo the session is to give,
  // and it decides whether the window stays open after a receipt is printed.
  connect(ActionIstruzioni, &QAction::toggled, this,
          [this](bool on) { session_.memoShown = on ? ReceiptMemo::WithTransfer : ReceiptMemo::Commands; });
  // Both menu entries open the same settings, so whatever this window took from them is read again
  // afterwards: the register's caption, the payment names and whether the lottery box is shown.
  for (QAction* a : {parameters, ActionRegistratore})
    connect(a, &QAction::triggered, this, [this] {
      setup::ShowSystemDataDialog(false, false);
      ActionRegistratore->setText(RegisterMenuCaption());
      refreshPaymentLists();
      const bool lottery = LotteryBoxVisible();
      LabelLotteria->setVisible(lottery);
      EditLotteria->setVisible(lottery);
    });
  connect(CheckCodiceFiscale, &QCheckBox::toggled, this, [this] { applyTaxCodeVisibility(); });
  connect(ButtonCodiceFiscale, &QPushButton::clicked, this, [this] {
    QString code = EditCodiceFiscale->text();
    masters::ShowFiscalCodeCalculator(QString(), QString(), QString(), code, true, code);
    EditCodiceFiscale->setText(code);
  });
  connect(CheckReparto, &QCheckBox::toggled, this, [this](bool on) {
    // showValues() ticks this box too, and the guard keeps that from starting the switch again
    // from inside the filling.
    if (filling_ || !session_.ready) return;
    // Typed amounts are read before the mode changes, because showValues() then writes the boxes
    // from the session and would overwrite them.
    readValues();
    session_.setDepartmentMode(on);
    showLines();
    showValues();
  });
  // textEdited comes only from typing, not from setText(), so showing the values here does not
  // call this again.
  connect(Boxes.writeOff, &QLineEdit::textEdited, this, [this] {
    readValues();
    showValues();
  });
  connect(Boxes.writeOff, &QLineEdit::editingFinished, this, [this] {
    // Set before readValues(), so the recalculation already knows that the write-off, not a
    // payment, was edited last. The box's own text is rewritten here because showValues() leaves a
    // box with the focus alone.
    session_.values.lastEditedPayment = false;
    Boxes.writeOff->setText(ReceiptAmountText(ReceiptAmount(Boxes.writeOff->text())));
    readValues();
    showValues();
  });
  // Enter leads from the write-off to the first payment and from there to the print button, so a
  // simple sale needs only the keyboard.
  connect(Boxes.writeOff, &QLineEdit::returnPressed, Boxes.payments[0], qOverload<>(&QWidget::setFocus));
  connect(Boxes.payments[0], &QLineEdit::returnPressed, printButton, qOverload<>(&QWidget::setFocus));
  for (QLineEdit* edit : Boxes.payments)
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
      session_.values.lastEditedPayment = true;
      edit->setText(ReceiptAmountText(ReceiptAmount(edit->text())));
      readValues();
      showValues();
    });
  resize(820, 460);
  core::InvioPressesNothing(*this);
}

void TFormRegCas::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show event comes from the window system, for instance when a minimised window
  // returns; restoring then would undo a move the user has made.
  if (!event->spontaneous()) position_ = core::RestoreWindowPosition(*this, objectName());
}

void TFormRegCas::done(int result) {
  // Accepting and rejecting both pass through done(), so the position is kept however the dialog
  // ends, and before it is hidden.
  core::KeepWindowPosition(*this, objectName(), position_);
  QDialog::done(result);
}

void TFormRegCas::showLines() {
  const bool byCode = core::SystemData().FiscalPrintCodeOrDescription == 1;
  FillReceiptGrid(*Grid, session_.lines, byCode ? QStringLiteral("Codice") : QStringLiteral("Descrizione"));
  GroupLines->setTitle(session_.lines.caption);
}

void TFormRegCas::showValues() {
  filling_ = true;
  const ReceiptValues& v = session_.values;
  Boxes.subtotal->setText(core::FormatNumber(12, false, v.subtotal));
  // The box being typed in is skipped, otherwise its text would be replaced and the cursor moved
  // at each keystroke.
  if (!Boxes.writeOff->hasFocus()) Boxes.writeOff->setText(v.writeOff);
  Boxes.total->setText(v.total);
  for (int i = 0; i < 3; ++i) {
    if (!Boxes.payments[i]->hasFocus()) Boxes.payments[i]->setText(v.payments[i]);
    // A kind outside the six entries would leave the list with nothing selected: -1 is shown as
    // the first kind, 7 as the last.
    Boxes.kinds[i]->setCurrentIndex(qBound(0, v.kinds[i], 5));
  }
  Boxes.change->setText(v.change);
  EditLotteria->setText(v.lotteryCode);
  EditCodiceFiscale->setText(v.taxCode);
  CheckCodiceFiscale->setChecked(v.printTaxCode);
  CheckChiudi->setChecked(v.closeReceipt);
  CheckScarica->setChecked(v.unloadStock);
  CheckReparto->setChecked(v.departmentOnly);
  CheckTouch->setChecked(v.showFromTouch);
  const bool lottery = LotteryBoxVisible();
  LabelLotteria->setVisible(lottery);
  EditLotteria->setVisible(lottery);
  // Lowered before setPaymentCount(), which reads the boxes back and refreshes total and change
  // only when no filling is going on; by now all boxes hold their values.
  filling_ = false;
  setPaymentCount(v.paymentCount);
  applyTaxCodeVisibility();
  MemoIstruzioni->setPlainText(session_.memo.join(QLatin1Char('\n')));
}

void TFormRegCas::readValues() {
  ReceiptValues& v = session_.values;
  v.writeOff = Boxes.writeOff->text();
  for (int i = 0; i < 3; ++i) {
    v.payments[i] = Boxes.payments[i]->text();
    v.kinds[i] = Boxes.kinds[i]->currentIndex();
  }
  v.lotteryCode = EditLotteria->text().trimmed();
  v.taxCode = EditCodiceFiscale->text().trimmed();
  v.printTaxCode = CheckCodiceFiscale->isChecked();
  v.closeReceipt = CheckChiudi->isChecked();
  v.unloadStock = CheckScarica->isChecked();
  v.departmentOnly = CheckReparto->isChecked();
  v.showFromTouch = CheckTouch->isChecked();
  // Comes last, since the totals depend on the texts just copied. Subtotal, total and change are
  // results and are not read from their boxes.
  RecalcReceiptTotals(v);
}

void TFormRegCas::setPaymentCount(int n) {
  // Held between 1 and 3, so 0 becomes 1 and 5 becomes 3; the bounded number is also kept in the
  // shared receipt state.
  session_.values.paymentCount = qBound(1, n, 3);
  ReceiptState().ReceiptPaymentCount = session_.values.paymentCount;
  n = session_.values.paymentCount;
  if (n > 1 && height() < 480) resize(width(), 480);
  for (int i = 1; i < 3; ++i) {
    const bool shown = n > i;
    Boxes.paymentLabels[i]->setVisible(shown);
    Boxes.payments[i]->setVisible(shown);
    Boxes.kinds[i]->setVisible(shown);
  }
  // The count moves one step at a time: from 1 only "2 p" can be pressed, from 2 either "1 p" or
  // "3 p", from 3 only "2 p".
  ButtonCount[0]->setEnabled(n == 2);
  ButtonCount[1]->setEnabled(n != 2);
  ButtonCount[2]->setEnabled(n == 2);
  // Only the two results are written here; calling showValues() would come back to this method
  // without end.
  if (!filling_) {
    readValues();
    Boxes.total->setText(session_.values.total);
    Boxes.change->setText(session_.values.change);
  }
}

void TFormRegCas::settle() {
  readValues();
  SettleReceipt(session_.values);
  showValues();
}

void TFormRegCas::printReceipt() {
  readValues();
  if (!ReceiptPaidWhole(session_.values, ReceiptState().SaleIsReturn,
                        QStringLiteral("scrivere il resto in \"Abbuono\"")))
    return;  // the form stays open on what was typed
  // The outcome is not returned but read from the shared receipt state below. The memo is shown
  // first, so it can be read after a failed print too.
  session_.send();
  MemoIstruzioni->setPlainText(session_.memo.join(QLatin1Char('\n')));
  if (!ReceiptState().ReceiptPrinted) {
    core::ShowError(QStringLiteral("Lo scontrino non è stato stampato."));
    return;  // the sale stays: the user may send it again
  }
  // With the instructions on view the window stays open so that they can be read.
  if (!ActionIstruzioni->isChecked()) accept();
}

void TFormRegCas::openCashForm() {
  // The till works on the same session, so typed values must be in it before it opens, and the
  // boxes are refreshed from it afterwards.
  readValues();
  const bool sent = OpenCashFormFromReceipt(session_);
  showValues();
  // Closing needs all three: a receipt sent, the instructions off, and the setting that shows the
  // cash form off.
  if (sent && !ActionIstruzioni->isChecked() && !core::SystemData().RegisterShowCashForm) accept();
}

void TFormRegCas::refreshPaymentLists() {
  for (QComboBox* combo : Boxes.kinds) FillPaymentCombo(*combo);
}

void TFormRegCas::applyTaxCodeVisibility() {
  // Only the display changes: a hidden code stays in its box and readValues() still copies it,
  // with printTaxCode saying whether it is wanted.
  const bool on = CheckCodiceFiscale->isChecked();
  EditCodiceFiscale->setVisible(on);
  ButtonCodiceFiscale->setVisible(on);
}

}  // namespace retail
