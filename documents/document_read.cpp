// Reading saved documents as values, main files first, the mirror when they are damaged.
#include "documents/document_read.h"

#include "core/lock_slots.h"
#include "documents/document_files.h"
#include "documents/document_parameters.h"
#include "documents/document_store.h"
#include "documents/document_store_files.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"

namespace documents {

namespace document_read {

constexpr QIODevice::OpenMode kReadMode = QIODevice::ReadOnly | QIODevice::Unbuffered;

// Tells a record that should have been readable from one beyond the end. Records count from 0, so
// with 10 records 9 is inside and 10 is not.
bool InFile(QFile& file, qint64 record, int size) {
  return file.isOpen() && record >= 0 && record < RecordCountOf(file, size);
}

}  // namespace document_read

using namespace document_read;

// The contribution kind is worked out once here and kept as a number, so kindParams need not
// outlive the reader.
DocumentFilesReader::DocumentFilesReader(int kind, int year, int series, const DocumentParameters& kindParams)
    : files_{kind, year, series, 0}, unsetContributionKind_(ContributionKindOf(kindParams)) {}

bool DocumentFilesReader::holds(const DocumentRef& ref) const {
  return ref.kind == files_.kind && ref.year == files_.year && ref.series == files_.series;
}

// The file returned may still be closed, so callers check isOpen() before reading.
QFile& DocumentFilesReader::opened(QFile& file, const char* extension, bool mirror) {
  // Opened when a read first needs it; one missing then is looked for again at the next read
  // that needs it (it may have been made since).
  if (!file.isOpen())
    OpenDocumentFileAt(
        file, DocumentFileNameFor(files_.kind, files_.year, files_.series, QString::fromLatin1(extension), mirror),
        kReadMode);
  return file;
}

// Follows the pointers in order: the key gives the header's record and the first line's, so a
// failure stops the steps after it. Unless the result is Whole, document may be partly filled and
// must not be handed out.
DocumentFilesReader::Found DocumentFilesReader::readFrom(FileSet& files, bool mirror, Document& document) {
  // The records are read where they lie; the files' sizes are asked only when a read falls short.
  const qint32 number = document.ref.number;
  QFile& keys = opened(files.key, "KEY", mirror);
  if (!keys.isOpen()) return Found::Missing;
  // The document number is itself the record number in the key file. A failed read within the file
  // is damage; one past its end means the number was never saved.
  if (!ReadDocumentKeyRecord(keys, number, document.key))
    return InFile(keys, number, kKeyRecordSize) ? Found::Damaged : Found::Missing;
  // An empty or cancelled key counts as missing, not damaged, so read() does not turn to the
  // mirror and bring back an old copy.
  if (document.key.STATO1 == 'A') return Found::Missing;
  QFile& headers = opened(files.header, "TST", mirror);
  const qint64 header = document.key.REC.NUMRECTEST;
  const bool headerRead =
      headers.isOpen() && ReadDocumentHeaderRecordOf(headers, header, document.header, unsetContributionKind_);
  // The key says the document exists, so a header that cannot be opened or read is damage, not
  // absence.
  if (!headerRead) return Found::Damaged;
  // A header can read well and still belong to another document, so its number must agree with the
  // key's.
  if (document.header.REC.NumDoc != document.key.NumDocu) return Found::Damaged;
  // The mirror pass fills the same Document, so lines appended before a broken main chain stopped
  // have to go first.
  document.lines.clear();
  // A document without lines is whole, and its line file need not even exist.
  if (document.key.REC.NUMRECDETT3 == kNoRecord) return Found::Whole;
  if (!opened(files.lines, "DTT", mirror).isOpen()) return Found::Damaged;
  const LineChainWalk walk = WalkLineChain(files.lines, document.key, document.lines.chain());
  return walk.badStart || walk.stopped ? Found::Damaged : Found::Whole;
}

DocumentReadResult DocumentFilesReader::read(qint32 number) {
  DocumentReadResult result;
  const QString numberText = QString::number(number);
  if (number < 1) {
    result.failure = QStringLiteral("Il documento N.") + numberText + QStringLiteral(" non esiste");
    return result;
  }
  // One guard covers both passes, so the main files and the mirror are read under the same hold.
  const core::LockSlotGuard lock =
      HoldDocumentSlot(DocumentLockSlotFor(files_.kind, files_.series, files_.year), core::SlotUse::Read);
  if (!lock) {
    result.failure = QStringLiteral("Nella lettura del documento N.") + numberText +
                     QStringLiteral(": gli archivi sono in uso su un'altra postazione");
    return result;
  }
  Document document;
  document.ref = files_;
  document.ref.number = number;
  Found found = readFrom(main_, false, document);
  // Only damage leads to the mirror; a document missing from the main files is reported at once.
  if (found == Found::Damaged) {
    found = readFrom(mirror_, true, document);
    result.fromMirror = found == Found::Whole;
    // The mirror not having it says nothing about a document the main files hold damaged.
    if (found == Found::Missing) found = Found::Damaged;
  }
  switch (found) {
    case Found::Whole: result.document = std::move(document); break;
    case Found::Missing:
      result.failure = QStringLiteral("Il documento N.") + numberText + QStringLiteral(" non esiste");
      result.missing = true;
      break;
    case Found::Damaged:
      result.failure = QStringLiteral("Nella lettura del documento N.") + numberText +
                       QStringLiteral(": l'archivio è danneggiato e la copia di sicurezza non è leggibile");
      break;
  }
  return result;
}

DocumentReadResult ReadDocument(const DocumentRef& ref) {
  // Loads the parameters at each call; for many documents DocumentReaders does so once a kind,
  // year and series.
  return ReadDocument(ref, ReadDocumentParametersOf(ref.kind, ref.series));
}

DocumentReadResult ReadDocument(const DocumentRef& ref, const DocumentParameters& kindParams) {
  DocumentFilesReader reader(ref.kind, ref.year, ref.series, kindParams);
  return reader.read(ref.number);
}

DocumentReadResult DocumentReaders::read(const DocumentRef& ref) {
  for (const std::unique_ptr<DocumentFilesReader>& reader : readers_)
    if (reader->holds(ref)) return reader->read(ref.number);
  // Held by pointer because a reader cannot be copied or moved as the vector grows. Its parameters
  // are read now and serve all its later reads.
  readers_.push_back(std::make_unique<DocumentFilesReader>(ref.kind, ref.year, ref.series,
                                                           ReadDocumentParametersOf(ref.kind, ref.series)));
  return readers_.back()->read(ref.number);
}

}  // namespace documents
