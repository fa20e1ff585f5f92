#pragma once
// The parameters of a search (the three terms, the filters and a few options of the dialog) as
// a small text file of 37 lines, and its four uses: named configurations, the default
// configuration of an archive kind, the "Blocca" lock of a search slot and the history of the
// searches run since the archive was loaded.
#include <QString>
#include <QStringList>

namespace masters {

inline constexpr int kSearchParameterLines = 37;
inline constexpr int kLastHistoryBit = 1073741824;

// The 37 lines of the dialog's parameters as they stand.
QStringList SearchParameterLines();
// Writes them to the file (nothing for a blank name); false when the file could not be written.
bool SaveSearchParameters(const QString& fileName);
// Reads them into the dialog (nothing for a blank name or a file that cannot be read).
void LoadSearchParameters(const QString& fileName);

// Configurations: the extension of the archive kind ("~12" clients, "~13" suppliers, "~15"
// staff, "~14" any other), the default file "Default." + extension in the system folder.
QString SearchConfigurationExtension(int kind);
QString DefaultSearchConfigurationPath();
bool DefaultSearchConfigurationExists();
void StoreSearchConfiguration();  // "Memorizza gli attuali Parametri"
void LoadSearchConfiguration();   // "Carica i Parametri memorizzati"
void LoadDefaultSearchConfiguration();

// "Blocca": the parameters of a slot proposed again the next time the dialog opens.
QString LockedParametersPath(int slot);
void LoadLockedParameters(int slot);
void SaveLockedParameters(int slot);

// History: the file of a memorised search, the memorising, the showing and the steps.
QString HistoryParametersPath(int bit);
void RecordSearchInHistory();
void ShowHistorySearch(int bit);
void StepHistory(bool back);
// When an entry prepares the dialog: one step past the last search; "Precedente" enabled when
// some element belongs to a memorised search.
void PrepareHistoryForDialog();

// Locked parameters of a slot, loaded before and saved after the dialog.
void LoadLockedSearchParameters(int slot);
void SaveLockedSearchParameters(int slot);
// The result of the search memorised in the history.
void MemoriseSearchInHistory();

}  // namespace masters
