#pragma once
// The page trees of the settings dialogs: a node's item (with its children) carrying its page
// number, and the item of a page.
#include <QTreeWidgetItem>

namespace core {

inline constexpr int kPageTreeRole = Qt::UserRole + 1;

// Node: any tree of { text, page, children }.
template <typename Node>
QTreeWidgetItem* NewPageTreeItem(const Node& node) {
  auto* item = new QTreeWidgetItem({node.text});
  item->setData(0, kPageTreeRole, node.page);
  for (const Node& child : node.children) item->addChild(NewPageTreeItem(child));
  return item;
}

inline QTreeWidgetItem* FindPageTreeItem(QTreeWidgetItem* item, int page) {
  if (item->data(0, kPageTreeRole).toInt() == page) return item;
  for (int i = 0; i < item->childCount(); ++i)
    if (QTreeWidgetItem* found = FindPageTreeItem(item->child(i), page)) return found;
  return nullptr;
}

}  // namespace core
