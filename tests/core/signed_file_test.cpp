// The content of signed files: every encoding gives exactly what
// "openssl cms -verify -noverify -binary" gives (tests/data/core/signed/make_fixtures.sh made the
// fixtures and those outputs).
#include "core/signed_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/text_file.h"
#include "support/data_folder_test.h"

namespace {

using namespace core;
using testing_support::DataFolderTest;
using testing_support::TestDataPath;

// The folder helpers writeFile, pathOf and readFile come from DataFolderTest and work on the
// test's own data folder, while the fixtures are read from the tests' data.
class SignedFileTest : public DataFolderTest {
 protected:
  static QByteArray fixture(const QString& name) {
    QByteArray bytes;
    // EXPECT and not ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value. A failed read is recorded and the test goes on with whatever bytes came
    // back, so a caller must check for emptiness where it matters.
    EXPECT_TRUE(ReadFileBytes(TestDataPath(QStringLiteral("core/signed/") + name), bytes)) << name.toStdString();
    return bytes;
  }
};

TEST_F(SignedFileTest, ContentEqualsWhatOpensslVerifyGives) {
  struct Case {
    const char* file;
    const char* verified;
    SignedEncoding encoding;
  };
  // The encodings are coarser than the files: chunked BER must be reported as Der and PEM as
  // Base64. The b64 row shares the expected output of the DER row.
  const Case cases[] = {
      {"fattura_der.xml.p7m", "fattura_der.verified", SignedEncoding::Der},
      {"fattura_ber.xml.p7m", "fattura_ber.verified", SignedEncoding::Der},  // streamed chunks
      {"fattura_b64.xml.p7m", "fattura_der.verified", SignedEncoding::Base64},
      {"fattura_pem.xml.p7m", "fattura_pem.verified", SignedEncoding::Base64},
      {"fattura_smime.eml", "fattura_smime.verified", SignedEncoding::Smime},
      {"fattura_lf_smime.eml", "fattura_lf_smime.verified", SignedEncoding::Smime},  // LF kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QByteArray expected = fixture(QString::fromLatin1(c.verified));
    // An empty expectation would let an extraction that writes nothing pass.
    ASSERT_FALSE(expected.isEmpty());
    const SignedContent read = ReadSignedContent(fixture(QString::fromLatin1(c.file)));
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.encoding, c.encoding);
    // Both names are reused in each round, so from the second round on the extraction must replace
    // an out.xml that is already there.
    const QString source = writeFile(QStringLiteral("in.p7m"), fixture(QString::fromLatin1(c.file)));
    const QString dest = pathOf(QStringLiteral("out.xml"));
    ASSERT_TRUE(ExtractSignedContent(source, dest));
    EXPECT_EQ(readFile(QStringLiteral("out.xml")), expected);
  }
}

TEST_F(SignedFileTest, DamagedContainerFallsBackOnlyToWellFormedXml) {
  const QByteArray xml = fixture(QStringLiteral("fattura.xml"));
  struct Case {
    const char* name;
    QByteArray bytes;
    bool found;
  };
  const QByteArray der = fixture(QStringLiteral("fattura_der.xml.p7m"));
  const QByteArray ber = fixture(QStringLiteral("fattura_ber.xml.p7m"));
  const auto afterInvoice = [](const QByteArray& b) {
    // The last match is the closing tag. The marker is 19 characters long, so 40 keeps it and up
    // to 21 bytes after it: the fallback has to find the end of the XML itself.
    return b.left(b.lastIndexOf("FatturaElettronica>") + 40);  // the signature cut away
  };
  const Case cases[] = {
      {"DER without its signature", afterInvoice(der), true},
      {"chunked BER without its signature", afterInvoice(ber), true},
      {"cut inside the invoice", der.left(der.size() / 2), false},
      {"no invoice at all", QByteArray("not a signed file"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also in the rows that find the invoice the container read must fail, which shows that the
    // content came from the fallback.
    EXPECT_FALSE(ReadSignedContent(c.bytes).ok);
    const QString source = writeFile(QStringLiteral("in.p7m"), c.bytes);
    // The destination exists beforehand, so the check below also proves that a failed extraction
    // removes the old file and does not leave "old" to be taken for an invoice.
    const QString dest = writeFile(QStringLiteral("out.xml"), "old");
    EXPECT_EQ(ExtractSignedContent(source, dest), c.found);
    EXPECT_EQ(QFile::exists(dest), c.found);
    if (c.found) {
      EXPECT_EQ(readFile(QStringLiteral("out.xml")), xml.trimmed());
    }
  }
}

TEST_F(SignedFileTest, PublishedSignedInvoice) {
  // The macro must be a string literal, since it is joined to the path at compile time. This
  // folder lies outside the one fixture() reads from.
  const QString folder = QStringLiteral(BRISOVAL_TEST_DATA "/conformance/fatturapa-p7m/");
  const QString signedPath = folder + QStringLiteral("IT01234567890_FPR03.xml.p7m");
  QByteArray expected;
  ASSERT_TRUE(ReadFileBytes(folder + QStringLiteral("IT01234567890_FPR03.xml"), expected));
  const QString dest = pathOf(QStringLiteral("out.xml"));
  ASSERT_TRUE(ExtractSignedContent(signedPath, dest));
  EXPECT_EQ(readFile(QStringLiteral("out.xml")), expected);
}

}  // namespace
