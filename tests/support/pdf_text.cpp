/*
 * Reads PDF files back by running the poppler command-line tools and parsing what they print. Each
 * reader starts its tool, waits up to 60 seconds and gives an empty list when the tool does not
 * start, does not finish in time or exits with an error. An empty result can therefore mean a
 * failed run as well as a file with nothing to report.
 */
#include "support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace testing_support {

bool PdfToTextAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// pdftotext ends each page with a form feed, so "A\f\fC\f" splits into "A", "", "C" and a last
// empty piece. Only that last piece is dropped: a blank page in the middle keeps its place, and
// the index stays the page number from 0.
QStringList PdfPageTexts(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();  // after the last page's feed
  return pages;
}

QList<PdfWord> PdfWords(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  static const QRegularExpression pageLine(QStringLiteral(R"re(<page width="([0-9.]+)")re"));
  static const QRegularExpression wordLine(
      QStringLiteral(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">(.*)</word>)re"));
  QList<PdfWord> words;
  // Each page line comes before its words and raises this by one, so the first page is 0.
  int page = -1;
  double width = 0;
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
    if (const QRegularExpressionMatch m = pageLine.match(line); m.hasMatch()) {
      ++page;
      width = m.captured(1).toDouble();
    } else if (const QRegularExpressionMatch w = wordLine.match(line); w.hasMatch()) {
      const QPointF topLeft(w.captured(1).toDouble(), w.captured(2).toDouble());
      const QPointF bottomRight(w.captured(3).toDouble(), w.captured(4).toDouble());
      QString text = w.captured(5);
      text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
      text.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
      words.append({page, text, QRectF(topLeft, bottomRight), width});
    }
  }
  return words;
}

QStringList PdfFontTypes(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdffonts"), {pdf});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
  // The rule under the headings gives the columns: name, then type.
  if (lines.size() < 2 || !lines[1].startsWith(u'-')) return {};
  // With the rule "---- ------ ---" the type starts at 5 and ends at 11, so 6 characters are cut
  // from each font's line. Reading by position keeps a type with a space in it, such as "Type 3",
  // whole.
  const qsizetype typeStart = lines[1].indexOf(u' ') + 1;
  const qsizetype typeEnd = lines[1].indexOf(u' ', typeStart);
  QStringList types;
  for (qsizetype i = 2; i < lines.size(); ++i)
    if (!lines[i].trimmed().isEmpty()) types.append(lines[i].mid(typeStart, typeEnd - typeStart).trimmed());
  return types;
}

}  // namespace testing_support
