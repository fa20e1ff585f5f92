// The two quantity dialogs of the warehouse.
#include "warehouse/forms/quantity_summary_form.h"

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
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_colours_form.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "masters/forms/table_form_widgets.h"
#include "utilities/utilities_services.h"

namespace warehouse {

// Two modal dialogs are built here in code and handed to the program as callbacks. The summary
// dialog shows up to four coloured quantity rows and gives nothing back; the under-stock dialog
// loads a set of choices, lets the user change them and returns them. The constructors create the
// widgets without article data, so Prepare has to run before exec, and for the under-stock dialog
// Answer reads the widgets once exec has ended. InstallQuantitySummaryForms sets both callbacks,
// and each call of them builds a fresh form on the stack.
TFormRp_Qta::TFormRp_Qta(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormRp_Qta"));
  setWindowTitle(QStringLiteral("Riepilogo Quantità"));
  Label9 = new QLabel;
  QFont bold = Label9->font();
  bold.setBold(true);
  Label9->setFont(bold);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  // Values[i] and Names[i] share grid row i, so both lists must grow together: Prepare indexes
  // them with the same i.
  for (int i = 0; i < 4; ++i) {
    auto* value = new QLabel;
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setFont(bold);
    value->setMinimumWidth(90);
    auto* name = new QLabel;
    Values << value;
    Names << name;
    grid->addWidget(value, i, 0);
    grid->addWidget(name, i, 1);
  }
  grid->setColumnStretch(1, 1);
  Button_Chiudi = masters::MakePushButton(QStringLiteral("Chiudi"));
  Button_Calc = masters::MakePushButton(QStringLiteral("Calcolatrice"), QStringLiteral("Calcolatrice"));
  auto* buttons = core::NewButtonRow({Button_Calc}, {Button_Chiudi});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label9);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addLayout(buttons);
  resize(380, 170);
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::accept);
  // The calculator's result lands in a local string and is dropped, as the summary has no field to
  // take it.
  connect(Button_Calc, &QPushButton::clicked, this, [] {
    QString result;
    utilities::ShowCalculator(QString(), false, result);
  });
  core::InvioPressesNothing(*this);
}

// Rows past the fourth are not shown; with fewer than four, the remaining labels keep the text
// they had.
void TFormRp_Qta::Prepare(const QuantitySummaryTexts& texts) {
  Label9->setText(QStringLiteral("Articolo: ") + texts.article);
  const QList<QuantityRow> rows = QuantitySummaryRows(texts);
  for (int i = 0; i < rows.size() && i < Values.size(); ++i) {
    Values[i]->setText(rows[i].value);
    Names[i]->setText(rows[i].name);
    // palette() is copied, so a colour takes effect only through setPalette. The same copy then
    // serves the name label with its own text colour.
    QPalette p = Values[i]->palette();
    p.setColor(QPalette::WindowText, core::QtWindowColour(quint32(rows[i].colour), *this));
    Values[i]->setPalette(p);
    p.setColor(QPalette::WindowText, core::QtWindowColour(quint32(rows[i].nameColour), *this));
    Names[i]->setPalette(p);
  }
}

