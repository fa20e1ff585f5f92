// The user-described FILCONAD layouts: model, catalogues, field formatting, list and layout files.
#include "exchange/filconad_layout.h"

#include <QDate>
#include <QFileInfo>

#include "core/char_filters.h"
#include "core/date_text_parse.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/placeholder.h"
#include "core/program_log.h"
#include "core/settings_file.h"
#include "core/symbolic_links.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "documents/document_parameters.h"
#include "storage/case_rules.h"

namespace exchange {

namespace filconad_layout {

// Models fixed-width records as rows of texts, presets those rows from catalogues of coded fields,
// keeps them in line-based files and formats single values to a row's width. The code at the start
// of a catalogue text ties these together: it is stored in the name column, and loading looks it
// up again to refresh the name. Start and end positions are derived from the lengths, so
// inserting, deleting or blanking a row ends by recomputing them. User layouts are numbered from
// 101 by their place in the list file, and the name found there gives the path of the layout file.
const QString kSectionMarker = QStringLiteral("ScNfilVx9Ukj");
const QString kListVersion = QStringLiteral("Vrs_22-08-2017");
// The entry count comes from the file, so the first limit bounds the reading loop; the second ends
// the search for a marker that is not there.
constexpr int kMaxListEntries = 1000, kMaxSkip = 1000;
// What a layout file can hold: a record of at most 999 fields, each row at most 100 columns (the
// program writes 12), and every row's lines present in the file.
constexpr int kMaxLayoutRows = 999, kMaxLayoutColumns = 100;
// These 33 codes fill the gap between the two fixed header tables, which end at 348 and resume at
// 382.
constexpr int kFirstAdditional = 349, kLastAdditional = 381;
// The parts between bars fill the columns from Lunghezza on, so the ninth part lands in Note; the
// leading P keeps the length already in the row.
const QString kConstantSpec = QStringLiteral("P|A||3|||||Inserire il valore costante nella colonna default");
// Length 13, type N, transform 2, alignment 3 and fill 0; the columns after the fill get cleared.
const QString kAmount13 = QStringLiteral("13|N|2|3|0");

struct CatalogueEntry {
  int code;
  // Not owned: the text must outlive the entry, so computed names are kept in static lists.
  const char* name;
  QString defaults;
};

// Pads with zeros on the left, so 7 in two digits gives "07"; a longer number is not cut.
QString CodeText(int code, int digits) { return QString::number(code).rightJustified(digits, u'0'); }

// Codes must run from 300 without a gap and in order, because CatalogueTextOfCode finds an entry
// by its position, code minus 300.
QList<CatalogueEntry> HeaderEntries() {
  // Presets of one VAT slot, in the order of slotNames; the four repeat for each of the four
  // slots.
  const QString vatSlot[4] = {QStringLiteral("3|A||3|0"), QStringLiteral("3|A||3|0"), QStringLiteral("9|N|2|3|0"),
                              QStringLiteral("9|N|2|3|0")};
  QList<CatalogueEntry> e = {{300, "Filler - Vuoto - Blank", QStringLiteral("P|A||3")},
                             {301, "Tipo Record", QStringLiteral("2|A||||01")},
                             {302, "Numero Progressivo", QStringLiteral("5|N||3|0")},
                             {303, "Numero Documento", QStringLiteral("6|A||3|0")},
                             {304, "Data Documento (AAMMGG)", QStringLiteral("6|D|6")},
                             {305, "Rif. Numero DdT", QStringLiteral("6|A||3|0")},
                             {306, "Rif. Data DdT (AAMMGG)", QStringLiteral("6|D|6")},
                             {307, "Codice Fornitore", QStringLiteral("15|A||3")},
                             {308, "Tipo codice del fornitore \"\"", QStringLiteral("1|A")},
                             {309, "Codice cliente", QStringLiteral("15|A||3")},
                             {310, "Codice cooperativa", QStringLiteral("15|A||3")},
                             {311, "Codice Punto Vendita", QStringLiteral("15|A||3")},
                             {312, "Tipo codice socio \"\"", QStringLiteral("1|A")},
                             {313, "Tipo doc. (Note di Cred,Fattura,DdT)", QStringLiteral("1|A||||N,F")},
                             {314, "Codice divisa, a tab, = \"EUR\"", QStringLiteral("3|A||3||EUR")},
                             {315, "Costante", kConstantSpec},
                             {316, "Totale Documento", kAmount13},
                             {317, "TOTALE imponibile", kAmount13},
                             {318, "TOTALE imposta", kAmount13},
                             {319, "TOTALE Sconto", kAmount13},
                             {320, "TOTALE IVA esente", kAmount13}};
  const char* slotNames[4] = {"Aliquota IVA %1", "Codice IVA %1", "Totale imponibile %1", "Totale imposta %1"};
  static QList<QByteArray> slotTexts;  // the names live as long as the program
  // Filled on the first call alone, so pointers handed out by earlier calls stay valid.
  if (slotTexts.isEmpty())
    for (int s = 1; s <= 4; ++s)
      for (int k = 0; k < 4; ++k) slotTexts << QString::fromLatin1(slotNames[k]).arg(s).toUtf8();
  // Both lists run slot by slot: i = 5 gives code 326, "Codice IVA 2" and the preset vatSlot[1].
  for (int i = 0; i < 16; ++i) e.append({321 + i, slotTexts[i].constData(), vatSlot[i % 4]});
  e.append({{337, "Sconto cumulativo %", QStringLiteral("7|N|1|3|0")},
            {338, "Totale Numero Colli", QStringLiteral("7|N|2|3|0")},
            {339, "TOTALE Lordo", kAmount13},
            {340, "TOTALE Netto", kAmount13},
            {341, "TOTALE Merce", kAmount13},
            {342, "Totale Peso", kAmount13},
            {343, "Quantità Totale", kAmount13},
            {344, "Acconti a detrarre", kAmount13},
            {345, "Totale Omaggio", kAmount13},
            {346, "Totale con Split Payment", kAmount13},
            {347, "TOTALE Netto IVA compresa", kAmount13},
            {348, "TOTALE doc. senza  IVA esente", kAmount13}});
  return e;
}

// Kept apart from the first table so that the labels of the document kind can be appended in
// between and position still equals code minus 300.
QList<CatalogueEntry> HeaderTailEntries() {
  return {{382, "N.Progressivo a richiesta", QStringLiteral("5|N||3|0")},
          {383, "Data Consegna/Reg. (AAMMGG)", QStringLiteral("6|D|6")},
          {384, "Nome Destinatario", QStringLiteral("30|A||1")},
          {385, "Cont. Nome Destinatario", QStringLiteral("30|A||1")},
          {386, "Indirizzo Destinatario", QStringLiteral("30|A||1")},
          {387, "CAP/Città/Pr Destinatario", QStringLiteral("30|A||1")},
          {388, "CAP Destinatario", QStringLiteral("5|A||1")},
          {389, "Città Destinatario", QStringLiteral("30|A||1")},
          {390, "Provincia Destinatario", QStringLiteral("2|A||1")},
          {391, "Nome Dest. Merce", QStringLiteral("30|A||1")},
          {392, "Indirizzo Dest. Merce", QStringLiteral("30|A||1")},
          {393, "Città Dest. Merce", QStringLiteral("30|A||1")},
          {394, "Nome Documento", QStringLiteral("15|A||1")},
          {395, "Partita IVA", QStringLiteral("11|A||1")},
          {396, "Codice Fiscale", QStringLiteral("16|A||1")}};
}

// Here the position is the code itself, from 0 to 48, so a new entry in the middle would make
// saved codes point at other fields.
QList<CatalogueEntry> DetailEntries() {
  // The empty first part of text3 clears the row's length, unlike P, which would keep it.
  const QString price3 = QStringLiteral("9|N|3|3|0"), text3 = QStringLiteral("|A||3");
  QList<CatalogueEntry> e = {{0, "Filler - Vuoto - Blank", QStringLiteral("P|A||3")},
                             {1, "Tipo Record", QStringLiteral("2|A||||02")},
                             {2, "Numero Progressivo", QStringLiteral("5|N||3|0")},
                             {3, "Codice Articolo", QStringLiteral("15|A||3")},
                             {4, "Descrizione Articolo", QStringLiteral("30|A||1")},
                             {5, "Unità di Misura", QStringLiteral("2|A||3")},
                             {6, "Quantità", QStringLiteral("7|N|2|3|0")},
                             {7, "Prezzo Scontato", price3},
                             {8, "Importo Totale", price3},
                             {9, "Numero Pezzi x Confezione", QStringLiteral("4|N||3|0")},
                             {10, "Tipo IVA (Esente,Soggetto)", QStringLiteral("1|A||||1,")},
                             {11, "Aliquota IVA", QStringLiteral("2|A||3")},
                             {12, "Tipo Movimento (Accrediti,Omaggio,Vendita)", QStringLiteral("1|A||||2,6,1")},
                             {13, "Tipo Cessione (Omaggio,Vendita)", QStringLiteral("1|A||||6,1")},
                             {14, "Numero Documento(T)", QStringLiteral("6|N||3|0")},
                             {15, "Codice Listino", QStringLiteral("2|A||3")},
                             {16, "Tipo Articolo", QStringLiteral("1|A")},
                             {17, "Tipo Contratto \"\"", QStringLiteral("1|A")},
                             {18, "Tipo Trattamento \"\"", QStringLiteral("1|A")},
                             {19, "Costo Trasporto \"\"", QStringLiteral("5|N|3|3|0")},
                             {20, "Codice Contabile \"\"", QStringLiteral("1|A")},
                             {21, "Tipo Reso (Note di Cred,Fattura)", QStringLiteral("1|A||||1,")},
                             {22, "Prezzo Catalogo (da Scontare)", QStringLiteral("7|N|3|3|0")},
                             {23, "Data Documento (AAMMGG) (T)", QStringLiteral("6|D|6")},
                             {24, "Codice a Barre", QStringLiteral("13|A||3")},
                             {25, "Cod. Art. Fornitore", QStringLiteral("15|A||3")}};
  static QList<QByteArray> names;  // made once: the names live as long as the program
  // Indexes 0 to 5 hold the additional columns and 6 to 10 the price lists; the loops below rely
  // on that order.
  if (names.isEmpty()) {
    for (int k = 1; k <= 6; ++k) names << QStringLiteral("Colonna aggiuntiva %1").arg(k).toUtf8();
    for (int k = 1; k <= 5; ++k) names << QStringLiteral("Prezzo Listino %1").arg(k).toUtf8();
  }
  for (int k = 0; k < 6; ++k) e.append({26 + k, names[k].constData(), text3});
  e.append({{32, "Costante", kConstantSpec}, {33, "N. Colli", QStringLiteral("4|N||3|0")}});
  // Code 34 takes names[6], "Prezzo Listino 1", and code 38 takes names[10].
  for (int k = 0; k < 5; ++k) e.append({34 + k, names[6 + k].constData(), QStringLiteral("11|N|3|3|0")});
  e.append({{39, "Descrizione Breve", text3},
            {40, "Peso Unitario", price3},
            {41, "Taglia/Misura", text3},
            {42, "Colore", text3},
            {43, "Spese Varie / CONAI", price3},
            {44, "Scadenza", text3},
            {45, "Lotto di Produzione", text3},
            {46, "Codice Confezione", text3},
            {47, "Tipo Reso (DdT, Q<0)", QStringLiteral("1|A||||1,")},
            {48, "Quantità sempre positiva", QStringLiteral("7|N|2|3|0")}});
  return e;
}

// Adds to both lists at once, because a text and its defaults are matched by index alone.
void Append(FieldCatalogue& c, const QString& code, const QString& name, const QString& defaults) {
  c.texts << code + QStringLiteral("  ") + name;
  c.defaults << defaults;
}

// Blanks around the marker are ignored, so a padded line still ends a section.
bool IsMarker(const QString& line) { return line.trimmed() == kSectionMarker; }

// Reads the lines of a file; lines past the end read as empty.
class LineCursor {
 public:
  // Keeps a reference, so the list of lines must outlive the cursor.
  explicit LineCursor(const QStringList& lines) : lines_(lines) {}
  QString next() { return pos_ < lines_.size() ? lines_[pos_++] : QString(); }
  // Consumes the marker too, leaving the cursor on the first line of the next section. With no
  // marker it stops after 1000 lines or at the end of the file.
  void skipToMarker() {
    for (int i = 0; i < kMaxSkip && pos_ < lines_.size(); ++i)
      if (IsMarker(lines_[pos_++])) return;
  }

