// The mail window: widgets bound to the session; every rule lives in the mail logic.
#include "einvoice/forms/email_form.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/small_choosers.h"
#include "core/ui_port.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "einvoice/einvoice_file_view.h"
#include "einvoice/forms/kept_window_place.h"
#include "einvoice/mail_history.h"
#include "entry/email_texts.h"
#include "utilities/utilities_services.h"

namespace einvoice {

namespace email_form {

// An account holds the combo's position, not its text (accountFromPage stores currentIndex), so
// the order of these three lists is part of the account data. Position 5 here means sslvTLSv1_2;
// an entry inserted in front would shift the meaning of every number already held. Add new entries
// at the end.
const QStringList kSslVersions{"sslvSSLv2", "sslvSSLv23", "sslvSSLv3", "sslvTLSv1", "sslvTLSv1_1", "sslvTLSv1_2"};
const QStringList kSslModes{"sslmUnassigned", "sslmClient", "sslmServer", "sslmBoth"};
const QStringList kTlsUses{"utUseExplicitTLS", "utUseImplicitTLS", "utUseRequireTLS", "utNoTLSSupport"};

// Made with no parent: the layout that later takes the combo gives it to its page, which then owns
// it. With items given, the first starts out selected; an editable combo may start with no items
// at all and take its text from setEditText.
QComboBox* Combo(const QStringList& items, bool editable = false) {
  auto* c = new QComboBox;
  c->addItems(items);
  c->setEditable(editable);
  return c;
}

QToolButton* Tool(const QString& text, const QString& hint) {
  auto* b = new QToolButton;
  b->setText(text);
  b->setToolTip(hint);
  return b;
}

// A position outside the list falls back to the first item, so an account with an unset or foreign
// value still shows something. For the three SMTP ports, 2 selects "25", while 3 or -1 selects
// "465".
void SetIndex(QComboBox* combo, int index) { combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0); }

// Gives the attachment list as clean paths: each line is trimmed and blank ones are dropped. The
// text " a.pdf ", an empty line and "b.pdf" gives two entries, "a.pdf" and "b.pdf". An empty memo
// gives an empty list, so callers test isEmpty() before first().
QStringList Lines(const QPlainTextEdit* memo) {
  QStringList out;
  for (const QString& line : memo->toPlainText().split(u'\n'))
    if (!line.trimmed().isEmpty()) out << line.trimmed();
  return out;
}

// Lets the mail logic open the window through the EmailFormOpener interface without knowing the
// widget class; InstallEmailForm registers the one instance.
class EmailFormWindow final : public EmailFormOpener {
 public:
  // Modal, with the window living only for this call. The dialog's own return value is dropped:
  // what the user did is read from the session, which the form holds by reference and changes in
  // place.
  void exec(EmailSession& session) override {
    TFormEmail form(session);
    form.exec();
  }
};

}  // namespace email_form

