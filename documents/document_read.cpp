// Reading saved documents as values, main files first, the mirror when they are damaged.
#include "documents/document_read.h"

#include "core/lock_slots.h"
#include "documents/document_files.h"
#include "documents/document_store.h"
#include "documents/document_store_files.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"

namespace documents {

namespace document_read {

constexpr QIODevice::OpenMode kReadMode = QIODevice::ReadOnly | QIODevice::Unbuffered;

bool InFile(QFile& file, qint64 record, int size) {
  return file.isOpen() && record >= 0 && record < RecordCountOf(file, size);
}

}  // namespace document_read

using namespace document_read;

DocumentFilesReader::DocumentFilesReader(int kind, int year, int series) : files_{kind, year, series, 0} {}

bool DocumentFilesReader::holds(const DocumentRef& ref) const {
  return ref.kind == files_.kind && ref.year == files_.year && ref.series == files_.series;
}

void DocumentFilesReader::open(FileSet& files, bool mirror) {
  // A file missing at the last read may have been made since: it is looked for again.
  const auto openOne = [&](QFile& file, const char* extension) {
    if (!file.isOpen())
      OpenDocumentFileAt(
          file, DocumentFileNameFor(files_.kind, files_.year, files_.series, QString::fromLatin1(extension), mirror),
          kReadMode);
  };
  openOne(files.key, "KEY");
  openOne(files.header, "TST");
  openOne(files.lines, "DTT");
}

DocumentFilesReader::Found DocumentFilesReader::readFrom(FileSet& files, bool mirror, Document& document) {
  open(files, mirror);
  const qint32 number = document.ref.number;
  if (!InFile(files.key, number, kKeyRecordSize)) return Found::Missing;
  if (!ReadDocumentKeyRecord(files.key, number, document.key)) return Found::Damaged;
  if (document.key.STATO1 == 'A') return Found::Missing;
  const qint32 headerRecord = document.key.REC.NUMRECTEST;
  if (!InFile(files.header, headerRecord, kHeaderRecordSize) ||
      !ReadDocumentHeaderRecord(files.header, headerRecord, document.header))
    return Found::Damaged;
  if (document.header.REC.NumDoc != document.key.NumDocu) return Found::Damaged;
  document.lines.clear();
  if (document.key.REC.NUMRECDETT3 == kNoRecord) return Found::Whole;
  if (!files.lines.isOpen()) return Found::Damaged;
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
      break;
    case Found::Damaged:
      result.failure = QStringLiteral("Nella lettura del documento N.") + numberText +
                       QStringLiteral(": l'archivio è danneggiato e la copia di sicurezza non è leggibile");
      break;
  }
  return result;
}

DocumentReadResult ReadDocument(const DocumentRef& ref) {
  DocumentFilesReader reader(ref.kind, ref.year, ref.series);
  return reader.read(ref.number);
}

}  // namespace documents
