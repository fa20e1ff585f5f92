#pragma once
// A date field that takes a date as the user types it ("15", "15/3", "150326", "5 marzo"): the
// parts left out come from the program's reference date, and the date is read when the user
// presses Invio or leaves the field. An impossible date ("31/02") is refused with the program's
// "Data ... errata" and the field shows its date again. The calendar button stays.
#include <QDateEdit>

namespace entry {

class TypedDateEdit : public QDateEdit {
 public:
  explicit TypedDateEdit(QWidget* parent = nullptr);

  // The text typed read into the date; false (after the message) when it names no day.
  bool takeTypedText();

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;  // the whole text selected: typing replaces it
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool taking_ = false;
};

}  // namespace entry