// Works in a fixed order: pages, bottom buttons, signal connections, visibility by kind and flags,
// then the values. The later steps use the widget pointers directly, so every page must be built
// before anything is shown or filled. The session is kept by reference and must outlive the
// window.
TFormEmail::TFormEmail(EmailSession& session, QWidget* parent) : QDialog(parent), session_(session) {
  // Set before KeepWindowPlace, which is given this name to tell the window from others.
  setObjectName(QStringLiteral("TFormEmail"));
  KeepWindowPlace(*this, objectName());
  setWindowTitle(session.caption());
  auto* layout = new QVBoxLayout(this);
  // Page 0 is the mail, 1 the account, 2 the parameters. pageChanged, the account-only opening and
  // the return after saving the account use these positions as plain numbers, so a new page
  // belongs at the end.
  PageControl1 = new QTabWidget;
  // Each page scrolls where the screen is short (a 125 % scale), so the buttons stay in reach.
  PageControl1->addTab(core::ScrollingPage(buildMailPage()), QStringLiteral("Invio Mail"));
  PageControl1->addTab(core::ScrollingPage(buildAccountPage()), QStringLiteral("Dati Account"));
  PageControl1->addTab(core::ScrollingPage(buildParametersPage()), QStringLiteral("Parametri"));
  layout->addWidget(PageControl1);

  auto* bottom = new QHBoxLayout;
  Button_Invia = new QPushButton(QStringLiteral("Invia"));
  auto* paste = Button_Incolla = new QPushButton(QStringLiteral("Incolla"));
  auto* save = Button_Salva = new QPushButton(QStringLiteral("Salva"));
  Button_Salta = new QPushButton(QStringLiteral("Salta"));
  Button_Default = new QPushButton(QStringLiteral("Default"));
  auto* help = new QPushButton(QStringLiteral("Help"));
  auto* close = new QPushButton(QStringLiteral("Chiudi"));
  for (QPushButton* b : {Button_Invia, paste, save, Button_Salta, Button_Default}) bottom->addWidget(b);
  bottom->addStretch();
  bottom->addWidget(help);
  bottom->addWidget(close);
  layout->addLayout(bottom);

  connect(Button_Invia, &QPushButton::clicked, this, &TFormEmail::Button_InviaClick);
  connect(Button_Salta, &QPushButton::clicked, this, &TFormEmail::Button_SaltaClick);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, [this] { saveTexts(false); });
  connect(Button_Default, &QPushButton::clicked, this, [this] { saveTexts(true); });
  // Replaces the whole text with the clipboard, unlike the "Incolla" of the text's pop-up menu,
  // which inserts at the cursor.
  connect(paste, &QPushButton::clicked, this, [this] {
    RichEdit_Testo->clear();
    RichEdit_Testo->paste();
  });
  connect(help, &QPushButton::clicked, this, [this] {
    // The account-only opening is tested first, and the kind matters only there. The full window
    // gets the mail manager's page whatever its kind; account only gets configura_mail for kind 0
    // and configura_pec for any other.
    core::ShowHelpPage(!session_.accountPageOnly ? QStringLiteral("vendite/gestore_posta_elettronica.html")
                       : session_.kind == 0      ? QStringLiteral("utilita/configura_mail.html")
                                                 : QStringLiteral("utilita/configura_pec.html"));
  });
  // Connected only now because adding the first tab already changes the current page, and
  // pageChanged uses bottom buttons that did not exist at that point.
  connect(PageControl1, &QTabWidget::currentChanged, this, &TFormEmail::pageChanged);

  // Visibility by kind and flags.
  const bool certified = IsCertifiedKind(session.kind);
  // Whether the skip and default buttons appear is settled here once, for the life of the window.
  // pageChanged later only enables or disables them, so it cannot bring back one that this kind of
  // mail must not offer.
  Button_Salta->setVisible(session.showSkip);
  Button_Default->setVisible(session.kind == 0 && !session.accountPageOnly);
  GroupBox_TastiRapidi->setVisible(session.kind == 0);
  // A letter's text is merged from a master record: a mail of no record has none to offer.
  Button_Modelli->setVisible(session.recordArchive != nullptr && session.record != nullptr);
  // Needs all three: a certified kind, an archive folder already on disk, and a session not
  // flagged archiveRecipients. The folder is looked for once, at opening, so one created while the
  // window is open does not make the button appear.
  Button_CartellaAllegati->setVisible(certified && QFileInfo::exists(AttachmentsArchiveFolder()) &&
                                      !session.archiveRecipients);
  CheckBox_SecondaPec->setVisible(certified);
  // Shows or hides a whole recipient row. The label and its address book button are found by the
  // object names that addRow gave them in buildMailPage ("Label_Cc" and "Label_Cc_Rubrica"), and
  // the results are used directly, so the names in the two places must stay the same.
  auto showRow = [this](QLineEdit* edit, const QString& name, bool shown) {
    findChild<QLabel*>(name)->setVisible(shown);
    findChild<QToolButton*>(name + QStringLiteral("_Rubrica"))->setVisible(shown);
    edit->setVisible(shown);
  };
  // Hiding a row has an effect beyond the looks: takeMessage sends an empty Cc or Ccn when its
  // field is hidden.
  showRow(Edit_Cc, QStringLiteral("Label_Cc"), session.ccShown);
  showRow(Edit_Ccn, QStringLiteral("Label_Ccn"), session.bccShown);

  Edit_A->setText(session.to);
  Edit_Cc->setText(session.cc);
  Edit_Ccn->setText(session.bcc);
  Edit_Oggetto->setText(session.subject);
  RichEdit_Testo->setPlainText(session.body);
  Memo_Allegati->setPlainText(session.attachments.join(u'\n'));
  showQuickTexts(session.quickTexts);
  // The spin box holds 2000 to 2999 and pulls any other value to the nearer end: a session year of
  // 0 shows as 2000, and takeMessage then hands 2000 back to the session.
  SpinEdit_Anno->setValue(session.historyYear);
  showAccount(session.account);
  // Ticking the send way from code does not raise idClicked, so the groups belonging to that way
  // are shown or hidden by this call.
  RefreshAccountPage();
  // Run after the list is filled, since text set from code causes no focus change and so no
  // refresh of its own.
  RefreshAttachments();
  // The account is one of the settings: a user who may not change them sees it, unchanged.
  const bool mayChange = core::ModuleAllowsChange(core::kParametersModule);
  // Opened for the account alone, the window hides the mail page and starts with editing already
  // on for a user with the right to change settings. In the full window the box starts unticked,
  // and such a user must tick it first.
  if (session.accountPageOnly) {
    PageControl1->setTabVisible(0, false);
    PageControl1->setCurrentIndex(1);
    CheckBox_Modifica->setChecked(mayChange);
  }
  CheckBox_Modifica->setEnabled(mayChange);
  // The full window stays on page 0, so no currentChanged comes to set the bottom buttons; this
  // call does it.
  pageChanged();
  core::InvioPressesNothing(*this);
}

