#include "support/control_sources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>

#include "support/source_mask.h"

namespace testing_support {

namespace control_sources {

struct SourceFile {
  QString path;    // from the project's root
  QString folder;  // "warehouse/forms"
  QString text;    // comments blanked
  QString code;    // comments and the insides of literals blanked: only code is read for structure
};

// Qt's input classes as a pattern's alternatives: the project's own date field is added where
// it may stand.
const QString kQtInputClasses = QStringLiteral(
    "QComboBox|QLineEdit|QPlainTextEdit|QTextEdit|QSpinBox|QDoubleSpinBox|QDateEdit|QTimeEdit|QDateTimeEdit");

bool IsIdentifierChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

QString& CurrentRoot() {
  static QString root =
      QDir(QStringLiteral(BRISOVAL_TEST_DATA "/../..")).canonicalPath();  // the project's, for the run
  return root;
}

// A function (or a lambda kept in a name) of the sources: its parameters' names and its body.
struct Definition {
  const SourceFile* file = nullptr;
  QStringList parameters;
  int bodyStart = 0, bodyEnd = 0;  // inside its braces
};

class Index {
 public:
  static const Index& Instance() {
    static QHash<QString, const Index*> kept;  // each root's sources, read once for the run
    const Index*& index = kept[CurrentRoot()];
    if (index == nullptr) index = new Index(CurrentRoot());
    return *index;
  }
  QList<SourceFile> files;
  QHash<QString, QString> headerOfClass;
  // The functions and the lambdas kept in a name that the sources define under a name, found
  // when first asked for.
  const QList<Definition>& definitionsOf(const QString& name) const;

