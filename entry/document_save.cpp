// The save step of the editing cycle.
#include "entry/document_save.h"

#include <utility>
#include <vector>

#include "core/custom_parameters_state.h"
#include "core/messages.h"
#include "core/routine_calls.h"
#include "core/system_data.h"
#include "core/users.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_line_hooks.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "documents/document_system_links.h"
#include "documents/document_texts.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/einvoice_file_hooks.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "documents/offline_document_hook.h"
#include "documents/print_dialog_opening.h"
#include "documents/vat_bucket_check.h"
#include "entry/document_dates.h"
#include "entry/document_save_as.h"
#include "entry/editor_einvoice_hooks.h"
#include "entry/header_additional_data.h"
#include "entry/header_editor.h"
#include "entry/line_costs.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_editor_totals.h"
#include "entry/line_grid_rows.h"
#include "masters/customer_price_list.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"

namespace entry {

namespace {

GridToDocument& GridRebuild() {
  static GridToDocument r;  // installed once for the run
  return r;
}

inline constexpr int kPartyToReplace = 9999993;

// The lines as stored before this save, held aside while the edited ones are written: an
// order's committed quantities move from them to the new lines only once the write is whole.
class StoredLines {
 public:
  StoredLines() = default;
  ~StoredLines() { documents::FreeLineList(head_); }
  StoredLines(const StoredLines&) = delete;
  StoredLines& operator=(const StoredLines&) = delete;

  // The stored chain of the current key; false when it could not be read whole.
  bool read() {
    QString error;
    documents::ReadDocumentLines({.lock = true}, error, {head_, tail_});
    read_ = error.isEmpty();
    return read_;
  }
  bool isRead() const { return read_; }
  // Takes the stored lines' quantities out of the articles.
  void removeFromArticles() { documents::RemoveOrderQuantitiesFromArticles(head_); }

 private:
  documents::ARTC* head_ = nullptr;
  documents::ARTC* tail_ = nullptr;
  bool read_ = false;
};

// The lines' bill-of-materials links as they were before a copy detached them, put back when
// the copy could not be written.
class LineLinks {
 public:
  void take() {
    for (const documents::ARTC* l = documents::Doc().CurrentDocLines; l; l = l->Pasucc)
      links_.push_back(l->REC.nRecDbase);
  }
  void restore() const {
    std::size_t i = 0;
    for (documents::ARTC* l = documents::Doc().CurrentDocLines; l && i < links_.size(); l = l->Pasucc)
      l->REC.nRecDbase = links_[i++];
  }

