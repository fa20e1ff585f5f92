#pragma once
// A window of the fixture tree: the controls the check of dead controls reads (tests/core/dead_controls_test.cpp).
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace shop {

class ShopWindow : public QDialog {
 public:
  explicit ShopWindow(QWidget* parent = nullptr);
  void save();

  QCheckBox* CheckBox_Letta = nullptr;
  QCheckBox *CheckBox_Mai, *CheckBox_Nome = nullptr;
  QCheckBox* CheckBox_Tag = nullptr;
  QGroupBox* RadioGroup_Scelta = nullptr;
  QButtonGroup* choice_ = nullptr;
  QRadioButton *Radio_Tutti = nullptr, *Radio_Alcuni = nullptr;
  QComboBox *ComboBox_Letta = nullptr, *ComboBox_Mai = nullptr;
  QLineEdit *Edit_Testo, *Edit_Mostra;
  QDateEdit* DateEdit_Dal = nullptr;
  QPlainTextEdit *Memo_Note = nullptr, *Memo_Mai = nullptr;
  QSpinBox* SpinEdit_Anni = nullptr;
  QCheckBox *CheckBox_Allegato = nullptr, *CheckBox_Salvata = nullptr;
  QLineEdit* Edit_Nome = nullptr;
  QSpinBox *SpinEdit_Gruppo = nullptr, *SpinEdit_Letto = nullptr, *SpinEdit_Chiamata = nullptr;
  QComboBox* ComboBox_Ricevente = nullptr;
  QCheckBox* CheckBox_Consegnata = nullptr;
  QCheckBox* CheckBox_Riga = nullptr;
  QComboBox* ComboBox_Legata = nullptr;  // bound to a field of the settings when made
  struct Term {
    QComboBox* value = nullptr;
  } term_;
};

}  // namespace shop
