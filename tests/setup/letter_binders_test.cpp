// The letters binders: model lists, series of letters, the progressive number.
#include "setup/letter_binders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/grid_utilities.h"
#include "core/text_file.h"
#include "core/window_colours.h"
#include "core/working_folders.h"
#include "letter_clients.h"
#include "setup/forms/letter_binders_form.h"
#include "setup/letter_models.h"
#include "setup/word_processor.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

// Runs the letters code against six clients, with a recorder standing in for the word processor so
// that no editor opens. PrintLetters hands the letters one by one to the recorder, which notes
// firm and recipient and reports back through the shared merge state; the tests then compare the
// count, the order and the request's progressive number. The other tests write small model files
// into the archives folder and list, delete or show them in the window. The last one checks what
// RunLettersDocuments puts back after its window has run.
class LetterBindersTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    clients_ =
        letter_tests::LetterClients({"Alfa srl", "Beta snc", "Gamma spa", "Delta sas", "Epsilon srl", "Zeta srl"});
    // ValidoSel marks the clients that a series takes. With the third of six unmarked five remain,
    // the 5 expected of the series and of the window's caption.
    for (storage::PuntElem e = clients_->PE; e != nullptr; e = e->Psucc)
      e->ValidoSel = e != clients_->PE->Psucc->Psucc;  // all but Gamma
    setup::InstallWordProcessorWindow(&recorder_);
  }
  void TearDown() override {
    // The recorder is a member of the fixture, so its pointer is withdrawn before the fixture is
    // destroyed.
    setup::InstallWordProcessorWindow(nullptr);
    FormsTest::TearDown();
  }
  // ASSERT_TRUE leaves only this helper when the write fails: the calling test is marked as failed
  // but goes on.
  static void writeModel(const QString& name) {
    ASSERT_TRUE(core::WriteTextLines(core::WorkingFolders().ArchivesFolder.file(name), {QStringLiteral("{\\rtf1 x}")}));
  }

  // Records each letter and prints it with the progressive key in it.
  struct Recorder final : setup::WordProcessorWindow {
    QStringList firms;
    QStringList recipients;
    int stopAfter = 0;
    // Stands for printing one letter. The values in the merge state are those of the client being
    // printed, so they have to be read during this call.
    void open(const setup::OpenEditorRequest& request) override {
      firms.append(core_GetBar(setup::LetterMerge().FieldValues, 2));
      recipients.append(request.recipient);
      // Asking for the value of 402 is what marks the progressive number as used in the letter;
      // the text returned is not needed.
      setup::GetKeyText(402, false);
      setup::LetterMerge().Printed = true;
      // Stop is raised from inside the letter that reaches the limit, so that letter still counts.
      // With stopAfter at 0 the series runs to its end.
      if (stopAfter > 0 && firms.size() == stopAfter) setup::LetterMerge().Stop = true;
    }
    QString plainText() const override { return {}; }
    // section() counts from 0 and field 2 is found at index 2, so the list has one piece before
    // its first bar: in "|C1|Alfa srl" index 2 is "Alfa srl".
    static QString core_GetBar(const QString& list, int n) { return list.section(QLatin1Char('|'), n, n); }
  };

  storage::PArchivio clients_ = nullptr;
  Recorder recorder_;
};

TEST_F(LetterBindersTest, ModelsOfEachBinderAndArchiveKind) {
  for (const char* name :
       {"Catalogo.mla", "Scheda tecnica.m2a", "Sollecito pagamento.mlc", "Auguri.mlc", "Conferma.m2c", "Vecchia.rtf"})
    writeModel(QString::fromUtf8(name));
  // The flag is true for the articles' models (ending in a) and false for the others (ending in
  // c). SetModelExtension takes its flag the other way round: there true gives mlc.
  EXPECT_EQ(setup::ModelTitles(0, true, QString()), QStringList{QStringLiteral("Catalogo")});
  EXPECT_EQ(setup::ModelTitles(2, true, QString()), QStringList{QStringLiteral("Scheda Tecnica")});
  EXPECT_EQ(setup::ModelTitles(2, false, QString()), QStringList{QStringLiteral("Conferma")});
  // Titles come sorted and with a capital on each word, whatever the order and case of the files.
  // Vecchia.rtf is in no binder's list.
  EXPECT_EQ(setup::ModelTitles(0, false, QString()),
            (QStringList{QStringLiteral("Auguri"), QStringLiteral("Sollecito Pagamento")}));
  // The search text is trimmed and compared without regard to case.
  EXPECT_EQ(setup::ModelTitles(0, false, QStringLiteral(" soll")), QStringList{QStringLiteral("Sollecito Pagamento")});
  // The title finds its file whatever the case of its name.
  EXPECT_EQ(setup::ModelFileOfTitle(QStringLiteral("Sollecito Pagamento")),
            core::WorkingFolders().ArchivesFolder.file(QStringLiteral("Sollecito pagamento.mlc")));
}

TEST_F(LetterBindersTest, FiveSelectedClientsGiveFiveLettersInListOrder) {
  setup::LetterRequest request{.archive = clients_,
                               .modelFile = QStringLiteral("x.mlc"),
                               .allSelected = true,
                               .date = QDate(2024, 3, 5),
                               .progressive = 10};
  EXPECT_EQ(setup::PrintLetters(request), 5);
  EXPECT_EQ(recorder_.firms, (QStringList{"Alfa srl", "Beta snc", "Delta sas", "Epsilon srl", "Zeta srl"}));
  EXPECT_EQ(recorder_.recipients.first(), QStringLiteral("info@c1.it"));
  // The request is changed in place: five letters that used the number take it from 10 to 15,
  // ready for the next series.
  EXPECT_EQ(request.progressive, 15);
}

