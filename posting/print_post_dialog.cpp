// The entry of the print-and-post window and the state it starts from.
#include "posting/print_post_dialog.h"

#include <optional>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_posting.h"
#include "core/access_rights.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_records.h"
#include "documents/document_series.h"
#include "documents/document_store_numbers.h"
#include "documents/document_value.h"
#include "entry/posting_rights.h"
#include "posting/print_post_dialog_output.h"
#include "posting/print_post_dialog_run.h"
#include "posting/print_post_filconad.h"
#include "storage/archive_load.h"

namespace posting {

namespace {

PrintPostWindow& InstalledWindow() {
  static PrintPostWindow window;  // the window, installed once for the run
  return window;
}

bool PostingPurpose(PrintPurpose purpose) {
  return purpose == PrintPurpose::Print || purpose == PrintPurpose::Post ||
         (purpose == PrintPurpose::Pec && PrintPostParameters().DocPostOnPec);
}

// The window's kind, year and series: the year and series given, else the working year and the
// series in use for the kind.
PrintPostScope ScopeOf(const PrintPostOpening& opening) {
  return {opening.kind, opening.year > 0 ? opening.year : core::TodayYear(),
          opening.series >= 0 ? opening.series : documents::CurrentSeriesIndexOf(opening.kind)};
}

}  // namespace

void InstallPrintPostWindow(PrintPostWindow window) { InstalledWindow() = std::move(window); }
bool PrintPostWindowInstalled() { return bool(InstalledWindow()); }

bool PostingBoxShown(int kind, PrintPurpose purpose, entry::PostingBit bit) {
  const bool byKind = bit == entry::kPostedWarehouse ? kind == 1 || kind == 2 : kind == 1;
  return byKind && PostingPurpose(purpose) && (entry::OfferedPostingBits(kind) & bit) != 0;
}

void SetPostingTargetDefaults(int kind, PrintPurpose purpose, int postedBits) {
  const documents::DocumentParameters& p = PrintPostParameters();
  PrintPostChoices& c = PrintPost().choices;
  auto tick = [&](bool byDefault, entry::PostingBit bit) {
    return byDefault && PostingBoxShown(kind, purpose, bit) && (postedBits == 255 || (postedBits & bit) == 0);
  };
  c.warehouse = tick(p.DocPostWarehouse, kPostedWarehouseBit);
  c.statement = tick(p.DocPostStatement, kPostedStatementBit);
  c.deadlines = tick(p.DocPostDeadlines, kPostedDeadlinesBit);
  c.cashBook = tick(p.DocPostCashBook, kPostedCashBookBit);
  c.copies = p.DocPrintCopies;
  c.layoutSlot = std::clamp(p.DocDefaultPrintModule, 1, 6);
  c.extraLayoutFlags = p.DocPrintModuleSet;
  c.hideWeight = PrintPostMemory().PrintHideWeight;
  c.postOnPrint = p.DocPostOnPrint;
}

void SetUpPrintPost(const PrintPostOpening& opening) {
  PrintPostState& s = PrintPost();
  s = PrintPostState{};
  s.scope = ScopeOf(opening);
  LoadPrintPostParameters();
  int next = 1;
  documents::NextDocumentNumberOf(RunDocumentRef(0), next);
  const int last = next - 1;
  PrintPostSelection& sel = s.selection;
  sel.lastDocumentNumber = last;
  sel.fromNumber = sel.toNumber = last;
  sel.singleNumber = opening.number > 0 ? opening.number : last;
  sel.severalDocuments = false;
  sel.periodShown = opening.purpose == PrintPurpose::Export || opening.purpose == PrintPurpose::Print;
  sel.numberList = opening.numberList;
  sel.numberListTicked = !opening.numberList.trimmed().isEmpty();
  if (sel.numberListTicked) sel.severalDocuments = true;
  // A new installation stores no posting rows until they are edited: the built-in ones then.
  accounts::EnsureSalesPostingSettings();
  s.choices.cashBookLines = entry::ParseCashBookFrameText(core::SystemData().InvoicePostingAccounts);
  SetPostingTargetDefaults(opening.kind, opening.purpose, 255);
}

namespace {

// The run's checks and state for the opening; the window's opening as it starts, nothing when
// refused.
std::optional<PrintPostOpening> StartPrintPostRun(const PrintPostOpening& opening) {
  // The window works on its own kind, year and series, and reads each document as a value.
  if (!core::CheckModuleAccess(documents::GetDocumentAccessModule(opening.kind), false, true)) return {};
  if (!storage::EnsureArchivesLoaded(4)) return {};
  LoadFilconadParameters();
  PrintPostOpening window = opening;
  // No document named: the last one of the kind's default series.
  if (window.number <= 0 && window.series < 0) window.series = documents::DefaultSeriesOf(window.kind);
  SetUpPrintPost(window);
  // The window's own scope goes with it, so that a change of year or series starts from it.
  window.year = PrintPost().scope.year;
  window.series = PrintPost().scope.series;
  return window;
}

}  // namespace

QString MakeCourtesyPdf(const documents::DocumentRef& document) {
  if (!StartPrintPostRun({.kind = document.kind,
                          .number = document.number,
                          .purpose = PrintPurpose::Print,
                          .action = PrintAction::PdfAttachments,
                          .year = document.year,
                          .series = document.series}))
    return {};
  const QList<DocumentPdf> made = CreatePdfsForSelection({.layout = CurrentLayout(), .target = PdfTarget::Attachments});
  return made.isEmpty() ? QString() : made.first().file;
}

void RunDocumentPrintDialog(const PrintPostOpening& opening) {
  const std::optional<PrintPostOpening> started = StartPrintPostRun(opening);
  if (!started) return;
  const PrintPostOpening& window = *started;
  if (opening.purpose == PrintPurpose::Pec) {
    SendSelectedByPec();
  } else if (opening.action == PrintAction::PdfAttachments) {
    CreatePdfsForSelection({.layout = CurrentLayout(), .target = PdfTarget::Attachments});
  } else if (InstalledWindow()) {
    InstalledWindow()(window);
  } else {
    core::NotYetAvailable(QStringLiteral("ShowDocumentPrintDialog"));
  }
}

}  // namespace posting
