#pragma once
// A date field of the system data pages: the date as text (dd/mm/yyyy), so the pages' logic
// reads and writes it as any field, and a calendar beside it to choose the date with the mouse.
#include <QLineEdit>

class QCalendarWidget;

namespace setup {

class DateChooserEdit : public QLineEdit {
 public:
  explicit DateChooserEdit(QWidget* parent = nullptr);
  // Opens the calendar on the date typed (today when none), below the field.
  void openCalendar();
  // The calendar while it is open, else nullptr.
  QCalendarWidget* calendar() const { return calendar_; }

 private:
  void choose(const QDate& date);
  QCalendarWidget* calendar_ = nullptr;
};

}  // namespace setup
