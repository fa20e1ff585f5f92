// Pictures of the archive administration windows, filled with a shop's archives; each is saved
// to build/shots/ and must show every text whole.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "archive_fixture.h"
#include "core/folder_checks.h"
#include "core/users.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/forms/archive_creation_form.h"
#include "storage/forms/archive_duplication_form.h"
#include "storage/forms/archive_parameters_form.h"
#include "storage/forms/field_activation_form.h"
#include "storage/forms/quick_modification_form.h"
#include "storage/predefined_fields.h"
#include "support/form_shots.h"
#include "support/logged_user.h"
#include "support/search_box_keys.h"

using namespace storage;

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

// The helpers write a schema and its records, load them into the archive that ClientsArchive() or
// ArticlesArchive() returns, and hand back that same pointer. The tests do not delete it.
class ArchiveAdministrationShotsTest : public storage_testing::ArchiveTest {
 protected:
  // Clients with the first predefined fields of their layout, three of them selected.
  PArchivio clients() {
    QStringList names;
    QList<int> lengths;
    // The numbers are places in predefined layout 1, not positions in the schema: place 3 becomes
    // the second field. All seven fields are 20 characters wide.
    for (int p : {1, 3, 4, 5, 6, 9, 10}) {
      names << PredefinedNameOfLayout(1, p);
      lengths << 20;
    }
    WriteSchema(QStringLiteral("CLIENTI"), names, lengths, 4);
    // Records are fixed-width text, so the blanks matter: "Ferramenta Rossi" is padded to 20 and
    // the address starts at offset 20, the town at 40, the province at 60. The last three fields
    // get no text.
    const char* const rows[] = {"Ferramenta Rossi    Via Roma 12         Bologna             BO",
                                "Bianchi Arredamenti Corso Italia 8      Modena              MO",
                                "Alimentari Verdi    Piazza Garibaldi 3  Parma               PR"};
    QList<std::tuple<QString, int, bool>> records;
    for (int r = 0; r < 3; ++r) records.append({QString::fromLatin1(rows[r]), r + 1, false});
    WriteRecords(QStringLiteral("CLIENTI"), 4, records);
    PArchivio a = ClientsArchive();
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns a pointer.
    EXPECT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
    // The elements form a list linked through Psucc and ended by null; walking it marks all three
    // as selected.
    for (PuntElem e = a->PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
    a->PElemtr = a->PE;
    return a;
  }
  PArchivio articles() {
    QStringList names;
    QList<int> lengths;
    // Eighteen fields of layout 0, 10 characters each. Places 1 to 10 fall on the schema positions
    // of the same number; from there on they part, and place 16 is field 11.
    for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 22, 28, 43, 44, 50, 51}) {
      names << PredefinedNameOfLayout(0, p);
      lengths << 10;
    }
    WriteSchema(QStringLiteral("ARTICOLI"), names, lengths, 4);
    WriteRecords(QStringLiteral("ARTICOLI"), 4, {{QStringLiteral("VITE-M6"), 1, false}}, AArticoli78);
    PArchivio a = ArticlesArchive();
    EXPECT_TRUE(LoadArchive(a, QStringLiteral("ARTICOLI"), false, true));
    return a;
  }
};

}  // namespace

// One form goes through both pages, so the name typed on the first is still the one used when the
// archive is made at the end.
TEST_F(ArchiveAdministrationShotsTest, CreateArchiveBothPages) {
  TFormCreaArch form;
  form.Edit1->setText(QStringLiteral("RUBRICA"));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormCreaArch")));
  // CutTexts returns the texts that do not fit, so an empty result means that every text is whole.
  // Comparing with "" makes a failure print the ones that are cut.
  EXPECT_EQ(CutTexts(form), "");
  form.setStart(NewArchiveStart::AddressAndTelephone);
  form.ShowFieldsPage();
  EXPECT_EQ(form.StringGrid1->item(9, 1)->text(), QStringLiteral("Cellulare"));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormCreaArch_Campi")));
  EXPECT_EQ(CutTexts(form), "");
  // A length typed past 999 is held; "Crea" makes the archive.
  form.StringGrid1->item(9, 2)->setText(QStringLiteral("1500"));
  // The grid corrects the cell as soon as it changes, without waiting for "Crea".
  EXPECT_EQ(form.StringGrid1->item(9, 2)->text(), QStringLiteral("999"));
  form.StringGrid1->item(9, 2)->setText(QStringLiteral("24"));
  ASSERT_TRUE(form.CreaClick());
  // The new archive is read through ContactsArchive(), which is where creation leaves it.
  EXPECT_EQ(ContactsArchive()->Arita, 10);
}

