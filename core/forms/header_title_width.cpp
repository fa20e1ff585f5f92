// Header section width from the style, as the header itself sizes a section to its contents.
#include "core/forms/header_title_width.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>

namespace core {

int HeaderTitleWidth(const QHeaderView* header, const QString& title) {
  QStyleOptionHeader option;
  option.initFrom(header);
  option.text = title;
  return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

}  // namespace core
