/*
 * Takes a document's linked list of lines through a fixed series of passes and fills the page's
 * delivery-note grid on the way. The first pass stores each reference found in the grid and stamps
 * the lines with its number in ecNdoc. The next ones remove or fold lines without a value, and the
 * last writes the positions of the remaining lines back into the grid. The order matters:
 * numbering needs both the stamps of the first pass and the final positions after the removals.
 */
#include "einvoice/einvoice_line_preparation.h"

#include <vector>

#include "core/field_lists.h"
#include "core/tables_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_system_links.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/fatturapa_lines.h"
#include "einvoice/fatturapa_options.h"

namespace einvoice {

namespace {

using documents::ARTC;
using documents::DocumentLines;

// A zero quantity or price is not enough: IVA3 must be zero too. Quantity 1, price 0 and IVA3 0
// make a text; the same line with another IVA3 counts as valued.
bool IsTextOnlyLine(const ARTC& line, const QString& subtotalPrefix) {
  return !IsFatturaPaNoteLine(line, subtotalPrefix) && line.REC.IVA3 == 0 && (line.REC.QTA1 == 0 || line.REC.PRZ == 0);
}

// The cheap tests come first: a line with an article code or a price is never a reference,
// whatever its description says. Only then is the description parsed for number and date.
bool ReadDdtReference(const ARTC& line, const QString& subtotalPrefix, QString& number, QString& date) {
  if (IsFatturaPaNoteLine(line, subtotalPrefix) || !line.REC.CODART.trimmed().isEmpty() || line.REC.PRZ != 0)
    return false;
  return core::ParseDeliveryNoteReference(line.REC.DSCR, false, true, number, date);
}

// Table row k (from 1) of the DdT grid, grown by five rows when missing.
QStringList& DdtRow(EInvoiceTable& grid, int k) {
  // Growing to k + 4 leaves spare rows: k = 1 on an empty grid gives five, k = 6 on five gives
  // ten. The reference returned holds only until the grid grows again.
  if (grid.rows.size() < k) grid.rows.resize(k + 4, QStringList(grid.columns, QString()));
  QStringList& row = grid.rows[k - 1];
  while (row.size() < grid.columns) row.append(QString());
  return row;
}

// The lines marked dropped (by their place in the list) leave it; the others keep their order.
void Compact(DocumentLines& lines, const std::vector<bool>& dropped) {
  // The counter also moves on past deleted lines, so it keeps matching the places recorded before
  // anything was removed.
  std::size_t i = 0;
  for (ARTC* line = lines.first(); line; ++i) {
    ARTC* next = line->Pasucc;
    if (dropped[i]) documents::DeleteLineFrom(lines.chain(), line);
    line = next;
  }
}

int CollectDdtReferences(DocumentLines& lines, EInvoiceTable& grid, const LinePreparationRules& rules) {
  int k = 0;
  std::vector<bool> dropped(std::size_t(lines.count()), false);
  std::size_t i = 0;
  for (ARTC* node = lines.first(); node; node = node->Pasucc, ++i) {
    ARTC& line = *node;
    // Each line takes the number of the last reference above it, 0 before the first. A reference
    // line that is kept gets its own number further down.
    line.ecNdoc = k;
    QString number, date;
    if (ReadDdtReference(line, rules.subtotalPrefix, number, date)) {
      ++k;
      QStringList& row = DdtRow(grid, k);
      row[0] = number;
      row[1] = date.left(10).trimmed();
      // Cleared because NumberDdtLines appends to this column, and old line numbers would
      // otherwise stay in front.
      if (grid.columns > 2) row[2].clear();
      if (rules.dropDdtReferenceLine)
        dropped[i] = true;
      else
        line.ecNdoc = k;
    }
  }
  Compact(lines, dropped);
  return k;
}

template <typename Pred>
void RemoveLines(DocumentLines& lines, Pred remove) {
  for (ARTC* line = lines.first(); line;) {
    ARTC* next = line->Pasucc;
    if (remove(*line)) documents::DeleteLineFrom(lines.chain(), line);
    line = next;
  }
}

template <typename Pred>
bool AnyLine(const DocumentLines& lines, Pred pred) {
  for (const ARTC* line = lines.first(); line; line = line->Pasucc)
    if (pred(*line)) return true;
  return false;
}

// Texts of text-only lines folded into the valued line below ("Prima") or above ("Dopo").
class TextFolding {
 public:
  TextFolding(int mode, bool after, const QString& subtotalPrefix)
      : mode_(mode), after_(after), subtotalPrefix_(subtotalPrefix) {}

  // Under "Prima", text "A" above valued line "B" gives "A B " on B. Under "Dopo", B stays open as
  // the target, collects the texts below it and is written when the next valued or note line
  // arrives. Lines are only marked here and deleted after the loop.
  void run(DocumentLines& lines) {
    std::vector<bool> dropped(std::size_t(lines.count()), false);
    std::size_t i = 0;
    for (ARTC* node = lines.first(); node; node = node->Pasucc, ++i) {
      ARTC& line = *node;
      const bool last = node->Pasucc == nullptr;
      if (IsTextOnlyLine(line, subtotalPrefix_)) {
        // Mode 1 sends all texts to the description. Mode 0 does so only for those with quantity
        // 0; the others are gathered in b_ for Note_FE.
        if (mode_ == 1 || line.REC.QTA1 == 0)
          a_ += line.REC.DSCR + QLatin1Char(' ');
        else
          b_ += core::MakeBarField(line.REC.DSCR);
        // The last line is not marked yet, because finish may need it to carry the pending texts.
        if (!last) dropped[i] = true;
      } else {
        if (after_) flush();
        if (IsFatturaPaNoteLine(line, subtotalPrefix_)) {
          if (!last) dropped[i] = true;
        } else {
          target_ = &line;
          a_ += line.REC.DSCR + QLatin1Char(' ');
        }
        if (!after_) flush();
      }
      if (last) dropped[i] = finish(line, dropped[i]);
    }
    Compact(lines, dropped);
  }

