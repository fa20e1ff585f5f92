// The "Filconad/EDI" page of "Stampa documento": the chain's file of the selected document
// (view, clear, mail, open its folder) and the FILCONAD and EDI parameters.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/forms/read_only_window.h"
#include "core/messages.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_value.h"
#include "einvoice/einvoice_services.h"
#include "exchange/exchange_services.h"
#include "exchange/print_post_settings.h"
#include "posting/forms/form_fatt_st_pages.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/print_post_dialog_run.h"
#include "posting/print_post_filconad.h"
#include "utilities/utilities_services.h"

namespace posting {

namespace {

// One set of widgets serves two modes, chosen by CheckBox1. Unticked, the page offers the actions
// on the existing file and shows the parameters disabled; ticked, it opens the parameters for
// change and hides those actions. Refresh applies the mode, while load and save move values
// between the widgets and the shared settings.
class FilconadEdiPage : public QWidget {
 public:
  // Builds the widgets, loads the stored values and connects the signals, but does not call
  // Refresh. Captions that depend on the format or file word, such as LabelFolder and Button_Fil3,
  // stay empty until the first Refresh.
  explicit FilconadEdiPage(TFormFattSt& form) : form_(form) {
    auto* v = new QVBoxLayout(this);
    CheckBox1 = new QCheckBox(QStringLiteral("Consenti la modifica dei parametri"), this);
    v->addWidget(CheckBox1);
    Group = new QGroupBox(this);
    auto* g = new QGridLayout(Group);
    LabelCode = new QLabel(QStringLiteral("Codice Fornitore"), Group);
    Edit2 = new QLineEdit(Group);
    Edit2->setToolTip(QStringLiteral("Codice Fornitore assegnato dalla GDO "));
    g->addWidget(LabelCode, 0, 0);
    g->addWidget(Edit2, 0, 1);
    LabelFolder = new QLabel(Group);
    Edit3 = new QLineEdit(Group);
    Edit3->setToolTip(QStringLiteral("Indica la cartella dove memorizzare il file Filconad"));
    BitBtn_DirServer = new QPushButton(QStringLiteral("..."), Group);
    JvXPButton9 = new QPushButton(QStringLiteral("Cartella di Scambio"), Group);
    g->addWidget(LabelFolder, 1, 0);
    g->addWidget(Edit3, 1, 1);
    g->addWidget(BitBtn_DirServer, 1, 2);
    g->addWidget(JvXPButton9, 1, 3);
    LabelLayout = new QLabel(QStringLiteral("Tipo tracciato record"), Group);
    ComboBox2 = new QComboBox(Group);
    LabelLayoutChosen = new QLabel(Group);
    g->addWidget(LabelLayout, 2, 0);
    g->addWidget(ComboBox2, 2, 1, 1, 3);
    g->addWidget(LabelLayoutChosen, 3, 0, 1, 4);
    CheckBox2 = new QCheckBox(Group);
    CheckBox4 = new QCheckBox(Group);
    CheckBox_PiuCod = new QCheckBox(QStringLiteral("Gestire più Codici Fornitori"), Group);
    CheckBox8d = new QCheckBox(QStringLiteral("DdT"), Group);
    CheckBox8o = new QCheckBox(QStringLiteral("Ordini"), Group);
    g->addWidget(CheckBox2, 4, 0, 1, 2);
    g->addWidget(CheckBox4, 4, 2, 1, 2);
    g->addWidget(CheckBox_PiuCod, 5, 0, 1, 2);
    g->addWidget(CheckBox8d, 5, 2);
    g->addWidget(CheckBox8o, 5, 3);
    v->addWidget(Group);
    Label12 = new QLabel(this);
    v->addWidget(Label12);
    auto* fileRow = new QHBoxLayout;
    auto* settingsRow = new QHBoxLayout;
    // The buttons from here on are children of the page, not of Group, so they stay usable while
    // Group is disabled outside editing mode.
    BitBtn7 = new QPushButton(QStringLiteral("Salva parametri"), this);
    Button_Fil3 = new QPushButton(this);
    BitBtn9 = new QPushButton(this);
    BitBtn10 = new QPushButton(this);
    Button_EmailFil1 = new QPushButton(this);
    BitBtn11 = new QPushButton(QStringLiteral("Apri Cartella"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Dati Euritmo (EDI)"), this);
    BitBtn4 = new QPushButton(QStringLiteral("Tracciati Record Personalizzabili"), this);
    BitBtn12 = new QPushButton(QStringLiteral("Tracciati Record Personalizzabili"), this);
    for (QPushButton* b : {Button_Fil3, BitBtn9, BitBtn10, Button_EmailFil1}) fileRow->addWidget(b);
    fileRow->addStretch();
    for (QPushButton* b : {BitBtn11, BitBtn12, BitBtn1, BitBtn4}) settingsRow->addWidget(b);
    settingsRow->addStretch();
    settingsRow->addWidget(BitBtn7);
    v->addLayout(fileRow);
    v->addLayout(settingsRow);
    v->addStretch();

    connect(BitBtn7, &QPushButton::clicked, this, [this] { save(); });
    connect(Button_Fil3, &QPushButton::clicked, this, [this] { form_.CreateFilconadClick(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
      utilities::ShowTextWindow(FilconadFileWord(), file(), {.isFile = true, .noWrap = true, .keepFont = true});
    });
    // Refresh tests the disk again after the clearing, so the view, clear and mail buttons
    // disappear if the file is gone.
    connect(BitBtn10, &QPushButton::clicked, this, [this] {
      ClearFilconadFile(file());
      Refresh();
    });
    connect(Button_EmailFil1, &QPushButton::clicked, this, [this] { MailFilconadFile(form_); });
    connect(BitBtn11, &QPushButton::clicked, this, [] { core::ExploreFolder(core::GetFilconadFolder()); });
    connect(BitBtn1, &QPushButton::clicked, this, [] { exchange::ShowEdiSenderData(); });
    // Both buttons do the same thing; Refresh shows one of them in each mode. The list is read
    // again because the layouts may have been changed in the window. That also selects the stored
    // layout type again, so a choice not yet saved in ComboBox2 is replaced.
    for (QPushButton* b : {BitBtn4, BitBtn12})
      connect(b, &QPushButton::clicked, this, [this] {
        exchange::ConfigureFilconadLayouts(PrintPost().scope.kind);
        fillLayouts();
      });
    connect(BitBtn_DirServer, &QPushButton::clicked, this, [this] {
      // An empty folder after the dialog means there is nothing to take over, and the text already
      // in Edit3 stays.
      QString folder;
      core::ChooseFolder(Edit3->text(), QStringLiteral("Cartella Filconad"), folder);
      if (!folder.isEmpty()) Edit3->setText(folder);
    });
    // This changes the text of the field only; the setting itself follows in save().
    connect(JvXPButton9, &QPushButton::clicked, this,
            [this] { Edit3->setText(core::WorkingFolders().ExchangeFolder.path()); });
    load();
    // The FILCONAD parameters are the "Parametri" module's.
    if (!core::ModuleAllowsChange(core::kParametersModule)) core::MakeReadOnly(*this, {CheckBox1});
    // Connected once loaded: the page is made before the window's number field it reads.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { Refresh(); });
    // Ticking this box swaps the supplier code and layout fields at once, before anything is
    // saved.
    connect(CheckBox_PiuCod, &QCheckBox::toggled, this, [this] { Refresh(); });
  }

  // The file of the window's single document.
  QString file() const { return FilconadFileOf(ShownDocument(form_.SpinEdit4->value()), form_.Year()); }

  // setChecked emits toggled only when the state changes, and that signal runs Refresh. On a box
  // that is already ticked nothing happens.
  void StartEditing() { CheckBox1->setChecked(true); }

  // Recomputes captions, hints and visibility from the mode, the settings and the file on disk. It
  // does not write the settings or reload the fields, so it can run at any time during editing
  // without losing typed values. It reads the form's number field and buttons, so these must exist
  // before the first call.
  void Refresh() {
    exchange::FilconadSettingsState& f = exchange::FilconadSettings();
    const bool editing = CheckBox1->isChecked();
    // While editing, the box on screen decides, even if unsaved; otherwise the stored setting
    // does.
    const bool multiple = editing ? CheckBox_PiuCod->isChecked() : f.EdiMultipleSupplierCodes;
    const QString format = FilconadFormatWord();
    const QString fileWord = FilconadFileWord();
    const QString path = file();
    // In editing mode the disk is not asked and present is false, which hides the file's caption
    // and its view, clear and mail buttons.
    const bool present = !editing && QFile::exists(path);
    setToolTip(QStringLiteral("Spuntare se si vogliono modificare i dati relativi al ") + format);
    CheckBox1->setToolTip(toolTip());
    Group->setTitle(QStringLiteral(" Parametri relativi all’esportazione delle Fatture secondo il tracciato ") +
                    format + QLatin1Char(' '));
    // Disabling the group box disables its children too, so outside editing mode the code, folder
    // and layout can be read but not changed.
    Group->setEnabled(editing);
    LabelFolder->setText(QStringLiteral("Cartella dove memorizzare il file ") + format);
    CheckBox2->setText(QStringLiteral("File \"") + fileWord + QStringLiteral("\" unico per più Fatture"));
    CheckBox2->setToolTip(QStringLiteral("Indica se il file \"") + fileWord +
                          QStringLiteral("\" deve essere unico o differenziato per ogni fattura"));
    CheckBox4->setText(QStringLiteral("Estensione ") + format + QStringLiteral(" in txt"));
    CheckBox4->setToolTip(QStringLiteral("Indica se creare il file \"") + fileWord +
                          QStringLiteral("\" con estensione testo (.txt)"));
    const QString kindsHint =
        QStringLiteral("Indica se visualizzare i tasti per l’esportazione in formato \"") + fileWord + QLatin1Char('"');
    CheckBox8o->setToolTip(kindsHint + QStringLiteral(" anche nella finestra di Stampa dgli Ordini"));
    CheckBox8d->setToolTip(kindsHint + QStringLiteral(" anche nella finestra di Stampa dei DdT"));
    // These controls make sense only while parameters are being changed, so they are hidden
    // otherwise, not just disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn7, BitBtn_DirServer, JvXPButton9, CheckBox2, CheckBox4,
                                                      CheckBox_PiuCod, CheckBox8d, CheckBox8o})
      w->setVisible(editing);
    // With several supplier codes the single code and the layout list give way to a plain label
    // naming the layout. With one code it is the other way round.
    LabelCode->setVisible(!multiple);
    Edit2->setVisible(!multiple);
    LabelLayout->setVisible(!multiple);
    ComboBox2->setVisible(!multiple);
    LabelLayoutChosen->setVisible(multiple);
    // The text is taken from the combo box even while that is hidden, so the label depends on
    // fillLayouts having selected an item.
    LabelLayoutChosen->setText(QStringLiteral("Tipo tracciato record: ") + ComboBox2->currentText());
    BitBtn7->setToolTip(QStringLiteral("Consente di salvare i parametri relativi al file ") + format);
    BitBtn9->setText(QStringLiteral("Visualizza ") + fileWord);
    BitBtn9->setToolTip(QStringLiteral("Visualizza il contenuto del file ") + fileWord);
    Label12->setText(QLatin1Char('"') + QFileInfo(path).fileName() + QStringLiteral("\"   Creato"));
    Button_EmailFil1->setText(QStringLiteral("Email ") + fileWord);
    BitBtn11->setToolTip(QStringLiteral("Apre la cartella dove viene memorizzato il file ") + fileWord);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn9, Label12, BitBtn10, Button_EmailFil1})
      w->setVisible(present);
    BitBtn11->setVisible(!editing);
    BitBtn1->setVisible(editing);
    BitBtn4->setVisible(editing);
    BitBtn12->setVisible(!editing);
    // This is the stored setting, not CheckBox2: a tick not yet saved leaves the wording of the
    // clear and create buttons unchanged. With a single shared file the button says "Azzera", with
    // one file per document "Cancella".
    const bool single = f.FilconadSingleFile;
    BitBtn10->setText((single ? QStringLiteral("Azzera ") : QStringLiteral("Cancella ")) + fileWord);
    BitBtn10->setToolTip(single ? QStringLiteral("Azzera il file ") + fileWord
                                : QStringLiteral("Cancella il singolo file ") + fileWord);
    Button_Fil3->setText(QStringLiteral("Crea ") + fileWord);
    const QString createHint = single ? QStringLiteral("Aggiunge al file ") + fileWord +
                                            QStringLiteral(" presente nell’apposita cartella il documento attivo")
                                      : QStringLiteral("Consente di creare il ") + fileWord +
                                            QStringLiteral(" del documento attivo nell’apposita cartella");
    Button_Fil3->setToolTip(createHint);
    // The form's own two create buttons carry the same hint, so it is kept in step from here.
    form_.Button_Fil1->setToolTip(createHint);
    form_.Button_Fil2->setToolTip(createHint);
    // The page's create button steps in when the form's Button_Fil2 is hidden. isVisibleTo answers
    // as if the form were on screen, so the test also works before the window is shown, when
    // isVisible would give false.
    Button_Fil3->setVisible(!form_.Button_Fil2->isVisibleTo(&form_));
  }

