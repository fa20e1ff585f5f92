// TFormModCol: the column bulk edit's window.
#include "core/forms/column_edit_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/format_code_chooser.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_colours_form.h"
#include "core/messages.h"

namespace core {

namespace {

// Builds and runs the dialog that collects the parameters of a column bulk edit. Each of the nine
// radio buttons owns one row of inputs, and ApplyVisibilityRules shows just the row of the ticked
// button. A run goes through Prepare, the modal loop, Remember and, after OK,
// ReadColumnEditParameters, which copies the inputs into ColumnEditParameters. The values offered
// next time live in ColumnEditRemembered, outside the window, because each run builds a new one.
QLineEdit* Edit(const QString& prompt, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setPlaceholderText(prompt);
  return e;
}

// Values set later are held to this range too, so a row number above 999999 would show as 999999.
QSpinBox* Spin(int value, int minimum, QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setRange(minimum, 999999);
  s->setValue(value);
  return s;
}

}  // namespace

// Creates the controls with no operation ticked and the visibility rules not yet applied, so
// Prepare has to run before the window is shown.
TFormModCol::TFormModCol(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormModCol"));
  setWindowTitle(QStringLiteral("Modifica rapida dei dati"));
  auto* main = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox(this);
  main->addWidget(GroupBox1);
  auto* g = new QGridLayout(GroupBox1);
  operations_ = new QButtonGroup(this);
  // The index is at once the button's id, its grid row and the number cast to ColumnEditOperation,
  // so the order must follow that enum. Entry 0 only fills the place, as the ids start at 1.
  static const char* const kCaptions[] = {"",
                                          "Modifica da .. a",
                                          "Modifica",
                                          "Sostituisci ...",
                                          "Aggiungi un prefisso ...",
                                          "Aggiungi un suffisso ...",
                                          "Progressivo",
                                          "Arrotondare a ...",
                                          "Assegna il valore  ...",
                                          "Prendere ..."};
  RadioButton[0] = nullptr;
  for (int i = 1; i <= 9; ++i) {
    RadioButton[i] = new QRadioButton(QString::fromUtf8(kCaptions[i]), GroupBox1);
    operations_->addButton(RadioButton[i], i);
    g->addWidget(RadioButton[i], i, 0, Qt::AlignTop);
  }
  // 1
  auto* r1 = new QHBoxLayout;
  labelFrom_ = new QLabel(QStringLiteral("da"), GroupBox1);
  Edit1 = Edit(QStringLiteral("Valore precedente"), GroupBox1);
  labelTo_ = new QLabel(QStringLiteral("a   (nuovo valore)"), GroupBox1);
  Edit2 = Edit(QStringLiteral("Inserire qui il nuovo valore"), GroupBox1);
  CheckBox2 = new QCheckBox(QStringLiteral("qualsiasi"), GroupBox1);
  for (QWidget* w : std::initializer_list<QWidget*>{labelFrom_, Edit1, CheckBox2, labelTo_, Edit2}) r1->addWidget(w);
  g->addLayout(r1, 1, 1);
  // 2
  auto* r2 = new QHBoxLayout;
  ComboBox1 = new QComboBox(GroupBox1);
  // The text of the chosen item goes to PrepareColumnArithmetic, while its position is what is
  // remembered: a change to either the captions or their order reaches beyond the display.
  ComboBox1->addItems({QStringLiteral("% applicando la percentuale del"), QStringLiteral("/  dividendo per il numero"),
                       QStringLiteral("*  moltiplicando per il numero"), QStringLiteral("+ addizionando il numero"),
                       QStringLiteral("-  sottraendo il numero")});
  Edit3 = new QLineEdit(GroupBox1);
  r2->addWidget(ComboBox1);
  r2->addWidget(Edit3);
  g->addLayout(r2, 2, 1);
  // 3
  auto* r3 = new QHBoxLayout;
  Edit4 = Edit(QStringLiteral("Valore da sostituire"), GroupBox1);
  labelWith_ = new QLabel(QStringLiteral("con "), GroupBox1);
  Edit5 = new QLineEdit(GroupBox1);
  r3->addWidget(Edit4);
  r3->addWidget(labelWith_);
  r3->addWidget(Edit5);
  g->addLayout(r3, 3, 1);
  Edit6 = new QLineEdit(GroupBox1);
  g->addWidget(Edit6, 4, 1);
  Edit7 = new QLineEdit(GroupBox1);
  g->addWidget(Edit7, 5, 1);
  // 6
  auto* r6 = new QGridLayout;
  // The start and the increment may be negative, so a count can go down: start 10 with increment
  // -1 is accepted. The minimum length starts at 0.
  SpinEdit3 = Spin(1, -999999, GroupBox1);
  SpinEdit4 = Spin(1, -999999, GroupBox1);
  SpinEdit5 = Spin(1, 0, GroupBox1);
  CheckBox3 = new QCheckBox(QStringLiteral("Sostituisci"), GroupBox1);
  Edit8 = Edit(QStringLiteral("Separatore"), GroupBox1);
  CheckBox4 = new QCheckBox(QStringLiteral("Prefisso"), GroupBox1);
  const QStringList spinLabels = {QStringLiteral("N. iniziale"), QStringLiteral("Incremento"),
                                  QStringLiteral("Lunghezza min.")};
  const QList<QSpinBox*> spins = {SpinEdit3, SpinEdit4, SpinEdit5};
  for (int i = 0; i < 3; ++i) {
    auto* l = new QLabel(spinLabels[i], GroupBox1);
    r6->addWidget(l, 0, i);
    r6->addWidget(spins[i], 1, i);
    progressiveControls_ << l << spins[i];
  }
  // The separator and CheckBox4 stay out of this list because their visibility also depends on
  // CheckBox3.
  progressiveControls_ << CheckBox3;
  r6->addWidget(CheckBox3, 1, 3);
  r6->addWidget(Edit8, 2, 0, 1, 2);
  r6->addWidget(CheckBox4, 2, 2);
  g->addLayout(r6, 6, 1);
  // 7
  auto* r7 = new QHBoxLayout;
  Edit9 = new QLineEdit(GroupBox1);
  // Shows the description of roundingCode_ and is never read back; the code itself stays in the
  // member.
  Edit9->setReadOnly(true);
  SpeedButton2 = new QToolButton(GroupBox1);
  SpeedButton2->setText(QStringLiteral("..."));
  SpeedButton2->setToolTip(QStringLiteral("Consente la modifica del tipo di arrotondamento"));
  r7->addWidget(Edit9);
  r7->addWidget(SpeedButton2);
  g->addLayout(r7, 7, 1);
  Edit10 = new QLineEdit(GroupBox1);
  g->addWidget(Edit10, 8, 1);
  // 9
  Panel1 = new QWidget(GroupBox1);
  auto* r9 = new QHBoxLayout(Panel1);
  r9->setContentsMargins(0, 0, 0, 0);
  ComboBox2 = new QComboBox(Panel1);
  // The position is cast to TextPart, so the order must match that enum. Positions 0 and 1 count
  // characters, 2 to 4 count words.
  ComboBox2->addItems({QStringLiteral("i primi N. caratteri"), QStringLiteral("dal carattere N in poi"),
                       QStringLiteral("le prime N. parole"), QStringLiteral("solo la parola N"),
                       QStringLiteral("dalla parola N in poi")});
  SpinEdit6 = Spin(1, 1, Panel1);
  labelSeparator_ = new QLabel(QStringLiteral("separatore"), Panel1);
  Edit11 = new QLineEdit(Panel1);
  Edit11->setMaximumWidth(40);
  r9->addWidget(ComboBox2);
  r9->addWidget(new QLabel(QStringLiteral(" N. "), Panel1));
  r9->addWidget(SpinEdit6);
  r9->addWidget(labelSeparator_);
  r9->addWidget(Edit11);
  g->addWidget(Panel1, 9, 1);
  g->setColumnStretch(1, 1);

  auto* rows = new QHBoxLayout;
  CheckBox1 = new QCheckBox(QStringLiteral("Tutte le righe"), this);
  // Ticked before the signals are connected, so the visibility rules do not run on a half-built
  // window.
  CheckBox1->setChecked(true);
  labelRowFrom_ = new QLabel(QStringLiteral("da riga"), this);
  SpinEdit1 = Spin(1, 0, this);
  labelRowTo_ = new QLabel(QStringLiteral("a riga"), this);
  SpinEdit2 = Spin(1, 0, this);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, labelRowFrom_, SpinEdit1, labelRowTo_, SpinEdit2})
    rows->addWidget(w);
  rows->addStretch();
  main->addLayout(rows);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  BitBtn1n = new QPushButton(QStringLiteral("OK"), this);
  BitBtn2n = new QPushButton(QStringLiteral("Annulla"), this);
  bottom->addWidget(BitBtn1n);
  bottom->addWidget(BitBtn2n);
  main->addLayout(bottom);
  core::InvioPresses(*this, *BitBtn1n);

  connect(BitBtn1n, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2n, &QPushButton::clicked, this, &QDialog::reject);
  // idClicked comes from the user's clicks and not from setChecked, which is why Prepare has to
  // apply the rules itself.
  connect(operations_, &QButtonGroup::idClicked, this, [this] { ApplyVisibilityRules(); });
  // toggled also fires when code changes a box, so the rules can run in the middle of Prepare; its
  // closing call settles the result.
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3})
    connect(box, &QCheckBox::toggled, this, [this] { ApplyVisibilityRules(); });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ApplyVisibilityRules(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { ChooseRounding(); });
  // A line edit has no clicked signal, so its mouse events are watched through the filter.
  Edit9->installEventFilter(this);
}

