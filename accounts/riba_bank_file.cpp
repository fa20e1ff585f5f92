// The RiBa bank file, record by record at the positions of the interbank standard.
#include "accounts/riba_bank_file.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/char_filters.h"
#include "core/date_text.h"
#include "core/date_text_conversions.h"
#include "core/date_text_parse.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/wait_window.h"
#include "core/working_folders.h"

namespace accounts {

namespace {

using Kind = RibaRecord::Kind;
// Turns the window's RiBa rows and the creditor's bank data into fixed-width records and writes
// them as one text file. CreateRibaFile is the way in: it has BuildRibaRecords number and total
// the rows, then compose an IB record, seven records for each receipt and an EF record. Every
// field passes through RibaRecord::put, which expects the fields in position order, reports
// doubtful values and fits the text to its width. Values that must stop the file are gathered in
// one RibaRefusals while the records are built, and the write happens only when that list is
// empty.
constexpr Kind AN = RibaRecord::Alphanumeric;
constexpr Kind N = RibaRecord::Numeric;

// Cuts a long text into fields of equal size: index 1 with size 24 gives characters 24 to 47. Past
// the end of the text the piece is empty, so the later fields of a short name stay blank.
QString Piece(const QString& text, int index, int size) { return text.mid(index * size, size); }

// The values of the whole file, already as text. The date and the support name go into both IB and
// EF, the count, total and number of records only into EF.
struct FlowValues {
  QString date, supportName, count, total, records;
};

// One character can become several, as the euro sign becomes "EUR", so a text may grow when it is
// made plain. The key is 16 bits wide, which leaves characters beyond U+FFFF to the general path
// of AppendPlain.
struct PlainForm {
  char16_t from;
  const char* to;
};

// Letters and signs that have no accent to drop, with their plain form; sorted by code.
constexpr PlainForm kPlainForms[] = {
    {0x00AB, "\""}, {0x00BB, "\""}, {0x00C6, "AE"}, {0x00D0, "D"},   {0x00D8, "O"},   {0x00DE, "TH"}, {0x00DF, "ss"},
    {0x00E6, "ae"}, {0x00F0, "d"},  {0x00F8, "o"},  {0x00FE, "th"},  {0x0110, "D"},   {0x0111, "d"},  {0x0131, "i"},
    {0x0141, "L"},  {0x0142, "l"},  {0x0152, "OE"}, {0x0153, "oe"},  {0x2013, "-"},   {0x2014, "-"},  {0x2018, "'"},
    {0x2019, "'"},  {0x201C, "\""}, {0x201D, "\""}, {0x2026, "..."}, {0x20AC, "EUR"},
};

// Accepts 0x20 to 0x7E. Control characters and DEL are refused, so a tab or a line break inside a
// value cannot split or shift a record.
bool IsPrintableAscii(char32_t c) { return c >= 0x20 && c < 0x7F; }

// Tries three ways in order: the character itself, its entry in kPlainForms, then its
// decomposition. At least one character is always appended, so words do not run together where a
// sign has no plain form.
void AppendPlain(QString& out, char32_t c) {
  if (IsPrintableAscii(c)) {
    out.append(QChar(char16_t(c)));
    return;
  }
  // The table comes before the decomposition because letters such as "Ø" or "ß" have none that
  // yields plain letters and would end up as a blank.
  const auto form =
      std::find_if(std::begin(kPlainForms), std::end(kPlainForms), [c](const PlainForm& f) { return f.from == c; });
  if (form != std::end(kPlainForms)) {
    out.append(QLatin1String(form->to));
    return;
  }
  // The letter without its marks ("à" gives "a"), or a blank when nothing plain is left.
  QString plain;
  // The decomposition splits "à" into "a" and a separate accent. The accent is not ASCII and is
  // dropped here, while a ligature such as "ﬁ" gives both of its letters.
  for (const char32_t d : QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD).toUcs4())
    if (IsPrintableAscii(d)) plain.append(QChar(char16_t(d)));
  out.append(plain.isEmpty() ? QStringLiteral(" ") : plain);
}

// "riga 2 (Fattura N.7 del 12/12/2026), cliente Rossi S.r.l.": the detail row as the window numbers
// it, its document and the client whose data the user has to fill.
QString RowPlace(int index, const QStringList& row) {
  // Columns 3 and 5 hold the references of the document and the name of the debtor. Either part is
  // left out with its punctuation when it is blank.
  const QString document = row.value(3).trimmed();
  const QString client = row.value(5).trimmed();
  return QStringLiteral("riga ") + QString::number(index + 1) +
         (document.isEmpty() ? QString() : QStringLiteral(" (") + document + QLatin1Char(')')) +
         (client.isEmpty() ? QString() : QStringLiteral(", cliente ") + client);
}

// The text must be readable as day, month and year, and those three must also give a date text
// again.
bool IsRealDate(const QString& text) {
  quint16 d = 0, m = 0, y = 0;
  return core::ParseDateText(text.trimmed(), d, m, y) && !core::DateText(d, m, y).isEmpty();
}

}  // namespace

