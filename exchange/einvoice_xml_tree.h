#pragma once
// The tree of a received electronic invoice as the import window shows it on its "XML" page:
// a first node "Inizio_Xml", the root element under it, one node per element in document order,
// each node's text its name, "=" and its value, and its attributes in brackets. Every value the
// invoice reader takes is read back from this tree by element paths ("A,B#2,C").
#include <QHash>
#include <QString>
#include <vector>

#include "core/state.h"
#include "einvoice/xml_file_document.h"

namespace exchange {

struct XmlTreeNode {
  QString text;  // as the tree shows it
  QString name;  // XmlNodeName of the text
  int parent = -1;
  std::vector<int> children;
};

// The tree, held without any display; nodes are numbered in the order they were added.
class XmlTree {
 public:
  void clear();
  int addNode(int parent, const QString& text);  // parent -1 for a first-level node
  int count() const { return int(nodes_.size()); }
  // Grows at every clear: what was found in the tree before is no longer valid.
  quint64 generation() const { return generation_; }
  const XmlTreeNode& node(int index) const { return nodes_[std::size_t(index)]; }
  // The occurrence-th (from 1) child of parent (-1: the first level) named name, -1 when none.
  // Each node's children are indexed by name once, so reading the n-th of many is direct.
  int findChild(int parent, const QString& name, int occurrence) const;

 private:
  std::vector<XmlTreeNode> nodes_;
  quint64 generation_ = 0;
  std::vector<int> roots_;
  mutable QHash<int, QHash<QString, std::vector<int>>> byName_;
};

struct EInvoiceXmlTreeState {
  XmlTree Tree;         // JvTreeView1
  QString LoadedFile;   // the panel above the tree
  QString LoadProblem;  // why the last load failed, in the user's words
};
EInvoiceXmlTreeState& ImportXmlTree();

// The node name: the run of letters, digits and '_' at the start of the trimmed text.
QString XmlNodeName(const QString& text);
// The text after the first "=", empty when there is none. The XML reader has already turned
// the entities into characters, so nothing is decoded again ("&amp;lt;" stays "&lt;").
QString XmlNodeValue(const QString& text);
// "" for n below 2, else "#" + n.
QString OccurrenceSuffix(int n);

// Loads the invoice file into the tree (cleared first); true when the file could be read as
// XML. The file is read with no DTD, no entity expansion and no network access, and every
// value is made plain ASCII as the invoice texts are kept ("à" becomes "a'"). A file that
// declares a DOCTYPE is refused (LoadProblem says so): the exchange system accepts none, and
// the entities it defines would be left out of the values.
// A file larger than kMaxInvoiceBytes is refused before it is read ("troppo grande").
bool LoadXmlTree(const QString& fileName);
// The largest received invoice read: the largest XML file the exchange system delivers, as the
// viewer reads it (einvoice/xml_file_document.h).
inline constexpr qint64 kMaxInvoiceBytes = einvoice::kMostXmlFileBytes;
// Why a file larger than that is refused, in the user's words.
QString InvoiceTooLargeProblem();
// The same from bytes already in memory (fileName only names the file on the panel).
bool LoadXmlBytesIntoTree(const QByteArray& bytes, const QString& fileName);

// The value at the path, or def when the path is blank or any of its elements is missing;
// a blank node gives the value of its first child.
QString GetXmlPathValue(const QString& path, const QString& def);

}  // namespace exchange
