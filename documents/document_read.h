#pragma once
// Reading a saved document as a value: key, header and lines in one go, under the shared lock of
// its files, from the mirror when the main files are found damaged. A document that is not there,
// or damaged in both copies, is a failure with its reason, never an empty document passing as
// read. The editing session's document (Doc()) is neither read nor touched.
#include <QFile>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "documents/document_value.h"

namespace documents {

struct DocumentParameters;

struct DocumentReadResult {
  std::optional<Document> document;  // set only when read whole
  QString failure;                   // why it was not read, for the user
  bool fromMirror = false;           // the main files were damaged: this is the mirror's copy
  bool missing = false;              // not there (never saved, or deleted): a run over numbers passes it by
  explicit operator bool() const { return document.has_value(); }
};

// The files of one kind, year and series opened once for many reads (a summary, an export, a
// print run): each read holds the files' shared lock for itself, so other stations may save in
// between, and the files are read unbuffered, so what they saved is seen.
class DocumentFilesReader {
 public:
  // A header that stores no contribution kind takes the one of the parameters of the files' kind
  // given.
  DocumentFilesReader(int kind, int year, int series, const DocumentParameters& kindParams);
  DocumentFilesReader(const DocumentFilesReader&) = delete;
  DocumentFilesReader& operator=(const DocumentFilesReader&) = delete;

  // Whether these are the files of the document.
  bool holds(const DocumentRef& ref) const;
  DocumentReadResult read(qint32 number);

 private:
  struct FileSet {
    QFile key, header, lines;
  };
  enum class Found { Whole, Missing, Damaged };
  QFile& opened(QFile& file, const char* extension, bool mirror);
  Found readFrom(FileSet& files, bool mirror, Document& document);

  DocumentRef files_;  // kind, year and series; number unused
  int unsetContributionKind_ = 0;
  FileSet main_, mirror_;
};

// One document read on its own, by the parameters of its own kind and series.
DocumentReadResult ReadDocument(const DocumentRef& ref);
// The same by the parameters of its kind given (see DocumentFilesReader).
DocumentReadResult ReadDocument(const DocumentRef& ref, const DocumentParameters& kindParams);

// Readers of the files of every kind, year and series a run meets, each opened at its first
// document and kept for the run (a summary over several years or series).
class DocumentReaders {
 public:
  // A header that stores no contribution kind takes the one of its own kind's parameters, read
  // once a kind and series (see DocumentFilesReader).
  DocumentReadResult read(const DocumentRef& ref);

 private:
  std::vector<std::unique_ptr<DocumentFilesReader>> readers_;
};

// What a walk of a document's line chain in its open line file found. Shared by the store's
// readers: the current document's and the values'.
struct LineChainWalk {
  bool badStart = false;  // the first line record lies outside the file
  bool stopped = false;   // a loop, another document's record or a pointer outside the file
  qint64 lastGood = -1;   // the last sound record read
  FileRec_DettFatt2v lastGoodRecord;
  QString collected;  // what stopped the walk, for the damage log
};
// Appends the lines of the key's chain to `into`, every record visited at most once.
LineChainWalk WalkLineChain(QFile& file, const FILEKEY_TESTFATT2f& key, LineChain into);
// The same, a broken chain cut where it went wrong (the record before in the file, when it is
// open for writing; the key's first line when there is none) and the damage told in the text
// returned, empty when the chain is sound.
QString ReadLineChainAt(QFile& file, FILEKEY_TESTFATT2f& key, LineChain into);

}  // namespace documents