 private:
  mutable QHash<QString, QList<Definition>> definitions_;
  explicit Index(const QString& rootPath) {
    const QDir root(rootPath);
    static const QRegularExpression kClass(QStringLiteral("\\b(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?:"));
    for (const QString& top : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      if (top == u"tests" || top == u"bench" || top.startsWith(u"build") ||
          !root.exists(top + QStringLiteral("/forms")))
        continue;
      QDirIterator it(root.filePath(top + QStringLiteral("/forms")), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                      QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString full = it.next();
        QFile file(full);
        if (!file.open(QIODevice::ReadOnly)) continue;
        SourceFile f;
        f.path = root.relativeFilePath(full);
        f.folder = f.path.section(u'/', 0, -2);
        MaskSource(QString::fromUtf8(file.readAll()), f.text, f.code);
        if (f.path.endsWith(QStringLiteral(".h")))
          for (auto m = kClass.globalMatch(f.code); m.hasNext();) headerOfClass.insert(m.next().captured(1), f.path);
        files << f;
      }
    }
  }
};

// The parameters' names of a parameter list ("QWidget* w, int row = 0": "w", "row").
QStringList ParameterNames(const QString& list) {
  QStringList names;
  int depth = 0, start = 0;
  const auto add = [&names, &list](int from, int to) {
    QString parameter = list.mid(from, to - from);
    int end = 0;
    for (int d = 0; end < parameter.size(); ++end) {  // a default value ends the name
      if (parameter[end] == u'(' || parameter[end] == u'<' || parameter[end] == u'{') ++d;
      if (parameter[end] == u')' || parameter[end] == u'>' || parameter[end] == u'}') --d;
      if (parameter[end] == u'=' && d == 0) break;
    }
    parameter = parameter.left(end).trimmed();
    int b = int(parameter.size());
    while (b > 0 && IsIdentifierChar(parameter[b - 1])) --b;
    names << parameter.mid(b);
  };
  for (int i = 0; i < list.size(); ++i) {
    const QChar c = list[i];
    if (c == u'(' || c == u'<' || c == u'{' || c == u'[') ++depth;
    if (c == u')' || c == u'>' || c == u'}' || c == u']') --depth;
    if (c == u',' && depth == 0) {
      add(start, i);
      start = i + 1;
    }
  }
  if (!list.trimmed().isEmpty()) add(start, int(list.size()));
  return names;
}

const QList<Definition>& Index::definitionsOf(const QString& name) const {
  if (const auto kept = definitions_.constFind(name); kept != definitions_.cend()) return *kept;
  QList<Definition>& found = definitions_[name];
  // "name(" of a function's definition, or "name = [...](" of a lambda kept in it.
  const QRegularExpression head(
      QStringLiteral("\\b%1\\s*(?:=\\s*\\[[^\\]]*\\]\\s*)?\\(").arg(QRegularExpression::escape(name)));
  static const QRegularExpression kAfterList(
      QStringLiteral("\\s*(?:(?:const|override|final|noexcept|mutable)\\s*)*(?:->\\s*[\\w:<>*&\\s]+?)?\\s*\\{"));
  for (const SourceFile& f : files) {
    for (auto it = head.globalMatch(f.code); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const int open = int(m.capturedEnd()) - 1;
      const int before = int(m.capturedStart()) - 1;
      if (before >= 0 &&
          (f.code[before] == u'.' || (f.code[before] == u'>' && before > 0 && f.code[before - 1] == u'-')))
        continue;  // a call of a member
      int close = open;
      for (int depth = 0; close < f.code.size(); ++close) {
        if (f.code[close] == u'(') ++depth;
        if (f.code[close] == u')' && --depth == 0) break;
      }
      const QRegularExpressionMatch after = kAfterList.match(f.code, close + 1, QRegularExpression::NormalMatch,
                                                             QRegularExpression::AnchorAtOffsetMatchOption);
      if (!after.hasMatch()) continue;
      Definition d;
      d.file = &f;
      d.parameters = ParameterNames(f.code.mid(open + 1, close - open - 1));
      d.bodyStart = int(after.capturedEnd());
      int depth = 1, end = d.bodyStart;
      for (; end < f.code.size() && depth > 0; ++end) {
        if (f.code[end] == u'{') ++depth;
        if (f.code[end] == u'}') --depth;
      }
      d.bodyEnd = end - 1;
      found << d;
    }
  }
  return found;
}

const SourceFile* FileOf(const QString& path) {
  for (const SourceFile& f : Index::Instance().files)
    if (f.path == path) return &f;
  return nullptr;
}

// The ways the source may write a text: as it stands, with its other characters as \u escapes;
// and, failing those, the start of a text made of several pieces.
QStringList Literals(const QString& text) {
  QString escaped = text;
  escaped.replace(QStringLiteral("\\"), QStringLiteral("\\\\"))
      .replace(QStringLiteral("\""), QStringLiteral("\\\""))
      .replace(QStringLiteral("\n"), QStringLiteral("\\n"))
      .replace(QStringLiteral("\t"), QStringLiteral("\\t"));
  QString lower, upper;
  for (const QChar c : escaped) {
    lower += c.unicode() < 128 ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    upper += c.unicode() < 128
                 ? QString(c)
                 : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper().replace(u'U', u'u');
  }
  QStringList literals{u'"' + escaped + u'"'};
  if (lower != escaped) literals << u'"' + lower + u'"' << u'"' + upper + u'"';
  return literals;
}

// The first piece of a text the source joins from several ("Decodificare ... per " + ...): a
// literal of a dozen characters or more that starts the text and is followed by a "+".
QList<int> FirstPieces(const QString& text, const QString& caption) {
  QList<int> found;
  QString escaped = Literals(caption).first();
  escaped = escaped.mid(1, escaped.size() - 2);
  if (escaped.size() <= 12) return found;
  const QString start = u'"' + escaped.left(12);
  for (int at = text.indexOf(start); at >= 0; at = text.indexOf(start, at + 1)) {
    int close = at + 1;
    while (close < text.size() && text[close] != u'"') close += text[close] == u'\\' ? 2 : 1;
    if (!escaped.startsWith(text.mid(at + 1, close - at - 1))) continue;
    int next = close + 1;
    while (next < text.size() && (text[next].isSpace() || text[next] == u')')) ++next;
    if (next < text.size() && text[next] == u'+') found << at;
  }
  return found;
}

// Whether a '{' opens a block (a function, a lambda, a statement's body) rather than a list.
bool OpensBlock(const QString& code, int brace) {
  int i = brace - 1;
  while (i >= 0 && code[i].isSpace()) --i;
  if (i < 0) return true;
  const QChar c = code[i];
  if (c == u')' || c == u';' || c == u'}' || c == u']' || c == u':') return true;
  if (IsIdentifierChar(c)) {
    int s = i;
    while (s > 0 && IsIdentifierChar(code[s - 1])) --s;
    const QString word = code.mid(s, i - s + 1);
    return word == u"else" || word == u"do" || word == u"try" || word == u"const" || word == u"override" ||
           word == u"mutable" || word == u"noexcept";
  }
  return false;
}

// The statement around a position: from after the ';' or block brace before it to its ';'.
void StatementAround(const QString& code, int at, int& start, int& end) {
  int depth = 0;
  start = 0;
  for (int i = at - 1; i >= 0; --i) {
    const QChar c = code[i];
    if (c == u')' || c == u']') {
      ++depth;
    } else if (c == u'(' || c == u'[') {
      if (depth > 0) --depth;
    } else if (c == u'}') {
      ++depth;
    } else if (c == u'{') {
      if (depth > 0) {
        --depth;
      } else if (OpensBlock(code, i)) {
        start = i + 1;
        break;
      }
    } else if (c == u';' && depth == 0) {
      start = i + 1;
      break;
    }
  }
  depth = 0;
  end = code.size();
  for (int i = start; i < code.size(); ++i) {
    const QChar c = code[i];
    if (c == u'(' || c == u'[' || c == u'{') ++depth;
    if ((c == u')' || c == u']' || c == u'}') && --depth < 0) {
      end = i;
      break;
    }
    if (c == u';' && depth == 0) {
      end = i + 1;
      break;
    }
  }
}

// The name a statement keeps its control in: the target of the nearest assignment before its
// caption that encloses it, or the object whose text or name it sets.
void KeptName(const QString& code, int literal, ControlMaking& m) {
  int closed = 0;
  for (int i = literal - 1; i > m.start; --i) {
    const QChar c = code[i];
    if (c == u')' || c == u']' || c == u'}') ++closed;
    if ((c == u'(' || c == u'[' || c == u'{') && closed > 0) --closed;
    if (c != u'=' || closed != 0) continue;
    const QChar before = code[i - 1];
    const QChar after = code[i + 1];
    if (after == u'=' || QStringLiteral("=!<>+-*/%&|^").contains(before)) continue;
    int e = i - 1;
    while (e > m.start && code[e].isSpace()) --e;
    int s = e;
    while (s > m.start && IsIdentifierChar(code[s - 1])) --s;
    m.variable = code.mid(s, e - s + 1);
    static const QRegularExpression kDeclaration(QStringLiteral("^(?:const\\s+)?[\\w:<>]+\\s*[*&]?\\s*$"));
    const QString prefix = code.mid(m.start, s - m.start).trimmed();
    m.local = !prefix.isEmpty() && kDeclaration.match(prefix).hasMatch() && prefix != u"else" && prefix != u"return";
    return;
  }
  // ("Edit->setText(...)", or a member of a record: "term.value->setObjectName(...)").
  static const QRegularExpression kSetter(QStringLiteral(
      "^\\s*(?:\\w+\\s*(?:\\[[^\\]]*\\])?\\s*(?:\\.|->)\\s*)*(\\w+)\\s*->\\s*set(?:Text|ObjectName|Title)\\s*\\("));
  const QRegularExpressionMatch set = kSetter.match(code.mid(m.start, m.end - m.start));
  if (set.hasMatch()) {
    m.variable = set.captured(1);
    return;
  }
  // Named by a tagging call that takes the control and a record starting with its name
  // ("tagControl(CheckBox_X, {"CheckBox_X", 204})").
  static const QRegularExpression kTagged(QStringLiteral("^\\s*\\w+\\s*\\(\\s*(\\w+)\\s*,\\s*\\{\\s*\""));
  const QRegularExpressionMatch tagged = kTagged.match(code.mid(m.start, m.end - m.start));
  if (tagged.hasMatch()) m.variable = tagged.captured(1);
}

bool IsIdentifierAt(const QString& code, int at, int length) {
  return (at == 0 || !IsIdentifierChar(code[at - 1])) &&
         (at + length >= code.size() || !IsIdentifierChar(code[at + length]));
}

// The end of the block that holds a position.
int BlockEnd(const QString& code, int at) {
  int depth = 0;
  for (int i = at; i < code.size(); ++i) {
    if (code[i] == u'{') ++depth;
    if (code[i] == u'}' && --depth < 0) return i;
  }
  return code.size();
}

// The position of the bracket that closes the one opened at `open` (its size when none does).
int Closing(const QString& code, int open) {
  int depth = 0;
  for (int i = open; i < code.size(); ++i) {
    const QChar c = code[i];
    if (c == u'(' || c == u'[' || c == u'{') ++depth;
    if ((c == u')' || c == u']' || c == u'}') && --depth == 0) return i;
  }
  return int(code.size());
}

// The innermost bracket still open at a position, from `from` on; -1 when a ';' outside any
// bracket comes first (the position is in a statement of its own).
int EnclosingBracket(const QString& code, int at, int from) {
  int depth = 0;
  for (int i = at - 1; i >= from; --i) {
    const QChar c = code[i];
    if (c == u')' || c == u']' || c == u'}') {
      ++depth;
    } else if (c == u'(' || c == u'[' || c == u'{') {
      if (depth == 0) return i;
      --depth;
    } else if (c == u';' && depth == 0) {
      return -1;
    }
  }
  return -1;
}

// The identifier that ends just before a position (spaces skipped), and where it starts.
QString WordBefore(const QString& code, int at, int* start = nullptr) {
  int e = at - 1;
  while (e >= 0 && code[e].isSpace()) --e;
  int b = e;
  while (b >= 0 && IsIdentifierChar(code[b])) --b;
  if (start != nullptr) *start = b + 1;
  return code.mid(b + 1, e - b);
}

// The first character before a position that is not a blank, and where it is.
int NonBlankBefore(const QString& code, int at) {
  int i = at - 1;
  while (i >= 0 && code[i].isSpace()) --i;
  return i;
}

// Before a brace list, the type that may name it ("std::initializer_list<QWidget*>{...}"): the
// position before that type, or the brace's own when none.
int BeforeListType(const QString& code, int brace) {
  int i = NonBlankBefore(code, brace);
  if (i < 0 || (code[i] != u'>' && !IsIdentifierChar(code[i]))) return brace;
  while (i >= 0) {
    if (code[i] == u'>') {
      int depth = 0;
      for (; i >= 0; --i) {
        if (code[i] == u'>') ++depth;
        if (code[i] == u'<' && --depth == 0) break;
      }
      --i;
    } else if (IsIdentifierChar(code[i])) {
      while (i >= 0 && IsIdentifierChar(code[i])) --i;
    } else if (code[i] == u':' && i > 0 && code[i - 1] == u':') {
      i -= 2;
    } else if (code[i].isSpace()) {
      --i;
    } else {
      break;
    }
  }
  return i + 1;
}

// Where the arguments of a call are: the argument a position is in, its index and its text.
struct Argument {
  int index = 0;
  QString text;  // trimmed
};
Argument ArgumentAt(const QString& code, int open, int at) {
  Argument a;
  int start = open + 1;
  int depth = 0;
  for (int i = open + 1; i < at; ++i) {
    const QChar c = code[i];
    if (c == u'(' || c == u'[' || c == u'{') ++depth;
    if (c == u')' || c == u']' || c == u'}') --depth;
    if (c == u',' && depth == 0) {
      ++a.index;
      start = i + 1;
    }
  }
  int end = at;
  for (depth = 0; end < code.size(); ++end) {
    const QChar c = code[end];
    if (c == u'(' || c == u'[' || c == u'{') ++depth;
    if ((c == u')' || c == u']' || c == u'}') && --depth < 0) break;
    if (c == u',' && depth == 0) break;
  }
  a.text = code.mid(start, end - start).trimmed();
  return a;
}

// The body of a loop whose header closes at `close`: a block's inside, or its one statement.
void LoopBody(const QString& code, int close, int& from, int& to) {
  from = close + 1;
  while (from < code.size() && code[from].isSpace()) ++from;
  if (from < code.size() && code[from] == u'{') {
    to = Closing(code, from);
    ++from;
    return;
  }
  int depth = 0;
  for (to = from; to < code.size(); ++to) {
    const QChar c = code[to];
    if (c == u'(' || c == u'[' || c == u'{') ++depth;
    if (c == u')' || c == u']' || c == u'}') --depth;
    if (c == u';' && depth == 0) break;
  }
}

// The loop variable of a range-for whose range ends before `colon` + 1 ("for (QWidget* w : "):
// its name, and the body the loop runs; false when the colon is no range-for's.
bool RangeForAt(const QString& code, int colon, QString& variable, int& bodyFrom, int& bodyTo) {
  if (colon <= 0 || code[colon] != u':' || code[colon - 1] == u':' ||
      (colon + 1 < code.size() && code[colon + 1] == u':'))
    return false;
  const int open = EnclosingBracket(code, colon, std::max(0, colon - 300));
  if (open < 0 || code[open] != u'(' || WordBefore(code, open) != u"for") return false;
  variable = WordBefore(code, colon);
  if (variable.isEmpty()) return false;  // a structured binding: not followed
  LoopBody(code, Closing(code, open), bodyFrom, bodyTo);
  return true;
}

constexpr int kFollowedCalls = 4;  // how deep calls and loops are followed

bool MayRead(const SourceFile& f, int at, int length, int scopeStart, bool input, int depth);

// Whether a name is read in a stretch of a file: its uses there, each judged by MayRead.
bool NameReadIn(const SourceFile& f, const QString& name, int from, int to, bool input, int depth) {
  const int length = int(name.size());
  for (int at = f.code.indexOf(name, from); at >= 0 && at < to; at = f.code.indexOf(name, at + length))
    if (IsIdentifierAt(f.code, at, length) && MayRead(f, at, length, from, input, depth)) return true;
  return false;
}

// The definitions a call in `caller` reaches: those of its own file, else those of its own
// folder's namespace (the top folder names it), else any the sources hold. Another folder's
// helper of the same name is not the one called.
QList<Definition> ReachedDefinitions(const SourceFile& caller, const QString& function) {
  const QList<Definition>& all = Index::Instance().definitionsOf(function);
  const auto within = [&all](auto sameScope) {
    QList<Definition> found;
    for (const Definition& d : all)
      if (sameScope(*d.file)) found << d;
    return found;
  };
  QList<Definition> found = within([&caller](const SourceFile& f) { return f.path == caller.path; });
  if (found.isEmpty())
    found = within(
        [space = caller.path.section(u'/', 0, 0)](const SourceFile& f) { return f.path.section(u'/', 0, 0) == space; });
  return found.isEmpty() ? all : found;
}

// Whether a function of the sources reads what it is given as its argument `index`: what its
// parameter does in its body. A function the sources do not define (Qt's) may read it.
bool CallReads(const SourceFile& caller, const QString& function, int index, bool input, int depth) {
  bool defined = false;
  for (const Definition& d : ReachedDefinitions(caller, function)) {
    if (index >= d.parameters.size() || d.parameters.at(index).isEmpty()) continue;
    defined = true;
    if (NameReadIn(*d.file, d.parameters.at(index), d.bodyStart, d.bodyEnd, input, depth + 1)) return true;
  }
  return !defined;
}

// Calls that place a widget in a layout or beside another: they keep it, and read nothing.
bool IsPlacing(const QString& function) {
  static const QSet<QString> kPlacing = {
      QStringLiteral("addWidget"),     QStringLiteral("insertWidget"),       QStringLiteral("addRow"),
      QStringLiteral("insertRow"),     QStringLiteral("setBuddy"),           QStringLiteral("setTabOrder"),
      QStringLiteral("setCellWidget"), QStringLiteral("setIndexWidget"),     QStringLiteral("setWidget"),
      QStringLiteral("addButton"),     QStringLiteral("addPermanentWidget"), QStringLiteral("setCornerWidget")};
  return kPlacing.contains(function);
}

// A name handed to a call as its argument: what the call does with it. Placing reads nothing;
// a connection reads only its sender; a function of the sources is followed into its body.
// `whole` are the texts the argument is when it is the thing handed over (not a part of an
// expression).
bool ArgumentRead(const SourceFile& f, int open, int at, const QStringList& whole, bool input, int depth) {
  const QString& code = f.code;
  const QString function = WordBefore(code, open);  // none for a template's call: Qt's, which may read
  if (IsPlacing(function)) return false;
  const Argument argument = ArgumentAt(code, open, at);
  if (!whole.contains(argument.text)) return true;         // a part of an expression
  if (function == u"connect") return argument.index == 0;  // a receiver is acted on, not read
  static const QSet<QString> kStatements = {QStringLiteral("if"), QStringLiteral("while"), QStringLiteral("switch"),
                                            QStringLiteral("return"), QStringLiteral("for")};
  if (function.isEmpty() || kStatements.contains(function) || depth >= kFollowedCalls) return true;
  return CallReads(f, function, argument.index, input, depth);
}

// A name in a brace list: the list followed to what it does (a range-for's loop, a call's
// argument, a variable it starts); a list it cannot follow may read it.
bool ListRead(const SourceFile& f, int brace, int at, int length, bool input, int depth) {
  const QString& code = f.code;
  const QString name = code.mid(at, length);
  const Argument element = ArgumentAt(code, brace, at);
  if (element.text != name && element.text != u'*' + name) return true;  // inside a record or an expression
  if (depth >= kFollowedCalls) return true;
  const int before = NonBlankBefore(code, BeforeListType(code, brace));
  if (before < 0) return true;
  QString variable;
  int from = 0, to = 0;
  if (RangeForAt(code, before, variable, from, to)) return NameReadIn(f, variable, from, to, input, depth + 1);
  if (code[before] == u'(' || code[before] == u',') {
    const int open = EnclosingBracket(code, brace, std::max(0, brace - 2000));
    if (open < 0 || code[open] != u'(') return true;
    const int typeStart = BeforeListType(code, brace);
    return ArgumentRead(f, open, brace, {code.mid(typeStart, Closing(code, brace) + 1 - typeStart).trimmed()}, input,
                        depth);
  }
  if (code[before] == u'=' && before > 0 && !QStringLiteral("=!<>").contains(code[before - 1])) {
    variable = WordBefore(code, before);
    if (variable.isEmpty()) return true;
    int statementStart = 0, statementEnd = 0;
    StatementAround(code, before, statementStart, statementEnd);
    return NameReadIn(f, variable, statementEnd, BlockEnd(code, statementEnd), input, depth + 1);
  }
  return true;
}

// What a use of the name does: true when it may read the control (anything the list below does not
// name counts as a read, so a control is called dead only when every use is plainly not one).
bool MayRead(const SourceFile& f, int at, int length, int scopeStart, bool input, int depth) {
  const QString& code = f.code;
  int b = at - 1;
  while (b >= scopeStart && code[b].isSpace()) --b;
  if (b > scopeStart && (code[b] == u'*' || code[b] == u'&')) {
    // A declaration ("QCheckBox* V", "*A, *V"), not "a && V" nor "&V".
    int t = b - 1;
    while (t > scopeStart && code[t].isSpace()) --t;
    if (IsIdentifierChar(code[t]) || code[t] == u'>' || code[t] == u',') return false;
  }
  int a = at + length;
  while (a < code.size() && code[a].isSpace()) ++a;
  // Assigned to ("V = ..."): kept, not read.
  if (a + 1 < code.size() && code[a] == u'=' && code[a + 1] != u'=') return false;
  const bool member = code.mid(a, 2) == u"->" || (a < code.size() && code[a] == u'.');
  if (member) {
    a += code[a] == u'.' ? 1 : 2;
    while (a < code.size() && code[a].isSpace()) ++a;
    int e = a;
    while (e < code.size() && IsIdentifierChar(code[e])) ++e;
    const QString method = code.mid(a, e - a);
    static const QSet<QString> kNotReading = {
        QStringLiteral("hide"),         QStringLiteral("show"),        QStringLiteral("raise"),
        QStringLiteral("lower"),        QStringLiteral("move"),        QStringLiteral("resize"),
        QStringLiteral("adjustSize"),   QStringLiteral("update"),      QStringLiteral("repaint"),
        QStringLiteral("blockSignals"), QStringLiteral("width"),       QStringLiteral("height"),
        QStringLiteral("sizeHint"),     QStringLiteral("geometry"),    QStringLiteral("pos"),
        QStringLiteral("rect"),         QStringLiteral("x"),           QStringLiteral("y"),
        QStringLiteral("font"),         QStringLiteral("fontMetrics"), QStringLiteral("text"),
        QStringLiteral("isVisible"),    QStringLiteral("isHidden"),    QStringLiteral("isVisibleTo"),
        QStringLiteral("isEnabled"),    QStringLiteral("palette"),     QStringLiteral("minimumSizeHint"),
        QStringLiteral("style"),        QStringLiteral("toolTip"),     QStringLiteral("objectName"),
        QStringLiteral("parentWidget"), QStringLiteral("mapToGlobal"), QStringLiteral("mapTo"),
        QStringLiteral("deleteLater")};
    // An input's text is its value; filling its list or taking the focus reads nothing.
    static const QSet<QString> kInputNotReading = {QStringLiteral("clear"),       QStringLiteral("addItem"),
                                                   QStringLiteral("addItems"),    QStringLiteral("insertItem"),
                                                   QStringLiteral("insertItems"), QStringLiteral("removeItem"),
                                                   QStringLiteral("selectAll"),   QStringLiteral("installEventFilter")};
    if (input)
      return !(method.startsWith(QStringLiteral("set")) || kInputNotReading.contains(method) ||
               (kNotReading.contains(method) && method != u"text"));
    return !(method.startsWith(QStringLiteral("set")) || kNotReading.contains(method));
  }
  // The range of a range-for ("for (QWidget* w : V)"): what the loop does with each.
  QString variable;
  int from = 0, to = 0;
  if (b >= 0 && depth < kFollowedCalls && RangeForAt(code, b, variable, from, to))
    return NameReadIn(f, variable, from, to, input, depth + 1);
  const int open = EnclosingBracket(code, at, std::max(scopeStart, at - 2000));
  if (open < 0) return true;
  if (code[open] == u'(') {
    const QString name = code.mid(at, length);
    return ArgumentRead(f, open, at, {name, u'*' + name, u'&' + name}, input, depth);
  }
  if (code[open] == u'{' &&
      (!OpensBlock(code, open) || RangeForAt(code, NonBlankBefore(code, open), variable, from, to)))
    return ListRead(f, open, at, length, input, depth);
  return true;
}

bool ReadBetween(const SourceFile& f, const ControlMaking& m, int from, int to) {
  const QString& code = f.code;
  const int length = int(m.variable.size());
  for (int at = code.indexOf(m.variable, from); at >= 0 && at < to; at = code.indexOf(m.variable, at + length)) {
    if (f.path == m.file && at >= m.start && at < m.end) continue;
    if (!IsIdentifierAt(code, at, length)) continue;
    if (MayRead(f, at, length, from, m.input, 0)) return true;
  }
  return false;
}

}  // namespace control_sources

using namespace control_sources;

ControlSourcesRoot::ControlSourcesRoot(const QString& root) : previous_(CurrentRoot()) { CurrentRoot() = root; }
ControlSourcesRoot::~ControlSourcesRoot() { CurrentRoot() = previous_; }

namespace control_sources {

QList<ControlMaking> FindControlMakingInSources(const QString& objectName, const QString& caption,
                                                const QStringList& headers) {
  QList<ControlMaking> found;
  const auto add = [&found](const SourceFile& f, int at) {
    ControlMaking m;
    m.file = f.path;
    StatementAround(f.code, at, m.start, m.end);
    KeptName(f.code, at, m);
    found << m;
  };
  QStringList literals;
  if (!objectName.isEmpty()) literals << Literals(objectName).first();
  if (!caption.isEmpty()) literals << Literals(caption);
  for (const QString& literal : literals) {
    for (const SourceFile& f : Index::Instance().files)
      for (int at = f.text.indexOf(literal); at >= 0; at = f.text.indexOf(literal, at + 1)) add(f, at);
    if (!found.isEmpty()) break;
  }
  if (found.isEmpty() && !caption.isEmpty())
    for (const SourceFile& f : Index::Instance().files)
      for (int at : FirstPieces(f.text, caption)) add(f, at);
  // "a/forms/b_form.h" stands for its folder and for the files whose names start "b_form".
  const auto narrowed = [&found,
                         &headers](const std::function<bool(const QString& file, const QString& header)>& near) {
    QList<ControlMaking> kept;
    for (const ControlMaking& m : found)
      if (std::any_of(headers.begin(), headers.end(), [&](const QString& h) { return near(m.file, h); })) kept << m;
    return kept;
  };
  const auto base = [](const QString& path) { return path.section(u'/', -1).section(u'.', 0, 0); };
  const auto folder = [](const QString& path) { return path.section(u'/', 0, -2); };
  QList<ControlMaking> preferred = narrowed([&](const QString& file, const QString& header) {
    return folder(file) == folder(header) && base(file).startsWith(base(header));
  });
  if (preferred.isEmpty())
    preferred = narrowed([&](const QString& file, const QString& header) { return folder(file) == folder(header); });
  return preferred.isEmpty() ? found : preferred;
}

}  // namespace control_sources

QList<ControlMaking> FindControlMaking(const QString& objectName, const QString& caption, const QStringList& headers) {
  // The same controls are looked for in every picture of a window and in many windows ("Chiudi",
  // "Help"), and each look reads every window source: the answers are kept for the run.
  static QHash<QString, QList<ControlMaking>> kept;
  const QString key = CurrentRoot() + u'\n' + objectName + u'\n' + caption + u'\n' + headers.join(u'\n');
  if (const auto it = kept.constFind(key); it != kept.cend()) return *it;
  return *kept.insert(key, control_sources::FindControlMakingInSources(objectName, caption, headers));
}

namespace control_sources {

// "a/forms/b_form.h" and the files of its folder whose names start "b_form".
QStringList FilesOfStem(const QString& path) {
  const QString folder = path.section(u'/', 0, -2);
  const QString stem = path.section(u'/', -1).section(u'.', 0, 0);
  QStringList files;
  for (const SourceFile& f : Index::Instance().files)
    if (f.folder == folder && f.path.section(u'/', -1).startsWith(stem)) files << f.path;
  return files;
}

// A local is read in the rest of its block; a member in the window's own files (or, for a
// window the sources do not declare, in the files of its making's name).
bool NameRead(const SourceFile& own, const ControlMaking& m, const QStringList& window) {
  if (m.local) return ReadBetween(own, m, m.end, BlockEnd(own.code, m.end));
  QStringList files = window.isEmpty() ? FilesOfStem(m.file) : window;
  if (!files.contains(m.file)) files << m.file;
  for (const QString& path : std::as_const(files))
    if (const SourceFile* f = FileOf(path); f != nullptr && ReadBetween(*f, m, 0, int(f->code.size()))) return true;
  return false;
}

// A button group the folder declares under the name.
bool IsButtonGroup(const QString& folder, const QString& name) {
  const QRegularExpression declared(
      QStringLiteral("QButtonGroup\\s*\\*[\\s\\w*,]*\\b%1\\b|\\b%1\\s*=\\s*new\\s+QButtonGroup")
          .arg(QRegularExpression::escape(name)));
  for (const SourceFile& f : Index::Instance().files)
    if (f.folder == folder && declared.match(f.code).hasMatch()) return true;
  return false;
}

}  // namespace control_sources

QStringList WindowFilesOf(const QStringList& classNames) {
  QStringList files;
  const auto add = [&files](const QString& path) {
    if (!files.contains(path)) files << path;
  };
  for (const QString& qualified : classNames) {
    const QString name = qualified.section(QStringLiteral("::"), -1);
    const QString header = Index::Instance().headerOfClass.value(name);
    if (header.isEmpty()) continue;
    for (const QString& path : FilesOfStem(header)) add(path);
    const QRegularExpression defines(QStringLiteral("\\b%1\\s*::").arg(QRegularExpression::escape(name)));
    const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(name)));
    // The window's own class (the first) is named by its callers too, which read what it kept.
    const QRegularExpression& wanted = qualified == classNames.first() ? named : defines;
    for (const SourceFile& f : Index::Instance().files)
      if (wanted.match(f.code).hasMatch()) add(f.path);
  }
  return files;
}