// The release is passed on after the chooser closes, so Edit9 still handles its own mouse events.
bool TFormModCol::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit9 && event->type() == QEvent::MouseButtonRelease) ChooseRounding();
  return QDialog::eventFilter(watched, event);
}

// Works everything out from the present state of the controls, so it can be called at any moment
// and repeated. With no operation ticked the id is -1, and the inputs of all nine operations are
// hidden.
void TFormModCol::ApplyVisibilityRules() {
  const int op = operations_->checkedId();
  // With "qualsiasi" ticked the old value no longer matters, so its box goes while the new value
  // stays.
  Edit1->setVisible(op == 1 && !CheckBox2->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{Edit2, labelFrom_, labelTo_, CheckBox2}) w->setVisible(op == 1);
  ComboBox1->setVisible(op == 2);
  Edit3->setVisible(op == 2);
  for (QWidget* w : std::initializer_list<QWidget*>{Edit4, labelWith_, Edit5}) w->setVisible(op == 3);
  Edit6->setVisible(op == 4);
  Edit7->setVisible(op == 5);
  for (QWidget* w : progressiveControls_) w->setVisible(op == 6);
  // Ticking CheckBox3 only hides these two; ReadColumnEditParameters still passes their contents
  // on.
  Edit8->setVisible(op == 6 && !CheckBox3->isChecked());
  CheckBox4->setVisible(op == 6 && !CheckBox3->isChecked());
  Edit9->setVisible(op == 7);
  SpeedButton2->setVisible(op == 7);
  Edit10->setVisible(op == 8);
  for (QWidget* w : std::initializer_list<QWidget*>{labelRowFrom_, SpinEdit1, labelRowTo_, SpinEdit2})
    w->setVisible(!CheckBox1->isChecked());
  Panel1->setVisible(op == 9);
  // Only the word choices need a separator: position 1 hides it, position 2 shows it.
  const int part = ComboBox2->currentIndex();
  labelSeparator_->setVisible(part >= 2);
  Edit11->setVisible(part >= 2);
}

