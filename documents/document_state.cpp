// The document in memory and the freeing of its line list.
#include "documents/document_state.h"

namespace documents {

// Holds the one document in memory, which owns its line nodes. A state moved in frees the old
// lines first, then takes the other's list and clears its pointers, or both destructors would
// delete the same nodes.
DocumentState& DocumentState::operator=(DocumentState&& other) noexcept {
  if (this == &other) return *this;
  FreeLineList(CurrentDocLines);
  CurrentDocKind = other.CurrentDocKind;
  CurrentDocYear = other.CurrentDocYear;
  CurrentDocNumber = other.CurrentDocNumber;
  CurrentDocHeader = std::move(other.CurrentDocHeader);
  CurrentDocKey = std::move(other.CurrentDocKey);
  CurrentDocLines = other.CurrentDocLines;
  CurrentDocLinesTail = other.CurrentDocLinesTail;
  other.CurrentDocLines = nullptr;
  other.CurrentDocLinesTail = nullptr;
  return *this;
}

DocumentState::~DocumentState() { FreeLineList(CurrentDocLines); }

DocumentState& Doc() { return core::StateOf<DocumentState>(); }

void FreeLineList(ARTC*& head) {
  while (head) {
    // Read before the delete, as the link lies in the node itself.
    ARTC* next = head->Pasucc;
    delete head;
    head = next;
  }
}

}  // namespace documents
