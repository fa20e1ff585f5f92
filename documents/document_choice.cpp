// The chosen document made current.
#include "documents/document_choice.h"

#include "documents/document_series.h"
#include "documents/document_state.h"

namespace documents {

// Kind, year and series together choose the files, through BuildDocumentFileName and
// GetDocumentLockSlot; the number only picks a document within them.
void MakeDocumentCurrent(int kind, int series, int year, int number) {
  DocumentState& d = Doc();
  d.CurrentDocKind = kind;
  d.CurrentDocYear = year;
  SetCurrentSeriesIndex(series);
  d.CurrentDocNumber = number;
}

}  // namespace documents
