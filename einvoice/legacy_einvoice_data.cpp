/*
 * Walks an old data file line by line and stores its values in the shared e-invoice page.
 * HeaderLines describes line by line which field takes the value or that it is dropped; one cursor
 * then runs through that header and on through the tables in kLegacyTables order. Nothing in the
 * file names a value, so each read is right only if the reads before it consumed exactly their own
 * lines. Once all is read, the payment columns are rearranged and, under some rule levels, the
 * causale text moves into its grid.
 */
#include "einvoice/legacy_einvoice_data.h"

#include <QStringList>
#include <algorithm>

#include "core/io_check.h"
#include "core/number_format_parse.h"
#include "core/reference_date.h"
#include "core/section_marker.h"
#include "core/tables_codes.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_page.h"

namespace einvoice {

namespace {

using D = EInvoiceData;

// The values of the old header section, in file order; null entries were read and dropped.
enum class LegacyValueKind { Int, Text, Flag, Skip };
// Only the member pointer that matches `kind` is set; the others stay null, so the reading loop
// must choose the pointer by `kind` before using it.
struct LegacyLine {
  LegacyValueKind kind;
  int D::*number = nullptr;
  QString D::*text = nullptr;
  bool D::*flag = nullptr;
};
constexpr LegacyLine I(int D::*m) { return {LegacyValueKind::Int, m, nullptr, nullptr}; }
constexpr LegacyLine S(QString D::*m) { return {LegacyValueKind::Text, nullptr, m, nullptr}; }
constexpr LegacyLine B(bool D::*m) { return {LegacyValueKind::Flag, nullptr, nullptr, m}; }
constexpr LegacyLine Skip() { return {LegacyValueKind::Skip}; }

QList<LegacyLine> HeaderLines() {
  QList<LegacyLine> lines = {I(&D::Cb_CasPag4), I(&D::Cb_CondPag6), I(&D::Cb_EsCas4), I(&D::Cb_EsigIva5)};
  lines << Skip() << Skip() << Skip() << Skip();  // 5-8
  lines << I(&D::Cb_TipDoc4) << I(&D::Cb_TipoPag6) << I(&D::Cb_TipRit4) << I(&D::Cb_TpCas4) << S(&D::Cbt_Divisa4)
        << S(&D::Cbt_TipCod5) << B(&D::CheckBox_CodArt5);
  for (int n = 16; n <= 28; ++n) lines << Skip();
  lines << S(&D::Ed_CodUf1);
  for (int n = 30; n <= 49; ++n) lines << Skip();
  lines << S(&D::Ed_NumInvio1);
  for (int n = 51; n <= 65; ++n) lines << Skip();
  for (bool D::*m :
       {&D::CheckBox_Fis6, &D::CheckBox_Art73, &D::CheckBox_BolVirt, &D::CheckBox_2110, &D::CheckBox_2111,
        &D::CheckBox_212, &D::CheckBox_213, &D::CheckBox_214, &D::CheckBox_215, &D::CheckBox_216, &D::CheckBox_217,
        &D::CheckBox_218, &D::CheckBox_219, &D::CheckBox_2191, &D::CheckBox_21912, &D::CheckBox_24, &D::CheckBox_FisV})
    lines << B(m);
  for (QString D::*m :
       {&D::Ed_IT6,       &D::Ed_TitOnor6, &D::Ed_NumEori6, &D::Ed_RifAmm4,  &D::Ed_21161,  &D::Ed_21162,
        &D::Ed_Rif_22115, &D::Ed_Causale,  &D::Ed_2110,     &D::Ed_21111,    &D::Ed_21112,  &D::Ed_21910,
        &D::Ed_21911,     &D::Ed_219121,   &D::Ed_219122,   &D::Ed_219123,   &D::Ed_219124, &D::Ed_219125,
        &D::Ed_219126,    &D::Ed_21913d,   &D::Ed_21913m,   &D::Ed_21913o,   &D::Ed_21914,  &D::Ed_2192,
        &D::Ed_2193,      &D::Ed_2194,     &D::Ed_2195,     &D::Ed_2196,     &D::Ed_2197,   &D::Ed_2198,
        &D::Ed_2199d,     &D::Ed_2199m,    &D::Ed_2199o,    &D::Ed_CodFiscV, &D::Ed_CognV,  &D::Ed_EoriV,
        &D::Ed_ITV,       &D::Ed_NomeV,    &D::Ed_PivaV,    &D::Ed_RagSocV,  &D::Ed_TitV,   &D::Ed_ProgrFile1})
    lines << S(m);
  return lines;
}

constexpr EInvoiceTable D::*kLegacyTables[] = {&D::StringGrid_212, &D::StringGrid_213, &D::StringGrid_214,
                                               &D::StringGrid_215, &D::StringGrid_216, &D::StringGrid_217,
                                               &D::StringGrid_218, &D::StringGrid_242};

// The file's lines one at a time; past the end every read is empty.
class LegacyLineCursor {
 public:
  explicit LegacyLineCursor(QStringList lines) : lines_(std::move(lines)) {}
  QString next() { return pos_ < lines_.size() ? lines_[pos_++] : QString(); }
  // The error flag is set and not reset here, so one bad number among many is still known when the
  // whole file has been read.
  int nextInt() {
    const QString text = next();
    bool bad = false;
    const int value = core::TextToIntFlag(text.trimmed(), bad);
    if (bad) {
      hadError = true;
      return 0;
    }
    return value;
  }
  void skipPastMarker() {
    for (int n = 0; n < core::kSectionMarkerMaxSkip && pos_ < lines_.size(); ++n)
      if (lines_[pos_++] == QLatin1String(core::kSectionMarker)) return;
  }
  bool hadError = false;

