#pragma once
// A window closed with its "Chiudi" button keeps the size the user gave it: the next run of the
// program (a child process) opens it at that size.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSize>
#include <QTest>
#include <QWidget>
#include <functional>

#include "support/child_process.h"

namespace testing_support {

using WindowUse = std::function<void(QWidget&)>;

// `open` makes the window (with whatever it needs alive beside it) and hands it to the use given;
// `change` is added to the size it opens with.
inline void ExpectSizeKeptForTheNextRun(const std::function<void(const WindowUse&)>& open, QSize change) {
  QSize kept;
  open([&](QWidget& window) {
    window.show();
    window.resize(window.size() + change);
    kept = window.size();
    QPushButton* close = nullptr;
    for (QPushButton* b : window.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Chiudi")) close = b;
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
  });
  EXPECT_EQ(InChildProcess([&] {
              int differs = 1;
              open([&](QWidget& next) {
                next.show();
                differs = next.size() == kept ? 0 : 1;
              });
              return differs;
            }),
            0);
}

}  // namespace testing_support
