// The closing check of the exchange system's sums on the text of a written file: a summary's tax
// against its rate of its taxable amount, both ways, and the sums read from the file's blocks
// wherever they stand in it.
#include "einvoice/fatturapa_summary_check.h"

#include <gtest/gtest.h>

#include <string>

#include "documents/document_value.h"
#include "support/data_folder_test.h"

namespace fatturapa_summary_check_test {

using einvoice::XmlWriterContext;

// The body of a written file: one line of 100.00 at 22 % and its summary, whose tax is given.
QString WrittenFile(const QString& imposta) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
             "<p:FatturaElettronica versione=\"FPR12\" "
             "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\">\r\n"
             "  <FatturaElettronicaBody>\r\n"
             "    <DatiGenerali>\r\n"
             "      <DatiGeneraliDocumento>\r\n"
             "        <TipoDocumento>TD01</TipoDocumento>\r\n"
             "        <Numero>1</Numero>\r\n"
             "      </DatiGeneraliDocumento>\r\n"
             "    </DatiGenerali>\r\n"
             "    <DatiBeniServizi>\r\n"
             "      <DettaglioLinee>\r\n"
             "        <NumeroLinea>1</NumeroLinea>\r\n"
             "        <Descrizione>Viti &amp; bulloni</Descrizione>\r\n"
             "        <PrezzoUnitario>100.00</PrezzoUnitario>\r\n"
             "        <PrezzoTotale>100.00</PrezzoTotale>\r\n"
             "        <AliquotaIVA>22.00</AliquotaIVA>\r\n"
             "      </DettaglioLinee>\r\n"
             "      <DatiRiepilogo>\r\n"
             "        <AliquotaIVA>22.00</AliquotaIVA>\r\n"
             "        <ImponibileImporto>100.00</ImponibileImporto>\r\n"
             "        <Imposta>%1</Imposta>\r\n"
             "      </DatiRiepilogo>\r\n"
             "    </DatiBeniServizi>\r\n"
             "  </FatturaElettronicaBody>\r\n"
             "</p:FatturaElettronica>\r\n")
      .arg(imposta);
}

class FatturaPaSummaryCheckTest : public testing_support::DataFolderTest {
 protected:
  // The errors the check adds to the text of a file, one a line.
  std::string errorsOf(const QString& text) const {
    XmlWriterContext ctx;
    ctx.document = &document;
    ctx.text = text;
    einvoice::CheckSummaryArithmetic(ctx);
    EXPECT_EQ(ctx.errorCount, ctx.errors.size());
    return ctx.errors.join(u'\n').toStdString();
  }
  documents::Document document;
};

// 22 % of 100.00 is 22.00: a cent either way is the rounding the exchange system allows (a
// locked total adds one); more is refused, too little tax as much as too much.
TEST_F(FatturaPaSummaryCheckTest, ASummaryWithTooMuchOrTooLittleTaxIsRefused) {
  const QString refused = QStringLiteral(
      "1 -> 2.2.2 - Il riepilogo IVA con AliquotaIVA 22.00 ha Imposta %1 invece di 22.00 (22.00% di "
      "100.00): il Sistema di Interscambio scarta il file (codice 00421)");
  const struct {
    const char* imposta;
    bool refused;
  } cases[] = {{"22.50", true},  {"22.02", true}, {"22.01", false}, {"22.00", false},
               {"21.99", false}, {"21.98", true}, {"0.00", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.imposta);
    const QString imposta = QString::fromLatin1(c.imposta);
    EXPECT_EQ(errorsOf(WrittenFile(imposta)), c.refused ? refused.arg(imposta).toStdString() : "");
  }
}

