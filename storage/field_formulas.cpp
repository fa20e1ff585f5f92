// Field formulas run when a master record is written.
#include "storage/field_formulas.h"

#include <vector>

#include "core/expression_evaluator.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_prepare.h"
#include "core/text_utils.h"
#include "storage/case_rules.h"
#include "storage/field_access.h"
#include "storage/template_variables.h"

namespace storage {

namespace field_formulas_detail {

// The formula text in segments: what the user wrote and the values inserted into it. Values
// are never searched for variables again.
struct Segment {
  QString text;
  bool inserted = false;
};

class FormulaText {
 public:
  explicit FormulaText(const QString& text) { segments_.push_back({text, false}); }

  // A tag is found when it lies whole within one piece of the user's text; one that would start or
  // end inside an inserted value does not count.
  bool containsTag(const QString& tag) const {
    for (const Segment& p : segments_)
      if (!p.inserted && p.text.contains(tag)) return true;
    return false;
  }
  bool hasOpenBracket() const { return containsTag(QStringLiteral("[")); }

  // Splits the user's pieces around the tag: "[A]+[A]" with the value 5 becomes "", 5, "+", 5, "",
  // the fives marked as inserted. The tag must not be empty, since indexOf would find it at 0
  // again and again and the loop would not end.
  void replace(const QString& tag, const QString& value) {
    std::vector<Segment> out;
    for (const Segment& p : segments_) {
      if (p.inserted) {
        out.push_back(p);
        continue;
      }
      QString rest = p.text;
      for (qsizetype at = rest.indexOf(tag); at >= 0; at = rest.indexOf(tag)) {
        out.push_back({rest.left(at), false});
        out.push_back({value, true});
        rest = rest.mid(at + tag.size());
      }
      out.push_back({rest, false});
    }
    segments_ = std::move(out);
  }

  QString joined() const {
    QString s;
    for (const Segment& p : segments_) s += p.text;
    return s;
  }

 private:
  std::vector<Segment> segments_;
};

QString CleanValue(const QString& value) { return core::TrimControls(value).remove(QLatin1Char('%')); }

// A numeric field's value as the evaluator reads it: decimal comma, no group separators.
QString NumericOperand(const QString& value) {
  QString v = core::RemoveBlanks(value);
  v = core::NormalizeDecimalPoint(core::StripGroupingIfComma(v));
  // A blank operand becomes 0, so "[A]+[B]" with 5 and an empty B is evaluated as "5+0" and not as
  // the incomplete "5+".
  return v.isEmpty() ? QStringLiteral("0") : v;
}

}  // namespace field_formulas_detail

using namespace field_formulas_detail;

FieldFormulasState& FieldFormulas() { return core::StateOf<FieldFormulasState>(); }

// The key sits at positions 4 to 14 and the value starts at 16, after the ")".
// "COD(ABCDEFGHIJK)12,5" gives "BCKF": 1 takes key[1], 2 key[2], the comma key[10] and 5 key[5].
// Other characters stay as they are, and a text too short for a full key comes back trimmed but
// not coded.
QString ApplyCodedDigits(const QString& text) {
  const QString t = core::TrimControls(text);
  const QString key = t.mid(4, 11);
  if (key.size() != 11) return t;
  QString value = core::TrimControls(t.mid(16));
  for (QChar& c : value) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
      c = key[c.unicode() - '0'];
    else if (c == QLatin1Char(','))
      c = key[10];
  }
  return value;
}

