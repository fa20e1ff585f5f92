#include "masters/record_notes.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/binary_record.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

namespace {

using namespace masters;

// The helpers decode raw pieces instead of calling the loader, so an error made alike in saving
// and loading still shows. A piece holds the index of the next piece at byte 0, the end-of-line
// flag at byte 4 and its text from byte 5.
class RecordNotesTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
    core::WorkingFolders().ExchangeFolder = core::MakeDataRelativeFolder(dataFolder());
    archive_ = storage::ClientsArchive();
    // This number ends up in the file names: 2 gives Note_002.rec and Note_002.key, which the
    // tests read by name.
    archive_->NUMARCH = 2;
  }
  // Reads the file again on each call, so the result always reflects the last save.
  QByteArray chain() const { return readFile(QStringLiteral("Note_002.rec")); }
  qint32 pieceNext(int n) const { return core::BinaryRecord(chain().mid(n * kNotePieceSize, kNotePieceSize)).i32(0); }
  bool pieceEnd(int n) const { return core::BinaryRecord(chain().mid(n * kNotePieceSize, kNotePieceSize)).boolean(4); }
  QString pieceText(int n) const {
    return core::BinaryRecord(chain().mid(n * kNotePieceSize, kNotePieceSize)).shortString(5, kNotePieceText);
  }
  // Expects the save to succeed and returns the summary as a list of one item; a save meant to
  // fail has to call SaveRecordNotes directly.
  QStringList save(int code, const QStringList& lines) {
    QString summary;
    EXPECT_TRUE(SaveRecordNotes(code, archive_, lines, summary));
    return {summary};
  }
  storage::PArchivio archive_ = nullptr;
};

TEST_F(RecordNotesTest, LinesArePiecesOf42AndReadBackWhole) {
  const QString line43 = QString(42, QLatin1Char('a')) + QLatin1Char('b');
  const QString line42(42, QLatin1Char('c'));
  // The 43 characters split as 42 + 1, and only the second piece carries the end-of-line flag. A
  // line of exactly 42 takes one piece, with no empty one after it. With spare record 0 that makes
  // 1 + 2 + 1 + 1 = 5 records.
  save(3, {line43, QString(), line42});
  // Record 0 spare, then the two pieces of the long line, the empty line, the 42 characters.
  ASSERT_EQ(chain().size(), 5 * kNotePieceSize);
  EXPECT_EQ(chain().left(kNotePieceSize), QByteArray(kNotePieceSize, '\0'));
  EXPECT_EQ(pieceText(1), QString(42, QLatin1Char('a')));
  EXPECT_FALSE(pieceEnd(1));
  EXPECT_EQ(pieceText(2), QStringLiteral("b"));
  EXPECT_TRUE(pieceEnd(2));
  EXPECT_EQ(pieceNext(1), 2);
  EXPECT_EQ(pieceText(3), QString());
  EXPECT_EQ(pieceText(4), line42);
  EXPECT_EQ(pieceNext(4), kNoNote);
  EXPECT_EQ(LoadRecordNotes(3, archive_), (QStringList{line43, QString(), line42}));
  // The key: entries 0..2 of the gap hold the no-note mark, entry 3 the chain's start.
  const QByteArray key = readFile(QStringLiteral("Note_002.key"));
  // Four entries of 4 bytes, indexed by record code: code 3 lies at byte 12, and saving it first
  // makes the file grow over codes 0 to 2 as well.
  ASSERT_EQ(key.size(), 16);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(core::BinaryRecord(key.mid(k * 4, 4)).i32(0), kNoNote);
  EXPECT_EQ(core::BinaryRecord(key.mid(12, 4)).i32(0), 1);
}

TEST_F(RecordNotesTest, ShorterNotesReuseTheChainAndLongerOnesExtendIt) {
  QStringList ten;
  for (int i = 1; i <= 10; ++i) ten << QStringLiteral("riga %1").arg(i);
  save(1, ten);
  // Sits right behind the ten pieces of record 1, so a later extension of record 1 cannot be
  // contiguous and must go through the links.
  save(2, {QStringLiteral("altro")});  // piece 11
  QStringList five = ten.mid(0, 5);
  five[0] = QStringLiteral("prima");
  save(1, five);
  // Shortening does not shrink the file: spare record 0, ten pieces and "altro" still make 12.
  // Only the link of piece 5 is cut.
  EXPECT_EQ(chain().size(), 12 * kNotePieceSize);
  EXPECT_EQ(pieceNext(5), kNoNote);
  EXPECT_EQ(LoadRecordNotes(1, archive_), five);
  QStringList twelve = ten;
  twelve << QStringLiteral("undici") << QStringLiteral("dodici");
  save(1, twelve);
  // Twelve lines need seven pieces beyond the five kept, hence 12 + 7 = 19. The chain now jumps
  // over piece 11, and record 2 must still read back unchanged.
  EXPECT_EQ(chain().size(), 19 * kNotePieceSize);  // pieces 1..5 reused, 6..10 lost, seven appended
  EXPECT_EQ(LoadRecordNotes(1, archive_), twelve);
  EXPECT_EQ(LoadRecordNotes(2, archive_), QStringList{QStringLiteral("altro")});
}

