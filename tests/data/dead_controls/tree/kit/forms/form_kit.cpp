#include "kit/forms/form_kit.h"

namespace kit {

// A row of widgets: it places them and reads nothing of them.
QHBoxLayout* NewButtonRow(std::initializer_list<QWidget*> left) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : left) row->addWidget(w);
  row->addStretch(1);
  return row;
}

// What a spin box holds: it reads it.
int ValueOf(const QSpinBox* box) { return box->value(); }

}  // namespace kit

namespace kit {

RowPanel::RowPanel(QWidget* parent) : QWidget(parent) {}

}  // namespace kit
