// The numbering-books dialog TFormBolFat and ChooseDocumentSeries.
#include "documents/forms/series_choice_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

#include "core/forms/invio_button.h"
#include "documents/document_series.h"

namespace documents {

namespace series_choice_form {

// Reacts to focus on an edit as to a click in it.
class FocusEdit : public QLineEdit {
 public:
  // The callback is taken by value and moved into the member, so the edit owns its copy and the
  // caller's lambda may be a temporary.
  FocusEdit(std::function<void()> onFocus, QWidget* parent) : QLineEdit(parent), onFocus_(std::move(onFocus)) {}

 protected:
  // The base class handles the focus first, so the cursor is in place before the callback touches
  // other widgets. The callback given here is EditEnter, which ticks the row's radio button:
  // tabbing into the third edit selects series 2.
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    onFocus_();
  }

 private:
  std::function<void()> onFocus_;
};

QLabel* SingleSeriesLabel(QWidget* parent) {
  auto* label = new QLabel(QStringLiteral("Bollettario   unico"), parent);
  label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  return label;
}

// Pages the program chooses, with no tabs and no frame: the window is as big as the page shown,
// so the short selection page leaves no empty room below its buttons.
class ShownPageTabs : public QTabWidget {
 public:
  using QTabWidget::QTabWidget;
  // QTabWidget's own hint covers its largest page, so the hint of the current page is used
  // instead. Until a page is added there is no current widget, and the base hint serves.
  QSize sizeHint() const override { return currentWidget() ? currentWidget()->sizeHint() : QTabWidget::sizeHint(); }
  QSize minimumSizeHint() const override {
    return currentWidget() ? currentWidget()->minimumSizeHint() : QTabWidget::minimumSizeHint();
  }
};

}  // namespace series_choice_form

