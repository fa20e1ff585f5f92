// The additional data, party fields, categories and constant rows of a printed document.
#include <algorithm>

#include "core/letterhead.h"
#include "core/text_utils.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_value.h"
#include "masters/analysis_categories.h"
#include "printing/layout_field_texts.h"
#include "printing/layout_print_state.h"
#include "printing/pdp_layout.h"
#include "storage/field_access.h"
#include "storage/record_file.h"

namespace printing {

// Rows 18 to 26 and 30 to 33 exist in the layout but have no default name, so they give an empty
// text.
QString DefaultAdditionalDataName(int n) {
  switch (n) {
    case 1: return QStringLiteral("Pagamento");
    case 2: return QStringLiteral("Banca/Annotazioni");
    case 3: return QStringLiteral("Annotazioni");
    case 4: return QStringLiteral("Codice Agente");
    case 5: return QStringLiteral("Codice Sub-Agente");
    case 6: return QStringLiteral("Codice Punto Vendita GDO");
    case 7: return QStringLiteral("Causale trasporto");
    case 8: return QStringLiteral("Trasporto a mezzo");
    case 9: return QStringLiteral("Inizio trasporto");
    case 10: return QStringLiteral("Aspetto dei beni");
    case 11: return QStringLiteral("Porto");
    case 12: return QStringLiteral("N. colli");
    case 13: return QStringLiteral("Vettore Nome");
    case 14: return QStringLiteral("Vettore Indirizzo");
    case 15: return QStringLiteral("Codice ABI");
    case 16: return QStringLiteral("Codice CAB");
    case 17: return QStringLiteral("Codice IBAN");
    case 27: return QStringLiteral("Codice ...");
    case 28: return QStringLiteral("Codice Fornitore GDO");
    case 29: return QStringLiteral("Tracciato Record GDO");
    default: return {};
  }
}

QString AdditionalDataCaption(int n) {
  if (n < 1 || n > kAdditionalDataRows) return QStringLiteral("-");
  const auto& names = PdpLayout().AdditionalDataNames;
  // One non-empty name in the layout is enough to switch all captions to the layout's names. A row
  // left unnamed then gives an empty caption and does not fall back to the question in the
  // parameters.
  const bool named = std::any_of(names.begin(), names.end(), [](const QString& name) { return !name.isEmpty(); });
  return named ? names[n] : PrintedParameters().DocParamQuestions[n];
}

QString AdditionalDataText(const documents::Document& document, int n) {
  if (n < 1 || n > kAdditionalDataRows) return {};
  return document.head().RISPOSTE3[n];
}

storage::PArchivio PartyArchive(int kind) {
  return documents::IsClientDocumentKind(kind) ? storage::ClientsArchive() : storage::SuppliersArchive();
}

QString PartyFieldCaption(storage::PArchivio archive, int n) {
  if (archive == nullptr || n < 1 || n > archive->Arita) return {};
  return storage::GetFieldName(archive, n);
}

QString PartyFieldText(storage::PArchivio archive, int n) {
  // The text comes from the record PElemtr holds at this moment, so the wanted party must be in
  // place before the call.
  if (archive == nullptr || archive->PElemtr == nullptr) return {};
  QString record;
  storage::GetElementText(archive->PElemtr, record);
  const QString value = storage::GetFieldBeforeComment(archive, record, n);
  if (PdpLayout().CategoryMode > 0) {
    const int list = masters::GetCategoryListOfField(archive, n, false);
    // A field tied to a category list holds the category's number. Text that is not a number
    // parses as 0, for which CategoryText returns an empty string.
    if (list >= 0) return CategoryText(list, value.trimmed().toInt());
  }
  return core::TrimControls(value);
}

bool PartyPlacementPrints(const RecParDoc2& placement) {
  // A placement without any text box still prints when its barcode has a height and is not
  // switched off.
  return placement.isActive() || (placement.hCodBar > 0 && !placement.DisCodBarOk);
}

QString CategoryText(int list, int number) {
  const int mode = PdpLayout().CategoryMode;
  QString text;
  if (number >= 1 && number <= 250 && list >= 0 && list <= 6 && mode > 0) {
    text = masters::GetCategoryText(
               list, number, mode == 2 ? masters::CategoryTextForm::NumberedText : masters::CategoryTextForm::Text)
               .trimmed();
  }
  // The number itself stands in when the lookup was skipped or found nothing: 300 is above the
  // range and gives "300". Number 0 means no category and stays blank.
  if (text.trimmed().isEmpty() && number != 0) text = QString::number(number);
  return text;
}

QString DecoratePlacementText(const QString& prefix, const QString& suffix, const QString& text) {
  // An empty value must stay empty, or the prefix and suffix would print alone. With "N." and
  // "pz", the value "5" becomes "N. 5 pz".
  if (text.isEmpty()) return text;
  QString decorated = text;
  if (!prefix.isEmpty()) decorated = prefix + QLatin1Char(' ') + decorated;
  if (!suffix.isEmpty()) decorated += QLatin1Char(' ') + suffix;
  return decorated;
}

QString ReplaceLetterheadReferences(const QString& text) {
  if (!text.contains(QLatin1Char('['))) return text;
  QString result = text;
  const auto& lines = core::Letterhead().UserDataLines;
  for (int k = 1; k <= int(lines.size()); ++k) {
    // The references count from 1 and the lines from 0. The closing bracket is part of the
    // searched text, so "[RigaInd1]" does not match inside "[RigaInd10]".
    const QString reference = QStringLiteral("[RigaInd%1]").arg(k);
    const qsizetype at = result.indexOf(reference);
    if (at >= 0) result.replace(at, reference.size(), lines[std::size_t(k - 1)]);
  }
  return result;
}

QString ConstantFieldText(int n) {
  if (n < 1 || n > kWideSectionCount) return {};
  // The trimming comes last so that it also covers control characters brought in by the letterhead
  // lines. Document references such as "[TS5]" are not handled by this replacement.
  return core::TrimControls(ReplaceLetterheadReferences(PdpLayout().ConstantTexts[n]));
}

}  // namespace printing
