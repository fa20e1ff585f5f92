#pragma once
// The example companies and the activity sets the program ships, as the sets tests find and open
// them: where the program looks for its shipped data, laid out and switched to as "Esempi" does.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

#include "core/globals.h"
#include "core/shipped_files.h"
#include "setup/example_data.h"
#include "shell/company_switch.h"

namespace journeys {

// The shipped sets of `kind` ("examples" or "ArchDef") by folder ("Arch_08", "Auto").
inline QStringList ShippedSets(const QString& kind) {
  const QString folder = core::FindShippedFile(kind);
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

// Each VAT summary of a FatturaPA: its tax is its taxable amount at its rate (the exchange
// system's check), and a summary at 0 % names its nature.
inline void ExpectVatSummariesAddUp(const QString& xml) {
  static const QRegularExpression summary(
      QStringLiteral("<DatiRiepilogo>\\s*<AliquotaIVA>([0-9.]+)</AliquotaIVA>\\s*(<Natura>[^<]+</Natura>)?.*?"
                     "<ImponibileImporto>(-?[0-9.]+)</ImponibileImporto>\\s*<Imposta>(-?[0-9.]+)</Imposta>"),
      QRegularExpression::DotMatchesEverythingOption);
  int summaries = 0;
  for (auto it = summary.globalMatch(xml); it.hasNext(); ++summaries) {
    const QRegularExpressionMatch m = it.next();
    const double rate = m.captured(1).toDouble();
    EXPECT_NEAR(m.captured(4).toDouble(), m.captured(3).toDouble() * rate / 100, 0.01) << m.captured(0).toStdString();
    if (rate == 0) EXPECT_FALSE(m.captured(2).isEmpty()) << m.captured(0).toStdString();
  }
  EXPECT_GE(summaries, 1);
}

}  // namespace journeys
