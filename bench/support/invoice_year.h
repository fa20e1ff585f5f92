#pragma once
// A year of sales invoices for the summary benchmarks: the key file and the header file of
// `count` live invoices of 2026, book A, in the current documents folder (no lines).
#include <QByteArray>

namespace bench_support {

bool WriteInvoiceYear(int count);

// The references' least work of a header read: the current header file opened once, each
// record read by its number with one pread into a buffer kept from record to record.
class InvoiceHeaderReader {
 public:
  InvoiceHeaderReader();
  ~InvoiceHeaderReader();
  InvoiceHeaderReader(const InvoiceHeaderReader&) = delete;
  InvoiceHeaderReader& operator=(const InvoiceHeaderReader&) = delete;

  bool read(int record);  // true when the whole record is in bytes()
  const QByteArray& bytes() const { return bytes_; }

 private:
  int fd_ = -1;
  QByteArray bytes_;
};

}  // namespace bench_support
