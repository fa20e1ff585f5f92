#pragma once
// TFormEstCon "Estratto Conto": a party's movements with running balance and totals, the view by
// year with the open items, the carry-forward, the checks, copy and paste, and the print.
#include <QDialog>
#include <array>
#include <utility>

#include "accounts/journal_counters.h"
#include "accounts/statement_table.h"
#include "core/forms/widget_classes.h"
#include "storage/archive_types.h"

namespace accounts {

class TFormEstCon : public QDialog {
 public:
  TFormEstCon(storage::PArchivio archive, storage::PuntElem party, bool editable, QWidget* parent = nullptr,
              bool showDocumentButtons = true, bool showPartyButton = false);
  StatementRows rows() const;
  void setRows(const StatementRows& rows);
  void commitCell(int row, int column);
  void refreshBalances();
  void showYear(int entry);  // the year view of an entry, as " Visualizza ... " chooses
  void fillYearChoices();    // the " Anno " entries, each with its figure for the view
  void carryForward();       // "Calcola e Riporta Saldo"
  accounts::CarryKind carryKind() const;
  void showCarryWarning();   // the warning lines and the button, as the choices stand
  void findDuplicates();     // "Controllo", on the columns ticked in "Dati da controllare:"
  void tickDefaultChecks();  // "Default": every column but "Operazione"
  // The boxes of "Dati da controllare:", each with its column.
  std::array<std::pair<QCheckBox*, int>, 8> checkBoxColumns() const;
  void splitCollection();  // "Ricava"
  void applySplit();       // "Aggiorna E/C"
  void averageDays();      // "Calcola"
  void copyRows();         // "Copia"
  void pasteRows();        // "Incolla"
  bool save();
  void moveRows(bool up);
  void clearAllRows();       // "Cancella tutte le righe dell’Estratto Conto", after its question
  void viewDocument();       // "Visualizza doc."
  void showDocumentLines();  // "Dettagli Doc." of the cursor row, or of every document with "Tutti"
  void pickDescription();    // "Richiama la tabella delle descrizioni"
  void convertCurrency(bool toLire);
  void print();  // "Stampa", in the chosen " Tipo di Stampa "
  QStringList printHeading() const;
  bool modified() const { return modified_; }
  void sortRows();                    // "Ordina": the table shown, by the cursor's column
  void calculator();                  // the calculator, on the cursor's amount
  QTableWidget* visibleGrid() const;  // the complete table or the year's, as the view shows

  // The pages above the complete table keep their height between 131 and the window's height less
  // 150 (room for the table).
  static constexpr int kLeastUpperAreaHeight = 131, kTableRoomBelow = 150;

