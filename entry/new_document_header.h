#pragma once
// A new document's empty header and its recipient, before the editing cycle shows it.
namespace entry {

// The current document emptied (header, key, lines) and its recipient chosen, the party code
// proposed when greater than 0; false when the user gave up the choice.
bool StartNewDocument(int partyCode);

}  // namespace entry
