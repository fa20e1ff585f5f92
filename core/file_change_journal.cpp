// The posting run's notes of file changes.
#include "core/file_change_journal.h"

namespace core {

namespace file_change_journal {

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

}  // namespace core
