// The files that hold passwords (the users' file and its good copy, the mail accounts and their
// copies in the shared folder) are created readable by their owner and group at most, and never
// wider than the user's mask lets any new file be.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <functional>

#include "core/custom_parameters.h"
#include "core/passwords.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "einvoice/mail_accounts.h"
#include "einvoice_fixture.h"

namespace {

using namespace einvoice;

class SecretFileModesTest : public EInvoiceTest {};

int ModeOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return int(st.st_mode & 0777);
}

TEST_F(SecretFileModesTest, PasswordFilesAreCreatedForOwnerAndGroupWithinTheUsersMask) {
  core::Users().PasswordHashIterations = core::kMinPasswordHashIterations;
  MailAccount account;
  SetPlainMailPassword(account, QStringLiteral("Segreta!2026"));
  struct Case {
    QString path;
    std::function<bool()> write;
  };
  const Case cases[] = {
      {core::GetUsersFileName(), [] { return core::SaveUsersFile(); }},
      {core::GetUsersFileCopyName(), [] { return core::SaveUsersFile(); }},
      {MailAccountsPath(), [] { return SaveMailAccounts(); }},
      {SavedMailAccountPath(1), [&account] { return WriteMailAccountFile(SavedMailAccountPath(1), account, false); }},
      {MailAccountClipboardPath(),
       [&account] { return WriteMailAccountFile(MailAccountClipboardPath(), account, false); }},
  };
  struct Mask {
    mode_t mask;
    int secret;  // a new secret's mode
    int plain;   // a new plain file's, beside it
  };
  const Mask masks[] = {{022, 0640, 0644}, {077, 0600, 0600}, {027, 0640, 0640}, {002, 0660, 0664}, {0, 0660, 0666}};
  const QString plain = core::WorkingFolders().DocumentsFolder.file(QStringLiteral("Note.txt"));
  const mode_t saved = ::umask(022);
  for (const Mask& m : masks) {
    ::umask(m.mask);
    SCOPED_TRACE(m.mask);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.path.toStdString());
      QFile::remove(c.path);
      EXPECT_TRUE(c.write());
      EXPECT_EQ(ModeOf(c.path), m.secret);
    }
    QFile::remove(plain);
    EXPECT_TRUE(core::WriteFileBytes(plain, "nota\r\n"));
    EXPECT_EQ(ModeOf(plain), m.plain);
  }
  ::umask(saved);
}

// Saved over a file that is already there, a secret is written at most as a new one would be
// (0640 under a mask of 022) whatever that file allowed (a stricter mode is kept); any other file
// keeps its mode.
TEST_F(SecretFileModesTest, ASecretWrittenOverAnOlderFileIsNoWiderThanANewOne) {
  core::Users().PasswordHashIterations = core::kMinPasswordHashIterations;
  struct Case {
    int before;
    int secret;  // a secret's mode after the save
  };
  const Case cases[] = {{0644, 0640}, {0666, 0640}, {0755, 0640}, {0600, 0600}};
  const QString other = core::WorkingFolders().DocumentsFolder.file(QStringLiteral("Note.txt"));
  const mode_t saved = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    for (const QString& path : {core::GetUsersFileName(), core::GetUsersFileCopyName(), MailAccountsPath(), other}) {
      ASSERT_TRUE(core::WriteFileBytes(path, "prima\r\n"));
      ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(c.before)), 0);
    }
    ASSERT_TRUE(core::SaveUsersFile());
    ASSERT_TRUE(SaveMailAccounts());
    ASSERT_TRUE(core::WriteFileBytes(other, "dopo\r\n"));
    EXPECT_EQ(ModeOf(core::GetUsersFileName()), c.secret);
    EXPECT_EQ(ModeOf(core::GetUsersFileCopyName()), c.secret);
    EXPECT_EQ(ModeOf(MailAccountsPath()), c.secret);
    EXPECT_EQ(ModeOf(other), c.before);
  }
  ::umask(saved);
}

}  // namespace
