// Pictures of the archive upkeep windows, filled with a shop's clients; each is saved to
// build/shots/ and must show every text whole.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "archive_fixture.h"
#include "core/folder_checks.h"
#include "core/number_format.h"
#include "core/packed_date.h"
#include "core/small_choosers.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_series.h"
#include "documents/documents_services.h"
#include "documents/line_packing.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/forms/archive_sort_form.h"
#include "storage/forms/archive_structure_form.h"
#include "storage/forms/field_correspondence_form.h"
#include "storage/forms/field_properties_form.h"
#include "storage/forms/integrity_check_form.h"
#include "storage/predefined_fields.h"
#include "support/form_shots.h"

using namespace storage;

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

// Builds a small client archive on disk, loads it, and puts each upkeep window over it to be
// pictured and then worked through its own controls. makeClients supplies the loaded archive, and
// the windows change that same object, so a test can read a result back from the archive, from the
// form or from shared state such as StructureEditor(). After most pictures CutTexts is compared
// with an empty string, so a failure prints the texts that did not fit. The integrity window needs
// no clients: it is given its choice, or a lines file written by the test.
class ArchiveFormsShotsTest : public storage_testing::ArchiveTest {
 protected:
  PArchivio makeClients() {
    WriteSchema(QStringLiteral("CLIENTI"),
                {QStringLiteral("Ragione Sociale"), QStringLiteral("Indirizzo"), QStringLiteral("Citta'"),
                 QStringLiteral("Partita IVA"), QStringLiteral("Telefono"), QStringLiteral("Email")},
                {40, 40, 30, 11, 20, 50}, 102);
    const char* const rows[][6] = {
        {"Ferramenta Rossi s.n.c.", "Via Roma 12", "Bologna", "01234567890", "051 234567", "info@rossi.it"},
        {"Bianchi Arredamenti", "Corso Italia 8", "Modena", "09876543210", "059 112233", "ordini@bianchi.it"},
        {"Alimentari Verdi", "Piazza Garibaldi 3", "Parma", "11223344556", "0521 998877", "verdi@email.it"},
    };
    // The same widths as in the schema above, and the two lists must stay equal. Fields have no
    // separators, so each value is found by its offset alone: the town starts after 40 + 40 = 80
    // characters.
    const int lengths[] = {40, 40, 30, 11, 20, 50};
    QList<std::tuple<QString, int, bool>> records;
    for (int r = 0; r < 3; ++r) {
      QString text;
      // leftJustified pads but does not cut, so a value longer than its width would push every
      // later field of that record out of place.
      for (int i = 0; i < 6; ++i) text += QString::fromUtf8(rows[r][i]).leftJustified(lengths[i]);
      records.append({text, r + 1, false});
    }
    WriteRecords(QStringLiteral("CLIENTI"), 102, records);
    PArchivio a = ClientsArchive();
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns the archive.
    EXPECT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
    return a;
  }
};

}  // namespace

TEST_F(ArchiveFormsShotsTest, SortDialogSortsByTheChosenField) {
  PArchivio a = makeClients();
  TFormArOrdi form(a);
  ASSERT_EQ(form.ComboBox1->count(), 6);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormArOrdi")));
  EXPECT_EQ(CutTexts(form), "");
  // Combo entries count from 0 and archive fields from 1: index 2 is the third entry, the town,
  // read back below as field 3.
  form.ComboBox1->setCurrentIndex(2);
  form.ComboBox2->setCurrentIndex(2);
  form.BitBtn1Click();
  QStringList towns;
  // Follows the list from PE through Psucc, so the towns are collected in the order the elements
  // are linked in memory.
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) towns << GetElementField(a, e, 3);
  EXPECT_EQ(towns, (QStringList{"Bologna", "Modena", "Parma"}));
  port.clear();
}

