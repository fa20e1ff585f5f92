// Password hashes, the login check and the scrambling of the users' file lines.
#include "core/passwords.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "core/ansi_codec.h"
#include "core/messages.h"
#include "core/users_state.h"

namespace core {

namespace passwords_detail {

// The fixed key of the users' file scrambling.
constexpr char kNumericKey[] = "4827193650718";
constexpr int kNumericKeyLength = 13;

constexpr char kHashPrefix[] = "pbkdf2-sha256$";  // lower case: a typed password is in capitals
// SplitHash demands exactly these sizes, so changing kSaltBytes or kKeyBytes makes it refuse the
// hashes already stored.
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

QByteArray DeriveKey(const QString& password, const QByteArray& salt, int iterations) {
  const QByteArray secret = password.toUtf8();
  QByteArray key(kKeyBytes, Qt::Uninitialized);
  const int ok = PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                                   reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                   iterations, EVP_sha256(), kKeyBytes, reinterpret_cast<unsigned char*>(key.data()));
  // An empty array marks a failed derivation; HashPassword then returns an empty text and
  // SameBytes refuses the comparison.
  return ok == 1 ? key : QByteArray();
}

// Comparison whose time does not depend on where the texts differ.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size() || a.isEmpty()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// The three parts of a hash and its round count; false when it is not sound.
bool SplitHash(const QString& stored, int& iterations, QByteArray& salt, QByteArray& key) {
  if (!IsPasswordHash(stored)) return false;
  // sizeof counts the closing zero, hence the minus one. Base64 has no '$', so a whole hash gives
  // exactly three parts.
  const QStringList parts = stored.mid(int(sizeof kHashPrefix) - 1).split(QLatin1Char('$'));
  if (parts.size() != 3) return false;
  bool ok = false;
  iterations = parts[0].toInt(&ok);
  // Checked before any derivation, so a damaged count such as 6000000 cannot make the login wait
  // for it.
  if (!ok || iterations < kMinPasswordHashIterations || iterations > kMaxPasswordHashIterations) return false;
  salt = QByteArray::fromBase64(parts[1].toLatin1());
  key = QByteArray::fromBase64(parts[2].toLatin1());
  return salt.size() == kSaltBytes && key.size() == kKeyBytes;
}

}  // namespace passwords_detail

using namespace passwords_detail;

// XOR with the same digit undoes itself: 'A' (65) against '4' (52) gives 117, 'u', and 117 gives
// 65 back. '5' against '4' gives 1, so it stays '5', and does so again on the way back.
QString ScrambleTextWithNumericKey(const QString& text) {
  QByteArray bytes = EncodeAnsi(text);
  int counter = 0;
  for (char& c : bytes) {
    const int scrambled = quint8(c) ^ quint8(kNumericKey[counter]);
    if (scrambled >= 32) c = char(scrambled);
    // The counter moves on also for a byte left as it was, so both passes pair each byte with the
    // same key digit.
    counter = (counter + 1) % kNumericKeyLength;
  }
  return DecodeAnsi(bytes);
}

QString HashPassword(const QString& password) {
  QByteArray salt(kSaltBytes, Qt::Uninitialized);
  // An empty result means failure. PasswordMatches reads an empty stored password as no password
  // at all, so callers must test the result before storing it.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1) return {};
  const int iterations = Users().PasswordHashIterations;
  const QByteArray key = DeriveKey(password, salt, iterations);
  if (key.isEmpty()) return {};
  return QString::fromLatin1(kHashPrefix) + QString::number(iterations) + QLatin1Char('$') +
         QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(key.toBase64());
}

bool IsPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String(kHashPrefix)); }

bool IsSoundPasswordHash(const QString& stored) {
  int iterations = 0;
  QByteArray salt;
  QByteArray key;
  return SplitHash(stored, iterations, salt, key);
}

bool PasswordMatches(const QString& stored, const QString& typed) {
  // The prefix alone decides the path: a text that has it but that SplitHash refuses matches
  // nothing and is never compared as plain text.
  if (!IsPasswordHash(stored)) return !stored.isEmpty() ? stored == typed : typed.isEmpty();
  int iterations = 0;
  QByteArray salt;
  QByteArray expected;
  if (!SplitHash(stored, iterations, salt, expected)) return false;
  return SameBytes(DeriveKey(typed, salt, iterations), expected);
}

bool IsAdministratorPassword(const QString& text) {
  // The default password in memory stands for a users' file that could not be read: it is
  // nobody's password then.
  return !Users().UsersFileUnreadable && PasswordMatches(Users().AdministratorPassword, text);
}

bool CheckLogin(const QString& loginName, const QString& password, bool showErrors) {
  UsersState& u = Users();
  // Cleared first, so a failed check leaves 0 here and not the user of an earlier login.
  u.LoggedUserNumber = 0;
  bool result = false;
  int error = 0;
  if (loginName.isEmpty()) {
    // An empty name would match every unused user slot: refused at once.
    error = 1;
  } else if (loginName == QLatin1String("AMMINISTRATORE")) {
    result = IsAdministratorPassword(password);
    if (result)
      u.LoggedUserNumber = kAdministratorUser;
    else
      error = 2;
  } else {
    // The loop stops before slot kUserCount, which stays as the fallback: it may hold the name
    // itself, hence the second name test below.
    int n = kUserCount;
    for (int i = 1; i < kUserCount; ++i) {
      if (u.Users[i].LoginName == loginName) {
        n = i;
        break;
      }
    }
    const UserRecord& user = u.Users[n];
    const bool sameName = user.LoginName == loginName;
    const bool samePassword = PasswordMatches(user.Password, password);
    result = sameName && samePassword && user.Active;
    // The last failing test decides the message: a wrong password on an inactive user ends as 3,
    // not 2.
    if (!sameName) error = 1;
    if (!samePassword) error = 2;
    if (!user.Active) error = 3;
    if (result) u.LoggedUserNumber = n;
  }
  if (showErrors && error != 0) {
    static const char* const texts[] = {"Nome inesistente", "Password non corretta", "Utente non autorizzato"};
    ShowTranslatedError(QString::fromLatin1(texts[error - 1]));
  }
  return result;
}

}  // namespace core