 private:
  QStringList lines_;
  qsizetype pos_ = 0;
};

// The count includes the title row: with n = 5 the grid gets 4 rows, and file rows 1 to 4 land in
// grid rows 0 to 3. Every announced row is read up to its marker even when it is not stored,
// because the next table starts where this one ends.
void ReadLegacyTable(LegacyLineCursor& in, EInvoiceTable& grid) {
  const int n = in.nextInt();
  // The old files kept the title row as row 0: the grid's data rows are the rest.
  grid.clear(std::clamp(n, 3, 999) - 1);
  for (int r = 0; r < n; ++r) {
    QStringList cells;
    for (int c = 0; c < grid.columns; ++c) cells << in.next();
    in.skipPastMarker();
    if (r >= 1 && r - 1 < grid.rows.size()) grid.rows[r - 1] = cells;
  }
}

// Old column -> today's column of the payment grid.
constexpr std::pair<int, int> kPaymentColumnMoves[] = {{1, 11}, {2, 1},  {3, 2},  {4, 3},   {5, 4},   {6, 5},
                                                       {7, 12}, {8, 13}, {9, 14}, {10, 15}, {11, 16}, {12, 6},
                                                       {13, 7}, {14, 8}, {15, 9}, {16, 10}};

}  // namespace

void ConvertLegacyPaymentGrid() {
  EInvoiceTable& grid = EInvoicePage().Data.StringGrid_242;
  int last = -1;
  for (int r = 0; r < grid.rows.size(); ++r)
    if (core::IsFilled(grid.cell(r, 6))) last = r;
  for (int r = 0; r <= last; ++r) {
    // The moves overlap (1 goes to 11 while 11 goes to 16), so they read from a copy of the row. A
    // second run on the same grid would move the columns again.
    const QStringList old = grid.rows[r];
    QStringList& row = grid.rows[r];
    for (const auto& [from, to] : kPaymentColumnMoves) row[to] = old.value(from);
  }
}

bool ReadLegacyEInvoiceData(const QString& path) {
  EInvoicePageState& page = EInvoicePage();
  page.Data = EInvoiceData();
  QStringList lines;
  if (path.trimmed().isEmpty() || !core::ReadTextLines(path, lines)) {
    core::SetIOResult(core::IOFileNotFound);
    core::CheckReadIOResult(path);
    return false;
  }
  LegacyLineCursor in(lines);
  D& d = page.Data;
  for (const LegacyLine& line : HeaderLines()) {
    switch (line.kind) {
      case LegacyValueKind::Int: d.*line.number = in.nextInt(); break;
      case LegacyValueKind::Text: d.*line.text = in.next(); break;
      case LegacyValueKind::Flag: d.*line.flag = in.next() == QLatin1String("1"); break;
      case LegacyValueKind::Skip: in.next(); break;
    }
  }
  d.Ed_IT6 = core::NormalizeNationCode(d.Ed_IT6);
  DataPage().defaultChargeability = d.Cb_EsigIva5;  // the document's own, as a prepared page keeps it
  in.skipPastMarker();
  for (EInvoiceTable D::*table : kLegacyTables) ReadLegacyTable(in, d.*table);
  // The caption is derived from the table, so it has to wait until the tables are read.
  page.CheckBox_218Caption = DeliveryNotesCaption(d.StringGrid_218);
  ConvertLegacyPaymentGrid();
  const int level = core::ReferenceDateGlobals().EInvoiceRulesLevel;
  // The text is moved, not copied, and only into a blank first cell; an empty grid first gets one
  // row so that rows[0] exists.
  if ((level == 1 || level == 2) && core::IsFilled(d.Ed_Causale) && core::IsBlank(d.StringGrid_Causale.cell(0, 0))) {
    if (d.StringGrid_Causale.rows.isEmpty()) d.StringGrid_Causale.clear(1);
    d.StringGrid_Causale.rows[0][0] = d.Ed_Causale;
    d.Ed_Causale.clear();
  }
  core::ReportNumericErrors(in.hadError, path);
  return true;
}

}  // namespace einvoice
