// The save that writes only what changed leaves every document file byte for byte as the whole
// save leaves it, whatever changed since the read and however the stored lines lie.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <functional>

#include "document_store_fixture.h"
#include "support/folder_bytes.h"

using namespace documents;

namespace document_store_changes_test {

// The names of the files that differ between two snapshots.
std::string Differences(const testing_support::FolderBytes& a, const testing_support::FolderBytes& b) {
  QStringList names;
  for (auto it = a.cbegin(); it != a.cend(); ++it)
    if (b.value(it.key()) != it.value() || !b.contains(it.key())) names << it.key();
  for (auto it = b.cbegin(); it != b.cend(); ++it)
    if (!a.contains(it.key())) names << it.key();
  names.sort();
  return names.join(QLatin1Char(' ')).toStdString();
}

}  // namespace document_store_changes_test

using namespace document_store_changes_test;

class DocumentStoreChangesTest : public DocumentStoreTest {};

TEST_F(DocumentStoreChangesTest, WritesTheFilesAsTheWholeSave) {
  struct Case {
    const char* what;
    std::function<void()> before;  // on the files, before document 1 is read
    std::function<void()> change;  // on the document read
    bool linesWritten = true;      // the short save writes the line file
  };
  const auto none = [] {};
  const Case cases[] = {
      {"nothing changed", none, [] {}, false},
      {"the header alone", none, [] { DocHeader().DestMercNom = QStringLiteral("Cantiere Modena"); }, false},
      {"a line's price", none, [] { Doc().CurrentDocLines->Pasucc->REC.PRZ = 99; }},
      {"the last line removed", none,
       [] {
         ARTC* last = Doc().CurrentDocLinesTail;
         last->Paprec->Pasucc = nullptr;
         Doc().CurrentDocLinesTail = last->Paprec;
         last->Paprec = nullptr;
         FreeLineList(last);
       }},
      {"a line added", none,
       [] {
         ARTC* node = NewDocumentLine();
         node->REC.CODART = QStringLiteral("NUOVO");
         AppendDocumentLine(node);
       }},
      {"every line removed", none, [] { FreeDocumentLines(); }, false},
      {"the mirror's lines differ",
       [this] {
         QFile mirror(BuildDocumentFileName(QStringLiteral("DTT"), true));
         ASSERT_TRUE(mirror.open(QIODevice::ReadWrite));
         FileRec_DettFatt2v record = lineRecord(1, true);
         record.REC_F.DSCR = QStringLiteral("Altra descrizione");
         ASSERT_TRUE(WriteDocumentLineRecord(mirror, 1, record));
       },
       [] {}},
      {"the lines not in one run",
       [] {
         // Document 1 grows after document 2: its new line lies after document 2's lines.
         ASSERT_TRUE(open(1));
         ARTC* node = NewDocumentLine();
         node->REC.CODART = QStringLiteral("AGGIUNTO");
         AppendDocumentLine(node);
         ASSERT_TRUE(SaveCurrentDocument(false));
       },
       [] {}},
      {"a document without lines",
       [] {
         ASSERT_TRUE(open(1));
         FreeDocumentLines();
         ASSERT_TRUE(SaveCurrentDocument(false));
       },
       [] {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) QFile::remove(dataFolder() + name);
    ASSERT_TRUE(saveNew(1, 3));
    ASSERT_TRUE(saveNew(2, 2));
    c.before();
    const QString folder = BuildDocumentFileName(QStringLiteral("KEY"), false).section(QLatin1Char('/'), 0, -2);
    const testing_support::FolderBytes base = testing_support::ReadFolderBytes(folder);
    testing_support::FolderBytes saved[2];
    for (const bool onlyChanges : {false, true}) {
      ASSERT_TRUE(testing_support::PutBackFolderBytes(folder, base));
      // The line file's time tells whether it was written.
      const QDateTime longAgo(QDate(2020, 1, 1), QTime(0, 0));
      QFile lines(BuildDocumentFileName(QStringLiteral("DTT"), false));
      ASSERT_TRUE(lines.open(QIODevice::ReadWrite) && lines.setFileTime(longAgo, QFileDevice::FileModificationTime));
      lines.close();
      ASSERT_TRUE(open(1));
      c.change();
      ASSERT_TRUE(onlyChanges ? SaveCurrentDocumentChanges() : SaveCurrentDocument(false));
      saved[onlyChanges] = testing_support::ReadFolderBytes(folder);
      if (onlyChanges) EXPECT_EQ(QFileInfo(lines).lastModified() != longAgo, c.linesWritten);
    }
    EXPECT_EQ(Differences(saved[0], saved[1]), "");
    EXPECT_EQ(saved[0].size(), base.size());
  }
}
