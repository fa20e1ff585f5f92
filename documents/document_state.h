#pragma once
// The one document in memory: its kind, year, internal number, header, key and line list,
// and the freeing of a line list (the state owns its lines).
#include "core/state.h"
#include "documents/document_records.h"

namespace documents {

struct DocumentState {
  qint32 CurrentDocKind = 4;    // kind 1-7 or 30
  qint32 CurrentDocYear = 0;    // year of the document files in use
  qint32 CurrentDocNumber = 0;  // internal number of the current document
  FileRec_TestFatt2v CurrentDocHeader;
  FILEKEY_TESTFATT2f CurrentDocKey;
  ARTC* CurrentDocLines = nullptr;      // first line node, nil for an empty list
  ARTC* CurrentDocLinesTail = nullptr;  // last line node

  DocumentState() = default;
  DocumentState(const DocumentState&) = delete;
  DocumentState& operator=(const DocumentState&) = delete;
  // A fresh state frees the lines of the old one (the test reset assigns a new state).
  DocumentState& operator=(DocumentState&& other) noexcept;
  ~DocumentState();
};

DocumentState& Doc();
// The header record of the current document.
inline Rec_TestFatt2v& DocHeader() { return Doc().CurrentDocHeader.REC; }

// Frees the nodes from head on and sets head to nil.
void FreeLineList(ARTC*& head);

}  // namespace documents
