#pragma once
// The amount columns of the accounts' grids, shown right-aligned as figures are read, also in
// the cells the user's typing creates.
#include <initializer_list>

class QAbstractItemView;

namespace accounts {

void AlignAmountColumns(QAbstractItemView& grid, std::initializer_list<int> columns);

}  // namespace accounts