TEST_F(ArchiveAdministrationShotsTest, DuplicationWindowInEachMode) {
  // The mode is given to the constructor, so each case needs a form of its own; a separate picture
  // name keeps one case from overwriting another.
  const struct {
    DuplicationMode mode;
    const char* shot;
  } cases[] = {{DuplicationMode::Rename, "TFormDuplicaArch_Rinomina"},
               {DuplicationMode::Duplicate, "TFormDuplicaArch_Duplica"},
               {DuplicationMode::CopyElements, "TFormDuplicaArch_Esporta"}};
  for (const auto& c : cases) {
    TFormDuplicaArch form(c.mode);
    form.Edit2->setText(QStringLiteral("Rubrica"));
    ASSERT_TRUE(SaveFormShot(form, QString::fromLatin1(c.shot)));
    EXPECT_EQ(CutTexts(form), "") << c.shot;
  }
}

TEST_F(ArchiveAdministrationShotsTest, CopyElementsCorrespondencePage) {
  PArchivio origin = ContactsArchive();
  // The three fields are 20, 12 and 18 characters wide. In the record below the name is padded to
  // 20, so "051 123456" falls in "Telefono", and "Email" has no text.
  WriteSchema(QStringLiteral("CONTATTI"), {QStringLiteral("Nome"), QStringLiteral("Telefono"), QStringLiteral("Email")},
              {20, 12, 18}, 1);
  WriteRecords(QStringLiteral("CONTATTI"), 1, {{QStringLiteral("Rossi Mario         051 123456"), 1, false}},
               APersonale78);
  ASSERT_TRUE(LoadArchive(origin, QStringLiteral("CONTATTI"), false, true));
  origin->PE->ValidoSel = true;
  WriteSchema(QStringLiteral("FORNITORI2"),
              {QStringLiteral("Ragione sociale"), QStringLiteral("Telefono"), QStringLiteral("Note")}, {20, 12, 18}, 1,
              9);
  WriteRecords(QStringLiteral("FORNITORI2"), 1, {}, APersonale78);
  TFormDuplicaArch form(DuplicationMode::CopyElements);
  // The schema was written as FORNITORI2; the form finds it although the name is typed in another
  // case.
  form.Edit2->setText(QStringLiteral("Fornitori2"));
  EXPECT_FALSE(form.Button_Corr->isHidden());
  form.Button_Corr->click();
  // Column 2 shows the origin's field paired with the row, its length in brackets. The
  // destination's second field arrives already paired with "Telefono", 12 wide.
  EXPECT_EQ(form.StringGrid1->item(1, 2)->text(), QStringLiteral("Telefono (12)"));
  // Column 3 takes the number of the origin's field, counted from 1. Typing 1 pairs row 0,
  // "Ragione sociale", with "Nome", and the form rewrites column 2 at once.
  form.StringGrid1->item(0, 3)->setText(QStringLiteral("1"));
  EXPECT_EQ(form.StringGrid1->item(0, 2)->text(), QStringLiteral("Nome (20)"));
  // OK is on view with the correspondence page;
  // ACopyDestinationThatCannotBeLoadedKeepsTheFirstPage checks that it is hidden on the first
  // page.
  EXPECT_FALSE(form.BitBtn1->isHidden());
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormDuplicaArch_Campi")));
  EXPECT_EQ(CutTexts(form), "");
  ASSERT_TRUE(form.OkClick());
}

