#pragma once
// The progressive code that makes the file name of an electronic invoice unique for the
// sender, and the register of the file names already produced (NumDocPA.Arc in the server
// folder), shared by every station, so that two documents never silently get the same name.
#include <QString>

namespace documents {

struct DocumentRef;
struct Rec_TestFatt2v;

// Layout of NumDocPA.Arc: one 60-byte record per file name, in the order they were added.
inline constexpr int kEInvoiceRegisterRecordSize = 60;
inline constexpr int kEInvoiceRegisterNameLength = 24;

// Five base-36 digits, least significant first, from the year, series and number of the document
// given (where it is stored, its header); sendNumber counts the sendings of the same document (0 or
// 1 for the first).
QString EInvoiceProgressiveOf(const DocumentRef& ref, const Rec_TestFatt2v& h, int sendNumber);
// Three check characters of the seller's VAT number followed by EInvoiceProgressiveOf(..., 0).
QString EInvoiceProgressiveWithSellerCodeOf(const DocumentRef& ref, const Rec_TestFatt2v& h);

// True when the XML may be created under the name: a new name is appended to the register, a
// name registered for another document is confirmed by the user (and then takes the new
// document), the same document's name asks nothing. The register is changed under its OS lock.
// confirmed: the user already agreed to take the name from another document (nothing is asked).
bool RegisterEInvoiceFileName(const QString& name, int year, int number, int series, bool confirmed = false);

// The question of RegisterEInvoiceFileName alone, with nothing written: true when the name is
// free, already the document's, or the user agrees to take it from another document.
bool ConfirmEInvoiceFileName(const QString& name, int year, int number, int series);

// Full path of the register.
QString EInvoiceRegisterFile();

}  // namespace documents
