// Received files the import must refuse, dropped on the import windows of a fresh installation:
// each is told with its name and the reason, and the data folder stays as it was (no document,
// no new party, no stock, journal or e-invoice file).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "einvoice/certified_mailbox.h"
#include "einvoice_import_fixture.h"
#include "exchange/document_import.h"
#include "exchange/forms/document_import_form.h"
#include "shell/main_commands.h"
#include "support/folder_bytes.h"
#include "support/fresh_installation_test.h"

namespace refused_imports_test {

using testing_support::On;

class RefusedImportsTest : public testing_support::FreshInstallationTest {
 protected:
  // The import window as the program installs it at start.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FreshInstallationTest::SetUp());
    exchange::InstallDocumentImportForm();
  }
  void TearDown() override {
    exchange::InstallDocumentImportWindow({});
    FreshInstallationTest::TearDown();
  }
  // The files dropped on the import window, with "Inserire i nuovi ... in modo automatico" ticked:
  // a party the file brought would then be saved without a question, so none must be. The window
  // is opened by `open`, and the format chosen first when the window lists formats. The paths of
  // the data folder the drop changed.
  QStringList dropOnImportWindow(const std::function<void()>& open, int format, const QStringList& files) {
    QStringList changed;
    testing_support::ModalScript script({On<exchange::TFormImpDoc>([&](exchange::TFormImpDoc& form) {
      if (format >= 0) form.RadioGroup_EDI->button(format)->click();
      form.CheckBox7->setChecked(true);
      const testing_support::FolderBytes before = dataFiles();
      form.ImportDroppedFiles(files);
      changed = testing_support::ChangedPaths(before, dataFiles());
      form.Button_Chiudi->click();
    })});
    script.start();
    open();
    EXPECT_EQ(script.done(), 1u) << "the import window did not open";
    return changed;
  }
  // What the data folder holds, but for what any run of the window writes, whatever the file: the
  // log of the error boxes (the refusals are told there), the temporary folder (the decoded copy
  // of an e-invoice) and the kind's document parameters (a new installation writes them when the
  // run first reads them).
  testing_support::FolderBytes dataFiles() const {
    const QString temporary = QDir(dataFolder()).relativeFilePath(core::WorkingFolders().TempFolder);
    testing_support::FolderBytes files = testing_support::ReadTreeBytes(dataFolder());
    files.removeIf([&temporary](const auto& file) {
      const QString name = QFileInfo(file.key()).fileName();
      return name == QLatin1String("ErrorNumGlobal.tmp") || name.startsWith(QLatin1String("SysFat")) ||
             file.key().startsWith(temporary + QLatin1Char('/'));
    });
    return files;
  }
  // The boxes shown, one a line.
  std::string boxes() const {
    QStringList texts;
    for (const core::BoxRequest& box : port.boxes()) texts << box.text;
    return texts.join(u'\n').toStdString();
  }
  QString writeFile(const QString& name, const QByteArray& bytes) const {
    QDir().mkpath(dataFolder() + QStringLiteral("Ricevuti"));
    const QString path = dataFolder() + QStringLiteral("Ricevuti/") + name;
    EXPECT_TRUE(core::WriteFileBytes(path, bytes));
    return path;
  }
};

// A supplier's invoice numbered `number` to the company of the fresh installation, changed by
// the case.
QByteArray ReceivedInvoice(const QString& number, const std::function<void(QByteArray&)>& change) {
  import_testing::InvoiceParts parts;
  parts.number = number;
  parts.buyerVat = testing_support::Company{}.vat;
  parts.date = QStringLiteral("2026-12-10");
  QByteArray bytes = import_testing::InvoiceXml(parts).toUtf8();
  change(bytes);
  return bytes;
}

