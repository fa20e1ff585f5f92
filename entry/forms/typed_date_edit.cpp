// The header's date field typed as text.
#include "entry/forms/typed_date_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/date_text_parse.h"

namespace entry {

namespace typed_date_edit {

bool IsEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

// Keys that write into the text: they go to the text itself, not to the date's sections (which
// would take "/" as "next section" and refuse a day typed alone).
bool WritesText(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) return true;
  const QString text = key.text();
  return !text.isEmpty() && text.at(0).isPrint() && !(key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

}  // namespace typed_date_edit

TypedDateEdit::TypedDateEdit(QWidget* parent) : QDateEdit(parent) {
  setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  setCalendarPopup(true);
}

QValidator::State TypedDateEdit::validate(QString& input, int&) const {
  // Any text may stand while it is typed; only the date's own text is a finished value, so the
  // field is never rewritten under the user's fingers.
  return input == textFromDateTime(dateTime()) ? QValidator::Acceptable : QValidator::Intermediate;
}

bool TypedDateEdit::takeTypedText() {
  const QString typed = lineEdit()->text();
  const QString shown = textFromDateTime(dateTime());
  if (typed == shown || taking_) return true;
  taking_ = true;
  quint16 day = 0, month = 0, year = 0;
  // An impossible date is refused by the reading with its message; the field shows its date again.
  const bool taken = core::ReadTypedDate(typed, day, month, year) && QDate(year, month, day).isValid();
  if (taken) setDate(QDate(year, month, day));
  lineEdit()->setText(textFromDateTime(dateTime()));
  taking_ = false;
  return taken;
}

void TypedDateEdit::keyPressEvent(QKeyEvent* event) {
  if (typed_date_edit::IsEnter(*event)) {
    takeTypedText();
    QDateEdit::keyPressEvent(event);  // left to the window: Invio confirms its default button
    return;
  }
  if (typed_date_edit::WritesText(*event)) {
    QApplication::sendEvent(lineEdit(), event);
    return;
  }
  QDateEdit::keyPressEvent(event);
}

void TypedDateEdit::focusInEvent(QFocusEvent* event) {
  QDateEdit::focusInEvent(event);
  lineEdit()->selectAll();
}

void TypedDateEdit::focusOutEvent(QFocusEvent* event) {
  takeTypedText();
  QDateEdit::focusOutEvent(event);
}

}  // namespace entry