TFormQtaSsc::TFormQtaSsc(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormQtaSsc"));
  setWindowTitle(QStringLiteral("Calcolo Quantità per gli articoli Sottoscorta"));
  Label4 = new QLabel;
  QFont bold = Label4->font();
  bold.setBold(true);
  Label4->setFont(bold);
  RadioGroup1 = new QGroupBox(QStringLiteral(" Quantità da ordinare per ogni articolo sottoscorta "));
  // A button group is not a widget and no layout adopts it, so the dialog must be its parent to
  // delete it.
  RadioButtons = new QButtonGroup(this);
  Edit_Valore = new QLineEdit;
  ComboBox_Campo = new QComboBox;
  // The items arrive only in Prepare, so the width is set from a count of 24 characters instead of
  // from their texts.
  ComboBox_Campo->setMinimumContentsLength(24);
  ComboBox_Campo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto* radios = new QGridLayout(RadioGroup1);
  const QString items[] = {QStringLiteral("quantità di default"), QStringLiteral("pari al valore di ..."),
                           QStringLiteral("pari alla Scorta Minima"), QStringLiteral("pari al campo ...")};
  // The button id is also its grid row and the value of UnderStockDialog::rule. The value edit in
  // row 1 and the field combo in row 3 stand beside the buttons they belong to, and
  // refreshVisibility tests the same two ids.
  for (int i = 0; i < 4; ++i) {
    auto* button = new QRadioButton(items[i]);
    RadioButtons->addButton(button, i);
    radios->addWidget(button, i, 0);
  }
  radios->addWidget(Edit_Valore, 1, 1);
  radios->addWidget(ComboBox_Campo, 3, 1);
  radios->setColumnStretch(1, 1);
  CheckBox_Molt = new QCheckBox(QStringLiteral("Moltiplicare la quantità ottenuta per il fattore ..."));
  Edit_Fattore = new QLineEdit;
  Edit_Fattore->setMaximumWidth(90);
  CheckBox_Sottr = new QCheckBox;
  auto* factor = core::NewButtonRow({CheckBox_Molt, Edit_Fattore});
  Button_OK = masters::MakePushButton(QStringLiteral("OK"));
  Button_Annulla = masters::MakePushButton(QStringLiteral("Annulla"));
  auto* buttons = core::NewButtonRow({}, {Button_OK, Button_Annulla});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label4);
  layout->addWidget(RadioGroup1);
  layout->addLayout(factor);
  layout->addWidget(CheckBox_Sottr);
  layout->addStretch(1);
  layout->addLayout(buttons);
  resize(560, 300);
  // idClicked comes from clicks and not from setChecked, which is why Prepare calls
  // refreshVisibility itself.
  connect(RadioButtons, &QButtonGroup::idClicked, this, [this] { refreshVisibility(); });
  connect(CheckBox_Molt, &QCheckBox::toggled, this, [this] { refreshVisibility(); });
  // On Enter or loss of focus the text is parsed and written back in the configured format. The
  // code is read anew each time, and parsing and formatting must share it.
  connect(Edit_Valore, &QLineEdit::editingFinished, this, [this] {
    const int code = core::SystemData().PercentPlusFormat;
    Edit_Valore->setText(core::FormatNumber(code, false, core::TextToFloatDef0(Edit_Valore->text(), code)));
  });
  connect(Edit_Fattore, &QLineEdit::editingFinished, this, [this] {
    Edit_Fattore->setText(core::FormatNumber(17, false, core::TextToFloatDef0(Edit_Fattore->text(), 17)));
  });
  connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  core::InvioPresses(*this, *Button_OK);
}

// Loads the choices into the widgets. The rule must be 0 to 3, since button() returns null for an
// unknown id. The field counts from 1 and the combo from 0, so field 3 selects index 2; the items
// have to be added before that index can be set.
void TFormQtaSsc::Prepare(const UnderStockDialog& d) {
  Label4->setText(UnderStockCountText(d.articles));
  CheckBox_Sottr->setText(UnderStockSubtractCaption());
  ComboBox_Campo->clear();
  ComboBox_Campo->addItems(UnderStockFieldItems());
  ComboBox_Campo->setCurrentIndex(d.field - 1);
  RadioButtons->button(d.rule)->setChecked(true);
  Edit_Valore->setText(d.valueText);
  Edit_Fattore->setText(d.factorText);
  CheckBox_Molt->setChecked(d.multiply);
  CheckBox_Sottr->setChecked(d.subtract);
  refreshVisibility();
}

// Works on its own copy of the choices, so members without a widget, such as the article count,
// pass through unchanged. With no radio button checked checkedId() is -1, which becomes rule 0.
// Index 2 turns back into field 3, the reverse of Prepare.
UnderStockDialog TFormQtaSsc::Answer(UnderStockDialog d) const {
  d.rule = qMax(0, RadioButtons->checkedId());
  d.field = ComboBox_Campo->currentIndex() + 1;
  d.valueText = Edit_Valore->text();
  d.factorText = Edit_Fattore->text();
  d.multiply = CheckBox_Molt->isChecked();
  d.subtract = CheckBox_Sottr->isChecked();
  return d;
}

// Hiding an editor does not clear it: its text stays and Answer still returns it.
void TFormQtaSsc::refreshVisibility() {
  Edit_Valore->setVisible(RadioButtons->checkedId() == 1);
  ComboBox_Campo->setVisible(RadioButtons->checkedId() == 3);
  Edit_Fattore->setVisible(CheckBox_Molt->isChecked());
}

void InstallQuantitySummaryForms() {
  QuantityDialogs& d = InstalledQuantityDialogs();
  d.showSummary = [](const QuantitySummaryTexts& texts) {
    TFormRp_Qta form;
    form.Prepare(texts);
    form.exec();
  };
  d.chooseUnderStockRule = [](UnderStockDialog& dialog) {
    TFormQtaSsc form;
    form.Prepare(dialog);
    const bool confirmed = form.exec() == QDialog::Accepted;
    // The choices are copied back after Annulla too; only the returned bool tells the caller
    // whether they were confirmed.
    dialog = form.Answer(dialog);
    return confirmed;
  };
}

}  // namespace warehouse
