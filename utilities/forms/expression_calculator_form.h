#pragma once
// TFormCalc "Calcolatrice": the expression box with its history, the tape above it, the
// keypad, the scientific keys and the function list, memory, decimals and the result.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "utilities/expression_calculator.h"

namespace utilities {

class TFormCalc : public QDialog {
  Q_OBJECT
 public:
  TFormCalc(const QString& expression, bool wantResult, QWidget* parent = nullptr);
  void CalculateClick();  // "C a l c o l a", "=", Enter
  void ReportClick();     // "Riporta"
  void InterestClick();   // "Interessi"
  void AppendText(const QString& text);
  void UpdateLayout();
  CalculatorSession& Session() { return session_; }
  bool Returned() const { return session_.returned; }
  QString ResultText() const { return session_.resultText(); }

  QComboBox* ComboBox_Espr = nullptr;
  QLineEdit* Edit_Risultato = nullptr;
  QPlainTextEdit* Memo_Rotolo = nullptr;
  QLabel* Label_Cancella = nullptr;
  QCheckBox* CheckBox_Scientifica = nullptr;
  QCheckBox* CheckBox_Decimali = nullptr;
  QComboBox* ComboBox_Decimali = nullptr;
  QComboBox* ComboBox_Funzioni = nullptr;
  QPushButton* Button_Riporta = nullptr;
  QPushButton* Button_Mc = nullptr;
  QPushButton* Button_Rm = nullptr;

 protected:
  void done(int r) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* key(const QString& caption, const QString& hint, const QString& appended);
  void refresh();
  void showTape();
  CalculatorSession session_;
  bool wantResult_ = false;
  QWidget* scientific_ = nullptr;
  QList<QPushButton*> keypad_;
};

void InstallExpressionCalculatorForm();

}  // namespace utilities