// Call it before exec on a new window. Inputs that are neither remembered nor set here keep the
// values the constructor gave them.
void TFormModCol::Prepare(const QString& title, const QString& cellText, bool textColumn, int lastRow) {
  PaintBackground(*this, CurrentWindowColours().window);
  const ColumnEditMemory& m = ColumnEditRemembered();
  title_ = title;
  roundingCode_ = m.roundingCode;
  GroupBox1->setTitle(QStringLiteral("Modifica della colonna -> ") + title + QLatin1Char(' '));
  // The current cell's text is proposed as the old value for both operations that look for one.
  Edit1->setText(cellText);
  Edit4->setText(cellText);
  // Arithmetic is not offered on a text column.
  RadioButton[2]->setHidden(textColumn);
  bool any = false;
  for (int i = 1; i <= 9; ++i) {
    // isHidden tells whether the button itself was hidden; isVisible would be false for all of
    // them here, as the window is not shown yet.
    const bool tick = !RadioButton[i]->isHidden() && i == m.operation;
    RadioButton[i]->setChecked(tick);
    any = any || tick;
  }
  // Replace is the fallback. If operation 2 is remembered and the column holds text, button 2 is
  // hidden, the loop ticks nothing and button 3 is ticked.
  if (!any) RadioButton[3]->setChecked(true);
  CheckBox2->setChecked(m.anyOldValue);
  ComboBox1->setCurrentIndex(m.arithmeticItem);
  Edit2->setText(m.newValue);
  Edit3->setText(m.operandText);
  Edit9->setText(DescribeFormatCode(roundingCode_));
  // The range starts as the whole column, from 1 to lastRow, so unticking "Tutte le righe" changes
  // nothing until a row number is edited.
  SpinEdit1->setValue(1);
  SpinEdit2->setValue(lastRow);
  ApplyVisibilityRules();
}

