// The wizard's window: widgets only; the state and its rules are the wizard's logic.
#include "einvoice/forms/signing_wizard_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/file_dialogs.h"
#include "core/forms/invio_button.h"
#include "core/help_files.h"
#include "core/help_window.h"
#include "core/outside_programs.h"
#include "core/rich_text.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "einvoice/archive_mailing.h"
#include "einvoice/einvoice_file_kinds.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/forms/kept_window_place.h"

namespace einvoice {

namespace signing_wizard_form {

// Presents signing, sending by certified mail and time stamping as three tabs over the wizard
// state in w_. The constructor builds the pages, fills them from the wizard and then connects the
// fields. A click goes to a wizard function, after which the handler copies back the file names or
// settings that may have changed and calls Refresh. Refresh turns the view computed by
// RefreshWizard, together with the edit mode and the access rights, into captions, visibility and
// enabling. takeSettings carries the user's choices the other way, from the widgets into
// w_.settings.
class SigningWizardWindow final : public SendWizardOpener {
 public:
  void exec(SendWizard& wizard) override {
    TFormF23Xml form(wizard);
    form.exec();
  }
};

// The text is read at the click, so the button copies what the field then holds. The field must
// live as long as the button; documentBox puts both in the same box. The button has no parent
// until the caller adds it to a layout.
QPushButton* CopyButton(QLineEdit* field) {
  auto* b = new QPushButton(QStringLiteral("copia"));
  QObject::connect(b, &QPushButton::clicked, [field] { core::Ui().setClipboardText(field->text()); });
  return b;
}

}  // namespace signing_wizard_form

TFormF23Xml::TFormF23Xml(SendWizard& wizard, QWidget* parent) : QDialog(parent), w_(wizard) {
  setObjectName(QStringLiteral("TFormF23Xml"));
  KeepWindowPlace(*this, objectName());
  auto* layout = new QVBoxLayout(this);
  RichEdit_Info = new QTextBrowser;
  RichEdit_Info->setMaximumHeight(110);
  layout->addWidget(RichEdit_Info);
  PageControl1 = new QTabWidget;
  // The three pages must be built in this order. Refresh finds the browse buttons by their place
  // in the list, buildStampPage connects the edit and save buttons collected by the two pages
  // before it, and tab indexes 0, 1 and 2 are matched to wizard pages further down.
  PageControl1->addTab(buildSignPage(), QStringLiteral("Fase 2 - Firma digitale"));
  PageControl1->addTab(buildSendPage(), QStringLiteral("Fase 3 - Invio tramite pec"));
  PageControl1->addTab(buildStampPage(), QStringLiteral("Fase 5 - Marcatura Temporale"));
  layout->addWidget(PageControl1, 1);

  auto* bar = new QGridLayout;
  CheckBox_Modifica = new QCheckBox(QStringLiteral("Modifica parametri"));
  Button_Firma = new QPushButton(QStringLiteral("Apri programma per la Firma digitale"));
  Button_Invia = new QPushButton(QStringLiteral("Apri gestore di posta elettronica certificata"));
  Button_Marca = new QPushButton(QStringLiteral("Apri link per Marcatura Temporale"));
  Button_Archivia = new QPushButton(QStringLiteral("Archivia documento firmato"));
  Button_Inviato = new QPushButton(QStringLiteral("Contrassegna come inviato"));
  Button_Fase3 = new QPushButton(QStringLiteral("Fase 3 - Invio tramite pec"));
  Button_Visualizza = new QPushButton(QStringLiteral("Visualizza"));
  Button_Contabilizza = new QPushButton(QStringLiteral("Contabilizza"));
  Button_Cartella = new QPushButton(QStringLiteral("Cartella"));
  Button_Help = new QPushButton(QStringLiteral("Help"));
  auto* close = new QPushButton(QStringLiteral("Chiudi"));
  bar->addWidget(CheckBox_Modifica, 0, 0);
  auto* actions = new QHBoxLayout;
  for (QPushButton* b : {Button_Firma, Button_Invia, Button_Marca}) actions->addWidget(b);
  bar->addLayout(actions, 0, 1);
  auto* phase = new QHBoxLayout;
  for (QPushButton* b : {Button_Archivia, Button_Inviato, Button_Fase3}) phase->addWidget(b);
  bar->addLayout(phase, 0, 2);
  auto* others = new QHBoxLayout;
  for (QPushButton* b : {Button_Visualizza, Button_Contabilizza, Button_Cartella, Button_Help, close})
    others->addWidget(b);
  others->insertStretch(0);
  bar->addLayout(others, 1, 0, 1, 3);
  layout->addLayout(bar);

  // The fields are filled before their signals are connected. Otherwise the first radio button set
  // would run takeSettings and overwrite w_.settings with fields still empty.
  Edit_FirmaProgramma->setText(w_.settings.signProgram);
  Edit_FirmaLink->setText(w_.settings.signLink);
  Radio_FirmaProgramma->setChecked(w_.settings.signByProgram);
  Radio_FirmaLink->setChecked(w_.settings.signByLink);
  Edit_PecProgramma->setText(w_.settings.pecProgram);
  Edit_PecLink->setText(w_.settings.pecLink);
  Radio_PecProgramma->setChecked(w_.settings.pecByProgram);
  Radio_PecLink->setChecked(w_.settings.pecByLink);
  Radio_PecInterno->setChecked(w_.settings.internalMail);
  Edit_IndirizzoSdi->setText(w_.settings.exchangePecAddress);
  Radio_MarcaLink->setChecked(w_.settings.stampByLink);
  Edit_MarcaLink->setText(w_.settings.stampLink);
  CheckBox_Modifica->setChecked(w_.editMode);
  Edit_FileFirma->setText(w_.signFile);
  Edit_FileInvio->setText(w_.sendFile);
  // The description is appended as it is; no space is put in between.
  Label_Documento2->setText(QStringLiteral("Documento") + w_.description);
  Label_Documento3->setText(Label_Documento2->text());
  Label_Documento2->setVisible(w_.step == 1 || w_.step == 3);
  // This is done before currentChanged is connected, so selecting the opening tab does not call
  // ShowWizardPage.
  PageControl1->setCurrentIndex(w_.page == WizardPage::Sign ? 0 : w_.page == WizardPage::Send ? 1 : 2);

  // This also runs when code selects another tab, so a handler that changes the tab moves the
  // wizard to that page too.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    ShowWizardPage(w_, index == 0 ? WizardPage::Sign : index == 1 ? WizardPage::Send : WizardPage::Stamp);
    Refresh();
  });
  connect(CheckBox_Modifica, &QCheckBox::toggled, this, [this](bool on) {
    w_.editMode = on;
    Refresh();
  });
  // Choosing one button of a group switches another off, so this can run twice for a single click.
  // Both runs read the widgets afresh.
  for (QRadioButton* r :
       {Radio_FirmaProgramma, Radio_FirmaLink, Radio_PecProgramma, Radio_PecLink, Radio_PecInterno, Radio_MarcaLink})
    connect(r, &QRadioButton::toggled, this, [this] {
      takeSettings();
      Refresh();
    });
  // The internal mail manager needs nothing more: chosen, it holds without "Salva modifiche".
  connect(Radio_PecInterno, &QRadioButton::toggled, this, [this](bool on) {
    if (on) WizardStoreInternalMailChoice(w_);
  });
  // textEdited reports the user's typing only. Code that calls setText on these fields has to
  // bring the settings into line itself, as the browse handler does.
  for (QLineEdit* e :
       {Edit_FirmaProgramma, Edit_FirmaLink, Edit_PecProgramma, Edit_PecLink, Edit_MarcaLink, Edit_IndirizzoSdi})
    connect(e, &QLineEdit::textEdited, this, [this] {
      takeSettings();
      Refresh();
    });
  connect(Button_Firma, &QPushButton::clicked, this, [this] {
    WizardSignAction(w_);
    // Refresh does not fill the file fields, so a name changed by the action is copied here.
    Edit_FileFirma->setText(w_.signFile);
    Refresh();
  });
  connect(Button_Invia, &QPushButton::clicked, this, [this] {
    // accept hides the dialog and lets exec return once this handler is done. The widgets still
    // exist, so the Refresh that follows works on live objects.
    if (WizardSendAction(w_)) accept();
    Refresh();
  });
  // The link comes from the settings in use, which follow the field at each edit, even before
  // "Salva modifiche".
  connect(Button_Marca, &QPushButton::clicked, this, [this] { core::OpenWithItsProgram(w_.settings.stampLink); });
  connect(Button_Archivia, &QPushButton::clicked, this, [this] {
    WizardArchiveSigned(w_);
    Edit_FileInvio->setText(w_.sendFile);
    // Archiving may have moved the wizard to the send page, and the tab follows w_.page. If the
    // index does not change no signal is sent, which is why Refresh is called as well.
    PageControl1->setCurrentIndex(w_.page == WizardPage::Send ? 1 : 0);
    Refresh();
  });
  connect(Button_Inviato, &QPushButton::clicked, this, [this] { WizardRecordTransmission(w_, false); });
  // Changing the tab is enough: the currentChanged handler moves the wizard and refreshes the
  // window.
  connect(Button_Fase3, &QPushButton::clicked, this, [this] { PageControl1->setCurrentIndex(1); });
  connect(Button_Visualizza, &QPushButton::clicked, this,
          [this] { ShowLifeCycleRecordOf(w_.document.ref, w_.document.head()); });
  connect(Button_Contabilizza, &QPushButton::clicked, this,
          [this] { ShowPrintDialogOn(w_.document.ref, core::PrintPurpose::Post); });
  connect(Button_Cartella, &QPushButton::clicked, this,
          [] { core::ExploreFolder(core::WorkingFolders().EInvoiceYearFolder.path()); });
  // The view is computed anew at the click, so the help page matches the wizard's state at that
  // moment.
  connect(Button_Help, &QPushButton::clicked, this, [this] { core::ShowHelpPage(RefreshWizard(w_).helpPage); });
  connect(close, &QPushButton::clicked, this, [this] {
    takeSettings();
    reject();
  });
  // The first Refresh needs the pages, the buttons and the filled fields, so it comes after them
  // all.
  Refresh();
  core::InvioPressesNothing(*this);
}