bool IsControlRead(const ControlMaking& m, const QStringList& window) {
  const SourceFile* own = FileOf(m.file);
  if (own == nullptr) return false;
  const QString statement = own->code.mid(m.start, m.end - m.start);
  if (!m.variable.isEmpty() && NameRead(*own, m, window)) return true;
  // An input's name in a statement that makes no widget: a look-up of the control, which uses it.
  static const QRegularExpression kMakes(QStringLiteral("\\bnew\\s+\\w|\\bsetObjectName\\s*\\("));
  if (m.input && m.variable.isEmpty() && !kMakes.match(statement).hasMatch()) return true;
  // Bound to a field ("&State::field") at its making, which the window reads back.
  static const QRegularExpression kFieldPointer(QStringLiteral("&\\s*[\\w:]+::\\w+"));
  if (kFieldPointer.match(statement).hasMatch()) return true;
  // Handed to a button group that the window reads (a choice among radio buttons).
  static const QRegularExpression kArgument(QStringLiteral("[(,{]\\s*([A-Za-z_]\\w*)\\s*(?=[,)}])"));
  for (auto it = kArgument.globalMatch(statement); it.hasNext();) {
    ControlMaking group = m;
    group.variable = it.next().captured(1);
    group.local = false;
    if (group.variable != m.variable && IsButtonGroup(own->folder, group.variable) && NameRead(*own, group, window))
      return true;
  }
  return false;
}

