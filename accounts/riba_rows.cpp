// The receipts of the RiBa window: made from the documents' instalments, totalled, joined,
// checked, sorted and written to the bank file.
#include "accounts/riba_rows.h"

#include <QDate>
#include <algorithm>

#include "accounts/accounts_services.h"
#include "accounts/riba_bank_file.h"
#include "core/char_filters.h"
#include "core/date_text.h"
#include "core/field_lists.h"
#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/packed_date.h"
#include "core/program_log.h"
#include "core/reference_date.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "documents/document_access.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"

namespace accounts {

// Holds the receipts of the RiBa window and the steps that work on them. PrepareRibaWindow resets
// the shared state, loads definitions and bank data, and fills two grids from the documents'
// instalments: the detail, with amounts in cents for the bank, and the summary, with amounts as
// the documents show them. Edits, merging and clearing change the detail and end in
// RecalculateRibaTotals when amounts may have changed. CreateRibaBankFile hands a copy of the
// detail to the file writer, and CloseRibaWindow saves the bank data and logs what was done.
RibaWindowState& RibaWindow() { return core::StateOf<RibaWindowState>(); }
RibaMemoryState& RibaMemory() { return core::StateOf<RibaMemoryState>(); }

namespace {
std::function<void()>& InstalledRibaWindow() {
  static std::function<void()> window;  // installed once for the run
  return window;
}
}  // namespace

// The window is handed in as a function, so this code does not depend on the one that draws it. A
// later call replaces the earlier window.
void InstallRibaWindow(std::function<void()> window) { InstalledRibaWindow() = std::move(window); }

// The state is prepared before the window opens, as the window shows what it finds there. With no
// window installed the state is filled all the same.
void ShowRibaWindow(int kind, const QString& documentList) {
  PrepareRibaWindow(kind, documentList);
  if (InstalledRibaWindow()) InstalledRibaWindow()();
}

namespace {

constexpr int kParseCode = 30;  // plain numbers with every decimal

struct Debtor {
  QString description, address, postcode, town, code, bank, abi, cab, bankFlag;
};

// The debtor of the document's receipts: the document being edited keeps its own party.
Debtor ReadDebtor(const documents::Document& document) {
  Debtor d;
  storage::PArchivio clients = storage::ClientsArchive();
  // Without a party or an open archive the debtor stays blank. The receipts are still made, and
  // the missing data shows up in the checks of the bank file.
  if (document.key.REC.NOMECLIFATT <= 0 || clients == nullptr || clients->PE == nullptr) return d;
  documents::LocatePartyOfDocument(clients, document, document.key.REC.NOMECLIFATT, false);
  // Read only after the lookup, which sets the archive's current element.
  storage::PuntElem element = clients->PElemtr;
  if (element == nullptr) return d;
  const auto field = [&](int n) { return storage::GetElementPredefinedField(clients, element, n).trimmed(); };
  d.description = field(1) + QLatin1Char(' ') + field(2);
  d.address = field(3);
  d.postcode = field(6);
  d.town = field(4) + QLatin1Char(' ') + field(5);
  d.code = field(8);
  d.bank = field(33);
  d.abi = field(34);
  d.cab = field(35);
  // The blank after "BANCA" is part of the test, so a name such as "Bancarella" is not taken for a
  // bank. The flag goes to position 114 of record 14.
  d.bankFlag = d.description.toUpper().startsWith(QStringLiteral("BANCA ")) ? QStringLiteral("B") : QStringLiteral(" ");
  return d;
}

// "Fattura N.7 del 12/12/2026": the document as its receipts name it.
QString DebtReferences(const documents::Rec_TestFatt2v& h, bool alphanumericNumbers) {
  return h.NomeDoc + QStringLiteral(" N.") + documents::DocumentNumberTextOf(h, alphanumericNumbers) +
         QStringLiteral(" del ") + core::DateText(h.DGG, h.DMM, h.DAA);
}

// Only adds lines, and brings both grids to the same length. Adding can move the rows in memory,
// so references to them must be taken afterwards.
void EnsureLines(int lines) {
  RibaWindowState& w = RibaWindow();
  while (w.detail.size() < lines) w.detail.append(QStringList(kRibaColumns));
  while (w.summary.size() < lines) w.summary.append(QStringList(kRibaSummaryColumns));
}

// The receipts of the document's instalments from line row + 1 on, its number as its kind and
// series show it (alphanumericNumbers, their parameter).
void AddDocumentRibaRows(const documents::Document& document, bool alphanumericNumbers, int& row) {
  RibaWindowState& w = RibaWindow();
  const documents::Rec_TestFatt2v& h = document.head();
  const Debtor debtor = ReadDebtor(document);
  QString deadlines = h.sScadDoc;
  // The instalments are one text of fields parted by bars: first their count, then a date and an
  // amount for each. Each call takes the next field off the front, so the order of the calls is
  // the order of the data.
  const int count = core::TakeBarFieldInt(deadlines);
  // Keeps at least 30 free lines below the receipts. With 100 lines, 80 of them used, 3
  // instalments need 113, so the grids grow to 80 + 3 + 45 = 128.
  if (w.detail.size() < count + row + 30) EnsureLines(count + row + 45);
  const QString numberText = documents::DocumentNumberTextOf(h, alphanumericNumbers);
  const QString date = core::DateText(h.DGG, h.DMM, h.DAA);
  // The fiscal code comes first and the VAT number stands in when it is blank. The summary keeps
  // both in columns of their own.
  const QString fiscal = h.CodiceFisc.trimmed().isEmpty() ? h.PartitaIva : h.CodiceFisc;
  const QString references = DebtReferences(h, alphanumericNumbers);
  for (int i = 1; i <= count; ++i) {
    const QString payDate = core::TakeBarField(deadlines);
    QString amount = core::TakeBarField(deadlines);
    // A credit note turns its amounts around, so a positive one falls below zero and is not
    // collected.
    if (h.NotaCreditoOk) amount = core::MultiplyNumberText(amount, core::SystemData().TotalsFormat, -1);
    // Rounded and not cut, because a decimal amount is seldom exact in binary: 1.15 * 100 gives a
    // little less than 115 and would lose a cent.
    const qint64 cents = qRound64(core::TextToFloatDef0(amount, kParseCode) * 100);
    QStringList& d = w.detail[row];
    d[1] = payDate;
    // A zero amount is left blank, so the row counts as unused and raises no message when the file
    // is made.
    d[2] = cents == 0 ? QString() : QString::number(cents);
    d[3] = references;
    d[4] = debtor.code;
    d[5] = debtor.description;
    d[6] = fiscal;
    d[7] = debtor.address;
    d[8] = debtor.postcode;
    d[9] = debtor.town;
    d[10] = debtor.bank;
    d[11] = debtor.abi;
    d[12] = debtor.cab;
    d[13] = debtor.bankFlag;
    // For the first instalment of document 7 of 2026 this gives "72601". The series is not part of
    // it.
    d[14] = QString::number(h.NUM_FATT) + core::YearToTwoDigits(h.DAA) + core::IntToTwoDigits(i);
    QStringList& s = w.summary[row];
    s[1] = payDate;
    s[2] = amount;
    s[3] = references;
    s[4] = debtor.description;
    s[5] = debtor.address;
    s[6] = debtor.postcode;
    s[7] = debtor.town;
    s[8] = h.PartitaIva;
    s[9] = h.CodiceFisc;
    s[10] = debtor.bank;
    s[11] = debtor.abi;
    s[12] = debtor.cab;
    s[13] = numberText;
    s[14] = date;
    s[15] = debtor.code;
    ++row;
    // The row is advanced first, so the summary numbers its lines from 1. Column 0 of the detail
    // is left to RecalculateRibaTotals, which numbers only the receipts to collect.
    s[0] = QString::number(row);
  }
}

// Points into the grid itself, so it holds only until the definitions are loaded again. With no
// definition for the row, CheckedValue keeps the text unchecked.
const QStringList* Definition(const RibaDefinitions& defs, int row) {
  return row >= 0 && row < defs.size() ? &defs[row] : nullptr;
}

// The length, presence and number checks of a typed value; the value to keep.
QString CheckedValue(const QStringList* definition, QString text) {
  if (definition == nullptr) return text;
  const RibaBankData& b = RibaWindow().bank;
  // A length that is zero or missing means no limit. Like the other checks, this one only shows a
  // message and keeps the text.
  const int length = core::TextToIntDef0(definition->value(kRibaDefLength));
  if (length > 0 && text.size() > length)
    core::ShowError(QStringLiteral("Lunghezza errata [") + text + QLatin1Char(']'));
  if (definition->value(kRibaDefMandatory).startsWith(QLatin1Char('O'), Qt::CaseInsensitive) && core::IsBlank(text) &&
      !b.skipMandatoryCheck)
    core::ShowError(QStringLiteral("Dato Obbligatorio"));
  if (definition->value(kRibaDefKind).startsWith(QLatin1Char('N'), Qt::CaseInsensitive) && !core::IsBlank(text)) {
    double value = 0;
    // A number is kept as a whole one, so leading zeros go: "01234" becomes "1234". The bank file
    // puts them back when it pads its number fields.
    if (core::ParseNumber(text, value, kParseCode))
      text = QString::number(qRound64(value));
    else if (!b.skipNumericCheck)
      core::ShowError(QStringLiteral("Numero \"") + text + QStringLiteral("\" errato"));
  }
  return text;
}

// The line is an index from 0 here. A lone "+" repeats the cell above; on the first line there is
// none, and it is kept as typed text.
QString Typed(const QList<QStringList>& lines, int line, int column, const QString& typed) {
  if (line > 0 && typed == QStringLiteral("+")) return lines[line - 1].value(column);
  return core::RemoveControlsThenTrim(typed);
}

}  // namespace

// The answer counts from 1, with 0 for none, so it also serves as the end of a loop over indexes
// from 0.
int LastRibaLineWith(const QList<QStringList>& lines, int column) {
  for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i)
    if (!core::IsBlank(lines[i].value(column))) return i + 1;
  return 0;
}

