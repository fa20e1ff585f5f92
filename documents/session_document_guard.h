#pragma once
// The editing session's whole document kept aside while another document is opened in its place
// (a document viewed in the editor, which works on the session's document by its number).
#include <array>

#include "documents/document_parameters_state.h"
#include "documents/document_series.h"
#include "documents/document_state.h"

namespace documents {

// Takes the session's kind, year, series of every kind, number, header, key, lines and the kind's
// parameters, and puts them all back when it ends, whatever ran in between; the lines left by
// the routine are freed.
class [[nodiscard]] SessionDocumentGuard {
 public:
  SessionDocumentGuard();
  ~SessionDocumentGuard();
  SessionDocumentGuard(const SessionDocumentGuard&) = delete;
  SessionDocumentGuard& operator=(const SessionDocumentGuard&) = delete;

 private:
  int kind_, year_, number_;
  decltype(SeriesState::CurrentSeries) series_;
  FileRec_TestFatt2v header_;
  FILEKEY_TESTFATT2f key_;
  ARTC* lines_;
  ARTC* linesTail_;
  DocumentParameters parameters_;
};

}  // namespace documents
