// The document parameters form with its real widgets: what "OK" and "Annulla" leave on disk,
// the rules of a few kinds, the search, the import and the commands that open it.
#include "entry/forms/document_parameters_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/command_routines.h"
#include "core/custom_parameters_state.h"
#include "core/form_page_help_hook.h"
#include "core/rich_text_viewer_hook.h"
#include "document_parameters_fixture.h"
#include "documents/document_series.h"
#include "documents/forms/series_choice_form.h"
#include "einvoice/einvoice_data_items.h"
#include "einvoice/einvoice_services.h"
#include "entry/document_parameters_dialog.h"
#include "entry/email_texts.h"
#include "entry/entry_services.h"
#include "entry/parameter_form_controls.h"
#include "entry/parameter_grid_files.h"
#include "support/confirming_value_table.h"
#include "support/full_disk.h"
#include "support/modal_script.h"

namespace {

using entry::DocumentParametersSession;
using entry::TFormSysFat;

// Runs the real form, lets a test act on it, and closes it without a modal loop.
class ScriptedDialog : public entry::DocumentParametersDialog {
 public:
  // A test that sets no action of its own gets a cancelled form.
  std::function<void(TFormSysFat&)> act = [](TFormSysFat& form) { form.reject(); };
  // One entry for each opening, in order, so tests can check both the kind and how many times the
  // form was opened.
  QList<int> kinds;
  bool run(DocumentParametersSession& session) override {
    kinds.append(session.kind());
    // The form lives only for this call. A test must do all its work on the widgets inside act,
    // and read the files or the parameters afterwards.
    TFormSysFat form(session);
    act(form);
    return form.Confirmed();
  }
};

class ParametersFormTest : public DocumentParametersFormTest {
 protected:
  // The scripted dialogs are locals of the test body and are gone by now, so the installed pointer
  // is cleared before anything else can use it.
  void TearDown() override {
    entry::InstallDocumentParametersDialog(nullptr);
    DocumentParametersFormTest::TearDown();
  }
  // Follows the session's current kind, so it names another file after use() has changed the kind.
  QString parameterFile() const { return documents::GetDocumentParametersFileName(documents::Doc().CurrentDocKind); }
};

TEST_F(ParametersFormTest, OkWritesTheCopiesAndCancelLeavesTheFileAsItWas) {
  ScriptedDialog dialog;
  entry::InstallDocumentParametersDialog(&dialog);
  // SetUp has already loaded kind 1 and so written its file. These bytes are what a cancel must
  // leave unchanged.
  const QByteArray before = readFile("SysFatA.dat");
  dialog.act = [](TFormSysFat& form) {
    EXPECT_EQ(form.CurrentPage(), 13);
    EXPECT_EQ(form.TreeView1->currentItem()->text(0), "Dati Mail");
    auto& c = form.Controls();
    c.setValue("SpinEdit1", 3);
    c.setText("Edit1", "Fattura accompagnatoria");
    c.setChecked("CheckBox17", true);
    c.setValue("RadioGroup1", 5);
    // The changes above went through the form's controls only, so leaving here must lose them both
    // on disk and in the session, where the copies stay at 1.
    form.reject();
  };
  EXPECT_FALSE(entry::ShowDocumentParametersForm(1));
  EXPECT_EQ(readFile("SysFatA.dat"), before);
  EXPECT_EQ(documents::DocParams().DocPrintCopies, 1);
  EXPECT_EQ(documents::DocParams().DocLineDiscountMode, 1);

  dialog.act = [](TFormSysFat& form) {
    // Each opening builds a new form, so the 3 from the cancelled one is gone and has to be
    // entered again.
    form.Controls().setValue("SpinEdit1", 3);
    form.BitBtn1Click();
  };
  EXPECT_TRUE(entry::ShowDocumentParametersForm(1));
  // The copies are stored on the line at index 112, and the session's parameters must hold the
  // same 3 without being loaded again.
  EXPECT_EQ(linesOf(parameterFile())[112], "3");
  EXPECT_EQ(documents::DocParams().DocPrintCopies, 3);
  EXPECT_EQ(dialog.kinds, QList<int>({1, 1}));
}

// The enlarge button and a double click on "Help" open the page the help panel shows in the viewer.
TEST_F(ParametersFormTest, TheHelpPanelsPageIsEnlargedInTheViewer) {
  QStringList opened;
  // The viewer is replaced by a function that records the bare file name, so no window opens and
  // the temporary folder does not enter the comparison.
  core::InstallRichTextViewer([&](const QString&, const QString& fileName, core::RichTextViewerOptions) {
    opened << QFileInfo(fileName).fileName();
  });
  const QString page = writeFile("FormSysFat613.rtf", "{\\rtf1 Dati Mail\\par}");
  ScriptedDialog dialog;
  entry::InstallDocumentParametersDialog(&dialog);
  dialog.act = [&](TFormSysFat& form) {
    // The page is set while the form is open, in place of whatever the help panel showed at the
    // start. Both the button and the label read it from here.
    core::HelpPanel().LastHelpFile = page;
    form.Button_HelpBig->click();
    QTest::mouseDClick(form.LabelHelp, Qt::LeftButton);
    form.reject();
  };
  entry::ShowDocumentParametersForm(1);
  // The installed function holds a reference to opened, so it must be removed before this test
  // ends.
  core::InstallRichTextViewer(nullptr);
  // Two entries are expected, one from the button and one from the double click.
  EXPECT_EQ(opened, (QStringList{QStringLiteral("FormSysFat613.rtf"), QStringLiteral("FormSysFat613.rtf")}));
}

TEST_F(ParametersFormTest, CcTickedWritesTheEmailTextsFile) {
  DocumentParametersSession session(1);
  TFormSysFat form(session);
  auto& c = form.Controls();
  EXPECT_EQ(c.text("Edit_Ogg"), "Invio Fattura in Pdf");  // no file yet: the defaults
  EXPECT_TRUE(form.Button_imp->isHidden());               // a single series: nothing to import from
  c.setChecked("CheckBox_Cc", true);
  c.setText("Edit_Cc", "amministrazione@cliente.it");
  form.BitBtn1Click();
  ASSERT_TRUE(form.Confirmed());
  const QStringList lines = linesOf(documents::GetEmailTextsFileName());
  // Stops the test before the indexes below, up to 67, could run past the end of a short file.
  ASSERT_GE(lines.size(), 70);
  EXPECT_EQ(lines[0], "Invio Fattura in Pdf");
  // The second line is the ticked state of the Cc box, and the address follows it.
  EXPECT_EQ(lines[1], "1");
  EXPECT_EQ(lines[2], "amministrazione@cliente.it");
  EXPECT_EQ(lines[67], entry::kEmailTextsMarker);
}

// "oppure fisso" of both "Altri Dati" groups offers the named data types, the two "Asw" codes last.
TEST_F(ParametersFormTest, TheFixedDataTypesOfferTheNamedCodes) {
  DocumentParametersSession session(1);
  TFormSysFat form(session);
  // The lists are compared whole, so order counts, and so does the blank at the end of "Ricevuta
  // ".
  const QStringList expected = {"Lotto",      "Scadenza",   "Scontrino",  "Ricevuta ",  "Doc. Comm.",
                                "L. Intento", "Cassa Prev", "Spese Ant.", "AswLottSca", "AswTRiga"};
  for (const char* name : {"Edit_ClAg_AdTp1", "Edit_ClAg_AdTp2"}) {
    const auto* combo = form.findChild<QComboBox*>(QString::fromLatin1(name));
    ASSERT_NE(combo, nullptr) << name;
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    EXPECT_EQ(items, expected) << name;
  }
}

TEST_F(ParametersFormTest, ButtonsShowTheirHintsAndTheMailTextsAreSavedToAFileAndReadBack) {
  struct Case {
    const char* button;
    const char* hint;
  } cases[] = {
      {"Button_Ogg", "Visualizza tabella degli \"Oggetti\""},
      {"Button_SalvaTesto", "Consente di salvare su disco l'oggetto e il testo dell'email "},
      {"Button_LeggiTesto", "Consente di leggere da disco l'oggetto e il testo dell'email precedentemente salvati"},
      {"Button4", "Attiva o disattiva l’aggiornamento nella contabilizzazione del documento"},
      {"BitBtn8", "Copia la personalizzazione delle colonne negli appunti"},
  };
  DocumentParametersSession session(1);
  TFormSysFat form(session);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const auto* button = form.findChild<QPushButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    // The hint is checked in two places, the real button and the form's table of controls, which
    // must agree. The texts are read as UTF-8 because one of them has a typographic apostrophe.
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.hint));
    EXPECT_EQ(entry::FindFormControl(QString::fromLatin1(c.button))->hint, QString::fromUtf8(c.hint));
  }
  auto& c = form.Controls();
  c.setText("Edit_Ogg", "Fattura n. [NumDoc] del [DataDoc]");
  core::Customisation().FileDialogsEnabled = true;  // the system's file dialogs, answered by the port
  const QString file = dataFolder() + QStringLiteral("Solleciti.Tem");
  // The file is chosen in advance because the click opens the file dialog and waits for its
  // answer. One choice serves one dialog, so it is queued again before reading.
  port.chooseNextFile(file);
  form.findChild<QPushButton*>(QStringLiteral("Button_SalvaTesto"))->click();
  ASSERT_TRUE(QFile::exists(file));
  // Overwriting the subject first means that the old text can come back only from the file.
  c.setText("Edit_Ogg", "altro");
  port.chooseNextFile(file);
  form.findChild<QPushButton*>(QStringLiteral("Button_LeggiTesto"))->click();
  EXPECT_EQ(c.text("Edit_Ogg"), "Fattura n. [NumDoc] del [DataDoc]");
}

