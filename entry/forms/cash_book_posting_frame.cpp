// The first-entry posting frame of documents and sales.
#include "entry/forms/cash_book_posting_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/account_items.h"
#include "core/custom_parameters_state.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/messages.h"
#include "core/named_configurations.h"
#include "documents/cash_book_code_hooks.h"
#include "documents/current_document.h"
#include "documents/posting_uses.h"
#include "entry/cash_book_hooks.h"
#include "masters/forms/table_form_widgets.h"

namespace entry {

namespace cash_book_posting_frame {

// Edits four posting rows, each with a tick, an account and a movement code, and converts them to
// and from a single text. InizioFrameDatPnco has to come first: it sets the use and the default
// text, fills the account lists and loads the rows; FineFrameDatPnco gives the edited text back.
// loadLines and frameLines are the two passages between controls and data, and the buttons for
// defaults go through them as well. What is visible is settled by AbilitaCompPnota, what can be
// edited by applyEditingLock.
constexpr const char* kLineCaptions[kFrameRows] = {"Imponibile", "Imposta", "Totale", "Pagamento"};
// The letter ends the object names of a row's controls: row 1 has CheckBoxB, ComboBoxB, EditB and
// LabelB.
constexpr char kLetters[kFrameRows] = {'A', 'B', 'C', 'D'};

// The rows the frame's use starts with at installation.
CashBookFrameLines BuiltInLines(documents::PostingUse use) {
  return ParseCashBookFrameText(documents::BuiltInPostingString(use));
}

}  // namespace cash_book_posting_frame

using namespace cash_book_posting_frame;

TFrameDatPnco::TFrameDatPnco(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrameDatPnco"));
  GroupBox1 = new QGroupBox(QStringLiteral(" Conti e codici di prima nota da movimentare "));
  auto* grid = new QGridLayout;
  for (int i = 0; i < kFrameRows; ++i) {
    const QString letter{QLatin1Char(kLetters[i])};
    CheckBoxes[std::size_t(i)] = new QCheckBox(QLatin1String(kLineCaptions[i]));
    CheckBoxes[std::size_t(i)]->setObjectName(QStringLiteral("CheckBox") + letter);
    ComboBoxes[std::size_t(i)] = new QComboBox;
    ComboBoxes[std::size_t(i)]->setObjectName(QStringLiteral("ComboBox") + letter);
    ComboBoxes[std::size_t(i)]->setToolTip(QStringLiteral("Conto da movimentare"));
    ComboBoxes[std::size_t(i)]->setMinimumWidth(200);
    Edits[std::size_t(i)] = new QLineEdit;
    Edits[std::size_t(i)]->setObjectName(QStringLiteral("Edit") + letter);
    Edits[std::size_t(i)]->setToolTip(QStringLiteral("Codice movimento"));
    Edits[std::size_t(i)]->setMaximumWidth(80);
    SpeedButtons[std::size_t(i)] = new QToolButton;
    SpeedButtons[std::size_t(i)]->setText(QStringLiteral("..."));
    SpeedButtons[std::size_t(i)]->setToolTip(QStringLiteral("Elenco codici movimento"));
    Labels[std::size_t(i)] = new QLabel(QStringLiteral("  -   "));
    Labels[std::size_t(i)]->setObjectName(QStringLiteral("Label") + letter);
    grid->addWidget(CheckBoxes[std::size_t(i)], i, 0);
    grid->addWidget(ComboBoxes[std::size_t(i)], i, 1);
    grid->addWidget(Edits[std::size_t(i)], i, 2);
    grid->addWidget(SpeedButtons[std::size_t(i)], i, 3);
    grid->addWidget(Labels[std::size_t(i)], i, 4);
    // Fires for changes made by code as well, so loading rows also updates what is shown.
    connect(CheckBoxes[std::size_t(i)], &QCheckBox::toggled, this, [this] { AbilitaCompPnota(); });
    connect(Edits[std::size_t(i)], &QLineEdit::editingFinished, this, [this, i] {
      QLineEdit* e = Edits[std::size_t(i)];
      // The normalized code goes back into the field first, because refreshLine reads it from
      // there to find the description.
      e->setText(documents::NormalizedMovementCode(e->text()));
      refreshLine(i);
    });
    // Another account reads the code in its own code file.
    connect(ComboBoxes[std::size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { refreshLine(i); });
    connect(SpeedButtons[std::size_t(i)], &QToolButton::clicked, this, [this, i] { pickCode(i); });
    // The line edit has no double click signal, so the frame watches its events in eventFilter.
    Edits[std::size_t(i)]->installEventFilter(this);
  }
  grid->setColumnStretch(4, 1);
  CheckBox1 = new QCheckBox(QStringLiteral("Modifica"));
  Button1 = masters::MakePushButton(QStringLiteral("Leggi da default"),
                                    QStringLiteral("Legge ed assegna ai campi le impostazioni di default"));
  Button2 = masters::MakePushButton(QStringLiteral("Azzera"), QStringLiteral("Cancella il contenuto di tutti i campi"));
  Button3 = masters::MakePushButton(QStringLiteral("Salva in default"),
                                    QStringLiteral("Salva i dati contenuti nei campi nelle impostazioni di default"));
  Button_Iniz = masters::MakePushButton(
      QStringLiteral("Inizializza"),
      QStringLiteral("Inizializza tutti i campi con i valori impostati durante l’installazione"));
  Label_H1 = new QLabel(
      QStringLiteral("Per utilizzare successivamente le eventuali variazioni apportate bisogna salvarli con il tasto "
                     "\"Salva in default\""));
  Label_H1->setWordWrap(true);
  auto* inner = new QVBoxLayout(GroupBox1);
  inner->addLayout(grid);
  inner->addLayout(core::NewButtonRow({CheckBox1, Button1, Button2, Button3, Button_Iniz}));
  inner->addWidget(Label_H1);
  inner->addStretch(1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(GroupBox1);
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { applyEditingLock(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button_Iniz, &QPushButton::clicked, this, [this] { Button_InizClick(); });
  // "Modifica" starts unticked and has sent no signal yet; without this call the rows would be
  // open to editing until its first change.
  applyEditingLock();
}

void TFrameDatPnco::InizioFrameDatPnco(const QString& postingText, const QString& defaultText,
                                       const QStringList& accounts, std::optional<documents::PostingUse> use) {
  // Without an explicit use, the kind of the current document decides. It is set first because
  // both the default text and the built-in rows depend on it.
  use_ = use.value_or(documents::PostingUseOfKind(documents::Doc().CurrentDocKind));
  // The purchase rows' default is kept with the customisation parameters, one for the suppliers'
  // rows and the purchase documents.
  defaultText_ = defaultText.isEmpty() && use_ == documents::PostingUse::Purchase
                     ? core::Customisation().SupplierCashBookEntries
                     : defaultText;
  // The lists must be filled before loadLines, which selects each account among their items.
  for (QComboBox* c : ComboBoxes) {
    c->clear();
    c->addItems(accounts.isEmpty() ? CashBookAccountComboItems(true) : accounts);
  }
  // The document's own text wins, then the default, then the built-in rows. A text of blanks
  // counts as missing, so "  " with an empty default loads the built-in rows.
  const QString text = !postingText.trimmed().isEmpty() ? postingText : defaultText_;
  loadLines(text.trimmed().isEmpty() ? BuiltInLines(use_) : ParseCashBookFrameText(text));
  // The "Modifica" tick survives a new start of the frame, so the lock is applied again from its
  // present state.
  applyEditingLock();
}

QString TFrameDatPnco::FineFrameDatPnco() const { return CashBookFrameText(frameLines()); }

CashBookFrameLines TFrameDatPnco::frameLines() const {
  CashBookFrameLines lines;
  for (int i = 0; i < kFrameRows; ++i) {
    CashBookFrameLine& l = lines[std::size_t(i)];
    // Taken from the flag and not from the widget, because Qt reports a control as not visible
    // whenever the page holding it is hidden.
    l.visible = i != kFramePayment || paymentVisible_;
    l.ticked = CheckBoxes[std::size_t(i)]->isChecked();
    // The combo holds display items, so the account number is extracted from the chosen text;
    // refreshLine and pickCode do the same.
    l.account = core::AccountNumberOfItem(ComboBoxes[std::size_t(i)]->currentText());
    l.code = Edits[std::size_t(i)]->text().trimmed();
  }
  return lines;
}

void TFrameDatPnco::loadLines(const CashBookFrameLines& lines) {
  for (int i = 0; i < kFrameRows; ++i) {
    const CashBookFrameLine& l = lines[std::size_t(i)];
    CheckBoxes[std::size_t(i)]->setChecked(l.ticked);
    core::SelectAccountInCombo(*ComboBoxes[std::size_t(i)], l.account);
    Edits[std::size_t(i)]->setText(l.code);
    // Written last because selecting the account can fire refreshLine while the field still holds
    // the row's previous code, which would leave a wrong description.
    Labels[std::size_t(i)]->setText(QStringLiteral("  -   ") + documents::MovementCodeDescription(l.account, l.code));
  }
  // Needed even though the ticks are connected: a tick set to the value it already had sends no
  // signal.
  AbilitaCompPnota();
}

// Works from what the controls hold now, so the account and the code must both be in place before
// it is called.
void TFrameDatPnco::refreshLine(int line) {
  Labels[std::size_t(line)]->setText(
      QStringLiteral("  -   ") +
      documents::MovementCodeDescription(core::AccountNumberOfItem(ComboBoxes[std::size_t(line)]->currentText()),
                                         Edits[std::size_t(line)]->text()));
}

void TFrameDatPnco::pickCode(int line) {
  // The codes are the row's account's: without one there is nothing to choose from.
  if (ComboBoxes[std::size_t(line)]->currentText().trimmed().isEmpty()) return;
  QString code;
  // Nothing chosen leaves the row's code and description as they were.
  if (!documents::ChooseMovementCode(core::AccountNumberOfItem(ComboBoxes[std::size_t(line)]->currentText()), code))
    return;
  Edits[std::size_t(line)]->setText(code);
  // setText does not raise editingFinished, so the description is refreshed by hand.
  refreshLine(line);
}

bool TFrameDatPnco::eventFilter(QObject* watched, QEvent* event) {
  // A double click on a code picks it from the account's codes, as the button beside it does.
  if (event->type() == QEvent::MouseButtonDblClick)
    for (int i = 0; i < kFrameRows; ++i)
      if (watched == Edits[std::size_t(i)] && Edits[std::size_t(i)]->isEnabled()) {
        // The enabled test in the condition keeps a locked frame from opening the list of codes.
        pickCode(i);
        // Stops the event here, so the field does not also select the word under the pointer.
        return true;
      }
  return QWidget::eventFilter(watched, event);
}

// Hiding a row does not empty it: its account and code stay in the controls and are still read by
// frameLines, along with the tick.
void TFrameDatPnco::AbilitaCompPnota() {
  for (int i = 0; i < kFrameRows; ++i) {
    const bool rowVisible = i != kFramePayment || paymentVisible_;
    CheckBoxes[std::size_t(i)]->setVisible(rowVisible);
    // The payment row with paymentVisible_ false stays hidden even when ticked; the other rows
    // depend on their tick alone.
    const bool shown = rowVisible && CheckBoxes[std::size_t(i)]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxes[std::size_t(i)], Edits[std::size_t(i)],
                                                      SpeedButtons[std::size_t(i)], Labels[std::size_t(i)]})
      w->setVisible(shown);
  }
}

// While locked, the rows remain readable but disabled, whereas the buttons and the note about
// saving disappear altogether.
void TFrameDatPnco::applyEditingLock() {
  const bool editing = CheckBox1->isChecked();
  for (int i = 0; i < kFrameRows; ++i)
    for (QWidget* w :
         std::initializer_list<QWidget*>{CheckBoxes[std::size_t(i)], ComboBoxes[std::size_t(i)], Edits[std::size_t(i)],
                                         SpeedButtons[std::size_t(i)], Labels[std::size_t(i)]})
      w->setEnabled(editing);
  for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button2, Button3, Button_Iniz, Label_H1})
    w->setVisible(editing);
  AbilitaCompPnota();
}

