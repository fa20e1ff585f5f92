// The default payment codes of the register kinds.
#include "core/register_payment_defaults.h"

#include "core/field_lists.h"
#include "core/payment_kinds.h"

namespace core {

namespace register_payment_defaults {

// Every digit string below must have this many characters, one for each payment kind, as its order
// gives the kind.
constexpr int kPaymentKinds = 6;

struct KindDigits {
  int kind;
  const char* digits;
};
// A kind listed here takes its own digits; one that is not listed falls through to kSerialDigits.
constexpr KindDigits kDigits[] = {{11, "156324"}, {13, "146325"}};
constexpr const char* kSerialDigits = "133245";

}  // namespace register_payment_defaults

QString RegisterDefaultPaymentDigits(int registerKind) {
  using namespace register_payment_defaults;
  for (const KindDigits& k : kDigits)
    if (k.kind == registerKind) return QString::fromLatin1(k.digits);
  return QString::fromLatin1(kSerialDigits);
}

QString RegisterDefaultPaymentCodes(int registerKind) {
  QString codes;
  for (const QChar digit : RegisterDefaultPaymentDigits(registerKind)) codes += MakeBarField(QString(digit));
  return codes;
}

bool IsPaymentNameList(const QString& codes) {
  // Stays false when every field is blank, so an empty list is not a name list.
  bool named = false;
  for (int field = 0; field < register_payment_defaults::kPaymentKinds; ++field) {
    const QString code = GetBarField(codes, field).trimmed();
    if (code.isEmpty()) continue;
    bool isName = false;
    for (int kind = 0; kind < register_payment_defaults::kPaymentKinds && !isName; ++kind)
      isName = code.compare(GetPaymentKindName(kind), Qt::CaseInsensitive) == 0;
    // One field that is no name settles it: "Contanti|3|" gives false at the second field.
    if (!isName) return false;
    named = true;
  }
  return named;
}

}  // namespace core