// Creates the widgets and wires their signals, but leaves them empty: the constructor puts in the
// session's values once all pages exist. The page is returned without a parent and passes to the
// scrolling page around it.
QWidget* TFormEmail::buildMailPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* recipients = new QGroupBox(QStringLiteral(" Destinatari "));
  auto* g = new QGridLayout(recipients);
  // Builds one recipient row and stores the new field in the member passed by reference. The label
  // and the button get names derived from the same string, which is how showRow finds them later.
  auto addRow = [&](int row, const QString& caption, const QString& name, QLineEdit*& edit) {
    auto* label = new QLabel(caption);
    label->setObjectName(name);
    edit = new QLineEdit;
    g->addWidget(label, row, 0);
    g->addWidget(edit, row, 1);
    QToolButton* book = email_form::Tool(QStringLiteral("Rubrica"), QStringLiteral("Rubrica"));
    book->setObjectName(name + QStringLiteral("_Rubrica"));
    g->addWidget(book, row, 2);
    // Capturing the reference by value copies the pointer it refers to, so the field must have
    // been created above before this connection is made. An empty choice leaves the address as it
    // was.
    connect(book, &QToolButton::clicked, this, [edit] {
      QString chosen;
      core::PickMailAddress(edit->text(), chosen);
      if (!chosen.isEmpty()) edit->setText(chosen);
    });
  };
  addRow(0, QStringLiteral("A"), QStringLiteral("Label_A"), Edit_A);
  addRow(1, QStringLiteral("Cc"), QStringLiteral("Label_Cc"), Edit_Cc);
  addRow(2, QStringLiteral("Ccn"), QStringLiteral("Label_Ccn"), Edit_Ccn);
  g->addWidget(new QLabel(QStringLiteral("Oggetto")), 3, 0);
  Edit_Oggetto = new QLineEdit;
  g->addWidget(Edit_Oggetto, 3, 1);
  auto* subjectTools = new QHBoxLayout;
  QToolButton* replace = email_form::Tool(
      QStringLiteral("Tab"), QStringLiteral("Visualizza tabella e sostituisce il valore selezionato all’Oggetto"));
  QToolButton* append = email_form::Tool(
      QStringLiteral("+"), QStringLiteral("Visualizza tabella e aggiunge il valore selezionato all’Oggetto"));
  QToolButton* name = Button_NomeAllegato = email_form::Tool(
      QStringLiteral("( )"), QStringLiteral("Inserisce o toglie dall’oggetto il nome del file allegato "));
  for (QToolButton* b : {replace, append, name}) subjectTools->addWidget(b);
  g->addLayout(subjectTools, 3, 2);
  v->addWidget(recipients);
  // The first two subject tools differ in what happens to the text already there: this one
  // replaces it, the next adds the choice after a space, so "Fattura" and "saldo" become "Fattura
  // saldo". In both, an empty choice changes nothing.
  connect(replace, &QToolButton::clicked, this, [this] {
    QString chosen;
    core::PickMailSubject(Edit_Oggetto->text(), chosen);
    if (!chosen.isEmpty()) Edit_Oggetto->setText(chosen);
  });
  connect(append, &QToolButton::clicked, this, [this] {
    QString chosen;
    core::PickMailSubjectAddition({}, chosen);
    if (!chosen.isEmpty()) Edit_Oggetto->setText(Edit_Oggetto->text() + u' ' + chosen);
  });
  // Works on the first attachment only, as do the preview, the copy and the signed-file check; the
  // order of the list therefore matters.
  connect(name, &QToolButton::clicked, this, [this] {
    const QStringList lines = email_form::Lines(Memo_Allegati);
    if (!lines.isEmpty()) Edit_Oggetto->setText(ToggleAttachmentNameInSubject(Edit_Oggetto->text(), lines.first()));
  });

  RichEdit_Testo = new QTextEdit;
  RichEdit_Testo->setMinimumHeight(150);
  // The text's own pop-up: the three clipboard commands, in the program's language.
  RichEdit_Testo->setContextMenuPolicy(Qt::ActionsContextMenu);
  RichEdit_Testo->addAction(QStringLiteral("Taglia"), RichEdit_Testo, &QTextEdit::cut);
  RichEdit_Testo->addAction(QStringLiteral("Copia"), RichEdit_Testo, &QTextEdit::copy);
  RichEdit_Testo->addAction(QStringLiteral("Incolla"), RichEdit_Testo, &QTextEdit::paste);
  auto* text = new QHBoxLayout;
  text->addWidget(RichEdit_Testo, 1);
  auto* textTools = new QVBoxLayout;
  auto* read = new QPushButton(QStringLiteral("Leggi"));
  QToolButton* phrases =
      email_form::Tool(QStringLiteral("Frasi"), QStringLiteral("Visualizza la tabella con delle frasi di default"));
  Button_Modelli = new QPushButton(QStringLiteral("Modelli"));
  textTools->addWidget(read);
  textTools->addWidget(phrases);
  textTools->addWidget(Button_Modelli);
  textTools->addStretch();
  text->addLayout(textTools);
  v->addLayout(text, 1);
  // The dialog leaves the chosen name in the shared FileDialogs() state, so it is read at once,
  // before another dialog can replace it.
  connect(read, &QPushButton::clicked, this, [this] {
    if (ChooseTextsFile()) loadTexts(core::FileDialogs().ChosenFileName);
  });
  connect(Button_Modelli, &QPushButton::clicked, this, &TFormEmail::Button_ModelliClick);
  connect(phrases, &QToolButton::clicked, this, [this] {
    QString chosen;
    core::ValueTableRequest r;
    r.title = QStringLiteral("Annotazioni");
    // The company suffix in the table name selects the phrases of the company in use.
    r.tableName = QStringLiteral("BodyEmail") + core::GetCompanySuffix(true);
    r.inSysFolder = true;
    core::PickSysTableValueFirstField(r, chosen);
    // Goes in at the cursor, over any selected text, with a space behind it so that several
    // phrases can be picked one after another.
    if (!chosen.isEmpty()) RichEdit_Testo->insertPlainText(chosen + u' ');
  });

  GroupBox_TastiRapidi = new QGroupBox(QStringLiteral("Tasti di lettura rapidi"));
  auto* quick = new QHBoxLayout(GroupBox_TastiRapidi);
  // Each of the five keys is a pair: the wide button reads its file and sends, the small one
  // beside it picks that file. The file's path is kept in the wide button's tooltip, which makes
  // the tooltip data here and not just a hint.
  for (int k = 0; k < 5; ++k) {
    QPushButton*& b = QuickButtons[k];
    b = new QPushButton(QStringLiteral("..."));
    // A quick key reads its text and sends in one press. loadTexts answers true only when the file
    // was read and has a subject, so a key with no file does nothing, and a text without a subject
    // stays on the page for the user to finish. The pointer is captured by value and must be set
    // before this line.
    connect(b, &QPushButton::clicked, this, [this, b] {
      if (loadTexts(b->toolTip())) Button_InviaClick();
    });
    quick->addWidget(b, 1);
    QToolButton*& select = QuickSelectButtons[k];
    select = email_form::Tool(QStringLiteral("..."), QStringLiteral("Seleziona il file del tasto"));
    connect(select, &QToolButton::clicked, this, [this, b] { chooseQuickText(*b); });
    quick->addWidget(select);
  }
  v->addWidget(GroupBox_TastiRapidi);

  GroupBox_Allegati = new QGroupBox;
  auto* a = new QHBoxLayout(GroupBox_Allegati);
  Memo_Allegati = new QPlainTextEdit;
  Memo_Allegati->setMaximumHeight(70);
  Memo_Allegati->installEventFilter(this);  // leaving the list refreshes it (a path typed in)
  a->addWidget(Memo_Allegati, 1);
  auto* tools = new QGridLayout;
  auto* add = new QPushButton(QStringLiteral("Aggiungi"));
  auto* clear = Button_Svuota = new QPushButton(QStringLiteral("Svuota"));
  auto* copy = Button_CopiaAllegato = new QPushButton(QStringLiteral("Copia"));
  Button_Anteprima = new QPushButton(QStringLiteral("Anteprima"));
  Button_CartellaAllegati = email_form::Tool(
      QStringLiteral("Cartella"), QStringLiteral("Apre la cartella contenete i file allegati alle mail inviate"));
  tools->addWidget(add, 0, 0);
  tools->addWidget(clear, 0, 1);
  tools->addWidget(copy, 1, 0);
  tools->addWidget(Button_Anteprima, 1, 1);
  tools->addWidget(Button_CartellaAllegati, 0, 2);
  a->addLayout(tools);
  v->addWidget(GroupBox_Allegati);
  // The dialog opens in the folder of the last attachment added, or in the exchange folder when
  // there is none. The folder is remembered in the shared sending state, so the next mail window
  // starts there too; choosing "/docs/a.pdf" keeps "/docs/".
  connect(add, &QPushButton::clicked, this, [this] {
    MailSendingState& m = MailSending();
    const QString start =
        m.LastAttachmentFolder.isEmpty() ? core::WorkingFolders().ExchangeFolder.path() : m.LastAttachmentFolder;
    if (!core::ChooseFileToOpenFiltered(QStringLiteral("Add"), {}, start, {}, QStringLiteral("All files (*.*)|*.*")))
      return;
    const QString chosen = core::FileDialogs().ChosenFileName;
    m.LastAttachmentFolder = QFileInfo(chosen).path() + u'/';
    Memo_Allegati->appendPlainText(chosen);
    // A line added from code moves no focus, so the event filter does not run and the refresh is
    // asked for here.
    RefreshAttachments();
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    Memo_Allegati->clear();
    RefreshAttachments();
  });
  connect(copy, &QPushButton::clicked, this, [this] {
    const QStringList lines = email_form::Lines(Memo_Allegati);
    if (!lines.isEmpty()) core::Ui().setClipboardText(lines.first());
  });
  // The refresh comes first because it may put the signed file in place of the first path; the
  // list is read only afterwards, so the preview opens the file that would be attached. A path
  // that no longer exists opens nothing.
  connect(Button_Anteprima, &QPushButton::clicked, this, [this] {
    RefreshAttachments();
    const QStringList lines = email_form::Lines(Memo_Allegati);
    if (!lines.isEmpty() && QFileInfo::exists(lines.first())) ViewInvoiceFile(lines.first());
  });
  connect(Button_CartellaAllegati, &QToolButton::clicked, this,
          [] { core::ExploreFolder(AttachmentsArchiveFolder()); });
  return page;
}

