#pragma once
// The e-invoice steps on a summary's list that take the list's kind and year from the editing
// session (the exchange system's portal data, the certified mailbox's receipts): they get the
// summary's lent for their run only, and the session's come back after.
#include <QList>
#include <QStringList>

#include "summaries/summary_scope.h"

namespace summaries {

// "Importa Dati SdI" on the rows (row 0 the titles) of the scope's kind and year.
bool ImportSdiPortalDataOf(const SummaryScope& scope, const QList<QStringList>& rows);
// "Scarica da pec" (and mode 7): the rows handed to the mailbox reader on the scope's kind and year.
bool OpenPecReaderOf(const SummaryScope& scope, const QList<QStringList>& rows);

}  // namespace summaries
