// The deadline ledger chooser window.
#include "accounts/forms/deadline_ledger_chooser_form.h"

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
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "accounts/deadline_store.h"
#include "core/custom_parameters_state.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_edit.h"
#include "core/help_window.h"
#include "core/packed_date.h"
#include "core/reference_date.h"
#include "core/value_tables.h"
#include "masters/forms/table_form_widgets.h"
#include "masters/search.h"
#include "storage/archive_types.h"

namespace accounts {

// The request sets the paid filter, the phrase and the ledger; the date choice starts at any date
// and the type search starts empty and unticked.
TFormScScad::TFormScScad(const LedgerChooserRequest& request, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormScScad"));
  setWindowTitle(QStringLiteral("Scelta Scadenzario"));
  GroupBox1 = new QGroupBox(QStringLiteral(" Visualizza: "));
  RadioButton1 = new QRadioButton(QStringLiteral("qualsiasi data"));
  RadioButton2 = new QRadioButton(QStringLiteral("da data"));
  RadioButton3 = new QRadioButton(QStringLiteral("fino alla data del"));
  RadioButton1->setChecked(true);
  // The "da data" field starts on the first day of the current month, so on the 17th it shows the
  // 1st.
  DateTimePicker1 = new core::TypedDateEdit(QDate(core::TodayYear(), core::TodayMonth(), 1));
  CheckBox4 = new QCheckBox(QStringLiteral("a data"));
  DateTimePicker2 = new core::TypedDateEdit;
  DateTimePicker3 = new core::TypedDateEdit;
  auto* paidBox = new QGroupBox;
  auto* paidLayout = new QHBoxLayout(paidBox);
  // The paid buttons have a group of their own, so choosing one leaves the date buttons as they
  // are.
  auto* paidGroup = new QButtonGroup(this);
  const char* paidNames[3] = {"tutte", "pagate", "non pagate"};
  for (int i = 0; i < 3; ++i) {
    Paid[i] = new QRadioButton(QLatin1String(paidNames[i]));
    paidGroup->addButton(Paid[i], i);
    paidLayout->addWidget(Paid[i]);
  }
  // The clamp keeps the index inside the array of three: -1 picks "tutte" and 5 picks "non
  // pagate".
  Paid[std::clamp(request.paidFilter, 0, 2)]->setChecked(true);
  CheckBox1 = new QCheckBox(QStringLiteral("Ricerca frase:"));
  Edit2 = new QLineEdit(request.phrase);
  // A phrase given by the request needs its box ticked, since refreshVisibility() shows Edit2 only
  // then.
  CheckBox1->setChecked(!request.phrase.trimmed().isEmpty());
  CheckBox2 = new QCheckBox(QStringLiteral("Ricera tipo:"));
  Edit1 = new QLineEdit;
  CheckBox3 = new QCheckBox(QStringLiteral("diverso"));
  JvXPButton2 = masters::MakeToolButton(QStringLiteral("Cliente"), QStringLiteral("Ricerca Cliente"));
  JvXPButton1 = masters::MakeToolButton(QStringLiteral("Fornitore"), QStringLiteral("Ricerca Fornitore"));
  JvXPButton3 =
      masters::MakeToolButton(QStringLiteral("Tabella"), QStringLiteral("Visualizza la tabella con il tipo scadenze"));
  ComboBox1 = new QComboBox;
  ComboBox1->setMaxVisibleItems(32);
  ComboBox1->setMinimumWidth(220);
  LoadDeadlineCodes();
  // Ledgers without a description are left out, so a position in the box is not a position in
  // DeadlineCodeList: with "A", "" and "B" in the list, "B" stands at 1 here and at 2 there. The
  // window therefore passes the ledger on by its text.
  for (const CodS& c : DeadlineStore().DeadlineCodeList)
    if (!c.Descr.trimmed().isEmpty()) ComboBox1->addItem(c.Descr);
  // A name that is not in the box gives -1, which leaves nothing selected and the current text
  // empty.
  ComboBox1->setCurrentIndex(ComboBox1->findText(InitialLedgerName(request)));
  BitBtn1 = masters::MakePushButton(QStringLiteral("Modifica"));
  BitBtn2 = masters::MakePushButton(QStringLiteral("Chiudi"));
  BitBtn3 = masters::MakePushButton(QStringLiteral("Default"),
                                    QStringLiteral("Indica se utilizzarlo come scadenzario di default"));
  BitBtn4 = masters::MakePushButton(QStringLiteral("Help"));
  auto* grid = new QGridLayout(GroupBox1);
  grid->addWidget(RadioButton1, 0, 0);
  grid->addWidget(RadioButton2, 1, 0);
  grid->addWidget(DateTimePicker1, 1, 1);
  grid->addWidget(CheckBox4, 1, 2);
  grid->addWidget(DateTimePicker2, 1, 3);
  grid->addWidget(RadioButton3, 2, 0);
  grid->addWidget(DateTimePicker3, 2, 1);
  grid->addWidget(paidBox, 3, 0, 1, 4);
  grid->addWidget(CheckBox1, 4, 0);
  grid->addWidget(Edit2, 4, 1, 1, 2);
  auto* parties = new QHBoxLayout;
  parties->addWidget(JvXPButton2);
  parties->addWidget(JvXPButton1);
  grid->addLayout(parties, 4, 3);
  grid->addWidget(CheckBox2, 5, 0);
  grid->addWidget(Edit1, 5, 1);
  grid->addWidget(JvXPButton3, 5, 2);
  grid->addWidget(CheckBox3, 5, 3);
  auto* ledger = new QHBoxLayout;
  ledger->addWidget(new QLabel(QStringLiteral("Scadenzario:")));
  ledger->addWidget(ComboBox1, 1);
  auto* buttons = core::NewButtonRow({BitBtn3});
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn4}) buttons->addWidget(b);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(ledger);
  outer->addWidget(GroupBox1);
  outer->addLayout(buttons);
  refreshVisibility();
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RadioButton1, RadioButton2, RadioButton3, CheckBox4,
                                                                    CheckBox1, CheckBox2})
    connect(b, &QAbstractButton::toggled, this, [this] { refreshVisibility(); });
  // textEdited fires for the user's typing and not for setText(), so a picked name leaves the tick
  // alone. Deleting the last character unticks the box, which in turn hides this field until the
  // box is ticked again.
  connect(Edit2, &QLineEdit::textEdited, this,
          [this](const QString& t) { CheckBox1->setChecked(!t.trimmed().isEmpty()); });
  connect(Edit1, &QLineEdit::textEdited, this,
          [this](const QString& t) { CheckBox2->setChecked(!t.trimmed().isEmpty()); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { run(); });
  connect(JvXPButton2, &QToolButton::clicked, this, [this] { pickPartyName(true); });
  connect(JvXPButton1, &QToolButton::clicked, this, [this] { pickPartyName(false); });
  connect(JvXPButton3, &QToolButton::clicked, this, [this] { pickType(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { storeDefault(); });
  connect(BitBtn4, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("scadenze\\modifica_scadenze.html")); });
  // "Modifica" only opens the chosen ledger.
  core::InvioPresses(*this, *BitBtn1);
}