// The caption and the field are created here and handed back through the references. The file
// label comes from the caller, because the sign page keeps its label for Refresh to rename while
// the send page does not.
QGroupBox* TFormF23Xml::documentBox(QLabel*& caption, QLabel* fileLabel, QLineEdit*& field, const QString& hint) {
  auto* box = new QGroupBox;
  auto* d = new QGridLayout(box);
  caption = new QLabel;
  field = new QLineEdit;
  field->setToolTip(hint);
  field->setReadOnly(true);
  d->addWidget(caption, 0, 0, 1, 3);
  d->addWidget(fileLabel, 1, 0);
  d->addWidget(field, 1, 1);
  QPushButton* copy = signing_wizard_form::CopyButton(field);
  d->addWidget(copy, 1, 2);
  // Nothing to copy, nothing to name: the button and the label show with a file only.
  const auto follow = [copy, fileLabel](const QString& text) {
    // Text made only of blanks counts as no file.
    copy->setVisible(!text.trimmed().isEmpty());
    fileLabel->setVisible(!text.trimmed().isEmpty());
  };
  // The box is the context object, so the connection ends when the box is destroyed.
  connect(field, &QLineEdit::textChanged, box, follow);
  // The field starts empty, and setting an empty text later sends no signal. Without this first
  // call, the button and the label would show with no file.
  follow(field->text());
  return box;
}

