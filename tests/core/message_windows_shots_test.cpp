// Pictures of the boxes and of the wait and progress windows, with the texts the program shows
// in them. Each is saved to build/shots/ and must show every text whole.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>

#include "core/forms/progress_log_form.h"
#include "core/forms/question_box_form.h"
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
