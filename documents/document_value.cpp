// A document value and the lines it owns.
#include "documents/document_value.h"

#include <utility>

#include "documents/document_series.h"
#include "documents/document_state.h"

namespace documents {

// Copies, moves and frees the ARTC chains that document values own, and carries documents between
// such values and the editing session behind Doc(). Copies go node by node through append, so two
// owners never share a node, while a move hands over the chain and leaves its source empty.
// CurrentDocumentValue reads from the session, CopyIntoSession replaces its header and lines, and
// KeepShownCopyOf refreshes only the header and key.
DocumentLines::DocumentLines(const DocumentLines& other) {
  for (const ARTC* p = other.head_; p; p = p->Pasucc) append(*p);
}

DocumentLines& DocumentLines::operator=(const DocumentLines& other) {
  if (this == &other) return *this;
  // The copy is finished before the old chain is given up, so an exception while copying leaves
  // this list as it was.
  DocumentLines copy(other);
  *this = std::move(copy);
  return *this;
}

DocumentLines::DocumentLines(DocumentLines&& other) noexcept
    : head_(std::exchange(other.head_, nullptr)), tail_(std::exchange(other.tail_, nullptr)) {}

DocumentLines& DocumentLines::operator=(DocumentLines&& other) noexcept {
  if (this == &other) return *this;
  clear();
  head_ = std::exchange(other.head_, nullptr);
  tail_ = std::exchange(other.tail_, nullptr);
  return *this;
}

DocumentLines::~DocumentLines() { clear(); }

void DocumentLines::append(const ARTC& line) {
  auto* node = new ARTC(line);
  AppendLineTo(chain(), node);
}

void DocumentLines::clear() { FreeLineChain(chain()); }

DocumentRef CurrentDocumentRef() {
  const DocumentState& d = Doc();
  return {d.CurrentDocKind, d.CurrentDocYear, GetCurrentSeriesIndex(), d.CurrentDocNumber};
}

Document CurrentDocumentValue() {
  const DocumentState& d = Doc();
  Document document;
  document.ref = CurrentDocumentRef();
  document.header = d.CurrentDocHeader;
  document.key = d.CurrentDocKey;
  for (const ARTC* p = d.CurrentDocLines; p; p = p->Pasucc) document.lines.append(*p);
  return document;
}

void CopyIntoSession(const Document& document) {
  Doc().CurrentDocHeader = document.header;
  FreeDocumentLines();
  for (const ARTC* p = document.lines.first(); p; p = p->Pasucc) AppendDocumentLine(new ARTC(*p));
}

void KeepShownCopyOf(const Document& saved) {
  // Kind, year, series and number must all match; otherwise the session would take over another
  // document's header.
  if (CurrentDocumentRef() != saved.ref) return;
  DocumentState& d = Doc();
  d.CurrentDocHeader = saved.header;
  d.CurrentDocKey = saved.key;
}

QList<Rec_DettFatt2v> LineRecordsOf(const DocumentLines& lines) {
  QList<Rec_DettFatt2v> records;
  for (const ARTC* p = lines.first(); p; p = p->Pasucc) records.append(p->REC);
  return records;
}

}  // namespace documents
