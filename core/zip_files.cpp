// Zip archives through libzip: writing with deflate, and extraction that keeps every entry
// inside its target folder.
#include "core/zip_files.h"

#include <zip.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QList>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <memory>

#include "core/field_lists.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/symbolic_links.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/wait_window.h"

namespace core {

namespace zip_files {

// A libzip handle released by its own routine.
template <auto Release>
struct Releaser {
  template <class T>
  void operator()(T* handle) const {
    Release(handle);
  }
};
using ArchiveHandle = std::unique_ptr<zip_t, Releaser<zip_discard>>;
using EntryHandle = std::unique_ptr<zip_file_t, Releaser<zip_fclose>>;
using SourceHandle = std::unique_ptr<zip_source_t, Releaser<zip_source_free>>;
using OpenSource = std::unique_ptr<zip_source_t, Releaser<zip_source_close>>;

// A new archive is built in memory and reaches its file only through the checked whole-file
// write, so an older zip of that name is replaced only by a whole one.
struct NewArchive {
  SourceHandle buffer;  // our own reference to the archive's bytes, kept past zip_close
  ArchiveHandle archive;
  explicit operator bool() const { return bool(archive); }
};

NewArchive CreateArchive() {
  NewArchive n;
  n.buffer.reset(zip_source_buffer_create(nullptr, 0, 0, nullptr));
  if (!n.buffer) return n;
  zip_source_keep(n.buffer.get());
  n.archive.reset(zip_open_from_source(n.buffer.get(), ZIP_CREATE | ZIP_TRUNCATE, nullptr));
  if (!n.archive) zip_source_free(n.buffer.get());  // the reference the archive did not take
  return n;
}

// zlib's normal level, the one a user's zip tool takes: libzip's own default for deflate is the
// highest level, several times slower on data that compress well for archives about 2 % smaller.
constexpr zip_uint32_t kNormalDeflateLevel = 6;

bool AddFile(zip_t* archive, const QString& path, const QString& entryName) {
  zip_source_t* source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
  if (source == nullptr) return false;
  const zip_int64_t index =
      zip_file_add(archive, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    zip_source_free(source);
    return false;
  }
  return zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kNormalDeflateLevel) == 0;
}

// zip_close finishes the archive in memory (on failure the handle stays ours); its bytes then
// go to the file. libzip leaves no bytes for an archive without entries: the empty archive is
// its end record.
bool CloseArchive(NewArchive& n, const QString& zipFile) {
  if (zip_close(n.archive.get()) != 0) return false;
  static_cast<void>(n.archive.release());  // zip_close freed it
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(n.buffer.get(), &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0) return false;
  if (st.size == 0) {
    QByteArray endRecord("PK\x05\x06", 4);
    endRecord.append(18, '\0');
    return WriteFileBytes(zipFile, endRecord);
  }
  if (zip_source_open(n.buffer.get()) != 0) return false;
  const OpenSource open(n.buffer.get());
  WholeFileWrite out(zipFile);
  return out.WriteFrom([&open](char* buffer, qint64 capacity) {
    return qint64(zip_source_read(open.get(), buffer, zip_uint64_t(capacity)));
  }) && out.Commit();
}

// The entry's bytes through the checked write: a file it replaces stays whole until the new one
// is; an entry that holds more than it declared is not written.
bool ExtractEntry(zip_t* archive, zip_uint64_t index, const QString& target, zip_uint64_t declared) {
  EntryHandle entry(zip_fopen_index(archive, index, 0));
  if (!entry) return false;
  zip_uint64_t total = 0;
  WholeFileWrite out(target);
  return out.WriteFrom([&](char* buffer, qint64 capacity) -> qint64 {
    const zip_int64_t n = zip_fread(entry.get(), buffer, zip_uint64_t(capacity));
    if (n > 0) total += zip_uint64_t(n);
    if (total > declared) return -1;
    return n;
  }) && out.Commit();
}

// The entries' declared sizes added up (saturating); false when one cannot be read.
bool DeclaredSizes(zip_t* archive, QList<zip_uint64_t>& sizes, zip_uint64_t& total) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0) return false;
    sizes << st.size;
    total = st.size > UINT64_MAX - total ? UINT64_MAX : total + st.size;
  }
  return true;
}

QString MegabytesText(zip_uint64_t bytes) {
  constexpr zip_uint64_t kMb = 1024 * 1024;
  return QString::number(bytes / kMb + (bytes % kMb != 0 ? 1 : 0)) + QStringLiteral(" MB");
}

