// The entry of the print-and-post window and the state it starts from.
#include "posting/print_post_dialog.h"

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
         (purpose == PrintPurpose::Pec && documents::DocParams().DocPostOnPec);
}

}  // namespace

void InstallPrintPostWindow(PrintPostWindow window) { InstalledWindow() = std::move(window); }
bool PrintPostWindowInstalled() { return bool(InstalledWindow()); }

bool WarehouseBoxShown(int kind, PrintPurpose purpose) { return (kind == 1 || kind == 2) && PostingPurpose(purpose); }
bool AccountBoxesShown(int kind, PrintPurpose purpose) { return kind == 1 && PostingPurpose(purpose); }

void SetPostingTargetDefaults(int kind, PrintPurpose purpose, int postedBits) {
  const documents::DocumentParameters& p = documents::DocParams();
  PrintPostChoices& c = PrintPost().choices;
  auto tick = [postedBits](bool byDefault, bool shown, int bit) {
    return byDefault && shown && (postedBits == 255 || (postedBits & bit) == 0);
  };
  c.warehouse = tick(p.DocPostWarehouse, WarehouseBoxShown(kind, purpose), kPostedWarehouseBit);
  c.statement = tick(p.DocPostStatement, AccountBoxesShown(kind, purpose), kPostedStatementBit);
  c.deadlines = tick(p.DocPostDeadlines, AccountBoxesShown(kind, purpose), kPostedDeadlinesBit);
  c.cashBook = tick(p.DocPostCashBook, AccountBoxesShown(kind, purpose), kPostedCashBookBit);
  c.copies = p.DocPrintCopies;
  c.layoutSlot = std::clamp(p.DocDefaultPrintModule, 1, 6);
  c.extraLayoutFlags = p.DocPrintModuleSet;
  c.hideWeight = PrintPostMemory().PrintHideWeight;
  c.postOnPrint = p.DocPostOnPrint;
}

void SetUpPrintPost(const PrintPostOpening& opening) {
  documents::Doc().CurrentDocKind = opening.kind;
  documents::LoadDocumentParameters(documents::GetDocumentParametersFileName(opening.kind));
  PrintPostState& s = PrintPost();
  s = PrintPostState{};
  documents::GetNextDocumentNumber();
  const int last = documents::Doc().CurrentDocNumber - 1;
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

void RunDocumentPrintDialog(const PrintPostOpening& opening) {
  // The window keeps its kind, year, series and shown number in the session's context, given
  // back as it closes; the documents it runs over are read as values.
  documents::RecParamDocAus context;
  documents::SaveDocumentContext(context);
  SetSessionDocument(documents::CurrentDocumentRef());
  const auto restore = [&context] {
    SetSessionDocument({});
    documents::RestoreDocumentContext(context);
  };
  if (!core::CheckModuleAccess(documents::GetDocumentAccessModule(opening.kind), false, true)) return restore();
  documents::Doc().CurrentDocKind = opening.kind;
  if (opening.year > 0) documents::Doc().CurrentDocYear = opening.year;
  if (!storage::EnsureArchivesLoaded(4)) return restore();
  LoadFilconadParameters();
  if (opening.number <= 0) documents::SetCurrentSeriesIndex(documents::GetDefaultSeriesIndex());
  SetUpPrintPost(opening);
  if (opening.purpose == PrintPurpose::Pec) {
    SendSelectedByPec();
  } else if (opening.action == PrintAction::PdfAttachments) {
    CreatePdfsForSelection({.layoutFile = CurrentLayoutFile(), .target = PdfTarget::Attachments});
  } else if (InstalledWindow()) {
    InstalledWindow()(opening);
  } else {
    core::NotYetAvailable(QStringLiteral("ShowDocumentPrintDialog"));
  }
  restore();
}

}  // namespace posting