// Creates the program and link rows of a choice and hands the widgets back through the references,
// so the members are null until the page has been built.
void TFormF23Xml::toolChoice(QGridLayout* grid, QRadioButton*& program, QLineEdit*& programField, QRadioButton*& link,
                             QLineEdit*& linkField, const QString& browseTitle) {
  program = new QRadioButton(QStringLiteral("Il programma"));
  link = new QRadioButton(QStringLiteral("Il link"));
  programField = new QLineEdit;
  linkField = new QLineEdit;
  auto* browse = new QPushButton(QStringLiteral("..."));
  // The place in this list has a meaning: the sign page adds item 0 and the send page item 1, and
  // Refresh picks them by these indexes. A call placed before them would shift both.
  browseButtons_ << browse;
  grid->addWidget(program, 0, 0);
  grid->addWidget(programField, 0, 1);
  grid->addWidget(browse, 0, 2);
  grid->addWidget(link, 1, 0);
  grid->addWidget(linkField, 1, 1, 1, 2);
  QLineEdit* field = programField;
  connect(browse, &QPushButton::clicked, this, [this, field, browseTitle] {
    // Cancelling leaves the field as it was. When a file is chosen, setText does not send
    // textEdited, so takeSettings has to be called below for the new program to reach the
    // settings.
    if (core::ChooseProgramFile(browseTitle, core::WorkingFolders().ProgramFolder))
      field->setText(core::FileDialogs().ChosenFileName);
    takeSettings();
    Refresh();
  });
}

