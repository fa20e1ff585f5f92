#pragma once
// The seam through which a running posting run (documents/posting_journal.h) learns of every
// change the stores are about to make to a file, so that it can put the file back. While none
// runs, every note passes. A note that fails (the journal cannot be written) refuses the change.
#include <QString>
#include <functional>

namespace core {

struct FileChangeJournal {
  std::function<bool(const QString& path)> appended;                              // bytes added at the end
  std::function<bool(const QString& path, qint64 offset, qint64 length)> region;  // rewritten in place
  std::function<bool(const QString& path)> whole;                                 // replaced whole
  // What a store keeps in memory of a file it wrote, given back when the run is put back.
  std::function<void(std::function<void()> putBack)> inMemory;
};

// Installed by the posting run for its length; an empty journal turns the notes off.
void InstallFileChangeJournal(FileChangeJournal journal);

bool NoteFileAppend(const QString& path);
bool NoteFileRegion(const QString& path, qint64 offset, qint64 length);
bool NoteWholeFileChange(const QString& path);
// A store's memory of a write it made (an element's text as its record now holds it): while a
// posting run is open, `putBack` is called if the run is put back, after its files; else nothing.
void KeepForUndo(std::function<void()> putBack);
// Removes a store's file that has become empty (a month without postings, a ledger without
// deadlines), noted whole first so that a posting run can give it back; true when it is gone.
bool RemoveNotedFile(const QString& path);

}  // namespace core
