#pragma once
// TFormShaXml: the preservation lot of a year's invoices: search, deposit report, package index,
// signing and time stamp through the wizard, the yearly manual and the stray record files.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "einvoice/preservation_search.h"

namespace einvoice {

class TFormShaXml : public QDialog {
  Q_OBJECT
 public:
  explicit TFormShaXml(int kind, QWidget* parent = nullptr);

  void Search();
  void CreateReport();
  void CreateIndex();
  void ArchiveIndex();
  void ShowStrays(bool emptyMessage);
  void Refresh();
  // "Stampa" of the manual page: the preview, titled with the window's caption, after the print dialog.
  void PrintManual();
  PreservationLot Lot() const;
  QList<int> TickedRows() const;
  PreservationAgent Agent() const;

  QTabWidget* Pages = nullptr;
  QSpinBox* SpinEdit_Anno = nullptr;
  QCheckBox* CheckBox_Tutti = nullptr;
  QLabel* Label_Da = nullptr;
  QLabel* Label_A = nullptr;
  QSpinBox* SpinEdit_Da = nullptr;
  QSpinBox* SpinEdit_A = nullptr;
  QRadioButton* Radio_PiuBollettari = nullptr;
  QRadioButton* Radio_Bollettario = nullptr;
  QComboBox* ComboBox_Serie = nullptr;
  QGroupBox* Group_Serie = nullptr;
  QListWidget* CheckList_Serie = nullptr;
  QCheckBox* CheckBox_SoloFE = nullptr;
  QCheckBox* CheckBox_Lotto = nullptr;
  QSpinBox* SpinEdit_Lotto = nullptr;
  QPushButton* Button_Duplicati = nullptr;
  QGroupBox* Group_Griglia = nullptr;
  QTableWidget* Grid = nullptr;
  QGroupBox* Group_Lista = nullptr;
  QListWidget* CheckList_Doc = nullptr;
  QLabel* Label_Mancanti = nullptr;
  // Page 2.
  QLineEdit* Edit_Produttore = nullptr;
  QLineEdit* Edit_DataCreazione = nullptr;
  QLineEdit* Edit_Ora = nullptr;
  QLineEdit* Edit_Min = nullptr;
  QPushButton* Button_Inizializza = nullptr;
  QLineEdit* Edit_NomeRapporto = nullptr;
  QPlainTextEdit* Memo_Rapporto = nullptr;
  // Page 3.
  QLineEdit* Edit_NomeIndice = nullptr;
  QLineEdit* Edit_FileMarca = nullptr;
  QLineEdit* Edit_DataChiusura = nullptr;
  QCheckBox* CheckBox_IndiceXml = nullptr;
  QCheckBox* CheckBox_PersonaFisica = nullptr;
  QLineEdit* Edit_AgentNome = nullptr;
  QLineEdit* Edit_AgentCognome = nullptr;
  QLineEdit* Edit_AgentEnte = nullptr;
  QPlainTextEdit* Memo_Indice = nullptr;
  // Page 4.
  QGroupBox* Group_Anteprima = nullptr;
  QTextEdit* Rich_Manuale = nullptr;
  QCheckBox* CheckBox_Modifica = nullptr;
  QPushButton* Button_Salva = nullptr;
  QPushButton* Button_Stampa = nullptr;
  QPushButton* Button_ApriManuale = nullptr;
  QPushButton* Button_CancellaCdx = nullptr;  // "Cancella tutti i file selezionati"
  QPushButton* Button_Compila = nullptr;      // kept hidden: "Apri Manuale" creates the manual when missing
  // Page 5.
  QCheckBox* CheckBox_RicercaTutti = nullptr;
  QListWidget* CheckList_Cdx = nullptr;
  QLabel* Label_Cdx = nullptr;
  // Bottom bar.
  QPushButton* Button_Ricerca = nullptr;
  QPushButton* Button_Rapporto = nullptr;
  QPushButton* Button_Indice = nullptr;
  QPushButton* Button_Firma = nullptr;
  QPushButton* Button_Marca = nullptr;
  QPushButton* Button_Archivia = nullptr;
  QPushButton* Button_Avanti = nullptr;

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* documentsPage();
  QWidget* reportPage();
  QWidget* indexPage();
  QWidget* manualPage();
  QWidget* duplicatesPage();
  QString seriesLetters() const;
  void yearOrSeriesStep();
  // Once a search has named them, the index and report names of the lot and year now chosen.
  void showLotNames();
  void writeFile(const PreservationWrite& written, const QString& path, QPlainTextEdit* preview, int page);
  QString yearFolder() const;
  // The file of the year folder in the preview; a warning naming it when missing.
  void showFile(const QString& name, QPlainTextEdit* preview, const QString& missingPrefix);
  void loadManual();
  void createManual();
  // "Nome file Indice": an index file of the year folder chosen into the index name field.
  void chooseIndexFile();
  // Columns to their contents, 7 and 8 each 60% of the grid's width.
  void sizeGridColumns();

  int kind_ = 1;
  bool readOnly_ = false;  // opened by a user who may not change the kind's documents
  int series_ = 0;         // the series of "Bollettario" (index 0..11)
  int lastYear_ = -1, lastSeries_ = -1;
  bool lotNamed_ = false;  // a search has shown the lot's file names
  PreservationSearchResult found_;
  QString searchedLetters_;
  QString manualFile_;                 // the yearly manual in the preview; empty for none
  bool manualReadAsRichText_ = false;  // the preview holds it as rich text (not its codes as text)
  core::LoadedWindowPosition position_;
};

}  // namespace einvoice
