#pragma once
// The undo record of one posting run (a document's stock update and its marks, a collection of
// several documents with its cash-book postings) or of one document's save: "AggInCorso<station>.tmp" in the documents
// folder. Its first version, written whole, names the run's documents; before each write the
// run notes what the write may change (an appended file's size, the old bytes of a record
// rewritten in place, a file rewritten whole: a small one's bytes, a larger one's whole copy), one line synced to disk
// before the write itself; a line the disk fails part-way is cut back and stops the run. A run that fails puts
// everything back at once; a run stopped half-way (killed, power lost) is put back by the next start, which names its
// documents. A document named by a journal still on disk cannot be posted again until that journal is gone.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace documents {

QString PostingJournalFileName();

class PostingJournal {
 public:
  struct Document {
    int kind = 0, year = 0, series = 0, number = 0;
  };
  // Records about to be rewritten in place.
  struct Region {
    QString path;
    qint64 offset = 0, length = 0;
  };
  // What a change is about to write: records rewritten in place, files appended to, small files
  // rewritten whole (a larger one, or one not there, is noted by its own write).
  struct Ahead {
    std::vector<Region> regions;
    QStringList appended;
    QStringList wholeFiles;
  };

  PostingJournal() = default;
  PostingJournal(const PostingJournal&) = delete;
  PostingJournal& operator=(const PostingJournal&) = delete;
  // A journal neither finished nor undone stays on disk for the next start.
  ~PostingJournal();

  // The run's documents, before Begin: they name it at recovery and are refused to another run.
  void NoteDocument(const Document& document);
  // Before Begin, the run is the save of this document instead of a posting: named so at recovery
  // and in its refusals, and refused to another run as a posting's documents are.
  void NoteDocumentSave(const Document& document);
  // Before Begin, a run that posts no numbered document (a retail sale, a move between
  // warehouses, a production launch) is named for the user instead, as its documents would be;
  // `redo` follows the name when the run was put back (how to make it again).
  void NoteRunName(const QString& name, const QString& redo = {});
  // Puts back an earlier run of this station left on disk, refuses a document another run holds,
  // and writes the journal whole; false (after a message) when the run may not start. A run left
  // by a failed run of this process is put back without a word (the user was told that run was
  // not made); any other is put back and told, and this run refused: the user does again what was
  // put back before posting more. A journal that cannot be read refuses every run until the user
  // keeps it aside (the question of RecoverInterruptedPosting); kept aside as a run begins, that
  // run is refused too (the user checks what the interrupted run posted, then posts). A refused
  // run's box names its documents, or the movement, production or sale it was named by. What the
  // run is about to write (`ahead`, as NoteAhead takes it, asked once an earlier run is put back)
  // goes into that version's one synced write.
  bool Begin(const std::function<Ahead()>& ahead = {});
  bool begun() const { return begun_; }
  // A note could not be written (its append was cut back to the last whole note): every later
  // note and write of the run is refused, and the run can only be undone.
  bool failed() const { return failed_; }

  // Before the write: each is noted once per run (the first note holds how it stood before).
  bool NoteAppended(const QString& path);
  bool NoteRegion(const QString& path, qint64 offset, qint64 length);
  // Several records about to be rewritten, noted in one synced append (those noted already are
  // skipped): a write that goes through the stores afterwards finds its record noted.
  bool NoteRegions(const std::vector<Region>& regions);
  // What a change is about to write (see Ahead), in one synced append before its first write (what
  // is noted already is skipped).
  bool NoteAhead(const Ahead& ahead);
  bool NoteWholeFile(const QString& path);
  // While the run is begun, the stores note every write here themselves (record files of the
  // archives, documents and statements, appended text files, whole-file writes).

  // A point of the run (-1 when no note can be made) that UndoSince puts the files back to.
  qint64 mark() const;
  // Puts back the files noted after `mark`: a part of the run that stands or goes together (one
  // document's cash-book lines) while the rest of the run goes on. The notes stay, so the whole run
  // is still put back by Undo or at the next start. False when they could not all be put back:
  // the run is then failed (it can only be undone).
  bool UndoSince(qint64 mark);

