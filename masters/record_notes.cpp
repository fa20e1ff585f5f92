/*
 * Keeps each record's notes as a linked chain of fixed-size pieces, reached through a key entry
 * found by the record's internal code. Loading takes the first piece from the key file and follows
 * the next numbers, joining pieces into lines. Saving runs under the archive's lock slot,
 * overwrites the old chain piece by piece, appends what does not fit and writes the key entry
 * last. ShowRecordNotes sits on top: it shows a warning drawn from the summary or runs the
 * installed editor, saves its answer and hands back the new summary. The editor's zoom and the
 * outcome of the last call stay in the shared RecordNotesState.
 */
#include "masters/record_notes.h"

#include <QFile>
#include <QFileInfo>

#include "core/binary_record.h"
#include "core/folder_checks.h"
#include "core/lock_slots.h"
#include "core/messages.h"
#include "core/question_box.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "core/write_opening.h"

namespace masters {

RecordNotesState& RecordNotes() { return core::StateOf<RecordNotesState>(); }

namespace {

// Set by InstallNotesEditor. While it is null, ShowRecordNotes can still show the message warnings
// but answers the current summary instead of editing.
NotesEditor* gNotesEditor = nullptr;
// The most missing key entries that one write may fill in. At 4 bytes each this keeps the filler
// under 480,000 bytes, and a code further past the end is refused.
constexpr qint64 kMaxKeyGap = 119999;

// Pads to three digits, so archive 7 gives "007"; a longer number keeps all its digits.
QString ArchiveNumberText(storage::PArchivio archive) {
  return QStringLiteral("%1").arg(archive->NUMARCH, 3, 10, QLatin1Char('0'));
}

void ShowNotFound(const QString& path) {
  core::ShowError(QStringLiteral("File [") + path + QStringLiteral("] non trovato"));
}

// Record 0 is the spare first record, so a next number of 0 ends a chain just as kNoNote does.
bool ValidPiece(qint32 f) { return f >= 1 && f < kNoNote; }

// One 50-byte piece of the chain.
struct NotePiece {
  qint32 next = kNoNote;
  // Marks the last piece of a text line, not the end of the notes; that is given by next.
  bool endOfLine = true;
  QString text;
};

// Offset 0 holds the next number, 4 the end-of-line flag and 5 the text. EncodePiece writes the
// same offsets, and both must change together or existing files become unreadable.
NotePiece DecodePiece(const QByteArray& bytes) {
  const core::BinaryRecord r(bytes);
  return {r.i32(0), r.boolean(4), r.shortString(5, kNotePieceText)};
}

QByteArray EncodePiece(const NotePiece& piece) {
  core::BinaryRecord r(kNotePieceSize);
  r.setI32(0, piece.next);
  r.setBoolean(4, piece.endOfLine);
  r.setShortString(5, kNotePieceText, piece.text);
  return r.bytes();
}

// Two attempts at an open, as the notes' files are shared; a file the checks refuse is not tried
// again.
bool OpenNotesFile(QFile& f, QIODevice::OpenMode mode) {
  const core::WriteOpening first = core::OpenForWriting(f, mode);
  return first || (!first.refused() && core::OpenForWriting(f, mode));
}

// The chain file opened for reading and writing its pieces by number.
class ChainFile {
 public:
  explicit ChainFile(const QString& path) : f_(path) {}
  bool open(QIODevice::OpenMode mode) { return OpenNotesFile(f_, mode); }
  // Counts the spare record 0 too, so the valid numbers run from 1 to count - 1 and count is the
  // number of the next appended piece. An incomplete record at the end is not counted.
  qint64 count() const { return f_.size() / kNotePieceSize; }
  NotePiece read(qint64 n) {
    QByteArray bytes;
    if (f_.seek(n * kNotePieceSize)) bytes = f_.read(kNotePieceSize);
    // A failed or short read is filled up with zeros; a next number of 0 then ends the walk.
    bytes.resize(kNotePieceSize, '\0');
    return DecodePiece(bytes);
  }
  bool write(qint64 n, const NotePiece& piece) {
    return f_.seek(n * kNotePieceSize) && f_.write(EncodePiece(piece)) == kNotePieceSize;
  }
  bool flush() { return f_.flush(); }

