// "Parametri Vendita al Dettaglio": the set replacing the line-entry settings, the window's
// grids and rules, "OK" and "Annulla", the column clipboard, the search, and its pictures.
#include "retail/forms/retail_parameters_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "core/forms/page_tree_items.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/users.h"
#include "documents/document_parameters.h"
#include "entry/document_parameters_dialog.h"
#include "retail/retail_parameters_editing.h"
#include "retail/retail_services.h"
#include "retail/retail_state.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/logged_user.h"
#include "support/search_box_keys.h"

namespace {

using retail::ParameterPlace;
using retail::RetailParametersDraft;

// Exercises the retail parameters from the settings file to the window and back. A loaded file
// fills the live settings, a draft of them is edited, and only a confirmed draft returns to the
// settings and the file. Some tests run that whole path through ShowRetailParameters with a
// scripted dialog installed, others fill a TFormSysDet from a draft, act on its controls and read
// it into another draft. The installed dialog is shared state pointing at an object local to a
// test, so the fixture clears it before and after, or the next test could reach a dead one.
class RetailParametersFormTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    retail::InstallRetailParametersDialog(nullptr);
  }
  void TearDown() override {
    retail::InstallRetailParametersDialog(nullptr);
    FormsTest::TearDown();
  }
  // A shop's set: two cashiers, payment accounts, a heading, two additional columns.
  static RetailParametersDraft ShopDraft() {
    // Starting from the defaults matters: the payment accounts, the movement codes and the takings
    // income mask are not set below, yet the window test compares them after a round trip.
    RetailParametersDraft d = retail::DefaultRetailParametersDraft();
    retail::RetailParameters& p = d.params;
    p.DefaultLineQuantity = 1;
    // Mode 1 is the one in which the window shows the fixed discount fields, so the two discounts
    // below can be checked on screen.
    p.DocLineDiscountMode = 1;
    p.FixedLineDiscount1 = 10;
    p.FixedLineDiscount2 = 5;
    p.RetailPriceList = 2;
    p.TypeUpToColumn = 3;
    p.CustomColumnOrder = true;
    // Only the first two letters are swapped, so a single move in the order grid brings back the
    // default order; the window test counts on that.
    p.ColumnOrder = QStringLiteral("BACDEFGHIJKLMNOPQRSTUVWXYZ");
    p.RetailKeepHistory = true;
    p.RetailSalesFolder = QStringLiteral("/srv/negozio/vendite");
    p.PreviewHeading = QStringLiteral("Ferramenta Bianchi|Via Roma 12 - Bergamo|");
    p.TakingsPartialMask = QStringLiteral("SSNNNN");
    p.ExtraColumnNames[0] = QStringLiteral("Lotto");
    p.ExtraColumnDefaults[0] = QStringLiteral("L-2026");
    // The format goes on the second column and the default text on the first, so a read that mixes
    // up the two columns cannot pass unnoticed.
    p.ExtraColumnFormats[1] = 12;
    p.ExtraColumnNames[1] = QStringLiteral("Peso");
    d.multiOperator = true;
    d.operatorNames[0] = QStringLiteral("Anna");
    d.operatorActive[0] = true;
    d.operatorNames[1] = QStringLiteral("Marco");
    // The second operator is named but inactive, which gives the window test a row where "Utente
    // Attivo" must start unchecked.
    d.operatorActive[1] = false;
    return d;
  }
};

