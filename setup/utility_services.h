#pragma once
// The setup's tools the main window's menus open: letters and documents of an archive, the
// search of a setting, the word processor, the information topics and the collection of data
// for support. Until their windows are built each reaches the placeholder.
#include <QString>

#include "storage/archive_tool_hooks.h"
#include "storage/archive_types.h"

namespace setup {

// Letters and documents of the archive's records.
using LettersDocumentsOptions = storage::LettersDocumentsOptions;
void ShowLettersDocuments(storage::PArchivio archive, LettersDocumentsOptions options);
// The search of a setting; the kind of the last search.
int ShowSettingsSearch();
// The word processor, on a new text for the recipient.
void ShowWordProcessor(const QString& recipient);
// The information window on a topic (3 phone support, 7 uninstalling, 8 USB key, 9 licence
// terms); errorText names the topic: a missing file shows "File "<errorText>" non trovato".
void ShowInfoTopic(int topic, const QString& errorText, const QString& label3Text, bool showLinks,
                   const QString& label2Text);
// The collection of data for support; true when it ran.
bool ShowSupportDataWindow();

}  // namespace setup
