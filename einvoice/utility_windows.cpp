// The services of the e-invoice utilities' windows.
#include "einvoice/utility_windows.h"

#include "core/access_rights.h"
#include "core/custom_parameters.h"
#include "core/library_routines.h"
#include "core/system_data.h"
#include "documents/document_access.h"
#include "documents/document_kinds.h"
#include "documents/document_series.h"

namespace einvoice {

namespace {
// Connects the stored settings with the e-invoice utility windows. One group of functions converts
// parameters into requests and options and back; the other checks access rights where needed,
// prepares the data and calls the installed window object. That object is shared through one
// static pointer, and until it is set the services open nothing and those returning a result give
// false.
UtilityWindows*& Windows() {
  static UtilityWindows* windows = nullptr;  // the window, installed once for the run
  return windows;
}
}  // namespace

// Only the pointer is kept, without ownership: the object must outlive its use here, or be
// replaced by null first.
void SetUtilityWindows(UtilityWindows* windows) { Windows() = windows; }

// Only an N removes a series: mask SNS with count 3 gives AC, and series past the end of a short
// mask stay in. A mask of N for all of them gives no letters, so the scan then reads no file. The
// count is held between 1 and 12.
QString SeriesLettersOfMask(const QString& mask, int count) {
  QString letters;
  for (int i = 0; i < std::clamp(count, 1, 12); ++i)
    if (mask.trimmed().isEmpty() || mask.mid(i, 1).toUpper() != QStringLiteral("N")) letters += QChar('A' + i);
  return letters;
}

UnsentCheckRequest UnsentCheckRequestFromSettings(const QDate& today) {
  const core::CustomisationState& c = core::Customisation();
  UnsentCheckRequest q;
  q.referenceDate = today;
  q.daysAgo = c.UnsentCheckDaysAgo;
  q.sdiDataMode = c.UnsentCheckSdiDataMode;
  // The start date is stored as a day number counted from 30 December 1899, so 45000 is 15 March
  // 2023. Values up to 999, zero included, count as not set and give today.
  q.fromDate = c.UnsentCheckFromDate > 999 ? QDate(1899, 12, 30).addDays(c.UnsentCheckFromDate) : today;
  const int count = documents::SeriesCountOf(documents::kSalesInvoice);
  // With a single series the mask is ignored, so an N left in it cannot empty the check.
  q.seriesLetters = count > 1 ? SeriesLettersOfMask(c.UnsentCheckSeriesMask, count) : QStringLiteral("A");
  return q;
}

PreservationAgent PreservationAgentSettings() {
  const core::SharedCustomisationState& s = core::SharedCustomisation();
  return {s.PreservationAgentFirstName, s.PreservationAgentSurname, s.PreservationAgentFormalName,
          s.PreservationAgentIsPerson};
}

// False means either that nothing differed or that the save failed; the caller cannot tell the two
// apart.
bool StorePreservationSettings(const PreservationAgent& agent, bool indexInXml) {
  const PreservationAgent old = PreservationAgentSettings();
  if (old.firstName == agent.firstName && old.surname == agent.surname && old.formalName == agent.formalName &&
      old.isPerson == agent.isPerson && core::SharedCustomisation().PreservationIndexInXml == indexInXml)
    return false;
  // The reload must come before the assignments, since loading after them would put the stored
  // values back over the new ones.
  core::LoadSharedCustomisationParameters();
  core::SharedCustomisationState& s = core::SharedCustomisation();
  s.PreservationAgentFirstName = agent.firstName;
  s.PreservationAgentSurname = agent.surname;
  s.PreservationAgentFormalName = agent.formalName;
  s.PreservationAgentIsPerson = agent.isPerson;
  s.PreservationIndexInXml = indexInXml;
  return core::SaveSharedCustomisationParameters();
}

AccountantExportOptions ExportOptionsFromSettings(bool accountantMode, bool sales) {
  const core::CustomisationState& c = core::Customisation();
  AccountantExportOptions o;
  o.accountantMode = accountantMode;
  o.sales = sales;
  o.kind = sales ? 1 : 5;
  if (accountantMode) {
    // Index into the paired accountant settings: 0 for sales, 1 for purchases. StoreExportSettings
    // must use the same order.
    const int set = sales ? 0 : 1;
    o.folder = c.AccountantExportFolder[set];
    o.mailAddress = c.AccountantMailAddress[set];
    o.newFolder = c.AccountantNewFolder[set];
    o.zip = c.AccountantZip[set];
    o.sendMail = c.AccountantSendMail[set];
    // A group size of 0 stands for groups switched off, whatever size is stored.
    o.groupSize = c.AccountantGroups[set] ? c.AccountantGroupSize[set] : 0;
    o.prefix = core::SystemData().AccountantFilePrefixOption;
  } else {
    o.folder = c.ZipArchiveFolder;
    // Outside accountant mode the address comes from the shared parameters and is not written back
    // by StoreExportSettings; zipping is fixed on and mail is offered for sales only.
    o.mailAddress = core::SharedCustomisation().ExchangePecAddress;
    o.zip = true;
    o.sendMail = sales && c.ZipArchiveSendPec;
  }
  return o;
}

// Changes the settings in memory only; nothing is saved to disk here.
void StoreExportSettings(const AccountantExportOptions& o, bool groupsTicked) {
  core::CustomisationState& c = core::Customisation();
  if (!o.accountantMode) {
    c.ZipArchiveFolder = o.folder;
    c.ZipArchiveSendPec = o.sendMail;
    return;
  }
  const int set = o.sales ? 0 : 1;
  c.AccountantExportFolder[set] = o.folder;
  c.AccountantMailAddress[set] = o.mailAddress;
  c.AccountantNewFolder[set] = o.newFolder;
  c.AccountantZip[set] = o.zip;
  c.AccountantSendMail[set] = o.sendMail;
  // The tick comes as its own argument because the options carry only a size.
  c.AccountantGroups[set] = groupsTicked;
  c.AccountantGroupSize[set] = o.groupSize;
}

void RunUnsentInvoicesCheck(bool atStart) {
  if (!core::CheckModuleAccess(documents::GetDocumentAccessModule(documents::kSalesInvoice), false, true)) return;
  const UnsentCheckRequest request = UnsentCheckRequestFromSettings(core::GetReferenceDate());
  const UnsentCheckResult result = RunUnsentCheckScan(request);
  // When the user asks for the check, the window opens even with no rows.
  if (atStart && result.rows.isEmpty()) return;
  if (Windows()) Windows()->unsentCheck(request, result);
}

void OpenPreservationWindow(int kind) {
  // Any kind other than 5 is treated as sales, and the access check uses the kind so corrected.
  const int preserved = kind == 5 ? 5 : 1;
  if (!core::CheckModuleAccess(documents::GetDocumentAccessModule(preserved), false, true)) return;
  if (Windows()) Windows()->preservation(preserved);
}

bool RunPortalDataImport(const SummaryGrid& summary) { return Windows() && Windows()->portalImport(summary); }

bool RunAccountantExport(const AccountantExportOptions& options, const QList<ExportDocument>& documents,
                         AccountantExportResult& result) {
  // A confirmed window that exported no file still gives false; the count is read only after the
  // window has filled the result.
  return Windows() && Windows()->invoiceExport(options, documents, result) && result.count > 0;
}

}  // namespace einvoice
