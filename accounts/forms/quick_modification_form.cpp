// The quick modification window.
#include "accounts/forms/quick_modification_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "accounts/cash_book_accounts.h"
#include "accounts/code_groups.h"
#include "accounts/movement_code_table.h"
#include "accounts/movement_codes.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/folder_checks.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_edit.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/packed_date.h"
#include "core/reference_date.h"
#include "core/tables_currency.h"
#include "masters/forms/table_form_widgets.h"

namespace accounts {

namespace quick_modification_form {

// Must agree with the grid's five titles, the cells list in setTable() and the c[0] to c[4] read
// in table(): a larger number would index past the end of cells, a smaller one would leave c too
// short.
constexpr int kReplacementColumns = 5;

}  // namespace quick_modification_form

using namespace quick_modification_form;

// The widgets are made without a parent and become the dialog's children when the finished layouts
// are installed, so Qt deletes them with the window. The code given by the caller is kept in
// resultCode_ and is also proposed in Edit_DaCod as the code to replace.
TFormpModDaa::TFormpModDaa(const QString& code, QWidget* parent) : QDialog(parent), resultCode_(code) {
  setObjectName(QStringLiteral("FormpModDaa"));
  setWindowTitle(QStringLiteral("Modifica / Cancellazione rapida delle registrazioni"));
  ComboBox_Conto = new QComboBox;
  ComboBox_Conto->addItems(AccountComboItems(false));
  ComboBox_Conto->setCurrentText(core::Customisation().ActiveAccountName);
  const QuickModificationState& last = QuickModification();
  // The period opens on the dates kept from the last use when they are above 0. Otherwise it runs
  // from 1 January of the active card's year, or of the current year when the card has none, up to
  // today. With no stored date and a card of 2023, the start is 01/01/2023.
  const int firstOfYear =
      core::PackDate(1, 1, ActiveCard().ActiveCardYear > 0 ? ActiveCard().ActiveCardYear : core::TodayYear());
  Edit_Dal = new core::TypedDateEdit(core::PackedDateText(last.FromDate > 0 ? last.FromDate : firstOfYear),
                                     core::EmptyTypedDate::Today);
  Edit_Al = new core::TypedDateEdit(core::PackedDateText(last.ToDate > 0 ? last.ToDate : core::TodayPacked()),
                                    core::EmptyTypedDate::Today);
  Radio_Cod = new QRadioButton(QStringLiteral("modifica le registrazioni dal codice"));
  Radio_Conv = new QRadioButton(QStringLiteral("Convertire in ") + core::GetLireName());
  Radio_Canc = new QRadioButton(QStringLiteral("Cancella le registrazioni"));
  Radio_Tab = new QRadioButton(QStringLiteral("modifica le registrazioni specificate nella seguente tabella ..."));
  choices_ = new QButtonGroup(this);
  int id = 0;
  // The ids 0 to 3 follow the order of the list, but runOf() and refreshChoice() ask the buttons
  // themselves, so a new order here would not change which operation runs.
  for (QRadioButton* r : {Radio_Cod, Radio_Conv, Radio_Canc, Radio_Tab}) choices_->addButton(r, id++);
  // Hidden rather than left out, so the layout and runOf() can use the pointer without a null
  // test.
  Radio_Conv->setVisible(core::CompanyNaming().ReservedCommandsEnabled);
  Radio_Cod->setChecked(true);
  Edit_DaCod = new QLineEdit(code);
  Edit_ACod = new QLineEdit;
  for (QLineEdit* e : {Edit_DaCod, Edit_ACod}) e->setMaximumWidth(90);
  Label_ACod = new QLabel(QStringLiteral("al codice"));
  Button_ScDa =
      masters::MakeToolButton(QStringLiteral("..."), QStringLiteral("Consente di selezionare i codici movimento"));
  Button_ScA =
      masters::MakeToolButton(QStringLiteral("..."), QStringLiteral("Consente di selezionare i codici movimento"));
  CheckBox_Vecchi = new QCheckBox(QStringLiteral("solo i vecchi codici"));
  CheckBox_Vecchi->setToolTip(
      QStringLiteral("Ricerca solo i vecchi codici non più presenti nella lista dei codici movimento"));
  Button_Esegui = masters::MakePushButton(QStringLiteral("Modifica"));
  Button_Ric = masters::MakePushButton(
      QStringLiteral("Ricerca Codici utilizzati"),
      QStringLiteral("Ricerca tutti i Codici utilizzati sul conto attivo e nel periodo impostato"));
  Button_Decod = masters::MakePushButton(
      QStringLiteral("Decodifica Codici"),
      QStringLiteral("Decodifica i \"Codici da\" inserendo la descrizione relativa in tabella"));
  Button_Sel = masters::MakePushButton(QStringLiteral("Seleziona Codici"));
  Button_Azzera =
      masters::MakePushButton(QStringLiteral("Azzera Tabella"), QStringLiteral("Ripulisce l'intera Tabella"));
  Button_Ordina = masters::MakePushButton(QStringLiteral("Ordina Tabella"),
                                          QStringLiteral("Ordina la tabella rispetto alla colonna attiva"));
  Button_Help = masters::MakePushButton(QStringLiteral("Help"));
  Button_Chiudi = masters::MakePushButton(QStringLiteral("Chiudi"));
  Label_Ris = new QLabel;
  // The order of the titles is the order of the cells in setTable(), table() and the sort key
  // below; a column moved here has to move there too.
  StringGrid1 =
      core::NewGrid({.titles = {QStringLiteral("dal cod."), QStringLiteral("al cod."), QStringLiteral("N.Utilizzato"),
                                QStringLiteral("Annotazione"), QStringLiteral("Descrizione codice")},
                     .readOnly = false,
                     .stretchLast = true});

  auto* period = new QHBoxLayout;
  period->addWidget(new QLabel(QStringLiteral("Sul Conto")));
  period->addWidget(ComboBox_Conto, 1);
  period->addWidget(new QLabel(QStringLiteral("dal")));
  period->addWidget(Edit_Dal);
  period->addWidget(new QLabel(QStringLiteral(" al ")));
  period->addWidget(Edit_Al);
  auto* codes = core::NewButtonRow({Radio_Cod, Edit_DaCod, Button_ScDa, Label_ACod, Edit_ACod, Button_ScA});
  Panel_Tab = new QWidget;
  auto* tab = new QVBoxLayout(Panel_Tab);
  tab->setContentsMargins(0, 0, 0, 0);
  tab->addWidget(StringGrid1, 1);
  auto* tabButtons = new QHBoxLayout;
  // The list type is spelled out because these pointers are of different widget classes, from
  // which no common type would be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{Button_Ric, CheckBox_Vecchi, Button_Decod, Button_Sel,
                                                    Button_Azzera, Button_Ordina})
    tabButtons->addWidget(w);
  tabButtons->addStretch(1);
  tab->addLayout(tabButtons);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Label_Ris, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{Button_Esegui, Button_Help, Button_Chiudi}) bottom->addWidget(w);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(period);
  outer->addLayout(codes);
  for (QWidget* w : std::initializer_list<QWidget*>{Radio_Conv, Radio_Canc, Radio_Tab}) outer->addWidget(w);
  outer->addWidget(Panel_Tab, 1);
  outer->addLayout(bottom);

  setTable(LoadReplacementTable());
  // Called by hand because setChecked() above does not emit idClicked, which answers user clicks.
  // Without it the table panel, the height and the captions would not match the first choice until
  // the user clicked one.
  refreshChoice();

  connect(choices_, &QButtonGroup::idClicked, this, [this] { refreshChoice(); });
  for (core::TypedDateEdit* e : {Edit_Dal, Edit_Al})
    connect(e, &QLineEdit::editingFinished, this, [this] { refreshChoice(); });
  // A typed code is normalised when the field is left and then cut to five characters, so a
  // normalised text of seven loses its last two. The setText() here does not emit editingFinished,
  // so the handler does not call itself.
  for (QLineEdit* e : {Edit_DaCod, Edit_ACod})
    connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(NormalizeMovementCode(e->text(), true).left(5)); });
  // The code is picked with the account of the combo box selected, not the one active so far. The
  // parked object must stay declared before SelectAccountByName(), as its life spans both the
  // switch and the pick. An empty code leaves the field as it was.
  const auto pickInto = [this](QLineEdit* edit) {
    ParkedActiveAccount parked;
    SelectAccountByName(ComboBox_Conto->currentText());
    const QString code = PickCodeByTree({});
    if (!code.isEmpty()) edit->setText(code);
  };
  connect(Button_ScDa, &QToolButton::clicked, this, [pickInto, this] { pickInto(Edit_DaCod); });
  connect(Button_ScA, &QToolButton::clicked, this, [pickInto, this] { pickInto(Edit_ACod); });
  connect(Button_Esegui, &QPushButton::clicked, this, [this] { run(); });
  connect(Button_Ric, &QPushButton::clicked, this, [this] { findCodes(); });
  // Works on a copy read from the grid, so setTable() has to follow for the descriptions to
  // appear; what the user has typed goes through the copy and comes back with it.
  connect(Button_Decod, &QPushButton::clicked, this, [this] {
    ReplacementTable t = table();
    DecodeReplacementTable(ComboBox_Conto->currentText(), t);
    setTable(t);
  });
  // Serves both the button and a double click on a cell. Whichever column is clicked, the code
  // goes into column 1, the "al cod." of the current row; with no current row currentRow() is -1
  // and the first row is used.
  const auto selectCode = [this] {
    ParkedActiveAccount parked;
    SelectAccountByName(ComboBox_Conto->currentText());
    const QString code = PickCodeByTree({.fallback = true});
    const int row = std::max(0, StringGrid1->currentRow());
    if (!code.isEmpty()) masters::SetTableCellText(*StringGrid1, row, 1, code);
  };
  connect(Button_Sel, &QPushButton::clicked, this, selectCode);
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, selectCode);
  connect(Button_Azzera, &QPushButton::clicked, this, [this] {
    // An empty table still leaves the grid with 100 blank rows to type in, as setTable() adds them
    // to whatever it gets.
    if (core::AskTranslatedYesNo(QStringLiteral("Confermi azzeramento tabella"), core::DefaultButton::No)) setTable({});
  });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] {
    ReplacementTable t = table();
    const int column = std::max(0, StringGrid1->currentColumn());
    // The fields are listed in column order so that the column number picks the key; value() gives
    // an empty text for a column outside the list instead of failing.
    const auto key = [column](const ReplacementRow& r) {
      return QStringList{r.from, r.to, r.used, r.note, r.description}.value(column);
    };
    // Rows with equal keys keep their order, so sorting by one column and then by another leaves
    // the first order inside equal groups. Column 2 holds counts and is compared as numbers: as
    // text "10" would come before "9". An empty count reads as 0 and goes first.
    std::stable_sort(t.begin(), t.end(), [&](const ReplacementRow& a, const ReplacementRow& b) {
      if (column == 2) return key(a).toInt() < key(b).toInt();
      return key(a) < key(b);
    });
    setTable(t);
  });
  connect(Button_Help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("prima_nota\\modifica_cancella.html")); });
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::accept);
  // The finished signal comes with Chiudi and with Esc alike, so the period is remembered either
  // way. The table is saved only if its choice is still selected at that moment; rows edited
  // before moving to another choice are not written.
  connect(this, &QDialog::finished, this, [this] {
    QuickModification().FromDate = Edit_Dal->packedDate();
    QuickModification().ToDate = Edit_Al->packedDate();
    if (Radio_Tab->isChecked()) SaveReplacementTable(table());
  });
  core::InvioPressesNothing(*this);
}

