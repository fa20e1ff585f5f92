#pragma once
// Which fields of an archive are active in the entry form and in the search list
// (TFormArcAtt): the list's items and ticks, the four ready profiles, the groups of related
// fields, the number of sale prices, the profiles kept in files and the apply of OK.
#include <QString>
#include <QStringList>
#include <vector>

#include "storage/archive_types.h"

namespace storage {

enum class ActivationSide { Both = 0, Entry = 1, Search = 2 };
enum class ActivationProfile { Minimal = 0, Medium, Typical, Complete };

using FieldTicks = std::vector<bool>;  // [n - 1] = field n

// "paa", "pac", "paf" or "pa_" + the archive number; and the kind's help page.
QString ActivationProfileExtension(PArchivio archive);
QString ActivationHelpPage(PArchivio archive);

// One item per field: its name, " (obbligatorio)" after a mandatory one (edit mode 3).
QStringList FieldActivationItems(PArchivio archive);
// The ticks from the activation in force of the side; mandatory fields ticked on the entry side.
FieldTicks TicksFromActivation(PArchivio archive, ActivationSide side);

// The module switches a profile follows.
struct ActivationSwitches {
  bool cashBook = false;
  bool production = false;
};
// The ticks of a profile; for archives of product type, prices receives the number of sale
// prices it uses (1, 3 or 5; 0 for Complete).
FieldTicks ProfileTicks(PArchivio archive, ActivationProfile profile, ActivationSwitches switches, int& prices);
// Prezzo 2 to 5 ticked exactly when the number of prices is above 1 to 4.
void SetPriceTicks(PArchivio archive, FieldTicks& ticks, int prices);
// The highest ticked price field (1..5), 0 for none.
int TickedPrices(PArchivio archive, const FieldTicks& ticks);

// The groups of related fields of the archive's tab: caption and predefined fields.
struct ActivationGroup {
  QString caption;
  std::vector<int> predefined;
};
std::vector<ActivationGroup> ActivationGroups(PArchivio archive);
// The archive's fields of a group (those it has).
std::vector<int> GroupFields(PArchivio archive, const ActivationGroup& group);

// "Attenzione! Nessun campo attivato", "Attivato un solo campo", "Attivati n campi".
QString ActivatedCountText(const FieldTicks& ticks);

// Profiles on disk: pairs of lines, the item's text and "S" or "N". A file that cannot be read
// changes nothing and gives false; items not in the file keep their ticks.
bool LoadActivationProfile(const QString& path, const QStringList& items, FieldTicks& ticks);
bool SaveActivationProfile(const QString& path, const QStringList& items, const FieldTicks& ticks);
// The profile files of the kind in the archives folder, by their capitalized titles.
QStringList ActivationProfileNames(PArchivio archive);

// OK: the ticks into the activation in force of the side (mandatory fields always active in
// the entry form), into the schema's stored one unless each station keeps its own, the maps
// rebuilt and the schema (or the station's file) saved.
bool ApplyFieldActivation(PArchivio archive, const FieldTicks& ticks, ActivationSide side);

}  // namespace storage
