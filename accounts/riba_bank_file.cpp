// The RiBa bank file, record by record at the positions of the interbank standard.
#include "accounts/riba_bank_file.h"

#include "core/char_filters.h"
#include "core/date_text.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/wait_window.h"

namespace accounts {

namespace {

using Kind = RibaRecord::Kind;
constexpr Kind AN = RibaRecord::Alphanumeric;
constexpr Kind N = RibaRecord::Numeric;

QString Piece(const QString& text, int index, int size) { return text.mid(index * size, size); }

struct FlowValues {
  QString date, supportName, count, total, records;
};

}  // namespace

bool RibaRowHasAmount(const QStringList& row) { return !core::IsBlank(row.value(2)); }
bool RibaRowTakesPart(const QStringList& row) { return RibaRowHasAmount(row) && core::TextToIntDef0(row.value(2)) > 0; }

QString DateTextToDdMmYy(const QString& text) {
  if (core::IsBlank(text)) return QStringLiteral("000000");
  const QString packed = core::DateTextToDDMMYY(text.trimmed());
  return packed.isEmpty() ? QStringLiteral("000000") : packed;
}

RibaRecord::RibaRecord(const QString& type, bool skipMandatory, bool skipNumeric)
    : line_(kRibaRecordWidth, QLatin1Char(' ')), type_(type), skipMandatory_(skipMandatory), skipNumeric_(skipNumeric) {}

void RibaRecord::put(int from, int to, const QString& value, const QString& name, Kind kind, bool mandatory) {
  const int width = to - from + 1;
  if (to < from || from != next_)
    core::ShowError(value + QStringLiteral(" // [") + type_ + QStringLiteral("] // ") + name);
  if (mandatory && !name.isEmpty() && core::IsBlank(value) && !skipMandatory_)
    core::ShowError(name + QStringLiteral(" campo obbligatorio [") + type_ + QLatin1Char(']'));
  QString fitted;
  if (kind == N) {
    if (!core::IsNumericCharsOnly(value) && !skipNumeric_)
      core::ShowError(QLatin1Char('(') + value + QStringLiteral(") sul campo numerico ") + name + QStringLiteral(" [") + type_ +
                      QLatin1Char(']'));
    fitted = core::ZeroPadToWidth(value.trimmed(), width);
  } else {
    fitted = core::FitTextLeft(value.trimmed(), width);
  }
  if (from >= 1 && from + width - 1 <= kRibaRecordWidth) line_.replace(from - 1, width, fitted);
  next_ = to + 1;
}

QStringList BuildRibaRecords(RibaFileInput& input) {
  const auto bank = [&input](int row) { return input.bankData.value(row - 1); };
  // The receipts renumbered; a row with no amount, or none above zero, has no number.
  int count = 0;
  qint64 total = 0;
  for (QStringList& row : input.rows) {
    while (row.size() < kRibaColumns) row.append(QString());
    if (RibaRowTakesPart(row)) {
      row[0] = QString::number(++count);
      total += core::TextToIntDef0(row[2]);
    } else {
      if (RibaRowHasAmount(row))
        core::ShowError(QStringLiteral("Importo non positivo (") + row[2].trimmed() + QStringLiteral(") della Ri.Ba. di ") +
                        row[5].trimmed() + QStringLiteral(": esclusa dal file"));
      row[0].clear();
    }
  }
  const FlowValues flow{DateTextToDdMmYy(input.creationDate), input.supportName, QString::number(count),
                        QString::number(total), QString::number(7 * count + 2)};
  const bool skipM = input.skipMandatoryCheck, skipN = input.skipNumericCheck;
  QStringList records;
  const auto headerOrTrailer = [&](const QString& type) {
    RibaRecord r(type, skipM, skipN);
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
  for (const QStringList& row : input.rows) {
    if (!RibaRowTakesPart(row)) continue;
    core::UpdateWaitMessageWith(QStringLiteral("Stampa Record di "), row[5]);
    const auto start = [&](const QString& type) {
      RibaRecord r(type, skipM, skipN);
      r.put(2, 3, type, QStringLiteral("tipo record"), AN, true);
      r.put(4, 10, row[0], QStringLiteral("numero progressivo"), N, true);
      return r;
    };
    RibaRecord r14 = start(QStringLiteral("14"));
    r14.put(11, 22, {}, {}, AN, false);
    r14.put(23, 28, DateTextToDdMmYy(row[1]), QStringLiteral("data pagamento"), N, true);
    r14.put(29, 33, QStringLiteral("30000"), QStringLiteral("causale"), N, true);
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
    r50.put(11, 50, Piece(row[3], 0, 40), QStringLiteral("riferimenti al debito"), AN, true);
    r50.put(51, 90, Piece(row[3], 1, 40), {}, AN, false);
    r50.put(91, 100, {}, {}, AN, false);
    r50.put(101, 116, bank(9), QStringLiteral("Codifica fiscale del creditore"), AN, true);
    records.append(r50.line());
    RibaRecord r51 = start(QStringLiteral("51"));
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
  ef.put(68, 82, QStringLiteral("0"), QStringLiteral("Tot. importi positivi"), N, true);
  ef.put(83, 89, flow.records, QStringLiteral("Numero record"), N, true);
  ef.put(90, 113, {}, {}, AN, false);
  ef.put(114, 114, QStringLiteral("E"), QStringLiteral("codice divisa"), AN, true);
  records.append(ef.line());
  return records;
}

bool CreateRibaFile(RibaFileInput& input) {
  const QString file = core::AddExtensionIfMissing(input.fileName.trimmed(), QStringLiteral("txt"));
  core::ShowWaitMessage(QStringLiteral("Creo File RiBa"));
  const QStringList records = BuildRibaRecords(input);
  // The whole file in one checked write: a failed write leaves no half file behind.
  const bool written = !file.isEmpty() && core::WriteTextLines(file, records);
  core::HideWaitMessage();
  if (!written) {
    core::ShowError(QStringLiteral("Scrittura su ") + file + QStringLiteral(" non riuscita: file per la Banca non creato"));
    return false;
  }
  core::ShowMessageText(QStringLiteral("Creazione file per la Banca terminata"));
  return true;
}

}  // namespace accounts
