// The document status dialog: the boxes by mode and kind, "Tutti", "OK" and "Annulla".
#include "entry/document_state_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "documents/current_document.h"
#include "entry/forms/document_state_form.h"
#include "support/data_folder_test.h"
#include "support/fresh_installation_test.h"

namespace {

// Ticks or clears boxes, presses "Tutti" as often as asked, then confirms or cancels.
class ScriptedStateWindow : public entry::DocumentStateWindow {
 public:
  bool run(entry::DocumentStateChoice& choice) override {
    shown = choice;
    for (std::size_t n : tick) choice.checked[n] = true;
    for (int i = 0; i < allPresses; ++i) entry::PressAllStates(choice);
    return confirm;
  }
  std::vector<std::size_t> tick;
  int allPresses = 0;
  bool confirm = true;
  entry::DocumentStateChoice shown;
};

class DocumentStateTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    entry::InstallDocumentStateWindow(&window);
  }
  void TearDown() override {
    entry::InstallDocumentStateWindow(nullptr);
    DataFolderTest::TearDown();
  }
  ScriptedStateWindow window;
};

TEST_F(DocumentStateTest, TransportDocumentsToggleWithoutADialog) {
  for (int kind : {2, 6}) {
    documents::Doc().CurrentDocKind = kind;
    for (auto [before, after] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{3, 1}}) {
      quint8 value = quint8(before);
      EXPECT_TRUE(entry::ShowDocumentStateDialog(value, true, QString()));
      EXPECT_EQ(value, after);
    }
  }
  EXPECT_EQ(window.shown.heading, QString());  // never shown
}

TEST_F(DocumentStateTest, HiddenBoxesKeepTheirBitsAndInvoicesLoseBitFive) {
  struct Case {
    int kind;
    bool transfer;
    int value;
    std::vector<std::size_t> tick;
    int expected;
    std::array<bool, 5> visible;
    const char* heading;
  };
  const Case cases[] = {
      // A client order that went into an order: "negli Ordini" hidden, bit 1 kept.
      {3, true, 1, {2}, 1 + 4, {false, true, true, true, true}, "Documento trasferito"},
      // A supplier order: neither "negli Ordini" nor "nella Vendita al Dettaglio".
      {7, true, 1 + 8, {1}, 1 + 2 + 8, {false, true, true, false, true}, "Documento trasferito"},
      // A quote shows every box.
      {4, true, 16, {}, 16, {true, true, true, true, true}, "Documento trasferito"},
      // An invoice in transfer mode: box 5 hidden and cleared.
      {1, true, 16 + 1, {}, 1, {true, true, true, true, false}, "Aggiornamenti effettuati:"},
      {5, false, 2, {0}, 3, {true, true, true, true, false}, "Stato del documento:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    documents::Doc().CurrentDocKind = c.kind;
    window.tick = c.tick;
    quint8 value = quint8(c.value);
    EXPECT_TRUE(entry::ShowDocumentStateDialog(value, c.transfer, QString()));
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(window.shown.visible, c.visible);
    EXPECT_EQ(window.shown.heading, QString::fromUtf8(c.heading));
  }
}

TEST_F(DocumentStateTest, AllButtonInvertsTheSecondBoxAndTheOthersFollow) {
  documents::Doc().CurrentDocKind = 1;
  entry::DocumentStateChoice c = entry::PrepareDocumentState(9, false, QString());
  EXPECT_EQ(c.checked, (std::array<bool, 5>{true, false, false, true, false}));
  EXPECT_EQ(c.captions[0], QStringLiteral("Stampato"));
  EXPECT_EQ(c.captions[3], QStringLiteral("Inviato tramite pec"));
  EXPECT_TRUE(c.allButtonVisible);
  entry::PressAllStates(c);
  EXPECT_EQ(c.checked, (std::array<bool, 5>{true, true, true, true, false}));
  entry::PressAllStates(c);
  EXPECT_EQ(c.checked, (std::array<bool, 5>{false, false, false, false, false}));
  EXPECT_TRUE(entry::PrepareDocumentState(0, true, QString()).allButtonVisible);  // invoices
  documents::Doc().CurrentDocKind = 3;
  EXPECT_FALSE(entry::PrepareDocumentState(0, true, QString()).allButtonVisible);
}

TEST_F(DocumentStateTest, ReferenceTextIsShownOnlyForATransferredValue) {
  documents::Doc().CurrentDocKind = 3;
  EXPECT_FALSE(entry::PrepareDocumentState(0, true, QStringLiteral("nel doc. 12")).referenceVisible);
  EXPECT_TRUE(entry::PrepareDocumentState(2, true, QStringLiteral("nel doc. 12")).referenceVisible);
  EXPECT_FALSE(entry::PrepareDocumentState(2, false, QStringLiteral("nel doc. 12")).referenceVisible);
  EXPECT_FALSE(entry::PrepareDocumentState(2, true, QStringLiteral("  ")).referenceVisible);
}

TEST_F(DocumentStateTest, CancelLeavesTheValue) {
  documents::Doc().CurrentDocKind = 4;
  window.tick = {0, 1, 2};
  window.confirm = false;
  quint8 value = 4;
  EXPECT_FALSE(entry::ShowDocumentStateDialog(value, true, QString()));
  EXPECT_EQ(value, 4);
}

// The window itself, its boxes clicked: a client order that went into an order keeps the bit of the
// hidden "negli Ordini" when "nei DdT" is ticked and "OK" pressed; "Tutti" of an invoice's output
// flags ticks the four boxes; "Annulla" after clicks leaves the value.
TEST_F(DocumentStateTest, TheWindowsBoxesAndButtonsClicked) {
  entry::InstallDocumentStateForm();
  const auto click = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
  struct Case {
    const char* what;
    int kind;
    bool transfer;
    int value;
    std::function<void(entry::TFormScaric&)> act;
    bool confirmed;
    int expected;
  };
  const Case cases[] = {
      {"order into an order, then into a DdT", 3, true, 1,
       [&](entry::TFormScaric& w) {
         click(w.CheckBoxes[1]);
         click(w.BitBtn1);
       },
       true, 1 + 2},
      {"printed invoice, Tutti", 1, false, 9,
       [&](entry::TFormScaric& w) {
         QTest::mouseClick(w.JvXPButton1, Qt::LeftButton);
         click(w.BitBtn1);
       },
       true, 15},
      {"boxes clicked, then Annulla", 4, true, 4,
       [&](entry::TFormScaric& w) {
         click(w.CheckBoxes[0]);
         click(w.CheckBoxes[4]);
         QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
       },
       false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    documents::Doc().CurrentDocKind = c.kind;
    testing_support::ModalScript script({testing_support::On<entry::TFormScaric>(c.act)});
    script.start();
    quint8 value = quint8(c.value);
    EXPECT_EQ(entry::ShowDocumentStateDialog(value, c.transfer, QString()), c.confirmed);
    EXPECT_EQ(script.done(), 1u);
    EXPECT_EQ(value, c.expected);
  }
}

}  // namespace
