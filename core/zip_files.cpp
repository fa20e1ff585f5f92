// Zip archives through libzip: writing with deflate, and extraction that keeps every entry
// inside its target folder.
#include "core/zip_files.h"

#include <zip.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

#include "core/field_lists.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/wait_window.h"

namespace core {

namespace zip_files {

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchiveHandle = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using EntryHandle = std::unique_ptr<zip_file_t, EntryCloser>;

ArchiveHandle CreateArchive(const QString& zipFile) {
  int error = 0;
  return ArchiveHandle(zip_open(QFile::encodeName(zipFile).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
}

bool AddFile(zip_t* archive, const QString& path, const QString& entryName) {
  zip_source_t* source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
  if (source == nullptr) return false;
  const zip_int64_t index = zip_file_add(archive, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    zip_source_free(source);
    return false;
  }
  return zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) == 0;
}

// zip_close writes the archive through a temporary file; on failure the handle stays ours.
// libzip writes no file for an archive without entries: the empty archive is its end record.
bool CloseArchive(ArchiveHandle& archive, const QString& zipFile) {
  const bool empty = zip_get_num_entries(archive.get(), 0) == 0;
  if (zip_close(archive.get()) != 0) return false;
  archive.release();
  if (!empty) return true;
  QByteArray endRecord("PK\x05\x06", 4);
  endRecord.append(18, '\0');
  return WriteFileBytes(zipFile, endRecord);
}

bool ExtractEntry(zip_t* archive, zip_uint64_t index, const QString& target) {
  EntryHandle entry(zip_fopen_index(archive, index, 0));
  if (!entry) return false;
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) return false;
  char buffer[65536];
  for (;;) {
    const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) break;
    if (out.write(buffer, n) != n) return false;
  }
  return out.commit();
}

// The folder that will hold the entry, made and checked to lie inside the root once links
// are resolved.
bool PrepareParentInside(const QString& root, const QString& target) {
  const QString parent = QFileInfo(target).absolutePath();
  if (!QDir().mkpath(parent)) return false;
  const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
  const QString canonicalParent = QFileInfo(parent).canonicalFilePath();
  return canonicalParent == canonicalRoot || canonicalParent.startsWith(canonicalRoot + QLatin1Char('/'));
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

bool ZipFolder(const QString& zipFile, const QString& folder) {
  ArchiveHandle archive = CreateArchive(zipFile);
  if (!archive) return false;
  const QDir root(folder);
  const QString zipPath = QFileInfo(zipFile).absoluteFilePath();
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (QFileInfo(path).absoluteFilePath() == zipPath) continue;  // a zip written inside its own folder
    if (!AddFile(archive.get(), path, root.relativeFilePath(path))) return false;
  }
  return CloseArchive(archive, zipFile);
}

bool ZipFileList(const QString& zipFile, const QString& folder, const QString& list) {
  ArchiveHandle archive = CreateArchive(zipFile);
  if (!archive) return false;
  QString rest = list;
  while (!rest.isEmpty()) {
    const QString name = TrimControls(TakeBarField(rest));
    if (name.isEmpty()) continue;
    const QString path = IsFilled(folder) ? JoinPath(folder, name) : name;
    if (!QFileInfo(path).isFile()) continue;
    if (!AddFile(archive.get(), path, QFileInfo(path).fileName())) return false;
  }
  return CloseArchive(archive, zipFile);
}

UnzipResult UnzipAll(const QString& zipFile, const QString& folder) {
  UnzipResult result;
  if (!QFileInfo(zipFile).isFile()) return result;
  int error = 0;
  ArchiveHandle archive(zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) return result;
  result.opened = true;
  if (!QDir().mkpath(folder)) {
    ShowError(QStringLiteral("Impossibile creare la cartella ") + folder);
    return result;
  }
  ShowWaitMessage(QStringLiteral("Estraggo ") + FileBaseName(zipFile));
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* raw = zip_get_name(archive.get(), index, 0);
    const QString name = raw ? QString::fromUtf8(raw) : QString();
    if (!IsSafeZipEntryName(name)) {
      result.refused << name;
      continue;
    }
    const QString relative = QDir::cleanPath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QString target = QDir(folder).filePath(relative);
    if (name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'))) {
      if (!PrepareParentInside(folder, target + QStringLiteral("/.")) || !QDir().mkpath(target)) result.failed << name;
      continue;
    }
    if (!PrepareParentInside(folder, target)) {
      result.refused << name;
      continue;
    }
    if (ExtractEntry(archive.get(), index, target)) {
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
  if (!result.failed.isEmpty()) {
    ShowError(QStringLiteral("Impossibile estrarre da ") + FileNameOfPath(zipFile) + QStringLiteral(": ") +
              result.failed.join(QStringLiteral(", ")));
  }
  return result;
}

}  // namespace core
