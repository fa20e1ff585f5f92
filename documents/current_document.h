#pragma once
// The small operations on the document in memory: a header for a new document, the key of no
// document, the key of a first save, the competence date, saving and restoring the whole context.
#include "documents/document_state.h"

namespace documents {

// The header for a new document: all zero and empty, Stato2 'A', the working date,
// NOMECLIFATT -1, Listino 1, TipoDocForn2 11, TpBloccaTot by the rounding option.
void ClearDocumentHeader();
FileRec_TestFatt2v NewDocumentHeader();  // the same as a value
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
