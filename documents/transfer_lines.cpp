// The lines a transfer adds and divides: reference lines and the split of a new document.
#include "documents/transfer_lines.h"

#include "core/text_utils.h"
#include "documents/document_lines.h"
#include "documents/document_state.h"

namespace documents {

namespace transfer_lines {
// Builds the reference lines a transfer puts into a document, and divides the current document's
// lines into groups. AddReferenceNumber gathers source numbers in one text;
// AddTransferReferenceLines then consumes that text through TakeReferencePiece and appends a line
// for each piece. SplitTransferLines walks the current line list and returns copies of the
// records, so the list itself stays as it was.
constexpr int kReferencePiece = 60;
}  // namespace transfer_lines

using namespace transfer_lines;

ARTC* NewTransferReferenceLine(const QString& text) {
  ARTC* node = NewDocumentLine();
  ResetDocumentLine(node);
  node->REC.DSCR = text;
  node->REC.QTA1 = 0;
  node->REC.IVA3 = 0;
  node->REC.SC1 = 0;
  node->REC.SC2 = node->REC.SC_3 = 0;
  return node;
}

std::vector<std::vector<Rec_DettFatt2v>> SplitTransferLines(bool byCategory) {
  std::vector<const ARTC*> lines;
  for (const ARTC* p = Doc().CurrentDocLines; p; p = p->Pasucc) lines.push_back(p);
  std::vector<std::vector<Rec_DettFatt2v>> groups;
  if (!byCategory) {
    std::vector<bool> taken(lines.size(), false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (taken[i]) continue;
      std::vector<Rec_DettFatt2v> group;
      for (std::size_t j = i; j < lines.size(); ++j)
        if (!taken[j] && lines[j]->REC.ColAgg[6] == lines[i]->REC.ColAgg[6]) {
          // Marked before the description test, so a line without a description neither joins this
          // group nor starts one of its own later.
          taken[j] = true;
          if (!lines[j]->REC.DSCR.trimmed().isEmpty()) group.push_back(lines[j]->REC);
        }
      if (!group.empty()) groups.push_back(group);
    }
    return groups;
  }
  // Reference lines carry no flag and are known by their content alone; " N. " is the ending
  // TransferReferenceLabel gives its labels.
  auto isReference = [](const Rec_DettFatt2v& r) {
    return r.CODART.trimmed().isEmpty() && r.DSCR.contains(QLatin1String(" N. ")) && r.QTA1 == 0 && r.PRZ == 0 &&
           r.CodProd0 == 0;
  };
  int highest = 0;
  for (const ARTC* p : lines) highest = qMax(highest, p->REC.CodProd0);
  for (int value = 0; value <= highest; ++value) {
    std::vector<Rec_DettFatt2v> group;
    const ARTC* lastReference = nullptr;
    const ARTC* usedReference = nullptr;
    for (const ARTC* p : lines) {
      if (isReference(p->REC)) {
        lastReference = p;
        continue;
      }
      if (p->REC.CodProd0 != value || p->REC.DSCR.trimmed().isEmpty()) continue;
      // The reference is copied only when a line of this category follows it, and once per group.
      // With reference R, then lines of categories 1, 2 and 1, group 1 is R and two lines, and
      // group 2 is R and one line.
      if (lastReference && lastReference != usedReference) {
        group.push_back(lastReference->REC);
        usedReference = lastReference;
      }
      group.push_back(p->REC);
    }
    if (!group.empty()) groups.push_back(group);
  }
  return groups;
}

QString TakeReferencePiece(QString& text) {
  if (core::CharacterCount(text) <= kReferencePiece) {
    const QString whole = text;
    text.clear();
    return whole;
  }
  const QString head = core::LeftCharacters(text, kReferencePiece);
  // The blank stays with the piece: found at index 57 it gives a cut of 58, and the rest begins
  // with the next word.
  const qsizetype blank = head.lastIndexOf(QLatin1Char(' '));
  // A text with no blank in its first 60 characters is cut at 60, so it always shrinks.
  const qsizetype cut = blank >= 0 ? blank + 1 : head.size();
  const QString piece = text.left(cut);
  text.remove(0, cut);
  return piece;
}

void AddTransferReferenceLines(QString& text, bool single) {
  // The body runs before the test, so an empty text still appends one line. With single, what was
  // not cut stays in the caller's text.
  do {
    AppendDocumentLine(NewTransferReferenceLine(TakeReferencePiece(text)));
  } while (!single && !text.isEmpty());
}

void AddReferenceNumber(QString& text, const QString& number, const QString& date, bool numberOnly) {
  if (numberOnly) {
    text += QLatin1Char(' ') + number + QLatin1Char(';');
    return;
  }
  const QString datePart = QStringLiteral(" del ") + date;
  const qsizetype at = text.indexOf(datePart);
  // The number goes in front of the date it shares: " 12 del D;" with number 15 and date D becomes
  // " 12 15 del D;".
  if (at >= 0)
    text.insert(at, QLatin1Char(' ') + number);
  else
    text += QLatin1Char(' ') + number + datePart + QLatin1Char(';');
}

}  // namespace documents
