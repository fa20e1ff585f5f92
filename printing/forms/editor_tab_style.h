#pragma once
// The layout editor's tab bar: its thirteen tabs stand side by side in the window, each at least
// as wide as the share the window gives it, and, where the window is too narrow for every caption
// with the style's usual room around it (a small screen at a large scale), with less room beside
// each caption, so that no caption is cut and no tab hides behind the scroll buttons.
#include <QProxyStyle>

namespace printing {

class EditorTabStyle : public QProxyStyle {
 public:
  EditorTabStyle();
  // The room beside a caption (both sides together; below 0 the style's own) and the width every
  // tab takes at least (0: its caption's).
  void setTabLook(int padding, int share);
  // The room the style itself leaves beside a caption.
  int stylePadding() const;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override;

 private:
  int padding_ = -1;
  int share_ = 0;
};

}  // namespace printing
