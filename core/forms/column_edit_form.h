#pragma once
// TFormModCol, "Modifica rapida dei dati": the parameters of a column bulk edit
// (core/column_edit.h); the change itself is logic.
#include <QDialog>

#include "core/column_edit.h"
#include "core/forms/widget_classes.h"

namespace core {

class TFormModCol : public QDialog {
  Q_OBJECT
 public:
  explicit TFormModCol(QWidget* parent = nullptr);
  // Shows the remembered values for the column (title, current cell, kind, last row).
  void Prepare(const QString& title, const QString& cellText, bool textColumn, int lastRow);
  // The parameters; false (after its message) when they are not valid.
  bool ReadColumnEditParameters(ColumnEditParameters& p);
  void Remember() const;
  void ApplyVisibilityRules();
  void ChooseRounding();
  // A click on the rounding's name chooses it, as its button does.
  bool eventFilter(QObject* watched, QEvent* event) override;

  QGroupBox* GroupBox1;
  QRadioButton* RadioButton[10];  // 1..9
  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11;
  QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4;
  QComboBox *ComboBox1, *ComboBox2;
  QSpinBox *SpinEdit1, *SpinEdit2, *SpinEdit3, *SpinEdit4, *SpinEdit5, *SpinEdit6;
  QToolButton* SpeedButton2;
  QWidget* Panel1;
  QPushButton* BitBtn1n;
  QPushButton* BitBtn2n;

 private:
  QLabel *labelFrom_, *labelTo_, *labelWith_, *labelSeparator_, *labelRowFrom_, *labelRowTo_;
  QList<QWidget*> progressiveControls_;
  QButtonGroup* operations_;
  QString title_;
  int roundingCode_ = 10;
};

void InstallColumnEditForm();

}  // namespace core