TEST_F(ParametersFormTest, AFullDiskKeepsTheFormOpenAndTheFileWhole) {
  DocumentParametersSession session(1);
  TFormSysFat form(session);
  const QByteArray before = readFile("SysFatA.dat");
  form.Controls().setValue("SpinEdit1", 4);
  {
    // The disk counts as full only while this object lives. The block ends it before the file is
    // compared.
    testing_support::FullDisk full(1024);
    form.BitBtn1Click();
  }
  // A failed save must not confirm the form: the user keeps the values typed and can try again.
  EXPECT_FALSE(form.Confirmed());
  EXPECT_EQ(readFile("SysFatA.dat"), before);
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_TRUE(port.boxes().last().text.contains("Non è stato possibile salvare i parametri del documento"));
}

TEST_F(ParametersFormTest, PermilleIsFoundForPurchaseAndSalesInvoicesOnly) {
  for (int kind = 1; kind <= 7; ++kind) {
    SCOPED_TRACE(kind);
    // The kind's parameters are loaded before the session is built on them.
    use(kind);
    DocumentParametersSession session(kind);
    TFormSysFat form(session);
    // The blanks around the word are deliberate: the search has to ignore them.
    form.SetSearchText("  permille ");
    const bool invoice = kind == 1 || kind == 5;
    // Being an assert, it also guarantees that item(0) exists for kinds 1 and 5. The other kinds
    // must find nothing and stop at the continue.
    ASSERT_EQ(form.ListCerca->count(), invoice ? 1 : 0);
    if (!invoice) continue;
    EXPECT_EQ(form.ListCerca->item(0)->text(), "Valore in permille  ");
    // The signal is sent directly, in place of a mouse click on the list, and must take the form
    // to the page holding the found control.
    Q_EMIT form.ListCerca->itemClicked(form.ListCerca->item(0));
    EXPECT_EQ(form.CurrentPage(), 31);
    EXPECT_EQ(form.Label_cf->text(), "Automatismi -> Calcola");
  }
}

