// The help of a new company's master fields: every field of the clients', suppliers', articles'
// and contacts' archives has its help text and its shipped help page, each page of the sources
// serves a field, and the entry form shows both for the field under the cursor.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include "core/rich_text.h"
#include "masters/forms/master_entry_form.h"
#include "masters/master_entry.h"
#include "masters/master_entry_panel.h"
#include "masters/master_records.h"
#include "storage/archive_names.h"
#include "support/fresh_installation_test.h"
#include "support/side_help_census.h"

namespace master_field_help_test {

using testing_support::FreshInstallationTest;
using testing_support::ModalScript;
using testing_support::On;

// The information names the sources give a page: "## C_Cap, F_Cap: CAP" gives C_Cap and F_Cap.
QSet<QString> SourceNames() {
  QSet<QString> names;
  const QDir folder(testing_support::SideHelpSourceFolder() + QStringLiteral("campi"));
  static const QRegularExpression entry(QStringLiteral("^## (.+?):\\s"));
  for (const QString& file : folder.entryList({QStringLiteral("*.md")}, QDir::Files)) {
    QFile source(folder.filePath(file));
    EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << file.toStdString();
    for (const QString& line : QString::fromUtf8(source.readAll()).split(QLatin1Char('\n')))
      if (const QRegularExpressionMatch m = entry.match(line); m.hasMatch())
        for (const QString& name : m.captured(1).split(QLatin1Char(','))) names << name.trimmed();
  }
  return names;
}

QString PageText(const QString& path) {
  QTextDocument page;
  core::LoadRichTextFile(path, page);
  return page.toPlainText();
}

class MasterFieldHelpTest : public FreshInstallationTest {
 protected:
  static QList<storage::PArchivio> archives() {
    return {storage::ClientsArchive(), storage::SuppliersArchive(), storage::ArticlesArchive(),
            storage::ContactsArchive()};
  }
};

TEST_F(MasterFieldHelpTest, EveryFieldOfTheNewArchivesHasItsTextAndItsShippedPage) {
  const QSet<QString> sources = SourceNames();
  QSet<QString> used;
  QStringList missing;
  int fields = 0;
  for (storage::PArchivio a : archives()) {
    for (int n = 1; n <= a->Arita; ++n) {
      const storage::INF_CAMPI& f = a->DatiCampi[n];
      const QString field = a->NOME_ARCH7 + QLatin1Char('.') + f.NomeCampo.trimmed();
      ++fields;
      if (f.LHELP.trimmed().isEmpty()) missing << field + QStringLiteral(": no help text");
      const QString name = f.NFINF.trimmed();
      used << name;
      if (!sources.contains(name)) missing << field + QStringLiteral(": no page \"") + name + QStringLiteral("\"");
      const QString path = masters::FieldHelpFilePath(a, n);
      if (!QFileInfo(path).isFile() || PageText(path).isEmpty())
        missing << field + QStringLiteral(": ") + path + QStringLiteral(" not shipped");
    }
  }
  for (const QString& name : sources)
    if (!used.contains(name)) missing << name + QStringLiteral(": a page no field of a new company uses");
  EXPECT_GT(fields, 200);
  EXPECT_EQ(missing.join(QLatin1Char('\n')).toStdString(), "");
}

// A new client typed from its window: the cursor on "Partita IVA" shows the field's help text
// above the panel and, with "help" chosen, its page in the panel.
TEST_F(MasterFieldHelpTest, TheEntryFormShowsTheFieldsHelp) {
  storage::PArchivio clients = storage::ClientsArchive();
  masters::MasterEntryForm();
  QString label, panel;
  int vatField = 0;
  ModalScript script({On<masters::TFormInser>([&](masters::TFormInser& f) {
    f.show();
    QTableWidget& grid = *f.StringGrid1;
    for (int row = 0; row < grid.rowCount(); ++row)
      // The VAT number is a duplicate key of a new company's clients: its name follows "* ".
      if (grid.item(row, 1) && grid.item(row, 1)->text().trimmed() == QStringLiteral("* Partita IVA")) {
        vatField = grid.item(row, 2)->data(Qt::UserRole).toInt();
        grid.scrollToItem(grid.item(row, 2));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(row, 2)).center());
      }
    QRadioButton* help = nullptr;
    for (QRadioButton* b : f.findChildren<QRadioButton*>())
      if (b->text() == QStringLiteral("help")) help = b;
    if (help != nullptr) QTest::mouseClick(help, Qt::LeftButton);
    label = f.Label_Help->text();
    panel = f.RichEdit_Help->toPlainText();
    f.BitBtn_Chiudi->click();
  })});
  script.start();
  masters::InsertMasterRecord(clients, {});
  masters::InstallMasterEntryDialog(nullptr);
  ASSERT_EQ(script.done(), 1u) << "the client's window did not open";
  ASSERT_GT(vatField, 0);
  const QString text = clients->DatiCampi[vatField].LHELP.trimmed();
  ASSERT_FALSE(text.isEmpty());
  EXPECT_EQ(label, text + QStringLiteral(" [") + QString::number(vatField) + QLatin1Char(']'));
  const QString page = PageText(masters::FieldHelpFilePath(clients, vatField));
  ASSERT_FALSE(page.isEmpty());
  EXPECT_EQ(panel, page);
}

}  // namespace master_field_help_test