TEST_F(RefusedImportsTest, AReceivedInvoiceThatIsNoWholeInvoiceIsRefusedAndLeavesNothing) {
  const QByteArray supplierVat = "<IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>" +
                                 import_testing::kKnownSupplierVat.toLatin1() + "</IdCodice></IdFiscaleIVA>";
  struct Case {
    const char* file;
    std::function<void(QByteArray&)> change;
    const char* reason;
  };
  const Case cases[] = {
      // A description written by a program that saved the file in Windows-1252.
      {"IT09876540015_L1N01.xml", [](QByteArray& b) { b.replace("Viti inox", "Viti \xE0 testa svasata"); },
       "il file non è in codifica UTF-8 (byte 0xE0 alla riga 2, colonna 1512)"},
      {"IT09876540015_RIG01.xml",
       [](QByteArray& b) {
         b.remove(b.indexOf("<DettaglioLinee>"),
                  b.lastIndexOf("</DettaglioLinee>") + 17 - b.indexOf("<DettaglioLinee>"));
       },
       "la fattura non ha righe di dettaglio (DettaglioLinee)"},
      {"IT09876540015_CF001.xml",
       [&supplierVat](QByteArray& b) {
         b.replace(b.indexOf(supplierVat, b.indexOf("<CedentePrestatore>")), supplierVat.size(),
                   "<CodiceFiscale>RSSMRA80A01F205X</CodiceFiscale>");
       },
       "manca la Partita IVA del fornitore (IdFiscaleIVA del CedentePrestatore), obbligatoria per chi emette la "
       "fattura"},
      // An entity defined inside the file: its text would be left out of the description.
      {"IT09876540015_DTD01.xml",
       [](QByteArray& b) {
         b.insert(b.indexOf("?>") + 2, "\n<!DOCTYPE p:FatturaElettronica [<!ENTITY int \" testa svasata \">]>");
         b.replace("Viti inox", "Viti&int;inox");
       },
       "il file contiene una dichiarazione DOCTYPE (DTD), che il Sistema di Interscambio non accetta in una fattura"},
      // Read by the places of "aaaa-mm-gg" it would give 26/12/2002, and the year rule 26/12/2026.
      {"IT09876540015_DAT01.xml",
       [](QByteArray& b) { b.replace("<Data>2026-12-10</Data>", "<Data>10/12/2026</Data>"); },
       "la data del documento non è scritta come aaaa-mm-gg (10/12/2026)"},
  };
  QStringList files, expected;
  for (const Case& c : cases) {
    const QString file = QLatin1String(c.file);
    files << writeFile(file, ReceivedInvoice(file.mid(14, 5), c.change));
    expected << QStringLiteral("Errore: Importazione: [") + files.last() + QStringLiteral("] non riuscita: ") +
                    QString::fromUtf8(c.reason);
  }

  const QStringList changed = dropOnImportWindow(
      [] { einvoice::ImportReceivedInvoicesInYear(2026, einvoice::ReceivedImportStart::Window); }, -1, files);

  EXPECT_EQ(boxes(), expected.join(u'\n').toStdString());
  EXPECT_EQ(changed.join(u' ').toStdString(), "");
}

// A received file larger than any invoice the exchange system delivers is refused on its size,
// with nothing of it parsed: a plain invoice padded past the largest invoice read, and a file
// past the largest signed container.
TEST_F(RefusedImportsTest, AReceivedFileTooLargeForAnInvoiceIsRefusedOnItsSize) {
  QByteArray padded = ReceivedInvoice(QStringLiteral("00001"), [](QByteArray&) {});
  padded.append(QByteArray(30 * 1024 * 1024 + 1 - padded.size(), ' '));  // past 30 MB
  // Received into a folder of their own, beside the data folder that the test reads back whole.
  QTemporaryDir received;
  const QString invoice = received.filePath(QStringLiteral("IT09876540015_GRA01.xml"));
  QFile large(invoice);  // written without a sync: only its size matters
  ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.write(padded) == padded.size());
  large.close();
  const QString container = received.filePath(QStringLiteral("IT09876540015_GRA02.xml.p7m"));
  QFile sparse(container);
  ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(60 * 1024 * 1024 + 1));
  const QStringList expected{QStringLiteral("Errore: Importazione: [") + invoice +
                                 QStringLiteral("] non riuscita: il file è troppo grande per essere una fattura"),
                             QStringLiteral("Errore: Importazione: [") + container +
                                 QStringLiteral("] non riuscita: il file supera i 60 MB: non contiene una fattura")};

  const QStringList changed =
      dropOnImportWindow([] { einvoice::ImportReceivedInvoicesInYear(2026, einvoice::ReceivedImportStart::Window); },
                         -1, {invoice, container});

  EXPECT_EQ(boxes(), expected.join(u'\n').toStdString());
  EXPECT_EQ(changed.join(u' ').toStdString(), "");
}

// A DET record one byte longer than the layout (the delivered quantity written with a digit
// more): every later field would be read one place off, quantity 60 as 6.
TEST_F(RefusedImportsTest, AnEuritmoInvoiceWithARecordLongerThanItsLayoutIsRefusedAndLeavesNothing) {
  QFile written(testing_support::TestDataPath(QStringLiteral("exchange/euritmo/INVOIC.txt")));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  QByteArray bytes = written.readAll();
  const qsizetype quantity = bytes.indexOf("+000000000060000PCE+000000000060000");
  ASSERT_GE(quantity, 0);
  bytes.insert(quantity + 20, '0');
  const QString path = writeFile(QStringLiteral("EDI_INVOIC-9"), bytes);

  const QStringList changed = dropOnImportWindow(
      [this] {
        core::MenuItem(QStringLiteral("Vendite_Doc1_Importa")).visible = true;
        core::MenuItem(QStringLiteral("Vendite_Doc1_Importa")).enabled = true;
        core::RunMainCommand(QStringLiteral("Vendite_Doc1_Importa"), view);
      },
      exchange::kEdiFormat, {path});

  EXPECT_EQ(boxes(), "Errore: File [" + path.toStdString() +
                         "] non importato: riga 7: il record DET è più lungo del tracciato (313 caratteri, al "
                         "massimo 312): i suoi campi sarebbero letti spostati");
  EXPECT_EQ(changed.join(u' ').toStdString(), "");
}

}  // namespace refused_imports_test
