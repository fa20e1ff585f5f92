// The editor opened on a document imported into a year other than the working year shows that
// document, in its own year, and leaves the year as the import had it.
#include <gtest/gtest.h>

#include "documents/document_editor_hook.h"
#include "editing_cycle_fixture.h"
#include "entry/entry_services.h"

namespace {

using namespace entry_testing;

class ImportedDocumentOpeningTest : public EditingCycleTest {
 protected:
  // Invoice 1 of the year with one line of the code.
  void writeInvoiceOfYear(int year, const QString& code) {
    use(1, year);
    StartNewDocument(1, 1);
    documents::DocHeader().DestFattNom1 = QStringLiteral("Ferramenta Rossi S.r.l.");
    documents::DocHeader().DGG = 30;
    documents::DocHeader().DMM = 12;
    documents::DocHeader().DAA = quint16(year);
    AddLine(code, 1);
    ASSERT_TRUE(documents::SaveCurrentDocument(true));
    documents::UpdateLastDocumentNumber();
  }
};

TEST_F(ImportedDocumentOpeningTest, AnImportedDocumentOpensInItsOwnYear) {
  writeInvoiceOfYear(2025, QStringLiteral("DIC25"));
  writeInvoiceOfYear(2026, QStringLiteral("VITE8"));
  struct Case {
    bool ownYear;
    const char* shownCode;
    int shownYear;
    int yearAfter;
  };
  // The working year is 2026 (the fixed clock); the document was imported into 2025.
  for (const Case c : {Case{true, "DIC25", 2025, 2025}, Case{false, "VITE8", 2026, 2026}}) {
    SCOPED_TRACE(c.ownYear);
    lines.shown = 0;
    QString shownCode;
    int shownYear = 0;
    lines.steps = {[&] {
      shownCode = documents::Doc().CurrentDocLines ? documents::Doc().CurrentDocLines->REC.CODART : QString();
      shownYear = documents::Doc().CurrentDocYear;
      return int(entry::kLinesClose);
    }};
    use(1, 2025);
    documents::Doc().CurrentDocNumber = 1;
    entry::OpenDocumentEditor(1, 3, 1, {.modify = true, .numberKnown = true, .keepSeries = true, .ownYear = c.ownYear});
    EXPECT_EQ(lines.shown, 1);
    EXPECT_EQ(shownCode, QString::fromLatin1(c.shownCode));
    EXPECT_EQ(shownYear, c.shownYear);
    EXPECT_EQ(documents::Doc().CurrentDocYear, c.yearAfter);
  }
}

}  // namespace
