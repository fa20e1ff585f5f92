#pragma once
// The signing and sending wizard: phase 2 (the XML signed by an outside program or web site),
// phase 3 (the signed file sent to the exchange system by certified mail: the program's own
// mail form, an outside program or a web page), phase 5 (the time stamp of a preservation
// index), and the settings of those tools in wiF23Xml.dat. The wizard never signs or sends by
// itself except through the mail form: it opens the tool and records the phase when told.
#include <QString>

#include "core/print_purpose.h"
#include "documents/document_read.h"

namespace einvoice {

struct WizardSettings {
  bool signByProgram = false;  // line 1
  bool signByLink = false;     // line 2
  bool pecByProgram = false;   // line 3
  bool pecByLink = false;      // line 4
  QString signProgram;         // line 5
  QString signLink;            // line 6
  QString pecProgram;          // line 7
  QString pecLink;             // line 8
  bool stampByLink = false;    // line 9
  QString stampLink;           // line 10
  QString exchangePecAddress;  // line 11
  bool internalMail = false;   // line 12
  bool operator==(const WizardSettings&) const = default;
};

// The address the exchange system publishes for receiving invoices by certified mail.
inline const QString kDefaultExchangePecAddress = QStringLiteral("sdi01@pec.fatturapa.it");

// Whether a signing and a sending tool are set, for the windows that show those buttons.
struct WizardToolsState {
  bool SignToolConfigured = false;
  bool PecSendToolConfigured = false;
};
WizardToolsState& WizardTools();

QString WizardSettingsPath();  // DocumentsFolder + "wiF23Xml.dat"
// A missing or unreadable file gives every choice off (the latter after a message).
WizardSettings LoadWizardSettings();
bool SaveWizardSettings(const WizardSettings& settings);
// Sets the two tool flags; a blank PEC address receives the default.
void CheckWizardSettings(WizardSettings& settings);

enum class WizardPage { Sign, Send, Stamp };

struct SendWizard {
  int step = 0;
  bool signingMode = false;
  int highestPhase = 0;
  bool result = false;
  bool printAfterwards = false;
  bool editMode = false;
  bool signActionRan = false;
  bool markSentEnabled = false;
  bool archiveEnabled = false;
  WizardPage page = WizardPage::Send;
  QString description;    // " N.0012/B Anno 2026 di <party>"
  QString indexFileName;  // the preservation index (steps 4, 5)
  QString signFile, sendFile;
  QString recordPath;
  WizardSettings settings;
  // The document signed or sent (steps 1, 2, 3 and 8), as read: its number, party, year, kind and
  // header's marks are taken from here, never from the editing session.
  documents::Document document;
  bool documentStep() const { return step == 1 || step == 2 || step == 3 || step == 8; }
  bool settingsStep() const { return step == 6 || step == 7; }
};

// What the window shows, from the wizard's state.
struct WizardView {
  QString caption, helpFile, helpPage;
  QString signCaption, signHint, sendCaption;
  bool signVisible = false, signEnabled = false;
  bool sendVisible = false, sendEnabled = false;
  bool stampVisible = false, stampEnabled = false;
  bool archiveVisible = false, markSentVisible = false;
  bool folderVisible = false, phase3Visible = false, viewVisible = false, postVisible = false;
  bool helpVisible = false, documentBoxesVisible = false, phaseTabsVisible = false;
  bool pecAccountVisible = false;
  QString signFileLabel;
};
WizardView RefreshWizard(const SendWizard& wizard);

// The opening (steps 1 to 8 of it, the window aside) on the document given.
SendWizard OpenWizardOf(const documents::Document& document, int step, const QString& indexFileName = {});
void ShowWizardPage(SendWizard& wizard, WizardPage page);
void WizardSignAction(SendWizard& wizard);
void WizardArchiveSigned(SendWizard& wizard);
// The sending action; true when the window must close (the internal mail manager).
bool WizardSendAction(SendWizard& wizard);
// The direct sending of step 8 through the mail form.
void WizardDirectSend(SendWizard& wizard);
void WizardRecordTransmission(SendWizard& wizard, bool silent);
// The print-and-post window on the document given ("Contabilizza", the PEC send afterwards).
void ShowPrintDialogOn(const documents::DocumentRef& ref, core::PrintPurpose purpose);
// "Salva modifiches": true when the window must close (the settings steps).
bool WizardSaveSettings(SendWizard& wizard);
// "Gestore di posta elettronica interno o predefinito" chosen: the choice is stored at once (it
// needs no program or address), the other settings as they are stored; true when written.
bool WizardStoreInternalMailChoice(SendWizard& wizard);
// The e-mail's subject and Cc for the document given.
QString EInvoiceMailSubjectOf(const documents::Document& document);
QString EInvoiceMailCcOf(const documents::Document& document);

class SendWizardOpener {
 public:
  virtual ~SendWizardOpener() = default;
  virtual void exec(SendWizard& wizard) = 0;
};
void SetSendWizardOpener(SendWizardOpener* opener);

// The signing and sending wizard at step 0..8 (steps 4 and 5 on the preservation index named),
// true when a phase was recorded: on the document given; the plain form, called by name, on the
// document on screen for the document steps (0 to 3 and 8) and on none for the others.
bool RunEInvoiceSendWizardOf(const documents::Document& document, int step, const QString& indexFileName = {});
bool RunEInvoiceSendWizard(int step, const QString& indexFileName = {});

// The sending of a document's e-invoice to the exchange system (the wizard's step 8, or only the
// mark when the portal is used): a document already marked is sent again only when the user says
// so; a mail the user confirms marks it sent by certified mail, saved as read (see
// documents::SaveReadDocumentHeader). The editing session holding the same document takes the saved
// mark (documents::KeepShownCopyOf). True when the mark was newly saved (a document sent again,
// already marked, gives false: its run does not post it again).
bool SendEInvoiceToExchangeOf(documents::DocumentReadResult& read);
// The same of the editor's own document: the session's header takes the mark.
void SendEInvoiceToExchange();

}  // namespace einvoice
