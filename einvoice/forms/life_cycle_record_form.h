#pragma once
// TFormConXml: the life-cycle record of the current issued document, completed by hand: the
// five phases, their files (copied into the year folder), dates, the transmission channel and
// the exchange system's notifications.
#include "core/forms/widget_classes.h"
#include "einvoice/forms/record_window_frame.h"
#include "einvoice/life_cycle_window.h"

namespace einvoice {

class TFormConXml : public RecordWindowFrame {
  Q_OBJECT
 public:
  explicit TFormConXml(QWidget* parent = nullptr);
  void ShowRecord();  // the record's fields into the controls
  void TakeRecord();  // the controls into the record

  PhasePanel Phase[kPhaseCount];
  QLineEdit* Edit_Numero = nullptr;
  QLineEdit* Edit_Data1 = nullptr;
  FileRow File1, File2, File5;
  QPushButton* Button_Aggiorna = nullptr;
  QLineEdit* Edit_Data2 = nullptr;
  QPushButton* Button_DataFirma = nullptr;
  QPushButton* Button_DataFileFirma = nullptr;
  QLineEdit* Edit_Data3 = nullptr;
  QPushButton* Button_DataTrasmissione = nullptr;
  QComboBox* ComboBox_Canale = nullptr;
  QTableWidget* Grid_Notifiche = nullptr;
  QLabel* Label_N = nullptr;
  QLineEdit* Edit_DataNotifica = nullptr;
  QComboBox* ComboBox_Esito = nullptr;
  QLabel* Label_FileNotifica = nullptr;
  QLineEdit* Edit_FileNotifica = nullptr;
  QLineEdit* Edit_Annotazioni = nullptr;
  QPushButton* Button_VediNotifica = nullptr;
  QPushButton* Button_SelNotifica = nullptr;
  QPushButton* Button_AggiungiRiga = nullptr;
  QPushButton* Button_Adatta = nullptr;
  QPushButton* Button_CancellaRiga = nullptr;
  QLineEdit* Edit_Data5 = nullptr;
  QPushButton* Button_Copia = nullptr;
  QPushButton* Button_Incolla = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildPhase1();
  void buildPhase2();
  void buildPhase3();
  void buildPhase4();
  void buildPhase5();
  void layout();
  void showRow(int row);
  void storeRow();
  void fillGrid();
  void updateTransfer();
  int selectedRow_ = 0;
};

void InstallLifeCycleRecordForm();

}  // namespace einvoice