// Brings the visible fields, the height and the captions in line with the choice and the dates. It
// runs after a click on a choice and after either date is edited, since the delete caption is
// built from both.
void TFormpModDaa::refreshChoice() {
  const bool byCode = Radio_Cod->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_DaCod, Edit_ACod, Label_ACod}) w->setVisible(byCode);
  // The pick buttons need more than their choice: without a code tree there is nothing to pick
  // from, and they stay hidden.
  Button_ScDa->setVisible(byCode && HasCodeTree());
  Button_ScA->setVisible(byCode && HasCodeTree());
  Panel_Tab->setVisible(Radio_Tab->isChecked());
  // The width the user gave is kept, while the height is set afresh at each call: 480 with the
  // table in view, 270 without.
  resize(width(), Radio_Tab->isChecked() ? 480 : 270);
  const bool deleting = Radio_Canc->isChecked();
  Button_Esegui->setText(deleting ? QStringLiteral("Cancella") : QStringLiteral("Modifica"));
  Radio_Canc->setText(DeleteChoiceCaption(deleting, Edit_Dal->packedDate(), Edit_Al->packedDate()));
  int d, m, y;
  core::UnpackDate(Edit_Dal->packedDate(), d, m, y);
  // Here the user is only told and the date stays as typed: 1979 brings up the message, 1980 does
  // not.
  if (y < 1980) core::ShowTranslatedWarning(QStringLiteral("Attenzione! Data non corretta, precedente al 1980"));
}

