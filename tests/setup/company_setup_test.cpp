// The company setup dialog: the codes of the sender data, a new company's defaults, the
// liquidation confirmation, the fiscal checks, the logos, the pictures of its pages, and, after a
// restart, the sender data typed in the dialog found in the e-invoice written and the rounding of
// a first start with prices with VAT.
#include "setup/company_setup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "core/company_identity.h"
#include "core/custom_parameters.h"
#include "core/globals.h"
#include "core/letterhead.h"
#include "core/number_format_state.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "setup/activity_presets.h"
#include "setup/company_setup_state.h"
#include "setup/forms/company_setup_form.h"
#include "setup/forms/setup_forms.h"
#include "setup/setup_services.h"
#include "setup/setup_state.h"
#include "setup/setup_windows.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/search_box_keys.h"
#include "support/selecting_controls.h"
#include "support/worker_processes.h"
#include "utilities/utilities_services.h"

namespace {

using namespace setup;
using testing_support::FormsTest;
using testing_support::SaveFormShot;

// Names of environment variables through which a test hands a path to the process it starts. A new
// process shares no memory with the parent, so the worker learns from the variable which data the
// parent's dialog wrote.
const char* const kSetupDataVariable = "BRISOVAL_SETUP_E2E_DATA";
const char* const kVatInclusiveFolderVariable = "BRISOVAL_SETUP_VAT_INCLUSIVE_FOLDER";

// Fixture of the tests of the dialog. Every test starts with the forms installed and no company
// identity in memory, so a value found after a load or a confirmation cannot be a leftover of the
// test before. The base class goes first in SetUp and last in TearDown, so its set-up encloses
// what is added here.
class CompanySetupTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    InstallSetupForms();
    core::ClearCompanyIdentity();
  }
  void TearDown() override {
    SetSetupWindows(nullptr);
    FormsTest::TearDown();
  }
  // Runs `step` on the dialog once it is shown.
  static void OnDialog(const std::function<void(TFormSysAzi&)>& step) {
    // Must be called before the dialog is opened: the zero timer fires only when an event loop
    // runs, which for a modal dialog is the dialog's own loop. The step is copied into the timer,
    // but what it captures by reference must still exist when it runs. If no visible dialog is
    // found the step is silently skipped, so tests that depend on it set a flag or check its
    // effects afterwards. The step has to close the dialog, or the call that opened it does not
    // return.
    QTimer::singleShot(0, [step] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TFormSysAzi*>(w); d != nullptr && d->isVisible()) return step(*d);
    });
  }
};

TEST_F(CompanySetupTest, TheCodesOfTheSenderData) {
  struct Case {
    int index;
    const char* code;
  };
  // The code's number is the index plus one: 0 gives RF01 and 18 gives RF19. An index outside the
  // list, tried on both sides with 19 and -1, falls back to RF01 rather than giving an empty or
  // invalid code.
  for (const Case& c : {Case{0, "RF01"}, Case{1, "RF02"}, Case{18, "RF19"}, Case{19, "RF01"}, Case{-1, "RF01"}}) {
    core::G().SellerTaxRegimeIndex = c.index;
    EXPECT_EQ(utilities::GetTaxRegimeCode(), QString::fromLatin1(c.code)) << c.index;
  }
  core::G().SellerShareholderSetting = 2;
  EXPECT_TRUE(utilities::GetShareholderCode().isEmpty());
  // The text at index 18 begins with the same RF19 that the code function returns for 18, so the
  // order of the list shown and the order of the codes must change together.
  EXPECT_EQ(TaxRegimeItems()[18], QStringLiteral("RF19    Regime forfettario (art.1, c.54-89, L. 190/2014)"));
}