// Builds the account page. Its buttons share one pattern: read the page into an account, change
// that copy, show it again. The session's own account is replaced only by saving, copying, pasting
// or restoring.
QWidget* TFormEmail::buildAccountPage() {
  using namespace email_form;
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  CheckBox_Modifica = new QCheckBox(QStringLiteral("Consenti la modifica dei Dati Account"));
  top->addWidget(CheckBox_Modifica);
  top->addStretch();
  v->addLayout(top);

  auto* way = new QGroupBox(QStringLiteral(" Tipo invio "));
  auto* wl = new QVBoxLayout(way);
  // Owned by the dialog, not by the page, and gives the radio buttons their exclusive choice and
  // their numbers.
  SendWay = new QButtonGroup(this);
  const QStringList ways{
      QStringLiteral("Richiama il gestore di posta con MAIL"), QStringLiteral("Richiama il gestore di posta con SHELL"),
      QStringLiteral("Richiama il gestore ... MAPI (outlook)"), QStringLiteral("Invio diretto SMTP da definire")};
  for (int i = 0; i < ways.size(); ++i) {
    auto* r = new QRadioButton(ways[i]);
    // The number given here is the account's sendWay, and RefreshAccountPage compares it with
    // kSendBySmtp and kSendByMapi. The order of the captions above must therefore match those
    // constants.
    SendWay->addButton(r, i);
    wl->addWidget(r);
  }
  auto* row = new QHBoxLayout;
  row->addWidget(way);

  GroupBox_Account = new QGroupBox(QStringLiteral(" Account "));
  auto* g = new QGridLayout(GroupBox_Account);
  Combo_HostSmtp = Combo({}, true);
  Edit_Username = new QLineEdit;
  Edit_Password = new QLineEdit;
  Edit_Password->setEchoMode(QLineEdit::Password);
  Button_Visualizza = new QPushButton(QStringLiteral("Visualizza"));
  Edit_Mail = new QLineEdit;
  Edit_Nome = new QLineEdit;
  // The first entry counts as no domain chosen: CompleteClick passes a domain on only from
  // position 1.
  Combo_Domini = Combo(MailDomainChoices());
  auto* complete = new QPushButton(QStringLiteral("Completa i dati"));
  g->addWidget(new QLabel(QStringLiteral("Mail")), 0, 0);
  g->addWidget(Edit_Mail, 0, 1);
  g->addWidget(Combo_Domini, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("Nome")), 1, 0);
  g->addWidget(Edit_Nome, 1, 1);
  g->addWidget(complete, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Host SMTP")), 2, 0);
  g->addWidget(Combo_HostSmtp, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("utilizzando SMTP")), 2, 2);
  g->addWidget(new QLabel(QStringLiteral("Username")), 3, 0);
  g->addWidget(Edit_Username, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("Password")), 4, 0);
  g->addWidget(Edit_Password, 4, 1);
  g->addWidget(Button_Visualizza, 4, 2);
  // Room for a whole address and host name once "Invio diretto SMTP" shows the account: the
  // window opens narrower, on the send way alone.
  const int addressWidth = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 34;
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_Mail, Edit_Nome, Combo_HostSmtp, Edit_Username, Edit_Password})
    w->setMinimumWidth(addressWidth);
  row->addWidget(GroupBox_Account, 1);
  v->addLayout(row);

  auto* groups = new QHBoxLayout;
  GroupBox_Smtp = new QGroupBox(QStringLiteral(" SMTP "));
  auto* s = new QGridLayout(GroupBox_Smtp);
  Combo_SmtpSsl = Combo(kSslVersions);
  Combo_SmtpMode = Combo(kSslModes);
  Combo_SmtpTls = Combo(kTlsUses);
  // Not editable, and the account keeps the position in this list and not the port: 0 stands for
  // 465, 1 for 587, 2 for 25. The IMAP port below is different: it can be typed in and is kept as
  // text.
  Combo_SmtpPort = Combo({QStringLiteral("465"), QStringLiteral("587"), QStringLiteral("25")});
  const QStringList captions{QStringLiteral("SSL Version"), QStringLiteral("SSL Mode"), QStringLiteral("Use TLS"),
                             QStringLiteral("Porta SMTP")};
  // In step with the captions above: the same position in both arrays makes one row. The combos
  // span two columns so that the SSL and TLS buttons fit side by side beneath them.
  QComboBox* smtpCombos[] = {Combo_SmtpSsl, Combo_SmtpMode, Combo_SmtpTls, Combo_SmtpPort};
  for (int i = 0; i < 4; ++i) {
    s->addWidget(new QLabel(captions[i]), i, 0);
    s->addWidget(smtpCombos[i], i, 1, 1, 2);
  }
  auto* smtpSsl = new QPushButton(QStringLiteral("SSL"));
  auto* smtpTls = new QPushButton(QStringLiteral("TLS"));
  s->addWidget(smtpSsl, 4, 1);
  s->addWidget(smtpTls, 4, 2);
  groups->addWidget(GroupBox_Smtp);

  GroupBox_Imap = new QGroupBox(QStringLiteral(" IMAP "));
  auto* im = new QGridLayout(GroupBox_Imap);
  Combo_HostImap = Combo({}, true);
  Combo_ImapPort = Combo({QStringLiteral("993")}, true);
  Combo_ImapSsl = Combo(kSslVersions);
  Combo_ImapMode = Combo(kSslModes);
  Combo_ImapTls = Combo(kTlsUses);
  const QStringList imapCaptions{QStringLiteral("Host IMAP"), QStringLiteral("Porta IMAP"),
                                 QStringLiteral("SSL Version"), QStringLiteral("SSL Mode"), QStringLiteral("Use TLS")};
  QComboBox* imapCombos[] = {Combo_HostImap, Combo_ImapPort, Combo_ImapSsl, Combo_ImapMode, Combo_ImapTls};
  for (int i = 0; i < 5; ++i) {
    im->addWidget(new QLabel(imapCaptions[i]), i, 0);
    im->addWidget(imapCombos[i], i, 1, 1, 3);
  }
  auto* imapComplete = new QPushButton(QStringLiteral("Completa"));
  auto* imapSsl = new QPushButton(QStringLiteral("SSL"));
  auto* imapTls = new QPushButton(QStringLiteral("TLS"));
  im->addWidget(imapComplete, 5, 1);
  im->addWidget(imapSsl, 5, 2);
  im->addWidget(imapTls, 5, 3);
  groups->addWidget(GroupBox_Imap, 1);

  GroupBox_Mapi = new QGroupBox(QStringLiteral(" MAPI (outlook) "));
  auto* m = new QHBoxLayout(GroupBox_Mapi);
  m->addWidget(new QLabel(QStringLiteral("Tipo")));
  // The entries are the numbers from 0 in order, so the position stored in mapiType equals the
  // figure shown.
  Combo_MapiTipo = Combo({"0", "1", "2", "3", "4"});
  m->addWidget(Combo_MapiTipo);
  groups->addWidget(GroupBox_Mapi);
  v->addLayout(groups);

  auto* buttons = new QHBoxLayout;
  Button_SalvaAccount = new QPushButton(QStringLiteral("Salva Dati Account"));
  auto* copy = Button_CopiaDati = new QPushButton(QStringLiteral("Copia Dati"));
  Button_IncollaDati = new QPushButton(QStringLiteral("Incolla Dati"));
  Button_Ripristina = new QPushButton(QStringLiteral("Ripristina"));
  for (QPushButton* b : {Button_SalvaAccount, copy, Button_IncollaDati, Button_Ripristina}) buttons->addWidget(b);
  buttons->addStretch();
  v->addLayout(buttons);
  v->addStretch();

  connect(CheckBox_Modifica, &QCheckBox::toggled, this, &TFormEmail::RefreshAccountPage);
  connect(SendWay, &QButtonGroup::idClicked, this, &TFormEmail::RefreshAccountPage);
  connect(Button_Visualizza, &QPushButton::clicked, this, [this] {
    Edit_Password->setEchoMode(Edit_Password->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                                : QLineEdit::Password);
  });
  connect(complete, &QPushButton::clicked, this, [this] { CompleteClick(MailCompletion::AccountData); });
  connect(imapComplete, &QPushButton::clicked, this, [this] { CompleteClick(MailCompletion::ImapOnly); });
  // Reads the whole page before applying the preset, so whatever has been typed but not saved is
  // still there when the account is shown again. The flag picks the SMTP or the IMAP settings.
  auto preset = [this](bool smtp, MailSecurity security) {
    MailAccount a = accountFromPage();
    (smtp ? ApplySmtpSecurityPreset : ApplyImapSecurityPreset)(a, security);
    showAccount(a);
  };
  connect(smtpSsl, &QPushButton::clicked, this, [preset] { preset(true, MailSecurity::Ssl); });
  connect(smtpTls, &QPushButton::clicked, this, [preset] { preset(true, MailSecurity::Tls); });
  connect(imapSsl, &QPushButton::clicked, this, [preset] { preset(false, MailSecurity::Ssl); });
  connect(imapTls, &QPushButton::clicked, this, [preset] { preset(false, MailSecurity::Tls); });
  connect(Button_SalvaAccount, &QPushButton::clicked, this, &TFormEmail::Button_SalvaAccountClick);
  // Takes the page as it stands, unsaved edits included, into the session and copies from there.
  // The refresh follows because "Incolla Dati" is visible only when the copied file exists, which
  // may have just become true.
  connect(copy, &QPushButton::clicked, this, [this] {
    session_.account = accountFromPage();
    CopyAccountData(session_);
    RefreshAccountPage();
  });
  // Pasting and restoring both fill the session's account and return the attachment-name setting
  // separately, as that one is not a field of the account. When either fails the page is left
  // alone.
  connect(Button_IncollaDati, &QPushButton::clicked, this, [this] {
    bool nameInSubject = false;
    if (PasteAccountData(session_, nameInSubject)) showReadAccount(nameInSubject);
  });
  connect(Button_Ripristina, &QPushButton::clicked, this, [this] {
    bool nameInSubject = false;
    if (RestoreAccountData(session_, nameInSubject)) showReadAccount(nameInSubject);
  });
  return page;
}

