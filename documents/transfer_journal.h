#pragma once
// The undo record of one new document of a transfer, "TrasfInCorso.tmp" in the documents
// folder. Its owner holds the exclusive lock slots of every document file it notes from the
// first write of the record until the record is removed, so no other station writes those files
// or recovers the record meanwhile. Before anything is written it holds how every noted file
// stands (size and the records written in place) and the documents involved, and its first
// write step; each further step is appended to it, synced before the step writes anything, with
// how the files stand then and what the step may change: the marks of every source in one step,
// each with its records as they stand before the mark and as the mark writes them, so that each
// source is found either as it was or as marked. A failed write puts all of it back at once. A run stopped half-way
// (killed, power lost) is put back by the next start, transfer or first use of the document files, but only when the
// files are still as that run left them; otherwise nothing is undone, the record is kept aside under a dated name and
// the user is told which documents to check.
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "core/lock_slots.h"
#include "documents/header_packing.h"

namespace documents {

QString TransferJournalFileName();

class TransferJournal {
 public:
  TransferJournal() = default;
  TransferJournal(const TransferJournal&) = delete;
  TransferJournal& operator=(const TransferJournal&) = delete;
  // A journal not finished stays on disk for recovery; its slots are given back.
  ~TransferJournal();

  // The files of the current kind, year and series that saving a document at `number` with
  // new header and line records touches: the key records from the number on in place (a save
  // in network mode may take a later free number), the rest appended.
  void NoteNewDocument(int number);
  // The key record `number` and header record `headerRecord` of the current files, rewritten
  // in place by a header save (main and mirror).
  void NoteHeaderSave(int number, int headerRecord);
  // Takes the exclusive slots of the noted files, reads how they stand and writes the journal
  // whole, its first write step in it: the save of a new document at `number` with `lineCount`
  // lines in the files of the current kind, year and series. False (after an error) when it
  // cannot, and nothing is written.
  bool Begin(int number, int lineCount);
  // Before each further write step, with the step's kind, year and series current: the save of
  // another new document at `number` with `lineCount` lines. False (after an error) when the
  // journal cannot be brought up to date.
  bool BeforeNewDocumentSave(int number, int lineCount);
  // The mark of the source `number` of the current kind, year and series joins the marks' step:
  // its key record and its header record `headerRecord` rewritten in place (main and mirror) with
  // `marked` (HeaderSaveRecordsOfCurrentDocument of the marked source).
  void AddMarkToStep(int number, int headerRecord, const HeaderSaveRecords& marked);
  // Before the first mark: the step of every mark added. False (after an error) when the journal
  // cannot be brought up to date.
  bool BeforeMarks();
  // Puts every noted file back as it was; false when some file could not be restored.
  bool Undo();
  // The writes are whole: the journal goes, then the slots.
  void Finish();

  struct Region {
    qint64 offset = 0;
    QByteArray bytes;
  };
  struct FileState {
    QString path;
    qint64 size = -1;  // -1: the file did not exist
    std::vector<Region> regions;
    qint64 checkedSize = -1;  // how the file stood before the step in progress
    QByteArray checkedHash;
  };
  // A record the step in progress rewrites in place: it may stand as it was before the step or
  // as the step writes it, nothing else. Both empty: any bytes (a journal of an earlier version).
  struct StepRecord {
    qint64 offset = 0, length = 0;
    QByteArray before, after;
  };
  // A file the step in progress may change: either the records it rewrites in place (the rest
  // must stand as it was) or, with none, the sizes it may leave (-2: any).
  struct StepFile {
    QString path;
    qint64 minSize = -2, maxSize = -2;
    std::vector<StepRecord> records;
  };
  struct Document {
    int kind = 0, year = 0, series = 0, number = 0;
  };
  struct Contents {
    std::vector<int> slots;
    std::vector<Document> documents;
    std::vector<FileState> files;
    std::vector<StepFile> step;
    bool undoing = false;
  };

 private:
  struct PendingRegion {
    QString path;
    qint64 offset = 0, length = -1;  // -1: to the end of the file
  };
  void noteFile(const QString& path);
  void noteRegion(const QString& path, qint64 offset, qint64 length);
  void noteCurrentDocument(int number);
  bool write();
  bool beforeStep(std::vector<StepFile> step);
  std::vector<StepFile> marks_;
  std::vector<StepFile> newDocumentStep(int number, int lineCount) const;
  Contents contents_;
  std::vector<PendingRegion> pending_;
  std::vector<core::LockSlotGuard> held_;
  bool begun_ = false;
};

// True when the slot is held by this station's transfer in progress: the store's own guards
// then pass, as the transfer holds them for its whole run.
bool TransferJournalHoldsSlot(int slot);

// Puts back what an interrupted run left, and tells the user. True when the transfer may go:
// nothing was left, it was put back, or it was kept aside; false when another station's
// transfer is running (after a message) or the files could not all be put back.
bool RecoverInterruptedTransfer();
// The same at the program's start and before the first use of the document files of a data
// folder: a transfer running on another station is left to it, silently.
void RecoverInterruptedTransferBeforeUse();

// Tests: called before each document save of a transfer (0 the new document, then each source
// mark, all of one journal step) with its number, and once more with every mark written before
// the journal is dropped; Fail makes the save fail, Stop ends the run there as a kill would.
enum class TransferWriteStep { Go, Fail, Stop };
using TransferWriteHook = std::function<TransferWriteStep(int step)>;
void SetTransferWriteHook(TransferWriteHook hook);
TransferWriteStep TransferWriteHookAt(int step);

}  // namespace documents