TEST_F(ArchiveFormsShotsTest, StructureEditorForEachOperation) {
  PArchivio a = makeClients();
  struct Case {
    StructureOperation operation;
    const char* shot;
  };
  const Case cases[] = {{StructureOperation::Length, "TFormArchst_Lunghezza"},
                        {StructureOperation::Delete, "TFormArchst_Cancella"},
                        {StructureOperation::Add, "TFormArchst_Aggiungi"},
                        {StructureOperation::Move, "TFormArchst_Sposta"},
                        {StructureOperation::Choose, "TFormArchst_Scegli"}};
  // Every operation gets a form of its own on the same archive. None is confirmed here, so the
  // fields still have their first lengths when the total is checked below.
  for (const Case& c : cases) {
    TFormArchst form(a, c.operation);
    ASSERT_TRUE(SaveFormShot(form, QString::fromLatin1(c.shot)));
    EXPECT_EQ(CutTexts(form), "") << c.shot;
  }
  // A double click on the total shows it beside the capacities of the record classes.
  TFormArchst form(a, StructureOperation::Length);
  // 40 + 40 + 30 + 11 + 20 + 50 = 191. That is one more than the 190 in the list shown after the
  // double click, so 220 is the smallest capacity there that holds these fields.
  EXPECT_EQ(form.Label8->text(), QStringLiteral("Lunghezza totale campi = 191 caratteri (max 2032)"));
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // sendEvent delivers the double click before it returns, so the label can be checked on the next
  // line without running an event loop.
  QCoreApplication::sendEvent(form.Label8, &click);
  EXPECT_EQ(form.Label8->text(),
            QStringLiteral("Totale 191 (50-100-130-160-190-220-254-384-508-638-762-892-1016-1524-2032)"));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormArchst_Totale")));
  EXPECT_EQ(CutTexts(form), "");
}

TEST_F(ArchiveFormsShotsTest, StructureEditorMovesAndChooses) {
  PArchivio a = makeClients();
  {
    // Moves field 2 to place 5, and the fields between close up: Ragione Sociale, Citta', Partita
    // IVA, Telefono, Indirizzo, Email. The block ends this form before the next one is built on
    // the changed archive.
    TFormArchst form(a, StructureOperation::Move);
    form.SpinEdit1->setValue(2);
    form.SpinEdit2->setValue(5);
    form.ConfirmStructureChange();
  }
  EXPECT_EQ(a->DatiCampi[5].NomeCampo, QStringLiteral("Indirizzo"));
  // The text has to move with the field's name: the first client's address is now read as field 5.
  EXPECT_EQ(GetElementField(a, a->PE, 5), QStringLiteral("Via Roma 12"));
  EXPECT_TRUE(StructureEditor().changed);
  TFormArchst form(a, StructureOperation::Choose);
  // Row 2 counts from 0, so it is field 3. After the move above that is Partita IVA, where the
  // first layout had Citta'. The choice is read from StructureEditor(), not from the form.
  form.StringGrid1->selectRow(2);
  form.ConfirmStructureChange();
  EXPECT_EQ(StructureEditor().ChosenFieldNumberText, QStringLiteral("3"));
  EXPECT_EQ(StructureEditor().ChosenFieldName, QStringLiteral("Partita IVA"));
}

TEST_F(ArchiveFormsShotsTest, FieldCorrespondenceBothPages) {
  PArchivio a = makeClients();
  TFormArchNm form(a);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormArchNm")));
  EXPECT_EQ(CutTexts(form), "");
  form.PageControl1->setCurrentIndex(1);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormArchNm_Campi")));
  EXPECT_EQ(CutTexts(form), "");
  // The first row gets no field: saved, the map follows.
  form.PageControl1->setCurrentIndex(0);
  // The row must be current first, since AssignToCurrentRow takes no row of its own. Row 0 stands
  // for predefined field 1, and the 0 expected after Save is the map's value for no field.
  form.StringGrid2->selectRow(0);
  form.AssignToCurrentRow(kNoFieldText);
  form.Save();
  EXPECT_EQ(GetPredefinedFieldNumber(a, 1), 0);
}

TEST_F(ArchiveFormsShotsTest, IntegrityCheckWindow) {
  // The time taken is a negative fraction of a day: -95.0 / 86400 is 95 seconds, shown as
  // 00:01:35.
  const IntegrityCheckChoice choice{.periodic = true,
                                    .fromYear = 2025,
                                    .toYear = 2026,
                                    .warning = IntegrityWarningText(core::PackDate(20, 3, 2026), -95.0 / 86400)};
  TFormCntArc form(choice);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormCntArc")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_EQ(form.choice().fromYear, 2025);
  EXPECT_EQ(form.choice().toYear, 2026);
  // The years go with the documents box; "Controlla" and the warning with either box.
  form.CheckBox_Doc->setChecked(false);
  // isVisibleTo asks whether the control would show if the form did, so the answer does not depend
  // on the form being on screen. With the documents box off the master archives' box is still on,
  // which is why the button stays.
  EXPECT_FALSE(form.SpinEdit_da->isVisibleTo(&form));
  EXPECT_FALSE(form.BitBtn1->isHidden());
  form.CheckBox_Ana->setChecked(false);
  EXPECT_TRUE(form.BitBtn1->isHidden());
  EXPECT_TRUE(form.Label_att->isHidden());
  form.CheckBox_Doc->setChecked(true);
  EXPECT_TRUE(form.SpinEdit_da->isVisibleTo(&form));
  EXPECT_FALSE(form.BitBtn1->isHidden());
}