TEST_F(CompanySetupTest, ANewCompanyOpensWithNoShareholderCodeAndNotInLiquidation) {
  // Index 0 is the choice that asks for the liquidation confirmation. It is set here so that the
  // "LN" expected below comes from the rule for a new company and not from the state already in
  // memory.
  core::SetLiquidationStateIndex(0);
  core::Letterhead().UserDataLines[0] = QStringLiteral("Ferramenta Bianchi & Figli S.r.l.");
  core::Letterhead().UserDataLines[1] = QStringLiteral("Via dell'Indipendenza 24/B - 40121 Bologna (BO)");
  core::Letterhead().UserDataLines[2] = QStringLiteral("P.IVA 01234560017 - Tel. 051 234567");
  // The help panel reads its texts from the "Help" folder under the program folder, so both the
  // folder and the file are made ready before the form is built.
  core::WorkingFolders().ProgramFolder = dataFolder() + QStringLiteral("Programma/");
  QDir().mkpath(dataFolder() + QStringLiteral("Programma/Help"));
  core::WriteFileBytes(
      dataFolder() + QStringLiteral("Programma/Help/FormDatSys601.rtf"),
      "{\\rtf1\\ansi\\b Dati Utente\\b0\\par Le otto righe compaiono in testa a tutte le stampe dei "
      "documenti: ragione sociale, indirizzo, partita IVA, telefono e indirizzo e-mail.\\par La prima riga "
      "\\'e8 anche il nome dell'Azienda proposto nel mittente della Fattura Elettronica.\\par}");
  TFormSysAzi form({.firstStart = true}, true);
  EXPECT_EQ(form.Cb_SocRea2->currentText(), QStringLiteral("       Vuoto"));
  EXPECT_EQ(form.Cb_LiqRea2->currentText(), QStringLiteral("LN   Non in Liquidazione"));
  EXPECT_EQ(form.Ed_IT2->text(), QStringLiteral("IT"));
  // A double negation: this passes when the first tab is visible. With senderOnly the same tab is
  // hidden, as the liquidation test checks.
  EXPECT_FALSE(form.PageControl->isTabVisible(0) == false);
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormSysAzi")));
  // Indexed by page number. The first entry stays empty because page 0 has just been pictured
  // under the plain name of the form, and the loop below starts from 1. A page added to the dialog
  // needs a name here and a higher bound in the loop.
  const char* names[] = {"",
                         "TFormSysAzi_Attivita",
                         "TFormSysAzi_FatturaElettronica",
                         "TFormSysAzi_Parametri",
                         "TFormSysAzi_Logo",
                         "TFormSysAzi_Menu",
                         "TFormSysAzi_Aziende"};
  // The search is filled before the pictures are taken, so the activity page is shown with
  // results; the three entries counted after the loop are those listed for "past".
  form.RadioButton_Altro->setChecked(true);
  form.Edit_Cerca->setText(QStringLiteral("past"));
  for (int page = 1; page < 7; ++page) {
    form.PageControl->setCurrentIndex(page);
    EXPECT_TRUE(SaveFormShot(form, QString::fromLatin1(names[page])));
  }
  EXPECT_EQ(form.List_Attivita->count(), 3);
  // The company's name in the list is the first of the letterhead lines set above, with its "&"
  // kept as typed.
  EXPECT_EQ(form.StringGrid1->item(0, 1)->text(), QStringLiteral("Ferramenta Bianchi & Figli S.r.l."));
  EXPECT_EQ(form.StringGrid1->item(0, 2)->text(), QStringLiteral("S")) << "the only company is active";
}

// Invio in a field presses nothing: the company's data are confirmed only by "OK", so a half-typed
// name is never kept by a key meant to move on.
TEST_F(CompanySetupTest, InvioInAFieldPressesNothingAndKeepsWhatWasTyped) {
  core::G().SellerAddress = QStringLiteral("Via Roma 1");
  // Starts as false so that the test fails if the step never runs, for instance because the dialog
  // did not open.
  bool stayedOpen = false;
  QString shown;
  OnDialog([&](TFormSysAzi& form) {
    EXPECT_TRUE(form.Ed_RagSoc2->isVisible());
    EXPECT_EQ(testing_support::ClickToFocus(form.Ed_RagSoc2), form.Ed_RagSoc2);
    // Ctrl+A selects what the field already holds, so the typed name replaces it instead of being
    // added to it.
    testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("Ferramenta Bianchi S.r.l."));
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    // Read before reject() below, which closes the window: a visible dialog with result 0 is one
    // that Invio has neither accepted nor closed.
    stayedOpen = form.isVisible() && form.result() == 0;
    shown = form.Ed_RagSoc2->text();
    form.reject();
  });
  ShowCompanySetupDialog({.senderOnly = true});
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(shown, QStringLiteral("Ferramenta Bianchi S.r.l."));
  EXPECT_FALSE(CompanySetup().Confirmed);
}