// The list has entries such as "7/2026/A-8-9": number, year and series, where 8 and 9 take over
// 2026 and A. An entry that cannot be used is skipped and the others are still read.
void FillRibaRowsFromDocuments(int kind, const QString& documentList) {
  RibaWindowState& w = RibaWindow();
  w.detail.clear();
  w.summary.clear();
  EnsureLines(100 + static_cast<int>(documentList.count(QLatin1Char('-'))));
  int row = 0;
  // Year and series not given are those of the entry before; before the first, the working year
  // and the kind's default series. Each document is read as a value of the kind given: the
  // document being edited is neither read nor changed.
  documents::DocumentRef ref{kind, core::TodayYear(), documents::DefaultSeriesOf(kind), 0};
  w.seriesLetter = documents::SeriesLetterFromIndex(ref.series);
  documents::DocumentReaders readers;
  QStringList withoutReceipts;  // the documents read that give the bank nothing to collect
  for (const QString& element : documentList.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
    const QStringList parts = element.trimmed().split(QLatin1Char('/'));
    const int number = core::TextToIntDef0(parts.value(0));
    // A bad number leaves the loop step before its year and series are taken, so they do not pass
    // to the entries after it.
    if (number < 1) {
      core::ShowError(QStringLiteral("Numero documento errato ") + parts.value(0).trimmed());
      continue;
    }
    if (parts.size() > 1) ref.year = core::TextToIntDef0(parts[1]);
    if (parts.size() > 2) ref.series = documents::SeriesIndexFromText(parts[2].trimmed());
    ref.number = number;
    // After the loop this is the series of the last entry with a valid number, and the history
    // line names that one.
    w.seriesLetter = documents::SeriesLetterFromIndex(ref.series);
    const documents::DocumentReadResult read = readers.read(ref);
    if (!read) {
      core::ShowError(read.failure);
      continue;
    }
    if (!documents::MayAccessDocument(read.document->head())) continue;
    const int first = row;
    const bool alphanumeric = documents::ReadDocumentParametersOf(ref.kind, ref.series).DocAlphanumericNumber;
    AddDocumentRibaRows(*read.document, alphanumeric, row);
    // The range covers only the rows just added. With no instalments it is empty, the test holds,
    // and the document is reported too.
    if (std::none_of(w.detail.cbegin() + first, w.detail.cbegin() + row, RibaRowTakesPart))
      withoutReceipts << DebtReferences(read.document->head(), alphanumeric);
  }
  // A document with no instalment, or none above zero, would be left out without a word.
  if (!withoutReceipts.isEmpty())
    core::ShowWarning(QStringLiteral("Nessuna rata da incassare con Ri.Ba. per:\n") +
                      withoutReceipts.join(QLatin1Char('\n')) +
                      QStringLiteral("\nLe rate sono quelle della pagina \"Scadenze\" del documento, "
                                     "calcolate dal suo codice scadenze o scritte a mano."));
}

