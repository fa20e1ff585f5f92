// The session's document kept aside and put back whole.
#include "documents/session_document_guard.h"

namespace documents {

SessionDocumentGuard::SessionDocumentGuard()
    : kind_(Doc().CurrentDocKind),
      year_(Doc().CurrentDocYear),
      number_(Doc().CurrentDocNumber),
      series_(Series().CurrentSeries),
      header_(Doc().CurrentDocHeader),
      key_(Doc().CurrentDocKey),
      lines_(Doc().CurrentDocLines),
      linesTail_(Doc().CurrentDocLinesTail),
      parameters_(DocParams()) {
  // The lines are the guard's now: a routine that frees or reloads the list cannot reach them.
  Doc().CurrentDocLines = nullptr;
  Doc().CurrentDocLinesTail = nullptr;
}

SessionDocumentGuard::~SessionDocumentGuard() {
  DocumentState& d = Doc();
  FreeLineList(d.CurrentDocLines);
  d.CurrentDocLines = lines_;
  d.CurrentDocLinesTail = linesTail_;
  d.CurrentDocKind = kind_;
  d.CurrentDocYear = year_;
  d.CurrentDocNumber = number_;
  d.CurrentDocHeader = header_;
  d.CurrentDocKey = key_;
  Series().CurrentSeries = series_;
  DocParams() = parameters_;
}

}  // namespace documents
