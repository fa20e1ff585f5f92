// The e-invoice progressive and the shared register of e-invoice file names.
#include "documents/einvoice_register.h"

#include <memory>

#include "core/binary_record.h"
#include "core/control_file.h"
#include "core/file_lookup.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/globals.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/tables_codes.h"
#include "core/text_utils.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_value.h"

namespace documents {

namespace einvoice_register_detail {

constexpr int kYearOffset = 0;
constexpr int kNumberOffset = 2;
constexpr int kSeriesOffset = 6;
constexpr int kNameOffset = 7;

// Short open attempts before the register is taken for missing or unreachable.
constexpr int kOpenAttempts = 3;
constexpr double kOpenPause = 0.036;

QString Base36Digits(qint64 value, int digits) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  QString text;
  for (int i = 0; i < digits; ++i) {
    text += QLatin1Char(kDigits[value % 36]);
    value /= 36;
  }
  return text;
}

void PauseBeforeOpen(int attempt) {
  const double seconds = kOpenPause * attempt;
  if (core::MU().LockRetryWait)
    core::MU().LockRetryWait(seconds);
  else
    core::WaitSeconds(seconds);
}

// The register under its lock: a few attempts on the existing file, then created only when it
// is missing, so a passing error never empties the other stations' register.
std::unique_ptr<core::ControlFile> OpenRegister(const QString& path) {
  std::unique_ptr<core::ControlFile> file;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (attempt > 0) PauseBeforeOpen(attempt);
    file = std::make_unique<core::ControlFile>(path, kEInvoiceRegisterRecordSize);
    if (file->isOpen()) return file;
  }
  if (file->errorCode() == core::IOFileNotFound)
    file = std::make_unique<core::ControlFile>(path, kEInvoiceRegisterRecordSize, true);
  if (file->isOpen()) return file;
  core::ShowTranslatedErrorWithDetail(QStringLiteral("Il registro dei nomi dei file Xml non può essere aperto: "),
                                      path);
  return nullptr;
}

// A failed write is reported; the XML may still be made, as with no register at all.
void WriteEntry(core::ControlFile& file, int position, core::BinaryRecord record, int year, int number, int series) {
  record.setU16(kYearOffset, quint16(year));
  record.setI32(kNumberOffset, number);
  record.setU8(kSeriesOffset, quint8(series));
  if (!file.writeRecord(position, record.bytes()))
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Scrittura non riuscita nel registro "), EInvoiceRegisterFile());
}

enum class Search { Found, Missing, Unreadable };

// The first record with the name (position and record), or the end of the register (position).
Search FindName(core::ControlFile& file, const QString& name, int& position, core::BinaryRecord& record) {
  const int count = file.recordCount();
  for (position = 0; position < count; ++position) {
    record = core::BinaryRecord(file.readRecord(position));
    if (record.size() != kEInvoiceRegisterRecordSize) {
      // An unread record might hold the name: appending it again would hide the duplicate.
      core::ShowTranslatedErrorWithDetail(QStringLiteral("Lettura non riuscita nel registro "), EInvoiceRegisterFile());
      return Search::Unreadable;
    }
    if (record.shortString(kNameOffset, kEInvoiceRegisterNameLength) == name) return Search::Found;
  }
  return Search::Missing;
}

}  // namespace einvoice_register_detail

QString EInvoiceProgressiveOf(const DocumentRef& ref, const Rec_TestFatt2v& h, int sendNumber) {
  const int year = ref.year;
  const int y = sendNumber < 2 ? year : year - sendNumber + 36;
  const qint64 base = qint64(((y % 59) + 59) % 59) * 1000000;
  const int series = ref.series;
  const qint64 value =
      year > 2018 ? base + qint64(series % 12) * 83330 + h.NumDoc : base + qint64(series % 20) * 50000 + h.NUM_FATT;
  return einvoice_register_detail::Base36Digits(qMax<qint64>(value, 0), 5);
}

QString EInvoiceProgressiveWithSellerCodeOf(const DocumentRef& ref, const Rec_TestFatt2v& h) {
  const QString vat = core::G().SellerVatNumber.trimmed();
  if (vat.isEmpty()) return EInvoiceProgressiveOf(ref, h, 0);
  QString text = vat;
  while (text.size() < 10) text += text;
  return QString(core::ComputeCodeCheckDigit(text.mid(0, 3))) + core::ComputeCodeCheckDigit(text.mid(3, 4)) +
         core::ComputeCodeCheckDigit(text.mid(7, 30)) + EInvoiceProgressiveOf(ref, h, 0);
}

QString EInvoiceRegisterFile() {
  return core::FindFileNoCase(core::WithTrailingSlash(core::GetServerFolderResolved()), QStringLiteral("NumDocPA.Arc"));
}

namespace einvoice_register_detail {

bool AskToTakeName(const QString& name, const core::BinaryRecord& record) {
  return core::AskYesNo(QStringLiteral("Nome file duplicato: ") + name + QStringLiteral(" (anno ") +
                            QString::number(record.u16(kYearOffset)) + QStringLiteral(" N. doc. ") +
                            QString::number(record.i32(kNumberOffset)) + QStringLiteral("/") +
                            SeriesLetterFromIndex(record.u8(kSeriesOffset)) +
                            QStringLiteral("). Confermi comunque la creazione del documento in Xml."),
                        core::DefaultButton::No);
}

}  // namespace einvoice_register_detail

bool ConfirmEInvoiceFileName(const QString& fileName, int year, int number, int series) {
  using namespace einvoice_register_detail;
  const QString name = fileName.trimmed().toUpper();
  if (name.isEmpty()) return true;
  core::BinaryRecord record(kEInvoiceRegisterRecordSize);
  {
    std::unique_ptr<core::ControlFile> file = OpenRegister(EInvoiceRegisterFile());
    if (!file) return true;
    int position = 0;
    if (FindName(*file, name, position, record) != Search::Found) return true;
  }
  if (record.u16(kYearOffset) == year && record.i32(kNumberOffset) == number && record.u8(kSeriesOffset) == series)
    return true;
  return AskToTakeName(name, record);
}

bool RegisterEInvoiceFileName(const QString& fileName, int year, int number, int series, bool confirmed) {
  using namespace einvoice_register_detail;
  const QString name = fileName.trimmed().toUpper();
  if (name.isEmpty()) return true;
  for (;;) {
    // Held from the search to the write: two stations cannot both append the same new name.
    std::unique_ptr<core::ControlFile> file = OpenRegister(EInvoiceRegisterFile());
    if (!file) return true;
    int position = 0;
    core::BinaryRecord record(kEInvoiceRegisterRecordSize);
    switch (FindName(*file, name, position, record)) {
      case Search::Unreadable: return true;
      case Search::Missing:
        record.setShortString(kNameOffset, kEInvoiceRegisterNameLength, name);
        WriteEntry(*file, position, record, year, number, series);
        return true;
      case Search::Found: break;
    }
    const int oldYear = record.u16(kYearOffset);
    const int oldNumber = record.i32(kNumberOffset);
    const int oldSeries = record.u8(kSeriesOffset);
    if (oldYear == year && oldNumber == number && oldSeries == series) return true;
    if (confirmed) {
      WriteEntry(*file, position, record, year, number, series);
      return true;
    }
    // No station waits on this one's answer: the register is opened and searched again after it.
    file.reset();
    if (!AskToTakeName(name, record)) return false;
    confirmed = true;
  }
}

}  // namespace documents
