#pragma once
// The document summary of a kind in a mode: the filter asked first, then the documents gathered
// into the list and shown (or the detail or category summary instead), again while the user
// asks for more searches or a search found nothing.
#include "documents/document_index.h"
#include "summaries/summary_list.h"

namespace summaries {

// The summary being shown: its kind, mode, filter, layout and list.
struct DocumentSummaryState {
  int kind = 1;
  SummaryMode mode = SummaryMode::Summary;
  SummaryFilter filter;
  SummaryLayout layout;
  SummaryList list;
  bool onlyWithTax = false;  // "Riepiloga solo doc. con imposta <> 0" pressed
};

// The layout of the current kind in the mode (document parameters of the kind loaded).
SummaryLayout CurrentSummaryLayout(int kind, SummaryMode mode);
// The index filter of the summary filter's documents of the kind; blank series letters scan series A
// (the filter form always names its series).
documents::DocumentIndexFilter SummaryIndexFilter(int kind, const SummaryFilter& filter);
// The index list of the filter's documents of the kind (the caller frees it).
documents::DocumentIndexNode* BuildSummaryIndex(int kind, const SummaryFilter& filter);
// The same of the session's kind; blank series letters scan the session's current series.
documents::DocumentIndexNode* BuildSummaryIndex(const SummaryFilter& filter);
// Gathers the list of the filter into the state (the index list built and freed here); the
// e-invoice year folder is the filter's last year's. The editing session is not touched.
void GatherDocumentSummary(DocumentSummaryState& state);
// The summary's year and series in the session it borrows for its run: the filter's last year
// and last series, which the steps run from its window (the mailbox reader, the next supplier
// order, the e-invoice steps) take as the summary's.
void MakeSummaryYearAndSeriesCurrent(const SummaryFilter& filter);

// The window on a gathered list ("Riepilogo documenti"); installed by the forms layer.
class DocumentSummaryWindow {
 public:
  virtual ~DocumentSummaryWindow() = default;
  virtual void run(DocumentSummaryState& state) = 0;
};
void InstallDocumentSummaryWindow(DocumentSummaryWindow* window);

// Mode 7: the list handed to the mailbox reader (row 0 the titles).
bool HandListToPecReader(const SummaryList& list);

}  // namespace summaries
