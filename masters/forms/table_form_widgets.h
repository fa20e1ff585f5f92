#pragma once
// Small pieces the master tables' windows share: buttons made alike, the bottom panel with its
// vertical gradient, and cell texts of a QTableWidget that may have no item yet.
#include <QString>
#include <initializer_list>

#include "core/forms/widget_classes.h"

namespace masters {

QPushButton* MakePushButton(const QString& text, const QString& hint = QString());
QToolButton* MakeToolButton(const QString& text, const QString& hint = QString());
QFrame* MakeGradientPanel(const QString& name);
// The program's window colours on a window when it shows: its background, and the panels made
// by MakeGradientPanel in the panel colour under the gradient of the system data (a null
// panel is skipped).
void ApplyShownWindowColours(QWidget& window, std::initializer_list<QFrame*> panels);
QString TableCellText(const QTableWidget& grid, int row, int column);
void SetTableCellText(QTableWidget& grid, int row, int column, const QString& text);

}  // namespace masters