TEST_F(ParametersFormTest, EnasarcoIsStoredNegativeAndShownWhole) {
  DocumentParametersSession session(1);
  {
    TFormSysFat form(session);
    auto& c = form.Controls();
    // The user types a plain 4. With RadioButton_Enas ticked it is saved as -4 with kind 2, so
    // code that reads the percentage must expect the sign.
    c.setText("Edit11", "4");
    c.setChecked("RadioButton_Enas", true);
    form.BitBtn1Click();
  }
  // Loading again makes the checks below read what was written to the file, not what the form left
  // in memory.
  documents::LoadCurrentDocumentParameters();
  EXPECT_EQ(documents::DocParams().DocContributionPercent, -4);
  EXPECT_EQ(documents::DocParams().DocContributionKind, 2);
  TFormSysFat again(session);
  // The sign is for storage only: a new form shows 4 and finds the choice again.
  EXPECT_EQ(again.Controls().text("Edit11").toDouble(), 4);
  EXPECT_TRUE(again.Controls().checked("RadioButton_Enas"));
}

TEST_F(ParametersFormTest, KindRulesOfPostingsModulesAndLockedEditing) {
  use(2);
  {
    DocumentParametersSession session(2);
    TFormSysFat form(session);
    auto& c = form.Controls();
    // The box below depends on this one, so the test makes sense only if it starts ticked.
    ASSERT_TRUE(c.checked("CheckBox4_mag"));
    c.setChecked("CheckBox_MagDdT", true);
    EXPECT_TRUE(c.shown("CheckBox_MagDdT"));
    // Unticking the main box hides the dependent one, which was ticked just before. It must then
    // be saved as false, as checked below, so a hidden tick has no effect.
    c.setChecked("CheckBox4_mag", false);
    EXPECT_FALSE(c.shown("CheckBox_MagDdT"));
    // With none of the six modules ticked the saved set is 0, and the default module is still 1,
    // not empty.
    for (int k = 1; k <= 6; ++k) c.setChecked(QStringLiteral("CheckBox_St%1").arg(k), false);
    form.BitBtn1Click();
  }
  documents::LoadCurrentDocumentParameters();
  EXPECT_FALSE(documents::DocParams().DocDdtMovesLikeInvoice);
  EXPECT_EQ(documents::DocParams().DocDefaultPrintModule, 1);
  EXPECT_EQ(documents::DocParams().DocPrintModuleSet, 0);

  // Orders show RadioGroup9 and not RadioGroup9_bis, which the invoice form below uses for the
  // same kind of choice.
  use(3);
  DocumentParametersSession orders(3);
  TFormSysFat orderForm(orders);
  EXPECT_TRUE(orderForm.Controls().shown("RadioGroup9"));
  EXPECT_FALSE(orderForm.Controls().shown("RadioGroup9_bis"));
  use(1);
  DocumentParametersSession invoices(1);
  TFormSysFat invoiceForm(invoices);
  // The position in the group is not the stored value: index 1 is saved as 2.
  invoiceForm.Controls().setValue("RadioGroup9_bis", 1);  // "Sempre bloccata"
  invoiceForm.BitBtn1Click();
  documents::LoadCurrentDocumentParameters();
  EXPECT_EQ(documents::DocParams().DocTransferredEditMode, 2);
}

