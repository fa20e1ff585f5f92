#pragma once
// The program's style: the application's own style, but the pictures of the overflow buttons of
// menu bars and toolbars are read when a button first draws them, with their format named. The
// style reads them when a menu bar or a toolbar is made, by file name alone, which loads every
// image plugin to find the format: work at every start for buttons shown only when a bar is too
// narrow.
#include <QProxyStyle>

namespace shell {

class ProgramStyle : public QProxyStyle {
 public:
  ProgramStyle();
  QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const override;
};

}  // namespace shell