TEST_F(LetterBindersTest, OneLetterAndTheStopOfASeries) {
  setup::LetterRequest one{.archive = clients_, .modelFile = QStringLiteral("x.mlc"), .progressive = 10};
  EXPECT_EQ(setup::PrintLetters(one), 1);
  EXPECT_EQ(one.progressive, 11);
  // The recorder compares stopAfter with the length of this list. With the earlier letter left in
  // it, the series would stop after one letter instead of two.
  recorder_.firms.clear();
  recorder_.stopAfter = 2;
  setup::LetterRequest series{.archive = clients_, .modelFile = QStringLiteral("x.mlc"), .allSelected = true};
  EXPECT_EQ(setup::PrintLetters(series), 2);
}

TEST_F(LetterBindersTest, DeletingAModelAsks) {
  writeModel(QStringLiteral("Auguri.mlc"));
  // DeleteModel receives a title without extension, so the merge state must hold mlc for it to
  // reach Auguri.mlc.
  setup::SetModelExtension(0, true);
  // The answer is queued before the call that shows the box. Answer 2 refuses, so the file stays;
  // with false as second argument the file goes without a question.
  port.answerNext(2);
  setup::DeleteModel(QStringLiteral("Auguri"), true);
  EXPECT_TRUE(QFile::exists(core::WorkingFolders().ArchivesFolder.file(QStringLiteral("Auguri.mlc"))));
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("Auguri")));
  setup::DeleteModel(QStringLiteral("Auguri"), false);
  EXPECT_FALSE(QFile::exists(core::WorkingFolders().ArchivesFolder.file(QStringLiteral("Auguri.mlc"))));
}

TEST_F(LetterBindersTest, TheWindow) {
  for (const char* name : {"Sollecito pagamento.mlc", "Auguri.mlc", "Conferma ordine.mlc"})
    writeModel(QString::fromUtf8(name));
  // The search text outlives the window, as the end of this test shows, so one left by an earlier
  // use could shorten the list.
  setup::LetterBinders().SearchText.clear();
  core::WindowColours().WindowColor = 0xE6D8C8;  // a window colour of the settings: the window takes it
  setup::TFormWriteDoc form(clients_, {.printing = true});
  // Three models and the "new model" row, which is always row 0; row 3 is therefore the last
  // title, Sollecito Pagamento.
  ASSERT_EQ(form.ListModels->count(), 4);
  EXPECT_EQ(form.ListModels->item(0)->text(), QStringLiteral("<< Nuovo Modello >>"));
  EXPECT_EQ(form.ButtonEdit->text(), QStringLiteral("Nuovo Modello"));
  EXPECT_FALSE(form.ButtonDelete->isEnabled());
  EXPECT_FALSE(form.GroupPreview->isHidden());
  EXPECT_EQ(form.PreviewOne->text(), QStringLiteral("un solo Cliente"));
  EXPECT_EQ(form.PreviewAll->text(), QStringLiteral("5 Clienti"));
  EXPECT_TRUE(form.PreviewAll->isChecked());
  form.ListModels->setCurrentRow(3);
  EXPECT_EQ(form.ButtonEdit->text(), QStringLiteral("Modifica Modello"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormWriteDoc")));
  EXPECT_EQ(form.palette().color(QPalette::Window), core::ColourFromWindows(0xE6D8C8));
  // The list is an edit field of the system's colour, not one of its own.
  const QImage list = form.ListModels->viewport()->grab().toImage();
  // A pixel near the bottom right corner is clear of the few short rows, so it shows the bare
  // background.
  EXPECT_EQ(list.pixelColor(list.width() - 4, list.height() - 4), QApplication::palette().color(QPalette::Base));
  // Setting the text filters at once. The "new model" row stays through the filter, so one match
  // gives a count of 2.
  form.EditSearch->setText(QStringLiteral("soll"));
  EXPECT_EQ(form.ListModels->count(), 2);
  form.reject();
  EXPECT_EQ(setup::LetterBinders().SearchText, QStringLiteral("soll"));
}

}  // namespace

namespace {

class LetterBindersRunTest : public LetterBindersTest {};

TEST_F(LetterBindersRunTest, TheWindowRunsForTheArchiveAndTheCurrentRecordComesBack) {
  struct Window final : setup::LettersWindow {
    int runs = 0;
    void run(storage::PArchivio archive, storage::LettersDocumentsOptions) override {
      ++runs;
      // Leaves the extension at m2c, so that mlc at the end can only come from RunLettersDocuments
      // putting it back.
      setup::SetModelExtension(2, true);
      archive->PElemtr = archive->PE->Psucc->Psucc;  // the letters walk the list
    }
  } window;
  setup::InstallLettersWindow(&window);
  // The second client is neither the first nor the one the window moves to, so a plain return to
  // the head of the list would be noticed.
  clients_->PElemtr = clients_->PE->Psucc;
  setup::RunLettersDocuments(clients_, {.printing = true, .singleRecord = true});
  // Without an archive the window is not run, and runs stays at 1.
  setup::RunLettersDocuments(nullptr, {});
  setup::InstallLettersWindow(nullptr);
  EXPECT_EQ(window.runs, 1);
  EXPECT_EQ(clients_->PElemtr, clients_->PE->Psucc);
  EXPECT_EQ(setup::LetterMerge().ModelExtension, QStringLiteral("mlc")) << "the word processor's binder back to A";
}

}  // namespace
