// The RTF subset: a small tokenizer that builds paragraphs of formatted runs, and a writer
// that puts a document back in one fixed form.
#include "core/rich_text.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <vector>

#include "core/ansi_codec.h"
#include "core/text_file.h"

namespace core {

namespace rich_text {

// The size \plain goes back to, and the writer's fallback when the document's default font has no
// point size.
constexpr double kRtfDefaultPointSize = 12.0;

// The formatting in force at one point of the text. The reader saves a copy at each "{" and
// restores it at the matching "}", so whatever a group sets, the skipping and table flags
// included, ends with the group. Equality decides whether a character joins the run before it.
struct CharState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool protect = false;  // \protect: text the user may not change
  double pointSize = kRtfDefaultPointSize;
  bool skipping = false;     // inside a group whose text is not shown (font table and the like)
  int unicodeSkip = 1;       // \uc: fallback characters after a \u
  int font = 0;              // \f: the font table's entry; 0 the text's default font
  int colour = 0;            // \cf: the colour table's entry; 0 the text's default colour
  bool fontTable = false;    // inside the font table, whose entries name the fonts
  bool colourTable = false;  // inside the colour table, whose entries give the colours
  bool operator==(const CharState&) const = default;
};

// The paragraph's alignment, indents and spacing (twips), as the letters and manuals set them.
struct ParagraphState {
  // Used unchecked as an index into the tables of AlignmentOf and ParagraphWords, so the order
  // here must match theirs and the value must stay within 0 to 3.
  int alignment = 0;  // 0 left, 1 right, 2 centre, 3 justified
  int leftIndent = 0;
  int rightIndent = 0;
  int firstIndent = 0;
  int spaceBefore = 0;           // \sb
  int spaceAfter = 0;            // \sa
  bool pageBreakBefore = false;  // \pagebb, or a \page before it
  bool operator==(const ParagraphState&) const = default;
};

struct Run {
  QString text;
  CharState format;
};
// Without runs it is a blank line; \par stores it all the same.
struct Paragraph {
  std::vector<Run> runs;
  ParagraphState format;
  bool empty() const { return runs.empty(); }
};

// Control words the subset reads as having no effect on the text it shows.
bool IsIgnoredWord(const QByteArray& word) {
  // "rtf" is here because the opening word passes through controlWord like the others. A word that
  // is neither here nor handled there fails the whole read.
  static const char* const kIgnored[] = {"rtf",  "ansi",   "ansicpg", "deff",        "deflang", "deflangfe", "viewkind",
                                         "lang", "langfe", "langnp",  "nowidctlpar", "sl",      "slmult",    "ltrpar"};
  for (const char* w : kIgnored) {
    if (word == w) return true;
  }
  return false;
}

// Groups whose contents are not text: the font and colour tables, styles, document information.
bool IsSkippedDestination(const QByteArray& word) {
  return word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info";
}

// A null character means the word is no symbol. \line gives a line separator, which breaks the
// line without ending the paragraph.
QChar SymbolOf(const QByteArray& word) {
  if (word == "lquote") return QChar(0x2018);
  if (word == "rquote") return QChar(0x2019);
  if (word == "ldblquote") return QChar(0x201C);
  if (word == "rdblquote") return QChar(0x201D);
  if (word == "endash") return QChar(0x2013);
  if (word == "emdash") return QChar(0x2014);
  if (word == "bullet") return QChar(0x2022);
  if (word == "tab") return QLatin1Char('\t');
  if (word == "line") return QChar::LineSeparator;
  return QChar();
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the bytes in one pass: braces go to the state stack, backslashes to controlWord, other
// bytes to addText, which fills paragraph_ until endParagraph stores it. Runs keep only font and
// colour numbers, so the caller needs fonts() and colours() to resolve them. The position and
// tables are never reset: one Reader serves one read.
class Reader {
 public:
  explicit Reader(const QByteArray& rtf) : in_(rtf) {}

  // False at the first thing outside the subset; out is assigned only at the end, so a failed read
  // leaves it untouched.
  bool read(std::vector<Paragraph>& out) {
    if (!in_.startsWith("{\\rtf")) return false;
    std::vector<CharState> stack;
    CharState state;
    bool started = false;
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        stack.push_back(state);
        started = true;
      } else if (c == '}') {
        if (stack.empty()) return false;
        state = stack.back();
        stack.pop_back();
        // The outermost group has closed: whatever follows it, such as the writer's last line
        // break, is not read.
        if (stack.empty()) break;
      } else if (c == '\\') {
        if (!controlWord(state)) return false;
      } else if (c == '\r' || c == '\n') {
        // Line breaks in the source only wrap it; the text's own come from \par, \line or a
        // backslash before the break.
        continue;
      } else {
        addText(state, AnsiCharOf(static_cast<unsigned char>(c)));
      }
      if (!started) return false;
    }
    // A group still open at the end means the text was cut short.
    if (!stack.empty()) return false;
    // Text after the last \par is a paragraph too, while a file that ends with \par gains no blank
    // one.
    if (!paragraph_.empty()) endParagraph();
    out = paragraphs_;
    return true;
  }

