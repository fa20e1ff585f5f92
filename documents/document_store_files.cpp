// Opening the record files of the documents of one kind, year and series.
#include "documents/document_store_files.h"

#include <QFileInfo>

#include "core/io_check.h"
#include "core/multi_user.h"
#include "core/write_opening.h"
#include "documents/document_files.h"
#include "documents/document_state.h"

namespace documents {

// Opens record files by way of one retry loop that never creates a file; only the write opener
// goes on to create one, and only after that loop has failed. Callers pass either an extension,
// from which the path is built, or a full path. The attempt counter and the last unopened name
// live in shared state, so a later open can overwrite them.
DocumentStoreState& DocumentStore() { return core::StateOf<DocumentStoreState>(); }

namespace document_store_files {

// Tries the open up to six times; a missing file is not retried (it will not appear).
bool TryOpen(QFile& file, QIODevice::OpenMode mode, int& ioError) {
  DocumentStoreState& s = DocumentStore();
  for (s.FileOpenAttempt = 1; s.FileOpenAttempt <= kDocumentFileOpenAttempts; ++s.FileOpenAttempt) {
    // ExistingOnly makes Qt fail on a missing file instead of creating an empty one.
    const core::WriteOpening opening = core::OpenForWriting(file, mode | QIODevice::ExistingOnly);
    if (opening) {
      ioError = 0;
      return true;
    }
    // Set before both early returns, so the caller can tell a missing file from a denied one.
    ioError = QFileInfo::exists(file.fileName()) ? core::IOAccessDenied : core::IOFileNotFound;
    if (opening.refused()) return false;  // refused for good, and told
    if (ioError == core::IOFileNotFound) return false;
    // No pause follows the sixth attempt, so a failing open waits at most five times.
    if (s.FileOpenAttempt < kDocumentFileOpenAttempts) core::PauseBeforeRetry(s.FileOpenAttempt);
  }
  return false;
}

}  // namespace document_store_files

bool OpenDocumentFile(QFile& file, const QString& extension, bool mirror, QIODevice::OpenMode mode) {
  return OpenDocumentFileAt(file, BuildDocumentFileName(extension, mirror), mode);
}

bool OpenDocumentFileAt(QFile& file, const QString& path, QIODevice::OpenMode mode) {
  file.setFileName(path);
  int ioError = 0;
  return document_store_files::TryOpen(file, mode, ioError);
}

bool OpenDocumentFileForWriteAt(QFile& file, const QString& path, const QString& label) {
  file.setFileName(path);
  int ioError = 0;
  if (document_store_files::TryOpen(file, QIODevice::ReadWrite, ioError)) return true;
  // This open omits ExistingOnly, so Qt can create the file; it is tried once.
  if (core::AllowCreateMissingFile(ioError, file.fileName(), label, true) &&
      core::OpenForWriting(file, QIODevice::ReadWrite))
    return true;
  // A later success does not clear this name, so it is meaningful only right after a false return.
  DocumentStore().LastUnopenedFile = file.fileName();
  return false;
}

QString LastUnopenedDocumentFile() { return DocumentStore().LastUnopenedFile; }

QString DocumentFileLabelFor(const char* what, int year) { return QString::fromLatin1(what) + QString::number(year); }

// Integer division drops an incomplete last record: 250 bytes at size 100 give 2.
qint64 RecordCountOf(const QFile& file, int size) { return size > 0 ? file.size() / size : 0; }

}  // namespace documents
