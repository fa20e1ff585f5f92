#pragma once
// TFormOffLine, "Dati da importare creati con il funzionamento in off-line": the files that the
// off-line stations left, per document kind and for the retail sales, the import's options, and
// "Importa", "Chiudi", "Apri", "Ricarica". The window shows and edits an OffLineWindowState; the
// logic is exchange/offline_import.h.
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "exchange/offline_import.h"

namespace exchange {

class TFormOffLine : public QDialog {
  Q_OBJECT
 public:
  explicit TFormOffLine(OffLineWindowState& window, QWidget* parent = nullptr);

  void RefreshLists();
  void RefreshOptions();
  void TakeEdits();
  void BitBtn_ImportaClick();
  void BitBtn_ApriClick();
  void BitBtn_RicaricaClick();

  QTabWidget* PageControl1;
  QGroupBox* GroupBox1;
  std::array<QCheckBox*, 8> CheckBoxes{};  // CheckBox0 .. CheckBox7
  QGroupBox* GroupBox_VD;
  QListWidget* ListBox_VD;
  QGroupBox* GroupBox_Doc;
  QTabWidget* PageControl_Doc;
  std::array<QWidget*, 8> TabSheets{};      // [1..7]
  std::array<QListWidget*, 8> ListBoxes{};  // ListBox_Doc1 .. ListBox_Doc7 at [1..7]
  QGroupBox* RadioGroup5;
  QButtonGroup* ShowAfterButtons;
  QCheckBox* CheckBox9;
  QGroupBox* RadioGroup3;
  QButtonGroup* FileActionButtons;
  QGroupBox* RadioGroup4;
  QButtonGroup* DuplicateButtons;
  QPushButton* BitBtn_Importa;
  QPushButton* BitBtn_Chiudi;
  QPushButton* BitBtn_Apri;
  QPushButton* BitBtn_Ricarica;

 private:
  OffLineWindowState& window_;
};

void InstallOffLineImportForm();

}  // namespace exchange