 private:
  // Called with pos_ just past the backslash. Changes the current group's state in place; false
  // makes the whole read fail.
  bool controlWord(CharState& state) {
    if (pos_ >= in_.size()) return false;
    const char c = in_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) return controlSymbol(state);
    QByteArray word;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) word += in_[pos_++];
    bool hasParameter = false;
    int parameter = 0;
    QByteArray digits;
    if (pos_ < in_.size() && (in_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(in_[pos_])))) {
      digits += in_[pos_++];
      while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) digits += in_[pos_++];
      parameter = digits.toInt(&hasParameter);
      // A lone "-" or a number too large for an int.
      if (!hasParameter) return false;
    }
    // One space after a word belongs to the word; a second one is text.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    // The word after \* names an optional group: "generator" is skipped up to its closing brace,
    // and another name fails the read.
    if (starPending_) {
      starPending_ = false;
      if (word != "generator") return false;  // an unknown optional group
      state.skipping = true;
      return true;
    }
    if (IsSkippedDestination(word)) {
      state.skipping = true;
      state.fontTable = word == "fonttbl";
      state.colourTable = word == "colortbl";
      return true;
    }
    // Inside the font table \f opens an entry instead of choosing a font. This and the colour
    // words must come before the skipping test, since both tables are skipped groups.
    if (state.fontTable && word == "f" && hasParameter) {
      fontNumber_ = parameter;
      fontName_.clear();
      return true;
    }
    if (state.colourTable && hasParameter && (word == "red" || word == "green" || word == "blue")) {
      int& component = word == "red" ? colourEntry_.red : word == "green" ? colourEntry_.green : colourEntry_.blue;
      component = std::clamp(parameter, 0, 255);
      // Tells a black entry, \red0\green0\blue0, from an empty one, which stands for the default
      // colour.
      colourEntry_.given = true;
      return true;
    }
    // Other words of a skipped group, such as \fnil, are passed over even when unknown, so they
    // cannot fail the read.
    if (state.skipping) return true;
    // \b and \b1 switch on, \b0 switches off.
    const bool on = !hasParameter || parameter != 0;
    if (word == "b") {
      state.bold = on;
    } else if (word == "i") {
      state.italic = on;
    } else if (word == "ul") {
      state.underline = on;
    } else if (word == "protect") {
      state.protect = on;
    } else if (word == "ulnone") {
      state.underline = false;
    } else if (word == "fs") {
      if (!hasParameter || parameter <= 0) return false;
      // \fs counts half points: \fs25 is 12.5 points.
      state.pointSize = parameter / 2.0;
    } else if (word == "f") {
      state.font = hasParameter ? parameter : 0;
    } else if (word == "cf") {
      state.colour = hasParameter ? std::max(parameter, 0) : 0;
    } else if (word == "plain") {
      state.bold = state.italic = state.underline = state.protect = false;
      state.pointSize = kRtfDefaultPointSize;
      state.colour = 0;
    } else if (word == "par") {
      // The alignment, indents and spacing stay in force for the next paragraph until \pard resets
      // them.
      endParagraph();
    } else if (word == "pard") {
      paragraphState_ = {};
    } else if (word == "pagebb") {
      paragraphState_.pageBreakBefore = on;
    } else if (word == "page") {
      // What follows starts a new page: the paragraph begun so far ends here.
      if (!paragraph_.empty()) endParagraph();
      // Kept until the next endParagraph, which puts the break on the paragraph that follows and
      // clears it.
      pageBreakPending_ = true;
    } else if (word == "sb" || word == "sa") {
      if (!hasParameter) return false;
      (word == "sb" ? paragraphState_.spaceBefore : paragraphState_.spaceAfter) = std::max(parameter, 0);
    } else if (word == "ql" || word == "qr" || word == "qc" || word == "qj") {
      paragraphState_.alignment = word == "ql" ? 0 : word == "qr" ? 1 : word == "qc" ? 2 : 3;
    } else if (word == "li" || word == "ri" || word == "fi") {
      if (!hasParameter) return false;
      int& indent = word == "li"   ? paragraphState_.leftIndent
                    : word == "ri" ? paragraphState_.rightIndent
                                   : paragraphState_.firstIndent;
      // Negative values are kept, unlike those of \sb and \sa: \fi-360 is a hanging first line.
      indent = parameter;
    } else if (word == "uc") {
      state.unicodeSkip = hasParameter ? std::max(parameter, 0) : 1;
    } else if (word == "u") {
      if (!hasParameter) return false;
      addText(state, QChar(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter)));
      skipFallback(state.unicodeSkip);
    } else if (const QChar symbol = SymbolOf(word); !symbol.isNull()) {
      addText(state, symbol);
    } else if (!IsIgnoredWord(word)) {
      // An unknown word is refused rather than dropped; LoadRichTextFile then shows the bytes as
      // plain text.
      return false;
    }
    return true;
  }

  // Takes the single character after the backslash. \- (a possible hyphenation point) leaves
  // nothing in the text, and \_ becomes an ordinary hyphen.
  bool controlSymbol(CharState& state) {
    const char c = in_[pos_++];
    switch (c) {
      case '\\':
      case '{':
      case '}': addText(state, QLatin1Char(c)); return true;
      case '~': addText(state, QChar::Nbsp); return true;
      case '-': return true;
      case '_': addText(state, QLatin1Char('-')); return true;
      case '*': starPending_ = true; return true;
      case '\r':
      case '\n':
        // Same as \par. With "\r\n" the "\r" ends the paragraph and read() skips the "\n", so only
        // one paragraph ends.
        if (!state.skipping) endParagraph();
        return true;
      case '\'': {
        if (pos_ + 2 > in_.size()) return false;
        const int high = HexValue(in_[pos_]);
        const int low = HexValue(in_[pos_ + 1]);
        if (high < 0 || low < 0) return false;
        pos_ += 2;
        // Two hex digits make one byte: \'e0 is 14 * 16 + 0 = 224, then decoded as an ANSI
        // character.
        addText(state, AnsiCharOf(static_cast<unsigned char>(high * 16 + low)));
        return true;
      }
      default: return false;
    }
  }

  // The characters that stand in for a \u character in readers without Unicode.
  void skipFallback(int count) {
    for (int n = 0; n < count && pos_ < in_.size(); ++n) {
      if (in_[pos_] == '\\' && pos_ + 1 < in_.size() && in_[pos_ + 1] == '\'') {
        // A whole \'xx counts as one fallback character. The step may pass the end of the input;
        // the loops test pos_ before they read on.
        pos_ += 4;
      } else if (in_[pos_] == '{' || in_[pos_] == '}' || in_[pos_] == '\\') {
        // A brace or another control word ends the fallback early, so a group's closing brace is
        // not swallowed.
        return;
      } else {
        ++pos_;
      }
    }
  }

  // Where a character goes depends on the group: a table entry, nowhere in other skipped groups,
  // or the paragraph's text.
  void addText(const CharState& state, QChar ch) {
    if (state.skipping) {
      if (state.colourTable) {
        // An entry ends with ";"; an empty first entry is the default colour.
        if (ch == QLatin1Char(';')) {
          // Entries are stored by position, the number \cf uses: in "{\colortbl
          // ;\red255\green0\blue0;}" the first ";" stores the invalid default as 0 and the second
          // stores red as 1.
          colours_.append(colourEntry_.given ? QColor(colourEntry_.red, colourEntry_.green, colourEntry_.blue)
                                             : QColor());
          colourEntry_ = {};
        }
        return;
      }
      if (!state.fontTable) return;
      if (ch == QLatin1Char(';')) {
        // The name is complete only at its ";", and is filed under the number the entry's \f gave.
        fonts_[fontNumber_] = fontName_.trimmed();
        fontName_.clear();
      } else {
        fontName_ += ch;
      }
      return;
    }
    CharState format = state;
    format.unicodeSkip = 1;
    if (!paragraph_.runs.empty() && paragraph_.runs.back().format == format) {
      paragraph_.runs.back().text += ch;
    } else {
      paragraph_.runs.push_back({QString(ch), format});
    }
  }

  // The paragraph takes the paragraph properties in force at its end, as RTF has it.
  void endParagraph() {
    paragraph_.format = paragraphState_;
    if (pageBreakPending_) paragraph_.format.pageBreakBefore = true;
    // \page counts for one paragraph only, while \pagebb sits in paragraphState_ and lasts until
    // \pard.
    pageBreakPending_ = false;
    paragraphs_.push_back(paragraph_);
    paragraph_ = {};
  }

  // A reference, not a copy: the bytes must outlive the Reader.
  const QByteArray& in_;
  qsizetype pos_ = 0;
  QMap<int, QString> fonts_;  // the font table: number, family
  int fontNumber_ = 0;
  QString fontName_;
  QList<QColor> colours_;  // the colour table in order; an invalid entry is the default colour
  struct {
    int red = 0, green = 0, blue = 0;
    bool given = false;  // an entry without components is the default colour
  } colourEntry_;

 public:
  const QMap<int, QString>& fonts() const { return fonts_; }
  const QList<QColor>& colours() const { return colours_; }

 private:
  bool starPending_ = false;
  bool pageBreakPending_ = false;
  std::vector<Paragraph> paragraphs_;
  Paragraph paragraph_;
  ParagraphState paragraphState_;
};

