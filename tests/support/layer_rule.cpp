/*
 * Checks the include lines of a source tree against a table of ranked folders. ScanLayers gathers
 * the includes of each unit and has Refusal judge them; LayerRuleFailures then weighs the
 * violations against the allow-list that ReadAllowList loads. MutualIncludes and
 * MutualFolderIncludes use the same include reader to find pairs that depend on each other. The
 * reading is by text, line by line, so an include inside an inactive #if block counts as well.
 */
#include "support/layer_rule.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace testing_support {

namespace {

// The layers, bottom to top. Folders of one rank are peers: neither includes the other. Keep this
// table and docs/architecture.md together.
struct Layer {
  const char* folder;
  int rank;
};
// Refusal compares only the ranks, while LayerFolders returns the rows as they stand, so a new row
// must go in at its place by rank.
constexpr Layer kLayers[] = {
    {"core", 0},      {"storage", 1},  {"documents", 2}, {"masters", 3},   {"utilities", 3}, {"printing", 4},
    {"entry", 5},     {"accounts", 6}, {"einvoice", 6},  {"warehouse", 6}, {"exchange", 7},  {"setup", 8},
    {"summaries", 9}, {"posting", 9},  {"retail", 9},    {"shell", 10},    {"app", 11},
};

// The engine layers (core, storage, documents) own their seams: they include no header of a
// higher folder, services headers included; what they need from above is a hook of their own
// that the higher subsystem installs.
constexpr int kTopEngineRank = 2;

// Top-level folders that hold no units of the program: tests and benchmarks may include any
// layer.
const QStringList kOutsideFolders = {QStringLiteral("tests"), QStringLiteral("bench"), QStringLiteral("cmake"),
                                     QStringLiteral("docs"), QStringLiteral("scripts")};

// Gives -1 for a folder that is not in the table; callers take a negative rank as "no layer".
int RankOf(const QString& folder) {
  for (const Layer& l : kLayers)
    if (folder == QLatin1String(l.folder)) return l.rank;
  return -1;
}

// Matches a whole path component: "entry/forms/a.h" is a window path, "entry/forms_list.h" is not.
bool IsWindowPath(const QString& path) { return path.split(QLatin1Char('/')).contains(QStringLiteral("forms")); }

QStringList QuotedIncludes(const QString& file, bool& readable) {
  // Only quoted includes match, with blanks allowed around the "#"; those in angle brackets are
  // passed over. What follows the closing quote is ignored, so a trailing comment does no harm.
  static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
  QStringList headers;
  QFile f(file);
  // Tells a file that could not be opened from one that has no quoted includes, since both give an
  // empty list.
  readable = f.open(QIODevice::ReadOnly);
  if (!readable) return headers;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QRegularExpressionMatch m = include.match(in.readLine());
    if (m.hasMatch()) headers << m.captured(1);
  }
  return headers;
}

// Why unit (in folder, of rank) may not include header; empty when it may.
QString Refusal(const QString& unit, const QString& folder, int rank, const QString& header) {
  const bool logicUnit = folder != QStringLiteral("app") && !IsWindowPath(unit);
  // Tested before the same-folder exits below, so "entry/a.cpp" is refused "entry/forms/b.h"
  // although both lie in entry. Units of app and units under forms are exempt.
  if (logicUnit && IsWindowPath(header)) return QStringLiteral("a logic unit includes a window header");
  if (!header.contains(QLatin1Char('/'))) return {};  // next to the unit, in its own folder
  const QString target = header.section(QLatin1Char('/'), 0, 0);
  if (target == folder) return {};
  const int targetRank = RankOf(target);
  if (targetRank < 0) return QStringLiteral("a header outside the project's layers");
  // Lower layers pass: printing (4) may include storage (1). From here on the target is a peer or
  // higher, and is refused whatever the header's file name.
  if (targetRank < rank) return {};
  // Comes before the peer test so that engine units get the advice meant for them: storage (1)
  // including documents (2) ends here, while posting (9) including retail (9) goes on to the peer
  // message.
  if (rank <= kTopEngineRank)
    return QStringLiteral("an engine layer includes a higher folder: declare a hook in its own folder");
  if (targetRank == rank)
    return QStringLiteral("a peer subsystem: reach it by a command's name or a hook of your own folder");
  return QStringLiteral("a higher layer: reach it by a command's name or a hook of your own folder");
}

}  // namespace

QStringList LayerFolders() {
  QStringList folders;
  for (const Layer& l : kLayers) folders << QString::fromLatin1(l.folder);
  return folders;
}

