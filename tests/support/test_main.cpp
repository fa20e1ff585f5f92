// The main of every test binary: an application object on Qt's offscreen platform, and the
// temporary data folders in memory where the machine has a tmpfs: every whole-file write syncs
// the disk, which is what a user's data needs and only slows a test. The engine's hooks are
// installed as the program installs them at start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>

#include "core/seams.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QFileInfo shm(QStringLiteral("/dev/shm"));
  if (qEnvironmentVariableIsEmpty("TMPDIR") && shm.isDir() && shm.isWritable()) qputenv("TMPDIR", "/dev/shm");
  QApplication app(argc, argv);
  core::RegisterAllSeams();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
