#pragma once
// TFormpScheda "Scheda Mensile": the postings of the active account's month (or its single
// file) typed in a grid, with the totals of the month, the months before and the year, the
// transfers to other cards and files, the carry-over into January and the prints.
#include <QDialog>

#include "accounts/cash_book_card.h"
#include "core/forms/widget_classes.h"

class QPrinter;

namespace accounts {

class TFormpScheda : public QDialog {
 public:
  explicit TFormpScheda(QWidget* parent = nullptr);
  CardRows rows() const;
  void setRows(const CardRows& rows);
  void commitCell(int row, int column);
  void refreshTotals();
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
  // Enter in the grid: the next cell of the typing order.
  void enterPressed();
  // A chosen code into the current row: its description shown, the amount placed, the cursor
  // on the note; nothing chosen reloads the code list.
  void takeChosenCode(const QString& code);
  void reloadCodeCombos();

  QTableWidget* JvSg;
  QTabWidget* PageControl;
  QLabel* Totals[3][3];  // "del mese", "mesi precedenti", "totale" by "Entrate", "Uscite", "Saldo"
  QLabel* Label_pos;
  QComboBox* ComboBox2;  // "Codici entrate"
  QComboBox* ComboBox1;  // "Codici uscite"
  QCheckBox* CheckBox1;  // "Riporta nelle annotazioni le descr. dei codici"
  QCheckBox* CheckBox4;  // "Blocca modifica accidentale della P. Nota"
  QCheckBox* CheckBox2;  // "Stampa i totali nella stampa della P. Nota"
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
  QMenu* PopupMenu1;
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

 private:
  void applyProtection();
  void currentRowChanged();
  void buildCommands();
  void loadPreferences();
  QList<int> rowIndexes(bool onlyCurrentRow) const;
  CardRow rowAt(int row) const;  // one row of the grid, read alone
  double previousIncome_ = 0, previousExpense_ = 0;
  int loaded_ = 0;
  int conversions_ = 0;
  double sum_ = 0;  // the sum box
  bool appendOnly_ = false;
  bool modified_ = false;
  bool saved_ = false;
  bool filling_ = false;
};

}  // namespace accounts
