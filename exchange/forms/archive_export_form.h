#pragma once
// TFormCpxPer, "Copia Dati": the archive export ("Esporta Archivi") and the archive restore
// ("Importa e Ripristina Archivi"). The window only shows and edits an ArchiveCopyWindow; the
// logic is exchange/archive_export.h.
#include <QDialog>
#include <array>
#include <functional>

#include "core/forms/widget_classes.h"
#include "exchange/archive_export.h"

namespace exchange {

class TFormCpxPer : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCpxPer(ArchiveCopyWindow& window, QWidget* parent = nullptr);

  void RefreshControls();
  void TakeEdits();
  void BoxToggled(int position, bool on);
  void GroupLabelClick(int group);  // 0 Anagrafica, 1 Estratto Conto, 2 vendita, 3 acquisto
  void ModeItemChosen(int item);
  void BackupChosen(int backup);
  void VersionChosen(int version);
  void Button_DirPrecClick();
  void Button_DirSysClick();
  void Button_RiportaClick();  // "Riporta lo stesso percorso"
  void BitBtn1Click();         // "Esporta" / "Ripristina"
  void Button_DefaultClick();  // "Salva in default"

  QGroupBox* GroupBox1;
  std::array<QCheckBox*, kChoicePositions> Boxes{};  // by choice position; the series slot unused
  std::array<QLabel*, 4> GroupLabels{};
  QLabel* LabelYears;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QLabel* LabelSeries;
  QComboBox* ComboBox1;
  QGroupBox* RichEditBox;
  QTextEdit* RichEdit1;
  QGroupBox* RadioGroup2;
  QButtonGroup* ModeButtons;
  QGroupBox* GroupBox2;
  QLineEdit* Edit_DirPrec;
  QPushButton* Button_DirPrec;
  QCheckBox* CheckBox_s;
  QLabel* Label_s;
  std::array<QRadioButton*, 3> RadioButton_s{};
  QCheckBox* CheckBox_v;
  QLabel* Label_v;
  std::array<QRadioButton*, 9> RadioButton_v{};
  QCheckBox* CheckBox13;
  QLabel* Label1;
  QLineEdit* Edit_DirSys;
  QPushButton* Button_DirSys;
  QPushButton* Button_Riporta;
  QCheckBox* CheckBox14;
  QLabel* Label6;
  QLabel* Label8;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* Button_Default;

 private:
  ArchiveCopyWindow& window_;
  bool refreshing_ = false;
};

void InstallArchiveCopyForm();

}  // namespace exchange
