// A document save made whole or undone: its own journal, or memory inside a posting run or a transfer.
#include "documents/document_save_journal.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

#include "core/binary_record.h"
#include "documents/document_files.h"
#include "documents/document_store_files.h"
#include "documents/document_texts.h"
#include "documents/document_value.h"
#include "documents/line_packing.h"
#include "documents/posting_journal.h"
#include "documents/record_file_io.h"
#include "documents/record_writes_undo.h"
#include "documents/transfer_journal.h"

namespace documents {

namespace document_save_journal {

// The records of the line chain from `first` the save rewrites in place, at most `count` of them:
// the chain as it is walked, up to its end, a record outside the file or one met again.
void NoteChain(const QString& path, qint32 first, int count, std::vector<PostingJournal::Region>& regions) {
  QFile file;
  if (!OpenDocumentFileAt(file, path, QIODevice::ReadOnly)) return;
  const qint64 size = RecordCountOf(file, kLineRecordSize);
  std::vector<bool> met(std::size_t(std::max<qint64>(size, 0)), false);
  for (qint64 r = first; count > 0 && r >= 0 && r < size && !met[std::size_t(r)]; --count) {
    met[std::size_t(r)] = true;
    regions.push_back({path, r * kLineRecordSize, kLineRecordSize});
    // The link to the next record, the record's first field: nothing else of it is unpacked.
    QByteArray bytes;
    if (!ReadRecordAt(file, r, kLineRecordSize, bytes)) return;
    r = core::BinaryRecord(bytes).i32(0);
  }
}

// A record the save rewrites in place, when the file holds it; otherwise the file grows and its
// size, noted, gives the new records back.
void NoteRecord(const QString& path, qint64 record, int size, PostingJournal::Ahead& ahead) {
  ahead.appended << path;
  if (record >= 0 && record < QFileInfo(path).size() / size) ahead.regions.push_back({path, record * size, size});
}

// What the save of the document may write, main files and mirror: the header and key records and
// their files' sizes; a whole save also the old line chain, the lines' size, the count files whole
// and the line history's size.
PostingJournal::Ahead SaveAhead(const DocumentRef& ref, const FILEKEY_TESTFATT2f& key, DocumentSaveJournal::Scope scope,
                                int lineCount) {
  const bool whole = scope == DocumentSaveJournal::Scope::Whole;
  PostingJournal::Ahead ahead;
  for (const bool mirror : {false, true}) {
    const auto file = [&ref, mirror](const char* extension) {
      return DocumentFileNameOf(ref, QString::fromLatin1(extension), mirror);
    };
    NoteRecord(file("TST"), key.REC.NUMRECTEST, kHeaderRecordSize, ahead);
    NoteRecord(file("KEY"), ref.number, kKeyRecordSize, ahead);
    if (!whole) continue;
    ahead.appended << file("DTT");
    NoteChain(file("DTT"), key.REC.NUMRECDETT3, lineCount, ahead.regions);
    ahead.wholeFiles << file("DAT");
  }
  if (whole) ahead.appended << DocumentFileNameOf(ref, QStringLiteral("DSV"), false);
  return ahead;
}

}  // namespace document_save_journal

DocumentSaveJournal::DocumentSaveJournal() = default;
DocumentSaveJournal::~DocumentSaveJournal() = default;

bool DocumentSaveJournal::Begin(const DocumentRef& ref, const FILEKEY_TESTFATT2f& key, Scope scope, int lineCount) {
  document_ = {ref.kind, ref.year, ref.series, ref.number};
  // Inside a posting run or a transfer, whose journal puts the save back after a stop: a failure is
  // put back from memory, to the files as they stood just before the save.
  if (PostingJournal::Running() != nullptr ||
      TransferJournalHoldsSlot(DocumentLockSlotFor(ref.kind, ref.series, ref.year))) {
    memory_ = std::make_unique<RecordWritesUndo>();
    if (scope == Scope::Whole)
      for (const bool mirror : {false, true})
        memory_->keepWholeFile(DocumentFileNameOf(ref, QStringLiteral("DAT"), mirror));
    return true;
  }
  own_ = std::make_unique<PostingJournal>();
  own_->NoteDocumentSave(document_);
  // Everything the save may write is noted in the journal's one synced write, instead of a note a
  // record.
  if (own_->Begin([&] { return document_save_journal::SaveAhead(ref, key, scope, lineCount); })) return true;
  own_.reset();
  return false;
}

bool DocumentSaveJournal::PutBack() {
  if (own_) {
    const bool restored = own_->Undo();
    own_.reset();
    return restored;
  }
  // What memory cannot put back, the run's journal does as the run is undone.
  if (memory_ && !memory_->putBack())
    LogRunEvent(QStringLiteral("ERRORE >>> salvataggio non ripristinato <<< ") + LastUnopenedDocumentFile(),
                JournalDocumentList({document_}));
  return true;
}

bool DocumentSaveJournal::Finish(bool& restored) {
  restored = true;
  memory_.reset();
  if (!own_) return true;
  // The journal goes only once what it would put back is on the disk: a power cut then finds the
  // save whole. A journal that could not note a write has the save undone.
  if (own_->failed() || !own_->SyncNotedFiles()) {
    restored = PutBack();
    return false;
  }
  own_->Finish();
  own_.reset();
  return true;
}

QString DocumentSaveJournal::NotRestoredText(const QString& failure) const {
  return failure + QStringLiteral(". Il documento ") + JournalDocumentList({document_}) +
         QStringLiteral(
             " non è stato salvato e non è stato possibile rimetterlo com'era: sarà rimesso com'era dal "
             "registro ") +
         PostingJournalFileName() + QStringLiteral(" alla prossima apertura dei documenti o all'avvio del programma.");
}

}  // namespace documents
