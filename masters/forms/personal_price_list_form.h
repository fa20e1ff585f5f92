#pragma once
// TFormLiPers, "Listini Personali": the personal price list of one client, per article the
// price, discounts and date, with the article's description, cost and markup beside them and,
// under the grid, the reference data of the current row's article.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "masters/personal_price_list.h"

namespace masters {

class TFormLiPers : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLiPers(QWidget* parent = nullptr);
  void Prepare(const PersonalPriceListRequest& request);
  PersonalPriceListAnswer Answer() const;
  PersonalPriceRows GridRows() const;
  void SetGridRows(const PersonalPriceRows& rows);

  void Button_OKClick();       // "Salva ed esci"
  void Button_RicercaClick();  // articles chosen in the search fill rows
  void Button_InsRigaClick();
  void Button_CancellaClick();
  void Button_AzzeraClick();
  void Button_RicalcolaClick();
  void Button_CopiaClick();    // "Copia su"
  void Button_IncollaClick();  // "Incolla da"
  void Button_StampaClick();
  void Button_ListinoClick();    // "Listino aplicato"
  void Button_OrdinaClick();     // "Ordina Listino" by the current column
  void Button_ModColClick();     // "Modifica dati colonna"
  void PasteClick(bool append);  // "Incolla da appunti - Sostituendo" / "- Aggiungendo"
  void PasteColumnClick();       // "Incolla nella Colonna Attiva"
  void Button_CalcClick();       // the calculator on the current cell
  void Button_AnalisiClick();
  void Button_FotoClick();
  void VisualizzaAnagraficaClick();  // the master record of the current row's article
  void ShowRowArticle(int row);
  void CommitCell(int row, int column);  // an edited cell: "+", the article of a code, the markup
  void MoveToNextCell();                 // Enter

  QTableWidget* StringGrid1;
  QFrame* Panel_Info;
  QLabel* Label_Note;
  QLabel* Label_Prezzi;
  QLabel* Label_Costi;
  QLabel* Label_Fornitori;
  QLabel* Label_Listino;
  QPushButton* Button_OK;
  QPushButton* Button_Esci;
  QPushButton* Button_Ricerca;
  QPushButton* Button_InsRiga;
  QPushButton* Button_Cancella;
  QPushButton* Button_Azzera;
  QPushButton* Button_Ricalcola;
  QPushButton* Button_Copia;
  QPushButton* Button_Incolla;
  QPushButton* Button_Stampa;
  QPushButton* Button_Listino;
  QPushButton* Button_Ordina;
  QPushButton* Button_Trova;
  QPushButton* Button_TrovaSucc;
  QPushButton* Button_ModCol;
  QPushButton* Button_Appunti;
  QAction* Action_IncollaSostituendo;
  QAction* Action_IncollaAggiungendo;
  QAction* Action_IncollaColonna;
  QMenu* PopupMenu1;           // the grid's menu
  QAction* Action_CopiaTutte;  // "Copia tutte le righe su", as "Copia su"
  QAction* Action_IncollaDa;   // "Incolla da"
  QPushButton* Button_Calc;
  QPushButton* Button_Analisi;
  QPushButton* Button_Foto;
  QPushButton* Button_Help;
  QPushButton* Button_Anagrafica;
  QAction* Action_Inserisci;
  QAction* Action_Modifica;
  QAction* Action_VisualizzaAnagrafica;
  QFrame* Panel1;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sizeColumns();
  void refreshListLabel();
  void refreshMarkups();
  int lastFilledRow() const;  // program rows: 0 when none
  QString currentCode() const;
  QString partyName_;
  bool saved_ = false;
  bool filling_ = false;  // cells written by the window itself
};

void InstallPersonalPriceListForm();

}  // namespace masters
