// Qt's own dialogs and standard buttons speak Italian from the program's start, as its own boxes
// do: the translations are installed by the start itself.
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "core/qt_translations.h"
#include "program_start_fixture.h"
#include "support/required_tools.h"

namespace {

class QtTranslationsStartTest : public testing_support::ProgramStartFixture<testing_support::FormsTest> {};

TEST_F(QtTranslationsStartTest, QtsStandardButtonsAndDialogTextsAreItalianAfterTheStart) {
  // Qt falls back to the English source text when it has no translation, so without this file the
  // comparisons below would fail whatever the start did.
  BRISOVAL_REQUIRE_INSTALLED_TOOL(QFileInfo::exists(core::QtItalianTranslationsFile()),
                                  "Qt's Italian translations (qt6-translations-l10n) are not installed");
  testing_support::RecordingMainWindowView view;
  ASSERT_TRUE(startRun(view));

  // Built after the start because standard buttons look up their texts as they are created.
  QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel |
                           QDialogButtonBox::Ok | QDialogButtonBox::Close);
  const struct Case {
    QDialogButtonBox::StandardButton button;
    const char* text;
  } cases[] = {{QDialogButtonBox::Yes, "&Sì"},
               {QDialogButtonBox::No, "&No"},
               {QDialogButtonBox::Cancel, "Annulla"},
               {QDialogButtonBox::Ok, "OK"},
               {QDialogButtonBox::Close, "&Chiudi"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Mnemonic marks are dropped on both sides, so "&Sì" in the table matches "Sì" or "S&ì"; only
    // the wording counts. The table's narrow strings are read as UTF-8 for the accented letter.
    EXPECT_EQ(buttons.button(c.button)->text().remove(u'&'), QString::fromUtf8(c.text).remove(u'&'));
  }
  // The box is never shown: its buttons already exist, with their texts, once it is constructed.
  QMessageBox box(QMessageBox::Question, QStringLiteral("Brisoval"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Sì"));
  // The file dialog's question before it writes over a file.
  const QString replace = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
  // A lookup that finds nothing returns the English source, which lacks this fragment; the "%1"
  // stays unfilled.
  EXPECT_TRUE(replace.contains(QStringLiteral("esiste già"))) << replace.toStdString();
}

}  // namespace