namespace control_sources {

// The inside of the class's body in a header ("class Name ... { ... };"); empty when not there.
void ClassBody(const QString& code, const QString& className, int& from, int& to) {
  from = to = 0;
  const QRegularExpression head(
      QStringLiteral("\\b(?:class|struct)\\s+%1\\b[^;{]*\\{").arg(QRegularExpression::escape(className)));
  const QRegularExpressionMatch m = head.match(code);
  if (!m.hasMatch()) return;
  from = int(m.capturedEnd());
  to = Closing(code, from - 1);
}

// Where the body of a function whose parameter list closes at `close` starts: after its
// qualifiers, its return type and a constructor's initialisers; -1 when no body follows.
int BodyStartAfter(const QString& code, int close) {
  static const QRegularExpression kQualifiers(
      QStringLiteral("\\s*(?:(?:const|override|final|noexcept|mutable)\\s*)*(?:->\\s*[\\w:<>*&\\s]+?)?\\s*"));
  const QRegularExpressionMatch q = kQualifiers.match(code, close + 1, QRegularExpression::NormalMatch,
                                                      QRegularExpression::AnchorAtOffsetMatchOption);
  int i = q.hasMatch() ? int(q.capturedEnd()) : close + 1;
  if (i < code.size() && code[i] == u'{') return i + 1;
  if (i + 1 >= code.size() || code[i] != u':' || code[i + 1] == u':') return -1;
  // A constructor's initialisers: "name(...)" or "name{...}", separated by commas.
  for (++i; i < code.size();) {
    while (i < code.size() && code[i].isSpace()) ++i;
    while (i < code.size() && (IsIdentifierChar(code[i]) || code[i] == u':' || code[i] == u'<' || code[i] == u'>')) ++i;
    if (i >= code.size() || (code[i] != u'(' && code[i] != u'{')) return -1;
    i = Closing(code, i) + 1;
    while (i < code.size() && code[i].isSpace()) ++i;
    if (i < code.size() && code[i] == u'{') return i + 1;
    if (i >= code.size() || code[i] != u',') return -1;
    ++i;
  }
  return -1;
}

// The bodies of the class's member functions defined in a file ("Name::f(...) {...}").
QList<std::pair<int, int>> MemberBodies(const QString& code, const QString& className) {
  QList<std::pair<int, int>> bodies;
  const QRegularExpression head(
      QStringLiteral("\\b%1\\s*::\\s*~?\\w+\\s*\\(").arg(QRegularExpression::escape(className)));
  for (auto it = head.globalMatch(code); it.hasNext();) {
    const int open = int(it.next().capturedEnd()) - 1;
    const int start = BodyStartAfter(code, Closing(code, open));
    if (start > 0) bodies.append({start, Closing(code, start - 1)});
  }
  return bodies;
}

// A call `call` made on the name: "Name->call" or, in a range-for over a brace list that holds
// the name, on the loop's variable.
bool CalledOn(const SourceFile& f, const QString& name, const QString& call) {
  const QString pattern = QStringLiteral("\\b%1\\s*->\\s*") + call;
  if (QRegularExpression(pattern.arg(QRegularExpression::escape(name))).match(f.code).hasMatch()) return true;
  const int length = int(name.size());
  for (int at = f.code.indexOf(name); at >= 0; at = f.code.indexOf(name, at + length)) {
    if (!IsIdentifierAt(f.code, at, length)) continue;
    const int brace = EnclosingBracket(f.code, at, std::max(0, at - 2000));
    if (brace < 0 || f.code[brace] != u'{') continue;
    QString variable;
    int from = 0, to = 0;
    if (!RangeForAt(f.code, NonBlankBefore(f.code, BeforeListType(f.code, brace)), variable, from, to)) continue;
    const QRegularExpression onVariable(pattern.arg(QRegularExpression::escape(variable)));
    if (onVariable.match(f.code.mid(from, to - from)).hasMatch()) return true;
  }
  return false;
}

}  // namespace control_sources

