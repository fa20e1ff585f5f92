#pragma once
// TFormInser: the master-record form. One row per field (name and value) on the page
// "Anagrafica", read-only copies of the rows grouped on the pages "Pg1".."Pg5", the form's
// options and the consecutive insertion on "Parametri", and the help panel on the right; Save
// and the close test call the logic of masters/master_entry.h.
#include <QDialog>
#include <QHash>
#include <QRect>
#include <array>

#include "core/forms/widget_classes.h"
#include "core/window_positions.h"
#include "masters/master_entry.h"
#include "masters/master_entry_panel.h"
#include "masters/master_records.h"

namespace masters {

class RowTableButton;
class TFrameVsFt;

class TFormInser : public QDialog, public MasterEntryDialog {
 public:
  TFormInser();
  ~TFormInser() override;

  void runModal(bool allowStatementButton) override;
  // Fills the grid and the controls from the form's state (exposed for the pictures).
  void Prepare();
  void BitBtn_SalvaClick();
  void BitBtn_SalvaContClick();   // "Salva e continua"
  void BitBtn_NuovoLottoClick();  // "Duplica x Nuovo Lotto"
  void BitBtn_VariantiClick();    // sizes and colours of a new article
  // "Tabella Associata al campo" (F8), "Tabella Privata Ass. al campo" (Ctrl+F8), or a double
  // click with the option ticked.
  void TabellaClick(TableCall call);
  // Places the window as saved for its archive (or by the default rules) on the primary screen's
  // free area, or on the area given.
  void PlaceWindow();
  void PlaceWindow(const QRect& screen);
  // The tools around the grid (master_entry_form_tools.cpp).
  void DuplicaClick();                 // "Duplica" (F12)
  void CopiaClick();                   // "Copia in Appunti" (F5)
  void IncollaClick();                 // "Incolla da Appunti" (F6)
  void NoteClick();                    // "Note" (F4)
  void CodiceFiscaleClick();           // "Calcolo Codice Fiscale"
  void CaseCommandClick(int command);  // the grid's pop-up menu, by FieldCaseCommand
  void FotoIncollaClick(bool byUser);  // "Incolla" of the page "Foto"
  // "Ricerca Parola" from the first cell, or "Continua Ricerca" from the row after the current.
  void TrovaClick(bool again);
  // "Definisci Colore Sfondo" / "Definisci Colore Articolo": the colour dialog on the field.
  void ColoreClick(bool articleColour);
  void GruppiClick();         // "Assegna Gruppo per la Ricerca"
  void GrigliaClick();        // "Visualizza Griglia"
  void EstrattoContoClick();  // "Estratto Conto" (F11)
  void InfoCampoClick();      // "Informazioni sul Campo" (F1)
  // "Copia il valore selezionato nella riga attiva": the help panel's selected text, in pieces.
  void CopiaSelezioneClick();