 private:
  const QStringList& lines_;
  int pos_ = 0;
};

// Blank rows added behind those read from a file, so the user has room to add fields: 18 for the
// header, 24 for detail and totals.
int SpareRows(int record) { return record == kHeaderRecord ? 18 : 24; }

}  // namespace filconad_layout
using namespace filconad_layout;

QStringList LayoutColumnTitles() {
  // The order must follow FilconadColumn, as a title belongs to the column with the same index.
  return {QStringLiteral("Nome Campo"), QStringLiteral("Pos.Iniziale"), QStringLiteral("Pos.Finale"),
          QStringLiteral("Lunghezza"),  QStringLiteral("Tipo Dato"),    QStringLiteral("Arr/Trasf"),
          QStringLiteral("Allinea"),    QStringLiteral("Riempi con"),   QStringLiteral("Default"),
          QStringLiteral("Prefisso"),   QStringLiteral("Suffisso"),     QStringLiteral("Note")};
}

// All twelve texts exist from the start, because other functions index a row by column without
// checking its size.
LayoutFieldRow EmptyLayoutRow() { return LayoutFieldRow(kLayoutColumns, QString()); }

int LayoutRecordDefinition::lastUsedRow() const {
  // Searches from the end, so blank rows between used ones are counted: lengths in rows 1 and 4
  // give 4.
  for (int r = int(rows.size()) - 1; r >= 0; --r)
    if (core::IsFilled(rows[r].value(kColLength))) return r + 1;
  return 0;
}

FilconadLayout::FilconadLayout() {
  for (LayoutRecordDefinition& r : records) r.rows = QList<LayoutFieldRow>(kLayoutEditorRows, EmptyLayoutRow());
  records[kHeaderRecord].used = true;
  records[kDetailRecord].used = true;
}

// The order of the three header groups matters: 49 fixed entries, 33 labels and 15 tail entries
// put code 300 + n at position n.
FilconadCatalogues BuildFilconadFieldCatalogue(const DatumLabels& labels) {
  FilconadCatalogues c;
  FieldCatalogue& header = c.records[kHeaderRecord];
  for (const CatalogueEntry& e : HeaderEntries())
    Append(header, CodeText(e.code, 3), QString::fromUtf8(e.name), e.defaults);
  // Labels are taken from index 1: code 349 uses labels[1] and code 381 labels[33].
  for (int code = kFirstAdditional; code <= kLastAdditional; ++code)
    Append(header, CodeText(code, 3), labels[code - kFirstAdditional + 1], QStringLiteral("P|A||3"));
  for (const CatalogueEntry& e : HeaderTailEntries())
    Append(header, CodeText(e.code, 3), QString::fromUtf8(e.name), e.defaults);
  FieldCatalogue& detail = c.records[kDetailRecord];
  for (const CatalogueEntry& e : DetailEntries())
    Append(detail, CodeText(e.code, 2), QString::fromUtf8(e.name), e.defaults);
  // Leaves out 300 to 302 (filler, record type, progressive number), which the detail table has as
  // its own codes 0 to 2.
  detail.texts += header.texts.mid(3);
  detail.defaults += header.defaults.mid(3);
  // Copied after the header is complete, so totals rows offer the same fields under the same
  // codes.
  c.records[kTotalsRecord] = header;
  return c;
}

// The code alone picks the catalogue, whatever record the row is in: 316 reads header position 16,
// and 7 reads detail position 7.
QString CatalogueTextOfCode(const FilconadCatalogues& catalogues, int code) {
  if (code < 300) return catalogues.records[kDetailRecord].texts.value(code);
  return catalogues.records[kHeaderRecord].texts.value(code - 300);
}

// Two-digit detail codes are followed by blanks, so "07  Prezzo Scontato" yields "07 " and then 7.
// The error flag is set but not cleared, so it can collect over several calls.
int LayoutRowCode(const QString& name, bool& error) {
  bool ok = false;
  const int code = name.left(3).trimmed().toInt(&ok);
  if (!ok) error = true;
  return ok ? code : 0;
}

QStringList FillFilconadLayoutList() {
  QStringList list = {QStringLiteral("0    Default"),
                      QStringLiteral("1    Es.  Panifici Reggio Calabria"),
                      QStringLiteral("2    Es.  SMA - EuroSpin - Despar - Conad - Simply - ecc."),
                      QStringLiteral("3    Es.  Tesi - L’Abbondanza - A & O - famila - ecc."),
                      QStringLiteral("4    Es.  Sigma - Mercati Alimentari - ecc."),
                      QStringLiteral("5    Es.  ERREGI Service - Conad (Emilia Romagna) - ecc."),
                      QStringLiteral("6    Coop"),
                      QStringLiteral("7    CRAI"),
                      QStringLiteral("8    Come il tipo 2 ma con il Codice a Barre"),
                      QStringLiteral("9    EDI - Euritmo"),
                      QStringLiteral("10   Come il tipo 2 + Codice a Barre e 2 decimali sui prezzi")};
  QStringList names;
  // The result can be ignored: on failure names is empty and the list holds the built-in entries
  // alone.
  LoadFilconadLayoutList(names);
  // The number shown must match GetCustomLayoutFile, which subtracts 101 to get back to the name.
  for (int i = 0; i < names.size(); ++i) list << QString::number(101 + i) + QStringLiteral("  ") + names[i];
  return list;
}

QString FilconadLayoutListPath() {
  return core::WorkingFolders().DocumentsFolder.file(QStringLiteral("ListaNfPfc.dat"));
}

bool LoadFilconadLayoutList(QStringList& names) {
  // Cleared before any return, so a failed call cannot leave the names of an earlier one.
  names.clear();
  QStringList lines;
  // No layout of the user's yet is no read failure: only a list that is there and cannot be read
  // goes to the error list.
  const QString path = FilconadLayoutListPath();
  // exists() follows a link, so a link whose target is gone would look like an absent list; the
  // second test sends it on to the read, where the failure is logged.
  if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return false;
  if (!core::ReadTextLines(path, lines)) {
    core::LogErrorLine(QStringLiteral("DammiNf_Lista_TpRecordFilconad ") + path);
    return false;
  }
  bool error = false;
  const int count = core::TextToIntFlag(lines.value(1).trimmed(), error);
  core::ReportNumericErrors(error, QStringLiteral("Lista Tracciati Record Filconad"));
  // A count larger than the lines present gives blank names, and a negative one gives none. Blank
  // names are kept because the position is the type number.
  for (int i = 0; i < qMin(count, kMaxListEntries); ++i) names << core::RemoveControlsThenTrim(lines.value(2 + i));
  return true;
}

namespace {

// A list or layout file written whole; a failed write is logged and told, the file left as it was.
bool WriteLayoutLines(const QString& path, const QStringList& lines, const QString& logLabel) {
  // Must be taken before the write, since the failure text is built from the count as it stood
  // then.
  const int refusals = core::WriteRefusalCount();
  if (core::WriteTextLines(path, lines)) return true;
  core::LogErrorLine(logLabel + path);
  core::ShowError(core::WriteFailureText(path, refusals));
  return false;
}

}  // namespace

bool SaveFilconadLayoutList(const QStringList& names) {
  // Trailing blank names are dropped, but those in between stay to keep the numbering: in "A", "",
  // "B" the last is still type 103.
  int count = int(names.size());
  while (count > 0 && core::IsBlank(names[count - 1])) --count;
  QStringList lines = {kListVersion, core::IntToStrOrEmpty(count)};
  for (int i = 0; i < count; ++i) lines << core::RemoveControlsThenTrim(names[i]);
  return WriteLayoutLines(FilconadLayoutListPath(), lines, QStringLiteral("SalvaIn ListaParFilconad "));
}

QString LayoutFileOfName(const QString& name) {
  return core::WorkingFolders().DocumentsFolder.file(name.trimmed() + QStringLiteral(".pfc"));
}

// The list is read again on each call, so a name just saved is found at once. Type 101 is
// names[0]; a number past the end gives the same empty result as a blank name.
QString GetCustomLayoutFile(int layoutType) {
  if (layoutType <= 100) return QString();
  QStringList names;
  LoadFilconadLayoutList(names);
  const QString name = names.value(layoutType - 101);
  return core::IsBlank(name) ? QString() : LayoutFileOfName(name);
}

bool LoadFilconadLayout(const QString& path, FilconadLayout& layout, const FilconadCatalogues& catalogues) {
  if (core::IsBlank(path)) return false;
  QStringList lines;
  if (!core::ReadTextLines(path, lines)) {
    core::LogErrorLine(QStringLiteral("CaricaDa ") + path);
    return false;
  }
  // Collects bad numbers from the whole file, to be reported once at the end; they do not stop the
  // loading.
  bool error = false;
  LineCursor in(lines);
  // Reading goes into a copy, so a bad count in a later record cannot leave the caller with a
  // half-replaced layout.
  FilconadLayout read = layout;
  read.numericOption = core::TextToIntFlag(in.next().trimmed(), error);
  // Nothing but "1" sets the flag; a missing line reads as empty and clears it.
  for (LayoutRecordDefinition& r : read.records) r.used = in.next().trimmed() == QStringLiteral("1");
  in.skipToMarker();
  for (int k = 0; k < kLayoutRecords; ++k) {
    LayoutRecordDefinition& record = read.records[k];
    // A negative count becomes 0, so the sizes below cannot go negative.
    const int n = qMax(0, core::TextToIntFlag(in.next().trimmed(), error));
    const int m = qMax(0, core::TextToIntFlag(in.next().trimmed(), error));
    // A count the format cannot hold is a damaged file, not a size to allocate.
    if (n > kMaxLayoutRows || m > kMaxLayoutColumns || qint64(n) * m > lines.size()) {
      // Also reached when both counts are in range but the cells outnumber the lines: 10 rows of
      // 12 columns need at least 120 lines.
      core::ShowError(QStringLiteral("File parametri errato\n") + path);
      return false;
    }
    record.rows = QList<LayoutFieldRow>(n + SpareRows(k), EmptyLayoutRow());
    for (int r = 0; r < n; ++r) {
      // The file's own column count drives the loop: surplus columns are read and dropped to keep
      // the cursor in step, and columns the file lacks stay empty.
      for (int c = 0; c < m; ++c) {
        const QString value = core::RemoveControlsThenTrim(in.next());
        if (c < kLayoutColumns) record.rows[r][c] = value;
      }
      // Passes the blank lines up to the marker that closes the row.
      in.skipToMarker();
    }
    // A second marker closes the record; without this step the next record's counts would be read
    // from the blank lines.
    in.skipToMarker();
  }
  for (LayoutRecordDefinition& record : read.records)
    for (LayoutFieldRow& row : record.rows) {
      if (core::IsBlank(row[kColName])) continue;
      bool bad = false;
      // The stored code decides, so a field whose label has changed for this document kind shows
      // the current one.
      const QString text = CatalogueTextOfCode(catalogues, LayoutRowCode(row[kColName], bad));
      // A code with no catalogue entry keeps the name saved in the file.
      if (!text.isEmpty()) row[kColName] = text;
    }
  layout = read;
  core::ReportNumericErrors(error, path);
  return true;
}

// Must write the same sequence LoadFilconadLayout reads: option, three flags and a marker, then
// for each record its two counts, its rows each closed by a marker, and a closing marker.
bool SaveFilconadLayout(const QString& path, const FilconadLayout& layout) {
  if (core::IsBlank(path)) return false;
  QStringList lines = {core::IntToStrOrEmpty(layout.numericOption)};
  for (const LayoutRecordDefinition& r : layout.records) lines << core::SettingsBooleanText(r.used);
  // The reader skips to the marker, so the number of blank lines may differ as long as it stays
  // below the skip limit.
  lines << QStringList(30, QString()) << kSectionMarker;
  for (const LayoutRecordDefinition& record : layout.records) {
    // Rows after the last one with a length are not written, even if they have a name; blank rows
    // before it are, so the others keep their place.
    const int n = record.lastUsedRow();
    lines << core::IntToStrOrEmpty(n) << QString::number(kLayoutColumns);
    for (int r = 0; r < n; ++r) {
      // Each cell takes one line, so a line break left in a text would shift every cell after it.
      for (int c = 0; c < kLayoutColumns; ++c) lines << core::RemoveControlsThenTrim(record.rows[r].value(c));
      lines << QStringList(6, QString()) << kSectionMarker;
    }
    lines << QStringList(15, QString()) << kSectionMarker;
  }
  return WriteLayoutLines(path, lines, QStringLiteral("SalvaIn "));
}

// Positions count from 1 and include both ends: lengths 2, 5, blank and 6 give 1-2, 3-7, no
// position and 8-13.
void RecomputeFieldPositions(QList<LayoutFieldRow>& rows) {
  int start = 1;
  bool error = false;
  QString bad;
  for (LayoutFieldRow& row : rows) {
    bool rowError = false;
    const int length = core::IsBlank(row[kColLength]) ? 0 : core::TextToIntFlag(row[kColLength].trimmed(), rowError);
    if (rowError && bad.isEmpty()) bad = row[kColLength];
    error = error || rowError;
    // A blank, zero, negative or unreadable length takes no room: its positions are cleared and
    // the next field starts where this one would have.
    if (length > 0 && !rowError) {
      row[kColStart] = QString::number(start);
      row[kColEnd] = QString::number(start + length - 1);
      start += length;
    } else {
      row[kColStart].clear();
      row[kColEnd].clear();
    }
  }
  core::ReportNumericErrors(error, QStringLiteral("Nella colonna Lunghezza"));
}

LayoutFieldFormat FormatOfRow(const LayoutFieldRow& row) {
  // The values are matched by order, so this list must follow the members of LayoutFieldFormat.
  return {row.value(kColLength), row.value(kColType),   row.value(kColTransform), row.value(kColAlign),
          row.value(kColFill),   row.value(kColPrefix), row.value(kColSuffix)};
}

QString RoundLayoutDecimals(const QString& text, int decimals) {
  // Indexed by the number of decimals; entry 0 is a filler that the range check below keeps from
  // being used.
  static const int codes[9] = {0, 22, 12, 15, 18, 27, 27, 31, 31};
  if (decimals < 1 || decimals > 8) return text;
  const int code = codes[decimals];
  // 5 and 7 share the format code of 6 and 8, so the number is formatted with that code and its
  // last character removed.
  if (decimals == 5 || decimals == 7) {
    double value = 0;
    // Text that is not a number is passed on as for the other counts, so nothing is chopped off
    // it.
    if (!core::ParseNumber(text, value, code)) return core::NormalizeNumberText(text, code);
    return core::FormatNumber(code, false, value).chopped(1);
  }
  return core::NormalizeNumberText(text, code);
}

QString TransformLayoutDate(const QString& text, const QString& code, const QString& fill, bool& error) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return trimmed;
  bool bad = false;
  const int c = core::TextToIntFlag(code.trimmed(), bad);
  quint16 day = 0, month = 0, year = 0;
  // Checked even when no reordering is asked for, so an impossible date such as 31 February sets
  // the error whatever the code.
  if (!core::ParseDateText(trimmed, day, month, year) || !QDate(year, month, day).isValid()) {
    error = true;
    return QStringLiteral("**Errore**");
  }
  const QString dd = core::IntToTwoDigits(day), mm = core::IntToTwoDigits(month), yy = core::YearToTwoDigits(year);
  // The first fill character becomes the separator; with an empty fill the parts are joined
  // directly.
  const QString yyyy = QString::number(year), f = fill.left(1);
  const QStringList parts[8] = {{dd, mm, yy}, {dd, mm, yyyy}, {mm, dd, yy}, {mm, dd, yyyy},
                                {yy, mm, dd}, {yyyy, mm, dd}, {yy, dd, mm}, {yyyy, dd, mm}};
  if (c < 2 || c > 9) return trimmed;
  // Codes 2 to 9 pick entries 0 to 7: for 12 March 2024, code 6 with no fill gives 240312, and
  // code 2 with "/" gives 12/03/24.
  return parts[c - 2].join(f);
}

