// The archive parameters' side help: every page and option carries a number whose page is
// shipped; a page shown from the tree, an option under the mouse and a field list's hint show
// their page in the panel, and each hint is its page's first line.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "core/custom_parameters_state.h"
#include "core/form_page_help_hook.h"
#include "core/help_files.h"
#include "core/placeholder.h"
#include "core/shipped_files.h"
#include "core/text_file.h"
#include "core/window_positions.h"
#include "storage/archive_fixture.h"
#include "storage/archive_parameters.h"
#include "storage/forms/archive_parameters_form.h"
#include "storage/predefined_fields.h"
#include "storage/record_layout.h"
#include "support/modal_script.h"
#include "support/side_help_census.h"

namespace archive_parameters_side_help_test {

using namespace storage;
using testing_support::HelpCarrier;
using testing_support::ShippedSideHelpText;

const QString kPrefix = QStringLiteral("FormSysArc");

class ArchiveParametersSideHelpTest : public storage_testing::ArchiveTest {
 protected:
  // A clients archive of a new company's first fields.
  PArchivio clients() {
    QStringList names;
    QList<int> lengths;
    for (int p = 1; p <= 10; ++p) {
      names << PredefinedNameOfLayout(1, p);
      lengths << 20;
    }
    const int recordClass = GetRecordClassForLength(20 * 10);
    WriteSchema(QStringLiteral("CLIENTI"), names, lengths, recordClass);
    WriteRecords(QStringLiteral("CLIENTI"), recordClass,
                 {{QStringLiteral("Ferramenta Rossi").leftJustified(20 * 10, QLatin1Char(' ')), 1, false}});
    PArchivio a = ClientsArchive();
    EXPECT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
    return a;
  }
  static QTreeWidgetItem* node(TFormSysArc& form, const QString& text) {
    for (QTreeWidgetItemIterator it(form.TreeView1); *it; ++it)
      if ((*it)->text(0) == text) return *it;
    return nullptr;
  }
};

TEST_F(ArchiveParametersSideHelpTest, EveryPageAndOptionHasItsShippedPage) {
  TFormSysArc form(clients());
  QList<HelpCarrier> all = testing_support::HelpCarriers(form, "sideHelpNumber");
  for (const ParameterPage& p : ArchiveParameterPages())
    all.append({p.number, QStringLiteral("TabSheet_%1").arg(p.number)});
  // Every option of the table; around them the labels' group, its file and "Modifica", "Modifica
  // Moduli", "Modelli Lettere", "Clienti/Fornitori", the file name, the five page names with their
  // boxes and "Default"; and the pages.
  EXPECT_EQ(all.size(), int(ArchiveParameters().size()) + 18 + int(ArchiveParameterPages().size()));
  EXPECT_EQ(testing_support::SideHelpCensus(kPrefix, all), "");
  for (const ParameterPage& p : ArchiveParameterPages())
    EXPECT_NE(form.findChild<QWidget*>(QStringLiteral("TabSheet_%1").arg(p.number)), nullptr) << p.number;
}

// The window as the user opens it: a page chosen in the tree shows its help, the mouse over an
// option shows the option's; the hint of a check box is its page's first line, that of a field
// list names its page too, and resting on the list shows that page.
TEST_F(ArchiveParametersSideHelpTest, TheTreeTheMouseAndTheHintsShowThePages) {
  TFormSysArc form(clients());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_FALSE(ShippedSideHelpText(kPrefix, 20).isEmpty());
  EXPECT_EQ(form.RichEdit1->toPlainText(), ShippedSideHelpText(kPrefix, 20)) << "the page it opens on";

  QTreeWidgetItem* checks = node(form, QStringLiteral("Controllo"));
  ASSERT_NE(checks, nullptr);
  QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {}, form.TreeView1->visualItemRect(checks).center());
  EXPECT_EQ(form.currentPage(), 11);
  ASSERT_FALSE(ShippedSideHelpText(kPrefix, 11).isEmpty());
  EXPECT_EQ(form.RichEdit1->toPlainText(), ShippedSideHelpText(kPrefix, 11));

  auto* vat = qobject_cast<QCheckBox*>(form.control(QStringLiteral("CheckBox4")));
  ASSERT_NE(vat, nullptr);
  ASSERT_TRUE(vat->isVisible());
  QTest::mouseMove(vat);
  EXPECT_EQ(core::HelpPanel().LoadedHelpPage, 110);
  EXPECT_EQ(form.RichEdit1->toPlainText(), ShippedSideHelpText(kPrefix, 110));
  EXPECT_EQ(vat->toolTip(), ShippedSideHelpText(kPrefix, 110).section(QLatin1Char('\n'), 0, 0));

