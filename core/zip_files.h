#pragma once
// Zip archives of backups and exports (deflate), and their extraction. A zip file is untrusted
// input: an entry that is absolute or that would land outside the target folder ("../x") is
// refused, nothing of it is written, and it is reported.
#include <QString>
#include <QStringList>

namespace core {

// A new zip archive with the whole contents of the folder; false when it could not be written.
bool ZipFolder(const QString& zipFile, const QString& folder);
// A new zip archive with every existing file of the "|" list (each name trimmed and joined to
// the folder when both are filled); missing files are skipped.
bool ZipFileList(const QString& zipFile, const QString& folder, const QString& list);

struct UnzipResult {
  bool opened = false;    // the zip file exists and is a valid archive
  int extracted = 0;      // files written
  QStringList refused;    // entries outside the folder, not extracted
  QStringList failed;     // entries that could not be read or written
};
// Every entry extracted into the folder, under the wait window "Estraggo <name>". Refused and
// failed entries are reported to the user.
UnzipResult UnzipAll(const QString& zipFile, const QString& folder);

// True when an entry name stays inside the target folder once joined to it.
bool IsSafeZipEntryName(const QString& name);

}  // namespace core
