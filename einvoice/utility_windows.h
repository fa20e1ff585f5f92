#pragma once
// The windows of the e-invoice utilities, installed by the forms library: the preservation
// window, the unsent invoices check, the portal CSV import and the export of e-invoice files.
#include "einvoice/invoice_export.h"
#include "einvoice/portal_data_import.h"
#include "einvoice/preservation_package.h"
#include "einvoice/unsent_invoices_check.h"

namespace einvoice {

class UtilityWindows {
 public:
  virtual ~UtilityWindows() = default;
  virtual void preservation(int kind) = 0;
  // Shows the check's window, already run with `request`; the settings are taken back after.
  virtual void unsentCheck(const UnsentCheckRequest& request, const UnsentCheckResult& result) = 0;
  virtual bool portalImport(const SummaryGrid& summary) = 0;
  virtual bool invoiceExport(const AccountantExportOptions& options, const QList<ExportDocument>& documents,
                             AccountantExportResult& result) = 0;
};
void SetUtilityWindows(UtilityWindows* windows);

// "Controllo Invio Fatture entro i termini"; at start the window opens only when something
// was found.
void RunUnsentInvoicesCheck(bool atStart);

// The preservation window of document kind 1 (sales) or 5 (purchases).
void OpenPreservationWindow(int kind);

// The check's request from the settings of the station; today is the program's reference date.
UnsentCheckRequest UnsentCheckRequestFromSettings(const QDate& today);
// The series letters ticked by a mask of "S"/"N" (empty: all) among `count` series.
QString SeriesLettersOfMask(const QString& mask, int count);

// The preservation settings of the shared parameters; storing reloads, sets and saves them only
// when one differs (true when saved).
PreservationAgent PreservationAgentSettings();
bool StorePreservationSettings(const PreservationAgent& agent, bool indexInXml);

// The export's settings of the mode (the sales or purchase set for the accountant) and back.
AccountantExportOptions ExportOptionsFromSettings(bool accountantMode, bool sales);
void StoreExportSettings(const AccountantExportOptions& options, bool groupsTicked);

// Opens the import window on the summary; true when an import ran.
bool RunPortalDataImport(const SummaryGrid& summary);
// Opens the export window on the documents; true when files were exported.
bool RunAccountantExport(const AccountantExportOptions& options, const QList<ExportDocument>& documents,
                         AccountantExportResult& result);

}  // namespace einvoice
