#pragma once
// TFormpScheda "Scheda Mensile": the postings of the active account's month (or its single
// file) typed in a grid, with the totals of the month, the months before and the year, the
// transfers to other cards and files, the carry-over into January and the prints. Its rows are
// shown through a model over the card's own rows: a cell typed rewrites its row alone, and the
// totals are running sums kept as the rows change. Opened with a read-only right (the cash
// book's "No modifica"), it changes nothing and says so in its title.
#include <QDialog>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_card.h"
#include "accounts/journal_counters.h"
#include "core/forms/widget_classes.h"

class QPrinter;
class QTableView;

namespace accounts {

class CardRowsModel;

class TFormpScheda : public QDialog {
 public:
  explicit TFormpScheda(QWidget* parent = nullptr);
  ~TFormpScheda() override;
  const CardRows& rows() const { return rows_; }
  void setRows(const CardRows& rows);
  // A cell as the grid shows it; a text put into a cell as typed (its rules run); the cursor.
  QString cellText(int row, int column) const;
  void typeCell(int row, int column, const QString& text);
  void setCurrentCell(int row, int column);
  void commitCell(int row, int column);
  // The totals of every filled row (after a load or a change), and the "Importo errato" of them.
  void refreshTotals();
  bool readOnly() const { return readOnly_; }
  bool save();  // "Salva"
  bool saved() const { return saved_; }
  bool modified() const { return modified_; }
  void deleteRow();
  void duplicateRow();
  void moveOrCopy(CardTransfer transfer, bool onlyCurrentRow);
  void copyToTransferFile(bool onlyCurrentRow, bool append);
  void pasteFromTransferFile();
  void convert(bool toLire);
  void carryBalance();
  void moveRows(bool down);
  void print();
  QStringList receiptLines(int lineWidth = 80) const;
  // The receipt through the printer dialog; false when cancelled or not printed.
  bool printReceipt();
  bool printReceiptOn(QPrinter& printer);
  void insertPrefix();
  void removePrefix();
  void calculator();
  void sortRows();
  void pasteClipboard();
  void writeRowsToChosenFile(bool onlyCurrentRow, bool append);
  void pasteFromChosenFile();
  void clearAllRows();
  void openRegistrationFolder();
  void storePreferences() const;
  bool findPhrase(bool ask);  // "Trova" asks, "Successivo" continues
  bool locked() const;
  // Whether a command that changes the rows from `first` on reaches the rows an append-only user
  // found at opening, which such a user cannot change by any road.
  bool reachesLoadedRows(int first) const { return appendOnly_ && first < loaded_; }
  // Enter in the grid: the next cell of the typing order.
  void enterPressed();
  // A chosen code into the current row: its description shown, the amount placed, the cursor
  // on the note; nothing chosen reloads the code list.
  void takeChosenCode(const QString& code);
  void reloadCodeCombos();
  // The month file read again after a window opened from the card may have rewritten it (the
  // quick modification of the codes table): the rows left untouched show what the file holds now,
  // so that saving the card never writes the old postings back over it.
  void takeFileChanges();

