// A save that fails and is tried again at once by the user is told again: the second failure
// within three seconds of the first box is a new action of the user, not the same error raised
// twice by one action. The boxes drawn as the user sees them and closed by key or by click, the
// saves started by clicks on "Salva", the clock standing still between them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "core/clock.h"
#include "document_store_fixture.h"
#include "support/real_boxes.h"

using namespace documents;

TEST_F(DocumentStoreTest, ASaveFailedTwiceInARowIsToldTwice) {
  core::SetFixedClock(QDateTime(QDate(2026, 2, 3), QTime(10, 0)));
  // A folder where the header file should be: the save can neither open nor create it.
  ASSERT_TRUE(QDir(dataFolder()).mkpath(QFileInfo(BuildDocumentFileName(QStringLiteral("TST"), false)).fileName()));
  for (const auto by : {testing_support::RealBoxes::By::Key, testing_support::RealBoxes::By::Mouse}) {
    SCOPED_TRACE(by == testing_support::RealBoxes::By::Key ? "closed by Invio" : "closed by a click");
    core::AdvanceClock(60000);  // away from the boxes of the round before
    QWidget window;
    auto* save = new QPushButton(QStringLiteral("Salva"), &window);
    (new QVBoxLayout(&window))->addWidget(save);
    QList<bool> saved;
    QObject::connect(save, &QPushButton::clicked, [&saved] { saved << saveNew(1, 2); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    testing_support::RealBoxes boxes(by, port);
    QTest::mouseClick(save, Qt::LeftButton);
    core::AdvanceClock(500);  // the user presses "Salva" again at once
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(saved, (QList<bool>{false, false}));
    ASSERT_EQ(boxes.texts.size(), 2) << boxes.texts.join(u'|').toStdString();
    for (const QString& text : boxes.texts)
      EXPECT_TRUE(text.endsWith(QStringLiteral(", il documento non è stato salvato"))) << text.toStdString();
    EXPECT_TRUE(fileBytes(QStringLiteral("KEY")).isEmpty());
  }
}
