// The portal import window's options as the user leaves them on "Parametri" hold for "Leggi e
// Importa" whichever page is in front when it is pressed (after an import "Risultati" is).
#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "einvoice/forms/portal_import_form.h"
#include "einvoice/portal_data_import.h"
#include "support/data_folder_test.h"

namespace portal_import_options_test {

using einvoice::TFormDati_Sdi;

// Helpers that work the window as a user does, with mouse clicks on tabs, boxes and buttons, so
// that the options reach the import through the controls and not by setting fields.
class PortalImportOptionsTest : public testing_support::FormsTest {
 protected:
  // One invoice whose exchange-system data were imported before (its "Numero (SdI)" filled).
  static einvoice::SummaryGrid summary() {
    einvoice::SummaryGrid grid;
    grid.kind = 1;
    grid.rows << (QStringList{QStringLiteral("Doc."), QStringLiteral("Data"), QStringLiteral("Fatt"),
                              QStringLiteral("Stato FE"), QStringLiteral("Imponibile"), QStringLiteral("Imposta"),
                              QStringLiteral("Partita IVA"), QStringLiteral("Codice Fiscale")}
                  << einvoice::SdiColumnTitles());
    // Eight cells of the summary, then ten SdI cells in the order of their titles. The taxable
    // amount is 524,10 in both groups, so the stored import agrees with the document and only the
    // new file can bring a difference.
    grid.rows << QStringList{QStringLiteral("1"),           QStringLiteral("30/11/2026"),
                             QStringLiteral("01"),          QStringLiteral("Acquisita dal SdI"),
                             QStringLiteral("524,10"),      QStringLiteral("115,30"),
                             QStringLiteral("01288340167"), QStringLiteral("01288340167"),
                             QStringLiteral("TD01"),        QStringLiteral("Fattura"),
                             QStringLiteral("01"),          QStringLiteral("30/11/2026"),
                             QStringLiteral("01288340167"), QStringLiteral("524,10"),
                             QStringLiteral("115,30"),      QStringLiteral("123456789"),
                             QStringLiteral("Consegnata"),  QStringLiteral("30/11/2026")};
    return grid;
  }
  static void clickTab(TFormDati_Sdi& form, int page) {
    QTabBar* tabs = form.Pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
  }
  // Clicks near the left edge, where the check mark is: the box may be wider than its caption, and
  // a click in the middle could then fall outside the part that reacts.
  static void clickBox(QAbstractButton* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  // Finds the button by its caption. When none matches, the failure recorded here names the
  // caption that was looked for.
  static QPushButton* button(TFormDati_Sdi& form, const QString& caption) {
    for (QPushButton* b : form.findChildren<QPushButton*>())
      if (b->text() == caption) return b;
    ADD_FAILURE() << caption.toStdString();
    return nullptr;
  }
};

TEST_F(PortalImportOptionsTest, CheckingPreviousDataHoldsWhicheverPageIsInFront) {
  // The portal now gives another taxable amount for the invoice imported before.
  const QString csv = dataFolder() + QStringLiteral("portale.csv");
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Every field repeats the stored import except the taxable amount, 524,20 against 524,10, so the
  // expected report can come from that cell alone.
  file.write(
      "Tipo fattura;Tipo documento;Numero;Data;Id;Imponibile;Imposta;Sdi;Consegna;Data consegna\n"
      "TD01;Fattura;01;30/11/2026;01288340167;524,20;115,30;123456789;Consegnata;30/11/2026\n");
  file.close();
  const QString report = QStringLiteral(R"(errore >>> Dato diverso [Tab="524,10"] <> [SdI="524,20"])");
  // Each page gets a window of its own, so neither the boxes nor the results of one round carry
  // over to the next.
  for (const char* front : {"Parametri", "Help", "Dati", "Risultati"}) {
    SCOPED_TRACE(front);
    TFormDati_Sdi form(summary());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The window can open on "Help", and the boxes can be clicked only while their page is in
    // front.
    clickTab(form, 1);
    ASSERT_EQ(form.Pages->tabText(form.Pages->currentIndex()), QStringLiteral("Parametri"));
    // The update box starts ticked, so one click clears it. The check box must then be in view, as
    // the next click needs it; it starts clear and one click ticks it.
    clickBox(form.CheckBox_Aggiorna);
    ASSERT_FALSE(form.CheckBox_Aggiorna->isChecked());
    ASSERT_TRUE(form.CheckBox_Controlla->isVisible());
    clickBox(form.CheckBox_Controlla);
    ASSERT_TRUE(form.CheckBox_Controlla->isChecked());
    // Pages are found by caption, so their order does not matter here. For "Parametri" the click
    // falls on the tab already open.
    for (int page = 0; page < form.Pages->count(); ++page)
      if (form.Pages->tabText(page) == QString::fromLatin1(front)) clickTab(form, page);
    ASSERT_EQ(form.Pages->tabText(form.Pages->currentIndex()), QString::fromLatin1(front));
    // The file must be lined up before the click, because the button asks for it and the import is
    // over when the click returns: the results are read on the next line.
    port.chooseNextFile(csv);
    QTest::mouseClick(button(form, QStringLiteral("Leggi e Importa")), Qt::LeftButton);
    const QString results = form.Memo_Risultati->toPlainText();
    EXPECT_TRUE(results.contains(report)) << results.toStdString();
    // The difference is reported but the document is not updated, as the update box was cleared.
    EXPECT_TRUE(results.contains(QStringLiteral("Nessun documento Importato o Aggiornato"))) << results.toStdString();
    EXPECT_TRUE(form.isVisible());
  }
  EXPECT_TRUE(QFile::exists(csv)) << "the file action is \"Nessuna\"";
}

}  // namespace portal_import_options_test
