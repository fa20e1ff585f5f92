#pragma once
// Zip archives of backups and exports (deflate at the normal level, as zip tools write them),
// and their extraction. A zip file is untrusted input: an entry that is absolute, that would
// land outside the target folder ("../x", or through a link to elsewhere) or on a symbolic link
// already there is refused, nothing of it is written (not even a folder on its way), and it is
// reported. Every file, zip or extracted, is written
// through the checked whole-file write.
#include <QString>
#include <QStringList>

namespace core {

// A new zip archive with the whole contents of the folder, streamed: written entry by entry into
// a scratch file of the temporary folder and from there through the checked write, so memory
// does not grow with the folder. False when it could not be written (an older zip of that name
// is then as it was). A symbolic link that leads outside the folder and outside the program's
// folders (core/symbolic_links.h) is left out, its name within the folder added to
// `linksLeftOut` when given: its contents never go out with the archive.
bool ZipFolder(const QString& zipFile, const QString& folder, QStringList* linksLeftOut = nullptr);
// A new zip archive with every existing file of the "|" list (each name trimmed and joined to
// the folder when both are filled); missing files are skipped, and so are links that lead outside
// the folder and the program's folders, each named in `linksLeftOut` when given.
bool ZipFileList(const QString& zipFile, const QString& folder, const QString& list,
                 QStringList* linksLeftOut = nullptr);

struct UnzipResult {
  bool opened = false;   // the zip file exists and is a valid archive
  int extracted = 0;     // files written
  bool stopped = false;  // nothing extracted: more data than the limit or the free space
  QStringList refused;   // entries outside the folder, not extracted and no folder made for them
  QStringList linked;    // entries over a symbolic link in the folder, not extracted
  QStringList failed;    // entries that could not be read or written; a file they would have
                         // replaced is as it was
};
// Every entry extracted into the folder, under the wait window "Estraggo <name>". When the
// entries' declared sizes add up to more than sizeLimit bytes (the caller's bound for what it
// restores or imports) or than the folder's free space, nothing is extracted and the user is told. Refused and
// failed entries are reported to the user.
UnzipResult UnzipAll(const QString& zipFile, const QString& folder, qint64 sizeLimit);

// True when an entry name stays inside the target folder once joined to it.
bool IsSafeZipEntryName(const QString& name);

}  // namespace core