TEST_F(ArchiveFormsShotsTest, IntegrityCheckViewerListsALinesFile) {
  core::WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
  documents::Doc().CurrentDocKind = 1;
  documents::Doc().CurrentDocYear = 2026;
  documents::SetCurrentSeriesIndex(1);
  {
    // The name is built from the current kind, year and series, so those are set before this
    // point. The block closes the file, which writes out its buffer before the viewer opens it by
    // name.
    QFile file(documents::BuildDocumentFileName(QStringLiteral("DTT"), false));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const struct {
      int doc, next;
      const char *code, *text;
      double quantity, price, cost;
    } lines[] = {{12, 1, "VITE-M6", "Vite testa esagonale M6x20 zincata", 200, 0.12, 0.07},
                 {12, documents::kNoRecord, "TASS-8", "Tassello nylon 8 mm", 150, 0.09, 0.05},
                 {13, documents::kNoRecord, "CHIAVE-13", "Chiave combinata 13 mm", 2, 6.5, 3.9}};
    // r is the record's place in the file, and `next` refers to those places: record 0 points to
    // record 1, both of document 12, and kNoRecord ends the chain. Document 13 is a chain of one
    // line.
    for (int r = 0; r < 3; ++r) {
      documents::FileRec_DettFatt2v record;
      record.NumDoc = lines[r].doc;
      record.NREC_SUCC = lines[r].next;
      record.REC_F.CODART = QString::fromUtf8(lines[r].code);
      record.REC_F.DSCR = QString::fromUtf8(lines[r].text);
      record.REC_F.QTA1 = lines[r].quantity;
      record.REC_F.PRZ = lines[r].price;
      record.REC_F.CstUlt = lines[r].cost;
      ASSERT_TRUE(documents::WriteDocumentLineRecord(file, r, record));
    }
  }
  // A kind other than the file's, so that the check further down can tell that reading the rows
  // switched it to 1.
  documents::Doc().CurrentDocKind = 4;
  // The document model, which runs the check, gives the window its reader of a lines file.
  TFormCntArc form({.fromYear = 2026,
                    .toYear = 2026,
                    .warning = IntegrityWarningText(0, 0),
                    .readDocumentRows = documents::ReadLineFileRows});
  // The viewer stays hidden unless the reserved commands are on.
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // The form already exists when the reserved commands are turned on below, so the setting has to
  // be read at each double click and not once at construction.
  QCoreApplication::sendEvent(form.Label_att, &click);
  EXPECT_EQ(form.PageControl1->count(), 1);
  core::CompanyNaming().ReservedCommandsEnabled = true;
  QCoreApplication::sendEvent(form.Label_att, &click);
  ASSERT_EQ(form.PageControl1->count(), 2);
  form.PageControl1->setCurrentIndex(1);
  form.RadioGroup1->findChildren<QRadioButton*>()[1]->click();  // "B"
  form.Button1Click();
  // An ASSERT, because item() gives null for a row that is not there and the lines below use its
  // result directly.
  ASSERT_EQ(form.StringGrid1->rowCount(), 3);
  EXPECT_EQ(form.StringGrid1->item(0, 2)->text(), QStringLiteral("1"));
  EXPECT_EQ(form.StringGrid1->item(1, 4)->text(), QStringLiteral("TASS-8"));
  EXPECT_EQ(form.StringGrid1->item(2, 1)->text(), QStringLiteral("13"));
  // The viewer leaves the current document switched to the kind it read. Bringing the earlier one
  // back is the work of documents::RunArchiveIntegrityCheck, which opens the window in the
  // program.
  EXPECT_EQ(documents::Doc().CurrentDocKind, 1);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormCntArc_Dettaglio")));
  EXPECT_EQ(CutTexts(form), "");
  // Another series has no file: the grid is emptied.
  form.RadioGroup1->findChildren<QRadioButton*>()[0]->click();
  form.Button1Click();
  EXPECT_EQ(form.StringGrid1->rowCount(), 0);
}

