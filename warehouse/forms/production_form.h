#pragma once
// TFormDisLav "Produzione": the articles to produce (typed in or handed over by a document), the
// work list with the explosion and its summary, the maximum producible, the launch.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "masters/master_records.h"  // MasterFormMode
#include "warehouse/production_explosion.h"
#include "warehouse/production_launch.h"

namespace warehouse {

class TFormDisLav : public QDialog {
  Q_OBJECT
 public:
  // description: the production's description ("Produzione" or the one kept when blank).
  explicit TFormDisLav(const QList<ProductionRow>& rows, const QString& description = QString(),
                       QWidget* parent = nullptr);
  ~TFormDisLav() override;
  void LancioClick();
  void DistintaClick();  // the work list, the explosion, the summary, the maximum producible
  void DistintaBaseClick();
  void GraficoClick();
  void AzzeraClick();
  void CancellaClick();
  void StampaClick();
  void RicercaClick(bool quick);  // "Ricerca" / "Rapida": the chosen article fills the current row
  void OrdinaClick();             // sorts the work list by its current column
  void CreaOrdineClick();         // the list of the articles to order
  void StampaListaClick(QTableWidget* grid, const QString& suffix);
  void DatiColonnaClick();      // bulk edit of the current column
  void CalcClick();             // the calculator on the current cell
  void SceltaMagazziniClick();  // the warehouses to the rows' column 15
  void SpostaMerceClick();
  void MagazzinoAttivoClick();
  void RefreshArticlePanel();  // the "Info" page's panel of the current row's article
  // The typed cell committed as the user left it: "+", cleaning, formats, the article look-up.
  void CommitCell(int row, int column);
  // Enter: from the code or the description to the quantity, from the quantity to the next row.
  bool EnterPressed();
  void CopiaSuClick(bool append);  // "Copia su" / "Aggiungi su"
  void IncollaDaClick();
  void ImportaDatiClick();
  void AnagraficaClick(masters::MasterFormMode mode);  // "Modifica", "Visualizza Articolo", "Inserisci"
  void EtichetteClick();
  void NuovoLottoClick();  // "Nuovo + Lotto di Prod."
  QList<ProductionRow> Rows() const;
  void AppendRows(const QList<ProductionRow>& rows);  // after the last filled row

  QTabWidget* PageControl1;
  QTableWidget* StringGrid1;
  QTableWidget* Grid_Distinta;
  QTableWidget* Grid_Esplosione;
  QTableWidget* Grid_Riepilogo;
  QLabel* Label_TotEsplosione;  // "Materia Prima", "Prodotto Finito", "Peso totale" under each grid
  QLabel* Label_TotRiepilogo;
  QGroupBox* GroupBox_Max;
  QLabel* Label_Max;
  QLabel* Label_Insuff;
  core::TypedDateEdit* DateTimePicker1;
  QLineEdit* Edit_DescPn;
  QSpinBox* SpinEdit_NumPn;
  QLineEdit* Edit_DescDl;
  QSpinBox* SpinEdit_NumDl;
  QCheckBox* CheckBox_inProd;
  QSpinBox* SpinEdit_Livello;
  QCheckBox* CheckBox_Esistente;
  QCheckBox* CheckBox_Negativa;
  QLabel* Label_Giacenza;
  QCheckBox* CheckBox_Confezioni;
  QCheckBox* CheckBox_Decimali;
  QPushButton* Button_Lancio;
  QPushButton* Button_Distinta;
  QPushButton* Button_Rapida;
  QPushButton* Button_Mag;
  QLabel* Label_Articolo;
  QPushButton* Button_StampaDl;
  QPushButton* Button_CreaOrdine;

 private:
  void FillRows(const QList<ProductionRow>& rows);
  void Keep();
  QList<ProductionLine> Lines(bool perUnit, bool* numericError = nullptr) const;
  int lastFilledRow() const;
  QString nearestDescription() const;
  void EnableWorkListCommands();
  void SetRow(int row, const ProductionRow& values);
  QList<QPushButton*> filledOnly_;  // enabled only while a row is filled
};

void InstallProductionForm();

}  // namespace warehouse
