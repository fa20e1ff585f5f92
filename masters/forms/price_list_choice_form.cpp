// The price list choice dialog.
#include "masters/forms/price_list_choice_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/custom_parameters.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_position_keeper.h"
#include "core/system_data.h"
#include "masters/forms/table_form_widgets.h"

namespace masters {

namespace price_list_choice_form {

// Runs the modal window where a price list or discount band is picked and returns the state of its
// widgets as a plain answer. Each run builds a new form, lets Prepare fill it from the request,
// blocks in exec and calls Answer while the form still exists. The constructor lays out every
// choice once; Prepare then renames, hides or checks them for the request. One index ties it
// together: the position of a radio button is also its id in the group, and the first ten share
// that position with their name boxes.
class PriceListChoiceFormDialog : public PriceListChoiceDialog {
 public:
  PriceListChoiceAnswer run(const PriceListChoiceRequest& request) override {
    TFormListSc form;
    form.Prepare(request);
    const core::LoadedWindowPosition place = core::RestoreWindowPosition(form, QStringLiteral("FormListSc"));
    form.exec();
    core::KeepWindowPosition(form, QStringLiteral("FormListSc"), place);
    return form.Answer();
  }
};

constexpr int kExtraTableRows = 11;

}  // namespace price_list_choice_form

TFormListSc::TFormListSc(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormListSc"));
  resize(470, 450);
  PageControl1 = new QTabWidget;
  StringGrid1 = core::NewGrid({.titles = {QStringLiteral("N."), QStringLiteral("Listino")},
                               .styled = true,
                               .selection = core::GridSelection::Rows});
  StringGrid1->setRowCount(price_list_choice_form::kExtraTableRows);
  PageControl1->addTab(StringGrid1, QStringLiteral("Tabella"));

  auto* listPage = new QWidget;
  RadioGroup1 = new QGroupBox;
  // The group is no widget and belongs to no layout, so the dialog is made its parent to delete
  // it.
  RadioButtons = new QButtonGroup(this);
  auto* grid = new QGridLayout(RadioGroup1);
  for (int i = 0; i < kPriceListChoiceButtons; ++i) {
    auto* button =
        new QRadioButton(i < 10 ? QStringLiteral("%1°").arg(i + 1) : QStringLiteral("Campo Sconto dell'anagrafica "));
    // The id is what Answer returns as checkedButton, so it must stay equal to the position in
    // Buttons that Prepare uses.
    RadioButtons->addButton(button, i);
    Buttons << button;
    grid->addWidget(button, i, 0);
    if (i < 10) {
      auto* edit = new QLineEdit;
      Edits << edit;
      grid->addWidget(edit, i, 1);
    }
  }
  grid->setColumnStretch(1, 1);
  auto* listLayout = new QVBoxLayout(listPage);
  listLayout->addWidget(RadioGroup1);
  listLayout->addStretch(1);
  PageControl1->addTab(listPage, QStringLiteral("Lista"));

  CheckBox1 = new QCheckBox(QStringLiteral("Aggiornare i prezzi degli articoli già inseriti"));
  QFrame* bottom = MakeGradientPanel(QStringLiteral("Panel1"));
  Button_OK = MakePushButton(QStringLiteral("OK"));
  Button_Annulla = MakePushButton(QStringLiteral("Annulla"));
  auto* buttons = new QHBoxLayout(bottom);
  buttons->setContentsMargins(6, 6, 6, 6);
  buttons->addWidget(CheckBox1);
  buttons->addStretch(1);
  buttons->addWidget(Button_OK);
  buttons->addWidget(Button_Annulla);

  core::StackPanels(*this, {PageControl1, bottom}, PageControl1);
  connect(Button_OK, &QPushButton::clicked, this, [this] { Button_OKClick(); });
  connect(Button_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  core::InvioPresses(*this, *Button_OK);
}

void TFormListSc::Prepare(const PriceListChoiceRequest& request) {
  const int button = PriceListChoiceButton(request.choice);
  // A negative index leaves every button unchecked, and Answer then reports -1 unless the user
  // picks one.
  if (button >= 0) Buttons[button]->setChecked(true);
  const QStringList names = PriceListNames();
  // value(i) gives an empty string past the end, so a list of fewer than ten names blanks the
  // remaining boxes.
  for (int i = 0; i < 10; ++i) Edits[i]->setText(names.value(i));
  const bool band = request.bandMode;
  setWindowTitle(band ? QStringLiteral("Scelta Fascia di sconto da Applicare")
                      : QStringLiteral("Scelta Listino da Applicare"));
  RadioGroup1->setTitle(band ? QStringLiteral(" Fascia di sconto ") : QStringLiteral(" Listino "));
  Buttons[5]->setText(band ? QStringLiteral("6°") : QStringLiteral("Nessuno"));
  Buttons[6]->setText(band ? QStringLiteral("7°") : QStringLiteral("Costo Ultimo"));
  Buttons[7]->setText(band ? QStringLiteral("8°") : QStringLiteral("Listini per Categorie Merceologiche"));
  for (int i = 0; i < 10; ++i)
    Edits[i]->setToolTip((band ? QStringLiteral("Fascia di sconto ") : QStringLiteral("Listino ")) +
                         QString::number(i + 1));
  Buttons[7]->setVisible(band || core::SystemData().PriceListsByCategory);
  for (int i : {8, 9, 10}) Buttons[i]->setVisible(band);
  // Hidden boxes keep their text, and Answer still returns all ten names in either mode.
  for (int i = 5; i < 10; ++i) Edits[i]->setVisible(band);
  // The parties' price lists, followed by ten empty rows.
  const QList<PriceListTableRow> rows = LoadPriceListTable(request.clients);
  // Three loaded rows give 3 + 11 - 1 = 13 grid rows, ten of them blank; with nothing loaded the
  // grid has 11 blank rows.
  StringGrid1->setRowCount(rows.isEmpty() ? price_list_choice_form::kExtraTableRows
                                          : int(rows.size()) + price_list_choice_form::kExtraTableRows - 1);
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    SetTableCellText(*StringGrid1, r, 0, r < rows.size() ? rows[r].number : QString());
    SetTableCellText(*StringGrid1, r, 1, r < rows.size() ? rows[r].name : QString());
  }
  CheckBox1->setVisible(request.offerReprice);
  // The indexes follow the order of the addTab calls: 0 is "Tabella", 1 is "Lista". Answer relies
  // on the same order.
  PageControl1->setCurrentIndex(core::Customisation().PriceListChoiceByTable ? 0 : 1);
}

PriceListChoiceAnswer TFormListSc::Answer() const {
  PriceListChoiceAnswer answer;
  answer.confirmed = confirmed_;
  answer.tablePage = PageControl1->currentIndex() == 0;
  // currentRow is -1 when no cell is current, hence the test before the text is read. A blank
  // trailing row gives an empty text.
  answer.tableRowNumber = StringGrid1->currentRow();
  if (answer.tableRowNumber >= 0) answer.tableRowText = TableCellText(*StringGrid1, answer.tableRowNumber, 0);
  answer.checkedButton = RadioButtons->checkedId();
  for (QLineEdit* edit : Edits) answer.names << edit->text();
  // After exec the dialog is closed and isVisible would be false for every child. isHidden tells
  // only whether Prepare hid the box, so a box that was not offered never asks for repricing.
  answer.reprice = !CheckBox1->isHidden() && CheckBox1->isChecked();
  return answer;
}

void TFormListSc::Button_OKClick() {
  // Set only here, so "Annulla" or closing the window leaves the answer unconfirmed although its
  // other fields are still filled.
  confirmed_ = true;
  accept();
}

void TFormListSc::sizeColumns() {
  const int width = StringGrid1->viewport()->width();
  // Nine per cent, but at least 40 pixels: a width of 400 gives 36, raised to 40, and leaves 360
  // for the name; 600 gives 54 and 546.
  const int first = std::max(width * 9 / 100, 40);
  StringGrid1->setColumnWidth(0, first);
  StringGrid1->setColumnWidth(1, width - first);
}

void TFormListSc::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  sizeColumns();
}

void TFormListSc::showEvent(QShowEvent* event) {
  ApplyShownWindowColours(*this, {findChild<QFrame*>(QStringLiteral("Panel1"))});
  QDialog::showEvent(event);
  sizeColumns();
}

void InstallPriceListChoiceForm() {
  // Being static, the object outlives this call, so the installed pointer stays valid; the form
  // itself is built anew in each run.
  static price_list_choice_form::PriceListChoiceFormDialog dialog;  // the window, installed once for the run
  InstallPriceListChoiceDialog(&dialog);
}

}  // namespace masters
