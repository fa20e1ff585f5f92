#pragma once
// A document's lines reshaped for its electronic invoice before the FatturaPA form shows it:
// delivery-note reference lines fill the DdT table and link the lines below them, text-only
// lines are folded into the valued lines next to them (as the kind's parameters say). The step
// reshapes the lines it is given in place: the caller's copy, so the editing session's lines stay
// as they are.
#include <QString>

#include "documents/document_value.h"

namespace documents {
struct DocumentParameters;
}  // namespace documents

namespace einvoice {

// The options of the step, read by LinePreparationRulesOf from the kind's parameters and the
// form's options.
struct LinePreparationRules {
  int unvaluedLinesMode = 0;        // 0 other data, 1 into the description, 2 dropped, 3 kept
  bool unvaluedLinesAfter = false;  // "Dopo": texts go to the valued line above them
  bool dropDdtReferenceLine = true;
  bool numberDdtLines = true;  // "Indicare le linee dettaglio legate ai DdT"
  QString subtotalPrefix;      // the kind's subtotal-line code prefix: such lines are notes
};
LinePreparationRules LinePreparationRulesOf(const documents::DocumentParameters& params);

// The lines reshaped with the rules, in place, and the page's DdT table filled from them.
void PrepareLinesForEInvoice(documents::DocumentLines& lines, const LinePreparationRules& rules);

}  // namespace einvoice
