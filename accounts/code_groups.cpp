// Trees of movement-code groups and of search groups.
#include "accounts/code_groups.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>

#include "accounts/accounts_state.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_windows.h"
#include "accounts/movement_codes.h"
#include "accounts/text_append.h"
#include "core/char_filters.h"
#include "core/field_lists.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"

namespace accounts {

namespace code_groups {

// Keeps trees of numbered groups as nested lists, reads and writes them as tab-indented outlines,
// and derives movement codes from them. A group is addressed by its place, a chain of indexes from
// the root down, which stops being valid when groups before it are added or removed. Movement-code
// numbers are unique among siblings and each stands for one character, while a new search group
// gets a number above all others in its tree. ChooseCodeGroup joins the parts: it loads a tree,
// lets the window edit it in place, records the chosen path and saves if editing was on.
constexpr char kGroupCharacters[] = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Must equal the count of characters above. Number n is the character at index n - 1: 1 is '1', 10
// is '0', 11 is 'A' and 36 is 'Z'. Reordering the characters would change the codes of trees
// already saved.
constexpr int kGroupNumbers = 36;

// The siblings list holding the group at place, and the group's index in it.
QList<CodeGroup>* SiblingsOf(CodeGroupTree& tree, const GroupPlace& place) {
  if (place.isEmpty()) return nullptr;
  if (place.size() == 1) return &tree;
  // Dropping the last index gives the parent's place. The last index itself is not checked here.
  CodeGroup* parent = GroupAt(tree, place.first(place.size() - 1));
  return parent != nullptr ? &parent->children : nullptr;
}

// Writes each group and then its whole subtree one tab deeper, the order ParseGroupTree needs to
// find the parent again.
void AppendLines(const QList<CodeGroup>& groups, int level, QStringList& lines) {
  for (const CodeGroup& g : groups) {
    lines << QString(level, QLatin1Char('\t')) + QString::number(g.number) + QLatin1Char('|') + g.name;
    AppendLines(g.children, level + 1, lines);
  }
}

int Largest(const QList<CodeGroup>& groups) {
  int largest = 0;
  for (const CodeGroup& g : groups) largest = std::max({largest, g.number, Largest(g.children)});
  return largest;
}

// Works in two passes. The first lets groups keep the numbers they have, the second gives one to
// each group at 0, so a new group can never take a number that a later sibling already holds. from
// is the index of the group served first.
void NumberLevel(QList<CodeGroup>& siblings, qsizetype from) {
  std::array<bool, kGroupNumbers + 1> used{};
  for (CodeGroup& g : siblings) {
    // A number outside 1 to 36 is neither claimed nor changed, as the second pass looks only at 0.
    if (g.number < 1 || g.number > kGroupNumbers) continue;
    if (used[std::size_t(g.number)]) {
      core::ShowTranslatedWarningWithDetail(QStringLiteral("Attenzione! Viene cambiato il sottogruppo di "), g.name);
      // The first group in list order keeps the number; the later one goes back to 0 and gets
      // another below.
      g.number = 0;
    } else {
      used[std::size_t(g.number)] = true;
    }
  }
  const QString characters = QLatin1String(kGroupCharacters);
  // The group and the ones after it first, then those before it.
  for (qsizetype step = 0; step < siblings.size(); ++step) {
    // The index wraps round: with 4 siblings and from 2 the order is 2, 3, 0, 1.
    CodeGroup& g = siblings[(from + step) % siblings.size()];
    if (g.number != 0) continue;
    int wanted = 0;
    for (const QChar c : g.name.toUpper())
      if (c.isLetterOrNumber()) {
        // Only the first letter or digit counts: "- Banca" asks for B, number 12. An accented
        // initial such as È is not in the table, so indexOf gives -1, wanted becomes 0 and the
        // first free number is used.
        wanted = int(characters.indexOf(c)) + 1;
        break;
      }
    if (wanted <= 0 || used[std::size_t(wanted)]) {
      wanted = 0;
      for (int n = 1; n <= kGroupNumbers && wanted == 0; ++n)
        if (!used[std::size_t(n)]) wanted = n;
    }
    // All 36 numbers are taken. The group stays at 0, which GroupCharacter shows as '*'.
    if (wanted == 0) {
      core::ShowTranslatedError(QStringLiteral("Troppe voci in questo sottogruppo"));
      continue;
    }
    g.number = wanted;
    used[std::size_t(wanted)] = true;
  }
}

void NumberTree(QList<CodeGroup>& groups, bool onlyWithZeros) {
  const bool anyZero = std::any_of(groups.begin(), groups.end(), [](const CodeGroup& g) { return g.number == 0; });
  // With onlyWithZeros a level where every group has a number is skipped, so duplicates there are
  // not looked for. The levels below are visited in either case.
  if (!onlyWithZeros || anyZero) NumberLevel(groups, 0);
  for (CodeGroup& g : groups) NumberTree(g.children, onlyWithZeros);
}

void ClearNumbers(QList<CodeGroup>& groups) {
  for (CodeGroup& g : groups) {
    g.number = 0;
    ClearNumbers(g.children);
  }
}

void CollectLeafCodes(const QList<CodeGroup>& groups, const QString& pathBelow, QStringList& lines) {
  for (const CodeGroup& g : groups) {
    // The path grows at the front, so the leaf's character comes first: root 1, child 11 and leaf
    // 12 give "BA1", the same order as GetGroupPath.
    const QString path = GroupCharacter(g.number) + pathBelow;
    if (g.children.isEmpty()) {
      // Only leaves become codes, each as two lines, code and then name. A group with children
      // appears just as a character in the codes below it.
      lines << core::TrimThenRemoveControls(GroupPathToMovementCode(path)) << core::TrimThenRemoveControls(g.name);
    } else {
      CollectLeafCodes(g.children, path, lines);
    }
  }
}

}  // namespace code_groups

using namespace code_groups;

CodeGroupsState& CodeGroups() { return core::StateOf<CodeGroupsState>(); }

CodeGroupTree ParseGroupTree(const QStringList& lines) {
  CodeGroupTree tree;
  // levels[k] is the list that takes the next group found at depth k; it reaches one level below
  // the last group read.
  QList<QList<CodeGroup>*> levels{&tree};
  for (const QString& raw : lines) {
    if (raw.trimmed().isEmpty()) continue;
    int level = 0;
    while (level < raw.size() && raw.at(level) == QLatin1Char('\t')) ++level;
    QString text = raw.mid(level);
    CodeGroup g;
    // A line without a bar is all name, and its number stays 0 until the tree is numbered.
    if (text.contains(QLatin1Char('|'))) {
      g.number = core::TakeBarFieldInt(text);
    }
    g.name = text;
    // A line indented too far becomes a child of the group before it: four tabs right after a root
    // count as one.
    level = std::min(level, int(levels.size()) - 1);
    // The deeper lists are dropped before the append, because growing this list can move its
    // groups and leave pointers to their children dangling.
    levels.resize(level + 1);
    QList<CodeGroup>* siblings = levels[level];
    siblings->append(g);
    levels.append(&siblings->last().children);
  }
  return tree;
}

QStringList GroupTreeLines(const CodeGroupTree& tree) {
  QStringList lines;
  AppendLines(tree, 0, lines);
  return lines;
}

QString MovementGroupTreeFileName() {
  return core::WorkingFolders().CashBookFolder.file(QStringLiteral("GruppiCodMov") +
                                                    QFileInfo(GetMovementCodeFileName()).completeBaseName() +
                                                    QStringLiteral(".gmv"));
}

QString DefaultMovementGroupTreeFileName() {
  return core::WorkingFolders().CashBookFolder.file(QStringLiteral("GruppiCodMovDefault.gmv"));
}

QString SearchGroupTreeFileName(int setNumber) {
  return core::WorkingFolders().DocumentsFolder.file(QStringLiteral("CatRc") + QString::number(setNumber) +
                                                     QStringLiteral(".dat"));
}

CodeGroupTree LoadGroupTree(GroupTreeKind kind, int setNumber) {
  QString path = kind == GroupTreeKind::Searches ? SearchGroupTreeFileName(setNumber) : MovementGroupTreeFileName();
  // Only movement codes have a default tree. Saving goes to the code file's own name, so the
  // default is a starting point and is not overwritten by SaveGroupTree.
  if (kind == GroupTreeKind::MovementCodes && !QFile::exists(path)) path = DefaultMovementGroupTreeFileName();
  QStringList lines;
  // A missing file and an unreadable one both give an empty tree.
  if (ReadStoreLines(path, lines) != StoreRead::Read) return {};
  return ParseGroupTree(lines);
}

// The default tree does not count here, so in mode 2 HasCodeTree can be false while LoadGroupTree
// still returns groups.
bool GroupTreeFileExists(GroupTreeKind kind, int setNumber) {
  return QFile::exists(kind == GroupTreeKind::Searches ? SearchGroupTreeFileName(setNumber)
                                                       : MovementGroupTreeFileName());
}

bool HasSearchGroups(int setNumber) { return GroupTreeFileExists(GroupTreeKind::Searches, setNumber); }

bool HasCodeTree() {
  const int mode = core::SystemData().MovementCodesMode;
  return mode == 1 || (mode == 2 && GroupTreeFileExists(GroupTreeKind::MovementCodes, 0));
}

QChar GroupCharacter(int number) {
  return number >= 1 && number <= kGroupNumbers ? QLatin1Char(kGroupCharacters[number - 1]) : QLatin1Char('*');
}

// Null for an empty place or for an index outside its level. The pointer leads into the tree
// itself, so adding or removing groups can invalidate it.
CodeGroup* GroupAt(CodeGroupTree& tree, const GroupPlace& place) {
  QList<CodeGroup>* level = &tree;
  CodeGroup* g = nullptr;
  for (const int i : place) {
    if (i < 0 || i >= level->size()) return nullptr;
    g = &(*level)[i];
    level = &g->children;
  }
  return g;
}

const CodeGroup* GroupAt(const CodeGroupTree& tree, const GroupPlace& place) {
  return GroupAt(const_cast<CodeGroupTree&>(tree), place);
}

QString GetGroupPath(const CodeGroupTree& tree, const GroupPlace& place, GroupTreeKind kind) {
  QString path = kind == GroupTreeKind::Searches ? QStringLiteral("|") : QString();
  // Goes from the full place up to the root, which puts the group itself first and its root last.
  for (qsizetype depth = place.size(); depth > 0; --depth) {
    const CodeGroup* g = GroupAt(tree, place.first(depth));
    if (g == nullptr) return {};
    if (kind == GroupTreeKind::Searches)
      path += QString::number(g->number) + QLatin1Char('|');
    else
      path += GroupCharacter(g->number);
  }
  // One character per level, so five are a root with four levels of subgroups and the sixth brings
  // the message.
  if (kind == GroupTreeKind::MovementCodes && path.size() > 5)
    core::ShowTranslatedError(QStringLiteral("Max quattro livelli di sottogruppi"));
  return path;
}

QString GetGroupDescription(const CodeGroupTree& tree, const GroupPlace& place) {
  QStringList names;
  // Stops before depth 1, so the root's name is left out and a root on its own gives an empty
  // text.
  for (qsizetype depth = place.size(); depth > 1; --depth) {
    const CodeGroup* g = GroupAt(tree, place.first(depth));
    if (g != nullptr) names << g->name;
  }
  return names.join(QStringLiteral(" - "));
}

void NumberSiblings(CodeGroupTree& tree, const GroupPlace& place) {
  QList<CodeGroup>* siblings = SiblingsOf(tree, place);
  // Starting from this group gives it the first claim on its initial among the siblings still
  // without a number.
  if (siblings != nullptr) NumberLevel(*siblings, place.last());
}

// With reassign every number is cleared and given out again from the first sibling on, which can
// change existing codes. Without it only levels holding a 0 are numbered.
void NumberAllGroups(CodeGroupTree& tree, bool reassign) {
  if (reassign) ClearNumbers(tree);
  NumberTree(tree, !reassign);
}

int LargestGroupNumber(const CodeGroupTree& tree) { return Largest(tree); }

GroupPlace AddGroup(CodeGroupTree& tree, const GroupPlace& place, const QString& name, bool subgroup,
                    GroupTreeKind kind) {
  CodeGroup g;
  g.name = name.trimmed().isEmpty() ? QStringLiteral("  ...  ") : name.trimmed();
  // The maximum is taken over the whole tree, so if 7 is the largest at any depth the new search
  // group is 8.
  g.number = kind == GroupTreeKind::Searches ? LargestGroupNumber(tree) + 1 : 0;
  GroupPlace added;
  if (place.isEmpty()) {
    tree.append(g);
    added = {int(tree.size()) - 1};
  } else if (subgroup) {
    CodeGroup* parent = GroupAt(tree, place);
    if (parent == nullptr) return {};
    parent->children.append(g);
    added = place;
    added.append(int(parent->children.size()) - 1);
  } else {
    QList<CodeGroup>* siblings = SiblingsOf(tree, place);
    if (siblings == nullptr) return {};
    // The new group goes right after the one at place: {0, 2} gives {0, 3}, and later siblings
    // move up by one.
    siblings->insert(place.last() + 1, g);
    added = place;
    added.last() += 1;
  }
  // Numbered only once it is in the list, as the choice depends on the numbers its siblings hold.
  if (kind == GroupTreeKind::MovementCodes) NumberSiblings(tree, added);
  return added;
}

// The group goes with all its subgroups. A place whose parent does not exist, or an index past the
// end, changes nothing.
void RemoveGroup(CodeGroupTree& tree, const GroupPlace& place) {
  QList<CodeGroup>* siblings = SiblingsOf(tree, place);
  if (siblings != nullptr && place.last() < siblings->size()) siblings->removeAt(place.last());
}

QStringList CodesFromTree(const CodeGroupTree& tree) {
  QStringList lines;
  CollectLeafCodes(tree, QString(), lines);
  return lines;
}

bool SaveGroupTree(CodeGroupTree& tree, GroupTreeKind kind, int setNumber, bool exportCodes) {
  const bool codes = kind == GroupTreeKind::MovementCodes;
  // Numbers come first because both the codes and the outline are built from them; this is why the
  // tree is not const.
  if (codes) NumberTree(tree, true);
  // In mode 1 the code file follows the tree at every save; otherwise it is rewritten only on
  // request.
  if (codes && (core::SystemData().MovementCodesMode == 1 || exportCodes)) {
    if (core::WriteTextLines(GetMovementCodeFileName(), CodesFromTree(tree))) {
      CodeGroups().GroupTreeRewroteCodes = true;
    } else {
      // A failure here is reported but does not stop the save; the returned value speaks of the
      // tree file alone.
      core::ShowTranslatedError(QStringLiteral("Nel salvataggio codici movimento"));
    }
  }
  const QString path = codes ? MovementGroupTreeFileName() : SearchGroupTreeFileName(setNumber);
  if (tree.isEmpty()) {
    if (!QFile::exists(path) || QFile::remove(path)) return true;
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile cancellare il file "), path);
    return false;
  }
  return RewriteTextFileChecked(path, GroupTreeLines(tree));
}

void InstallCodeGroupWindow(CodeGroupWindow window) { InstalledCashBookWindows().codeGroups = std::move(window); }

bool PassThroughShown(const CodeGroupRequest& r) {
  return r.passThroughAllowed && (r.kind == GroupTreeKind::Searches || core::SystemData().MovementCodesMode == 2);
}

// Not offered in mode 1, where SaveGroupTree rewrites the codes anyway.
bool ExportBoxShown(const CodeGroupRequest& r) {
  return r.kind == GroupTreeKind::MovementCodes && core::SystemData().MovementCodesMode == 2;
}

int ChooseCodeGroup(const CodeGroupRequest& request) {
  CodeGroupsState& s = CodeGroups();
  // Cleared before the window opens, so a closed window or a pass-through leaves no path from an
  // earlier choice.
  AccountsServices().ChosenGroupPath.clear();
  s.GroupTreeRewroteCodes = false;
  CodeGroupTree tree = LoadGroupTree(request.kind, request.setNumber);
  // With no window installed the default answer is Closed, and the result is -3.
  const CodeGroupAnswer answer =
      InstalledCashBookWindows().codeGroups ? InstalledCashBookWindows().codeGroups(request, tree) : CodeGroupAnswer{};
  int result = -3;
  if (answer.outcome == CodeGroupAnswer::Outcome::PassThrough) {
    result = -1;
  } else if (answer.outcome == CodeGroupAnswer::Outcome::Chosen) {
    const CodeGroup* g = GroupAt(tree, answer.selected);
    // Chosen with nothing selected finds no group and gives -1, the same as a pass-through.
    result = g != nullptr ? g->number : -1;
    if (g != nullptr) AccountsServices().ChosenGroupPath = GetGroupPath(tree, answer.selected, request.kind);
  }
  // Depends on editing alone: the changes are saved even when the window was just closed, and a
  // failed save does not alter the result.
  if (answer.editing) SaveGroupTree(tree, request.kind, request.setNumber, answer.exportCodes);
  return result;
}

}  // namespace accounts
