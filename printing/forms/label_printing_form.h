#pragma once
// TFormStEtic, "Stampa Etichette": edits a label layout (sheet, items, barcode, images) and
// prints or previews the labels of the chosen records or of the current document's lines.
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "printing/label_sheet_window.h"

namespace printing {

class TFormStEtic : public QDialog {
  Q_OBJECT
 public:
  explicit TFormStEtic(const LabelWindowRequest& request, QWidget* parent = nullptr);

  // Controls and grids from LabelSheet() after reading the layout.
  void LoadLabelWindow(const QString& name);
  // Everything into LabelSheet(), then the layout saved when it counts as changed; false when
  // that save failed.
  bool CollectLabelWindow();
  LabelRunOptions RunOptions() const;

  // Commands.
  void StampaClick();
  void AnteprimaClick();
  void SalvaClick();
  void CambiaClick();
  void ImportaDaClick();
  void CarattereClick();
  void AllineaClick();
  void CancellaRigaClick();
  void CopiaClick();
  void IncollaClick();
  void RicalcolaClick();
  void StoreConfigurationClick();
  void LoadConfigurationClick();
  void ApplyConfiguration(const QString& path);
  void BrowseImage(int slot);
  // An item grid's cell holding "+" takes the cell above (Enter or Tab).
  void FillFromAbove(QTableWidget& grid);
  void FillCellFromAbove(QTableWidget& grid, int row, int column);
  void UpdateVisibility();
  void RebuildMarginGrids();

  bool saveFlag = false;
  QString fileName;
  QTabWidget* PageControl = nullptr;
  QWidget *TabStampa = nullptr, *TabCampi = nullptr, *TabCostanti = nullptr, *TabTestata = nullptr,
          *TabDettaglio = nullptr, *TabCodBarre = nullptr, *TabDimensioni = nullptr, *TabImmagini = nullptr,
          *TabCopie = nullptr;
  // "Stampa"
  QRadioButton *Esattamente = nullptr, *PariCampo = nullptr, *PariQuantita = nullptr, *PariColli = nullptr;
  QLineEdit* NumCopie = nullptr;
  QComboBox* CampoCopie = nullptr;
  QCheckBox* Dividere = nullptr;
  QLineEdit* Divisore = nullptr;
  QCheckBox* PrimoFoglio = nullptr;
  QLabel* GiaUtilizzateLabel = nullptr;
  QLineEdit* GiaUtilizzate = nullptr;
  QCheckBox *SpazioDati = nullptr, *Taglio = nullptr, *DimensionePagina = nullptr, *AncheInStampa = nullptr;
  QCheckBox* Pausa = nullptr;
  QLineEdit* PausaFogli = nullptr;
  QCheckBox *Tronca = nullptr, *BloccaSalto = nullptr;
  QLabel* FileLabel = nullptr;
  QLineEdit* FileName = nullptr;
  QLineEdit *Moltiplicatore = nullptr, *Lunghezza = nullptr;  // never shown
  // Item grids: 1 "Campi", 2 "Costanti", 3 "Testata doc.", 4 "Dettaglio doc."
  std::array<QTableWidget*, 5> grids{};
  QCheckBox *NomiTestata = nullptr, *NomiDettaglio = nullptr;
  // "Cod. a barre"
  QCheckBox* BarcodeOn = nullptr;
  QRadioButton *DaCampo = nullptr, *DaValore = nullptr;
  QLineEdit *BarcodeField = nullptr, *BarcodeValue = nullptr, *BarcodeLeft = nullptr, *BarcodeTop = nullptr,
            *BarcodeHeight = nullptr, *ModuleWidth = nullptr, *ModuleReduction = nullptr, *BarcodeMaxLength = nullptr;
  QCheckBox* BarcodeDigits = nullptr;
  // "Dimensioni"
  QLineEdit *PageWidth = nullptr, *PageHeight = nullptr, *Columns = nullptr, *Rows = nullptr, *TopSpace = nullptr,
            *LeftSpace = nullptr, *PitchX = nullptr, *PitchY = nullptr, *PrintFactor = nullptr;
  QComboBox* Allineamento = nullptr;
  QGroupBox *MarginiColonneBox = nullptr, *MarginiRigheBox = nullptr;
  QTableWidget *MarginiColonne = nullptr, *MarginiRighe = nullptr;
  // "Immagini": slots 1..4 and the photo (0)
  struct ImageControls {
    QCheckBox* insert = nullptr;
    std::array<QLineEdit*, 4> box{};
    QLineEdit* name = nullptr;
    QPushButton* browse = nullptr;
    QList<QLabel*> captions;
  };
  std::array<ImageControls, 5> images{};
  QCheckBox *Estendere = nullptr, *RiportaPercorso = nullptr;
  // "N. Copie"
  QTableWidget* CopieGrid = nullptr;
  QLabel* CopieCaption = nullptr;
  QCheckBox* ModificaCopie = nullptr;
  QPushButton* Ricalcola = nullptr;
  // Bottom bar
  QPushButton *Chiudi = nullptr, *ImportaDa = nullptr, *Carattere = nullptr, *CancellaRiga = nullptr, *Stampa = nullptr,
              *Salva = nullptr, *Help = nullptr, *Anteprima = nullptr, *Copia = nullptr, *Incolla = nullptr,
              *Calcolatrice = nullptr, *Allinea = nullptr;
  QCheckBox* ChiudiDopo = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTableWidget* ActiveGrid() const;
  void FillItemGrid(int grid);
  void FillCopiesGrid();
  void RowButtonsShown(bool shown);

  LabelWindowRequest request_;
  QString lastImage_;
};

// Installs the window behind ShowLabelPrinting.
void InstallLabelPrintingForm();

}  // namespace printing
