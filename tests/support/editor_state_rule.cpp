#include "support/editor_state_rule.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include "support/layer_rule.h"
#include "support/source_mask.h"

namespace testing_support {

namespace {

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

}  // namespace

QMap<QString, QStringList> EditorStateReaders(const QString& root) {
  QMap<QString, QStringList> readers;
  const QDir rootDir(root);
  for (const QString& folder : LayerFolders()) {
    QDirIterator it(rootDir.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile f(path);
      if (!f.open(QIODevice::ReadOnly)) {
        readers.insert(rootDir.relativeFilePath(path), {QStringLiteral("(unreadable)")});
        continue;
      }
      QString text, code;
      MaskSource(QString::fromUtf8(f.readAll()), text, code);
      const QStringList names = NamesRead(code);
      if (!names.isEmpty()) readers.insert(rootDir.relativeFilePath(path), names);
    }
  }
  return readers;
}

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
