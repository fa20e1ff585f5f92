#pragma once
// The pages of the document parameters form: numbers, tab captions, the tree of groups, the
// path shown after a search, the help pages, and the search over the captions of the pages.
#include <QString>
#include <QStringList>
#include <vector>

namespace entry {

class ParameterControlSet;

struct ParameterPage {
  int number = 0;
  QString tabCaption;  // "10-Inizializza" ...
  QString node;        // tree node ("" for the print page: the print caption)
  int parent = 0;      // page of the parent node, 0 at the top
};
const std::vector<ParameterPage>& ParameterPages();
const ParameterPage* FindParameterPage(int number);

// "Stampa / Contabilizza" for kinds 1, 2, 5, 6, else "Stampa".
QString PrintPageCaption(int kind);
QString PageNodeText(int page, int kind);
// "Inizializza -> Dati Mail" ...
QString PagePath(int page, int kind);

struct ParameterTreeNode {
  int page = 0;
  QString text;
  std::vector<ParameterTreeNode> children;
};
// The tree, top nodes and children in order; the e-invoice pages only for e-invoice kinds, the
// custom price lists only for sales kinds.
std::vector<ParameterTreeNode> ParameterTree(int kind, bool eInvoiceKind, bool salesKind);
inline constexpr int kFirstParameterPage = 13;  // "Dati Mail"

// The help page of the "Help" button for a kind and page.
QString ParameterHelpPage(int kind, int page);

// The search index: one line a caption, "caption  |page". Hidden controls only when asked.
QStringList BuildParameterSearchIndex(const ParameterControlSet& controls, bool eInvoiceKind, bool includeHidden);
struct SearchHit {
  QString caption;
  int page = 0;
};
// The lines whose upper-case form holds the trimmed, upper-case phrase; none for a blank one.
std::vector<SearchHit> SearchParameterIndex(const QStringList& index, const QString& text);
// The settings search file's lines: caption, "   |   ", the page path, "   |   2".
QStringList ParameterSearchFileLines(const QStringList& index, int kind);

}  // namespace entry
