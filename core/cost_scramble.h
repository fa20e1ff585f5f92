#pragma once
// The scrambling of purchase costs for users who may not see them: every digit of a cost text
// replaced in its place, the separators, signs and blanks kept, so the cell keeps its length and
// layout and tells nothing of the cost.
#include <QString>

namespace core {

// Each digit d at position i becomes (k - d) mod 10, k the digit of a fixed key of odd digits at
// i (the key used over again past its end): no digit stays the same, and the same call turns a
// scrambled text back into the cost. Any other character is kept.
QString ScrambleCostText(const QString& text);

}  // namespace core
