// The document number dialog: proposing the number, showing the chosen document, the gap
// questions and what closing sets.
#include "entry/document_number_dialog.h"

#include "core/date_text.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "documents/document_system_links.h"
#include "documents/document_texts.h"
#include "documents/documents_services.h"
#include "documents/working_year.h"

namespace entry {

namespace {

// Drives the choice of a document's number, year and series through a view that an installed
// window displays and edits. Opening fills the view from the session; after each user action the
// window calls a method, which copies the view into the session, reads the document under that
// number and recomputes captions, visibility and whether OK is enabled. The session's number, year
// and series therefore change while the window is still open. Closing must go through finish(),
// which settles the final values and remembers a run of repeated insertions for the next opening.
DocumentNumberWindow* g_numberWindow = nullptr;

// A jump of exactly 100 passes silently: with 50 proposed, 150 is accepted and 151 brings the
// question.
constexpr int kGapAllowed = 100;
constexpr int kLargestNumber = 999999;

}  // namespace

NumberDialogState& NumberDialog() { return core::StateOf<NumberDialogState>(); }

void InstallDocumentNumberWindow(DocumentNumberWindow* window) { g_numberWindow = window; }

DocumentNumberDialog::DocumentNumberDialog(NumberDialogOptions options) : options_(std::move(options)) {
  using namespace documents;
  NumberDialogState& s = NumberDialog();
  // Cleared at each opening so that a quick entry asked for last time is not taken as asked for
  // again.
  s.QuickPartyRequested = false;
  if (!options_.keepNumber) GetNextDocumentNumber();
  view.changeNumberVisible = !options_.reviewMode;
  for (int i = 0; i <= GetLastSeriesIndex(); ++i) view.seriesItems << GetSeriesName(i);
  view.number = ComputeLastUsedNumber(Doc().CurrentDocNumber, options_.reviewMode);
  proposed_ = view.number;
  view.year = Doc().CurrentDocYear;
  view.seriesVisible = !IsSingleSeries();
  int series = options_.keepNumber ? GetCurrentSeriesIndex() : GetDefaultSeriesIndex();
  // The e-invoice default counts from 1, with 0 for none, so a value of 2 selects index 1. An
  // index outside the list falls back to the first series below.
  if (s.OpenedForEInvoice && EInvoiceDefaultSeries() > 0 && Doc().CurrentDocKind == kSalesInvoice)
    series = EInvoiceDefaultSeries() - 1;
  view.seriesIndex = series >= 0 && series < view.seriesItems.size() ? series : 0;
  view.caption = QStringLiteral("Seleziona Anno e N. progressivo: ") + GetDocumentKindName(documents::kKindNameOnly);
  view.samePartyCaption = QStringLiteral("Utilizzando sempre lo stesso ") +
                          (IsSupplierDocument() ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"));
  // The series chosen above may differ from the one the number was computed for, so the number is
  // worked out again, unless the caller wants it kept.
  if (!options_.keepNumber)
    seriesOrYearChanged();
  else
    refresh();
  // repeatVisible is set by the refresh just done, so this test has to follow it. A remembered
  // series or year of -1 means none.
  if (options_.allowRepeat && view.repeatVisible && s.RepeatedInsertMode) {
    view.repeat = true;
    if (s.RepeatedSeriesIndex >= 0 && s.RepeatedSeriesIndex < view.seriesItems.size())
      view.seriesIndex = s.RepeatedSeriesIndex;
    if (s.RepeatedYear >= 0) view.year = s.RepeatedYear;
    view.sameParty = s.RepeatedSameParty;
    refresh();
  }
}

void DocumentNumberDialog::recomputeNumber() {
  documents::GetNextDocumentNumber();
  view.number = documents::ComputeLastUsedNumber(documents::Doc().CurrentDocNumber, options_.reviewMode);
  // proposed_ moves together with the displayed number. The gap question and the closing checks
  // compare the two to tell whether the user chose another number.
  proposed_ = view.number;
}

void DocumentNumberDialog::seriesOrYearChanged() {
  // The new year and series must reach the session first, because the parameters and the next
  // number are then worked out from it.
  store(false);
  if (!options_.reviewMode) documents::LoadCurrentDocumentParameters();
  recomputeNumber();
  refresh();
}

// Copies the view into the session. Answering no to a question puts the proposed number back. The
// gap question depends on withChecks, the one on very large numbers does not.
void DocumentNumberDialog::store(bool withChecks) {
  if (withChecks && view.number > proposed_ + kGapAllowed &&
      !core::AskYesNo(QStringLiteral("Attenzione! Nel numero progressivo esiste un salto di ") +
                      QString::number(view.number - proposed_) + QStringLiteral(". Continuo")))
    view.number = proposed_;
  if (view.number > kLargestNumber &&
      !core::AskYesNo(QStringLiteral("Attenzione! Numero progressivo troppo grande. Continuo")))
    view.number = proposed_;
  documents::Doc().CurrentDocNumber = view.number;
  documents::Doc().CurrentDocYear = view.year;
  documents::SetCurrentSeriesIndex(view.seriesIndex);
}

void DocumentNumberDialog::refresh() {
  using namespace documents;
  // The header read below works on the session's current number, so the view is stored before it.
  // The results are then reset, so a free number does not keep the party of the one shown before.
  store(false);
  DocumentState& d = Doc();
  found_ = false;
  partyHidden_ = false;
  foundParty_ = 0;
  view.partyName.clear();
  view.documentName.clear();
  view.dateLabel.clear();
  view.dateLabelIsPrevious = false;
  view.cancelUpdatesEnabled = false;
  if (d.CurrentDocNumber > 0) {
    ReadCurrentDocumentHeader();
    // A record whose state is not live counts as not found, and the number is offered for
    // insertion.
    found_ = IsLiveState(d.CurrentDocKey.STATO1);
    if (found_) {
      const Rec_TestFatt2v& h = DocHeader();
      view.partyName = GetDocumentPartyName();
      view.documentName = h.NomeDoc;
      view.dateLabel =
          QStringLiteral("Doc. del ") + core::DateText(h.DGG, h.DMM, h.DAA) + QStringLiteral(" intestato a:");
      foundParty_ = h.NOMECLIFATT;
      view.cancelUpdatesEnabled = h.ScaricatoMag != 0;
      // A document with this field filled may be restricted: when access is denied, the party is
      // masked and OK is disabled in review mode.
      if (!h.DestFattNom1.trimmed().isEmpty() && !CheckDocumentAccessSilently()) {
        partyHidden_ = true;
        view.partyName = QStringLiteral(">>> ??? <<<");
        view.cancelUpdatesEnabled = false;
      }
    }
  }
  view.dateLabelVisible = !view.partyName.isEmpty();
  view.repeatVisible = !found_ && options_.allowRepeat;
  view.numberEnabled = view.changeNumber || options_.reviewMode;
  view.updateCounterVisible = view.changeNumber;
  view.samePartyVisible = view.repeatVisible && view.repeat;
  view.cancelUpdatesVisible = found_ && IsCurrentDocumentKindIn({1, 2, 5, 6});
  view.postedWarningVisible = view.cancelUpdatesVisible && view.cancelUpdatesEnabled;
  view.quickVisible = !view.cancelUpdatesVisible && !options_.reviewMode && DocParams().DocQuickSearchKey &&
                      !DocParams().DocQuickSearchCode.trimmed().isEmpty();
  if (found_) {
    // A posted document is offered for viewing and one not yet posted for editing.
    view.okCaption = view.postedWarningVisible ? QStringLiteral("Visualizza") : QStringLiteral("Modifica");
    view.okHint = view.okCaption + QStringLiteral(" il documento");
    view.showAnywayCaption = view.okCaption + QStringLiteral(" comunque");
  } else {
    view.okCaption = QStringLiteral("Inserisci");
    view.okHint = QStringLiteral("Consente l'inserimento di un nuovo documento");
    if (!options_.reviewMode && d.CurrentDocNumber > 1) {
      // The document before, read as a value for its date only: none there (or unreadable) shows
      // no date, and the session keeps the chosen number.
      const DocumentReadResult previous =
          ReadDocument({d.CurrentDocKind, d.CurrentDocYear, GetCurrentSeriesIndex(), d.CurrentDocNumber - 1});
      if (previous && IsLiveState(previous.document->key.STATO1)) {
        const Rec_TestFatt2v& h = previous.document->head();
        view.dateLabel = QStringLiteral("Data doc. precedente :   ") + core::DateText(h.DGG, h.DMM, h.DAA);
        view.dateLabelVisible = true;
        view.dateLabelIsPrevious = true;
      }
    }
  }
  view.showAnywayVisible = false;
  if (options_.reviewMode) {
    if (options_.expectedParty >= 1) {
      view.showAnywayVisible = found_ && foundParty_ != options_.expectedParty;
      // A document of another party can be opened only after "comunque" is ticked, and a masked
      // one not even then.
      view.okEnabled = found_ && !partyHidden_ && (foundParty_ == options_.expectedParty || view.showAnyway);
    } else {
      view.okEnabled = found_ && !partyHidden_;
    }
  } else {
    view.okEnabled = view.number >= 1 && view.year > 0;
  }
}

void DocumentNumberDialog::quickClicked() {
  accepted_ = true;
  NumberDialog().QuickPartyRequested = true;
}

void DocumentNumberDialog::updateCounterClicked() {
  store(true);
  // For an insertion the counter is written as one less than the shown number, so that number is
  // still to be used: 25 on screen writes 24, and the session then returns to 25.
  if (!options_.reviewMode) documents::Doc().CurrentDocNumber -= 1;
  documents::WriteLastDocumentNumber();
  documents::Doc().CurrentDocNumber = view.number;
}

void DocumentNumberDialog::defaultClicked() {
  documents::SlotDefaultSeries(documents::GetDocumentTypeSlot()) = view.seriesIndex;
}

void DocumentNumberDialog::cancelUpdatesClicked() {
  store(false);
  const int kind = documents::Doc().CurrentDocKind;
  // Kinds 1 and 5 are cancelled as invoices, the others as transport documents. The refresh
  // afterwards rereads the header to show the new posting state.
  if (documents::IsDocumentKindIn(kind, {1, 5}))
    documents::ShowDeleteInvoice(kind, true, true, view.seriesIndex, view.year, view.number);
  else
    documents::ShowDeleteTransportDocument(kind, true, true, view.seriesIndex, view.year, view.number);
  refresh();
}

void DocumentNumberDialog::helpClicked() const { core::ShowHelpPage(options_.helpPage); }

bool DocumentNumberDialog::finish() {
  NumberDialogState& s = NumberDialog();
  // A new document confirmed after the midnight that began a new year, in the year the window
  // opened in: it is of the new year, under that year's next number, not the old year's. Only the
  // number the window proposed moves so: a number the user chose, or a document found under it,
  // stays the one asked for.
  const int workingYear = documents::WorkingYearGlobals().WorkingYear;
  const bool proposedNewDocument = !options_.reviewMode && !found_ && view.number == proposed_;
  // FollowWorkingYear() stands last because it can move the working year, so it must run only when
  // the other conditions hold.
  if (accepted_ && proposedNewDocument && view.year == workingYear && documents::FollowWorkingYear()) {
    view.year = documents::Doc().CurrentDocYear;
    seriesOrYearChanged();
  }
  // A saved document opens on the road of a new one only when the user chose its number: a
  // proposed number another station saved meanwhile is the number lock's to move on from.
  s.ConfirmedSavedDocument = accepted_ && !options_.reviewMode && found_ && view.number != proposed_;
  if (accepted_) {
    // The checks may put the number back to the proposed one, so parameters and gap check below
    // use the session's value.
    store(true);
    if (options_.allowRepeat && view.repeatVisible && view.repeat) {
      s.RepeatedInsertMode = true;
      s.RepeatedSameParty = view.samePartyVisible && view.sameParty;
    }
    documents::LoadCurrentDocumentParameters();
    if (documents::DocParams().DocCheckNumberingGaps)
      documents::CheckNumberingGaps(documents::Doc().CurrentDocNumber - 1);
  } else {
    // On cancel only the series is written here; number and year keep what the last refresh
    // stored.
    documents::SetCurrentSeriesIndex(view.seriesIndex);
  }
  // The mode may have been switched on by an earlier opening, so series and year are remembered
  // even when this one is cancelled.
  if (s.RepeatedInsertMode) {
    s.RepeatedSeriesIndex = view.seriesIndex;
    s.RepeatedYear = view.year;
  } else {
    s.RepeatedSeriesIndex = -1;
    s.RepeatedYear = -1;
  }
  return accepted_;
}

bool ShowDocumentNumberDialog(const NumberDialogOptions& options) {
  DocumentNumberDialog dialog(options);
  // With no window installed nothing accepts the dialog, yet finish() still runs and the answer is
  // false.
  if (g_numberWindow) g_numberWindow->run(dialog);
  return dialog.finish();
}

}  // namespace entry
