#pragma once
// TFormScCodInt ("Scelta del Cliente destinatario del documento"): the code of the recipient
// of a new document and whether it repeats the recipient's previous document.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "entry/recipient_by_code.h"

namespace entry {

class TFormScCodInt : public QDialog {
 public:
  explicit TFormScCodInt(QWidget* parent = nullptr);
  RecipientByCodeAnswer answer() const;

  QLineEdit* Edit1;
  QRadioButton* RadioNo;  // the items of RadioGroup1 "Duplica il precedente doc."
  QRadioButton* RadioSi;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

void InstallRecipientByCodeForm();

}  // namespace entry
