#pragma once
// The document parameters of one kind and series for a run that makes or changes a document
// held as a value, the editing session's parameters given back when the run ends.
#include "documents/document_parameters_state.h"

namespace documents {

// Loads the parameters of the kind and series (their file, and the defaults the kind gives);
// the session's parameters come back with the scope's end. Their load reads the kind and its
// series from the editing session (it has no form for a kind given yet): they are lent to the
// load alone and put back at once.
class KindParametersScope {
 public:
  KindParametersScope(int kind, int series);
  ~KindParametersScope();
  KindParametersScope(const KindParametersScope&) = delete;
  KindParametersScope& operator=(const KindParametersScope&) = delete;

 private:
  DocumentParameters kept_;
};

}  // namespace documents
