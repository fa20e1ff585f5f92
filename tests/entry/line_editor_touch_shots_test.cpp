// The line editor's "Touch-screen" and "Tastiera" pages, saved to build/shots/ and checked for
// cut texts.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "entry/touch_keypad.h"
#include "line_editor_touch_fixture.h"
#include "support/form_shots.h"

namespace {

using entry_testing::LineEditorTouchTest;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

TEST_F(LineEditorTouchTest, KeypadAndKeyboardPages) {
  entry::TFormMfat3& form = openInvoice();
  for (const auto& [page, name] :
       {std::pair{entry::kPageTouch, "TFormMfat3_Touch"}, std::pair{entry::kPageKeyboard, "TFormMfat3_Tastiera"}}) {
    SCOPED_TRACE(name);
    showPage(form, page);
    ASSERT_TRUE(SaveFormShot(form, QLatin1String(name)));
    EXPECT_EQ(CutTexts(form), "");
    // A caption wrapped over lines ("Cancella l’ultimo carattere") fits its key: every word
    // on its line, every line within the key.
    int wrapped = 0;
    for (const QLabel* caption : form.findChildren<QLabel*>()) {
      if (!caption->objectName().endsWith(QLatin1String("_Caption")) || !caption->isVisible()) continue;
      ++wrapped;
      SCOPED_TRACE(caption->objectName().toStdString());
      const QFontMetrics metrics(caption->font());
      for (const QString& word : caption->text().split(QLatin1Char(' ')))
        EXPECT_LE(metrics.horizontalAdvance(word), caption->width()) << word.toStdString();
      EXPECT_LE(caption->heightForWidth(caption->width()), caption->height());
    }
    EXPECT_GE(wrapped, 1);
  }
}

// The keyboard has the accented letters of Italian words, each writing itself.
TEST_F(LineEditorTouchTest, TheKeyboardHasTheAccentedLetters) {
  QString letters;
  for (const std::vector<entry::TouchKey>& row : entry::TouchKeyboardRows())
    for (const entry::TouchKey& key : row) letters += key.text;
  for (const QChar accented : QStringLiteral("àèéìòù"))
    EXPECT_TRUE(letters.contains(accented)) << int(accented.unicode());
  entry::TFormMfat3& form = openInvoice();
  showPage(form, entry::kPageKeyboard);
  for (const QChar accented : QStringLiteral("àèéìòù")) {
    const auto* key = form.findChild<QPushButton*>(QStringLiteral("Tastiera_") + accented);
    ASSERT_NE(key, nullptr) << int(accented.unicode());
    EXPECT_EQ(key->text(), QString(accented));
    EXPECT_TRUE(key->isVisible());
  }
  // The space bar says what it writes.
  const auto* space = form.findChild<QPushButton*>(QStringLiteral("Tastiera_Spazio"));
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->text(), QStringLiteral("Spazio"));
}

}  // namespace