TEST_F(ParametersFormTest, ImportFromFileListsEveryKindAndRefusesAUsersFile) {
  use(5);  // SysFatFoA.dat: its name is longer than "SyS????.dat" lets through
  documents::DocParams().DocParamName = QStringLiteral("Fattura fornitore");
  documents::SaveDocumentParameters(documents::DocParams().DocParamFileName);
  use(1);
  DocumentParametersSession session(1);
  TFormSysFat form(session);
  // With this box ticked the import button asks for a file, which the port answers with the choice
  // queued before each click.
  form.CheckBox_Imp->setChecked(true);
  port.chooseNextFile(pathOf("SysFatA_0.dat"));
  form.Button_imp->click();
  // After the refusal the controls must still hold the form's own values.
  EXPECT_EQ(form.Controls().text("Edit1"), "Fattura");
  EXPECT_TRUE(port.boxes().last().text.contains("contiene le scelte di un utente"));
  port.chooseNextFile(pathOf("SysFatFoA.dat"));
  form.Button_imp->click();
  EXPECT_EQ(form.Controls().text("Edit1"), "Fattura fornitore");
  // The import filled the controls with kind 5's values, but the form still belongs to kind 1.
  // "OK" therefore writes SysFatA.dat and leaves the imported file as the source only.
  form.BitBtn1Click();  // saved into the form's own file
  EXPECT_EQ(linesOf(pathOf("SysFatA.dat"))[0], "Fattura fornitore");
}