// Renumbers the detail and rebuilds the total from scratch, so it can be called after any change.
// Amounts are summed in cents and divided by 100 only for the text.
void RecalculateRibaTotals() {
  RibaWindowState& w = RibaWindow();
  int count = 0;
  qint64 total = 0;
  for (QStringList& line : w.detail) {
    // A receipt of zero or less never goes to the bank: it has no number and no share of the total.
    if (RibaRowTakesPart(line)) {
      line[0] = QString::number(++count);
      total += core::TextToIntDef0(line[2]);
    } else {
      line[0].clear();
    }
  }
  w.totalText = QStringLiteral("Totale ") + core::FormatNumber(core::SystemData().TotalsFormat, false, total / 100.0) +
                QStringLiteral("   su ") + core::FormatInteger(count) + QStringLiteral(" RiBa");
  // Only the bare word is replaced. Once it holds a total, later changes to the detail leave the
  // summary's text alone.
  if (w.summaryTotalText == QStringLiteral("Totale")) w.summaryTotalText = w.totalText;
}

// Joins receipts that agree in fiscal code, debtor code, name and payment date into the first of
// them. The emptied lines stay in place, so line numbers do not shift, and the summary keeps
// showing each instalment.
void MergeRibaRows() {
  RibaWindowState& w = RibaWindow();
  const int last = LastRibaLineWith(w.detail, 2);
  for (int r = 0; r < last; ++r) {
    if (core::IsBlank(w.detail[r][2])) continue;
    for (int r2 = r + 1; r2 < last; ++r2) {
      const QStringList& other = w.detail[r2];
      if (core::IsBlank(other[2])) continue;
      const QStringList& line = w.detail[r];
      if (other[6] != line[6] || other[4] != line[4] || other[5] != line[5] || other[1] != line[1]) continue;
      // Negative amounts are not blank and take part as well: a receipt of 10000 cents and a
      // credit of -2500 for the same debtor and date become 7500.
      w.detail[r][2] = core::AddNumberTexts(line[2], other[2], 0);
      w.detail[r][3] = line[3] + QLatin1Char(' ') + other[3];
      // Done last, because other refers to this very row and its texts are needed by the two lines
      // before.
      w.detail[r2] = QStringList(kRibaColumns);
    }
  }
  RecalculateRibaTotals();
}

