// The "Prima Nota" page of the print-and-post dialog.
#include "posting/forms/posting_settings_page.h"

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

#include "accounts/accounts_services.h"
#include "accounts/cash_book_posting.h"
#include "core/forms/grid_controls.h"
#include "core/messages.h"
#include "core/named_configurations.h"
#include "core/system_data.h"
#include "masters/forms/table_form_widgets.h"
#include "posting/print_post_dialog_run.h"

namespace posting {

namespace posting_settings_page {

// Both arrays run parallel to the lines of accounts::PostingSettingsLines, so index 0, 1 and 2
// must keep meaning the same line here, in the settings text and in publish().
constexpr const char* kLineCaptions[3] = {"Imponibile", "Imposta", "Totale"};
constexpr char kLetters[3] = {'A', 'B', 'C'};

// The combo shows a whole item, from which the account number is cut out. Text that is no number
// becomes 0 through toInt, and pickCode takes 0 or less as "no account chosen".
int AccountOf(const QComboBox& combo) { return accounts::GetAccountNumberFromItem(combo.currentText()).toInt(); }

}  // namespace posting_settings_page

using namespace posting_settings_page;

// Builds the three lines in one loop, then the buttons, and loads the settings at the very end.
// The order matters because loading runs refreshLines, applyLock and publish, which between them
// touch nearly all the widgets created here.
TPagePrimaNota::TPagePrimaNota(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PagePrimaNota"));
  auto* box =
      new QGroupBox(QStringLiteral(" Prima Nota da aggiornare con la contabilizzazione della fattura di vendita "));
  auto* intro = new QLabel(QStringLiteral(
      "Aggiorna la prima nota contabile inserendo le seguenti registrazioni relative al documento in stampa"));
  intro->setStyleSheet(QStringLiteral("color: blue"));
  intro->setWordWrap(true);
  auto* grid = new QGridLayout;
  const QStringList items = accounts::FillAccountCombo(true);
  for (int i = 0; i < 3; ++i) {
    const QString letter{QLatin1Char(kLetters[i])};
    CheckBoxes[i] = new QCheckBox(QLatin1String(kLineCaptions[i]));
    CheckBoxes[i]->setObjectName(QStringLiteral("CheckBox") + letter);
    ComboBoxes[i] = new QComboBox;
    ComboBoxes[i]->setObjectName(QStringLiteral("ComboBox") + letter);
    // The items go in before currentIndexChanged is connected further down. Filling an empty combo
    // moves its index from -1 to 0, and the handler's refreshLine would then read Edits[i], which
    // is still null at this point.
    ComboBoxes[i]->addItems(items);
    ComboBoxes[i]->setMinimumWidth(200);
    Edits[i] = new QLineEdit;
    Edits[i]->setObjectName(QStringLiteral("Edit") + letter);
    Edits[i]->setMaximumWidth(80);
    Edits[i]->setStyleSheet(QStringLiteral("color: red"));
    Labels[i] = new QLabel;
    Labels[i]->setObjectName(QStringLiteral("Label") + letter);
    SpeedButtons[i] = masters::MakeToolButton(QStringLiteral("..."), QStringLiteral("Elenco codici movimento"));
    grid->addWidget(CheckBoxes[i], i, 0);
    grid->addWidget(ComboBoxes[i], i, 1);
    grid->addWidget(Edits[i], i, 2);
    grid->addWidget(SpeedButtons[i], i, 3);
    grid->addWidget(Labels[i], i, 4);
    // The tick decides whether the line's fields are shown, hence applyLock as well as publish.
    connect(CheckBoxes[i], &QCheckBox::toggled, this, [this] {
      applyLock();
      publish();
    });
    connect(ComboBoxes[i], &QComboBox::currentIndexChanged, this, [this, i] {
      refreshLine(i);
      publish();
    });
    // Movement codes are upper case as they are typed.
    connect(Edits[i], &QLineEdit::textEdited, Edits[i], [edit = Edits[i]](const QString& text) {
      // textEdited fires for typing but not for setText, so the correction does not call itself.
      // setText moves the cursor to the end, so the position is saved and put back; otherwise
      // typing in the middle of a code would jump.
      if (text == text.toUpper()) return;
      const int at = edit->cursorPosition();
      edit->setText(text.toUpper());
      edit->setCursorPosition(at);
    });
    // While a code is being typed neither its description nor the run follows it. Both are brought
    // up to date here, on Enter or when the field loses the focus, once the code has been
    // normalised.
    connect(Edits[i], &QLineEdit::editingFinished, this, [this, i] {
      Edits[i]->setText(accounts::NormalizeMovementCode(Edits[i]->text()));
      refreshLine(i);
      publish();
    });
    connect(SpeedButtons[i], &QToolButton::clicked, this, [this, i] { pickCode(i); });
    Edits[i]->installEventFilter(this);
  }
  grid->setColumnStretch(4, 1);
  // Starts unticked, so the page opens locked: lines readable, their fields disabled, the buttons
  // hidden by applyLock until editing is allowed.
  CheckBox12 = new QCheckBox(QStringLiteral("Consenti Modifica"));
  Button1_LegDef = masters::MakePushButton(QStringLiteral("Leggi da default"),
                                           QStringLiteral("Legge ed assegna ai campi le impostazioni di default"));
  Button3_SavDef =
      masters::MakePushButton(QStringLiteral("Salva in default"),
                              QStringLiteral("Salva i dati contenuti nei campi nelle impostazioni di default"));
  Button_Iniz = masters::MakePushButton(
      QStringLiteral("Inizializza"),
      QStringLiteral("Inizializza tutti i campi con i valori impostati durante l’installazione"));
  Button2 = masters::MakePushButton(QStringLiteral("Azzera"), QStringLiteral("Cancella il contenuto di tutti i campi"));
  LabelHelp1 = new QLabel(
      QStringLiteral("Le eventuali variazioni apportate sono attive e vengono utilizzate finché non si esce da"));
  LabelHelp2 = new QLabel(
      QStringLiteral("questa finestra; per renderle definitive bisogna salvarli con il tasto \"Salva in default\""));
  for (QLabel* l : {LabelHelp1, LabelHelp2}) l->setStyleSheet(QStringLiteral("color: blue"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CheckBox12);
  for (QPushButton* b : {Button1_LegDef, Button3_SavDef, Button_Iniz, Button2}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* inner = new QVBoxLayout(box);
  inner->addWidget(intro);
  inner->addLayout(grid);
  inner->addLayout(buttons);
  inner->addWidget(LabelHelp1);
  inner->addWidget(LabelHelp2);
  inner->addStretch(1);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(box);
  connect(CheckBox12, &QCheckBox::toggled, this, [this] { applyLock(); });
  connect(Button1_LegDef, &QPushButton::clicked, this, [this] { readDefault(); });
  connect(Button3_SavDef, &QPushButton::clicked, this, [this] { saveDefault(); });
  connect(Button_Iniz, &QPushButton::clicked, this, [this] { initialise(); });
  connect(Button2, &QPushButton::clicked, this, [this] { clearLines(); });
  // The empty text asks for the shared settings. A document's own text, if it has one, comes later
  // through ShowDocumentPostingSettings.
  LoadPostingSettings(QString());
}

// Leaves the line alone when no account is chosen or the choice is given up. setText does not emit
// editingFinished, so the description and the run have to be refreshed by hand.
void TPagePrimaNota::pickCode(int line) {
  QString code;
  const int account = AccountOf(*ComboBoxes[line]);
  if (account <= 0 || !accounts::PickMovementCode(account, code)) return;
  Edits[line]->setText(code);
  refreshLine(line);
  publish();
}

bool TPagePrimaNota::eventFilter(QObject* watched, QEvent* event) {
  // A double click on a code picks it from the account's codes, as the button beside it does.
  if (event->type() == QEvent::MouseButtonDblClick)
    for (int i = 0; i < 3; ++i)
      if (watched == Edits[i] && Edits[i]->isEnabled()) {
        pickCode(i);
        // Swallowing the event keeps the field from also doing its own double-click action,
        // selecting the word.
        return true;
      }
  return QWidget::eventFilter(watched, event);
}

// Fills the three lines from a text and then brings descriptions, lock and run into step. Callers
// rely on this one path, so what the page shows and what the run posts do not drift apart.
void TPagePrimaNota::LoadPostingSettings(const QString& text) {
  const accounts::PostingSettingsLines lines =
      accounts::ParsePostingSettingsText(accounts::ShownPostingSettingsText(text));
  for (int i = 0; i < 3; ++i) {
    // Without the block each combo change would run refreshLine with the new account and the old
    // code. The check boxes are not blocked: a tick that changes publishes a half-loaded page,
    // which the publish() after the loop overwrites.
    const QSignalBlocker block(ComboBoxes[i]);
    CheckBoxes[i]->setChecked(lines[i].ticked);
    core::SelectAccountInCombo(*ComboBoxes[i], lines[i].account);
    Edits[i]->setText(lines[i].code);
  }
  refreshLines();
  applyLock();
  publish();
}

// Reads all three lines whether ticked or not, so an unticked line keeps its account and code in
// the text and gets them back when it is ticked again.
QString TPagePrimaNota::BuildPostingSettingsText() const {
  accounts::PostingSettingsLines lines;
  for (int i = 0; i < 3; ++i)
    lines[i] = {CheckBoxes[i]->isChecked(), accounts::GetAccountNumberFromItem(ComboBoxes[i]->currentText()),
                Edits[i]->text().trimmed()};
  return accounts::PostingSettingsText(lines);
}

bool TPagePrimaNota::CheckCashBookAccounts(bool cashBookTicked) const {
  return accounts::CheckCashBookAccounts(cashBookTicked,
                                         accounts::ParsePostingSettingsText(BuildPostingSettingsText()));
}

// An empty default is ignored rather than loaded: LoadPostingSettings would take it as a request
// for the shared settings and replace what the page shows.
void TPagePrimaNota::readDefault() {
  QString text;
  core::LoadDefaultSettings(text);
  if (!text.trimmed().isEmpty()) LoadPostingSettings(text);
}

// Writes the same text to two places: the system data, from which a page without its own settings
// starts, and the default settings, which readDefault reads back.
void TPagePrimaNota::saveDefault() {
  const QString text = BuildPostingSettingsText();
  // The rows the print window starts from, kept with the system data across a restart; the file
  // is read first so that another station's changes are not undone.
  core::LoadSystemData();
  core::SystemData().InvoicePostingAccounts = text;
  core::SaveSystemData();
  core::SaveDefaultSettings(text);
}

// Changes the page and the run but saves nothing; saveDefault is needed to keep the result.
void TPagePrimaNota::initialise() { LoadPostingSettings(accounts::BuildDefaultSalesPostingSettings()); }

// "No" is the default button, so a stray Enter keeps the fields.
void TPagePrimaNota::clearLines() {
  if (core::AskTranslatedYesNo(QStringLiteral("Confermi azzeramento campi"), core::DefaultButton::No))
    LoadPostingSettings(accounts::kClearedPostingSettingsText);
}

// The description belongs to the pair of account and code, so this has to run after a change of
// either one.
void TPagePrimaNota::refreshLine(int i) {
  Labels[i]->setText(accounts::GetMovementCodeDescription(AccountOf(*ComboBoxes[i]), Edits[i]->text().trimmed()));
}

void TPagePrimaNota::refreshLines() {
  for (int i = 0; i < 3; ++i) refreshLine(i);
}

// Two separate rules meet here: a line's tick decides whether its fields are visible, CheckBox12
// whether they can be changed. With editing on and a line unticked, just its check box is left,
// enabled, to bring the fields back.
void TPagePrimaNota::applyLock() {
  const bool editing = CheckBox12->isChecked();
  for (int i = 0; i < 3; ++i) {
    const bool shown = CheckBoxes[i]->isChecked();
    CheckBoxes[i]->setEnabled(editing);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxes[i], Edits[i], Labels[i], SpeedButtons[i]}) {
      w->setVisible(shown);
      w->setEnabled(editing);
    }
  }
  for (QWidget* w :
       std::initializer_list<QWidget*>{Button1_LegDef, Button3_SavDef, Button_Iniz, Button2, LabelHelp1, LabelHelp2})
    w->setVisible(editing);
}

// Copies the page into the shared run state, going through the settings text so that the run gets
// the same parsed values as the account check. An account that is no number arrives as 0. The
// payment line has no row on this page and is unticked last, whatever an earlier run left in it.
void TPagePrimaNota::publish() const {
  const accounts::PostingSettingsLines lines = accounts::ParsePostingSettingsText(BuildPostingSettingsText());
  entry::CashBookFrameLines& run = PrintPost().choices.cashBookLines;
  for (int i = 0; i < 3; ++i) run[std::size_t(i)] = {true, lines[i].ticked, lines[i].account.toInt(), lines[i].code};
  run[entry::kFramePayment].ticked = false;
}

QWidget* NewPostingSettingsPage() { return new TPagePrimaNota; }

// The dialog's page, found by its name (the page class has no meta-object of its own).
TPagePrimaNota* PostingSettingsPageOf(const QWidget& dialog) {
  // Null when the dialog holds no such page; both callers below test for it.
  return dynamic_cast<TPagePrimaNota*>(dialog.findChild<QWidget*>(QStringLiteral("PagePrimaNota")));
}

// A dialog without the page has nothing to check and passes.
bool CheckPostingSettingsPage(const QWidget& dialog, bool cashBookTicked) {
  const TPagePrimaNota* page = PostingSettingsPageOf(dialog);
  return page == nullptr || page->CheckCashBookAccounts(cashBookTicked);
}

// A text without '|' counts as no settings. With several documents selected the shared settings
// are shown even if the current document has its own, because one page then serves them all.
void ShowDocumentPostingSettings(const QWidget& dialog, const QString& documentSettings, bool singleDocument) {
  if (TPagePrimaNota* page = PostingSettingsPageOf(dialog))
    page->LoadPostingSettings(singleDocument && documentSettings.contains(QLatin1Char('|')) ? documentSettings
                                                                                            : QString());
}

}  // namespace posting