// Tells a filled amount from a blank one, whatever its value: "0" and "-500" count as amounts
// here. This lets BuildRibaRecords report such rows while it passes over blank lines without a
// word.
bool RibaRowHasAmount(const QStringList& row) { return !core::IsBlank(row.value(2)); }
// Column 2 already holds cents, so "12345" means 123.45 and nothing is multiplied here. The 64-bit
// result goes beyond the 2147483647 cents that a 32-bit integer could hold.
qint64 RibaRowCents(const QStringList& row) { return std::llround(core::TextToFloatDef0(row.value(2), 0)); }
// The one test for what is collected. The totals of the window and both passes of BuildRibaRecords
// use it, which keeps the numbers, the counts and the records in step.
bool RibaRowTakesPart(const QStringList& row) { return RibaRowHasAmount(row) && RibaRowCents(row) > 0; }

QString RibaPlainText(const QString& text) {
  // A text that is already plain comes back unchanged, without being rebuilt.
  if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return IsPrintableAscii(c.unicode()); })) return text;
  QString out;
  // Walking whole code points makes a character stored as a surrogate pair one character, so it
  // leaves one blank and not two.
  for (const char32_t c : text.toUcs4()) AppendPlain(out, c);
  return out;
}

// The answer is never empty: a blank or unreadable date gives six zeros, which keeps the date
// fields numeric.
QString DateTextToDdMmYy(const QString& text) {
  if (core::IsBlank(text)) return QStringLiteral("000000");
  const QString packed = core::DateTextToDDMMYY(text.trimmed());
  return packed.isEmpty() ? QStringLiteral("000000") : packed;
}

// The refusals are only pointed to, so they must outlive the record. The type and the place serve
// the messages; the type reaches the line only when it is put there as a field.
RibaRecord::RibaRecord(const QString& type, bool skipMandatory, bool skipNumeric, RibaRefusals* refusals,
                       const QString& where)
    : line_(kRibaRecordWidth, QLatin1Char(' ')),
      type_(type),
      where_(where),
      skipMandatory_(skipMandatory),
      skipNumeric_(skipNumeric),
      refusals_(refusals) {}

// Positions are counted from 1 and both ends belong to the field, so 4 to 10 is seven characters
// wide. The checks show a message and go on: the field is written all the same, and only an entry
// in the refusals keeps the file from being made.
void RibaRecord::put(int from, int to, const QString& value, const QString& name, Kind kind, bool mandatory) {
  const int width = to - from + 1;
  // Fields must follow one another without gap or overlap. Blank stretches are therefore put as
  // empty fields, so that the next one starts where it is expected.
  if (to < from || from != next_)
    core::ShowError(value + QStringLiteral(" // [") + type_ + QStringLiteral("] // ") + name);
  // A field without a name is not reported as missing, even if it is marked mandatory.
  if (mandatory && !name.isEmpty() && core::IsBlank(value) && !skipMandatory_)
    core::ShowError(name + QStringLiteral(" campo obbligatorio [") + type_ + QLatin1Char(']') +
                    (where_.isEmpty() ? QString() : QStringLiteral(", ") + where_));
  QString fitted;
  if (kind == N) {
    if (!core::IsNumericCharsOnly(value) && !skipNumeric_)
      core::ShowError(QLatin1Char('(') + value + QStringLiteral(") sul campo numerico ") + name + QStringLiteral(" [") +
                      type_ + QLatin1Char(']'));
    const QString number = value.trimmed();
    // A number is never cut: the bank would collect another amount, or another receipt.
    if (number.size() > width && refusals_ != nullptr)
      refusals_->reasons.append(QStringLiteral("Il valore ") + number + QStringLiteral(" non entra nel campo ") +
                                (name.isEmpty() ? QStringLiteral("alle posizioni %1-%2").arg(from).arg(to) : name) +
                                QStringLiteral(" [") + type_ + QStringLiteral("] di ") + QString::number(width) +
                                QStringLiteral(" cifre") +
                                (where_.isEmpty() ? QString() : QStringLiteral(", ") + where_));
    // Numbers sit at the right with zeros before them: "7" in positions 4 to 10 becomes "0000007".
    fitted = core::ZeroPadToWidth(number, width);
  } else {
    // The text is made plain before it is fitted, since the plain form can be longer: "€" takes
    // three places. In the other order the field could exceed its width and push the rest of the
    // record to the right.
    fitted = core::FitTextLeft(RibaPlainText(value).trimmed(), width);
  }
  // Position 1 is index 0 of the line. The fitted text has to be exactly as wide as the part it
  // replaces, or the record would no longer be 120 characters long. A field that runs past the end
  // is not written.
  if (from >= 1 && from + width - 1 <= kRibaRecordWidth) line_.replace(from - 1, width, fitted);
  // The next field is expected after this one even when this one was out of place, so one wrong
  // position does not raise a message for every field that follows.
  next_ = to + 1;
}