// The line counts from 1. It is blanked, not removed, so the lines below keep their places.
void ClearRibaRow(int line) {
  RibaWindowState& w = RibaWindow();
  if (line < 1 || line > w.detail.size()) return;
  w.detail[line - 1] = QStringList(kRibaColumns);
  RecalculateRibaTotals();
}

// Returns the text the cell should show, which may differ from what was typed. Column 0 is refused
// because the number is calculated, and a cell outside the grid changes nothing.
QString EditRibaDetailCell(int line, int column, const QString& typed) {
  RibaWindowState& w = RibaWindow();
  if (line < 1 || line > w.detail.size() || column < 1 || column >= kRibaColumns) return typed;
  QString text = Typed(w.detail, line - 1, column, typed);
  // The checks wait until the row has an amount, so a line being filled from the left raises no
  // messages. Row 0 of the definitions holds titles and row 1 describes column 0, hence the column
  // + 1.
  if (RibaRowHasAmount(w.detail[line - 1]) || column == 2)
    text = CheckedValue(Definition(w.detailDefinitions, column + 1), text);
  w.detail[line - 1][column] = text;
  if (column == 2) RecalculateRibaTotals();
  return text;
}

QString EditRibaBankValue(int row, const QString& typed) {
  RibaWindowState& w = RibaWindow();
  if (row < 1 || row > w.bank.values.size()) return typed;
  // Rows count from 1, so row - 2 is the value just above. The definitions need no shift, as their
  // row 0 holds the titles.
  QString text = row > 1 && typed == QStringLiteral("+") ? w.bank.values[row - 2] : core::RemoveControlsThenTrim(typed);
  text = CheckedValue(Definition(w.bankDefinitions, row), text);
  w.bank.values[row - 1] = text;
  return text;
}

// Orders the summary by payment date and then by debtor. Column 1 serves as the sort key for a
// while and gets its date back at the end, so the function must not be left between the two.
void SortRibaSummary() {
  RibaWindowState& w = RibaWindow();
  const int last = LastRibaLineWith(w.summary, 3);
  if (last == 0) return;
  if (last >= 1500 && !core::AskYesNo(QStringLiteral("L'ordinamento può richiedere alcuni minuti. Continuo ?"))) return;
  core::ShowWaitMessage(QStringLiteral("Ordino Tabella"));
  for (int i = 0; i < last; ++i) {
    QStringList& s = w.summary[i];
    // The packed date is set to the right in ten places so that comparing texts gives the same
    // order as comparing numbers. The name after it decides between equal dates.
    s[1] = core::FitTextRight(QString::number(core::PackDateText(s[1])), 10) + QLatin1Char(' ') + s[4];
  }
  // Each pass bubbles the smallest key up; the part above the last swap is already in order.
  int lower = 0;
  // With the keys 3, 1, 2 the first pass gives 1, 3, 2 and the second 1, 2, 3; the third finds
  // nothing to swap and ends the loop.
  while (true) {
    int lastSwap = -1;
    for (int i = last - 1; i > lower; --i) {
      // Equal keys are not swapped, so receipts of the same date and debtor keep their order.
      if (w.summary[i][1] < w.summary[i - 1][1]) {
        // Starts at column 1: the line number in column 0 belongs to the place, not to the
        // receipt.
        for (int c = 1; c < kRibaSummaryColumns; ++c) std::swap(w.summary[i][c], w.summary[i - 1][c]);
        lastSwap = i;
      }
    }
    if (lastSwap < 0) break;
    lower = lastSwap;
  }
  for (int i = 0; i < last; ++i) {
    // The first ten characters are the packed date put there above.
    const int packed = core::TextToIntDef0(w.summary[i][1].left(10).trimmed());
    w.summary[i][1] = core::PackedDateText(packed);
  }
  core::HideWaitMessage();
}

