#pragma once
// The line variables of the line formulas ("$SC", "$PR", "$QT", ...): whether a text holds any.
#include <QString>

namespace documents {

// True when the text is not blank and holds one of the line formula variables (a plain,
// case-sensitive substring test).
bool HasLineFormulaVariables(const QString& text);

}  // namespace documents
