#include "masters/forms/table_form_widgets.h"

#include <QFrame>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/forms/window_colours_form.h"

namespace masters {

QPushButton* MakePushButton(const QString& text, const QString& hint) {
  auto* b = new QPushButton(text);
  b->setToolTip(hint);
  b->setAutoDefault(false);
  return b;
}

QToolButton* MakeToolButton(const QString& text, const QString& hint) {
  auto* b = new QToolButton;
  b->setText(text);
  b->setToolTip(hint);
  b->setMinimumWidth(b->sizeHint().width());
  return b;
}

QFrame* MakeGradientPanel(const QString& name) {
  auto* panel = new QFrame;
  panel->setObjectName(name);
  panel->setStyleSheet(QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f6fb, "
                                      "stop:1 #d8dfee); }")
                           .arg(name));
  return panel;
}

void ApplyShownWindowColours(QWidget& window, std::initializer_list<QFrame*> panels) {
  const core::ShownWindowColours c = core::CurrentWindowColours();
  core::PaintBackground(window, c.window);
  for (QFrame* panel : panels) {
    if (panel == nullptr) continue;
    core::PaintBackground(*panel, c.panel);
    panel->setStyleSheet(
        QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); }")
            .arg(panel->objectName(), core::QtWindowColour(c.gradientStart, window).name(),
                 core::QtWindowColour(c.gradientEnd, window).name()));
  }
}

QString TableCellText(const QTableWidget& grid, int row, int column) {
  const QTableWidgetItem* item = grid.item(row, column);
  return item ? item->text() : QString();
}

int TableRowCount(const QTableWidget& grid) { return grid.rowCount(); }

void SetTableCellText(QTableWidget& grid, int row, int column, const QString& text) {
  if (QTableWidgetItem* item = grid.item(row, column))
    item->setText(text);
  else
    grid.setItem(row, column, new QTableWidgetItem(text));
}

}  // namespace masters
