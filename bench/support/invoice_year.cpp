// A year of sales invoices written straight into the document files.
#include "support/invoice_year.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "core/packed_date.h"
#include "documents/document_files.h"
#include "documents/header_packing.h"

namespace bench_support {

using namespace documents;

// The key file and the header file of `count` live invoices of 2026.
bool WriteInvoiceYear(int count) {
  // The key file starts with a default record that the header file lacks: invoice n is key record
  // n but header record n - 1, counting from zero, which is what NUMRECTEST holds.
  QByteArray keys = PackKeyRecord(FILEKEY_TESTFATT2f{});
  QFile headers(BuildDocumentFileName(QStringLiteral("TST"), false));
  if (!headers.open(QIODevice::WriteOnly)) return false;
  for (int n = 1; n <= count; ++n) {
    FILEKEY_TESTFATT2f k;
    k.NumDocu = n;
    k.NumFatt = n;
    k.STATO1 = 'N';
    // Uses the same day and month formulas as the header's DGG and DMM below; change them together
    // or key and header disagree.
    k.DataDoc = core::PackDateKey(1 + n % 28, 1 + n % 12, 2026);
    k.REC.NUMRECTEST = n - 1;
    k.REC.NUMRECDETT3 = documents::kNoRecord;
    k.REC.NOMECLIFATT = 1 + n % 500;
    keys += PackKeyRecord(k);
    FileRec_TestFatt2v h;
    h.Stato2 = 'N';
    h.NumDoc = n;
    h.REC.NumDoc = n;
    h.REC.NUM_FATT = n;
    h.REC.ALFN_FATT2 = QString::number(n);
    h.REC.DGG = quint16(1 + n % 28);
    h.REC.DMM = quint16(1 + n % 12);
    h.REC.DAA = 2026;
    h.REC.DestFattNom1 = QStringLiteral("Cliente %1").arg(1 + n % 500);
    h.REC.DestFattCit = QStringLiteral("Bologna");
    // Invoice 1 has a taxable amount of 101, tax of 22.22 and a total of 123.22.
    h.REC.TOTALI_IMP[1] = 100 + n % 97;
    h.REC.ALQ_IVA[1] = 22;
    h.REC.TOT_IMPONIBILE = h.REC.TOTALI_IMP[1];
    h.REC.TOT_IMPOSTA = h.REC.TOT_IMPONIBILE * 0.22;
    h.REC.TOT_FATTURA = h.REC.TOT_IMPONIBILE + h.REC.TOT_IMPOSTA;
    h.REC.NotaCreditoOk = n % 50 == 0;
    if (headers.write(PackHeaderRecord(h)) != kHeaderRecordSize) return false;
  }
  QFile key(BuildDocumentFileName(QStringLiteral("KEY"), false));
  // Written in one go after every header, so a failed header write returns before the key file is
  // opened.
  return key.open(QIODevice::WriteOnly) && key.write(keys) == keys.size();
}

// A failed open is not reported here: the descriptor stays negative and each read() returns false.
// The file must already exist, as its name is built once, at construction.
InvoiceHeaderReader::InvoiceHeaderReader()
    : fd_(::open(QFile::encodeName(BuildDocumentFileName(QStringLiteral("TST"), false)).constData(), O_RDONLY)),
      bytes_(kHeaderRecordSize, '\0') {}

InvoiceHeaderReader::~InvoiceHeaderReader() {
  if (fd_ >= 0) ::close(fd_);
}

// Records count from zero. A read past the end or of a partial record returns false, and the
// buffer may then hold a mix of old and new bytes.
bool InvoiceHeaderReader::read(int record) {
  return fd_ >= 0 &&
         ::pread(fd_, bytes_.data(), size_t(kHeaderRecordSize), off_t(record) * kHeaderRecordSize) == kHeaderRecordSize;
}

}  // namespace bench_support
