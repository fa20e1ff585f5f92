// The one opening of the files the program writes, checked on the file actually opened.
#include "core/write_opening.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>

namespace core {

namespace write_opening {

// The file open on fd, meant as `intended`, admitted for writing in place; a refusal is told.
bool AdmitOpened(int fd, const QString& intended, RefusalNotice notice) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const QString real = RealPathOf(fd, intended);
  const PlaceRefusal why = real.isEmpty() ? PlaceRefusal::Outside : CheckWritePlace(intended, real);
  if (why != PlaceRefusal::None) {
    ReportWriteRefused(intended, PlaceRefusalText(intended, real, why), notice);
    return false;
  }
  // A device or a pipe would take the bytes elsewhere, or hold the program waiting.
  if (!S_ISREG(st.st_mode)) {
    ReportWriteRefused(
        intended,
        QStringLiteral("Il file ") + intended + QStringLiteral(" non è un file ordinario: non è stato scritto"),
        notice);
    return false;
  }
  // Another name of the same bytes may lie anywhere: written in place, it would change there too.
  if (st.st_nlink > 1) {
    ReportWriteRefused(
        intended,
        QStringLiteral("Il file ") + intended +
            QStringLiteral(" ha %1 nomi sul disco (collegamenti fisici), e gli altri possono stare fuori "
                           "dalle cartelle del programma: non è stato scritto. Se la cartella dei dati è stata "
                           "copiata con i collegamenti fisici, copiarla di nuovo senza collegamenti, oppure "
                           "eliminare l'altra copia.")
                .arg(qulonglong(st.st_nlink)),
        notice);
    return false;
  }
  return true;
}

enum class Made { Made, Exists, Refused, Failed };

// A missing file made empty in its folder, once the folder is checked for it; the file is made
// afresh (O_EXCL), so a link put in its place meanwhile is never followed.
Made MakeMissingFile(const QString& intended, mode_t mode, RefusalNotice notice) {
  const QFileInfo info(intended);
  const std::shared_ptr<const WriteFolder> folder = WriteFolder::Open(info.absolutePath());
  if (!folder) return Made::Failed;
  if (!folder->Admits(intended, info.fileName(), notice)) return Made::Refused;
  int fd;
  do {
    fd = ::openat(folder->fd(), QFile::encodeName(info.fileName()).constData(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) {
    ::close(fd);
    return Made::Made;
  }
  return errno == EEXIST ? Made::Exists : Made::Failed;
}

// A file opened only for reading: without waiting, so that a pipe in its place does not hold the
// program, and only a plain file (a device would read without end, a folder is no file). A file
// that cannot be opened is left to QFile, which tells why as it would.
WriteOpening OpenForReading(QFile& file, QIODevice::OpenMode mode, RefusalNotice notice) {
  using O = WriteOpening::Outcome;
  const QString intended = NamedPath(file.fileName());
  int fd;
  do {
    fd = ::open(QFile::encodeName(intended).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return WriteOpening(file.open(mode) ? O::Opened : O::Failed);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    ReportWriteRefused(
        intended, QStringLiteral("Il file ") + intended + QStringLiteral(" non è un file ordinario: non è stato letto"),
        notice);
    return WriteOpening(O::Refused);
  }
  // QFile opens it again by its name, which a QFile opened on a descriptor would forget (the
  // callers name the file in their messages); what it opened must be the very file checked.
  const bool opened = file.open(mode);
  struct stat there {};
  const bool same =
      opened && ::fstat(file.handle(), &there) == 0 && there.st_dev == st.st_dev && there.st_ino == st.st_ino;
  ::close(fd);
  if (opened && !same) {
    file.close();
    ReportWriteRefused(intended,
                       QStringLiteral("Il file ") + intended +
                           QStringLiteral(" è stato sostituito mentre veniva aperto: non è stato letto"),
                       notice);
    return WriteOpening(O::Refused);
  }
  return WriteOpening(opened ? O::Opened : O::Failed);
}

bool Missing(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT;
}

}  // namespace write_opening

using namespace write_opening;

WriteOpening OpenForWriting(QFile& file, QIODevice::OpenMode mode, RefusalNotice notice) {
  using M = QIODevice;
  using O = WriteOpening::Outcome;
  if (!mode.testAnyFlags(M::WriteOnly | M::Append | M::NewOnly)) return OpenForReading(file, mode, notice);
  const QString intended = NamedPath(file.fileName());
  // As QFile: WriteOnly alone cuts the file.
  const bool cut = mode.testFlag(M::Truncate) || !mode.testAnyFlags(M::ReadOnly | M::Append | M::NewOnly);
  const bool makeNew = mode.testFlag(M::NewOnly);
  if ((makeNew || !mode.testFlag(M::ExistingOnly)) && Missing(intended)) {
    const Made made = MakeMissingFile(intended, 0666, notice);
    if (made == Made::Refused) return WriteOpening(O::Refused);
    // Made meanwhile by another: QFile tells it as it would.
    if (made == Made::Exists && makeNew) return WriteOpening(file.open(mode) ? O::Opened : O::Failed);
  } else if (makeNew) {
    // There already: QFile refuses it (its open makes the file afresh or fails, never following a link).
    return WriteOpening(file.open(mode) ? O::Opened : O::Failed);
  }
  // For reading too, so that a pipe does not hold the open; neither made nor cut before the checks.
  if (!file.open((mode & ~(M::Truncate | M::NewOnly)) | M::ReadWrite | M::ExistingOnly)) return WriteOpening(O::Failed);
  if (!AdmitOpened(file.handle(), intended, notice)) {
    file.close();
    return WriteOpening(O::Refused);
  }
  if (cut && !file.resize(0)) {
    file.close();
    return WriteOpening(O::Failed);
  }
  return WriteOpening(O::Opened);
}

int OpenDescriptorForWriting(const QString& path, int flags, mode_t mode, RefusalNotice notice) {
  const QString intended = NamedPath(path);
  const QByteArray name = QFile::encodeName(intended);
  // O_NONBLOCK only so that a pipe does not hold the open: a plain file, the only one admitted,
  // reads and writes as without it.
  const int inPlace = (flags & ~(O_CREAT | O_EXCL | O_TRUNC | O_ACCMODE)) | O_RDWR | O_NONBLOCK | O_CLOEXEC;
  if ((flags & O_CREAT) && Missing(intended)) {
    const Made made = MakeMissingFile(intended, mode, notice);
    if (made == Made::Refused) {
      errno = EACCES;
      return -1;
    }
    if (made == Made::Exists && (flags & O_EXCL)) {
      errno = EEXIST;
      return -1;
    }
  } else if ((flags & O_CREAT) && (flags & O_EXCL)) {
    errno = EEXIST;
    return -1;
  }
  const int fd = ::open(name.constData(), inPlace);
  if (fd < 0) return -1;
  if (!AdmitOpened(fd, intended, notice)) {
    ::close(fd);
    errno = EACCES;
    return -1;
  }
  if ((flags & O_TRUNC) && ::ftruncate(fd, 0) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace core
