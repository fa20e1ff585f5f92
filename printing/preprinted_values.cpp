/*
 * Turns the row templates of the pre-printed form into the texts printed for one element.
 * FillPrintValues expands the templates into the shared PreprintedForm() state, and
 * UpdateAmountRows then sets values 1 and 2 through ComputeAmountRows. When the amount comes from
 * a field, UpdateAmountRows(true) reads the value that FillPrintValues left in row 1, so the fill
 * has to come first.
 */
#include "printing/preprinted_values.h"

#include "core/amount_in_words.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_prepare.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "storage/template_variables.h"

namespace printing {

namespace {

const QString kFiguresCaption = QStringLiteral("Importo in cifre");
const QString kWordsCaption = QStringLiteral("Importo in lettere");

bool HasBrackets(const QString& text) { return text.contains(QLatin1Char('[')) && text.contains(QLatin1Char(']')); }

}  // namespace

QString SubstituteElementFields(storage::PArchivio archive, storage::PuntElem element, const QString& text) {
  QString result = storage::ReplaceDocumentVariables(text, {}, {}, {}, {});
  if (archive == nullptr || element == nullptr) return result;
  QString record;
  bool recordRead = false;
  for (int f = 1; f <= archive->Arita && result.contains(QLatin1Char('[')); ++f) {
    // The record text is fetched once, and not at all when no bracket is left after the variables.
    if (!recordRead) {
      storage::GetElementText(element, record);
      recordRead = true;
    }
    const storage::INF_CAMPI& field = archive->DatiCampi[std::size_t(f)];
    const QString bracketed = QLatin1Char('[') + field.NomeCampo.toUpper() + QLatin1Char(']');
    // The field name was raised to upper case, so the text is raised too for the test; the
    // replacement below ignores case as well.
    if (!result.toUpper().contains(bracketed)) continue;
    QString value = core::TrimControls(storage::GetFieldBeforeComment(archive, record, f));
    value.remove(QLatin1Char('%'));
    if (field.NUMOK == 1) {
      value = core::NormalizeDecimalPoint(value);
      // An empty numeric field prints as 0, not as a gap.
      if (value.trimmed().isEmpty()) value = QStringLiteral("0");
    }
    result.replace(bracketed, value, Qt::CaseInsensitive);
  }
  return result;
}

bool AmountFromField(const PreprintedFormModel& model) { return HasBrackets(model.row(1).ValueTemplate); }

void FillPrintValues(storage::PArchivio archive, storage::PuntElem element) {
  PreprintedFormState& s = PreprintedForm();
  // Starting at 3 leaves the amount rows to UpdateAmountRows.
  const int first = AmountFromField(s.Model) ? 1 : 3;
  for (int n = first; n <= kPreprintedFormRows; ++n) {
    const PreprintedFormRow& row = s.Model.row(n);
    s.value(n) = row.ValueTemplate.contains(QLatin1Char('['))
                     ? SubstituteElementFields(archive, element, row.ValueTemplate)
                     : row.ValueTemplate;
    // Rows count from 1 and captions from 0: row 3 has caption 2.
    s.RowCaptions[std::size_t(n - 1)] = row.ConstantName;
  }
}

AmountRows ComputeAmountRows(const PreprintedFormModel& model, const QString& amountText) {
  const int format = core::SystemData().TotalsFormat;
  // Empty text becomes 0 without reaching the parser, which could warn.
  const double value = amountText.trimmed().isEmpty() ? 0 : core::TextToFloatOrWarn(amountText, format);
  AmountRows rows;
  rows.figures = core::RemoveBlanks(core::FormatNumber(format, true, value));
  rows.row1 = rows.figures;
  if (model.NoDecimalComma) rows.row1.remove(QLatin1Char(','));
  // The words come from the number, so dropping the comma from row 1 does not change them.
  if (!rows.row1.trimmed().isEmpty()) rows.row2 = core::AmountInWords(format, model.DecimalsStyle, value);
  return rows;
}

void UpdateAmountRows(bool reset) {
  PreprintedFormState& s = PreprintedForm();
  const bool fromField = AmountFromField(s.Model);
  if (reset) s.AmountBox = fromField ? s.value(1) : QString();
  const AmountRows rows = ComputeAmountRows(s.Model, s.AmountBox);
  // The box keeps the comma that row 1 may have lost, so a later call without reset parses the
  // same amount.
  s.AmountBox = rows.figures;
  s.value(1) = rows.row1;
  s.value(2) = rows.row2;
  s.RowCaptions[0] = kFiguresCaption;
  s.RowCaptions[1] = kWordsCaption;
  if (!fromField) {
    s.Model.row(1).ConstantName = kFiguresCaption;
    s.Model.row(2).ConstantName = kWordsCaption;
  }
}

}  // namespace printing