TEST_F(ParametersFormTest, PastingTheFreeFieldsTicksBloccaAndMergeKeepsAnswers) {
  // Has to come before the session and the form, which show the parameters as they are when they
  // are built.
  fillShopValues();
  DocumentParametersSession session(1);
  TFormSysFat form(session);
  auto& c = form.Controls();
  // The copy is taken here, before the grid is edited, so it holds "[Pagamento]" in row 0 and an
  // empty answer in row 2.
  form.ClickButton("Button_Copia");
  EXPECT_TRUE(c.shown("Button_Incolla"));
  entry::SetGridCell(c.grid("StringGrid1"), 2, 2, "Consegna al piano");  // empty in the copy
  entry::SetGridCell(c.grid("StringGrid1"), 0, 2, "Contanti");
  c.setChecked("CheckBox_Bloc", false);
  // The merge lets a filled answer of the copy win and an empty one give way: "Contanti" goes back
  // to "[Pagamento]", while "Consegna al piano" stays. It also ticks the box that was cleared just
  // above.
  form.ClickButton("Button_Unisci");
  EXPECT_TRUE(c.checked("CheckBox_Bloc"));
  EXPECT_EQ(entry::GridCell(c.grid("StringGrid1"), 0, 2), "[Pagamento]");
  EXPECT_EQ(entry::GridCell(c.grid("StringGrid1"), 2, 2), "Consegna al piano");
}

TEST_F(ParametersFormTest, EInvoiceRowsWithAListAreAnsweredFromTheEInvoiceDataLists) {
  DocumentParametersSession session(1);
  TFormSysFat form(session);
  auto& c = form.Controls();
  // Stands in for the table window: it records each request and confirms at once with the text in
  // value.
  testing_support::ConfirmingValueTable table;
  struct Case {
    int field;
    const char* firstItem;  // the list offered holds the e-invoice data page's items
  };
  const Case cases[] = {
      {7, "TP01"},         {8, "MP01"}, {23, "TD01"}, {24, "RT01"}, {25, "A "}, {26, "TC01"}, {27, "nessuna esenzione"},
      {29, "non definita"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.field);
    const QStringList items = einvoice::EInvoiceFieldAnswerItems(k.field);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_TRUE(items.first().contains(QLatin1String(k.firstItem))) << items.first().toStdString();
    // The last item is chosen so that the cell must receive the user's choice and not simply the
    // first of the list.
    table.value = items.last();
    // Fields count from 1 and grid rows from 0, so field 7 is row 6. The answer goes into column
    // 2.
    session.pickAnswerFromTable(c, true, k.field - 1);
    EXPECT_TRUE(table.requests.last().tableName.contains(QLatin1String("TabCb")));
    EXPECT_EQ(entry::GridCell(c.grid("StringGrid_FE"), k.field - 1, 2), items.last());
  }
  table.value = QStringLiteral("0,00");
  session.pickAnswerFromTable(c, true, 0);  // "Imposta di bollo": the additional data table
  EXPECT_EQ(table.requests.last().tableName, "DtAgg_FE");
  EXPECT_EQ(table.requests.last().title, "Dati Aggiuntivi Documento Elettronico");
  EXPECT_EQ(entry::GridCell(c.grid("StringGrid_FE"), 0, 2), "0,00");
}

