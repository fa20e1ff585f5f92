#pragma once
// The FatturaPA invoice reader: an ordinary (FatturaElettronica) or simplified
// (FatturaElettronicaSemplificata) invoice, loaded in the import's XML tree, read into a document
// value (header, lines, deadlines, its e-invoice data) by its kind's parameters. For a
// sales kind the party is the buyer, for a purchase kind the seller.
#include <QString>

#include "storage/archive_types.h"

namespace documents {
struct Document;
struct DocumentParameters;
}  // namespace documents

namespace exchange {

// The import options the reader follows, taken from the import window by its caller.
struct EInvoiceReadOptions {
  bool splitLongDescriptions = false;   // "Suddividere le descrizioni lunghe"
  bool salePointFromOtherData = false;  // "Leggere il Punto Vendita da <AltriDatiGestionali>"
  bool decodeByDescription = false;     // "Decodificare gli Articoli anche per "Descrizione""
  bool ddtReferenceInLines = false;     // "Riportare il riferimento ai DdT nel dettaglio del documento"
  bool checkSupplierCodes = false;      // "Controlla i Codici Articoli Fornitori duplicati"
  bool excludeDuplicates = false;       // duplicate check "Si, escludendo i duplicati"
  int importYear = 0;                   // the year the document is imported into
};

// What a read leaves beside the current document.
struct EInvoiceReadResult {
  bool read = false;         // the tree held an invoice with the party's tax numbers
  bool newParty = false;     // the party was not matched in the archive
  double importedTotal = 0;  // ImportoTotaleDocumento
  int bodyCount = 0;         // FatturaElettronicaBody elements (only the first is read)
  QString refusal;           // why the file cannot be imported (no party, bad date or number...)
  int summaryCount = 0;      // DatiRiepilogo blocks read
  double summaryTotal = 0;   // their ImponibileImporto and Imposta summed
};

// Reads the invoice of the XML tree into a document of the kind of its ref, by that kind's
// parameters: its header and lines start anew, its ref and key stay. archive is the clients'
// archive for sales kinds, the suppliers' otherwise.
EInvoiceReadResult ReadEInvoiceInto(documents::Document& document, const documents::DocumentParameters& parameters,
                                    storage::PArchivio archive, const QString& fileName, bool simplified,
                                    const EInvoiceReadOptions& options);

// The path's value as text, as a "dd/mm/yyyy" date text, or as a number (0 when missing or bad;
// a bad number is noted for the one report at the end of the read).
QString GetXmlPathText(const QString& path);
QString GetXmlPathDate(const QString& path);
double GetXmlPathNumber(const QString& path);
// True when the trimmed, upper-cased value is "SI".
bool XmlPathEquals(const QString& path, const QString& value);

}  // namespace exchange
