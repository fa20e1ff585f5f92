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
};

// Installed by the posting run for its length; an empty journal turns the notes off.
void InstallFileChangeJournal(FileChangeJournal journal);

bool NoteFileAppend(const QString& path);
bool NoteFileRegion(const QString& path, qint64 offset, qint64 length);
bool NoteWholeFileChange(const QString& path);

}  // namespace core
