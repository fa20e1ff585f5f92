#pragma once
// The small button beside a date field: the date calculator in pick mode, the chosen date
// replacing the field's text.
#include <functional>

#include "core/forms/widget_classes.h"

namespace einvoice {

// `picked` runs after the field took the chosen date (a form that stores the field at once).
QPushButton* NewDatePickButton(QLineEdit* edit, QWidget* parent, std::function<void()> picked = {});

}  // namespace einvoice
