/*
 * Scans the C++ sources of the layer folders as text and finds the units that use the editor's
 * current document, whether by naming an accessor or by calling an engine function that reads it
 * for them. Sources are masked first, then kept by path relative to the root, because the helper
 * search needs every unit before any one can be judged. The resulting map of path to names is
 * compared with an allow-list of path to reason, and each mismatch in either direction becomes a
 * line of text. Definitions and calls are recognised by regular expressions, so the result depends
 * on how the code is laid out.
 */
#include "support/editor_state_rule.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "support/layer_rule.h"
#include "support/source_mask.h"

namespace testing_support {

namespace {

// The lookbehind rejects a name that is the tail of a longer one. The functions count only with
// empty parentheses, so a declaration such as "Doc()" counts as a use as well. The set drops
// repeats, and sorting gives a stable order that a QSet does not.
QStringList NamesRead(const QString& code) {
  static const QRegularExpression reader(QStringLiteral(
      R"re((?<![A-Za-z0-9_])(?:(Doc|DocHeader|DocParams|CurrentDocumentValue|CurrentDocumentRef|CurrentLineChain)\s*\(\s*\)|(CurrentDocKind)(?![A-Za-z0-9_])))re"));
  QSet<QString> names;
  for (QRegularExpressionMatchIterator it = reader.globalMatch(code); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    names << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1) + QStringLiteral("()"));
  }
  QStringList sorted(names.cbegin(), names.cend());
  sorted.sort();
  return sorted;
}

// The names a piece of code calls as plain functions (not members: "x.Name(" and "p->Name(").
QSet<QString> NamesCalled(const QString& code) {
  // Qualifiers are skipped, so "documents::Name(" gives "Name". A definition's own head matches
  // too, which is why EditorStateReaders takes out the names a unit defines.
  static const QRegularExpression call(QStringLiteral(R"re((?<![A-Za-z0-9_.>])(?:[A-Za-z_]\w*::)*([A-Z]\w*)\s*\()re"));
  QSet<QString> names;
  for (QRegularExpressionMatchIterator it = call.globalMatch(code); it.hasNext();) names << it.next().captured(1);
  return names;
}

// A function defined in a unit: its name, whether its parameters give it a document to work on,
// and its body.
struct FunctionDefinition {
  QString name;
  bool givenDocument = false;
  QString body;
};

std::vector<FunctionDefinition> DefinitionsIn(const QString& code) {
  // Only a head starting at the first column with a capitalised name is found, and a parameter
  // list holding a brace or semicolon is not matched.
  static const QRegularExpression head(
      QStringLiteral(R"re(^[A-Za-z_][\w:<>&*\s,]*?\b([A-Z]\w*)\(([^;{}]*)\)\s*(?:const\s*)?\{)re"),
      QRegularExpression::MultilineOption);
  static const QRegularExpression documentArgument(
      QStringLiteral(R"re(Document|Rec_|[Kk]ind|\b[Rr]ef\b|[Pp]arams|Header)re"));
  std::vector<FunctionDefinition> definitions;
  for (QRegularExpressionMatchIterator it = head.globalMatch(code); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    qsizetype end = m.capturedEnd(0);
    // The match has already consumed the opening brace, so depth starts at 1 and end stops just
    // past its partner. For "int F() {g{}}" the body is "g{}}", closing brace included; with
    // unbalanced braces it runs to the end of the code.
    for (int depth = 1; end < code.size() && depth > 0; ++end)
      depth += code[end] == u'{' ? 1 : code[end] == u'}' ? -1 : 0;
    definitions.push_back({m.captured(1), documentArgument.match(m.captured(2)).hasMatch(),
                           code.mid(m.capturedEnd(0), end - m.capturedEnd(0))});
  }
  return definitions;
}

bool IsEngineUnit(const QString& path) {
  return path.startsWith(QStringLiteral("core/")) || path.startsWith(QStringLiteral("storage/")) ||
         path.startsWith(QStringLiteral("documents/"));
}

