// The values the document model reads from the rest of the program.
#include "documents/document_system_links.h"

#include "core/custom_parameters.h"
#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "documents/document_parameters.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"

namespace documents {

bool CarryRoundingIntoVat() { return core::SystemData().CentRoundingIntoTax; }

// Users and their numbers come with the access-control unit; until a user logs in the
// document records carry user 0, as a station without logins does.
int CurrentUserNumber() { return 0; }

double DefaultLineVatRate() { return core::SystemData().DefaultVatRate; }

QString SubtotalCodePrefix() {
  const DocumentParameters& p = DocParams();
  if (!p.DocPrintPartialTotals || p.DocPartialTotalCodePrefixLength <= 0) return {};
  return p.DocPartialTotalCodePrefix;
}

int ClientsArchiveNumber() { return storage::ClientsArchive()->NUMARCH; }
int SuppliersArchiveNumber() { return storage::SuppliersArchive()->NUMARCH; }
bool BomDuplicateInDocuments() { return core::SystemData().BomDuplicateInDocuments; }
bool ManageDeliveredQuantity() { return core::SystemData().ManageDeliveredQuantity; }
bool EInvoiceForAllDocuments() { return core::SystemData().ElectronicFormatForAllDocuments; }

QString UserKindTitle(int kind) {
  const core::SystemDataState& s = core::SystemData();
  switch (kind) {
    case 4: return s.QuoteKindName.trimmed();
    case 3: return s.CustomerOrderKindName.trimmed();
    case 2: return s.DdtKindName.trimmed();
    case 1: return s.InvoiceKindName.trimmed();
    default: return {};
  }
}

QString ClientsPluralName() { return storage::GetClientNamePlural(); }

QString DocAmountLabels(bool sales) {
  core::LoadSharedCustomisationParameters();
  const core::SharedCustomisationState& s = core::SharedCustomisation();
  return sales ? s.SalesDocAmountLabels : s.PurchaseDocAmountLabels;
}

int DocumentParameterContributionKind() { return DocParams().DocContributionKind; }
bool AlphanumericNumbering() { return DocParams().DocAlphanumericNumber; }
QString FulfilledWord() { return DocParams().DocFulfilledAlternative; }
bool ConaiOnWeightActive() {
  return DocParams().DocOtherExpensesMode == 2 &&
         storage::IsPredefinedFieldMapped(storage::ArticlesArchive(), 53);
}

QString DocumentsFolderPath() {
  return core::WorkingFolders().DocumentsFolder.path();
}

QString CompanySysFile(const QString& name, const QString& extension) {
  return core::InSysFolder(name + QLatin1Char('.') + extension);
}

QString TempFolderPath() { return core::WithTrailingSlash(core::ResolveDataRelativeFolder(core::WorkingFolders().TempFolder)); }
bool SharedAnswerTables() { return core::SystemData().SameHeaderTablesForAllKinds; }
int EInvoiceDefaultSeries() { return core::SharedCustomisation().EInvoiceDefaultSeries; }

}  // namespace documents