 private:
  QFile f_;
};

// Cuts a line into pieces of 42 characters; an empty line is one empty piece.
QStringList LinePieces(const QString& line) {
  // A line of 100 characters gives pieces of 42, 42 and 16; one of 84 gives two pieces and no
  // empty third.
  QStringList pieces;
  for (qsizetype at = 0; at < line.size(); at += kNotePieceText) pieces << line.mid(at, kNotePieceText);
  if (pieces.isEmpty()) pieces << QString();
  return pieces;
}

// Writes the key entry under the slot the caller holds. False when nothing was written.
bool WriteNoteKey(int code, storage::PArchivio archive, qint32 first) {
  if (code >= kNoNote) return false;
  const QString path = NoteKeyFile(archive);
  QFile f(path);
  if (!OpenNotesFile(f, QIODevice::ReadWrite)) {
    ShowNotFound(path);
    return false;
  }
  const qint64 entry = std::max(code, 1);
  const qint64 entries = f.size() / 4;
  // Tested before the filler is built, so a wildly wrong code cannot make the key file grow
  // without limit.
  if (entry - entries > kMaxKeyGap) {
    core::ShowError(QStringLiteral("Codice interno fuori intervallo"));
    return false;
  }
  core::BinaryRecord gap(4);
  gap.setI32(0, kNoNote);
  QByteArray bytes;
  // Entries between the end of the file and the code are filled with kNoNote, so that those codes
  // read as having no notes. With 3 entries and code 6, entries 3 to 5 are filled, 6 gets the
  // value and writing starts at 3. With code 2 the loop does not run and entry 2 is overwritten.
  for (qint64 k = entries; k < entry; ++k) bytes += gap.bytes();
  core::BinaryRecord value(4);
  value.setI32(0, first);
  bytes += value.bytes();
  const qint64 at = std::min(entry, entries);
  return f.seek(at * 4) && f.write(bytes) == bytes.size() && f.flush();
}

}  // namespace

QString NoteKeyFile(storage::PArchivio archive) {
  return core::WorkingFolders().ArchivesFolder.file(QStringLiteral("Note_") + ArchiveNumberText(archive) +
                                                    QStringLiteral(".key"));
}

QString NoteChainFile(storage::PArchivio archive) {
  return core::WorkingFolders().ArchivesFolder.file(QStringLiteral("Note_") + ArchiveNumberText(archive) +
                                                    QStringLiteral(".rec"));
}

QString NotePhrasesTable(storage::PArchivio archive) { return QStringLiteral("TabNote_") + ArchiveNumberText(archive); }

qint32 ReadNoteKey(int code, storage::PArchivio archive, bool warnIfMissing) {
  const QString path = NoteKeyFile(archive);
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) && !f.open(QIODevice::ReadOnly)) {
    if (warnIfMissing) ShowNotFound(path);
    return kNoNote;
  }
  // A code past the end of the file is normal: the file grows only as far as the highest code that
  // was given an entry.
  if (code < 0 || code >= f.size() / 4 || !f.seek(qint64(code) * 4)) return kNoNote;
  return core::BinaryRecord(f.read(4)).i32(0);
}

QStringList LoadRecordNotes(int code, storage::PArchivio archive) {
  QStringList lines;
  qint32 f = ReadNoteKey(code, archive);
  if (!ValidPiece(f)) return lines;
  ChainFile chain(NoteChainFile(archive));
  if (!chain.open(QIODevice::ReadOnly)) {
    ShowNotFound(NoteChainFile(archive));
    return lines;
  }
  const qint64 count = chain.count();
  QString line;
  // A damaged chain that loops ends after as many steps as the file has records.
  for (qint64 steps = 0; f >= 1 && f < count && steps < count; ++steps) {
    const NotePiece piece = chain.read(f);
    line += piece.text;
    if (piece.endOfLine) {
      lines << line;
      line.clear();
    }
    f = piece.next;
  }
  return lines;
}

