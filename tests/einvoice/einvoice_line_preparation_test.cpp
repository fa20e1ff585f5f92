// The lines of an invoice reshaped for its e-invoice: delivery-note references into the DdT
// table, text-only lines folded into the valued lines by the kind's rule; on a copy, the
// document's own lines left as they were.
#include "einvoice/einvoice_line_preparation.h"

#include <gtest/gtest.h>

#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "einvoice/einvoice_data.h"
#include "einvoice_fixture.h"

namespace {

using namespace einvoice;

class LinePreparationTest : public EInvoiceTest {
 protected:
  void SetUp() override {
    EInvoiceTest::SetUp();
    documents::FreeDocumentLines();
    EInvoicePage().Data = EInvoiceData();
  }
  static QStringList descriptions(const documents::DocumentLines& lines) {
    QStringList texts;
    for (const documents::ARTC* l = lines.first(); l; l = l->Pasucc) texts << l->REC.DSCR;
    return texts;
  }
  // The session's lines copied, as the form copies them, and prepared.
  static documents::DocumentLines prepare(const LinePreparationRules& rules) {
    documents::DocumentLines lines = documents::CurrentDocumentValue().lines;
    PrepareLinesForEInvoice(lines, rules);
    return lines;
  }
  static void reference(const QString& text) { AddDocumentLine(QString(), text, 0, 0, 22); }
  static const EInvoiceTable& ddt() { return EInvoicePage().Data.StringGrid_218; }
};

TEST_F(LinePreparationTest, AnInvoiceOfTwoDeliveryNotesListsTheLinesOfEach) {
  reference(QStringLiteral("DDT N. 1 DEL 02/05/2021"));
  AddDocumentLine(QStringLiteral("VITI8"), QStringLiteral("Viti 8x40"), 10, 4.35, 22);
  AddDocumentLine(QStringLiteral("TRAP18"), QStringLiteral("Trapano 18V"), 1, 129.9, 22);
  reference(QStringLiteral("DDT N. 2 DEL 05/05/2021"));
  AddDocumentLine(QStringLiteral("TASS6"), QStringLiteral("Tasselli 6 mm"), 50, 0.12, 22);
  const documents::DocumentLines lines =
      prepare({.unvaluedLinesMode = 0, .dropDdtReferenceLine = true, .numberDdtLines = true});
  EXPECT_EQ(descriptions(lines), (QStringList{"Viti 8x40", "Trapano 18V", "Tasselli 6 mm"}));
  EXPECT_EQ(ddt().rows[0], (QStringList{"1", "02/05/2021", "1 2"}));
  EXPECT_EQ(ddt().rows[1], (QStringList{"2", "05/05/2021", "3"}));
  EXPECT_TRUE(ddt().cell(2, 0).isEmpty());
  EXPECT_TRUE(EInvoicePage().Data.CheckBox_218);
  EXPECT_EQ(EInvoicePage().CheckBox_218Caption, QStringLiteral("Dati DdT (2 righe)"));
}

TEST_F(LinePreparationTest, OneDeliveryNoteLeavesTheLineNumbersEmpty) {
  reference(QStringLiteral("DDT N. 7 DEL 03/05/2021"));
  AddDocumentLine(QStringLiteral("VITI8"), QStringLiteral("Viti 8x40"), 10, 4.35, 22);
  const documents::DocumentLines lines = prepare({.dropDdtReferenceLine = true, .numberDdtLines = true});
  ASSERT_GE(ddt().rows.size(), 1);
  EXPECT_EQ(ddt().rows[0], (QStringList{"7", "03/05/2021", ""}));
  EXPECT_EQ(descriptions(lines), QStringList{"Viti 8x40"});
}

// Text-only lines (no VAT code, no quantity or no price) by mode and position.
TEST_F(LinePreparationTest, TextOnlyLinesAreFoldedByTheKindsRule) {
  struct Case {
    int mode;
    bool after;
    QStringList descriptions;
    QString otherData;  // of the last line
  } cases[] = {
      {1, false, {"Consegna al piano Viti 8x40 ", "Montaggio incluso Trapano 18V "}, ""},
      // Texts before the first valued line go to it, also with "Dopo".
      {1, true, {"Consegna al piano Viti 8x40 Montaggio incluso ", "Trapano 18V "}, ""},
      // A text-only line with a quantity becomes other data of its target line.
      {0, false, {"Consegna al piano Viti 8x40 ", "Trapano 18V "}, "Montaggio incluso|"},
      {2, false, {"Viti 8x40", "Montaggio incluso", "Trapano 18V"}, ""},
      {3, false, {"Consegna al piano", "Viti 8x40", "Montaggio incluso", "Trapano 18V"}, ""},
  };
  for (const Case& c : cases) {
    documents::FreeDocumentLines();
    AddDocumentLine(QString(), QStringLiteral("Consegna al piano"), 0, 0, 0);
    AddDocumentLine(QStringLiteral("VITI8"), QStringLiteral("Viti 8x40"), 10, 4.35, 22);
    AddDocumentLine(QStringLiteral("MONT"), QStringLiteral("Montaggio incluso"), 2, 0, 0);
    AddDocumentLine(QStringLiteral("TRAP18"), QStringLiteral("Trapano 18V"), 1, 129.9, 22);
    const documents::DocumentLines lines = prepare({.unvaluedLinesMode = c.mode, .unvaluedLinesAfter = c.after});
    EXPECT_EQ(descriptions(lines), c.descriptions) << c.mode << c.after;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.last()->Note_FE, c.otherData) << c.mode;
    // The document keeps its four lines as they were.
    EXPECT_EQ(descriptions(documents::CurrentDocumentValue().lines),
              (QStringList{"Consegna al piano", "Viti 8x40", "Montaggio incluso", "Trapano 18V"}));
  }
}

TEST_F(LinePreparationTest, ADocumentOfTextOnlyLinesKeepsItsLastLineWithEveryText) {
  AddDocumentLine(QString(), QStringLiteral("Preventivo"), 0, 0, 0);
  AddDocumentLine(QString(), QStringLiteral("da confermare"), 0, 0, 0);
  EXPECT_EQ(descriptions(prepare({.unvaluedLinesMode = 1})), QStringList{"Preventivo da confermare "});
}

}  // namespace
