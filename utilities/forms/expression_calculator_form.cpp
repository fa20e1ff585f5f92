// TFormCalc: the calculator window over the logic's CalculatorSession.
#include "utilities/forms/expression_calculator_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/custom_parameters_state.h"
#include "core/forms/invio_button.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "utilities/utilities_services.h"

namespace utilities {

namespace expression_calculator_form {

// Runs the calculator window over a CalculatorSession, which owns the expression, result, memory
// and tape; the widgets mirror it. Keys and typing change session_.expression, CalculateClick has
// the session evaluate it, and refresh and showTape copy the state back to the widgets.
// ReportClick and a confirmed interest calculation mark the session as returned before accepting,
// and done closes the session. CalculatorFormWindow wraps one such run for the logic, which
// reaches it once InstallExpressionCalculatorForm has been called.
QPushButton* Button(QWidget* parent, const QString& caption, const QString& hint) {
  auto* b = new QPushButton(caption, parent);
  b->setToolTip(hint);
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one of
  // them instead of calculating.
  b->setAutoDefault(false);
  return b;
}

// The keypad as the non-scientific calculator lays it out: rows of caption and hint.
struct KeyDef {
  // Also the text the key appends to the expression, so changing a caption changes what is typed.
  const char* caption;
  const char* hint;
};
constexpr KeyDef kKeypad[4][4] = {
    {{"7", ""}, {"8", ""}, {"9", ""}, {"/", "Divide"}},
    {{"4", ""}, {"5", ""}, {"6", ""}, {"*", "Moltiplica"}},
    {{"1", ""}, {"2", ""}, {"3", ""}, {"-", "Sottrae"}},
    {{"0", ""}, {",", ""}, {"%", "Percentuale"}, {"+", "Somma"}},
};
// Laid out six to a row: these 20 keys fill rows 0 to 3, with FATT( at index 19 in row 3, column
// 1. Rows 4 and 5 hold the function list and the calculate button, so there is room for 24 keys at
// most.
constexpr KeyDef kScientific[] = {
    {"(", ""},          {")", ""},     {"[", ""},    {"]", ""},     {"{", ""},     {"}", ""},       {"^", "Elevazione"},
    {"PI", "PI greco"}, {"SIN(", ""},  {"COS(", ""}, {"SSIN(", ""}, {"SCOS(", ""}, {"ARCTAN(", ""}, {"ABS(", ""},
    {"SQR(", ""},       {"SQRT(", ""}, {"LOG(", ""}, {"LN(", ""},   {"EXP(", ""},  {"FATT(", ""},
};

// Each run builds a new TFormCalc and so a new session. The outcome is read from Returned(), not
// from the value of exec, and result is left alone when nothing is brought back.
class CalculatorFormWindow final : public CalculatorWindow {
 public:
  bool run(const QString& expression, bool wantResult, QString& result) override {
    TFormCalc form(expression, wantResult);
    form.exec();
    if (!form.Returned()) return false;
    result = form.ResultText();
    return true;
  }
};

}  // namespace expression_calculator_form

using namespace expression_calculator_form;

TFormCalc::TFormCalc(const QString& expression, bool wantResult, QWidget* parent)
    : QDialog(parent), wantResult_(wantResult) {
  setWindowTitle(QStringLiteral("Calcolatrice"));
  // Opened before any widget is made, because the decimals controls, the tape and the first
  // refresh read their start values from the session.
  session_.open(wantResult, expression);

  Memo_Rotolo = new QPlainTextEdit(this);
  Memo_Rotolo->setMinimumHeight(90);
  Label_Cancella = new QLabel(QStringLiteral("<a href=\"#\">Cancella</a>"), this);
  Label_Cancella->setToolTip(QStringLiteral("Cancella lo storico delle operazioni effettuate"));
  connect(Label_Cancella, &QLabel::linkActivated, this, [this] {
    session_.clearTape();
    showTape();
  });
  // Passes the user's edits to the session. Empty text becomes an empty list, since split would
  // give one empty line and the tape would no longer count as empty.
  connect(Memo_Rotolo, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = Memo_Rotolo->toPlainText();
    session_.setTape(text.isEmpty() ? QStringList{} : text.split(QLatin1Char('\n')));
  });

