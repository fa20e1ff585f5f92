#pragma once
// Editor state check fixture: a header that reads the session's kind.
inline bool SalesKind(const State& d) { return d.CurrentDocKind < 5; }
inline Ref Shown() { return documents::CurrentDocumentRef(); }
