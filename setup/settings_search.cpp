// The settings search's files, filter and result.
#include "setup/settings_search.h"

#include <QFileInfo>
#include <algorithm>

#include "core/field_lists.h"
#include "core/help_files.h"
#include "core/number_format_parse.h"
#include "core/text_file.h"
#include "core/text_utils.h"

namespace setup {

namespace settings_search {

// Loads the settings lines from four files, filters them by one or two search texts and tells
// where a chosen setting is found. A hit keeps its whole line, because ShowSettingsSearchResult
// later takes the caption, the path and the kind from it. The kind selects the menu location and
// is remembered in the shared search state.
SettingsSearchWindow*& InstalledWindow() {
  static SettingsSearchWindow* window = nullptr;  // the window, installed once for the run
  return window;
}

}  // namespace settings_search

SettingsSearchState& SettingsSearch() { return core::StateOf<SettingsSearchState>(); }

QStringList LoadSettingsSearchFiles() {
  QStringList all;
  for (int kind = 1; kind <= 4; ++kind) {
    const QString file = core::GetSettingsSearchFile(kind);
    QStringList lines;
    // A missing or unreadable file is skipped and the others still load.
    if (QFileInfo(file).isFile() && core::ReadTextLines(file, lines)) all.append(lines);
  }
  return all;
}

std::vector<SettingsSearchHit> FilterSettingsSearch(const QStringList& lines, const QString& first,
                                                    const QString& second) {
  std::vector<SettingsSearchHit> hits;
  const QString q1 = core::TrimUpper(first);
  const QString q2 = core::TrimUpper(second);
  // An empty first text gives no hits, even when the second is filled.
  if (q1.isEmpty()) return hits;
  for (const QString& line : lines) {
    const QString upper = line.toUpper();
    // Both texts may occur anywhere in the line and in either order, not just in the caption.
    if (upper.contains(q1) && (q2.isEmpty() || upper.contains(q2))) hits.push_back({core::FirstBarField(line), line});
  }
  // The order is that of the whole lines and is case-sensitive, so capitals come before small
  // letters.
  std::sort(hits.begin(), hits.end(),
            [](const SettingsSearchHit& a, const SettingsSearchHit& b) { return a.line < b.line; });
  return hits;
}

QString SettingsLocationText(int kind) {
  switch (kind) {
    case 1: return QStringLiteral("Utilità -> Dati Sistema");
    case 2: return QStringLiteral("Utilità -> Parametri -> Vendita/Acquisto -> DdT/...");
    case 3: return QStringLiteral("Utilità -> Parametri -> Archivio -> Clienti/...");
    case 4: return QStringLiteral("Utilità -> Parametri -> Vendita/Acquisto -> Vendita al Dettaglio/Carico Prodotti");
    default: return QStringLiteral("...");
  }
}

SettingsSearchResult ShowSettingsSearchResult(const QString& line) {
  QString rest = line;
  // Each call removes the field it returns from rest, so the order must stay caption, path, kind.
  // "Sconto|Righe|2" gives kind 2 and a location ending in "DdT/... -> Righe".
  const QString caption = core::TakeBarFieldTrimmed(rest);
  const QString path = core::TakeBarFieldTrimmed(rest);
  const int kind = core::TextToIntDef0(rest.trimmed());
  SettingsSearch().LastSearchKind = kind;
  return {{QStringLiteral("Il parametro \"") + caption + QLatin1Char('"'), QString(), QStringLiteral("si trova in: "),
           SettingsLocationText(kind) + QStringLiteral(" -> ") + path},
          kind};
}

void InstallSettingsSearchWindow(SettingsSearchWindow* window) { settings_search::InstalledWindow() = window; }

SettingsSearchWindow* InstalledSettingsSearchWindow() { return settings_search::InstalledWindow(); }

}  // namespace setup