TEST_F(ArchiveAdministrationShotsTest, QuickModificationPages) {
  PArchivio a = clients();
  TFormArModR form(a);
  EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Modifica rapida dell'anagrafica ")));
  // Index 1 is the second field, the address. The choice is made once here and must outlast the
  // changes of mode below, since the constant is written to this field at the end.
  form.ComboBox1->setCurrentIndex(1);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormArModR")));
  EXPECT_EQ(CutTexts(form), "");
  form.selectMode(QuickMode::Copy);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormArModR_Copia")));
  EXPECT_EQ(CutTexts(form), "");
  form.selectMode(QuickMode::Formula);
  EXPECT_TRUE(form.CheckBox1->isChecked());
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormArModR_Calcola")));
  EXPECT_EQ(CutTexts(form), "");
  // A constant into the address of the three clients.
  form.selectMode(QuickMode::Constant);
  // The list index counts from 0 and GetElementField from 1, so target index 1 is read back as
  // field 2. The change reaches all three elements because clients() selected them.
  form.Edit1->setText(QStringLiteral("Via Emilia 1"));
  ASSERT_TRUE(form.ModificaClick());
  for (PuntElem e = a->PE; e != nullptr; e = e->Psucc)
    EXPECT_EQ(GetElementField(a, e, 2), QStringLiteral("Via Emilia 1"));
  // The chosen target is remembered outside the form, by its list index.
  EXPECT_EQ(QuickModificationMemory().LastTargetIndex[1], 1);
}

TEST_F(ArchiveAdministrationShotsTest, ArchiveParametersPages) {
  PArchivio a = clients();
  // A long file name, so that the pictures show whether a real value fits and not just the
  // captions.
  a->DAT.NomeFEtichetteArc = QStringLiteral("Etichette clienti 3x8.eti");
  TFormSysArc form(a);
  // Page numbers are identifiers, not positions: the form opens on 20, and 11 is the page
  // "Automatismi -> Controllo".
  EXPECT_EQ(form.currentPage(), 20);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormSysArc")));
  EXPECT_EQ(CutTexts(form), "");
  form.ShowPage(11);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormSysArc_Controllo")));
  EXPECT_EQ(CutTexts(form), "");
  // The search leads to the page of a caption.
  form.Edit_Cerca->setText(QStringLiteral("partita"));
  ASSERT_EQ(form.ListBox_Cerca->count(), 1);
  // Page 11, the one the search must lead to, was shown just before. Going back to 20 first makes
  // sure that the click on the result is what brings it up.
  form.ShowPage(20);
  Q_EMIT form.ListBox_Cerca->itemClicked(form.ListBox_Cerca->item(0));
  EXPECT_EQ(form.Label_cf->text(), QStringLiteral("Automatismi -> Controllo"));
  form.ShowPage(21);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormSysArc_Archivi")));
  EXPECT_EQ(CutTexts(form), "");
  // Both duplicate checks with the VAT and fiscal code hide the field to check.
  static_cast<QCheckBox*>(form.control(QStringLiteral("CheckBox13")))->setChecked(true);
  EXPECT_TRUE(form.control(QStringLiteral("ComboBox1_row"))->isHidden());
  static_cast<QCheckBox*>(form.control(QStringLiteral("CheckBox13")))->setChecked(false);
  EXPECT_FALSE(form.control(QStringLiteral("ComboBox1_row"))->isHidden());
  static_cast<QSpinBox*>(form.control(QStringLiteral("SpinEdit2")))->setValue(800);
  // OK copies the controls into the archive's parameters, so the 800 set in the spin box is found
  // in DAT afterwards.
  ASSERT_TRUE(form.OkClick());
  EXPECT_EQ(a->DAT.NumElemRicerca, 800);
}

