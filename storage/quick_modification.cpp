// The quick modification pass.
#include "storage/quick_modification.h"

#include <QRegularExpression>

#include "core/char_filters.h"
#include "core/expression_evaluator.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/number_format_prepare.h"
#include "core/program_log.h"
#include "core/reference_date.h"
#include "core/tables_currency.h"
#include "core/text_utils.h"
#include "core/translation.h"
#include "core/ui_port.h"
#include "core/value_tables.h"
#include "core/word_case.h"
#include "storage/archive_names.h"
#include "storage/automatic_codes.h"
#include "storage/case_rules.h"
#include "storage/check_characters.h"
#include "storage/field_access.h"
#include "storage/master_file_hooks.h"
#include "storage/predefined_field_numbers.h"
#include "storage/quantity_change_hook.h"
#include "storage/record_file.h"

namespace storage {

namespace quick_modification {

// Applies one chosen transformation to a target field in the selected records of an archive.
// RunQuickModification checks the parameters, opens the archive for writing and walks its element
// list; for each selected element it reads the record, asks NewValue for the new text, puts it in
// the target field and writes the record back. A Pass carries the running number, the target's
// number format and the question flag from one record to the next. The other public functions
// serve the choices before a pass: the field list, a constant picked from a table, the
// confirmation question.
constexpr int kQuantityAdjustmentKind = 10;

// The work values of one pass.
struct Pass {
  PArchivio archive;
  // Held by reference, like random below, so both must outlive the pass.
  const QuickModification& how;
  const std::function<double()>& random;
  int format = 0;
  // Last progressive number given out; NewValue steps it before use.
  double number = 0;
  bool tableLoaded = false;
  bool askOnError = true;
};

// The minimum length only adds zeros and never cuts: with a minimum of 5, "42" becomes "00042",
// while a longer number stays whole.
QString Padded(const Pass& p, double number) {
  const QString text = core::FormatNumber(p.format, true, number);
  return text.size() < p.how.minimumLength ? core::PadLeftZeros(text, p.how.minimumLength) : text;
}

// The first word before the separator (the whole text without one), the rest after it.
void SplitFirst(const QString& text, const QString& separator, QString& word, QString& rest) {
  const qsizetype at = text.indexOf(separator);
  word = at < 0 ? text : text.left(at);
  rest = at < 0 ? QString() : text.mid(at + separator.size());
}

// The move kinds also shorten the source field inside record. The caller then sets the target in
// the same text, so a single write saves both fields.
QString CopiedValue(Pass& p, QString& record) {
  const QuickModification& h = p.how;
  QString v = GetField(p.archive, record, h.source).trimmed();
  // Only the first character of the separator counts, which is why the last-word case can skip
  // exactly one character after it.
  const QString sep = h.separator.isEmpty() ? QStringLiteral(" ") : h.separator.left(1);
  switch (h.copyKind) {
    case kCopyFirstWord:
    case kMoveFirstWord:
      if (!v.isEmpty()) {
        QString word, rest;
        SplitFirst(v, sep, word, rest);
        // A value with no separator is taken whole, and rest is then empty, so moving it empties
        // the source field.
        if (h.copyKind == kMoveFirstWord) SetField(p.archive, record, rest, h.source);
        v = word;
      }
      break;
    case kCopyLastWord:
    case kMoveLastWord:
      if (!v.isEmpty()) {
        const qsizetype at = v.lastIndexOf(sep);
        // Unlike the first-word kinds, a value of one word gives an empty result here, and the
        // source keeps its text.
        if (at < 0) {
          v.clear();
        } else {
          if (h.copyKind == kMoveLastWord) SetField(p.archive, record, v.left(at), h.source);
          v = v.mid(at + 1);
        }
      }
      break;
    case kPrefixSuffix: {
      // The blank goes in only beside a prefix or suffix that is not empty: "Via" before "Roma"
      // gives "Via Roma". Blanks typed at the ends of the prefix or suffix are trimmed away, so
      // insertSpace is what separates them.
      const QString blank = h.insertSpace ? QStringLiteral(" ") : QString();
      const QString before = h.prefix.trimmed(), after = h.suffix.trimmed();
      v = core::TrimControls((before.isEmpty() ? QString() : before + blank) + v +
                             (after.isEmpty() ? QString() : blank + after));
      break;
    }
    case kUpper: v = core::UpperText(v); break;
    case kLower: v = core::LowerText(v); break;
    case kCapitalized: v = core::CapitalizeWordsKeepingRoman(v); break;
    case kDigitsOnly: v = core::KeepDigits(v); break;
    case kTableDecode:
      // With no table entries loaded, the source value is copied undecoded.
      if (p.tableLoaded) {
        QString comment;
        core::LookUpTableComment(QString(), v, QString(), comment);
        v = comment;
      }
      break;
    default: break;
  }
  return h.removeBlanks ? core::RemoveBlanks(v) : v;
}

// The formula with each placeholder @nn replaced by the value of the field at list position nn;
// each placeholder is replaced once throughout, so a value holding a placeholder stays text.
QString FormulaWithValues(const Pass& p, const QString& record) {
  QString text = p.how.formula;
  const int active = p.archive->AritaAtt2_0Ana1Ric[0];
  for (int j = p.archive->Arita; j >= 1; --j) {  // @100 before @10
    const QString placeholder = QLatin1Char('@') + core::IntToTwoDigits(j);
    if (!text.contains(placeholder)) continue;
    // nn is a position in the field list, not a field number. A position past the active ones
    // gives field 0, hence an empty value.
    const int field = j <= active ? p.archive->DatiCampi[j].CorrDaAttANum21_0Ana1Ric[0] : 0;
    QString value = IsFieldNumberValid(field, p.archive->Arita) ? GetField(p.archive, record, field) : QString();
    if (!p.how.substituteOnly) {
      // For arithmetic, the thousands dots go and a blank counts as zero: "1.250,50" enters the
      // formula as "1250,50". With substituteOnly the value goes in as stored.
      value.remove(QLatin1Char('.'));
      if (value.trimmed().isEmpty()) value = QStringLiteral("0");
    }
    text.replace(placeholder, value);
  }
  return text;
}

// Value lets the record be written, Skip counts it as failed and goes on, Stop ends the pass but
// keeps the records already written.
enum class Outcome { Value, Skip, Stop };

Outcome FormulaValue(Pass& p, const QString& record, QString& v) {
  // The conversion reads the target field itself and ignores formula and source, so a second pass
  // would convert the converted amount again.
  if (p.how.convertLire) {
    bool bad = false;
    const double value = core::TextToFloatFlag(GetField(p.archive, record, p.how.target), p.format, bad);
    v = core::FormatNumber(p.format, true, core::ConvertEuroToLire(value));
    return Outcome::Value;
  }
  v = FormulaWithValues(p, record);
  if (p.how.substituteOnly) return Outcome::Value;
  int position = 0, error = 0;
  const double result = core::EvaluateExpression(v, position, error);
  if (error == 0) {
    v = core::FormatNumber(p.format, true, result);
    return Outcome::Value;
  }
  // The question comes only at the first formula error of a pass. After a yes, later errors skip
  // their records without asking.
  if (p.askOnError) {
    p.askOnError = false;
    core::Ui().setBusyCursor(false);  // the question comes with the normal cursor, and the pass goes on so
    QString message;
    core::ExpressionErrorText(error, message);
    core::ShowTranslatedError(message);
    if (!core::AskTranslatedYesNo(QStringLiteral("Continuo trasformazione"))) return Outcome::Stop;
  }
  return Outcome::Skip;
}

// May change record as well as v, since a copy can move text out of the source field. The element
// is needed only for its internal code.
Outcome NewValue(Pass& p, PuntElem e, QString& record, QString& v) {
  const QuickModification& h = p.how;
  switch (h.mode) {
    case QuickMode::Constant: v = h.constant; break;
    case QuickMode::Progressive:
      if (h.barcode) {
        double barcode = 0;
        if (!TakeSeriesBarcode(p.archive, barcode)) return Outcome::Skip;
        v = core::FormatNumber(0, true, barcode);
      } else {
        // Steps before use: with start 10 and increment 5 the number begins at 5 and the records
        // get 10, 15, 20. A record whose write then fails has used its number, which leaves a gap.
        // With internalCode, start and increment play no part.
        p.number = h.internalCode ? e->CodiceInt : p.number + h.increment;
        v = Padded(p, p.number);
      }
      break;
    // The draw is scaled over the interval plus 0.3: bounds 1 and 3 with a draw of 0.5 give 2.15
    // before formatting.
    case QuickMode::Random: v = Padded(p, h.lower + p.random() * (h.upper - h.lower + 0.3)); break;
    case QuickMode::Copy: v = CopiedValue(p, record); break;
    case QuickMode::Formula: return FormulaValue(p, record, v);
    case QuickMode::Replace:
      v = core::ReplaceAll(GetField(p.archive, record, h.source), h.search, h.replacement);
      break;
    case QuickMode::Region: v = RegionFromProvince(GetField(p.archive, record, h.source)); break;
  }
  // The target's case rule applies to these text results only; formula results have already
  // returned, even when they are plain substitution.
  if (h.mode == QuickMode::Constant || h.mode == QuickMode::Copy || h.mode == QuickMode::Replace ||
      h.mode == QuickMode::Region)
    v = ApplyFieldCaseRule(p.archive, v, h.target);
  return Outcome::Value;
}

// Both field numbers must be valid in every mode, even one that reads no source, so a caller must
// always set source.
bool ParametersHold(PArchivio archive, const QuickModification& h) {
  if (!IsFieldNumberValid(h.target, archive->Arita) || !IsFieldNumberValid(h.source, archive->Arita)) {
    core::ShowTranslatedError(QStringLiteral("Campo non definito"));
    return false;
  }
  // Equal bounds are accepted. The message shows the bounds without their decimals.
  if (h.mode == QuickMode::Random && h.lower > h.upper) {
    core::ShowTranslatedErrorParts(QStringLiteral("Intervallo Da "),
                                   QString::number(qint64(h.lower)) + core::TranslateText(QStringLiteral(" A ")) +
                                       QString::number(qint64(h.upper)),
                                   QStringLiteral(" sbagliato"));
    return false;
  }
  if (h.mode == QuickMode::Formula && !h.convertLire && core::IsBlank(h.formula)) {
    core::ShowTranslatedError(QStringLiteral("Formula non definita"));
    return false;
  }
  return true;
}

// Expects the record after its change and the quantity read before it. The comparison is between
// texts, so equal texts post nothing.
void PostQuantityChange(PArchivio a, const QString& record, const QString& oldQuantity) {
  const QString quantity = GetPredefinedFieldValue(a, record, kArtCurrentQuantity);
  if (quantity == oldQuantity) return;
  // The change text stays empty, so the movement rests on the new and old quantities. The
  // initializers must follow the member order of QuantityAdjustment.
  PostArticleQuantityChange({.kind = kQuantityAdjustmentKind,
                             .packedDate = core::TodayPacked(),
                             .reason = QStringLiteral("Modifica Rapida dell’Anagrafica"),
                             .changeText = {},
                             .documentText = {},
                             .unit = GetPredefinedFieldValue(a, record, kArtUnit),
                             .description = GetPredefinedFieldValue(a, record, kArtDescription),
                             .code = GetPredefinedFieldValue(a, record, kArtCode),
                             .newQuantity = quantity,
                             .oldQuantity = oldQuantity});
}

}  // namespace quick_modification

using namespace quick_modification;

QuickModificationState& QuickModificationMemory() { return core::StateOf<QuickModificationState>(); }

// Archive types beyond AFornitori7 all share slot 3.
int QuickModificationKindSlot(PArchivio a) { return a->TipoArc7 <= AFornitori7 ? int(a->TipoArc7) : 3; }

QStringList QuickModificationFieldItems(PArchivio a) {
  QStringList items;
  for (int k = 1; k <= a->AritaAtt2_0Ana1Ric[0]; ++k) {
    // A position with an invalid field still gets a line, with an empty name, so the numbers shown
    // stay in step with FieldOfQuickItem and the @nn placeholders.
    const int field = a->DatiCampi[k].CorrDaAttANum21_0Ana1Ric[0];
    items << core::IntToTwoDigitsGrouped(k) + QStringLiteral("  ") +
                 (IsFieldNumberValid(field, a->Arita) ? a->DatiCampi[field].NomeCampo : QString());
  }
  return items;
}

int FieldOfQuickItem(PArchivio a, const QString& item) {
  bool ok = false;
  // Reads back the number that QuickModificationFieldItems puts first: "07  Nome" gives position
  // 7. Text without a number, or a position out of range, gives 0, meaning no field.
  const int position = item.left(3).trimmed().toInt(&ok);
  if (!ok || position < 1 || position > a->AritaAtt2_0Ana1Ric[0]) return 0;
  const int field = a->DatiCampi[position].CorrDaAttANum21_0Ana1Ric[0];
  return IsFieldNumberValid(field, a->Arita) ? field : 0;
}

// Returns true only when value is ready to use. The search-group and first-entry fields have their
// own choosers and are tested before the field's value table.
bool PickQuickConstant(PArchivio a, int target, const QString& present, QString& value) {
  if (!IsFieldNumberValid(target, a->Arita)) return false;
  if (target == a->DAT.iNcCatRic && ArchiveHasSearchGroups(a->NUMARCH)) {
    value = ChooseArchiveSearchGroup(a->NUMARCH);
    return !value.isEmpty();
  }
  if (target == a->DAT.iNcRegPnot) {
    value = present;
    return EditFirstEntryPostings(value);
  }
  const INF_CAMPI& f = a->DatiCampi[target];
  if (f.NFTAB.isEmpty()) return false;
  // Cleared first, so a pick that leaves it untouched counts as no choice. present must therefore
  // be a different object from value.
  value.clear();
  core::PickTableValue({.title = f.NomeCampo,
                        .tableName = f.NFTAB + QStringLiteral(".tab"),
                        .initial = present,
                        .deadlineMode = IsDeadlineCodeField(a, target),
                        .category = CategoryListOfField(a, target, true)},
                       value);
  return !value.isEmpty();
}

// An empty answer means that no confirmation is needed. The same predefined number means different
// fields by archive: 1 is the code for articles and the company name elsewhere.
QString QuickModificationQuestion(PArchivio a, int target) {
  const auto is = [&](int p) { return target != 0 && GetPredefinedFieldNumber(a, p) == target; };
  QString detail;
  if (IsArticleTypeArchive(a)) {
    if (is(1))
      detail = QStringLiteral("il Codice ") + GetArticleNameSingular();
    else if (is(3))
      detail = QStringLiteral("la Descrizione");
  } else if (is(1)) {
    detail = QStringLiteral("la Ragione Sociale");
  } else if (is(9)) {
    detail = QStringLiteral("la Partita IVA");
  } else if (is(10)) {
    detail = QStringLiteral("il Codice Fiscale");
  }
  return detail.isEmpty() ? QString() : QStringLiteral("Sei sicuro di voler modificare ") + detail;
}

// completed stays false when the archive is null, a parameter is refused or the file cannot be
// opened. It becomes true even if the user stops after a formula error, and changes made until
// then remain.
QuickModificationResult RunQuickModification(PArchivio archive, const QuickModification& how,
                                             const std::function<double()>& random,
                                             const std::function<void(int reached)>& advance) {
  QuickModificationResult result;
  if (archive == nullptr || !ParametersHold(archive, how)) return result;
  Pass p{.archive = archive, .how = how, .random = random};
  const INF_CAMPI& target = archive->DatiCampi[how.target];
  p.format = target.NUMOK == 1 ? target.ARRNM : 0;
  p.number = how.start - how.increment;
  // The table belongs to the source field, whose values are decoded, and is loaded once for the
  // whole pass.
  if (how.mode == QuickMode::Copy && how.copyKind == kTableDecode) {
    core::LoadTableValueList(archive->DatiCampi[how.source].NFTAB + QStringLiteral(".tab"));
    p.tableLoaded = core::ValueTables().TableValueCount > 0;
  }
  const bool quantityTracked =
      archive == ArticlesArchive() && GetPredefinedFieldNumber(archive, kArtCurrentQuantity) == how.target;
  {
    // The reads and writes below need the archive open. The enclosing block ends before the
    // closing messages, so the file is not held while they are shown.
    ArchiveFileOpen open(archive, ArchiveAccess::Write);
    if (!open.held()) return result;
    core::Ui().setBusyCursor(true);
    int reached = 0;
    for (PuntElem e = archive->PElemtr; e != nullptr; e = e->Psucc) {
      if (!e->ValidoSel) continue;
      // Counts selected elements as they are reached, including those that then fail.
      if (advance) advance(++reached);
      QString record;
      if (!ReadElementInOpenArchive(archive, e, record) || record.isEmpty()) {
        ++result.failed;
        continue;
      }
      // Must be read before NewValue and SetField alter the record, or the old quantity would be
      // lost.
      const QString oldQuantity =
          quantityTracked ? GetPredefinedFieldValue(archive, record, kArtCurrentQuantity) : QString();
      QString value;
      const Outcome outcome = NewValue(p, e, record, value);
      // The record that caused the stop counts neither as failed nor as changed.
      if (outcome == Outcome::Stop) break;
      if (outcome == Outcome::Skip) {
        ++result.failed;
        continue;
      }
      // Comes after NewValue, so when source and target are the same field the new value replaces
      // what a move left there.
      SetField(archive, record, value, how.target);
      if (!UpdateElementInOpenArchive(archive, e, record)) {
        ++result.failed;
        continue;
      }
      ++result.changed;
      // Posted only after a successful write, so a record that was not saved causes no stock
      // movement.
      if (quantityTracked) PostQuantityChange(archive, record, oldQuantity);
    }
  }
  core::Ui().setBusyCursor(false);
  result.completed = true;
  if (result.failed > 0)
    core::ShowTranslatedMessageParts(QStringLiteral("Elementi non modificati: "), QString::number(result.failed),
                                     QString());
  core::ShowTranslatedMessage(QStringLiteral("Trasformazione archivio terminata"));
  return result;
}

}  // namespace storage
