#pragma once
// The layer rule over a source tree: every unit of a subsystem folder includes headers of its
// own folder and of lower layers only, reaches a higher or a peer subsystem only through that
// subsystem's services header (a file named "*_services.h"), and a logic unit never includes a
// window header (one under "forms/"). The engine layers (core, storage, documents) include no
// header of a higher folder at all, services headers included: they declare hooks that the
// higher subsystems install. docs/architecture.md explains the layers.
#include <QString>
#include <QStringList>

namespace testing_support {

struct LayerScan {
  int unitsScanned = 0;
  // Each wrong include as "file -> included header", paths relative to the scanned root,
  // with the reason in `reasons` at the same index.
  QStringList violations;
  QStringList reasons;
};

// The folders of the layer table, bottom to top.
QStringList LayerFolders();

// Reads every .h and .cpp of the top-level folders under root; a folder holding sources that
// has no place in the layer table is reported as "folder/ -> (no layer)".
LayerScan ScanLayers(const QString& root);

// What fails the rule: each violation the allow-list does not hold (with its reason), and each
// allow-list entry that is no longer a violation (so the list only shrinks).
QStringList LayerRuleFailures(const LayerScan& scan, const QStringList& allowed);

// The entries of an allow-list file: one "file -> included header" a line; "#" starts a
// comment line.
QStringList ReadAllowList(const QString& path);

// The units of each folder (relative to root; a subfolder such as "entry/forms" is a folder of
// its own) that include each other: A.h or A.cpp includes B.h, and B.h or B.cpp includes A.h. A
// unit is the .h and .cpp of one name. Each pair once, as "folder/a <-> folder/b", sorted.
QStringList MutualIncludes(const QString& root, const QStringList& folders);

// The pairs of top-level folders of the layer table that include each other's headers, a unit
// of each (logic or window) including one of the other's: "a <-> b" with a before b, sorted.
QStringList MutualFolderIncludes(const QString& root);

}  // namespace testing_support
