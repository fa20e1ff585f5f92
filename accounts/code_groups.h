#pragma once
// Trees of groups: the movement-code groups of a code file (roots "ENTRATE", "USCITE",
// "COMMENTI"; a code is made of the characters of the groups on its path) and the search groups
// of a master archive ("Gruppi per la Ricerca", numbers unique in the tree). Both are kept in a
// tab-indented outline, one "number|name" line per group.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/state.h"

namespace accounts {

struct CodeGroup {
  QString name;
  int number = 0;  // movement codes: 1..36 among siblings (0 to be assigned); searches: unique
  QList<CodeGroup> children;
};
using CodeGroupTree = QList<CodeGroup>;  // the roots
// A group's place: the index among the roots, then among each level's children.
using GroupPlace = QList<int>;

enum class GroupTreeKind { MovementCodes, Searches };

// The path chosen by the last ChooseCodeGroup is AccountsServices().ChosenGroupPath.
struct CodeGroupsState {
  bool GroupTreeRewroteCodes = false;  // the last ChooseCodeGroup saved the tree and rewrote the code file
};
CodeGroupsState& CodeGroups();

// The outline as lines and back.
CodeGroupTree ParseGroupTree(const QStringList& lines);
QStringList GroupTreeLines(const CodeGroupTree& tree);

// "GruppiCodMov" + the code file's base name + ".gmv" in the cash-book folder; "CatRc" + n + ".dat"
// in the documents folder.
QString MovementGroupTreeFileName();
QString DefaultMovementGroupTreeFileName();
QString SearchGroupTreeFileName(int setNumber);
// The tree of the kind: a missing movement-code tree falls back to the default one.
CodeGroupTree LoadGroupTree(GroupTreeKind kind, int setNumber);
bool GroupTreeFileExists(GroupTreeKind kind, int setNumber);
bool HasSearchGroups(int setNumber);
// The active account's code tree is in use: MovementCodesMode 1, or 2 with its tree file.
bool HasCodeTree();

// The character of a movement-code group number ("1234567890ABC...", "*" outside 1..36).
QChar GroupCharacter(int number);
CodeGroup* GroupAt(CodeGroupTree& tree, const GroupPlace& place);
const CodeGroup* GroupAt(const CodeGroupTree& tree, const GroupPlace& place);
// Movement codes: the characters of the group and its ancestors, group first ("Max quattro
// livelli di sottogruppi" beyond five, the path still given). Searches: "|7|3|".
QString GetGroupPath(const CodeGroupTree& tree, const GroupPlace& place, GroupTreeKind kind);
// The names of the group and its ancestors below the root, group first, joined by " - ".
QString GetGroupDescription(const CodeGroupTree& tree, const GroupPlace& place);
// Numbers the group's siblings (movement codes only): a number used twice is reassigned after a
// warning, a group without number takes its initial's place or the first free one.
void NumberSiblings(CodeGroupTree& tree, const GroupPlace& place);
void NumberAllGroups(CodeGroupTree& tree, bool reassign);
int LargestGroupNumber(const CodeGroupTree& tree);
// Adds a group after the one at place (or a subgroup under it); the place of the new group.
GroupPlace AddGroup(CodeGroupTree& tree, const GroupPlace& place, const QString& name, bool subgroup,
                    GroupTreeKind kind);
void RemoveGroup(CodeGroupTree& tree, const GroupPlace& place);

// Saves the tree (numbering what is still 0): an empty tree deletes its file. With exportCodes
// (movement codes) the active account's code file is rewritten from the leaves.
bool SaveGroupTree(CodeGroupTree& tree, GroupTreeKind kind, int setNumber, bool exportCodes);
QStringList CodesFromTree(const CodeGroupTree& tree);

// One opening of the tree window.
struct CodeGroupRequest {
  int setNumber = 0;
  bool associate = false;
  bool passThroughAllowed = false;
  GroupTreeKind kind = GroupTreeKind::MovementCodes;
  bool editOnly = false;
};
struct CodeGroupAnswer {
  enum class Outcome { Closed, PassThrough, Chosen } outcome = Outcome::Closed;
  GroupPlace selected;       // empty: no group selected
  bool editing = false;      // "Modifica Gruppi" ticked at the end: the tree is saved
  bool exportCodes = false;  // "Esporta nella tabella codici"
};
// The window shows and edits the tree in place; a test installs its own.
using CodeGroupWindow = std::function<CodeGroupAnswer(const CodeGroupRequest&, CodeGroupTree&)>;
void InstallCodeGroupWindow(CodeGroupWindow window);
// The chosen group's number (-1 none selected or pass-through), -3 when closed; leaves
// ChosenGroupPath and GroupTreeRewroteCodes.
int ChooseCodeGroup(const CodeGroupRequest& request);
// What the window shows for a request.
bool PassThroughShown(const CodeGroupRequest& request);
bool ExportBoxShown(const CodeGroupRequest& request);

}  // namespace accounts
