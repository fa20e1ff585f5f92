#pragma once
// The clients' table of collection kinds of a new installation with two kinds in it, as the
// table's account buttons fill them (the accounts by their names): "Contanti" on "Cassa" with
// E0001, "Bonifico bancario" on "Banca" with E0003.
#include <gtest/gtest.h>

#include "accounts/collection_kinds.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"

namespace accounts_testing {

inline void SaveTwoClientCollectionKinds() {
  storage::PArchivio clients = storage::ClientsArchive();
  const int field = storage::GetPredefinedFieldNumber(clients, clients->DAT.NcIncPag);
  ASSERT_GT(field, 0);
  accounts::KindRow cash, transfer;
  cash[accounts::kKindDescription] = QStringLiteral("Contanti");
  cash[accounts::kKindAccount1] = QStringLiteral("Cassa");
  cash[accounts::kKindCode1] = QStringLiteral("E0001");
  transfer[accounts::kKindDescription] = QStringLiteral("Bonifico bancario");
  transfer[accounts::kKindAccount1] = QStringLiteral("Banca");
  transfer[accounts::kKindCode1] = QStringLiteral("E0003");
  ASSERT_TRUE(accounts::SaveCollectionKindsTable(accounts::CollectionKindsPath(clients->DatiCampi[field].NFTAB),
                                                 {cash, transfer}));
}

}  // namespace accounts_testing