QList<ControlMaking> InputMembersOf(const QString& header, const QString& className) {
  QList<ControlMaking> members;
  const SourceFile* declaring = FileOf(header);
  if (declaring == nullptr) return members;
  int from = 0, to = 0;
  ClassBody(declaring->code, className, from, to);
  static const QRegularExpression kMembers(
      QStringLiteral("\\b(?:%1|TypedDateEdit)\\s*\\*([^;()]*);").arg(control_sources::kQtInputClasses));
  static const QRegularExpression kName(QStringLiteral("\\*?\\s*([A-Za-z_]\\w*)\\s*(?:=\\s*nullptr\\s*)?(?:,|$)"));
  for (auto d = kMembers.globalMatch(declaring->code.left(to), from); d.hasNext();) {
    const QRegularExpressionMatch declaration = d.next();
    for (auto n = kName.globalMatch(declaration.captured(1)); n.hasNext();) {
      ControlMaking m;
      m.file = header;
      m.variable = n.next().captured(1);
      m.start = int(declaration.capturedStart());
      m.end = int(declaration.capturedEnd());
      m.input = true;
      members << m;
    }
  }
  return members;
}

QList<ControlMaking> InputLocalsOf(const QString& header, const QString& className) {
  QList<ControlMaking> locals;
  static const QRegularExpression kLocal(
      QStringLiteral("\\b(?:auto|%1)\\s*\\*\\s*(\\w+)\\s*=\\s*new\\s+(?:core::)?(?:%1|TypedDateEdit)\\b")
          .arg(control_sources::kQtInputClasses));
  for (const QString& path : FilesOfStem(header)) {
    const SourceFile& f = *FileOf(path);
    for (const auto& [from, to] : MemberBodies(f.code, className)) {
      for (auto it = kLocal.globalMatch(f.code.left(to), from); it.hasNext();) {
        const QRegularExpressionMatch made = it.next();
        ControlMaking m;
        m.file = f.path;
        m.variable = made.captured(1);
        m.local = true;
        m.input = true;
        StatementAround(f.code, int(made.capturedStart(1)), m.start, m.end);
        locals << m;
      }
    }
  }
  return locals;
}

