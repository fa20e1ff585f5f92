// The editing cycle: number, party, the two editors in turn, the save.
#include "entry/document_editing_cycle.h"

#include <utility>

#include "core/access_rights.h"
#include "core/messages.h"
#include "core/packed_date.h"
#include "core/users.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_files.h"
#include "documents/document_index_search.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_number_lock.h"
#include "documents/document_parameters.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "documents/document_texts.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "entry/courtesy_pdf_hook.h"
#include "entry/deadline_hooks.h"
#include "entry/document_dates.h"
#include "entry/document_number_dialog.h"
#include "entry/document_recipient.h"
#include "entry/document_save.h"
#include "entry/editor_einvoice_hooks.h"
#include "entry/header_editor.h"
#include "entry/line_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_header_data.h"
#include "entry/line_editor_setup.h"
#include "entry/new_document_header.h"
#include "entry/posting_frame_store.h"
#include "entry/unsaved_posting.h"
#include "masters/customer_price_list.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"

namespace entry {

EditingCycleState& EditingCycle() { return core::StateOf<EditingCycleState>(); }

namespace {

// Puts back the kind, year, series and number the cycle started with, on every way out.
class DocumentContextGuard {
 public:
  DocumentContextGuard() { documents::SaveDocumentContext(saved_); }
  ~DocumentContextGuard() { restore(); }
  DocumentContextGuard(const DocumentContextGuard&) = delete;
  DocumentContextGuard& operator=(const DocumentContextGuard&) = delete;
  void restore() const { documents::RestoreDocumentContext(saved_); }

 private:
  documents::RecParamDocAus saved_;
};

// What the screens asked of the cycle besides their close codes; a save mode or the off-line file
// asked once holds for the rest of the cycle.
struct CycleAsks {
  SaveModeCode saveMode = kSavePlain;
  bool exportForOnline = false;
  int nextStep = 0;  // the screen to resume after a save; 0 ends the cycle
  // The editor posted the document: until a save writes it, its books stand as the posting left them.
  bool posted = false;

