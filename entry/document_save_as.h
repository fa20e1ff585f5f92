#pragma once
// Saving the edited document as a copy: under a new number of its book, in another book, as
// another kind, or as a duplicate keeping its number and date. The target is chosen and its
// number settled before anything is written, and a number that already holds a document is
// never overwritten without the user's yes.
namespace documents {
struct RecParamDocAus;
}

namespace entry {

// How a save writes the document (chosen by the line editor's save commands).
enum SaveModeCode : int {
  kSavePlain = 0,
  kSaveAsNew = 1,               // "Salva come Nuovo Doc."
  kSaveInOtherBook = 2,         // "con Nuovo Numero e Data"
  kSaveAsOtherKind = 3,         // "Salva su altro tipo ..."
  kSaveAsDuplicate = 4,         // "come Duplicato (stesso N. e Data)"
  kSaveAsGroupedDuplicate = 5,  // "come Duplicato Raggruppato"
};

// What the mode asks ("Confermi salvataggio come nuovo doc.", the book, the other kind); Target:
// the target current with its number. InPlace when declined or cancelled, or when the user keeps
// a document that holds the target number: the read context is then current again and the
// document is saved in place. Refused when the user may not change the document's kind or the
// target's (checked before anything is written): the read context is current again and nothing
// is to be saved.
enum class SaveAsChoice { Target, InPlace, Refused };
SaveAsChoice ChooseSaveAsTarget(SaveModeCode mode, const documents::RecParamDocAus& readContext);

// After the lines and header were made ready for the copy: the target's parameters and the
// name of the document, the header for its number (dates kept by the duplicates and by a kind
// change into another year), the key of a document not yet on disk; the copy's context in
// `reopen`, for opening it once saved.
void ApplySaveAsTarget(SaveModeCode mode, documents::RecParamDocAus& reopen);

// A copy made as another kind keeps day and month of its dates in the current document year;
// 29 February becomes 28 February.
void MoveDocumentDatesIntoDocumentYear();

// "Salva documento su altro tipo ...": sets the target kind, series and year; false when
// cancelled (the context then as before).
bool ShowSaveAsOtherKindDialog();

}  // namespace entry