bool IsDisplayMember(const ControlMaking& member, const QStringList& window) {
  for (const QString& path : window.isEmpty() ? FilesOfStem(member.file) : window)
    if (const SourceFile* f = FileOf(path);
        f != nullptr && CalledOn(*f, member.variable, QStringLiteral("setReadOnly\\s*\\(\\s*true\\s*\\)")))
      return true;
  return false;
}

bool ReadsAButtonGroup(const QString& header, const QStringList& window) {
  const SourceFile* declaring = FileOf(header);
  if (declaring == nullptr) return false;
  static const QRegularExpression kGroups(QStringLiteral("QButtonGroup\\s*\\*([^;()]*);"));
  static const QRegularExpression kName(QStringLiteral("\\*?\\s*([A-Za-z_]\\w*)\\s*(?:=\\s*nullptr\\s*)?(?:,|$)"));
  for (auto g = kGroups.globalMatch(declaring->code); g.hasNext();) {
    for (auto n = kName.globalMatch(g.next().captured(1)); n.hasNext();) {
      ControlMaking group;
      group.file = header;
      group.variable = n.next().captured(1);
      if (NameRead(*declaring, group, window)) return true;
    }
  }
  return false;
}

QString HeaderOfClass(const QString& className) {
  return Index::Instance().headerOfClass.value(className.section(QStringLiteral("::"), -1));
}

}  // namespace testing_support
