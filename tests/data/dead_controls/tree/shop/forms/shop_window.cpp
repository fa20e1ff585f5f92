#include "shop/forms/shop_window.h"

namespace shop {

ShopWindow::ShopWindow(QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  // Read when the window saves.
  CheckBox_Letta = new QCheckBox(QStringLiteral("Letta al salvataggio"), this);
  layout->addWidget(CheckBox_Letta);
  // Only set, placed and shown: nothing reads it.
  CheckBox_Mai = new QCheckBox(QStringLiteral("Mai letta"), this);
  CheckBox_Mai->setChecked(true);
  CheckBox_Mai->setVisible(!CheckBox_Letta->isHidden() && true);
  layout->addWidget(CheckBox_Mai, 1);
  // Named, its caption written with an escape.
  layout->addWidget(CheckBox_Nome = MakeCheck("CheckBox_Nome", QStringLiteral("Quantit\u00e0 letta")));
  // Bound to a field of the settings, which the binder reads back.
  binder.flag(layout, QStringLiteral("Legata a un campo"), &ShopSettings::bound);
  // A caption put together from pieces.
  auto* joined = new QCheckBox(QStringLiteral("Decodificare gli articoli anche per ") + QStringLiteral("\"Codice\""));
  layout->addWidget(joined);
  // A local read later in its block.
  auto* local = new QCheckBox(QStringLiteral("Locale letta"));
  layout->addWidget(local);
  connect(this, &QDialog::accepted, this, [local] { Remember(local->isChecked()); });
  // A choice among radio buttons made by a helper, read from its group.
  RadioGroup_Scelta = core::NewRadioGroup(QStringLiteral(" Scelta "), {QStringLiteral("Prima"), QStringLiteral("Seconda")},
                                          choice_, this);
  // Two radio buttons side by side, the choice read from one of them.
  Radio_Tutti = new QRadioButton(QStringLiteral("tutti i dati"));
  Radio_Alcuni = new QRadioButton(QStringLiteral("il dettaglio"));
  layout->addWidget(Radio_Tutti);
  layout->addWidget(Radio_Alcuni);
  // Made in one statement and named in the next by a tagging call, read when the window saves.
  CheckBox_Tag = new QCheckBox(QStringLiteral("Etichettata"));
  tagControl(CheckBox_Tag, {"CheckBox_Tag", 7});
  layout->addWidget(CheckBox_Tag);
  // A button nothing connects.
  layout->addWidget(new QPushButton(QStringLiteral("Nessuno")));
}

void ShopWindow::save() {
  const bool letta = CheckBox_Letta->isChecked() && Radio_Tutti->isChecked() && CheckBox_Nome->checkState() &&
                     CheckBox_Tag->isChecked();
  Store(letta, choice_->checkedId());
}

}  // namespace shop
