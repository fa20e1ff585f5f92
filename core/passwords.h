#pragma once
// Passwords of the users and of the administrator: the salted hash kept in the users' file
// (PBKDF2 with SHA-256 and a random salt), the check of a typed password, the login check,
// and the numeric-key scrambling of the other lines of the users' file.
#include <QString>

namespace core {

// Each character's byte XORed with the digit of a 13-digit key at its position (the result
// kept only when it is 32 or more); the same call scrambles and unscrambles. Stored users' files
// depend on it as it stands. A digit, comma, dot or minus against a key digit falls below 32 and
// stays, so it hides no number: costs use core/cost_scramble.h.
QString ScrambleTextWithNumericKey(const QString& text);

// Round counts a stored hash may have; outside them the line is damaged (a cut or altered file).
inline constexpr int kMinPasswordHashIterations = 100000;
inline constexpr int kMaxPasswordHashIterations = 2000000;

// "pbkdf2-sha256$<iterations>$<salt>$<key>" (base64), a new salt each time, with
// Users().PasswordHashIterations rounds (600,000).
QString HashPassword(const QString& password);
bool IsPasswordHash(const QString& stored);
// A hash whose parts are all there, with a round count within the limits above.
bool IsSoundPasswordHash(const QString& stored);
// The typed password against the stored one: a hash is recomputed, an empty stored password
// takes only an empty one, a password not yet hashed is compared as it stands.
bool PasswordMatches(const QString& stored, const QString& typed);

// False for every text while the users' file could not be read whole (UsersFileUnreadable).
bool IsAdministratorPassword(const QString& text);
// The login check: LoggedUserNumber := the user on success. Errors (shown with showErrors):
// "Nome inesistente", "Password non corretta", "Utente non autorizzato".
bool CheckLogin(const QString& loginName, const QString& password, bool showErrors);

}  // namespace core
