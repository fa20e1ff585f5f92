#pragma once
// The document store: reads the current document (key, header, line chain) from the files of
// its kind, year and series and writes it back under the lock slot of those files, keeping the
// mirror copy in step and repairing the main files from the mirror when they are found damaged;
// a document value's header is saved the same way by its own reference. Numbering lives in
// document_store_numbers.h.
#include <QByteArray>
#include <QString>

#include "documents/document_file_locks.h"
#include "documents/document_lines.h"
#include "documents/header_packing.h"

namespace documents {

struct Document;
struct DocumentParameters;
struct DocumentReadResult;

// What a read or save below does, named at each call; each routine reads the fields it knows.
struct StoreFlags {
  bool lock = false;         // take the files' lock for this call (otherwise the caller holds it)
  bool mirror = false;       // the mirror set instead of the main files
  bool checkNumber = false;  // key save: a new number moves past those another station took
  bool warn = false;         // line save: damage warnings; line read: errors shown
  bool clearFirst = false;   // line read: the current lines are freed first
};

// Key of CurrentDocNumber into CurrentDocKey (number below 1 becomes 1).
void ReadDocumentKey(StoreFlags flags);
// Header of the key into CurrentDocHeader (cleared when there is none).
void ReadDocumentHeader(StoreFlags flags);
// Line chain of the key appended to the current lines (or to `into`); errorText empty when sound.
void ReadDocumentLines(StoreFlags flags, QString& errorText);
void ReadDocumentLines(StoreFlags flags, QString& errorText, LineChain into);
// Key and header under the shared lock.
void ReadCurrentDocumentHeader();
// Key, header and lines, with mirror fallback and repair; false when the lock was refused or
// neither the main nor the mirror files gave a sound document.
bool ReadCurrentDocument();

// Each returns true when the record was written; false when the lock was refused or the file
// could not be opened or written (nothing passes as saved).
bool SaveDocumentHeader(StoreFlags flags);
// changed: the stored lines differ from the current ones.
bool SaveDocumentLines(StoreFlags flags, bool& changed);
// Convenience form: the changed flag (false also when nothing was written).
bool SaveDocumentLines(StoreFlags flags);

// Header and key, main then mirror; false (after an error) when not all was written.
bool SaveCurrentDocumentHeader();
// The records SaveCurrentDocumentHeader would write for the current document; nothing is written.
HeaderSaveRecords HeaderSaveRecordsOfCurrentDocument();
// What SaveCurrentDocumentHeader does, for a document value as read: header and key written
// under the lock of its files; the value gets the stamps the save writes. One read from the
// mirror (its main files found damaged) is first written back whole to the main files, as the
// session's read does. False (after an error) when not all was written, or when nothing was
// read. The editing session's document is neither read nor touched.
bool SaveReadDocumentHeader(DocumentReadResult& read);
// The current document, read whole from the mirror, written back to the main files (header,
// lines, key); false when not all was written.
bool RepairCurrentDocumentMainFiles();
// Header, lines and key, main then mirror, line history. True only when the main files were
// all written; otherwise an error names the document and the caller keeps it as modified.
bool SaveCurrentDocument(bool checkNumber);
// The same for a document value, under the lock of its own files, its number kept: its key takes
// what the save placed. The editing session's document is neither read nor touched.
bool SaveDocumentOf(Document& document);
// The same for a new document value whose number is checked as SaveCurrentDocument(true) checks
// it, its printed number given again by its kind's parameters given: its number (ref and stamps)
// and key take what the save placed. The session's document and parameters are not touched.
bool SaveNewNumberedDocumentOf(Document& document, const DocumentParameters& params);
// The same for a document value as read (its number kept): one read from the mirror (its main
// files found damaged) is first written back whole to the main files, as the session's read does.
// False (after an error) when not all was written, or when nothing was read.
bool SaveReadDocument(DocumentReadResult& read);
// Appends the current lines to the DSV history file.
bool SaveLinesHistory();
// The save of an existing document held in use (no other station writes it meanwhile) that
// writes only what changed: when its stored line chain, main and mirror, lies in one run and
// holds byte for byte the records SaveCurrentDocument(false) would write over it, only the
// header and the key are written (SaveCurrentDocumentHeader); otherwise SaveCurrentDocument(false).
// The files end the same either way.
bool SaveCurrentDocumentChanges();

}  // namespace documents
