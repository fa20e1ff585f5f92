/*
 * Gives tests the program's source files as text and picks the string literals out of them.
 * ProgramSourceTexts walks the top-level folders under the project's root, and
 * SourceStringLiterals scans one text in a single pass, character by character, without a real C++
 * parser.
 */
#include "support/program_sources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include "support/data_folder_test.h"

namespace testing_support {

QString ProjectRoot() { return QDir(TestDataPath(QStringLiteral("../.."))).canonicalPath() + QLatin1Char('/'); }

QMap<QString, QString> ProgramSourceTexts() {
  static const QSet<QString> notProgram = {QStringLiteral("tests"), QStringLiteral("bench"),   QStringLiteral("data"),
                                           QStringLiteral("docs"),  QStringLiteral("scripts"), QStringLiteral("cmake")};
  QMap<QString, QString> texts;
  const QDir root(ProjectRoot());
  for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    // Only folders are visited, so sources lying directly in the root are not read.
    if (notProgram.contains(folder) || folder.startsWith(QStringLiteral("build")) || folder.startsWith(u'.')) continue;
    QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      if (file.open(QIODevice::ReadOnly))
        texts.insert(root.relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll()));
    }
  }
  return texts;
}

QStringList SourceStringLiterals(const QString& source) {
  QStringList found;
  QString current;
  bool joining = false;  // a literal ended and only blanks followed so far
  const int n = int(source.size());
  for (int i = 0; i < n;) {
    const QChar c = source[i];
    if (c == u'/' && i + 1 < n && source[i + 1] == u'/') {
      while (i < n && source[i] != u'\n') ++i;
    } else if (c == u'/' && i + 1 < n && source[i + 1] == u'*') {
      const int end = int(source.indexOf(QStringLiteral("*/"), i + 2));
      i = end < 0 ? n : end + 2;
    } else if (c == u'\'') {
      // Skipped as a whole so that the quote in '"' does not open a string; a backslash takes the
      // next character with it, as in '\''.
      for (++i; i < n && source[i] != u'\'' && source[i] != u'\n'; ++i)
        if (source[i] == u'\\') ++i;
      ++i;
    } else if (c == u'"') {
      // While joining is set the new literal is added to the last one: "ab" "cd" is found once, as
      // abcd.
      if (!joining) current.clear();
      for (++i; i < n && source[i] != u'"' && source[i] != u'\n'; ++i) {
        if (source[i] != u'\\' || i + 1 >= n) {
          current += source[i];
          continue;
        }
        const QChar e = source[++i];
        // Line breaks and tabs become a blank, so words on either side stay apart; other escapes
        // keep the character after the backslash, so \" gives a plain quote.
        current += e == u'n' || e == u't' || e == u'r' ? QChar(u' ') : e;
      }
      ++i;
      joining = true;
      continue;
    } else if (c.isSpace()) {
      ++i;
      continue;
    } else {
      ++i;
    }
    if (joining) found << current;
    joining = false;
  }
  // A literal at the very end has nothing after it to close it, so it is stored here.
  if (joining) found << current;
  return found;
}

}  // namespace testing_support