  ComboBox_Espr = new QComboBox(this);
  ComboBox_Espr->setEditable(true);
  // Enter must not add entries by itself; CalculateClick adds them and avoids duplicates.
  ComboBox_Espr->setInsertPolicy(QComboBox::NoInsert);
  ComboBox_Espr->setMinimumWidth(300);
  // The keyboard's keys reach the box, which hands them to its line edit without the event
  // filters: Invio is caught on the box.
  ComboBox_Espr->installEventFilter(this);
  ComboBox_Espr->lineEdit()->installEventFilter(this);
  // Keeps the session in step with typing and with choices from the list, so the keys append to
  // the text as it stands.
  connect(ComboBox_Espr, &QComboBox::editTextChanged, this, [this](const QString& t) { session_.expression = t; });

  Edit_Risultato = new QLineEdit(this);
  Edit_Risultato->setReadOnly(true);
  Edit_Risultato->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  auto* labelResult = new QLabel(QStringLiteral("Risultato"), this);

  auto* resultToExpr = Button(this, QStringLiteral("<<"), QStringLiteral("Riporta il risultato nell'espressione"));
  connect(resultToExpr, &QPushButton::clicked, this, [this] {
    session_.resultIntoExpression();
    refresh();
  });
  auto* clearExpr = Button(this, QStringLiteral("C"), QStringLiteral("Cancella l'espressione"));
  connect(clearExpr, &QPushButton::clicked, this, [this] {
    session_.expression.clear();
    refresh();
  });
  auto* copyResult =
      Button(this, QStringLiteral("Copia"), QStringLiteral("Copia il risultato negli \"Appunti di windows\""));
  connect(copyResult, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(session_.resultText()); });

  // Memory keys, in red.
  auto* mPlus = Button(this, QStringLiteral("M+"), QStringLiteral("Somma in memoria"));
  auto* mMinus = Button(this, QStringLiteral("M-"), QStringLiteral("Sottrae dalla memoria"));
  Button_Mc = Button(this, QStringLiteral("Mc"), QStringLiteral("Cancella la memoria"));
  Button_Rm = Button(this, QStringLiteral("Rm"), QStringLiteral("Richiama il valore in memoria"));
  for (QPushButton* b : {mPlus, mMinus, Button_Mc, Button_Rm}) b->setStyleSheet(QStringLiteral("color: red"));
  // M+ and M- work on the session's last evaluated value, not on the displayed text; a total
  // brought in by InterestClick changes the text alone.
  connect(mPlus, &QPushButton::clicked, this, [this] {
    session_.memoryAdd();
    refresh();
  });
  connect(mMinus, &QPushButton::clicked, this, [this] {
    session_.memorySubtract();
    refresh();
  });
  connect(Button_Mc, &QPushButton::clicked, this, [this] {
    session_.memoryClear();
    refresh();
  });
  connect(Button_Rm, &QPushButton::clicked, this, [this] {
    session_.recallMemory();
    refresh();
  });

  // Keypad.
  auto* keypad = new QGridLayout;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const KeyDef& k = kKeypad[r][c];
      QPushButton* b = key(QString::fromUtf8(k.caption), QString::fromUtf8(k.hint), QString::fromUtf8(k.caption));
      // Collected for UpdateLayout, which sets the width of these keys; the equals key joins them
      // below.
      keypad_.append(b);
      keypad->addWidget(b, r, c);
    }
  }
  auto* equals = Button(this, QStringLiteral("="), QString());
  connect(equals, &QPushButton::clicked, this, &TFormCalc::CalculateClick);
  keypad->addWidget(equals, 4, 0, 1, 4);
  keypad_.append(equals);

  // Scientific part: brackets, power, PI, functions, the list and "C a l c o l a".
  scientific_ = new QWidget(this);
  auto* sci = new QGridLayout(scientific_);
  sci->setContentsMargins(0, 0, 0, 0);
  int n = 0;
  for (const KeyDef& k : kScientific) {
    const QString caption = QString::fromUtf8(k.caption);
    QPushButton* b = key(caption, QString::fromUtf8(k.hint), caption);
    // key() makes the button a child of the window; under scientific_ it is shown and hidden with
    // the whole panel.
    b->setParent(scientific_);
    sci->addWidget(b, n / 6, n % 6);
    ++n;
  }
  auto* labelFunctions = new QLabel(QStringLiteral("Funzioni"), scientific_);
  ComboBox_Funzioni = new QComboBox(scientific_);
  for (const CalculatorFunction& f : CalculatorFunctions()) ComboBox_Funzioni->addItem(f.listText);
  ComboBox_Funzioni->setCurrentIndex(0);
  auto* functionButton =
      Button(scientific_, QStringLiteral("<<"), QStringLiteral("Riporta nell'espressione la funzione"));
  // Takes the list text up to its first blank and adds a bracket: a line starting with ARR and
  // blanks appends ARR(. Each list text must therefore begin with the function's name followed by
  // a blank.
  connect(functionButton, &QPushButton::clicked, this,
          [this] { AppendText(ComboBox_Funzioni->currentText().section(QLatin1Char(' '), 0, 0) + QLatin1Char('(')); });
  auto* calculate = Button(scientific_, QStringLiteral("C a l c o l a"),
                           QStringLiteral("Calcola il valore dell'espressione visualizzandola nel campo Risultato"));
  connect(calculate, &QPushButton::clicked, this, &TFormCalc::CalculateClick);
  sci->addWidget(labelFunctions, 4, 0);
  sci->addWidget(ComboBox_Funzioni, 4, 1, 1, 4);
  sci->addWidget(functionButton, 4, 5);
  sci->addWidget(calculate, 5, 0, 1, 6);

  // Options.
  CheckBox_Scientifica = new QCheckBox(QStringLiteral("scientifica"), this);
  CheckBox_Scientifica->setToolTip(QStringLiteral("Attiva o disattiva la calcolatrice scientifica"));
  // The option widgets get their start values before their signals are connected, so neither
  // UpdateLayout nor setDecimals runs while the window is half built.
  CheckBox_Scientifica->setChecked(core::Customisation().CalculatorScientific);
  CheckBox_Decimali = new QCheckBox(QStringLiteral("decimali "), this);
  CheckBox_Decimali->setToolTip(QStringLiteral("Indica il numero di cifre decimali che deve avere il risultato"));
  CheckBox_Decimali->setChecked(session_.decimalsOn);
  ComboBox_Decimali = new QComboBox(this);
  ComboBox_Decimali->addItems(CalculatorDecimalsTexts());
  ComboBox_Decimali->setCurrentIndex(session_.decimalsIndex);
  // Shared by the check box and the list: the session is told first, because refresh then shows
  // the result text it holds.
  auto decimalsChanged = [this] {
    session_.setDecimals(CheckBox_Decimali->isChecked(), ComboBox_Decimali->currentIndex());
    UpdateLayout();
    refresh();
  };
  connect(CheckBox_Scientifica, &QCheckBox::toggled, this, [this] { UpdateLayout(); });
  connect(CheckBox_Decimali, &QCheckBox::toggled, this, decimalsChanged);
  connect(ComboBox_Decimali, &QComboBox::currentIndexChanged, this, decimalsChanged);

  // Bottom buttons.
  auto* dates = Button(this, QStringLiteral("Date"), QString());
  // Opened for consultation only: the date result is dropped.
  connect(dates, &QPushButton::clicked, this, [] {
    QString ignored;
    ShowDateCalculator(QString(), false, false, ignored);
  });
  auto* interest = Button(this, QStringLiteral("Interessi"), QString());
  connect(interest, &QPushButton::clicked, this, &TFormCalc::InterestClick);
  auto* copyClose = Button(this, QStringLiteral("Copy"), QString());
  // Copies the result, then closes by reject, so nothing is brought back to the caller; done still
  // closes the session.
  connect(copyClose, &QPushButton::clicked, this, [this] {
    QApplication::clipboard()->setText(session_.resultText());
    reject();
  });
  auto* help = Button(this, QStringLiteral("Help"), QString());
  connect(help, &QPushButton::clicked, this, [] { core::ShowHelpPage(QStringLiteral("vendite\\calcolatrice.html")); });
  auto* close = Button(this, QStringLiteral("Chiudi"), QString());
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  Button_Riporta =
      Button(this, QStringLiteral("Riporta"),
             QStringLiteral("Riporta il risultato nella finestra da dove è stata chiamata la calcolatrice"));
  connect(Button_Riporta, &QPushButton::clicked, this, &TFormCalc::ReportClick);
  // Without a caller waiting for a result there is nothing to bring it back to.
  Button_Riporta->setVisible(wantResult);

  auto* top = new QVBoxLayout(this);
  auto* tapeRow = new QHBoxLayout;
  tapeRow->addWidget(Memo_Rotolo, 1);
  tapeRow->addWidget(Label_Cancella, 0, Qt::AlignBottom);
  top->addLayout(tapeRow);
  auto* exprRow = new QHBoxLayout;
  exprRow->addWidget(ComboBox_Espr, 1);
  exprRow->addWidget(clearExpr);
  top->addLayout(exprRow);
  auto* resultRow = new QHBoxLayout;
  resultRow->addWidget(labelResult);
  resultRow->addWidget(Edit_Risultato, 1);
  resultRow->addWidget(resultToExpr);
  resultRow->addWidget(copyResult);
  top->addLayout(resultRow);
  auto* memoryRow = new QHBoxLayout;
  for (QPushButton* b : {mPlus, mMinus, Button_Mc, Button_Rm}) memoryRow->addWidget(b);
  memoryRow->addStretch();
  memoryRow->addWidget(CheckBox_Scientifica);
  memoryRow->addWidget(CheckBox_Decimali);
  memoryRow->addWidget(ComboBox_Decimali);
  top->addLayout(memoryRow);
  auto* keysRow = new QHBoxLayout;
  keysRow->addLayout(keypad);
  keysRow->addWidget(scientific_, 1);
  top->addLayout(keysRow);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {dates, interest, copyClose, help}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(Button_Riporta);
  buttons->addWidget(close);
  top->addLayout(buttons);

  // First filling of the widgets from the session; the expression passed by the caller reaches the
  // box through refresh.
  UpdateLayout();
  showTape();
  refresh();
  ComboBox_Espr->setFocus();
  core::InvioPressesNothing(*this);
}