// Each line is added with a space in front. In the modes up to 1 the length is tested before
// adding, so a summary of 99 characters still takes the whole next line and may end well over 100.
QString BuildNotesSummary(const QStringList& lines, int warningMode) {
  QString summary;
  QString hashLine;
  for (const QString& line : lines) {
    const QString part = QLatin1Char(' ') + line.trimmed();
    if (warningMode > 1 ? core::IsBlank(summary) : summary.size() < 100) summary += part;
    if (hashLine.isEmpty() && line.contains(QLatin1Char('#'))) hashLine = part;
  }
  // Reached when the "#" line lay beyond what the summary took. In mode 2 the lines "Consegna" and
  // "#! Pagare" give "§ #! Pagare".
  if (!summary.contains(QLatin1Char('#')) && !hashLine.isEmpty()) return QStringLiteral("§") + hashLine;
  return QStringLiteral("§") + summary;
}

// From "§ #! Pagare" the cut leaves "Pagare". Each pass removes at least one "#", so the loop
// ends, and a "#" in last place leaves an empty text.
QString NotesWarningText(const QString& summary) {
  QString text = summary;
  while (text.contains(QLatin1Char('#'))) text = text.mid(text.indexOf(QLatin1Char('#')) + 2).trimmed();
  return QStringLiteral("ATTENZIONE!  ") + text;
}

bool SaveRecordNotes(int code, storage::PArchivio archive, const QStringList& lines, QString& summary) {
  core::LockSlotGuard lock(storage::GetArchiveLockId(archive), core::SlotUse::Write, core::ReleaseNotice::NotifyOthers);
  if (!lock) return false;
  // Read without a warning, since a record getting its first notes may have no key file yet.
  const qint32 oldStart = ReadNoteKey(code, archive, false);
  const QString path = NoteChainFile(archive);
  // A new chain file starts with the spare record, so the first appended piece gets number 1, the
  // lowest that ValidPiece accepts.
  if (!QFileInfo::exists(path) && !core::WriteFileBytes(path, QByteArray(kNotePieceSize, '\0'))) {
    ShowNotFound(path);
    return false;
  }
  const int warningMode = archive->DAT.TpVisMessNote;
  // An empty list counts as blank too, as all_of is true for it.
  const bool blank = std::all_of(lines.begin(), lines.end(), [](const QString& l) { return core::IsBlank(l); });
  if (blank) {
    // Emptied notes: the key entry is cleared; the old chain is no longer reachable.
    if (ValidPiece(oldStart) && !WriteNoteKey(code, archive, kNoNote)) return false;
    summary = QStringLiteral("§");
    return true;
  }
  ChainFile chain(path);
  if (!chain.open(QIODevice::ReadWrite)) {
    ShowNotFound(path);
    return false;
  }
  qint64 count = chain.count();
  qint32 f = oldStart;
  // An old start outside the chain file is dropped; the first appended piece then becomes the
  // start and the key entry is rewritten.
  qint32 newStart = ValidPiece(oldStart) && oldStart < count ? oldStart : kNoNote;
  qint64 previous = -1;
  qint64 reused = 0;
  bool ok = true;
  for (qsizetype i = 0; i < lines.size() && ok; ++i) {
    const QStringList pieces = LinePieces(lines[i]);
    for (qsizetype j = 0; j < pieces.size() && ok; ++j) {
      const bool last = i == lines.size() - 1 && j == pieces.size() - 1;
      const bool endOfLine = j == pieces.size() - 1;
      // Old pieces are reused in chain order. The limit on reused keeps a chain that loops from
      // being followed without end.
      if (ValidPiece(f) && f < count && reused < count) {
        NotePiece piece = chain.read(f);
        const qint32 oldNext = piece.next;
        piece.text = pieces[j];
        piece.endOfLine = endOfLine;
        // Shorter notes end here: if the old chain had 5 pieces and 3 are needed, the third gets
        // kNoNote and the other two stay in the file unreached.
        if (last) piece.next = kNoNote;
        ok = chain.write(f, piece);
        previous = f;
        f = oldNext;
        ++reused;
      } else {
        // The new piece is written before the previous one is linked to it, so a failed write
        // leaves no link to a missing piece. With old pieces 4 and 7, a file of 9 records and
        // three pieces to store, 4 and 7 are overwritten, 9 is appended and 7 then points to 9.
        const qint64 added = count++;
        ok = chain.write(added, {kNoNote, endOfLine, pieces[j]});
        if (ok && previous >= 0) {
          NotePiece before = chain.read(previous);
          before.next = qint32(added);
          ok = chain.write(previous, before);
        }
        previous = added;
        if (newStart == kNoNote) newStart = qint32(added);
        f = kNoNote;
      }
    }
  }
  // The chain must be written out before the key entry changes, or the key could point to pieces
  // that are not there.
  if (!ok || !chain.flush()) {
    core::ShowError(QStringLiteral("Impossibile scrivere il file ") + path);
    return false;
  }
  // When the first piece stays the same, the key entry is already right and is not written.
  if (newStart != oldStart && !WriteNoteKey(code, archive, newStart)) return false;
  summary = BuildNotesSummary(lines, warningMode);
  return true;
}