// The order of steps matters: the value is converted by type, then prefix and suffix are added,
// then the whole is cut to the width and last padded.
QString FormatLayoutField(const QString& value, const LayoutFieldFormat& format, int numericOption, bool& error,
                          bool* cut) {
  const int width = core::IsBlank(format.length) ? 0 : core::TextToIntFlag(format.length.trimmed(), error);
  if (width <= 0) return QString();
  const QString type = format.type.trimmed().toUpper();
  // The value is ignored, but the field still fills its width so that those after it keep their
  // positions.
  if (type == QStringLiteral("NO")) return QString(width, u' ');
  QString text = value;
  bool bad = false;
  const int transform = core::IsBlank(format.transform) ? 0 : core::TextToIntFlag(format.transform.trimmed(), bad);
  if (type == QStringLiteral("N")) {
    if (!format.transform.trimmed().isEmpty()) text = RoundLayoutDecimals(text, transform);
    // With 1.234,50 option 1 gives 1234,50, option 2 gives 1234.50 and option 3 gives 123450;
    // option 0 leaves the text as it is.
    if (numericOption > 0) {
      // Points must go before the comma is turned into one, or the decimal point would be removed
      // with the thousands separators.
      text.remove(u' ').remove(u'.');
      if (numericOption == 2) text.replace(u',', u'.');
      if (numericOption == 3) text.remove(u',');
    }
  } else if (type == QStringLiteral("D")) {
    // The error text is cut like any other: in a field of width 6 without prefix or suffix it
    // shows as "**Erro".
    text = TransformLayoutDate(text, format.transform, format.fill, error);
  } else if (transform > 1) {
    // Transform 1 or blank leaves the text alone, and the case rules start at 2, hence the minus
    // one.
    text = storage::ApplyCaseRule(text, transform - 1);
  }
  // Added before the cut, so they use up width: prefix "A" and text "12345" in width 5 give
  // "A1234".
  text = format.prefix + text + format.suffix;
  // Must be measured before the cut, when the full length is still known; surrounding blanks do
  // not count.
  if (cut != nullptr) *cut = type == QStringLiteral("N") && text.trimmed().size() > width;
  text = text.left(width);
  const QString align = format.align.trimmed();
  if (!align.isEmpty() && text.size() < width) {
    const QChar pad = format.fill.isEmpty() ? QChar(u' ') : format.fill.at(0);
    const std::optional<core::FitAlignment> alignment = core::FitAlignmentOfCode(align);
    if (!alignment) return core::TrimControls(text);  // an unknown alignment leaves the text unpadded
    return core::FitTextAligned(text, width, pad, *alignment);
  }
  return core::FitTextRight(text, width);
}

