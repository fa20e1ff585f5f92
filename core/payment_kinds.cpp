// The names of the payment kinds.
#include "core/payment_kinds.h"

#include <array>

#include "core/field_lists.h"

namespace core {
namespace payment_kinds {

// A name's position is its kind number, and DefaultPaymentNames lists them in this order:
// reordering changes both.
const std::array<const char*, 6> kNames = {"Contanti", "Carta", "Bancomat", "Assegno", "Non riscosso", "Ticket"};

}  // namespace payment_kinds

QString GetPaymentKindName(int kind) {
  // Tested before the array is indexed: -1 or 6 becomes 0.
  if (kind < 0 || kind >= static_cast<int>(payment_kinds::kNames.size())) kind = 0;
  return QString::fromLatin1(payment_kinds::kNames[kind]);
}

QString DefaultPaymentNames() {
  QString list;
  for (const char* name : payment_kinds::kNames) list += MakeBarField(QString::fromLatin1(name));
  return list;
}

}  // namespace core