// Makes a key that appends a fixed text. The text is captured by value because the connection
// outlives this call.
QPushButton* TFormCalc::key(const QString& caption, const QString& hint, const QString& appended) {
  QPushButton* b = Button(this, caption, hint);
  connect(b, &QPushButton::clicked, this, [this, appended] { AppendText(appended); });
  return b;
}

// Appends at the end of the expression, wherever the cursor stands in the box.
void TFormCalc::AppendText(const QString& text) {
  session_.expression += text;
  refresh();
}

// Applies the two check boxes: the scientific panel and the decimals list are shown or hidden, and
// the keypad keys change width.
void TFormCalc::UpdateLayout() {
  const bool scientific = CheckBox_Scientifica->isChecked();
  scientific_->setVisible(scientific);
  // Without the scientific keys the keypad takes larger keys.
  for (QPushButton* b : keypad_) b->setMinimumWidth(scientific ? 25 : 94);
  ComboBox_Decimali->setVisible(CheckBox_Decimali->isChecked());
}

// Copies the session's state to the widgets and is called after each change made through a button.
// The expression is set only when it differs, because setting it again would move the cursor of
// someone typing.
void TFormCalc::refresh() {
  if (ComboBox_Espr->currentText() != session_.expression) ComboBox_Espr->setEditText(session_.expression);
  Edit_Risultato->setText(session_.resultText());
  Button_Mc->setEnabled(session_.memoryInUse());
  Button_Rm->setEnabled(session_.memoryInUse());
}

