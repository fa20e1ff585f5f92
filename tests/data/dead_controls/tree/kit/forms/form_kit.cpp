#include "kit/forms/form_kit.h"

namespace kit {

// A row of widgets: it places them and reads nothing of them.
QHBoxLayout* NewButtonRow(std::initializer_list<QWidget*> left) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : left) row->addWidget(w);
  row->addStretch(1);
  return row;
}

// A row of another folder's windows under the same name as the shop's own: it reads what it places.
QWidget* Row(std::initializer_list<QWidget*> widgets, QLayout* layout) {
  for (QWidget* w : widgets) Remember(static_cast<QCheckBox*>(w)->isChecked());
  return nullptr;
}

// What a spin box holds: it reads it.
int ValueOf(const QSpinBox* box) { return box->value(); }

}  // namespace kit

namespace kit {

RowPanel::RowPanel(QWidget* parent) : QWidget(parent) {}

}  // namespace kit
