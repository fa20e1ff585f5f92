// The manual's index, links and pages, and the opening of the help window.
#include "core/help_window.h"

#include <QDir>
#include <QFileInfo>

#include "core/dialog_services.h"
#include "core/folder_names.h"
#include "core/program_log.h"
#include "core/shipped_files.h"
#include "core/text_file.h"
#include "core/text_utils.h"

namespace core {

namespace help_window {

// Turns the text index into topics and a 900-slot link table, resolves the requested page to a
// file, and hands both to the installed dialog. OpenHelpWindow sets the order: index first, then
// the page into CurrentPage, then the dialog. The link table is shared state, so the lookups by
// topic number and by file answer from the latest load plus later SetHelpLink calls.
HelpWindowDialog* installedDialog = nullptr;

}  // namespace help_window

HelpWindowState& HelpWindow() { return StateOf<HelpWindowState>(); }

QString HelpFilePath(const QString& page) {
  QString relative = page;
  relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return FindHelpFolderFile(QStringLiteral("Manuale"), relative);
}

std::vector<HelpTopic> LoadHelpIndex(const QString& indexFile) {
  HelpWindowState& s = HelpWindow();
  // Cleared before the file is checked, so a missing index leaves 900 empty links rather than
  // those of the previous index.
  s.HelpLinks = QStringList(900);
  std::vector<HelpTopic> topics;
  QStringList lines;
  if (!QFileInfo(indexFile).isFile() || !ReadTextLines(indexFile, lines)) return topics;
  for (const QString& line : lines) {
    if (TrimControls(line).isEmpty()) continue;
    HelpTopic t;
    while (t.depth < line.size() && line.at(t.depth) == QLatin1Char('\t')) ++t.depth;
    // A line of two tabs and "12|Title|a.html" gives depth 2, number 12. value() returns empty
    // text for an absent field, so a short line still makes a topic.
    const QStringList parts = line.mid(t.depth).split(QLatin1Char('|'));
    t.number = parts.value(0).trimmed().toInt();
    t.title = parts.value(1);
    t.page = parts.value(2).trimmed();
    // Topic 12 lands in slot 11, and a repeated number overwrites the earlier page. A number out
    // of range keeps its row in the topics but stores no link.
    if (t.number >= 1 && t.number <= 900) s.HelpLinks[t.number - 1] = t.page;
    topics.push_back(t);
  }
  return topics;
}

QString HelpLinkOf(int number) {
  if (number < 1 || number > 900) return QStringLiteral(">>Err:") + QString::number(number);
  const QString& link = HelpWindow().HelpLinks[number - 1];
  return link.isEmpty() ? kEmptyHelpLink : link;
}

void SetHelpLink(int number, const QString& page) {
  if (number < 1 || number > 900) return;
  HelpWindow().HelpLinks[number - 1] = IsFilled(page) ? page : kEmptyHelpLink;
}

int HelpTopicOfFile(const QString& path) {
  const QString file = QDir::cleanPath(path).toLower();
  int topic = 0;
  qsizetype longest = 0;
  const QStringList& links = HelpWindow().HelpLinks;
  for (int i = 0; i < links.size(); ++i) {
    if (!IsShowableHelpLink(links[i])) continue;
    // Brought to the same form as the file's path; leading slashes go because the comparison below
    // adds its own.
    QString link = QDir::cleanPath(QString(links[i]).replace(QLatin1Char('\\'), QLatin1Char('/'))).toLower();
    while (link.startsWith(QLatin1Char('/'))) link.remove(0, 1);
    // The added slash keeps "a.html" from matching "data.html". For a file ending in "sub/a.html",
    // the link "sub/a.html" beats "a.html"; between links of equal length the lower topic number
    // stays.
    if (link.size() > longest && (file == link || file.endsWith(QLatin1Char('/') + link))) {
      topic = i + 1;
      longest = link.size();
    }
  }
  return topic;
}

bool IsShowableHelpLink(const QString& link) {
  return IsFilled(link) && link != kEmptyHelpLink && !link.contains(QStringLiteral(">>Err:"));
}

void LogMissingHelpPage(const QString& page) {
  AppendLogLine(LogDateTimeText() + QStringLiteral(" -> ") + page, InSysFolder(QStringLiteral("Arg_Help.dat")), false);
}

QString ResolveHelpPage(const QString& page) {
  const QString path = HelpFilePath(page);
  if (IsFilled(page) && QFileInfo(path).isFile()) return path;
  LogMissingHelpPage(page);
  return HelpFilePath(kHelpStartPage);
}

void InstallHelpWindowDialog(HelpWindowDialog* dialog) { help_window::installedDialog = dialog; }

HelpWindowDialog* InstalledHelpWindowDialog() { return help_window::installedDialog; }

void OpenHelpWindow(bool, const QString& caption, const QString& indexName, const QString& page) {
  const std::vector<HelpTopic> topics = LoadHelpIndex(HelpFilePath(indexName));
  HelpWindow().CurrentPage = ResolveHelpPage(page);
  // With no dialog installed nothing is shown, yet the links and CurrentPage have already changed.
  if (help_window::installedDialog) help_window::installedDialog->open(caption, topics, HelpWindow().CurrentPage);
}

void ShowHelpManual() { OpenHelpWindow(false, QStringLiteral("Help"), kHelpIndexFile, kHelpStartPage); }

void ShowHelpPage(const QString& page) {
  if (IsFilled(page)) {
    OpenHelpWindow(false, QStringLiteral("Help"), kHelpIndexFile, AddExtensionIfMissing(page, QStringLiteral("html")));
  } else {
    ShowHelpManual();
  }
}

}  // namespace core