// A snapshot of the window for one operation. The fields are filled whatever the choice, so a
// Delete run still carries the two codes and the table, and the receiver has to go by r.operation.
// Table is what remains when none of the first three buttons is checked.
QuickModificationRun TFormpModDaa::runOf() const {
  QuickModificationRun r;
  r.accountName = ComboBox_Conto->currentText();
  r.fromDate = Edit_Dal->packedDate();
  r.toDate = Edit_Al->packedDate();
  r.operation = Radio_Cod->isChecked()    ? QuickOperation::ChangeCode
                : Radio_Conv->isChecked() ? QuickOperation::Convert
                : Radio_Canc->isChecked() ? QuickOperation::Delete
                                          : QuickOperation::Table;
  r.fromCode = Edit_DaCod->text();
  r.toCode = Edit_ACod->text();
  r.table = table();
  return r;
}

// The result line is emptied first, so the outcome of an earlier run does not stand beside the new
// one.
void TFormpModDaa::run() {
  Label_Ris->clear();
  int changed = 0;
  Label_Ris->setText(RunQuickModification(runOf(), resultCode_, changed));
}

// The run holds its own copy of the table, apart from t; it is t that goes back to the grid, so
// the rows found must be put there.
void TFormpModDaa::findCodes() {
  ReplacementTable t = table();
  Label_Ris->setText(FindUsedCodes(runOf(), CheckBox_Vecchi->isChecked(), t));
  setTable(t);
}

