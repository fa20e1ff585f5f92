#pragma once
// The record viewer of the document files: the key, header or line file of a document kind,
// year and series listed record by record, with the check that the file's size is a whole
// number of records.
#include <QString>
#include <functional>

#include "utilities/log_viewer.h"

namespace utilities {

enum class DocumentRecordKind { Key = 0, Header = 1, Line = 2 };

struct RecordViewerChoice {
  int year = 0;
  int series = 0;        // 0 = A
  int documentKind = 1;  // 1..7
  DocumentRecordKind records = DocumentRecordKind::Key;
  bool limitRecords = false;
  int maxRecords = 0;
  bool mirrorCopy = false;  // "Vis. copia"
};

int RecordSizeOf(DocumentRecordKind kind);
// "Size file = ... N.rec = ... >>>  Size File x Rec = ...  Size Rec = ...", with the error mark
// whenever the size is not a whole number of records; empty when no whole record.
QString RecordFileSizeLine(qint64 bytes, int recordSize);

struct RecordViewerResult {
  bool opened = false;
  QString sizeLine;
  LogGrid grid;  // row 0 the titles
};
// Reads the chosen file of the current document context set from the choice.
RecordViewerResult ReadDocumentRecords(const RecordViewerChoice& choice);

// The window, installed by the forms library; without it nothing opens.
using RecordViewerWindow = std::function<void()>;
void SetRecordViewerWindow(RecordViewerWindow window);

}  // namespace utilities
