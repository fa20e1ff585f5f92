// Article list files: the 380-byte records, the cut texts, appending and the file names.
#include "entry/article_list_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "entry/line_editor_columns.h"
#include "entry/party_lines_handover.h"
#include "line_editor_fixture.h"
#include "support/full_disk.h"

namespace {

using entry::ArticleListFiles;
using entry::ListFileWrite;
using entry_testing::LineEditorTest;

class ArticleListFilesTest : public LineEditorTest {
 protected:
  void SetUp() override {
    LineEditorTest::SetUp();
    documents::FreeDocumentLines();
  }
  QString listFile() const { return pathOf(QStringLiteral("Ordine.Laa")); }
  static ListFileWrite writeCurrent(const QString& file, bool append) {
    return entry::WriteArticleListFile(file, documents::Doc().CurrentDocLines, append);
  }
  static QList<documents::Rec_DettFatt2v> readBack(const QString& file) {
    documents::FreeDocumentLines();
    entry::ReadArticleListFile(file);
    QList<documents::Rec_DettFatt2v> lines;
    for (documents::ARTC* n = documents::Doc().CurrentDocLines; n; n = n->Pasucc) lines << n->REC;
    return lines;
  }
};

// "Importa dettaglio dal precedente documento": the lines of the party's document before this one
// are read as a value and come into the grid; the document being edited keeps its key and header.
TEST_F(ArticleListFilesTest, ThePreviousDocumentsLinesComeInAndTheEditedHeaderStays) {
  startDocument(1, 2);
  addLine({QStringLiteral("TRP-18"), QStringLiteral("Trapano avvitatore 18V"), 2, 129.9, 22});
  documents::PrepareNewDocumentKey();
  documents::Doc().CurrentDocKey.REC.NOMECLIFATT = 2;
  ASSERT_TRUE(documents::SaveCurrentDocument(true));
  documents::Doc().CurrentDocNumber = 2;  // the next one of the same client, being entered
  documents::DocHeader().NumDoc = 2;
  documents::FreeDocumentLines();
  documents::DocHeader().DestFattNom1 = QStringLiteral("In modifica");
  documents::PrepareNewDocumentKey();
  const documents::FILEKEY_TESTFATT2f key = documents::Doc().CurrentDocKey;
  entry::ClearEditorRows(entry::EditorLines());
  port.answerNext(1);  // "Confermi l’importazione": yes
  entry::ImportPreviousDocumentLines();
  EXPECT_EQ(cell(entry::kFieldCode, 1), QStringLiteral("TRP-18"));
  EXPECT_EQ(documents::Doc().CurrentDocNumber, 2);
  EXPECT_EQ(documents::DocHeader().DestFattNom1, QStringLiteral("In modifica"));
  EXPECT_EQ(documents::Doc().CurrentDocKey.NumDocu, key.NumDocu);
}

TEST_F(ArticleListFilesTest, TwoLinesMake760BytesAndReadBack) {
  addLine({QStringLiteral("TRP-18"), QStringLiteral("Trapano avvitatore 18V"), 2, 129.9, 22, 10});
  addLine({QStringLiteral("VTI-4x40"), QStringLiteral("Viti autofilettanti 4x40"), 12, 6.5, 22});
  ASSERT_EQ(writeCurrent(listFile(), false), ListFileWrite::kWritten);
  const QByteArray bytes = readFile(QStringLiteral("Ordine.Laa"));
  ASSERT_EQ(bytes.size(), 760);
  EXPECT_EQ(bytes.left(9), QByteArray(9, '\0'));  // links and state zero
  EXPECT_EQ(quint8(bytes[117]), QByteArray("TRP-18~Trapano avvitatore 18V~pz~").size());
  const auto lines = readBack(listFile());
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[1].CODART, QStringLiteral("VTI-4x40"));
  EXPECT_EQ(lines[1].QTA1, 12);
  EXPECT_EQ(lines[0].SC1, 10);
  EXPECT_FALSE(ArticleListFiles().LineTextCut);
}

TEST_F(ArticleListFilesTest, A170CharacterTextIsCutAt162AndFlagged) {
  // 35 + 1 + 120 + 1 + 12 + 1 = 170 characters joined.
  addLine({QString(35, QLatin1Char('C')), QString(120, QLatin1Char('d')), 1, 1, 22, 0, QString(12, QLatin1Char('u'))});
  ASSERT_EQ(writeCurrent(listFile(), false), ListFileWrite::kWritten);
  const QByteArray bytes = readFile(QStringLiteral("Ordine.Laa"));
  EXPECT_EQ(quint8(bytes[117]), 162);
  EXPECT_TRUE(ArticleListFiles().LineTextCut);
  const auto lines = readBack(listFile());
  EXPECT_EQ(lines[0].DSCR.size(), 120);
  EXPECT_EQ(lines[0].UM3, QString(5, QLatin1Char('u')));
}

