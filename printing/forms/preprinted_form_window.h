#pragma once
// TFormStModu, "Stampa Modulo": the window that designs the pre-printed forms of an archive
// group (the "Dati" and "Dimensioni" tabs) and prints the selected records on them ("Stampa"
// and, with a background image, the page image of "Visualizza").
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "printing/preprinted_design.h"
#include "storage/archive_types.h"

namespace printing {

class TFormStModu : public QDialog {
  Q_OBJECT
 public:
  explicit TFormStModu(QWidget* parent = nullptr);

  // InitPreprintedFormWindow: caption, form names, the chosen form loaded for the current element.
  void Init(storage::PArchivio archive, bool printMode);
  void LoadFormIntoScreen();
  // CollectFormFromScreen: the controls into the model, written when FormEditFlag is set.
  void CollectFormFromScreen();
  void ChooseForm(int index);
  void ShowFormName(int slot, const QString& name);  // a radio item's caption and hint

  // The design grid.
  void DesignCellClicked(int row, int column);
  void DesignCellTyped(int row, int column, const QString& text);  // Enter or Tab
  void CarattereClick();
  void AllineamentoClick();
  void CancellaRigaClick();
  void DuplicaRigaClick();
  void CopiaRigaClick();
  void IncollaRigaClick();
  void SpostaDatoClick(MoveScope scope);
  void RiportaCampoClick();

  // The bottom bar.
  void SalvaClick();
  void StampaClick();
  void AnteprimaClick();
  void SetupClick();
  void AggiornaClick();
  void SfogliaModuloClick();
  void ImportaClick();
  void SfogliaImmagineClick();
  void LungaClick();
  void AmountLeft();
  void DecimalsClicked(int style);

  // "Visualizza".
  void ShowPageImage();
  void PlaceFieldEditor();
  void CommitFieldEditor();
  void PickFieldAt(int x, int y);

  bool printMode() const { return printMode_; }
  bool formEditFlag() const { return formEditFlag_; }
  int currentField() const { return currentField_; }
  bool viewTabAvailable() const;

  QTabWidget* PageControl1;
  // "Stampa"
  QGroupBox* ModuloGroup;
  QButtonGroup* ModuloButtons;
  QRadioButton* ModuloItems[kPreprintedFormsPerGroup];
  QLineEdit* Importo;
  QSpinBox* Copie;
  QPushButton* SfogliaModulo;
  QTableWidget* StampaGrid;
  // "Dati"
  QTableWidget* DesignGridView;
  QComboBox* Campo;
  QPushButton* RiportaCampo;
  QPushButton* DuplicaRiga;
  QPushButton* CopiaRiga;
  QPushButton* IncollaRiga;
  QGroupBox* SpostaDato;
  QLineEdit* SpostaMm;
  QPushButton* SoloRigaAttiva;
  QPushButton* TutteLeRighe;
  // "Dimensioni"
  QSpinBox* AltezzaUtile;
  QSpinBox* LarghezzaUtile;
  QSpinBox* SpazioIniziale;
  QSpinBox* SpazioSinistra;
  QButtonGroup* Decimali;
  QCheckBox* InserireImmagine;
  QLineEdit* NomeImmagine;
  QPushButton* SfogliaImmagine;
  QSpinBox* ImmagineDaX;
  QSpinBox* ImmagineAX;
  QSpinBox* ImmagineDaY;
  QSpinBox* ImmagineAY;
  QCheckBox* NonStampareImmagine;
  QCheckBox* StampareDimensioni;
  QCheckBox* TogliereVirgola;
  QList<QWidget*> ImageControls;
  // "Visualizza"
  QWidget* VisualizzaPage;
  QScrollArea* PageScroll;
  QLabel* PageImage;
  QLineEdit* FieldEditor;
  // The bottom bar.
  QPushButton *Chiudi, *Stampa, *Help, *Salva, *Anteprima, *Setup, *Importa, *Aggiorna, *Lunga;
  QPushButton *Allineamento, *Carattere, *CancellaRiga;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void done(int result) override;

 private:
  void TabShown(int index);
  // The model into the controls and grids, the values refilled for the current element.
  void ShowModel();
  void FillStampaGrid();
  void FillDesignView();
  DesignGrid DesignFromView() const;
  void PutDesignRows(const DesignGrid& grid);
  void UpdateImageControls();
  void UpdateAmountBox(bool reset);
  void SetColumnWidths();
  QString CurrentFormName() const;
  QString ChooseFormFile(const QString& title);
  void EditLongTextForRow(int row);

  storage::PArchivio archive_ = nullptr;
  bool printMode_ = true;
  bool formEditFlag_ = false;
  bool filling_ = false;
  int designRow_ = 0, designColumn_ = 0;
  int currentField_ = 0;
  int loaded_[4] = {0, 0, 0, 0};
};

// Installs the window as the one ShowPreprintedFormPrinting opens.
void InstallPreprintedFormWindow();

}  // namespace printing