// Invio in the activities' search chooses the first activity found and does not confirm the
// company's data as Invio in a field does.
TEST_F(CompanySetupTest, InvioInTheActivitySearchChoosesTheFirstFound) {
  TFormSysAzi form({}, true);
  form.PageControl->setCurrentIndex(1);
  form.RadioButton_Altro->setChecked(true);
  form.CheckBox_Scegli->setChecked(true);
  const testing_support::InvioInSearchBox invio =
      testing_support::TypeAndPressInvio(form, *form.Edit_Cerca, QStringLiteral("past"));
  EXPECT_TRUE(invio.stayedOpen);
  // The pressed buttons are joined into one string, so a failure prints which ones Invio set off
  // and not just how many.
  EXPECT_EQ(invio.pressed.join(u'|').toStdString(), "");
  // Stops the test here when nothing was chosen, since the lines below use the current item.
  ASSERT_NE(form.List_Attivita->currentItem(), nullptr);
  EXPECT_EQ(form.List_Attivita->currentRow(), 0);
  EXPECT_TRUE(form.List_Attivita->currentItem()->text().contains(QStringLiteral("past"), Qt::CaseInsensitive));
}

TEST_F(CompanySetupTest, InLiquidationAnsweredNoStoresNotInLiquidation) {
  core::G().SellerAddress = QStringLiteral("Via Roma 1");
  OnDialog([](TFormSysAzi& form) {
    EXPECT_FALSE(form.PageControl->isTabVisible(0));
    EXPECT_TRUE(form.PageControl->isTabVisible(2));
    form.CheckBox_IscrRea_124->setChecked(true);
    // The first choice means "in liquidation" and makes OK ask for a confirmation. Answering No
    // stores index 1, "LN", in place of the index 0 chosen here.
    form.Cb_LiqRea2->setCurrentIndex(0);
    form.OkClick();
  });
  // The answer is queued before the dialog opens because the question is asked from inside
  // OkClick, while ShowCompanySetupDialog is still running.
  port.answerNext(2);  // No
  ShowCompanySetupDialog({.senderOnly = true});
  EXPECT_TRUE(CompanySetup().Confirmed);
  EXPECT_FALSE(core::G().SellerInLiquidation);
  EXPECT_EQ(utilities::GetLiquidationStateCode(), QStringLiteral("LN"));
  // Memory is emptied and the identity loaded again, so the two checks that follow prove what was
  // stored and not what the dialog left in the globals.
  core::ClearCompanyIdentity();
  ASSERT_TRUE(core::LoadCompanyIdentity(core::IdentityRead::LocalOnly));
  EXPECT_EQ(core::LiquidationStateIndex(), 1);
  EXPECT_TRUE(core::G().SellerHasReaRegistration);
}

