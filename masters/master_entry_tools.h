#pragma once
// The tools of the master-record form around its grid: which are offered in the form's mode,
// the duplicate check, the notes, the fiscal code, "Azzera Dati", the announcement of a new
// element and the print of the grid.
#include <QList>
#include <QString>
#include <QStringList>

#include "masters/master_form_state.h"

namespace masters {

struct MasterToolsShown {
  bool duplicate = false;         // "Duplica" (F12)
  bool assignCode = false;        // "Assegna Nuovo Codice"
  bool updateBarcode = false;     // "Aggiorna Codice a Barre"
  bool fiscalCode = false;        // "Calcolo Codice Fiscale"
  bool notes = false;             // "Note" (F4)
  bool folder = false;            // "Apri Cartella"
  bool duplicateCheck = false;    // "Controllo Elemento Duplicato" (Ctrl+D)
  bool searchGroups = false;      // "Assegna Gruppo per la Ricerca"
  bool backgroundColour = false;  // "Definisci Colore Sfondo"
  bool articleColour = false;     // "Definisci Colore Articolo"
  bool editing = false;           // insert or modify: "Azzera Dati", "Incolla da Appunti", the case commands
  bool photo = false;             // the page "Foto"
};
MasterToolsShown MasterToolsFor(storage::PArchivio archive, const MasterRecordsState& form);
// The form's value of a predefined field, trimmed; empty when the archive lacks the field.
QString MasterPredefinedValue(storage::PArchivio archive, int predefined);
// "Assegna il primo codice disponibile al campo "..."", empty without a valid code field.
QString AssignCodeHint(storage::PArchivio archive);

// The captions of a consecutive run's "Aggiungi" label and its two ticks, and their hints:
// articles add to their description, other archives to their name.
struct ConsecutiveNameCaptions {
  QString label, labelHint, codeHint, barcodeHint;
};
ConsecutiveNameCaptions ConsecutiveNameCaptionsFor(storage::PArchivio archive);

// Whether the field is a duplicate key of the archive: its VAT number and fiscal code when those
// are the key, else the key field; its name is shown after "* " in the grid.
bool IsDuplicateKeyField(storage::PArchivio archive, int field);

// The row that takes the keyboard when the form opens: the first whose value may be typed
// (locked fields, and fields not to be entered while inserting, are passed over); 0 when none.
int FirstEditableGridRow(storage::PArchivio archive, MasterFormMode mode, const QList<int>& gridFields);

// "Controllo Elemento Duplicato": the key of the values tested, the answer shown.
void CheckDuplicateElementCommand();
// "Note": the notes of the form's element; title is the value the grid shows first for it.
// True when the notes field took a new summary.
bool MasterNotesCommand(const QString& title);
// The value of the grid row that names the element in the notes window: row 3 for articles,
// row 1 otherwise.
int NotesTitleRow(storage::PArchivio archive);
// "Calcolo Codice Fiscale": the dialog on the name, surname and town; in insert and modify
// mode a code taken back goes into the fiscal-code field. True when it changed.
bool MasterFiscalCodeCommand();
// "Azzera Dati": every value emptied, nothing to save.
void ClearMasterData();
// A new element saved with signal: the beep and "Inserimento effettuato" (always with
// confirmMessage, otherwise while the system option asks it, with the tick that switches it off).
void AnnounceMasterInsertion(bool signalSave, bool confirmMessage);

// "Stampa": the titles "N.", "Campo", "Valore" in row 0, then the rows (number, name, value) of
// the fields shown, values of fields with a table followed by their comment when withComments;
// notes, when given, close the print.
QList<QStringList> MasterPrintRows(const QList<int>& fields, bool withComments, const QString& notes);
void PrintMasterElement(const QList<int>& fields, bool withComments, const QString& notes);

}  // namespace masters
