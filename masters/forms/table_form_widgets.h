#pragma once
// Small pieces the master tables' windows share: buttons made alike, the bottom panel with its
// vertical gradient, and cell texts of a QTableWidget that may have no item yet.
#include <QString>

class QFrame;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace masters {

QPushButton* MakePushButton(const QString& text, const QString& hint = QString());
QToolButton* MakeToolButton(const QString& text, const QString& hint = QString());
QFrame* MakeGradientPanel(const QString& name);
QString TableCellText(const QTableWidget& grid, int row, int column);
void SetTableCellText(QTableWidget& grid, int row, int column, const QString& text);

}  // namespace masters