  // The duplicate field list: its hint ends with its number, and the hint shown loads its page.
  auto* field = qobject_cast<QComboBox*>(form.control(QStringLiteral("ComboBox1")));
  ASSERT_NE(field, nullptr);
  const QString first = ShippedSideHelpText(kPrefix, 101).section(QLatin1Char('\n'), 0, 0);
  EXPECT_EQ(field->toolTip(), first + QStringLiteral(" §101"));
  QTest::mouseMove(vat);
  QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(field, &hint);
  EXPECT_EQ(core::HelpPanel().LoadedHelpPage, 101);
  EXPECT_EQ(form.RichEdit1->toPlainText(), ShippedSideHelpText(kPrefix, 101));

  // The radio groups' hints name their page as well; a plain group's does not.
  auto* sorting = qobject_cast<QGroupBox*>(form.control(QStringLiteral("RadioGroup1")));
  ASSERT_NE(sorting, nullptr);
  EXPECT_TRUE(sorting->toolTip().endsWith(QStringLiteral(" §201"))) << sorting->toolTip().toStdString();
  auto* labels = form.findChild<QGroupBox*>(QStringLiteral("GroupBox_Etichette"));
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(labels->toolTip(), ShippedSideHelpText(kPrefix, 302).section(QLatin1Char('\n'), 0, 0));
  form.reject();
}

// Closing the window keeps its size, the width of its left panel (shared by the parameter
// dialogs) and the settings search file of "Cerca Parametro", rewritten with every option and its
// page; the next opening comes back at that size. "+" and a click on
// "Help" open the side help's page enlarged.
TEST_F(ArchiveParametersSideHelpTest, ClosingKeepsThePlaceThePanelAndTheSearchFile) {
  const QString searchFile = core::GetSettingsSearchFile(4);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(searchFile).path()));
  ASSERT_TRUE(core::WriteTextLines(searchFile, {}));
  PArchivio a = clients();
  {
    TFormSysArc form(a);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.resize(1100, 600);
    QCoreApplication::processEvents();
    form.Splitter1->setSizes({300, form.Splitter1->width() - form.Splitter1->handleWidth() - 300});
    form.reject();
  }
  core::WindowPositionRecord kept;
  ASSERT_TRUE(core::ReadPositionFile(QStringLiteral("TFormSysArc"), kept)) << "no position file";
  EXPECT_EQ(QSize(kept.width, kept.height), QSize(1100, 600));
  EXPECT_EQ(core::Customisation().SettingsPanelWidth, 300);
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(searchFile, lines));
  EXPECT_TRUE(lines.contains(QStringLiteral("Controllare la Partita IVA   |   Automatismi -> Controllo   |   3")))
      << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines.size(), int(ArchiveParameters().size()));
  // The program ships this file, so that "Cerca Parametro" finds these options from the first
  // start: it is what the window writes (when not, the file written is left in build/shipped/).
  QFile written(searchFile),
      shipped(core::ShippedFiles().SourceDataFolder + QStringLiteral("Help_p/") + QFileInfo(searchFile).fileName());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray made = written.readAll();
  if (!shipped.open(QIODevice::ReadOnly) || shipped.readAll() != made) {
    const QString out = QStringLiteral(BRISOVAL_SHOTS_DIR "/../shipped/");
    QDir().mkpath(out);
    QFile copy(out + QFileInfo(searchFile).fileName());
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(made) == made.size());
    ADD_FAILURE() << "the shipped " << shipped.fileName().toStdString() << " is not what the window writes: copy "
                  << QFileInfo(copy).absoluteFilePath().toStdString() << " over it";
  }

  TFormSysArc form(a);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.size(), QSize(1100, 600));
  EXPECT_EQ(form.Splitter1->sizes().value(0), 300) << "the shared width of the left panel";

  QStringList opened;
  testing_support::ModalScript viewer({[&](QWidget* w) {
                                         if (w == &form) return false;
                                         opened << w->windowTitle();
                                         w->close();
                                         return true;
                                       },
                                       [&](QWidget* w) {
                                         if (w == &form) return false;
                                         opened << w->windowTitle();
                                         w->close();
                                         return true;
                                       }});
  viewer.start();
  ASSERT_FALSE(core::HelpPanel().LastHelpFile.isEmpty()) << "the page shown at opening";
  // The viewer opens, or its placeholder where the binary has none installed.
  const auto reached = [] {
    return core::Placeholders().ReachedPlaceholders.count(QStringLiteral("ShowRichTextFile"));
  };
  const qsizetype before = reached();
  QTest::mouseClick(form.Button_Ingr, Qt::LeftButton);
  QTest::mouseClick(form.Label50, Qt::LeftButton);
  EXPECT_EQ(qsizetype(viewer.done()) + reached() - before, 2) << opened.join(u'|').toStdString();
  form.reject();
}

}  // namespace archive_parameters_side_help_test
