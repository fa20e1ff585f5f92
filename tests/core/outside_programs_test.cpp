// Outside programs are started as programs, with their arguments and working folder; documents,
// folders and addresses go to the desktop's opener; whatever cannot start or open is told by name.
#include "core/outside_programs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/clock.h"
#include "core/file_dialogs.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"
#include "support/recording_program.h"

namespace {

using namespace core;
using testing_support::RecordingProgram;
using testing_support::ScriptedUiPort;
using testing_support::WaitForProcessEnd;

// Long enough for a loaded machine; a script that runs ends in milliseconds.
constexpr int kProgramEndWait = 60000;

class OutsideProgramsTest : public testing_support::DataFolderTest {
 protected:
  QString executable(const QString& name, const QByteArray& bytes) const {
    const QString path = writeFile(name, bytes);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    return path;
  }
  // The record of the last program started, once it ended.
  QStringList recordOf(const RecordingProgram& program) const {
    EXPECT_TRUE(WaitForProcessEnd(OutsidePrograms().lastProcessId, kProgramEndWait));
    return program.record();
  }
  static QString canonical(const QString& folder) { return QFileInfo(folder).canonicalFilePath(); }
};

TEST_F(OutsideProgramsTest, AFileIsAProgramHereOnlyWhenItRunsHere) {
  QDir().mkpath(pathOf(QStringLiteral("cartella.exe")));
  const struct Case {
    const char* name;
    QByteArray bytes;
    bool executable;
    ProgramFileKind kind;
  } cases[] = {
      {"firma",
       "\x7f"
       "ELF\x02\x01",
       true, ProgramFileKind::Runnable},
      {"firma.sh", "#!/bin/sh\nexit 0\n", true, ProgramFileKind::Runnable},
      // The executable mark of a disk shared with Windows does not make a document a program.
      {"fattura.pdf", "%PDF-1.4", true, ProgramFileKind::NotAProgram},
      {"senza_permesso", "#!/bin/sh\n", false, ProgramFileKind::NotAProgram},
      {"TeamViewerQS.exe", "MZ\x90\x00", false, ProgramFileKind::Windows},
      {"firma", "MZ\x90\x00", true, ProgramFileKind::Windows},
      {"avvia.bat", "@echo off\r\n", false, ProgramFileKind::Windows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = c.executable ? executable(QString::fromLatin1(c.name), c.bytes)
                                      : writeFile(QString::fromLatin1(c.name), c.bytes);
    EXPECT_EQ(ProgramFileKindOf(path), c.kind);
    QFile::remove(path);
  }
  EXPECT_EQ(ProgramFileKindOf(pathOf(QStringLiteral("cartella.exe"))), ProgramFileKind::NotAProgram);
  EXPECT_EQ(ProgramFileKindOf(pathOf(QStringLiteral("manca"))), ProgramFileKind::Missing);
  EXPECT_EQ(ProgramFileKindOf(QString()), ProgramFileKind::Missing);
}

TEST_F(OutsideProgramsTest, AProgramRunsWithItsArgumentsInItsWorkingFolder) {
  const RecordingProgram program(dataFolder(), QStringLiteral("firma digitale"));
  ASSERT_TRUE(program.written());
  // No working folder given: the data folder, as the shell's "open" makes it current.
  ASSERT_TRUE(StartOutsideProgram({.program = program.path()}));
  EXPECT_EQ(OutsidePrograms().lastStarted.program, program.path());
  EXPECT_EQ(recordOf(program),
            (QStringList{QStringLiteral("cartella=") + canonical(WorkingFolders().DataFolder), "argomenti=0"}));

  const QString folder = pathOf(QStringLiteral("Programma"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(StartOutsideProgram({.program = program.path(),
                                   .arguments = {QStringLiteral("2|A7|"), QStringLiteral("con spazi")},
                                   .workingFolder = folder}));
  EXPECT_EQ(recordOf(program), (QStringList{QStringLiteral("cartella=") + canonical(folder), "argomenti=2",
                                            "argomento=2|A7|", "argomento=con spazi"}));
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_TRUE(port.opened().isEmpty());
}

// Each program that cannot start is told with its path, and nothing is started or opened.
TEST_F(OutsideProgramsTest, AProgramThatCannotStartIsToldByName) {
  const QString missing = pathOf(QStringLiteral("Firma/manca"));
  const QString text = writeFile(QStringLiteral("leggimi.txt"), "testo\n");
  const QString windows = writeFile(QStringLiteral("Firma.exe"), "MZ\x90");
  // Marked executable, with a header the system cannot run.
  const QString broken = executable(QStringLiteral("rotto"), "#!/percorso/che/non/esiste\n");
  const struct Case {
    QString program;
    QString message;
  } cases[] = {
      {missing, QStringLiteral("Errore: Programma o file esterno non trovato: ") + missing},
      {text, QStringLiteral("Errore: Il file ") + text + QStringLiteral(" non è un programma eseguibile")},
      {windows, QStringLiteral("Errore: Il programma esterno \"") + windows +
                    QStringLiteral("\" è un programma per Windows e non può essere avviato su questo sistema")},
      {broken, QStringLiteral("Errore: Impossibile avviare il programma ") + broken},
      {QStringLiteral("programma-che-non-esiste-in-nessun-percorso"),
       QStringLiteral("Errore: Programma o file esterno non trovato: programma-che-non-esiste-in-nessun-percorso")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program.toStdString());
    port.clear();
    OutsidePrograms() = {};
    EXPECT_FALSE(StartOutsideProgram({.program = c.program}));
    ASSERT_EQ(port.messageTexts().size(), 1);
    EXPECT_EQ(port.messageTexts()[0], c.message);
    EXPECT_EQ(OutsidePrograms().lastProcessId, 0);
    EXPECT_TRUE(port.opened().isEmpty());
  }
}

// The shell's "open" hands a document, folder or address to the desktop's opener, and never runs
// a program: what it opens may have come from outside (a received attachment).
TEST_F(OutsideProgramsTest, TheShellOpenHandsDocumentsToTheDesktopAndNeverRunsAProgram) {
  // A document marked executable, as a disk shared with Windows marks it, is still a document.
  const QString pdf = executable(QStringLiteral("Manuale.pdf"), "%PDF-1.4");
  EXPECT_TRUE(ShellOpenFile(pdf));
  EXPECT_TRUE(ShellOpenFile(QStringLiteral("www.agenziaentrate.gov.it")));
  EXPECT_TRUE(ExploreFolder(QStringLiteral(".Archivi")));
  EXPECT_EQ(port.opened(), (QStringList{pdf, QStringLiteral("http://www.agenziaentrate.gov.it"),
                                        ResolveDataRelativeFolder(QStringLiteral(".Archivi"))}));
  EXPECT_TRUE(port.boxes().isEmpty());

  const RecordingProgram program(dataFolder(), QStringLiteral("allegato.pdf"));
  const QString windows = writeFile(QStringLiteral("allegato.exe"), "MZ\x90");
  EXPECT_FALSE(ShellOpenFile(program.path()));
  EXPECT_FALSE(ShellOpenFile(windows));
  EXPECT_EQ(
      port.messageTexts(),
      (QStringList{
          QStringLiteral("Errore: Il file ") + program.path() + QStringLiteral(" è un programma e non viene aperto"),
          QStringLiteral("Errore: Il programma esterno \"") + windows +
              QStringLiteral("\" è un programma per Windows e non può essere avviato su questo sistema")}));
  EXPECT_EQ(port.opened().size(), 3);
  EXPECT_EQ(OutsidePrograms().lastProcessId, 0);
}

// Whatever the desktop's opener finds no program for is told by name: at once, or when the
// opener gives up after it started.
TEST_F(OutsideProgramsTest, WhatNothingOpensIsToldByName) {
  const QString pdf = writeFile(QStringLiteral("Manuale.pdf"), "%PDF-1.4");
  const QString rtf = writeFile(QStringLiteral("Manuale_Cons.RTF"), "{\\rtf1}");
  const QString xml = writeFile(QStringLiteral("IT01234567890_00001.xml"), "<a/>");
  const QString folder = ResolveDataRelativeFolder(QStringLiteral(".Archivi"));
  const QString address = QStringLiteral("https://ivaservizi.agenziaentrate.gov.it/portale/");
  const struct Case {
    QString target;
    QString message;
  } cases[] = {
      {pdf, QStringLiteral("Errore: Non si trova un programma per aprire il file ") + pdf +
                QStringLiteral(": manca un visualizzatore di PDF")},
      {rtf, QStringLiteral("Errore: Non si trova un programma per aprire il file ") + rtf +
                QStringLiteral(": manca un programma di videoscrittura che apra i file RTF")},
      {xml, QStringLiteral("Errore: Non si trova un programma per aprire il file ") + xml},
      {folder, QStringLiteral("Errore: Non si trova un programma per aprire la cartella ") + folder +
                   QStringLiteral(": manca un gestore dei file")},
      {address, QStringLiteral("Errore: Non si trova un programma per aprire l’indirizzo ") + address +
                    QStringLiteral(": manca un browser web")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    port.clear();
    port.failNextOpen(ScriptedUiPort::OpenFailure::AtOnce);
    EXPECT_FALSE(ShellOpenFile(c.target));
    EXPECT_EQ(port.messageTexts(), QStringList{c.message});

    port.clear();
    AdvanceClock(5000);  // the same message again is shown only after a pause
    port.failNextOpen(ScriptedUiPort::OpenFailure::Later);
    EXPECT_TRUE(ShellOpenFile(c.target));
    EXPECT_TRUE(port.boxes().isEmpty());
    port.giveUpPendingOpens();
    EXPECT_EQ(port.messageTexts(), QStringList{c.message});
  }
  // A file that is not there never reaches the opener.
  port.clear();
  EXPECT_FALSE(ShellOpenFile(pathOf(QStringLiteral("Caratteristiche.pdf"))));
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Errore: Programma o file esterno non trovato: ") +
                                             pathOf(QStringLiteral("Caratteristiche.pdf"))});
  EXPECT_TRUE(port.opened().isEmpty());
}

}  // namespace
