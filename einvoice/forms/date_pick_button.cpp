/*
 * Makes a button that passes the field's text to the date calculator, writes the result back and
 * then calls the optional callback.
 */
#include "einvoice/forms/date_pick_button.h"

#include <QLineEdit>
#include <QPushButton>

#include "utilities/utilities_services.h"

namespace einvoice {

QPushButton* NewDatePickButton(QLineEdit* edit, QWidget* parent, std::function<void()> picked) {
  auto* button = new QPushButton(QStringLiteral("..."), parent);
  button->setToolTip(QStringLiteral("Consente l’inserimento facilitato della data"));
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
  // The field is the connection's context, so destroying it drops the handler before its pointer
  // can dangle.
  QObject::connect(button, &QPushButton::clicked, edit, [edit, picked = std::move(picked)] {
    QString chosen;
    utilities::ShowDateCalculator(edit->text(), true, true, chosen);
    edit->setText(chosen);
    if (picked) picked();
  });
  return button;
}

}  // namespace einvoice
