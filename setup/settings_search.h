#pragma once
// The settings search ("Ricerca Parametro"): the lines of the four settings search files, the
// lines holding the words asked for, and where a found setting lives in the menus. The window
// (TFormRicParam, setup/forms/settings_search_form.h) installs itself.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/state.h"

namespace setup {

struct SettingsSearchState {
  int LastSearchKind = 0;  // the location kind of the result shown last
};
SettingsSearchState& SettingsSearch();

// The lines of the existing search files of kinds 1, 2, 3, 4, in that order.
QStringList LoadSettingsSearchFiles();

struct SettingsSearchHit {
  QString caption;  // the text before the first "|"
  QString line;     // the whole line
};
// The lines holding q1 and, when filled, q2 (both trimmed and upper-cased), sorted.
std::vector<SettingsSearchHit> FilterSettingsSearch(const QStringList& lines, const QString& first,
                                                    const QString& second);

// The menu path of a location kind: 1 the system data, 2 the document parameters, 3 the archive
// parameters, 4 the retail parameters, "..." otherwise.
QString SettingsLocationText(int kind);
struct SettingsSearchResult {
  QStringList memo;  // the four lines shown under " Ubicazione del parametro ricercato "
  int kind = 0;
};
// A found line split into caption, page path and kind; LastSearchKind takes the kind.
SettingsSearchResult ShowSettingsSearchResult(const QString& line);

// The window; installed by TFormRicParam.
class SettingsSearchWindow {
 public:
  virtual ~SettingsSearchWindow() = default;
  virtual void run(const QStringList& lines) = 0;
};
void InstallSettingsSearchWindow(SettingsSearchWindow* window);  // not owned; nullptr for none
SettingsSearchWindow* InstalledSettingsSearchWindow();

}  // namespace setup