LayerScan ScanLayers(const QString& root) {
  LayerScan scan;
  const QDir rootDir(root);
  const QStringList folders = rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& folder : folders) {
    if (kOutsideFolders.contains(folder) || QFile::exists(rootDir.filePath(folder + QStringLiteral("/CMakeCache.txt"))))
      continue;  // a build folder holds generated sources
    const int rank = RankOf(folder);
    QStringList units;
    QDirIterator it(rootDir.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) units << rootDir.relativeFilePath(it.next());
    // The directory iterator promises no order; sorting keeps the report the same from run to run.
    units.sort();
    // An unknown folder is reported once and its units are not scanned or counted. One without any
    // .h or .cpp file passes unnoticed.
    if (!units.isEmpty() && rank < 0) {
      scan.violations << folder + QStringLiteral("/ -> (no layer)");
      scan.reasons << QStringLiteral("a folder of sources that has no place in the layer table");
      continue;
    }
    for (const QString& unit : units) {
      ++scan.unitsScanned;
      bool readable = false;
      const QStringList headers = QuotedIncludes(rootDir.filePath(unit), readable);
      // An unreadable unit counts as a violation, so it cannot pass for one without includes. Its
      // header list is empty, and the loop below adds nothing.
      if (!readable) {
        scan.violations << unit + QStringLiteral(" -> (unreadable)");
        scan.reasons << QStringLiteral("the unit cannot be read");
      }
      for (const QString& header : headers) {
        const QString reason = Refusal(unit, folder, rank, header);
        if (reason.isEmpty()) continue;
        // Both lists grow together at each violation, because LayerRuleFailures pairs them by
        // index.
        scan.violations << unit + QStringLiteral(" -> ") + header;
        scan.reasons << reason;
      }
    }
  }
  return scan;
}

// Entries are compared as whole strings, so an allow-list line must match "unit -> header"
// exactly, spaces included. One entry covers the same include repeated within a unit.
QStringList LayerRuleFailures(const LayerScan& scan, const QStringList& allowed) {
  QStringList failures;
  for (int i = 0; i < scan.violations.size(); ++i)
    if (!allowed.contains(scan.violations[i])) failures << scan.violations[i] + QStringLiteral(": ") + scan.reasons[i];
  for (const QString& entry : allowed)
    if (!scan.violations.contains(entry))
      failures << QStringLiteral("no longer a wrong include, remove it from the allow-list: ") + entry;
  return failures;
}

// A file that cannot be opened gives an empty list, with which every violation counts as a
// failure.
QStringList ReadAllowList(const QString& path) {
  QStringList entries;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return entries;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    // A "#" further along the line stays part of the entry, so a remark after an entry would keep
    // it from matching.
    if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) entries << line;
  }
  return entries;
}

QStringList MutualIncludes(const QString& root, const QStringList& folders) {
  QStringList pairs;
  const QDir rootDir(root);
  for (const QString& folder : folders) {
    const QDir dir(rootDir.filePath(folder));
    // Each unit's headers of its own folder, as paths relative to root.
    QMap<QString, QSet<QString>> included;
    for (const QString& file : dir.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files)) {
      bool readable = false;
      // The name is cut at its first dot, so a.h and a.cpp add to one set under "entry/a". A bare
      // "b.h" is stored as "entry/b.h", the form the comparison below looks for.
      QSet<QString>& headers = included[folder + QLatin1Char('/') + file.section(QLatin1Char('.'), 0, 0)];
      for (const QString& header : QuotedIncludes(dir.filePath(file), readable))
        headers << (header.contains(QLatin1Char('/')) ? header : folder + QLatin1Char('/') + header);
    }
    // Starting b after a gives each pair once and never a unit with itself. The map is sorted by
    // key, so the smaller name stands first.
    for (auto a = included.cbegin(); a != included.cend(); ++a)
      for (auto b = std::next(a); b != included.cend(); ++b)
        if (a.value().contains(b.key() + QStringLiteral(".h")) && b.value().contains(a.key() + QStringLiteral(".h")))
          pairs << a.key() + QStringLiteral(" <-> ") + b.key();
  }
  pairs.sort();
  return pairs;
}

QStringList MutualFolderIncludes(const QString& root) {
  const QDir rootDir(root);
  QMap<QString, QSet<QString>> reached;  // folder -> the other folders its units include
  for (const Layer& layer : kLayers) {
    const QString folder = QString::fromLatin1(layer.folder);
    QDirIterator it(rootDir.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    // Subfolders count towards their top-level folder: an include made in entry/forms is recorded
    // under entry.
    QSet<QString>& targets = reached[folder];
    while (it.hasNext()) {
      bool readable = false;
      for (const QString& header : QuotedIncludes(it.next(), readable)) {
        const QString target = header.section(QLatin1Char('/'), 0, 0);
        // Bare names have no folder part, and a target outside the table could never form a pair,
        // so both are dropped.
        if (header.contains(QLatin1Char('/')) && target != folder && RankOf(target) >= 0) targets << target;
      }
    }
  }
  QStringList pairs;
  for (auto a = reached.cbegin(); a != reached.cend(); ++a)
    for (auto b = std::next(a); b != reached.cend(); ++b)
      if (a.value().contains(b.key()) && b.value().contains(a.key()))
        pairs << a.key() + QStringLiteral(" <-> ") + b.key();
  pairs.sort();
  return pairs;
}

}  // namespace testing_support
