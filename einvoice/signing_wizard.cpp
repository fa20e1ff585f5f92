// The signing and sending wizard's logic: its settings file, its state and what it shows,
// and the actions of its buttons.
#include "einvoice/signing_wizard.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "core/custom_parameters.h"
#include "core/custom_parameters_shared_state.h"
#include "core/messages.h"
#include "core/outside_programs.h"
#include "core/routine_calls.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/tables_payment.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/einvoice_data_marks.h"
#include "documents/print_dialog_opening.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/mail_sending.h"

namespace einvoice {

namespace signing_wizard {

// Runs the signing and certified-mail steps of an electronic invoice as plain functions on one
// SendWizard value, which carries the document, the step, the settings and the result. Opening
// fills that value, the button actions change it, and RefreshWizard derives from it what the
// window shows. Steps 4 to 7 work on the preservation index or on the settings, the others on a
// document. The outcome of a mailing also travels through MailSending().LastMailSent, which the
// sending routine reads before it marks the document as sent.
SendWizardOpener*& Opener() {
  static SendWizardOpener* opener = nullptr;  // the window, installed once for the run
  return opener;
}

// Settings are stored one per line and read by line number, so a line break inside a value would
// shift the ones after it; control characters are removed, then the ends trimmed.
QString CleanLine(QString s) {
  s.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
  return s.trimmed();
}
QString Flag(bool on) { return on ? QStringLiteral("1") : QString(); }

bool SignToolReady(const WizardSettings& s) {
  return (s.signByProgram && !s.signProgram.isEmpty()) || (s.signByLink && !s.signLink.isEmpty());
}
bool PecToolReady(const WizardSettings& s) {
  return (s.pecByProgram && !s.pecProgram.isEmpty()) || (s.pecByLink && !s.pecLink.isEmpty()) || s.internalMail;
}

// The number of the document as its kind's parameters number it.
QString NumberTextOf(const documents::Document& document) {
  return documents::DocumentNumberTextOf(document.head(),
                                         documents::AlphanumericNumberingOf(document.ref.kind, document.ref.series));
}

// Starts with a blank because captions append it directly to their text. Number 7 in 2024 gives "
// N.0007", the series suffix, " Anno 2024 di " and the party's name; a number of four or more
// characters is not padded.
QString DocumentDescription(const documents::Document& document) {
  QString number = NumberTextOf(document);
  while (number.size() < 4) number.prepend(u'0');
  return QStringLiteral(" N.") + number + documents::SeriesSuffixOf(document.ref.series) + QStringLiteral(" Anno ") +
         QString::number(document.ref.year) + QStringLiteral(" di ") + documents::DocumentPartyNameOf(document.head());
}

bool CertifiedMailSent(const documents::Rec_TestFatt2v& h) {
  return (h.StampatoDoc3 & (1 << (documents::kOutputCertifiedEmail - 1))) != 0;
}

QString WithoutBlanks(QString s) { return s.remove(u' '); }

}  // namespace signing_wizard

WizardToolsState& WizardTools() { return core::StateOf<WizardToolsState>(); }

QString WizardSettingsPath() { return core::WorkingFolders().DocumentsFolder.file(QStringLiteral("wiF23Xml.dat")); }

// A missing file gives blank settings without a message, an unreadable one is reported first.
// Lines past the end read as empty, so a short file leaves its later settings off or blank.
WizardSettings LoadWizardSettings() {
  WizardSettings s;
  QStringList l;
  const QString path = WizardSettingsPath();
  if (QFileInfo::exists(path) && !core::ReadTextLines(path, l))
    core::ShowError(QStringLiteral("CaricaDa: impossibile leggere ") + path);
  auto on = [&](int line) { return l.value(line - 1) == QLatin1String("1"); };
  auto text = [&](int line) { return signing_wizard::CleanLine(l.value(line - 1)); };
  s.signByProgram = on(1);
  s.signByLink = on(2);
  s.pecByProgram = on(3);
  s.pecByLink = on(4);
  s.signProgram = text(5);
  s.signLink = text(6);
  s.pecProgram = text(7);
  s.pecLink = text(8);
  s.stampByLink = on(9);
  s.stampLink = text(10);
  s.exchangePecAddress = text(11);
  s.internalMail = on(12);
  return s;
}

bool SaveWizardSettings(const WizardSettings& s) {
  using signing_wizard::CleanLine;
  using signing_wizard::Flag;
  // The position in this list is the line number LoadWizardSettings reads, from 1 to 12. A new
  // setting can only go at the end, or existing files would be read shifted.
  const QStringList lines{Flag(s.signByProgram),
                          Flag(s.signByLink),
                          Flag(s.pecByProgram),
                          Flag(s.pecByLink),
                          CleanLine(s.signProgram),
                          CleanLine(s.signLink),
                          CleanLine(s.pecProgram),
                          CleanLine(s.pecLink),
                          Flag(s.stampByLink),
                          CleanLine(s.stampLink),
                          CleanLine(s.exchangePecAddress),
                          Flag(s.internalMail)};
  if (core::WriteTextLines(WizardSettingsPath(), lines)) return true;
  core::ShowError(QStringLiteral("SalvaIn: impossibile scrivere ") + WizardSettingsPath());
  return false;
}

// Publishes in the shared state whether a signing and a mailing tool are usable, and changes the
// settings given: a blank address becomes the default one.
void CheckWizardSettings(WizardSettings& s) {
  WizardTools().SignToolConfigured = signing_wizard::SignToolReady(s);
  WizardTools().PecSendToolConfigured = signing_wizard::PecToolReady(s);
  if (s.exchangePecAddress.trimmed().isEmpty()) s.exchangePecAddress = kDefaultExchangePecAddress;
}

WizardView RefreshWizard(const SendWizard& w) {
  WizardView v;
  const WizardSettings& s = w.settings;
  const int step = w.step;
  // Signing mode is tested before the step, so the captions of steps 5 to 7 appear only with it
  // off.
  if (w.signingMode) {
    v.caption = step == 4 ? QStringLiteral("Firma digitale del'Indice PdA ") + w.indexFileName
                          : QStringLiteral("Fase 2 - Firma digitale del documento Xml") + w.description;
  } else if (step == 5) {
    v.caption = QStringLiteral("Fase 5 - Marcatura Temporale del'Indice PdA ") + w.indexFileName;
  } else if (step == 6) {
    v.caption = QStringLiteral("Parametrizzazione della Firma digitale");
  } else if (step == 7) {
    v.caption = QStringLiteral("Parametrizzazione dell’Invio tramite pec");
  } else {
    v.caption = QStringLiteral("Fase 3 - Trasmissione al SdI del documento") + w.description;
  }
  // Indexed by step; the null entries for steps 0 to 3 are not reached, as the choice below uses
  // the table only for 4 to 7.
  static const char* const kHelp[] = {
      nullptr,           nullptr, nullptr, nullptr, "FormF23Xml03.rtf", "FormF23Xml04.rtf", "FormF23Xml06.rtf",
      "FormF23Xml07.rtf"};
  v.helpFile = step >= 4 && step <= 7 ? QLatin1String(kHelp[step])
               : w.signingMode        ? QStringLiteral("FormF23Xml01.rtf")
                                      : QStringLiteral("FormF23Xml02.rtf");
  v.helpPage = w.signingMode ? QStringLiteral("vendite/firma_digitale.html") : QStringLiteral("vendite/invio_pec.html");
  v.helpVisible = w.documentStep();
  const bool toolStep = step == 5 || step == 6 || step == 7;
  v.signEnabled = signing_wizard::SignToolReady(s);
  v.signCaption = s.signByProgram ? QStringLiteral("Apri programma per la Firma digitale")
                                  : QStringLiteral("Collegati al sito per la Firma digitale");
  v.signHint = s.signByProgram
                   ? QStringLiteral("Apre il programma associato per effettuare la Firma digitale del documento")
                   : QStringLiteral("Consente di collegarsi al sito per effettuare la Firma digitale del documento");
  v.signVisible = w.signingMode && !toolStep;
  v.sendEnabled = signing_wizard::PecToolReady(s);
  v.sendCaption = s.internalMail   ? (step == 3 ? QStringLiteral("Invio tramite pec")
                                                : QStringLiteral("Apri gestore interno per invio pec"))
                  : s.pecByProgram ? QStringLiteral("Apri programma per invio pec")
                                   : QStringLiteral("Apri pagina web per invio pec");
  v.sendVisible = !w.signingMode && !toolStep;
  v.stampEnabled = s.stampByLink && !s.stampLink.isEmpty();
  v.stampVisible = step == 5;
  v.archiveVisible = w.signingMode && w.documentStep();
  v.markSentVisible = !w.signingMode && w.documentStep();
  v.folderVisible = !w.settingsStep();
  // Opened at step 3 the wizard starts on the signing page; archiving raises highestPhase to 2 and
  // this control takes the place of the view one. Moving to the sending page raises it to 3 and
  // hides it again.
  v.phase3Visible = step == 3 && w.highestPhase == 2;
  v.viewVisible = w.documentStep() && !v.phase3Visible;
  v.postVisible = (step == 2 || step == 8) && w.document.ref.kind == 1 && w.document.head().ScaricatoMag == 0;
  v.documentBoxesVisible = !w.settingsStep();
  v.phaseTabsVisible = step == 0 || step == 3;
  v.pecAccountVisible = s.internalMail && (w.editMode || s.internalMail);
  v.signFileLabel = step == 4 ? QStringLiteral("Nome file Indice") : QStringLiteral("File Xml da firmare");
  return v;
}

// Keeps signingMode in line with the page. The sending page raises highestPhase to at least 3 and
// never lowers it; the stamping page touches neither.
void ShowWizardPage(SendWizard& w, WizardPage page) {
  w.page = page;
  if (page == WizardPage::Sign) w.signingMode = true;
  if (page == WizardPage::Send) {
    w.signingMode = false;
    w.highestPhase = std::max(w.highestPhase, 3);
  }
}

SendWizard OpenWizardOf(const documents::Document& document, int step, const QString& indexFileName) {
  SendWizard w;
  w.step = step;
  w.indexFileName = indexFileName;
  w.document = document;
  // The preservation index lies in the year folder its window has set for its own year; the
  // document steps use the year of the document being sent.
  if (step != 4 && step != 5 && document.ref.year > 0) EnsureEInvoiceYearFolderOf(document.ref.year);
  w.settings = LoadWizardSettings();
  // "Chiudi" keeps a changed address in the shared parameters without writing the settings file:
  // that one is the latest, shown and sent to, and closing does not put the file's back.
  const QString keptAddress = core::SharedCustomisation().ExchangePecAddress.trimmed();
  if (!keptAddress.isEmpty()) w.settings.exchangePecAddress = keptAddress;
  // Runs after the shared address has been put in, so the default is used only when both the file
  // and the shared parameters are blank.
  CheckWizardSettings(w.settings);
  w.signingMode = step == 1 || step == 3 || step == 4;
  if (step < 4 || step > 7) w.description = signing_wizard::DocumentDescription(document);
  w.signFile = step == 4 ? indexFileName : QString();
  if (w.documentStep()) {
    QString emission, signedFile;
    EmissionAndSignedFilePathsOf(document.ref, document.head(), emission, signedFile);
    w.signFile = emission;
    // The signed copy is sent only when the signing step is enabled and a signed path was found;
    // otherwise the emission file goes.
    w.sendFile = core::SystemData().EInvoiceSignStepEnabled && !signedFile.isEmpty() ? signedFile : emission;
  }
  const WizardView v = RefreshWizard(w);
  // The settings are opened for editing at once when the tool the current mode needs is not
  // configured. The view must be computed after signingMode and the settings are in place.
  w.editMode = w.settingsStep() || (w.signingMode ? !v.signEnabled : !v.sendEnabled);
  const WizardPage page = (w.signingMode || step == 6) ? WizardPage::Sign
                          : step == 5                  ? WizardPage::Stamp
                                                       : WizardPage::Send;
  ShowWizardPage(w, page);
  // The signing settings open on the signing page without signing a document: the window is
  // titled as the settings.
  if (step == 6) w.signingMode = false;
  return w;
}

void WizardSignAction(SendWizard& w) {
  if (!w.signingMode) return;
  // The call also fills recordPath, which WizardArchiveSigned needs; step 4 keeps the index file
  // name set at opening.
  if (w.step != 4) w.signFile = EmissionFilePathOf(w.document.ref, w.document.head(), w.recordPath);
  w.signActionRan = true;
  const WizardSettings& s = w.settings;
  // The signer is started as a program, with no arguments, in the data folder; the user hands it
  // the file through "copia".
  if (s.signByProgram && !s.signProgram.isEmpty())
    core::StartOutsideProgram({.program = s.signProgram});
  else if (s.signByLink && !s.signLink.isEmpty())
    core::OpenWithItsProgram(s.signLink);
  // The file may be signed elsewhere: archiving stays open even when the tool did not start.
  w.archiveEnabled = true;
}

void WizardArchiveSigned(SendWizard& w) {
  const documents::Document& d = w.document;
  // Called only for recordPath, when the sign action was not run before; the returned file path is
  // dropped.
  if (!w.signActionRan) EmissionFilePathOf(d.ref, d.head(), w.recordPath);
  if (!RecordEInvoiceSignatureOf(w.recordPath, d.head())) return;
  core::ShowMessageText(QStringLiteral("Fase 2 - Archiviazione documento da Conservare conclusa"));
  w.result = true;
  QString emission, signedFile;
  EmissionAndSignedFilePathsOf(d.ref, d.head(), emission, signedFile);
  w.sendFile = signedFile;
  w.highestPhase = std::max(w.highestPhase, 2);
  // Only step 1 goes on to sending, as step 3, and only with the mailing step enabled; a wizard
  // opened at step 3 stays on its page.
  if (core::SystemData().EInvoicePecStepEnabled && w.step == 1) {
    w.step = 3;
    ShowWizardPage(w, WizardPage::Send);
  }
}

QString EInvoiceMailSubjectOf(const documents::Document& document) {
  const QString number = signing_wizard::NumberTextOf(document);
  // A number that contains a slash goes without the series suffix: 12/A of 2024 ends the subject
  // with "12/A-2024", while a plain 12 gets the suffix before the year.
  return QStringLiteral("Invio Fattura Elettronica N. ") + number +
         (number.contains(u'/') ? QString() : documents::SeriesSuffixOf(document.ref.series)) + u'-' +
         QString::number(document.ref.year);
}

// Fixed copy addresses come first, then the party's own, each only if the parameters ask for it.
// The comma is added only when both are present: "a, b" and "c" give "a,b,c", while "c" alone
// stays "c".
QString EInvoiceMailCcOf(const documents::Document& document) {
  const documents::DocumentParameters p = documents::ReadDocumentParametersOf(document.ref.kind, document.ref.series);
  QString cc = p.DocPecCc ? signing_wizard::WithoutBlanks(p.DocPecCcAddresses) : QString();
  if (p.DocPecCcClient) {
    storage::PArchivio archive = nullptr;
    documents::Document recipientOf = document;
    const QString party = signing_wizard::WithoutBlanks(documents::DocumentRecipientEmailOf(archive, recipientOf));
    if (!cc.isEmpty() && !party.isEmpty()) cc += u',';
    cc += party;
  }
  return cc;
}

// Sends without the window. A missing attachment is only warned about and the mail is still
// composed, with an empty attachment list.
void WizardDirectSend(SendWizard& w) {
  if (w.sendFile.trimmed().isEmpty()) core::ShowWarning(QStringLiteral("Manca l’allegato"));
  const documents::Document& d = w.document;
  const documents::DocumentParameters p = documents::ReadDocumentParametersOf(d.ref.kind, d.ref.series);
  const QString bcc = p.DocPecCcn ? p.DocPecCcnAddresses : QString();
  const QString body = QStringLiteral("Invio Fattura Elettronica ") + QStringLiteral("Documento ") + w.description;
  const QString attachments = w.sendFile.trimmed().isEmpty() ? QString() : w.sendFile + u'|';
  const bool sent = ComposeEmailOf({.to = w.settings.exchangePecAddress,
                                    .cc = EInvoiceMailCcOf(d),
                                    .bcc = bcc,
                                    .subject = EInvoiceMailSubjectOf(d),
                                    .body = body,
                                    .attachments = attachments,
                                    .accountKind = 1,
                                    .document = d.ref}) == MailOutcome::Sent;
  MailSending().LastMailSent = sent;
  // Silent, since the outcome is already known here and the user need not confirm it; this also
  // sets the wizard's result.
  if (sent) WizardRecordTransmission(w, true);
  w.markSentEnabled = true;
  w.highestPhase = std::max(w.highestPhase, 3);
}

// Returns true only for internal mail, which sends nothing here: printAfterwards makes
// RunEInvoiceSendWizardOf open the print dialog once the window has returned. Program, link and
// internal mail are tried in that order, and a program that fails to start does not fall back to
// the link.
bool WizardSendAction(SendWizard& w) {
  const WizardSettings& s = w.settings;
  bool started = false;
  if (s.pecByProgram && !s.pecProgram.isEmpty()) {
    started = core::StartOutsideProgram({.program = s.pecProgram});
  } else if (s.pecByLink && !s.pecLink.isEmpty()) {
    started = core::OpenWithItsProgram(s.pecLink);
  } else if (s.internalMail) {
    w.printAfterwards = true;
    return true;
  }
  // Nothing was sent through a tool that did not start: the document is not offered as sent.
  if (!started) return false;
  w.markSentEnabled = true;
  w.highestPhase = std::max(w.highestPhase, 3);
  return false;
}

// With silent both the question and the closing message are left out; the recording is the same.
// Answering no leaves the result untouched.
void WizardRecordTransmission(SendWizard& w, bool silent) {
  if (!silent && !core::AskYesNo(QStringLiteral("Confermi che l’invio tramite pec è stato eseguito correttamente")))
    return;
  RecordEInvoiceTransmissionOf(w.document.ref, w.document.head());
  w.result = true;
  if (!silent)
    core::ShowMessageText(QStringLiteral("La Fase, relativa alla Trasmissione del documento, è stata aggiornata"));
}

bool WizardSaveSettings(SendWizard& w) {
  SaveWizardSettings(w.settings);
  // Comes after the save, so a blank address stays blank in the file while the default goes into
  // the wizard and, below, into the shared parameters.
  CheckWizardSettings(w.settings);
  core::SharedCustomisation().ExchangePecAddress = w.settings.exchangePecAddress;
  if (w.settingsStep()) return true;
  w.editMode = false;
  return false;
}

// Stores just the choice of internal mail: the settings are read again from the file, so other
// unsaved entries in the wizard are not written.
bool WizardStoreInternalMailChoice(SendWizard& w) {
  if (!w.settings.internalMail) return false;
  // A file that cannot be read is never written over with blank settings.
  QStringList lines;
  if (QFileInfo::exists(WizardSettingsPath()) && !core::ReadTextLines(WizardSettingsPath(), lines)) return false;
  WizardSettings stored = LoadWizardSettings();
  // WizardSendAction tries the program and the link before internal mail, so leaving either ticked
  // could keep internal mail from being used.
  stored.pecByProgram = stored.pecByLink = false;
  stored.internalMail = true;
  if (!SaveWizardSettings(stored)) return false;
  CheckWizardSettings(stored);
  return true;
}

void ShowPrintDialogOn(const documents::DocumentRef& ref, core::PrintPurpose purpose) {
  // On the wizard's own document: the window opened on the last one of the book would post or
  // send another.
  documents::OpenPrintDialogOn(ref, purpose, core::PrintAction::Show);
}

void SetSendWizardOpener(SendWizardOpener* opener) { signing_wizard::Opener() = opener; }

bool RunEInvoiceSendWizard(int step, const QString& indexFileName) {
  // Called by name: the document steps from the editor, on the document on screen; the
  // preservation and settings steps on no document.
  const bool documentStep = step < 4 || step > 7;
  return RunEInvoiceSendWizardOf(documentStep ? documents::CurrentDocumentValue() : documents::Document{}, step,
                                 indexFileName);
}

// Step 8 with internal mail sends at once; in the other cases the window is given w, and the
// result is read from it afterwards. With no window installed the result stays as opening left it.
bool RunEInvoiceSendWizardOf(const documents::Document& document, int step, const QString& indexFileName) {
  SendWizard w = OpenWizardOf(document, step, indexFileName);
  if (step == 8 && w.settings.internalMail) {
    WizardDirectSend(w);
  } else {
    if (SendWizardOpener* opener = signing_wizard::Opener()) opener->exec(w);
    MailSending().LastMailSent = w.result;
    if (w.settings.exchangePecAddress != core::SharedCustomisation().ExchangePecAddress) {
      // The stored parameters are loaded again before the address is set, so the save is based on
      // them and changes just the address. This also runs when the shared address was blank and
      // the default was filled in at opening.
      core::LoadSharedCustomisationParameters();
      core::SharedCustomisation().ExchangePecAddress = w.settings.exchangePecAddress;
      core::SaveSharedCustomisationParameters();
    }
  }
  if (w.printAfterwards) ShowPrintDialogOn(document.ref, core::PrintPurpose::Pec);
  return w.result;
}

bool SendEInvoiceToExchangeOf(documents::DocumentReadResult& read) {
  // Reset first, or the outcome of an earlier mailing could be taken for this one.
  MailSending().LastMailSent = false;
  core::Tables().MailSentQuestionOff = true;
  documents::Document& document = *read.document;
  const documents::Rec_TestFatt2v& h = document.head();
  const bool portal = core::SystemData().SendEInvoiceViaPortal;
  if (signing_wizard::CertifiedMailSent(h) &&
      !core::AskYesNo(QStringLiteral("Il documento N. ") + signing_wizard::NumberTextOf(document) +
                          QStringLiteral(" di ") + documents::DocumentPartyNameOf(h) +
                          (portal ? QStringLiteral(" risulta già contrassegnato. Lo contrassegno di nuovo")
                                  : QStringLiteral(" risulta già inviato. Lo invio di nuovo")),
                      core::DefaultButton::No))
    return false;
  // Through the portal no mail is sent from here; the flag is set so that the confirmation and the
  // marking below still run.
  if (portal)
    MailSending().LastMailSent = true;
  else
    RunEInvoiceSendWizardOf(document, 8);
  if (!MailSending().LastMailSent || !core::ConfirmMailSent(QStringLiteral("La mail è stata inviata con successo?")))
    return false;
  bool changed = false;
  documents::MarkDocumentOutputOf(document, documents::kOutputCertifiedEmail, changed);
  // If the mark changed nothing there is nothing to save and the answer is false; the shown copy
  // is updated only after a successful save.
  if (!changed || !documents::SaveReadDocumentHeader(read)) return false;
  documents::KeepShownCopyOf(document);
  return true;
}

void SendEInvoiceToExchange() {
  documents::DocumentReadResult read;
  read.document = documents::CurrentDocumentValue();
  SendEInvoiceToExchangeOf(read);
}

}  // namespace einvoice
