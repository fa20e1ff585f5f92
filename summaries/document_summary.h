#pragma once
// The document summary of a kind in a mode: the filter asked first, then the documents gathered
// into the list and shown (or the detail or category summary instead), again while the user
// asks for more searches or a search found nothing.
#include "documents/document_index.h"
#include "summaries/summary_list.h"

namespace summaries {

// The summary being shown: its kind, mode, filter, layout and list. Its year and series are the
// filter's (scope()).
struct DocumentSummaryState {
  int kind = 1;
  SummaryMode mode = SummaryMode::Summary;
  SummaryFilter filter;
  SummaryLayout layout;
  SummaryList list;
  bool onlyWithTax = false;  // "Riepiloga solo doc. con imposta <> 0" pressed
  // The summary's own kind, year and series: the filter's last year and series.
  SummaryScope scope() const { return SummaryScopeOf(kind, filter, 0); }
};

// The module a summary of the kind in the mode asks: the collections' in the collections mode,
// else the kind's.
int SummaryAccessModule(int kind, SummaryMode mode);
// A summary the user may only look at: the roads that change its documents are not offered.
bool SummaryIsReadOnly(int kind, SummaryMode mode);

// The layout of a kind in the mode by the kind's document parameters given.
SummaryLayout SummaryLayoutOf(int kind, const documents::DocumentParameters& p, SummaryMode mode);
// The same with the parameters of the kind's series in use read from its files (the editing
// session's parameters are not touched).
SummaryLayout CurrentSummaryLayout(int kind, SummaryMode mode);
// The index filter of the summary filter's documents of the kind; blank series letters scan series A
// (the filter form always names its series).
documents::DocumentIndexFilter SummaryIndexFilter(int kind, const SummaryFilter& filter);
// The index list of the filter's documents of the kind (the caller frees it).
documents::DocumentIndexNode* BuildSummaryIndex(int kind, const SummaryFilter& filter);
// Gathers the list of the filter into the state (the index list built and freed here); the
// e-invoice year folder is the filter's last year's. The editing session is not touched.
void GatherDocumentSummary(DocumentSummaryState& state);

// The window on a gathered list ("Riepilogo documenti"); installed by the forms layer.
class DocumentSummaryWindow {
 public:
  virtual ~DocumentSummaryWindow() = default;
  virtual void run(DocumentSummaryState& state) = 0;
};
void InstallDocumentSummaryWindow(DocumentSummaryWindow* window);

// Mode 7: the list handed to the mailbox reader (row 0 the titles), on the scope's kind and year.
bool HandListToPecReader(const SummaryScope& scope, const SummaryList& list);

}  // namespace summaries
