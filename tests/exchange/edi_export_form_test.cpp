/*
 * Drives the EDI export window through the calls that open it, ExportEdiDocument for a document
 * and ShowEdiSenderData for the sender data alone. Each test first installs a replacement window
 * whose check plays the user, then makes the call, which builds the form, runs the check and
 * returns. What the check clicks decides the result, and the test then looks at messages, written
 * files and reloaded settings. Whether sender data was saved beforehand decides the page the
 * window opens on, so SaveSender comes before the export in the tests that need the other pages.
 */
#include "exchange/forms/edi_export_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "core/access_rights.h"
#include "core/shipped_files.h"
#include "documents/document_value.h"
#include "euritmo_fixture.h"
#include "support/form_shots.h"
#include "support/full_disk.h"
#include "support/logged_user.h"

using namespace euritmo_testing;

namespace {

class EdiExportFormTest : public EuritmoTest {
 protected:
  // The installed window is global and holds a check that refers to locals of the finished test,
  // so it is taken out before the base class cleans up.
  void TearDown() override {
    exchange::InstallEdiExportWindow({});
    EuritmoTest::TearDown();
  }
  // The window the export opens, handed to check while it is open.
  static void OnWindow(const std::function<void(exchange::TFormExpEDI&)>& check) {
    exchange::InstallEdiExportWindow([check] {
      exchange::TFormExpEDI form;
      // At least 760 wide; the 0 leaves the height to the size hint.
      form.resize(form.sizeHint().expandedTo(QSize(760, 0)));
      check(form);
    });
  }
};

TEST_F(EdiExportFormTest, NewCompanyIsAskedForTheSenderData) {
  // Expectations inside the check would be skipped without a word if the window never opened; this
  // flag shows that it did.
  bool opened = false;
  OnWindow([&](exchange::TFormExpEDI& form) {
    opened = true;
    // With no sender data saved the window opens on that page, already unlocked for typing.
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet_Mitt);
    EXPECT_TRUE(form.CheckBox_ModMitt->isChecked());
    EXPECT_TRUE(form.GroupBox_Mitt->isEnabled());
    EXPECT_FALSE(form.Button_SalvaMitt->isHidden());
    // In the grid, column 1 holds the number of the additional datum and column 2 its question.
    // With nothing customised, the ten rows show the default numbers.
    const QTableWidget* grid = form.Mapping[exchange::kEdiInvoic].grid;
    QStringList numbers;
    for (int r = 0; r < 10; ++r) numbers << grid->item(r, 1)->text();
    EXPECT_EQ(numbers, QStringList({"1", "2", "3", "15", "16", "17", "18", "19", "20", "26"}));
    // Only the mapping page of the message being exported is shown: index 2 for INVOIC here, index
    // 3 for DESADV in the next test.
    EXPECT_TRUE(form.PageControl1->isTabVisible(2));
    EXPECT_FALSE(form.PageControl1->isTabVisible(3));
    EXPECT_EQ(form.Button_Annulla->text(), QStringLiteral("Annulla"));
    form.reject();
  });
  EXPECT_FALSE(exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), false,
                                           exchange::kEdiInvoic));
  EXPECT_TRUE(opened);
  EXPECT_TRUE(
      port.messageTexts().join(u'\n').contains(QStringLiteral("Inserire i dati relativi al Mittente e salvare")));
  EXPECT_TRUE(QDir(filconadFolder).entryList(QDir::Files).isEmpty()) << "cancelled: nothing written";
}