// The code goes into the memory at once, so the choice outlasts a later "Annulla" in this window.
void TFormModCol::ChooseRounding() {
  roundingCode_ = ChooseFormatCode(QStringLiteral("Arrotondamento dati colonna -> ") + title_, roundingCode_);
  ColumnEditRemembered().roundingCode = roundingCode_;
  Edit9->setText(DescribeFormatCode(roundingCode_));
}

// Runs after OK and after "Annulla" alike. It leaves out the operation, stored by
// ReadColumnEditParameters, and the rounding, stored by ChooseRounding.
void TFormModCol::Remember() const {
  ColumnEditMemory& m = ColumnEditRemembered();
  m.anyOldValue = CheckBox2->isChecked();
  m.arithmeticItem = ComboBox1->currentIndex();
  m.newValue = Edit2->text();
  m.operandText = Edit3->text();
}

// Use p only when this returns true: it is reset once an operation is found, and a refused
// arithmetic operand returns after that.
bool TFormModCol::ReadColumnEditParameters(ColumnEditParameters& p) {
  const int op = operations_->checkedId();
  // With nothing ticked op is -1, and the first test keeps it from being used as an index.
  // isHidden still answers correctly although the window is already closed when this runs.
  if (op < 1 || RadioButton[op]->isHidden()) {
    ShowError(QStringLiteral("Non è stato selezionato nessun tipo di modifica"));
    return false;
  }
  // Stored before the operand is checked, so arithmetic is proposed again even after a wrong
  // number.
  ColumnEditRemembered().operation = op;
  p = ColumnEditParameters{};
  p.operation = static_cast<ColumnEditOperation>(op);
  p.allRows = CheckBox1->isChecked();
  p.anyOldValue = CheckBox2->isChecked();
  // firstText and secondText change meaning with the operation: firstText is the old value for
  // FromTo and Replace, but the separator for Progressive and TakePart.
  switch (p.operation) {
    case ColumnEditOperation::FromTo:
      p.firstText = Edit1->text();
      p.secondText = Edit2->text();
      break;
    case ColumnEditOperation::Arithmetic:
      if (!PrepareColumnArithmetic(Edit3->text(), ComboBox1->currentText(), p)) return false;
      break;
    case ColumnEditOperation::Replace:
      p.firstText = Edit4->text();
      p.secondText = Edit5->text();
      break;
    case ColumnEditOperation::Prefix: p.secondText = Edit6->text(); break;
    case ColumnEditOperation::Suffix: p.secondText = Edit7->text(); break;
    case ColumnEditOperation::Progressive:
      p.progressiveStart = SpinEdit3->value();
      p.progressiveStep = SpinEdit4->value();
      p.progressiveMinLength = SpinEdit5->value();
      p.progressiveReplace = CheckBox3->isChecked();
      p.progressivePrefix = CheckBox4->isChecked();
      p.firstText = Edit8->text();
      break;
    case ColumnEditOperation::Round: p.roundingCode = roundingCode_; break;
    case ColumnEditOperation::Assign: p.secondText = Edit10->text(); break;
    case ColumnEditOperation::TakePart:
      p.part = static_cast<TextPart>(ComboBox2->currentIndex());
      // An empty separator becomes one space, so words are taken as parted by spaces unless the
      // user types something else.
      p.firstText = Edit11->text().isEmpty() ? QStringLiteral(" ") : Edit11->text();
      p.partCount = SpinEdit6->value();
      break;
    case ColumnEditOperation::None: break;
  }
  // Filled in even when allRows is true, so a reader of p must look at allRows first.
  p.firstRow = SpinEdit1->value();
  p.lastRow = SpinEdit2->value();
  return true;
}

namespace {

class ColumnEditFormDialog : public ColumnEditDialog {
 public:
  bool run(const QString& title, const QString& cellText, bool textColumn, int lastRow,
           ColumnEditParameters& p) override {
    TFormModCol form;
    form.Prepare(title, cellText, textColumn, lastRow);
    const bool ok = form.exec() == QDialog::Accepted;
    form.Remember();
    // After "Annulla" the parameters are not read, so p stays as the caller passed it. A failed
    // check also ends the run, since the window has already closed.
    return ok && form.ReadColumnEditParameters(p);
  }
};

}  // namespace

void InstallColumnEditForm() {
  // Static because its address is handed over and must stay valid after this function returns. The
  // window itself is built in run.
  static ColumnEditFormDialog dialog;  // the window, installed once for the run
  InstallColumnEditDialog(&dialog);
}

}  // namespace core
