#pragma once
// The example companies and the activity sets the program ships, as the sets tests find and open
// them: where the program looks for its shipped data, laid out and switched to as "Esempi" does.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include "core/globals.h"
#include "masters/municipalities.h"
#include "setup/example_data.h"
#include "shell/company_switch.h"

namespace journeys {

// The shipped sets of `kind` ("examples" or "ArchDef") by folder ("Arch_08", "Auto").
inline QStringList ShippedSets(const QString& kind) {
  const QString folder = masters::FindShippedFile(kind);
  const QStringList masks = kind == QLatin1String("examples") ? QStringList{QStringLiteral("Arch_??")} : QStringList{};
  return folder.isEmpty() ? QStringList{}
                          : QDir(folder).entryList(masks, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The example set laid out in the data folder and switched to, its identity and settings with it.
inline void OpenExampleSet(core::MainWindowView& view, const QString& set) {
  const QString folder = u'.' + set;
  ASSERT_TRUE(setup::InstallExampleSet(folder)) << set.toStdString();
  core::SwitchDataFolder(view, folder, true, true);
  ASSERT_FALSE(core::G().ProgramClosing) << set.toStdString();
}

}  // namespace journeys
