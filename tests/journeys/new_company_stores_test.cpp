// Journey: the first start of a new installation lays out the company's empty stores, so that the
// first note, statement posting or cash-book posting of a new user asks nothing about them.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "accounts/cash_book_accounts.h"
#include "accounts/movement_codes.h"
#include "accounts/statement_records.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "journey_fixture.h"
#include "masters/record_notes.h"
#include "storage/archive_types.h"

namespace new_company_stores_journey {

using NewCompanyStores = journeys::JourneyTest;

TEST_F(NewCompanyStores, TheFirstStartLaysOutTheEmptyStores) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany({}));
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();

  for (storage::PArchivio archive : {storage::ClientsArchive(), storage::SuppliersArchive()}) {
    for (const auto kind : {accounts::StatementFileKind::Keys, accounts::StatementFileKind::Movements}) {
      const QString path = accounts::StatementFilePath(archive, kind);
      EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
      EXPECT_EQ(QFileInfo(path).size(), 0) << path.toStdString();
    }
  }
  for (storage::PArchivio archive :
       {storage::ClientsArchive(), storage::SuppliersArchive(), storage::ArticlesArchive()}) {
    EXPECT_TRUE(QFileInfo(masters::NoteKeyFile(archive)).isFile()) << masters::NoteKeyFile(archive).toStdString();
    EXPECT_EQ(QFileInfo(masters::NoteChainFile(archive)).size(), masters::kNotePieceSize);
    // A note read at once finds its files: no "File [...] non trovato".
    EXPECT_EQ(masters::ReadNoteKey(1, archive), masters::kNoNote);
  }
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();

  // The cash book: every account the built-in posting rows name, and their codes.
  QStringList accountLines;
  ASSERT_TRUE(core::ReadTextLines(accounts::GetAccountsFileName(), accountLines));
  EXPECT_EQ(accountLines.size(), 18);
  EXPECT_EQ(accounts::CashBookAccountNames().value(3), QStringLiteral("04  Imponibile"));
  EXPECT_EQ(accounts::CashBookAccountNames().value(8), QStringLiteral("09  Corrispettivi"));
  for (const int account : {1, 2, 4, 5, 6, 7, 8, 9})
    for (const char* code : {"EIF01", "UPF01", "EIV01", "EV101", "EVC01"}) {
      accounts::ActivateAccountNumber(account, true);
      EXPECT_FALSE(accounts::GetMovementCodeDescription(QLatin1String(code)).isEmpty()) << account << ' ' << code;
    }
}

}  // namespace new_company_stores_journey
