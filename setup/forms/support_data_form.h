#pragma once
// TFormInvDat "Creazione Cartella Dati per invio in Assistenza": the groups of files to collect
// for technical support, the year of the documents and the button that makes the folder.
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "setup/support_data.h"

namespace setup {

class TFormInvDat : public QDialog {
  Q_OBJECT
 public:
  TFormInvDat(const QString& folderName, const SupportDataChoice& choice, QWidget* parent = nullptr);
  SupportDataChoice Choice() const;
  void UpdateSupportDataChoices();
  void HeadingClick(SupportHeading heading);

  QCheckBox* CheckBox_tutti = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  std::array<QCheckBox*, kSupportBoxCount> CheckBox{};  // CheckBox[1] .. CheckBox[19]
  QLabel* Label5 = nullptr;
  QSpinBox* SpinEdit2 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
};

void InstallSupportDataForm();

}  // namespace setup