 private:
  std::vector<qint32> links_;
};

// The save's checks that only inform: amounts the totals left out (more than four VAT values),
// the XML file's total of a stored electronic document, then lines at zero VAT.
void CheckBeforeWrite(bool inPlace) {
  documents::WarnAmountsOutsideVatBuckets();
  if (core::Customisation().EInvoiceXmlCheckTotalOnSave475 && inPlace && documents::DocHeader().FatturaPaOk &&
      documents::IsEInvoiceDocumentKind())
    CheckXmlTotalAgainstDocument();
  documents::CheckZeroVatLines();
}

// Additional-data answers whose question is not defined, as the header editor shows them.
void WarnUndefinedAdditionalFields() {
  CheckAdditionalDataDefined(FillAdditionalRows(), AdditionalGroupShown(documents::DocHeader().FatturaPaOk,
                                                                        HeaderEditor().ShowAdditionalTicked));
}

bool TracksCommittedQuantities() {
  return HeaderEditor().UpdateCommittedQuantities && documents::IsCommittedQuantityOrder();
}

void LogSaveAs(int mode) {
  if (mode == kSaveAsNew)
    documents::LogDocumentEvent(QStringLiteral("Salva come Nuovo doc."));
  else if (mode == kSaveAsOtherKind)
    documents::LogDocumentEvent(QStringLiteral("Esporta doc."));
  else
    documents::LogDocumentEvent(QStringLiteral("Salva su altro bollettario (Tp=") + QString::number(mode) +
                                QLatin1Char(')'));
}

// A copy made on the other side (sales into purchases or back) cannot keep its party: it gets
// the placeholder party and a reminder in its first name line.
void MarkPartyToReplace(bool wasSales) {
  if (documents::IsClientDocument() == wasSales) return;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.NOMECLIFATT = kPartyToReplace;
  documents::Doc().CurrentDocKey.REC.NOMECLIFATT = kPartyToReplace;
  h.DestFattNom1 = QStringLiteral("N.B. >>> sostituire >>> ") + h.DestFattNom1;
  // The party's word as the shop names it ("Cliente", "Fornitore" unless renamed).
  const storage::PArchivio parties = wasSales ? storage::ClientsArchive() : storage::SuppliersArchive();
  const QString word = parties != nullptr ? storage::GetElementNameSingular(parties)
                       : wasSales         ? QStringLiteral("Cliente")
                                          : QStringLiteral("Fornitore");
  core::ShowMessageText(QStringLiteral("Ricordarsi di sostituire il ") + word +
                        QStringLiteral(" nel documento creato"));
}

// The party's personal price list follows the saved prices, unless the kind updates it only
// when printing.
void UpdatePersonalPriceList() {
  const documents::DocumentParameters& p = documents::DocParams();
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  if (p.DocUpdatePriceListsOnPrint || p.DocUpdateCustomPriceLists == 0) return;
  if (!documents::IsClientDocument() || h.NOMECLIFATT <= 0 || h.NOMECLIFATT == kPartyToReplace || h.NotaCreditoOk)
    return;
  masters::UpdateCustomerPriceListFrom(h.NOMECLIFATT, documents::DocParams().DocUpdateCustomPriceLists,
                                       documents::Doc().CurrentDocLines, h.DGG, h.DMM, h.DAA);
}

// The print-and-post window on the document just saved: a window opened on the last document of
// the book would print or send another one.
void ShowPrintDialogOnSaved(core::PrintPurpose purpose) {
  documents::OpenPrintDialogOn(documents::CurrentDocumentRef(), purpose, core::PrintAction::Show);
}

void RunAfterSaveAction(SaveCall call) {
  if (call.step >= 30 && call.step < 40) {
    // The print-and-post window to print (purpose 1) or to send by PEC (purpose 4).
    ShowPrintDialogOnSaved(core::PrintPurpose::Print);
  } else if (call.step >= 40) {
    if (!call.sendViaPec)
      core::calls::RunEInvoiceSendWizard({.step = 1});
    else if (documents::DocParams().DocPostOnPec)
      ShowPrintDialogOnSaved(core::PrintPurpose::Pec);
    else
      SendEInvoiceToExchange();
  }
}

}  // namespace

void InstallGridToDocument(GridToDocument rebuild) { GridRebuild() = std::move(rebuild); }

void PrepareDocumentForSave(bool linesShown) {
  // The grid is taken once after the line editor showed it, as the grid itself does: the cycle
  // drops its flag after this.
  const bool gridHoldsDocument = linesShown && GridRebuild();
  if (gridHoldsDocument && documents::DocParams().DocSumEqualArticlesInColumn1)
    TotalQuantitiesByCode(EditorLines(), false);
  ResetDatesToDocumentDate();
  if (gridHoldsDocument) {
    DistributeCommercialCost();
    GridRebuild()();
  }
  const documents::DocumentParameters& p = documents::DocParams();
  // " Nel salvataggio del documento eliminare le righe ... ": each rule drops its lines silently.
  using documents::EmptyLineRule;
  const std::pair<bool, EmptyLineRule> rules[] = {{p.DocDropLinesCodeZeroQty, EmptyLineRule::CodedZeroQuantity},
                                                  {p.DocDropLinesNoCodeZeroQty, EmptyLineRule::UncodedZeroQuantity},
                                                  {p.DocDropEmptyLines, EmptyLineRule::Blank}};
  for (const auto& [on, rule] : rules)
    if (on) documents::DeleteEmptyLines(rule, false);
  documents::CheckLineVatValuesInTable();
}

void RefreshDeadlinesAfterEdit(bool forCopy) {
  if (!HeaderEditor().DocumentEditable && !forCopy) return;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  GridTotalsState& totals = GridTotals();
  totals.GridDocumentTotal = h.TOT_FATTURA;
  totals.GridVat = h.TOT_IMPOSTA;
  if (!ComputeInstalments(true, false)) return;
  // Terms that give no instalment (or no terms service yet) leave the stored deadlines alone.
  const QString text = SaveDeadlineTable(DeadlineGrid());
  if (!text.isEmpty()) h.sScadDoc = text;
}

SaveOutcome SaveEditedDocument(const documents::RecParamDocAus& readContext, const SaveRequest& request,
                               SaveCall call) {
  SaveOutcome outcome;
  HeaderEditorState& e = HeaderEditor();
  documents::RecParamDocAus before;
  documents::SaveDocumentContextFull(before);
  const bool wasSales = documents::IsClientDocument();
  const SaveModeCode mode = request.mode;
  // A copy under another number, book or kind.
  const SaveAsChoice choice = mode != kSavePlain ? ChooseSaveAsTarget(mode, readContext) : SaveAsChoice::InPlace;
  if (choice == SaveAsChoice::Refused) {  // nothing written: the document as it stood before the save
    documents::RestoreDocumentContextFull(before);
    return {};
  }
  const bool saveAs = choice == SaveAsChoice::Target;

  StoredLines stored;
  bool committedKnown = true;  // an unreadable stored order moves no committed quantity at all
  if (!saveAs && request.notTransferred && e.DocumentEditable && TracksCommittedQuantities() && !request.isNew)
    committedKnown = stored.read();
  if (saveAs) {
    LogSaveAs(mode);
    if (documents::DocHeader().FatturaPaOk && documents::Doc().CurrentDocKind == 1)
      documents::ResetEInvoiceDataOfDocument(false);
  }
  {
    // The grid holds the document under the number it was read with: it is taken from there.
    documents::RecParamDocAus target;
    documents::SaveDocumentContext(target);
    documents::RestoreDocumentContext(readContext);
    PrepareDocumentForSave(request.linesShown);
    documents::RestoreDocumentContext(target);
  }
  if (saveAs && mode == kSaveAsGroupedDuplicate) documents::MergeEqualLinesAsSet();
  if (saveAs && mode == kSaveAsOtherKind) MarkPartyToReplace(wasSales);
  if (saveAs) ApplySaveAsTarget(mode, outcome.reopen);
  if (e.DocumentEditable || saveAs) {
    documents::RecalculateDocumentTotals();
    RefreshDeadlinesAfterEdit(saveAs);
  }
  // Instalments typed (or blocked) that no longer add up to the amount to pay would post less (or
  // more) than the document is due: the user may go back to them, nothing written. A posting that
  // closed the editor asked before it wrote the books: the books stand, so the save asks nothing.
  if (!saveAs && !request.afterPosting &&
      GoBackToCorrectInstalments(documents::CurrentDocumentRef(), documents::DocHeader().sScadDoc,
                                 documents::DocHeader().TOT_FATTURA)) {
    documents::RestoreDocumentContextFull(before);
    LineEditorSetup().DeadlinesPageNext = true;
    return {.backToDeadlines = true};
  }
  // The personal price list takes the document's prices before the document is written.
  UpdatePersonalPriceList();
  LineLinks links;
  if (saveAs) {
    links.take();
    documents::ResetLineRecordLinks(documents::BomDuplicateInDocuments());
    documents::ResetEInvoiceDataOfDocument(false);
  }
  documents::DuplicateMarkedLineBoms();
  if (!saveAs) documents::RestoreDocumentContext(readContext);
  const bool inPlace = !request.isNew && !saveAs;
  if (inPlace) documents::DocHeader().NumUtenteMod5 = quint8(core::GetCurrentUserNumber());
  CheckBeforeWrite(inPlace);

  // A document saved again with the lines it was read with (a transfer's recompute, a change of
  // the header alone) has only its header and key written: its lines stand as they would be rewritten.
  if (!(inPlace ? documents::SaveCurrentDocumentChanges() : documents::SaveCurrentDocument(request.isNew))) {
    // Nothing passes as saved: the document is back under its own number, with its lines.
    documents::RestoreDocumentContextFull(before);
    links.restore();
    if (saveAs) documents::LoadCurrentDocumentParameters();
    return {};
  }
  outcome.saved = true;
  documents::WriteOffLineFileOf(documents::CurrentDocumentValue(),
                                request.isNew || request.exportForOnline);  // off-line installations only
  if (!saveAs) WarnUndefinedAdditionalFields();
  documents::LogDocumentEvent(request.isNew ? QStringLiteral("Ins.") : QStringLiteral("Mod."));
  e.DocumentModified = false;
  documents::UpdateLastDocumentNumber();

  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  if (stored.isRead()) {
    stored.removeFromArticles();
    documents::LogDocumentEvent(QStringLiteral("Decrementa Impegnato"));
  }
  if (committedKnown && !h.TrasfIncass && h.ScaricatoMag == 0 && TracksCommittedQuantities() &&
      (saveAs || e.DocumentEditable)) {
    documents::AddOrderQuantitiesToArticles();
    documents::LogDocumentEvent(QStringLiteral("Incrementa Impegnato"));
  }
  RunAfterSaveAction(call);
  return outcome;
}

}  // namespace entry
