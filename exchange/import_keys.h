#pragma once
// What the master-data imports share: the key text a line and an element are matched by, and
// the mark of an element no line has matched yet.
#include <QString>

namespace exchange {

inline constexpr int kImportNoMark = 99999999;

inline QString ImportKeyText(const QString& text) { return text.trimmed().toUpper(); }

}  // namespace exchange
