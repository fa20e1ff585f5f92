// The rows, column order, totals, selection and settings of the documents-to-transfer list.
#include "documents/transfer_list.h"

#include <QFile>
#include <algorithm>

#include "core/date_text.h"
#include "core/folder_checks.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "documents/document_access.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_store.h"
#include "documents/document_texts.h"
#include "documents/transfer_candidates.h"
#include "documents/transfer_modes.h"

namespace documents {

namespace transfer_list {

const char* ByKind(int kind, const char* invoice, const char* ddt, const char* order, const char* quote,
                   const char* other) {
  switch (kind) {
    case 1: return invoice;
    case 2:
    case 6: return ddt;
    case 3:
    case 7: return order;
    case 4: return quote;
    default: return other;
  }
}

QString Amount(double value) { return core::FormatNumber(core::SystemData().TotalsFormat, false, value); }

// The question numbers (1..33) whose label is not blank, in order.
QList<int> AnswerNumbers() {
  QList<int> numbers;
  for (int q = 1; q <= kHeaderQuestions; ++q)
    if (!DocParams().DocParamQuestions[q].trimmed().isEmpty()) numbers << q;
  return numbers;
}

}  // namespace transfer_list

using namespace transfer_list;

QStringList TransferListHeadings(int kind) {
  QStringList h{QStringLiteral("Doc."),
                QStringLiteral("Boll"),
                QStringLiteral("Anno"),
                QStringLiteral("data"),
                QString::fromLatin1(ByKind(kind, "Fatt", "Ddt", "Ord", "Prev", "D.F.")),
                QStringLiteral("St"),
                QString::fromLatin1(ByKind(kind, "Inc", "Tr", "Ev", "Cf", "Reg")),
                QString::fromLatin1(ByKind(kind, "Cnt", "Sc", "Tr", "Tr", "Cnt")),
                QStringLiteral("Nome"),
                QStringLiteral("Imponibile"),
                QStringLiteral("Imposta"),
                QStringLiteral("Totale"),
                QStringLiteral("Dest. Merce 1"),
                QStringLiteral("Dest. Merce 2"),
                QStringLiteral("Dest. Merce 3")};
  for (int q : AnswerNumbers()) h << DocParams().DocParamQuestions[q].trimmed();
  return h;
}

TransferListRow TransferListRowOfCurrent(int series, const QStringList& headings) {
  DocumentState& d = Doc();
  const Rec_TestFatt2v& h = DocHeader();
  TransferListRow row;
  row.number = d.CurrentDocNumber;
  row.series = series;
  row.year = d.CurrentDocYear;
  row.creditNote = h.NotaCreditoOk;
  const double sign = h.NotaCreditoOk ? -1 : 1;
  row.taxable = sign * (h.TOT_IMPONIBILE + (core::SystemData().ExemptInTaxableTotal ? h.TOT_NON_SOGG : 0));
  row.tax = sign * h.TOT_IMPOSTA;
  row.total = sign * h.TOT_FATTURA;
  row.cells = QStringList{row.number ? QString::number(row.number) : QString(),
                          QString(SeriesLetterFromIndex(series)),
                          QString::number(row.year),
                          row.number ? core::DateText(h.DGG, h.DMM, h.DAA) : QString(),
                          GetDocumentNumberText(),
                          FormatDocumentSentFlags(h.StampatoDoc3),
                          h.TrasfIncass ? headings.value(6) : QString(),
                          h.ScaricatoMag != 0 ? headings.value(7) : QString(),
                          GetDocumentPartyName(),
                          Amount(row.taxable),
                          Amount(row.tax),
                          Amount(row.total),
                          h.DestMercNom,
                          h.DestMercInd,
                          h.DestMercCit};
  for (int q : AnswerNumbers()) row.cells << h.RISPOSTE3[q];
  return row;
}

std::vector<TransferListRow> BuildTransferListRows(TransferMode mode) {
  const int kind = TransferModeOf(mode).sourceKind;
  DocumentState& d = Doc();
  std::vector<TransferListRow> rows;
  int hidden = 0;
  for (TransferCandidate& c : TransferRun().TransferCandidates) {
    c.listRow = 0;
    if (!c.selected || c.number <= 0 || c.year <= 0) continue;
    d.CurrentDocKind = kind;
    d.CurrentDocYear = c.year;
    SetCurrentSeriesIndex(c.series);
    LoadCurrentDocumentParameters();
    d.CurrentDocNumber = c.number;
    if (!ReadCurrentDocument() || !CheckDocumentAccessSilently()) {
      ++hidden;
      continue;
    }
    rows.push_back(TransferListRowOfCurrent(c.series, TransferListHeadings(kind)));
    c.listRow = int(rows.size());
  }
  // The rows of documents the user may not see stay empty at the end.
  for (int i = 0; i < hidden; ++i) {
    TransferListRow empty;
    empty.selected = false;
    empty.cells = QStringList();
    rows.push_back(empty);
  }
  return rows;
}

QList<int> TransferColumnOrder(const QString& text, int columns) {
  QList<int> order(columns, 0);
  QList<bool> used(columns + 1, false);
  const QStringList ids = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
  for (int pos = 0; pos < ids.size() && pos < columns; ++pos) {
    bool ok = false;
    const int id = ids[pos].trimmed().toInt(&ok);
    if (ok && id >= 1 && id <= columns && !used[id]) {
      order[pos] = id;
      used[id] = true;
    }
  }
  // The other positions keep their own id when it is free, else take the first free one.
  for (int pos = 0; pos < columns; ++pos) {
    if (order[pos]) continue;
    int id = used[pos + 1] ? 1 : pos + 1;
    while (used[id]) ++id;
    order[pos] = id;
    used[id] = true;
  }
  return order;
}

QString TransferColumnOrderText(const QList<int>& order) {
  QString text;
  for (int id : order) text += QString::number(id) + QLatin1Char('|');
  return text;
}

TransferListTotals ComputeTransferListTotals(const std::vector<TransferListRow>& rows, TransferMode mode) {
  TransferListTotals t;
  bool moved = false, notMoved = false;
  for (const TransferListRow& r : rows) {
    if (r.cells.size() < 12 || (r.cells[11].isEmpty() && r.cells[9].isEmpty())) continue;
    double* sums = r.selected ? t.selected : t.unselected;
    sums[0] += r.taxable;
    sums[1] += r.tax;
    sums[2] += r.total;
    if (r.selected) {
      ++t.selectedCount;
      (r.cells[7].isEmpty() ? notMoved : moved) = true;
    }
  }
  if (IsDdtToInvoiceMode(mode) && moved && notMoved) {
    const QString x =
        mode == TransferMode::DdtToInvoice ? QStringLiteral("scaricati") : QStringLiteral("contabilizzati");
    t.mixedStockWarning =
        QStringLiteral("Attenzione, vi sono Ddt ") + x + QStringLiteral(" e Ddt non ") + x + QLatin1Char('.');
  }
  return t;
}

QStringList TransferListTotalsNote(const TransferListTotals& t, int lineWidth) {
  const int field = std::max(lineWidth / 5, 1);
  const auto line = [field](const QString& first, const QStringList& others) {
    QString text = core::FitTextLeft(first, field);
    for (const QString& other : others) text += core::FitTextRight(other, field);
    return text;
  };
  const auto amounts = [](const double(&sums)[3]) {
    QStringList texts;
    for (double sum : sums) texts << core::FormatNumber(core::SystemData().TotalsFormat, false, sum);
    return texts;
  };
  const auto filled = [](const double(&sums)[3]) { return sums[0] != 0 || sums[1] != 0 || sums[2] != 0; };
  QStringList lines{
      QString(), QStringLiteral("Totali: "),
      line(QStringLiteral(" "), {QStringLiteral("Imponibile"), QStringLiteral("Imposta"), QStringLiteral("Totale")})};
  if (t.selectedCount > 0 || filled(t.selected)) lines << line(QStringLiteral("Trasferiti"), amounts(t.selected));
  if (filled(t.unselected)) lines << line(QStringLiteral("Non trasferiti"), amounts(t.unselected));
  return lines;
}

void ApplyTransferListSelection(const std::vector<TransferListRow>& rows, bool run) {
  std::vector<TransferCandidate>& list = TransferRun().TransferCandidates;
  for (TransferCandidate& c : list) c.selected = false;
  if (!run) return;
  QString missing;
  for (const TransferListRow& r : rows) {
    if (!r.selected || r.number <= 0) continue;
    bool found = false;
    for (TransferCandidate& c : list)
      if (c.number == r.number && c.series == r.series && c.year == r.year) {
        c.selected = true;
        found = true;
      }
    if (!found)
      missing += QStringLiteral("%1/%2/%3  ").arg(r.number).arg(r.year).arg(QChar(SeriesLetterFromIndex(r.series)));
  }
  if (!missing.isEmpty()) core::ShowError(QStringLiteral("Documenti non trovati [") + missing + QLatin1Char(']'));
}

QString TransferListSettingsFile(int kind, int series, TransferMode mode) {
  return core::GetCompanySysFile(QStringLiteral("Ptrasf__") + QString::number(kind) +
                                     QChar(SeriesLetterFromIndex(series)) + QLatin1Char('_') +
                                     QString::number(TransferModeNumber(mode)),
                                 QStringLiteral("dat"));
}

TransferListSettings LoadTransferListSettings(int kind, int series, TransferMode mode) {
  TransferListSettings s;
  QStringList lines;
  const QString name = TransferListSettingsFile(kind, series, mode);
  if (!QFile::exists(name)) return s;
  if (!core::ReadTextLines(name, lines)) {
    core::SetIOResult(core::IOReadFault);
    core::CheckReadIOResult(QStringLiteral("LoadDatiStAnag"));
    return s;
  }
  s.customOrder = lines.value(1) == QLatin1String("1");
  s.printTotals = lines.value(2) == QLatin1String("1");
  s.order = lines.value(3);
  return s;
}

bool SaveTransferListSettings(int kind, int series, TransferMode mode, const TransferListSettings& s) {
  const QStringList lines{QStringLiteral("Vesione24122020"), s.customOrder ? QStringLiteral("1") : QString(),
                          s.printTotals ? QStringLiteral("1") : QString(), s.order};
  if (core::WriteTextLines(TransferListSettingsFile(kind, series, mode), lines)) return true;
  core::SetIOResult(core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SaveDatiStAnag"));
  core::ShowError(QStringLiteral("Impossibile salvare ") + TransferListSettingsFile(kind, series, mode));
  return false;
}

}  // namespace documents
