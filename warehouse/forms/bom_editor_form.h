#pragma once
// TFormProduz "Distinta Base": the bill of materials of one document line, its components in a
// grid with quantity, waste, formula, unit, costs and weight, the roll-up of the finished
// product's cost and weight, the preferences, and the line's own chain saved.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "warehouse/bom_editor.h"
#include "warehouse/warehouse_services.h"

class QTableWidgetItem;

namespace warehouse {

class TFormProduz : public QDialog {
  Q_OBJECT
 public:
  TFormProduz(storage::PuntElem finished, int chainNumber, QWidget* parent = nullptr);
  // "Salva e continua": the chain written at once; the number is kept for the line.
  void SalvaContinuaClick();
  void InsRigaClick();
  void CancellaClick();
  void AzzeraClick();
  void CostiClick();
  void RicercaClick();
  // "Cambia Articolo": the current row's article swapped for the one chosen (a size or colour
  // variant); with CheckBox5 the later rows of the same article follow.
  void CambiaArticoloClick();
  void CopiaSuClick(bool append);
  void IncollaDaClick();
  void StampaClick();
  // "Vis. tabella Formula" into column 5, "Rif." into column 10 of the current row.
  void FormulaTableClick();
  void ReferenceTableClick();
  // The master-record form: 0 the finished product, 1 the row's article, 2 a new article, 3 a
  // search-and-edit; "Foto" of the row's article.
  void MasterClick(int which);
  void FotoClick();
  void CalcolClick();        // "Calcol.": the calculator's result replaces the cell
  void DatiColonnaClick();   // bulk edit of the current column with its format
  void PasteClick(int how);  // 0 replacing, 1 appending, 2 into the current column
  // Enter: the next column up to the " Digitare dati fino a " column, then the next row.
  void EnterPressed();
  // The grid's cell committed as the user left it; a code or description typed looks its article up.
  void CommitCell(int row, int column);
  int chain() const { return state_.chain; }
  double totalCost() const { return costs_.total; }
  bool saved() const { return saved_; }
  void Save();
  // The grid's initial column widths (the description takes what the others leave).
  void ApplyInitialWidths();

  QTabWidget* PageControl1;
  QLabel* Panel1_ms;
  QTableWidget* JvSg;
  QLabel* Label_Costo;
  QLabel* Label_Peso;
  QGroupBox* RadioGroup1;
  QButtonGroup* CostButtons;
  QGroupBox* RadioGroup2;
  QButtonGroup* EnterButtons;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox_Ric;
  QPushButton* CambiaArticolo = nullptr;
  QPushButton* BitBtn_Ok;
  QPushButton* BitBtn_Salva;
  QPushButton* BitBtn_Esci;

 protected:
  // The saved widths, else the initial ones, when first shown.
  void showEvent(QShowEvent* event) override;
  // A double click on the formula column picks a formula; on the code column or on a row without
  // code, "Ricerca"; on the other cells it edits them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The row commands: those of the row's article in `tools`, those of the columns and the clipboard in `more`.
  void AddRowTools(QHBoxLayout& tools, QHBoxLayout& more, QWidget* page);
  // The "Info" page: the current row's article (prices, costs and their dates, stock, suppliers,
  // the print reference); "Anagrafica Materia Prima" and "Foto" only with an article.
  QWidget* BuildInfoPage();
  void RefreshInfo();
  QLabel* info_[8] = {};
  QPushButton* rowMaster_ = nullptr;
  QPushButton* rowPhoto_ = nullptr;
  storage::PuntElem rowArticle() const;
  void FillGrid();
  void ShowRow(int row);  // the row's cells from state_
  // The row filled from the article (the finished product itself reported, an article without
  // code warned about).
  void PlaceArticle(int row, storage::PuntElem article);
  void PaintCell(QTableWidgetItem& item, int row, int column) const;
  void ReadGrid();
  void ShowCosts(bool refresh);
  void KeepPreferences();
  storage::PuntElem finished_;
  BomEditorState state_;
  BomCosts costs_;
  bool saved_ = false;
  bool filling_ = false;
  bool widthsSet_ = false;
};

void InstallBomEditorForm();
// The hint of a command button: the longer name of a short caption, else empty.
QString BomCommandHint(const QString& caption);

}  // namespace warehouse
