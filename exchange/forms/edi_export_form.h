#pragma once
// TFormExpEDI: the Euritmo export window: the document about to be written and its file, the
// sender data ("Dati Mittente") and the mapping of the message's export items to the document
// header's additional data. Bound to exchange::EdiExportForm().
#include <QDialog>
#include <QList>

#include "core/forms/widget_classes.h"

namespace exchange {

class TFormExpEDI : public QDialog {
  Q_OBJECT
 public:
  explicit TFormExpEDI(QWidget* parent = nullptr);

  // The state shown again; the typed values taken back into the state.
  void LoadControls();
  void StoreControls();

  QLabel* Label_Titolo = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QPushButton* Button_Esporta = nullptr;
  QPushButton* Button_Annulla = nullptr;
  // "Creazione file EDI "
  QWidget* TabSheet_Exp = nullptr;
  QLabel* Label_Numero = nullptr;
  QLabel* Label_Data = nullptr;
  QLabel* Label_Intestato = nullptr;
  QLabel* Label_DestMerce = nullptr;
  QLabel* Label_NomeFile = nullptr;
  QLabel* Label_Cartella = nullptr;
  // "Dati Mittente"
  QWidget* TabSheet_Mitt = nullptr;
  QCheckBox* CheckBox_ModMitt = nullptr;
  QWidget* GroupBox_Mitt = nullptr;
  QComboBox* ComboBox_Edi_Mitt_2 = nullptr;
  QList<QLineEdit*> SenderEdits;  // Edit_Edi_Mitt_1 ... Edit_Edi_CodNad, in the file's order
  QComboBox* ComboBox_Edi_CodNad = nullptr;
  QPushButton* Button_SalvaMitt = nullptr;
  // The mapping pages, one per message.
  struct MappingPage {
    QWidget* page = nullptr;
    QTableWidget* grid = nullptr;
    QCheckBox* allowEdit = nullptr;
    QPushButton* save = nullptr;
    QPushButton* restore = nullptr;
  };
  MappingPage Mapping[3];
  // "Help"
  QWidget* TabSheet_Help = nullptr;
  QPlainTextEdit* RichEdit_Help = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Button_EsportaClick();
  void Button_SalvaParClick();
  void Button_RipristinaClick();
  void GridCellEdited(int message, int row, int column);
  void PageChanged(int index);
  void LoadGrid(int message);
  void ShowEditing();
  QWidget* buildExportPage();
  QWidget* buildSenderPage();
  MappingPage buildMappingPage(int message);
  QWidget* buildHelpPage();
  bool loading_ = false;
};

// Installs the window as the one RunEdiExportForm shows (a new one at each call).
void InstallEdiExportForm();

}  // namespace exchange