// A twip is a twentieth of a point: \li720 becomes a margin of 36.
constexpr double kTwipsPerPoint = 20.0;

Qt::Alignment AlignmentOf(int alignment) {
  static constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
  return kAlignments[alignment];
}

QTextBlockFormat BlockFormatOf(const ParagraphState& p) {
  QTextBlockFormat f;
  f.setAlignment(AlignmentOf(p.alignment));
  f.setLeftMargin(p.leftIndent / kTwipsPerPoint);
  f.setRightMargin(p.rightIndent / kTwipsPerPoint);
  f.setTextIndent(p.firstIndent / kTwipsPerPoint);
  f.setTopMargin(p.spaceBefore / kTwipsPerPoint);
  f.setBottomMargin(p.spaceAfter / kTwipsPerPoint);
  if (p.pageBreakBefore) f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  // A hanging indent ("\\bullet\\tab text") stops its first tab where the lines below begin, as
  // word processors do; Qt's own stops would push the text far past them.
  if (p.firstIndent < 0 && p.leftIndent > 0)
    f.setTabPositions({QTextOption::Tab(p.leftIndent / kTwipsPerPoint, QTextOption::LeftTab)});
  return f;
}

// The inverse of BlockFormatOf; rounding brings a margin of 36 back to 720 twips. Tab stops are
// not read, since BlockFormatOf derives them from the indents. A new ParagraphState field needs a
// line in both and in ParagraphWords, or it is lost on saving.
ParagraphState ParagraphStateOf(const QTextBlockFormat& f) {
  ParagraphState p;
  const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
  p.alignment = (a & Qt::AlignJustify) == Qt::AlignJustify ? 3
                : (a & Qt::AlignHCenter)                   ? 2
                : (a & Qt::AlignRight)                     ? 1
                                                           : 0;
  p.leftIndent = qRound(f.leftMargin() * kTwipsPerPoint);
  p.rightIndent = qRound(f.rightMargin() * kTwipsPerPoint);
  p.firstIndent = qRound(f.textIndent() * kTwipsPerPoint);
  p.spaceBefore = qRound(f.topMargin() * kTwipsPerPoint);
  p.spaceAfter = qRound(f.bottomMargin() * kTwipsPerPoint);
  p.pageBreakBefore = (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
  return p;
}

// "\pard" and the words of a paragraph that is not the plain left one.
QByteArray ParagraphWords(const ParagraphState& p) {
  // Left has no word of its own because \pard has just restored it.
  static const char* const kAlignWords[] = {"", "\\qr", "\\qc", "\\qj"};
  // Starting from a reset, only values other than zero need words: a centred paragraph indented by
  // 720 gives \pard\qc\li720.
  QByteArray words = "\\pard";
  words += kAlignWords[p.alignment];
  if (p.leftIndent != 0) words += "\\li" + QByteArray::number(p.leftIndent);
  if (p.rightIndent != 0) words += "\\ri" + QByteArray::number(p.rightIndent);
  if (p.firstIndent != 0) words += "\\fi" + QByteArray::number(p.firstIndent);
  if (p.spaceBefore != 0) words += "\\sb" + QByteArray::number(p.spaceBefore);
  if (p.spaceAfter != 0) words += "\\sa" + QByteArray::number(p.spaceAfter);
  if (p.pageBreakBefore) words += "\\pagebb";
  return words;
}

QTextCharFormat FormatOf(const CharState& s, const QMap<int, QString>& fonts, const QList<QColor>& colours) {
  QTextCharFormat f;
  // Font 0, or a number the table does not name, sets no family, so the document's default font
  // applies.
  if (s.font != 0 && !fonts.value(s.font).isEmpty()) f.setFontFamilies(QStringList{fonts.value(s.font)});
  // value() gives an invalid colour for an index past the table's end, so a stray \cf keeps the
  // default colour.
  if (const QColor colour = colours.value(s.colour); s.colour > 0 && colour.isValid()) f.setForeground(colour);
  f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(s.italic);
  f.setFontUnderline(s.underline);
  if (s.protect) f.setProperty(kProtectedTextProperty, true);
  f.setFontPointSize(s.pointSize);
  return f;
}

// The run's own colour as a table entry (alpha set, so black is not 0); 0 for the default colour.
QRgb ColourOf(const QTextCharFormat& f) {
  if (!f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush) return 0;
  return f.foreground().color().rgb() | 0xFF000000u;
}

// The run's family as the font table names it; the default font for none.
QString FamilyOf(const QTextCharFormat& f) {
  // Only the first family is kept; any alternatives after it are not written.
  const QStringList families = f.fontFamilies().toStringList();
  return families.isEmpty() || families.first().isEmpty() ? QString::fromLatin1(kRichTextDefaultFamily)
                                                          : families.first();
}

// Writes one UTF-16 unit in a form controlWord, controlSymbol or addText turns back into the same
// character. The space after \tab and \line is the one the reader drops.
void AppendEscaped(QByteArray& out, QChar c) {
  if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
    out += '\\';
    out += char(c.unicode());
  } else if (c == QLatin1Char('\t')) {
    out += "\\tab ";
  } else if (c == QChar::LineSeparator) {
    out += "\\line ";
  } else if (c == QChar::Nbsp) {
    out += "\\~";
  } else if (c.unicode() < 0x20) {
    // Other control characters have no form here and are left out.
    return;
  } else if (c.unicode() < 0x80) {
    out += char(c.unicode());
  } else if (const char b = AnsiByteOf(c); b != '?') {
    // A literal "?" was already written by the branch above, so "?" from AnsiByteOf can only mean
    // that the character has no ANSI byte.
    out += "\\'" + QByteArray::number(static_cast<unsigned char>(b), 16).rightJustified(2, '0');
  } else {
    out += "\\u" + QByteArray::number(static_cast<qint16>(c.unicode())) + '?';
  }
}

}  // namespace rich_text

