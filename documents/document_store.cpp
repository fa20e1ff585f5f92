// The document store's locks and writes: key, header, line chain and line history of the
// current document written to the files of its kind, year and series, main files and mirror.
#include "documents/document_store.h"

#include <QFileInfo>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/file_change_journal.h"
#include "core/lock_slots.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/packed_date.h"
#include "core/program_version.h"
#include "core/reference_date.h"
#include "core/workstation.h"
#include "core/write_opening.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_parameters_state.h"
#include "documents/document_read.h"
#include "documents/document_save_journal.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_store_files.h"
#include "documents/document_store_numbers.h"
#include "documents/document_system_links.h"
#include "documents/document_texts.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"
#include "documents/posting_journal.h"
#include "documents/record_file_io.h"
#include "documents/record_writes_undo.h"
#include "documents/transfer_journal.h"

namespace documents {

namespace document_store {

// Fields whose difference makes the stored lines "changed".
bool SameStoredLine(const Rec_DettFatt2v& a, const Rec_DettFatt2v& b) {
  return a.CODART == b.CODART && a.DSCR == b.DSCR && a.QTA1 == b.QTA1 && a.PRZ == b.PRZ && a.CstUlt == b.CstUlt &&
         a.IVA3 == b.IVA3 && a.UM3 == b.UM3 && a.ColAgg == b.ColAgg && a.Ncolli == b.Ncolli && a.SC1 == b.SC1 &&
         a.SC2 == b.SC2 && a.SC_3 == b.SC_3 && a.CodProd0 == b.CodProd0 && a.CodProd1 == b.CodProd1 &&
         a.CodProd2 == b.CodProd2 && a.CodProd3 == b.CodProd3;
}

// The stored form of a line: what the packing keeps of it.
Rec_DettFatt2v StoredForm(const Rec_DettFatt2v& line) { return UnpackDocumentLine(PackDocumentLine(line)); }

// What could not be written: "Nel salvataggio del documento N.3: impossibile scrivere l'archivio …".
QString UnsavedText(const QString& number) {
  return QStringLiteral("Nel salvataggio del documento N.") + number +
         QStringLiteral(": impossibile scrivere l'archivio ") + LastUnopenedDocumentFile();
}

void ReportUnsaved(const QString& number) {
  core::ShowError(UnsavedText(number) + QStringLiteral(", il documento non è stato salvato"));
}

}  // namespace document_store

using namespace document_store;

namespace document_store {

// What every save writes into the key and the header besides their fields: one rule for the
// writes below and for the records a header save will write (HeaderSaveRecordsOfCurrentDocument).
void StampKeyFromHeader(FILEKEY_TESTFATT2f& key, const Rec_TestFatt2v& h) {
  key.NumFatt = h.NUM_FATT;
  key.StampatoDoc3 = h.StampatoDoc3;
  key.TrasfIncass = h.TrasfIncass;
  key.ScaricatoMag = h.ScaricatoMag;
  key.DataDoc = core::PackDateKey(h.DGG, h.DMM, h.DAA);
}
void StampKeyForSave(FILEKEY_TESTFATT2f& key, qint32 number) {
  key.STATO1 = 'N';
  key.NumDocu = number;
}
void StampHeaderForSave(FileRec_TestFatt2v& h, qint32 number) {
  h.Stato2 = 'N';
  h.REC.NumDoc = number;
  h.NumDoc = number;
}

// What a write places and where: the files of a document (its kind, year and series), its
// number there (a key write may move it), its header and its lines. The session's saves and a
// document value's header save write through the same routines.
// The main files of a save, each opened and checked before the first of them is written.
struct OpenedMainFiles {
  QFile header, lines, key, history;
  QFile* of(const char* extension) {
    const QLatin1String e(extension);
    return e == QLatin1String("TST")   ? &header
           : e == QLatin1String("DTT") ? &lines
           : e == QLatin1String("DSV") ? &history
                                       : &key;
  }
};

struct WriteTarget {
  DocumentRef ref;
  FileRec_TestFatt2v& header;
  const ARTC* lines = nullptr;
  // The session's numbering, for its own document; a value's log is numbered by its kind's own
  // parameters.
  std::optional<bool> sessionNumbering;
  OpenedMainFiles* opened = nullptr;

