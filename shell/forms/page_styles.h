#pragma once
// The styles of the main window's pages, drawn by small proxies of the program's style instead
// of style sheets (which the start would parse and apply to every button) and without lines of
// a translucent pen (Qt's raster engine draws those a span a pixel and splits a fill of many
// spans over a thread pool it starts on first use: threads for the first paint only).
#include <QProxyStyle>

namespace main_window_form {

// The page toolbars: flat captioned buttons with a light border and the window's gradient,
// lighter with a violet border under the mouse, darker while pressed, grey text when disabled;
// no frame round the bar and 2 pixels between its items. Set on the bar and on each button.
class PageToolbarStyle : public QProxyStyle {
 public:
  PageToolbarStyle();
  static PageToolbarStyle& shared();  // one for the run, kept by the application
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};

// The frame round the tab pages as the program's style draws it, its translucent lines filled
// as rectangles.
class PageFrameStyle : public QProxyStyle {
 public:
  PageFrameStyle();
  static PageFrameStyle& shared();
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace main_window_form