// The cursor left in "Nome visualizzato", the tab "Cerca" clicked, a word typed and Invio (here the
// keypad's Enter): the first match's page is shown, the name keeps its text and nothing is confirmed.
TEST_F(ArchiveAdministrationShotsTest, InvioInTheArchiveParametersSearchShowsTheFirstMatch) {
  PArchivio a = clients();
  TFormSysArc form(a);
  form.show();
  // "Nome visualizzato" is on this page, which has to be open before the field can be clicked and
  // take the focus.
  testing_support::ClickTreeNode(*form.TreeView1, QStringLiteral("Personalizza"), QStringLiteral("Archivi"));
  auto* name = static_cast<QLineEdit*>(form.control(QStringLiteral("Edit2")));
  QTest::mouseClick(name, Qt::LeftButton);
  // Kept for comparison: a letter of the search that went to the field with the old focus would
  // change this text.
  const QString shown = name->text();
  const testing_support::CercaTabSearch search =
      testing_support::SearchInCercaTab(form, QStringLiteral("partita"), Qt::Key_Enter);
  // In a dialog, Enter normally presses the default button. The window must stay open and the list
  // of pressed buttons stay empty, which shows that the search took the key for itself.
  EXPECT_TRUE(search.stayedOpen);
  EXPECT_EQ(search.pressed.join(u'|').toStdString(), "");
  EXPECT_EQ(name->text(), shown);
  EXPECT_EQ(search.rows.size(), 1);
  EXPECT_EQ(form.currentPage(), 11);
  EXPECT_EQ(form.Label_cf->text(), QStringLiteral("Automatismi -> Controllo"));
}

TEST_F(ArchiveAdministrationShotsTest, RestoreAsksAndResetsOnlyTheResettableOptions) {
  PArchivio a = clients();
  // Two values that differ from their defaults: the restore must reset the second and leave the
  // first alone.
  a->DAT.NumElemRicerca = 800;
  a->DAT.CAMPO_EL_CONTR = 3;
  // Set before the form is built, as the restore button is expected to be there from the start.
  core::CompanyNaming().ReservedCommandsEnabled = true;
  TFormSysArc form(a);
  ASSERT_FALSE(form.Button_def2->isHidden());
  auto* field = static_cast<QComboBox*>(form.control(QStringLiteral("ComboBox1")));
  // The parameter counts fields from 1 and the combo from 0, so 3 is shown as index 2.
  EXPECT_EQ(field->currentIndex(), 2);
  // The answer is queued before the click because the question is asked during it. Answer 2
  // declines and leaves the field as it was; answer 1 confirms and takes it back to index 0.
  port.answerNext(2);
  form.Button_def2->click();
  EXPECT_EQ(field->currentIndex(), 2);
  port.answerNext(1);
  form.Button_def2->click();
  EXPECT_EQ(field->currentIndex(), 0);
  EXPECT_EQ(static_cast<QSpinBox*>(form.control(QStringLiteral("SpinEdit2")))->value(), 800);
  // Nothing reaches the archive before OK.
  EXPECT_EQ(a->DAT.CAMPO_EL_CONTR, 3);
}

// A user who may only look at the clients sees which fields are active, and cannot apply a
// change, save a profile or switch the activation per user.
TEST_F(ArchiveAdministrationShotsTest, AReadOnlyUserSeesTheFieldActivationOnly) {
  // Gives the user the letter N, "No modifica", for module 1. The login comes before the forms are
  // built, since their titles and buttons are checked as they open.
  testing_support::LogInUserWith({{1, 'N'}});
  TFormArcAtt form(clients());
  EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" (sola lettura)")));
  EXPECT_FALSE(form.BitBtn1->isEnabled()) << "OK";
  EXPECT_FALSE(form.Button3->isEnabled()) << "Salva con nome";
  EXPECT_FALSE(form.CheckBox_AttCp->isEnabled());
  // The limit concerns module 1, the clients; the same user opening the same window on the
  // articles can press OK.
  TFormArcAtt articlesForm(articles());
  EXPECT_TRUE(articlesForm.BitBtn1->isEnabled()) << "the articles are free";
}

