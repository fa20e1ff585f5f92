/*
 * Each dialog is used in the same order: construct it, call its preparation, run exec(), and read
 * the result if it was accepted. The preparation turns the caller's value into checked buttons or
 * field contents, and the result method turns them back. TFormLeggiStr has two preparations, one
 * for each kind of prompt, and its number is read straight from the spin box.
 */
#pragma once
// The small choosers' windows: TFormLeggiStr ("Leggi", a text or a number), TFormScTipo (one
// option of a fixed list) and TFormScAllineam ("Scelta Allineamento"); core/small_choosers.h
// holds what they choose.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/small_choosers.h"

namespace core {

class TFormLeggiStr : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLeggiStr(QWidget* parent = nullptr);
  void PrepareText(const QString& title, const QString& label, const QString& defaultText, bool allowHide);
  void PrepareNumber(const QString& title, const QString& label, int value);
  QString TextResult() const;

  QLabel* LabeledEditLabel;
  QLineEdit* LabeledEdit1;
  QLabel* Label_Anno;
  QSpinBox* SpinEdit1;
  QCheckBox* CheckBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

class TFormScTipo : public QDialog {
  Q_OBJECT
 public:
  explicit TFormScTipo(QWidget* parent = nullptr);
  void Prepare(OptionList list, int choice);
  int Choice() const;  // 1-based

  QGroupBox* RadioGroup1;
  QLabel* Label_Nota;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  // Button ids are the item indexes from 0, one less than Choice returns.
  QButtonGroup* items_;
};

class TFormScAllineam : public QDialog {
  Q_OBJECT
 public:
  explicit TFormScAllineam(QWidget* parent = nullptr);
  void Prepare(int code, bool withSpacing, bool showNameOption);
  int Code() const;

  QGroupBox* RadioGroup_Spazi;
  QGroupBox* RadioGroup_Allin;
  QCheckBox* CheckBox_Nome;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  void fill(QGroupBox* group, QButtonGroup* buttons, const QStringList& items, int checked);
  QButtonGroup* spacing_;
  QButtonGroup* alignment_;
  // Set by Prepare and read by Code, so that decoding and encoding agree.
  bool withSpacing_ = false;
};

void InstallSmallChooserForms();

}  // namespace core
