#pragma once
// The manual: HTML pages in the folder "Manuale/" (found as the shipped data are), a topic index
// "IndiceHelp.txt" (one topic a line, its depth by leading tabs, "number|title|page"), the
// links of topics 1..900, and the log "Arg_Help.dat" (Sys folder) of pages asked for and
// missing. The help window (TFormHelpHtml) shows them; ShowHelpPage opens it on a page.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/state.h"

namespace core {

struct HelpTopic {
  int depth = 0;   // leading tabs
  int number = 0;  // 1..900 keeps a page
  QString title;
  QString page;
};

struct HelpWindowState {
  QStringList HelpLinks = QStringList(900);  // pages of topics 1..900
  QString CurrentPage;                       // the page shown last
};
HelpWindowState& HelpWindow();

inline const QString kHelpStartPage = QStringLiteral("introduzione.html");
inline const QString kHelpIndexFile = QStringLiteral("IndiceHelp.txt");
inline const QString kEmptyHelpLink = QStringLiteral("  ...  ");

// The page in "Manuale/" ("\" read as "/", found whatever its case): the user's own in "Altri/",
// the program's own, then the shipped manual (core/shipped_files.h).
QString HelpFilePath(const QString& page);
// The topics of an index file; HelpLinks emptied and filled. No file: no topics.
std::vector<HelpTopic> LoadHelpIndex(const QString& indexFile);
// The page of a topic: ">>Err:" + number outside 1..900, "  ...  " for an empty one.
QString HelpLinkOf(int number);
void SetHelpLink(int number, const QString& page);  // "  ...  " for an empty page
// The topic whose page the file is (its link, "/" for "\", the file's path ending in it, any
// case; the longest such link), 0 when none: the topic the window highlights.
int HelpTopicOfFile(const QString& path);
// A link a click on its topic opens: filled, not "  ...  ", not an error.
bool IsShowableHelpLink(const QString& link);
// The file to show for a page: the page itself, or (logged in Arg_Help.dat) the start page.
QString ResolveHelpPage(const QString& page);
void LogMissingHelpPage(const QString& page);

// The window; TFormHelpHtml installs itself.
class HelpWindowDialog {
 public:
  virtual ~HelpWindowDialog() = default;
  virtual void open(const QString& caption, const std::vector<HelpTopic>& topics, const QString& page) = 0;
};
void InstallHelpWindowDialog(HelpWindowDialog* dialog);  // not owned; nullptr for none
HelpWindowDialog* InstalledHelpWindowDialog();

// The window on the index and a page (every caller passes edit false).
void OpenHelpWindow(bool edit, const QString& caption, const QString& indexName, const QString& page);
// A form's own page ("html" added when it has none); an empty name opens the manual.
void ShowHelpPage(const QString& page);

}  // namespace core
