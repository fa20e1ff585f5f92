// The system data dialog's side help: every page and control the user reaches carries a number
// whose page is shipped, and the panel shows it when the page opens from the tree or the mouse
// rests on a control.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "core/form_page_help_hook.h"
#include "core/shipped_files.h"
#include "core/working_folders.h"
#include "setup/forms/company_setup_form.h"
#include "setup/forms/system_data_form.h"
#include "setup/system_data_pages.h"
#include "setup/system_data_session.h"
#include "support/data_folder_test.h"
#include "support/modal_script.h"
#include "support/side_help_census.h"
#include "utilities/forms/text_viewer_forms.h"

namespace system_data_side_help_test {

using namespace setup;
using testing_support::HelpCarrier;
using testing_support::ShippedSideHelpText;

const QString kPrefix = QStringLiteral("FormDatSys");

class SystemDataSideHelpTest : public testing_support::FormsTest {
 protected:
  static SystemDataContext context() {
    SystemDataContext c;
    c.dataFolder = core::WorkingFolders().DataFolder;
    c.stationCount = 1;
    return c;
  }
  // The numbers the dialog's controls carry, with the page each lies on (0 for the frame).
  static QList<HelpCarrier> carriers(TFormDatSys& form) {
    QList<HelpCarrier> out;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
      const QVariant number = w->property("systemDataHelp");
      if (!number.isValid()) continue;
      // Pages 94 (the loyalty card, switched off), 100 and 101 (the measures) have no tree node
      // and no search entry: no user reaches their controls.
      if (const int page = pageOf(w); page == 94 || page == 100 || page == 101) continue;
      out.append({number.toInt(), w->objectName()});
    }
    return out;
  }
  static int pageOf(const QWidget* w) {
    for (; w != nullptr; w = w->parentWidget())
      if (w->objectName().startsWith(QLatin1String("TabSheet_"))) return w->objectName().mid(9).toInt();
    return 0;
  }
};

TEST_F(SystemDataSideHelpTest, EveryPageAndControlAUserReachesHasItsShippedPage) {
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  QList<HelpCarrier> all = carriers(form);
  // A page's own number is what the panel shows when the page opens.
  for (const int page : SearchIndexPageOrder()) all.append({page, QStringLiteral("TabSheet_%1").arg(page)});
  // "all'Invio tramite pec" carries another number while "portale" is chosen.
  form.Controls().setChecked(QStringLiteral("RadioButton_port"), true);
  form.ClickButton(QStringLiteral("RadioButton_port"));
  for (const HelpCarrier& c : carriers(form))
    if (c.name == QLatin1String("CheckBox_FtPaPec")) all.append(c);
  // The company data window shows a page of the same source for each of its pages, but for the
  // electronic-invoice page, which has a source of its own.
  TFormSysAzi company({.firstStart = true}, true);
  QList<HelpCarrier> sender;
  for (const HelpCarrier& c : testing_support::HelpCarriers(company, "help"))
    (c.number == 611 ? sender : all).append(c);
  EXPECT_EQ(sender.size(), 1);
  EXPECT_GT(all.size(), 400);
  EXPECT_EQ(testing_support::SideHelpCensus(kPrefix, all), "");
  EXPECT_EQ(testing_support::SideHelpCensus(QStringLiteral("FormDocXml_M"), sender), "");
}

}  // namespace system_data_side_help_test

namespace system_data_side_help_test {

// The dialog as the user opens it from the menu: a click on a page of the tree shows the page
// and its help; the mouse over a control shows the control's help, a locked one included.
TEST_F(SystemDataSideHelpTest, TheTreeAndTheMouseShowThePages) {
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTreeWidgetItem* eInvoices = nullptr;
  for (QTreeWidgetItemIterator it(form.TreeView1); *it; ++it)
    if ((*it)->text(0) == QStringLiteral("Fatture Elettroniche")) eInvoices = *it;
  ASSERT_NE(eInvoices, nullptr);
  form.TreeView1->scrollToItem(eInvoices);
  QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {}, form.TreeView1->visualItemRect(eInvoices).center());
  EXPECT_EQ(form.CurrentPage(), 93);
  ASSERT_FALSE(ShippedSideHelpText(kPrefix, 93).isEmpty());
  EXPECT_EQ(form.RichEdit1->toPlainText(), ShippedSideHelpText(kPrefix, 93));

  struct Case {
    const char* control;
    int page;
  };
  // "all'Invio tramite pec" is locked until "Modifica" is ticked: its help shows all the same.
  for (const Case& c : {Case{"CheckBox36", 9309}, Case{"CheckBox_FtPaPec", 127}, Case{"RadioButton_port", 9314}}) {
    SCOPED_TRACE(c.control);
    QWidget* control = form.Controls().widget(QString::fromLatin1(c.control));
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible());
    QTest::mouseMove(control);
    EXPECT_EQ(core::HelpPanel().LoadedHelpPage, c.page);
    EXPECT_FALSE(ShippedSideHelpText(kPrefix, c.page).isEmpty());
    EXPECT_EQ(form.RichEdit1->toPlainText(), ShippedSideHelpText(kPrefix, c.page));
  }
  EXPECT_FALSE(form.Controls().widget(QStringLiteral("CheckBox_FtPaPec"))->isEnabled());
  QTest::mouseMove(form.CheckBox_AttPar);
  EXPECT_TRUE(form.RichEdit1->toPlainText().startsWith(QStringLiteral("Modifica\n")));
  form.reject();
}

}  // namespace system_data_side_help_test

