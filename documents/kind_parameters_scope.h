#pragma once
// The document parameters of one kind and series for a run that makes or changes a document
// held as a value, the editing session's parameters given back when the run ends.
#include "documents/document_parameters_state.h"

namespace documents {

// Puts the parameters of the kind and series (their file, and the defaults the kind gives) where
// the document routines the run calls read them; the session's come back with the scope's end.
// The session's kind and series are not touched.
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
