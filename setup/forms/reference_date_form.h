#pragma once
// TFormDataOggi "Data di riferimento per il programma": the computer's date or a fixed date.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "setup/setup_windows.h"

class QRadioButton;

namespace setup {

class TFormDataOggi : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDataOggi(const ReferenceDateChoice& choice, const QDate& today, QWidget* parent = nullptr);
  ReferenceDateChoice Choice() const;

  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  core::TypedDateEdit* DateTimePicker1 = nullptr;
};

}  // namespace setup
