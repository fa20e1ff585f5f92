#pragma once
// The width a grid's header section needs to show a title whole, in the header's font and style.
#include <QString>

class QHeaderView;

namespace core {

int HeaderTitleWidth(const QHeaderView* header, const QString& title);

}  // namespace core
