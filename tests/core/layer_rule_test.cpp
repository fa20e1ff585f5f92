// The layer rule holds over the project's sources, and a tree with wrong includes is reported.
#include "support/layer_rule.h"

#include <gtest/gtest.h>

#include <QDir>

#include "support/data_folder_test.h"

namespace {

using testing_support::LayerRuleFailures;
using testing_support::LayerScan;
using testing_support::MutualFolderIncludes;
using testing_support::MutualIncludes;
using testing_support::ReadAllowList;
using testing_support::ScanLayers;
using testing_support::TestDataPath;

QString ProjectRoot() { return QDir(TestDataPath(QStringLiteral("../.."))).canonicalPath(); }

// The known wrong includes that wait for their fix are listed in the allow-list.
TEST(LayerRuleTest, ProjectSourcesKeepTheLayerRule) {
  const LayerScan scan = ScanLayers(ProjectRoot());
  ASSERT_GT(scan.unitsScanned, 100) << "no sources found under " << ProjectRoot().toStdString();
  const QStringList allowed = ReadAllowList(TestDataPath(QStringLiteral("layers/allowed_includes.txt")));
  for (const QString& failure : LayerRuleFailures(scan, allowed)) ADD_FAILURE() << failure.toStdString();
}

// No two units of the editing folders include each other: the includes point one way, so a
// unit can be read and changed from the units below it. Only these folders yet: the others still
// hold pairs.
TEST(LayerRuleTest, EntryUnitsIncludeNoPair) {
  const QStringList pairs = MutualIncludes(ProjectRoot(), {QStringLiteral("entry"), QStringLiteral("entry/forms")});
  EXPECT_TRUE(pairs.isEmpty()) << pairs.join(QLatin1Char('\n')).toStdString();
}

// No new pair of subsystem folders includes each other: the folders stand in one direction, so
// each can be built and read from those below it. The pairs that remain are listed, and the
// list only shrinks.
TEST(LayerRuleTest, NoNewPairOfFoldersIncludesEachOther) {
  const QStringList pairs = MutualFolderIncludes(ProjectRoot());
  const QStringList allowed = ReadAllowList(TestDataPath(QStringLiteral("layers/mutual_folders_allowed.txt")));
  for (const QString& pair : pairs)
    if (!allowed.contains(pair)) ADD_FAILURE() << "folders that include each other: " << pair.toStdString();
  for (const QString& entry : allowed)
    if (!pairs.contains(entry))
      ADD_FAILURE() << "no longer a pair, remove it from mutual_folders_allowed.txt: " << entry.toStdString();
}

// Two units that include each other (here through a header and a .cpp) are reported once; a
// one-way include (core/unit.h -> core/other.h) is not.
TEST(LayerRuleTest, UnitsIncludingEachOtherAreReported) {
  const QString tree = TestDataPath(QStringLiteral("layers/tree"));
  EXPECT_EQ(MutualIncludes(tree, {QStringLiteral("core"), QStringLiteral("retail"), QStringLiteral("warehouse")}),
            QStringList{QStringLiteral("retail/receipt <-> retail/till")});
}

// A fixture tree of every kind of wrong include, beside includes the rule allows (own folder,
// lower layers, a file next to the unit, a commented-out include, the program). No folder
// includes a peer or a higher folder, not even its services header.
TEST(LayerRuleTest, WrongIncludesOfATreeAreReported) {
  struct Case {
    const char* violation;
    const char* reason;
  };
  const char* const higher = "a higher layer: reach it by a command's name or a hook of your own folder";
  const char* const peer = "a peer subsystem: reach it by a command's name or a hook of your own folder";
  const char* const engine = "an engine layer includes a higher folder: declare a hook in its own folder";
  const char* const window = "a logic unit includes a window header";
  const Case expected[] = {
      {"core/forms/window.cpp -> storage/forms/archive_window.h", engine},
      {"core/unit.cpp -> documents/document_store.h", engine},
      {"core/unit.cpp -> setup/setup_services.h", engine},
      {"core/unit.cpp -> support/data_folder_test.h", "a header outside the project's layers"},
      {"documents/totals.cpp -> entry/document_parameters.h", engine},
      {"documents/totals.cpp -> accounts/accounts_services.h", engine},
      {"einvoice/writer.cpp -> warehouse/stock.h", peer},
      {"einvoice/writer.cpp -> warehouse/warehouse_services.h", peer},
      {"newsub/ -> (no layer)", "a folder of sources that has no place in the layer table"},
      {"storage/engine.cpp -> storage/forms/archive_window.h", window},
      {"storage/engine.cpp -> masters/masters_services.h", engine},
      {"storage/engine.cpp -> masters/forms/masters_services.h", window},
      {"warehouse/stock.cpp -> retail/sale.h", higher},
  };
  const LayerScan scan = ScanLayers(TestDataPath(QStringLiteral("layers/tree")));
  ASSERT_EQ(scan.violations.size(), std::size(expected)) << scan.violations.join(QLatin1Char('\n')).toStdString();
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].violation);
    EXPECT_EQ(scan.violations[i], QLatin1String(expected[i].violation));
    EXPECT_EQ(scan.reasons[i], QLatin1String(expected[i].reason));
  }
}

// The allow-list passes the includes it names and no other; an entry that matches nothing
// fails, so a fixed include leaves the list.
TEST(LayerRuleTest, AllowListPassesOnlyItsEntries) {
  const LayerScan scan = ScanLayers(TestDataPath(QStringLiteral("layers/tree")));
  QStringList allowed = scan.violations;
  EXPECT_TRUE(LayerRuleFailures(scan, allowed).isEmpty());
  allowed.removeAll(QStringLiteral("warehouse/stock.cpp -> retail/sale.h"));
  allowed << QStringLiteral("retail/sale.cpp -> warehouse/stock.h");
  EXPECT_EQ(LayerRuleFailures(scan, allowed),
            (QStringList{QStringLiteral("warehouse/stock.cpp -> retail/sale.h: a higher layer: reach it by a "
                                        "command's name or a hook of your own folder"),
                         QStringLiteral("no longer a wrong include, remove it from the allow-list: "
                                        "retail/sale.cpp -> warehouse/stock.h")}));
}

}  // namespace
