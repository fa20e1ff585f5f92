// The files of the working folders lie in the data folder when the folders are kept relative to
// it (".Archivi/", as a new installation stores them) and the program runs from another folder.
#include <QDir>
#include <functional>

#include "core/custom_parameters.h"
#include "core/help_files.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "documents/document_system_links.h"
#include "documents/transfer_journal.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/mail_accounts.h"
#include "einvoice/mail_history.h"
#include "einvoice/signing_wizard.h"
#include "masters/analysis_categories.h"
#include "masters/price_tables.h"
#include "masters/record_notes.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"

namespace {

// Adds nothing to the base fixture, which supplies dataFolder(); the separate name only groups the
// test.
class WorkingFolderFilesTest : public testing_support::DataFolderTest {};

TEST_F(WorkingFolderFilesTest, EveryFileOfAWorkingFolderLiesInTheDataFolder) {
  // The paths below prove something only while the folder is stored relative to the data folder,
  // so a different setting ends the test here.
  ASSERT_EQ(core::WorkingFolders().DocumentsFolder.storedText(), QStringLiteral(".Archivi/"));
  // Declared ahead of the table because the two note entries capture it by reference and run
  // later, inside the loop.
  storage::RecArchivio archive;
  archive.NUMARCH = 3;
  const struct {
    const char* what;
    // A function instead of a finished path: each path is built inside the loop, under the trace
    // that names its entry.
    std::function<QString()> path;
  } files[] = {
      {"transfer journal", [] { return documents::TransferJournalFileName(); }},
      {"documents folder", [] { return documents::DocumentsFolderPath(); }},
      {"mail history", [] { return einvoice::MailHistoryFileName(1, 2026); }},
      {"mail attachments", [] { return einvoice::AttachmentsArchiveFolder(); }},
      {"saved mail account", [] { return einvoice::SavedMailAccountPath(2); }},
      {"mail account clipboard", [] { return einvoice::MailAccountClipboardPath(); }},
      {"signing wizard", [] { return einvoice::WizardSettingsPath(); }},
      {"e-invoice defaults", [] { return einvoice::EInvoiceDefaultsPath(); }},
      {"xml errors", [] { return einvoice::XmlErrorListPath(); }},
      {"analysis categories", [] { return masters::CategoryListsFile(); }},
      {"price table", [] { return masters::PriceTableFileName(2); }},
      {"note keys", [&archive] { return masters::NoteKeyFile(&archive); }},
      {"note chains", [&archive] { return masters::NoteChainFile(&archive); }},
      {"users", [] { return core::GetUsersFileName(); }},
      {"shared customisation", [] { return core::SharedCustomisationPath(); }},
      {"phone filter", [] { return core::GetPassTelFilFile(); }},
  };
  // The leading dot of ".Archivi/" stands for the data folder and is not part of the directory
  // name, so the expected prefix is the data folder followed by "Archivi/". The two are joined
  // without a separator, which relies on dataFolder() ending in a slash.
  const QString archives = dataFolder() + QStringLiteral("Archivi/");
  for (const auto& f : files) {
    SCOPED_TRACE(f.what);
    const QString path = f.path();
    // Only the beginning of the text is compared, so the files need not exist. A path left
    // relative fails, as it lacks the full data folder in front. EXPECT lets the remaining entries
    // be tried after a failure.
    EXPECT_TRUE(path.startsWith(archives, Qt::CaseInsensitive)) << path.toStdString();
  }
}

}  // namespace
