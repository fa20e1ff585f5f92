#pragma once
// What the FatturaPA form keeps from one document to the next: its options, the default
// e-invoice data a new document starts from ("ParDocXml9.dat") and the error list of the last
// creation ("ErroriXml.dat"), both in the documents folder.
#include <QString>
#include <QStringList>

#include "core/state.h"

namespace einvoice {

// The options, named as the form's controls, with their defaults.
struct FatturaPaOptionsState {
  bool CheckBox_CkPag = false;    // "Se mancano i pagamenti"
  bool CheckBox_PagBk = true;     // "Se mancano i dati della banca quando servono"
  bool CheckBox_Boll = false;     // "La presenza di più bollettari senza relativo suffisso (/A, /B,...)"
  bool CheckBox_Data = true;      // "Se la data del documento è successiva alla data odierna"
  bool CheckBox_DataDdt = false;  // "La data dei DdT riportati in Fattura"
  bool CheckBox_Ok = true;        // "Visualizzare il messaggio \"... XML creata con successo!\""
  bool CheckBox1 = false;         // "Creare una copia visualizzabile in Html quando si crea la fattura xml"
  bool CheckBox_LineeDdt = true;  // "Indicare le linee dettaglio legate ai DdT"
  bool CheckBox2 = false;         // totals of the document against those of its file, when saved
  bool CheckBox_VisPec = false;   // "Visualizzare il tasto \"Invio pec\" nel caso di FE per la PA"
  bool CheckBox_NoCodFisc =
      false;                 // "Omettere il Codice Fiscale nella FE in xml se è presente la Partita IVA del cliente"
  int RadioGroup_Antpr = 0;  // preview after creation: 0 ministerial, 1 tabular, 2 none
  int RadioGroup_Link = 0;   // check page: 0 agency login, 1 check, 2 tools, 3 none
  // A withheld contribution ("Enasarco") also in DatiRitenuta, the VAT summary, DatiCassaPrevidenziale
  // and the other data of a detail line. It is taken off what the principal pays, a withholding
  // of the agent's (RT04): a new installation declares it so, and never as an amount with VAT,
  // which breaks the summaries' sums (the writer refuses such a file).
  bool CheckBox_EnRitAc = true;
  bool CheckBox_EnRpIva = false;
  bool CheckBox_EnCsPrv = false;
  bool CheckBox_EnAltr = false;
  bool CheckBox1_Parm = true;     // "Mantenere le attuali tabelle (Acquisti, Contratto, Convenzione) ..."
  bool CheckBox_AltriDoc = true;  // "Altri ..."
};
FatturaPaOptionsState& FatturaPaOptions();

// The options from and to the customisation parameters that keep them. A radio group is
// stored as its entry plus 3; a stored preview of 3 or less, a link below 3, is the first entry.
void LoadFatturaPaOptions();
void StoreFatturaPaOptions();
int StoredRadioEntry(int stored, int entries);

QString EInvoiceDefaultsPath();  // DocumentsFolder + "ParDocXml9.dat"
QString XmlErrorListPath();      // DocumentsFolder + "ErroriXml.dat"

// "Salva Dati Fattura FE in Default" and its delete button (no question; nothing when absent); a
// refused write or removal is told to the user.
bool SaveDefaultEInvoiceData();
void DeleteDefaultEInvoiceData();

// The error list of the last creation, kept only for the same caption: an empty list when the
// file is absent or its first line is not exactly the caption.
QStringList RestoreXmlErrorList(const QString& caption);
// Writes the list whole (CR LF, the single-byte code page); false, with the message shown, when it could not.
bool SaveXmlErrorList(const QStringList& lines);

}  // namespace einvoice