 private:
  // Rebuilds the layout list and selects the stored type. Signals are blocked because clear and
  // addItems change the current index on the way.
  void fillLayouts() {
    const QSignalBlocker block(ComboBox2);
    ComboBox2->clear();
    ComboBox2->addItems(exchange::GetFilconadLayoutList());
    const int type = exchange::FilconadSettings().FilconadLayoutType;
    // The stored type is a layout number, not a position in the list, so FilconadLayoutItem turns
    // it into an item index, given the number of items.
    ComboBox2->setCurrentIndex(FilconadLayoutItem(type, ComboBox2->count()));
  }
  // Counterpart of save(): the values come from three places, the FILCONAD settings, the company
  // naming and the document kinds. A parameter added to one of the two methods belongs in the
  // other as well.
  void load() {
    const exchange::FilconadSettingsState& f = exchange::FilconadSettings();
    Edit2->setText(f.FilconadSupplierCode);
    Edit3->setText(core::CompanyNaming().FilconadFolder);
    CheckBox2->setChecked(f.FilconadSingleFile);
    CheckBox4->setChecked(f.FilconadTxtExtension);
    CheckBox_PiuCod->setChecked(f.EdiMultipleSupplierCodes);
    CheckBox8d->setChecked(FilconadKinds().FilconadOnDdt);
    CheckBox8o->setChecked(FilconadKinds().FilconadOnOrders);
    fillLayouts();
  }
  // Copies the fields into the shared settings first, then has SaveFilconadParameters store them,
  // since that call takes no arguments.
  void save() {
    exchange::FilconadSettingsState& f = exchange::FilconadSettings();
    f.FilconadSupplierCode = Edit2->text().trimmed();
    core::CompanyNaming().FilconadFolder = Edit3->text().trimmed();
    // The number is read from the first three characters of the item: "12 Abc" gives "12 ",
    // trimmed to 12. Text that does not start with a number, or an empty list, gives 0.
    f.FilconadLayoutType = ComboBox2->currentText().left(3).trimmed().toInt();
    f.FilconadSingleFile = CheckBox2->isChecked();
    f.FilconadTxtExtension = CheckBox4->isChecked();
    f.EdiMultipleSupplierCodes = CheckBox_PiuCod->isChecked();
    FilconadKinds().FilconadOnDdt = CheckBox8d->isChecked();
    FilconadKinds().FilconadOnOrders = CheckBox8o->isChecked();
    // On failure the page stays in editing mode with the typed values, and the success message is
    // not shown.
    if (!SaveFilconadParameters()) return;
    core::ShowMessageText(QStringLiteral("I parametri Filconad/Euritmo sono stati salvati"));
    // Leaves editing mode, so the page again follows the stored settings and looks for the file
    // under the path they give.
    CheckBox1->setChecked(false);
    Refresh();
  }

