// The partial fulfilment window.
#include "documents/forms/partial_fulfilment_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/forms/invio_button.h"
#include "core/help_window.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_store_numbers.h"
#include "documents/document_system_links.h"
#include "documents/document_value.h"
#include "documents/forms/document_dialog_helpers.h"

namespace documents {

namespace partial_fulfilment_form {

// A group of radio buttons, numbered from 0.
QButtonGroup* FillRadioGroup(QGroupBox* box, QObject* owner, const QStringList& items, bool horizontal) {
  // The cast gives both branches of the conditional a common type, as the two layout classes are
  // unrelated pointers to the compiler. The layout belongs to the box and the button group to the
  // owner.
  QBoxLayout* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
  auto* group = new QButtonGroup(owner);
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], box);
    // The id is the position in the list, so callers can read checkedId() as the index of the text
    // they passed.
    group->addButton(b, i);
    layout->addWidget(b);
  }
  return group;
}

// One document's box: series, year, number and two name lines.
QGridLayout* DocumentBox(QGroupBox* box, QGroupBox* series, QSpinBox* year, QLabel* numberLabel, QSpinBox* number,
                         QLabel* name1, QLabel* name2) {
  auto* grid = new QGridLayout(box);
  // The series group spans the four rows at the left, so the fields and names stay beside it.
  grid->addWidget(series, 0, 0, 4, 1);
  grid->addWidget(new QLabel(QStringLiteral("Anno"), box), 0, 1);
  grid->addWidget(year, 0, 2);
  grid->addWidget(numberLabel, 1, 1);
  grid->addWidget(number, 1, 2);
  for (QLabel* l : {name1, name2}) {
    // Names are data: as plain text, characters such as "<" are shown and not taken as markup.
    l->setTextFormat(Qt::PlainText);
    l->setMinimumWidth(240);
  }
  grid->addWidget(name1, 2, 1, 1, 3);
  grid->addWidget(name2, 3, 1, 1, 3);
  grid->setColumnStretch(3, 1);
  return grid;
}

}  // namespace partial_fulfilment_form

using namespace partial_fulfilment_form;

