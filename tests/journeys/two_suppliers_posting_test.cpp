// Journey: received invoices of two suppliers imported one after the other, then the first one
// opened and posted from the line editor: its debt goes on its own supplier's statement, whatever
// supplier the last import left current.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTimer>

#include "accounts/statement_store.h"
#include "core/command_routines.h"
#include "core/text_file.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/header_editor.h"
#include "entry/line_editor.h"
#include "exchange/forms/document_import_form.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "masters/forms/master_entry_form.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace two_suppliers_posting {

using journeys::On;
using testing_support::ModalScript;

// A supplier's invoice to the company: one line at 22 %.
QByteArray ReceivedInvoice(const QString& vat, const QString& name, const QString& number, const QString& taxable,
                           const QString& vatAmount, const QString& total, const QString& ownVat) {
  // The multi-argument arg fills all the places in one pass, so a "%" inside a name would not be
  // taken for another place. The supplier's VAT number goes in twice, as sender and as seller. The
  // taxable amount goes in three times, as unit price, line total and summary: the quantity is
  // 1.00, so the three must agree.
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<p:FatturaElettronica versione=\"FPR12\" "
             "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\">"
             "<FatturaElettronicaHeader><DatiTrasmissione><IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice>"
             "</IdTrasmittente><ProgressivoInvio>00001</ProgressivoInvio><FormatoTrasmissione>FPR12"
             "</FormatoTrasmissione><CodiceDestinatario>0000000</CodiceDestinatario></DatiTrasmissione>"
             "<CedentePrestatore><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice>"
             "</IdFiscaleIVA><Anagrafica><Denominazione>%2</Denominazione></Anagrafica><RegimeFiscale>RF01"
             "</RegimeFiscale></DatiAnagrafici><Sede><Indirizzo>Via Volta 3</Indirizzo><CAP>20900</CAP>"
             "<Comune>Monza</Comune><Provincia>MB</Provincia><Nazione>IT</Nazione></Sede></CedentePrestatore>"
             "<CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>%7</IdCodice>"
             "</IdFiscaleIVA><Anagrafica><Denominazione>Ferramenta Bianchi S.r.l.</Denominazione></Anagrafica>"
             "</DatiAnagrafici><Sede><Indirizzo>Via Roma 15</Indirizzo><CAP>20121</CAP><Comune>Milano</Comune>"
             "<Nazione>IT</Nazione></Sede></CessionarioCommittente></FatturaElettronicaHeader>"
             "<FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento><TipoDocumento>TD01</TipoDocumento>"
             "<Divisa>EUR</Divisa><Data>2026-12-10</Data><Numero>%3</Numero>"
             "<ImportoTotaleDocumento>%6</ImportoTotaleDocumento></DatiGeneraliDocumento></DatiGenerali>"
             "<DatiBeniServizi><DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>Materiale elettrico"
             "</Descrizione><Quantita>1.00</Quantita><PrezzoUnitario>%4</PrezzoUnitario><PrezzoTotale>%4"
             "</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee><DatiRiepilogo><AliquotaIVA>22.00"
             "</AliquotaIVA><ImponibileImporto>%4</ImponibileImporto><Imposta>%5</Imposta><EsigibilitaIVA>I"
             "</EsigibilitaIVA></DatiRiepilogo></DatiBeniServizi></FatturaElettronicaBody></p:FatturaElettronica>\n")
      .arg(vat, name, number, taxable, vatAmount, total, ownVat)
      .toUtf8();
}