QWidget* TFormEmail::buildParametersPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* history = new QHBoxLayout;
  history->addWidget(new QLabel(QStringLiteral("Relativo all'anno")));
  SpinEdit_Anno = new QSpinBox;
  // These limits also correct the year given by the session, as the spin box forces any value set
  // into them.
  SpinEdit_Anno->setRange(2000, 2999);
  history->addWidget(SpinEdit_Anno);
  auto* show = new QPushButton(QStringLiteral("Storico"));
  history->addWidget(show);
  history->addStretch();
  v->addLayout(history);
  const core::CustomisationState& c = core::Customisation();
  CheckBox_NomeAllegato = new QCheckBox(QStringLiteral("Inserire nell’oggetto il nome allegato"));
  // The first two boxes start from the shared customisation, while the archive box below starts
  // from the session's account. keepParameters writes them back the same way when the window
  // closes.
  CheckBox_NomeAllegato->setChecked(c.MailAttachmentNameInSubject);
  CheckBox_SecondaPec = new QCheckBox(QStringLiteral("Gestire una seconda pec"));
  CheckBox_SecondaPec->setChecked(c.MailSecondPec);
  CheckBox_Archivia =
      new QCheckBox(QStringLiteral("Spostare gli eventuali allegati nella cartella \"Archivio Storico\""));
  CheckBox_Archivia->setChecked(session_.account.archiveAttachments);
  for (QCheckBox* b : {CheckBox_NomeAllegato, CheckBox_SecondaPec, CheckBox_Archivia}) v->addWidget(b);
  v->addStretch();
  // The year is read at the press, so the log opened is that of the year now in the box, for this
  // session's kind of mail.
  connect(show, &QPushButton::clicked, this, [this] {
    const int year = SpinEdit_Anno->value();
    utilities::ShowLogViewer(QStringLiteral("Storico invio mail anno ") + QString::number(year),
                             MailHistoryFileName(session_.kind, year), {}, false, MailHistoryTitles());
  });
  return page;
}