// Copying comes first, so a value taken from above passes through the same column rules. Positions
// are not updated here: after a change of Lunghezza the caller must run RecomputeFieldPositions.
void ApplyCellEntry(QList<LayoutFieldRow>& rows, int row, int column) {
  if (row < 0 || row >= rows.size()) return;
  QString& cell = rows[row][column];
  if (row > 0 && cell == QStringLiteral("+"))
    cell = rows[row - 1][column];
  else
    cell = core::RemoveControlsThenTrim(cell);
  // A width is an integer with thousands separators (a bad one stays and is told); a type is
  // compared upper-cased, so it is kept so.
  if (column == kColLength)
    cell = core::NormalizeNumberText(cell, 1);
  else if (column == kColType)
    cell = cell.trimmed().toUpper();
}

void InsertLayoutRow(QList<LayoutFieldRow>& rows, int row) {
  // A row equal to the size is allowed and adds the blank row at the end.
  if (row < 0 || row > rows.size()) return;
  rows.insert(row, EmptyLayoutRow());
  RecomputeFieldPositions(rows);
}

void DeleteLayoutRow(QList<LayoutFieldRow>& rows, int row) {
  if (row < 0 || row >= rows.size()) return;
  rows.removeAt(row);
  // Makes up for the removed row, so the grid keeps its number of rows.
  rows.append(EmptyLayoutRow());
  RecomputeFieldPositions(rows);
}