using namespace rich_text;

// The bytes are parsed to the end before the document is touched, so on false it still holds what
// it held.
bool ReadRichText(const QByteArray& rtf, QTextDocument& document) {
  std::vector<Paragraph> paragraphs;
  Reader reader(rtf);
  if (!reader.read(paragraphs)) return false;
  document.clear();
  QTextCursor cursor(&document);
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    // A new block would take the previous one's alignment and indents: each gets its own.
    if (p > 0) {
      cursor.insertBlock(BlockFormatOf(paragraphs[p].format));
    } else if (paragraphs[p].format != ParagraphState{}) {
      // A cleared document already has its first block, so that one is formatted in place instead
      // of inserted.
      cursor.setBlockFormat(BlockFormatOf(paragraphs[p].format));
    }
    for (const Run& run : paragraphs[p].runs)
      cursor.insertText(run.text, FormatOf(run.format, reader.fonts(), reader.colours()));
  }
  return true;
}

// Goes through the document twice: first to collect fonts and colours, since the tables stand
// before the text, then to write the text with their indexes. Both passes must take family and
// colour through FamilyOf and ColourOf, or indexOf could find nothing and give -1.
QByteArray WriteRichText(const QTextDocument& document) {
  // Entry 0 of the font table is the default font; the other families follow in order of use.
  // The colour table, written only when some text has a colour of its own, starts with the
  // default colour.
  QStringList fonts{kRichTextDefaultFamily};
  // The 0 is what ColourOf returns for text without a colour, so such text finds index 0, the
  // default.
  QList<QRgb> colours{0};
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      const QString family = FamilyOf(f);
      if (!fonts.contains(family)) fonts.append(family);
      if (const QRgb colour = ColourOf(f); colour != 0 && !colours.contains(colour)) colours.append(colour);
    }
  }
  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (int n = 0; n < fonts.size(); ++n) {
    out += "{\\f" + QByteArray::number(n) + "\\fnil ";
    for (const QChar c : fonts.at(n)) AppendEscaped(out, c);
    out += ";}";
  }
  out += '}';
  if (colours.size() > 1) {
    // The ";" at once ends the empty entry 0; the loop therefore starts from 1.
    out += "{\\colortbl ;";
    for (qsizetype n = 1; n < colours.size(); ++n)
      out += "\\red" + QByteArray::number(qRed(colours[n])) + "\\green" + QByteArray::number(qGreen(colours[n])) +
             "\\blue" + QByteArray::number(qBlue(colours[n])) + ';';
    out += '}';
  }
  out += "\r\n\\pard\\f0";
  // What a reader would have in force at this point of the output; only differences from it are
  // written. It carries over from block to block because \pard resets paragraph properties, not
  // character ones.
  CharState written;
  // No real size equals -1, so the first fragment always states its \fs.
  int writtenHalfPoints = -1;
  // Used for fragments without a size of their own. pointSizeF() is not positive for a font sized
  // in pixels, hence the second fallback.
  const double defaultSize =
      document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF() : kRtfDefaultPointSize;
  ParagraphState writtenParagraph;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // Paragraph words only where the paragraph changes, so plain texts keep their old form.
    if (const ParagraphState p = ParagraphStateOf(block.blockFormat()); p != writtenParagraph) {
      out += ParagraphWords(p) + ' ';
      writtenParagraph = p;
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat f = fragment.charFormat();
      QByteArray words;
      // Any weight above normal counts as bold, so a medium or semi-bold text reads back as plain
      // bold.
      const bool bold = f.fontWeight() > QFont::Normal;
      if (bold != written.bold) words += bold ? "\\b" : "\\b0";
      if (f.fontItalic() != written.italic) words += f.fontItalic() ? "\\i" : "\\i0";
      if (f.fontUnderline() != written.underline) words += f.fontUnderline() ? "\\ul" : "\\ulnone";
      const bool protect = f.boolProperty(kProtectedTextProperty);
      if (protect != written.protect) words += protect ? "\\protect" : "\\protect0";
      written.protect = protect;
      // Rounded to the nearest half point, the finest step \fs can hold: 12.5 points gives 25.
      const int halfPoints = qRound((f.fontPointSize() > 0 ? f.fontPointSize() : defaultSize) * 2);
      if (halfPoints != writtenHalfPoints) words += "\\fs" + QByteArray::number(halfPoints);
      if (const int font = int(fonts.indexOf(FamilyOf(f))); font != written.font) {
        words += "\\f" + QByteArray::number(font);
        written.font = font;
      }
      if (const int colour = int(colours.indexOf(ColourOf(f))); colour != written.colour) {
        words += "\\cf" + QByteArray::number(colour);
        written.colour = colour;
      }
      written.bold = bold;
      written.italic = f.fontItalic();
      written.underline = f.fontUnderline();
      writtenHalfPoints = halfPoints;
      // The space closes the last control word; without it \b before "eta" would be read as the
      // unknown word \beta.
      if (!words.isEmpty()) out += words + ' ';
      for (const QChar c : fragment.text()) AppendEscaped(out, c);
    }
    // Every block ends with \par, the last one too; the reader adds no paragraph after it, so the
    // number of blocks stays the same over a save and a load.
    out += "\\par\r\n";
  }
  out += "}\r\n";
  return out;
}

// Three outcomes: loaded false with an empty document when the file cannot be read, readAsRichText
// true for RTF within the subset, and otherwise the bytes decoded as plain text.
RichTextFile LoadRichTextFile(const QString& path, QTextDocument& document) {
  RichTextFile file;
  file.path = path;
  QByteArray bytes;
  if (!ReadFileBytes(path, bytes)) {
    document.clear();
    document.setModified(false);
    return file;
  }
  file.loaded = true;
  file.readAsRichText = ReadRichText(bytes, document);
  if (!file.readAsRichText) document.setPlainText(DecodeAnsi(bytes));
  // Filling the document marks it as modified; cleared here, the flag then tells SaveRichTextFile
  // only of changes made after loading.
  document.setModified(false);
  return file;
}

// Writes nothing and returns true when nothing changed, so an untouched file keeps its bytes. A
// changed document is written as RTF, whichever way it was read.
bool SaveRichTextFile(const RichTextFile& file, QTextDocument& document) {
  if (!document.isModified()) return true;
  // On failure the modified flag stays set, so a later call tries the write again.
  if (!WriteFileBytes(file.path, WriteRichText(document))) return false;
  document.setModified(false);
  return true;
}

}  // namespace core
