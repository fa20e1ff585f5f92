#pragma once
// Field formulas of a master archive: a field whose formula holds "[" is computed, every time
// its record is written, from other fields of the record, date, user and company variables
// or a literal, and the field's case rule is applied to the result. Formulas that depend on
// each other are run again until nothing changes, at most 61 passes.
#include <QSet>
#include <QString>

#include "core/state.h"
#include "storage/archive_types.h"

namespace storage {

constexpr int kMaxFormulaPasses = 61;

// Whose rules a formula follows. The archive's: only formulas with "[" run, a leading "[" is
// dropped and the rest taken as text, and arithmetic that fails on a numeric field keeps the
// field's value (reported once). The entry form's: formulas starting with "=" run too, a
// leading "[" or "=" is dropped and the rest taken as text, and arithmetic that fails leaves
// the substituted text in the field, without a message.
enum class FormulaRules { Archive, EntryForm };

struct FieldFormulasState {
  // Formulas already reported as not computable in this run (archive, field and formula), so
  // a pass over many records shows one message, not one per record.
  QSet<QString> ReportedFormulaErrors;
};
FieldFormulasState& FieldFormulas();

// Runs the formulas of every field of the record text, pass after pass, until a pass changes
// nothing. A formula that cannot be computed on a numeric field leaves the field as it was and
// is reported once per run of the program.
void ApplyFieldFormulas(PArchivio archive, QString& text, FormulaRules rules = FormulaRules::Archive);
// The field's formula runs under these rules.
bool IsComputedField(const QString& formula, FormulaRules rules);
// The new value of one field from its formula; current is the field's value now. error (when
// given) receives the evaluator's message when the arithmetic failed.
QString EvaluateFieldFormula(int field, const QString& current, const QString& formula, const QString& text,
                             PArchivio archive, QString* error = nullptr, FormulaRules rules = FormulaRules::Archive);
// "COD(" + an 11-character key + ")" + value: each digit d of the value becomes the key's
// character d + 1, each "," the key's 11th character (prices on labels in the shop's letters).
QString ApplyCodedDigits(const QString& text);

}  // namespace storage
