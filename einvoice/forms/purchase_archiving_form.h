#pragma once
// TFormAcqXml: the archiving record of the current received document: its registration, the
// received file and its time validation.
#include "einvoice/forms/record_window_frame.h"

class QLabel;

namespace einvoice {

class TFormAcqXml : public RecordWindowFrame {
  Q_OBJECT
 public:
  explicit TFormAcqXml(QWidget* parent = nullptr);
  void ShowRecord();
  void TakeRecord();

  PhasePanel Phase[3];
  QLineEdit* Edit_Protocollo = nullptr;
  QLineEdit* Edit_Numero = nullptr;
  QLineEdit* Edit_Data = nullptr;
  QLineEdit* Edit_Fornitore = nullptr;
  QPushButton* Button_Aggiorna = nullptr;
  FileRow File2, File3;
  QCheckBox* CheckBox_XmlP7m = nullptr;
  QLineEdit* Edit_Data3 = nullptr;
  QPushButton* Button_Copia = nullptr;
  QPushButton* Button_Incolla = nullptr;

 private:
  void layout();
  void updateTransfer();
};

void InstallPurchaseArchivingForm();

}  // namespace einvoice
