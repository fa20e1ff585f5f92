// The manual's pages against the program: every caption a page quotes in bold is a text of the
// program (a string literal of its sources, or a text its windows join from such literals). The
// bold texts that name no control stand in a short list
// (tests/data/manual/quoted_texts_not_controls.txt), each entry used by some page. A page that describes
// a window is held to that window's own texts and keys, and every page's paths of the main menu
// ("**Vendite** > **Fatture** > **Nuova**") to the menus the running program shows, by
// manual_windows_test.cpp.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <vector>

#include "support/data_folder_test.h"
#include "support/program_sources.h"

namespace manual_quotes_test {

using testing_support::ProgramSourceTexts;
using testing_support::ProjectRoot;

// A text as the reader sees it: one blank between words, typographic quotes and ellipsis as
// plain ones.
QString Plain(QString text) {
  text.replace(QChar(0x2019), u'\'').replace(QChar(0x201C), u'"').replace(QChar(0x201D), u'"');
  text.replace(QChar(0x2026), QStringLiteral("..."));
  return text.simplified();
}

// A caption as its window shows it: the "&" that marks the shortcut letter left out ("&&" is one).
QString Shown(const QString& caption) {
  QString shown;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size() && (caption[i + 1].isLetterOrNumber() || caption[i + 1] == u'&'))
      ++i;
    shown += caption[i];
  }
  return Plain(shown);
}

// Every literal of the program's sources, as its window shows it.
class ProgramTexts {
 public:
  ProgramTexts() {
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const QString& source : ProgramSourceTexts())
      for (const QString& literal : testing_support::SourceStringLiterals(source)) {
        if (const QString shown = Shown(literal); !shown.isEmpty()) texts_.insert(shown);
        // The pieces of a text the window completes ("Modelli raccoglitore %1").
        if (literal.contains(placeholder))
          for (const QString& piece : literal.split(placeholder))
            if (const QString shown = Shown(piece); !shown.isEmpty()) texts_.insert(shown);
      }
    for (const QString& text : texts_) joined_ += text + u'\n';
  }
  int size() const { return int(texts_.size()); }

  // Whether the window can show `text`: a literal, a whole part of one (between the edges of
  // words), the parts around "..." each so, or at most four literals one after the other.
  bool holds(const QString& text) const {
    if (text.isEmpty() || texts_.contains(text) || holdsPart(text)) return true;
    // A caption numbered by the window ("Pg1").
    static const QRegularExpression numbered(QStringLiteral("^(.*\\D)\\d+$"));
    if (const QRegularExpressionMatch m = numbered.match(text);
        m.hasMatch() && texts_.contains(m.captured(1).trimmed()))
      return true;
    static const QRegularExpression ellipsis(QStringLiteral("\\s*\\.\\.\\.\\s*"));
    QStringList parts = text.split(ellipsis, Qt::SkipEmptyParts);
    // A part that is only punctuation ("(…)") closes what the window fills in.
    parts.removeIf([](const QString& part) {
      return std::none_of(part.begin(), part.end(), [](QChar c) { return c.isLetterOrNumber(); });
    });
    if (parts.size() > 1 || text.contains(QStringLiteral("..."))) {
      bool all = !parts.isEmpty();
      for (const QString& part : parts) all = all && (texts_.contains(part) || holdsPart(part) || joins(part, 4));
      if (all) return true;
    }
    return joins(text, 4);
  }

 private:
  bool holdsPart(const QString& text) const {
    for (qsizetype at = joined_.indexOf(text); at >= 0; at = joined_.indexOf(text, at + 1)) {
      const qsizetype end = at + text.size();
      const bool startsWord = at == 0 || !joined_[at - 1].isLetterOrNumber() || !text[0].isLetterOrNumber();
      const bool endsWord =
          end >= joined_.size() || !joined_[end].isLetterOrNumber() || !text.back().isLetterOrNumber();
      if (startsWord && endsWord) return true;
    }
    return false;
  }
  // The text made of literals joined one after the other, cut between words.
  bool joins(const QString& text, int pieces) const {
    if (texts_.contains(text)) return true;
    if (pieces <= 1) return false;
    const QStringList words = text.split(u' ');
    for (int cut = 1; cut < words.size(); ++cut)
      if (texts_.contains(words.mid(0, cut).join(u' ')) && joins(words.mid(cut).join(u' '), pieces - 1)) return true;
    return false;
  }

  QSet<QString> texts_;
  QString joined_;
};

struct Quote {
  QString page;  // from docs/manual/
  int line = 0;
  QString text;
  QString where() const { return page + u':' + QString::number(line); }
};

// Every page of the manual but the side-help pages (the windows' own tests check them), the
// information files of the "Help" menu (no window's) and the README, for the maintainer.
std::vector<std::pair<QString, QStringList>> ManualPages() {
  std::vector<std::pair<QString, QStringList>> pages;
  const QDir root(ProjectRoot() + QStringLiteral("docs/manual"));
  QDirIterator it(root.path(), {QStringLiteral("*.md")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString page = root.relativeFilePath(it.next());
    if (page.startsWith(QStringLiteral("sidehelp/")) || page.startsWith(QStringLiteral("info/")) ||
        page == QStringLiteral("README.md"))
      continue;
    QFile file(root.filePath(page));
    if (file.open(QIODevice::ReadOnly)) pages.emplace_back(page, QString::fromUtf8(file.readAll()).split(u'\n'));
  }
  return pages;
}

std::vector<Quote> BoldQuotes() {
  static const QRegularExpression bold(QStringLiteral("\\*\\*([^*]+)\\*\\*"));
  std::vector<Quote> quotes;
  for (const auto& [page, lines] : ManualPages())
    for (int i = 0; i < lines.size(); ++i)
      for (auto it = bold.globalMatch(lines[i]); it.hasNext();)
        quotes.push_back({page, i + 1, Plain(it.next().captured(1))});
  return quotes;
}

// The bold texts that name no control, from the list with the reasons.
QSet<QString> NotControls() {
  QFile file(testing_support::TestDataPath(QStringLiteral("manual/quoted_texts_not_controls.txt")));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  QSet<QString> texts;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
    if (!line.trimmed().isEmpty() && !line.startsWith(u'#')) texts.insert(Plain(line));
  return texts;
}

TEST(ManualQuotesTest, EveryCaptionAPageQuotesIsATextOfTheProgram) {
  const ProgramTexts program;
  ASSERT_GT(program.size(), 10000) << "the sources were not found under " << ProjectRoot().toStdString();
  const std::vector<Quote> quotes = BoldQuotes();
  ASSERT_GT(quotes.size(), 5000u);
  const QSet<QString> notControls = NotControls();
  QSet<QString> listedUsed;
  QStringList unknown;
  for (const Quote& q : quotes) {
    if (notControls.contains(q.text)) {
      listedUsed.insert(q.text);
      continue;
    }
    if (!program.holds(q.text)) unknown << q.where() + QStringLiteral(": **") + q.text + QStringLiteral("**");
  }
  EXPECT_TRUE(unknown.isEmpty()) << unknown.size()
                                 << " bold texts name no caption of the program (correct the page, or list a text "
                                    "that is no control in tests/data/manual/quoted_texts_not_controls.txt):\n"
                                 << unknown.join(u'\n').toStdString();
  QStringList unused = (notControls - listedUsed).values();
  unused.sort();
  EXPECT_TRUE(unused.isEmpty()) << "listed as no control, quoted by no page:\n" << unused.join(u'\n').toStdString();
}

}  // namespace manual_quotes_test