// Why the whole archive may not be extracted (the declared total over the caller's limit or the
// free space of the folder); empty when it may.
QString TooLargeReason(const QString& zipFile, const QString& folder, zip_uint64_t total, qint64 sizeLimit) {
  const QString name = FileNameOfPath(zipFile);
  const auto limit = zip_uint64_t(std::max<qint64>(sizeLimit, 0));
  if (total > limit)
    return QStringLiteral("Il file ") + name + QStringLiteral(" contiene ") + MegabytesText(total) +
           QStringLiteral(" di dati, oltre il limite di ") + MegabytesText(limit) +
           QStringLiteral(": non è stato estratto nulla");
  const qint64 free = QStorageInfo(folder).bytesAvailable();
  if (free >= 0 && total > zip_uint64_t(free))
    return QStringLiteral("Spazio su disco insufficiente per estrarre ") + name + QStringLiteral(": servono ") +
           MegabytesText(total) + QStringLiteral(", liberi ") + MegabytesText(zip_uint64_t(free)) +
           QStringLiteral(". Non è stato estratto nulla");
  return QString();
}

bool LiesInside(const QString& canonicalRoot, const QString& canonicalPath) {
  return canonicalPath == canonicalRoot || canonicalPath.startsWith(canonicalRoot + QLatin1Char('/'));
}

enum class EntryFolder { Ready, Outside, NotMade };

// A folder of the root (the one that holds a file entry, or a folder entry itself), made one
// folder at a time from the root: each folder already there (a link included) is resolved and
// must lie inside the root before anything is made in it, so a link to elsewhere never gets a
// folder made through it.
EntryFolder PrepareFolderInside(const QString& root, const QString& folder) {
  const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
  if (canonicalRoot.isEmpty()) return EntryFolder::NotMade;
  const QString relative =
      QDir(QFileInfo(root).absoluteFilePath()).relativeFilePath(QFileInfo(folder).absoluteFilePath());
  if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../"))) return EntryFolder::Outside;
  QString current = canonicalRoot;
  for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (part == QLatin1String(".")) continue;
    const QFileInfo there(current + QLatin1Char('/') + part);
    if (!there.exists() && !there.isSymLink()) {
      if (!QDir(current).mkdir(part)) return EntryFolder::NotMade;
      current = there.absoluteFilePath();
      continue;
    }
    const QString resolved = there.canonicalFilePath();  // empty for a link to nothing: not inside
    if (!LiesInside(canonicalRoot, resolved)) return EntryFolder::Outside;
    if (!QFileInfo(resolved).isDir()) return EntryFolder::NotMade;
    current = resolved;
  }
  return EntryFolder::Ready;
}

}  // namespace zip_files

using namespace zip_files;

bool IsSafeZipEntryName(const QString& name) {
  QString n = name;
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (n.isEmpty() || n.startsWith(QLatin1Char('/'))) return false;
  if (n.size() >= 2 && n.at(1) == QLatin1Char(':')) return false;  // a drive letter
  const QString clean = QDir::cleanPath(n);
  return clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../")) && clean != QLatin1String(".");
}

bool ZipFolder(const QString& zipFile, const QString& folder, QStringList* linksLeftOut) {
  // libzip writes the archive into a scratch file, entry by entry, as it reads each file; the
  // scratch file then streams to its place through the checked write. Memory stays the same
  // whatever the folder's size.
  QTemporaryFile scratch(QDir::tempPath() + QStringLiteral("/brisoval-zip-XXXXXX"));
  if (!scratch.open()) return false;
  const QString scratchPath = scratch.fileName();
  scratch.close();
  int error = 0;
  ArchiveHandle archive(zip_open(QFile::encodeName(scratchPath).constData(), ZIP_TRUNCATE, &error));
  if (!archive) return false;
  const QDir root(folder);
  const QString zipPath = QFileInfo(zipFile).absoluteFilePath();
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (QFileInfo(path).absoluteFilePath() == zipPath) continue;  // a zip written inside its own folder
    if (LinkLeadsOutside(path, folder)) {
      if (linksLeftOut) *linksLeftOut << root.relativeFilePath(path);
      continue;
    }
    if (!AddFile(archive.get(), path, root.relativeFilePath(path))) return false;
  }
  const bool empty = zip_get_num_entries(archive.get(), 0) == 0;
  if (zip_close(archive.get()) != 0) return false;
  static_cast<void>(archive.release());  // zip_close freed it
  // libzip leaves no bytes for an archive without entries: the empty archive is its end record.
  if (empty) {
    QByteArray endRecord("PK\x05\x06", 4);
    endRecord.append(18, '\0');
    return WriteFileBytes(zipFile, endRecord);
  }
  QFile written(scratchPath);
  if (!written.open(QIODevice::ReadOnly)) return false;
  WholeFileWrite out(zipFile);
  return out.WriteFrom([&written](char* buffer, qint64 capacity) { return written.read(buffer, capacity); }) &&
         out.Commit();
}