// The picker's button shows only while the phrase search is ticked, so writing the name needs no
// change of the tick.
void TFormScScad::pickPartyName(bool clients) {
  QString name;
  masters::PickArchiveFieldValue(3, clients ? storage::ClientsArchive() : storage::SuppliersArchive(), Edit2->text(),
                                 name, false);
  Edit2->setText(name);
}

void TFormScScad::pickType() {
  QString result;
  core::PickTableValueFirstField(
      {.title = QStringLiteral("Tipo Scadenza"), .tableName = QStringLiteral("TipoScad"), .initial = Edit1->text()},
      result);
  // Upper case, as filter() also turns a typed type.
  Edit1->setText(result.toUpper());
}

// Works everything out from the present state of the buttons, so it may run twice when one radio
// button replaces another. Hidden fields keep their values and come back with them.
void TFormScScad::refreshVisibility() {
  DateTimePicker1->setVisible(RadioButton2->isChecked());
  CheckBox4->setVisible(RadioButton2->isChecked());
  // The end date needs both the "da data" choice and its own tick.
  DateTimePicker2->setVisible(RadioButton2->isChecked() && CheckBox4->isChecked());
  DateTimePicker3->setVisible(RadioButton3->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{Edit2, JvXPButton2, JvXPButton1})
    w->setVisible(CheckBox1->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, JvXPButton3, CheckBox3})
    w->setVisible(CheckBox2->isChecked());
}

// Copies every field, shown or hidden, along with the ticks that say which of them count. toTicked
// alone does not prove a date range: tick "a data", then choose "qualsiasi data", and the filter
// holds Any with toTicked still true.
DeadlineFilter TFormScScad::filter() const {
  DeadlineFilter f;
  f.dates = RadioButton2->isChecked()   ? DeadlineFilter::Dates::From
            : RadioButton3->isChecked() ? DeadlineFilter::Dates::UpTo
                                        : DeadlineFilter::Dates::Any;
  f.from = DateTimePicker1->packedDate();
  f.toTicked = CheckBox4->isChecked();
  f.to = DateTimePicker2->packedDate();
  f.upTo = DateTimePicker3->packedDate();
  // The same numbers as the request's paidFilter: 0 all, 1 paid, 2 unpaid.
  f.paid = Paid[1]->isChecked() ? 1 : Paid[2]->isChecked() ? 2 : 0;
  f.phraseTicked = CheckBox1->isChecked();
  f.phrase = Edit2->text();
  f.typeTicked = CheckBox2->isChecked();
  f.type = Edit1->text().toUpper();
  f.different = CheckBox3->isChecked();
  return f;
}

// This window stays open until the ledger call returns, and only then is ran_ set and the dialog
// accepted. "Chiudi" rejects without passing here, so ran() stays false.
void TFormScScad::run() {
  RunDeadlineLedger(ComboBox1->currentText(), filter(), false);
  ran_ = true;
  accept();
}

// The number and name are read from the store's current ledger and not from the box, so the chosen
// text must be resolved first. If that fails the old default stays; either way the window remains
// open.
void TFormScScad::storeDefault() {
  if (!ResolveChosenLedger(ComboBox1->currentText())) return;
  core::Customisation().DefaultLedgerNumber = DeadlineStore().CurrentLedgerNumber;
  core::Customisation().DefaultLedgerName = DeadlineStore().CurrentLedgerName;
}

}  // namespace accounts
