#pragma once
// TFormTabInP "Tabella Incassi e Pagamenti": the kinds of collection or payment with their
// accounts and codes, chosen from, or edited after "Modifica".
#include <QDialog>

#include "accounts/collection_kinds.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace accounts {

class TFormTabInP : public QDialog {
 public:
  TFormTabInP(const CollectionKindsRequest& request, const KindRows& rows, QWidget* parent = nullptr);
  KindRows rows() const;
  void setRows(const KindRows& rows);
  void unlock();  // "Modifica"
  void applyFilter();
  void choose();
  CollectionKindsAnswer answer() const;

  QTableWidget* StringGrid1;
  QLineEdit* Edit_Cerca;
  QPushButton* Button_OK;
  QPushButton* Button_Ann;
  QPushButton* Button_Modifica;
  QPushButton* Button_Riga;
  QPushButton* Button_Azzera;
  QPushButton* Button_Conto1;
  QPushButton* Button_Conto2;
  QPushButton* Button_Cod1;
  QPushButton* Button_Cod2;
  QPushButton* Button_Ordina;
  QPushButton* Button_Stampa;
  QPushButton* Button_Help;

 private:
  void pickAccount(int column);
  void pickCode(int column);
  CollectionKindsRequest request_;
  KindRows read_;
  bool edited_ = false;
  bool chosen_ = false;
  bool filling_ = false;
};

}  // namespace accounts
