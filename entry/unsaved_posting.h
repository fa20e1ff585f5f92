#pragma once
// A document posted from its editor whose save then failed: the books hold a posting its files do
// not know of, so that a later posting would post it again. The user is told, and leaving the
// editor saves it again or takes the posting back.
#include <QString>

namespace entry {

enum class UnsavedPostingChoice { SaveAgain, TakenBack, BackToEditor };

// What the books hold of the session's posting: "magazzino, estratto conto, …".
QString PostedBooksText(quint8 postingState);
// Told after each failed save of a posted document.
void TellUnsavedPosting();
// Asked as the user leaves the editor: Sì saves again; otherwise Sì to the second question takes
// the posting back (the document, never written, is not kept). Both default to No, which goes back
// to the editor with nothing changed.
UnsavedPostingChoice ResolveUnsavedPosting();

}  // namespace entry