TEST_F(EdiExportFormTest, ExportPageShowsTheDocumentAndItsFile) {
  SaveSender();
  documents::DocHeader().DestMercNom = QStringLiteral("Bianchi Sassuolo");
  documents::DocHeader().DestMercInd = QStringLiteral("Via Radici 1");
  documents::DocHeader().DestMercCit = QStringLiteral("41049 Sassuolo (MO)");
  OnWindow([&](exchange::TFormExpEDI& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Esportazione dei dati del documento in formato Euritmo"));
    EXPECT_EQ(form.Label_Titolo->text(), QStringLiteral("Esportazione in formato Euritmo-DESADV"));
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet_Exp);
    EXPECT_EQ(form.Label_Numero->text(), QStringLiteral("41"));
    EXPECT_EQ(form.Label_Data->text(), QStringLiteral("15/03/2026"));
    EXPECT_EQ(form.Label_Intestato->text(), QStringLiteral("Supermercati Bianchi S.p.A."));
    EXPECT_EQ(form.Label_DestMerce->text(), QStringLiteral("Bianchi Sassuolo Via Radici 1 41049 Sassuolo (MO)"));
    // The document number is padded with spaces to five characters, "   41", and the customer's
    // name stands without its "S.p.A.". The written file is later read under this same name.
    EXPECT_EQ(form.Label_NomeFile->text(), QStringLiteral("Pastificio DDT_2026_A_   41_Supermercati Bianchi"));
    EXPECT_FALSE(form.CheckBox_ModMitt->isChecked());
    EXPECT_FALSE(form.GroupBox_Mitt->isEnabled());
    EXPECT_TRUE(form.PageControl1->isTabVisible(3));
    EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormExpEDI")));
    form.Button_Esporta->click();
  });
  // Set after OnWindow but before the export: the check above runs only inside the call below,
  // when the kind is already 2.
  documents::Doc().CurrentDocKind = 2;
  EXPECT_TRUE(exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), false,
                                          exchange::kEdiDesadv));
  EXPECT_TRUE(
      port.messageTexts().join(u'\n').contains(QStringLiteral("Fine scrittura su file (Euritmo-DESADV) \nsu ")));
  const QStringList records =
      fileRecords(filconadFolder + QStringLiteral("Pastificio DDT_2026_A_   41_Supermercati Bianchi"));
  ASSERT_FALSE(records.isEmpty());
  EXPECT_EQ(At(records[0], 110, 6), QStringLiteral("DESADV"));
}

TEST_F(EdiExportFormTest, MappingGridChecksTheTypedNumbers) {
  SaveSender();
  documents::DocParams().DocParamQuestions[1] = QStringLiteral("Condizioni di pagamento");
  // Number 20 belongs to another row of the mapping; number 1 is the question that the first row
  // has to show.
  documents::DocParams().DocParamQuestions[20] = QStringLiteral("Codice destinatario EDI");
  OnWindow([&](exchange::TFormExpEDI& form) {
    exchange::TFormExpEDI::MappingPage& page = form.Mapping[exchange::kEdiInvoic];
    form.PageControl1->setCurrentWidget(page.page);
    // The page starts locked, and both the grid and its buttons wait for the box that allows
    // editing.
    EXPECT_FALSE(page.grid->isEnabled());
    EXPECT_TRUE(page.save->isHidden());
    page.allowEdit->setChecked(true);
    EXPECT_TRUE(page.grid->isEnabled());
    EXPECT_FALSE(page.restore->isHidden());
    EXPECT_EQ(page.grid->item(0, 2)->text(), QStringLiteral("Condizioni di pagamento"));
    // The number 40 is refused silently: the cell and its question are emptied and no message
    // appears. Letters, as "ab" further down, are emptied too but bring a message.
    page.grid->item(0, 1)->setText(QStringLiteral("40"));
    EXPECT_TRUE(page.grid->item(0, 1)->text().isEmpty());
    EXPECT_TRUE(page.grid->item(0, 2)->text().isEmpty());
    EXPECT_TRUE(port.messageTexts().isEmpty());
    page.grid->item(1, 1)->setText(QStringLiteral("ab"));
    EXPECT_TRUE(page.grid->item(1, 1)->text().isEmpty());
    EXPECT_TRUE(port.messageTexts().join(u'\n').contains(QStringLiteral("Numero Dato Aggiuntivo")));
    EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormExpEDI_INVOIC")));
    // Brings the numbers back to the defaults, also in the two cells emptied above, so only the
    // third row differs when the mapping is saved.
    page.restore->click();
    EXPECT_EQ(page.grid->item(0, 1)->text(), QStringLiteral("1"));
    page.grid->item(2, 1)->setText(QStringLiteral("33"));
    page.save->click();
    // Leaving without exporting doesn't undo the save of the mapping, which went through on its
    // own button.
    form.reject();
  });
  EXPECT_FALSE(exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), false,
                                           exchange::kEdiInvoic));
  // One number for each row in grid order, each followed by a bar: the third has become 33.
  EXPECT_EQ(core::SharedCustomisation().EdiInvoicMapping, QStringLiteral("1|2|33|15|16|17|18|19|20|26|"));
}

