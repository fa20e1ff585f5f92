#pragma once
// Document parameters other than the session's standing where the document routines read them,
// for the length of a call, the editing session's given back at the end.
#include "documents/document_parameters_state.h"

namespace documents {

// Puts the parameters given where the routines below read them (`DocParams()`); the session's
// come back with the end of the scope. The session's kind and series are not touched.
class DocumentParametersLent {
 public:
  explicit DocumentParametersLent(const DocumentParameters& lent);
  ~DocumentParametersLent();
  DocumentParametersLent(const DocumentParametersLent&) = delete;
  DocumentParametersLent& operator=(const DocumentParametersLent&) = delete;

 private:
  DocumentParameters kept_;
};

}  // namespace documents
