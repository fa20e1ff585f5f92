#pragma once
// The program's date field: a date typed as it is written by hand ("15", "15/3", "150326",
// "5 marzo"), the parts left out taken from the reference date. What the user types stands as
// typed until Invio or leaving the field; then it is read exactly (core::TakeTypedDateText), and
// a text that reads as no date, or as another date than the one typed, is refused with "Data "…"
// errata" and the field shows the date it held. `TypedDateEdit` is such a field with its date and
// a calendar; `TakeTypedDates` gives the same behaviour to a window's own line edit that keeps
// its date as text.
#include <QDate>
#include <QLineEdit>
#include <functional>

#include "core/date_text_parse.h"

class QCalendarWidget;

namespace core {

// What a date field does with the text typed into it, watching its line edit (its parent).
class TypedDateTaker : public QObject {
 public:
  // holdsDate: for a field that holds a date only at times, whether it holds one now.
  TypedDateTaker(QLineEdit& field, EmptyTypedDate empty, std::function<bool()> holdsDate = {});
  // Told each time the field's date may have changed: the program put a text in it or a typed
  // date was taken.
  std::function<void()> shownChanged;
  // For a date that refers back (a linked invoice's): the document's date, from which a date
  // typed without its year is read back (core::ReadDateExactly).
  std::function<QDate()> refersBackFrom;
  // What was typed taken into the field's date; false (after the message, the field showing its
  // date again) when it was refused. True when nothing was typed.
  bool take();
  // The program's text put in the field: the date it holds.
  void show(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit& field_;
  EmptyTypedDate empty_;
  std::function<bool()> holdsDate_;
  QString shown_;
  bool taking_ = false;
};

// A window's line edit holding a date as text: typed dates taken as the date field takes them.
TypedDateTaker& TakeTypedDates(QLineEdit& field, EmptyTypedDate empty, std::function<bool()> holdsDate = {});

class TypedDateEdit : public QLineEdit {
  Q_OBJECT

 public:
  // A field that always holds a date (a blank text is today), on the reference date.
  explicit TypedDateEdit(QWidget* parent = nullptr);
  explicit TypedDateEdit(const QDate& date, QWidget* parent = nullptr);
  // A field on a date text as the program keeps it (setDateText); StaysEmpty: one that may hold
  // no date.
  TypedDateEdit(const QString& dateText, EmptyTypedDate empty, QWidget* parent = nullptr);

  // The date shown, what was typed taken first; an invalid date when the field holds none.
  QDate date();
  // An invalid date empties a field that may stay empty and is ignored by one that may not.
  void setDate(const QDate& date);
  // The field's text, what was typed taken first: dd/mm/yyyy, or empty.
  QString dateText();
  int packedDate();  // PackDate of the date; 0 when the field holds none
  // A date text as the program keeps it: shown as a date when it reads as one, else as it stands.
  void setDateText(const QString& text);

  // What was typed taken into the date (TypedDateTaker::take).
  bool takeTypedText() { return taker_->take(); }
  // The date's parts for a window about to use them: false, with the focus back in the field,
  // when what was typed was refused or the field holds no date.
  bool readDate(quint16& day, quint16& month, quint16& year);

  // Opens the calendar on the field's date (today when none), below the field.
  void openCalendar();
  QCalendarWidget* calendar() const { return calendar_; }  // once opened, else nullptr

 Q_SIGNALS:
  void dateChanged(QDate date);

 private:
  // Read only through the date: a text read straight could be one still being typed.
  using QLineEdit::setText;
  using QLineEdit::text;

  void chooseOnCalendar(const QDate& date);

  EmptyTypedDate empty_;
  TypedDateTaker* taker_;
  QDate date_;  // the date last told by dateChanged
  QCalendarWidget* calendar_ = nullptr;
};

}  // namespace core
