#pragma once
// TFormScaden "Scadenze": the deadlines of the current ledger, with paid, unpaid and partial totals.
// The grid reads the window's rows through a model (accounts/forms/deadline_rows_model.h).
#include <QDialog>

#include "accounts/deadline_list.h"
#include "core/forms/widget_classes.h"

namespace accounts {

class DeadlineRowsModel;

class TFormScaden : public QDialog {
 public:
  explicit TFormScaden(const QString& helpPage, QWidget* parent = nullptr);
  ~TFormScaden() override;
  DeadlineRows rows() const;
  void setRows(const DeadlineRows& rows);
  // A cell of the grid (row from 0), and the grid's cursor put on one.
  QString cellText(int row, int column) const;
  void setCurrentCell(int row, int column);
  void commitCell(int row, int column);
  void refreshTotals();
  void markPaid();   // Button_Pag
  void nextYear();   // SpeedButton1
  void annual();     // SpeedButton2
  void deleteRow();  // "Cancella"
  bool save();       // the rows and the hidden ones into the ledger
  bool saved() const { return saved_; }
  void pickType();                   // Button_Tab, double click in "Tipo"
  void pickPartyName(bool clients);  // Button_Cli / Button_For
  void copyCell();                   // Button_Copy
  void pasteClipboard();             // Button_Inc
  void fitColumns();                 // Button_OptCol, "Ottimizza solo ora"
  void search(bool next);            // ComboBox_Ric typed, JvXPButton_Ric
  void print();                      // "Stampa"
  void sortRows();                   // Button_Ordina: the sort window
  void enterPressed();               // Enter in the grid
  bool readOnly() const { return readOnly_; }

  QTableView* JvSg;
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
  QToolButton* JvXPButton_Ric;  // the search continued
  QToolButton* Button_Tab;
  QToolButton* Button_Cli;
  QToolButton* Button_For;
  QToolButton* Button_Copy;
  QToolButton* Button_Inc;
  QToolButton* Button_calc;
  QToolButton* Button_OptCol;
  QFrame* Panel1;  // the bottom panel: the commands and the totals

 protected:
  void reject() override;
  void showEvent(QShowEvent* event) override;

 private:
  void addCommands(QHBoxLayout& tools);
  // One row of the grid, read and written alone.
  DeadlineRow rowAt(int row) const;
  void setRowAt(int row, const DeadlineRow& cells);
  // A cell set as the user's commands set it: its rules run once it is written.
  void setCell(int row, int column, const QString& text);
  int currentRow() const;
  int currentColumn() const;
  DeadlineRows rows_;  // the shown deadlines, the grid's rows
  DeadlineRowsModel* model_;
  DeadlineRows hidden_;
  DeadlineTotalsKeeper totals_;
  bool totalsStale_ = false;      // rows added or taken away since the totals were kept
  bool bulk_ = false;             // every row being written, the totals kept afresh after
  bool badAmountsShown_ = false;  // the unreadable amounts were told since an amount last changed
  bool autoWidths_ = false;
  bool widthsShown_ = false;  // the saved widths read, or the columns fitted, at the first show
  int searchColumn_ = 0;      // the column of the last hit
  QString helpPage_;
  QString caption_;  // "Scadenzario " + the ledger's name
  bool modified_ = false;
  bool saved_ = false;
  bool filling_ = false;
  bool readOnly_ = false;  // opened with the deadlines' "No modifica": nothing changes
};

}  // namespace accounts