// Both buttons share one grid cell. Refresh shows "Abilita modifiche" outside edit mode and "Salva
// modifiche" in it, so they do not cover each other. Their clicks are connected in buildStampPage.
void TFormF23Xml::editButtons(QGridLayout* grid, int row) {
  auto* edit = new QPushButton(QStringLiteral("Abilita modifiche"));
  auto* save = new QPushButton(QStringLiteral("Salva modifiche"));
  editButtons_ << edit;
  saveButtons_ << save;
  grid->addWidget(edit, row, 1, Qt::AlignRight);
  grid->addWidget(save, row, 1, Qt::AlignRight);
}

QWidget* TFormF23Xml::buildSignPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  Label_FileFirma = new QLabel(QStringLiteral("File Xml da firmare"));
  GroupBox_Doc2 =
      documentBox(Label_Documento2, Label_FileFirma, Edit_FileFirma, QStringLiteral("Nome file del documento in Xml"));
  v->addWidget(GroupBox_Doc2);
  auto* choice = new QGroupBox(QStringLiteral(" Per firmare digitalmente il documento utilizzare ... "));
  auto* c = new QGridLayout(choice);
  // toolChoice fills rows 0 and 1 of the grid, so the edit buttons go to row 2.
  toolChoice(c, Radio_FirmaProgramma, Edit_FirmaProgramma, Radio_FirmaLink, Edit_FirmaLink,
             QStringLiteral("Programma da utilizzare per la firma digitale"));
  editButtons(c, 2);
  v->addWidget(choice);
  v->addStretch();
  return page;
}

QWidget* TFormF23Xml::buildSendPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  GroupBox_Doc3 = documentBox(Label_Documento3, new QLabel(QStringLiteral("Documento da inviare")), Edit_FileInvio,
                              QStringLiteral("Nome file del documento firmato"));
  v->addWidget(GroupBox_Doc3);
  auto* choice = new QGroupBox(QStringLiteral(" Per l'invio del documento tramite pec utilizzare ... "));
  auto* c = new QGridLayout(choice);
  toolChoice(c, Radio_PecProgramma, Edit_PecProgramma, Radio_PecLink, Edit_PecLink,
             QStringLiteral("Programma di posta elettronica"));
  // The three ways of sending are radio buttons within the same group box, and Qt lets only one of
  // such siblings be chosen. Placed in another box, this one could stay chosen together with a
  // program or a link.
  Radio_PecInterno = new QRadioButton(QStringLiteral("Gestore di posta elettronica interno o predefinito"));
  Edit_IndirizzoSdi = new QLineEdit;
  Button_ParametriAcc = new QPushButton(QStringLiteral("Parametri acc."));
  c->addWidget(Radio_PecInterno, 2, 0, 1, 2);
  c->addWidget(Button_ParametriAcc, 2, 2);
  c->addWidget(new QLabel(QStringLiteral("indirizzo pec SDI dove inviare la mail")), 3, 0);
  c->addWidget(Edit_IndirizzoSdi, 3, 1, 1, 2);
  editButtons(c, 4);
  v->addWidget(choice);
  v->addStretch();
  connect(Button_ParametriAcc, &QPushButton::clicked, this, [] { ShowEmailAccountSettings(1); });
  return page;
}

