// The archive windows' "Sfoglia" buttons and the fourth archive's deletion ask for the archive
// through the program's own file-name window (no system dialogs on a new installation): its
// title and its button are the command's own, and the name typed there comes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "archive_fixture.h"
#include "core/custom_parameters.h"
#include "core/forms/named_file_form.h"
#include "storage/archive_choice.h"
#include "storage/forms/archive_creation_form.h"
#include "storage/forms/archive_duplication_form.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

using namespace storage;

namespace {

class ArchiveFileChoicesTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    ASSERT_FALSE(core::Customisation().FileDialogsEnabled);  // as a new installation has it
    core::InstallNamedFileForm();
  }
  void TearDown() override {
    core::InstallNamedFileDialog(nullptr);
    ArchiveTest::TearDown();
  }
};

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

struct Seen {
  QString title, button;
};

// `press` done while the file-name window, when it comes, is noted and left with `typed` + Invio
// (store mode; "Annulla" after when it stays open) or "Annulla".
Seen ChooserOf(const std::function<void()>& press, const QString& typed = {}) {
  Seen seen;
  testing_support::ModalScript script({[&](QWidget* w) {
    auto* chooser = dynamic_cast<core::TFormScNfil*>(w);
    if (chooser == nullptr) return false;
    seen = {chooser->windowTitle(), chooser->BitBtn1->text()};
    if (typed.isEmpty()) {
      Click(chooser->BitBtn3);  // "Annulla"
    } else {
      testing_support::TypeWhereTheFocusIs(typed);
      testing_support::PressWhereTheFocusIs(Qt::Key_Return);
      if (chooser->isVisible()) Click(chooser->BitBtn3);  // a replacement refused keeps it open
    }
    return true;
  }});
  script.start();
  press();
  return seen;
}

}  // namespace

TEST_F(ArchiveFileChoicesTest, EachChoiceShowsItsCommandsButton) {
  const struct {
    const char* road;
    std::function<Seen()> press;
    const char* title;
    const char* button;
  } cases[] = {
      {"new archive's name",
       [] {
         TFormCreaArch form;
         form.show();
         return ChooserOf([&] { Click(form.Button1n); });
       },
       "Nome Nuovo Archivio", "OK"},
      {"archive whose fields the new one takes",
       [] {
         TFormCreaArch form;
         form.show();
         QRadioButton* other = form.RadioGroup1->findChildren<QRadioButton*>().value(3);
         QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(6, other->height() / 2));
         return ChooserOf([&] { Click(form.Button2n); });
       },
       "Archivio da duplicare", "Duplica"},
      {"renamed archive's new name",
       [] {
         TFormDuplicaArch form(DuplicationMode::Rename);
         form.show();
         return ChooserOf([&] { Click(form.Button2); });
       },
       " Nuovo nome da dare all'archivio ", "Seleziona"},
      {"archive to delete", [] { return ChooserOf([] { DeleteArchiveDialog(); }); }, "Archivio da Cancellare",
       "Cancella"},
      {"archive to open", [] { return ChooserOf([] { OpenArchiveDialog(); }); }, "Archivio da aprire", "Apri"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    const Seen seen = c.press();
    EXPECT_EQ(seen.title.toStdString(), c.title);
    EXPECT_EQ(seen.button.toStdString(), c.button);
  }
}

// The name typed in the window becomes the new archive's name, as the button says.
TEST_F(ArchiveFileChoicesTest, TheNameTypedBecomesTheNewArchivesName) {
  TFormCreaArch form;
  form.show();
  QApplication::setActiveWindow(&form);
  EXPECT_EQ(ChooserOf([&] { Click(form.Button1n); }, QStringLiteral("Rubrica")).button.toStdString(), "OK");
  EXPECT_EQ(form.Edit1->text().toStdString(), "Rubrica");
  EXPECT_TRUE(form.Button_Avanti->isVisible());
}

// An archive that is there, chosen as the destination: a renaming would replace it and asks
// first ("No" leaves the destination empty); the copy of elements adds to it and asks nothing.
TEST_F(ArchiveFileChoicesTest, OnlyADestinationToBeReplacedAsksFirst) {
  WriteSchema(QStringLiteral("AGENDA"), {QStringLiteral("Nome")}, {30}, 4);
  const struct {
    DuplicationMode mode;
    bool asks;
    const char* destination;
  } cases[] = {{DuplicationMode::Rename, true, ""}, {DuplicationMode::CopyElements, false, "AGENDA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    port.clear();
    if (c.asks) port.answerNext(2);  // "No"
    TFormDuplicaArch form(c.mode);
    form.show();
    QApplication::setActiveWindow(&form);
    ChooserOf([&] { Click(form.Button2); }, QStringLiteral("Agenda"));
    EXPECT_EQ(port.boxes().size(), c.asks ? 1 : 0);
    if (c.asks && !port.boxes().isEmpty())
      EXPECT_EQ(port.boxes().first().text.toStdString(), "Confermi riscrittura\"Agenda\"");
    EXPECT_EQ(form.Edit2->text().toStdString(), c.destination);
  }
}