TEST_F(ArticleListFilesTest, NothingWrittenForOneLineWithoutDescription) {
  writeFile(QStringLiteral("Ordine.Laa"), QByteArray("old"));
  addLine({QStringLiteral("X"), QString(), 1, 1});
  EXPECT_EQ(writeCurrent(listFile(), false), ListFileWrite::kNothingToWrite);
  EXPECT_EQ(readFile(QStringLiteral("Ordine.Laa")), QByteArray("old"));
}

TEST_F(ArticleListFilesTest, AppendCreatesAMissingFileAndNeverTruncatesAnExistingOne) {
  addLine({QStringLiteral("GUA-L"), QStringLiteral("Guanti da lavoro"), 10, 3.75});
  ASSERT_EQ(writeCurrent(listFile(), true), ListFileWrite::kWritten);
  ASSERT_EQ(writeCurrent(listFile(), true), ListFileWrite::kWritten);
  EXPECT_EQ(readFile(QStringLiteral("Ordine.Laa")).size(), 760);

  // An existing file that cannot take the lines keeps what it had: never created anew.
  {
    testing_support::FullDisk full(760);
    EXPECT_EQ(writeCurrent(listFile(), true), ListFileWrite::kWriteFailed);
  }
  EXPECT_EQ(readFile(QStringLiteral("Ordine.Laa")).size(), 760);
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Errore di scrittura nel file")));
  // A name that exists but cannot be read is reported.
  ASSERT_TRUE(QDir(dataFolder()).mkdir(QStringLiteral("Cartella.Laa")));
  EXPECT_EQ(writeCurrent(pathOf(QStringLiteral("Cartella.Laa")), true), ListFileWrite::kOpenFailed);
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Impossibile aprire il file")));
}

// With the system's file dialogs, "Copia tutte le righe su" has the dialog ask before it replaces
// a list; "Aggiungi tutte le righe su" asks nothing (its lines go after the list's own), and the
// chosen list keeps its lines with the new ones after them.
TEST_F(ArticleListFilesTest, OnlyTheCopyAsksBeforeChoosingAListThatIsThere) {
  core::Customisation().FileDialogsEnabled = true;
  putRow(1, {{entry::kFieldCode, QStringLiteral("GUA-L")},
             {entry::kFieldDescription, QStringLiteral("Guanti da lavoro")},
             {entry::kFieldQuantity, QStringLiteral("10")}});
  struct Case {
    const char* command;
    bool append;
    bool asks;
    qsizetype bytesAfter;  // the list held one line of 380 bytes
  };
  const Case cases[] = {{"Copia tutte le righe su", false, true, 380},
                        {"Aggiungi tutte le righe su", true, false, 760}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    port.clear();
    documents::FreeDocumentLines();
    addLine({QStringLiteral("VTI-4x40"), QStringLiteral("Viti autofilettanti"), 200, 0.03});
    ASSERT_EQ(writeCurrent(listFile(), false), ListFileWrite::kWritten);
    port.chooseNextFile(listFile());
    entry::CopyLinesToArticleList(c.append);
    ASSERT_EQ(port.fileChoices().size(), 1);
    EXPECT_EQ(port.fileChoices()[0].title, QStringLiteral("Salvare su..."));
    EXPECT_EQ(port.fileChoices()[0].confirmOverwrite, c.asks);
    EXPECT_EQ(readFile(QStringLiteral("Ordine.Laa")).size(), c.bytesAfter);
  }
}

