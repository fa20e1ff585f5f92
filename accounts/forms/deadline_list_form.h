#pragma once
// TFormScaden "Scadenze": the deadlines of the current ledger, with paid, unpaid and partial totals.
#include <QDialog>

#include "accounts/deadline_list.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace accounts {

class TFormScaden : public QDialog {
 public:
  explicit TFormScaden(const QString& helpPage, QWidget* parent = nullptr);
  DeadlineRows rows() const;
  void setRows(const DeadlineRows& rows);
  void commitCell(int row, int column);
  void refreshTotals();
  void markPaid();      // Button_Pag
  void nextYear();      // SpeedButton1
  void annual();        // SpeedButton2
  void deleteRow();     // "Cancella"
  bool save();          // the rows and the hidden ones into the ledger
  bool saved() const { return saved_; }

  QTableWidget* JvSg;
  QLabel* Label7;   // paid
  QLabel* Label9;   // unpaid
  QLabel* Label11;  // sum
  QLabel* Label1;   // "Parziali"
  QLabel* Label6;
  QLabel* Label8;
  QLabel* Label10;
  QLabel* Label_nPag;
  QLabel* Label_nNon;
  QLabel* Label_nTot;
  QPushButton* BitBtn1;  // "Chiudi"
  QPushButton* BitBtn2;  // "Salva"
  QPushButton* BitBtn3;  // "Stampa"
  QPushButton* BitBtn4;  // help
  QPushButton* BitBtn5;  // "Cancella"
  QPushButton* Button_Pag;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QToolButton* Button_Conv;
  QToolButton* Button_Ordina;
  QComboBox* ComboBox_Ric;

 protected:
  void reject() override;

 private:
  DeadlineRows hidden_;
  QString helpPage_;
  bool modified_ = false;
  bool saved_ = false;
  bool filling_ = false;
};

}  // namespace accounts
