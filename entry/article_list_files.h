#pragma once
// Article list files: a document's lines kept in a file of 380-byte line records, to be pasted
// into another document ("Lista Articoli", extension "Laa"), loaded into every new document of
// a kind ("Elenco Articoli Predefiniti", optionally per party) or kept as a party's
// "Lista Articoli Personalizzabile". The commands are routines a menu item calls directly.
#include <QString>

#include "core/state.h"

namespace documents {
struct ARTC;
}

namespace entry {

struct ArticleListFilesState {
  // A line's texts were longer than a record holds and were cut at 162 characters.
  bool LineTextCut = false;
};
ArticleListFilesState& ArticleListFiles();

// What writing a list file did.
enum class ListFileWrite {
  kWritten,
  kNothingToWrite,  // no line, or one line without description: the file is left as it was
  kOpenFailed,      // the list to append to could not be read: reported; nothing written
  kWriteFailed,     // reported; the file keeps its old content byte for byte
};
// Writes the lines from first on (rewriting the file, or appending to it when asked; a missing
// file is created), always as a whole new file through the checked write, so a failure leaves
// the old list as it was. The bill references are prepared as the bill-of-materials option asks.
ListFileWrite WriteArticleListFile(const QString& fileName, const documents::ARTC* first, bool append);
// Appends every record of the file as a new line at the end of the current line list; the
// number of lines read (0 for a file that cannot be opened).
int ReadArticleListFile(const QString& fileName);

// File names.
QString PredefinedListFileName();
QString PartyListFileName();
// " del file relativo alla Lista Personalizzabile degli Articoli di " + the party in quotes.
QString GetPartyListPhrase();

// The editor's rows (the selected ones when any) into the file; true when written.
bool SaveLinesToListFile(const QString& fileName, bool append);
// The file's lines after the editor's rows; true when the file existed.
bool LoadLinesFromListFile(const QString& fileName);

// Commands.
void CopyLinesToArticleList(bool append);  // "Copia tutte le righe su" / "Aggiungi tutte le righe su"
void PasteLinesFromArticleList();          // "Incolla da"
void LoadPredefinedList();                 // "Carica Articoli"
void CreatePredefinedList();               // "Crea Elenco"
void DeletePredefinedList();               // "Cancella Elenco"
void LoadPartyList();                      // "Importa Lista"
void CreatePartyList();                    // "Crea Lista"
void DeletePartyList();                    // "Cancella Lista"
void UpdatePredefinedListCommands();
void UpdatePartyListCommands();
void ImportPreviousDocumentLines();  // "Importa precedente Doc."

}  // namespace entry
