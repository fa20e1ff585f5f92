// The census of a window's side-help pages.
#include "support/side_help_census.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QWidget>

#include "core/help_files.h"
#include "core/rich_text.h"
#include "support/data_folder_test.h"

namespace testing_support {

namespace side_help_census {

// "## 101 Edit_Numero, 101 Label_Numero: Numero" gives its (number, control) pairs.
QSet<QString> SourceEntries(const QString& folder, const QString& prefix, QString& problem) {
  // The folder and prefix are joined as they stand, so the folder must end with a slash.
  QSet<QString> entries;
  QFile file(folder + prefix + QStringLiteral(".md"));
  if (!file.open(QIODevice::ReadOnly)) {
    // Assigned, not appended, so the caller must pass a string that holds nothing yet. The empty
    // set returned here makes the census report every named control as lacking an entry too.
    problem = QStringLiteral("docs/manual/sidehelp/") + prefix + QStringLiteral(".md is missing\n");
    return entries;
  }
  // The lazy group stops at the first colon followed by white space; a heading without one is
  // skipped.
  static const QRegularExpression entry(QStringLiteral("^## (.+?):\\s"));
  static const QRegularExpression key(QStringLiteral("^(\\d+)\\s+(\\w+)$"));
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = entry.match(line);
    if (!m.hasMatch()) continue;
    for (const QString& part : m.captured(1).split(QLatin1Char(','))) {
      const QRegularExpressionMatch k = key.match(part.trimmed());
      // Rejoined with a single space whatever the heading had, because SideHelpCensus builds its
      // pairs in that form and compares them as whole strings. A part that is not a number and a
      // word is dropped without a message.
      if (k.hasMatch()) entries << k.captured(1) + QLatin1Char(' ') + k.captured(2);
    }
  }
  return entries;
}

}  // namespace side_help_census

QList<HelpCarrier> HelpCarriers(const QWidget& root, const char* property) {
  QList<HelpCarrier> carriers;
  // The search goes down to any depth but leaves out root itself. A property that was never set
  // gives an invalid QVariant, so a control set to 0 still counts as a carrier.
  for (const QWidget* w : root.findChildren<QWidget*>())
    if (const QVariant number = w->property(property); number.isValid())
      carriers.append({number.toInt(), w->objectName()});
  return carriers;
}

QString SideHelpSourceFolder() { return TestDataPath(QStringLiteral("../../docs/manual/sidehelp/")); }

std::string SideHelpCensus(const QString& prefix, const QList<HelpCarrier>& carriers, const QString& sourceFolder) {
  QString problems;
  const QSet<QString> entries = side_help_census::SourceEntries(sourceFolder, prefix, problems);
  QSet<QString> carried;
  // A set, so a number shared by several controls has its page looked up once.
  QSet<int> numbers;
  for (const HelpCarrier& c : carriers) {
    if (c.name.isEmpty()) {
      problems += QStringLiteral("a control without a name carries %1\n").arg(c.number);
      // Skipped before its number is noted, so a nameless control alone does not cause a check of
      // the shipped page.
      continue;
    }
    const QString pair = QString::number(c.number) + QLatin1Char(' ') + c.name;
    carried << pair;
    numbers << c.number;
    if (!entries.contains(pair))
      problems += QStringLiteral("no entry \"%1\" in docs/manual/sidehelp/%2.md\n").arg(pair, prefix);
  }
  // The reverse check: a control that was renumbered shows up twice, above as a pair without an
  // entry and here as an entry without a control. QSet has no fixed order, so neither do these
  // lines.
  for (const QString& pair : entries)
    if (!carried.contains(pair))
      problems += QStringLiteral("docs/manual/sidehelp/%1.md: \"%2\" is carried by no control of the window\n")
                      .arg(prefix, pair);
  for (const int number : numbers)
    if (!QFileInfo(core::GetHelpPageFile(prefix, number)).isFile())
      problems += QStringLiteral("%1 is not shipped (python3 scripts/make_manual.py)\n")
                      .arg(core::GetHelpPageFile(prefix, number));
  return problems.toStdString();
}

QString ShippedSideHelpText(const QString& prefix, int number) {
  const QString file = core::GetHelpPageFile(prefix, number);
  if (!QFileInfo(file).isFile()) return {};
  QTextDocument page;
  core::LoadRichTextFile(file, page);
  return page.toPlainText();
}

}  // namespace testing_support