// The sums are read from the blocks wherever the file lays them out: a fund contribution inside
// the general data, values inside nested blocks of a line that are none of its own (whatever
// their names), a comment, a value a comment splits in two, an empty element.
TEST_F(FatturaPaSummaryCheckTest, TheSumsAreReadFromTheBlocksOfTheFile) {
  QString text = WrittenFile(QStringLiteral("22.88"));
  text.replace(QStringLiteral("        <Numero>1</Numero>\r\n"),
               QStringLiteral("        <Numero>1</Numero>\r\n"
                              "        <DatiCassaPrevidenziale>\r\n"
                              "          <TipoCassa>TC22</TipoCassa>\r\n"
                              "          <AlCassa>4.00</AlCassa>\r\n"
                              "          <ImportoContributoCassa>4.00</ImportoContributoCassa>\r\n"
                              "          <AliquotaIVA>22.00</AliquotaIVA>\r\n"
                              "        </DatiCassaPrevidenziale>\r\n"
                              "        <ImportoTotaleDocumento>126.88</ImportoTotaleDocumento>\r\n"));
  text.replace(QStringLiteral("        <PrezzoUnitario>"),
               QStringLiteral("        <CodiceArticolo>\r\n"
                              "          <CodiceTipo>INTERNO</CodiceTipo>\r\n"
                              "          <CodiceValore>7</CodiceValore>\r\n"
                              "          <PrezzoTotale>5.00</PrezzoTotale>\r\n"
                              "        </CodiceArticolo>\r\n"
                              "        <!-- <PrezzoTotale>5.00</PrezzoTotale> -->\r\n"
                              "        <RiferimentoAmministrazione/>\r\n"
                              "        <PrezzoUnitario>"));
  text.replace(QStringLiteral("<ImponibileImporto>100.00<"),
               QStringLiteral("<ImponibileImporto>10<!-- diviso -->4.00<"));
  EXPECT_EQ(errorsOf(text), "");

  // The same file with the line at 10 %: its summary is missing, and the one at 22 % holds more
  // than its contribution; a total two cents above the summaries is told too.
  text.replace(QStringLiteral("        <AliquotaIVA>22.00</AliquotaIVA>\r\n      </DettaglioLinee>"),
               QStringLiteral("        <AliquotaIVA>10.00</AliquotaIVA>\r\n      </DettaglioLinee>"));
  text.replace(QStringLiteral(">126.88<"), QStringLiteral(">126.90<"));
  EXPECT_EQ(errorsOf(text),
            "1 -> 2.2.2 - Manca il riepilogo IVA con AliquotaIVA 10.00 (linea 1): il Sistema di Interscambio scarta "
            "il file (codice 00419)\n"
            "2 -> 2.2.2 - Il riepilogo IVA con AliquotaIVA 22.00 ha ImponibileImporto 104.00, ma le linee e i "
            "contributi cassa di quell'aliquota, con l'arrotondamento, sommano 4.00: il Sistema di Interscambio "
            "scarta il file (codice 00422)\n"
            "3 -> 2.1.1 - ImportoTotaleDocumento 126.90 non è la somma dei riepiloghi IVA (126.88) più "
            "l'arrotondamento (0.00)");
}

// The VAT values are told apart by rate and nature, each named in the order of its rate's text
// whatever the order of the lines; a contribution alone under a value needs its summary as a
// line does; a quoted attribute is text, whatever it holds ("/>" does not end the line).
TEST_F(FatturaPaSummaryCheckTest, VatValuesAreToldApartByRateAndNatureAndNamedInTheirOrder) {
  const auto line = [](int number, const char* rate, const char* natura, const char* total) {
    return QStringLiteral(
               "      <DettaglioLinee nota=\"a/>b\">\r\n"
               "        <NumeroLinea>%1</NumeroLinea>\r\n"
               "        <PrezzoTotale>%4</PrezzoTotale>\r\n"
               "        <AliquotaIVA>%2</AliquotaIVA>\r\n%3"
               "      </DettaglioLinee>\r\n")
        .arg(number)
        .arg(QString::fromLatin1(rate),
             *natura ? QStringLiteral("        <Natura>%1</Natura>\r\n").arg(QString::fromLatin1(natura)) : QString(),
             QString::fromLatin1(total));
  };
  QString text = WrittenFile(QStringLiteral("0.00"));
  text.replace(QStringLiteral("        <Numero>1</Numero>\r\n"),
               QStringLiteral("        <Numero>1</Numero>\r\n"
                              "        <DatiCassaPrevidenziale>\r\n"
                              "          <ImportoContributoCassa>4.00</ImportoContributoCassa>\r\n"
                              "          <AliquotaIVA>22.00</AliquotaIVA>\r\n"
                              "        </DatiCassaPrevidenziale>\r\n"));
  const qsizetype from = text.indexOf(QStringLiteral("      <DettaglioLinee>"));
  const qsizetype to = text.indexOf(QStringLiteral("      <DatiRiepilogo>"));
  text.replace(from, to - from,
               line(1, "10.00", "", "50.00") + line(2, "0.00", "N4", "30.00") + line(3, "0.00", "N2.2", "100.00"));
  text.replace(QStringLiteral("        <AliquotaIVA>22.00</AliquotaIVA>\r\n        <ImponibileImporto>"),
               QStringLiteral("        <AliquotaIVA>0.00</AliquotaIVA>\r\n        <Natura>N2.2</Natura>\r\n"
                              "        <ImponibileImporto>"));
  EXPECT_EQ(errorsOf(text),
            "1 -> 2.2.2 - Manca il riepilogo IVA con AliquotaIVA 0.00 Natura N4 (linea 2): il Sistema di Interscambio "
            "scarta il file (codice 00419)\n"
            "2 -> 2.2.2 - Manca il riepilogo IVA con AliquotaIVA 10.00 (linea 1): il Sistema di Interscambio scarta il "
            "file (codice 00419)\n"
            "3 -> 2.2.2 - Manca il riepilogo IVA con AliquotaIVA 22.00 (contributo cassa previdenziale): il Sistema di "
            "Interscambio scarta il file (codice 00419)");
}

}  // namespace fatturapa_summary_check_test
