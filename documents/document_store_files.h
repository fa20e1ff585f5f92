#pragma once
// Opening the record files of the current kind, year and series for the document store and
// the index: up to six attempts, and for writers a missing file created when the multi-user
// rules allow it.
#include <QFile>
#include <QString>

#include "core/state.h"

namespace documents {

inline constexpr int kDocumentFileOpenAttempts = 6;

struct DocumentStoreState {
  int FileOpenAttempt = 0;   // attempts made by the last open of a shared document file
  QString LastUnopenedFile;  // the document file a write could last not open
};
DocumentStoreState& DocumentStore();

// Opens an existing file in the mode; false when it is missing or cannot be opened.
bool OpenDocumentFile(QFile& file, const QString& extension, bool mirror, QIODevice::OpenMode mode);
// The same for a file named in full (DocumentFileNameFor).
bool OpenDocumentFileAt(QFile& file, const QString& path, QIODevice::OpenMode mode);
inline bool OpenDocumentFileForRead(QFile& file, const QString& extension, bool mirror) {
  return OpenDocumentFile(file, extension, mirror, QIODevice::ReadOnly);
}
// Opens the file named in full (DocumentFileNameFor) for reading and writing; a missing file is
// created when AllowCreateMissingFile allows it (silently, with the label). False when not
// opened: the name of the file is then kept in LastUnopenedDocumentFile().
bool OpenDocumentFileForWriteAt(QFile& file, const QString& path, const QString& label);
QString LastUnopenedDocumentFile();
// The label of a file that may be created: what + the year ("Archivio Key doc. anno '2026").
QString DocumentFileLabelFor(const char* what, int year);
// Records of `size` bytes in an open file.
qint64 RecordCountOf(const QFile& file, int size);

}  // namespace documents