// The articles' form lives in an inner block, so it is gone before the clients' form is made.
TEST_F(ArchiveAdministrationShotsTest, FieldActivationForArticlesAndClients) {
  PArchivio a = articles();
  {
    TFormArcAtt form(a);
    form.ChooseProfile(ActivationProfile::Medium);
    const FieldTicks ticks = form.ticks();
    // GetPredefinedFieldNumber turns a place of the layout into a field number counted from 1,
    // while ticks count from 0. Place 6 is field 6 here, so its tick is ticks[5].
    for (int p : {6, 7, 8}) EXPECT_TRUE(ticks[std::size_t(GetPredefinedFieldNumber(a, p) - 1)]) << p;
    for (int p : {9, 10}) EXPECT_FALSE(ticks[std::size_t(GetPredefinedFieldNumber(a, p) - 1)]) << p;
    ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormArcAtt_Articoli")));
    EXPECT_EQ(CutTexts(form), "");
    // "Attiva tutti" twice leaves nothing ticked.
    form.Button1->click();
    // The caption names what the next click will do: after the first click all fields are ticked,
    // so it offers to clear them.
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Disattiva tutti"));
    form.Button1->click();
    EXPECT_EQ(form.Label4->text(), QStringLiteral("Attenzione! Nessun campo attivato"));
  }
  TFormArcAtt form(clients());
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormArcAtt")));
  EXPECT_EQ(CutTexts(form), "");
  // The profiles are on the last page; reaching it through count() does not depend on how many
  // pages come before it.
  form.PageControl1->setCurrentIndex(form.PageControl1->count() - 1);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormArcAtt_Profili")));
  EXPECT_EQ(CutTexts(form), "");
}

// A copy's destination that cannot be loaded (its schema gone since it was chosen): "Corrispondenza
// fra i campi" and the page's tab leave the window on its first page with "OK" hidden; once the
// destination is there, the same click shows the correspondence.
TEST_F(ArchiveAdministrationShotsTest, ACopyDestinationThatCannotBeLoadedKeepsTheFirstPage) {
  PArchivio origin = ContactsArchive();
  WriteSchema(QStringLiteral("CONTATTI"), {QStringLiteral("Nome")}, {20}, 1);
  WriteRecords(QStringLiteral("CONTATTI"), 1, {{QStringLiteral("Rossi Mario"), 1, false}}, APersonale78);
  ASSERT_TRUE(LoadArchive(origin, QStringLiteral("CONTATTI"), false, true));
  origin->PE->ValidoSel = true;
  TFormDuplicaArch form(DuplicationMode::CopyElements);
  // The form is shown because this test works through real mouse clicks on its widgets.
  form.show();
  // No schema named AGENDA has been written yet, so loading this destination must fail.
  form.Edit2->setText(QStringLiteral("Agenda"));  // as its chooser gives it
  const auto click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };
  click(form.Button_Corr);
  EXPECT_EQ(form.PageControl1->currentIndex(), 0);
  EXPECT_TRUE(form.BitBtn1->isHidden());
  QTabBar* tabs = form.PageControl1->tabBar();
  // The second way to the page. A tab widget changes page by itself on such a click, so the form
  // has to see to it that the first page stays current.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  EXPECT_EQ(form.PageControl1->currentIndex(), 0);
  EXPECT_TRUE(form.BitBtn1->isHidden());
  // The destination appears while the window is open. The name is not typed again, so the click
  // below shows that the form tries to load it anew and does not hold on to the earlier failure.
  WriteSchema(QStringLiteral("AGENDA"), {QStringLiteral("Nome")}, {20}, 1, 9);
  WriteRecords(QStringLiteral("AGENDA"), 1, {}, APersonale78);
  click(form.Button_Corr);
  EXPECT_EQ(form.PageControl1->currentIndex(), 1);
  EXPECT_FALSE(form.BitBtn1->isHidden());
}
