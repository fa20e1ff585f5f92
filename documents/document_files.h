#pragma once
// The files of the documents of one kind, year and series in the documents folder: their
// names (FT_24A1.KEY), the line-count and last-number text files, the mirror copies, the file
// of copied lines and the exchange of the files of two series.
#include <QByteArray>
#include <QString>

#include "core/record_write.h"

namespace documents {

struct ARTC;
struct DocumentRef;

// "KEY", "TST", "DTT", "DAT", "NID", "DSV"; a mirror has "_" as third character of the extension.
QString BuildDocumentFileName(const QString& extension, bool mirror);
// The same for the files of a kind, year and series given (series as an index 0..11).
QString DocumentFileNameFor(int kind, int year, int series, const QString& extension, bool mirror);
// The same for the files a document is stored in (its number unused).
QString DocumentFileNameOf(const DocumentRef& ref, const QString& extension, bool mirror);
QString GetPartyArchiveNumberText();
QString PartyArchiveNumberTextOf(int kind);  // suppliers' archive for kinds 5, 6, 7
QString TwoDigitYearText(int year);
// The lock slot of the files of a kind, series and year: base by kind + 2 x series + year mod 2.
int DocumentLockSlotFor(int kind, int series, int year);
// Lock slot of the files of the current kind, series and year.
int GetDocumentLockSlot();

// The line count file of a document's files (number unused); 0 when it cannot be read.
int ReadLineCountFileOf(const DocumentRef& ref, bool mirror);
bool WriteLineCountFileOf(const DocumentRef& ref, bool mirror, int count);
int ReadLastDocumentNumber();                          // NID; a missing file counts as 0
int ReadLastDocumentNumberOf(const DocumentRef& ref);  // the same of a document's files (number unused)
bool WriteLastDocumentNumber(int number);
bool WriteLastDocumentNumberOf(const DocumentRef& ref, int number);  // the same in a document's files

void EnsureMirrorFiles();
// The mirror copies of a document's files made from the main files when it has none yet.
void EnsureMirrorFilesOf(const DocumentRef& ref);

QString GetLinesClipboardFileName();
// Appends the bytes to the file, all of them or none, synced before it returns (core::AppendWhole):
// a write, flush or sync that fails (a full disk) takes the file back to its former size. NotSynced
// leaves the sync out, never the cut.
bool AppendWholeBytes(const QString& fileName, const QByteArray& bytes,
                      core::AppendSync sync = core::AppendSync::Synced);
// Writes the current lines to the file (append: after the lines it holds). True when the file
// holds them whole, or when there is nothing to write. A failure (a full disk) leaves the file as
// it was before, is told to the user and returns false.
bool SaveLinesToFile(const QString& fileName, bool append);
// The same for the lines from head given (a document's lines held as a value).
bool SaveLinesToFileOf(const ARTC* head, const QString& fileName, bool append);
bool LoadLinesFromFile(const QString& fileName);

// Exchanges, for the current kind and that year, every file of series a and b. Holds the lock
// slots of both series; on any failure puts back what was moved and reports it. True on success.
bool SwapSeriesFiles(int seriesA, int seriesB, int year);

}  // namespace documents
