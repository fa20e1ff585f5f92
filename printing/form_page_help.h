#pragma once
// The side help panel of a form: the numbered rich-text page formName + number (two digits
// below 10) + ".rtf" of the help folder, loaded into the panel's document.
#include <QString>

class QTextDocument;

namespace printing {

// Nothing when number is the page already loaded (core::HelpPanel().LoadedHelpPage). Else the
// panel is cleared; a negative number reloads the last file, another becomes the loaded page;
// the file is shown when enabled, the help panels are switched on and it exists, and is then
// kept as the last file (emptied otherwise).
void LoadFormPageHelp(QTextDocument& panel, bool enabled, const QString& formName, int number);

}  // namespace printing
