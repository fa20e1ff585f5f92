// The bracket references of printed texts: "[" + tag + datum number + "]" replaced by the
// datum's text, tag by tag.
#include "core/text_utils.h"
#include "documents/document_records.h"
#include "printing/layout_field_texts.h"
#include "printing/layout_print_state.h"

namespace printing {

namespace layout_references {

// A datum's text may itself hold a reference of the same tag, even to itself. The search restarts
// from the first character after each replacement, so this cap is what ends such a loop.
constexpr int kMaxRounds = 300;

QString DatumText(const documents::Document& document, const QString& tag, int n, const documents::ARTC* line,
                  bool chargeable) {
  if (tag == QLatin1String("TS")) return HeaderText(document, n);
  if (tag == QLatin1String("TD")) return AdditionalDataText(document, n);
  if (tag == QLatin1String("TT")) return TotalsText(document, n);
  if (tag == QLatin1String("EL")) return EInvoiceText(document, n, true);
  const auto& lineText = LayoutPrint().LineDatumText;
  // Tags other than the four above belong to a document line. Without a line, or without an
  // installed LineDatumText, the reference is replaced by nothing.
  if (line == nullptr || !lineText) return {};
  return lineText(document, tag, n, *line, chargeable);
}

}  // namespace layout_references

using namespace layout_references;

QString ReplaceReferences(const documents::Document& document, const QString& kind, const documents::ARTC* line,
                          const QString& text, bool chargeable) {
  // Most printed texts hold no reference at all: they pass with their controls trimmed.
  if (!text.contains(QLatin1Char('['))) return core::TrimControls(text);
  // The upper-case tag is what DatumText compares, while the search ignores case, so "[ts3]" is
  // found as well.
  const QString tag = kind.toUpper();
  const QString opening = QLatin1Char('[') + tag;
  QString result = text;
  for (int round = 0; round < kMaxRounds; ++round) {
    const qsizetype at = result.indexOf(opening, 0, Qt::CaseInsensitive);
    const qsizetype closing = result.indexOf(QLatin1Char(']'));
    if (at < 0 || closing < at) break;
    const qsizetype start = at + opening.size();
    bool isNumber = false;
    // With tag TS and "[TS12]" at 0, start is 3 and closing 5, so "12" is read and six characters
    // are replaced.
    const int n = result.mid(start, closing - start).toInt(&isNumber);
    if (!isNumber || n <= 0) break;
    result.replace(at, closing - at + 1, core::TrimControls(DatumText(document, tag, n, line, chargeable)));
  }
  return core::TrimControls(result);
}

QString ExpandConstantText(const documents::Document& document, const QString& text) {
  QString result = core::TrimControls(text);
  if (!result.contains(QLatin1Char('['))) return result;
  // The order matters: a TD reference brought in by a TS datum is still replaced, but a TS
  // reference brought in by a TD datum stays as text.
  for (const char* tag : {"TS", "TD", "TT", "EL"})
    result = ReplaceReferences(document, QString::fromLatin1(tag), nullptr, result, false);
  return core::TrimControls(result);
}

}  // namespace printing