// Works in two passes: the first numbers the rows and sums their cents, the second writes the
// records with those numbers. The rows of input are changed, since they are widened to 20 columns
// and renumbered in column 0. The widening is what allows columns up to 19 to be read by index
// further down.
QStringList BuildRibaRecords(RibaFileInput& input, RibaRefusals& refusals) {
  // Bank data rows are counted from 1 as in the definitions. A row that is not there reads as
  // empty.
  const auto bank = [&input](int row) { return input.bankData.value(row - 1); };
  // The receipts renumbered; a row with no amount, or none above zero, has no number.
  int count = 0;
  // The sum is in cents and can exceed 32 bits, which end at 21474836.47 euro.
  qint64 total = 0;
  for (int i = 0; i < input.rows.size(); ++i) {
    QStringList& row = input.rows[i];
    while (row.size() < kRibaColumns) row.append(QString());
    if (RibaRowTakesPart(row)) {
      row[0] = QString::number(++count);
      total += RibaRowCents(row);
      // Only a filled date is judged here. A blank one does not refuse the file and is written as
      // zeros.
      if (!core::IsBlank(row[1]) && !IsRealDate(row[1]))
        refusals.reasons.append(QStringLiteral("Data pagamento impossibile (") + row[1].trimmed() +
                                QStringLiteral("), ") + RowPlace(i, row));
    } else {
      // A row with a blank amount is an unused line and is passed over silently; an amount of zero
      // or less is shown, because the user may expect it in the file.
      if (RibaRowHasAmount(row))
        core::ShowError(QStringLiteral("Importo non positivo (") + row[2].trimmed() +
                        QStringLiteral(") della Ri.Ba. di ") + row[5].trimmed() + QStringLiteral(": esclusa dal file"));
      // A number left from an earlier count would otherwise stay beside a row that is not in the
      // file.
      row[0].clear();
    }
  }
  // Each receipt gives seven records, and IB and EF add two: 3 receipts make 7 * 3 + 2 = 23. The
  // factor has to change if a record type is added or removed below.
  const FlowValues flow{DateTextToDdMmYy(input.creationDate), input.supportName, QString::number(count),
                        QString::number(total), QString::number(7 * count + 2)};
  const bool skipM = input.skipMandatoryCheck, skipN = input.skipNumericCheck;
  QStringList records;
  const QString bankPlace = QStringLiteral("Dati Banca");
  // IB and EF share positions 2 to 45 with the same values, so both are started here. The caller
  // has to go on at position 46.
  const auto headerOrTrailer = [&](const QString& type) {
    RibaRecord r(type, skipM, skipN, &refusals, bankPlace);
    r.put(2, 3, type, QStringLiteral("tipo record"), AN, true);
    r.put(4, 8, bank(1), QStringLiteral("Mittente"), AN, true);
    r.put(9, 13, bank(2), QStringLiteral("Ricevente"), N, true);
    r.put(14, 19, flow.date, QStringLiteral("data creazione"), N, true);
    r.put(20, 39, flow.supportName, QStringLiteral("Nome supporto"), AN, true);
    r.put(40, 45, bank(3), {}, AN, false);
    return r;
  };
  core::UpdateWaitMessageWith(QStringLiteral("Stampa Record IB"), {});
  RibaRecord ib = headerOrTrailer(QStringLiteral("IB"));
  ib.put(46, 104, {}, {}, AN, false);
  ib.put(105, 111, bank(4), {}, AN, false);
  ib.put(112, 113, {}, {}, AN, false);
  ib.put(114, 114, QStringLiteral("E"), QStringLiteral("codice divisa"), AN, true);
  records.append(ib.line());
  for (int i = 0; i < input.rows.size(); ++i) {
    const QStringList& row = input.rows[i];
    if (!RibaRowTakesPart(row)) continue;
    core::UpdateWaitMessageWith(QStringLiteral("Stampa Record di "), row[5]);
    const QString place = RowPlace(i, row);
    // Starts each of the seven records of a receipt with its type and the receipt's number, which
    // ties them together. The next field starts at position 11.
    const auto start = [&](const QString& type) {
      RibaRecord r(type, skipM, skipN, &refusals, place);
      r.put(2, 3, type, QStringLiteral("tipo record"), AN, true);
      r.put(4, 10, row[0], QStringLiteral("numero progressivo"), N, true);
      return r;
    };
    RibaRecord r14 = start(QStringLiteral("14"));
    r14.put(11, 22, {}, {}, AN, false);
    r14.put(23, 28, DateTextToDdMmYy(row[1]), QStringLiteral("data pagamento"), N, true);
    r14.put(29, 33, QStringLiteral("30000"), QStringLiteral("causale"), N, true);
    // The amount is written in cents over 13 digits, with no decimal sign: 123.45 becomes
    // "0000000012345".
    r14.put(34, 46, row[2], QStringLiteral("importo"), N, true);
    r14.put(47, 47, QStringLiteral("-"), QStringLiteral("Segno"), AN, true);
    r14.put(48, 52, bank(5), QStringLiteral("ABI Banca Ricevente"), N, true);
    r14.put(53, 57, bank(6), QStringLiteral("CAB Banca Ricevente"), N, true);
    r14.put(58, 69, bank(7), {}, AN, false);
    r14.put(70, 74, row[11], QStringLiteral("Codice ABI"), N, true);
    r14.put(75, 79, row[12], QStringLiteral("//CAB Domiciliataria"), N, false);
    r14.put(80, 91, {}, {}, AN, false);
    r14.put(92, 96, bank(8), {}, AN, false);
    r14.put(97, 97, QStringLiteral("4"), QStringLiteral("tipo codice"), N, false);
    r14.put(98, 113, row[4], {}, AN, false);
    r14.put(114, 114, row[13], {}, AN, false);
    r14.put(115, 119, {}, {}, AN, false);
    r14.put(120, 120, QStringLiteral("E"), QStringLiteral("codice divisa"), AN, true);
    records.append(r14.line());
    RibaRecord r20 = start(QStringLiteral("20"));
    // The creditor's text fills four fields of 24 characters, so what lies beyond 96 is left out.
    // Only the first piece is mandatory, since a short text leaves the others empty.
    const QString creditor = bank(14);
    r20.put(11, 34, Piece(creditor, 0, 24), QStringLiteral("Descrizione del creditore"), AN, true);
    r20.put(35, 58, Piece(creditor, 1, 24), {}, AN, false);
    r20.put(59, 82, Piece(creditor, 2, 24), {}, AN, false);
    r20.put(83, 106, Piece(creditor, 3, 24), {}, AN, false);
    records.append(r20.line());
    RibaRecord r30 = start(QStringLiteral("30"));
    r30.put(11, 40, Piece(row[5], 0, 30), QStringLiteral("Descrizione del debitore"), AN, true);
    r30.put(41, 70, Piece(row[5], 1, 30), {}, AN, false);
    r30.put(71, 86, row[6], QStringLiteral("Codifica fiscale"), AN, true);
    records.append(r30.line());
    RibaRecord r40 = start(QStringLiteral("40"));
    r40.put(11, 40, row[7], QStringLiteral("indirizzo"), AN, true);
    r40.put(41, 45, row[8], QStringLiteral("CAP"), N, true);
    r40.put(46, 70, row[9], QStringLiteral("comune"), AN, true);
    r40.put(71, 120, row[10], {}, AN, false);
    records.append(r40.line());
    RibaRecord r50 = start(QStringLiteral("50"));
    // The references take two fields of 40 characters. Joined receipts carry the references of all
    // their documents here, and what exceeds 80 characters is left out.
    r50.put(11, 50, Piece(row[3], 0, 40), QStringLiteral("riferimenti al debito"), AN, true);
    r50.put(51, 90, Piece(row[3], 1, 40), {}, AN, false);
    r50.put(91, 100, {}, {}, AN, false);
    r50.put(101, 116, bank(9), QStringLiteral("Codifica fiscale del creditore"), AN, true);
    records.append(r50.line());
    RibaRecord r51 = start(QStringLiteral("51"));
    // Ten digits hold the document number followed by two for the year and two for the instalment.
    // A document number of seven digits would need eleven and refuses the file.
    r51.put(11, 20, row[14], QStringLiteral("numero ricevuta"), N, true);
    r51.put(21, 40, bank(10), QStringLiteral("Denominazione creditore"), AN, true);
    r51.put(41, 55, bank(11), {}, AN, false);
    r51.put(56, 65, bank(12), QStringLiteral("Numero autorizzazione"), N, false);
    r51.put(66, 71, DateTextToDdMmYy(bank(13)), QStringLiteral("Data autorizzazione"), N, false);
    records.append(r51.line());
    RibaRecord r70 = start(QStringLiteral("70"));
    r70.put(11, 88, {}, {}, AN, false);
    r70.put(89, 100, row[15], {}, AN, false);
    r70.put(101, 101, row[16], QStringLiteral("tipo documento"), N, false);
    r70.put(102, 102, row[17], QStringLiteral("flag richiesta esito"), N, false);
    r70.put(103, 103, row[18], QStringLiteral("flag stampa avviso"), N, false);
    r70.put(104, 120, row[19], {}, AN, false);
    records.append(r70.line());
  }
  core::UpdateWaitMessageWith(QStringLiteral("Stampa Record EF"), {});
  RibaRecord ef = headerOrTrailer(QStringLiteral("EF"));
  ef.put(46, 52, flow.count, QStringLiteral("Numero totale di RiBa"), N, true);
  ef.put(53, 67, flow.total, QStringLiteral("Tot. importi"), N, true);
  // Every receipt carries the sign "-" in its record 14, so the total of the positive amounts is
  // zero.
  ef.put(68, 82, QStringLiteral("0"), QStringLiteral("Tot. importi positivi"), N, true);
  ef.put(83, 89, flow.records, QStringLiteral("Numero record"), N, true);
  ef.put(90, 113, {}, {}, AN, false);
  ef.put(114, 114, QStringLiteral("E"), QStringLiteral("codice divisa"), AN, true);
  records.append(ef.line());
  return records;
}

