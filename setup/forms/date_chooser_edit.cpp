// DateChooserEdit: a date field with its calendar.
#include "setup/forms/date_chooser_edit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

#include "core/clock.h"

namespace setup {

namespace date_chooser_edit {

// Gives a one-line text field a pop-up calendar, drawing its own icon for the button at the
// field's trailing edge. The text is the only place the date is kept: opening the calendar parses
// it, and choosing a day writes it back in the same format. Both directions share this format
// string, so changing it alters what is read as well as what is shown.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// A small leaf of a calendar: no icon theme is sure to hold one.
QIcon CalendarIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QColor(80, 80, 80));
  p.setBrush(Qt::white);
  p.drawRect(1, 2, 13, 12);
  p.fillRect(2, 3, 12, 3, QColor(200, 60, 60));
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) p.fillRect(3 + col * 3, 7 + row * 2, 2, 1, QColor(80, 80, 80));
  return QIcon(pixmap);
}

}  // namespace date_chooser_edit

using namespace date_chooser_edit;

DateChooserEdit::DateChooserEdit(QWidget* parent) : QLineEdit(parent) {
  QAction* open = addAction(CalendarIcon(), QLineEdit::TrailingPosition);
  open->setToolTip(QStringLiteral("Scegli la data dal calendario"));
  connect(open, &QAction::triggered, this, &DateChooserEdit::openCalendar);
  // Room for the date and the calendar's mark.
  setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 36);
}

void DateChooserEdit::openCalendar() {
  // The calendar is built on the first opening and then kept, hidden between uses, so the signals
  // are connected only once.
  if (calendar_ == nullptr) {
    calendar_ = new QCalendarWidget(this);
    calendar_->setWindowFlags(Qt::Popup);
    calendar_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(calendar_, &QCalendarWidget::clicked, this, &DateChooserEdit::choose);
    connect(calendar_, &QCalendarWidget::activated, this, &DateChooserEdit::choose);
  }
  // Text that is not a real date, such as 31/02/2024 or an empty field, parses as invalid and the
  // calendar opens on the current date.
  const QDate typed = QDate::fromString(text().trimmed(), kDateFormat);
  calendar_->setSelectedDate(typed.isValid() ? typed : core::CurrentDate());
  calendar_->move(mapToGlobal(QPoint(0, height())));
  calendar_->show();
  calendar_->setFocus();
}

void DateChooserEdit::choose(const QDate& date) {
  setText(date.toString(kDateFormat));
  calendar_->hide();
  setFocus();
  // setText does not emit editingFinished, so it is emitted here for listeners that react to the
  // end of typing. It comes last, when the new text is in place and the calendar is hidden.
  Q_EMIT editingFinished();
}

}  // namespace setup