void BlankLayoutRow(QList<LayoutFieldRow>& rows, int row) {
  if (row < 0 || row >= rows.size()) return;
  // The name in column 0 stays; the positions are cleared by the recomputation, as the length is
  // now blank.
  for (int c = kColLength; c < kLayoutColumns; ++c) rows[row][c].clear();
  RecomputeFieldPositions(rows);
}

// The parts go to the columns from Lunghezza on, and missing parts read as empty, so old values in
// the later columns are cleared. Positions are left for the caller to recompute.
void ApplyCatalogueEntry(LayoutFieldRow& row, const QString& text, const QString& defaults, bool nameOnly) {
  row[kColName] = text;
  if (nameOnly) return;
  const QStringList values = defaults.split(u'|');
  for (int c = kColLength; c < kLayoutColumns; ++c) {
    const QString v = values.value(c - kColLength);
    if (v != QStringLiteral("P")) row[c] = v;
  }
}

void InitialiseFilconadLayout(FilconadLayout& layout, const FilconadCatalogues& catalogues) {
  // Starting at 1 skips the filler entry at position 0 of each catalogue.
  const struct { int record, first, count, spare; } parts[2] = {{kHeaderRecord, 1, 14, 6}, {kDetailRecord, 1, 23, 12}};
  for (LayoutRecordDefinition& r : layout.records) r.rows = QList<LayoutFieldRow>(kLayoutEditorRows, EmptyLayoutRow());
  // The used flags of header and detail and the numeric option are left as they were.
  layout.records[kTotalsRecord].used = false;
  for (const auto& p : parts) {
    const FieldCatalogue& c = catalogues.records[p.record];
    QList<LayoutFieldRow>& rows = layout.records[p.record].rows;
    // Makes the grid larger than the whole catalogue: the 143 detail entries exceed 30 rows, so
    // the grid gets 155, and the header's 97 give 103.
    if (rows.size() <= c.texts.size()) rows = QList<LayoutFieldRow>(c.texts.size() + p.spare, EmptyLayoutRow());
    for (int i = 0; i < p.count; ++i)
      ApplyCatalogueEntry(rows[i], c.texts.value(p.first + i), c.defaults.value(p.first + i), false);
    RecomputeFieldPositions(rows);
  }
}

// Rows without a length are passed over: 2, blank and 13 give "-2-13".
QString LayoutLengthsText(const QList<LayoutFieldRow>& rows) {
  QString text;
  for (const LayoutFieldRow& row : rows)
    if (core::IsFilled(row[kColLength])) text += QLatin1Char('-') + row[kColLength].trimmed();
  return text;
}

}  // namespace exchange

namespace exchange {

// Returned by reference so the forms layer can set the pointers in the one shared instance; until
// then both are null.
FilconadWindowHooks& FilconadWindows() {
  static FilconadWindowHooks hooks;  // installed once for the run
  return hooks;
}

bool EditFilconadLayout(const QString& path) {
  // Without an installed editor the user gets a message and the caller false, the same result as
  // an edit not confirmed.
  if (FilconadWindows().edit) return FilconadWindows().edit(path);
  core::NotYetAvailable(QStringLiteral("TFormModPfc"));
  return false;
}

}  // namespace exchange
