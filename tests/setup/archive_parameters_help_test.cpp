// The side help of the archive parameters window: an option under the mouse loads its help
// page, and "Help" switches the panel off for the run.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTextEdit>

#include "core/form_page_help_hook.h"
#include "core/working_folders.h"
#include "storage/archive_fixture.h"
#include "storage/forms/archive_parameters_form.h"
#include "storage/predefined_fields.h"

namespace archive_parameters_help_test {

using namespace storage;

// Opens the archive parameters window on a small clients archive and drives its side help without
// showing the window. The fixture writes the archive's schema and a single record, then loads it
// for the form to work on. The test writes a help page named after the first option's help number,
// sends that option's control a mouse Enter event and reads the page's text back from the panel.
// Clearing the check box must then hide the panel and also clear the flag shared by the whole run.
class ArchiveParametersHelpTest : public storage_testing::ArchiveTest {
 protected:
  PArchivio clients() {
    QStringList names;
    QList<int> lengths;
    for (int p : {1, 3, 4, 5}) {
      names << PredefinedNameOfLayout(1, p);
      lengths << 20;
    }
    WriteSchema(QStringLiteral("CLIENTI"), names, lengths, 4);
    // Each field is 20 characters wide, so the padding in this text matters: it fills the first
    // three of the four fields.
    WriteRecords(QStringLiteral("CLIENTI"), 4,
                 {{QStringLiteral("Ferramenta Rossi    Via Roma 12         Bologna             "), 1, false}});
    PArchivio a = ClientsArchive();
    EXPECT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
    return a;
  }
};

TEST_F(ArchiveParametersHelpTest, HoveredOptionLoadsItsHelpPage) {
  core::WorkingFolders().ProgramFolder = dataFolder();
  QDir(dataFolder()).mkpath(QStringLiteral("Help"));
  const ArchiveParameter& option = ArchiveParameters().front();
  // The help number is padded to two digits, so 7 would give FormSysArc07.rtf.
  writeFile(QStringLiteral("Help/FormSysArc%1.rtf").arg(option.help, 2, 10, QLatin1Char('0')),
            "{\\rtf1 Aiuto dell'opzione.\\par}");
  TFormSysArc form(clients());
  QWidget* control = form.control(QString::fromLatin1(option.name));
  ASSERT_NE(control, nullptr);
  QEvent enter(QEvent::Enter);
  // sendEvent delivers at once, so the panel can be checked on the next line without running an
  // event loop.
  QCoreApplication::sendEvent(control, &enter);
  EXPECT_EQ(form.RichEdit1->toPlainText(), QStringLiteral("Aiuto dell'opzione."));
  form.CheckBox27->setChecked(false);
  // isHidden is true for a child widget only when it was hidden itself; isVisible would be false
  // anyway in a window never shown.
  EXPECT_TRUE(form.RichEdit1->isHidden());
  EXPECT_FALSE(core::HelpPanel().ShowHelpPanels);
}

}  // namespace archive_parameters_help_test