// Every command that writes a list, on a full disk: the old 11,400-byte list stays byte for
// byte, no temporary file is left, and the user is told.
TEST_F(ArticleListFilesTest, EveryListWriteOnAFullDiskKeepsTheOldListAndSaysSo) {
  core::Customisation().FileDialogsEnabled = true;
  documents::DocHeader().NOMECLIFATT = 12;
  const QString userCopy = pathOf(QStringLiteral("Copia.Laa"));
  struct Case {
    const char* command;
    QString file;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"Crea Elenco", entry::PredefinedListFileName(),
       [this] {
         port.answerNext(1);
         entry::CreatePredefinedList();
       }},
      {"Crea Lista", entry::PartyListFileName(),
       [this] {
         port.answerNext(1);
         entry::CreatePartyList();
       }},
      {"Copia tutte le righe su", userCopy,
       [&] {
         port.chooseNextFile(userCopy);
         entry::CopyLinesToArticleList(false);
       }},
      {"Aggiungi tutte le righe su", userCopy,
       [&] {
         port.chooseNextFile(userCopy);
         entry::CopyLinesToArticleList(true);
       }},
      {"Passa a Vendita al Dettaglio", entry::RetailSaleLineFileName(),
       [] { EXPECT_FALSE(entry::PassToRetailSale()); }},
  };
  QByteArray old;
  for (int i = 0; i < 11400; ++i) old.append(char('A' + i % 26));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    port.clear();
    core::AdvanceClock(5000);  // past the time an error is not repeated
    for (int row = 1; row <= 5; ++row)
      putRow(row, {{entry::kFieldCode, QStringLiteral("ART-%1").arg(row)},
                   {entry::kFieldDescription, QStringLiteral("Articolo %1").arg(row)},
                   {entry::kFieldQuantity, QStringLiteral("2")},
                   {entry::kFieldPrice, QStringLiteral("10")}});
    ASSERT_TRUE(core::WriteFileBytes(c.file, old));
    {
      testing_support::FullDisk full(1000);  // the new list is 5 records, 1,900 bytes
      c.run();
    }
    QByteArray now;
    ASSERT_TRUE(core::ReadFileBytes(c.file, now));
    EXPECT_EQ(now, old);
    EXPECT_EQ(
        QDir(QFileInfo(c.file).path()).entryList({QFileInfo(c.file).fileName() + QStringLiteral("*")}, QDir::Files),
        QStringList{QFileInfo(c.file).fileName()});
    const QString said = port.messageTexts().join('|');
    EXPECT_TRUE(said.contains(QStringLiteral("Errore di scrittura nel file ") + c.file)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("il file precedente resta invariato")));
  }
  EXPECT_FALSE(core::PlaceholderReached(QStringLiteral("SellLinesAtRetail")));
}

TEST_F(ArticleListFilesTest, BillReferencesFollowTheDuplicationOption) {
  addLine({QStringLiteral("KIT"), QStringLiteral("Kit montaggio"), 1, 10});
  documents::Doc().CurrentDocLines->REC.nRecDbase = 7;
  core::SystemData().BomDuplicateInDocuments = true;
  writeCurrent(listFile(), false);
  EXPECT_EQ(readBack(listFile())[0].nRecDbase, -7);
  core::SystemData().BomDuplicateInDocuments = false;
  documents::Doc().CurrentDocLines->REC.nRecDbase = 7;
  writeCurrent(listFile(), false);
  EXPECT_EQ(readBack(listFile())[0].nRecDbase, 0);
}

// "Carica Articoli": the predefined list's lines come in with the production lot written where a
// line says "[LOTTO]" (production on).
TEST_F(ArticleListFilesTest, ThePredefinedListComesInWithItsLots) {
  startDocument(1, 1);
  addLine({QStringLiteral("TRP-18"), QStringLiteral("Trapano [LOTTO]"), 1});
  ASSERT_EQ(writeCurrent(entry::PredefinedListFileName(), false), ListFileWrite::kWritten);
  documents::FreeDocumentLines();
  entry::LoadPredefinedList();
  EXPECT_EQ(cell(entry::kFieldCode, 1), QStringLiteral("TRP-18"));
  EXPECT_TRUE(cell(entry::kFieldDescription, 1).startsWith(QStringLiteral("Trapano Lotto")))
      << cell(entry::kFieldDescription, 1).toStdString();
}

TEST_F(ArticleListFilesTest, FileNamesOfThePredefinedAndPartyLists) {
  use(1, 2026);
  documents::DocHeader().NOMECLIFATT = 0;
  EXPECT_EQ(entry::PredefinedListFileName(), dataFolder() + QStringLiteral("ArtcInizFTA.Dat"));
  documents::DocParams().DocPresetArticlesPerParty = true;
  documents::DocHeader().NOMECLIFATT = 12;
  documents::DocHeader().RISPOSTE3[6] = QStringLiteral("Sede/Nord");
  EXPECT_EQ(entry::PredefinedListFileName(), dataFolder() + QStringLiteral("ArtcIniz_SedeNord_12FTA.Dat"));
  EXPECT_TRUE(entry::PartyListFileName().startsWith(dataFolder() + QStringLiteral("ArtcFTA_12.")));
}

}  // namespace
