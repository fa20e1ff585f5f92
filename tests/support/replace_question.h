#pragma once
// The save dialogs that put an extension on the name chosen: the file to be written already
// there, its name typed without the extension. "Confermi riscrittura" then names that file, and
// "No" leaves it as it was (back in the dialog, cancelled, where the dialog comes again).
#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "core/text_file.h"
#include "support/scripted_ui_port.h"

namespace testing_support {

enum class AfterNo { BackToTheDialog, Stop };

inline void ExpectReplacingAskedAndRefused(ScriptedUiPort& port, const QString& file, const std::function<void()>& save,
                                           AfterNo afterNo = AfterNo::BackToTheDialog) {
  QByteArray before, after;
  ASSERT_TRUE(core::ReadFileBytes(file, before));
  port.clear();
  port.chooseNextFile(file.left(file.lastIndexOf(u'.')));
  port.answerNext(2);
  if (afterNo == AfterNo::BackToTheDialog) port.chooseNextFile(QString());
  save();
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text.toStdString(), ("Confermi riscrittura " + file).toStdString());
  if (afterNo == AfterNo::BackToTheDialog) EXPECT_EQ(port.proposedPaths().value(1), file) << "the file's own name";
  ASSERT_TRUE(core::ReadFileBytes(file, after));
  EXPECT_EQ(after, before);
}

}  // namespace testing_support