  // Held by reference: the form must outlive the page.
  TFormFattSt& form_;
  // The widgets are created in the constructor and owned by their Qt parents, the page or Group,
  // so nothing here deletes them.
  QCheckBox *CheckBox1, *CheckBox2, *CheckBox4, *CheckBox_PiuCod, *CheckBox8d, *CheckBox8o;
  QGroupBox* Group;
  QLabel *LabelCode, *LabelFolder, *LabelLayout, *LabelLayoutChosen, *Label12;
  QLineEdit *Edit2, *Edit3;
  QComboBox* ComboBox2;
  QPushButton *BitBtn_DirServer, *JvXPButton9, *BitBtn7, *Button_Fil3, *BitBtn9, *BitBtn10, *Button_EmailFil1,
      *BitBtn11, *BitBtn1, *BitBtn4, *BitBtn12;
};

}  // namespace

// The page is made without a parent; the window that takes it in becomes its owner.
QWidget* MakeFilconadPage(TFormFattSt& form) { return new FilconadEdiPage(form); }

// A null pointer or a widget of another class fails the cast and the call does nothing, so callers
// need not know the page's type.
void RefreshFilconadPage(QWidget* page) {
  if (auto* p = dynamic_cast<FilconadEdiPage*>(page)) p->Refresh();
}

// Going through the check box, not a separate flag, keeps the tick on screen and the mode the
// same.
void StartFilconadEditing(QWidget* page) {
  if (auto* p = dynamic_cast<FilconadEdiPage*>(page)) p->StartEditing();
}

// Works from the form alone, not from the page, so it can be called from elsewhere too. The file
// path is built as in FilconadEdiPage::file(), so the attachment is the file the page shows.
// Whether it exists is not tested here; the page hides its mail button when it does not.
void MailFilconadFile(TFormFattSt& form) {
  documents::Document shown = ShownDocument(form.SpinEdit4->value());
  // The address lookup must come before ComposeEmail, which receives the same archive. It can
  // still be null then, hence the test before PElemtr is read.
  storage::PArchivio archive = nullptr;
  const QString address = documents::DocumentRecipientEmailOf(archive, shown);
  const QString file = FilconadFileOf(shown, form.Year());
  einvoice::ComposeEmail(address, {}, {}, {}, {}, file,
                         core::GetCompanySysFile(QStringLiteral("DatiEmailFilconad"), QStringLiteral("dat")), false,
                         false, 0, archive ? archive->PElemtr : nullptr, archive);
}

}  // namespace posting
