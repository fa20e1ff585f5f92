#include "einvoice/einvoice_line_preparation.h"

#include <algorithm>

#include "core/field_lists.h"
#include "core/tables_document.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/fatturapa_lines.h"
#include "einvoice/fatturapa_options.h"

namespace einvoice {

namespace {

using documents::ARTC;
// The lines while they are reshaped: copies, in order, linked to no list.
using EInvoiceLines = std::vector<ARTC>;

bool IsTextOnlyLine(const ARTC& line) {
  return !IsFatturaPaNoteLine(line) && line.REC.IVA3 == 0 && (line.REC.QTA1 == 0 || line.REC.PRZ == 0);
}

bool ReadDdtReference(const ARTC& line, QString& number, QString& date) {
  if (IsFatturaPaNoteLine(line) || !line.REC.CODART.trimmed().isEmpty() || line.REC.PRZ != 0) return false;
  return core::ParseDeliveryNoteReference(line.REC.DSCR, false, true, number, date);
}

// Table row k (from 1) of the DdT grid, grown by five rows when missing.
QStringList& DdtRow(EInvoiceTable& grid, int k) {
  if (grid.rows.size() < k) grid.rows.resize(k + 4, QStringList(grid.columns, QString()));
  QStringList& row = grid.rows[k - 1];
  while (row.size() < grid.columns) row.append(QString());
  return row;
}

// The lines not marked dropped, in order.
void Compact(EInvoiceLines& lines, const std::vector<bool>& dropped) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!dropped[i]) {
      if (kept != i) lines[kept] = std::move(lines[i]);
      ++kept;
    }
  lines.resize(kept);
}

int CollectDdtReferences(EInvoiceLines& lines, EInvoiceTable& grid, bool dropReferenceLine) {
  int k = 0;
  std::vector<bool> dropped(lines.size(), false);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ARTC& line = lines[i];
    line.ecNdoc = k;
    QString number, date;
    if (ReadDdtReference(line, number, date)) {
      ++k;
      QStringList& row = DdtRow(grid, k);
      row[0] = number;
      row[1] = date.left(10).trimmed();
      if (grid.columns > 2) row[2].clear();
      if (dropReferenceLine)
        dropped[i] = true;
      else
        line.ecNdoc = k;
    }
  }
  Compact(lines, dropped);
  return k;
}

template <typename Pred>
void RemoveLines(EInvoiceLines& lines, Pred remove) {
  lines.erase(std::remove_if(lines.begin(), lines.end(), remove), lines.end());
}

// Texts of text-only lines folded into the valued line below ("Prima") or above ("Dopo").
class TextFolding {
 public:
  TextFolding(int mode, bool after) : mode_(mode), after_(after) {}

  void run(EInvoiceLines& lines) {
    std::vector<bool> dropped(lines.size(), false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      ARTC& line = lines[i];
      const bool last = i + 1 == lines.size();
      if (IsTextOnlyLine(line)) {
        if (mode_ == 1 || line.REC.QTA1 == 0)
          a_ += line.REC.DSCR + QLatin1Char(' ');
        else
          b_ += core::MakeBarField(line.REC.DSCR);
        if (!last) dropped[i] = true;
      } else {
        if (after_) flush();
        if (IsFatturaPaNoteLine(line)) {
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
    return removed ||
           (&line != lastTarget_ && (IsTextOnlyLine(line) || IsFatturaPaNoteLine(line)) && lastTarget_ != nullptr);
  }

  int mode_;
  bool after_;
  QString a_, b_;
  ARTC* target_ = nullptr;
  ARTC* lastTarget_ = nullptr;
};

void NumberDdtLines(EInvoiceLines& lines, EInvoiceTable& grid, int k) {
  int n = 0;
  for (ARTC& line : lines) {
    line.ecAnno = ++n;
    if (line.ecNdoc >= 1 && line.ecNdoc <= k) DdtRow(grid, line.ecNdoc)[2] += QString::number(n) + QLatin1Char(' ');
  }
  for (int r = 1; r <= k; ++r) DdtRow(grid, r)[2] = DdtRow(grid, r)[2].trimmed();
}

}  // namespace

documents::Document CopyOfEditedDocument() {
  const documents::DocumentState& d = documents::Doc();
  documents::Document document;
  document.ref = documents::CurrentDocumentRef();
  document.header = d.CurrentDocHeader;
  document.key = d.CurrentDocKey;
  for (const ARTC* line = d.CurrentDocLines; line; line = line->Pasucc) {
    // Each line with texts of its own, lying beside it as in the session's list: the writer walks
    // thousands of lines, and texts shared with the session's lines would lie apart from them.
    ARTC copy = *line;
    for (QString* text : {&copy.REC.CODART, &copy.REC.DSCR, &copy.REC.UM3, &copy.Note_FE}) text->detach();
    for (int i = 1; i <= 6; ++i) copy.REC.ColAgg[i].detach();
    document.lines.append(copy);
  }
  return document;
}

documents::DocumentLines PrepareLinesForEInvoice(const documents::Document& document,
                                                 const LinePreparationRules& rules) {
  EInvoiceLines lines;
  for (const ARTC* line = document.lines.first(); line; line = line->Pasucc) lines.push_back(*line);
  EInvoicePageState& page = EInvoicePage();
  EInvoiceTable& grid = page.Data.StringGrid_218;
  const int k = CollectDdtReferences(lines, grid, rules.dropDdtReferenceLine);
  if (!page.Data.CheckBox_218) page.Data.CheckBox_218 = k > 0;
  if (k > 0) {
    RemoveLines(lines, [](const ARTC& line) { return IsFatturaPaNoteLine(line); });
    for (int r = k; r < grid.rows.size(); ++r) grid.rows[r] = QStringList(grid.columns, QString());
  }
  if (rules.unvaluedLinesMode == 2) RemoveLines(lines, [](const ARTC& line) { return !IsLineWritten(line); });
  if (rules.unvaluedLinesMode == 0 || rules.unvaluedLinesMode == 1) {
    if (std::any_of(lines.begin(), lines.end(), IsTextOnlyLine))
      TextFolding(rules.unvaluedLinesMode, rules.unvaluedLinesAfter).run(lines);
  }
  if (k > 1 && rules.numberDdtLines && grid.columns > 2) NumberDdtLines(lines, grid, k);
  page.CheckBox_218Caption = DeliveryNotesCaption(grid);
  documents::DocumentLines prepared;
  for (const ARTC& line : lines) prepared.append(line);
  return prepared;
}

LinePreparationRules CurrentLinePreparationRules() {
  const documents::DocumentParameters& p = documents::DocParams();
  return {.unvaluedLinesMode = p.DocFeUnvaluedLinesMode,
          .unvaluedLinesAfter = p.DocFeUnvaluedLinesAfter,
          .dropDdtReferenceLine = p.DocFeDropDdtReferenceLine,
          .numberDdtLines = FatturaPaOptions().CheckBox_LineeDdt};
}

}  // namespace einvoice
