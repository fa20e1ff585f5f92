// The archives named by their letters.
#include "storage/archive_letters.h"

namespace storage {

// Turns a command's letter into the master archive it names; matching is case-sensitive, so "c"
// gives nullptr.
PArchivio ArchiveOfLetter(const QString& letter) {
  if (letter == QStringLiteral("C")) return ClientsArchive();
  if (letter == QStringLiteral("S")) return SuppliersArchive();
  if (letter == QStringLiteral("A")) return ArticlesArchive();
  if (letter == QStringLiteral("P")) return ContactsArchive();
  return nullptr;
}

PArchivio CommandArchive(const QStringList& args, int i) {
  // A missing argument is read as empty text, hence nullptr; i must not be negative.
  return ArchiveOfLetter(i < args.size() ? args[i] : QString());
}

}  // namespace storage