namespace system_data_side_help_test {

// Once "Modifica" is ticked, the mouse over a control inside a group shows the control's page,
// not its group's (the group carries a number too, and a move the control does not take goes on
// to the group); over the group's frame, the group's page. Every shown, enabled control of every
// page the tree reaches.
TEST_F(SystemDataSideHelpTest, AControlInsideAGroupShowsItsOwnPage) {
  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::mouseClick(form.CheckBox_AttPar, Qt::LeftButton, {}, QPoint(8, form.CheckBox_AttPar->height() / 2));
  ASSERT_TRUE(form.CheckBox_AttPar->isChecked());
  int hovered = 0;
  int apartFromTheirGroup = 0;
  QSet<QString> groupsSeen;
  for (const int page : SearchIndexPageOrder()) {
    ASSERT_TRUE(form.ShowSystemDataPage(page));
    for (const FormControl& f : SystemDataControls()) {
      if (f.page != page || f.group.isEmpty() || f.kind == ControlKind::Label) continue;
      QWidget* control = form.Controls().widget(f.name);
      if (control == nullptr || !control->isVisible() || !control->isEnabled()) continue;
      SCOPED_TRACE(f.name.toStdString());
      const int own = control->property("systemDataHelp").toInt();
      ASSERT_EQ(own, CurrentSystemDataHelpNumber(form.Controls(), f.name));
      const int group = form.Controls().widget(f.group)->property("systemDataHelp").toInt();
      for (auto* area = qobject_cast<QScrollArea*>(form.findChild<QStackedWidget*>()->currentWidget()); area;
           area = nullptr)
        area->ensureWidgetVisible(control);
      QTest::mouseMove(control, QPoint(4, control->height() / 2));
      EXPECT_EQ(core::HelpPanel().LoadedHelpPage, own) << "the group " << f.group.toStdString() << " shows " << group;
      EXPECT_EQ(form.RichEdit1->toPlainText(), ShippedSideHelpText(kPrefix, own));
      ++hovered;
      if (own != group) ++apartFromTheirGroup;
      // The group's frame, left of its first control, shows the group's own page.
      if (!groupsSeen.contains(f.group)) {
        groupsSeen.insert(f.group);
        QWidget* box = form.Controls().widget(f.group);
        QTest::mouseMove(box, QPoint(2, box->height() / 2));
        EXPECT_EQ(core::HelpPanel().LoadedHelpPage, group) << f.group.toStdString();
      }
    }
  }
  // "Automatismi -> Gestire" alone has thirteen boxes in one group, each with a page of its own.
  EXPECT_GT(hovered, 30);
  EXPECT_GT(apartFromTheirGroup, 30);
  form.reject();
}

}  // namespace system_data_side_help_test

namespace system_data_side_help_test {

// A double click on the panel enlarges its page; the user's note saved there is kept as the
// user's own page in "Help/" of the data folder, the panel shows it at once, and the
// installation's page stays as it was.
TEST_F(SystemDataSideHelpTest, APageSavedFromTheEnlargedHelpIsTheUsersOwn) {
  // The program installed in a folder of its own, the page the test edits in its "Help/".
  QTemporaryDir installation;
  const QString name = kPrefix + QStringLiteral("324.rtf");
  const QString installed = installation.filePath(QStringLiteral("Help/") + name);
  ASSERT_TRUE(QDir().mkpath(installation.filePath(QStringLiteral("Help"))));
  ASSERT_TRUE(QFile::copy(core::FindShippedFile(QStringLiteral("Help/") + name), installed));
  QFile page(installed);
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QByteArray installedBytes = page.readAll();
  page.close();
  core::WorkingFolders().ProgramFolder = installation.path() + QLatin1Char('/');
  utilities::TextViewerWindows* previous = utilities::InstalledTextViewerWindows();
  utilities::InstallTextViewerForms();

  SystemDataSession session(false, true, context());
  TFormDatSys form(session);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::mouseMove(form.CheckBox_AttPar);
  ASSERT_EQ(core::HelpPanel().LoadedHelpPage, 324);
  ASSERT_TRUE(form.RichEdit1->toPlainText().startsWith(QStringLiteral("Modifica\n")));
  const QString note = QStringLiteral("Nota: solo il titolare. ");
  testing_support::ModalScript viewer({[&](QWidget* window) {
    auto* shown = dynamic_cast<utilities::TFormVisMan*>(window);
    if (shown == nullptr) return false;
    QTest::keyClicks(shown->RichEdit1, note);
    QTest::mouseClick(shown->BitBtn_Salva, Qt::LeftButton);
    return true;
  }});
  viewer.start();
  QTest::mouseDClick(form.RichEdit1->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(viewer.done(), 1u);
  EXPECT_TRUE(form.RichEdit1->toPlainText().startsWith(note + QStringLiteral("Modifica")))
      << form.RichEdit1->toPlainText().left(120).toStdString();
  EXPECT_TRUE(QFileInfo(dataFolder() + QStringLiteral("Help/") + name).isFile());
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  EXPECT_EQ(page.readAll(), installedBytes) << "the installation's page was written";
  form.reject();
  utilities::InstallTextViewerWindows(previous);
}

}  // namespace system_data_side_help_test
