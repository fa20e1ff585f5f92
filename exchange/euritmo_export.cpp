// The Euritmo export run: the entries, the export window's preparation and commands, and the
// writing of the message chosen.
#include "exchange/euritmo_export.h"

#include <QFile>
#include <QTextDocument>

#include "core/access_rights.h"
#include "core/date_text.h"
#include "core/field_lists.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/help_files.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/placeholder.h"
#include "core/program_log.h"
#include "core/rich_text.h"
#include "core/rich_text_viewer_hook.h"
#include "core/text_utils.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters_state.h"
#include "documents/document_value.h"
#include "exchange/euritmo_messages.h"
#include "exchange/exchange_services.h"
#include "exchange/print_post_settings.h"

namespace exchange {

namespace euritmo_export {

// Runs a Euritmo export on one shared EdiExportFormState. An entry puts the message and supplier
// code there, RunEdiExportForm adds mode and parameters and has PrepareForm derive the rest, then
// the installed window or the silent mode settles Confirmed. A confirmed run that is not for the
// sender's data alone goes on to WriteEdiMessage, which takes everything but the document from
// that state. Message must therefore be set before RunEdiExportForm. The window's commands at the
// end work on the same state and expect it prepared.
struct FormRunnerHolder {
  EdiExportFormRunner runner;
};
FormRunnerHolder& Holder() {
  static FormRunnerHolder holder;  // the installed window stays for the whole run
  return holder;
}

constexpr int kEdiLayoutType = 9;
const char* const kMessageNames[] = {"INVOIC", "DESADV", "ORDERS"};

// The message is the index, so the names must keep the order of the message constants. A number
// out of range is clamped: -1 gives INVOIC, 7 gives ORDERS.
QString MessageName(int message) { return QString::fromLatin1(kMessageNames[qBound(0, message, 2)]); }

// Needs Message, Mode and Parameters already set: the settings, the file name and the captions are
// derived from them.
void PrepareForm(EdiExportFormState& w, const documents::Document& document) {
  const documents::Rec_TestFatt2v& h = document.head();
  // The state outlives the call, so a confirmation left from the previous run would export without
  // being asked.
  w.Confirmed = false;
  w.HelpPage.clear();
  // Loaded again at each opening, which drops mapping or sender edits that were never saved.
  w.Settings = LoadEdiSettings(EdiSettingsPath(), w.Parameters.questions);
  w.NumberText = documents::DocumentNumberTextOf(h, w.Parameters.alphanumericNumbers);
  w.DateText = core::DateText(h.DGG, h.DMM, h.DAA);
  w.PartyName = documents::DocumentPartyNameOf(h);
  w.Destination = QStringList{h.DestMercNom, h.DestMercInd, h.DestMercCit}.join(QLatin1Char(' '));
  // Same derivation as in WriteEdiMessage, so the name shown is that of the file written as long
  // as message and parameters stay the same.
  const QString path = EdiFileNameOf(w.Message, document, w.Parameters);
  w.FileName = core::FileNameOfPath(path);
  w.Folder = core::GetFilconadFolder();
  w.TopLabel = QStringLiteral("Esportazione in formato Euritmo-") + MessageName(w.Message);
  w.ExportShown = w.Mode == EdiFormMode::Export;
  // The sender data and the mappings are parameters: a "No modifica" user only looks at them.
  w.ChangeAllowed = core::ModuleAllowsChange(core::kParametersModule);
  // Silent takes the other branch with Export; its captions are simply not shown.
  if (w.Mode == EdiFormMode::SenderOnly) {
    w.Caption = QStringLiteral("Dati del Mittente utilizzati per il formato Euritmo");
    w.SecondButton = QStringLiteral("Chiudi");
    w.SenderEditAllowed = w.MappingEditAllowed = w.ChangeAllowed;
    w.Page = kEdiPageSender;
  } else {
    w.Caption = QStringLiteral("Esportazione dei dati del documento in formato Euritmo");
    w.SecondButton = QStringLiteral("Annulla");
    // Export starts with both boxes closed. RunEdiExportForm saves the settings only if one of
    // them is open at confirmation.
    w.SenderEditAllowed = w.MappingEditAllowed = false;
    w.Page = kEdiPageExport;
  }
}

}  // namespace euritmo_export

using namespace euritmo_export;

EdiExportFormState& EdiExportForm() { return core::StateOf<EdiExportFormState>(); }

// A later call replaces the runner installed before.
void InstallEdiExportWindow(EdiExportFormRunner runner) { Holder().runner = std::move(runner); }
bool EdiExportWindowInstalled() { return bool(Holder().runner); }

// The result tells that the run was confirmed, not that a file exists: the outcome of
// WriteEdiMessage is not passed on.
bool RunEdiExportForm(EdiFormMode mode, const documents::Document& document, const ChainFileParameters& parameters) {
  EdiExportFormState& w = EdiExportForm();
  w.Mode = mode;
  w.Parameters = parameters;
  PrepareForm(w, document);
  // Without a window nobody could confirm, so the mode does it itself; the check of the sender's
  // data below is not made here.
  if (mode == EdiFormMode::Silent) {
    w.Confirmed = true;
  } else {
    const QStringList& s = w.Settings.sender.texts;
    // With a blank identifier or name the window opens straight on the sender page, editable if
    // the user may change parameters.
    if (mode == EdiFormMode::Export && (core::IsBlank(s[kSenderIdentifier]) || core::IsBlank(s[kSenderName]))) {
      core::ShowWarning(QStringLiteral("Inserire i dati relativi al Mittente e salvare"));
      w.SenderEditAllowed = w.ChangeAllowed;
      w.Page = kEdiPageSender;
    }
    // The runner takes and returns nothing: it must set Confirmed in the shared state. With none
    // installed Confirmed stays false and nothing is saved or written.
    if (Holder().runner)
      Holder().runner();
    else
      core::NotYetAvailable(QStringLiteral("TFormExpEDI"));
  }
  if (!w.Confirmed) return false;
  // The message is then written from the settings in memory, whatever the save returned.
  if (w.ChangeAllowed && (w.SenderEditAllowed || w.MappingEditAllowed) && mode != EdiFormMode::Silent)
    SaveEdiSettings(w.Settings);
  if (mode != EdiFormMode::SenderOnly) WriteEdiMessage(document);
  return true;
}

bool WriteEdiMessage(const documents::Document& document) {
  const EdiExportFormState& w = EdiExportForm();
  EdiExportRun run;
  run.message = w.Message;
  run.silent = w.Mode == EdiFormMode::Silent;
  run.sender = w.Settings.sender;
  run.supplierCode = w.SupplierCode;
  run.parameters = w.Parameters;
  const QString path = EdiFileNameOf(w.Message, document, run.parameters);
  QStringList records;
  QString end;
  switch (w.Message) {
    case kEdiDesadv:
      records = BuildDesadvRecords(document, run);
      end = QStringLiteral("Fine scrittura su file (Euritmo-DESADV) \nsu ") + path;
      break;
    case kEdiOrders:
      records = BuildOrdersRecords(document, run);
      end = QStringLiteral("Fine scrittura su file (Euritmo-ORDER) \nsu ") + path;
      break;
    // Any value other than DESADV and ORDERS is written as INVOIC.
    default:
      records = BuildInvoicRecords(document, run);
      end = QStringLiteral("Fine scrittura su file (Euritmo-INVOIC)");
      break;
  }
  // A number cut to its field would be read back as another: the document is not written.
  if (run.overflows.any()) {
    ReportNumberOverflows(document.head(), run.parameters.alphanumericNumbers, run.overflows);
    return false;
  }
  // A silent export (a range of documents) keeps its warnings in the error log.
  for (const QString& warning : run.warnings) {
    if (run.silent)
      core::LogErrorLine(warning);
    else
      core::ShowWarning(warning);
  }
  return WriteEdiFile(run, document.ref.number, path, records, end);
}

namespace euritmo_export {

// The entries' common run: the layout type 9 for the call, then the window in the mode.
bool RunForSupplier(const documents::Document& document, const ChainFileParameters& parameters, int message,
                    const QString& supplierCode, EdiFormMode mode) {
  // The layout type is a program-wide option, so the caller's value is put back whether or not the
  // export was confirmed. No return may be added between the two settings.
  const int keptLayout = CurrentFilconadOptions().FilconadLayoutType;
  SetFilconadLayoutType(kEdiLayoutType);
  EdiExportFormState& w = EdiExportForm();
  w.Message = message;
  w.SupplierCode = supplierCode;
  const bool ran = RunEdiExportForm(mode, document, parameters);
  SetFilconadLayoutType(keptLayout);
  return ran;
}

}  // namespace euritmo_export

bool ExportEdiDocument(const documents::Document& document, const documents::DocumentParameters& parameters,
                       bool silent, int message) {
  const FilconadOptions f = CurrentFilconadOptions();
  // With multiple codes each document carries its own in answer 28; otherwise the one in the
  // options serves for all.
  const QString code = f.EdiMultipleSupplierCodes ? core::FirstBarField(document.head().RISPOSTE3[28])
                                                  : core::FirstBarField(f.FilconadSupplierCode);
  return RunForSupplier(document, ChainFileParametersOf(parameters), message, code,
                        silent ? EdiFormMode::Silent : EdiFormMode::Export);
}

bool ExportEdiInvoiceForSupplierCode(const documents::Document& document, const ChainFileParameters& parameters,
                                     const QString& code) {
  return RunForSupplier(document, parameters, kEdiInvoic, code, EdiFormMode::Export);
}

void ShowEdiSenderData() {
  // The sender's data are settings of the company.
  if (!core::CheckModuleAccess(core::kParametersModule, false, true)) return;
  // Set here because the state may still hold the message of the last export, and the settings
  // window would then open on that one.
  EdiExportForm().Message = kEdiInvoic;
  // The sender's data and the INVOIC mapping belong to no document: the invoices' parameters of
  // their default series name the answers.
  const int series = documents::DefaultSeriesOf(documents::kSalesInvoice);
  // An empty document is enough: SenderOnly returns before anything is written.
  RunEdiExportForm(EdiFormMode::SenderOnly, documents::Document{},
                   ChainFileParametersOf(documents::ReadDocumentParametersOf(documents::kSalesInvoice, series)));
}

bool SaveEdiFormParameters() {
  EdiExportFormState& w = EdiExportForm();
  // Relies on the right read when the window was prepared. The edit boxes are not consulted, so
  // this saves even with both closed.
  if (!w.ChangeAllowed) {
    core::ShowModuleAccessRefusal(core::kParametersModule);
    return false;
  }
  return SaveEdiSettings(w.Settings);
}

// Changes only the grid in memory, and leaves the other messages' grids alone; the defaults last
// only if the settings are saved afterwards.
void RestoreEdiFormMapping() {
  EdiExportFormState& w = EdiExportForm();
  w.Settings.grids[w.Message] = DefaultMappingGrid(w.Message, w.Parameters.questions);
}

bool RefreshEdiFormMapping() {
  EdiExportFormState& w = EdiExportForm();
  // The check receives the grid itself, and its result is true for a bad number, the reverse of
  // SaveEdiFormParameters.
  const bool bad = RefreshMappingGrid(w.Message, w.Settings.grids[w.Message], w.Parameters.questions);
  core::ReportNumericErrors(bad, QStringLiteral("Numero Dato Aggiuntivo"));
  return bad;
}

void ShowEdiHelpPage() {
  EdiExportFormState& w = EdiExportForm();
  // Each message has its own page: message 1 asks for page 101.
  const QString page = core::GetHelpPageFile(QStringLiteral("FormExpEDI"), 100 + w.Message);
  // A page already loaded is not read again.
  if (w.HelpPage == page) return;
  QFile file(page);
  if (w.ShowHelpPanels && file.open(QIODevice::ReadOnly)) {
    QTextDocument document;
    if (core::ReadRichText(file.readAll(), document)) {
      w.HelpText = document.toPlainText();
      w.HelpPage = page;
      return;
    }
  }
  // Reached when the panels are off or the page cannot be read. HelpText keeps its previous text,
  // and the empty name makes the next call try again.
  w.HelpPage.clear();
}

void OpenEdiHelpPage() {
  EdiExportFormState& w = EdiExportForm();
  if (w.HelpPage.isEmpty()) return;
  const QString page = w.HelpPage;
  core::OpenRichTextViewer(QString(), page, {});
  // Forgetting the page defeats the already-loaded test in ShowEdiHelpPage, so the file is read
  // again after the viewer has had it.
  w.HelpPage.clear();
  ShowEdiHelpPage();
}

}  // namespace exchange
