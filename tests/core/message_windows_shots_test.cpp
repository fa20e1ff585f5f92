// Pictures of the boxes and of the wait and progress windows, with the texts the program shows
// in them. Each is saved to build/shots/ and must show every text whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "core/forms/progress_log_form.h"
#include "core/forms/question_box_form.h"
#include "core/forms/screen_fit.h"
#include "core/forms/wait_window_form.h"
#include "core/question_box.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

class MessageWindowsShotsTest : public testing_support::FormsTest {};

TEST_F(MessageWindowsShotsTest, QuestionAndMessageBoxes) {
  struct Case {
    const char* shot;
    const char* text;
    bool isMessage, showAll, showCancel, dontShowAgain, readTick;
    core::DefaultButton defaultButton = core::DefaultButton::Si;
  };
  const Case cases[] = {
      {"TFormDomand_Domanda",
       "Il documento è stato modificato.\nSalvare le modifiche alla Fattura n. 125 del "
       "12/12/2026 intestata a Ferramenta Rossi & Figli S.n.c.?",
       false, true, true, false, false},
      {"TFormDomand_Attenzione", "ATTENZIONE: il cliente Bianchi Anna ha superato il fido di 5.000,00 euro.", true,
       false, false, true, true},
      {"TFormDomand_Errore",
       "ERRORE in scrittura del file /home/negozio/.local/share/brisoval/Archivi/CLIENTI.A1R: "
       "disco pieno. Nessun dato è andato perso.",
       true, false, false, false, false},
      // Posting again: No has the focus, so Invio leaves the document as it was.
      {"TFormDomand_NuovoScarico", "Documento:\"Edilizia Moretti S.p.A.\" già scaricato. Confermi nuovo scarico", false,
       false, false, false, false, core::DefaultButton::No},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    core::BoxRequest r;
    r.title = QStringLiteral("Brisoval");
    r.text = QString::fromUtf8(c.text);
    r.isMessage = c.isMessage;
    r.showAll = c.showAll;
    r.showCancel = c.showCancel;
    r.showDontShowAgain = c.dontShowAgain;
    r.requireReadTick = c.readTick;
    r.defaultButton = c.defaultButton;
    r.picture = c.isMessage ? core::MessagePictureFor(r.text) : core::BoxPicture::Question;
    core::TFormDomand box(r);
    ASSERT_TRUE(SaveFormShot(box, QString::fromLatin1(c.shot)));
    EXPECT_EQ(CutTexts(box), "");
  }
}

