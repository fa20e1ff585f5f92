// The values the document model reads from the rest of the program.
#include "documents/document_system_links.h"

#include "core/custom_parameters.h"
#include "core/file_lookup.h"
#include "core/file_version.h"
#include "core/folder_names.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "documents/document_parameters_state.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace documents {

bool CarryRoundingIntoVat() { return core::SystemData().CentRoundingIntoTax; }

// The number that names a user's own document parameter files: user 0, one set for everyone.
int CurrentUserNumber() { return 0; }

int AuthorUserNumber() { return qBound(0, core::GetCurrentUserNumber(), 255); }

double DefaultLineVatRate() { return core::SystemData().DefaultVatRate; }

QString SubtotalCodePrefix() { return SubtotalCodePrefixOf(DocParams()); }

QString SubtotalCodePrefixOf(const DocumentParameters& p) {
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

namespace {

// The labels as last read from the shared settings file (a missing file gives the standard ones).
struct AmountLabelsRead {
  bool valid = false;
  QString path;
  core::FileVersion version;
  QString sales;
  QString purchase;
};

}  // namespace

QString DocAmountLabels(bool sales) {
  // Every document write asks for these: the file is parsed again only when it changed.
  AmountLabelsRead& last = core::StateOf<AmountLabelsRead>();
  const QString path = core::SharedCustomisationPath();
  const core::FileVersion version = core::FileVersion::Of(path);
  if (!last.valid || last.path != path || !(last.version == version)) {
    const bool opened = core::LoadSharedCustomisationParameters();
    const core::SharedCustomisationState& s = core::SharedCustomisation();
    // A file there but unreadable is read (and reported) again next time.
    last = {(opened || !version.exists) && version.Settled(), path, version, s.SalesDocAmountLabels,
            s.PurchaseDocAmountLabels};
  }
  return sales ? last.sales : last.purchase;
}

int DocumentParameterContributionKind() { return DocParams().DocContributionKind; }
bool AlphanumericNumbering() { return DocParams().DocAlphanumericNumber; }
bool ConaiOnWeightActive() { return ConaiOnWeightActiveOf(DocParams()); }
bool ConaiOnWeightActiveOf(const DocumentParameters& p) {
  return p.DocOtherExpensesMode == 2 &&
         storage::IsPredefinedFieldMapped(storage::ArticlesArchive(), storage::kArtOtherExpenses);
}

QString DocumentsFolderPath() { return core::WorkingFolders().DocumentsFolder.path(); }

QString CompanySysFile(const QString& name, const QString& extension) {
  return core::InSysFolder(name + QLatin1Char('.') + extension);
}

QString TempFolderPath() {
  return core::WithTrailingSlash(core::ResolveDataRelativeFolder(core::WorkingFolders().TempFolder));
}
bool SharedAnswerTables() { return core::SystemData().SameHeaderTablesForAllKinds; }
int EInvoiceDefaultSeries() { return core::SharedCustomisation().EInvoiceDefaultSeries; }

}  // namespace documents