// The two helpers report failure differently. importFromWindow returns void, so it can use
// ASSERT_*, which leaves only the helper: callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
// test too. statementOf returns a list, so it records a failure and goes on.
class TwoSuppliersPostingJourney : public journeys::JourneyTest {
 protected:
  // "Importa" of the received invoices' window with the file chosen in its file window; a new
  // supplier is taken in ("Sì", its window saved as the file fills it). The imported invoice then
  // shows in the line editor, left with "Annulla".
  void importFromWindow(const QString& file, bool newSupplier) {
    exchange::InstallDocumentImportForm();
    masters::MasterEntryForm();
    entry::InstallHeaderEditorForms();
    entry::InstallLineEditorForm();
    // The steps run while the import routine below is still in progress, so capturing the
    // parameters by reference is sound.
    std::vector<ModalScript::Step> steps{On<exchange::TFormImpDoc>([&](exchange::TFormImpDoc& f) {
      // The answer and the file are queued before the click, since the import asks for them as
      // soon as it runs.
      if (newSupplier) port.answerNext(1);  // "Trovato un nuovo Fornitore ... Vuoi inserirlo"
      port.chooseNextFile(file);
      // Clicked from the event loop: the windows the import opens are the script's next steps.
      QTimer::singleShot(0, f.Button_Importa, &QPushButton::click);
    })};
    // This step is added only when the supplier's window is expected to open. Steps are met in
    // order, and one left waiting for a window that never comes would hold up the line editor's
    // step after it.
    if (newSupplier) steps.push_back(On<masters::TFormInser>([](masters::TFormInser& f) { f.BitBtn_SalvaClick(); }));
    steps.push_back(On<entry::TFormMfat3>(
        [](entry::TFormMfat3& f) { f.findChild<QPushButton*>(QStringLiteral("BitBtn_Annulla"))->click(); }));
    ModalScript script(std::move(steps));
    // The script must be running before the routine is called, because the windows are opened and
    // closed inside that call.
    script.start();
    core::CallCommandRoutine(QStringLiteral("RunDocumentImport"), {"5", "0", "-", "1"});
    // Cleared before the assertions, so that it is done even when one of them leaves the function
    // early.
    masters::InstallMasterEntryDialog(nullptr);
    // Three windows for a new supplier (import, supplier, line editor), two for a known one. The
    // box texts in the message are taken only on failure, so the next check still finds them.
    ASSERT_EQ(script.done(), newSupplier ? 3u : 2u) << journeys::TakeBoxTexts(port).join(u'\n').toStdString();
    EXPECT_EQ(journeys::TakeBoxTexts(port),
              newSupplier ? QStringList{QStringLiteral("Trovato un nuovo Fornitore: \"Elettroforniture Conti S.r.l.\" "
                                                       "Vuoi inserirlo")}
                          : QStringList{})
        << file.toStdString();
  }

  // The statement of the supplier whose main name is `name`: its movements' credits.
  static QList<double> statementOf(const QString& name) {
    storage::PArchivio suppliers = storage::SuppliersArchive();
    accounts::MapStatementKeys(suppliers, false);
    // Walks the archive's linked list and stops at the first supplier whose trimmed field 1 is
    // exactly `name`.
    for (storage::PuntElem e = suppliers->PE; e != nullptr; e = e->Psucc) {
      if (storage::GetElementPredefinedField(suppliers, e, 1).trimmed() != name) continue;
      QList<double> credits;
      accounts::LoadStatementMovements(suppliers, e);
      // The movements are read from a shared store, so the credits are copied out before another
      // supplier's are loaded.
      for (const auto& m : accounts::StatementStore().StatementMovements) credits << m.data.credit;
      return credits;
    }
    // Needed because the empty list returned next is also what a supplier with no movements gives:
    // without it, a misspelt name would pass a check that expects no movements.
    ADD_FAILURE() << "no supplier " << name.toStdString();
    return {};
  }
};