QString EvaluateFieldFormula(int field, const QString& current, const QString& formula, const QString& text,
                             PArchivio archive, QString* error, FormulaRules rules) {
  if (error != nullptr) error->clear();
  if (archive == nullptr || !IsFieldNumberValid(field, archive->Arita)) return current;
  const INF_CAMPI& target = archive->DatiCampi[field];
  bool evaluate = target.NUMOK == 1;
  // Capitals let the field tags match whatever case the formula was typed in. Values go in
  // afterwards and so keep their own case.
  FormulaText f(core::UpperText(formula));

  // General variables are replaced before fields, so where both have the same name the variable
  // wins.
  for (const QString& name : GeneralVariableNames()) {
    const QString tag = BracketName(name);
    if (!f.containsTag(tag)) continue;
    f.replace(tag, CleanValue(GeneralVariableValue(name)));
    evaluate = false;  // a date, a time or a name: the result is text
  }
  for (int i = 1; i <= archive->Arita && f.hasOpenBracket(); ++i) {
    const QString tag = BracketUpperName(archive->DatiCampi[i].NomeCampo);
    if (tag.isEmpty() || !f.containsTag(tag)) continue;
    QString value = CleanValue(GetField(archive, text, i));
    if (archive->DatiCampi[i].NUMOK == 1) value = NumericOperand(value);
    f.replace(tag, value);
  }

  QString s = f.joined();
  bool keepUnlessPositive = false;
  if (!core::IsBlank(s)) {
    s = core::TrimControls(s);
    // The "#" matters to ApplyFieldFormulas, which then fills the field only while it is blank.
    // Here it is dropped so that the prefixes below are recognised behind it.
    if (s.startsWith(QLatin1Char('#'))) s = core::TrimControls(s.mid(1));
    if (s.startsWith(QLatin1String("RISPOS"))) {
      keepUnlessPositive = true;
      s = core::TrimControls(s.mid(6));
    } else if (s.startsWith(QLatin1String("COD("))) {
      s = ApplyCodedDigits(s);
      evaluate = false;
    } else if (s.startsWith(QLatin1Char('[')) || (rules == FormulaRules::EntryForm && s.startsWith(QLatin1Char('=')))) {
      s = core::TrimControls(s.mid(1));
      evaluate = false;
    }
  }
  if (!evaluate) return s;

  int position = 0;
  int code = 0;
  const double value = core::EvaluateExpression(s, position, code);
  if (code != 0) {
    // A number field never receives the formula's text: it keeps its value (on the entry form
    // too, so that the save's "valore non modificato" is true). The form's grid says nothing:
    // the save tells it once.
    if (error != nullptr && rules == FormulaRules::Archive) {
      QString message = s;
      core::ExpressionErrorText(code, message);
      *error = message;
    }
    return current;
  }
  // "RISPOS [A]-[B]" with 8 and 5 stores 3; with 5 and 8 it gives -3, and the field keeps its
  // value.
  if (keepUnlessPositive && value <= 0) return current;
  return core::FormatNumber(target.ARRNM, true, value);
}

bool IsComputedField(const QString& formula, FormulaRules rules) {
  if (core::IsBlank(formula)) return false;
  if (formula.contains(QLatin1Char('['))) return true;
  return rules == FormulaRules::EntryForm && core::TrimControls(formula).startsWith(QLatin1Char('='));
}

void ApplyFieldFormulas(PArchivio archive, QString& text, FormulaRules rules) {
  if (archive == nullptr) return;
  int failedField = 0;
  QString failure;
  bool changed = true;
  // Fields are computed in number order, so a formula that reads a later field sees its new value
  // one pass later. If field 1 copies field 2 and field 2 copies field 3, pass 1 updates field 2,
  // pass 2 field 1, and pass 3 finds nothing to do. The limit ends formulas that never settle,
  // such as a field that adds 1 to itself.
  for (int pass = 1; changed && pass <= kMaxFormulaPasses; ++pass) {
    changed = false;
    for (int i = 1; i <= archive->Arita; ++i) {
      const QString& formula = archive->DatiCampi[i].LFORM;
      if (!IsComputedField(formula, rules)) continue;
      if (core::TrimControls(formula).startsWith(QLatin1Char('#')) && !core::IsBlank(GetRawField(archive, text, i)))
        continue;
      const QString current = GetField(archive, text, i);
      QString error;
      QString result = EvaluateFieldFormula(i, current, formula, text, archive, &error, rules);
      // The first failure is kept for the message after the passes; later ones do not replace it.
      if (!error.isEmpty() && failedField == 0) {
        failedField = i;
        failure = error;
      }
      // The case rule runs before the comparison; without that order a field already holding the
      // ruled text would look different and be written again.
      result = core::TrimControls(ApplyFieldCaseRule(archive, result, i));
      // An empty value and "0" count as equal: a zero result is not written into an empty field,
      // nor does an empty result clear a "0".
      if (result == current || current + result == QLatin1String("0")) continue;
      const QString before = text;
      SetField(archive, text, result, i);
      // A value cut to the field's length is no change at the next pass.
      if (text != before) changed = true;
    }
  }
  // Under the EntryForm rules the error text stays empty, so that form always leaves here without
  // a message.
  if (failedField == 0) return;
  // The formula is part of the key, so a corrected formula that still fails is reported anew.
  const QString key = archive->NOME_ARCH7 + QLatin1Char('|') + QString::number(failedField) + QLatin1Char('|') +
                      archive->DatiCampi[failedField].LFORM;
  if (!FieldFormulas().ReportedFormulaErrors.contains(key)) {
    FieldFormulas().ReportedFormulaErrors.insert(key);
    core::ShowTranslatedErrorParts(
        QStringLiteral("Formula non calcolabile nel campo "),
        GetFieldName(archive, failedField) + QStringLiteral(" (") + failure + QStringLiteral(")"),
        QStringLiteral(": valore non modificato"));
  }
}

}  // namespace storage
