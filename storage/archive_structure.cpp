// The change of an archive's layout and the rewrite of its records into the new layout.
#include "storage/archive_structure.h"

#include <QFile>
#include <cstdio>

#include "core/messages.h"
#include "core/text_utils.h"
#include "storage/archive_compaction.h"
#include "storage/archive_load.h"
#include "storage/archive_paths.h"
#include "storage/archive_schema.h"
#include "storage/field_access.h"
#include "storage/predefined_fields.h"
#include "storage/record_file.h"
#include "storage/record_layout.h"

namespace storage {

namespace archive_structure {

// The length asked, at least 1, lowered (with the warning) to the room the layout has left.
int FittedLength(int asked, int room) {
  // Two caps apply, the field limit of 999 and the room passed in. With 2000 characters used and a
  // field of 50 being resized, the room is 82, so asking 120 warns and gives 82, while asking 0
  // gives 1.
  room = qMin(room, kLongestField);
  const int length = qMax(1, asked);
  if (length <= room) return length;
  core::ShowTranslatedWarningParts(QStringLiteral("La lunghezza massima di un campo è pari a "), QString::number(room),
                                   QStringLiteral(" caratteri"));
  return room;
}

// The description of a field added under `name`; it keeps the information kind, colour and
// page of the description that stood in its slot before.
INF_CAMPI AddedField(PArchivio a, const StructureChange& change, const QString& name, int length,
                     const INF_CAMPI& slotBefore) {
  // InizioCampo is not set here, because PlanStructureChange numbers the starts of all fields once
  // their order is known. The name also serves as the help text and as the source of both default
  // table names.
  INF_CAMPI f;
  f.NomeCampo = name;
  f.LHELP = name;
  f.LunghCampo = length;
  f.NFINF = DefaultTableName(a->TipoArc7, name, QString(), false);
  f.NFTAB = DefaultTableName(a->TipoArc7, name, QString(), true);
  f.NUMOK = change.kind;
  f.ARRNM = change.rounding;
  f.TpInfo = slotBefore.TpInfo;
  f.Colore = slotBefore.Colore;
  f.NumPgVis = slotBefore.NumPgVis;
  return f;
}

// A descriptor holding only the new layout, for the field routines.
void UseLayout(PArchivio a, const StructurePlan& plan, RecArchivio& layout) {
  // Kind, field count and fields are all that is filled in; the descriptor has no elements or file
  // of its own and must not be used as a loaded archive.
  layout.TipoArc7 = a->TipoArc7;
  layout.Arita = plan.count;
  layout.DatiCampi = plan.fields;
}

// Starts from a blank record and fills it field by field, reading by the old layout in a and
// writing by the new one in layout. The descriptor a must therefore keep its old fields until the
// last record is converted. After deleting field 2 of 3, the sources are 1 and 3, so new field 2
// receives the text of old field 3.
QString TextInLayout(PArchivio a, PArchivio layout, const StructurePlan& plan, const QString& text) {
  QString out;
  InitRecordText(out, true);
  for (int i = 1; i <= plan.count; ++i) {
    const int source = plan.sourceOf[std::size_t(i)];
    SetField(layout, out, source == 0 ? QString() : GetRawField(a, text, source), i);
  }
  return out;
}

}  // namespace archive_structure

using namespace archive_structure;

// Works on a list of old field numbers: the switch checks the request and edits that list, then
// the loop below turns it into descriptions with fresh starts. The archive itself is only read, so
// a refused or abandoned plan leaves nothing to undo.
bool PlanStructureChange(PArchivio a, const StructureChange& change, StructurePlan& plan) {
  const int n = a->Arita;
  // The end of the last field is taken as the length in use, which relies on the fields lying in
  // order without gaps. A last field starting at 41 with length 10 gives 50.
  const int used = n > 0 ? a->DatiCampi[n].InizioCampo + a->DatiCampi[n].LunghCampo - 1 : 0;
  int p = change.field;
  std::vector<int> order;  // old field numbers in the new order, 0 for the added field
  for (int i = 1; i <= n; ++i) order.push_back(i);
  INF_CAMPI added;
  int length = 0;
  switch (change.operation) {
    case StructureOperation::Length:
      if (p < 1) return false;
      p = qMin(p, n);
      // The field's present length counts as free room, since the new length replaces it.
      length = FittedLength(change.value, kLongestLayout - used + a->DatiCampi[p].LunghCampo);
      break;
    case StructureOperation::Delete:
      if (n == 1) {
        core::ShowTranslatedError(QStringLiteral("Esiste un solo campo"));
        return false;
      }
      if (p < 1) return false;
      p = qMin(p, n);
      order.erase(order.begin() + (p - 1));
      break;
    case StructureOperation::Add: {
      if (n >= kMaxFields) {
        core::ShowTranslatedError(QStringLiteral("Raggiunto il max numero di campi"));
        return false;
      }
      // Refusing a full layout here leaves at least one character of room for FittedLength below.
      if (used >= kLongestLayout) {
        core::ShowTranslatedError(QStringLiteral("Raggiunta la lunghezza max del record"));
        return false;
      }
      if (p < 1) return false;
      // Position n + 1 appends after the last field. No description stood in that slot, so a
      // default one is passed to AddedField.
      p = qMin(p, n + 1);
      length = FittedLength(change.value, kLongestLayout - used);
      const QString name = core::IsBlank(change.name) ? QStringLiteral("-") : change.name;
      added = AddedField(a, change, name, length, p <= n ? a->DatiCampi[p] : INF_CAMPI{});
      order.insert(order.begin() + (p - 1), 0);
      break;
    }
    case StructureOperation::Move: {
      int q = change.value;
      if (p < 1 || q < 1 || p == q) return false;
      q = qMin(q, n);
      p = qMin(p, n);
      // Tested again because lowering to n can make the positions meet: with 5 fields, a move from
      // 5 to 9 becomes 5 to 5.
      if (p == q) return false;
      // Removing first and inserting afterwards makes q the final position in both directions.
      // With fields 1 2 3 4, moving 1 to 3 gives 2 3 1 4, and moving 4 to 2 gives 1 4 2 3.
      order.erase(order.begin() + (p - 1));
      order.insert(order.begin() + (q - 1), p);
      break;
    }
    case StructureOperation::Choose: return false;
  }
  plan.count = int(order.size());
  // Entry 0 is a filler, so that sourceOf is indexed by field number like the descriptions.
  plan.sourceOf.assign(1, 0);
  // Clears every slot, so a plan with fewer fields keeps no description beyond its count.
  ClearFieldDescriptions(plan.fields);
  int start = 1;
  for (int i = 1; i <= plan.count; ++i) {
    const int source = order[std::size_t(i - 1)];
    plan.sourceOf.push_back(source);
    plan.fields[i] = source == 0 ? added : a->DatiCampi[source];
    if (change.operation == StructureOperation::Length && source == p) plan.fields[i].LunghCampo = length;
    // Starts are rebuilt from the lengths: 10, 20 and 5 give starts 1, 11 and 31. The running
    // start then ends at 36, one past the record, hence the minus 1 when the class is chosen.
    plan.fields[i].InizioCampo = start;
    plan.fields[i].CorrDaNumAAtt12_0Ana1Ric = {};
    plan.fields[i].CorrDaAttANum21_0Ana1Ric = {};
    start += plan.fields[i].LunghCampo;
  }
  plan.recordClass = GetRecordClassForLength(start - 1);
  return true;
}

// Converts a single text and builds the layout descriptor on each call; ApplyStructureChange
// shares one descriptor across all records instead.
QString RecordTextInLayout(PArchivio a, const StructurePlan& plan, const QString& text) {
  RecArchivio layout;
  UseLayout(a, plan, layout);
  return TextInLayout(a, &layout, plan, text);
}

bool ApplyStructureChange(PArchivio a, const StructureChange& change) {
  StructurePlan plan;
  if (!PlanStructureChange(a, change, plan)) return false;
  // A user denied the purchase costs sees them hidden, not stored off for everyone.
  KeepStoredCostFieldActivation(a, plan.fields, plan.sourceOf);
  // The new layout, kept in one descriptor for the whole rewrite instead of one a record.
  RecArchivio layout;
  UseLayout(a, plan, layout);
  const QString schema = ArchiveFilePath(a->NOME_ARCH7, QStringLiteral(".A1K"));
  const QString keptSchema = KeptSchemaPath(ArchiveRecordFilePath(a));
  RecordFileRewrite rewrite;
  rewrite.recordClass = plan.recordClass;
  // The callbacks capture local variables by reference, so they are valid only while this function
  // runs.
  rewrite.changeText = [&](const QString& text) { return TextInLayout(a, &layout, plan, text); };
  // The old schema stays under a second name until the new record file is in place.
  rewrite.beforeReplace = [&] {
    // The new schema is written only if the old one could be kept, so that the undo step has a
    // file to bring back.
    return KeepFileAs(schema, keptSchema) &&
           SaveArchiveSchema(a->NOME_ARCH7, plan.count, plan.recordClass, a->NUMARCH, plan.fields);
  };
  rewrite.undoBeforeReplace = [&] {
    std::rename(QFile::encodeName(keptSchema).constData(), QFile::encodeName(schema).constData());
  };
  // On failure the descriptor in memory has not been touched and still describes the old layout.
  if (!RewriteArchiveFileWith(a, rewrite)) return false;
  QFile::remove(keptSchema);
  // The descriptor takes the new layout only now, because the conversion above read the old texts
  // through it. The reload further down then works from the new fields.
  a->Arita = plan.count;
  a->TP_ARC = plan.recordClass;
  a->DatiCampi = plan.fields;
  SaveStationFieldActivation(a);
  // A failed reload skips the linking but still returns true, since the files on disk have already
  // changed.
  const bool loaded = LoadArchive(a, a->NOME_ARCH7, false, true);
  if (loaded && change.operation == StructureOperation::Add) LinkNewFieldToPredefined(a, change.name);
  return true;
}

// Takes the first predefined field without an archive field whose default name matches, ignoring
// case and surrounding blanks. A blank name links nothing, even though the plan stored such a
// field as "-".
void LinkNewFieldToPredefined(PArchivio a, const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return;
  const QString wanted = core::UpperText(trimmed);
  const int count = GetPredefinedFieldCount(a);
  for (int p = 1; p <= count && p <= kPredefinedSlots; ++p) {
    if (a->DAT.CorrCampiDef3[p] > 0) continue;
    if (core::UpperText(GetPredefinedFieldDefaultName(a, p).trimmed()) != wanted) continue;
    a->NomeCampiDef3[p] = trimmed;
    // Saving comes before loading, otherwise the reload would not see the name just set.
    SaveDefaultFieldNames(a);
    LoadDefaultFieldNames(a);
    return;
  }
}

}  // namespace storage
