// The instalments of an invoice advance written into a bank's deadline ledger.
#include <QDate>

#include "accounts/accounts_services.h"
#include "accounts/deadline_list.h"
#include "accounts/deadline_store.h"
#include "accounts/payment_terms.h"
#include "core/access_rights.h"
#include "core/date_text_parse.h"
#include "core/field_lists.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"

namespace accounts {

namespace invoice_advances {

constexpr int kDeadlinesModule = 14;  // "Scadenze"

}  // namespace invoice_advances

QStringList DeadlineLedgerNames() {
  LoadDeadlineCodes();
  QStringList names;
  for (const CodS& c : DeadlineStore().DeadlineCodeList) names << c.Descr;
  return names;
}

QList<AdvanceInstalment> AdvanceInstalmentsFromText(const QString& deadlinesText) {
  QString rest = deadlinesText;
  const int count = core::TakeBarField(rest).trimmed().toInt();
  QList<AdvanceInstalment> rows;
  for (int i = 0; i < count; ++i) {
    AdvanceInstalment r;
    r.date = core::TakeBarField(rest).trimmed();
    r.amount = core::TakeBarField(rest).trimmed();
    rows.append(r);
  }
  return rows;
}

QList<AdvanceInstalment> ComputeAdvanceInstalments(int code, int day, int month, int year, double total) {
  int count = 0;
  QString amountText, datesText;
  ComputeInstalmentDates(day, month, year, code, total, count, amountText, false, datesText);
  const int format = core::SystemData().DeadlineAmountFormat;
  const double each = core::TextToFloatDef0(amountText, core::SystemData().TotalsFormat);
  QList<AdvanceInstalment> rows;
  const QStringList dates = datesText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (int i = 0; i < dates.size(); ++i) {
    // The last instalment takes what the others leave of the total.
    const double amount = i + 1 >= count ? total - i * each : each;
    rows.append({dates[i], core::FormatNumber(format, false, amount), QString()});
  }
  return rows;
}

int CarryAdvanceInstalments(const QList<AdvanceInstalment>& rows, const AdvanceDocument& document) {
  // The ledger is written as the deadlines' own window writes it: by who may change it.
  if (!core::CheckModuleAccess(invoice_advances::kDeadlinesModule, true, true)) return 0;
  const int format = core::SystemData().DeadlineAmountFormat;
  QList<InstalmentDue> dues;
  for (const AdvanceInstalment& r : rows) {
    quint16 d = 0, m = 0, y = 0;
    if (r.date.trimmed().isEmpty() || !core::ParseDateText(r.date, d, m, y) || !QDate(y, m, d).isValid()) continue;
    dues.append(
        {d, m, y, core::TextToFloatOrWarn(r.amount, format) * (document.creditNote ? -1 : 1), IsPaidMark(r.paid)});
  }
  if (dues.isEmpty()) return 0;
  DocumentInstalments in;
  in.partyName = document.partyName;
  in.documentNumber = document.numberText;
  in.day = document.day;
  in.month = document.month;
  in.year = document.year;
  in.ledger = document.ledger;
  in.paymentDate = document.collectionDate;
  // The invoice's instalments stand in the bank's ledger all together or not at all: a write that
  // fails part-way is told and leaves the ledger as it was, so the user can carry them again.
  if (!AppendDocumentInstalmentRows(in, dues)) return 0;
  core::ShowTranslatedMessage(QStringLiteral("Le Scadenze sono state riportate"));
  return int(dues.size());
}

bool ShowLedgerDeadlines(const QString& ledgerName) {
  if (!core::CheckModuleAccess(invoice_advances::kDeadlinesModule, false, true)) return false;
  LoadDeadlineCodes();
  for (const CodS& c : DeadlineStore().DeadlineCodeList) {
    if (c.Descr.toUpper() != ledgerName.toUpper()) continue;
    SetCurrentLedger(c.Codice, c.Descr);
    core::ArchiveFileLock lock(CurrentLedgerPath(), QStringLiteral("Scadenze"));
    if (!lock || !LoadDeadlineList()) return false;
    return ShowDeadlineList(QStringLiteral("scadenze\\in_scadenza.html"));
  }
  core::ShowTranslatedError(QStringLiteral("Scadenzario non definito"));
  return false;
}

}  // namespace accounts
