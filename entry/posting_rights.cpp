// The rights a posting asks: the document kind's module and each book's, as a change.
#include "entry/posting_rights.h"

#include "core/access_rights.h"
#include "documents/document_access.h"
#include "documents/document_kinds.h"

namespace entry {

namespace posting_rights {

// Narrows a document kind and a set of posting bits to the books the user may change. Both entry
// points test the kind's own module first and return 0 when it fails, then walk this array book by
// book. The result is built up from 0, so it holds no bits but these four.
constexpr PostingBit kBits[] = {kPostedWarehouse, kPostedStatement, kPostedCashBook, kPostedDeadlines};

}  // namespace posting_rights

int PostingBookModule(PostingBit bit, bool sales) {
  switch (bit) {
    case kPostedWarehouse: return 12;
    case kPostedStatement: return core::GetStatementAccessModule(sales ? 1 : 2);
    case kPostedCashBook: return 13;
    case kPostedDeadlines: return 14;
  }
  return 0;
}

quint8 OfferedPostingBits(int kind) {
  if (!core::ModuleAllowsChange(documents::GetDocumentAccessModule(kind))) return 0;
  quint8 bits = 0;
  for (const PostingBit bit : posting_rights::kBits)
    if (core::ModuleAllowsChange(PostingBookModule(bit, documents::IsClientDocumentKind(kind)))) bits |= bit;
  return bits;
}

quint8 CheckPostingBits(int kind, quint8 wanted) {
  // A wanted of 0 returns before the first check, so an empty request raises no password question.
  if (wanted == 0 || !core::CheckModuleAccess(documents::GetDocumentAccessModule(kind), true, true)) return 0;
  quint8 bits = 0;
  for (const PostingBit bit : posting_rights::kBits)
    if ((wanted & bit) != 0 &&
        core::CheckModuleAccess(PostingBookModule(bit, documents::IsClientDocumentKind(kind)), true, true))
      bits |= bit;
  return bits;
}

}  // namespace entry
