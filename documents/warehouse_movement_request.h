#pragma once
// The movement of a document's goods between warehouses (move) or their loading on another:
// the document's number text and date and the warehouses its lines name. The warehouse moves
// them.
#include <QString>
#include <QStringList>

namespace documents {

struct WarehouseMovementRequest {
  QString numberText;
  int day = 0, month = 0, year = 0;
  QStringList warehouses;
  bool move = true;
};

}  // namespace documents
