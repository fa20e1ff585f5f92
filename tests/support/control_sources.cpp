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

 private:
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

// What a use of the name does: true when it may read the control (anything the list below does not
// name counts as a read, so a control is called dead only when every use is plainly not one).
bool MayRead(const QString& code, int at, int length, int scopeStart, bool input) {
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
  // Placed in a layout or beside another widget.
  int depth = 0;
  for (int i = at - 1; i >= scopeStart && i > at - 400; --i) {
    const QChar c = code[i];
    if (c == u')' || c == u']' || c == u'}') ++depth;
    if (c == u';') break;
    if (c != u'(' && c != u'[' && c != u'{') continue;
    if (depth > 0) {
      --depth;
      continue;
    }
    if (c != u'(') break;
    int e = i - 1;
    while (e >= 0 && code[e].isSpace()) --e;
    int s = e;
    while (s > 0 && IsIdentifierChar(code[s - 1])) --s;
    static const QSet<QString> kPlacing = {
        QStringLiteral("addWidget"),     QStringLiteral("insertWidget"),       QStringLiteral("addRow"),
        QStringLiteral("insertRow"),     QStringLiteral("setBuddy"),           QStringLiteral("setTabOrder"),
        QStringLiteral("setCellWidget"), QStringLiteral("setIndexWidget"),     QStringLiteral("setWidget"),
        QStringLiteral("addButton"),     QStringLiteral("addPermanentWidget"), QStringLiteral("setCornerWidget")};
    return !kPlacing.contains(code.mid(s, e - s + 1));
  }
  return true;
}

bool ReadBetween(const SourceFile& f, const ControlMaking& m, int from, int to) {
  const QString& code = f.code;
  const int length = int(m.variable.size());
  for (int at = code.indexOf(m.variable, from); at >= 0 && at < to; at = code.indexOf(m.variable, at + length)) {
    if (f.path == m.file && at >= m.start && at < m.end) continue;
    if (!IsIdentifierAt(code, at, length)) continue;
    if (MayRead(code, at, length, from, m.input)) return true;
  }
  return false;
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

}  // namespace control_sources

using namespace control_sources;

ControlSourcesRoot::ControlSourcesRoot(const QString& root) : previous_(CurrentRoot()) { CurrentRoot() = root; }
ControlSourcesRoot::~ControlSourcesRoot() { CurrentRoot() = previous_; }

QList<ControlMaking> FindControlMaking(const QString& objectName, const QString& caption, const QStringList& headers) {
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

namespace control_sources {

bool NameRead(const SourceFile& own, const ControlMaking& m) {
  if (m.local) return ReadBetween(own, m, m.end, BlockEnd(own.code, m.end));
  for (const SourceFile& f : Index::Instance().files)
    if (f.folder == own.folder && ReadBetween(f, m, 0, int(f.code.size()))) return true;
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

bool IsControlRead(const ControlMaking& m) {
  const SourceFile* own = FileOf(m.file);
  if (own == nullptr) return false;
  const QString statement = own->code.mid(m.start, m.end - m.start);
  if (!m.variable.isEmpty() && NameRead(*own, m)) return true;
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
    if (group.variable != m.variable && IsButtonGroup(own->folder, group.variable) && NameRead(*own, group))
      return true;
  }
  return false;
}

QList<ControlMaking> InputMembersOf(const QString& header) {
  QList<ControlMaking> members;
  const SourceFile* declaring = FileOf(header);
  if (declaring == nullptr) return members;
  static const QRegularExpression kMembers(
      QStringLiteral("\\b(?:%1|TypedDateEdit)\\s*\\*([^;()]*);").arg(control_sources::kQtInputClasses));
  static const QRegularExpression kName(QStringLiteral("\\*?\\s*([A-Za-z_]\\w*)\\s*(?:=\\s*nullptr\\s*)?(?:,|$)"));
  for (auto d = kMembers.globalMatch(declaring->code); d.hasNext();) {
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

QList<ControlMaking> InputLocalsOf(const QString& header) {
  QList<ControlMaking> locals;
  static const QRegularExpression kLocal(
      QStringLiteral("\\b(?:auto|%1)\\s*\\*\\s*(\\w+)\\s*=\\s*new\\s+(?:core::)?(?:%1|TypedDateEdit)\\b")
          .arg(control_sources::kQtInputClasses));
  const QString folder = header.section(u'/', 0, -2);
  const QString base = header.section(u'/', -1).section(u'.', 0, 0);
  for (const SourceFile& f : Index::Instance().files) {
    if (f.folder != folder || !f.path.section(u'/', -1).startsWith(base)) continue;
    for (auto it = kLocal.globalMatch(f.code); it.hasNext();) {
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
  return locals;
}

bool IsDisplayMember(const ControlMaking& member) {
  const SourceFile* declaring = FileOf(member.file);
  if (declaring == nullptr) return false;
  const QRegularExpression readOnly(QStringLiteral("\\b%1\\s*->\\s*setReadOnly\\s*\\(\\s*true\\s*\\)")
                                        .arg(QRegularExpression::escape(member.variable)));
  for (const SourceFile& f : Index::Instance().files)
    if (f.folder == declaring->folder && readOnly.match(f.code).hasMatch()) return true;
  return false;
}

bool ReadsAButtonGroup(const QString& header) {
  const SourceFile* declaring = FileOf(header);
  if (declaring == nullptr) return false;
  static const QRegularExpression kGroups(QStringLiteral("QButtonGroup\\s*\\*([^;()]*);"));
  static const QRegularExpression kName(QStringLiteral("\\*?\\s*([A-Za-z_]\\w*)\\s*(?:=\\s*nullptr\\s*)?(?:,|$)"));
  for (auto g = kGroups.globalMatch(declaring->code); g.hasNext();) {
    for (auto n = kName.globalMatch(g.next().captured(1)); n.hasNext();) {
      ControlMaking group;
      group.file = header;
      group.variable = n.next().captured(1);
      if (NameRead(*declaring, group)) return true;
    }
  }
  return false;
}

QString HeaderOfClass(const QString& className) {
  return Index::Instance().headerOfClass.value(className.section(QStringLiteral("::"), -1));
}

}  // namespace testing_support
