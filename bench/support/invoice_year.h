#pragma once
// A year of sales invoices for the summary benchmarks: the key file and the header file of
// `count` live invoices of 2026, book A, in the current documents folder (no lines).
namespace bench_support {

bool WriteInvoiceYear(int count);

}  // namespace bench_support
