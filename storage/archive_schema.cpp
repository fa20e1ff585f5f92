// The schema file of an archive, the workstation's field activation, the default field
// names file, the active-field maps and the value-table flags.
#include "storage/archive_schema.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <memory>

#include "core/file_lookup.h"
#include "core/globals.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/parameter_file.h"
#include "core/settings_file.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/wait_window.h"
#include "core/workstation.h"
#include "storage/archive_load.h"
#include "storage/archive_paths.h"
#include "storage/field_access.h"
#include "storage/predefined_fields.h"
#include "storage/record_layout.h"
#include "storage/value_lines.h"

namespace storage {

namespace archive_schema_detail {

// Reads and writes an archive's schema as a plain sequence of values, where the order of the
// values is the format. Loading fills the default activation flags and copies them to the active
// ones, which the workstation's own file may then override. BuildActiveFieldMaps turns the active
// flags into maps between field numbers and shown positions. Field tables are used from index 1,
// and the schema reader and writer both clamp the field count to kMaxFields.
constexpr int kSchemaAttempts = 4;
constexpr int kOlderEncodingShift = 15000;

bool IsMainArchiveName(const QString& name) {
  const QString n = core::TrimUpper(name);
  return n == QLatin1String("CLIENTI") || n == QLatin1String("FORNITOR") || n == QLatin1String("ARTICOLI");
}

// All three conditions must hold; otherwise loading leaves the active flags as they are and saving
// writes nothing.
bool StationActivationInUse() {
  return core::WS().MultiUserMode && core::SystemData().PerUserMasterFields && !core::G().ProgramClosing;
}

// A copy of the schema before it is replaced: extension "Sk" + 0, 1 or 2. The older copy of
// that name is replaced only by a whole one (a full disk leaves it as it was).
void BackupSchema(const QString& path) {
  if (!QFile::exists(path)) return;
  // Cutting three characters keeps the dot, so "X.A1K" becomes "X.Sk0", "X.Sk1" or "X.Sk2". The
  // number is drawn at random, so the copy replaced is not necessarily the oldest.
  const QString backup =
      path.left(path.size() - 3) + QStringLiteral("Sk") + QString::number(QRandomGenerator::global()->bounded(3));
  core::CopyFileOverwriting(path, backup);
}

}  // namespace archive_schema_detail

using namespace archive_schema_detail;

bool LoadArchiveSchema(const QString& name, int& fieldCount, int& recordClass, int& archiveNumber, TINF_CAMPI& fields) {
  const QString path = ArchiveFilePath(name, QStringLiteral(".A1K"));
  bool read = false;
  // Stops at the first success. The reader returns false only when the file does not open, so
  // damaged numbers do not cause another attempt.
  for (int attempt = 0; attempt < kSchemaAttempts && !read; ++attempt)
    read = ReadArchiveSchemaFile(path, fieldCount, recordClass, archiveNumber, fields);
  if (!read) {
    // Other archives fail without a message; the caller learns it from the result alone.
    if (!core::G().ProgramClosing && IsMainArchiveName(name))
      core::ShowTranslatedErrorParts(QStringLiteral("L' archivio "), name, QStringLiteral(" non e' su disco"));
    return false;
  }
  // Must come after the read, which sets the active flags to the defaults and would wipe the
  // workstation's values.
  LoadStationFieldActivation(name, fieldCount, fields);
  return true;
}

bool ReadArchiveSchemaFile(const QString& path, int& fieldCount, int& recordClass, int& archiveNumber,
                           TINF_CAMPI& fields) {
  ValueLinesReader in;
  if (!in.open(path, QStringLiteral("LOAD_A1K"))) return false;
  // Done only once the file is open, so a failed open leaves the caller's fields and counts
  // untouched.
  ClearFieldDescriptions(fields);
  // The first value is not used; SaveArchiveSchema writes 0 there.
  in.skip();
  // Clamping keeps the loops below inside the field table. The file order is count, archive
  // number, class, unlike the order of the parameters.
  fieldCount = qBound(0, in.integer(), kMaxFields);
  archiveNumber = in.integer();
  recordClass = in.integer();
  const int n = fieldCount;
  for (int i = 1; i <= n; ++i) {
    INF_CAMPI& f = fields[i];
    f.NomeCampo = in.text();
    if (core::IsBlank(f.NomeCampo)) f.NomeCampo = QStringLiteral("#");
    f.InizioCampo = in.integer();
    f.LunghCampo = in.integer();
  }
  // These two values are read only if something follows the names and positions.
  if (!in.atEnd()) {
    for (int i = 1; i <= n; ++i) {
      fields[i].NUMOK = in.integer();
      fields[i].ARRNM = in.integer();
    }
  }
  for (int i = 1; i <= n; ++i) {
    INF_CAMPI& f = fields[i];
    f.LHELP = in.text();
    f.LFORM = in.text();
    f.NFINF = in.text();
    f.NFTAB = in.text();
    // A blank table name is replaced by a default one derived from the field name, so NAME must
    // already be read and its blank case settled.
    if (core::IsBlank(f.NFTAB)) f.NFTAB = DefaultTableName(4, f.NomeCampo, QString(), false);
    f.MODIF = in.integer();
  }
  for (int i = 1; i <= n; ++i) fields[i].CampoAttivoOk_0Ana1Ric_Def[0] = in.boolean();
  for (int i = 1; i <= n; ++i) fields[i].EsisteTabOk = in.boolean();
  for (int i = 1; i <= n; ++i) {
    fields[i].TpInfo = in.integer();
    fields[i].Colore = in.integer();
    fields[i].NumPgVis = in.integer();
  }
  bool anyInSearch = false;
  for (int i = 1; i <= n; ++i) {
    fields[i].CampoAttivoOk_0Ana1Ric_Def[1] = in.boolean();
    anyInSearch = anyInSearch || fields[i].CampoAttivoOk_0Ana1Ric_Def[1];
  }
  // If no field has the second flag set, every field takes over its first flag: first flags 1, 0,
  // 1 give second flags 1, 0, 1.
  if (!anyInSearch)
    for (int i = 1; i <= n; ++i) fields[i].CampoAttivoOk_0Ana1Ric_Def[1] = fields[i].CampoAttivoOk_0Ana1Ric_Def[0];
  in.reportBadNumbers(QFileInfo(path).fileName());
  // Covers the whole table, slot 0 and the slots above the count included, so no active flag from
  // an earlier load survives.
  for (int i = 0; i <= kMaxFields; ++i) fields[i].CampoAttivoOk_0Ana1Ric_Att = fields[i].CampoAttivoOk_0Ana1Ric_Def;
  return true;
}

int ReadSchemaRecordClass(const QString& path) {
  ValueLinesReader in;
  if (!in.open(path, QStringLiteral("LOAD_A1K"))) return -1;
  in.skip();
  const int fieldCount = in.integer();
  in.integer();
  const int recordClass = in.integer();
  // Unlike the full reader, this one does not clamp the count: 0 or anything above kMaxFields
  // rejects the file, as does a damaged number in the values read.
  if (in.badNumbers() || fieldCount < 1 || fieldCount > kMaxFields || FindRecordClass(recordClass) == nullptr)
    return -1;
  return recordClass;
}

bool SaveArchiveSchema(const QString& name, int fieldCount, int recordClass, int archiveNumber,
                       const TINF_CAMPI& fields) {
  const QString path = ArchiveFilePath(name, QStringLiteral(".A1K"));
  // Copied before the save, while the file still holds the previous schema.
  BackupSchema(path);
  ValueLinesWriter out;
  const int n = qBound(0, fieldCount, kMaxFields);
  // From here on the values must follow the order of ReadArchiveSchemaFile exactly; one value
  // added or moved on one side shifts everything after it.
  out.number(0);
  out.number(n);
  out.number(archiveNumber);
  out.number(recordClass);
  for (int i = 1; i <= n; ++i) {
    out.text(fields[i].NomeCampo);
    out.number(fields[i].InizioCampo);
    out.number(fields[i].LunghCampo);
  }
  for (int i = 1; i <= n; ++i) {
    out.number(fields[i].NUMOK);
    out.number(fields[i].ARRNM);
  }
  for (int i = 1; i <= n; ++i) {
    out.text(fields[i].LHELP);
    out.text(fields[i].LFORM);
    out.text(fields[i].NFINF);
    out.text(fields[i].NFTAB);
    out.number(fields[i].MODIF);
  }
  // The default flags go to the shared file, not the active ones, which may reflect this
  // workstation's own choice.
  for (int i = 1; i <= n; ++i) out.boolean(fields[i].CampoAttivoOk_0Ana1Ric_Def[0]);
  for (int i = 1; i <= n; ++i) out.boolean(fields[i].EsisteTabOk);
  for (int i = 1; i <= n; ++i) {
    out.number(fields[i].TpInfo);
    out.number(fields[i].Colore);
    out.number(fields[i].NumPgVis);
  }
  for (int i = 1; i <= n; ++i) out.boolean(fields[i].CampoAttivoOk_0Ana1Ric_Def[1]);
  return out.save(path, QStringLiteral("SAVE_A1K"));
}

bool SaveArchiveDefinition(PArchivio a, bool reload, bool showWait) {
  if (showWait) core::ShowWaitMessage(QStringLiteral("Salvo i dati"));
  // Runs before the copy is taken, so the archive in memory and the saved schema carry the same
  // table flags.
  RefreshTableFlags(a->DatiCampi);
  // A user denied the purchase costs sees them hidden, not stored off for everyone.
  auto fields = std::make_unique<TINF_CAMPI>(a->DatiCampi);
  KeepStoredCostFieldActivation(a, *fields);
  bool ok = SaveArchiveSchema(a->NOME_ARCH7, a->Arita, a->TP_ARC, a->NUMARCH, *fields);
  // LoadArchive stands first in the expression so that it runs even after a failed save; the
  // result is true only if both succeed.
  if (reload) ok = LoadArchive(a, a->NOME_ARCH7, false, false) && ok;
  if (showWait) core::HideWaitMessage();
  return ok;
}

void LoadStationFieldActivation(const QString& name, int fieldCount, TINF_CAMPI& fields) {
  if (!StationActivationInUse()) return;
  ValueLinesReader in;
  if (!in.open(StationArchiveFilePath(name, QStringLiteral("_c.Dat")), QStringLiteral("LoadNomeCampiDef->") + name))
    return;
  // The file holds neither names nor a count: its first two values belong to field 1, the next two
  // to field 2. They fit only as long as the schema keeps its field order.
  for (int i = 1; i <= qMin(fieldCount, kMaxFields); ++i) {
    fields[i].CampoAttivoOk_0Ana1Ric_Att[0] = in.boolean();
    fields[i].CampoAttivoOk_0Ana1Ric_Att[1] = in.boolean();
  }
  in.reportBadNumbers(name + QStringLiteral("_c.Dat"));
}

void SaveStationFieldActivation(PArchivio a) {
  if (!StationActivationInUse()) return;
  ValueLinesWriter out;
  for (int i = 1; i <= a->Arita; ++i) {
    out.boolean(a->DatiCampi[i].CampoAttivoOk_0Ana1Ric_Att[0]);
    out.boolean(a->DatiCampi[i].CampoAttivoOk_0Ana1Ric_Att[1]);
  }
  out.save(StationArchiveFilePath(a->NOME_ARCH7, QStringLiteral("_c.Dat")), QStringLiteral("SaveCorrispLoc"));
}

void SaveDefaultFieldNames(PArchivio a) {
  if (core::G().ProgramClosing) return;
  ValueLinesWriter out;
  for (int p = 1; p <= kPredefinedSlots; ++p) out.text(a->NomeCampiDef3[p]);
  out.save(ArchiveFilePath(a->NOME_ARCH7, QStringLiteral(".NCD")), QStringLiteral("SaveNomeCampiDef"));
}

void LoadDefaultFieldNames(PArchivio a) {
  // Built first so that these names remain when no names file can be opened; an opened file
  // replaces every slot.
  BuildDefaultFieldNames(a);
  if (core::G().ProgramClosing) return;
  ValueLinesReader in;
  if (in.open(ArchiveFilePath(a->NOME_ARCH7, QStringLiteral(".NCD")),
              QStringLiteral("LoadNomeCampiDef->") + a->NOME_ARCH7))
    for (int p = 1; p <= kPredefinedSlots; ++p) a->NomeCampiDef3[p] = in.text();
  // Comes after the file is read, so the map is built with the final names in place.
  BuildPredefinedMap(a);
}

void BuildActiveFieldMaps(PArchivio a) {
  // Clears every slot, since a smaller active set would otherwise leave old entries behind the new
  // ones.
  for (INF_CAMPI& f : a->DatiCampi) {
    f.CorrDaNumAAtt12_0Ana1Ric = {0, 0};
    f.CorrDaAttANum21_0Ana1Ric = {0, 0};
  }
  const int n = a->Arita;
  for (int v = 0; v < 2; ++v) {
    int j = 0;
    for (int i = 1; i <= n; ++i) {
      if (!a->DatiCampi[i].CampoAttivoOk_0Ana1Ric_Att[v]) continue;
      // Both maps share the table: entry i gives the position of field i, entry j the field at
      // position j. With fields 2 and 4 active, field 2 maps to 1 and field 4 to 2, while position
      // 1 maps to 2 and position 2 to 4.
      ++j;
      a->DatiCampi[i].CorrDaNumAAtt12_0Ana1Ric[v] = j;
      a->DatiCampi[j].CorrDaAttANum21_0Ana1Ric[v] = i;
    }
    // With nothing active, all fields become active and each maps to itself, so a view is empty
    // only if the archive has no fields.
    if (j == 0) {
      for (int i = 1; i <= n; ++i) {
        a->DatiCampi[i].CorrDaNumAAtt12_0Ana1Ric[v] = i;
        a->DatiCampi[i].CorrDaAttANum21_0Ana1Ric[v] = i;
        a->DatiCampi[i].CampoAttivoOk_0Ana1Ric_Att[v] = true;
      }
      a->AritaAtt2_0Ana1Ric[v] = n;
    } else {
      a->AritaAtt2_0Ana1Ric[v] = j;
    }
  }
}

namespace archive_schema_detail {

// A field has a value table when it names one and the archives folder holds its ".tab" file.
bool HasValueTable(const INF_CAMPI& field, const core::FolderNamesNoCase& archives) {
  return !core::IsBlank(field.NFTAB) && archives.contains(field.NFTAB + QStringLiteral(".tab"));
}

}  // namespace archive_schema_detail

void RefreshTableFlag(TINF_CAMPI& fields, int field) {
  if (field < 1 || field > kMaxFields) return;
  fields[field].EsisteTabOk = HasValueTable(fields[field], core::FolderNamesNoCase(ArchivesFolderPath()));
}

void RefreshTableFlags(TINF_CAMPI& fields) {
  const core::FolderNamesNoCase archives(ArchivesFolderPath());  // one look for every field
  // The field count is not known here, so all slots are refreshed, used or not.
  for (int i = 1; i <= kMaxFields; ++i) fields[i].EsisteTabOk = HasValueTable(fields[i], archives);
}

void ConvertOlderFieldEncoding(PArchivio a) {
  bool older = false;
  for (int i = 1; i <= a->Arita; ++i) {
    // A start of 15012 becomes 12, and a single such start marks the whole schema as older.
    if (a->DatiCampi[i].InizioCampo >= kOlderEncodingShift) {
      a->DatiCampi[i].InizioCampo -= kOlderEncodingShift;
      older = true;
    }
  }
  // Without a shifted start the lengths stay as they are. In an older schema a length of 230
  // becomes 30, while 100 is kept.
  if (!older) return;
  for (int i = 1; i <= a->Arita; ++i)
    if (a->DatiCampi[i].LunghCampo > 100) a->DatiCampi[i].LunghCampo %= 100;
}

}  // namespace storage
