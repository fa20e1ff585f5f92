// The field properties table: rows, formulas, format codes and the save.
#include "storage/field_properties.h"

#include <algorithm>

#include "core/char_filters.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/program_log.h"
#include "core/text_utils.h"
#include "core/translation.h"
#include "storage/archive_load.h"
#include "storage/archive_schema.h"
#include "storage/field_access.h"
#include "storage/predefined_fields.h"

namespace storage {

namespace field_properties {

constexpr int kLongestFormulaName = 1000;

// These are compared with formula text already in capitals, so a word added here must be in
// capitals too.
const char* const kTemplateWords[] = {"DATA OGGI",  "ORA OGGI",     "NOME UTENTE",    "NOTE UTENTE",
                                      "POSTAZIONE", "NOME AZIENDA", "DATA AVANTIERI", "DATA IERI",
                                      "LOTTO",      "DATA DOMANI",  "DATA DOPODOMANI"};

// Codes by rounding item 5..10 (1, 2, 3, 4, 6, 8 decimals) and decimals choice 0..3.
constexpr int kDecimalCodes[6][4] = {{21, 22, 22, 22}, {10, 11, 12, 12}, {13, 14, 15, 23},
                                     {16, 17, 18, 24}, {25, 26, 27, 28}, {29, 30, 31, 32}};

bool IsFormulaName(const QString& name, const QStringList& upperNames) {
  for (const char* word : kTemplateWords)
    if (name == QLatin1String(word)) return true;
  return upperNames.contains(name);
}

// Checks the names from one "]" to the next. For "[PREZZO]*2" the brackets are at 0 and 7, PREZZO
// is looked up, and the remaining "*2" has no "]", which ends the check. The names must come in
// capitals and trimmed, like the formula.
bool IsFormulaWrong(const QString& formula, const QStringList& upperNames) {
  QString text = core::UpperText(formula.trimmed());
  while (!text.isEmpty()) {
    const qsizetype b = text.indexOf(u'[');
    const qsizetype a = text.indexOf(u']');
    // A "[" that is never closed is not an error, because such a formula stands for plain text.
    if (a < 0) return false;
    // "[]" gives a difference of 1 and "]A[" gives -2: in both there is no name between the
    // brackets.
    if (a - b <= 1) return true;
    if (!IsFormulaName(text.mid(b + 1, qMin<qsizetype>(a - b - 1, kLongestFormulaName)), upperNames)) return true;
    text = text.mid(a + 1);
  }
  return false;
}

// The flag is raised but never lowered, so a caller can pass the same one for many cells and
// report once. An empty cell is a plain 0; an unreadable one is 0 with the flag up.
int Number(const QString& text, bool& error) {
  bool bad = false;
  const int value = text.trimmed().isEmpty() ? 0 : core::TextToIntFlag(text, bad);
  error = error || bad;
  return bad ? 0 : value;
}

}  // namespace field_properties

using namespace field_properties;

// The titles stand in the same order as the cells built by FieldPropertiesRows; a column added to
// one needs its place in the other.
QStringList FieldPropertyTitles(bool fullMode) {
  if (!fullMode) return {QStringLiteral("N"), QStringLiteral("Nome campo")};
  return {"N",       "Nome campo",  "Num",     "Arr",  "Tras",   "Mod", "Help",
          "Formula", "Infomazioni", "Tabella", "Info", "Colore", "Pag"};
}

// Field n is at rows[n - 1], and the save relies on that position, so the rows must not be sorted
// or removed in between.
FieldPropertyRows FieldPropertiesRows(PArchivio a, bool fullMode) {
  FieldPropertyRows rows;
  for (int n = 1; n <= a->Arita; ++n) {
    const INF_CAMPI& f = a->DatiCampi[n];
    if (!fullMode) {
      rows.push_back({QString::number(n), f.NomeCampo});
      continue;
    }
    // ARRNM is one stored number shown in one of two columns: the number format for a numeric
    // field, the case rule for the others. SaveFieldProperties reads it back from the column that
    // NUMOK selects.
    const bool numeric = f.NUMOK == 1;
    rows.push_back({QString::number(n) + QStringLiteral(" (") + QString::number(f.LunghCampo) + u')' +
                        (f.EsisteTabOk ? QStringLiteral(" #") : QString()),
                    f.NomeCampo, core::FormatIntegerBlankZero(f.NUMOK),
                    numeric ? core::FormatIntegerBlankZero(f.ARRNM) : QString(),
                    numeric ? QString() : core::FormatIntegerBlankZero(f.ARRNM), core::FormatIntegerBlankZero(f.MODIF),
                    f.LHELP, f.LFORM, f.NFINF, f.NFTAB, core::FormatIntegerBlankZero(f.TpInfo),
                    core::FormatIntegerBlankZero(f.Colore), core::FormatIntegerBlankZero(f.NumPgVis)});
  }
  return rows;
}

QStringList WrongFieldFormulas(const FieldPropertyRows& rows) {
  // The names of all the rows are gathered first, since a formula may refer to a field further
  // down.
  QStringList upperNames;
  for (const QStringList& r : rows) upperNames << core::UpperText(r.value(kPropName).trimmed());
  QStringList wrong;
  for (const QStringList& r : rows)
    if (IsFormulaWrong(r.value(kPropFormula), upperNames)) wrong << r.value(kPropFormula);
  return wrong;
}

void CheckFieldFormulas(const FieldPropertyRows& rows) {
  for (const QString& formula : WrongFieldFormulas(rows))
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Formula errata: "), formula);
}

void NormalizeFieldFormulas(FieldPropertyRows& rows) {
  for (QStringList& r : rows) {
    // Rows of the short two-column table have no formula cell.
    if (r.size() <= kPropFormula) continue;
    QString formula = r[kPropFormula].trimmed();
    // On an Italian keyboard "à" and "è" share their keys with "#" and "[", so a first letter
    // typed without AltGr is turned into the sign.
    if (formula.startsWith(u'à')) formula[0] = u'#';
    if (formula.startsWith(u'è')) formula[0] = u'[';
    // Each pass replaces every "$k" once; a name holding "$" and digits stops it, not repeats it.
    for (int pass = 0; pass < 2 && formula.contains(u'$'); ++pass)
      for (int k = int(rows.size()); k >= 1; --k) {
        const QString name = rows[std::size_t(k - 1)].value(kPropName);
        formula.replace(u'$' + QString::number(k), name.isEmpty() ? QString() : u'[' + name + u']');
      }
    r[kPropFormula] = formula.trimmed();
  }
}

// The brackets are part of the match, so renaming PREZZO changes "[PREZZO]" and leaves "[PREZZO
// 2]" alone. The match is case-sensitive, and a blank new name leaves the formulas as they are.
void RenameFieldInFormulas(FieldPropertyRows& rows, const QString& oldName, const QString& newName) {
  if (oldName == newName || core::IsBlank(newName)) return;
  for (QStringList& r : rows)
    if (r.size() > kPropFormula) r[kPropFormula].replace(u'[' + oldName + u']', u'[' + newName + u']');
}

// Rounding 0 to 3 gives codes 4 down to 1, or 8 down to 5 with zeros; rounding 2 with zeros is 8 -
// 2 = 6. Rounding 5 to 10 picks a table row, with decimals held within 0..3: 7 and 3 give 23.
// Other roundings give 0.
int FormatCodeFromFieldChoices(int rounding, int decimals, int zeros) {
  if (rounding >= 0 && rounding <= 3) return (zeros == 1 ? 8 : 4) - rounding;
  if (rounding >= 5 && rounding <= 10) return kDecimalCodes[rounding - 5][qBound(0, decimals, 3)];
  return 0;
}

FormatChoices FieldChoicesOfFormatCode(int code) {
  FormatChoices c;
  if (code >= 1 && code <= 8) {
    // The inverse of the first rule above: code 6 gives 3 - 5 % 4 = 2 with zeros 1, and those
    // choices give 6 again.
    c.rounding = 3 - (code - 1) % 4;
    c.zeros = code >= 5 ? 1 : 0;
    return c;
  }
  // Code 20 is not in the table. It is shown with the choices of code 12, so converting them back
  // gives 12.
  if (code == 20) return {.rounding = 6, .decimals = 2};
  for (int r = 0; r < 6; ++r)
    for (int d = 0; d < 4; ++d)
      if (kDecimalCodes[r][d] == code) {
        return {.rounding = r + 5, .decimals = d};
      }
  return c;
}

// The rows are a copy, so the renames, defaults and formula changes made here do not reach the
// caller's table.
bool SaveFieldProperties(PArchivio a, FieldPropertyRows rows, bool fullMode, const QString& caption) {
  for (int n = 1; n <= a->Arita && n <= int(rows.size()); ++n) {
    const QString name = core::TrimControls(rows[std::size_t(n - 1)].value(kPropName));
    // This has to be a copy: NomeCampo is overwritten just below, while the old name is still
    // needed to rename the predefined name and the formulas.
    const QString old = a->DatiCampi[n].NomeCampo;
    if (name == old) continue;
    a->DatiCampi[n].NomeCampo = name;
    RenamePredefinedName(a, old, name);
    if (fullMode) RenameFieldInFormulas(rows, old, name);
  }
  bool bad = false;
  if (fullMode) {
    // Runs after the renaming loop, when the name cells and the references in brackets already
    // agree; "$k" then expands to the name in the table.
    NormalizeFieldFormulas(rows);
    for (int n = 1; n <= a->Arita && n <= int(rows.size()); ++n) {
      // Fills the row before it is read, so that blank info and table cells are stored with their
      // default names.
      FillDefaultInfoAndTableNames(a, rows, n - 1);
      const QStringList& r = rows[std::size_t(n - 1)];
      INF_CAMPI& f = a->DatiCampi[n];
      f.NUMOK = Number(r.value(kPropKind), bad);
      // NUMOK must already hold the new value, because it decides which of the two columns ARRNM
      // comes from.
      f.ARRNM = Number(r.value(f.NUMOK == 1 ? kPropFormat : kPropCase), bad);
      f.MODIF = Number(r.value(kPropEdit), bad);
      f.LHELP = r.value(kPropHelp).trimmed();
      f.LFORM = r.value(kPropFormula).trimmed();
      f.NFINF = r.value(kPropInfo).trimmed();
      f.NFTAB = r.value(kPropTable).trimmed();
      f.TpInfo = Number(r.value(kPropInfoFlags), bad);
      f.Colore = Number(r.value(kPropColour), bad);
      f.NumPgVis = Number(r.value(kPropPage), bad);
    }
    core::ReportNumericErrors(bad, QString());
  }
  // The maps are rebuilt and the log written even when the save fails; the caller learns of the
  // failure from the result.
  const bool saved = SaveArchiveDefinition(a, false, true);
  BuildActiveFieldMaps(a);
  ApplyPostSchemaAdjustments(a);
  core::AddModuleLog(1, caption, 40);
  return saved;
}

// A lone "+" repeats the cell above. In the first row there is none, so the "+" stays as text. The
// index and the column must lie inside the table.
QString ConfirmedFieldCell(const FieldPropertyRows& rows, int index, int column) {
  const QString& cell = rows[std::size_t(index)][column];
  if (index > 0 && cell == QStringLiteral("+")) return rows[std::size_t(index) - 1][column];
  return core::RemoveControlsThenTrim(cell);
}

// Only blank cells are filled, so names typed by the user stay. A row without a field name, or
// without the table column, is left alone.
void FillDefaultInfoAndTableNames(PArchivio archive, FieldPropertyRows& rows, int index) {
  QStringList& row = rows[std::size_t(index)];
  const QString name = row.value(kPropName).trimmed();
  if (name.isEmpty() || row.size() <= kPropTable) return;
  if (core::IsBlank(row[kPropInfo])) row[kPropInfo] = DefaultTableName(archive->TipoArc7, name, QString(), false);
  if (core::IsBlank(row[kPropTable])) row[kPropTable] = DefaultTableName(archive->TipoArc7, name, QString(), true);
}

void ConfirmFieldCell(PArchivio archive, FieldPropertyRows& rows, int index, int column, bool fullMode) {
  // A changed name can leave formulas that still refer to the old one, so all of them are checked
  // again.
  if (column == kPropName) CheckFieldFormulas(rows);
  if (fullMode) {
    FillDefaultInfoAndTableNames(archive, rows, index);
    if (column == kPropFormula) {
      NormalizeFieldFormulas(rows);
      CheckFieldFormulas(rows);
    }
  }
  // Done last, so that a "+" in the formula column copies the row above with its formula already
  // normalized.
  rows[std::size_t(index)][column] = ConfirmedFieldCell(rows, index, column);
}

FieldCellColours FieldPropertyCellColours(int index, int column, const QString& colourCell, SearchHit hit,
                                          quint32 evenRowColour) {
  constexpr quint32 kHitRow = 0xA6FFA6;
  constexpr quint32 kHitCell = 0x00F200;
  constexpr int kFormulaDarker = -6;
  FieldCellColours c;
  // The hit counts rows from 1 and the index from 0.
  const int row = index + 1;
  if (row == hit.row)
    c.background = column == hit.column ? kHitCell : kHitRow;
  else
    c.background = row % 2 == 1 ? 0xFFFFFFu : evenRowColour;
  // Applied to the colour already chosen, so the formula column stands out on striped rows and on
  // a hit alike.
  if (column == kPropFormula) c.background = core::AdjustColorBrightness(c.background, kFormulaDarker);
  if (column == kPropName || column == kPropHelp) {
    bool bad = false;
    // The name and help cells are written in the field's own colour; an unreadable colour cell
    // gives 0, black, and no message.
    c.text = quint32(Number(colourCell, bad));
  }
  return c;
}

namespace field_properties {

// A default by name: the first rule whose words the upper-case name contains.
struct NameDefault {
  QStringList words;
  int value;
};

struct FieldDefaults {
  int column;
  int (*predefinedDefault)(PArchivio, int);
  std::vector<NameDefault> byName;
};

// Discards what the column held, then sets the defaults of the predefined fields and, except in
// article-type archives, tries the name rules on cells still empty. The rows must be long enough
// to hold the column.
void SetFieldDefaults(PArchivio archive, FieldPropertyRows& rows, const FieldDefaults& defaults) {
  for (QStringList& row : rows) row[defaults.column].clear();
  const int rowCount = int(rows.size());
  for (int p = 1; p <= GetPredefinedFieldCount(archive); ++p) {
    const int field = GetPredefinedFieldNumber(archive, p);
    if (field >= 1 && field <= rowCount)
      rows[std::size_t(field) - 1][defaults.column] =
          core::FormatIntegerBlankZero(defaults.predefinedDefault(archive, p));
  }
  if (IsArticleTypeArchive(archive)) return;
  for (QStringList& row : rows) {
    // A predefined default of 0 is written as an empty cell, so the name rules still apply to that
    // field.
    if (!row[defaults.column].isEmpty()) continue;
    const QString name = row[kPropName].toUpper();
    // The rules are tried in order and the first match ends the search, so a rule placed earlier
    // wins.
    for (const NameDefault& rule : defaults.byName)
      if (std::any_of(rule.words.begin(), rule.words.end(), [&](const QString& w) { return name.contains(w); })) {
        row[defaults.column] = core::FormatIntegerBlankZero(rule.value);
        break;
      }
  }
}

constexpr int kOrange = 0x4080FF;
constexpr int kPurple = 0x800080;

}  // namespace field_properties

// The space before IBAN is part of the word: "CODICE IBAN" matches, while a name that begins with
// IBAN does not.
void SetDefaultFieldColours(PArchivio archive, FieldPropertyRows& rows) {
  using namespace field_properties;
  SetFieldDefaults(
      archive, rows,
      {kPropColour,
       GetDefaultFieldColour,
       {{{QStringLiteral("TELEFONO"), QStringLiteral("CELLULARE")}, kOrange}, {{QStringLiteral(" IBAN")}, kPurple}}});
}

void SetDefaultFieldPages(PArchivio archive, FieldPropertyRows& rows) {
  using namespace field_properties;
  SetFieldDefaults(archive, rows,
                   {kPropPage,
                    GetDefaultFieldPage,
                    {{{QStringLiteral("TELEFONO"), QStringLiteral("FAX"), QStringLiteral("CELLULARE")}, 2},
                     {{QStringLiteral(" IBAN")}, 4}}});
}

// Changes the names in the table and leaves the archive alone. The formulas follow when
// SaveFieldProperties finds that a name differs from the archive's. Returns how many names were
// replaced.
int SetDefaultFieldNames(PArchivio archive, FieldPropertyRows& rows, bool confirm) {
  QString summary;
  int count = 0;
  for (int p = 1; p <= GetPredefinedFieldCount(archive); ++p) {
    const int field = GetPredefinedFieldNumber(archive, p);
    if (field < 1 || field > int(rows.size())) continue;
    QString& name = rows[std::size_t(field) - 1][kPropName];
    const QString defaultName = GetPredefinedFieldDefaultName(archive, p);
    if (name == defaultName) continue;
    if (confirm && !core::AskTranslatedYesNoWithDetail(
                       QStringLiteral("Confermi trasformazione: "),
                       QStringLiteral("\n") + name + QStringLiteral(" -> \n") + defaultName, core::DefaultButton::No))
      continue;
    // The reference still gives the old name here, so the summary must be extended before the
    // assignment.
    summary += QStringLiteral("[") + name + QStringLiteral(" -> ") + defaultName + QStringLiteral("]  ");
    name = defaultName;
    ++count;
  }
  if (count == 0)
    core::ShowTranslatedMessage(QStringLiteral("Nessun nome di campo assegnato"));
  else if (count == 1)
    core::ShowTranslatedMessageParts(QStringLiteral("Assegnato un solo nome di campi di default: "), summary,
                                     QString());
  else
    core::ShowTranslatedMessageParts(
        QStringLiteral("Assegnati "),
        QString::number(count) + core::TranslateText(QStringLiteral(" nomi di campi di default: ")) + summary,
        QString());
  return count;
}

}  // namespace storage
