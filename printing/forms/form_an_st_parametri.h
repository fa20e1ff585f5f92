#pragma once
// TFormAnStParametri, "Parametri di Stampa": how lists print as text (sheet width, font size,
// line spacing, rules, long data split over lines), the columns printed and the mode of the next
// print ("Testo -> Word" or "Tabellare"). Made for each showing; the kept values change only on
// "OK", the mode and the sheet's orientation in any case.
#include <QDialog>

#include "core/forms/widget_classes.h"

class QAbstractItemModel;

namespace printing {

class TFormAnStParametri : public QDialog {
 public:
  TFormAnStParametri(const QAbstractItemModel& grid, int firstCol, int lastCol, bool showModeChoice,
                     const QString& mask, QWidget* parent = nullptr);

  void UpdatePrintParameterControls();
  void BitBtn1Click();  // "OK"
  void BitBtn3Click();  // "Imposta stampante" and the sheet button
  void Button1Click();  // "Seleziona tutti"
  void Button2Click();  // "Deseleziona tutti"
  void ModeChosen(int index);
  // After the modal loop: the mode always, the other values and the mask only when confirmed;
  // true when confirmed.
  bool Finish(QString& mask);

  QSpinBox *SpinEdit1 = nullptr, *SpinEdit4 = nullptr, *SpinEdit2 = nullptr, *SpinEdit3 = nullptr, *SpinEdit5 = nullptr;
  QLabel* LabelRighe = nullptr;
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
            *CheckBox5 = nullptr;
  QGroupBox* GroupSplit = nullptr;
  QGroupBox* RadioGroup_TpSt = nullptr;
  QRadioButton *RadioText = nullptr, *RadioTable = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *BitBtn1 = nullptr, *BitBtn_Chiudi = nullptr, *BitBtn3 = nullptr,
              *BitBtn4 = nullptr;

 private:
  bool confirmed_ = false;
};

// Installs the dialog behind ShowPrintParameters and the printer set-up dialog.
void InstallPrintParametersForm();

}  // namespace printing