  QLabel* Label_Pos = nullptr;
  QSplitter* Splitter1 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QTableWidget* StringGrid1 = nullptr;
  std::array<QTableWidget*, 6> StringGrid_pg{};  // pages 1..5
  QCheckBox* CheckBox_CancTutti = nullptr;
  QCheckBox* CheckBox_Proteggi = nullptr;        // modify mode: Save disabled while ticked
  QPushButton* BitBtn_ColoreArticolo = nullptr;  // "Colore articolo": shows the colour, sets it
  QPushButton* BitBtn_Gruppi = nullptr;          // "Gruppi di Ric."
  QPushButton* BitBtn_EC = nullptr;              // "E/C"
  QCheckBox* CheckBox_SegnSalv = nullptr;
  QCheckBox* CheckBox_Azzera = nullptr;
  QCheckBox* CheckBox_InsSucc = nullptr;
  QCheckBox* CheckBox_AzzQta = nullptr;
  QCheckBox* CheckBox_DoppioClic = nullptr;
  QCheckBox* CheckBox_Controllo = nullptr;
  QCheckBox* CheckBox_Commenti = nullptr;
  QCheckBox* CheckBox_VisFoto = nullptr;  // "Visualizza la Foto", as the photo frame's own
  QCheckBox* CheckBox_InsN = nullptr;
  QSpinBox* SpinEdit_InsN = nullptr;
  QLabel* Label_InsN = nullptr;
  QCheckBox* CheckBox_CodAut = nullptr;
  QSpinBox* SpinEdit_CodAut = nullptr;
  QLabel* Label_Aggiungi = nullptr;  // "Aggiungi nella descr." / "Aggiungi nel Nome"
  QCheckBox* CheckBox_Cod = nullptr;
  QCheckBox* CheckBox_Bar = nullptr;
  // The help panel.
  QWidget* Panel_Right = nullptr;
  QButtonGroup* RadioGroup_Vis = nullptr;
  std::array<QRadioButton*, 4> Radio_Vis{};  // "dato", "help", "info", "note"
  QLabel* Label_Help = nullptr;              // the field's help text
  QTextEdit* RichEdit_Help = nullptr;
  QLabel* Label_Lung = nullptr;  // "Lung. n/m"
  QLabel* Label_Tab = nullptr;   // the table comment or the formula
  QPushButton* BitBtn_Salva = nullptr;
  QPushButton* BitBtn_SalvaCont = nullptr;
  QPushButton* BitBtn_NuovoLotto = nullptr;
  QPushButton* BitBtn_Varianti = nullptr;
  QPushButton* BitBtn_Chiudi = nullptr;
  QAction* Action_Tabella = nullptr;          // F8
  QAction* Action_TabellaPrivata = nullptr;   // Ctrl+F8
  RowTableButton* SpeedButton_Tab = nullptr;  // beside the current row, as F8
  QMenuBar* MainMenu = nullptr;
  QMenu* PopupMenu_Grid = nullptr;      // the case commands
  QAction* Action_Salva = nullptr;      // F2
  QAction* Action_SalvaCont = nullptr;  // "Salva e continua"
  QAction* Action_Duplica = nullptr;    // F12
  QAction* Action_Stampa = nullptr;
  QAction* Action_Esci = nullptr;
  QAction* Action_Copia = nullptr;    // F5
  QAction* Action_Incolla = nullptr;  // F6
  QAction* Action_Azzera = nullptr;
  QAction* Action_NuovoCodice = nullptr;
  QAction* Action_CodiceBarre = nullptr;
  QAction* Action_CodiceFiscale = nullptr;
  QAction* Action_Duplicato = nullptr;  // Ctrl+D
  QAction* Action_Note = nullptr;       // F4
  QAction* Action_Cartella = nullptr;
  QAction* Action_Calcolatrice = nullptr;
  QAction* Action_CalcolatriceDate = nullptr;
  QAction* Action_Email = nullptr;  // F7
  QAction* Action_Word = nullptr;
  QAction* Action_Lettere = nullptr;  // F9
  QAction* Action_Etichette = nullptr;
  QAction* Action_AnalisiPNota = nullptr;
  QAction* Action_QtaDisponibile = nullptr;
  QAction* Action_Help = nullptr;  // Ctrl+H
  QAction* Action_ListiniCategorie = nullptr;
  QAction* Action_ContiPrimaNota = nullptr;
  QAction* Action_NuovoLotto = nullptr;  // "Duplica x Nuovo Lotto"
  QToolBar* ToolBar1 = nullptr;
  QAction* ToolButton_Duplica = nullptr;   // "Viene inserito come nuovo"
  QAction* ToolButton_Codice = nullptr;    // the next code
  QAction* ToolButton_CodBarre = nullptr;  // article archives: a new internal barcode
  QAction* ToolButton_CodFisc = nullptr;   // other archives: the fiscal code
  QAction* ToolButton_Griglia = nullptr;   // the price table by quantity
  QAction* ToolButton_Lotto = nullptr;     // duplicate for a new production batch
  QAction* Action_ColoreSfondo = nullptr;
  QAction* Action_ColoreArticolo = nullptr;
  QAction* Action_Gruppi = nullptr;
  QAction* Action_Griglia = nullptr;
  QAction* Action_Scadenze = nullptr;            // F10
  QAction* Action_EstrattoConto = nullptr;       // F11
  QAction* Action_InfoCampo = nullptr;           // F1
  QPushButton* BitBtn_CopiaSelezione = nullptr;  // the help panel's selection into the rows
  QPushButton* BitBtn_CopiaValore = nullptr;     // the current value to the clipboard
  QPushButton* BitBtn_ZoomPiu = nullptr;
  QPushButton* BitBtn_ZoomMeno = nullptr;
  QAction* Action_Trova = nullptr;        // "Ricerca Parola" (Ctrl+F)
  QAction* Action_TrovaAncora = nullptr;  // "Continua Ricerca" (F3)
  QComboBox* ComboBox_Trova = nullptr;
  QPushButton* BitBtn_Duplica = nullptr;
  QTabWidget* PageControl_Right = nullptr;  // "Help" and "Foto"
  QWidget* TabSheet_Foto = nullptr;
  TFrameVsFt* Frame_Foto = nullptr;
  QPushButton* BitBtn_FotoInserisci = nullptr;
  QPushButton* BitBtn_FotoIncolla = nullptr;
  QPushButton* BitBtn_FotoCopia = nullptr;
  QPushButton* BitBtn_FotoCancella = nullptr;
  QPushButton* BitBtn_FotoZoom = nullptr;
  QPushButton* BitBtn_FotoCarica = nullptr;  // the picture of "Percorso cartella", then Save

