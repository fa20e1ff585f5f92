#pragma once
// The print-and-post window opened on one stored document, named by its reference (kind, number,
// year and series), not on the last document of the session's book.
#include "core/routine_calls.h"
#include "documents/document_value.h"

namespace documents {

inline void OpenPrintDialogOn(const DocumentRef& ref, core::PrintPurpose purpose, core::PrintAction action) {
  core::calls::RunDocumentPrintDialog({.kind = ref.kind,
                                       .number = ref.number,
                                       .purpose = purpose,
                                       .action = action,
                                       .year = ref.year,
                                       .series = ref.series});
}

}  // namespace documents