 private:
  // With no target yet (texts before the first valued line under "Dopo") the texts wait for
  // the next valued line instead of being lost.
  void flush() {
    if (!target_) return;
    lastTarget_ = target_;
    if (mode_ == 0) target_->Note_FE = b_;
    target_->REC.DSCR = a_;
    target_ = nullptr;
    a_.clear();
    b_.clear();
  }
  // The last line: what is pending goes to the last valued line, else to this line, which stays.
  // Whether the last line leaves the list.
  bool finish(ARTC& line, bool removed) {
    if (target_) {
      flush();
    } else if (!a_.isEmpty() || !b_.isEmpty()) {
      // Texts left after the last valued line are appended to it. If the list had no valued line
      // at all, the last line receives them and stays.
      if (lastTarget_) {
        if (mode_ == 0) lastTarget_->Note_FE = lastTarget_->Note_FE + QLatin1Char(' ') + b_;
        lastTarget_->REC.DSCR = lastTarget_->REC.DSCR + QLatin1Char(' ') + a_;
        a_.clear();
        b_.clear();
      } else if (!removed) {
        target_ = &line;
        flush();
      }
    }
    // A last text-only or note line whose text went elsewhere leaves the list.
    return removed || (&line != lastTarget_ &&
                       (IsTextOnlyLine(line, subtotalPrefix_) || IsFatturaPaNoteLine(line, subtotalPrefix_)) &&
                       lastTarget_ != nullptr);
  }

  int mode_;
  bool after_;
  QString subtotalPrefix_;
  QString a_, b_;
  // The valued line still collecting texts, while lastTarget_ is the one written most recently.
  // Both pointers stay valid because no line is deleted during the loop.
  ARTC* target_ = nullptr;
  ARTC* lastTarget_ = nullptr;
};

// With references 1 and 2 dropped, two lines under the first and one under the second, the grid
// rows receive "1 2" and "3". Lines stamped 0 are numbered but enter no row.
void NumberDdtLines(DocumentLines& lines, EInvoiceTable& grid, int k) {
  int n = 0;
  for (ARTC* line = lines.first(); line; line = line->Pasucc) {
    line->ecAnno = ++n;
    if (line->ecNdoc >= 1 && line->ecNdoc <= k) DdtRow(grid, line->ecNdoc)[2] += QString::number(n) + QLatin1Char(' ');
  }
  for (int r = 1; r <= k; ++r) DdtRow(grid, r)[2] = DdtRow(grid, r)[2].trimmed();
}

}  // namespace

void PrepareLinesForEInvoice(DocumentLines& lines, const LinePreparationRules& rules) {
  EInvoicePageState& page = EInvoicePage();
  EInvoiceTable& grid = page.Data.StringGrid_218;
  const int k = CollectDdtReferences(lines, grid, rules);
  // The box is only ever switched on here; one already ticked stays so when no reference is found.
  if (!page.Data.CheckBox_218) page.Data.CheckBox_218 = k > 0;
  if (k > 0) {
    RemoveLines(lines, [&rules](const ARTC& line) { return IsFatturaPaNoteLine(line, rules.subtotalPrefix); });
    // Rows beyond the references just found are blanked, so none remain from an earlier filling.
    // With no reference the grid is left as it was.
    for (int r = k; r < grid.rows.size(); ++r) grid.rows[r] = QStringList(grid.columns, QString());
  }
  if (rules.unvaluedLinesMode == 2)
    RemoveLines(lines, [&rules](const ARTC& line) {
      return !IsLineWritten(line, rules.unvaluedLinesMode, rules.subtotalPrefix);
    });
  if (rules.unvaluedLinesMode == 0 || rules.unvaluedLinesMode == 1) {
    // Without a text-only line the folding must not run: it would still add a trailing space to
    // descriptions and, in mode 0, overwrite Note_FE with nothing.
    if (AnyLine(lines, [&rules](const ARTC& line) { return IsTextOnlyLine(line, rules.subtotalPrefix); }))
      TextFolding(rules.unvaluedLinesMode, rules.unvaluedLinesAfter, rules.subtotalPrefix).run(lines);
  }
  // A single reference gets no line numbers. The column test protects NumberDdtLines, which writes
  // to the third column unchecked.
  if (k > 1 && rules.numberDdtLines && grid.columns > 2) NumberDdtLines(lines, grid, k);
  page.CheckBox_218Caption = DeliveryNotesCaption(grid);
}

LinePreparationRules LinePreparationRulesOf(const documents::DocumentParameters& p) {
  return {.unvaluedLinesMode = p.DocFeUnvaluedLinesMode,
          .unvaluedLinesAfter = p.DocFeUnvaluedLinesAfter,
          .dropDdtReferenceLine = p.DocFeDropDdtReferenceLine,
          .numberDdtLines = FatturaPaOptions().CheckBox_LineeDdt,
          .subtotalPrefix = documents::SubtotalCodePrefixOf(p)};
}

}  // namespace einvoice
