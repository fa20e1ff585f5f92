/*
 * Declares a dialog driven by one request: Prepare stores it and must run before exec, since
 * listing, button rules and deletion all read it. BitBtn1Click or the file dialog sets the result,
 * and Chosen gives it back once the window is accepted.
 */
#pragma once
// TFormScNfil, "Gestione configurazioni": the files of one kind in one folder, searched, named,
// deleted and chosen (core/named_configurations.h).
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/named_configurations.h"

namespace core {

class TFormScNfil : public QDialog {
  Q_OBJECT
 public:
  explicit TFormScNfil(QWidget* parent = nullptr);
  void Prepare(const NamedFileRequest& request);
  void FillList();
  void ApplyButtonRules();
  void Button_cancClick();
  void BitBtn1Click();
  QString Chosen() const { return chosen_; }

  QTabWidget* PageControl1;
  QGroupBox* GroupBox2;
  QListWidget* ListBox1;
  QGroupBox* GroupBox1;
  QLineEdit* Edit1;
  QToolButton* Button_Ultm;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QLabel* Label1;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn3;
  QPushButton* Button_canc;
  QPushButton* Button_Load;
  QLineEdit* Edit2;

 private:
  void setFontSize(int size);
  NamedFileRequest request_;
  // Empty until a choice is made; Prepare clears it, so an earlier result does not remain.
  QString chosen_;
};

void InstallNamedFileForm();

}  // namespace core
