// The side help panels' state, the "§" hints and the installed page loader.
#include "core/form_page_help_hook.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>

#include "core/help_files.h"
#include "core/number_format_parse.h"
#include "core/placeholder.h"
#include "core/rich_text.h"
#include "core/rich_text_viewer_hook.h"

namespace core {

namespace form_page_help_hook {

// Passes requests for a numbered help page to a loader installed at run time, and makes hints from
// a page's first line. NumberedHelpHint writes the number after a "§" and HelpPageOfHint reads it
// back, so the two have to agree on that mark. The file last shown is held in HelpPanelState,
// while the loader sits in a function static outside it.
FormPageHelpLoader& InstalledLoader() {
  static FormPageHelpLoader loader;  // the window, installed once for the run
  return loader;
}

}  // namespace form_page_help_hook

HelpPanelState& HelpPanel() { return StateOf<HelpPanelState>(); }

void InstallFormPageHelpLoader(FormPageHelpLoader loader) {
  form_page_help_hook::InstalledLoader() = std::move(loader);
}
bool FormPageHelpLoaderInstalled() { return bool(form_page_help_hook::InstalledLoader()); }

void LoadFormPageHelpPanel(QTextDocument& panel, bool enabled, const QString& formName, int number) {
  if (const FormPageHelpLoader& loader = form_page_help_hook::InstalledLoader()) {
    loader(panel, enabled, formName, number);
    return;
  }
  // Emptied first, so that the panel does not go on showing the page of another form or number.
  panel.clear();
  NotYetAvailableQuietly(QStringLiteral("LoadFormPageHelp"));
}

void OpenCurrentHelpPage() {
  HelpPanelState& help = HelpPanel();
  if (help.LastHelpFile.isEmpty()) return;
  // A page the user saved is the one the panels show from then on.
  const QString own = OpenHelpFolderPage(QStringLiteral("Help"), help.LastHelpFile);
  // An empty answer, or a path that is no file, leaves the page already shown in place.
  if (!own.isEmpty() && QFileInfo(own).isFile()) help.LastHelpFile = own;
}

QString NumberedHelpHint(const QString& firstLine, int number) {
  return firstLine + QStringLiteral(" §") + QString::number(number);
}

QString HelpPageHint(const QString& formName, int number, HintNumber withNumber) {
  QTextDocument page;
  if (!LoadRichTextFile(GetHelpPageFile(formName, number), page).loaded || page.blockCount() <= 1) return {};
  const QString first = page.firstBlock().text();
  return withNumber == HintNumber::With ? NumberedHelpHint(first, number) : first;
}

int HelpPageOfHint(const QString& hint) {
  if (hint.size() <= 2) return 0;
  const qsizetype at = hint.indexOf(QChar(0x00A7));
  if (at < 0) return 0;
  // For "Dati §12" the mark is at 5, the text from 6 on is "12" and the answer is 12.
  const int number = TextToIntDef0(hint.mid(at + 1, 10).trimmed());
  return number > 0 ? number : 0;
}

}  // namespace core
