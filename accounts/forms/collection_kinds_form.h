#pragma once
// TFormTabInP "Tabella Incassi e Pagamenti": the kinds of collection or payment with their
// accounts and codes, chosen from, or edited after "Modifica".
#include <QDialog>

#include "accounts/collection_kinds.h"
#include "core/forms/widget_classes.h"

namespace accounts {

class TFormTabInP : public QDialog {
 public:
  TFormTabInP(const CollectionKindsRequest& request, const KindRows& rows, QWidget* parent = nullptr);
  KindRows rows() const;
  void setRows(const KindRows& rows);
  void unlock();  // "Modifica"
  void applyFilter();
  void choose();
  // A choice after "Modifica" saves the table first; one the disk refused keeps the window open.
  void done(int result) override;
  CollectionKindsAnswer answer() const;
  void importTable();          // "Importa"
  void pasteTable();           // the clipboard into the table
  void pasteColumn();          // the clipboard into the cursor column
  bool search(bool fromNext);  // the search box; fromNext: from the row after the cursor
  void moveRow(bool down);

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
  QPushButton* Button_Importa;
  QPushButton* Button_Su = nullptr;
  QPushButton* Button_Giu;
  QPushButton* Button_IncollaTab;
  QPushButton* Button_IncollaCol;
  QComboBox* ComboBox_Trova;     // the search box of edit mode
  QPushButton* Button_Continua;  // continue the search

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pickAccount(int column);
  void pickCode(int column);
  void enableRowButtons();
  QList<QWidget*> editModeControls() const;  // shown only after "Modifica"
  CollectionKindsRequest request_;
  KindRows read_;
  bool edited_ = false;
  bool chosen_ = false;
  bool filling_ = false;
};

}  // namespace accounts
