#pragma once
// TFormDtPecSdi: the mailbox reader's window, opened from the sales-invoice summary. Its
// "Parametri" page holds the reader's parameters, the folder list and the message count; the
// "Dati" page the summary's rows as the runs write them; the "Log" page the run log.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "einvoice/pec_reader_parameters.h"

namespace einvoice {

class TFormDtPecSdi : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDtPecSdi(QWidget* parent = nullptr);

  void ShowParameters(const PecReaderParameters& p);  // into the controls, rules applied
  PecReaderParameters TakeParameters() const;         // the controls as they stand
  void ApplyVisibility();
  void FillGrid();  // the window's copy of the summary into "Dati"

  void ListFolders();     // "Mostra elenco cartelle pec"
  void CountMessages();   // "Mostra il totale delle mail"
  void Download();        // "Scarica i dati dalla pec"
  void SaveParameters();  // "Salva Parametri"
  void StoreConfiguration();
  void LoadConfiguration();
  void ReplayLog();  // "Debug"

  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet_Parametri = nullptr;
  QWidget* TabSheet_Dati = nullptr;
  QWidget* TabSheet_Log = nullptr;
  QWidget* TabSheet_Help = nullptr;
  QLineEdit* Edit_Cartella = nullptr;
  QPushButton* Button_Cartelle = nullptr;
  QListWidget* ListBox_Cartelle = nullptr;
  QGroupBox* GroupBox_Pec = nullptr;
  QComboBox* ComboBox_Pec = nullptr;
  QCheckBox* CheckBox_Ultime = nullptr;
  QSpinBox* SpinEdit_Ultime = nullptr;
  QLabel* Label_Mail = nullptr;
  QCheckBox* CheckBox_Da = nullptr;
  QSpinBox* SpinEdit_Da = nullptr;
  QLabel* Label_A = nullptr;
  QSpinBox* SpinEdit_A = nullptr;
  QPushButton* Button_Totale = nullptr;
  QLabel* Label_Totale = nullptr;
  QCheckBox* CheckBox_Dal = nullptr;
  core::TypedDateEdit* DateEdit_Dal = nullptr;
  QCheckBox* CheckBox_Al = nullptr;
  core::TypedDateEdit* DateEdit_Al = nullptr;
  QPushButton* Button_Oggi = nullptr;
  QCheckBox* CheckBox_AutoIncremento = nullptr;
  QSpinBox* SpinEdit_Giorni = nullptr;
  QLabel* Label_Giorni = nullptr;
  QGroupBox* GroupBox_Acquisti = nullptr;
  QCheckBox* CheckBox_Acquisti = nullptr;
  QCheckBox* CheckBox_ImportaAuto = nullptr;
  QCheckBox* CheckBox_Conferma = nullptr;
  QPushButton* Button_Importa = nullptr;
  QLabel* Label_Cartella = nullptr;
  QLabel* Label_Anno = nullptr;
  QCheckBox* CheckBox_SegnaLette = nullptr;
  QPushButton* Button_Scarica = nullptr;
  QPushButton* Button_SalvaParametri = nullptr;
  QPushButton* Button_Memorizza = nullptr;
  QPushButton* Button_Carica = nullptr;
  QPushButton* Button_Debug = nullptr;
  QPushButton* Button_Help = nullptr;
  QPushButton* Button_Chiudi = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QTableWidget* Grid_Dati = nullptr;
  QPlainTextEdit* Memo_Log = nullptr;
  QTextBrowser* RichEdit_Help = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;  // a double click on the help page

 private:
  QWidget* buildParametersPage();
  void addLog(const QStringList& lines);
  void showLogPage();
  QString helpFile_;
  bool showingParameters_ = false;
  bool positionRestored_ = false;
  core::LoadedWindowPosition position_;
};

void InstallPecReaderForm();

}  // namespace einvoice