TEST_F(CompanySetupTest, ItalianCodesAreCheckedAndForeignOnesAreNot) {
  TFormSysAzi form({}, false);
  form.Ed_IT2->setText(QStringLiteral("IT"));
  // The spaces are removed before the check, which leaves 01234567890. Its control digit comes
  // from the first ten: the odd places add up to 0+2+4+6+8 = 20, the even ones, doubled and less 9
  // when above 9, to 2+6+1+5+9 = 23. The total of 43 needs 7 to reach 50, so the final 0 is
  // refused and 7 is proposed.
  form.Ed_Piva2->setText(QStringLiteral(" 012 345 678 90"));
  form.LeaveFiscalField(form.Ed_Piva2);
  EXPECT_EQ(form.Ed_Piva2->text(), QStringLiteral("01234567890"));
  ASSERT_EQ(port.messageTexts().size(), 1);
  // The box names the field and why the number is wrong.
  EXPECT_EQ(
      port.messageTexts()[0],
      QStringLiteral("Errore: Dati Fiscali errati nel campo \"Cedente / Prestatore > Identificativo Fiscale (P.IVA)\" "
                     "(\"01234567890\"): l'ultima cifra (di controllo) dovrebbe essere 7."));
  port.clear();
  // Only the last character is wrong. The first fifteen, weighted by odd and even place, add up to
  // 125 + 38 = 163, and 163 modulo 26 is 7, which is the letter H when A counts as 0.
  form.Ed_CodFisc2->setText(QStringLiteral("RCCMNL83S18D969K"));
  form.LeaveFiscalField(form.Ed_CodFisc2);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_EQ(port.messageTexts()[0],
            QStringLiteral("Errore: Dati Fiscali errati nel campo \"Cedente / Prestatore > Codice Fiscale\" "
                           "(\"RCCMNL83S18D969K\"): l'ultimo carattere (di controllo) dovrebbe essere H."));
  // Emptied between the steps, so each count of messages concerns only the field just left.
  port.clear();
  // A valid number: the sums are 12 and 11, the total of 23 needs 7 to reach 30, and 7 is its last
  // digit.
  form.Ed_Piva2->setText(QStringLiteral("01234560017"));
  form.LeaveFiscalField(form.Ed_Piva2);
  EXPECT_TRUE(port.messageTexts().isEmpty());
  // The country has to be set before the field is left, because it decides whether the number is
  // checked. Five digits would be refused for Italy but raise no message for "FR".
  form.Ed_IT2->setText(QStringLiteral("FR"));
  form.Ed_Piva2->setText(QStringLiteral("12345"));
  form.LeaveFiscalField(form.Ed_Piva2);
  EXPECT_TRUE(port.messageTexts().isEmpty());
  // The nation field is corrected to "FR" and the user is told: the list was still empty after the
  // foreign number, so the one message counted comes from here.
  form.Ed_Naz2->setText(QStringLiteral(" fra"));
  form.LeaveNationField(form.Ed_Naz2);
  EXPECT_EQ(form.Ed_Naz2->text(), QStringLiteral("FR"));
  EXPECT_EQ(port.messageTexts().size(), 1);
}

TEST_F(CompanySetupTest, LogosAreWrittenOnlyWhenChanged) {
  const QString logo = LogoFilePath(LogoKind::Heading);
  // First opening: OK with no logo touched must create neither file, so confirming other data does
  // not leave logos behind.
  OnDialog([](TFormSysAzi& form) { form.OkClick(); });
  ShowCompanySetupDialog({});
  EXPECT_FALSE(QFile::exists(logo));
  EXPECT_FALSE(QFile::exists(LogoFilePath(LogoKind::Watermark)));

  // A PNG is read and kept as the bitmap; pasting text is refused.
  QImage picture(200, 120, QImage::Format_RGB32);
  picture.fill(QColor(200, 30, 30));
  const QString png = dataFolder() + QStringLiteral("logo.png");
  ASSERT_TRUE(picture.save(png, "PNG"));
  // The clipboard holds text and no image, so the paste into the watermark below has to fail with
  // a message and leave nothing pending.
  QApplication::clipboard()->setText(QStringLiteral("non un'immagine"));
  OnDialog([png, this](TFormSysAzi& form) {
    // The file is queued before ImportLogo asks for one. Importing only marks the logo as pending;
    // the file is written when OK is pressed.
    port.chooseNextFile(png);
    form.ImportLogo(LogoKind::Heading);
    EXPECT_TRUE(form.LogoPending(LogoKind::Heading));
    form.PasteLogo(LogoKind::Watermark);
    EXPECT_FALSE(form.LogoPending(LogoKind::Watermark));
    form.OkClick();
  });
  ShowCompanySetupDialog({});
  // The one message is that of the refused paste, so the import of the PNG raised none.
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("L’immagine contenuta negli appunti non è compatibile")));
  const QImage written(logo, "BMP");
  ASSERT_FALSE(written.isNull());
  // The size equals that of the picture made above, so the logo is kept without being scaled.
  EXPECT_EQ(written.size(), QSize(200, 120));
  EXPECT_FALSE(QFile::exists(LogoFilePath(LogoKind::Watermark)));
}