// Both pages are built whatever the choice says; LayOut then decides what is seen. The order is:
// create the widgets, fill them from choice_, connect the handlers, lay out. The handlers keep
// choice_ up to date, except for the names, which stay in the edits until choice() collects them.
TFormBolFat::TFormBolFat(const SeriesChoice& choice, QWidget* parent) : QDialog(parent), choice_(choice) {
  setWindowTitle(choice_.windowCaption);
  auto* main = new QVBoxLayout(this);
  PageControl1 = new series_choice_form::ShownPageTabs(this);
  PageControl1->tabBar()->hide();  // the page is chosen by the program
  // Its hidden tabs take no focus: the keys go to the series and the buttons, Tab among them.
  PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
  PageControl1->setDocumentMode(true);
  main->addWidget(PageControl1);

  // Selection page: one button per series.
  TabSheet1 = new QWidget;
  auto* selection = new QVBoxLayout(TabSheet1);
  RadioGroup2_Sel = new QGroupBox(TabSheet1);
  RadioGroup2_Sel->hide();
  Label2_BolUnSel = series_choice_form::SingleSeriesLabel(TabSheet1);
  selection->addWidget(Label2_BolUnSel);
  // Each lambda captures k by value, so its button keeps its own series index. Indexes start at 0
  // and object names at 1: "Button3" selects series 2. kMaxSeries must not exceed the 12 places of
  // the arrays in the header.
  for (int k = 0; k < kMaxSeries; ++k) {
    Buttons[std::size_t(k)] = new QPushButton(TabSheet1);
    Buttons[std::size_t(k)]->setObjectName(QStringLiteral("Button%1").arg(k + 1));
    selection->addWidget(Buttons[std::size_t(k)]);
    connect(Buttons[std::size_t(k)], &QPushButton::clicked, this, [this, k] { SeriesButtonClick(k); });
  }
  selection->addStretch();
  PageControl1->addTab(TabSheet1, QStringLiteral("Selezione"));

  // List page: count, names, default series and the series of electronic documents.
  TabSheet2 = new QWidget;
  auto* list = new QVBoxLayout(TabSheet2);
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(new QLabel(QStringLiteral("Numero bollettari"), TabSheet2));
  SpinEdit1 = new QSpinBox(TabSheet2);
  SpinEdit1->setRange(0, kMaxSeries);
  countRow->addWidget(SpinEdit1);
  countRow->addStretch();
  list->addLayout(countRow);
  Label2_BolUnMod = series_choice_form::SingleSeriesLabel(TabSheet2);
  list->addWidget(Label2_BolUnMod);
  RadioGroup1_Mod = new QGroupBox(choice_.listCaption, TabSheet2);
  ModGroup = new QButtonGroup(this);
  auto* grid = new QGridLayout(RadioGroup1_Mod);
  for (int k = 0; k < kMaxSeries; ++k) {
    ModRadios[std::size_t(k)] = new QRadioButton(QString(SeriesLetterFromIndex(k)), RadioGroup1_Mod);
    // The button's id is the series index, so idClicked below can store it directly.
    ModGroup->addButton(ModRadios[std::size_t(k)], k);
    auto* edit = new series_choice_form::FocusEdit([this, k] { EditEnter(k); }, RadioGroup1_Mod);
    edit->setObjectName(QStringLiteral("Edit%1").arg(k + 1));
    // textEdited fires for the user's typing and not for setText, so ShowNames can refill the
    // edits without moving the selection.
    connect(edit, &QLineEdit::textEdited, this, [this, k] { EditEnter(k); });
    Edits[std::size_t(k)] = edit;
    grid->addWidget(ModRadios[std::size_t(k)], k, 0);
    grid->addWidget(edit, k, 1);
  }
  connect(ModGroup, &QButtonGroup::idClicked, this, [this](int id) { choice_.modifySelection = id; });
  list->addWidget(RadioGroup1_Mod);
  auto* eInvoiceRow = new QHBoxLayout;
  Label_FattPA = new QLabel(QStringLiteral("Bollettario dei documenti elettronici"), TabSheet2);
  Combo_FattPA = new QComboBox(TabSheet2);
  // "Nessuno" takes position 0 and shifts the letters by one: series A is position 1, B is 2.
  // eInvoicePosition holds this combo position, not a series index.
  Combo_FattPA->addItem(QStringLiteral("Nessuno"));
  for (int k = 0; k < kMaxSeries; ++k) Combo_FattPA->addItem(QString(QChar(QLatin1Char('A').unicode() + k)));
  eInvoiceRow->addWidget(Label_FattPA);
  eInvoiceRow->addWidget(Combo_FattPA);
  eInvoiceRow->addStretch();
  list->addLayout(eInvoiceRow);
  Button_def = new QPushButton(QStringLiteral("Default"), TabSheet2);
  list->addWidget(Button_def);
  PageControl1->addTab(TabSheet2, QStringLiteral("Elenco"));

  CheckBox1 = new QCheckBox(QStringLiteral("Modifica in successione dei Parametri"), this);
  CheckBox1->setVisible(choice_.showSuccessionOption);
  CheckBox1->setChecked(choice_.succession);
  main->addWidget(CheckBox1);
  auto* buttons = new QHBoxLayout;
  Button1_Mod = new QPushButton(QStringLiteral("Modifica elenco Bollettari"), this);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Chiudi"), this);
  buttons->addWidget(Button1_Mod);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  main->addLayout(buttons);

  // The starting values go in before the signals are connected. Otherwise setValue would run
  // SpinEdit1Change and lay out a window that is still being set up.
  ShowNames();
  SpinEdit1->setValue(choice_.count);
  // A position outside the combo is shown as its nearest entry. With no handler connected yet,
  // showing it leaves choice_ unchanged.
  Combo_FattPA->setCurrentIndex(qBound(0, choice_.eInvoicePosition, Combo_FattPA->count() - 1));
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int v) { SpinEdit1Change(v); });
  connect(Combo_FattPA, &QComboBox::currentIndexChanged, this, [this](int i) { choice_.eInvoicePosition = i; });
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { choice_.succession = on; });
  connect(Button1_Mod, &QPushButton::clicked, this, [this] { Button1_ModClick(); });
  connect(Button_def, &QPushButton::clicked, this, [this] { Button_defClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  LayOut();
  core::InvioPresses(*this, *BitBtn1);
}

// Overlays the texts of the edits on a copy of choice_, since typing a name does not update
// choice_. Hidden edits are read too, so the names beyond the current count are kept.
SeriesChoice TFormBolFat::choice() const {
  SeriesChoice c = choice_;
  for (int k = 0; k < kMaxSeries; ++k) c.names[std::size_t(k)] = Edits[std::size_t(k)]->text();
  return c;
}

// isHidden reports whether the box itself was hidden, so the answer still holds once the dialog
// has closed. isVisible would then be false in either case, and ChooseDocumentSeries asks after
// exec has returned.
bool TFormBolFat::successionVisible() const { return !CheckBox1->isHidden(); }

void TFormBolFat::ShowNames() {
  // The widest name, in pixels, sets the minimum width of the edits, but never below 30 average
  // characters. With an average of 7 pixels the floor is 210: a name of 200 gives 216, while one
  // of 50 gives 210.
  int widest = 0;
  for (int k = 0; k < kMaxSeries; ++k) {
    Edits[std::size_t(k)]->setText(choice_.names[std::size_t(k)]);
    Buttons[std::size_t(k)]->setText(choice_.names[std::size_t(k)]);
    widest = std::max(widest, Edits[std::size_t(k)]->fontMetrics().horizontalAdvance(choice_.names[std::size_t(k)]));
  }
  // The name fields show the longest name whole (with the edit's frame and margins).
  for (QLineEdit* edit : Edits)
    edit->setMinimumWidth(std::max(widest + 16, edit->fontMetrics().averageCharWidth() * 30));
  // The stored selection is clamped to an existing radio button. setChecked does not emit
  // idClicked, so choice_.modifySelection is not rewritten.
  if (QAbstractButton* b = ModGroup->button(qBound(0, choice_.modifySelection, kMaxSeries - 1))) b->setChecked(true);
}

// Turns the decisions of LayOutSeriesChoice into visibility, captions and the page shown. It works
// from choice_ alone, so a handler must update choice_ before calling it.
void TFormBolFat::LayOut() {
  const SeriesChoiceLayout l = LayOutSeriesChoice(choice_);
  Button1_Mod->setVisible(l.modifyListButton);
  Button_def->setVisible(l.defaultButton);
  RadioGroup1_Mod->setVisible(l.modifyGroup);
  Label2_BolUnMod->setVisible(l.singleSeriesLabels);
  Label2_BolUnSel->setVisible(l.singleSeriesLabels);
  for (int k = 0; k < kMaxSeries; ++k) {
    const bool shown = l.seriesVisible[std::size_t(k)];
    Buttons[std::size_t(k)]->setVisible(shown);
    Edits[std::size_t(k)]->setVisible(shown);
    ModRadios[std::size_t(k)]->setVisible(shown);
  }
  BitBtn1->setVisible(l.okButton);
  BitBtn1->setText(l.okCaption);
  PageControl1->setCurrentWidget(l.listPage ? TabSheet2 : TabSheet1);
  // The page's size hint has just changed with the current page, so the layout must be told before
  // adjustSize; it would otherwise use the size it remembered for the other page.
  PageControl1->updateGeometry();
  adjustSize();
}

// A click on a series both chooses and confirms, with no need for OK. confirmed must be set before
// the choice is read, because ChooseDocumentSeries looks at the choice and not at the result of
// exec.
void TFormBolFat::SeriesButtonClick(int index) {
  choice_.chosenSeries = index;
  choice_.confirmed = true;
  accept();
}

// modifySelection is set by hand because setChecked does not emit idClicked, the signal that
// stores it when a radio button is clicked.
void TFormBolFat::EditEnter(int index) {
  choice_.modifySelection = index;
  ModRadios[std::size_t(index)]->setChecked(true);
}

// Lowering the count just hides the rows beyond it. Their texts stay in the edits and come back if
// the count is raised again.
void TFormBolFat::SpinEdit1Change(int value) {
  choice_.count = value;
  LayOut();
}

void TFormBolFat::Button1_ModClick() {
  choice_.editingList = true;
  LayOut();
}

void TFormBolFat::Button_defClick() {
  // The typed names are gathered into choice_ first; ShowNames would otherwise write the older
  // ones over them.
  choice_ = choice();
  ProposeDefaultInvoiceSeries(choice_);
  ShowNames();
  SpinEdit1->setValue(choice_.count);
  Combo_FattPA->setCurrentIndex(choice_.eInvoicePosition);
  // Setting the count runs LayOut through SpinEdit1Change, but only when the value differs. This
  // call covers an unchanged count.
  LayOut();
}

void TFormBolFat::BitBtn1Click() {
  choice_.confirmed = true;
  accept();
}

bool ChooseDocumentSeries(int kind, SeriesChoiceOptions options) {
  if (SeriesChoiceNeedsNoDialog(kind, options.forceDialog)) return true;
  TFormBolFat form(PrepareSeriesChoice(options.allowListChange, options.showSuccessionOption));
  form.exec();
  // The choice is handed over however the dialog ended, with confirmed telling the two cases
  // apart: "Chiudi" does not set it.
  return ApplySeriesChoice(form.choice(), form.successionVisible());
}

}  // namespace documents
