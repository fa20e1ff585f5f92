// The line formula variables.
#include "documents/line_formula_variables.h"

namespace documents {

// Returns at the first variable found and looks for no word boundary: "$QTA" counts because it
// contains "$QT", while "$qt" does not.
bool HasLineFormulaVariables(const QString& text) {
  if (text.trimmed().isEmpty()) return false;
  static const char* const kVariables[] = {"$NC", "$C1", "$C2", "$C3", "$C4", "$C5", "$C6", "$SC", "$PR",
                                           "$IM", "$IV", "$CS", "$CM", "$CA", "$CB", "$CC", "$QT"};
  for (const char* v : kVariables) {
    if (text.contains(QLatin1String(v))) return true;
  }
  return false;
}

}  // namespace documents
