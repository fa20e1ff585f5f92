#pragma once
// The files that hold secrets: the users' file and its good copy (password hashes), the mail
// accounts (their passwords). Whatever writes or copies them (a save, a restore, a copy from
// another folder) gives them at most owner and group access.
#include <QString>

#include "core/text_file.h"

namespace core {

// True for a secret's file name (the name alone, any folder; letters' case not counted).
bool IsSecretFileName(const QString& fileName);
// The access a whole-file write or copy to this path gives a file it creates or replaces.
NewFileAccess AccessForPath(const QString& path);

}  // namespace core