TEST_F(RecordNotesTest, EmptiedNotesClearTheKeyAndALoopingChainEnds) {
  save(1, {QStringLiteral("uno"), QStringLiteral("due")});
  // Lines of blanks count as empty. With nothing left to keep, the summary is the bare mark and
  // the key entry goes back to kNoNote.
  EXPECT_EQ(save(1, {QString(), QStringLiteral("  ")}), QStringList{QStringLiteral("§")});
  EXPECT_EQ(ReadNoteKey(1, archive_), kNoNote);
  EXPECT_TRUE(LoadRecordNotes(1, archive_).isEmpty());
  save(4, {QStringLiteral("giro")});
  QByteArray bytes = chain();
  core::BinaryRecord piece(bytes.mid(3 * kNotePieceSize, kNotePieceSize));
  const int start = ReadNoteKey(4, archive_);
  piece = core::BinaryRecord(bytes.mid(start * kNotePieceSize, kNotePieceSize));
  piece.setI32(0, start);  // points to itself
  // With the flag set, each pass over the piece would yield one more line, so a loader that
  // trusted the links would never stop. The number of records in the file is the bound checked
  // below.
  piece.setBoolean(4, true);
  bytes.replace(start * kNotePieceSize, kNotePieceSize, piece.bytes());
  writeFile(QStringLiteral("Note_002.rec"), bytes);
  EXPECT_LE(LoadRecordNotes(4, archive_).size(), bytes.size() / kNotePieceSize);
  QString summary;
  // Two lines need a second piece while the only one points to itself, so the save must also get
  // out of the loop.
  EXPECT_TRUE(SaveRecordNotes(4, archive_, {QStringLiteral("a"), QStringLiteral("b")}, summary));
}

TEST_F(RecordNotesTest, SummaryWarningAndOutOfRangeCode) {
  EXPECT_EQ(BuildNotesSummary({QStringLiteral(" uno "), QStringLiteral("due")}, 1), QStringLiteral("§ uno due"));
  // With 2 the empty first line still contributes its separator, hence two blanks before "uno",
  // and "due" is left out. In the next case the line with "#" takes the place of the one before
  // it.
  EXPECT_EQ(BuildNotesSummary({QString(), QStringLiteral("uno"), QStringLiteral("due")}, 2), QStringLiteral("§  uno"));
  EXPECT_EQ(BuildNotesSummary({QStringLiteral("uno"), QStringLiteral("#! moroso")}, 2), QStringLiteral("§ #! moroso"));
  EXPECT_EQ(NotesWarningText(QStringLiteral("§ ricordare # non fare credito")),
            QStringLiteral("ATTENZIONE!  non fare credito"));
  // The character after "#" is dropped whatever it is, so without a blank there the "n" goes.
  EXPECT_EQ(NotesWarningText(QStringLiteral("§ ricordare #non fare")), QStringLiteral("ATTENZIONE!  on fare"));
  save(1, {QStringLiteral("uno")});
  QString summary;
  // The refusal shows both in the return value and in a message box, so the caller's user learns
  // why nothing was saved.
  EXPECT_FALSE(SaveRecordNotes(200010, archive_, {QStringLiteral("x")}, summary));
  EXPECT_TRUE(port.boxes().last().text.endsWith(QStringLiteral("Codice interno fuori intervallo")));
}

TEST_F(RecordNotesTest, MissingKeyFileIsReportedOnReading) {
  EXPECT_TRUE(LoadRecordNotes(1, archive_).isEmpty());
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("non trovato")));
}

TEST_F(RecordNotesTest, ShowSavesThroughTheEditorAndWarnsByTheArchiveMode) {
  // Keeps the request for the checks below and answers at once as if the user had saved one line
  // at zoom 120.
  struct Editor : NotesEditor {
    NotesEditorRequest seen;
    NotesEditorResult run(const NotesEditorRequest& request) override {
      seen = request;
      return {true, {QStringLiteral("Pagamento anticipato")}, 120};
    }
  } editor;
  InstallNotesEditor(&editor);
  // An empty key file stands for an archive without notes yet; with no file at all, reading
  // reports it as not found, as the test above shows.
  writeFile(QStringLiteral("Note_002.key"), {});
  const QString result = ShowRecordNotes({.title = QStringLiteral("Rossi Srl"),
                                          .currentSummary = QStringLiteral("§ vecchio"),
                                          .firstLine = QStringLiteral("12/12/2026"),
                                          .insertFirstLine = true,
                                          .code = 5,
                                          .archive = archive_});
  EXPECT_EQ(editor.seen.caption, QStringLiteral("Note di : Rossi Srl"));
  // The inserted first line is followed by an empty one, where the user goes on typing.
  EXPECT_EQ(editor.seen.lines, (QStringList{QStringLiteral("12/12/2026"), QString()}));
  EXPECT_EQ(result, QStringLiteral("§ Pagamento anticipato"));
  EXPECT_EQ(RecordNotes().Zoom, 120);
  archive_->DAT.TpVisMessNote = 2;
  // The warning is cut from the summary passed in, not from the stored notes, which hold no "#".
  // Mode 2 gives it as a plain message.
  ShowRecordNotes(
      {.currentSummary = QStringLiteral("§ x # bloccato"), .warningMode = true, .code = 5, .archive = archive_});
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("ATTENZIONE!  bloccato"));
  // The editor is a local object, so its pointer must be withdrawn before the test returns.
  InstallNotesEditor(nullptr);
}

}  // namespace
