// The Qt port hands files and addresses to the desktop's opener and reports an opener that gives
// up (no program for the file), or that is not there at all, so the logic can tell the user.
#include "core/forms/desktop_opener.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/forms/qt_ui_port.h"
#include "core/text_file.h"
#include "support/data_folder_test.h"

namespace {

constexpr int kOpenerEndWait = 60000;  // a loaded machine; the fake opener ends at once

// The programs along PATH are only those of a folder of the test; the fake "xdg-open" there
// records the target it was given and ends with the code the test sets.
class DesktopOpenerTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    for (const char* name : {"PATH", "BROWSER", "DEFAULT_BROWSER", "BRISOVAL_OPENER_EXIT"})
      saved_.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    bin_ = pathOf(QStringLiteral("bin/"));
    ASSERT_TRUE(QDir().mkpath(bin_));
    qputenv("PATH", QFile::encodeName(bin_));
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
  }
  void TearDown() override {
    for (const Saved& s : saved_) s.set ? (void)qputenv(s.name, s.value) : (void)qunsetenv(s.name);
    FormsTest::TearDown();
  }
  QString fakeOpener() const {
    const QString opener = bin_ + QStringLiteral("xdg-open");
    const bool written = core::WriteFileBytes(opener,
                                              "#!/bin/sh\n"
                                              "printf '%s\\n' \"$1\" > \"$0.record\"\n"
                                              "exit \"${BRISOVAL_OPENER_EXIT:-0}\"\n") &&
                         QFile::setPermissions(opener, QFile::permissions(opener) | QFile::ExeOwner | QFile::ExeUser);
    EXPECT_TRUE(written);
    return opener;
  }
  QString handedTo(const QString& opener) const {
    QFile record(opener + QStringLiteral(".record"));
    return record.open(QIODevice::ReadOnly) ? QString::fromUtf8(record.readAll()).trimmed() : QString();
  }

  struct Saved {
    const char* name;
    QByteArray value;
    bool set;
  };
  QList<Saved> saved_;
  QString bin_;
  core::QtUiPort qt;
};

TEST_F(DesktopOpenerTest, AnOpenerThatFindsNoProgramIsReportedAndOneThatOpensIsNot) {
  const QString opener = fakeOpener();
  const QString pdf = writeFile(QStringLiteral("Manuale.pdf"), "%PDF-1.4");
  const struct Case {
    QString target;
    const char* exitCode;  // xdg-open: 3 when no program opens the target, 4 when it failed
    bool reported;
  } cases[] = {
      {pdf, "3", true},
      {pdf, "4", true},
      {pdf, "0", false},
      {QStringLiteral("https://ivaservizi.agenziaentrate.gov.it/portale/"), "3", true},
      {QStringLiteral("mailto:info@brisoval.example"), "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.toStdString() + " " + c.exitCode);
    QFile::remove(opener + QStringLiteral(".record"));
    qputenv("BRISOVAL_OPENER_EXIT", c.exitCode);
    bool reported = false;
    EXPECT_TRUE(qt.openExternallyWatched(c.target, [&reported] { reported = true; }));
    ASSERT_TRUE(core::WaitForDesktopOpeners(kOpenerEndWait));
    EXPECT_EQ(reported, c.reported);
    EXPECT_EQ(handedTo(opener), c.target);
  }
  // A file named by a path relative to the working folder reaches the opener whole, so that no
  // name is read as one of its options.
  QFile::remove(opener + QStringLiteral(".record"));
  qputenv("BRISOVAL_OPENER_EXIT", "0");
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dataFolder()));
  const QString dashed = writeFile(QStringLiteral("-h.pdf"), "%PDF-1.4");
  EXPECT_TRUE(qt.openExternally(QStringLiteral("-h.pdf")));
  QDir::setCurrent(before);
  ASSERT_TRUE(core::WaitForDesktopOpeners(kOpenerEndWait));
  EXPECT_EQ(handedTo(opener), dashed);
}

TEST_F(DesktopOpenerTest, WithNoOpenerAtAllTheOpenFailsAtOnce) {
  const QString pdf = writeFile(QStringLiteral("Manuale.pdf"), "%PDF-1.4");
  bool reported = false;
  EXPECT_FALSE(qt.openExternallyWatched(pdf, [&reported] { reported = true; }));
  EXPECT_FALSE(qt.openExternally(QStringLiteral("https://brisoval.example/")));
  EXPECT_TRUE(core::WaitForDesktopOpeners(kOpenerEndWait));
  EXPECT_FALSE(reported);
}

}  // namespace
