#pragma once
// TFormArroSc, "Arrotondamento": integer or decimal choices turned into a number format code,
// with an example of a sample number written with it (core/format_code_chooser.h).
#include <QDialog>

#include "core/format_code_chooser.h"
#include "core/forms/widget_classes.h"

namespace core {

class TFormArroSc : public QDialog {
  Q_OBJECT
 public:
  explicit TFormArroSc(QWidget* parent = nullptr);
  void Prepare(const QString& caption, int code);
  FormatChoices Choices() const;
  int Code() const { return code_; }
  bool Chosen() const { return chosen_; }

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QGroupBox* RadioGroup1;
  QGroupBox* RadioGroup4;
  QGroupBox* RadioGroup2;
  QGroupBox* RadioGroup3;
  QLabel* Label_Altro;
  QLineEdit* Edit1;
  QCheckBox* CheckBox1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QPushButton* BitBtn_Ok;
  QPushButton* BitBtn_Annulla;
  QPushButton* BitBtn_Nessuno;
  QPushButton* BitBtn_Help;

  void OkClick();
  void NessunoClick();
  void RecomputeExample();

 private:
  void rebuildDisplay();
  void applyVisibility();
  QButtonGroup* group1_;
  QButtonGroup* group4_;
  QButtonGroup* group2_;
  QButtonGroup* group3_;
  int code_ = 0;
  bool chosen_ = false;
};

void InstallFormatCodeForm();

}  // namespace core
