// The yearly preservation manual on the page "Manuale di Conservazione": made from the template the
// program ships, edited as rich text in the preview with the keyboard, saved, and read back with
// its formatting; a manual the preview cannot read whole is never rewritten from it.
#include "einvoice/preservation_manual.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "core/rich_text.h"
#include "core/shipped_files.h"
#include "core/text_file.h"
#include "core/users.h"
#include "einvoice/forms/preservation_form.h"
#include "einvoice/utility_windows.h"
#include "preservation_fixture.h"
#include "support/form_shots.h"
#include "support/logged_user.h"

namespace preservation_manual_test {

using einvoice::TFormShaXml;

constexpr int kManualPage = 3;

class PreservationManualTest : public PreservationSearchTest {
 protected:
  void SetUp() override {
    PreservationSearchTest::SetUp();
    einvoice::EnsureEInvoiceYearFolderOf(2026);  // as the window does when it opens on 2026
  }
  QString yearly() const {
    return einvoice::PreservationManualFile(core::WorkingFolders().EInvoiceYearFolder.path(), 2026);
  }
  static void clickTab(TFormShaXml& form, int page) {
    QTabBar* bar = form.Pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    ASSERT_EQ(form.Pages->currentIndex(), page);
  }
  // The first paragraph holding the text.
  static QTextBlock BlockWith(const QTextDocument& d, const QString& text) {
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
      if (b.text().contains(text)) return b;
    return {};
  }
  static bool AllBold(const QTextBlock& b) {
    bool bold = b.begin() != b.end();
    for (auto it = b.begin(); !it.atEnd(); ++it) bold = bold && it.fragment().charFormat().fontWeight() > QFont::Normal;
    return bold;
  }
};

// A user who may only look at the invoices: the window says so; no manual is made for the year
// ("Apri Manuale" opens none), no report, index or signature is offered, and the preservation
// agent typed is not kept.
TEST_F(PreservationManualTest, AReadOnlyUserMakesNoManualAndKeepsNoSetting) {
  testing_support::LogInUserWith({{6, 'N'}});
  {
    TFormShaXml form(1);
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" (sola lettura)")));
    for (QWidget* w :
         std::initializer_list<QWidget*>{form.Button_Rapporto, form.Button_Indice, form.Button_Firma,
                                         form.Button_Archivia, form.CheckBox_Modifica, form.Edit_AgentNome})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    form.Edit_AgentNome->setText(QStringLiteral("Mario"));
    ASSERT_NO_FATAL_FAILURE(clickTab(form, kManualPage));
    QTest::mouseClick(form.Button_ApriManuale, Qt::LeftButton);
    EXPECT_TRUE(port.opened().isEmpty());
    form.accept();
  }
  EXPECT_FALSE(QFileInfo::exists(yearly()));
  EXPECT_EQ(einvoice::PreservationAgentSettings().firstName, QString());
}

