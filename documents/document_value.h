#pragma once
// A saved document as a value that travels between subsystems: where it is stored (kind, year,
// series, internal number), its header and key, and its lines, which it owns; copying it copies
// the lines, so no reader shares the editing session's list.
#include <QList>

#include "documents/document_lines.h"
#include "documents/document_records.h"

namespace documents {

// A document as the store names it: the files of its kind, year and series, and its internal
// number in them.
struct DocumentRef {
  int kind = 0;
  int year = 0;
  int series = 0;     // index 0..11 (letters A..L)
  qint32 number = 0;  // internal number (the key record)
  bool operator==(const DocumentRef&) const = default;
};

// The lines of a document value: a chain of ARTC nodes owned here and freed with it.
class DocumentLines {
 public:
  DocumentLines() = default;
  DocumentLines(const DocumentLines& other);
  DocumentLines& operator=(const DocumentLines& other);
  DocumentLines(DocumentLines&& other) noexcept;
  DocumentLines& operator=(DocumentLines&& other) noexcept;
  ~DocumentLines();

  // The first node; walk on with Pasucc. Nil when there are no lines.
  const ARTC* first() const { return head_; }
  ARTC* first() { return head_; }
  const ARTC* last() const { return tail_; }
  int count() const { return CountLinesFrom(head_); }
  bool empty() const { return head_ == nullptr; }
  // A copy of the line appended (its record and its cached article; the links are this list's).
  void append(const ARTC& line);
  void clear();
  // The chain to append nodes to (the store's readers).
  LineChain chain() { return {head_, tail_}; }

 private:
  ARTC* head_ = nullptr;
  ARTC* tail_ = nullptr;
};

struct Document {
  DocumentRef ref;
  FileRec_TestFatt2v header;
  FILEKEY_TESTFATT2f key;
  DocumentLines lines;

  const Rec_TestFatt2v& head() const { return header.REC; }
  Rec_TestFatt2v& head() { return header.REC; }
};

// Where the editing session's document (Doc()) is stored: its kind, year, series and number.
DocumentRef CurrentDocumentRef();
// A copy of the editing session's document (Doc()), for a routine that takes a value from a
// caller still working on the session.
Document CurrentDocumentValue();
// The editing session's header and lines become copies of the document's (a reader that fills a
// value, called for the session); its kind, year, series, number and key stay.
void CopyIntoSession(const Document& document);
// After a document's header was saved as a value: when the editing session holds the same
// document, its header and key take the saved ones, so that the editor's next save keeps the
// marks. The session's own routine: its callers name only the document they saved.
void KeepShownCopyOf(const Document& saved);

// The record of every line, in order (what equality of two documents' lines means).
QList<Rec_DettFatt2v> LineRecordsOf(const DocumentLines& lines);

}  // namespace documents