  QTableView* JvSg;
  QTabWidget* PageControl;
  QLabel* Totals[3][3];  // "del mese", "mesi precedenti", "totale" by "Entrate", "Uscite", "Saldo"
  QLabel* Label_pos;
  QComboBox* ComboBox2;   // "Codici entrate"
  QComboBox* ComboBox1;   // "Codici uscite"
  QLabel* Label_Entrate;  // "Codici entrate": a click opens the code list, as "Scelta" does
  QLabel* Label_Uscite;   // "Codici uscite"
  QCheckBox* CheckBox1;   // "Riporta nelle annotazioni le descr. dei codici"
  QCheckBox* CheckBox4;   // "Blocca modifica accidentale della P. Nota"
  QCheckBox* CheckBox2;   // "Stampa i totali nella stampa della P. Nota"
  QCheckBox* CheckBox_Agg;
  QCheckBox* CheckBox7;
  QCheckBox* CheckBox8;
  QCheckBox* CheckBox6;       // "Stampa Tabellare"
  QCheckBox* CheckBox_rcol;   // "Evidenziare le righe entrate / uscite"
  QCheckBox* CheckBox_Cart;   // "Associare una cartella ad ogni singola registrazione"
  QCheckBox* CheckBox_Mitt;   // "stampare mittente"
  QCheckBox* CheckBox3;       // "Somma importi riga attiva"
  QLineEdit* Edit1;           // the sum box
  QPlainTextEdit* Memo_Note;  // the receipt's "Note"
  QComboBox* ComboBox_Pref;
  QToolButton* Button_InsPref;
  QToolButton* Button_CancPref;
  QToolButton* Button_Pulisci;
  QToolButton* Button_Calc;
  QToolButton* Button_Ordina;
  QToolButton* Button_Trova;
  QToolButton* Button_Succ;
  QToolButton* Button_Appunti;  // text of the system clipboard
  QToolButton* Button_DaFile;
  QToolButton* Button_Cart;
  QMenu* PopupMenu1 = nullptr;
  QSpinBox* Spin_Copie;
  QSpinBox* Spin_Lung;
  QSpinBox* Spin_Righe;
  QSpinBox* Spin_Vuote;
  QSpinBox* SpinEdit_NumR;
  QPushButton* Button_OK;
  QPushButton* Button_Ok2;  // " Ok "
  QPushButton* Button_Salva;
  QPushButton* Button_Ann;
  QPushButton* Button_Help;
  QPushButton* Button_Apri;
  QPushButton* Button_Saldo;
  QToolButton* Button_Canc;
  QToolButton* Button_Dup;
  QToolButton* Button_Riporta;
  QToolButton* Button_Tab;
  QToolButton* Button_Copia;
  QToolButton* Button_Riga;
  QToolButton* Button_Incolla;
  QToolButton* Button_Sposta;
  QToolButton* Button_CopiaSu;
  QToolButton* Button_Stampa;
  QToolButton* Button_Ricevuta;
  QToolButton* Button_Su;
  QToolButton* Button_Giu;
  QToolButton* Button_Scelta;        // "Scelta": the code list
  QToolButton* Button_Codici;        // "Codici": the movement-code table
  QToolButton* Button_GruppiCodici;  // the group tree of the codes
  QPushButton* Button_Lire;
  QPushButton* Button_Euro;

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyProtection();
  // The columns' shares of the grid's width, again at each resize of the grid and with
  // "Visualizzare colonna numero progressivo".
  void setColumnWidths();
  void currentRowChanged();
  void buildCommands();
  void loadPreferences();
  QList<int> rowIndexes(bool onlyCurrentRow) const;
  // The totals panel: the month's sums of rows 1 to lastRow (every filled row when -1).
  void showTotals(int lastRow, bool reportErrors);
  // Every row may have changed (a sort, a paste, a move): the grid shown again, the sums made
  // again at the next totals.
  void rowsReplaced();
  // A row the window rewrote itself: shown again, its sums kept.
  void rowWritten(int row);
  CardRows rows_;
  CardRows onFile_;  // the rows as the month file held them at the last load or save
  // The card the rows were last moved or copied to (the card's own account at first): the
  // chooser of the next move starts there.
  TSaveContoAttivo moveTarget_;
  CardRowsModel* model_;
  CardTotalsKeeper totals_;
  UnsavedProgressives numbersTaken_{true};
  bool totalsStale_ = false;
  double previousIncome_ = 0, previousExpense_ = 0;
  int loaded_ = 0;
  int conversions_ = 0;
  double sum_ = 0;  // the sum box
  bool appendOnly_ = false;
  bool readOnly_ = false;
  bool modified_ = false;
  bool saved_ = false;
  bool filling_ = false;       // many cells written at once (a sort, a paste)
  bool writingRow_ = false;    // a row written by the window, its sums kept with it
  bool cursorPlaced_ = false;  // a cell's rules chose a code and placed the cursor
};

}  // namespace accounts