void TFormCalc::showTape() {
  // Signals are blocked so that filling the memo does not come back through textChanged as an edit
  // by the user.
  const QSignalBlocker block(Memo_Rotolo);
  Memo_Rotolo->setPlainText(session_.tape().join(QLatin1Char('\n')));
  // An empty tape hides the memo and its delete link. This is decided here only, so a user who
  // empties the memo by hand still has it until the next call.
  Memo_Rotolo->setVisible(!session_.tape().isEmpty());
  Label_Cancella->setVisible(!session_.tape().isEmpty());
  // Scrolls to the last line of the tape.
  Memo_Rotolo->moveCursor(QTextCursor::End);
}

// Calculates from the box's current text and shows the error, if there is one. An error does not
// stop the rest: for a non-empty expression the tape is shown again and the formula joins the
// list, so a mistaken one can be recalled and corrected.
void TFormCalc::CalculateClick() {
  session_.expression = ComboBox_Espr->currentText();
  const QString error = session_.calculate();
  if (!error.isEmpty()) core::ShowError(error);
  if (!session_.expression.isEmpty()) {
    showTape();
    // findText gives -1 when the expression is not listed, so repeating a formula adds no second
    // entry.
    if (ComboBox_Espr->findText(session_.expression) < 0) ComboBox_Espr->addItem(session_.expression);
  }
  refresh();
  ComboBox_Espr->setFocus();
}

