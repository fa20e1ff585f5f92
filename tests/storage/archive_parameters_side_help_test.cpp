// The archive parameters' side help: every page and option carries a number whose page is
// shipped; a page shown from the tree, an option under the mouse and a field list's hint show
// their page in the panel, and each hint is its page's first line.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "core/form_page_help_hook.h"
#include "storage/archive_fixture.h"
#include "storage/archive_parameters.h"
#include "storage/forms/archive_parameters_form.h"
#include "storage/predefined_fields.h"
#include "storage/record_layout.h"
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

}  // namespace archive_parameters_side_help_test
