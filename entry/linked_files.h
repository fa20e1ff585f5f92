#pragma once
// Two services of the line editor that reach outside the document: the serial-number program,
// an outside command ("Duzidez" in the program's folder, or the command set for the run) started
// with the line's article and the document (off, and its commands hidden, while there is none), and the files linked to
// a document (scans of the supplier's papers) copied under names derived from the document into the PDF folder, where
// they are shown, counted and unlinked, beside the PDF copy of the document.
#include <QString>
#include <QStringList>

namespace entry {

struct LinkedFilesState {
  QString SerialNumberCommand;  // the outside serial-number program; empty: off
  int Position = 1;             // SpinEdit_Pos, 1 for every document
};
LinkedFilesState& LinkedFiles();

// Serial numbers: 1 "Carica/Scarica", 3 "Ricerca", 4 "Apri Programma".
enum SerialNumberOperation : int { kSerialLoadUnload = 1, kSerialSearch = 3, kSerialOpenProgram = 4 };
bool IsSerialNumberProgramSet();
// The parameter text: the operation by side, the article code, the document's number and date,
// each closed by "|"; empty for "Apri Programma".
QString SerialNumberParameters(int operation, bool salesSide, const QString& articleCode, const QString& numberText,
                               const QString& dateText);
// Starts the command with the text as its last argument without waiting; false (after a
// message) when it could not be started, false silently when no command is set.
bool StartSerialNumberProgram(const QString& parameters);

// The linked file of a position, and the PDF copy of the document.
QString LinkedFileName(int position);
QString DocumentPdfCopyName();
// "Documenti collegati: " + the positions found joined by "-", or "Nessuno".
QString LinkedDocumentsLabel();
struct LinkedFileButtons {
  bool showLinked = false;  // "Visualizza" and its menu item
  bool showPdf = false;     // "Doc.PDF" and its menu item
};
LinkedFileButtons LinkedFileButtonsState();
// Copies the chosen file over the linked file of the current position; false (after a message)
// when it is not whole on disk.
bool LinkChosenFile(const QString& chosen);
// Asks for a PDF in the exchange folder and links it; false when none was chosen or linked.
bool LinkFile();
// After the question, the linked file of the current position is deleted.
bool UnlinkFile();
// Opens an existing file with its program; nothing for a blank name or a missing file.
void OpenWithShell(const QString& fileName);

}  // namespace entry
