// Field activation: profiles, groups and the apply.
#include "storage/field_activation.h"

#include <QDir>

#include "core/folder_names.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/workstation.h"
#include "storage/archive_load.h"
#include "storage/archive_options.h"
#include "storage/archive_paths.h"
#include "storage/archive_schema.h"
#include "storage/field_access.h"
#include "storage/master_file_hooks.h"

namespace storage {

namespace field_activation {

// Decides which fields of an archive are switched on for data entry and for searching. The choice
// travels as a FieldTicks vector in which field n sits at index n - 1; it is filled from the
// current flags, a built-in profile or a saved file, and can be adjusted by number of prices.
// Profiles and groups are written in predefined numbers, which are turned into the archive's own
// fields on the way. The archive itself changes only when ApplyFieldActivation copies the ticks to
// the field flags, rebuilds what depends on them and saves.
constexpr int kMandatory = 3;
// Index i holds price i + 1; SetPriceTicks and TickedPrices rely on this order.
constexpr int kPriceFields[] = {6, 7, 8, 9, 10};  // Prezzo 1 .. Prezzo 5

// One row of a profile table: predefined fields on (1) or off (0) in Minima, Media, Tipica;
// 2 means "on while the cash book module is on", 3 "on while production is managed".
struct ProfileRow {
  std::vector<int> fields;
  int minimal, medium, typical;
};

// Built once and shared, while PartyRows makes a new table because its rows depend on the kind. Of
// the price fields only 6 is listed; SetPriceTicks sets 7 to 10.
const std::vector<ProfileRow>& ProductRows() {
  static const std::vector<ProfileRow> rows = {
      {{1, 2, 3, 6, 22, 28, 54}, 1, 1, 1},
      {{5, 12, 15, 36, 52}, 0, 1, 1},
      {{31, 16, 17, 18, 19}, 0, 2, 2},
      {{4, 14, 23, 24, 37}, 0, 0, 1},
      {{48}, 3, 3, 3},
  };
  return rows;
}

std::vector<ProfileRow> PartyRows(Tarchivio kind) {
  std::vector<ProfileRow> rows = {
      {{1, 2, 3, 4, 5, 6, 9, 10}, 1, 1, 1},
      {{20, 21}, 0, 1, 1},
      {{19}, 0, 2, 2},
      {{7, 8}, 0, 0, 1},
  };
  if (kind == AClienti7) {
    rows.push_back({{22, 23, 24}, 0, 2, 2});
    rows.push_back({{25, 26, 27}, 0, 0, 1});
  } else if (kind == AFornitori7) {
    rows.push_back({{38, 39, 40}, 0, 2, 2});
  }
  return rows;
}

bool IsMandatory(PArchivio a, int field) { return a->DatiCampi[field].MODIF == kMandatory; }

void Tick(PArchivio a, FieldTicks& ticks, int predefined, bool on) {
  const int field = GetPredefinedFieldNumber(a, predefined);
  // An unmapped number gives field 0 and is skipped, as index field - 1 would fall outside the
  // vector.
  if (IsFieldNumberValid(field, a->Arita)) ticks[std::size_t(field - 1)] = on;
}

}  // namespace field_activation

using namespace field_activation;

QString ActivationProfileExtension(PArchivio a) {
  switch (a->TipoArc7) {
    case AArticoli78: return QStringLiteral("paa");
    case AClienti7: return QStringLiteral("pac");
    case AFornitori7: return QStringLiteral("paf");
    // Other archives are told apart by number, so archive 12 keeps its profiles under "pa_12".
    default: return QStringLiteral("pa_") + QString::number(a->NUMARCH);
  }
}

QString ActivationHelpPage(PArchivio a) {
  switch (a->TipoArc7) {
    case AArticoli78: return QStringLiteral("archivi2\\attiva_campi_articoli.html");
    case AClienti7: return QStringLiteral("archivi2\\attiva_campi.html");
    case AFornitori7: return QStringLiteral("archivi2\\attiva_campi_forn.html");
    default: return QStringLiteral("archivi2\\attiva_campi_personale.html");
  }
}

// These texts are also the keys of saved profiles: after a field is renamed or stops being
// mandatory, its old line no longer matches.
QStringList FieldActivationItems(PArchivio a) {
  QStringList items;
  for (int n = 1; n <= a->Arita; ++n)
    items << a->DatiCampi[n].NomeCampo + (IsMandatory(a, n) ? QStringLiteral(" (obbligatorio)") : QString());
  return items;
}

FieldTicks TicksFromActivation(PArchivio a, ActivationSide side) {
  FieldTicks ticks(std::size_t(a->Arita));
  // Mandatory fields are forced on only when the entry flags are read; search flags are taken as
  // stored. A side other than Search shows the entry flags.
  for (int n = 1; n <= a->Arita; ++n)
    ticks[std::size_t(n - 1)] = side == ActivationSide::Search
                                    ? a->DatiCampi[n].CampoAttivoOk_0Ana1Ric_Att[1]
                                    : a->DatiCampi[n].CampoAttivoOk_0Ana1Ric_Att[0] || IsMandatory(a, n);
  return ticks;
}

FieldTicks ProfileTicks(PArchivio a, ActivationProfile profile, ActivationSwitches switches, int& prices) {
  FieldTicks ticks(std::size_t(a->Arita));
  for (int n = 1; n <= a->Arita; ++n)
    ticks[std::size_t(n - 1)] = IsMandatory(a, n) || profile == ActivationProfile::Complete;
  // The count stays 0 for the complete profile and for archives that are not of article type.
  prices = 0;
  if (profile == ActivationProfile::Complete) return ticks;
  const bool products = IsArticleTypeArchive(a);
  for (const ProfileRow& row : products ? ProductRows() : PartyRows(a->TipoArc7)) {
    const int rule = profile == ActivationProfile::Minimal  ? row.minimal
                     : profile == ActivationProfile::Medium ? row.medium
                                                            : row.typical;
    // The row starting with 31 has rule 2 in the typical profile, so its fields go off when the
    // cash book is off; rule 0 is off in every case.
    const bool on = rule == 1 || (rule == 2 && switches.cashBook) || (rule == 3 && switches.production);
    for (int p : row.fields) Tick(a, ticks, p, on);
  }
  if (products) {
    prices = profile == ActivationProfile::Minimal ? 1 : profile == ActivationProfile::Medium ? 3 : 5;
    SetPriceTicks(a, ticks, prices);
  }
  return ticks;
}

void SetPriceTicks(PArchivio a, FieldTicks& ticks, int prices) {
  // Starts at index 1, so price 1 keeps its tick. With prices = 3, i = 1 and 2 switch on
  // predefined fields 7 and 8, and i = 3 and 4 switch off 9 and 10.
  for (int i = 1; i < 5; ++i) Tick(a, ticks, kPriceFields[i], prices > i);
}

int TickedPrices(PArchivio a, const FieldTicks& ticks) {
  // Searching from the top gives the highest ticked price, not how many are ticked: with only
  // prices 1 and 4 on, the answer is 4.
  for (int i = 4; i >= 0; --i) {
    const int field = GetPredefinedFieldNumber(a, kPriceFields[i]);
    if (IsFieldNumberValid(field, a->Arita) && ticks[std::size_t(field - 1)]) return i + 1;
  }
  return 0;
}

std::vector<ActivationGroup> ActivationGroups(PArchivio a) {
  if (IsArticleTypeArchive(a))
    return {{QStringLiteral("Taglie/Colori"), {50, 51}},
            {QStringLiteral("Provvigione Agente"), {43, 44}},
            {QStringLiteral("Quantità Impegnata"), {47, 49}},
            {QStringLiteral("Dati Analisi Vendite"), {16, 17, 18, 19}}};
  std::vector<ActivationGroup> groups = {{QStringLiteral("Dati Fatturato"), {11, 12, 13, 14, 15, 16, 17}}};
  if (a->TipoArc7 == AClienti7) {
    groups.push_back({QStringLiteral("Dati Analisi Vendite"), {22, 23, 24}});
    groups.push_back({QStringLiteral("Destinazione merce"), {25, 26, 27}});
  } else if (a->TipoArc7 == AFornitori7) {
    groups.push_back({QStringLiteral("Dati Analisi Vendite"), {38, 39, 40}});
  }
  return groups;
}

std::vector<int> GroupFields(PArchivio a, const ActivationGroup& group) {
  std::vector<int> fields;
  for (int p : group.predefined) {
    const int field = GetPredefinedFieldNumber(a, p);
    // Unmapped numbers are dropped, so a group can come back shorter than its list, or empty.
    if (IsFieldNumberValid(field, a->Arita)) fields.push_back(field);
  }
  return fields;
}

QString ActivatedCountText(const FieldTicks& ticks) {
  const auto count = std::count(ticks.begin(), ticks.end(), true);
  if (count == 0) return QStringLiteral("Attenzione! Nessun campo attivato");
  if (count == 1) return QStringLiteral("Attivato un solo campo");
  return QStringLiteral("Attivati ") + core::FormatInteger(count) + QStringLiteral(" campi");
}

bool LoadActivationProfile(const QString& path, const QStringList& items, FieldTicks& ticks) {
  QStringList lines;
  if (!core::ReadTextLines(path, lines)) return false;
  // Lines go in pairs, the item text and then its S or N; a last line without a partner is
  // ignored.
  for (int i = 0; i + 1 < lines.size(); i += 2) {
    if (lines[i].trimmed().isEmpty()) continue;
    // The untrimmed text must match exactly. Fields the file does not name keep the tick they came
    // in with, and of items with equal texts only the first is reached.
    const qsizetype item = items.indexOf(lines[i]);
    if (item >= 0 && std::size_t(item) < ticks.size())
      ticks[std::size_t(item)] = lines[i + 1].startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
  }
  return true;
}

bool SaveActivationProfile(const QString& path, const QStringList& items, const FieldTicks& ticks) {
  QStringList lines;
  for (int i = 0; i < items.size() && std::size_t(i) < ticks.size(); ++i)
    lines << items[i] << (ticks[std::size_t(i)] ? QStringLiteral("S") : QStringLiteral("N"));
  return core::WriteTextLines(path, lines);
}

QStringList ActivationProfileNames(PArchivio a) {
  QStringList names;
  const QDir folder(ArchivesFolderPath());
  for (const QString& file :
       folder.entryList({QStringLiteral("*.") + ActivationProfileExtension(a)}, QDir::Files, QDir::Name))
    names << core::GetFileTitleCapitalized(file);
  return names;
}

bool ApplyFieldActivation(PArchivio a, const FieldTicks& ticks, ActivationSide side) {
  // In this mode only the Att flags change; the Def flags stay as they are and the choice goes to
  // the station's own storage.
  const bool perStation = core::WS().MultiUserMode && core::SystemData().PerUserMasterFields;
  // A side that is neither Search nor Entry sets both flags.
  const bool entry = side != ActivationSide::Search, search = side != ActivationSide::Entry;
  for (int n = 1; n <= a->Arita && std::size_t(n) <= ticks.size(); ++n) {
    INF_CAMPI& f = a->DatiCampi[n];
    const bool on = ticks[std::size_t(n - 1)];
    // A mandatory field stays on for entry even when its tick is off; for searching the tick alone
    // decides.
    if (entry) f.CampoAttivoOk_0Ana1Ric_Att[0] = on || IsMandatory(a, n);
    if (search) f.CampoAttivoOk_0Ana1Ric_Att[1] = on;
    if (perStation) continue;
    if (entry) f.CampoAttivoOk_0Ana1Ric_Def[0] = f.CampoAttivoOk_0Ana1Ric_Att[0];
    if (search) f.CampoAttivoOk_0Ana1Ric_Def[1] = f.CampoAttivoOk_0Ana1Ric_Att[1];
  }
  // Must be worked out before the next line overwrites the old side; the options are saved only
  // when it changed.
  const bool sideChanged = a->DAT.TpAttivaCampi != int(side);
  a->DAT.TpAttivaCampi = int(side);
  if (sideChanged && !SaveArchiveOptions(a)) return false;
  // Comes after the loop, when the flags hold their new values.
  BuildActiveFieldMaps(a);
  ForgetSearchColumnWidths();  // the search list's columns are the fields just activated
  bool saved = true;
  if (perStation)
    SaveStationFieldActivation(a);
  else
    saved = SaveArchiveDefinition(a, false, true);
  // What was saved is what the user chose; a user who may not see costs keeps them hidden.
  ApplyPostSchemaAdjustments(a);
  return saved;
}

}  // namespace storage
