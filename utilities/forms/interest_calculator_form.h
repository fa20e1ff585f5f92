#pragma once
// TFormCalcIn "Calcolo degli interessi": capital plus interest for a rate and a period.
#include <QDialog>

#include "core/forms/widget_classes.h"

namespace utilities {

class TFormCalcIn : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCalcIn(const QString& capitalText, QWidget* parent = nullptr);
  void CalculateClick();  // "C a l c o l a"
  void ReportClick();     // "Riporta"
  QString Result() const;

  QLineEdit* Edit_Capitale = nullptr;
  QLineEdit* Edit_Tasso = nullptr;
  QCheckBox* CheckBox_Cap = nullptr;
  core::TypedDateEdit* Date_Dal = nullptr;
  core::TypedDateEdit* Date_Al = nullptr;
  QLabel* Label_Giorni = nullptr;
  QLabel* Label_Anni = nullptr;
  QLineEdit* Edit_Interessi = nullptr;
  QLineEdit* Edit_Totale = nullptr;

 protected:
  void done(int r) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace utilities
