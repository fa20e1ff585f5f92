// Files written in place (record files, journals, logs) and whole-file saves are written only
// where the program names them: a link at their name or at a folder on their way that leads
// outside the program's folders or into another company's folder, and a second name of the file
// on the disk (a hard link), refuse the write, name the file and where it leads, and leave what
// lies there as it was; a link that stays in the company's own folder is followed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "core/program_log.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "storage/record_file.h"
#include "support/data_folder_test.h"
#include "support/layout_archive.h"

using namespace storage;

namespace written_in_place_test {

class WrittenInPlaceTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    suppliers.TipoArc7 = AFornitori7;
    suppliers.NOME_ARCH7 = QStringLiteral("FORNITOR");
    suppliers.TP_ARC = 0;
    ASSERT_TRUE(elsewhere.isValid());
    ASSERT_NO_FATAL_FAILURE(WriteSuppliers());
  }
  static void WriteSuppliers() {
    testing_support::WriteArchiveRecords(
        QStringLiteral("FORNITOR"), 0,
        {{QStringLiteral("Rossi Legnami"), 1, false}, {QStringLiteral("Verdi Ferramenta"), 2, false}}, AFornitori7);
  }
  QString company() const { return core::WorkingFolders().ServerFolder.path(); }
  QString suppliersFile() const { return ArchiveRecordFilePath(QStringLiteral("FORNITOR")); }
  QString outside(const QString& name) const { return elsewhere.path() + u'/' + name; }
  static QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // One supplier changed, as the master entry saves it: false when nothing was written.
  bool changeSupplier() {
    ArchiveFileOpen open(&suppliers, ArchiveAccess::Write, OpenFailure::LogOnly);
    if (!open) return false;
    const bool updated = UpdateArchiveRecord(&suppliers, 1, QStringLiteral("Verdi Ferramenta S.p.A."), 2, false);
    return open.close() && updated;
  }
  // The file at `path` moved to `to`, a symbolic link to it left in its place.
  static void MoveAndLink(const QString& path, const QString& to) {
    QDir().mkpath(QFileInfo(to).absolutePath());
    ASSERT_TRUE(QFile::rename(path, to));
    ASSERT_TRUE(QFile::link(to, path));
  }

  RecArchivio suppliers;
  QTemporaryDir elsewhere;  // a folder of another account: nothing of the program lies there
};