TEST_F(ParametersFormTest, DerivedAnswersAndDefaultsChangeOnlyTheControls) {
  DocumentParametersSession session(1);
  TFormSysFat form(session);
  auto& c = form.Controls();
  // Column 1 holds the question and column 2 the answer. The button recognises "Pagamento" and
  // fills in the matching field in brackets.
  entry::SetGridCell(c.grid("StringGrid1"), 0, 1, "Pagamento");
  form.ClickButton("Button_Ricava");
  EXPECT_EQ(entry::GridCell(c.grid("StringGrid1"), 0, 2), "[Condizioni di Pagamento]");
  EXPECT_EQ(port.messageTexts().last(), "Ricavate ed inserite alcune Risposte predefinite");
  EXPECT_EQ(documents::DocParams().DocParamQuestions[1], "");  // nothing before "OK"

  c.setValue("SpinEdit1", 5);
  // Restoring the defaults asks for confirmation, so the "yes" is queued before the click. The
  // copies then go from 5 back to 1.
  port.answerNext(1);
  form.Button_def2->click();
  EXPECT_EQ(c.value("SpinEdit1"), 1);
  EXPECT_EQ(port.boxes().last().text, "Confermi \"Ripristino\" parametri di default");
}

// "Modifica in successione dei Parametri" ticked and a book chosen: the parameters of that book,
// then the books again with the box still ticked, so the user goes on book after book; "Chiudi"
// ends the succession.
TEST_F(ParametersFormTest, TheSuccessionBoxStaysTickedForTheNextBook) {
  ScriptedDialog dialog;
  entry::InstallDocumentParametersDialog(&dialog);
  QHash<QString, core::CommandRoutine> routines;
  core::CommandRoutineTable table(routines);
  core::RegisterAllFormCommandRoutines(table);  // the numbering books' window, as the main window binds it
  core::CommandRoutines().Routines.insert(routines);
  core::Customisation().SeriesCounts[2] = 3;  // the invoices kept in three books
  QList<bool> tickedAtOpening;
  const auto click = [](QWidget* w, QPoint at = {}) {
    // A null point means the centre of the widget, so the corner at 0, 0 cannot be asked for.
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
  };
  // Each opening of the books' window: the box as shown, then what the user does there.
  const auto books =
      [&](const std::function<void(documents::TFormBolFat&)>& act) -> testing_support::ModalScript::Step {
    // The step runs after this function has returned, so act is copied into it. The list belongs
    // to the test and outlives the script, so it is taken by reference.
    return [&tickedAtOpening, act](QWidget* w) {
      auto* form = dynamic_cast<documents::TFormBolFat*>(w);
      // False tells the script that this window is not the one expected.
      if (form == nullptr) return false;
      tickedAtOpening << form->CheckBox1->isChecked();
      act(*form);
      return true;
    };
  };
  testing_support::ModalScript script({books([click](documents::TFormBolFat& f) {
                                         // The click lands at the left end, on the box itself, not
                                         // in the middle of the wider widget.
                                         click(f.CheckBox1, QPoint(6, f.CheckBox1->height() / 2));
                                         // The book is clicked on the next turn of the event loop,
                                         // once the tick has been handled. Passing the form as
                                         // context drops the call if the form is gone by then.
                                         QTimer::singleShot(0, &f, [&f, click] { click(f.Buttons[1]); });
                                       }),
                                       books([click](documents::TFormBolFat& f) { click(f.BitBtn2); })});
  script.start();
  core::CallCommandRoutine("OpenDocumentParameters", {QStringLiteral("1"), QStringLiteral("0")});
  // Both openings must have happened: one to choose a book, one after its parameters were closed.
  EXPECT_EQ(script.done(), 2u);
  EXPECT_EQ(tickedAtOpening, QList<bool>({false, true}));
  // The parameters opened once only, for the book chosen; closing the second window opened nothing
  // more.
  EXPECT_EQ(dialog.kinds, QList<int>({1}));
  EXPECT_FALSE(documents::Series().EditParametersInSuccession);
}

TEST_F(ParametersFormTest, TheParametersCommandOfEveryKindReachesTheForm) {
  ScriptedDialog dialog;
  entry::InstallDocumentParametersDialog(&dialog);
  // The choice of a series is answered with true, so no window waits for a click and each command
  // goes on to the form. The default action then cancels it.
  core::CommandRoutines().Routines["ChooseDocumentSeries"] = [](const QStringList&) { return true; };
  for (int kind = 1; kind <= 7; ++kind)
    core::CallCommandRoutine("OpenDocumentParameters", {QString::number(kind), "0"});
  EXPECT_EQ(dialog.kinds, QList<int>({1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