TEST_F(PreservationManualTest, TheYearsManualIsMadeFromItsTemplateEditedWithTheKeysAndSavedAsRichText) {
  TFormShaXml form(1);
  form.show();
  QApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(clickTab(form, kManualPage));
  // No manual for the year yet: the help page says how to make one, shown as rich text.
  EXPECT_TRUE(form.Rich_Manuale->toPlainText().contains(QStringLiteral("Apri Manuale")));
  EXPECT_FALSE(form.Rich_Manuale->toPlainText().contains(QStringLiteral("\\rtf")));
  EXPECT_TRUE(form.CheckBox_Modifica->isHidden());

  // "Apri Manuale": the year's manual written from the template, its year filled in, and opened.
  QTest::mouseClick(form.Button_ApriManuale, Qt::LeftButton);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_EQ(port.opened(), QStringList{yearly()});
  QByteArray made;
  ASSERT_TRUE(core::ReadFileBytes(yearly(), made));
  EXPECT_TRUE(made.contains("Anno dei documenti conservati: 2026"));
  EXPECT_FALSE(made.contains(einvoice::kPreservationManualYearMark));
  EXPECT_EQ(form.Group_Anteprima->title(), QStringLiteral(" Anteprima: Manuale_Conservazione_2026 "));
  const QTextDocument& shown = *form.Rich_Manuale->document();
  EXPECT_TRUE(shown.begin().text().startsWith(QStringLiteral("Manuale di conservazione dei documenti informatici")));
  EXPECT_TRUE(AllBold(shown.begin()));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormShaXml_ManualeDaModello")));
  EXPECT_EQ(testing_support::CutTexts(form), "");

  // "Modifica Anteprima", then the keys: the title lengthened, a line added at the end.
  ASSERT_FALSE(form.CheckBox_Modifica->isHidden());
  QTest::mouseClick(form.CheckBox_Modifica, Qt::LeftButton, {}, QPoint(8, form.CheckBox_Modifica->height() / 2));
  ASSERT_TRUE(form.CheckBox_Modifica->isChecked());
  EXPECT_FALSE(form.Rich_Manuale->isReadOnly());
  QTextEdit* editor = form.Rich_Manuale;
  QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_End);
  QTest::keyClicks(editor, QStringLiteral(" - Ferramenta Bianchi"));
  QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClicks(editor, QStringLiteral("Rivisto il 15/01/2027."));
  // Another page and back: the manual being edited stays as it is.
  ASSERT_NO_FATAL_FAILURE(clickTab(form, 0));
  ASSERT_NO_FATAL_FAILURE(clickTab(form, kManualPage));
  EXPECT_TRUE(form.Rich_Manuale->toPlainText().contains(QStringLiteral("Rivisto il 15/01/2027.")));
  ASSERT_FALSE(form.Button_Salva->isHidden());
  QTest::mouseClick(form.Button_Salva, Qt::LeftButton);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();

  // Read back as the next opening reads it: the typed text and the template's formatting.
  QTextDocument back;
  ASSERT_TRUE(core::LoadRichTextFile(yearly(), back).readAsRichText);
  const QTextBlock title = back.begin();
  EXPECT_EQ(title.text(), QStringLiteral("Manuale di conservazione dei documenti informatici - Ferramenta Bianchi"));
  EXPECT_TRUE(AllBold(title));
  EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_DOUBLE_EQ(title.begin().fragment().charFormat().fontPointSize(), 18.0);
  EXPECT_EQ(back.lastBlock().text(), QStringLiteral("Rivisto il 15/01/2027."));
  const QTextBlock fill = BlockWith(back, QStringLiteral("Sede: "));
  ASSERT_TRUE(fill.isValid());
  bool red = false;
  for (auto it = fill.begin(); !it.atEnd(); ++it)
    red = red || (it.fragment().text().startsWith(QStringLiteral("«")) &&
                  it.fragment().charFormat().foreground().color() == QColor(192, 0, 0));
  EXPECT_TRUE(red) << "the parts to fill in stay red";
  const QTextBlock heading = BlockWith(back, QStringLiteral("1. Scopo e ambito del documento"));
  ASSERT_TRUE(heading.isValid());
  EXPECT_TRUE(AllBold(heading));
  EXPECT_DOUBLE_EQ(heading.blockFormat().topMargin(), 18.0);
  EXPECT_TRUE(heading.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

// A manual a word processor wrote with more than the preview shows appears as its codes; an edit
// of it is refused with the way to change it, and the file keeps its bytes.
TEST_F(PreservationManualTest, AManualThePreviewCannotReadWholeIsNotRewrittenFromIt) {
  const QByteArray wordProcessor = "{\\rtf1\\ansi{\\*\\shppict{\\pict\\pngblip 89504e47}}Manuale 2026\\par}";
  ASSERT_TRUE(core::WriteFileBytes(yearly(), wordProcessor));
  QTextDocument preview;
  const core::RichTextFile manual = einvoice::LoadPreservationManual(yearly(), preview);
  EXPECT_EQ(manual.path, yearly());
  EXPECT_FALSE(manual.readAsRichText);
  QTextCursor(&preview).insertText(QStringLiteral("Modifica "));
  EXPECT_FALSE(einvoice::SavePreservationManual(manual, preview));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes().at(0).text.contains(QStringLiteral("\"Apri Manuale\"")))
      << port.boxes().at(0).text.toStdString();
  EXPECT_EQ(readFile(QStringLiteral("FattureEl/Anno_2026/Manuale_Conservazione_2026.rtf")), wordProcessor);
}

// Without the template nothing is written and the user is told which file is missing.
TEST_F(PreservationManualTest, WithoutTheTemplateTheManualIsNotMade) {
  core::ShippedFiles().SourceDataFolder.clear();  // an installation that lost its shipped files
  EXPECT_FALSE(einvoice::CreatePreservationManual(yearly(), 2026));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes().at(0).text.contains(QStringLiteral("Impossibile copiare il modello")));
  EXPECT_TRUE(port.boxes().at(0).text.contains(QStringLiteral("Iso_NA.tpc")));
  EXPECT_FALSE(QFileInfo::exists(yearly()));
}

}  // namespace preservation_manual_test
