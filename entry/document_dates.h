#pragma once
// The two dates the line editor's "Date" group shows beside the document date (registration or
// delivery, and competence), kept in the header. They follow the document date when the header
// editor has changed it; a date whose picker the kind does not show always follows it.
namespace entry {

// Notes whether the header editor left the document date other than it was (packed dates).
void NoteDocumentDateChange(int packedBefore, int packedAfter);
bool DocumentDateChanged();
void ForgetDocumentDateChange();

// After a change of the document date both dates take it; otherwise only those the kind does
// not show. The change is then forgotten.
void ResetDatesToDocumentDate();

}  // namespace entry
