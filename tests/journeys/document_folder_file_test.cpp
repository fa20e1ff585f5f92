// Journey: the invoices get a folder each ("Associare una cartella personale ad ogni documento" in
// their "Parametri") with a file copied into it ("file da copiare nella cartella"): the line
// editor's "Cartella" opens the invoice's folder holding a copy of the file, and a copy the user
// has since changed is never overwritten.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/command_routines.h"
#include "core/working_folders.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "entry/document_save.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/document_parameters_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "masters/forms/search_form.h"
#include "masters/search_dialog.h"

namespace document_folder_journey {

using journeys::ModalScript;
using journeys::On;

constexpr int kInvoice = 1;

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DocumentFolderJourney : public journeys::JourneyTest {
 protected:
  // "Parametri" of the invoices: the folder box ticked and the file's name typed, then "OK".
  void giveEachInvoiceAFolder(const QString& file) {
    ModalScript script({On<entry::TFormSysFat>([&](entry::TFormSysFat& f) {
      f.ShowPage(30);
      auto* box = f.findChild<QCheckBox*>(QStringLiteral("CheckBox_SelFile"));
      ASSERT_TRUE(box && box->isVisible());
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
      auto* edit = f.findChild<QLineEdit*>(QStringLiteral("Edit_SelFile"));
      ASSERT_TRUE(edit && edit->isVisible());
      QTest::keyClicks(edit, file);
      f.BitBtn1->click();
    })});
    entry::InstallDocumentParametersForm();
    script.start();
    core::CallCommandRoutine(QStringLiteral("ShowDocumentParametersForm"), {QString::number(kInvoice)});
    ASSERT_EQ(script.done(), 1u) << "the parameters window did not open";
  }
  // "Nuovo" invoice: the number and the header confirmed, then in the line editor "Cartella"
  // clicked `clicks` times, between them `between`; then "Salva".
  void pressFolderOnNewInvoice(int clicks, const std::function<void()>& between) {
    entry::InstallHeaderEditorForms();
    entry::InstallLineEditorForm();
    masters::TFormRicer search;
    masters::InstallSearchDialog(&search);
    ModalScript script({On<entry::TFormNumFat>([](entry::TFormNumFat& f) { f.BitBtn1->click(); }),
                        journeys::ChoosePartyThenLines(QStringLiteral("12")),
                        On<entry::TFormMfat3>([&](entry::TFormMfat3& f) {
                          auto* button = f.findChild<QPushButton*>(QStringLiteral("Button_Cart"));
                          ASSERT_TRUE(button && button->isVisible());
                          for (int i = 0; i < clicks; ++i) {
                            if (i > 0) between();
                            QTest::mouseClick(button, Qt::LeftButton);
                          }
                          f.findChild<QPushButton*>(QStringLiteral("BitBtn_Salva"))->click();
                        })});
    script.start();
    const QString item = QStringLiteral("Vendite_Doc1_Nuovo");
    core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
    core::RunMainCommand(item, view);
    entry::InstallLineEditorWindow(nullptr);
    entry::InstallGridToDocument(nullptr);
    masters::InstallSearchDialog(nullptr);
    ASSERT_EQ(script.done(), 3u) << "the invoice's windows stopped at step " << script.done();
  }
};

TEST_F(DocumentFolderJourney, TheInvoicesFolderHoldsACopyOfTheChosenFile) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(journeys::EnterMorettiClient());
  const QString checklist = writeFile(QStringLiteral("Checklist cantiere.txt"), "Sopralluogo: [ ]\n");
  ASSERT_NO_FATAL_FAILURE(giveEachInvoiceAFolder(checklist));

  // The first click makes the folder with the copy; the user then fills the copy in, and the
  // second click leaves it as it is.
  const QString folder =
      QDir(core::WorkingFolders().ArchivesFolder.path())
          .filePath(QStringLiteral("File_Archiviati/") + documents::DocumentTypeCodeOf(kInvoice) +
                    QStringLiteral("/2026A") + documents::PartyArchiveNumberTextOf(kInvoice) + QStringLiteral("_1"));
  const QString copy = folder + QStringLiteral("/Checklist cantiere.txt");
  ASSERT_NO_FATAL_FAILURE(pressFolderOnNewInvoice(2, [&] {
    EXPECT_EQ(Contents(copy), QByteArray("Sopralluogo: [ ]\n"));
    QFile filled(copy);
    ASSERT_TRUE(filled.open(QIODevice::WriteOnly));
    filled.write("Sopralluogo: [x] 14/12\n");
  }));
  ASSERT_EQ(port.opened().size(), 2);
  EXPECT_EQ(QDir::cleanPath(port.opened()[0]), QDir::cleanPath(folder));
  EXPECT_EQ(Contents(copy), QByteArray("Sopralluogo: [x] 14/12\n"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Checklist cantiere.txt")});
  EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'\n').toStdString();
}

}  // namespace document_folder_journey
