// The tree of a received electronic invoice, read with libxml2.
#include "exchange/einvoice_xml_tree.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QFileInfo>

#include "core/char_filters.h"
#include "core/einvoice_text.h"
#include "core/library_routines.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/text_utils.h"

namespace exchange {

namespace einvoice_xml_tree {

QString Clean(const xmlChar* text) {
  return core::TrimThenRemoveControls(core::ToPlainAsciiText(QString::fromUtf8(reinterpret_cast<const char*>(text))));
}

// The element's own text: its text and CDATA children joined.
QString ElementValue(const xmlNode* element) {
  QByteArray bytes;
  for (const xmlNode* c = element->children; c; c = c->next)
    if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
      bytes.append(reinterpret_cast<const char*>(c->content));
  return Clean(reinterpret_cast<const xmlChar*>(bytes.constData()));
}

QString NodeText(const xmlNode* element) {
  QString text = QString::fromUtf8(reinterpret_cast<const char*>(element->name));
  const QString value = ElementValue(element);
  if (!value.isEmpty()) text += QLatin1Char('=') + value;
  QString attributes;
  for (const xmlAttr* a = element->properties; a; a = a->next) {
    xmlChar* v = xmlNodeListGetString(element->doc, a->children, 1);
    attributes += QLatin1Char(' ') + QString::fromUtf8(reinterpret_cast<const char*>(a->name)) + QStringLiteral("=\"") +
                  (v ? Clean(v) : QString()) + QLatin1Char('"');
    xmlFree(v);
  }
  attributes = attributes.trimmed();
  if (!attributes.isEmpty()) text += QStringLiteral(" (") + attributes + QLatin1Char(')');
  return text;
}

// Adds the element and everything under it; an explicit stack, since a hostile file may nest
// deeper than the call stack allows.
void AddElements(XmlTree& tree, int parent, const xmlNode* root) {
  std::vector<std::pair<const xmlNode*, int>> stack{{root, parent}};
  while (!stack.empty()) {
    const auto [element, under] = stack.back();
    stack.pop_back();
    const int index = tree.addNode(under, NodeText(element));
    std::vector<const xmlNode*> kids;
    for (const xmlNode* c = element->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) kids.push_back(c);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.emplace_back(*it, index);
  }
}

struct DocGuard {
  xmlDocPtr doc;
  ~DocGuard() {
    if (doc) xmlFreeDoc(doc);
  }
};

struct ParserGuard {
  xmlParserCtxtPtr context;
  ~ParserGuard() {
    if (context) xmlFreeParserCtxt(context);
  }
};

// The parser's own words for why the bytes are no XML, with the place.
QString ParserProblem(xmlParserCtxtPtr context) {
  const xmlError* error = context ? xmlCtxtGetLastError(context) : nullptr;
  if (!error || !error->message) return QStringLiteral("il file non è un XML leggibile");
  return QStringLiteral("il file non è un XML leggibile (") + QString::fromUtf8(error->message).trimmed() +
         QStringLiteral(", riga ") + QString::number(error->line) + QLatin1Char(')');
}

// The encoding the XML declaration names, empty when the file declares none.
QByteArray DeclaredEncoding(const QByteArray& bytes) {
  const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  if (bytes.mid(start, 5) != "<?xml") return {};
  const qsizetype end = bytes.indexOf("?>", start);
  if (end < 0) return {};
  const QByteArray declaration = bytes.mid(start, end - start);
  const qsizetype at = declaration.indexOf("encoding");
  if (at < 0) return {};
  qsizetype open = at + 8;
  while (open < declaration.size() && (declaration[open] == ' ' || declaration[open] == '=')) ++open;
  if (open >= declaration.size() || (declaration[open] != '"' && declaration[open] != '\'')) return {};
  const qsizetype close = declaration.indexOf(declaration[open], open + 1);
  return close < 0 ? QByteArray() : declaration.mid(open + 1, close - open - 1).trimmed().toUpper();
}

// Length of the well-formed UTF-8 sequence at i (overlong forms, surrogates and code points past
// U+10FFFF refused); 0 when the bytes there are none.
qsizetype Utf8SequenceAt(const QByteArray& bytes, qsizetype i) {
  const auto at = [&bytes](qsizetype k) { return uchar(bytes.at(k)); };
  const uchar b = at(i);
  if (b < 0x80) return 1;
  qsizetype length = 0;
  uchar low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > bytes.size() || at(i + 1) < low || at(i + 1) > high) return 0;
  for (qsizetype k = 2; k < length; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  return length;
}

// Why a file that is to be UTF-8 (it declares it, or declares nothing) is not: the first byte
// that breaks the encoding, with its line and column. Empty when it is, or when the file declares
// another encoding (the parser then reads it by that). The cleaning retry would turn such a byte
// into something else and import a text the supplier did not write.
QString Utf8Problem(const QByteArray& bytes) {
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return {};  // UTF-16, told by its mark
  const QByteArray declared = DeclaredEncoding(bytes);
  if (!declared.isEmpty() && declared != "UTF-8" && declared != "UTF8") return {};
  for (qsizetype i = 0; i < bytes.size();) {
    const qsizetype length = Utf8SequenceAt(bytes, i);
    if (length > 0) {
      i += length;
      continue;
    }
    const qsizetype lineStart = bytes.lastIndexOf('\n', i) + 1;
    return QStringLiteral("il file non è in codifica UTF-8 (byte 0x%1 alla riga %2, colonna %3)")
        .arg(QString::number(uchar(bytes.at(i)), 16).toUpper().rightJustified(2, QLatin1Char('0')))
        .arg(bytes.left(i).count('\n') + 1)
        .arg(i - lineStart + 1);
  }
  return {};
}

// How a file was read: into the tree; refused for what it holds (no cleaning makes it an
// invoice); or not read as XML.
enum class XmlRead { Read, Refused, Unreadable };

// The bytes read as XML into the tree; otherwise the reason goes to problem.
XmlRead Parse(const QByteArray& bytes, XmlTree& tree, QString& problem) {
  if (bytes.isEmpty()) {
    problem = QStringLiteral("il file è vuoto");
    return XmlRead::Unreadable;
  }
  if (bytes.size() > kMaxInvoiceBytes) {
    problem = InvoiceTooLargeProblem();
    return XmlRead::Refused;
  }
  problem = Utf8Problem(bytes);
  if (!problem.isEmpty()) return XmlRead::Refused;
  // No DTD is loaded, no entity expanded, nothing fetched from the network; the parser's own
  // depth limit stands against hostile nesting.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
  ParserGuard parser{xmlNewParserCtxt()};
  if (!parser.context) {
    problem = QStringLiteral("memoria insufficiente per leggere il file");
    return XmlRead::Unreadable;
  }
  DocGuard guard{xmlCtxtReadMemory(parser.context, bytes.constData(), int(bytes.size()), nullptr, nullptr, options)};
  const xmlNode* root = guard.doc ? xmlDocGetRootElement(guard.doc) : nullptr;
  if (!root) {
    problem = ParserProblem(parser.context);
    return XmlRead::Unreadable;
  }
  // Entities defined inside the file would be left out of the values without a word, while the
  // schema check and the viewer read them otherwise: the exchange system accepts no DTD.
  if (xmlGetIntSubset(guard.doc) != nullptr) {
    problem = QStringLiteral(
        "il file contiene una dichiarazione DOCTYPE (DTD), che il Sistema di Interscambio non "
        "accetta in una fattura");
    return XmlRead::Refused;
  }
  tree.clear();
  const int start = tree.addNode(-1, QStringLiteral("Inizio_Xml"));
  AddElements(tree, start, root);
  return XmlRead::Read;
}

}  // namespace einvoice_xml_tree

void XmlTree::clear() {
  ++generation_;
  nodes_.clear();
  roots_.clear();
  byName_.clear();
}

int XmlTree::addNode(int parent, const QString& text) {
  XmlTreeNode n;
  n.text = text;
  n.name = XmlNodeName(text);
  n.parent = parent;
  const int index = int(nodes_.size());
  nodes_.push_back(std::move(n));
  if (parent < 0)
    roots_.push_back(index);
  else
    nodes_[std::size_t(parent)].children.push_back(index);
  if (!byName_.isEmpty()) byName_.remove(parent);
  return index;
}

int XmlTree::findChild(int parent, const QString& name, int occurrence) const {
  if (occurrence < 1) return -1;
  const std::vector<int>& children = parent < 0 ? roots_ : nodes_[std::size_t(parent)].children;
  // A few children are looked through; only a node with many (the lines, the blocks) gets an
  // index of its children by name.
  constexpr std::size_t kScanned = 32;
  if (children.size() <= kScanned) {
    int seen = 0;
    for (int c : children)
      if (nodes_[std::size_t(c)].name == name && ++seen == occurrence) return c;
    return -1;
  }
  auto it = byName_.find(parent);
  if (it == byName_.end()) {
    QHash<QString, std::vector<int>> index;
    for (int c : children) index[nodes_[std::size_t(c)].name].push_back(c);
    it = byName_.emplace(parent, std::move(index));
  }
  const auto found = it->constFind(name);
  if (found == it->cend() || occurrence > int(found->size())) return -1;
  return (*found)[std::size_t(occurrence - 1)];
}

EInvoiceXmlTreeState& ImportXmlTree() { return core::StateOf<EInvoiceXmlTreeState>(); }

QString XmlNodeName(const QString& text) {
  const QString t = core::TrimThenRemoveControls(text);
  qsizetype n = 0;
  while (n < t.size()) {
    const QChar c = t.at(n);
    const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
    if (!ok) break;
    ++n;
  }
  return t.left(n);
}

QString XmlNodeValue(const QString& text) {
  const qsizetype eq = text.indexOf(QLatin1Char('='));
  return eq < 0 ? QString() : text.mid(eq + 1);
}

QString OccurrenceSuffix(int n) { return n < 2 ? QString() : QStringLiteral("#") + QString::number(n); }

QString InvoiceTooLargeProblem() { return QStringLiteral("il file è troppo grande per essere una fattura"); }

bool LoadXmlBytesIntoTree(const QByteArray& bytes, const QString& fileName) {
  EInvoiceXmlTreeState& s = ImportXmlTree();
  s.Tree.clear();
  s.LoadedFile = fileName;
  s.LoadProblem.clear();
  return einvoice_xml_tree::Parse(bytes, s.Tree, s.LoadProblem) == einvoice_xml_tree::XmlRead::Read;
}

bool LoadXmlTree(const QString& fileName) {
  EInvoiceXmlTreeState& s = ImportXmlTree();
  s.Tree.clear();
  s.LoadedFile = fileName;
  s.LoadProblem.clear();
  if (core::IsBlank(fileName) || !QFileInfo::exists(fileName)) {
    s.LoadProblem = QStringLiteral("il file non esiste");
    return false;
  }
  // Refused before a byte of it is read: its size alone says it is no invoice.
  if (QFileInfo(fileName).size() > kMaxInvoiceBytes) {
    s.LoadProblem = InvoiceTooLargeProblem();
    return false;
  }
  QByteArray bytes;
  if (!core::ReadFileBytes(fileName, bytes)) {
    s.LoadProblem = QStringLiteral("il file non si può leggere");
    return false;
  }
  using einvoice_xml_tree::XmlRead;
  const XmlRead first = einvoice_xml_tree::Parse(bytes, s.Tree, s.LoadProblem);
  if (first != XmlRead::Unreadable) return first == XmlRead::Read;
  // A file libxml2 refuses as it is gets the cleaning of plain-text readers on a copy (stray
  // characters, damaged stylesheet line, CDATA) and one more try.
  const QString copy = fileName + QLatin1Char('5');
  XmlRead second = XmlRead::Unreadable;
  if (core::CopyWholeFile(fileName, copy)) {
    core::CleanEInvoiceXmlFile(copy);
    QString problem;
    if (core::ReadFileBytes(copy, bytes)) second = einvoice_xml_tree::Parse(bytes, s.Tree, problem);
    if (second != XmlRead::Unreadable) s.LoadProblem = problem;  // read, or refused for what it holds
    core::DeleteFileIfExists(copy);
  }
  return second == XmlRead::Read;
}

namespace einvoice_xml_tree {

// The node reached by the last path's components but its last: the reader asks for many values
// of one line or block in a row, and each then starts from there.
struct PathCache {
  const XmlTree* tree = nullptr;
  quint64 generation = 0;
  int count = -1;
  QString prefix;  // ends with ','
  int node = -1;
};
// Reset with the tree it points into: a fresh tree at the same address starts at the same generation.
PathCache& LastPrefix() { return core::StateOf<PathCache>(); }

}  // namespace einvoice_xml_tree

QString GetXmlPathValue(const QString& path, const QString& def) {
  if (core::IsBlank(path)) return def;
  const XmlTree& tree = ImportXmlTree().Tree;
  if (tree.count() == 0) return def;
  einvoice_xml_tree::PathCache& cache = einvoice_xml_tree::LastPrefix();
  if (cache.tree != &tree || cache.generation != tree.generation() || cache.count != tree.count())
    cache = {&tree, tree.generation(), tree.count(), QString(), -1};
  int at = 0;  // "Inizio_Xml"
  qsizetype from = 0;
  if (cache.node >= 0 && path.startsWith(cache.prefix)) {
    at = cache.node;
    from = cache.prefix.size();
  }
  while (from <= path.size()) {
    qsizetype comma = path.indexOf(QLatin1Char(','), from);
    if (comma < 0) comma = path.size();
    const QStringView component = QStringView(path).mid(from, comma - from);
    const qsizetype hash = component.indexOf(QLatin1Char('#'));
    int n = 1;
    if (hash >= 0) {
      bool ok = false;
      n = component.mid(hash + 1, 10).toInt(&ok);
      if (!ok || n < 1) n = 1;
    }
    at = tree.findChild(at, (hash < 0 ? component : component.left(hash)).toString(), n);
    if (at < 0) return def;
    if (comma < path.size()) {
      cache.prefix = path.left(comma + 1);
      cache.node = at;
    }
    from = comma + 1;
  }
  QString value = XmlNodeValue(tree.node(at).text);
  if (core::IsBlank(value) && !tree.node(at).children.empty())
    value = XmlNodeValue(tree.node(tree.node(at).children.front()).text);
  return value;
}

}  // namespace exchange
