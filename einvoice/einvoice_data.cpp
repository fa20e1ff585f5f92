// The e-invoice data text of a document: one table of the 111 fields drives reading and writing.
#include "einvoice/einvoice_data.h"

#include <algorithm>
#include <array>

#include "core/field_lists.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/reference_date.h"
#include "core/settings_file.h"
#include "core/tables_codes.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/einvoice_data_marks.h"
#include "einvoice/data_page_refresh.h"

namespace einvoice {

namespace einvoice_data_table {

using D = EInvoiceData;

// The kind selects the branch in both EInvoiceDataText and ReadEInvoiceDataText; a new one needs a
// case in each, or the fields after it shift.
enum class Kind { Tag, Text, Flag, InvertedFlag, Index, Table, StampOrMailbox };

// Only the member pointer that belongs to the kind is set. The others stay null and must not be
// applied to a data record.
struct Field {
  Kind kind = Kind::Text;
  QString D::*text = nullptr;
  bool D::*flag = nullptr;
  int D::*index = nullptr;
  EInvoiceTable D::*table = nullptr;
  std::array<int, 3> keys{};  // a table row is kept when one of these columns is filled
};

constexpr Field Tag() { return {.kind = Kind::Tag}; }
constexpr Field Text(QString D::*m) { return {.kind = Kind::Text, .text = m}; }
constexpr Field Flag(bool D::*m) { return {.kind = Kind::Flag, .flag = m}; }
constexpr Field Index(int D::*m) { return {.kind = Kind::Index, .index = m}; }
// The three columns decide whether a row is stored; repeating one tests fewer, so 0, 0, 0 looks at
// column 0 alone.
constexpr Field Table(EInvoiceTable D::*m, int a, int b, int c) {
  return {.kind = Kind::Table, .table = m, .keys = {a, b, c}};
}

// Fields 1 to 111, in the order of the text.
const std::array<Field, kEInvoiceDataFieldCount> kFields = {
    Tag(),
    Text(&D::Ed_IT6),
    Flag(&D::CheckBox_Fis6),
    Text(&D::Ed_TitOnor6),
    Text(&D::Ed_NumEori6),
    Text(&D::Ed_CodUf1),
    Text(&D::Ed_NumInvio1),
    Text(&D::Ed_ProgrFile1),
    // 9
    Index(&D::Cb_EsCas4),
    Index(&D::Cb_EsigIva5),
    Index(&D::Cb_CasPag4),
    Index(&D::Cb_TipDoc4),
    Index(&D::Cb_TipoPag6),
    Index(&D::Cb_TipRit4),
    Index(&D::Cb_TpCas4),
    Text(&D::Cbt_Divisa4),
    Text(&D::Cbt_TipCod5),
    Flag(&D::CheckBox_CodArt5),
    Index(&D::Cb_CondPag6),
    // 20
    Flag(&D::CheckBox_Art73),
    Flag(&D::CheckBox_BolVirt),
    Flag(&D::CheckBox_2110),
    Flag(&D::CheckBox_2111),
    Flag(&D::CheckBox_212),
    Flag(&D::CheckBox_213),
    Flag(&D::CheckBox_214),
    Flag(&D::CheckBox_215),
    Flag(&D::CheckBox_216),
    Flag(&D::CheckBox_217),
    Flag(&D::CheckBox_218),
    Flag(&D::CheckBox_219),
    Flag(&D::CheckBox_2191),
    Flag(&D::CheckBox_21912),
    Flag(&D::CheckBox_24),
    Flag(&D::CheckBox_FisV),
    // 36
    Text(&D::Ed_RifAmm4),
    {.kind = Kind::StampOrMailbox},
    Text(&D::Ed_21162),
    Text(&D::Ed_Rif_22115),
    Text(&D::Ed_Causale),
    Text(&D::Ed_2110),
    Text(&D::Ed_21111),
    Text(&D::Ed_21112),
    Text(&D::Ed_21910),
    Text(&D::Ed_21911),
    // 46
    Text(&D::Ed_219121),
    Text(&D::Ed_219122),
    Text(&D::Ed_219123),
    Text(&D::Ed_219124),
    Text(&D::Ed_219125),
    Text(&D::Ed_219126),
    Text(&D::Ed_21913d),
    Text(&D::Ed_21913m),
    Text(&D::Ed_21913o),
    Text(&D::Ed_21914),
    // 56
    Text(&D::Ed_2192),
    Text(&D::Ed_2193),
    Text(&D::Ed_2194),
    Text(&D::Ed_2195),
    Text(&D::Ed_2196),
    Text(&D::Ed_2197),
    Text(&D::Ed_2198),
    Text(&D::Ed_2199d),
    Text(&D::Ed_2199m),
    Text(&D::Ed_2199o),
    // 66
    Text(&D::Ed_CodFiscV),
    Text(&D::Ed_CognV),
    Text(&D::Ed_EoriV),
    Text(&D::Ed_ITV),
    Text(&D::Ed_NomeV),
    Text(&D::Ed_PivaV),
    Text(&D::Ed_RagSocV),
    Text(&D::Ed_TitV),
    // 74
    Table(&D::StringGrid_212, 1, 5, 6),
    Table(&D::StringGrid_213, 1, 5, 6),
    Table(&D::StringGrid_214, 1, 5, 6),
    Table(&D::StringGrid_215, 1, 5, 6),
    Table(&D::StringGrid_216, 1, 5, 6),
    Table(&D::StringGrid_217, 0, 0, 0),
    Table(&D::StringGrid_218, 0, 1, 2),
    Table(&D::StringGrid_242, 1, 5, 4),
    Table(&D::StringGrid_25, 0, 2, 4),
    // 83
    Flag(&D::CheckBox_25),
    Table(&D::StringGrid_Causale, 0, 0, 0),
    Text(&D::Ed_Rif_126),
    Text(&D::Ed_PecCl1),
    {.kind = Kind::InvertedFlag, .flag = &D::RadioButton_UPA6},
    // 88
    Text(&D::Ed_15111_IdP),
    Text(&D::Ed_15112_Iva),
    Text(&D::Ed_1512_CodFisc),
    Text(&D::Ed_15131_Den),
    Text(&D::Ed_15132_Nome),
    Text(&D::Ed_15133_Cogn),
    Text(&D::Ed_15134_Tit),
    Text(&D::Ed_15135_Eori),
    Flag(&D::CheckBox_15Fis),
    Flag(&D::CheckBox_151),
    Index(&D::RadioGroup_16),
    // 99
    Flag(&D::CheckBox_143_StabOrg),
    Text(&D::Ed_1431_Ind),
    Text(&D::Ed_1433_Cap),
    Text(&D::Ed_1434_Cit),
    Text(&D::Ed_1435_Prov),
    Text(&D::Ed_1436_Naz),
    Flag(&D::CheckBox_144_RapprIt),
    Text(&D::Ed_14411_IdP),
    Text(&D::Ed_14412_Iva),
    Text(&D::Ed_1442_RagSoc),
    Text(&D::Ed_1443_Nome),
    Text(&D::Ed_1444_Cogn),
    Flag(&D::CheckBox_Autofat),
};

// Positions in kFields counted from 1, here Cb_TipoPag6 and below Cb_CondPag6. They must follow
// any change of the table's order. A grid counts as one position although it writes many "~"
// pieces.
constexpr int kFieldTipoPag = 13;
constexpr int kFieldCondPag = 19;
constexpr int kMinDataRows = documents::kEInvoiceTableMinRows;
constexpr int kMaxDataRows = 998;  // 999 grid rows

const QString kVersionTag = QStringLiteral("$1");

// Rows may be shorter than the key columns; a missing cell counts as blank.
bool RowIsKept(const QStringList& row, const std::array<int, 3>& keys) {
  return std::any_of(keys.begin(), keys.end(), [&](int c) { return c < row.size() && !core::IsBlank(row[c]); });
}

// Writes the number of kept rows, then their cells row by row: two kept rows of 3 columns make 1 +
// 6 pieces. Rows left out close up, so a row after a gap moves up at the next load.
void AppendTable(const EInvoiceTable& grid, const std::array<int, 3>& keys, QString& text) {
  QList<const QStringList*> kept;
  for (const QStringList& row : grid.rows)
    if (RowIsKept(row, keys)) kept.append(&row);
  core::AppendTildeField(core::IntToStrOrEmpty(int(kept.size())), text);
  // Short rows are padded with empty cells. The reader takes exactly count times columns pieces,
  // so one cell too few would shift every later field.
  for (const QStringList* row : kept)
    for (int c = 0; c < grid.columns; ++c) core::AppendTildeField(c < row->size() ? row->at(c) : QString(), text);
}

// Takes its pieces off the front of the text, leaving it at the next field. The number of columns
// is not stored but comes from the grid, so changing it makes existing texts unreadable from this
// table on.
void ReadTable(EInvoiceTable& grid, QString& text, bool& numericError) {
  const int count = std::max(0, core::TextToIntFlag(core::TakeTildeField(text), numericError));
  // The grid has at least the minimum of rows even when none is stored, and a negative count is
  // treated as 0. A count of 1000 gives 998 rows, while the cells of all 1000 are still taken from
  // the text.
  grid.clear(std::clamp(count, kMinDataRows, kMaxDataRows));
  for (int r = 0; r < count; ++r)
    for (int c = 0; c < grid.columns; ++c) {
      const QString value = core::TakeTildeField(text);
      if (r < kMaxDataRows) grid.rows[r][c] = value;  // rows past the grid are read and dropped
    }
}

}  // namespace einvoice_data_table

using namespace einvoice_data_table;

// The one working page that loading, writing, the defaults and the SdI routines below all share.
EInvoicePageState& EInvoicePage() { return core::StateOf<EInvoicePageState>(); }

QString EInvoiceDataText(const EInvoiceData& data, int rulesLevel) {
  QString text;
  // The table's order is the stored format itself: moving or inserting an entry changes the
  // meaning of every text already saved.
  for (const Field& f : kFields) {
    switch (f.kind) {
      case Kind::Tag: core::AppendTildeField(kVersionTag, text); break;
      case Kind::Text: core::AppendTildeField(data.*f.text, text); break;
      case Kind::Flag: core::AppendTildeField(data.*f.flag ? QStringLiteral("1") : QString(), text); break;
      // Stored the other way round, "1" for false, so an empty field means that RadioButton_UPA6
      // is chosen.
      case Kind::InvertedFlag: core::AppendTildeField(data.*f.flag ? QString() : QStringLiteral("1"), text); break;
      case Kind::Index: core::AppendTildeField(core::IntToStrOrEmpty(data.*f.index), text); break;
      case Kind::Table: AppendTable(data.*f.table, f.keys, text); break;
      // Field 37 holds Ed_21161 at rules level 0 and Ed_PecCl1 at other levels, where the mailbox
      // is thus written twice, as it also has its own field 86.
      case Kind::StampOrMailbox: core::AppendTildeField(rulesLevel == 0 ? data.Ed_21161 : data.Ed_PecCl1, text); break;
    }
  }
  return text;
}

// Tolerates any input: a wrong tag or a bad number only sets a flag and the reading goes on to
// field 111. Reporting is left to the caller.
EInvoiceDataRead ReadEInvoiceDataText(const QString& stored, int rulesLevel) {
  EInvoiceDataRead read;
  EInvoiceData& d = read.data;
  // Measured before the fields are taken off. A text written by EInvoiceDataText has at least 113
  // characters, the tag "$1" and 111 "~", so fewer than 10 means that nothing was stored.
  const bool noData = stored.size() < 10;
  QString text = stored;
  for (int n = 1; n <= kEInvoiceDataFieldCount; ++n) {
    const Field& f = kFields[n - 1];
    switch (f.kind) {
      case Kind::Tag: {
        const QString tag = core::TakeTildeField(text);
        // An empty tag is accepted, so a document without data does not count as a wrong version.
        read.wrongVersion = !tag.isEmpty() && tag != kVersionTag;
        break;
      }
      case Kind::Text: d.*f.text = core::TakeTildeField(text); break;
      // Reading puts field 37 into Ed_21161 at every level; Ed_PecCl1 is filled from field 86
      // only.
      case Kind::StampOrMailbox: d.Ed_21161 = core::TakeTildeField(text); break;
      case Kind::Flag: d.*f.flag = core::TakeTildeField(text) == QStringLiteral("1"); break;
      case Kind::InvertedFlag: d.*f.flag = core::TakeTildeField(text) != QStringLiteral("1"); break;
      case Kind::Index: {
        int value = core::TextToIntFlag(core::TakeTildeField(text), read.numericError);
        // These starting choices apply only when nothing was stored; in a full text a 0 is the
        // user's own choice and stays.
        if (value == 0 && noData && n == kFieldTipoPag) value = 1;
        if (value == 0 && noData && n == kFieldCondPag) value = 4;
        d.*f.index = value;
        break;
      }
      case Kind::Table: ReadTable(d.*f.table, text, read.numericError); break;
    }
  }
  d.Ed_IT6 = core::NormalizeNationCode(d.Ed_IT6);
  if (d.Cbt_Divisa4.isEmpty()) d.Cbt_Divisa4 = QStringLiteral("EUR");
  // From rules level 1 the reason is a grid: a single text moves into its first row.
  if (rulesLevel >= 1 && !d.Ed_Causale.isEmpty() && core::IsBlank(d.StringGrid_Causale.cell(0, 0))) {
    d.StringGrid_Causale.rows[0][0] = d.Ed_Causale;
    d.Ed_Causale.clear();
  }
  return read;
}

// Counts up to the last filled row, gaps included: with rows 1 and 3 filled the caption says "(3
// righe)", with only row 1 "(1 riga)".
QString DeliveryNotesCaption(const EInvoiceTable& grid) {
  int last = 0;
  for (int r = 0; r < grid.rows.size(); ++r)
    if (!core::IsBlank(grid.cell(r, 0)) || !core::IsBlank(grid.cell(r, 1))) last = r + 1;
  if (last == 0) return QStringLiteral("Dati DdT");
  return QStringLiteral("Dati DdT (%1 %2)").arg(last).arg(last == 1 ? QStringLiteral("riga") : QStringLiteral("righe"));
}

namespace {

// Looked up at each call, so a load and a later write each follow the level in force at that
// moment.
int RulesLevel() { return core::ReferenceDateGlobals().EInvoiceRulesLevel; }

}  // namespace

void LoadDocumentEInvoiceData(const QString& text) { LoadDocumentEInvoiceData(text, FileFieldsAfterLoad::Refreshed); }

// A wrong version is reported, yet the data read still replaces the page. Only Data and the
// caption change here; the SdI page and the send counter keep their values.
void LoadDocumentEInvoiceData(const QString& text, FileFieldsAfterLoad fields) {
  const EInvoiceDataRead read = ReadEInvoiceDataText(text, RulesLevel());
  if (read.wrongVersion) core::ShowError(QStringLiteral("Versione Fattura Elettronica errata"));
  EInvoicePageState& page = EInvoicePage();
  page.Data = read.data;
  // The caption is derived from the grid, so it is set again wherever the grid may have changed:
  // here and when writing.
  page.CheckBox_218Caption = DeliveryNotesCaption(page.Data.StringGrid_218);
  // Done after the page holds the new data, so that the refresh does not meet the previous
  // document's values.
  if (fields == FileFieldsAfterLoad::Refreshed) RefreshXmlFileFields();
  core::ReportNumericErrors(read.numericError, QStringLiteral("nei dati della Fattura Elettronica"));
}

// Replaces whatever the text held. The page's grids keep their blank rows; only the stored text is
// without them.
void WriteDocumentEInvoiceData(QString& text) {
  EInvoicePageState& page = EInvoicePage();
  text = EInvoiceDataText(page.Data, RulesLevel());
  page.CheckBox_218Caption = DeliveryNotesCaption(page.Data.StringGrid_218);
}

void ResetDocumentEInvoiceData(bool all) {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  // A text under 15 characters is too short to hold a page, so it is cleared like the full reset
  // does.
  if (all || h.sFattutaPa.size() < 15) {
    h.sFattutaPa.clear();
  } else {
    // A copy keeps every choice but its transmission and file progressives.
    EInvoiceData copy = ReadEInvoiceDataText(h.sFattutaPa, RulesLevel()).data;
    copy.Ed_NumInvio1.clear();
    copy.Ed_ProgrFile1.clear();
    // Rewritten at the current rules level and with the tag "$1", whatever tag the old text had;
    // flags for bad numbers or versions are not looked at here.
    h.sFattutaPa = EInvoiceDataText(copy, RulesLevel());
  }
  // Cleared in both cases: the exchange system's answers, the XML file and the state belong to the
  // document already sent, not to its copy.
  h.sDati_SdI.clear();
  h.nf_Xml.clear();
  h.StatoFE = 0;
}

// The blanking works on the shared page itself, not on a copy, so the cleared fields are empty
// there afterwards, even if the write then fails.
bool SaveEInvoiceDataDefaults(const QString& fileName) {
  if (core::IsBlank(fileName)) return false;
  EInvoiceData& d = EInvoicePage().Data;
  // Each group is emptied only when its check box is off; with the box on, its values go into the
  // defaults.
  if (!d.CheckBox_219) {
    for (QString* s : {&d.Ed_2192, &d.Ed_2193, &d.Ed_2195, &d.Ed_2199d, &d.Ed_21910, &d.Ed_21913d}) s->clear();
  }
  if (!d.CheckBox_144_RapprIt) d.Ed_14412_Iva.clear();
  if (!d.CheckBox_143_StabOrg) d.Ed_1431_Ind.clear();
  if (!d.CheckBox_2191) {
    for (QString* s : {&d.Ed_ITV, &d.Ed_PivaV, &d.Ed_CognV, &d.Ed_NomeV, &d.Ed_21914}) s->clear();
  }
  QString text;
  WriteDocumentEInvoiceData(text);
  // Success becomes result 0 and failure 1, which the check on the next line turns into the
  // returned answer.
  core::SetIOResult(core::WriteTextLines(fileName, {text}) ? 0 : 1);
  return core::CheckWriteIOResult(QStringLiteral("SalvaIn"));
}

void LoadEInvoiceDataDefaults(const QString& fileName) {
  LoadEInvoiceDataDefaults(fileName, FileFieldsAfterLoad::Refreshed);
}

void LoadEInvoiceDataDefaults(const QString& fileName, FileFieldsAfterLoad fields) {
  // A blank name leaves the page as it is, whereas a file that cannot be read or has no lines
  // loads an empty text and so resets the page.
  if (core::IsBlank(fileName)) return;
  QStringList lines;
  core::SetIOResult(core::ReadTextLines(fileName, lines) ? 0 : 2);
  const bool read = core::CheckReadIOResult(QStringLiteral("CaricaDa"));
  // With an empty text the currency becomes "EUR" and field 87 selects the public administration.
  LoadDocumentEInvoiceData(read && !lines.isEmpty() ? lines.first() : QString(), fields);
}

RecipientKind PageRecipientKind() {
  const EInvoiceData& d = EInvoicePage().Data;
  // The values are matched by position: the natural person first, then the public administration,
  // as RecipientKind declares them.
  return {d.CheckBox_Fis6, d.RadioButton_UPA6};
}

void RecipientKindOf(const documents::Rec_TestFatt2v& h, bool& naturalPerson, bool& publicAdministration) {
  // The whole text is parsed at each call. A header without data answers false for the natural
  // person and true for the public administration.
  const EInvoiceData stored = ReadEInvoiceDataText(h.sFattutaPa, RulesLevel()).data;
  naturalPerson = stored.CheckBox_Fis6;
  publicAdministration = stored.RadioButton_UPA6;
}

void LoadSdiDataIntoForm(const QString& stored, const documents::Rec_TestFatt2v& h) {
  QString text = stored;
  // The version piece stands first and must be taken off before the edits, or each of them would
  // receive its neighbour's value.
  documents::CheckSdiDataVersion(core::TakeBarField(text));
  SdiPage& sdi = EInvoicePage().Sdi;
  for (QString& edit : sdi.edits) edit = core::TakeBarField(text);
  // The state is not part of the text; it comes from the header's own field.
  sdi.ComboBox_StatoFE = h.StatoFE;
}

void WriteSdiDataFromForm(QString& text, documents::Rec_TestFatt2v& h) {
  const SdiPage& sdi = EInvoicePage().Sdi;
  text = documents::ComposeSdiDataText(sdi.edits);
  // The header keeps the state in one byte, so the value is limited first: -1 becomes 0 and 300
  // becomes 255, where a plain cast would wrap to 255 and 44.
  h.StatoFE = quint8(std::clamp(sdi.ComboBox_StatoFE, 0, 255));
}

// A new SdiPage brings back ten empty edits and state 0. Emptying the list itself would leave
// LoadSdiDataIntoForm no entries to fill.
void ClearSdiDataFields() { EInvoicePage().Sdi = SdiPage(); }

}  // namespace einvoice
