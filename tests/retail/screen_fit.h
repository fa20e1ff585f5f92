#pragma once
// Whether a shown window fits a small office screen (1366 x 768 less its title and task bars)
// with every button it shows inside it: one line for the window when it is larger, one line a
// button that lies outside the window or has no room of its own; empty when all fits.
#include <QAbstractButton>
#include <QSize>
#include <QString>
#include <QWidget>
#include <string>

namespace retail_testing {

inline const QSize kSmallScreen(1366, 698);

inline std::string UnreachableControls(const QWidget& form) {
  std::string out;
  if (form.width() > kSmallScreen.width() || form.height() > kSmallScreen.height())
    out += "window " + std::to_string(form.width()) + " x " + std::to_string(form.height()) + "\n";
  for (const QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(&form) || b->window() != &form) continue;
    const QRect at(b->mapTo(&form, QPoint(0, 0)), b->size());
    if (!form.rect().contains(at) || b->width() < 4 || b->height() < 4)
      out += "button \"" + b->text().toStdString() + "\" at " + std::to_string(at.x()) + "," + std::to_string(at.y()) +
             "\n";
  }
  return out;
}

}  // namespace retail_testing
