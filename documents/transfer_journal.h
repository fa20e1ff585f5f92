#pragma once
// The undo record of one new document of a transfer: before anything is written, how every
// file the save of the new document and the marks of its sources will touch stands (its size
// and the records written in place) goes whole to "TrasfInCorso.tmp" in the documents folder.
// A failed write puts all of it back at once; a run stopped half-way (killed, power lost) is
// put back by the next transfer before it starts. So no source is left marked without its new
// document, and no new document stays without its sources' marks.
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace documents {

QString TransferJournalFileName();

class TransferJournal {
 public:
  // The files of the current kind, year and series that saving a document at `number` with
  // new header and line records touches: the key records from the number on in place (a save
  // in network mode may take a later free number), the rest appended.
  void NoteNewDocument(int number);
  // The key record `number` and header record `headerRecord` of the current files, rewritten
  // in place by a header save (main and mirror).
  void NoteHeaderSave(int number, int headerRecord);
  // Writes the journal whole; false (after an error) when it cannot, and nothing is written.
  bool Begin();
  // Puts every noted file back as it was; false when some file could not be restored.
  bool Undo();
  // The writes are whole: the journal goes.
  void Finish();

 private:
  struct Region {
    qint64 offset = 0;
    QByteArray bytes;
  };
  struct FileState {
    QString path;
    qint64 size = -1;  // -1: the file did not exist
    std::vector<Region> regions;
  };
  FileState& fileOf(const QString& path);
  void noteRegion(const QString& path, qint64 offset, qint64 length);
  friend bool RecoverInterruptedTransfer();
  std::vector<FileState> files_;
};

// Puts back what an interrupted run left, and tells the user; true when nothing was left or
// everything was put back.
bool RecoverInterruptedTransfer();

// Tests: called before each document save of a transfer (0 the new document, then each source
// mark) with its step; Fail makes the save fail, Stop ends the run there as a kill would.
enum class TransferWriteStep { Go, Fail, Stop };
using TransferWriteHook = std::function<TransferWriteStep(int step)>;
void SetTransferWriteHook(TransferWriteHook hook);
TransferWriteStep TransferWriteHookAt(int step);

}  // namespace documents
