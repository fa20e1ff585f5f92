#pragma once
// Kill tests of posting runs: the files of a data folder kept and put back between runs, and a
// run made in a child process that ends on the spot at one of its noted writes or after a delay.
#include <QHash>
#include <QString>
#include <functional>

namespace testing_support {

// Every file under the folder, by its path relative to it.
QHash<QString, QByteArray> FolderSnapshot(const QString& folder);
// The folder as the snapshot holds it: files added since removed, those changed rewritten (a kill
// run changes a few files of hundreds: rewriting them all was most of the kill tests' time).
bool RestoreFolderSnapshot(const QString& folder, const QHash<QString, QByteArray>& files);

// Runs `body` in a forked child, which ends (exit 0, nothing flushed) at the `killAtWrite`-th write
// the running posting journal notes (-1: none) or after `killAfterMicroseconds` (-1: never).
void RunKilledPosting(int killAtWrite, qint64 killAfterMicroseconds, const std::function<bool()>& body);

}  // namespace testing_support
