// The side help panels' loader.
#include "printing/form_page_help.h"

#include <QFileInfo>
#include <QTextDocument>

#include "core/form_page_help_hook.h"
#include "core/help_files.h"
#include "core/rich_text.h"

namespace printing {

// Swaps the page shown in a help panel, with the page number and last file kept in the shared help
// state.
void LoadFormPageHelp(QTextDocument& panel, bool enabled, const QString& formName, int number) {
  core::HelpPanelState& help = core::HelpPanel();
  if (number == help.LoadedHelpPage) return;
  panel.clear();
  QString file;
  if (number < 0) {
    file = help.LastHelpFile;
  } else {
    // Recorded before the file is looked for, so a page without one is not tried again on the next
    // call.
    help.LoadedHelpPage = number;
    file = core::GetHelpPageFile(formName, number);
  }
  if (help.ShowHelpPanels && enabled && !file.isEmpty() && QFileInfo(file).isFile()) {
    core::LoadRichTextFile(file, panel);
    help.LastHelpFile = file;
  } else {
    help.LastHelpFile.clear();
  }
}

}  // namespace printing
