// The sweeps' folder watch: after each kind of change a sweep's press can make, the stamp kept from
// the kernel's notices is the stamp a walk of the whole tree gives, so no write goes unseen.
#include "support/folder_watch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace folder_watch_test {

using testing_support::FolderWatch;
using testing_support::WalkFolderStamp;

// Replaces the whole content, and the file closes on return, so the bytes have reached the file
// system before a stamp is next read. A failed ASSERT leaves only this helper: the caller goes on,
// with the failure recorded.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
  ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(FolderWatchTest, AfterEveryKindOfChangeTheStampIsTheWalksStamp) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString root = dir.path() + u'/';
  QDir().mkpath(root + QStringLiteral("Arch_01/Sub"));
  Write(root + QStringLiteral("wiultima.dat"), "uno");
  Write(root + QStringLiteral("Arch_01/Clienti.dat"), "0001");
  Write(root + QStringLiteral("Arch_01/Sub/.nascosto"), "x");
  // Built once the first tree is in place and kept through every change below, so each later stamp
  // rests on what this same object has followed since.
  FolderWatch watch(root);
  ASSERT_EQ(watch.current(), WalkFolderStamp(root));

  // The order matters, since the changes add up on one tree: Arch_02 is made by one row, written
  // in by the next and moved out by a later one.
  const struct {
    const char* change;
    std::function<void()> make;
  } changes[] = {
      {"a file grown", [&] { Write(root + QStringLiteral("wiultima.dat"), "uno due"); }},
      {"a file made in a subfolder", [&] { Write(root + QStringLiteral("Arch_01/Sub/Nuovo.dat"), "n"); }},
      {"a file removed", [&] { QFile::remove(root + QStringLiteral("Arch_01/Clienti.dat")); }},
      {"only its time changed",
       [&] {
         // Sets access and modification time to 1000 seconds after the epoch; the seven bytes of
         // "uno due" stay, so size and content tell nothing.
         const utimbuf times{1000, 1000};
         ::utime(QFile::encodeName(root + QStringLiteral("wiultima.dat")).constData(), &times);
       }},
      {"a file renamed over another",
       [&] {
         Write(root + QStringLiteral("Arch_01/tmp.new"), "nuovo");
         QFile::rename(root + QStringLiteral("Arch_01/tmp.new"), root + QStringLiteral("Arch_01/Sub/Nuovo.dat"));
       }},
      {"a folder made with files in it",
       [&] {
         // Two folder levels and a file appear before the stamp is asked for again.
         QDir().mkpath(root + QStringLiteral("Arch_02/Doc"));
         Write(root + QStringLiteral("Arch_02/Doc/F1.dat"), "f1");
       }},
      {"a file written in the folder made since", [&] { Write(root + QStringLiteral("Arch_02/Doc/F2.dat"), "f2"); }},
      {"a folder moved in from outside",
       [&] {
         // The folder arrives already filled, so a.pdf is never created or written inside the
         // root. Moved out before `outside` is destroyed, it survives that cleanup.
         QTemporaryDir outside;
         QDir().mkpath(outside.path() + QStringLiteral("/Pdf"));
         Write(outside.path() + QStringLiteral("/Pdf/a.pdf"), "%PDF");
         ASSERT_EQ(::rename(QFile::encodeName(outside.path() + QStringLiteral("/Pdf")).constData(),
                            QFile::encodeName(root + QStringLiteral("Pdf")).constData()),
                   0);
       }},
      {"a folder moved away", [&] { QDir(root).rename(QStringLiteral("Arch_02"), QStringLiteral("../Arch_02.old")); }},
      {"a folder removed", [&] { QDir(root + QStringLiteral("Arch_01")).removeRecursively(); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.change);
    change.make();
    EXPECT_EQ(watch.current(), WalkFolderStamp(root));
  }
  // Nothing changed: the stamp stays as it was.
  const auto before = watch.current();
  EXPECT_EQ(watch.current(), before);
  // The folder moved away now lies beside the temporary directory, whose own removal does not
  // reach it.
  QDir(dir.path() + QStringLiteral("/../Arch_02.old")).removeRecursively();
}

}  // namespace folder_watch_test
