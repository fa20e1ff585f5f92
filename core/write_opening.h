#pragma once
// The one opening of every file the program writes in place: a record file, journal or store, a
// log appended, a lock or control file (a whole-file write makes its temporary file in a checked
// WriteFolder, core/symbolic_links.h). What is checked is the file actually opened, by its real
// path once open: a file reached through a symbolic link, at its own name or at a folder on its
// way, is written only where the program's folders allow it, a company's file only in its own
// company's folder (CheckWritePlace); it must have no other name (a hard link) and be a plain file.
// A refusal names the file and where it leads, and nothing is written: the open makes no file and
// cuts none before its checks have passed.
#include <sys/types.h>

#include <QFile>
#include <QString>

#include "core/symbolic_links.h"

namespace core {

// How an opening ended: open, failed as the system failed it (the file keeps the error), or
// refused by the checks (told, the file untouched). Converts to true only when open.
class [[nodiscard]] WriteOpening {
 public:
  enum class Outcome { Opened, Failed, Refused };
  explicit WriteOpening(Outcome outcome) : outcome_(outcome) {}
  explicit operator bool() const { return outcome_ == Outcome::Opened; }
  bool refused() const { return outcome_ == Outcome::Refused; }

 private:
  Outcome outcome_;
};

// Opens `file` (its name set) with the modes of QFile::open. A mode that writes goes through the
// checks: the file opened for reading too (an appended log, a record file) and never made nor cut
// by the open itself; a missing file it may make is made in its checked folder; Truncate (or
// WriteOnly alone) cuts it once admitted. A mode that only reads opens without waiting and only a
// plain file: a pipe, a device or a folder at the file's name is refused ("non è stato letto"),
// told as the notice says; a file that cannot be opened fails as QFile::open fails.
WriteOpening OpenForWriting(QFile& file, QIODevice::OpenMode mode, RefusalNotice notice = RefusalNotice::Shown);

// The same for a descriptor, with the flags of open(2) (O_CREAT makes a missing file with `mode`
// less the user's mask, O_EXCL refuses one that is there, O_TRUNC cuts it once admitted); always
// opened for reading and writing. -1 with errno when not open: EACCES for a refusal.
int OpenDescriptorForWriting(const QString& path, int flags, mode_t mode, RefusalNotice notice = RefusalNotice::Shown);

}  // namespace core
