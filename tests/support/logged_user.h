#pragma once
// User 1 ("CASSA") logged in with access control on: every module given `others` ('L' free)
// but those listed with their own letter ('N' no changes, 'B' blocked), by module number.
#include <initializer_list>
#include <utility>

#include "core/users.h"

namespace testing_support {

inline core::UserRecord& LogInUserWith(std::initializer_list<std::pair<int, char>> letters, char others = 'L') {
  core::UsersState& users = core::Users();
  users.AccessControlOn = true;
  users.LoggedUserNumber = 1;
  core::UserRecord& user = users.Users[1];
  user.LoginName = QStringLiteral("CASSA");
  user.AccessType = QString(78, QLatin1Char(others));
  for (const auto& [module, letter] : letters) user.AccessType[module - 1] = QLatin1Char(letter);
  return user;
}

}  // namespace testing_support