TEST_F(WrittenInPlaceTest, AFileReachedThroughALinkOrAnotherNameIsWrittenOnlyInItsOwnCompanysFolders) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::function<bool()> write;  // false when the write reports failure
    QString named;                // the file as the program names it
    QString there;                // where the link or the other name leads
    QString reason;               // how the refusal ends; empty when the write goes through
  };
  const QString otherCompany = core::WorkingFolders().DataFolder + QStringLiteral("Archivi_01/");
  const QString errorLog = core::GetErrorLogFile();
  const QString invoice = company() + QStringLiteral("Xml/Fattura.xml");
  const QString outsideReason = QStringLiteral(", fuori dalle cartelle del programma: non è stato scritto");
  // A folder on the way that is a link: named, with the setting that takes its real path.
  const auto folderReason = [&](const QString& folder, const char* field) {
    return QStringLiteral(" è un collegamento a ") + outside(folder) +
           QStringLiteral(", fuori dalle cartelle del programma. Per tenere la cartella in ") + outside(folder) +
           QStringLiteral(", indicare questo percorso in \"Dati di Sistema\" > \"Archivi\" > \"Cartelle\" > \"") +
           QString::fromUtf8(field) + QStringLiteral("\".");
  };
  const Case cases[] = {
      {"a record file linked to outside",
       [&] { MoveAndLink(suppliersFile(), outside(QStringLiteral("FORNITOR.A1R"))); }, [&] { return changeSupplier(); },
       suppliersFile(), outside(QStringLiteral("FORNITOR.A1R")), outsideReason},
      {"a record file with a second name outside",
       [&] {
         ASSERT_EQ(::link(QFile::encodeName(suppliersFile()).constData(),
                          QFile::encodeName(outside(QStringLiteral("FORNITOR.A1R"))).constData()),
                   0);
       },
       [&] { return changeSupplier(); }, suppliersFile(), outside(QStringLiteral("FORNITOR.A1R")),
       QStringLiteral(" ha 2 nomi sul disco (collegamenti fisici), e gli altri possono stare fuori dalle cartelle del "
                      "programma: non è stato scritto. Se la cartella dei dati è stata copiata con i collegamenti "
                      "fisici, copiarla di nuovo senza collegamenti, oppure eliminare l'altra copia.")},
      {"the error log linked to outside",
       [&] {
         ASSERT_TRUE(core::WriteFileBytes(outside(QStringLiteral("registro.txt")), "altrui\r\n"));
         ASSERT_TRUE(QFile::link(outside(QStringLiteral("registro.txt")), errorLog));
       },
       [&] {
         core::LogErrorLine(QStringLiteral("Riga del registro"));
         core::LogErrorLine(QStringLiteral("Un'altra riga"));  // told once only
         return false;
       },
       errorLog, outside(QStringLiteral("registro.txt")), outsideReason},
      {"the company's folder linked to outside",
       [&] {
         ASSERT_TRUE(QDir().rename(QDir::cleanPath(company()), outside(QStringLiteral("Archivi"))));
         ASSERT_TRUE(QFile::link(outside(QStringLiteral("Archivi")), QDir::cleanPath(company())));
       },
       [&] { return changeSupplier(); }, suppliersFile(), outside(QStringLiteral("Archivi/FORNITOR.A1R")),
       folderReason(QStringLiteral("Archivi"), "Cartella Dati")},
      {"a whole-file save through a folder linked to outside",
       [&] {
         ASSERT_TRUE(QDir().mkpath(outside(QStringLiteral("Xml"))));
         ASSERT_TRUE(core::WriteFileBytes(outside(QStringLiteral("Xml/Fattura.xml")), "altrui"));
         ASSERT_TRUE(QDir(company() + QStringLiteral("Xml")).removeRecursively());
         ASSERT_TRUE(QFile::link(outside(QStringLiteral("Xml")), company() + QStringLiteral("Xml")));
       },
       [&] { return core::WriteFileBytes(invoice, "nuova"); }, invoice, outside(QStringLiteral("Xml/Fattura.xml")),
       folderReason(QStringLiteral("Xml"), "Cartella Fatture El.")},
      {"a record file linked into another company's folder",
       [&] { MoveAndLink(suppliersFile(), otherCompany + QStringLiteral("FORNITOR.A1R")); },
       [&] { return changeSupplier(); }, suppliersFile(), otherCompany + QStringLiteral("FORNITOR.A1R"),
       QStringLiteral(", nella cartella di un'altra azienda: non è stato scritto")},
      {"a record file linked within its own company's folder",
       [&] { MoveAndLink(suppliersFile(), company() + QStringLiteral("Copie/FORNITOR.A1R")); },
       [&] { return changeSupplier(); },
       suppliersFile(),
       company() + QStringLiteral("Copie/FORNITOR.A1R"),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case on the company as it was made.
    if (QFileInfo(QDir::cleanPath(company())).isSymLink()) ASSERT_TRUE(QFile::remove(QDir::cleanPath(company())));
    for (const QString& folder : {outside({}), otherCompany, company()}) QDir(folder).removeRecursively();
    QFile::remove(errorLog);
    ASSERT_TRUE(QDir().mkpath(outside({})));
    ASSERT_TRUE(QDir().mkpath(company() + QStringLiteral("Xml")));
    ASSERT_NO_FATAL_FAILURE(WriteSuppliers());
    ASSERT_NO_FATAL_FAILURE(c.arrange());
    const QByteArray before = bytesOf(c.there);
    ASSERT_FALSE(before.isEmpty());
    port.clear();
    const bool reported = c.write();
    const QStringList shown = port.messageTexts();
    if (c.reason.isEmpty()) {
      EXPECT_TRUE(reported);
      EXPECT_NE(bytesOf(c.there), before) << "the file the link leads to is the one written";
      EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
      continue;
    }
    EXPECT_FALSE(reported);
    EXPECT_EQ(bytesOf(c.there), before) << "nothing is written where the file leads";
    EXPECT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    if (shown.isEmpty()) continue;
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Errore: Il file ") + c.named)) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith(c.reason)) << shown[0].toStdString();
    if (!shown[0].contains(QStringLiteral("collegamenti fisici")) &&
        !shown[0].contains(QStringLiteral(" non è stato scritto: la cartella ")))
      EXPECT_TRUE(shown[0].contains(QStringLiteral(" è un collegamento a ") + c.there + u','))
          << shown[0].toStdString();
  }
}

// A whole-file save makes its temporary file and its rename in the folder it checked: that folder
// swapped for a link to outside between the write and the rename changes nothing outside.
TEST_F(WrittenInPlaceTest, AFolderSwappedForALinkBeforeTheRenameLeadsTheSaveNowhereElse) {
  const QString folder = company() + QStringLiteral("Xml");
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(QDir().mkpath(outside(QStringLiteral("Xml"))));
  core::WholeFileWrite save(folder + QStringLiteral("/Fattura.xml"));
  ASSERT_TRUE(save.Write("fattura"));
  ASSERT_TRUE(QDir().rename(folder, company() + QStringLiteral("Spostata")));
  ASSERT_TRUE(QFile::link(outside(QStringLiteral("Xml")), folder));
  EXPECT_TRUE(save.Commit());
  EXPECT_EQ(QDir(outside(QStringLiteral("Xml"))).entryList(QDir::Files | QDir::Hidden), QStringList{});
  EXPECT_EQ(bytesOf(company() + QStringLiteral("Spostata/Fattura.xml")), QByteArray("fattura"));
}

}  // namespace written_in_place_test
