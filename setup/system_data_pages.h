#pragma once
// The pages of the system data dialog ("Dati di Sistema") by number: the path shown above a
// page, its help page, the page tree of each way of opening the dialog, the search over the
// pages' captions and the lines of the settings search file; and the periodic backup's due test
// that the main window's exit button shows.
#include <QString>
#include <QStringList>
#include <vector>

namespace setup {

struct SystemDataPage {
  int number = 0;
  const char* path = "";  // shown in Label_cf
  const char* help = "";  // the help page of "Help"; empty for none
};
// The 25 pages, by number.
const std::vector<SystemDataPage>& SystemDataPages();
bool IsSystemDataPage(int number);
QString GetSystemDataPagePath(int number);  // empty for a number without a page
QString SelectPageHelpFile(int number);     // empty for a number without a help page

struct SystemDataTreeNode {
  QString text;
  int page = 0;
  std::vector<SystemDataTreeNode> children;
};
struct SystemDataTree {
  std::vector<SystemDataTreeNode> groups;
  int openedPage = 0;
};
// networkOnly: "Multiutenza" and "Cartelle" (page 41 opened); fullTree: every group (page 90
// opened); neither: "Stampante Fiscale" alone (page 20 opened).
SystemDataTree BuildSystemDataTree(bool networkOnly, bool fullTree);

// The order in which the pages give their captions to the search index.
const std::vector<int>& SearchIndexPageOrder();
// One index line: the trimmed text, two blanks and "|" (control characters removed, "|" made a
// blank), two blanks and the page number.
QString SearchIndexLine(const QString& text, int page);
// A radio group's searchable text: its caption, then " > " and each item longer than 3 characters.
QString RadioGroupSearchText(const QString& caption, const QStringList& items);

// A line of the index and, for a text the logic fills (a code's description beside its field),
// the caption of the field it stands beside: several such texts read alike.
struct SearchIndexEntry {
  QString line;
  QString beside;
};

struct SearchResult {
  QString text;   // the part before the first "|"
  QString line;   // the whole index line
  QString shown;  // the row listed: the text, the caption it stands beside, and its page's path
};
// The lines holding the trimmed, upper-cased query, sorted; none for a blank query (the caller
// then keeps what it shows).
std::vector<SearchResult> SearchSystemData(const std::vector<SearchIndexEntry>& index, const QString& query);
// The page of an index line: what follows its first "|" read as a number.
int SearchResultPage(const QString& line);
// The settings search file's lines: text, page path and 1, separated by "   |   ".
QStringList SettingsSearchFileLines(const QStringList& index);

// At least one backup folder enabled whose last backup plus its interval is today or earlier.
bool IsPeriodicBackupDue();
// "> " when the backup runs at exit without asking and is due; else empty.
void GetExitBackupMarker(QString& marker);

}  // namespace setup