// The helpers of the engine layers that read the editor's state for their caller: every
// definition of the name reads it, itself or through another such helper, and none is given a
// document, kind, reference or parameters to work on (LogDocumentEvent names the session's
// document; LogDocumentEventOf is given its own).
QSet<QString> StateReadingHelpers(const QMap<QString, QString>& codeByUnit) {
  struct Uses {
    // Definitions sharing a name are merged over all units, and a single one that fails clears the
    // flag for the name.
    bool eligible = true, readsItself = true;
    QSet<QString> calls;
    std::vector<QSet<QString>> bodies;  // the calls of each definition that does not read it itself
  };
  QMap<QString, Uses> uses;
  for (auto unit = codeByUnit.cbegin(); unit != codeByUnit.cend(); ++unit) {
    if (!unit.key().endsWith(QStringLiteral(".cpp"))) continue;
    for (const FunctionDefinition& d : DefinitionsIn(unit.value())) {
      Uses& u = uses[d.name];
      if (!IsEngineUnit(unit.key()) || d.givenDocument) u.eligible = false;
      if (NamesRead(d.body).isEmpty()) {
        u.readsItself = false;
        u.bodies.push_back(NamesCalled(d.body));
      }
    }
  }
  QSet<QString> helpers;
  for (auto it = uses.cbegin(); it != uses.cend(); ++it)
    if (it->eligible && it->readsItself) helpers << it.key();
  // Repeats until a pass adds nothing, since a helper may come before the one it calls. If A reads
  // the state, C calls A and B calls C, the first pass adds C, the second B, the third ends the
  // loop. Functions that only call each other are never added.
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
      if (!it->eligible || helpers.contains(it.key())) continue;
      if (std::all_of(it->bodies.cbegin(), it->bodies.cend(),
                      [&](const QSet<QString>& calls) { return calls.intersects(helpers); })) {
        helpers << it.key();
        grew = true;
      }
    }
  }
  return helpers;
}

}  // namespace

QMap<QString, QStringList> EditorStateReaders(const QString& root) {
  QMap<QString, QStringList> readers;
  QMap<QString, QString> codeByUnit;
  const QDir rootDir(root);
  for (const QString& folder : LayerFolders()) {
    QDirIterator it(rootDir.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile f(path);
      if (!f.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened is entered as a reader, so it fails the rule unless listed
        // instead of passing unnoticed.
        readers.insert(rootDir.relativeFilePath(path), {QStringLiteral("(unreadable)")});
        continue;
      }
      QString text, code;
      MaskSource(QString::fromUtf8(f.readAll()), text, code);
      codeByUnit.insert(rootDir.relativeFilePath(path), code);
    }
  }
  const QSet<QString> helpers = StateReadingHelpers(codeByUnit);
  for (auto unit = codeByUnit.cbegin(); unit != codeByUnit.cend(); ++unit) {
    QStringList names = NamesRead(unit.value());
    // A unit reads the state through a helper it calls, not through one it defines itself.
    if (unit.key().endsWith(QStringLiteral(".cpp"))) {
      QSet<QString> through = NamesCalled(unit.value()) & helpers;
      for (const FunctionDefinition& d : DefinitionsIn(unit.value())) through.remove(d.name);
      QStringList sorted(through.cbegin(), through.cend());
      sorted.sort();
      for (const QString& helper : sorted) names << helper + QStringLiteral("() (reads it for its caller)");
    }
    if (!names.isEmpty()) readers.insert(unit.key(), names);
  }
  return readers;
}

// Splits at the first colon: "core/a.cpp: shows it" gives the path and "shows it". A line with no
// colon gets an empty reason, which EditorStateRuleFailures reports. A file that cannot be opened
// gives an empty list, so every reader then fails.
QMap<QString, QString> ReadEditorStateAllowList(const QString& path) {
  QMap<QString, QString> entries;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return entries;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    entries.insert((colon < 0 ? line : line.left(colon)).trimmed(),
                   colon < 0 ? QString() : line.mid(colon + 1).trimmed());
  }
  return entries;
}

// An empty result means the rule holds. A listed path that is no longer a reader is reported once,
// even if its reason is missing too.
QStringList EditorStateRuleFailures(const QMap<QString, QStringList>& readers, const QMap<QString, QString>& allowed) {
  QStringList failures;
  for (auto it = readers.cbegin(); it != readers.cend(); ++it)
    if (!allowed.contains(it.key()))
      failures << it.key() + QStringLiteral(" reads the editor's state (") + it.value().join(QStringLiteral(", ")) +
                      QStringLiteral(
                          "): give it the document, its kind and its parameters as arguments, or list it "
                          "with its reason if it is the editor's or acts on the document on screen");
  for (auto it = allowed.cbegin(); it != allowed.cend(); ++it) {
    if (!readers.contains(it.key()))
      failures << QStringLiteral("no longer reads the editor's state, remove it from the allow-list: ") + it.key();
    else if (it.value().isEmpty())
      failures << QStringLiteral("an entry of the allow-list without its reason: ") + it.key();
  }
  return failures;
}

}  // namespace testing_support
