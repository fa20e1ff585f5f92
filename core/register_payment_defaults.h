#pragma once
// The fiscal register's own codes of the six payment kinds as each register kind expects them
// out of the box: one table, read by a new installation, by the repair of the stored list, by
// the defaults button of the fiscal-printer page and by the receipt encoders.
#include <QString>

namespace core {

// The six default digits of a register kind, in payment-kind order ("Contanti" first):
// "156324" for kind 11, "146325" for kind 13, "133245" for kind 10 and every other kind.
QString RegisterDefaultPaymentDigits(int registerKind);
// The same digits as a code list, each field ended by '|' ("1|3|3|2|4|5|").
QString RegisterDefaultPaymentCodes(int registerKind);
// True for a code list holding the payment kinds' names ("Contanti|Carta|..."), which earlier
// versions stored in place of codes: no register takes a name as a payment code.
bool IsPaymentNameList(const QString& codes);

}  // namespace core