// The order matters: the definitions set how many bank values there are, the bank data then fills
// them, and its merge option decides what happens to the rows. The name of the last bank data file
// lives in RibaMemory, which the reset of the window's state does not touch.
void PrepareRibaWindow(int kind, const QString& documentList) {
  RibaMemory().documentList = documentList;
  RibaWindowState& w = RibaWindow();
  w = RibaWindowState{};
  const QDate today = core::GetReferenceDate();
  w.date = core::DateText(today.day(), today.month(), today.year());
  LoadRibaFieldDefinitions(w.bankDefinitions, RibaDefinitionFile(QStringLiteral("RiBaDati.txt")));
  LoadRibaFieldDefinitions(w.detailDefinitions, RibaDefinitionFile(QStringLiteral("RiBaDett.txt")));
  w.bankDataName = RibaMemory().lastBankDataName;
  // One value for each definition except the title row. The lower limit of 0 covers an empty grid,
  // which would give -1.
  w.bank.values = QStringList(std::max(0, static_cast<int>(w.bankDefinitions.size()) - 1));
  LoadRibaBankData(w.bankDataName, w.bank);
  FillRibaRowsFromDocuments(kind, documentList);
  // MergeRibaRows calculates the totals itself.
  if (w.bank.mergeSameDebtor)
    MergeRibaRows();
  else
    RecalculateRibaTotals();
  w.fileCreated = w.printed = false;
}

bool CreateRibaBankFile() {
  RibaWindowState& w = RibaWindow();
  RecalculateRibaTotals();
  // The rows are copied, so the renumbering done while the file is built does not reach the grid.
  // The totals are recalculated first to give the grid the same numbers as the file.
  RibaFileInput input{.fileName = w.bank.fileName,
                      .bankData = w.bank.values,
                      .rows = w.detail,
                      .creationDate = w.date,
                      .supportName = w.bank.supportName,
                      .skipMandatoryCheck = w.bank.skipMandatoryCheck,
                      .skipNumericCheck = w.bank.skipNumericCheck};
  // Only a file written whole counts in the history.
  if (!CreateRibaFile(input)) return false;
  w.fileCreated = true;
  return true;
}

// A created file takes precedence over a printed summary, so a session that did both is logged as
// a file. Empty when neither happened.
QString RibaHistoryLine() {
  const RibaWindowState& w = RibaWindow();
  QString line;
  if (w.fileCreated)
    line = QStringLiteral("Creato il file");
  else if (w.printed)
    line = QStringLiteral("Stampato il riepilogo");
  else
    return {};
  return line + QStringLiteral(" delle Ri.Ba. per i documenti (") + RibaMemory().documentList +
         QStringLiteral(") bollettario ") + w.seriesLetter;
}

// The bank data and the page are kept at every close, but the history is written only when there
// is something to tell.
void CloseRibaWindow(bool onFilePage) {
  RibaWindowState& w = RibaWindow();
  SaveRibaBankData(w.bankDataName, w.bank);
  // The name is reduced to its bare form before it is remembered, and the next PrepareRibaWindow
  // loads the bank data by it.
  RibaMemory().lastBankDataName = RibaBankDataName(w.bankDataName);
  RibaMemory().closedOnFilePage = onFilePage;
  const QString history = RibaHistoryLine();
  if (history.isEmpty()) return;
  core::AddModuleLogWithFile(2, QStringLiteral("StRiBa.log"), history, 43);
  // "Storico" shows this file of the archives folder.
  core::AppendMemoToLogFile({history}, core::WorkingFolders().ArchivesFolder.file(QStringLiteral("StRiBa.log")));
}

}  // namespace accounts