bool ZipFileList(const QString& zipFile, const QString& folder, const QString& list, QStringList* linksLeftOut) {
  NewArchive archive = CreateArchive();
  if (!archive) return false;
  QString rest = list;
  while (!rest.isEmpty()) {
    const QString name = TrimControls(TakeBarField(rest));
    if (name.isEmpty()) continue;
    const QString path = IsFilled(folder) ? JoinPath(folder, name) : name;
    if (!QFileInfo(path).isFile()) continue;
    if (LinkLeadsOutside(path, IsFilled(folder) ? folder : QString())) {
      if (linksLeftOut) *linksLeftOut << name;
      continue;
    }
    if (!AddFile(archive.archive.get(), path, QFileInfo(path).fileName())) return false;
  }
  return CloseArchive(archive, zipFile);
}

UnzipResult UnzipAll(const QString& zipFile, const QString& folder, qint64 sizeLimit) {
  UnzipResult result;
  if (!QFileInfo(zipFile).isFile()) return result;
  int error = 0;
  ArchiveHandle archive(zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) return result;
  QList<zip_uint64_t> sizes;
  zip_uint64_t total = 0;
  if (!DeclaredSizes(archive.get(), sizes, total)) return result;
  result.opened = true;
  if (!QDir().mkpath(folder)) {
    ShowError(QStringLiteral("Impossibile creare la cartella ") + folder);
    return result;
  }
  const QString tooLarge = TooLargeReason(zipFile, folder, total, sizeLimit);
  if (!tooLarge.isEmpty()) {
    result.stopped = true;
    ShowError(tooLarge);
    return result;
  }
  ShowWaitMessage(QStringLiteral("Estraggo ") + FileBaseName(zipFile));
  for (qsizetype i = 0; i < sizes.size(); ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* raw = zip_get_name(archive.get(), index, 0);
    const QString name = raw ? QString::fromUtf8(raw) : QString();
    if (!IsSafeZipEntryName(name)) {
      result.refused << name;
      continue;
    }
    const QString relative = QDir::cleanPath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QString target = QDir(folder).filePath(relative);
    const bool folderEntry = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
    const EntryFolder parent = PrepareFolderInside(folder, folderEntry ? target : QFileInfo(target).absolutePath());
    if (parent == EntryFolder::Outside) {
      result.refused << name;
      continue;
    }
    if (parent == EntryFolder::NotMade) {
      result.failed << name;
      continue;
    }
    if (folderEntry) continue;  // made with the folders on its way
    // A link already in the folder would carry the entry's bytes to wherever it points.
    if (QFileInfo(target).isSymLink()) {
      result.linked << name;
      continue;
    }
    if (ExtractEntry(archive.get(), index, target, sizes[i])) {
      ++result.extracted;
    } else {
      result.failed << name;
    }
  }
  HideWaitMessage();
  if (!result.refused.isEmpty()) {
    ShowWarning(QStringLiteral("il file ") + FileNameOfPath(zipFile) +
                QStringLiteral(" contiene file fuori dalla cartella di destinazione, non estratti: ") +
                result.refused.join(QStringLiteral(", ")));
  }
  if (!result.linked.isEmpty()) {
    ShowWarning(QStringLiteral("il file ") + FileNameOfPath(zipFile) +
                QStringLiteral(
                    " contiene file che nella cartella di destinazione sono collegamenti simbolici, non estratti: ") +
                result.linked.join(QStringLiteral(", ")));
  }
  if (!result.failed.isEmpty()) {
    ShowError(QStringLiteral("Impossibile estrarre da ") + FileNameOfPath(zipFile) + QStringLiteral(": ") +
              result.failed.join(QStringLiteral(", ")) + QStringLiteral(" (i file già presenti restano invariati)"));
  }
  return result;
}

}  // namespace core