// An account line read back shows whole: the "Parametri" page's two boxes it carries too.
void TFormEmail::showReadAccount(bool attachmentNameInSubject) {
  showAccount(session_.account);
  CheckBox_NomeAllegato->setChecked(attachmentNameInSubject);
  CheckBox_Archivia->setChecked(session_.account.archiveAttachments);
}

// Puts an account on the page; accountFromPage is its reverse, and a field added to one belongs in
// the other. The archive box is the exception: it is read there but not set here, which is why
// showReadAccount sets it separately.
void TFormEmail::showAccount(const MailAccount& a) {
  using email_form::SetIndex;
  // A send way that matches none of the four buttons gives a null pointer, and the present choice
  // stays.
  if (QAbstractButton* b = SendWay->button(a.sendWay)) b->setChecked(true);
  Combo_HostSmtp->setEditText(a.smtpHost);
  Combo_HostImap->setEditText(a.imapHost);
  Edit_Username->setText(a.userName);
  Edit_Password->setText(PlainMailPassword(a));
  Edit_Mail->setText(a.senderAddress);
  Edit_Nome->setText(a.senderName);
  SetIndex(Combo_SmtpSsl, a.smtpSslVersion);
  SetIndex(Combo_SmtpMode, a.smtpSslMode);
  SetIndex(Combo_SmtpTls, a.smtpTlsUse);
  SetIndex(Combo_SmtpPort, a.smtpPort);
  SetIndex(Combo_MapiTipo, a.mapiType);
  Combo_ImapPort->setEditText(a.imapPort);
  SetIndex(Combo_ImapSsl, a.imapSslVersion);
  SetIndex(Combo_ImapMode, a.imapSslMode);
  SetIndex(Combo_ImapTls, a.imapTlsUse);
  // Uncovering the password is offered only when the account shown comes without one, so for a
  // password about to be typed in.
  Button_Visualizza->setVisible(a.password.isEmpty());
}

// Starts from a copy of the session's account so that fields with no widget on the page keep their
// values. Reads a box of the "Parametri" page too, so it needs all three pages built.
MailAccount TFormEmail::accountFromPage() const {
  MailAccount a = session_.account;
  // With no button ticked checkedId() gives -1, which is taken as way 0.
  a.sendWay = std::max(0, SendWay->checkedId());
  a.smtpHost = Combo_HostSmtp->currentText().trimmed();
  a.imapHost = Combo_HostImap->currentText().trimmed();
  a.userName = Edit_Username->text().trimmed();
  // The password is the one text not trimmed: a space at either end may belong to it.
  SetPlainMailPassword(a, Edit_Password->text());
  a.senderAddress = Edit_Mail->text().trimmed();
  a.senderName = Edit_Nome->text().trimmed();
  a.smtpSslVersion = Combo_SmtpSsl->currentIndex();
  a.smtpSslMode = Combo_SmtpMode->currentIndex();
  a.smtpTlsUse = Combo_SmtpTls->currentIndex();
  a.smtpPort = Combo_SmtpPort->currentIndex();
  a.mapiType = Combo_MapiTipo->currentIndex();
  a.imapPort = Combo_ImapPort->currentText().trimmed();
  a.imapSslVersion = Combo_ImapSsl->currentIndex();
  a.imapSslMode = Combo_ImapMode->currentIndex();
  a.imapTlsUse = Combo_ImapTls->currentIndex();
  a.archiveAttachments = CheckBox_Archivia->isChecked();
  return a;
}