bool CopyNotesToTransferFile(const QStringList& lines) {
  return core::WriteTextLines(core::GetExchangeFolderFile(QStringLiteral("App_Note.tmp")), lines);
}

bool ReadNotesTransferFile(QStringList& lines) {
  const QString path = core::GetExchangeFolderFile(QStringLiteral("App_Note.tmp"));
  return QFileInfo::exists(path) && core::ReadTextLines(path, lines);
}

void InstallNotesEditor(NotesEditor* editor) { gNotesEditor = editor; }

QString ShowRecordNotes(const NotesCall& call) {
  RecordNotesState& s = RecordNotes();
  QString result = call.currentSummary;
  s.Saved = false;
  s.CurrentArchive = call.archive;
  if (call.archive == nullptr) return result;
  const int mode = call.archive->DAT.TpVisMessNote;
  // Mode 0 shows nothing, 2 a message and 3 a plain box; another value goes on to the notes window
  // with the warning flag set. Outside warning mode the archive's mode is not looked at here.
  if (call.warningMode) {
    const QString text = NotesWarningText(call.currentSummary);
    if (mode == 0) return result;
    if (mode == 2) {
      core::ShowMessageText(text);
      return result;
    }
    if (mode == 3) {
      core::ShowPlainMessageBox(QStringLiteral("Avviso"), text, false);
      return result;
    }
  }
  if (gNotesEditor == nullptr) return result;
  NotesEditorRequest request;
  request.caption = QStringLiteral("Note di : ") + call.title;
  request.lines = LoadRecordNotes(call.code, call.archive);
  request.warning = call.warningMode;
  request.zoom = s.Zoom;
  request.archive = call.archive;
  const core::SystemDataState& sd = core::SystemData();
  if (call.archive->TipoArc7 == storage::AClienti7)
    request.colour = unsigned(sd.SalesGridColor);
  else if (call.archive->TipoArc7 == storage::AFornitori7)
    request.colour = unsigned(sd.PurchaseGridColor);
  if (!call.warningMode && call.insertFirstLine) {
    // Two prepends in this order put firstLine on top, then an empty line, then the existing
    // notes.
    request.lines.prepend(QString());
    request.lines.prepend(call.firstLine);
  }
  const NotesEditorResult answer = gNotesEditor->run(request);
  // The zoom is kept even when the window was closed without saving or only showed a warning.
  if (answer.zoom > 0) s.Zoom = answer.zoom;
  if (call.warningMode || !answer.saved) return result;
  QString summary;
  // If saving fails, the caller gets the summary it passed in and Saved stays false.
  if (SaveRecordNotes(call.code, call.archive, answer.lines, summary)) {
    s.Saved = true;
    result = summary.trimmed();
  }
  return result;
}

}  // namespace masters