// The line-entry settings are first given values unlike those in the file (7 against 2, 9 against
// 4), so a field the load forgot to replace would show its old value.
TEST_F(RetailParametersFormTest, LoadedSetReplacesTheLineEntrySettings) {
  documents::DocumentParameters& doc = documents::DocParams();
  doc.DocDefaultQuantity = 7;
  doc.DocEntryStopColumn = 9;
  doc.DocWarnNegativeStock = false;
  // The list starts as 129 empty lines, the length the save writes; the lines not assigned below
  // therefore load as empty values.
  QStringList lines(129);
  lines[0] = QStringLiteral("2");
  lines[1] = QStringLiteral("3");
  lines[2] = QStringLiteral("4");
  lines[10] = QStringLiteral("1");
  lines[11] = QStringLiteral("1");
  lines[12] = QStringLiteral("1");
  lines[13] = QStringLiteral("BACDEFGHIJKLMNOPQRS");
  lines[109] = QStringLiteral("1");
  lines[110] = QStringLiteral("Lotto");
  lines[111] = QStringLiteral("12");
  lines[112] = QStringLiteral("$PR*2");
  const QString file = retail::GetRetailParameterFile(ParameterPlace::Shared);
  QDir().mkpath(QFileInfo(file).absolutePath());
  ASSERT_TRUE(core::WriteTextLines(file, lines));
  retail::LoadRetailParameters(1);
  EXPECT_EQ(doc.DocDefaultQuantity, 2);
  EXPECT_EQ(doc.DocLineDiscountMode, 3);
  EXPECT_EQ(doc.DocEntryStopColumn, 4);
  EXPECT_TRUE(doc.DocWarnNegativeStock);
  EXPECT_TRUE(doc.DocTypeArticleDescription);
  EXPECT_TRUE(doc.DocCustomColumnOrder);
  EXPECT_EQ(doc.DocColumnOrder, QStringLiteral("BACDEFGHIJKLMNOPQRS"));
  EXPECT_TRUE(doc.DocComputeExtraColumns);
  EXPECT_EQ(core::SystemData().ExtraColumnNames[0], QStringLiteral("Lotto"));
  EXPECT_EQ(doc.ExtraColumnRounding[1], 12);
  EXPECT_EQ(doc.ExtraColumnFormulas[1], QStringLiteral("$PR*2"));
}

// The window answers through the installed dialog: "OK" saves what it edited, "Annulla" nothing.
class EditingDialog : public retail::RetailParametersDialog {
 public:
  bool confirm = true;
  int runs = 0;
  // The draft is changed before the answer is given, even when the answer is a cancel: it is the
  // caller that must drop the edits. The second argument is left as it came.
  bool run(RetailParametersDraft& draft, bool&) override {
    ++runs;
    draft.params.RetailPrintCopies = 3;
    draft.operatorNames[4] = QStringLiteral("Giulia");
    return confirm;
  }
};

TEST_F(RetailParametersFormTest, OkSavesTheEditsAndCancelKeepsTheFile) {
  // Cancel runs first, while there is no file yet, so the file's absence proves that nothing was
  // written. In the other order the file from "OK" would already be there.
  EditingDialog dialog;
  retail::InstallRetailParametersDialog(&dialog);
  const QString file = retail::GetRetailParameterFile(ParameterPlace::Shared);
  QDir().mkpath(QFileInfo(file).absolutePath());
  dialog.confirm = false;
  retail::ShowRetailParameters(1);
  EXPECT_EQ(dialog.runs, 1);
  EXPECT_FALSE(QFileInfo::exists(file));
  // The dialog has set 3 copies in its draft; the live set still holding 1 shows that the draft is
  // a separate copy until it is confirmed.
  EXPECT_EQ(retail::RetailParams().RetailPrintCopies, 1);
  dialog.confirm = true;
  retail::ShowRetailParameters(1);
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(file, lines));
  // The size is asserted, not just expected, because the indexing below would run past the end of
  // a shorter list.
  ASSERT_EQ(lines.size(), 129);
  EXPECT_EQ(lines[8], QStringLiteral("3"));
  EXPECT_EQ(lines[15 + 2 * 4], QStringLiteral("Giulia"));
  EXPECT_EQ(retail::RetailServices().RetailOperatorNames[5], QStringLiteral("Giulia"));
}

