#pragma once
// The import window set for a run nobody watches: the format chosen, every document imported,
// nothing shown after, the file kept.
#include "documents/received_invoice_imports.h"
#include "exchange/document_import.h"

namespace exchange_testing {

inline void PrepareUnattendedImport(int kind, bool eInvoice, int format) {
  exchange::PrepareImportForm(kind, eInvoice);
  exchange::DocumentImportWindowState& w = exchange::ImportWindow();
  w.FormatListShown = true;
  w.RadioGroup_EDI = format;
  w.Options.RadioGroup5 = exchange::kShowNothing;
  w.Options.RadioGroup4 = documents::kImportAlways;
  w.Options.RadioGroup3 = exchange::kKeepFile;
}

}  // namespace exchange_testing
