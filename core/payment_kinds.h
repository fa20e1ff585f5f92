#pragma once
// The six payment kinds of receipts and the cash register, in their fixed order, and their
// names.
#include <QString>

namespace core {

// 0 "Contanti", 1 "Carta", 2 "Bancomat", 3 "Assegno", 4 "Non riscosso", 5 "Ticket";
// any other kind "Contanti".
QString GetPaymentKindName(int kind);
QString DefaultPaymentNames();  // the six names as a "|" list in kind order

}  // namespace core
