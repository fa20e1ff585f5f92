#pragma once
// The electronic file names the document summary finds in the life-cycle records, written back
// into the headers of their documents (nf_Xml), where the summary and the other lists read them.
// The name is a cache of what was found: a header saved meanwhile keeps what it has, and one that
// cannot be written is left as it was and logged, never reported written.
#include <QList>
#include <QString>

#include "documents/document_records.h"
#include "documents/document_value.h"

namespace summaries {

struct XmlNameChange {
  documents::DocumentRef ref;          // kind, year, series and internal number
  qint64 headerRecord = -1;            // in the header file of the kind, year and series
  documents::FileRec_TestFatt2v seen;  // the header as the summary read it
  QString name;                        // the file's name without extension
};

// Writes each name into its header record under the exclusive lock of its files, when the record
// is still the header the summary read. The number of headers written.
int WriteBackXmlNames(const QList<XmlNameChange>& changes);

}  // namespace summaries
