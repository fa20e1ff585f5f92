// A line pointer outside the lines file (negative, or past its end) is damage, never the end
// of the lines: the document is read from the mirror and repaired, or the user is told.
#include "core/clock.h"
#include "document_store_fixture.h"

using namespace documents;

namespace {

class DocumentLinePointersTest : public DocumentStoreTest {
 protected:
  // Document 1's first-line pointer (in its key) or its second line's next pointer.
  void damage(bool first, qint32 pointer, bool mirror) const {
    if (first) {
      QFile f(BuildDocumentFileName(QStringLiteral("KEY"), mirror));
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      FILEKEY_TESTFATT2f key;
      ASSERT_TRUE(ReadDocumentKeyRecord(f, 1, key));
      key.REC.NUMRECDETT3 = pointer;
      ASSERT_TRUE(WriteDocumentKeyRecord(f, 1, key));
      return;
    }
    FileRec_DettFatt2v second = lineRecord(1, mirror);
    second.NREC_SUCC = pointer;
    QFile f(BuildDocumentFileName(QStringLiteral("DTT"), mirror));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(WriteDocumentLineRecord(f, 1, second));
  }
};

}  // namespace

TEST_F(DocumentLinePointersTest, APointerOutsideTheFileIsRepairedFromTheMirrorOrReported) {
  struct Case {
    const char* name;
    bool first;
    qint32 pointer;
  };
  const Case cases[] = {{"first line negative", true, -7},
                        {"first line past the end", true, 500},
                        {"next line negative", false, -2},
                        {"next line past the end", false, 400}};
  for (const Case& c : cases) {
    for (bool mirrorToo : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (mirrorToo ? ", mirror too" : ", main only"));
      for (const QString& ext :
           {QStringLiteral("DTT"), QStringLiteral("DAT"), QStringLiteral("TST"), QStringLiteral("KEY")})
        for (bool mirror : {false, true}) QFile::remove(BuildDocumentFileName(ext, mirror));
      core::AdvanceClock(10000);  // the same error again is shown only after three seconds
      port.clear();
      ASSERT_TRUE(saveNew(1, 3));
      damage(c.first, c.pointer, false);
      if (mirrorToo) damage(c.first, c.pointer, true);

      FreeDocumentLines();
      const bool read = open(1);
      if (!mirrorToo) {
        EXPECT_TRUE(read);
        EXPECT_EQ(CountDocumentLines(), 3);
        EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join('|').toStdString();
        // The main files were repaired: they alone give the three lines again.
        Doc().CurrentDocNumber = 1;
        ReadDocumentKey({});
        QString error;
        ReadDocumentLines({.clearFirst = true}, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(CountDocumentLines(), 3);
      } else {
        EXPECT_FALSE(read);
        ASSERT_EQ(port.messageTexts().size(), 1);
        EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Nella lettura del dettaglio del documento N. 1")));
      }
    }
  }
}
