#pragma once
// The one document in memory: its kind, year, internal number, header, key and line list,
// and the small operations on them (a header for a new document, the key of no document,
// the key of a first save, the competence date, saving and restoring the whole context).
#include "core/state.h"
#include "documents/document_records.h"

namespace documents {

struct DocumentState {
  qint32 CurrentDocKind = 4;    // kind 1-7 or 30
  qint32 CurrentDocYear = 0;    // year of the document files in use
  qint32 CurrentDocNumber = 0;  // internal number of the current document
  FileRec_TestFatt2v CurrentDocHeader;
  FILEKEY_TESTFATT2f CurrentDocKey;
  ARTC* CurrentDocLines = nullptr;      // first line node, nil for an empty list
  ARTC* CurrentDocLinesTail = nullptr;  // last line node

  DocumentState() = default;
  DocumentState(const DocumentState&) = delete;
  DocumentState& operator=(const DocumentState&) = delete;
  // A fresh state frees the lines of the old one (the test reset assigns a new state).
  DocumentState& operator=(DocumentState&& other) noexcept;
  ~DocumentState();
};

DocumentState& Doc();
// The header record of the current document.
inline Rec_TestFatt2v& DocHeader() { return Doc().CurrentDocHeader.REC; }

// The header for a new document: all zero and empty, Stato2 'A', the working date,
// NOMECLIFATT -1, Listino 1, TipoDocForn2 11, TpBloccaTot by the rounding option.
void ClearDocumentHeader();
// Empties the 33 questions and the 33 answers of the current header.
void ClearHeaderQuestions();
// The key of no document.
void ResetDocumentKey();
// Before a new document is first saved: the key points nowhere, numbers and states from the header.
void PrepareNewDocumentKey();
// The competence date when its day is set and its month is 1-12, else the document date.
void GetDocumentCompetenceDate(int& day, int& month, int& year);
void DocumentCompetenceDateOf(const Rec_TestFatt2v& h, int& day, int& month, int& year);

void SaveDocumentContext(RecParamDocAus& rec);
void RestoreDocumentContext(const RecParamDocAus& rec);  // the saved series becomes current
void SaveDocumentContextFull(RecParamDocAus& rec);
void RestoreDocumentContextFull(const RecParamDocAus& rec);

}  // namespace documents