TEST_F(ArchiveFormsShotsTest, FieldPropertiesFullAndNames) {
  PArchivio a = makeClients();
  // DatiCampi counts from 1 and the grid's rows from 0: field 4, Partita IVA, is row 3 below, and
  // field 5, Telefono, is row 4.
  a->DatiCampi[4].NUMOK = 1;
  a->DatiCampi[4].ARRNM = 12;
  a->DatiCampi[1].LHELP = QStringLiteral("Nome o ragione sociale del cliente");
  a->DatiCampi[5].Colore = 0x4080FF;
  a->DatiCampi[5].NumPgVis = 2;
  const char* const pages[] = {"Contatti", "Telefoni", "Banca", "Note", "Consegna"};
  // The archive's page names are filled from index 1 while the local array starts at 0, hence p -
  // 1.
  for (int p = 1; p <= 5; ++p) a->DAT.NomiPagInsAnag[std::size_t(p)] = QString::fromUtf8(pages[p - 1]);
  {
    TFormArchDt form(a, true);
    form.StringGrid1->setCurrentCell(4, kPropColour);
    ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormArchDt_Colore")));
    EXPECT_EQ(CutTexts(form), "");
    EXPECT_TRUE(form.RadioGroup_pg->title().contains(QStringLiteral("\"Telefono\"")));
    // A "+" confirmed in a cell copies the row above.
    form.StringGrid1->item(1, kPropHelp)->setText(QStringLiteral("+"));
    // Setting the item's text emits the table's change signal, as an edit by hand does, and the
    // form answers it. Row 1 takes the help text that field 1 was given above.
    EXPECT_EQ(form.rows()[1][kPropHelp], QStringLiteral("Nome o ragione sociale del cliente"));
    // "Successivo" with a phrase known finds it and stays enabled.
    EXPECT_FALSE(form.Button_succ->isEnabled());
    // The phrase goes straight into the shared search state, so no window asks for it. The button
    // is then enabled by hand, because click() does nothing on a disabled button.
    core::PhraseSearch().SearchPhrase = QStringLiteral("X_EMAIL");
    form.StringGrid1->setCurrentCell(0, kPropName);
    form.Button_succ->setEnabled(true);
    form.Button_succ->click();
    EXPECT_EQ(form.StringGrid1->currentRow(), 5);
    EXPECT_EQ(form.StringGrid1->currentColumn(), kPropTable);
    EXPECT_TRUE(form.Button_succ->isEnabled());
    form.StringGrid1->setCurrentCell(4, kPropColour);
    form.Button4->click();
    form.Button3->click();
    // After both clicks row 4 must still hold what field 5 was given at the start: colour
    // 0x4080FF, which is 4227327, and page 2.
    EXPECT_EQ(form.rows()[4][kPropColour], core::FormatIntegerBlankZero(0x4080FF));
    EXPECT_EQ(form.rows()[4][kPropPage], QStringLiteral("2"));
    form.StringGrid1->setCurrentCell(3, kPropFormat);
    ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormArchDt")));
    EXPECT_EQ(CutTexts(form), "");
    EXPECT_TRUE(form.RadioGroup2_Arr->isVisible());
    // "3 decimali" with "minimo due" writes 23 into the row.
    for (QRadioButton* r : form.RadioGroup2_Arr->findChildren<QRadioButton*>())
      if (r->text() == QStringLiteral("3 decimali")) r->click();
    // The buttons are found by their captions. If a caption changed, nothing would be clicked and
    // the check for 23 would fail. The minimum is the first digit and the number of decimals the
    // second.
    for (QRadioButton* r : form.RadioGroup5_Dec->findChildren<QRadioButton*>())
      if (r->text() == QStringLiteral("minimo due")) r->click();
    EXPECT_EQ(form.rows()[3][kPropFormat], QStringLiteral("23"));
  }
  TFormArchDt names(a, false);
  ASSERT_TRUE(SaveFormShot(names, QStringLiteral("TFormArchDt_Nomi")));
  EXPECT_EQ(CutTexts(names), "");
  EXPECT_TRUE(names.CheckBox4->isChecked());
  names.CheckBox4->setChecked(false);
  // Both the archive's field 2 and the grid's row 1 are set to "Via" before the click, so Button5
  // cannot take "Indirizzo" from the edited cell.
  RenameFieldKeepingPredefined(a, 2, QStringLiteral("Via"));
  names.StringGrid1->item(1, kPropName)->setText(QStringLiteral("Via"));
  names.Button5->click();
  EXPECT_EQ(names.rows()[1][kPropName], QStringLiteral("Indirizzo"));
}
