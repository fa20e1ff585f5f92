// The posting rows of issued invoices at installation and their repair.
#include "core/invoice_posting_defaults.h"

#include <QStringList>

namespace core {

namespace invoice_posting_defaults {

// Chooses the posting rows to use by testing whether a bar-separated string holds anything beyond
// flags. The stored value is tried first, then the legacy one, and the built-in rows are the
// fallback that needs no test.
constexpr int kFieldsPerRow = 3;  // flag, account, movement code

bool IsFlagOnly(const QString& field) {
  const QString f = field.trimmed();
  return f.isEmpty() || f.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 ||
         f.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
}

}  // namespace invoice_posting_defaults

QString DefaultInvoicePostingAccounts() { return QStringLiteral("S|04|EIF01|S|05|EIF01|S|06|EIF01|"); }

bool IsBarePostingString(const QString& text) {
  using namespace invoice_posting_defaults;
  const QStringList fields = text.split(QLatin1Char('|'));
  for (int i = 0; i < fields.size(); ++i) {
    // Positions 0, 3, 6 are flags. "N|||" splits into "N" and three empty fields, so it is bare;
    // "S|04|EIF01|" fails at "04".
    const bool flag = i % kFieldsPerRow == 0;
    if (flag ? !IsFlagOnly(fields.at(i)) : !fields.at(i).trimmed().isEmpty()) return false;
  }
  return true;
}

QString UsableInvoicePostingAccounts(const QString& stored, const QString& legacy) {
  if (!IsBarePostingString(stored)) return stored;
  if (legacy.size() >= 9 && !IsBarePostingString(legacy)) return legacy;
  return DefaultInvoicePostingAccounts();
}

}  // namespace core