TEST_F(CompanySetupTest, AnActivityChosenAtTheFirstStartIsAppliedAtOnce) {
  OnDialog([](TFormSysAzi& form) {
    EXPECT_TRUE(form.PageControl->isTabVisible(1));
    form.RadioButton_Studio->setChecked(true);
    form.OkClick();
  });
  ShowCompanySetupDialog({.firstStart = true, .activityOnly = true});
  EXPECT_TRUE(CompanyList().ActivityApplied);
  EXPECT_EQ(LoadCompanyActivity().choice, ActivityChoice::Ritenuta);
  // A later opening shows the company's activity.
  bool shown = false;
  // Closed with reject(), so this opening only looks at the stored choice and does not save it
  // again.
  OnDialog([&](TFormSysAzi& form) {
    shown = form.PageControl->isTabVisible(1) && form.RadioButton_Studio->isChecked();
    form.reject();
  });
  ShowCompanySetupDialog({});
  EXPECT_TRUE(shown);
  // A workstation other than the main one of a multi-user installation has no activity page:
  // "activity only" does not open at all.
  core::WS().MultiUserMode = true;
  core::WS().IsMainWorkstation = false;
  bool opened = false;
  // If the dialog did open by mistake, this step would record it and close it, and the test would
  // fail instead of waiting for ever.
  OnDialog([&](TFormSysAzi& form) {
    opened = true;
    form.reject();
  });
  ShowCompanySetupDialog({.activityOnly = true});
  // With no dialog there is no event loop to fire the timer of OnDialog. Running the events here
  // uses it up, so it cannot reach a dialog of a later test and its captured flag does not outlive
  // this one.
  QApplication::processEvents();
  EXPECT_FALSE(opened);
  // The flag was true after the first dialog, so this also proves that a later call resets it and
  // that it does not keep telling of an activity applied before.
  EXPECT_FALSE(CompanyList().ActivityApplied);
}

TEST_F(CompanySetupTest, TheHelpPanelFollowsThePage) {
  const QString help = dataFolder() + QStringLiteral("Programma/Help/");
  core::WorkingFolders().ProgramFolder = dataFolder() + QStringLiteral("Programma/");
  QDir().mkpath(help);
  // Each text holds a word the other lacks, "intestazione" or "mittente", so the checks tell which
  // file the panel has loaded. Both are written before the form is built because the panel is
  // filled from the start, without waiting for the window to be shown.
  core::WriteFileBytes(help + QStringLiteral("FormDatSys601.rtf"), "{\\rtf1\\ansi Le righe dell'intestazione.\\par}");
  core::WriteFileBytes(help + QStringLiteral("FormDocXml_M611.rtf"), "{\\rtf1\\ansi I dati del mittente.\\par}");
  TFormSysAzi form({}, false);
  EXPECT_TRUE(form.HelpPanel->toPlainText().contains(QStringLiteral("intestazione")));
  form.PageControl->setCurrentIndex(2);
  EXPECT_TRUE(form.HelpPanel->toPlainText().contains(QStringLiteral("mittente")));
  // A page without its own file here shows the shipped one.
  form.PageControl->setCurrentIndex(3);
  EXPECT_TRUE(form.HelpPanel->toPlainText().startsWith(QStringLiteral("Dati Azienda - Parametri Programma\n")));
}

// The page "Menu" shows the preview the program ships for each choice of the two menus, read when
// the page shows (the window opens on another page: nothing is read for it then) and at the size
// it is shown: the shipped picture reduced to fit the label's smallest size, its proportions kept.
TEST_F(CompanySetupTest, TheMenuPageShowsTheShippedPreviewOfEachChoiceReadWithItsPage) {
  TFormSysAzi form({}, false);
  form.show();
  QApplication::processEvents();
  // The page is found as the second parent of the preview label, so one more container around the
  // label would break this test. The check also makes sure that the window did not open on this
  // very page, which would make the "nothing read yet" checks below meaningless.
  ASSERT_NE(form.PageControl->currentWidget(), form.MenuPreview->parentWidget()->parentWidget());
  EXPECT_TRUE(form.MenuPreview->pixmap().isNull());
  EXPECT_TRUE(form.MenuPreviewPending());
  form.PageControl->setCurrentIndex(form.PageControl->indexOf(form.MenuPreview->parentWidget()->parentWidget()));
  QApplication::processEvents();
  EXPECT_FALSE(form.MenuPreviewPending());
  for (const bool horizontal : {false, true}) {
    for (const bool vertical : {false, true}) {
      // Marks a failure with the two choices as digits: "01" is horizontal off and vertical on.
      SCOPED_TRACE(std::to_string(horizontal) + std::to_string(vertical));
      form.CheckBox_Orizz->setChecked(horizontal);
      form.CheckBox_Vert->setChecked(vertical);
      const QImage shipped(MenuPreviewFile(horizontal, vertical));
      ASSERT_FALSE(shipped.isNull());
      // The largest size with the picture's proportions that fits the box: a picture of 400 x 300
      // in a box of 200 x 200 would become 200 x 150.
      const QSize fitted = shipped.size().scaled(form.MenuPreview->minimumSize(), Qt::KeepAspectRatio);
      const QImage shown = form.MenuPreview->pixmap().toImage();
      ASSERT_EQ(shown.size(), fitted);
      // Both images are brought to the same pixel format, because equality of two QImage also
      // depends on the format. The expected one is scaled straight to the fitted size, which
      // already has the right proportions, so no second rounding can change it by a pixel.
      EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                shipped.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_RGB32));
    }
  }
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormSysAzi_Menu")));
}