TEST_F(EdiExportFormTest, SenderDataWindowSavesAndCloses) {
  OnWindow([&](exchange::TFormExpEDI& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Dati del Mittente utilizzati per il formato Euritmo"));
    EXPECT_EQ(form.Button_Annulla->text(), QStringLiteral("Chiudi"));
    EXPECT_TRUE(form.Button_Esporta->isHidden());
    EXPECT_FALSE(form.PageControl1->isTabVisible(0));
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet_Mitt);
    // The order is that of the sender fields, since the position is used as index into
    // SenderEdits: the second value is the name checked after reloading. An empty value leaves its
    // field blank.
    const QStringList values = {"01234560017",
                                "PASTIFICIO EMILIANO SRL",
                                "VIA DEI MULINI 4",
                                "PARMA",
                                "PR",
                                "43121",
                                "IT",
                                "01234560017",
                                "PARMA",
                                "",
                                "PR-123456",
                                "100.000 EURO",
                                "IT01234560017",
                                "01234560017",
                                "0521 123456",
                                "0521 654321",
                                "",
                                "ORDINI@PASTIFICIO.IT",
                                "8009876543210"};
    for (int i = 0; i < values.size(); ++i) form.SenderEdits[i]->setText(values[i]);
    form.ComboBox_Edi_CodNad->setCurrentIndex(3);
    EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormExpEDI_Mittente")));
    // Sent as key strokes into a field left empty by the list above, so the text found is just
    // what was typed, turned to capitals.
    QTest::keyClicks(form.SenderEdits[exchange::kSenderTelex], QStringLiteral("tx 1"));
    EXPECT_EQ(form.SenderEdits[exchange::kSenderTelex]->text(), QStringLiteral("TX 1"));
    form.Button_SalvaMitt->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
  });
  exchange::ShowEdiSenderData();
  // Read again from the settings path, so the checks see what was stored and not what the form
  // held.
  const exchange::EdiSettings s =
      exchange::LoadEdiSettings(exchange::EdiSettingsPath(), documents::DocParams().DocParamQuestions);
  EXPECT_EQ(s.sender.texts[exchange::kSenderName], QStringLiteral("PASTIFICIO EMILIANO SRL"));
  EXPECT_EQ(s.sender.texts[exchange::kSenderTelex], QStringLiteral("TX 1"));
  EXPECT_EQ(s.sender.partyCodeType, 3);
  EXPECT_TRUE(QDir(filconadFolder).entryList(QDir::Files).isEmpty()) << "sender data only: no export";
}

// A disk that takes nothing more: "Salva Parametri" of the sender data tells it, and the window
// stays open with what was typed until a save goes through.
TEST_F(EdiExportFormTest, SenderDataThatCannotBeWrittenKeepsTheWindowOpen) {
  int closings = 0;
  OnWindow([&](exchange::TFormExpEDI& form) {
    // Counts each closing of the dialog, which tells a window kept open from one that closed and a
    // single closing from a repeated one.
    QObject::connect(&form, &QDialog::finished, [&closings] { ++closings; });
    form.SenderEdits[exchange::kSenderName]->setText(QStringLiteral("PASTIFICIO EMILIANO SRL"));
    {
      // The disk is full only inside these braces; the second click comes after them and can
      // write.
      const testing_support::FullDisk full(16);
      form.Button_SalvaMitt->click();
    }
    EXPECT_EQ(closings, 0);
    // Guards the first() below, which needs a list that isn't empty. A failed ASSERT here leaves
    // only the check, and the test goes on after the window call.
    ASSERT_EQ(port.messageTexts().size(), 1);
    EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("Non si riesce a salvare su: ")))
        << port.messageTexts().first().toStdString();
    EXPECT_EQ(form.SenderEdits[exchange::kSenderName]->text(), QStringLiteral("PASTIFICIO EMILIANO SRL"));
    // Nothing is typed again between the two clicks, so the name reloaded below is the one kept
    // through the failed save.
    form.Button_SalvaMitt->click();
    EXPECT_EQ(closings, 1);
  });
  exchange::ShowEdiSenderData();
  const exchange::EdiSettings s =
      exchange::LoadEdiSettings(exchange::EdiSettingsPath(), documents::DocParams().DocParamQuestions);
  EXPECT_EQ(s.sender.texts[exchange::kSenderName], QStringLiteral("PASTIFICIO EMILIANO SRL"));
}