// Builds an order box and a delivery box side by side, with the action on the order below. The
// remembered choices are set before the signals are connected, then refreshDeliveryKind() and
// refreshAction() fill in what depends on them. The button reads everything through choice() at
// the moment it is clicked.
TFormMergDoc::TFormMergDoc(int orderKind, int year, QWidget* parent) : QDialog(parent), orderKind_(orderKind) {
  setWindowTitle(QStringLiteral("Elimina dagli ordini gli articoli già consegnati"));
  auto* main = new QVBoxLayout(this);

  GroupBox1 = new QGroupBox(QStringLiteral(" Ordine "), this);
  RadioGroup1_BolOrd = new QGroupBox(QStringLiteral(" Bollettario Ordini "), GroupBox1);
  // refreshNames() reads controls that do not exist yet. Filling the group does not call it,
  // because the callback is connected after the default series is checked.
  FillSeriesGroupOfKind(*RadioGroup1_BolOrd, orderKind, 164, [this] { refreshNames(); });
  SpinEdit2 = NewNumberBox(GroupBox1, 99999999);
  SpinEdit2->setValue(year);
  SpinEdit1_nOrd = NewNumberBox(GroupBox1, 99999999);
  Label7 = new QLabel(GroupBox1);
  Label9 = new QLabel(GroupBox1);
  DocumentBox(GroupBox1, RadioGroup1_BolOrd, SpinEdit2, new QLabel(QStringLiteral("Ordine N."), GroupBox1),
              SpinEdit1_nOrd, Label7, Label9);

  RadioGroup4_DocCons = new QGroupBox(QStringLiteral("Articoli consegnati con"), this);
  DeliveryChoice = FillRadioGroup(RadioGroup4_DocCons, this, {QStringLiteral("DdT"), QStringLiteral("Fattura")}, true);
  // Id 0 is the DdT and id 1 the invoice; the rest of the window tests for 1.
  DeliveryChoice->button(RememberedDeliveryByInvoice() ? 1 : 0)->setChecked(true);
  main->addWidget(RadioGroup4_DocCons);

  GroupBox2 = new QGroupBox(QStringLiteral(" DdT di consegna "), this);
  RadioGroup2_BolDdt = new QGroupBox(QStringLiteral(" Bollettario DdT "), GroupBox2);
  SpinEdit4 = NewNumberBox(GroupBox2, 99999999);
  SpinEdit4->setValue(year);
  Label6 = new QLabel(QStringLiteral("DdT N."), GroupBox2);
  SpinEdit3_nDdT = NewNumberBox(GroupBox2, 99999999);
  Label8 = new QLabel(GroupBox2);
  Label10 = new QLabel(GroupBox2);
  DocumentBox(GroupBox2, RadioGroup2_BolDdt, SpinEdit4, Label6, SpinEdit3_nDdT, Label8, Label10);
  auto* documents = new QHBoxLayout;
  documents->addWidget(GroupBox1);
  documents->addWidget(GroupBox2);
  main->addLayout(documents);

  RadioGroup3 = new QGroupBox(QStringLiteral("Nell'Ordine:"), this);
  OrderAction =
      FillRadioGroup(RadioGroup3, this,
                     {QStringLiteral("Elimina gli articoli consegnati"),
                      QStringLiteral("Sottrai gli articoli consegnati"), QStringLiteral("Non modificare niente")},
                     false);
  main->addWidget(RadioGroup3);
  Label_Cons = new QLabel(QStringLiteral("N.B. Viene aggiornata la colonna consegnato nell’ordine"), this);
  SetLabelColour(*Label_Cons, 0x0000FF);
  // A label has no click signal, so eventFilter() catches the mouse on it.
  Label_Cons->installEventFilter(this);
  main->addWidget(Label_Cons);
  CheckBox2 = new QCheckBox(QStringLiteral("Tieni conto del differente prezzo di vendita"), this);
  main->addWidget(CheckBox2);
  CheckBoxNames = new QCheckBox(QStringLiteral("Visualizza Ragione Sociale"), this);
  CheckBoxNames->setChecked(true);
  main->addWidget(CheckBoxNames);
  main->addStretch();

  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(this);
  HelpButton = new QPushButton(QStringLiteral("Help"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Annulla"), this);
  buttons->addWidget(BitBtn1);
  buttons->addStretch();
  buttons->addWidget(HelpButton);
  buttons->addWidget(BitBtn2);
  main->addLayout(buttons);

  // When delivered quantities are tracked, the order's delivered column is updated instead of its
  // rows. The action is then fixed to id 2, "Non modificare niente", and its group gives way to
  // the note.
  const bool tracked = ManageDeliveredQuantity();
  Label_Cons->setVisible(tracked);
  RadioGroup3->setVisible(!tracked);
  OrderAction->button(tracked ? 2 : RememberedOrderAction())->setChecked(true);

  {
    const QSignalBlocker block(SpinEdit1_nOrd);
    // Proposes the last used order number of the default series in the given year.
    SpinEdit1_nOrd->setValue(LastUsedDocumentNumberOf({orderKind, year, CheckedSeries(*RadioGroup1_BolOrd), 0}));
  }
  for (QSpinBox* box : {SpinEdit2, SpinEdit1_nOrd, SpinEdit4, SpinEdit3_nDdT})
    connect(box, &QSpinBox::valueChanged, this, [this] { refreshNames(); });
  connect(CheckBoxNames, &QCheckBox::toggled, this, [this] { refreshNames(); });
  // Switching sends one signal for the button going off and one for the button going on; acting on
  // the latter avoids loading the delivery side twice.
  connect(DeliveryChoice, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) refreshDeliveryKind();
  });
  connect(OrderAction, &QButtonGroup::idToggled, this, [this] { refreshAction(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    // The choice is read once, and its order kind and series also select the parameters passed to
    // the update.
    const PartialFulfilmentChoice c = choice();
    rememberChoices();
    // The parameter file is left as the kind's load would leave it.
    UpdateOrderFromDelivery(c, ReadDocumentParametersOf(c.orderKind, c.orderSeries, NewLayouts::WriteToFile));
    accept();
  });
  connect(HelpButton, &QPushButton::clicked, this, [this] {
    core::ShowHelpPage(orderKind_ == kSupplierOrder ? QStringLiteral("acquisti\\evasione_parziale_ac.html")
                                                    : QStringLiteral("vendite\\evasione_parziale.html"));
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // The delivery side has no series or number until this call, which also reads the names of both
  // documents.
  refreshDeliveryKind();
  refreshAction();
  core::InvioPressesNothing(*this);
}

// A click on the note of the delivered column shows what the order does, without a choice.
bool TFormMergDoc::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label_Cons && event->type() == QEvent::MouseButtonRelease) {
    // Disabled so that the group can be read but not changed: the action must stay at id 2 while
    // quantities are tracked.
    RadioGroup3->setEnabled(false);
    RadioGroup3->show();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Switches the delivery side between DdT and invoice: titles, series and proposed number. The
// delivery kind follows from the order kind and the choice, and the series are filled again
// because they belong to that kind. A delivery number typed before is replaced.
void TFormMergDoc::refreshDeliveryKind() {
  const bool invoice = DeliveryChoice->checkedId() == 1;
  const int kind = DeliveryKindFor(orderKind_, invoice);
  GroupBox2->setTitle(invoice ? QStringLiteral(" Fattura di consegna ") : QStringLiteral(" DdT di consegna "));
  RadioGroup2_BolDdt->setTitle(invoice ? QStringLiteral(" Bollettario Fattura ") : QStringLiteral(" Bollettario DdT "));
  Label6->setText(invoice ? QStringLiteral("Fattura N.") : QStringLiteral("DdT N."));
  FillSeriesGroupOfKind(*RadioGroup2_BolDdt, kind, 127, [this] { refreshNames(); });
  {
    // Blocked so that the new number does not read the names by itself; the refreshNames() call at
    // the end does it once for the finished state.
    const QSignalBlocker block(SpinEdit3_nDdT);
    SpinEdit3_nDdT->setValue(
        LastUsedDocumentNumberOf({kind, SpinEdit4->value(), CheckedSeries(*RadioGroup2_BolDdt), 0}));
  }
  refreshNames();
}

// Reads the parties of both documents again whichever one changed, so the user can compare them.
// The lookup uses choice(), hence the same series, years and numbers that the update would get.
// The labels are filled even while hidden and are right when shown again.
void TFormMergDoc::refreshNames() {
  const PartialFulfilmentChoice c = choice();
  const FulfilmentParty order = ReadFulfilmentParty(c.orderKind, c.orderSeries, c.year, c.orderNumber);
  const FulfilmentParty delivery = ReadFulfilmentParty(DeliveryKindFor(c.orderKind, c.byInvoice), c.deliverySeries,
                                                       c.deliveryYear, c.deliveryNumber);
  Label7->setText(order.name1);
  Label9->setText(order.name2);
  Label8->setText(delivery.name1);
  Label10->setText(delivery.name2);
  for (QLabel* l : {Label7, Label9, Label8, Label10}) l->setVisible(CheckBoxNames->isChecked());
}

// The action button carries the text of the checked action, so it says what a click will do. With
// tracked quantities it has a fixed text, since the checked action would read as "do nothing".
void TFormMergDoc::refreshAction() {
  const bool tracked = ManageDeliveredQuantity();
  const int action = OrderAction->checkedId();
  BitBtn1->setText(tracked ? QStringLiteral("Aggiorna il consegnato nell’ordine")
                           : OrderAction->button(action)->text());
  // The price option applies to action 0, removing the delivered articles; in the other cases it
  // is hidden, and choice() then reports it as false.
  CheckBox2->setVisible(!tracked && action == 0);
}

void TFormMergDoc::rememberChoices() const {
  RememberFulfilmentChoices(OrderAction->checkedId(), DeliveryChoice->checkedId() == 1);
}

// Reads the controls as they stand, with the ids of the two button groups as values. A tick left
// in the hidden price box does not count. isHidden() looks at the box's own state, so the result
// does not depend on the window being on screen.
PartialFulfilmentChoice TFormMergDoc::choice() const {
  return {.orderKind = orderKind_,
          .byInvoice = DeliveryChoice->checkedId() == 1,
          .orderSeries = CheckedSeries(*RadioGroup1_BolOrd),
          .deliverySeries = CheckedSeries(*RadioGroup2_BolDdt),
          .year = SpinEdit2->value(),
          .deliveryYear = SpinEdit4->value(),
          .orderNumber = SpinEdit1_nOrd->value(),
          .deliveryNumber = SpinEdit3_nDdT->value(),
          .action = OrderAction->checkedId(),
          .samePricesOnly = !CheckBox2->isHidden() && CheckBox2->isChecked()};
}

void ShowPartialFulfilmentForm(int orderKind, int year) {
  TFormMergDoc form(orderKind, year);
  form.exec();
  // The choices are remembered however the window was closed, "Annulla" included. The dialog is a
  // local object, so its buttons can still be read here.
  form.rememberChoices();
}

}  // namespace documents