// Each tick of "Fattura Elettronica" that shows more fields, clicked as the user does in "Dati
// Azienda", keeps the window within the screen with "OK", "Annulla" and "Avanti" in reach (the
// page scrolls), and unticked gives the window back as it was.
TEST_F(CompanySetupTest, EveryTickThatShowsMoreKeepsTheWindowWithinTheScreen) {
  OnDialog([](TFormSysAzi& form) {
    QTabBar* tabs = form.PageControl->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    ASSERT_EQ(form.PageControl->currentIndex(), 2);
    // Taken after the page is chosen and before any tick, so it is the size the window must return
    // to whenever a block is hidden again.
    const QSize opened = form.size();
    // Scrolls every enclosing area until the control is visible, as a user would, since a click on
    // a control scrolled out of view may not reach it. A check box is clicked near its left edge,
    // on the box itself, because its centre can lie beyond the label when the widget is wide. The
    // events are then processed so that the layout has its new size before anything is measured.
    const auto click = [](QAbstractButton* b) {
      for (QWidget* p = b->parentWidget(); p != nullptr; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(b);
      const bool tick = qobject_cast<QCheckBox*>(b) != nullptr;
      QTest::mouseClick(b, Qt::LeftButton, {}, tick ? QPoint(6, b->height() / 2) : b->rect().center());
      QApplication::processEvents();
    };
    // Checks the layout and then the place of each visible button among the three, in screen
    // coordinates, against the area that the desktop leaves free for windows. Buttons are
    // recognised by their text, and "&Avanti" keeps the "&" that marks its shortcut key.
    const auto inReach = [&form](const QString& what) {
      SCOPED_TRACE(what.toStdString());
      EXPECT_EQ(testing_support::LayoutDefects(form), "");
      const QRect screen = form.screen()->availableGeometry();
      for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->isVisible() && QStringList{"OK", "Annulla", "&Avanti"}.contains(b->text()))
          EXPECT_TRUE(screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
              << b->text().toStdString() << " past the screen's edge";
    };
    const struct {
      QAbstractButton* box;
      const char* name;
    } states[] = {{form.CheckBox_VisDatAgg, "DatiAggiuntivi"}, {form.CheckBox_VisDatAna, "DatiAnagrafica"},
                  {form.Button_Altri, "AltriTrasmittente"},    {form.CheckBox_NonRes_121, "StabileOrganizzazione"},
                  {form.CheckBox_IscrRea_124, "Rea"},          {form.CheckBox_RapprIt_13, "Rappresentante"}};
    // Each control is clicked twice, to show its block and to hide it, so the blocks are examined
    // one at a time and the next turn starts from the window as it was opened.
    for (const auto& s : states) {
      click(s.box);
      if (s.box == form.CheckBox_VisDatAgg)
        EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormSysAzi_DatiAggiuntivi")));
      inReach(QString::fromLatin1(s.name));
      click(s.box);
      EXPECT_EQ(form.size(), opened) << s.name << " shown, then hidden";
    }
    // Every block shown at once.
    for (const auto& s : states) click(s.box);
    EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormSysAzi_TuttiIDati")));
    inReach(QStringLiteral("every block"));
    form.reject();
  });
  ShowCompanySetupDialog({});
}

// Prices with VAT chosen at the first start: hidden decimals are rounded, not cut, also on the
// days after (a new process reads the settings the dialog saved).
TEST_F(CompanySetupTest, VatInclusivePricesChosenAtTheFirstStartStopTruncatingAfterARestart) {
  ASSERT_TRUE(core::NumberFormatGlobals().TruncateHiddenDecimals);  // a new installation's default
  OnDialog([](TFormSysAzi& form) {
    // The page is looked up by its title and made current first, because the mouse click below
    // needs the option to be visible.
    for (int i = 0; i < form.PageControl->count(); ++i)
      if (form.PageControl->tabText(i) == QStringLiteral("Parametri Programma")) form.PageControl->setCurrentIndex(i);
    QTest::mouseClick(form.RadioButton_c1, Qt::LeftButton);
    for (QPushButton* b : form.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("OK")) return QTest::mouseClick(b, Qt::LeftButton);
  });
  ShowCompanySetupDialog({.firstStart = true});
  ASSERT_TRUE(core::SystemData().SalePricesIncludeVat);
  EXPECT_FALSE(core::NumberFormatGlobals().TruncateHiddenDecimals);
  // The folder of this test is passed on, so the worker reads the very settings the dialog has
  // just saved. The worker's name carries the DISABLED_ prefix, which keeps GoogleTest from
  // running it in an ordinary run.
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("CompanySetupTest.DISABLED_VatInclusivePricesStartWithoutTruncating"),
      {{{QString::fromLatin1(kVatInclusiveFolderVariable), dataFolder()}}}));
}

