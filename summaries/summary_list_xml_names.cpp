// The electronic file names found by the document summary, written back into their headers.
#include "summaries/summary_list_xml_names.h"

#include <QFile>

#include "core/program_log.h"
#include "documents/document_file_locks.h"
#include "documents/document_files.h"
#include "documents/document_store_files.h"
#include "documents/header_packing.h"

namespace summaries {

namespace {

// Only the main header file: the mirror places its headers by its own sizes, so the same record
// number may be another document's there; the mirror keeps the name it has.
bool WriteBackXmlName(const XmlNameChange& change) {
  const documents::DocumentRef& ref = change.ref;
  const core::LockSlotGuard lock = documents::HoldDocumentFilesOf(ref, core::SlotUse::Write);
  if (!lock) return false;
  QFile file;
  // An existing file only: a cache is never a reason to create a header file.
  if (!documents::OpenDocumentFileAt(file, documents::DocumentFileNameOf(ref, QStringLiteral("TST"), false),
                                     QIODevice::ReadWrite))
    return false;
  documents::FileRec_TestFatt2v record;
  // A header saved meanwhile (by this station or another) is not the one the name was found for.
  if (!documents::ReadDocumentHeaderRecord(file, change.headerRecord, record) || !(record == change.seen)) return false;
  record.REC.nf_Xml = change.name;
  if (documents::WriteDocumentHeaderRecord(file, change.headerRecord, record) && file.flush()) return true;
  // A record left half written is put back as it was read.
  documents::FileRec_TestFatt2v before = change.seen;
  const bool restored = documents::WriteDocumentHeaderRecord(file, change.headerRecord, before) && file.flush();
  core::LogErrorLine(QStringLiteral("@ write Riepilogo nome file XML non salvato ") + file.fileName() +
                     QStringLiteral(" rec=") + QString::number(change.headerRecord) +
                     (restored ? QString() : QStringLiteral(" (testata non ripristinata)")));
  return false;
}

}  // namespace

int WriteBackXmlNames(const QList<XmlNameChange>& changes) {
  int written = 0;
  for (const XmlNameChange& change : changes)
    if (WriteBackXmlName(change)) ++written;
  return written;
}

}  // namespace summaries
