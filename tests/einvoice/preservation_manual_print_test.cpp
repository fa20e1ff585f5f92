// "Stampa" of the preservation manual's page, driven with the mouse: after the print dialog the
// preview is printed under the window's caption; a cancelled dialog prints nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "einvoice/forms/preservation_form.h"
#include "preservation_fixture.h"
#include "printing/forms/form_anteprima_st3.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"

namespace {

// Prints the manual shown in the preview by clicking the form's own tab, check box and button,
// with a runner installed in place of the print dialog. The runner directs the printer to a PDF,
// from which the test reads back text and title. Runner and text printer outlive a test, so
// TearDown puts both back before the base class cleans up.
class PreservationManualPrintTest : public PreservationSearchTest {
 protected:
  void TearDown() override {
    // The runner installed by the test captures its locals by reference, so it must not stay in
    // place once the test body has returned.
    printing::SetPrintDialogRunner({});
    printing::TextPrinter().setOutputFileName(QString());
    PreservationSearchTest::TearDown();
  }
};

// The title a PDF carries, as pdfinfo reads it.
QString PdfTitle(const QString& pdf) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  // False when pdfinfo cannot be started or runs past 30 seconds; the title is then empty, as for
  // a PDF without one.
  if (!info.waitForFinished(30000)) return {};
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
    if (line.startsWith(QStringLiteral("Title:"))) return line.mid(6).trimmed();
  return {};
}

}  // namespace

TEST_F(PreservationManualPrintTest, StampaPrintsTheManualShownUnderTheWindowsCaption) {
  writeFile(QStringLiteral("FattureEl/Anno_2026/Manuale_Conservazione_2026.rtf"),
            "Manuale di conservazione dei documenti informatici - Ferramenta Bianchi");
  einvoice::TFormShaXml form(1);
  form.show();
  // The manual's page, chosen on its tab; "Stampa" shows while the preview is being edited.
  QTabBar* tabs = form.Pages->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
  ASSERT_EQ(form.Pages->currentIndex(), 3);
  EXPECT_FALSE(form.Button_Stampa->isVisible());
  // Clicked near the left edge at mid height, where the box itself is drawn, since the centre of a
  // wide check box can lie beyond its text.
  QTest::mouseClick(form.CheckBox_Modifica, Qt::LeftButton, {}, QPoint(4, form.CheckBox_Modifica->height() / 2));
  ASSERT_TRUE(form.Button_Stampa->isVisible());
  form.Rich_Manuale->append(QStringLiteral("Responsabile: Giulia Ferri"));

  const QString pdf = pathOf(QStringLiteral("manuale.pdf"));
  int dialogs = 0;
  bool confirm = false;
  printing::SetPrintDialogRunner([&](QPrintDialog& dialog) {
    ++dialogs;
    dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog.printer()->setOutputFileName(pdf);
    // Read through the reference at each call: false makes the first click a cancelled dialog,
    // true makes the second a confirmed one.
    return confirm;
  });
  QTest::mouseClick(form.Button_Stampa, Qt::LeftButton);
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(QFileInfo::exists(pdf)) << "a cancelled dialog prints nothing";
  confirm = true;
  QTest::mouseClick(form.Button_Stampa, Qt::LeftButton);
  EXPECT_EQ(dialogs, 2);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  EXPECT_EQ(port.messageTexts(), QStringList());
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  const QStringList pages = testing_support::PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages.first().contains(QStringLiteral("Manuale di conservazione dei documenti informatici")));
  EXPECT_TRUE(pages.first().contains(QStringLiteral("Responsabile: Giulia Ferri"))) << "the preview as edited";
  EXPECT_EQ(PdfTitle(pdf), form.windowTitle());
  EXPECT_EQ(printing::TextPrinter().docName(), QString()) << "the next print takes no title of this one";
}