 protected:
  void reject() override;
  void done(int result) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The values and options as the form shows them.
  MasterEntryInput input() const;
  // The same kept in MasterRecords(), for the commands that work there.
  void takeGridAndOptions();
  void buildTools();
  void updateTools();
  void showPhoto();
  // The grids' background and the article colour panel, from the values.
  void showColours();
  // The field of the current row of the main grid; 0 when none.
  int currentField() const;
  // The field of the current value for a calculator; 0 when it works free.
  int calculatorField() const;
  // After a tool changed the values: the grid shows them, the current row is checked again.
  void toolChangedValues();
  void updateVisibility();
  // A double click edits the value, or opens the field's table when the option is ticked.
  void setDoubleClickRole();
  bool editable() const;
  // The cursor one row down (step 1) or up (-1), the row left checked as it goes; nothing past
  // the first or the last row.
  void stepRow(int step);
  // The checks of the row the cursor leaves; every cell then shows what they leave.
  void leaveRow(int row, bool movingToAnotherRow);
  // Before a save: the current row's edit rules and checks, as when the cursor leaves it.
  void leaveCurrentRowToSave();
  void showValues();
  void setValueCell(int row, const QString& value);
  void fillPages();
  void refreshPanel();
  // The table button beside the current row, for a field with a table.
  void placeTableButton();
  void refreshLengthLabel();
  // The length label for the text now in the value cell; typing: the text is being typed.
  void showLength(const QString& text, bool typing);
  int typedBefore_ = 0;  // the value's length at the last key
  HelpPanelKind panelKind() const;
  bool filling_ = false;
  QList<int> fields_;    // the field of each grid row
  QString enteredText_;  // the value the current cell had when the cursor came to it
  FieldPages pages_;
  QHash<QString, QString> comments_;  // table comment by field and value, looked up once
  core::WindowPositionRecord loadedPlace_;
  bool placed_ = false;
  bool foundOnce_ = false;       // "Continua Ricerca" after a hit
  bool allowStatement_ = false;  // the entry lets the form open the statement of account
  int panelZoom_ = 100;          // the help panel's zoom, in percent
};

// The form, made once and installed as the program's master-record form.
TFormInser* MasterEntryForm();

}  // namespace masters