TEST_F(TwoSuppliersPostingJourney, AnInvoicePostedFromTheLineEditorGoesOnItsOwnSuppliersStatement) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  // This supplier is typed beforehand so that the second import finds it and asks nothing.
  journeys::EnterRecord(storage::SuppliersArchive(), {{1, QStringLiteral("Utensileria Lombarda S.r.l.")},
                                                      {3, QStringLiteral("Via Gramsci 40")},
                                                      {4, QStringLiteral("Brescia")},
                                                      {5, QStringLiteral("BS")},
                                                      {6, QStringLiteral("25121")},
                                                      {9, QStringLiteral("IT 03456780174")}});
  // The VAT number keeps its 11 digits, the prefix and the blank typed with it gone.
  EXPECT_EQ(storage::GetElementPredefinedField(storage::SuppliersArchive(), storage::SuppliersArchive()->PE, 9),
            QStringLiteral("03456780174"));
  const QString folder = pathOf(QStringLiteral("Ricevute/"));
  QDir().mkpath(folder);
  const QString own = journeys::Company{}.vat;
  const QString conti = folder + QStringLiteral("IT03456780961_00101.xml");
  const QString lombarda = folder + QStringLiteral("IT03456780174_00005.xml");
  // 22 % of 1228.20 is 270.204, written 270.20, and the total is 1498.40. The other invoice comes
  // to 122.00, so a credit shows which invoice it came from.
  ASSERT_TRUE(core::WriteFileBytes(conti, ReceivedInvoice("03456780961", "Elettroforniture Conti S.r.l.", "FT-101",
                                                          "1228.20", "270.20", "1498.40", own)));
  ASSERT_TRUE(core::WriteFileBytes(lombarda, ReceivedInvoice("03456780174", "Utensileria Lombarda S.r.l.", "UL-5",
                                                             "100.00", "22.00", "122.00", own)));
  ASSERT_NO_FATAL_FAILURE(importFromWindow(conti, true));
  // The order matters: Conti's invoice goes in first and becomes number 1, while Lombarda's import
  // comes last and leaves the other supplier current when number 1 is posted.
  ASSERT_NO_FATAL_FAILURE(importFromWindow(lombarda, false));
  // One supplier typed and one taken in by the import; a third would mean Lombarda was entered
  // again.
  ASSERT_EQ(storage::ElementCount(storage::SuppliersArchive()), 2);

  // "Modifica" of purchase invoice 1, its header passed with "Dettaglio", "Contabilizza doc.".
  ModalScript script({
      On<entry::TFormNumFat>([](entry::TFormNumFat& f) {
        // A click toggles the box, so it is clicked only when it is not already ticked.
        if (!f.CheckBox_Mod->isChecked()) f.CheckBox_Mod->click();
        f.SpinEdit1->setValue(1);
        f.BitBtn1->click();
      }),
      [](QWidget* w) {
        // One step serves two windows. Returning false after the header keeps the step waiting,
        // and it counts as done only when the line editor has come, so three windows make the 2
        // steps checked below.
        if (auto* header = dynamic_cast<entry::TFormMfat1*>(w)) {
          header->Button_Dettaglio->click();
          return false;
        }
        auto* lines = dynamic_cast<entry::TFormMfat3*>(w);
        if (lines) lines->findChild<QPushButton*>(QStringLiteral("BitBtn7"))->click();
        return lines != nullptr;
      },
  });
  script.start();
  core::CallCommandRoutine(QStringLiteral("OpenDocumentEditor"), {"5", "3", "0", "1", "0", "0", "1", "0", "0", "0"});
  // Both hooks are reset before the assertion, which could otherwise return with them still set.
  entry::InstallLineEditorWindow(nullptr);
  entry::InstallGridToDocument(nullptr);
  ASSERT_EQ(script.done(), 2u) << journeys::TakeBoxTexts(port).join(u'\n').toStdString();
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{QStringLiteral("Contabilizzazione effettuata")});

  // Exactly one movement, for the invoice's total with VAT.
  EXPECT_EQ(statementOf(QStringLiteral("Elettroforniture Conti S.r.l.")), QList<double>{1498.40});
  // Stays empty although Lombarda's invoice was imported too: that import was left with "Annulla"
  // and never posted, so a credit here would be Conti's debt on the wrong statement.
  EXPECT_EQ(statementOf(QStringLiteral("Utensileria Lombarda S.r.l.")), QList<double>{});
}

}  // namespace two_suppliers_posting
