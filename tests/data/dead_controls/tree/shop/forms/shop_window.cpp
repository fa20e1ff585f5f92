#include "shop/forms/shop_window.h"

namespace shop {

// A row of this file's own: it places its widgets and reads none (the kit's row of the same name
// reads them, and is not the one called here).
QWidget* Row(std::initializer_list<QWidget*> widgets, QLayout* layout) {
  for (QWidget* w : widgets) layout->addWidget(w);
  return nullptr;
}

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
  // Inputs: a combo box read when the window saves, one only filled and set.
  ComboBox_Letta = new QComboBox(this);
  ComboBox_Letta->setObjectName(QStringLiteral("ComboBox_Letta"));
  layout->addWidget(ComboBox_Letta);
  ComboBox_Mai = new QComboBox(this);
  ComboBox_Mai->setObjectName(QStringLiteral("ComboBox_Mai"));
  ComboBox_Mai->addItems({QStringLiteral("Uno"), QStringLiteral("Due")});
  ComboBox_Mai->setCurrentIndex(1);
  layout->addWidget(ComboBox_Mai);
  // A combo box connected where the window is made (here, by the test), never read.
  auto* connected = new QComboBox(this);
  connected->setObjectName(QStringLiteral("ComboBox_Collegata"));
  layout->addWidget(connected);
  // A line edit whose text is read, one that only shows a value.
  Edit_Testo = new QLineEdit(this);
  Edit_Testo->setObjectName(QStringLiteral("Edit_Testo"));
  Edit_Mostra = new QLineEdit(this);
  Edit_Mostra->setObjectName(QStringLiteral("Edit_Mostra"));
  Edit_Mostra->setReadOnly(true);
  Edit_Mostra->setText(QStringLiteral("solo da leggere"));
  // A note typed and read when the window saves, one only filled, one that only shows a text.
  Memo_Note = new QPlainTextEdit(this);
  Memo_Note->setObjectName(QStringLiteral("Memo_Note"));
  Memo_Mai = new QPlainTextEdit(this);
  Memo_Mai->setObjectName(QStringLiteral("Memo_Mai"));
  Memo_Mai->setPlainText(QStringLiteral("mai letta"));
  // Their own pop-up menus: the note's "Incolla" does its work, its "Taglia" nothing, the line's
  // "Svuota" and the guide's "Copia" nothing.
  Memo_Note->setContextMenuPolicy(Qt::ActionsContextMenu);
  Memo_Note->addAction(QStringLiteral("Incolla"), Memo_Note, &QPlainTextEdit::paste);
  Memo_Note->addAction(QStringLiteral("Taglia"));
  Edit_Testo->addAction(QStringLiteral("Svuota"));
  auto* guide = new QTextEdit(this);
  guide->setObjectName(QStringLiteral("RichEdit_Guida"));
  guide->setReadOnly(true);
  guide->addAction(QStringLiteral("Copia"));
  // A date read, a choice bound to a field of the settings.
  DateEdit_Dal = new QDateEdit(this);
  DateEdit_Dal->setObjectName(QStringLiteral("DateEdit_Dal"));
  binder.list(layout, QStringLiteral("ComboBox_Campo"), &ShopSettings::kind);
  ComboBox_Legata = AddList("ComboBox_Legata", &ShopSettings::payment);
  // A combo of a search term, named through the record that keeps it.
  term_.value = new QComboBox(this);
  term_.value->setObjectName(QStringLiteral("ComboBox_Termine"));
  // Spin boxes made without an object name: a member only set, a local never read, a local read.
  SpinEdit_Anni = new QSpinBox(this);
  SpinEdit_Anni->setValue(3);
  auto* giorni = new QSpinBox(this);
  layout->addWidget(giorni);
  auto* mesi = new QSpinBox(this);
  connect(this, &QDialog::accepted, this, [mesi] { Remember(mesi->value()); });
  // Boxes handed round in brace lists: one only placed by the loop over its list, one read there.
  CheckBox_Allegato = new QCheckBox(QStringLiteral("Inserire nell\u2019oggetto il nome allegato"), this);
  CheckBox_Salvata = new QCheckBox(QStringLiteral("Salvata dal suo elenco"), this);
  for (QCheckBox* b : {CheckBox_Allegato, CheckBox_Salvata}) layout->addWidget(b);
  for (QCheckBox* b : std::initializer_list<QCheckBox*>{CheckBox_Salvata}) {
    Remember(b->isChecked());
  }
  // A line edit this window never reads: another window reads an edit of the same name.
  Edit_Nome = new QLineEdit(this);
  Edit_Nome->setObjectName(QStringLiteral("Edit_Nome"));
  // Spin boxes in a row of buttons: one only placed there, one read through a helper.
  SpinEdit_Gruppo = new QSpinBox(this);
  SpinEdit_Gruppo->setObjectName(QStringLiteral("SpinEdit_Gruppo"));
  SpinEdit_Letto = new QSpinBox(this);
  SpinEdit_Letto->setObjectName(QStringLiteral("SpinEdit_Letto"));
  layout->addLayout(kit::NewButtonRow({CheckBox_Allegato, SpinEdit_Gruppo, SpinEdit_Letto}));
  Remember(kit::ValueOf(SpinEdit_Letto));
  // A combo box only shown and hidden by a connection, which reads nothing of it.
  ComboBox_Ricevente = new QComboBox(this);
  ComboBox_Ricevente->setObjectName(QStringLiteral("ComboBox_Ricevente"));
  connect(CheckBox_Letta, &QCheckBox::toggled, ComboBox_Ricevente, &QWidget::setVisible);
  // A box handed whole to a function the sources do not define, which may read it.
  CheckBox_Consegnata = new QCheckBox(QStringLiteral("Consegnata a una funzione"), this);
  KeepState(CheckBox_Consegnata);
  // A spin box the window's caller reads once it closes (shop_commands.cpp).
  SpinEdit_Chiamata = new QSpinBox(this);
  SpinEdit_Chiamata->setObjectName(QStringLiteral("SpinEdit_Chiamata"));
  // A box placed by this file's own row helper only.
  CheckBox_Riga = new QCheckBox(QStringLiteral("Solo nella sua riga"), this);
  Row({CheckBox_Riga}, layout);
}

void ShopWindow::save() {
  const bool letta = CheckBox_Letta->isChecked() && Radio_Tutti->isChecked() && CheckBox_Nome->checkState() &&
                     CheckBox_Tag->isChecked();
  Store(letta, choice_->checkedId());
  Store(ComboBox_Letta->currentIndex(), Edit_Testo->text(), DateEdit_Dal->date(), term_.value->currentText());
  Store(Memo_Note->toPlainText());
}

}  // namespace shop
