#pragma once
// The FILCONAD and EDI side of the print-and-post window: the tag that names a document in the
// chain's file, the words of the captions, when the buttons show, the layout list item of a
// stored type, adding a saved document to the file and clearing it.
#include <QString>

#include "posting/posting_services.h"  // PrintPurpose

namespace documents {
struct Document;
struct DocumentParameters;
struct Rec_TestFatt2v;
}  // namespace documents

namespace posting {

// The kinds besides invoices that offer the FILCONAD buttons (kept for the program run).
struct FilconadKindsState {
  bool FilconadOnDdt = false;     // "DdT"
  bool FilconadOnOrders = false;  // "Ordini"
};
FilconadKindsState& FilconadKinds();

// year + " DdT " (kinds 2, 6) or " Fatt " + the number text (the internal number when empty)
// padded to four characters, + "-" + the series suffix when there is one.
// Of a document's kind, series (index 0..11) and header, numbered as the kind's parameters say.
QString FilconadDocumentTagOf(int kind, int series, const documents::Rec_TestFatt2v& h, int year,
                              const documents::DocumentParameters& parameters);
// "Filconad", or for the Euritmo layout (item 9) "Filconad/Euritmo" with several supplier codes
// and "Euritmo" without; the file word is "Euritmo" only for item 9 without several codes.
QString FilconadFormatWord();
QString FilconadFileWord();
// The list item of a stored layout type (above 100: type - 90); -1, after the error, for a type
// beyond the list of count items.
int FilconadLayoutItem(int layoutType, int count);
// "Crea Filconad" and "Invio mail" on the "Documento" page: with the FILCONAD export managed,
// printing, one document, kind 1 always, kind 2 and 3 when the kind is ticked.
bool FilconadButtonsShown(int kind, PrintPurpose purpose, bool severalDocuments);
// The file of a document's tag (named by the window's parameters).
QString FilconadFileOf(const documents::Document& document, int year);
// False, with nothing done, when the single supplier code is missing (the window then shows
// its page with the warning); otherwise the saved document `number` of the window's kind, year
// and series read and added to the file (one that cannot be read is not, with the read's message).
bool FilconadSupplierCodeMissing();
bool AddDocumentToFilconad(int number, int year);
// Asks "Confermi azzeramento (or cancellazione) file" with the name and deletes the file; true
// when deleted.
bool ClearFilconadFile(const QString& file);

// The FILCONAD and EDI parameters of "Salva parametri" (supplier code, folder, layout type, single
// file, ".txt", several supplier codes, DdT, orders) in the company's "ParFilconad" file of the
// system data folder: read each time the print window opens (another station may have saved
// them); false, after saying so, when the file cannot be written (the old one stays).
void LoadFilconadParameters();
// As the company opens: its own values, the defaults where it has none.
void LoadCompanyFilconadParameters();
bool SaveFilconadParameters();

}  // namespace posting
