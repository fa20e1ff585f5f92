#pragma once
// How the lists order texts: the sort key (upper case; letters and digits only when the system
// data say so) and the order of two texts, as numbers when both read as numbers.
#include <QString>

namespace core {

QString MakeSortKey(const QString& text);
bool IsSortedBefore(bool numeric, bool ascending, const QString& a, const QString& b);

}  // namespace core
