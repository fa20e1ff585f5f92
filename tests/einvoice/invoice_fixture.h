#pragma once
// A shop's invoice for the FatturaPA tests: the company's e-invoice identity, a VAT table with
// exemption natures, a client, lines at several rates (an exempt one among them, one with a
// discount, one of text only), totals computed by the document model, payment terms and an
// attachment in the year folder; and the written file read back into its blocks.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>

#include "core/folder_names.h"
#include "core/globals.h"
#include "core/number_format.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_totals.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_file_name.h"
#include "einvoice/fatturapa_writer.h"
#include "einvoice_fixture.h"
#include "shop_parties.h"
#include "storage/archive_types.h"

namespace invoice_fixture {

inline constexpr double kExemptCode = -14;    // "N4 Esenti art. 10 DPR 633/72" in the shipped VAT table
inline constexpr double kExcludedCode = -11;  // stamp duty: "N1 Escluse ex art. 15 DPR 633/72"

// One block of the file (DettaglioLinee, DatiRiepilogo, ...) as its direct values by name.
struct XmlBlock {
  QString name;
  QMap<QString, QString> values;
};

// Every block of the given names, in file order, with the leaves directly inside it.
inline QList<XmlBlock> ReadBlocks(const QByteArray& bytes, const QStringList& names) {
  QList<XmlBlock> blocks;
  QXmlStreamReader reader(bytes);
  int depth = 0, blockDepth = -1;
  QString leaf;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      ++depth;
      const QString name = reader.name().toString();
      if (names.contains(name)) {
        blocks.append({name, {}});
        blockDepth = depth;
      }
      leaf = name;
    } else if (reader.isCharacters() && blockDepth > 0 && depth == blockDepth + 1 && !reader.isWhitespace()) {
      blocks.last().values[leaf] += reader.text().toString();
    } else if (reader.isEndElement()) {
      if (depth == blockDepth) blockDepth = -1;
      --depth;
    }
  }
  return blocks;
}

// Texts of every element of that name, in file order.
inline QStringList ReadTexts(const QByteArray& bytes, const QString& name) {
  QStringList texts;
  QXmlStreamReader reader(bytes);
  while (!reader.atEnd())
    if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name) texts << reader.readElementText();
  return texts;
}

class InvoiceTest : public EInvoiceTest {
 protected:
  void SetUp() override {
    EInvoiceTest::SetUp();
    core::WorkingFoldersState& wf = core::WorkingFolders();
    // The year folder the program sets when a document of 2026 is opened.
    wf.EInvoiceYearFolder = wf.EInvoiceFolder.file(QStringLiteral("Anno_2026/"));
    QDir().mkpath(wf.EInvoiceYearFolder.path());
    useCompany();
    useClient();
    companyAtStart() = core::G();
    documents::DocHeader().nf_Xml = einvoice::GetEInvoiceFileName(true);
  }

  // The same client and company on a new document with no lines and an empty data page: the
  // company's data as the set-up left them, whatever a case changed.
  static void freshInvoice() {
    documents::FreeDocumentLines();
    useDocument(2026, 0, 1);
    core::G() = companyAtStart();
    einvoice::EInvoicePage().Data = einvoice::EInvoiceData();
    useClient();
    documents::DocHeader().nf_Xml = einvoice::GetEInvoiceFileName(true);
  }

  static void useCompany() { UseShopCompany(); }
  static core::Globals& companyAtStart() {
    static core::Globals company;
    return company;
  }

  static void useClient() { UseShopClient(); }

  static documents::ARTC* addLine(const QString& code, const QString& description, double quantity, double price,
                                  double vat, double discount = 0) {
    documents::ARTC* node = AddDocumentLine(code, description, quantity, price, vat, discount);
    node->REC.UM3 = quantity != 0 ? QStringLiteral("PZ") : QString();
    return node;
  }

  // Four kinds of line: discounted goods at 22 %, a service at 10 %, an exempt service, a note.
  static void addShopLines() {
    addLine(QStringLiteral("VITI8"), QStringLiteral("Viti autofilettanti 8x40 (conf. 100 pz)"), 12, 4.35, 22, 10);
    addLine(QStringLiteral("TRAP18"), QStringLiteral("Trapano avvitatore 18V"), 1, 129.9, 22);
    addLine(QStringLiteral("MONT"), QStringLiteral("Montaggio scaffalature in sede"), 3, 35, 10);
    addLine(QStringLiteral("CORSO"), QStringLiteral("Corso di formazione sicurezza"), 1, 80, kExemptCode);
    addLine(QString(), QStringLiteral("Merce consegnata al piano terra"), 0, 0, 22);
    documents::RecalculateDocumentTotals();
  }

  // Paid by bank transfer in two instalments.
  static void addPaymentTerms() {
    einvoice::EInvoiceData& d = einvoice::EInvoicePage().Data;
    const double total = documents::DocHeader().TOT_FATTURA;
    const double first = std::round(total * 50) / 100;
    d.CheckBox_24 = true;
    d.Cb_TipoPag6 = 0;  // TP01 in instalments
    d.StringGrid_242.clear(2);
    d.StringGrid_242.rows[0] = row242({"MP05", "30/04/2026", QString::number(first, 'f', 2)});
    d.StringGrid_242.rows[1] = row242({"MP05", "31/05/2026", QString::number(total - first, 'f', 2)});
  }
  static QStringList row242(const QStringList& modeDateAmount) {
    QStringList row(22, QString());
    row[1] = modeDateAmount[0];
    row[4] = modeDateAmount[1];
    row[5] = modeDateAmount[2];
    row[6] = QStringLiteral("Banca di Bologna");
    row[7] = QStringLiteral("IT60 X054 2811 1010 0000 0123 456");
    return row;
  }

  // A PDF kept in the year folder, attached as row 1.
  static QByteArray addAttachment() {
    const QByteArray pdf("%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");
    const QString stored = documents::DocHeader().nf_Xml + QStringLiteral("_contratto.pdf");
    core::WriteFileBytes(core::WorkingFolders().EInvoiceYearFolder.file(stored), pdf);
    einvoice::EInvoiceData& d = einvoice::EInvoicePage().Data;
    d.CheckBox_25 = true;
    d.StringGrid_25.clear(2);
    d.StringGrid_25.rows[0] = {QStringLiteral("contratto.pdf"), QString(), QStringLiteral("PDF"),
                               QStringLiteral("Contratto di fornitura"), stored};
    return pdf;
  }

  static QByteArray writtenFile() {
    QFile f(einvoice::FatturaPaWriter().FilePath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QString errorList() { return einvoice::FatturaPaWriter().Memo_Err.join(QLatin1Char('\n')); }
};

}  // namespace invoice_fixture