// Completes a copy read from the page and shows it, without touching the session: leaving the page
// without saving drops the result. The argument limits the work to the IMAP fields or covers the
// account data.
void TFormEmail::CompleteClick(MailCompletion what) {
  MailAccount a = accountFromPage();
  const QString chosen = Combo_Domini->currentIndex() > 0 ? Combo_Domini->currentText() : QString();
  CompleteMailAccount(a, chosen, what);
  showAccount(a);
}

// Applies two separate conditions. The edit box decides what is enabled and which buttons are
// offered; the send way decides which groups are visible. The way is read from the radio buttons
// and not from the session, so the page follows a click before anything is saved.
void TFormEmail::RefreshAccountPage() {
  const bool edit = CheckBox_Modifica->isChecked();
  const int way = std::max(0, SendWay->checkedId());
  for (QWidget* w : std::initializer_list<QWidget*>{GroupBox_Account, GroupBox_Smtp, GroupBox_Imap, GroupBox_Mapi})
    w->setEnabled(edit);
  for (QAbstractButton* b : SendWay->buttons()) b->setEnabled(edit);
  // The copy for another station carries the password: offered only to a user editing the account.
  Button_SalvaAccount->setVisible(edit);
  Button_CopiaDati->setVisible(edit);
  // Pasting needs a file left by an earlier copy, restoring one saved for this certified kind;
  // both are looked up again at every refresh.
  Button_IncollaDati->setVisible(edit && QFileInfo::exists(MailAccountClipboardPath()));
  Button_Ripristina->setVisible(edit && IsCertifiedKind(session_.kind) &&
                                QFileInfo::exists(SavedMailAccountPath(session_.kind)));
  GroupBox_Account->setVisible(way == kSendBySmtp);
  GroupBox_Smtp->setVisible(way == kSendBySmtp);
  GroupBox_Imap->setVisible(way == kSendBySmtp && IsCertifiedKind(session_.kind));
  GroupBox_Mapi->setVisible(way == kSendByMapi);
  // The caption of the attachments box comes from a session, so a temporary one is given the
  // account with the way now ticked. The real session keeps its own way until the account is
  // saved.
  MailAccount shown = session_.account;
  shown.sendWay = way;
  EmailSession preview;
  preview.account = shown;
  GroupBox_Allegati->setTitle(preview.attachmentsCaption());
}

// Brings the attachment list up to date after any change. Only the first path is looked at: it may
// be replaced by its signed file, and its presence on disk decides whether the attachment buttons
// are shown.
void TFormEmail::RefreshAttachments() {
  QStringList lines = email_form::Lines(Memo_Allegati);
  if (!lines.isEmpty()) {
    const QString signedFirst = SignedAttachmentFor(session_.kind, lines.first(), session_.documentYear);
    // Rewritten only when the first path really changes, because setPlainText loses the cursor and
    // the undo history. If "a.xml" were answered with "a.xml.p7m", the list "a.xml", "b.pdf" would
    // become "a.xml.p7m", "b.pdf".
    if (signedFirst != lines.first()) {
      lines[0] = signedFirst;
      Memo_Allegati->setPlainText(lines.join(u'\n'));
    }
  }
  const bool exists = !lines.isEmpty() && QFileInfo::exists(lines.first());
  for (QWidget* w :
       std::initializer_list<QWidget*>{Button_Anteprima, Button_NomeAllegato, Button_Svuota, Button_CopiaAllegato})
    w->setVisible(exists);
  CheckBox_NomeAllegato->setVisible(session_.kind == 0 && exists);
}

bool TFormEmail::eventFilter(QObject* watched, QEvent* event) {
  // Reacts to the focus leaving and then lets the event through, so the memo still does its own
  // handling of it.
  if (watched == Memo_Allegati && event->type() == QEvent::FocusOut) RefreshAttachments();
  return QDialog::eventFilter(watched, event);
}

// Copies the mail page into the session. Called only on sending, so closing or skipping leaves the
// session's message as it was.
void TFormEmail::takeMessage() {
  session_.to = Edit_A->text().trimmed();
  // Tests isHidden() and not isVisible(): a field on a page that is not in front is not visible
  // either, yet it was not hidden on purpose and its address must still be sent.
  session_.cc = Edit_Cc->isHidden() ? QString() : Edit_Cc->text().trimmed();
  session_.bcc = Edit_Ccn->isHidden() ? QString() : Edit_Ccn->text().trimmed();
  session_.subject = Edit_Oggetto->text();
  session_.body = RichEdit_Testo->toPlainText();
  session_.attachments = email_form::Lines(Memo_Allegati);
  session_.historyYear = SpinEdit_Anno->value();
}

void TFormEmail::Button_ModelliClick() {
  // No value means nothing was chosen and the text stays; a value replaces all of it, even when it
  // is an empty string.
  if (const std::optional<QString> text = ChooseLetterTextForMail(session_)) RichEdit_Testo->setPlainText(*text);
}

// Some buttons are hidden and others disabled on purpose: the visibility of skip and default
// depends on the kind and was fixed at opening, so here they can only be greyed out.
void TFormEmail::pageChanged() {
  const bool mail = PageControl1->currentIndex() == 0 && !session_.accountPageOnly;
  for (QPushButton* b : {Button_Invia, Button_Incolla, Button_Salva}) b->setVisible(mail);
  Button_Salta->setEnabled(mail);
  Button_Default->setEnabled(mail);
}

bool TFormEmail::ChooseTextsFile() {
  core::FileNameRequest r;
  r.title = QStringLiteral("Leggere il testo da ...");
  r.folder = core::WorkingFolders().SysFolder;
  r.extension = QStringLiteral("Tem");
  r.filter = QStringLiteral("Testo Email|*.Tem");
  return core::ChooseFileName(r);
}

