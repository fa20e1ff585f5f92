#pragma once
// The side help panels of the forms: the page last loaded into one (its number and file), the
// switch that shows them, the "§" numbers carried by the hints and the hints made from a page's
// first line, and the loader of a numbered page. The loader belongs to the print engine, which installs it at start
// (printing::RegisterSeams); until one is installed a panel is only cleared.
#include <QString>
#include <functional>

#include "core/state.h"

class QTextDocument;

namespace core {

struct HelpPanelState {
  int LoadedHelpPage = -1;  // the page in a panel; -1 and -3 mean none
  bool ShowHelpPanels = true;
  QString LastHelpFile;  // the file last shown in a panel, empty when none
};
HelpPanelState& HelpPanel();

using FormPageHelpLoader = std::function<void(QTextDocument& panel, bool enabled, const QString& formName, int number)>;
// Not part of the reset state: the loader stays installed for the whole run.
void InstallFormPageHelpLoader(FormPageHelpLoader loader);
bool FormPageHelpLoaderInstalled();
// The help page of the form's number into the panel (see printing::LoadFormPageHelp).
void LoadFormPageHelpPanel(QTextDocument& panel, bool enabled, const QString& formName, int number);

// The page last loaded into a panel, enlarged in the rich-text viewer ("Help", with printing,
// editable); nothing when none. "Salva" writes the user's own copy in "Altri/Help/" of the data
// folder (never the installation's page), which then becomes the page the panel reloads.
void OpenCurrentHelpPage();

// A control's hint that names its help page: the first line of the page, " §" and the number.
QString NumberedHelpHint(const QString& firstLine, int number);
// The hint a control takes from the form's help page of its number: the page's first line, with
// " §" and the number when asked (NumberedHelpHint); empty when the page is missing or holds one
// line only. Read from the page itself, whether the form's panel is switched on or not.
enum class HintNumber { Without, With };
QString HelpPageHint(const QString& formName, int number, HintNumber withNumber);
// The page a hint names: the up to 10 characters after its "§" read as a number; 0 for a hint
// of 2 characters or fewer, without "§", or not naming a number above 0.
int HelpPageOfHint(const QString& hint);

}  // namespace core