// The worker of the test above: the program started again on the same data folder.
TEST_F(CompanySetupTest, DISABLED_VatInclusivePricesStartWithoutTruncating) {
  const QString folder = qEnvironmentVariable(kVatInclusiveFolderVariable);
  // When disabled tests are run by hand there is no folder to read, so the test is skipped instead
  // of failing.
  if (folder.isEmpty()) {
    GTEST_SKIP() << "started only by the test of the first start with prices with VAT";
  }
  core::WorkingFoldersState& f = core::WorkingFolders();
  // Replaces the folders given by the fixture with those of the parent test. This must come before
  // LoadSystemData, which would otherwise read other settings.
  f.BaseFolder = f.DataFolder = f.SysFolder = f.OthersFolder = folder;
  core::SetWorkingFoldersUnder(QStringLiteral(".Archivi"));
  ASSERT_TRUE(core::LoadSystemData());
  EXPECT_TRUE(core::SystemData().SalePricesIncludeVat);
  // A new installation truncates, as the parent test asserts at its start, so false here can only
  // follow from the settings loaded.
  EXPECT_FALSE(core::NumberFormatGlobals().TruncateHiddenDecimals);
}

// The sender data typed in the dialog and confirmed; a new process then writes an invoice.
TEST_F(CompanySetupTest, SenderDataTypedInTheDialogAreInTheInvoiceWrittenAfterARestart) {
  OnDialog([](TFormSysAzi& form) {
    form.Ed_IT1->setText(QStringLiteral("IT"));
    // A number with a valid control digit (16 + 19 = 35, which needs 5 to reach 40), so the fiscal
    // check has nothing to object to.
    form.Ed_Piva1->setText(QStringLiteral("02345670125"));
    form.Ed_IT2->setText(QStringLiteral("IT"));
    form.Ed_Piva2->setText(QStringLiteral("02345670125"));
    form.Ed_RagSoc2->setText(QStringLiteral("Idraulica Verdi S.n.c."));
    form.Ed_Ind2->setText(QStringLiteral("Via Garibaldi"));
    form.Ed_NumCiv2->setText(QStringLiteral("7"));
    form.Ed_Cap2->setText(QStringLiteral("20121"));
    form.Ed_Cit2->setText(QStringLiteral("Milano"));
    form.Ed_Prov2->setText(QStringLiteral("MI"));
    EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormSysAzi_Mittente")));
    form.OkClick();
  });
  ShowCompanySetupDialog({.senderOnly = true});
  // Checked before the worker starts, so a dialog that stored nothing is reported here and not as
  // a failure inside another process.
  ASSERT_TRUE(QFile::exists(core::CompanyIdentityPath()));
  // This worker receives the path of the identity file itself, while the one for prices with VAT
  // receives the data folder.
  ASSERT_TRUE(
      testing_support::RunWorkerProcesses(QStringLiteral("CompanySetupWorker.DISABLED_CreaXmlWithTheStoredSender"),
                                          {{{QString::fromLatin1(kSetupDataVariable), core::CompanyIdentityPath()}}}));
}

}  // namespace
