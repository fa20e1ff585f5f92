#pragma once
// Internal and printed numbers of documents: the last number used (NID), the next free one,
// renumbering a new document whose number another station took meanwhile, the printed number
// of a new document and the warning about a gap in the numbering.

#include <QtGlobal>

class QFile;

namespace documents {

struct DocumentParameters;
struct DocumentRef;
struct Rec_TestFatt2v;

// The first number from `number` on whose key record (in the open key file) is not live.
int FirstFreeDocumentNumberFrom(QFile& keyFile, int number);

// CurrentDocNumber := last number in NID + 1; false when the lock was refused.
bool GetNextDocumentNumber();
// The same for the files of a kind, year and series (the number unused), into next; the editing
// session's document is not touched.
bool NextDocumentNumberOf(const DocumentRef& files, int& next);
// The last number used by a kind, series and year (next free - 1, at least 0); that document
// context becomes current.
int LastUsedDocumentNumber(int kind, int series, int year);
// The same for the files of a document (number unused); the editing session is not touched.
int LastUsedDocumentNumberOf(const DocumentRef& files);
// Writes CurrentDocNumber (negative → 0) to NID.
bool WriteLastDocumentNumber();
// Writes CurrentDocNumber to NID when it is not below the next free number.
void UpdateLastDocumentNumber();
// The same for a document's number in its own files; the editing session is not touched.
void UpdateLastDocumentNumberOf(const DocumentRef& document);
// With the flag number - 1 (at least 1), else the number.
int ComputeLastUsedNumber(int number, bool flag);
// True when the number stayed; false when it was moved past numbers taken meanwhile.
bool RenumberIfTaken(bool lock);
// The same for the number of a document value (moved in place), the lock of its own files.
bool RenumberIfTakenOf(DocumentRef& document, bool lock);
// Printed number of a new document from the internal number, offset and suffix.
void AssignDefaultDocumentNumber();
// The same into a header given, from the internal number and the year of its files, by the
// parameters of its kind given.
void AssignDefaultDocumentNumberOf(Rec_TestFatt2v& h, qint32 number, int year, const DocumentParameters& p);
void InitDocumentNumber();
// The same on a header given (its number and year), by its kind's parameters.
void InitDocumentNumberOf(const DocumentParameters& p, Rec_TestFatt2v& h, qint32 number, int year);
// Warns about the first missing document up to number n.
void CheckNumberingGaps(int n);

}  // namespace documents
