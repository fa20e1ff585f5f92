#pragma once
// "Stampa documento" (TFormFattSt): the choice of one document or a run of documents, the
// posting targets, and the buttons that print, post, make PDFs, mail, send by PEC, make the
// XML or export; the "Modulo", "Prima Nota", "Anticipo Fatture", "Dati Esporta" and
// "Filconad/EDI" pages beside the "Documento" page.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "posting/print_post_dialog.h"

namespace documents {
struct Document;  // documents/document_value.h
}

namespace posting {

class TFormFattStModulo;

class TFormFattSt : public QDialog {
 public:
  explicit TFormFattSt(const PrintPostOpening& opening, QWidget* parent = nullptr);
  // Runs the opening's action, or shows the window modally.
  void RunOpening();

  QTabWidget* PageControl1 = nullptr;
  // "Documento": what is shown on it counts whichever page is current.
  QWidget* DocumentPage = nullptr;
  TFormFattStModulo* Modulo = nullptr;   // "Modulo"
  QRadioButton* RadioButton3 = nullptr;  // "un solo documento"
  QRadioButton* RadioButton4 = nullptr;  // "più documenti"
  QSpinBox* SpinEdit4 = nullptr;         // single number
  QSpinBox* SpinEdit1 = nullptr;         // "da numero"
  QSpinBox* SpinEdit2 = nullptr;         // "a numero"
  QSpinBox* SpinEdit5 = nullptr;         // year
  QLabel* Label4 = nullptr;              // kind's name
  QLabel* Label17 = nullptr;             // party name
  QLabel* Label_Agg = nullptr;           // "Già SCARICATO"
  QLabel* LabelDa = nullptr;
  QLabel* LabelDocN = nullptr;
  QLabel* LabelCopies = nullptr;
  QLabel* LabelA = nullptr;  // "a numero" / "fino al numero"
  QLabel* LabelPer = nullptr;
  QCheckBox* CheckBox_SoloN = nullptr;
  QLineEdit* Edit_SoloN = nullptr;
  QPushButton* Button_CancLista = nullptr;
  QComboBox* ComboBox_Per = nullptr;
  QGroupBox* RadioGroup1 = nullptr;  // " Bollettario "
  QComboBox* SeriesCombo = nullptr;
  QLabel* LabelAggiornare = nullptr;
  QCheckBox* CheckBox1_Mag = nullptr;
  QCheckBox* CheckBox2_Eco = nullptr;
  QCheckBox* CheckBox5_Pno = nullptr;
  QCheckBox* CheckBox4_Sca = nullptr;
  QPushButton* Button4 = nullptr;
  QCheckBox* CheckBox13 = nullptr;     // "Consenti Modifica"
  QCheckBox* CheckBox_Auto = nullptr;  // "Senza conferma"
  QGroupBox* GroupNonStampare = nullptr;
  QCheckBox* CheckBox_Nps = nullptr;  // " Non stampare ... ": "il peso", "i prezzi", "i totali"
  QCheckBox* CheckBox_Nid = nullptr;
  QCheckBox* CheckBox_Ntt = nullptr;
  QCheckBox* CheckBox_RaggrArtAtt = nullptr;
  QCheckBox* CheckBox_RaggrArtDef = nullptr;
  QSpinBox* SpinCopies = nullptr;
  QPushButton* BitBtn1_St = nullptr;
  QPushButton* BitBtn6 = nullptr;
  QPushButton* Button_SoloMag = nullptr;
  QPushButton* BitBtn_Pdf = nullptr;
  QPushButton* Button_Email = nullptr;
  QPushButton* Button_pec = nullptr;
  QPushButton* Button_Elct = nullptr;
  QPushButton* Button_Exp = nullptr;
  QPushButton* Button_Fil2 = nullptr;
  QPushButton* Button_Apri = nullptr;
  QPushButton* Button_ApriPdf = nullptr;
  QPushButton* BitBtn8_Ant = nullptr;
  QPushButton* Button_cl = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn5 = nullptr;
  // Export formats (Export) and the FILCONAD buttons of the "Documento" page.
  QGroupBox* RadioGroup_EDI = nullptr;  // " Esportare nel formato "
  QButtonGroup* ExportFormats = nullptr;
  QCheckBox* CheckBox6 = nullptr;           // "Visualizzare le informazioni relative all'esportazione"
  QGroupBox* GroupFilconad = nullptr;       // " Filconad "
  QPushButton* Button_Fil1 = nullptr;       // "Crea Filconad"
  QPushButton* Button_EmailFil2 = nullptr;  // "Invio mail"
  // The pages beside "Documento", each built in its own file.
  QWidget* ExportDataPage = nullptr;  // "Dati Esporta" of the accounting text format
  QWidget* DatevDataPage = nullptr;   // "Dati Esporta" of the accounting rows format
  QWidget* FilconadPage = nullptr;    // "Filconad/EDI"

  // The year of the window, the chosen export format, one or several documents.
  int Year() const;
  int ExportFormat() const;
  bool SeveralDocuments() const;
  // Collects the settings of the "Documento" page into the run state.
  void CollectSettings() { collectSettings(); }
  // "Crea Filconad": the supplier code checked (else the page shows in editing mode), the
  // preview, then the document added to the file.
  void CreateFilconadClick();
  // Shows a page that may be hidden and makes it current.
  void ShowPage(QWidget* page);

 private:
  void build();
  void setUpForPurpose();
  void updateSelectionControls();
  void showSelectedDocument();
  // What holds for the one document shown (its "Anticipo Fatture" page, the electronic invoice's
  // buttons) follows the single/several choice at once; the posting boxes and the "Prima Nota"
  // page keep what the user changed on them.
  void showSelectionPages();
  void showSingleDocumentParts(const documents::Document& shown, bool single);
  void showPostingBoxes();
  void toggleAllPostingBoxes();
  void collectSettings();
  void printClick();
  void postClick(bool warehouseOnly);
  // A run refused for the cash-book accounts leaves the window on the page where they are chosen.
  void showPostingSettingsPage();
  void previewClick();
  void partyClick();
  void openFolderClick();
  void exportClick();
  void updateFilconadButtons();
  void rememberChoices();

  PrintPostOpening opening_;
  bool settingUp_ = true;
  bool autoPdf_ = false;  // the automatic PDF copy ("Crea anche il PDF", never shown)
};

// Installs the window behind RunDocumentPrintDialog and the printer dialog of its print runs.
void InstallPrintPostDialogForm();

}  // namespace posting
