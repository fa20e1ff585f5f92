// The secrets' file names.
#include "core/secret_files.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace core {

namespace {

// The users' file and its copy (core/users.h); the mail accounts of the station and of the
// company ("MailAccounts.dat", "Sav_Mail_<kind>.dat") and the account copied for another
// station ("App_Mail.tmp").
const QRegularExpression& SecretNames() {
  static const QRegularExpression names(
      QStringLiteral("^(PelmarPkey\\.(dat|old)|MailAccounts\\.dat|Sav_Mail_[0-9]+\\.dat|App_Mail\\.tmp)$"),
      QRegularExpression::CaseInsensitiveOption);
  return names;
}

}  // namespace

bool IsSecretFileName(const QString& fileName) { return SecretNames().match(fileName).hasMatch(); }

NewFileAccess AccessForPath(const QString& path) {
  return IsSecretFileName(QFileInfo(path).fileName()) ? NewFileAccess::OwnerAndGroup : NewFileAccess::Default;
}

}  // namespace core
