// Lines marked to stay out of a print ("//"), of a transfer ("--") or of both ("/-", "-/"),
// optionally only for the document kinds whose letters follow the mark.
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "exchange/document_xml_export.h"

namespace exchange {

namespace {

// Finds the lines that must stay out of a print or a transfer and deletes them from the document's
// line chain. RemoveHiddenDocumentLinesOf turns the document kind into its letter and walks the
// chain, and IsHidden judges each line by its marks, by the letters asked for and last by a rule
// that differs between transfer and print. The result tells the caller whether a line was removed.
bool MarkHides(const QString& text, QChar kindLetter, bool transferring) {
  const QString t = text.trimmed();
  const QString mark = t.left(2);
  const bool hides = mark == QLatin1String("/-") || mark == QLatin1String("-/") ||
                     (transferring && mark == QLatin1String("--")) || (!transferring && mark == QLatin1String("//"));
  if (!hides) return false;
  const QString kinds = t.mid(2).toUpper().trimmed();
  // "// fa" gives the kinds "FA" and hides the line for kinds F and A; a bare "//" hides it for
  // every kind.
  return kinds.isEmpty() || kinds.contains(kindLetter);
}

// The sixth column's text, blanks removed, shares no letter with the print's letters.
bool OutsideLetters(const QString& column, const QString& letters) {
  QString own = column.toUpper();
  own.remove(QLatin1Char(' '));
  // An empty column is not "outside": lines without letters stay, whatever letters are asked for.
  if (own.isEmpty()) return false;
  const QString wanted = letters.toUpper();
  for (const QChar c : own)
    if (wanted.contains(c)) return false;
  return true;
}

bool IsHidden(const documents::Rec_DettFatt2v& line, QChar kindLetter, bool transferring, bool dropFullParcelLines,
              const QString& letters) {
  const QString sixth = line.ColAgg[6];
  if (MarkHides(sixth, kindLetter, transferring) || MarkHides(line.UM3, kindLetter, transferring)) return true;
  if (!letters.trimmed().isEmpty() && OutsideLetters(sixth, letters)) return true;
  // The zero test keeps lines where both quantities are zero, which would otherwise compare equal
  // and be dropped.
  if (transferring) return dropFullParcelLines && line.Ncolli != 0 && line.Ncolli == line.QTA1;
  return documents::IsInternalNoteLine(line.CODART);
}

}  // namespace

bool RemoveHiddenDocumentLinesOf(documents::LineChain lines, int kind, bool transferring, bool dropFullParcelLines,
                                 const QString& letters) {
  const QChar kindLetter = documents::DocumentTypeLetterOf(kind);
  bool removed = false;
  documents::ARTC* node = lines.head;
  while (node != nullptr) {
    // Taken before the deletion, so the walk never reads a node that DeleteLineFrom has removed.
    documents::ARTC* next = node->Pasucc;
    if (IsHidden(node->REC, kindLetter, transferring, dropFullParcelLines, letters)) {
      documents::DeleteLineFrom(lines, node);
      removed = true;
    }
    node = next;
  }
  return removed;
}

}  // namespace exchange