QWidget* TFormF23Xml::buildStampPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* choice = new QGroupBox(QStringLiteral(" Per la Marcatura Temporale del file impronta utilizzare ... "));
  auto* c = new QGridLayout(choice);
  Radio_MarcaLink = new QRadioButton(QStringLiteral("Il link"));
  Edit_MarcaLink = new QLineEdit;
  c->addWidget(Radio_MarcaLink, 0, 0);
  c->addWidget(Edit_MarcaLink, 0, 1);
  editButtons(c, 1);
  v->addWidget(choice);
  v->addStretch();
  // The connections wait until this last page because only now do the lists hold the buttons of
  // all three pages. "Abilita modifiche" ticks the common check box, whose handler sets the edit
  // mode and refreshes. That check box is created after the pages and is looked up only at the
  // click.
  for (QPushButton* b : editButtons_)
    connect(b, &QPushButton::clicked, this, [this] { CheckBox_Modifica->setChecked(true); });
  for (QPushButton* b : saveButtons_)
    connect(b, &QPushButton::clicked, this, [this] {
      takeSettings();
      // When this returns true the window closes. Otherwise the address and the edit mode are read
      // back from the wizard, since the call may have changed them.
      if (WizardSaveSettings(w_)) {
        accept();
        return;
      }
      Edit_IndirizzoSdi->setText(w_.settings.exchangePecAddress);
      CheckBox_Modifica->setChecked(w_.editMode);
      // Needed even after setChecked, which triggers a refresh only if the tick really changes.
      Refresh();
    });
  return page;
}

// Reads the widgets of all three pages, so it can run only once they are built. The texts of ways
// not chosen are taken too, so switching back finds them again. Blanks at either end are dropped
// in the settings, though the field still shows them.
void TFormF23Xml::takeSettings() {
  WizardSettings& s = w_.settings;
  s.signByProgram = Radio_FirmaProgramma->isChecked();
  s.signByLink = Radio_FirmaLink->isChecked();
  s.signProgram = Edit_FirmaProgramma->text().trimmed();
  s.signLink = Edit_FirmaLink->text().trimmed();
  s.pecByProgram = Radio_PecProgramma->isChecked();
  s.pecByLink = Radio_PecLink->isChecked();
  s.internalMail = Radio_PecInterno->isChecked();
  s.pecProgram = Edit_PecProgramma->text().trimmed();
  s.pecLink = Edit_PecLink->text().trimmed();
  s.exchangePecAddress = Edit_IndirizzoSdi->text().trimmed();
  s.stampByLink = Radio_MarcaLink->isChecked();
  s.stampLink = Edit_MarcaLink->text().trimmed();
}

