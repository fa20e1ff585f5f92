// Journey: an invoice made into its FatturaPA from the print window ("Crea il documento in formato
// Elettronico", "Crea XML"): the FatturaPA window opens on it, "Crea XML" there writes the file and
// shows it in the viewer, and the user is told once that the file is made, by the window's own
// message or, with that message switched off, by the print window's.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include "core/custom_parameters_state.h"
#include "einvoice/document_viewer.h"
#include "einvoice/fatturapa_form.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/forms/fatturapa_document_form.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/print_post_dialog.h"
#include "storage/archive_types.h"

namespace xml_from_print_window_journey {

using journeys::ModalScript;
using journeys::On;

// The viewer of the file made: the boxes shown before it opened, and closed at once.
struct RecordingViewer : einvoice::ElectronicDocumentViewerWindow {
  explicit RecordingViewer(const testing_support::ScriptedUiPort& p) : port(p) {}
  bool run(const einvoice::ElectronicDocumentView&) override {
    boxesBefore << int(port.boxes().size());
    return false;
  }
  const testing_support::ScriptedUiPort& port;
  QList<int> boxesBefore;
};

class XmlFromPrintWindowJourney : public testing_support::FreshInstallationTest {
 protected:
  void TearDown() override {
    einvoice::InstallElectronicDocumentViewerWindow(nullptr);
    einvoice::InstallFatturaPaFormView(nullptr);
    posting::InstallPrintPostWindow({});
    FreshInstallationTest::TearDown();
  }
  // "Crea XML" in the print window opened on the invoice, then "Crea XML" in the FatturaPA window
  // as it opens, then "Chiudi".
  static void createFromPrintWindow() {
    EXPECT_EQ(journeys::CreateXmlFromPrintWindow(1, 1), 1) << "the FatturaPA window did not open once";
  }
};

TEST_F(XmlFromPrintWindowJourney, OneCreaXmlTellsOnceThatTheFileIsMade) {
  // A private client with its recipient code.
  journeys::EnterMorettiClient({{48, QStringLiteral("S")}, {53, QStringLiteral("M5UXCR1")}});
  journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("TRP-18")},
                                                     {3, QStringLiteral("Trapano avvitatore 18V")},
                                                     {4, QStringLiteral("pz")},
                                                     {5, QStringLiteral("22")},
                                                     {6, QStringLiteral("129,90")}});
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("2")}}));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "typing the invoice";

  const QString windowMessage = QStringLiteral(
      "Fattura Elettronica in formato XML creata con successo!\n\n \nAdesso bisogna:\n"
      "- inviare la Fattura Elettronica tramite PEC allo SDI");
  struct Case {
    const char* what;
    bool windowMessageOn;  // "Visualizzare il messaggio "... XML creata con successo!""
    QString told;
    int boxesBeforeViewer;
  };
  // The second case is about that option: switched off, the print window says it.
  const Case cases[] = {
      {"the window's message on, as installed", true, windowMessage, 1},
      {"the window's message off", false, QStringLiteral("Il documento 1 è stato creato in formato XML"), 0}};
  ASSERT_TRUE(core::Customisation().EInvoiceXmlSuccessMessage) << "a new installation shows the window's message";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::Customisation().EInvoiceXmlSuccessMessage = c.windowMessageOn;  // as the program keeps the option
    RecordingViewer viewer(port);
    einvoice::InstallElectronicDocumentViewerWindow(&viewer);
    ASSERT_NO_FATAL_FAILURE(createFromPrintWindow());
    einvoice::InstallElectronicDocumentViewerWindow(nullptr);
    EXPECT_EQ(viewer.boxesBefore, QList<int>{c.boxesBeforeViewer}) << "the file shown once, after its message";
    EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{c.told});
  }
}

}  // namespace xml_from_print_window_journey
