#pragma once
// One save of a document's files (header, lines and key, main files and mirror, count files and
// line history) made whole or undone, a stop included. On its own the save runs under a posting
// journal of its own that names it (documents/posting_journal.h): what every record, file size and
// count file held goes into the journal's one synced write before the first write of the save, the files are
// synced before the journal goes, and a save killed or stopped by a power cut half-way is put back
// at the next start; a failure puts it back from the journal at once, and when that put-back fails
// too (a disk that fails from some point on) the journal stays and puts it back at this station's
// next use of the document files or at the next start. Inside a posting run or a transfer, whose
// journal puts the save back after a stop with the rest of the run, a failure is put back from
// memory (record_writes_undo.h), and what memory cannot put back is left to the run's undo.
#include <QString>
#include <memory>

#include "documents/header_packing.h"
#include "documents/posting_journal.h"

namespace documents {

struct DocumentRef;
class RecordWritesUndo;

class DocumentSaveJournal {
 public:
  DocumentSaveJournal();
  ~DocumentSaveJournal();  // a change neither finished nor put back stays on disk for the next start
  DocumentSaveJournal(const DocumentSaveJournal&) = delete;
  DocumentSaveJournal& operator=(const DocumentSaveJournal&) = delete;

  // What the save writes: the header and key alone (main files and mirror), or the whole document,
  // its lines, their count files and the line history with them.
  enum class Scope { HeaderAndKey, Whole };
  // Before the first write, under the files' exclusive lock: the save of the document at `ref`,
  // whose key stands as `key` before the save, with `lineCount` lines. False when refused, after a
  // message naming the document (another run holds it, this station's interrupted one was put
  // back, or the journal could not be written): nothing is to be written.
  bool Begin(const DocumentRef& ref, const FILEKEY_TESTFATT2f& key, Scope scope, int lineCount = 0);
  // The save failed: every file it wrote put back. True when all is as before the save (or, inside
  // a run, left to the run's own undo); false when the put-back failed and is left to the journal
  // (see above).
  bool PutBack();
  // The save is whole: the files synced and the journal gone. False when that failed and the save
  // was put back (PutBack's result in `restored`).
  bool Finish(bool& restored);
  // The user's word for a save whose put-back failed, after `failure` (what could not be written):
  // the document named, not saved and not as it was, and when the journal will put it back.
  QString NotRestoredText(const QString& failure) const;

 private:
  std::unique_ptr<PostingJournal> own_;       // the save's own journal
  std::unique_ptr<RecordWritesUndo> memory_;  // inside a posting run or a transfer
  PostingJournal::Document document_;         // the document saved, for the journal and the log
};

}  // namespace documents