// Evaluates afresh, so the value brought back belongs to the expression as it stands even if it
// was edited after the last calculation. With a formula error the user is asked first, and a
// refusal keeps the window open.
void TFormCalc::ReportClick() {
  session_.expression = ComboBox_Espr->currentText();
  session_.evaluate();
  refresh();
  if (session_.errorCode() != 0 &&
      !core::AskTranslatedYesNoParts(QStringLiteral("Errore formula: "), session_.errorText(),
                                     QStringLiteral(" Confermi uscita")))
    return;
  session_.returned = true;
  accept();
}

// Hands the current result to the interest calculator as its starting text and shows the total
// that comes back. A confirmed total also closes this window, but only when a caller waits for a
// result; otherwise it stays on display here.
void TFormCalc::InterestClick() {
  bool confirmed = false;
  QString total;
  ShowInterestCalculator(confirmed, session_.resultText(), total);
  session_.setResultText(total);
  refresh();
  if (confirmed && wantResult_) {
    session_.returned = true;
    accept();
  }
}

// accept and reject both pass here, so the session is closed either way. If the tape cannot be
// written the user is told, and the window closes all the same with the code given.
void TFormCalc::done(int r) {
  if (!session_.close(CheckBox_Scientifica->isChecked()))
    core::ShowError(QStringLiteral("Non si riesce a salvare su: ") + CalculatorTapeFile());
  QDialog::done(r);
}

// Serves both the expression box and its line edit. Returning true consumes Enter, so one press
// calculates once and neither the box nor the dialog acts on it as well; other keys go on as
// usual.
bool TFormCalc::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(event)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      CalculateClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void InstallExpressionCalculatorForm() {
  // Must outlive the call, since InstallCalculatorWindow does not take ownership of the pointer.
  static CalculatorFormWindow window;  // the window, installed once for the run
  InstallCalculatorWindow(&window);
}

}  // namespace utilities
