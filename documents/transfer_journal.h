#pragma once
// The undo record of a transfer run, "TrasfInCorso.tmp" in the documents folder. Its owner holds
// the exclusive lock slots of every document file it notes from the first write of the record
// until the record is removed at the end of the run, so no other station writes those files or
// recovers the record meanwhile. The record is written whole once for the run, with the slots;
// each new document then appends its own block, synced before anything of the document is
// written: how every file it notes stands (size and the records written in place), the
// documents involved and its first write step. Each further step is appended, synced before the
// step writes anything, with how the files stand then and what the step may change: the marks of
// every source in one step, each with the bytes the mark changes in its records (the records as
// they stood are in the document's block), so that each source is found either as it was or as
// marked. Marks declared before the document began are in its first step already: their own step
// is then appended without a sync (a stop that loses it finds the first step). A document whose
// writes are whole appends its end; the run goes on with the next one.
// A failed write puts the document's files back at once and stops the run; so does a block, step
// or end the disk tears, which is cut back first (core::AppendWhole), so nothing follows torn bytes. A run stopped
// half-way (killed, power lost) is put back by the next start, transfer or first use of the document files, its last
// document only and only when the files are still as that run left them; otherwise nothing is
// undone, the record is kept aside under a dated name and the user is told which documents to
// check.
#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <tuple>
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
  ~TransferJournal() { Close(); }

  // The files of the current kind, year and series that saving a document at `number` with
  // new header and line records touches: the key records from the number on in place (a save
  // in network mode may take a later free number), the rest appended.
  void NoteNewDocument(int number);
  // The key record `number` and header record `headerRecord` of the current files, rewritten
  // in place by a header save (main and mirror).
  void NoteHeaderSave(int number, int headerRecord);
  // The noted document begins: the run's journal is written whole with the exclusive slots of the
  // noted files when it is not there yet (or holds other slots: the journal of the run so far is
  // then closed first), then the document's block is appended with how the files stand, read
  // under the slots, and its first write step: the save of a new document at `number` with
  // `lineCount` lines in the files of the current kind, year and series. False (after an error)
  // when it cannot, and nothing of the document is written.
  bool Begin(int number, int lineCount);
  // Before each further write step, with the step's kind, year and series current: the save of
  // another new document at `number` with `lineCount` lines. False (after an error) when the
  // journal cannot be brought up to date.
  bool BeforeNewDocumentSave(int number, int lineCount);
  // Before Begin, a mark the document's sources will get once it is saved, as AddMarkToStep takes
  // it: the declared marks join the document's first step when they touch none of its files.
  void DeclareMark(int number, int headerRecord, const HeaderSaveRecords& marked);
  // The mark of the source `number` of the current kind, year and series joins the marks' step:
  // its key record and its header record `headerRecord` rewritten in place (main and mirror) with
  // `marked` (HeaderSaveRecordsOfCurrentDocument of the marked source).
  void AddMarkToStep(int number, int headerRecord, const HeaderSaveRecords& marked);
  // Before the first mark: the step of every mark added, with how the files stand after the save.
  // Synced unless the same marks were declared into the document's first step (a stop that loses
  // it finds that step). False (after an error) when the journal cannot be brought up to date.
  bool BeforeMarks();
  // Puts every file the document noted back as it was and closes the journal; false when some
  // file could not be restored (the journal then stays for a later recovery).
  bool Undo();
  // The document's writes are whole: its end is appended (not synced: a stop that loses it finds
  // the document's writes whole and undoes them whole, as the next document has written nothing).
  // False when the disk tore it (cut back): the run stops and the document is to be undone.
  bool Finish();
  // The run is over: the journal goes, then the slots. A journal whose document was stopped
  // half-way stays on disk for recovery; its slots are given back.
  void Close();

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
  // When it stood before the step as a record the document noted, the journal holds only the
  // bytes the step changes.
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
    bool run = false;           // the journal of a run: the documents are in appended blocks
    bool documentDone = false;  // the run's last document was written whole
  };

 private:
  struct PendingRegion {
    QString path;
    qint64 offset = 0, length = -1;  // -1: to the end of the file
  };
  // A file the save of a new document touches, and how.
  enum class Growth { Key, Header, Lines, Any };
  struct NewDocumentFile {
    QString path;
    Growth growth = Growth::Any;
  };
  // The name of a file of the current kind, year and series, found once a run: building it
  // looks the name up in the folder each time.
  const QString& fileName(const char* extension, bool mirror);
  void noteFile(const QString& path);
  void noteRegion(const QString& path, qint64 offset, qint64 length);
  void noteCurrentDocument(int number);
  bool open(const std::vector<int>& slots);
  bool beforeStep(std::vector<StepFile> step, bool writtenAhead);
  QByteArray recordAsNoted(const QString& path, qint64 offset, qint64 length) const;
  void addMark(std::vector<StepFile>& marks, int number, int headerRecord, const HeaderSaveRecords& marked);
  void forgetDocument();
  std::vector<StepFile> newDocumentStep(int number, int lineCount,
                                        const std::function<qint64(const QString&)>& sizeOf) const;
  std::vector<StepFile> marks_;
  std::vector<StepFile> declaredMarks_;  // in the document's first step
  Contents contents_;                    // the document in progress; its slots are the run's
  std::vector<int> documentSlots_;
  std::vector<NewDocumentFile> newDocumentFiles_;
  using FileKey = std::tuple<int, int, int, std::string, bool>;  // kind, year, series, extension, mirror
  std::map<FileKey, QString> fileNames_;
  std::vector<PendingRegion> pending_;
  std::vector<core::LockSlotGuard> held_;
  bool open_ = false;                // the run's journal is on disk
  bool documentInProgress_ = false;  // the document's block is written, its end not yet
  qint64 journalBytes_ = 0;          // appended to the run's journal so far
  QByteArray blockText_;             // the block or step being appended, its room kept for the next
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
// the document's end is appended; Fail makes the save fail, Stop ends the run there as a kill would.
enum class TransferWriteStep { Go, Fail, Stop };
using TransferWriteHook = std::function<TransferWriteStep(int step)>;
void SetTransferWriteHook(TransferWriteHook hook);
TransferWriteStep TransferWriteHookAt(int step);

}  // namespace documents
