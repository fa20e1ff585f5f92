#pragma once
// TFormSavPer, "Salvataggi Dati": a save of the company's data now, into a folder of the user's
// choice or into the family's exchange folder. The window only shows and edits a
// DataSaveWindow; the logic is exchange/backup_data_save.h.
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "exchange/backup_data_save.h"

namespace exchange {

class TFormSavPer : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSavPer(DataSaveWindow& window, QWidget* parent = nullptr);

  // Controls shown from the window's state, and the edits taken back into it.
  void RefreshControls();
  void TakeEdits();
  void ModeChanged(DataSaveMode mode);
  void ShowPeriodicChanged(bool shown);
  void FolderLineChosen(int line);
  void ChooseFolderOfLine(int line);
  void BitBtn1Click();  // "Salva"

  QGroupBox* RadioGroup2;
  QButtonGroup* ModeButtons;
  QLabel* Label1;
  QCheckBox* CheckBox14;
  QGroupBox* GroupBox2;
  std::array<QRadioButton*, 3> RadioButtons{};
  std::array<QLineEdit*, 3> Edits{};
  std::array<QPushButton*, 3> FolderButtons{};
  std::array<QLabel*, 3> DateLabels{};
  QCheckBox* CheckBox1;
  QGroupBox* RadioGroup1;
  QButtonGroup* NewFolderButtons;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

 private:
  DataSaveWindow& window_;
  bool refreshing_ = false;
};

void InstallDataSaveForm();

}  // namespace exchange
