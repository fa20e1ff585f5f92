#include "shop/forms/other_window.h"

namespace shop {

// Another window with controls of the same captions: its own are read here, the shop window's
// are not.
OtherWindow::OtherWindow(QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* never = new QCheckBox(QStringLiteral("Mai letta"), this);
  layout->addWidget(never);
  Keep(never->isChecked());
  auto* none = new QPushButton(QStringLiteral("Nessuno"));
  connect(none, &QPushButton::clicked, this, &QDialog::accept);
  // Its edit of the same name as the shop window's, read here; a panel of the kit, a part of
  // the shop window too, which this window names without being one of its files.
  Edit_Nome = new QLineEdit(this);
  Keep(Edit_Nome->text());
  auto* panel = new kit::RowPanel(this);
  layout->addWidget(panel);
}

}  // namespace shop