// Hides the box alone; the rows stay locked or open according to the tick it already has.
void TFrameDatPnco::VisModifica(bool visible) { CheckBox1->setVisible(visible); }

void TFrameDatPnco::setPaymentLineVisible(bool visible) {
  // Kept as a flag since it is also passed on by frameLines, as the visible field of the payment
  // row.
  paymentVisible_ = visible;
  AbilitaCompPnota();
}

void TFrameDatPnco::Button2Click() {
  // Clears the controls only; the default text changes just when "Salva in default" is pressed.
  // "No" is the preselected answer.
  if (core::AskTranslatedYesNo(QStringLiteral("Confermi azzeramento campi"), core::DefaultButton::No))
    loadLines(ParseCashBookFrameText(kClearedFrameText));
}

void TFrameDatPnco::Button1Click() {
  QString text;
  // Leaves text blank when no configuration is picked; in that case the stored default is not
  // touched.
  core::LoadDefaultSettings(text);
  // The chosen configuration becomes the user default; nothing chosen gives the built-in rows.
  if (text.trimmed().isEmpty()) return loadLines(BuiltInLines(use_));
  setUserDefault(text);
  loadLines(ParseCashBookFrameText(defaultText_));
}

void TFrameDatPnco::Button3Click() {
  // Must come before the save, which writes defaultText_ and would otherwise store the previous
  // default.
  setUserDefault(FineFrameDatPnco());
  core::SaveDefaultSettings(defaultText_);
}

void TFrameDatPnco::setUserDefault(const QString& text) {
  defaultText_ = text;
  // Purchase rows have a second copy in the customisation parameters, which InizioFrameDatPnco
  // reads when it is given no default; both copies have to change together.
  if (use_ == documents::PostingUse::Purchase) core::Customisation().SupplierCashBookEntries = text;
}

// Replaces the rows at once, without asking, and leaves the default text alone.
void TFrameDatPnco::Button_InizClick() { loadLines(BuiltInLines(use_)); }

}  // namespace entry