  void take(const LineEditorClose& closed) {
    if (closed.saveMode != kSavePlain) saveMode = closed.saveMode;
    exportForOnline = exportForOnline || closed.exportForOnline;
    if (closed.nextStep > 0) nextStep = closed.nextStep;
    posted = posted || closed.posted;
  }
};

int FirstStep(int firstStep, bool modify) {
  // A caller that names no screen (a summary's or a statement's "Visualizza") opens the lines.
  if (firstStep < kStepHeader) firstStep = kStepLines;
  if (firstStep >= kStepEInvoice) return firstStep;
  const documents::DocumentParameters& p = documents::DocParams();
  const bool headerFirst = modify ? (p.DocShowHeaderFirstOnEdit || documents::DocHeader().NOMECLIFATT == 9999993)
                                  : p.DocShowHeaderFirstOnInsert;
  return headerFirst ? kStepHeader : firstStep;
}

inline constexpr int kEInvoiceClosed = -10;

bool PartySelected() { return documents::DocHeader().NOMECLIFATT > 0 && documents::DocHeader().NOMECLIFATT != 9999993; }

// The party's CONAI exemption follows the lines just typed.
void RecomputeConaiExemption() {
  if (!HeaderEditor().DocumentEditable || !PartySelected() || !documents::IsClientDocument()) return;
  storage::PArchivio clients = storage::ClientsArchive();
  if (!clients) return;
  if (storage::PuntElem client = storage::FindElementByCode(clients->PE, documents::DocHeader().NOMECLIFATT))
    documents::ComputeConaiExemptionPercent(clients, client);
}

// The electronic-invoice form, with the document made ready as for a save.
void ShowEInvoiceStep(int& step, SaveCall& call, CycleAsks& asks) {
  EditingCycleState& c = EditingCycle();
  PrepareDocumentForSave(c.LinesShown);
  c.LinesShown = false;
  documents::RecalculateDocumentTotals();
  RefreshDeadlinesAfterEdit();
  const int before = step;
  const EditorEInvoiceOutcome asked = RunEditorEInvoiceStep(step, std::exchange(c.CourtesyPdfName, QString()));
  // Closed without a command (or no form to show): as its close box, leave.
  if (step == before) step += kEInvoiceClosed;
  c.SaveWithoutAsking = c.SaveWithoutAsking || asked.saveWithoutAsking;
  call.sendViaPec = asked.sendViaPec;
  if (asked.nextStep > 0) asks.nextStep = asked.nextStep;
}

// Shows screens until the step leaves the range of the screens; the screen shown last.
int AlternateScreens(int& step, SaveCall& call, CycleAsks& asks) {
  EditingCycleState& c = EditingCycle();
  HeaderEditorState& e = HeaderEditor();
  int shown = step;
  do {
    const documents::Rec_TestFatt2v& h = documents::DocHeader();
    UpdateDocumentEditable(h.ScaricatoMag != 0, h.TrasfIncass);
    if (step == kStepOtherEditor) step = c.PreviousStep == kStepHeader ? kStepLines : kStepHeader;
    shown = step;
    switch (step) {
      case kStepHeader: {
        const int dateBefore = core::PackDate(h.DGG, h.DMM, h.DAA);
        ShowHeaderEditor(step);
        NoteDocumentDateChange(dateBefore, core::PackDate(h.DGG, h.DMM, h.DAA));
        if (e.SaveAndContinue) asks.nextStep = kStepHeader;
        break;
      }
      case kStepLines:
        asks.take(ShowLineEditor(step));
        RecomputeConaiExemption();
        break;
      case kStepEInvoice: ShowEInvoiceStep(step, call, asks); break;
      case kStepSave:
        documents::RecalculateDocumentTotals();
        RefreshDeadlinesAfterEdit();
        break;
      default: break;
    }
    documents::Doc().CurrentDocKind = call.kind;
    c.PreviousStep = step;
  } while (step >= kStepHeader && step <= kStepEInvoice);
  return shown;
}

bool WantsSave(int step) {
  if (step >= kStepSave) return true;
  const HeaderEditorState& e = HeaderEditor();
  return e.DocumentModified && e.DocumentEditable &&
         (EditingCycle().SaveWithoutAsking || core::AskTranslatedYesNo(QStringLiteral("Vuoi salvare le modifiche")));
}

// Opening a document: the kind's module, as a change when editing or when documents may not
// be inserted for parties locked against changes.
bool KindAccessAllowed(int kind, bool change) {
  return core::CheckModuleAccess(documents::GetDocumentAccessModule(kind), change, true);
}

// The document read, or a new one started with its party (and, in a repeated insertion, the
// date of the one saved before); then the access to this very document.
bool OpenDocument(int kind, int partyCode, const DocumentEditorOptions& options) {
  EditingCycleState& c = EditingCycle();
  if (options.modify) {
    if (!documents::ReadCurrentDocument()) return false;
    OpenDocumentInstalmentCalculation(true);
    documents::EnableWithholdingIfNeeded();
    HeaderEditor().DocumentModified = false;
  } else {
    OpenDocumentInstalmentCalculation(false);  // before the party brings its terms
    if (!StartNewDocument(partyCode)) return false;
    c.IsNewDocument = true;
    if (!options.numberKnown && options.repeatInsertion && NumberDialog().RepeatedInsertMode &&
        c.LastInsertedDate > 0) {
      documents::Rec_TestFatt2v& h = documents::DocHeader();
      core::UnpackDateWords(c.LastInsertedDate, h.DGG, h.DMM, h.DAA);
    }
  }
  const bool keyHasParty = documents::Doc().CurrentDocKey.REC.NOMECLIFATT >= 0 && !c.IsNewDocument;
  if (!KindAccessAllowed(kind, keyHasParty) || !documents::CheckDocumentAccessWithMessage()) return false;
  if (documents::IsClientDocument() && PartySelected() && documents::DocParams().DocCustomPriceListMode != 0)
    masters::LoadCustomerPriceList(documents::DocHeader().NOMECLIFATT, false);
  return true;
}

// Whether a document is on file under the current kind, year, series and number.
bool SavedDocumentUnderNumber() {
  if (documents::Doc().CurrentDocNumber < 1) return false;
  documents::ReadCurrentDocumentHeader();
  return documents::IsLiveState(documents::Doc().CurrentDocKey.STATO1);
}

// A counter sale becomes a new document: a saved one chosen for it is said so, and the sale stays.
bool RefuseSavedDocumentForSale() {
  core::ShowError(QStringLiteral("Il documento N.%1 esiste già: la vendita può diventare solo un nuovo documento")
                      .arg(documents::Doc().CurrentDocNumber));
  return false;
}

// Lines from elsewhere into the document just opened: the lines clipboard file (a counter sale
// issued as a document), or the lines of the party's previous document when its choice asked
// for them ("Duplica il precedente doc."). The request is taken once.
void TakeLinesFromElsewhere(bool fromClipboard) {
  const bool previousAsked = std::exchange(HeaderEditor().DuplicatePrevious, false);
  const bool taken = fromClipboard ? documents::LoadLinesFromFile(documents::GetLinesClipboardFileName())
                                   : previousAsked && documents::LoadPreviousDocumentLinesOfParty();
  if (taken && documents::CountDocumentLines() > 0) MarkHeaderModified();
}

}  // namespace

QString NumberDialogHelpPage(int kind, bool modify) {
  // Kinds 1 to 6, any other as the suppliers' orders.
  static const char* const kPages[7][2] = {{"vendite\\ins_fatture.html", "vendite\\modifica_fatture.html"},
                                           {"vendite\\ins_ddt.html", "vendite\\modifica_ddt.html"},
                                           {"vendite\\ins_ordine.html", "vendite\\modifica_ordine.html"},
                                           {"vendite\\ins_preventivi.html", "vendite\\modifica_preventivi.html"},
                                           {"acquisti\\ins_fat_ac.html", "acquisti\\modifica_fat_ac.html"},
                                           {"acquisti\\ins_ddt_ac.html", "acquisti\\modifica_ddt_ac.html"},
                                           {"acquisti\\ins_ordine_forn.html", "acquisti\\modifica_ordine_forn.html"}};
  const int row = kind >= 1 && kind <= 6 ? kind - 1 : 6;
  return QString::fromLatin1(kPages[row][modify ? 1 : 0]);
}

LineEditorClose ShowLineEditor(int& step) {
  // The pickers show the dates as they follow a document date just changed on the header.
  ResetDatesToDocumentDate();
  EditingCycle().LinesShown = true;
  // A document already on file may be saved as a new one, in another book or as another kind;
  // one being inserted has nothing yet to copy.
  LineEditorSetup().EditorAllowsSaveElsewhere = !EditingCycle().IsNewDocument;
  const LineEditorClose closed = OpenLineEditor();
  step += closed.code;
  return closed;
}

bool RunEditingCycle(int kind, int firstStep, int partyCode, const DocumentEditorOptions& options) {
  EditingCycleState& c = EditingCycle();
  DocumentContextGuard entryContext;
  c.SaveWithoutAsking = false;
  c.LinesShown = false;
  c.CourtesyPdfName.clear();
  ForgetDocumentDateChange();
  c.IsNewDocument = false;
  HeaderEditor().DocumentModified = false;
  HeaderEditor().PartyNoteApplies = false;
  HeaderEditor().DuplicatePrevious = false;
  HeaderEditor().ProtectedNoticeShown = false;
  documents::Doc().CurrentDocKind = kind;
  if (!KindAccessAllowed(kind, options.modify || !core::Users().AllowDocumentsForBlockedClients)) return false;
  documents::LoadCurrentDocumentParameters();
  documents::LoadWeightFormatCode();  // the weights the totals show, in the articles' own format
  // The editor's captions follow the archives' element names; the deadline codes and the three
  // master archives must be there before the document is opened.
  SetArchiveCaptions();
  LoadDeadlineCodeNames();
  if (!storage::EnsureArchivesLoaded(4)) return false;
  if (!options.numberKnown && !ShowDocumentNumberDialog({.reviewMode = options.modify,
                                                         .keepNumber = options.keepSeries,
                                                         .allowRepeat = options.repeatInsertion,
                                                         .expectedParty = partyCode,
                                                         .helpPage = NumberDialogHelpPage(kind, options.modify)}))
    return false;
  ComputeEditorColumns();
  HeaderEditor().UnlockTicked = false;
  ResetEInvoiceSendCounter();
  // A number of a saved document chosen on the road of a new one ("cambia N.", the window then
  // says "Modifica") opens that document to be changed, with the checks of a change: a new
  // document is never started, and so never written, over a saved one. A new number the window
  // proposed that another station saved meanwhile is the number lock's to move on from.
  DocumentEditorOptions opening = options;
  opening.modify = options.modify || (NumberDialog().ConfirmedSavedDocument && SavedDocumentUnderNumber());
  NumberDialog().ConfirmedSavedDocument = false;
  documents::DocumentNumberLock lock(!opening.modify);
  if (!lock.obtained()) return false;
  if (options.linesFromClipboard && opening.modify) return RefuseSavedDocumentForSale();
  if (!OpenDocument(kind, partyCode, opening)) return false;
  ShowPartyNoteIfAsked(RecipientArchive());
  TakeLinesFromElsewhere(options.linesFromClipboard && !opening.modify);
  ExpandHeaderAnswerKeys();
  // "Aggiorna Impegnato" starts ticked for an order that manages its committed quantities, shown
  // or not: a save straight from the lines moves them too, whatever an earlier document left.
  HeaderEditor().UpdateCommittedQuantities = documents::IsCommittedQuantityOrder();
  documents::RecParamDocAus readContext;
  documents::SaveDocumentContext(readContext);
  const documents::Rec_TestFatt2v& read = documents::DocHeader();
  c.NotTransferred = !read.TrasfIncass && read.ScaricatoMag == 0;

  bool saved = false;
  CycleAsks asks;
  int step = FirstStep(firstStep, opening.modify);
  c.PreviousStep = step;
  for (;;) {
    if (asks.nextStep > 0) step = std::exchange(asks.nextStep, 0);
    SaveCall call{.kind = kind};
    const int shown = AlternateScreens(step, call, asks);
    c.EditStep = step;
    call.step = step;
    bool wantsSave = WantsSave(step);
    // Leaving a document whose posting no save wrote: saved again, or its posting taken back, so
    // that the books never hold a posting of a document that does not say it was posted.
    if (!wantsSave && asks.posted) {
      const UnsavedPostingChoice choice = ResolveUnsavedPosting();
      if (choice == UnsavedPostingChoice::BackToEditor) {
        asks.nextStep = shown;
        continue;
      }
      if (choice == UnsavedPostingChoice::TakenBack) asks.posted = false;
      wantsSave = choice == UnsavedPostingChoice::SaveAgain;
    }
    if (wantsSave) {
      StorePostingFrameData();
      const SaveOutcome outcome = SaveEditedDocument(readContext,
                                                     {.mode = asks.saveMode,
                                                      .isNew = c.IsNewDocument,
                                                      .notTransferred = c.NotTransferred,
                                                      .linesShown = c.LinesShown,
                                                      .exportForOnline = asks.exportForOnline,
                                                      .afterPosting = asks.posted},
                                                     call);
      c.LinesShown = false;  // the save took the grid
      if (!outcome.saved) {
        if (asks.posted) TellUnsavedPosting();
        // Nothing passes as saved: the user is back on the screen with the data kept (on the
        // instalments' page when they are to be corrected).
        c.ReopenContext.NumDoc = 0;
        asks.nextStep = outcome.backToDeadlines ? kStepLines : shown;
        continue;
      }
      // A copy just written stays the one to open, through later saves of the same cycle.
      if (outcome.reopen.NumDoc > 0) c.ReopenContext = outcome.reopen;
      saved = true;
      asks.posted = false;
    }
    if (asks.nextStep <= 0) break;
    c.IsNewDocument = false;
    HeaderEditor().DocumentModified = false;
    // "Crea e allega PDF": the courtesy copy of the document just saved is made at once, for the
    // form to attach as it comes back.
    if (asks.nextStep == kStepEInvoice) c.CourtesyPdfName = MakeCourtesyPdf(documents::CurrentDocumentRef());
  }
  KeepPostingFrameView(std::nullopt);  // the frame was this document's
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  c.LastInsertedDate = !options.numberKnown && options.repeatInsertion && NumberDialog().RepeatedInsertMode
                           ? core::PackDate(h.DGG, h.DMM, h.DAA)
                           : -1;
  return saved;
}

bool RunDocumentEditor(int kind, int firstStep, int partyCode, const DocumentEditorOptions& options) {
  NumberDialogState& n = NumberDialog();
  EditingCycleState& c = EditingCycle();
  n.RepeatedInsertMode = false;
  n.RepeatedSameParty = false;
  n.RepeatedPartyCode = 0;
  DocumentContextGuard entryContext;
  int runKind = kind;
  DocumentEditorOptions run = options;
  bool anySaved = false;
  // The lines clipboard fills the first document only, never a further one of the run.
  const DocumentEditorOptions further = [&] {
    DocumentEditorOptions o = options;
    o.linesFromClipboard = false;
    return o;
  }();
  for (;;) {
    c.ReopenContext.NumDoc = 0;
    const bool saved = RunEditingCycle(runKind, firstStep, partyCode, run);
    anySaved = anySaved || saved;
    // A copy just written by a save-as opens at once.
    const bool reopen = saved && c.ReopenContext.NumDoc > 0;
    if (reopen) {
      documents::RestoreDocumentContext(c.ReopenContext);
      runKind = c.ReopenContext.Tp12345;
      run.modify = true;
      run.numberKnown = true;
      run.linesFromClipboard = false;
    } else {
      entryContext.restore();
      runKind = kind;
      run = further;
    }
    if (!saved || !(reopen || (options.repeatInsertion && n.RepeatedInsertMode))) break;
  }
  c.ReopenContext.NumDoc = 0;
  c.LastInsertedDate = -1;
  n.RepeatedInsertMode = false;
  n.RepeatedSameParty = false;
  n.RepeatedPartyCode = 0;
  return anySaved;
}

}  // namespace entry
