// The own exchange format: pairs exchanged, the plain numbers, the parts closed by markers, the
// party recognised, the off-line file's name and a write that fails.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/document_series.h"
#include "einvoice_import_fixture.h"
#include "exchange/exchange_services.h"
#include "exchange/own_format_file.h"
#include "masters/master_records.h"
#include "support/imports_into_session.h"

using namespace import_testing;

namespace {

constexpr int kHeaderLines = 366, kPartyLines = 36, kLineBlock = 57;

class OwnFormatTest : public ImportTest {
 protected:
  // A purchase invoice of the known supplier with the lines' codes.
  static void makeDocument(const QStringList& codes) {
    documents::ClearDocumentHeader();
    documents::FreeDocumentLines();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.DestFattNom1 = QStringLiteral("abcde");
    h.DestFattInd = QStringLiteral("Via Emilia 12");
    h.NOMECLIFATT = 1;
    h.PartitaIva = kKnownSupplierVat;
    h.NumDoc = 123;
    h.NUM_FATT = 45;
    h.ALFN_FATT2 = QStringLiteral("FT-45");
    h.DGG = 15;
    h.DMM = 3;
    h.DAA = 2026;
    h.SPEBOLLI = 12.5;
    h.ScontoPerc1 = 10;
    h.TOT_FATTURA = 1234567.25;
    h.RISPOSTE3[33] = QStringLiteral("ultima risposta");
    h.sFattutaPa = QStringLiteral("IT|12345|FPR12");
    h.StatoFE = 3;
    int n = 0;
    for (const QString& code : codes) {
      documents::ARTC* node = documents::NewDocumentLine();
      documents::Rec_DettFatt2v& l = node->REC;
      l.CODART = code;
      l.DSCR = QStringLiteral("Viti inox ") + code;
      l.UM3 = QStringLiteral("PZ");
      l.QTA1 = 10 + n;
      l.PRZ = 0.35;
      l.IVA3 = 22;
      l.SC1 = 5;
      l.SC2 = 2;
      l.Numero = 10 + n;
      l.ColAgg[6] = QStringLiteral("lotto ") + QString::number(++n);
      documents::AppendDocumentLine(node);
    }
  }
  QString write(const QStringList& codes = {QStringLiteral("V1")}) {
    makeDocument(codes);
    const QString path = dataFolder() + QStringLiteral("doc.ED5");
    EXPECT_TRUE(exchange::WriteOwnFormatFile(documents::CurrentDocumentValue(), storage::SuppliersArchive(), path));
    return path;
  }
  static QStringList lines(const QString& path) {
    QStringList out;
    EXPECT_TRUE(core::ReadTextLines(path, out));
    return out;
  }
  // The value of line n (from 1), its pairs put back.
  static QString value(const QStringList& file, int n) { return exchange::SwapCharPairs(file.value(n - 1)); }
  static bool read(const QString& path, bool& newParty) {
    return testing_support::ReadOwnFormatFile(storage::SuppliersArchive(), newParty, path);
  }
};

TEST_F(OwnFormatTest, PairsOfCharactersAreExchanged) {
  const std::pair<const char*, const char*> cases[] = {
      {"abcde", "badce"}, {"", ""}, {"a", "a"}, {"ab", "ba"}, {"12,5", "215,"}};
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(exchange::SwapCharPairs(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    EXPECT_EQ(exchange::SwapCharPairs(QString::fromUtf8(out)), QString::fromUtf8(in)) << out;
  }
}

TEST_F(OwnFormatTest, TextIsWrittenSwappedAndReadBack) {
  const QStringList file = lines(write());
  EXPECT_EQ(file.value(0), QStringLiteral("badce"));
  EXPECT_EQ(value(file, 244), exchange::kOwnFormatEndMarker);
  EXPECT_EQ(value(file, 245), QStringLiteral("IT|12345|FPR12"));
  bool newParty = true;
  ASSERT_TRUE(read(dataFolder() + QStringLiteral("doc.ED5"), newParty));
  EXPECT_EQ(documents::DocHeader().DestFattNom1, QStringLiteral("abcde"));
  EXPECT_FALSE(newParty);
}

TEST_F(OwnFormatTest, RealsArePlainWithTheDecimalCommaAndZeroIsAnEmptyLine) {
  const QStringList file = lines(write());
  EXPECT_EQ(file.value(18 - 1), QString());                  // ImpIncasso 0
  EXPECT_EQ(value(file, 19), QStringLiteral("12,5"));        // SPEBOLLI
  EXPECT_EQ(value(file, 41), QStringLiteral("1234567,25"));  // TOT_FATTURA, no thousands separator
  bool newParty = false;
  ASSERT_TRUE(read(dataFolder() + QStringLiteral("doc.ED5"), newParty));
  EXPECT_DOUBLE_EQ(documents::DocHeader().ImpIncasso, 0);
  EXPECT_DOUBLE_EQ(documents::DocHeader().SPEBOLLI, 12.5);
  EXPECT_DOUBLE_EQ(documents::DocHeader().TOT_FATTURA, 1234567.25);
}

TEST_F(OwnFormatTest, AThreeLineDocumentHasThreeBlocksAndReadsBackEqual) {
  const QString path = write({QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3")});
  const documents::Rec_TestFatt2v written = documents::DocHeader();
  QList<documents::Rec_DettFatt2v> writtenLines;
  for (const documents::ARTC* l = documents::Doc().CurrentDocLines; l; l = l->Pasucc) writtenLines << l->REC;
  const QStringList file = lines(path);
  EXPECT_EQ(value(file, kHeaderLines + 3), QStringLiteral("3"));
  ASSERT_EQ(file.size(), kHeaderLines + kPartyLines + 3 * kLineBlock);
  for (int b = 0; b < 3; ++b) {
    const int first = kHeaderLines + kPartyLines + b * kLineBlock + 1;
    EXPECT_EQ(value(file, first), writtenLines[b].CODART);
    EXPECT_EQ(value(file, first + kLineBlock - 1), exchange::kOwnFormatEndMarker);
  }
  bool newParty = true;
  ASSERT_TRUE(read(path, newParty));
  EXPECT_TRUE(documents::DocHeader() == written);
  QList<documents::Rec_DettFatt2v> readLines;
  for (const documents::ARTC* l = documents::Doc().CurrentDocLines; l; l = l->Pasucc) readLines << l->REC;
  EXPECT_TRUE(readLines == writtenLines);
}

// A line count the file cannot hold (two thousand million lines) is a damaged file: told, and no
// line is made.
TEST_F(OwnFormatTest, ALineCountBeyondTheFileIsRefused) {
  const QString path = write({QStringLiteral("V1")});
  QStringList file = lines(path);
  file[kHeaderLines + 2] = exchange::SwapCharPairs(QStringLiteral("2147483647"));
  ASSERT_TRUE(core::WriteTextLines(path, file));
  bool newParty = false;
  EXPECT_FALSE(read(path, newParty));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Errore: File [") + path +
                                      QStringLiteral("] danneggiato: dichiara 2147483647 righe che non contiene"));
}

// A file cut short (a copy broken off) ends before the marker that closes each part: it is a
// damaged file, told, and read as no document, wherever it was cut.
TEST_F(OwnFormatTest, AFileCutShortIsRefused) {
  const struct {
    const char* where;
    int keep;  // lines kept
  } cases[] = {{"in the header", 20},
               {"before the header's marker", kHeaderLines - 1},
               {"in the party's part", kHeaderLines + 2},
               {"in the second line", kHeaderLines + kPartyLines + kLineBlock + 3},
               {"before the last line's marker", kHeaderLines + kPartyLines + 2 * kLineBlock - 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    port.clear();
    const QStringList file = lines(write({QStringLiteral("V1"), QStringLiteral("V2")}));
    ASSERT_EQ(file.size(), kHeaderLines + kPartyLines + 2 * kLineBlock);
    const QString path = dataFolder() + QStringLiteral("cut%1.ED5").arg(c.keep);
    ASSERT_TRUE(core::WriteTextLines(path, file.mid(0, c.keep)));
    bool newParty = false;
    EXPECT_FALSE(read(path, newParty));
    QStringList boxes;
    for (const core::BoxRequest& box : port.boxes()) boxes << box.text;
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Errore: File [") + path +
                                 QStringLiteral("] danneggiato: finisce prima della fine del documento")});
  }
  // The whole file reads.
  port.clear();
  const QString path = write({QStringLiteral("V1"), QStringLiteral("V2")});
  bool newParty = false;
  EXPECT_TRUE(read(path, newParty));
  EXPECT_EQ(documents::CountDocumentLines(), 2);
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(OwnFormatTest, ExtraValuesOfANewerWriterAreSkipped) {
  const QString path = write({QStringLiteral("V1"), QStringLiteral("V2")});
  const documents::Rec_TestFatt2v written = documents::DocHeader();
  QStringList file = lines(path);
  for (int i = 0; i < 10; ++i) file.insert(153, exchange::SwapCharPairs(QStringLiteral("nuovo %1").arg(i)));
  ASSERT_TRUE(core::WriteTextLines(path, file));
  bool newParty = true;
  ASSERT_TRUE(read(path, newParty));
  EXPECT_TRUE(documents::DocHeader() == written);
  EXPECT_EQ(documents::CountDocumentLines(), 2);
  EXPECT_EQ(documents::Doc().CurrentDocLines->Pasucc->REC.CODART, QStringLiteral("V2"));
}

TEST_F(OwnFormatTest, ThePartyRecordTravelsWithTheDocument) {
  const QStringList file = lines(write());
  EXPECT_TRUE(value(file, kHeaderLines + 1).startsWith(QStringLiteral("1|")));
  EXPECT_TRUE(value(file, kHeaderLines + 4).startsWith(QStringLiteral("Forniture Rossi S.r.l.")));
  masters::MasterRecords().PreparedMasterRecordText.clear();
  bool newParty = false;
  ASSERT_TRUE(read(dataFolder() + QStringLiteral("doc.ED5"), newParty));
  EXPECT_TRUE(masters::MasterRecords().PreparedMasterRecordText.startsWith(QStringLiteral("Forniture Rossi S.r.l.")));
  EXPECT_TRUE(masters::MasterRecords().PresetValues.contains(kKnownSupplierVat));
}

struct PartyCase {
  const char* name;
  int code;
  const char* vat;
  const char* partyName;
  bool newParty;
  int codeAfter;
};

TEST_F(OwnFormatTest, ThePartyIsRecognisedByCodeThenByVatNumberThenByName) {
  const PartyCase cases[] = {
      {"same code and VAT number", 1, "09876540015", "abcde", false, 1},
      {"code of someone else, nothing matches", 1, "11111111111", "Altro S.p.A.", true, 1},
      {"unknown code, VAT number matches", 7, "09876540015", "abcde", false, 1},
      {"unknown code, name matches", 7, "", "Forniture Rossi S.r.l.", false, 1},
      {"unknown code, nothing matches", 7, "22222222222", "Nessuno", true, 7},
  };
  for (const PartyCase& c : cases) {
    SCOPED_TRACE(c.name);
    makeDocument({});
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NOMECLIFATT = c.code;
    h.PartitaIva = QString::fromUtf8(c.vat);
    h.DestFattNom1 = QString::fromUtf8(c.partyName);
    const QString path = dataFolder() + QStringLiteral("party.ED5");
    ASSERT_TRUE(exchange::WriteOwnFormatFile(documents::CurrentDocumentValue(), storage::SuppliersArchive(), path));
    bool newParty = false;
    ASSERT_TRUE(read(path, newParty));
    EXPECT_EQ(newParty, c.newParty);
    EXPECT_EQ(documents::DocHeader().NOMECLIFATT, c.codeAfter);
  }
}

TEST_F(OwnFormatTest, AMissingFileIsNamedAndNothingIsRead) {
  bool newParty = false;
  EXPECT_FALSE(read(dataFolder() + QStringLiteral("manca.ED5"), newParty));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("manca.ED5] non trovato")));
}

TEST_F(OwnFormatTest, TheImportReadsTheOwnFormatThroughItsDispatch) {
  const QString path = write({QStringLiteral("V1"), QStringLiteral("V2")});
  documents::ClearDocumentHeader();
  documents::FreeDocumentLines();
  bool newParty = true;
  ASSERT_TRUE(testing_support::ImportDocumentFile(storage::SuppliersArchive(), newParty, path, exchange::kOwnFormat));
  EXPECT_FALSE(newParty);
  EXPECT_EQ(documents::CountDocumentLines(), 2);
  EXPECT_FALSE(core::PlaceholderReached(QStringLiteral("ReadOwnFormatFile")));
}

TEST_F(OwnFormatTest, TheOffLineFileIsNamedByKindBookYearAndNumber) {
  core::SystemData().OffLineFolder = dataFolder();
  documents::Doc().CurrentDocKind = 1;
  documents::Doc().CurrentDocYear = 2021;
  documents::SetCurrentSeriesIndex(0);
  documents::DocHeader().NumDoc = 123;
  EXPECT_EQ(exchange::OffLineDocumentFileNameOf(documents::CurrentDocumentValue()),
            dataFolder() + QStringLiteral("FT_A_2021_000123.ED1"));
}

TEST_F(OwnFormatTest, TheOffLineFileIsWrittenAndOnlyRewrittenUnlessAlways) {
  core::SystemData().OffLineFolder = dataFolder();
  makeDocument({QStringLiteral("V1")});
  const QString path = exchange::OffLineDocumentFileNameOf(documents::CurrentDocumentValue());
  EXPECT_TRUE(exchange::WriteOffLineDocumentFileOf(documents::CurrentDocumentValue(), false));
  EXPECT_FALSE(QFileInfo::exists(path));
  const documents::Rec_TestFatt2v before = documents::DocHeader();
  EXPECT_TRUE(exchange::WriteOffLineDocumentFileOf(documents::CurrentDocumentValue(), true));
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_TRUE(documents::DocHeader() == before);
}

TEST_F(OwnFormatTest, AnUnwritableOffLineFolderIsReportedAndTheCallerTold) {
  writeFile(QStringLiteral("file"), "not a folder");
  core::SystemData().OffLineFolder = dataFolder() + QStringLiteral("file/OffLine/");
  makeDocument({QStringLiteral("V1")});
  EXPECT_FALSE(exchange::WriteOffLineDocumentFileOf(documents::CurrentDocumentValue(), true));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("Scrittura su ")));
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("OffLine")));
}

}  // namespace
