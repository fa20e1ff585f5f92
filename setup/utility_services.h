#pragma once
// The utilities the main window's menus open: letters and documents of an archive, the search
// of a setting, the calculator, the word processor, the log and record viewers, the
// information topics and the collection of data for support. Until their windows are built
// each reaches the placeholder.
#include <QString>

#include "storage/archive_tool_hooks.h"
#include "storage/archive_types.h"

namespace setup {

// Letters and documents of the archive's records.
using LettersDocumentsOptions = storage::LettersDocumentsOptions;
void ShowLettersDocuments(storage::PArchivio archive, LettersDocumentsOptions options);
// The search of a setting; the kind of the last search.
int ShowSettingsSearch();
// The calculator on the expression; with wantResult the result text is left in result (the
// expression when the user did not bring it back).
void ShowCalculator(const QString& expression, bool wantResult, QString& result);
// The date calculator on the start date (today when blank); with pickOnly the user only chooses a
// date. result is the chosen date text, the start date when cancelled.
void ShowDateCalculator(const QString& startText, bool wantResult, bool pickOnly, QString& result);
// The interest calculator on the capital; confirmed after "Riporta", result is then
// "Capitale più interessi" (the capital otherwise).
void ShowInterestCalculator(bool& confirmed, const QString& capitalText, QString& result);
// The word processor, on a new text for the recipient.
void ShowWordProcessor(const QString& recipient);
// The viewer of a log file; searchWord and columnTitles may be empty.
void ShowLogViewer(const QString& caption, const QString& fileName, const QString& searchWord, bool showDocumentButton,
                   const QString& columnTitles);
// The viewer of the document files' records.
void ShowDocumentRecordViewer();
// The information window on a topic (3 phone support, 7 uninstalling, 8 USB key, 9 licence
// terms); errorText names the topic: a missing file shows "File "<errorText>" non trovato".
void ShowInfoTopic(int topic, const QString& errorText, const QString& label3Text, bool showLinks,
                   const QString& label2Text);
// The collection of data for support; true when it ran.
bool ShowSupportDataWindow();

}  // namespace setup
