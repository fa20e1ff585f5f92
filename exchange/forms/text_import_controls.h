#pragma once
// The controls the text-import windows share around the field grid: the layout kind, field
// delimiter, text qualifier and lines per record of the data file; the box " Nome File
// Parametri " with "Modifica", "Leggi" and "Anche percorso"; and the data file with "Scegli ...".
#include <QGroupBox>
#include <QWidget>
#include <functional>

#include "exchange/text_layouts.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace exchange {

class TextLayoutOptionsBox : public QWidget {
  Q_OBJECT
 public:
  explicit TextLayoutOptionsBox(DelimiterSet set, QWidget* parent = nullptr);
  TextLayoutOptions options() const;
  void setOptions(const TextLayoutOptions& options);
  // Called after every change the user makes.
  std::function<void()> changed;

  QGroupBox* RadioGroup3_DefFix;
  QButtonGroup* KindButtons;
  QGroupBox* RadioGroup4_Del;
  QButtonGroup* DelimiterButtons;
  QGroupBox* RadioGroup5_Qu;
  QButtonGroup* QualifierButtons;
  QLabel* Label_SpinEdit2;
  QSpinBox* SpinEdit2;

 private:
  void RefreshShown();
  void Changed();
  DelimiterSet set_;
  TextLayoutOptions kept_;  // what the controls do not show (lines to skip, blank lines)
  bool refreshing_ = false;
};

class ImportParameterFileBox : public QGroupBox {
  Q_OBJECT
 public:
  // extension "pid" or "fpi"; initialiseCaption "Inizializza con il nome file di default" or
  // "Inizializza"; withAutomatic shows "Carica e salva i parametri in modo automatico".
  ImportParameterFileBox(const QString& extension, const QString& initialiseCaption, bool withAutomatic,
                         QWidget* parent = nullptr);
  QString fileName() const;
  void setFileName(const QString& name);
  // The default name (Label10), and the load of a chosen file (true when it was read).
  std::function<QString()> defaultName;
  std::function<bool(const QString&)> load;

  void CheckBox10_ModClick();
  void BitBtn3_LegParClick();
  void Label10Click();

  QLineEdit* Edit2_NfPar;
  QCheckBox* CheckBox10_Mod;
  QPushButton* BitBtn3_LegPar;
  QCheckBox* CheckBox11_Prcs;
  QLabel* Label10;
  QCheckBox* CheckBox_Auto;  // nullptr without withAutomatic

 private:
  QString extension_;
};

class ImportDataFileRow : public QWidget {
  Q_OBJECT
 public:
  explicit ImportDataFileRow(QWidget* parent = nullptr);
  QString fileName() const;
  void setFileName(const QString& name);
  std::function<void()> changed;
  void ScegliClick();

  QLineEdit* Edit_File;
  QPushButton* Button_Scegli;
};

}  // namespace exchange
