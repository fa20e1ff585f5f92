#pragma once
// TFormTrasfD: the dialog of a transfer, duplication or copy of documents. It shows the
// settings of transfer_dialog.h, keeps its options per mode in the transfer parameter file and
// starts the run (with or without the confirmation list).
#include <QDialog>
#include <array>
#include <utility>

#include "core/forms/widget_classes.h"
#include "documents/transfer_dialog.h"

namespace documents {

class TFormTrasfD : public QDialog {
 public:
  explicit TFormTrasfD(const TransferSettings& settings, QWidget* parent = nullptr);

  QLabel* Label5;  // the mode's title
  QLabel* Label1;
  QSpinBox* SpinEdit4_Anno;
  QGroupBox* GroupBox_Da;
  QListWidget* CheckListBox_Boll;
  QGroupBox* RadioGroup_Da;
  QButtonGroup* SourceSeries;
  QCheckBox* CheckBox_PiuBol;
  QCheckBox* CheckBox1_DaNum;
  QLabel* Label2_da;
  QSpinBox* SpinEdit1_DaNum;
  QLabel* Label2_a;
  QSpinBox* SpinEdit2_AData;
  QPushButton* Button_sel1;
  QPushButton* QuickRange[5];  // Label_5 ... Label_100
  QCheckBox* CheckBox2_DaData;
  QLabel* Label4_da;
  core::TypedDateEdit* DateTimePicker1;
  QLabel* Label4_a;
  core::TypedDateEdit* DateTimePicker2;
  QComboBox* ComboBox_Per;
  QPushButton* QuickDate[3];  // Label7_gg, Label7_mm, Label7_aa
  QGroupBox* RadioGroup1;     // state filter
  QButtonGroup* StateFilter;
  QGroupBox* GroupBox1;  // parties
  QRadioButton* RadioButton1_Tutti;
  QRadioButton* RadioButton2_Selez;
  QPushButton* Button1;  // "Seleziona"
  QPlainTextEdit* Memo1;
  QGroupBox* GroupBox2;  // the new documents
  QGroupBox* RadioGroupA;
  QButtonGroup* TargetSeries;
  QLabel* Label3;
  QSpinBox* SpinEdit3;
  QPushButton* Label8;  // "Rileva progressivo"
  QLabel* Label7;       // party of the document at the starting number
  QLabel* Label6;
  core::TypedDateEdit* DateTimePicker3;
  QLabel* Label9;
  QCheckBox* CheckBox_ModDt;
  QCheckBox* CheckBox_Agg;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox_Apri;
  QCheckBox* CheckBox6_Ord;
  QRadioButton* RadioButton_OrdNome;
  QRadioButton* RadioButton_OrdNumF;
  QRadioButton* RadioButton_OrdData;
  QCheckBox* CheckBox_Sudd2;
  QCheckBox* CheckBox_Inverti;
  QCheckBox* CheckBox3_Parz;
  QCheckBox* CheckBox4_Raggr;
  QCheckBox* CheckBox6_StCodScad;
  QCheckBox* CheckBox_Merce;
  QCheckBox* CheckBox_cp;
  QCheckBox* CheckBox_BCD;
  QCheckBox* CheckBox_Par;
  QGroupBox* GroupBox_Par;
  QGroupBox* RadioGroup4;
  QButtonGroup* ReferencesMode;
  QSpinBox* SpinEdit2_Riga;
  QCheckBox* CheckBox5_Raggr;
  QGroupBox* RadioGroup7;
  QButtonGroup* AdditionalDataMode;
  QPushButton* BitBtn1;
  QPushButton* BitBtn4;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* Button1_def;
  QPushButton* Button_Canc;
  QCheckBox* CheckBox5;  // "Disabilita"

  TransferSettings& settings() { return s_; }
  // Reads the controls into the settings, then shows, hides and captions by them.
  void refresh();
  // The settings into the controls.
  void showSettings();

 private:
  using TickBinding = std::pair<QCheckBox*, bool TransferSettings::*>;
  std::array<TickBinding, 16> tickBindings() const;
  void runTransfer(bool withList);
  void sourceSeriesChosen(int series);
  void rangeChanged();
  TransferSettings s_;
  bool showing_ = false;
  int selectedParties_ = 0;
};

void ShowTransferDialog(TransferSettings& settings);

}  // namespace documents
