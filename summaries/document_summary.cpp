// The entry of the document summary.
#include "summaries/document_summary.h"

#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_index.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_totals.h"
#include "documents/line_routines.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/life_cycle_record.h"
#include "storage/archive_load.h"
#include "summaries/category_summary.h"
#include "summaries/detail_summary.h"
#include "summaries/summaries_services.h"
#include "summaries/summaries_state.h"

namespace summaries {

namespace {
// Runs a summary from its filter dialog to its window. ShowDocumentSummary loops over the dialog,
// and an accepted filter leads to the detail summary, the category summary or a list gathered into
// a DocumentSummaryState. The summary filter is turned into an index filter, and the index list
// built from it lives for one pass only. The layout must be in the state before
// GatherDocumentSummary runs, because the list is filled by it. The run's options come from the
// shared SummaryRun(), and the window is reached through this pointer, installed beforehand.
DocumentSummaryWindow* gSummaryWindow = nullptr;
}  // namespace

void InstallDocumentSummaryWindow(DocumentSummaryWindow* window) { gSummaryWindow = window; }

SummaryLayout CurrentSummaryLayout(int kind, SummaryMode mode) {
  // Takes the series now in use for the kind, whereas ShowDocumentSummary reads the parameters of
  // the series held in its own scope.
  return SummaryLayoutOf(kind, documents::ReadDocumentParametersOf(kind, documents::CurrentSeriesIndexOf(kind)), mode);
}

SummaryLayout SummaryLayoutOf(int kind, const documents::DocumentParameters& p, SummaryMode mode) {
  SummaryLayout l;
  l.kind = kind;
  l.mode = mode;
  l.variant = SummariesServices().EInvoiceSummaryVariant;
  l.withholding = p.DocManageWithholding;
  l.alphanumericNumbers = p.DocAlphanumericNumber;
  l.conaiOnWeight = documents::IsConaiOnWeightEnabledOf(p);
  l.conaiExemption = documents::IsConaiExemptionEnabledOf(p);
  l.phaseMode = p.DocWorkPhases;
  l.vatBreakdown = SummaryRun().options.VatBreakdown;
  // Kind 3 is the only one tested for production orders; the flag stays false for other kinds
  // whatever their parameters say.
  l.productionOrders = kind == 3 && documents::IsProductionOrderKind(kind);
  l.questions = SummaryQuestionLabels(p);
  l.destinationLabels = {p.DocDestinationNameCaption, p.DocDestinationAddressCaption, p.DocDestinationTownCaption};
  return l;
}

documents::DocumentIndexFilter SummaryIndexFilter(int kind, const SummaryFilter& filter) {
  documents::DocumentIndexFilter f;
  f.kind = kind;
  f.firstRecord = filter.NumberFrom;
  f.lastRecord = filter.NumberTo;
  f.dateFrom = filter.DateFrom;
  f.dateTo = filter.DateTo;
  f.printedFilter = filter.StateFilter;
  f.outputBitFilters[0] = filter.PrintedFilter;
  f.outputBitFilters[1] = filter.PdfFilter;
  f.outputBitFilters[2] = filter.MailFilter;
  f.outputBitFilters[3] = filter.PecFilter;
  f.collectedFilter = filter.CollectedFilter;
  f.warehouseFilter = filter.UnloadedFilter;
  f.yearFrom = filter.YearFrom;
  f.yearTo = filter.YearTo;
  // Zero and negative codes both reach the index as 0, while a code such as 12 passes unchanged.
  f.partyCode = filter.PartyCode > 0 ? filter.PartyCode : 0;
  // Headers are requested for the detail summary alone; the category summary and the plain list
  // use an index built without that request.
  f.readHeaders = filter.DetailWanted;
  f.clearFirst = true;
  f.seriesLetters = filter.SeriesLetters;
  return f;
}

documents::DocumentIndexNode* BuildSummaryIndex(int kind, const SummaryFilter& filter) {
  documents::DocumentIndexNode* index = nullptr;
  documents::BuildDocumentIndexList(index, SummaryIndexFilter(kind, filter));
  return index;
}

void GatherDocumentSummary(DocumentSummaryState& s) {
  documents::DocumentIndexNode* index = BuildSummaryIndex(s.kind, s.filter);
  // Done before the fill and before the message below, which names this folder. A filter from 2022
  // to 2023 ensures the folder of 2023; other kinds and modes skip the step.
  if ((s.kind == 1 || s.kind == 5) && (s.mode == SummaryMode::Summary || s.mode == SummaryMode::EInvoiceActions))
    einvoice::EnsureEInvoiceYearFolderOf(s.filter.YearTo);
  GatherContext c;
  c.filter = s.filter;
  c.options = SummaryRun().options;
  c.onlyWithTax = s.onlyWithTax;
  FillDocumentSummary(s.list, s.layout, index, c);
  documents::FreeDocumentIndexList(index);
  // The count is read after the fill. One missing file gets the singular sentence; three give "Vi
  // sono 3 Documenti Elettronici ...".
  if (core::SystemData().EInvoicePreservationStepEnabled && s.list.missingFiles > 0) {
    const QString folder = core::WorkingFolders().EInvoiceYearFolder.path();
    core::ShowMessageText(s.list.missingFiles == 1
                              ? QStringLiteral("Vi è un Documento Elettronico non presente nella cartella: ") + folder
                              : QStringLiteral("Vi sono ") + QString::number(s.list.missingFiles) +
                                    QStringLiteral(" Documenti Elettronici non presenti nella cartella: ") + folder);
  }
}

bool HandListToPecReader(const SummaryScope& scope, const SummaryList& list) {
  return einvoice::OpenPecReaderFromSummary(scope.kind, scope.year, list.rows);
}

int SummaryAccessModule(int kind, SummaryMode mode) {
  return mode == SummaryMode::Collections ? core::kCollectionsModule : documents::GetDocumentAccessModule(kind);
}

bool SummaryIsReadOnly(int kind, SummaryMode mode) {
  return !core::ModuleAllowsChange(SummaryAccessModule(kind, mode));
}

void ShowDocumentSummary(int kind, SummaryMode mode) {
  // Saved before the mode can change it and put back after the loop. The early return below needs
  // no restoring, as the flag is still untouched there.
  const bool twoDigitYear = core::DateTextGlobals().TwoDigitYear;
  // Access is tested first, so a refused user does not cause the archives to be loaded.
  if (!core::CheckModuleAccess(SummaryAccessModule(kind, mode), false, true) || !storage::EnsureArchivesLoaded(4))
    return;
  if (mode == SummaryMode::EInvoiceActions && SummariesServices().EInvoiceSummaryVariant == 2)
    core::DateTextGlobals().TwoDigitYear = false;
  // State and scope sit outside the loop, so a repeated search hands the dialog the filter, year
  // and series left by the previous one.
  DocumentSummaryState state;
  state.kind = kind;
  state.mode = mode;
  // The summary's own kind, year and series: today's year to start, then the filter's.
  SummaryScope scope{kind, core::TodayYear(), documents::DefaultSeriesOf(kind)};
  bool again = false;
  do {
    // A cancelled filter and the detail and category summaries count as shown.
    state.list.shown = true;
    if (ShowSummaryFilterDialog(scope, state.filter, mode)) {
      // Read again on each pass, after the dialog, since the series may differ from that of the
      // previous search.
      const documents::DocumentParameters params = documents::ReadDocumentParametersOf(kind, scope.series);
      // When both are wanted, detail wins over category.
      if (state.filter.DetailWanted) {
        documents::DocumentIndexNode* index = BuildSummaryIndex(kind, state.filter);
        ShowDetailSummary(kind, params, state.filter, index);
        documents::FreeDocumentIndexList(index);
      } else if (state.filter.CategoryWanted) {
        documents::DocumentIndexNode* index = BuildSummaryIndex(kind, state.filter);
        ShowCategorySummary(kind, params, index);
        documents::FreeDocumentIndexList(index);
      } else {
        state.layout = SummaryLayoutOf(kind, params, mode);
        GatherDocumentSummary(state);
        // An empty list is not shown, only told: the loop below asks again or closes.
        if (!state.list.shown) {
          core::ShowTranslatedMessage(QStringLiteral("Nessun documento trovato"));
        } else if (mode == SummaryMode::CertifiedMail) {
          HandListToPecReader(scope, state.list);
        } else if (gSummaryWindow != nullptr) {
          gSummaryWindow->run(state);
        }
      }
    }
    // Asks again if the option says so, or if nothing was found for a search text that is not
    // blank. A cancelled dialog leaves shown true, so the search text alone cannot reopen it.
    again = SummaryRun().options.RepeatSearch || (!state.list.shown && !state.filter.SearchText.trimmed().isEmpty());
  } while (again);
  core::DateTextGlobals().TwoDigitYear = twoDigitYear;
}

}  // namespace summaries
