// The files that hold passwords (the users' file and its good copy, the mail accounts and their
// copies in the shared folder) are created readable by their owner and group only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <functional>

#include "core/custom_parameters.h"
#include "core/passwords.h"
#include "core/users.h"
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

TEST_F(SecretFileModesTest, PasswordFilesAreCreatedForOwnerAndGroupOnly) {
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
  const mode_t saved = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QFile::remove(c.path);
    ASSERT_TRUE(c.write());
    EXPECT_EQ(ModeOf(c.path), 0660);
  }
  ::umask(saved);
}

}  // namespace
