#pragma once
// Record notes: free notes of any length for every master record, kept per archive in a key
// file ("Note_nnn.key": per internal code the first piece of its notes) and a chain file
// ("Note_nnn.rec": 50-byte pieces of 42 characters). The record itself keeps a summary that
// begins with "§", from which a warning is shown when the record is used.
#include <QString>
#include <QStringList>

#include "core/state.h"
#include "storage/archive_types.h"

namespace masters {

inline constexpr qint32 kNoNote = 99999999;
inline constexpr int kNotePieceSize = 50;
inline constexpr int kNotePieceText = 42;

struct RecordNotesState {
  int Zoom = 0;  // the editor's zoom in percent, 0 not set yet
  storage::PArchivio CurrentArchive = nullptr;
  bool Saved = false;
};
RecordNotesState& RecordNotes();

QString NoteKeyFile(storage::PArchivio archive);       // ArchivesFolder + "Note_nnn.key"
QString NoteChainFile(storage::PArchivio archive);     // ArchivesFolder + "Note_nnn.rec"
QString NotePhrasesTable(storage::PArchivio archive);  // "TabNote_nnn" in the company's settings
// The empty key and chain files of a new archive, each only when missing; false when one could
// not be written (masters/record_note_files.cpp).
bool CreateEmptyNoteFiles(storage::PArchivio archive);

// The first chain record of the code's notes, kNoNote when none; warnIfMissing shows
// "File [...] non trovato" for a key file that cannot be opened.
qint32 ReadNoteKey(int code, storage::PArchivio archive, bool warnIfMissing = true);
// The notes' lines; empty when none. The walk never takes more steps than the file has records.
QStringList LoadRecordNotes(int code, storage::PArchivio archive);
// Writes the lines as the code's notes under the archive's lock slot, held for the whole save;
// notes left blank clear the key entry. The summary ("§" + text) is set when saved; false when
// nothing could be saved (slot not obtained, file not found, code out of range).
bool SaveRecordNotes(int code, storage::PArchivio archive, const QStringList& lines, QString& summary);

// The summary of lines: the first non-blank line when the archive shows its warning in a box
// (warningMode above 1), else lines while shorter than 100; a "#" line wins when the summary
// holds none.
QString BuildNotesSummary(const QStringList& lines, int warningMode);
// The warning shown from a summary: every "#" and the character after it cut with what
// precedes them, then "ATTENZIONE!  " in front.
QString NotesWarningText(const QString& summary);

// The transfer file "App_Note.tmp" in the exchange folder.
bool CopyNotesToTransferFile(const QStringList& lines);
bool ReadNotesTransferFile(QStringList& lines);

// The notes window.
struct NotesEditorRequest {
  QString caption;
  QStringList lines;
  bool warning = false;  // read-only, "A V V I S O", only "Chiudi"
  int zoom = 0;
  unsigned int colour = 0;  // $00BBGGRR
  storage::PArchivio archive = nullptr;
};
struct NotesEditorResult {
  bool saved = false;  // "&OK"
  QStringList lines;
  int zoom = 0;
};
class NotesEditor {
 public:
  virtual ~NotesEditor() = default;
  virtual NotesEditorResult run(const NotesEditorRequest& request) = 0;
};
void InstallNotesEditor(NotesEditor* editor);  // not owned; nullptr for none

struct NotesCall {
  QString title;
  QString currentSummary;
  QString firstLine;
  bool insertFirstLine = false;
  bool warningMode = false;
  int code = 0;
  storage::PArchivio archive = nullptr;
};
// Shows the warning or the editor; answers the summary, the current one unless the user saved.
QString ShowRecordNotes(const NotesCall& call);

}  // namespace masters
