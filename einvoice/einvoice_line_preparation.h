#pragma once
// The current document's lines reshaped for its electronic invoice before the FatturaPA form
// shows it: delivery-note reference lines fill the DdT table and link the lines below them,
// text-only lines are folded into the valued lines next to them (as the kind's parameters
// say). Only the lines in memory change; no document file is written.

namespace einvoice {

// The options of the step, read by PrepareLinesForEInvoice from the kind's parameters and the
// form's options.
struct LinePreparationRules {
  int unvaluedLinesMode = 0;        // 0 other data, 1 into the description, 2 dropped, 3 kept
  bool unvaluedLinesAfter = false;  // "Dopo": texts go to the valued line above them
  bool dropDdtReferenceLine = true;
  bool numberDdtLines = true;  // "Indicare le linee dettaglio legate ai DdT"
};

// On the current document and the page's DdT table, with the given rules.
void PrepareLinesForEInvoice(const LinePreparationRules& rules);
// The same with the current kind's parameters and the form's options.
void PrepareLinesForEInvoice();

}  // namespace einvoice