// A long message: the box grows with it so that every line shows, on the office screen and at
// 125 %; a message longer than the screen scrolls, its first and last lines in reach, the ticks and
// the buttons under it.
TEST_F(MessageWindowsShotsTest, ALongMessageGrowsTheBoxAndScrollsPastTheScreen) {
  const QString folder = QStringLiteral("/home/negozio/.local/share/brisoval/Dati/Negozio1/Archivi");
  const QString linked = QStringLiteral(
                             "Il file %1/CLIENTI.A1R non è stato scritto: la cartella %1 è un collegamento a "
                             "/mnt/archivio/negozio1/archivi, fuori dalle cartelle del programma. Per tenere la "
                             "cartella in /mnt/archivio/negozio1/archivi, indicare questo percorso in \"Dati di "
                             "Sistema\" > \"Archivi\" > \"Cartelle\" > \"Archivi\"; altrimenti copiare di nuovo la "
                             "cartella dei dati senza "
                             "collegamenti. Nessun dato è andato perso.")
                             .arg(folder);
  QStringList lines;
  for (int n = 1; n <= 60; ++n) lines << QStringLiteral("Riga %1 del riepilogo delle copie non riuscite").arg(n);
  struct Case {
    QString shot, text;
    bool scrolls;
  };
  const Case cases[] = {{QStringLiteral("TFormDomand_Collegamento"), linked, false},
                        {QStringLiteral("TFormDomand_Lungo"), lines.join(u'\n'), true}};
  QList<QScreen*> screens{QGuiApplication::primaryScreen()};
  if (QScreen* scaled = testing_support::ScaledOfficeScreen()) screens << scaled;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot.toStdString());
    core::BoxRequest r;
    r.title = QStringLiteral("Brisoval");
    r.text = c.text;
    r.isMessage = true;
    r.requireReadTick = true;
    r.picture = core::MessagePictureFor(r.text);
    core::TFormDomand box(r);
    const int lineHeight = box.Label1->fontMetrics().lineSpacing();
    ASSERT_GE(box.Label1->heightForWidth(375) / lineHeight, 9) << "the text takes the lines of a long message";
    ASSERT_TRUE(SaveFormShot(box, c.shot));
    for (QScreen* screen : screens) {
      SCOPED_TRACE(screen->name().toStdString());
      box.move(screen->availableGeometry().topLeft() + QPoint(40, 40));
      core::FitWindowToScreen(box);
      QApplication::processEvents();
      const QRect area = screen->availableGeometry().marginsRemoved(core::FrameAround(box));
      EXPECT_TRUE(area.contains(box.geometry())) << "the box stays on its screen";
      EXPECT_GT(box.height(), 230) << "taller than the design for a long text";
      // The text is laid out whole; it shows whole, or scrolls with both its ends in reach.
      EXPECT_GE(box.Label1->height(), box.Label1->heightForWidth(box.Label1->width()));
      QScrollBar* bar = box.TextArea->verticalScrollBar();
      if (c.scrolls) {
        EXPECT_EQ(box.height(), area.height()) << "as tall as the screen allows";
        EXPECT_GT(bar->maximum(), 0);
        EXPECT_FALSE(bar->isHidden());
      } else {
        EXPECT_EQ(bar->maximum(), 0);
        EXPECT_LE(box.Label1->height(), box.TextArea->viewport()->height()) << "every line shows";
      }
      // Under the text the tick, then the buttons' panel at the bottom, all inside the box.
      EXPECT_GE(box.CheckBox1->y(), box.TextArea->geometry().bottom());
      const QWidget& panel = *box.Button1_si->parentWidget();
      EXPECT_GT(panel.y(), box.CheckBox1->y());
      EXPECT_EQ(panel.geometry().bottom(), box.height() - 1);
      EXPECT_EQ(panel.width(), box.width());
    }
  }
}

TEST_F(MessageWindowsShotsTest, WaitWindowWithTitleAndBar) {
  core::TFormMessaggio wait;
  // The clock line as the window writes it each second: time of day and time since it opened.
  wait.LabelTitolo->setText(QStringLiteral("Attendere ... 10:00:07 - 00:00:07"));
  wait.LabelMessaggio->setText(QStringLiteral("Caricamento archivio Articoli in corso...\nAttendere prego"));
  wait.ProgressBar1->setValue(wait.ProgressBar1->maximum() * 2 / 5);
  ASSERT_TRUE(SaveFormShot(wait, QStringLiteral("TFormMessaggio")));
  EXPECT_EQ(CutTexts(wait), "");
}

TEST_F(MessageWindowsShotsTest, ProgressLogWindow) {
  core::TFormMesInMemo log;
  log.setWindowTitle(QStringLiteral("Invio fatture elettroniche"));
  for (const char* line : {"Fattura n. 121 del 01/12/2026 - Bianchi Anna: inviata",
                           "Fattura n. 122 del 03/12/2026 - Ferramenta Rossi & Figli S.n.c.: inviata",
                           "Fattura n. 123 del 05/12/2026 - Verdi Giuseppe: scartata (codice destinatario mancante)",
                           "Fattura n. 124 del 10/12/2026 - Esposito Luca: inviata", "Fine: 3 inviate, 1 scartata"})
    log.addLine(QString::fromUtf8(line));
  ASSERT_TRUE(SaveFormShot(log, QStringLiteral("TFormMesInMemo")));
  EXPECT_EQ(log.lineCount(), 5);
}

}  // namespace