// Replaces the whole grid. clearContents() comes first, as otherwise a shorter table would leave
// old texts below its last row. The 100 rows beyond the table are room for typing: 12 replacements
// give 112 rows.
void TFormpModDaa::setTable(const ReplacementTable& t) {
  StringGrid1->clearContents();
  StringGrid1->setRowCount(int(t.size()) + 100);
  for (int r = 0; r < t.size(); ++r) {
    const QStringList cells{t[r].from, t[r].to, t[r].used, t[r].note, t[r].description};
    for (int c = 0; c < kReplacementColumns; ++c) masters::SetTableCellText(*StringGrid1, r, c, cells[c]);
  }
}

// The reverse of setTable(). Rows at the end with no from, to or note are dropped, even if they
// hold a count or a description; blank rows between filled ones stay. So 112 rows with the last
// code in the twelfth give 12, and the spare rows do not pile up by 100 at each pass through
// setTable().
ReplacementTable TFormpModDaa::table() const {
  ReplacementTable t;
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    QStringList c;
    for (int col = 0; col < kReplacementColumns; ++col) c << masters::TableCellText(*StringGrid1, r, col);
    t.append({c[0], c[1], c[2], c[3], c[4]});
  }
  while (!t.isEmpty() && t.last().from.isEmpty() && t.last().to.isEmpty() && t.last().note.isEmpty()) t.removeLast();
  return t;
}

}  // namespace accounts
