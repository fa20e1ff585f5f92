// A print painted straight on a printer goes through the one checked path: a print that cannot
// start or draw says "Durante la stampa" in the one box every print road shows; one that
// printed says nothing.
#include "core/forms/printer_queue.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include "core/clock.h"
#include "support/data_folder_test.h"

namespace {

class PrinterQueueTest : public testing_support::FormsTest {};

TEST_F(PrinterQueueTest, APrintThatCannotBeMadeSaysSoAndOneThatWasSaysNothing) {
  struct Case {
    const char* what;
    QString file;  // the job printed to a file: no queue asked
    bool drawn;    // what the painting says of itself
    bool printed;
  };
  const Case cases[] = {
      {"printed", pathOf(QStringLiteral("stampa.pdf")), true, true},
      {"the file cannot be written", pathOf(QStringLiteral("manca/stampa.pdf")), true, false},
      {"nothing could be drawn", pathOf(QStringLiteral("vuota.pdf")), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    port.clear();
    core::AdvanceClock(5000);  // the same error is shown again only after 3 seconds
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(c.file);
    const bool printed = core::PrintOnPrinter(printer, [&] {
      QPainter painter;
      if (!painter.begin(&printer)) return false;
      painter.drawText(100, 100, QStringLiteral("Scadenzario Clienti"));
      return painter.end() && c.drawn;
    });
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(port.messageTexts(),
              c.printed ? QStringList() : QStringList{QStringLiteral("Errore: Durante la stampa")});
    if (c.printed) EXPECT_TRUE(QFileInfo(c.file).size() > 0);
  }
}

// A queue that takes no jobs is named with the reason it gives of itself, when it gives one.
TEST_F(PrinterQueueTest, AQueueThatTakesNoJobsGivesItsOwnReason) {
  struct Case {
    const char* accepting;
    const char* message;
    const char* refusal;  // empty: it takes jobs
  };
  const Case cases[] = {
      {"true", "Carta esaurita", ""},
      {nullptr, nullptr, ""},
      {"false", "Carta esaurita nel cassetto 2",
       "la stampante \"Ufficio\" non accetta lavori (Carta esaurita nel cassetto 2)"},
      {"0", "  ", "la stampante \"Ufficio\" non accetta lavori (il suo lavoro è fermato nel sistema di stampa)"},
      {"false", nullptr, "la stampante \"Ufficio\" non accetta lavori (il suo lavoro è fermato nel sistema di stampa)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    const core::PrinterQueueState state = core::PrinterQueueOf(QStringLiteral("Ufficio"), c.accepting, c.message);
    EXPECT_TRUE(state.known);
    EXPECT_EQ(state.refusal, QString::fromUtf8(c.refusal));
  }
}

}  // namespace
