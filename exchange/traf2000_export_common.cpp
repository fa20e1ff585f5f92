// The party, total and number of the document as the accountant's exports read them, and the
// lookups of the export parameters of the page "Dati Esporta".
#include "exchange/traf2000_export_common.h"

#include <QFile>

#include "core/field_lists.h"
#include "core/messages.h"
#include "core/program_log.h"
#include "core/tables_vat.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_series.h"
#include "documents/vat_routines.h"
#include "einvoice/fatturapa_lines.h"
#include "exchange/print_post_settings.h"
#include "exchange/traf2000_export.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace exchange {

namespace {

// The value paired with key in a "key|value|key|value" list; keys compared upper-cased.
QString LookupPair(const QString& list, const QString& key) {
  // Reads the list two parts at a time, so in "22|A1|4|B2" the key "4" gives "B2". A last key
  // without a value is never reached, and when a key is repeated the first pair wins.
  const QStringList parts = list.split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    if (parts[i].trimmed().toUpper() == key.trimmed().toUpper()) return parts[i + 1].trimmed();
  return {};
}

}  // namespace

// The field numbers declared in the header stand unless the archive is the suppliers' one, which
// has its own three. A null archive leaves element_ null, and every field then reads as empty.
AccountingParty::AccountingParty(storage::PArchivio partyArchive, int partyCode) : archive_(partyArchive) {
  if (archive_ == storage::SuppliersArchive()) {
    exportCode = 43;
    exportName = 42;
    naturalPerson = 41;
  }
  if (archive_ != nullptr) element_ = storage::FindElementByCode(archive_->PE, partyCode);
}

// Testing element_ alone is enough, because it is only ever set from an archive that is not null.
QString AccountingParty::field(int predefined) const {
  if (element_ == nullptr) return {};
  return storage::GetElementPredefinedField(archive_, element_, predefined).trimmed();
}

// "FT-0034/24" gives 34: the letters before the digits are skipped and the first character after
// them ends the run. Digits past the ninth are dropped, which keeps the value below 1000000000.
qint64 DocumentExportNumberOf(const documents::Rec_TestFatt2v& h) {
  QString digits;
  for (const QChar c : h.ALFN_FATT2) {
    if (c.isDigit()) {
      if (digits.size() < 9) digits += c;
    } else if (!digits.isEmpty()) {
      break;
    }
  }
  return digits.isEmpty() ? h.NUM_FATT : digits.toLongLong();
}

// Separators in the table's account are dropped, so "12.03.001" comes out as "1203001".
QString MapAccountCode(const QString& key) {
  QString digits;
  for (const QChar c : LookupPair(CurrentAccountingExportTables().AccountTable, key))
    if (c.isDigit()) digits += c;
  return digits;
}

// The key is the series as a plain decimal number, so a table key written "01" does not match
// series 1.
QString RegisterCodeOf(int series) {
  return LookupPair(CurrentAccountingExportTables().RegisterTable, QString::number(series));
}

// Tries the VAT table's code first, then the nature, then the label. A label counts as exempt
// unless its rate is above zero, so a zero rate cannot pass later as if its label were a code.
AccountingVatKey AccountingVatKeyOf(double vat) {
  const QString tableCode = documents::GetVatTableCode(vat);
  if (!tableCode.isEmpty()) return {tableCode, false};
  // The natures share the rate 0: each is told apart by its own name, as the e-invoice does.
  const QString nature = einvoice::GetVatNature(vat).natura;
  if (!nature.isEmpty()) return {nature, true};
  return {documents::FormatVatCodeLabel(vat), !(core::GetVatRateOfCode(vat) > 0)};
}

// With no entry in the table, key "22" comes back as "22", while the exempt key "N4" comes back
// empty so that the caller can report it.
QString AccountingVatCodeOf(const AccountingVatKey& key) {
  const QString code = LookupPair(CurrentAccountingExportTables().VatCodeTable, key.key);
  if (!code.isEmpty() || key.exempt) return code;
  return key.key;
}

QString GetAccountingVatCode(double vat) { return AccountingVatCodeOf(AccountingVatKeyOf(vat)); }

QString ExportItemAnswerOf(const documents::Rec_TestFatt2v& h, int item) {
  const int answer = core::GetBarField(CurrentAccountingExportTables().ExportItemMapping, item - 1).toInt();
  // A mapping field that is empty or not a number converts to 0 and is refused here, since the
  // answers are numbered from 1.
  if (answer < 1 || answer > documents::kHeaderQuestions) return {};
  return h.RISPOSTE3[answer];
}

QString GetAccountingFieldTitle(int item) {
  static const QStringList titles = {
      QStringLiteral("Cod. Conto Cliente/Forn."), QStringLiteral("Cod. nominativo Cliente/Forn."),
      QStringLiteral("Conti contropartita separati da $"), QStringLiteral("Codice Cliente/Forn."),
      QStringLiteral("Tipologia $ Natura Cliente/Forn.")};
  return item >= 1 && item <= titles.size() ? titles[item - 1] : QString();
}

// Appending also rewrites the whole file: the old bytes are read first and the new ones joined to
// them. If the old file exists but cannot be opened, the function returns before writing, so its
// content is not replaced by the new bytes alone.
bool WriteExportFile(const QString& path, const QByteArray& bytes, bool append) {
  QByteArray all;
  if (append && QFile::exists(path)) {
    QFile old(path);
    if (!old.open(QIODevice::ReadOnly)) {
      core::ShowError(QStringLiteral("Scrittura su ") + path);
      core::LogErrorLine(QStringLiteral("Scrittura su ") + path);
      return false;
    }
    all = old.readAll();
  }
  all += bytes;
  if (core::WriteFileBytes(path, all)) return true;
  core::ShowError(QStringLiteral("Scrittura su ") + path);
  core::LogErrorLine(QStringLiteral("Scrittura su ") + path);
  return false;
}

}  // namespace exchange
