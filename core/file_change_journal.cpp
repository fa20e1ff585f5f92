// The posting run's notes of file changes.
#include "core/file_change_journal.h"

#include <QFile>

namespace core {

namespace file_change_journal {

// Passes notes of coming file changes to the callbacks currently installed, held in one journal
// for the whole program. A store calls the matching note before it touches a file and goes on only
// when it returns true; a callback that is not set lets the change pass.
FileChangeJournal& Installed() {
  static FileChangeJournal journal;  // installed and cleared by the running posting journal
  return journal;
}

}  // namespace file_change_journal

void InstallFileChangeJournal(FileChangeJournal journal) { file_change_journal::Installed() = std::move(journal); }

bool NoteFileAppend(const QString& path) {
  const auto& note = file_change_journal::Installed().appended;
  return !note || note(path);
}

bool NoteFileRegion(const QString& path, qint64 offset, qint64 length) {
  const auto& note = file_change_journal::Installed().region;
  return !note || note(path, offset, length);
}

bool NoteWholeFileChange(const QString& path) {
  const auto& note = file_change_journal::Installed().whole;
  return !note || note(path);
}

void KeepForUndo(std::function<void()> putBack) {
  if (const auto& keep = file_change_journal::Installed().inMemory) keep(std::move(putBack));
}

bool RemoveNotedFile(const QString& path) {
  if (!QFile::exists(path)) return true;
  // The note comes before the removal, and a refusal keeps the file. A failed removal still counts
  // as done if the file is gone.
  return NoteWholeFileChange(path) && (QFile::remove(path) || !QFile::exists(path));
}

}  // namespace core
