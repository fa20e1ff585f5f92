#pragma once
// The e-invoice data of a document: the values of the FatturaPA form's "Dati" page, kept in
// the header's text `sFattutaPa` as 111 "~"-ended fields (the first the version tag "$1"),
// and the "Dati SdI" page kept in `sDati_SdI`. The page is the working copy of one document
// at a time; the form binds its controls to it, so everything here runs without a display.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/state.h"
#include "documents/document_records.h"
#include "documents/einvoice_data_record.h"

namespace einvoice {

// The page's controls and grids (documents/einvoice_data_record.h).
using EInvoiceTable = documents::EInvoiceTable;
using EInvoiceData = documents::EInvoiceData;

// The "Dati SdI" page: Edit1 to Edit10 ("Tipo fattura" ... "Data consegna") and the state.
struct SdiPage {
  QStringList edits = QStringList(10, QString());
  int ComboBox_StatoFE = 0;
};

// The page of the FatturaPA form: the working copy of the current document's e-invoice data.
struct EInvoicePageState {
  EInvoiceData Data;
  SdiPage Sdi;
  int SpinEdit_Inv = 0;           // the send counter of the file progressive
  bool recipientMissing = false;  // the party was not found while the page was prepared
  QString CheckBox_218Caption = QStringLiteral("Dati DdT");
};
EInvoicePageState& EInvoicePage();

// The number of fields of the data text, the version tag included.
inline constexpr int kEInvoiceDataFieldCount = 111;

// The text of the page as stored in `sFattutaPa` (rulesLevel decides field 37).
QString EInvoiceDataText(const EInvoiceData& data, int rulesLevel);
// Reads a data text into a page. numericError tells whether an index field was no number;
// wrongVersion whether the tag was neither empty nor "$1".
struct EInvoiceDataRead {
  EInvoiceData data;
  bool numericError = false;
  bool wrongVersion = false;
};
EInvoiceDataRead ReadEInvoiceDataText(const QString& text, int rulesLevel);
// "Dati DdT", "Dati DdT (1 riga)", "Dati DdT (k righe)": k the last row with a number or date.
QString DeliveryNotesCaption(const EInvoiceTable& grid);

// The system's routines on the page of EInvoicePage(), at the current rules level.
// The page's file fields are refreshed after a load (the editing session's file), or left to the
// caller that knows the document (the FatturaPA form's subject).
enum class FileFieldsAfterLoad { Refreshed, LeftToCaller };
void LoadDocumentEInvoiceData(const QString& text);  // messages for a wrong tag or numbers
void LoadDocumentEInvoiceData(const QString& text, FileFieldsAfterLoad fields);
void WriteDocumentEInvoiceData(QString& text);
// Prepares the current header for a copied, transferred or new document (the page is left as it is).
void ResetDocumentEInvoiceData(bool all);
// "ParDocXml9.dat": the page as the one line of the file (fields that must not become
// defaults blanked first); true when written. Loading reads its first line, or an empty text.
bool SaveEInvoiceDataDefaults(const QString& fileName);
void LoadEInvoiceDataDefaults(const QString& fileName);
void LoadEInvoiceDataDefaults(const QString& fileName, FileFieldsAfterLoad fields);
// The recipient's kind as the page holds it now, which is what a file written from it says.
struct RecipientKind {
  bool naturalPerson = false;
  bool publicAdministration = true;
};
RecipientKind PageRecipientKind();
// The natural-person and PA choices stored in the current header's data. The page is left as
// it is: while the window is open it holds what the user typed, and only closing the window
// carries it into the header. Of a header given (a document read as a value).
void RecipientKindOf(const documents::Rec_TestFatt2v& h, bool& naturalPerson, bool& publicAdministration);

// The "Dati SdI" page from and to `sDati_SdI` and `StatoFE`, the header given holding the
// exchange-system state StatoFE.
void LoadSdiDataIntoForm(const QString& text, const documents::Rec_TestFatt2v& h);
void WriteSdiDataFromForm(QString& text, documents::Rec_TestFatt2v& h);
void ClearSdiDataFields();

}  // namespace einvoice