// A user who may only look at the parameters sees the sender data and the mappings but changes
// them by no road: the window opened for the sender data alone, and the export of a company
// without them, which would otherwise open them for editing and save them with the export.
TEST_F(EdiExportFormTest, AUserWhoMayOnlyLookAtTheParametersChangesNoSenderData) {
  testing_support::LogInUserWith({{core::kParametersModule, 'N'}});
  const struct {
    const char* road;
    std::function<void()> open;
  } roads[] = {
      {"sender data", [] { exchange::ShowEdiSenderData(); }},
      {"export without sender data",
       [] {
         exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), false,
                                     exchange::kEdiInvoic);
       }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    // Each road starts without sender data, which is what makes the export open on that page, and
    // a file left by the first road can't confuse the check of the second.
    QFile::remove(exchange::EdiSettingsPath());
    bool opened = false;
    OnWindow([&](exchange::TFormExpEDI& form) {
      opened = true;
      // Needed before the clicks and before isVisible() below, which is false for every widget of
      // a window not yet shown.
      form.show();
      EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet_Mitt);
      EXPECT_FALSE(form.CheckBox_ModMitt->isEnabled());
      // A disabled box ignores the mouse, so the click tries what a user could do, where
      // setChecked() would change it regardless.
      QTest::mouseClick(form.CheckBox_ModMitt, Qt::LeftButton);
      EXPECT_FALSE(form.CheckBox_ModMitt->isChecked());
      EXPECT_FALSE(form.GroupBox_Mitt->isEnabled());
      EXPECT_TRUE(form.Button_SalvaMitt->isHidden());
      exchange::TFormExpEDI::MappingPage& page = form.Mapping[exchange::kEdiInvoic];
      form.PageControl1->setCurrentWidget(page.page);
      QTest::mouseClick(page.allowEdit, Qt::LeftButton);
      EXPECT_FALSE(page.allowEdit->isChecked());
      EXPECT_FALSE(page.grid->isEnabled());
      // Called directly, since hiding the button alone would leave the save open to other callers:
      // the function itself has to refuse.
      EXPECT_FALSE(exchange::SaveEdiFormParameters()) << "the save behind the hidden button";
      // Takes the export when it is offered, because that road would save the parameters along
      // with the file; the window for the sender data alone has no such button and is just closed.
      if (form.Button_Esporta->isVisible())
        form.Button_Esporta->click();
      else
        form.Button_Annulla->click();
    });
    road.open();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(QFileInfo::exists(exchange::EdiSettingsPath())) << "no sender data saved";
  }
}

TEST_F(EdiExportFormTest, HelpPageWithoutManual) {
  SaveSender();
  // The window without its page: the pages the program ships out of the way.
  core::ShippedFiles().SourceDataFolder = dataFolder() + QStringLiteral("nothing_shipped/");
  OnWindow([&](exchange::TFormExpEDI& form) {
    form.PageControl1->setCurrentWidget(form.TabSheet_Help);
    EXPECT_EQ(form.RichEdit_Help->toPlainText(), QStringLiteral("Manuale Programma non trovato."));
    EXPECT_TRUE(exchange::EdiExportForm().HelpPage.isEmpty());
    form.reject();
  });
  EXPECT_FALSE(exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), false,
                                           exchange::kEdiOrders));
}

}  // namespace
