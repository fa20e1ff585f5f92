#pragma once
// The movement of a document's goods between warehouses (move) or their loading on another:
// the document's number text and date and the warehouses its lines name. The warehouse moves
// them. And which warehouses the lines' goods are chosen for, unloading or loading.
#include <QString>
#include <QStringList>

namespace documents {

// The warehouse each line is unloaded from or loaded into, numbered as the movement dialog's
// types.
enum class WarehouseChoice : int { UnloadFrom = 0, LoadInto = 2 };

struct WarehouseMovementRequest {
  QString numberText;
  int day = 0, month = 0, year = 0;
  QStringList warehouses;
  bool move = true;
};

}  // namespace documents
