// The layout editor's tab bar: the shared width and the room beside the captions.
#include "printing/forms/editor_tab_style.h"

#include <algorithm>

namespace printing {

EditorTabStyle::EditorTabStyle() = default;

void EditorTabStyle::setTabLook(int padding, int share) {
  padding_ = padding;
  share_ = share;
}

int EditorTabStyle::stylePadding() const { return baseStyle()->pixelMetric(PM_TabBarTabHSpace); }

int EditorTabStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  if (metric == PM_TabBarTabHSpace && padding_ >= 0) return padding_;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize EditorTabStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                       const QWidget* widget) const {
  QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
  // A floor, not a width: a caption wider than the share keeps the room it needs.
  if (type == CT_TabBarTab) size.setWidth(std::max(size.width(), share_));
  return size;
}

}  // namespace printing
