#pragma once
// TFormLiPers, "Listini Personali": the personal price list of one client, per article the
// price, discounts and date, with the article's description, cost and markup beside them and,
// under the grid, the reference data of the current row's article.
#include <QDialog>

#include "masters/personal_price_list.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace masters {

class TFormLiPers : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLiPers(QWidget* parent = nullptr);
  void Prepare(const PersonalPriceListRequest& request);
  PersonalPriceListAnswer Answer() const;
  PersonalPriceRows GridRows() const;
  void SetGridRows(const PersonalPriceRows& rows);

  void Button_OKClick();      // "Salva ed esci"
  void Button_RicercaClick();  // articles chosen in the search fill rows
  void Button_InsRigaClick();
  void Button_CancellaClick();
  void Button_AzzeraClick();
  void Button_RicalcolaClick();
  void Button_CopiaClick();    // "Copia su"
  void Button_IncollaClick();  // "Incolla da"
  void Button_StampaClick();
  void Button_ListinoClick();  // "Listino aplicato"
  void ShowRowArticle(int row);
  void CommitCell(int row, int column);  // an edited cell: "+", the article of a code, the markup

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

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void sizeColumns();
  void refreshListLabel();
  bool saved_ = false;
  bool filling_ = false;  // cells written by the window itself
};

void InstallPersonalPriceListForm();

}  // namespace masters