// The select button beside a quick-text button: a mail-text file, then the name the button shows.
void TFormEmail::chooseQuickText(QPushButton& key) {
  // Nothing is written to the button until both the file and the name have been confirmed, so
  // cancelling either dialog leaves the key whole.
  if (!ChooseTextsFile()) return;
  const QString file = core::FileDialogs().ChosenFileName;
  QString name;
  if (!core::PromptText(QStringLiteral("Nome \"Tasto Rapido\""), QStringLiteral("Nome da dare al tasto"),
                        QuickTextCaptionProposal(key.text(), file), name, false))
    return;
  // The change lives on the button alone; saving as "Default" collects the five pairs into the
  // shared definitions.
  key.setToolTip(file);
  key.setText(name.trimmed().isEmpty() ? QStringLiteral("...") : name.trimmed());
}

// The five quick-text buttons from ten bar fields: each button's hint (its mail-text file) and caption.
void TFormEmail::showQuickTexts(QString quick) {
  // Takes two fields for each button and cuts them off the front. With "a.Tem|Saluti|b.Tem||" the
  // first button gets file a.Tem and caption "Saluti", the second gets b.Tem and "...", as its
  // caption is empty. A text with fewer than ten fields leaves the remaining buttons without a
  // file.
  for (QPushButton* b : QuickButtons) {
    QString hint = quick.section(u'|', 0, 0), caption = quick.section(u'|', 1, 1);
    quick = quick.section(u'|', 2);
    b->setToolTip(hint);
    b->setText(caption.isEmpty() ? QStringLiteral("...") : caption);
  }
}

// Returns true only when the text is ready to be sent as it is, which is what the quick keys rely
// on; the "Leggi" button ignores the answer.
bool TFormEmail::loadTexts(const QString& fileName) {
  if (fileName.trimmed().isEmpty()) return false;
  QString subject;
  QTextDocument body;
  const bool filled = entry::LoadEmailTexts(fileName, session_.documentKind, subject, body);
  Edit_Oggetto->setText(subject);
  RichEdit_Testo->setPlainText(body.toPlainText());
  // The file read gives the buttons its own quick texts.
  if (filled) showQuickTexts(entry::EmailTexts().EmailQuickTextDefinitions);
  return filled && !subject.trimmed().isEmpty();
}

// With the default flag the text goes to the session's own file after a confirmation; otherwise
// the user picks the file. Refusing or cancelling saves nothing.
void TFormEmail::saveTexts(bool asDefault) {
  QString fileName = session_.textsFile;
  if (asDefault) {
    if (!core::AskYesNo(QStringLiteral("Confermi il salvataggio come \"Default\" della presente email"),
                        core::DefaultButton::No))
      return;
    QStringList fields;
    for (QPushButton* b : QuickButtons) fields << b->toolTip() << b->text();
    // Writes the form that showQuickTexts reads: file and caption for each of the five buttons,
    // ten fields, with a closing bar. Set before SaveEmailTexts is called below.
    entry::EmailTexts().EmailQuickTextDefinitions = fields.join(u'|') + u'|';
  } else {
    core::FileNameRequest r;
    r.title = QStringLiteral("Salvare il testo su...");
    r.folder = core::WorkingFolders().SysFolder;
    r.extension = QStringLiteral("Tem");
    r.filter = QStringLiteral("Testo Email|*.Tem");
    r.save = true;
    if (!core::ChooseFileName(r)) return;
    fileName = core::FileDialogs().ChosenFileName;
  }
  const QStringList lines = email_form::Lines(Memo_Allegati);
  entry::EmailTextsToSave t;
  // The attachment's name belongs to this one mail, so it is taken out of the subject before
  // saving. value(0) gives an empty string when there is no attachment, where first() would not be
  // allowed.
  t.subject = SubjectWithoutAttachmentName(Edit_Oggetto->text(), lines.value(0));
  t.ccAddresses = Edit_Cc->text();
  t.ccnAddresses = Edit_Ccn->text();
  t.recipient = Edit_A->text();
  QTextDocument body;
  body.setPlainText(RichEdit_Testo->toPlainText());
  entry::SaveEmailTexts(fileName, t, body);
}

void TFormEmail::keepParameters() {
  core::CustomisationState& c = core::Customisation();
  c.MailAttachmentNameInSubject = CheckBox_NomeAllegato->isChecked();
  c.MailSecondPec = CheckBox_SecondaPec->isChecked();
  // Writes to the account held for this kind, not to the session's copy, so the choice stays after
  // the session ends without the account being saved.
  MailAccountOfKind(session_.kind).archiveAttachments = CheckBox_Archivia->isChecked();
}

// Sending, skipping, "Chiudi" and closing the window all end here, so the boxes of the "Parametri"
// page are kept even when the mail is given up; they have no save button of their own.
void TFormEmail::done(int result) {
  keepParameters();
  QDialog::done(result);
}

// The session must be filled first, as PressSend sees nothing but the session. When it answers
// false the window stays open with the text untouched. Account edits neither saved nor copied are
// not part of what is passed.
void TFormEmail::Button_InviaClick() {
  takeMessage();
  if (PressSend(session_)) accept();
}

// Sets result as well as skipped, so a caller must look at skipped to tell a skipped mail from one
// that was sent.
void TFormEmail::Button_SaltaClick() {
  session_.result = true;
  session_.skipped = true;
  accept();
}

void TFormEmail::Button_SalvaAccountClick() {
  session_.account = accountFromPage();
  // On failure the page stays open with the user's entries, which are already in the session's
  // account.
  if (!SaveAccountPage(session_)) return;
  showAccount(session_.account);
  if (session_.accountPageOnly) {
    accept();
    return;
  }
  // Unticking the box raises toggled, which locks the fields and hides the account buttons again;
  // the change of page then brings back the mail buttons through pageChanged.
  CheckBox_Modifica->setChecked(false);
  PageControl1->setCurrentIndex(0);
}

// The opener is handed over as a bare pointer, so the object is static and stays alive for the
// rest of the run. Calling this again registers the same object.
void InstallEmailForm() {
  static email_form::EmailFormWindow window;  // the window, installed once for the run
  SetEmailFormOpener(&window);
}

}  // namespace einvoice
