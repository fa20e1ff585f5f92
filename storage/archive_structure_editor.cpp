// The texts, state and predefined take-over of the structure editor.
#include "storage/archive_structure_editor.h"

#include "core/number_format.h"
#include "core/state.h"
#include "storage/field_access.h"
#include "storage/predefined_fields.h"

namespace storage {

// Supplies the structure editor with its captions, help pages, warnings and length totals, chosen
// by operation or archive kind, and holds the one state shared by the editor and its callers.
// Through that state the callers learn whether something changed and which field was chosen.
// Taking over a predefined field returns its length directly but leaves its kind and rounding in
// the state for the addition that follows.
StructureEditorState& StructureEditor() { return core::StateOf<StructureEditorState>(); }

// The braces fill StructureEditorTexts by position, so the order of its members must match these
// lists. Choose leaves the switch and gets the texts after it, as would a value outside the
// enumeration.
StructureEditorTexts StructureEditorTextsOf(StructureOperation operation) {
  const QString maxLength = QStringLiteral("(Lunghezza max 999 caratteri)");
  switch (operation) {
    case StructureOperation::Length:
      return {"Modifica dimensioni di un campo", "Campo", "Lunghezza", maxLength, "Modifica", false};
    case StructureOperation::Delete: return {"Elimina un campo", "Campo", "Lunghezza", QString(), "Elimina", false};
    case StructureOperation::Add: return {"Aggiungi un campo", "Posizione", "Lunghezza", maxLength, "Aggiungi", true};
    case StructureOperation::Move:
      return {"Sposta un campo", "Pos. Iniziale", "Pos. Finale", QString(), "Sposta", false};
    case StructureOperation::Choose: break;
  }
  return {"Scegli campo", "Campo", QString(), QString(), "Scegli", false};
}

// The page's number indexes kSubjects, so the array must follow the order of FieldEditorPage. Page
// Add for AFornitori7 gives "archivi2\aggiungi_campi_forn.html".
QString FieldEditorHelpPage(FieldEditorPage page, int kind) {
  static const char* const kSubjects[] = {"modifica_campi", "cancella_campi", "aggiungi_campi",
                                          "sposta_campi",   "dati_campi",     "assegna_campi"};
  const char* suffix = kind == AArticoli78    ? "_articoli"
                       : kind == AFornitori7  ? "_forn"
                       : kind == APersonale78 ? "_personale"
                                              : "";
  return QStringLiteral("archivi2\\") + QLatin1String(kSubjects[int(page)]) + QLatin1String(suffix) +
         QStringLiteral(".html");
}

QString StructureEditorHelpPage(StructureOperation operation, int kind) {
  // Operations count from 1 and pages from 0, so Move, 4, becomes page 3. Choose would become 4,
  // the page of the field data, and is turned away by the range test.
  const int index = int(operation) - 1;
  if (index < 0 || index > 3) return QString();
  return FieldEditorHelpPage(FieldEditorPage(index), kind);
}

// An addition after the last field shifts no other field and gets no warning, and neither does a
// change of length. The result has three entries even when there is nothing to say, so a caller
// can take the lines by index.
QStringList StructureWarningLines(StructureOperation operation, bool insertBeforeAField) {
  QString what;
  if (operation == StructureOperation::Delete) what = QStringLiteral("L'Eliminazione");
  if (operation == StructureOperation::Move) what = QStringLiteral("Lo spostamento");
  if (operation == StructureOperation::Add && insertBeforeAField) what = QStringLiteral("L'aggiunta");
  if (what.isEmpty()) return {QString(), QString(), QString()};
  return {QStringLiteral("ATTENZIONE. ") + what + QStringLiteral(" di un campo comporta la"),
          QStringLiteral("ridefinizione di alcuni parametri legati all'anagrafica"),
          QStringLiteral("(Es. stampa documenti, ecc.).")};
}

namespace archive_structure_editor {
// Adds up the lengths without looking at the starts; an archive with no fields gives 0.
int TotalLength(PArchivio a) {
  int total = 0;
  for (int i = 1; i <= a->Arita; ++i) total += a->DatiCampi[i].LunghCampo;
  return total;
}
}  // namespace archive_structure_editor

QString TotalLengthText(PArchivio a) {
  return QStringLiteral("Lunghezza totale campi = ") +
         core::FormatIntegerBlankZero(archive_structure_editor::TotalLength(a)) +
         QStringLiteral(" caratteri (max 2032)");
}

QString TotalLengthClassesText(PArchivio a) {
  return QStringLiteral("Totale ") + core::FormatIntegerBlankZero(archive_structure_editor::TotalLength(a)) +
         QStringLiteral(" (50-100-130-160-190-220-254-384-508-638-762-892-1016-1524-2032)");
}

QStringList MissingPredefinedFieldNames(PArchivio a) {
  QStringList names;
  const int count = GetPredefinedFieldCount(a);
  // The second bound keeps the index within the slots even if the count reported is larger.
  for (int p = 1; p <= count && p <= kPredefinedSlots; ++p)
    if (a->DAT.CorrCampiDef3[p] < 1) names << GetPredefinedFieldDefaultName(a, p);
  return names;
}

// The name must match exactly, unlike in LinkNewFieldToPredefined, so it should be one given by
// MissingPredefinedFieldNames. Fields the archive already has are passed over. When nothing
// matches, the result is 0 and the shared state stays as it was.
int TakePredefinedFieldDefaults(PArchivio a, const QString& name) {
  const int count = GetPredefinedFieldCount(a);
  for (int p = 1; p <= count && p <= kPredefinedSlots; ++p) {
    if (a->DAT.CorrCampiDef3[p] >= 1 || GetPredefinedFieldDefaultName(a, p) != name) continue;
    StructureEditorState& s = StructureEditor();
    GetDefaultFieldKind(a, p, s.takenKind, s.takenRounding);
    s.defaultsTaken = true;
    return GetDefaultFieldLength(a, p);
  }
  return 0;
}

}  // namespace storage