// A user who may only look at the parameters: the window opens read only (OK off, its title says
// so) and nothing is saved, whatever it answers.
TEST_F(RetailParametersFormTest, AReadOnlyUserSavesNothing) {
  testing_support::LogInUserWith({{17, 'N'}});
  // The dialog keeps confirm at true: the missing file then comes from the user's rights and not
  // from a cancel.
  EditingDialog dialog;
  retail::InstallRetailParametersDialog(&dialog);
  const QString file = retail::GetRetailParameterFile(ParameterPlace::Shared);
  QDir().mkpath(QFileInfo(file).absolutePath());
  retail::ShowRetailParameters(1);
  EXPECT_EQ(dialog.runs, 1);
  EXPECT_FALSE(QFileInfo::exists(file));
  RetailParametersDraft draft = ShopDraft();
  // The window is filled directly here, without ShowRetailParameters, so the read-only mark has to
  // be set by hand.
  draft.readOnly = true;
  retail::TFormSysDet form;
  form.fill(draft);
  EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" (sola lettura)")));
  EXPECT_FALSE(form.ButtonOk->isEnabled());
}

TEST_F(RetailParametersFormTest, GridTextsReadBack) {
  struct Case {
    const char* cell;
    bool active;
  };
  // An empty cell counts as active, and so does one that starts with a blank, even with an N after
  // it. The S is taken in either case, and a letter with no meaning, such as x, is inactive.
  for (const Case& c :
       {Case{"S", true}, Case{"s", true}, Case{"", true}, Case{" N", true}, Case{"N", false}, Case{"x", false}})
    EXPECT_EQ(retail::IsOperatorCellActive(QString::fromLatin1(c.cell)), c.active) << c.cell;
  // The account is the number at the head of the cell, leading zero dropped: "09 Cassa negozio"
  // gives 9. An empty cell gives 0.
  EXPECT_EQ(retail::AccountOfCell(QStringLiteral("09 Cassa negozio")), 9);
  EXPECT_EQ(retail::AccountOfCell(QString()), 0);
  // The result is a position in the list, not an account: account 2 is the second item, so 1. An
  // account not in the list falls back on item 0.
  EXPECT_EQ(retail::TakingsAccountItem({QStringLiteral("01  Cassa"), QStringLiteral("02  Banca")}, 2), 1);
  EXPECT_EQ(retail::TakingsAccountItem({QStringLiteral("01  Cassa"), QStringLiteral("02  Banca")}, 5), 0);
  // The bar closes a line rather than separating two, so the last one adds no empty third line,
  // and storing must put it back for the text to match.
  const QString heading = QStringLiteral("Ferramenta Bianchi|Via Roma 12|");
  EXPECT_EQ(retail::PreviewHeadingLines(heading),
            (QStringList{QStringLiteral("Ferramenta Bianchi"), QStringLiteral("Via Roma 12")}));
  EXPECT_EQ(retail::StoredPreviewHeading(retail::PreviewHeadingLines(heading)), heading);
  // a stored order shorter than the set's columns gives the default letters
  retail::RetailParameters p;
  p.CustomColumnOrder = true;
  p.ColumnOrder = QStringLiteral("BA");
  EXPECT_EQ(retail::ShownRetailColumnOrder(p), QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
  // The 19 letters shown are completed with T to Z to make the 26 stored. With the custom order
  // off, the next check shows that the letters passed are ignored and the default ones stored.
  EXPECT_EQ(retail::StoredRetailColumnOrder(true, QStringLiteral("BACDEFGHIJKLMNOPQRS")),
            QStringLiteral("BACDEFGHIJKLMNOPQRSTUVWXYZ"));
  EXPECT_EQ(retail::StoredRetailColumnOrder(false, QStringLiteral("BACDEFGHIJKLMNOPQRS")),
            QString::fromLatin1(retail::kDefaultColumnLetters));
  // "Nessuno" takes item 0, so the column at place n of the order is item n: with "BA", item 1 is
  // B, "Descrizione", and item 2 is A, "Codice".
  EXPECT_EQ(retail::TypeUpToColumnItems(QStringLiteral("BA")),
            (QStringList{QStringLiteral("Nessuno"), QStringLiteral("Descrizione"), QStringLiteral("Codice")}));
}

TEST_F(RetailParametersFormTest, ColumnSetupGoesThroughTheSharedClipboard) {
  retail::RetailParameters target;
  // This must come before the copy: the paste reports false while nothing has been copied.
  EXPECT_FALSE(retail::PasteRetailColumnSetup(target));
  retail::RetailParameters source = ShopDraft().params;
  // The shop's set leaves this switch at its default, so it is turned on here to be seen
  // travelling with the columns.
  source.ComputeExtraColumns = true;
  retail::CopyRetailColumnSetup(source);
  // The copy lands in the line-entry parameters' own clipboard, not in one private to the retail
  // set.
  EXPECT_EQ(entry::ParameterForm().CopiedColumnNames[0], QStringLiteral("Lotto"));
  ASSERT_TRUE(retail::PasteRetailColumnSetup(target));
  EXPECT_EQ(target.ExtraColumnNames, source.ExtraColumnNames);
  EXPECT_EQ(target.ExtraColumnDefaults, source.ExtraColumnDefaults);
  EXPECT_EQ(target.ExtraColumnFormats, source.ExtraColumnFormats);
  EXPECT_EQ(target.ColumnOrder, source.ColumnOrder);
  EXPECT_TRUE(target.CustomColumnOrder);
  EXPECT_TRUE(target.ComputeExtraColumns);
}

TEST_F(RetailParametersFormTest, WindowShowsReadsBackAndFollowsItsRules) {
  const RetailParametersDraft draft = ShopDraft();
  retail::TFormSysDet form;
  form.fill(draft);
  RetailParametersDraft read;
  // Starts true so that the check below passes only if the read itself clears the flag.
  bool numericError = true;
  form.read(read, numericError);
  EXPECT_FALSE(numericError);
  const retail::RetailParameters& p = read.params;
  EXPECT_EQ(p.FixedLineDiscount1, 10);
  EXPECT_EQ(p.FixedLineDiscount2, 5);
  EXPECT_EQ(p.RetailPriceList, 2);
  EXPECT_EQ(p.TypeUpToColumn, 3);
  EXPECT_EQ(p.ColumnOrder, draft.params.ColumnOrder);
  EXPECT_EQ(p.PreviewHeading, draft.params.PreviewHeading);
  EXPECT_EQ(p.TakingsIncomeMask, QStringLiteral("SNNNNN"));
  EXPECT_EQ(p.TakingsPartialMask, QStringLiteral("SSNNNN"));
  EXPECT_EQ(p.RetailPaymentAccounts, draft.params.RetailPaymentAccounts);
  EXPECT_EQ(p.RetailPaymentMovementCodes[5], QStringLiteral("EV106"));
  EXPECT_EQ(p.ExtraColumnNames, draft.params.ExtraColumnNames);
  EXPECT_EQ(p.ExtraColumnFormats, draft.params.ExtraColumnFormats);
  EXPECT_EQ(read.operatorNames, draft.operatorNames);
  EXPECT_EQ(read.operatorActive, draft.operatorActive);
  EXPECT_EQ(form.ComboDigita->itemText(1), QStringLiteral("Descrizione"));  // the custom order's first

  // the rules: fixed discounts only with "fisso", the operators with their switch
  EXPECT_FALSE(form.EditSc[0]->isHidden());
  // The number is the button's id in the group, not its place on the page. Leaving the shop's mode
  // 1 must hide the discounts.
  form.DiscountMode->button(2)->click();
  // The window is never shown in this test, so isVisible would be false for every control;
  // isHidden tells what the rules alone have hidden.
  EXPECT_TRUE(form.EditSc[0]->isHidden());
  form.CheckUtenti->setChecked(false);
  EXPECT_TRUE(form.GridUtenti->isHidden());
  EXPECT_TRUE(form.CheckPassword->isHidden());
  form.CheckDifferenzia->setChecked(false);
  EXPECT_TRUE(form.GridPagamenti->isHidden());
  form.CheckPersonalizzate->setChecked(false);
  EXPECT_TRUE(form.ButtonSu->isHidden());
  EXPECT_TRUE(form.ButtonRipristina->isHidden());  // reserved commands off

  // "Utente Attivo" sets the current row, typing a name makes the row active
  form.GridUtenti->setCurrentCell(1, 1);
  // Row 1 is Marco, saved as inactive, so choosing the row must bring the check box to unchecked
  // before it is turned on.
  EXPECT_FALSE(form.CheckAttivo->isChecked());
  form.CheckAttivo->setChecked(true);
  EXPECT_EQ(form.GridUtenti->item(1, 2)->text(), QStringLiteral("S"));
  form.GridUtenti->item(2, 1)->setText(QStringLiteral("Sara"));
  EXPECT_EQ(form.GridUtenti->item(2, 2)->text(), QStringLiteral("S"));

  // a moved row changes the order read back
  form.CheckPersonalizzate->setChecked(true);
  form.GridOrdine->setCurrentCell(0, 1);
  // The first row has nothing above it, so "up" is off. Row 0 holds B and row 1 holds A; moving B
  // down gives A, B, C and so on, the default letters.
  EXPECT_FALSE(form.ButtonSu->isEnabled());
  form.ButtonGiu->click();
  form.read(read, numericError);
  EXPECT_EQ(read.params.ColumnOrder, QString::fromLatin1(retail::kDefaultColumnLetters));

  // a number typed badly is flagged
  form.EditQta->setText(QStringLiteral("uno"));
  form.read(read, numericError);
  EXPECT_TRUE(numericError);
  // A bad number is read as 0, which is also a possible quantity, so the caller must look at the
  // flag and not at the value.
  EXPECT_EQ(read.params.DefaultLineQuantity, 0);
}

// The heading of the receipt preview: "Colore" beside "Carattere", the colour shown on the
// heading and kept as stored (0x00BBGGRR).
TEST_F(RetailParametersFormTest, HeadingColourBesideItsFont) {
  RetailParametersDraft draft = ShopDraft();
  draft.params.PreviewFontColor = 0x000080;  // maroon
  retail::TFormSysDet form;
  form.fill(draft);
  QStringList buttons;
  for (QPushButton* b : form.findChildren<QPushButton*>()) buttons << b->text();
  EXPECT_TRUE(buttons.contains(QStringLiteral("Carattere")));
  EXPECT_TRUE(buttons.contains(QStringLiteral("Colore")));
  // The stored colour has red in its lowest byte, the style sheet has red first: 0x000080 is red
  // 80, green 00, blue 00, written #800000.
  EXPECT_TRUE(form.MemoIntestazione->styleSheet().contains(QStringLiteral("#800000")));
  RetailParametersDraft read;
  bool numericError = true;
  form.read(read, numericError);
  EXPECT_EQ(read.params.PreviewFontColor, 0x000080);
}

TEST_F(RetailParametersFormTest, SearchFindsCaptionsAndJumpsToTheirPage) {
  retail::TFormSysDet form;
  form.fill(ShopDraft());
  form.setSearchText(QStringLiteral("prelievo"));
  ASSERT_EQ(form.ListCerca->count(), 1);
  // The item carries the number of its page as data, so the jump does not depend on the caption or
  // on the row's place in the list.
  form.showPage(form.ListCerca->item(0)->data(core::kPageTreeRole).toInt());
  EXPECT_EQ(form.currentPage(), retail::kPageCustomise);
  // Blanks alone are no search: they empty the list instead of matching every caption.
  form.setSearchText(QStringLiteral("   "));
  EXPECT_EQ(form.ListCerca->count(), 0);
  EXPECT_EQ(retail::RetailParametersHelpFile(retail::kPageColumns),
            QStringLiteral("utilita\\vendita\\colonne_vdett.html"));
}

// The cursor left in the folder of page "Automatismi", the tab "Cerca" clicked, a word typed and
// Invio: the first match's page is shown, the folder keeps its text and no button is pressed (a
// page's "Riporta il percorso di Default" took Invio once).
TEST_F(RetailParametersFormTest, InvioInCercaShowsTheFirstMatchAndPressesNoButton) {
  retail::TFormSysDet form;
  form.fill(ShopDraft());
  form.showPage(retail::kPageAutomatic);
  form.show();
  QTest::mouseClick(form.EditCartella, Qt::LeftButton);
  // Taken after the click and before the search, so that letters or an Invio going to the folder
  // instead of the search box would show as a difference.
  const QString folder = form.EditCartella->text();
  const testing_support::CercaTabSearch invio = testing_support::SearchInCercaTab(form, "prelievo");
  EXPECT_TRUE(invio.stayedOpen);
  EXPECT_EQ(invio.pressed.join(u'|').toStdString(), "");
  EXPECT_EQ(form.EditCartella->text(), folder);
  EXPECT_EQ(form.currentPage(), retail::kPageCustomise);
}

// "OK" saves every page: Invio in a field presses no button and keeps what was typed.
TEST_F(RetailParametersFormTest, InvioInAFieldPressesNothingAndKeepsWhatWasTyped) {
  retail::TFormSysDet form;
  form.fill(ShopDraft());
  form.showPage(retail::kPageAutomatic);
  const testing_support::InvioInSearchBox invio =
      testing_support::TypeAndPressInvio(form, *form.EditCartella, "/srv/negozio/cassa2");
  EXPECT_EQ(invio.pressed.join(u'|').toStdString(), "");
  // Only the typed part is looked for, so the check does not depend on whether typing replaced the
  // folder already there or was added to it.
  EXPECT_TRUE(form.EditCartella->text().contains(QStringLiteral("/srv/negozio/cassa2")))
      << form.EditCartella->text().toStdString();
}

// "Inizializzare Quantità con il valore" clicked, a text typed that reads no number, Tab: the
// field tells it and keeps what was typed, never a quantity of 0 said nowhere.
TEST_F(RetailParametersFormTest, AQuantityThatReadsNoNumberIsToldAndKept) {
  retail::TFormSysDet form;
  form.fill(ShopDraft());
  form.showPage(retail::kPageAutomatic);
  form.show();
  // Clicks and focus need a window really on screen, so the test waits for it before sending any.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // "2*" starts with a digit but is refused whole, not read as 2. "1,5" is the good case, with the
  // comma as decimal sign.
  for (const char* typed : {"x1", "2*", "1,5"}) {
    SCOPED_TRACE(typed);
    port.clear();
    QTest::mouseClick(form.EditQta, Qt::LeftButton);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, form.EditQta);
    // Selecting everything first makes the typed text replace what the previous round left in the
    // field.
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused, QString::fromLatin1(typed));
    // Leaving the field is what sets off the check, so the message and the reformatting are looked
    // at only after Tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const bool number = QString::fromLatin1(typed) == QStringLiteral("1,5");
    EXPECT_EQ(port.messageTexts().join(u'|').toStdString(),
              number ? "" : "Errore: Valore numerico errato (" + std::string(typed) + ")");
    // A good number is rewritten in the installation's quantity format, so the expected text is
    // built from that format; a refused one stays as typed, ready to be corrected.
    EXPECT_EQ(form.EditQta->text(),
              number ? core::FormatNumber(core::SystemData().QuantityFormat, true, 1.5) : QString::fromLatin1(typed));
    EXPECT_TRUE(form.isVisible());
  }
}

TEST_F(RetailParametersFormTest, PicturesOfEveryPage) {
  retail::TFormSysDet form;
  form.fill(ShopDraft());
  // A fixed size keeps the pictures of the five pages alike, whatever size the window would
  // choose.
  form.resize(980, 640);
  const std::pair<int, const char*> pages[] = {{retail::kPageAutomatic, "TFormSysDet"},
                                               {retail::kPageOperators, "TFormSysDet-Utenti"},
                                               {retail::kPageCustomise, "TFormSysDet-Personalizza"},
                                               {retail::kPagePayments, "TFormSysDet-Pagamenti"},
                                               {retail::kPageColumns, "TFormSysDet-Colonne"}};
  for (const auto& [page, name] : pages) {
    form.showPage(page);
    // A picture that cannot be saved is reported by name and the loop goes on to the remaining
    // pages.
    EXPECT_TRUE(testing_support::SaveFormShot(form, QString::fromLatin1(name))) << name;
  }
}

}  // namespace
