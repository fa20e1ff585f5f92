#pragma once
// The document store: reads the current document (key, header, line chain) from the files of
// its kind, year and series and writes it back under the lock slot of those files, keeping the
// mirror copy in step and repairing the main files from the mirror when they are found damaged.
// Numbering lives in document_store_numbers.h.
#include <QString>

#include "core/state.h"

namespace documents {

struct DocumentStoreState {
  int FileOpenAttempt = 0;  // attempts made by the last open of a shared document file
  QString LastUnopenedFile;  // the document file a write could last not open
};
DocumentStoreState& DocumentStore();

// Lock slot of the files of the current kind, series and year.
int GetDocumentLockSlot();

// False when held (or single-user), true when refused.
bool LockDocumentFiles();          // shared: readers
bool LockDocumentFilesForWrite();  // exclusive: writers
void UnlockDocumentFiles();
void UnlockDocumentFilesIf(bool flag);

// Key of CurrentDocNumber into CurrentDocKey (number below 1 becomes 1).
void ReadDocumentKey(bool lock, bool mirror);
// Header of the key into CurrentDocHeader (cleared when there is none).
void ReadDocumentHeader(bool lock, bool mirror);
// Line chain of the key appended to the current lines; errorText empty when sound.
void ReadDocumentLines(bool clearFirst, bool lock, bool showErrors, QString& errorText, bool mirror);
// Key and header under the shared lock.
void ReadCurrentDocumentHeader();
// Key, header and lines, with mirror fallback and repair; false when the lock was refused or
// neither the main nor the mirror files gave a sound document.
bool ReadCurrentDocument();

// Each returns true when the record was written; false when the lock was refused or the file
// could not be opened or written (nothing passes as saved).
bool SaveDocumentKey(bool checkNumber, bool lock, bool mirror);
bool SaveDocumentHeader(bool lock, bool mirror);
// changed: the stored lines differ from the current ones.
bool SaveDocumentLines(bool lock, bool mirror, bool warn, bool& changed);
// Convenience form: the changed flag (false also when nothing was written).
bool SaveDocumentLines(bool lock, bool mirror, bool warn);

// Header and key, main then mirror; false (after an error) when not all was written.
bool SaveCurrentDocumentHeader();
// Header, lines and key, main then mirror, line history. True only when the main files were
// all written; otherwise an error names the document and the caller keeps it as modified.
bool SaveCurrentDocument(bool checkNumber);
// Appends the current lines to the DSV history file.
bool SaveLinesHistory();

}  // namespace documents