  // A write the run makes once, just before its journal goes (a file several of its postings
  // change, written once for all of them); asked again under the same name, it is not added twice.
  void WriteBeforeFinish(const QString& name, std::function<bool()> write);

  // What the run changed in memory beside its files (the articles' texts its stock updates wrote,
  // what a store keeps of a file as it wrote it): put back by Undo after the files, the latest first.
  void OnUndo(std::function<void()> putBack);

  // Whether a document save's own journal holds the whole of this small file as it was: it may
  // then be rewritten in place, its sync left to SyncNotedFiles.
  bool WritesInPlace(const QString& path) const;
  // The file's bytes replaced in place (see WritesInPlace); false when they could not be written.
  bool WriteInPlace(const QString& path, const QByteArray& bytes);

  // Every file noted in place or appended to, or rewritten in place, synced to the disk, and the
  // folders of the files made for the run (absent or empty when noted; the files rewritten whole
  // sync themselves): before Finish,
  // so that the journal goes only once what it would put back is on the disk. False when one could
  // not be synced.
  bool SyncNotedFiles();

  // Puts every noted file back, and what OnUndo was given; the journal goes when every file is back.
  bool Undo();
  // The writes are whole: the writes left for the end are made, then the journal goes. False when
  // one of those writes failed, or a note did: everything was put back, as by Undo.
  bool Finish();

  // The journal this process is running, or null.
  static PostingJournal* Running();

 private:
  bool append(const QByteArray& lines);                             // one synced write, whole or cut back
  QByteArray AppendedLine(const QString& path, qint64 size) const;  // the file's size note, empty when noted
  // The notes of what `ahead` names that are not noted yet; false when there are none.
  struct NotedAhead {
    QByteArray lines;
    QSet<QString> keys;
    QHash<QString, qint64> sizes;
  };
  bool AheadLines(const Ahead& ahead, NotedAhead& noted) const;
  void Noted(NotedAhead& noted);             // the notes made are known as noted
  void end();                                // the notes stop, the journal file is closed
  bool removeFiles(const QString& journal);  // the journal, then the copies beside it
  std::vector<Document> documents_;
  std::vector<std::pair<QString, QString>> names_;  // a named run and how to make it again
  QSet<QString> noted_;
  QHash<QString, qint64> notedSizes_;  // the size each appended file was noted with
  QSet<QString> inPlace_;              // the small files rewritten in place (WriteInPlace)
  // The whole copies made beside the journal: removed with it, without reading it back.
  QStringList copies_;
  std::vector<std::pair<QString, std::function<bool()>>> beforeFinish_;
  std::vector<std::function<void()>> onUndo_;
  QFile file_;
  bool begun_ = false;
  bool failed_ = false;
  bool save_ = false;  // the save of a document (NoteDocumentSave)
};

// At the start: puts back what an interrupted run of this station left and tells the user which
// documents (or named runs) it was posting. A journal that cannot be read (damaged) is never
// removed: the box names it and its run, says what to check, and asks whether to keep it aside
// under a dated name ("AggInCorso1_20261212_100000.tmp", its copies with it) so that posting can
// resume (default No). True when nothing is left over.
bool RecoverInterruptedPosting();

// Before this station's next use of the document files: a journal a run of this process left when
// its undo could not put everything back (the user was told) is put back without a word. Tried once
// a failed run; when it still cannot be, the next run or the next start puts it back.
void PutBackFailedRunBeforeUse();

// The documents named in a transfer or posting journal's message:
// "Fatture Emesse 2026: N. 3/A; DdT di Vendita 2026: N. 12/A, 13/A".
QString JournalDocumentList(const std::vector<PostingJournal::Document>& documents);

// Tests: called before each noted write of a run with its running count; a kill test ends the
// process there.
using PostingWriteHook = std::function<void(int write)>;
void SetPostingWriteHook(PostingWriteHook hook);

}  // namespace documents
