#pragma once
// A shop's invoice for the line editor tests: the header fixture's archives and parties, lines
// put into the current document or straight into the editor's grid by field.
#include <QApplication>
#include <QCheckBox>
#include <QMap>

#include "documents/document_lines.h"
#include "entry/forms/line_editor_form.h"
#include "entry/header_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "header_fixture.h"

namespace entry_testing {

// A row of the editor's grid by line field.
using GridRow = QMap<int, QString>;

// A document line: code, description, quantity, price, VAT, discount text and unit.
struct TestLine {
  QString code;
  QString description;
  double quantity = 0;
  double price = 0;
  double vat = 22;
  double discount = 0;
  QString unit = QStringLiteral("pz");
};

class LineEditorTest : public HeaderTest {
 protected:
  void SetUp() override {
    HeaderTest::SetUp();
    entry::EditorLines().setProgramRowCount(20);
  }
  // The line editor's window lives for the whole run: a test leaves it closed, with "Parametri"
  // shown as the program always has it (a test may hide it in the editor's record) and without
  // "Vis." ticked, which the window keeps for the run. A test that never made it makes none.
  void TearDown() override {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* form = dynamic_cast<entry::TFormMfat3*>(window);
      if (form == nullptr) continue;
      entry::LineEditorSetup().Controls[entry::EditorPageName(entry::kPageOptions)].visible = true;
      if (form->isVisible()) form->close();
      form->findChild<QCheckBox*>(QStringLiteral("CheckBox_VisNote"))->setChecked(false);
    }
    HeaderTest::TearDown();
  }
  static void putRow(int row, const GridRow& cells) {
    for (auto it = cells.begin(); it != cells.end(); ++it) entry::EditorLines().setField(it.key(), row, it.value());
  }
  static QString cell(int field, int row) { return entry::EditorLines().field(field, row); }
  // The clients written and an empty document of the client dated 12/12/2026.
  void startDocument(int number, int client) {
    writeClients();
    documents::Doc().CurrentDocNumber = number;
    documents::ClearDocumentHeader();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NOMECLIFATT = client;
    h.DGG = 12;
    h.DMM = 12;
    h.DAA = 2026;
  }
  static void addLine(const TestLine& l) {
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC.CODART = l.code;
    node->REC.DSCR = l.description;
    node->REC.QTA1 = l.quantity;
    node->REC.PRZ = l.price;
    node->REC.IVA3 = l.vat;
    node->REC.SC1 = l.discount;
    node->REC.UM3 = l.unit;
    documents::AppendDocumentLine(node);
  }
  // Five lines of a hardware shop's invoice.
  static void addHardwareLines() {
    addLine({QStringLiteral("TRP-18"), QStringLiteral("Trapano avvitatore 18V con due batterie"), 2, 129.9, 22, 10});
    addLine({QStringLiteral("VTI-4x40"), QStringLiteral("Viti autofilettanti 4x40 (conf. 200)"), 12, 6.5, 22});
    addLine({QStringLiteral("SIL-TR"), QStringLiteral("Silicone trasparente 280 ml"), 24, 4.2, 22, 5});
    addLine({QStringLiteral("GUA-L"), QStringLiteral("Guanti da lavoro taglia L"), 10, 3.75, 22});
    addLine({QStringLiteral("MAN-LIB"), QStringLiteral("Manuale d'uso attrezzi"), 1, 12, 4, 0, QStringLiteral("nr")});
  }
};

}  // namespace entry_testing