// Brings the whole window into line with the wizard and can be called repeatedly. It changes
// captions, visibility and enabling but does not write the settings fields or change a radio
// button, so it does not set off takeSettings.
void TFormF23Xml::Refresh() {
  const WizardView v = RefreshWizard(w_);
  setWindowTitle(v.caption);
  QTextDocument help;
  const QString helpFile = core::GetHelpFolderFile(v.helpFile);
  // With no help file, or one that fails to load, the panel is emptied, so the text of the
  // previous page does not stay under a new one.
  if (!helpFile.isEmpty() && core::LoadRichTextFile(helpFile, help).loaded)
    RichEdit_Info->setHtml(help.toHtml());
  else
    RichEdit_Info->clear();
  Button_Help->setVisible(v.helpVisible);
  Button_Firma->setText(v.signCaption);
  Button_Firma->setToolTip(v.signHint);
  Button_Firma->setEnabled(v.signEnabled);
  Button_Firma->setVisible(v.signVisible);
  Button_Invia->setText(v.sendCaption);
  Button_Invia->setEnabled(v.sendEnabled);
  Button_Invia->setVisible(v.sendVisible);
  Button_Marca->setEnabled(v.stampEnabled);
  Button_Marca->setVisible(v.stampVisible);
  Button_Archivia->setVisible(v.archiveVisible);
  // Until the signing action has run the button is enabled whatever archiveEnabled says;
  // afterwards archiveEnabled alone decides. With both flags false it is enabled, and with
  // signActionRan true and archiveEnabled false it is not.
  Button_Archivia->setEnabled(w_.archiveEnabled || !w_.signActionRan);
  Button_Inviato->setVisible(v.markSentVisible);
  Button_Inviato->setEnabled(w_.markSentEnabled);
  Button_Cartella->setVisible(v.folderVisible);
  Button_Fase3->setVisible(v.phase3Visible);
  Button_Visualizza->setVisible(v.viewVisible);
  Button_Contabilizza->setVisible(v.postVisible);
  GroupBox_Doc2->setVisible(v.documentBoxesVisible);
  GroupBox_Doc3->setVisible(v.documentBoxesVisible);
  Label_FileFirma->setText(v.signFileLabel);
  // The current page keeps its tab even when the phase tabs are hidden. Hiding the selected tab
  // would make Qt select another one and send currentChanged, moving the wizard in the middle of a
  // refresh.
  PageControl1->setTabVisible(0, v.phaseTabsVisible || w_.page == WizardPage::Sign);
  PageControl1->setTabVisible(1, v.phaseTabsVisible || w_.page == WizardPage::Send);
  PageControl1->setTabVisible(2, w_.page == WizardPage::Stamp);

  const bool edit = w_.editMode;
  const WizardSettings& s = w_.settings;
  // One way of doing a step: its radio button, its text field and its browse button. The last two
  // are null where the way has none.
  struct Choice {
    QRadioButton* radio;
    QLineEdit* field;
    QPushButton* browse;
  };
  // value() returns null for an index the list does not have, and the loop skips null browse
  // buttons.
  const Choice choices[] = {{Radio_FirmaProgramma, Edit_FirmaProgramma, browseButtons_.value(0)},
                            {Radio_FirmaLink, Edit_FirmaLink, nullptr},
                            {Radio_PecProgramma, Edit_PecProgramma, browseButtons_.value(1)},
                            {Radio_PecLink, Edit_PecLink, nullptr},
                            {Radio_PecInterno, nullptr, nullptr},
                            {Radio_MarcaLink, Edit_MarcaLink, nullptr}};
  for (const Choice& c : choices) {
    c.radio->setEnabled(edit);
    // Outside edit mode only the chosen way remains in view. With the internal mail manager
    // chosen, the send page shows that radio button and neither the program nor the link row.
    c.radio->setVisible(edit || c.radio->isChecked());
    if (c.field) {
      c.field->setVisible(c.radio->isChecked());
      c.field->setEnabled(edit);
    }
    // Browsing changes the setting, so it takes both the chosen way and the edit mode.
    if (c.browse) c.browse->setVisible(c.radio->isChecked() && edit);
  }
  Edit_IndirizzoSdi->setEnabled(edit);
  // isHidden tells whether the radio button itself was hidden. isVisible would also be false while
  // its tab or the window is not showing, as during the constructor's Refresh. The loop above must
  // have set the radio button's visibility first.
  Button_ParametriAcc->setVisible(!Radio_PecInterno->isHidden() && s.internalMail);
  for (QPushButton* b : editButtons_) b->setVisible(!edit);
  for (QPushButton* b : saveButtons_) b->setVisible(edit);
  // The ways to sign and send are the parameters': a user who may only look at them uses them as
  // they are; the document's course (archived, sent, posted) is marked only by one who may change it.
  const bool parameters = core::ModuleAllowsChange(core::kParametersModule);
  CheckBox_Modifica->setEnabled(parameters);
  for (QPushButton* b : editButtons_ + saveButtons_) b->setEnabled(parameters);
  // This stays after the lines that enable the buttons from the wizard's state, since it overrides
  // them. Outside a document step the access right to the document's kind is not consulted.
  if (w_.documentStep() && !core::ModuleAllowsChange(documents::GetDocumentAccessModule(w_.document.ref.kind)))
    for (QPushButton* b : {Button_Archivia, Button_Inviato, Button_Contabilizza}) b->setEnabled(false);
}

void InstallSigningWizardForm() {
  // The pointer handed over must remain valid after this call. Calling again registers the same
  // object.
  static signing_wizard_form::SigningWizardWindow window;  // the window, installed once for the run
  SetSendWizardOpener(&window);
}

}  // namespace einvoice