  QTabWidget* PageControl;  // "Completo", "Suddiviso per anno"
  QTabWidget* UpperPages;   // the complete view's tools above its table
  QSplitter* Splitter;      // between them and the table
  QTableWidget* JvSg;
  QTableWidget* JvSgAnno;
  QComboBox* ComboBox_Anno;
  QComboBox* ComboBox_Vis;
  QLabel* Label_Anno;  // "E/C Anno " + the year shown
  QLabel* Label_Totali;
  QLabel* Label_Parziali;
  QLabel* Label_Posizione;  // row + "/" + row count
  QRadioButton* Radio_Tutte;
  QRadioButton* Radio_Dare;
  QRadioButton* Radio_Avere;
  QCheckBox* CheckBox_Riporta;
  core::TypedDateEdit* Edit_DataSaldo;
  QPushButton* Button_Saldo;
  QLabel* Label_Avviso1;  // the carry-forward warning, two lines
  QLabel* Label_Avviso2;
  QLineEdit* Edit_Prefisso;
  QLineEdit* Edit_Suffisso;
  QPushButton* Button_Ricava;
  QPushButton* Button_Aggiorna;
  QTableWidget* JvSgRisultato;
  QPushButton* Button_Controllo;
  // "Dati da controllare:": "Data", "N.Documento", "Operazione", "Dare", "Avere", "Riferimento",
  // "Anno", "Bollettario".
  QCheckBox *CheckBox_Data, *CheckBox_NDoc, *CheckBox_Operazione, *CheckBox_Dare, *CheckBox_Avere, *CheckBox_Rif,
      *CheckBox_Anno, *CheckBox_Boll;
  QPushButton* Button_Default;
  QCheckBox* CheckBox_DaData;  // "da data", ticked: the payments' period has a start
  core::TypedDateEdit* Edit_DaData;
  QCheckBox* CheckBox_AData;  // "a data"
  core::TypedDateEdit* Edit_AData;
  QPushButton* Button_Calcola;
  QLabel* Label_Media;
  QToolButton* Button_CancRiga;
  QToolButton* Button_CancTutte;  // "Cancella tutte le righe dell’Estratto Conto"
  QToolButton* Button_Inserisci;
  QToolButton* Button_Su;
  QToolButton* Button_Giu;
  QCheckBox* CheckBox_Evidenzia;  // "Evidenzia righe"
  QSpinBox* Spin_Righe;           // "Numero di righe da spostare (precedenti)"
  QToolButton* Button_Copia;
  QToolButton* Button_Incolla;
  QToolButton* Button_Stampa;
  QToolButton* Button_Ordina;
  QToolButton* Button_Calc;
  QPushButton* Button_Trova;
  QPushButton* Button_TrovaSucc;
  QPushButton* Button_Salva;
  QPushButton* Button_Annulla;
  QPushButton* Button_Help;
  QToolButton* Button_VisDoc;      // "Visualizza doc."
  QToolButton* Button_Anagrafica;  // the party's record, captioned with the archive's element name
  QToolButton* Button_Descrizioni;
  QToolButton* Button_Lire;
  QToolButton* Button_Euro;
  QCheckBox* CheckBox_Tutti;
  QCheckBox* CheckBox_SoloAnno;  // "solo il " + year
  QPushButton* Button_Rivisualizza;
  QTableWidget* JvSgDoc;           // the lines of the documents
  QComboBox* ComboBox_TipoStampa;  // " Tipo di Stampa "
  QCheckBox* CheckBox_Destinatario;
  QSpinBox* Spin_Colonna;
  QCheckBox* CheckBox_Mittente;
  QSpinBox* Spin_RigheVuote;
  QCheckBox* CheckBox_CampoAgg;
  QComboBox* ComboBox_CampoAgg;  // "Campo aggiuntivo"

 protected:
  void reject() override;
  void showEvent(QShowEvent* event) override;

 private:
  void fillGrid(QTableWidget& grid, const StatementRows& rows);
  void fillRow(QTableWidget& grid, int row, const StatementRow& cells);
  StatementRow rowAt(int row) const;                  // one row of the grid, read alone
  void buildDocumentTools(bool showDocumentButtons);  // statement_form_tools.cpp
  void buildPrintPage();
  QWidget* addUpperPage(QWidget* page, const QString& caption);  // the page, in its scroll area
  void storePrintOptions();
  void updateDocumentButton();
  void showParty();  // the party's master record
  storage::PArchivio archive_;
  storage::PuntElem party_;
  bool editable_;
  bool clientSide_;
  CollectionSplit split_;
  int splitRow_ = -1;
  int loaded_ = 0;
  bool modified_ = false;
  UnsavedProgressives numbersTaken_{false};  // the statement counter's
  bool filling_ = false;
  bool bulk_ = false;  // every row being written, the balances kept afresh after
  // The balances and totals kept as rows change; the balances shown are up to date before
  // balancesFrom_, and the keeper is made again from the grid when rows were added or taken away.
  StatementBalancesKeeper balances_;
  int balancesFrom_ = 0;
  bool balancesStale_ = false;
  int conversions_ = 0;  // +1 each conversion to Euro, -1 each to Lire
  StatementDocument shownDocument_;
  QWidget* documentsPage_ = nullptr;  // "Dettagli Doc."
  bool upperAreaPlaced_ = false;
};

}  // namespace accounts
