#pragma once
// The texts that the rows of one movement list repeat (dates, kinds, categories, units, parties,
// prices and quantities): each distinct one made once a search and shared by every row that
// shows it, so a list of many postings holds no copy of a text per cell.
#include <QHash>
#include <QString>

#include "core/shared_texts.h"

namespace warehouse {

class MovementRowTexts : public core::SharedTexts {
 public:
  // "3 Vendita" (core::GetMovementKindName).
  QString kind(int kind);
  // The category list's numbered text of the code (masters::GetCategoryNumberedText).
  QString category(int list, int code);

 private:
  QHash<int, QString> kinds_;
  QHash<qint64, QString> categories_;
};

}  // namespace warehouse