  QString file(const char* extension, bool mirror) const {
    return DocumentFileNameOf(ref, QString::fromLatin1(extension), mirror);
  }
  // The file a write goes to: a main file the save opened already, else `own` opened now; none
  // when it cannot be opened (its name is then the last unopened file).
  QFile* fileToWrite(QFile& own, const char* extension, bool mirror, const char* label) const {
    if (opened != nullptr && !mirror && opened->of(extension)->isOpen()) return opened->of(extension);
    if (!OpenDocumentFileForWriteAt(own, file(extension, mirror), DocumentFileLabelFor(label, ref.year)))
      return nullptr;
    return &own;
  }
  core::LockSlotGuard holdIf(bool lock, core::SlotUse use) const {
    return lock ? HoldDocumentFilesOf(ref, use) : core::LockSlotGuard::HeldByCaller();
  }
  void log(const QString& text) const {
    if (sessionNumbering)
      LogDocumentEventOf(ref, header.REC, text, *sessionNumbering);
    else
      LogDocumentEventOf(ref, header.REC, text);
  }
};

WriteTarget SessionTarget(DocumentState& d) {
  return {CurrentDocumentRef(), d.CurrentDocHeader, d.CurrentDocLines, AlphanumericNumbering()};
}

// The key, header and line writes, with the key they place the records by passed in: the save
// writes the mirror from its own copy of the key.
bool WriteKey(WriteTarget& t, FILEKEY_TESTFATT2f& key, StoreFlags flags) {
  const bool checkNumber = flags.checkNumber;
  const bool mirror = flags.mirror;
  const Rec_TestFatt2v& h = t.header.REC;
  if (t.ref.number < 1) {
    t.log(QStringLiteral("ERRORE >>> NUM. DOC. Minore di Zero <<< LETNUMDOC=%1 Testata.NumDoc=%2")
              .arg(t.ref.number)
              .arg(h.NumDoc));
    t.ref.number = (checkNumber || h.NumDoc < 1) ? 1 : h.NumDoc;
  }
  core::LockSlotGuard lock = t.holdIf(flags.lock, core::SlotUse::Write);
  if (!lock) return false;
  QFile own;
  QFile* opened = t.fileToWrite(own, "KEY", mirror, "Archivio Key doc. anno '");
  if (opened == nullptr) return false;
  QFile& file = *opened;
  StampKeyFromHeader(key, h);
  const qint64 count = RecordCountOf(file, kKeyRecordSize);
  qint32 number = t.ref.number;
  bool ok = true;
  bool changed = false;
  if (count < number) {
    for (qint64 r = count; ok && r < number; ++r) {
      FILEKEY_TESTFATT2f placeholder;
      placeholder.NumDocu = qint32(r);
      ok = WriteDocumentKeyRecord(file, r, placeholder);
    }
  } else {
    if (checkNumber && core::WS().MultiUserMode) {
      number = FirstFreeDocumentNumberFrom(file, number);
      changed = number != t.ref.number;
      t.ref.number = number;
    }
    const int kind = t.ref.kind;
    FILEKEY_TESTFATT2f previous;
    if (number > 1 && key.NumFatt > 0 && (kind == 1 || kind == 2) && !mirror &&
        ReadDocumentKeyRecord(file, number - 1, previous)) {
      if (previous.NumFatt >= key.NumFatt)
        core::ShowWarning(
            QStringLiteral("Il numero del documento precedente è maggiore rispetto quello del documento attivo."));
      if (previous.DataDoc > key.DataDoc)
        core::ShowWarning(
            QStringLiteral("La data del documento precedente è successiva a quella del documento attivo. ") +
            QStringLiteral("\r\n") + QStringLiteral("Doc. N.%1 del ").arg(number - 1) +
            core::PackedKeyDateText(previous.DataDoc) + QStringLiteral(" - Doc. N.%1 del >>> ").arg(number) +
            core::PackedKeyDateText(key.DataDoc) + QStringLiteral(" <<<"));
    }
  }
  StampKeyForSave(key, number);
  ok = ok && WriteDocumentKeyRecord(file, number, key) && file.flush();
  file.close();
  if (!ok) DocumentStore().LastUnopenedFile = file.fileName();
  lock.release();
  if (changed)
    core::ShowWarning(QStringLiteral("E' stato modificato il numero doc. in ") + core::FormatInteger(number));
  return ok;
}

bool WriteHeader(WriteTarget& t, FILEKEY_TESTFATT2f& key, StoreFlags flags) {
  const core::LockSlotGuard lock = t.holdIf(flags.lock, core::SlotUse::Write);
  if (!lock) return false;
  QFile own;
  QFile* opened = t.fileToWrite(own, "TST", flags.mirror, "Archivio testata doc. anno '");
  if (opened == nullptr) return false;
  QFile& file = *opened;
  qint32& record = key.REC.NUMRECTEST;
  const qint64 count = RecordCountOf(file, kHeaderRecordSize);
  if (record < 0 || record > count) record = qint32(count);
  FileRec_TestFatt2v& h = t.header;
  if (h.REC.DestFattNom1.isEmpty()) h.REC.DestFattNom1 = QStringLiteral("-");
  // The mirror gets the same header: what it cannot hold is told once, with the main files.
  if (!flags.mirror) {
    const QString loss = HeaderTextLossReport(h.REC);
    if (!loss.isEmpty()) core::ShowWarning(loss);
  }
  StampHeaderForSave(h, t.ref.number);
  const bool ok = WriteDocumentHeaderRecord(file, record, h) && file.flush();
  if (!ok) DocumentStore().LastUnopenedFile = file.fileName();
  file.close();
  return ok;
}

bool WriteLines(const WriteTarget& t, FILEKEY_TESTFATT2f& key, StoreFlags flags, bool& changed) {
  const bool mirror = flags.mirror;
  const bool warn = flags.warn;
  changed = false;
  if (!t.lines) {
    key.REC.NUMRECDETT3 = kNoRecord;
    return true;
  }
  core::LockSlotGuard lock = t.holdIf(flags.lock, core::SlotUse::Write);
  if (!lock) return false;
  QFile own;
  QFile* opened = t.fileToWrite(own, "DTT", mirror, "Archivio dettaglio doc. anno '");
  if (opened == nullptr) return false;
  QFile& file = *opened;
  const qint32 number = t.ref.number;
  const qint64 sizeBefore = RecordCountOf(file, kLineRecordSize);
  qint64 r = key.REC.NUMRECDETT3;
  const bool appendMode = r < 0 || r >= sizeBefore;
  int datValue = 0;
  bool damaged = false;
  if (appendMode && !mirror) {
    datValue = ReadLineCountFileOf(t.ref, false);
    damaged = sizeBefore < datValue;
  }
  // Records of the old chain already rewritten by this save: a chain that points back into
  // itself ends there, and the remaining lines are appended.
  std::vector<bool> rewritten(std::size_t(sizeBefore), false);
  qint64 end = sizeBefore;
  qint64 previousNumber = -1;  // the record written for the previous line
  FileRec_DettFatt2v previousRecord;
  bool mismatch = false;
  bool ok = true;
  for (const ARTC* p = t.lines; p && ok; p = p->Pasucc) {
    const bool last = p->Pasucc == nullptr;
    FileRec_DettFatt2v record;
    qint64 at = -1;
    if (r >= 0 && r < sizeBefore && !rewritten[std::size_t(r)]) {
      FileRec_DettFatt2v stored;
      ok = ReadDocumentLineRecord(file, r, stored);
      if (!ok) break;
      if (stored.NumDoc != number && stored.NumDoc >= 1 && number >= 1) {
        mismatch = true;
        t.log(
            file.fileName() +
            QStringLiteral("ERRORE >>> NUM. DOC. DIVERSO <<< LETNUMDOC=%1 .NumDoc=%2").arg(number).arg(stored.NumDoc));
        r = kNoRecord;  // the old chain belongs to another document: append from here on
      } else {
        if (!SameStoredLine(StoredForm(stored.REC_F), StoredForm(p->REC))) changed = true;
        record.NREC_SUCC = stored.NREC_SUCC;
        if (last && record.NREC_SUCC != kNoRecord) {
          record.NREC_SUCC = kNoRecord;
          changed = true;
        }
        at = r;
        rewritten[std::size_t(r)] = true;
        r = stored.NREC_SUCC;
        // The next line will be appended: this record leads to it.
        if (!last && (r < 0 || r >= sizeBefore || rewritten[std::size_t(r)])) record.NREC_SUCC = qint32(end);
      }
    }
    if (at < 0) {
      at = end++;
      record.NREC_SUCC = last ? kNoRecord : qint32(end);
      r = kNoRecord;
      changed = true;
      if (previousNumber < 0)
        key.REC.NUMRECDETT3 = qint32(at);
      else if (previousRecord.NREC_SUCC != at) {
        previousRecord.NREC_SUCC = qint32(at);
        ok = WriteDocumentLineRecord(file, previousNumber, previousRecord);
      }
    }
    record.NumDoc = number;
    record.Stato3 = 'N';
    record.REC_F = p->REC;
    ok = ok && WriteDocumentLineRecord(file, at, record);
    previousNumber = at;
    previousRecord = record;
  }
  ok = ok && file.flush();
  const qint64 sizeAfter = RecordCountOf(file, kLineRecordSize);
  if (!ok) DocumentStore().LastUnopenedFile = file.fileName();
  file.close();
  if (ok && appendMode) {
    if (!mirror && damaged) {
      if (warn)
        core::ShowError(QStringLiteral(
            "Possibile nella scrittura del dettaglio documento (riaprire il documento e controllarne il dettaglio)"));
      t.log(file.fileName() +
            QStringLiteral(" ERRORE >>> Numero di record su file <<< FileSize=%1 UltmFileSize=%2 LetNumDoc=%3 [v.")
                .arg(sizeBefore)
                .arg(datValue)
                .arg(number) +
            core::ProgramReleaseDateText() + QStringLiteral("]"));
    }
    // A count file left behind is a save not whole.
    if ((mirror || datValue < sizeAfter || damaged) && !WriteLineCountFileOf(t.ref, mirror, int(sizeAfter))) {
      ok = false;
      DocumentStore().LastUnopenedFile = t.file("DAT", mirror);
    }
  }
  lock.release();
  if (warn && !mirror && mismatch)
    core::ShowError(QStringLiteral(
        "Nella riscrittura del documento (riaprire il documento e controllare l'esattezza del dettaglio)"));
  return ok;
}

// Under a posting run, the four records a header save rewrites in place (header and key, main
// files and mirror) are noted in one synced append before the first of them is written, instead
// of one append each. A record this does not foresee (a header or key appended) is noted by its
// own write, as before.
void NoteHeaderSaveRecords(const WriteTarget& t, const FILEKEY_TESTFATT2f& key) {
  PostingJournal* journal = PostingJournal::Running();
  const qint32 number = t.ref.number;
  const qint32 header = key.REC.NUMRECTEST;
  if (journal == nullptr || number < 1 || header < 0) return;
  std::vector<PostingJournal::Region> records;
  for (const bool mirror : {false, true}) {
    const QString headers = t.file("TST", mirror);
    const QString keys = t.file("KEY", mirror);
    const QFileInfo headerFile(headers), keyFile(keys);
    if (headerFile.size() / kHeaderRecordSize > header)
      records.push_back({headers, qint64(header) * kHeaderRecordSize, kHeaderRecordSize});
    if (keyFile.size() / kKeyRecordSize > number)
      records.push_back({keys, qint64(number) * kKeyRecordSize, kKeyRecordSize});
  }
  journal->NoteRegions(records);
}

// Copies the header record of the mirror over the main one, byte for byte; false when either
// file or record is not there.
bool CopyMirrorHeaderRecord(const WriteTarget& t, qint32 record) {
  QFile mirror;
  QFile main;
  if (!OpenDocumentFileAt(mirror, t.file("TST", true), QIODevice::ReadOnly)) return false;
  QByteArray bytes;
  if (!ReadRecordAt(mirror, record, kHeaderRecordSize, bytes)) return false;
  if (!OpenDocumentFileForWriteAt(main, t.file("TST", false),
                                  DocumentFileLabelFor("Archivio testata doc. anno '", t.ref.year)))
    return false;
  if (record > RecordCountOf(main, kHeaderRecordSize)) return false;
  return WriteRecordAt(main, record, bytes) && main.flush();
}

// Whether the main header record is the live header of another document, its key pointing
// at it: a mirror out of step with the main files must not be copied over it.
bool MainHeaderRecordOfAnother(const WriteTarget& t, qint32 record) {
  QFile main;
  if (!OpenDocumentFileAt(main, t.file("TST", false), QIODevice::ReadOnly)) return false;
  FileRec_TestFatt2v stored;
  if (!ReadDocumentHeaderRecord(main, record, stored)) return false;
  const qint32 other = stored.REC.NumDoc;
  if (other < 1 || other == t.ref.number) return false;
  QFile keys;
  FILEKEY_TESTFATT2f key;
  return OpenDocumentFileAt(keys, t.file("KEY", false), QIODevice::ReadOnly) &&
         ReadDocumentKeyRecord(keys, other, key) && IsLiveState(key.STATO1) && key.REC.NUMRECTEST == record;
}

// A document read whole from the mirror written back to the main files: its header (copied
// byte for byte where its record is its own, appended where another document's header lies
// there), its lines and its key, under the files' write lock. True when all was written.
bool RepairMainFiles(WriteTarget& t, FILEKEY_TESTFATT2f& key) {
  const core::LockSlotGuard lock = t.holdIf(true, core::SlotUse::Write);
  if (!lock) return false;
  qint32& headerRecord = key.REC.NUMRECTEST;
  if (headerRecord >= 0 && headerRecord < kNoRecord && MainHeaderRecordOfAnother(t, headerRecord))
    headerRecord = kNoRecord;
  bool ok = (headerRecord >= 0 && headerRecord < kNoRecord && CopyMirrorHeaderRecord(t, headerRecord)) ||
            WriteHeader(t, key, {});
  bool changed = false;
  ok = WriteLines(t, key, {}, changed) && ok;
  ok = ok && WriteKey(t, key, {});
  return ok;
}

// The line history opened for appending, made when missing; false, naming it, when it cannot be.
bool OpenLinesHistory(QFile& file, const QString& path) {
  constexpr QIODevice::OpenMode kAppend = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered;
  if (OpenDocumentFileAt(file, path, kAppend) || core::OpenForWriting(file, kAppend)) return true;
  DocumentStore().LastUnopenedFile = path;
  return false;
}

// Appends the lines to the DSV history file, dated today; false, naming the file, when the append
// could not be made whole.
bool WriteLinesHistory(const WriteTarget& t) {
  if (!t.lines) return true;
  const QString path = t.file("DSV", false);
  // A run in progress (a posting, the save itself) takes the lines back off if it is put back.
  if (!core::NoteFileAppend(path)) {
    DocumentStore().LastUnopenedFile = path;
    return false;
  }
  QFile own;
  const bool opened = t.opened != nullptr && t.opened->history.isOpen();
  if (!opened && !OpenLinesHistory(own, path)) return false;
  QFile& file = opened ? t.opened->history : own;
  const qint32 today = core::PackDate(core::TodayDay(), core::TodayMonth(), core::TodayYear());
  QByteArray bytes;
  for (const ARTC* p = t.lines; p; p = p->Pasucc) {
    FileRec_DettFatt2v record;
    record.NREC_SUCC = today;
    record.NumDoc = t.ref.number;
    record.Stato3 = 'N';
    record.REC_F = p->REC;
    bytes += PackLineRecord(record);
  }
  // Whole records only: an append the disk fails part-way is cut back (the save's sync comes after).
  const qint64 size = file.size();
  const bool ok = file.write(bytes) == bytes.size();
  if (!ok) {
    file.resize(size);
    DocumentStore().LastUnopenedFile = path;
  }
  file.close();
  return ok;
}

// Opens the main files a save writes (the lines only when there are lines), each through the
// checked opening; false, naming the file, when one cannot be opened.
bool OpenMainFiles(const WriteTarget& t, std::initializer_list<const char*> extensions, OpenedMainFiles& files) {
  for (const char* extension : extensions) {
    const QLatin1String e(extension);
    if ((e == QLatin1String("DTT") || e == QLatin1String("DSV")) && t.lines == nullptr) continue;
    if (e == QLatin1String("DSV")) {
      if (!OpenLinesHistory(files.history, t.file("DSV", false))) return false;
      continue;
    }
    const char* label = e == QLatin1String("TST")   ? "Archivio testata doc. anno '"
                        : e == QLatin1String("DTT") ? "Archivio dettaglio doc. anno '"
                                                    : "Archivio Key doc. anno '";
    if (!OpenDocumentFileForWriteAt(*files.of(extension), t.file(extension, false),
                                    DocumentFileLabelFor(label, t.ref.year)))
      return false;
  }
  return true;
}

// What a save that failed tells, once the files' lock is given back (the box waits for the user):
// not saved, or not saved and not put back either, and when the journal will put it back.
bool ReportUnsavedAfter(const WriteTarget& t, const DocumentSaveJournal& journal, bool restored) {
  const QString number = QString::number(t.ref.number);
  if (restored)
    ReportUnsaved(number);
  else
    core::ShowError(journal.NotRestoredText(UnsavedText(number)));
  return false;
}

// What both saves share, under the files' lock: `prepare` first, then the main files of
// `extensions` each opened and checked, the save's journal begun, `main` written to them, `mirror`
// to the mirror from the key as it was before the save, `after` what follows it; whole or put
// back, a stop included (DocumentSaveJournal), and a failure told once the lock is given back.
template <typename Prepare, typename Main, typename Mirror, typename After>
bool SaveUnderJournal(WriteTarget& t, FILEKEY_TESTFATT2f& key, std::initializer_list<const char*> extensions,
                      DocumentSaveJournal::Scope scope, Prepare prepare, Main main, Mirror mirror, After after) {
  DocumentStore().LastUnopenedFile.clear();
  core::LockSlotGuard lock = t.holdIf(true, core::SlotUse::Write);
  if (!lock) {
    core::ShowError(QStringLiteral("Nel salvataggio del documento N.") + QString::number(t.ref.number));
    return false;
  }
  prepare();
  const FILEKEY_TESTFATT2f keyBefore = key;
  const auto unsaved = [&](const DocumentSaveJournal& journal, bool restored) {
    key = keyBefore;
    lock.release();
    return ReportUnsavedAfter(t, journal, restored);
  };
  OpenedMainFiles files;
  DocumentSaveJournal journal;
  if (!OpenMainFiles(t, extensions, files)) return unsaved(journal, true);
  if (!journal.Begin(t.ref, key, scope, CountLinesFrom(t.lines))) return false;
  // The main files' writes go to the files opened and checked above.
  const auto opened = [&t, &files](auto write) {
    t.opened = &files;
    const bool written = write();
    t.opened = nullptr;
    return written;
  };
  // Nothing is written to the mirror before the main files are: it keeps the document as it was.
  if (!opened(main)) return unsaved(journal, journal.PutBack());
  // A mirror that cannot be written takes the main files back with it: the two stay one document.
  if (!mirror(keyBefore)) {
    t.log(QStringLiteral("ERRORE >>> copia di sicurezza non aggiornata <<< ") + LastUnopenedDocumentFile());
    return unsaved(journal, journal.PutBack());
  }
  if (!opened(after)) return unsaved(journal, journal.PutBack());
  bool restored = true;
  if (!journal.Finish(restored)) return unsaved(journal, restored);
  return true;
}

// Header and key, main then mirror (see SaveCurrentDocumentHeader), whole or undone as a whole
// save is.
bool SaveHeaderAndKey(WriteTarget& t, FILEKEY_TESTFATT2f& key) {
  return SaveUnderJournal(
      t, key, {"TST", "KEY"}, DocumentSaveJournal::Scope::HeaderAndKey, [&] { NoteHeaderSaveRecords(t, key); },
      [&] { return WriteHeader(t, key, {}) && WriteKey(t, key, {}); },
      [&](const FILEKEY_TESTFATT2f&) {
        return WriteHeader(t, key, {.mirror = true}) && WriteKey(t, key, {.mirror = true});
      },
      [] { return true; });
}

// Header, lines and key, main files then mirror, line history (see SaveCurrentDocument); with
// newNumber (a new document's kind's parameters) its number is moved past those another station
// took, and its printed number given again as those parameters say.
bool SaveWhole(WriteTarget& t, FILEKEY_TESTFATT2f& key, const DocumentParameters* newNumber) {
  const bool checkNumber = newNumber != nullptr;
  bool changed = false;
  return SaveUnderJournal(
      t, key, {"TST", "DTT", "KEY", "DSV"}, DocumentSaveJournal::Scope::Whole,
      [&] {
        if (checkNumber && core::WS().MultiUserMode && !RenumberIfTakenOf(t.ref, false) &&
            newNumber->DocInitNumberOnEntry)
          AssignDefaultDocumentNumberOf(t.header.REC, t.ref.number, t.ref.year, *newNumber);
        EnsureMirrorFilesOf(t.ref);
      },
      [&] {
        return WriteHeader(t, key, {}) && WriteLines(t, key, {.warn = true}, changed) &&
               WriteKey(t, key, {.checkNumber = checkNumber});
      },
      // The mirror places a new header and new lines by its own sizes, from its own copy of the key
      // as it was before the save; the main key stays current. Its key follows whenever its header
      // and lines were written, changed lines or not: a key left behind would give the mirror
      // another date, party or status than the main files.
      [&](const FILEKEY_TESTFATT2f& keyBefore) {
        FILEKEY_TESTFATT2f mirrorKey = keyBefore;
        bool mirrorLinesChanged = false;
        return WriteHeader(t, mirrorKey, {.mirror = true}) &&
               WriteLines(t, mirrorKey, {.mirror = true}, mirrorLinesChanged) &&
               WriteKey(t, mirrorKey, {.mirror = true, .checkNumber = checkNumber});
      },
      // A history that cannot be written leaves the save not whole.
      [&] { return !changed || WriteLinesHistory(t); });
}

HeaderSaveRecords HeaderSaveRecordsFor(FileRec_TestFatt2v header, FILEKEY_TESTFATT2f key, qint32 number) {
  if (header.REC.DestFattNom1.isEmpty()) header.REC.DestFattNom1 = QStringLiteral("-");
  StampHeaderForSave(header, number);
  StampKeyFromHeader(key, header.REC);
  StampKeyForSave(key, number);
  return {PackKeyRecord(key), PackHeaderRecord(header)};
}

}  // namespace document_store

namespace document_store {

// A write run on the editing session's document, its number put back where the write moved it.
template <typename Write>
bool WriteSession(Write write) {
  DocumentState& d = Doc();
  WriteTarget t = SessionTarget(d);
  const bool ok = write(t, d.CurrentDocKey);
  d.CurrentDocNumber = t.ref.number;
  return ok;
}

// The same on a document value.
template <typename Write>
bool WriteValue(Document& document, Write write) {
  WriteTarget t{document.ref, document.header, document.lines.first()};
  const bool ok = write(t, document.key);
  document.ref.number = t.ref.number;
  return ok;
}

// A value read from the mirror (its main files found damaged) is written back whole to the main
// files before a save, as the session's read does; false when that failed or nothing was read.
bool RepairReadFromMirror(DocumentReadResult& read) {
  if (!read.document) return false;
  if (read.fromMirror) {
    if (!WriteValue(*read.document, RepairMainFiles)) return false;
    read.fromMirror = false;
  }
  return true;
}

}  // namespace document_store

bool SaveDocumentHeader(StoreFlags flags) {
  return WriteSession([flags](WriteTarget& t, FILEKEY_TESTFATT2f& key) { return WriteHeader(t, key, flags); });
}

bool SaveDocumentLines(StoreFlags flags) {
  bool changed = false;
  SaveDocumentLines(flags, changed);
  return changed;
}

bool SaveDocumentLines(StoreFlags flags, bool& changed) {
  return WriteSession(
      [flags, &changed](WriteTarget& t, FILEKEY_TESTFATT2f& key) { return WriteLines(t, key, flags, changed); });
}

bool SaveCurrentDocumentHeader() { return WriteSession(SaveHeaderAndKey); }

bool RepairCurrentDocumentMainFiles() { return WriteSession(RepairMainFiles); }

bool SaveReadDocumentHeader(DocumentReadResult& read) {
  return RepairReadFromMirror(read) && WriteValue(*read.document, SaveHeaderAndKey);
}

HeaderSaveRecords HeaderSaveRecordsOfCurrentDocument() {
  const DocumentState& d = Doc();
  return HeaderSaveRecordsFor(d.CurrentDocHeader, d.CurrentDocKey, d.CurrentDocNumber);
}

bool SaveCurrentDocument(bool checkNumber) {
  const DocumentParameters* newNumber = checkNumber ? &DocParams() : nullptr;
  return WriteSession([newNumber](WriteTarget& t, FILEKEY_TESTFATT2f& key) { return SaveWhole(t, key, newNumber); });
}

bool SaveDocumentOf(Document& document) {
  return WriteValue(document, [](WriteTarget& t, FILEKEY_TESTFATT2f& key) { return SaveWhole(t, key, nullptr); });
}

bool SaveNewNumberedDocumentOf(Document& document, const DocumentParameters& params) {
  return WriteValue(document,
                    [&params](WriteTarget& t, FILEKEY_TESTFATT2f& key) { return SaveWhole(t, key, &params); });
}

namespace document_store {

// Whether the current key's line chain, main and mirror, lies in one run from its first record
// and holds byte for byte the records a save of the current lines would write over it, and its
// header record lies within both header files (so both saves place it alike).
bool StoredLinesAreCurrent(const WriteTarget& t, const FILEKEY_TESTFATT2f& key) {
  const qint32 first = key.REC.NUMRECDETT3;
  const qint32 header = key.REC.NUMRECTEST;
  if (!t.lines || first < 0 || first >= kNoRecord || header < 0 || header >= kNoRecord) return false;
  QByteArray records;
  qint32 at = first;
  for (const ARTC* p = t.lines; p; p = p->Pasucc) {
    FileRec_DettFatt2v record;
    record.NREC_SUCC = p->Pasucc ? ++at : kNoRecord;
    record.NumDoc = t.ref.number;
    record.REC_F = p->REC;
    records += PackLineRecord(record);
  }
  for (const bool mirror : {false, true}) {
    if (QFileInfo(t.file("TST", mirror)).size() / kHeaderRecordSize <= header) return false;
    QFile lines;
    if (!OpenDocumentFileAt(lines, t.file("DTT", mirror), QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        !lines.seek(qint64(first) * kLineRecordSize) || lines.read(records.size()) != records)
      return false;
  }
  return true;
}

}  // namespace document_store

bool SaveCurrentDocumentChanges() {
  DocumentState& d = Doc();
  bool linesStored = false;
  {
    const core::LockSlotGuard lock = HoldDocumentFiles(core::SlotUse::Read);
    linesStored = lock && StoredLinesAreCurrent(SessionTarget(d), d.CurrentDocKey);
  }
  return linesStored ? SaveCurrentDocumentHeader() : SaveCurrentDocument(false);
}

bool SaveReadDocument(DocumentReadResult& read) { return RepairReadFromMirror(read) && SaveDocumentOf(*read.document); }

bool SaveLinesHistory() { return WriteLinesHistory(SessionTarget(Doc())); }

}  // namespace documents