// The rows of input come back renumbered even when the file is refused or cannot be written.
bool CreateRibaFile(RibaFileInput& input) {
  // A name typed without a folder is read against the data folder, where "Sfoglia ..." starts.
  const QString name = core::AddExtensionIfMissing(input.fileName.trimmed(), QStringLiteral("txt"));
  // An empty name is not joined to the folder; it stays empty and is stopped by the test before
  // the write.
  const QString file = name.isEmpty() ? name : core::JoinPathUnlessQualified(core::WorkingFolders().DataFolder, name);
  core::ShowWaitMessage(QStringLiteral("Creo File RiBa"));
  RibaRefusals refusals;
  const QStringList records = BuildRibaRecords(input, refusals);
  // All the reasons are shown in one message, so the user can correct every row before trying
  // again.
  if (!refusals.reasons.isEmpty()) {
    core::HideWaitMessage();
    core::ShowError(refusals.reasons.join(QLatin1Char('\n')) + QStringLiteral("\nFile per la Banca non creato"));
    return false;
  }
  // The whole file in one checked write: a failed write leaves no half file behind.
  const bool written = !file.isEmpty() && core::WriteTextLines(file, records);
  // The wait window is closed before either outcome is shown.
  core::HideWaitMessage();
  if (!written) {
    core::ShowError(QStringLiteral("Scrittura su ") + file +
                    QStringLiteral(" non riuscita: file per la Banca non creato"));
    return false;
  }
  core::ShowMessageText(QStringLiteral("Creazione file per la Banca terminata"));
  return true;
}

}  // namespace accounts
