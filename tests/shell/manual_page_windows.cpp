#include "shell/manual_page_windows.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <memory>

#include "accounts/forms/document_collection_form.h"
#include "core/custom_parameters_state.h"
#include "core/folder_checks.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "core/workstation_state.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/forms/series_choice_form.h"
#include "documents/forms/transfer_dialog_form.h"
#include "einvoice/forms/email_form.h"
#include "einvoice/forms/life_cycle_record_form.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/document_parameters_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "exchange/forms/master_data_import_form.h"
#include "exchange/forms/text_import_controls.h"
#include "exchange/master_data_import.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/results_grid.h"
#include "masters/forms/search_form.h"
#include "masters/master_form_state.h"
#include "posting/forms/print_post_dialog_form.h"
#include "shell/main_commands_rules.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/field_updates.h"
#include "storage/forms/archive_creation_form.h"
#include "storage/forms/archive_duplication_form.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_file.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_filter_form.h"
#include "support/fresh_installation_test.h"
#include "support/manual_pictures.h"
#include "support/scripted_ui_port.h"
#include "support/window_texts.h"

namespace manual_page_windows {

using testing_support::ClickButton;
using testing_support::ModalScript;
using testing_support::On;
using testing_support::ShownCaption;
using Step = ModalScript::Step;

namespace {

Collection& Collected() {
  static Collection collected;
  return collected;
}

testing_support::ScriptedUiPort& Port() { return dynamic_cast<testing_support::ScriptedUiPort&>(core::Ui()); }

// `act` on the window once it is the one the user works in again: a window it opened by itself
// (the next step's) is dealt with first. A window that stays on top of it with no step for it is
// closed, failing the run, so that the run goes on.
void WhenOnTop(QPointer<QWidget> window, std::function<void()> act, int tries = 2000) {
  QTimer::singleShot(tries == 2000 ? 0 : 1, [window, act = std::move(act), tries] {
    if (window.isNull()) return;
    QWidget* top = QApplication::activeModalWidget();
    if (top == window || top == nullptr) {
      act();
      return;
    }
    if (tries == 0) {
      ADD_FAILURE() << "the window \"" << top->windowTitle().toStdString() << "\" opened with no step for it";
      top->close();
    }
    WhenOnTop(window, act, tries == 0 ? 2000 : tries - 1);
  });
}

// The window closed, "No" to keeping what the ticks tried in it changed.
void CloseDeclining(QWidget& w) {
  testing_support::ScriptedUiPort declining;
  for (int i = 0; i < 5; ++i) declining.answerNext(2);
  core::UiPort* port = &core::Ui();
  core::InstallUiPort(&declining);
  w.close();
  core::InstallUiPort(port);
}

// A step on the first window of type W: its texts collected as it opened, then `act` (closing it
// when none is given), once the step has returned, so that a window it opens is the next step's.
template <class W>
Step Seen(std::function<void(W&)> act = {}) {
  return On<W>([act = std::move(act)](W& w) {
    CollectTexts(w);
    WhenOnTop(&w, [&w, act] {
      if (act)
        act(w);
      else
        CloseDeclining(w);
    });
  });
}

// A step on the first window of type W passed through on the way to the page's window: `act`
// once the step has returned, and its texts not taken.
template <class W>
Step Through(std::function<void(W&)> act) {
  return On<W>([act = std::move(act)](W& w) { WhenOnTop(&w, [&w, act] { act(w); }); });
}

// The next window's texts taken as it opens and again after each of its buttons `captions` that it
// shows is pressed in turn (a button that turns the window into another of its modes, "Modifica");
// closed after.
Step Pressing(QStringList captions) {
  return On<QWidget>([captions](QWidget& w) {
    CollectTexts(w);
    for (const QString& caption : captions)
      for (QAbstractButton* button : w.findChildren<QAbstractButton*>())
        if (ShownCaption(button->text()) == caption && button->isVisibleTo(&w) && button->isEnabled()) {
          button->click();
          CollectTexts(w);
          break;
        }
    WhenOnTop(&w, [&w] { CloseDeclining(w); });
  });
}

// The next window's texts taken as it opens and again after `prepare` (what the user types or
// chooses in it to make it show more); closed after.
Step Prepared(std::function<void(QWidget&)> prepare) {
  return On<QWidget>([prepare = std::move(prepare)](QWidget& w) {
    CollectTexts(w);
    {
      // What the program asks meanwhile is not the page's: the silent port answers.
      core::UiPort* port = &core::Ui();
      core::InstallUiPort(nullptr);
      prepare(w);
      core::InstallUiPort(port);
    }
    CollectTexts(w);
    // What was typed is not kept: "No" to saving it.
    WhenOnTop(&w, [&w] { CloseDeclining(w); });
  });
}

// The same on whatever window comes next.
Step Next(std::function<void(QWidget&)> act = {}) { return Seen<QWidget>(std::move(act)); }

// The button `caption` of the window pressed, its page of the window's tabs turned to first.
void ClickOnItsPage(QWidget& window, const QString& caption) {
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (ShownCaption(button->text()) != caption) continue;
    for (QWidget* page = button; page != nullptr && page != &window; page = page->parentWidget())
      if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr);
          tabs != nullptr && tabs->indexOf(page) >= 0)
        tabs->setCurrentWidget(page);
    ClickButton(window, caption);
    return;
  }
  ADD_FAILURE() << "no button \"" << caption.toStdString() << "\" in " << window.windowTitle().toStdString();
}

// The search window's first row confirmed with "Ok elemento attivo".
Step FirstFound() {
  return Seen<masters::TFormRicer>([](masters::TFormRicer& f) {
    const QAbstractItemModel& grid = *f.DrawGrid1->model();
    if (grid.rowCount() > 0) f.DrawGrid1->setCurrentIndex(grid.index(0, 1));
    f.BitBtn3->click();
  });
}

// The search window's whole archive chosen ("Tutto l'archivio").
Step AllFound() {
  return Seen<masters::TFormRicer>([](masters::TFormRicer& f) { f.BitBtn7->click(); });
}

// The number window: a new document's number taken, or the saved document `number` asked for.
Step NewNumber() {
  return Seen<entry::TFormNumFat>([](entry::TFormNumFat& f) { f.BitBtn1->click(); });
}
Step SavedNumber(int number) {
  return Seen<entry::TFormNumFat>([number](entry::TFormNumFat& f) {
    if (!f.CheckBox_Mod->isChecked()) f.CheckBox_Mod->click();
    f.SpinEdit1->setValue(number);
    f.BitBtn1->click();
  });
}

// The import window with a text file of more lines than it shows at once and a parameters' file
// named: its preview page, its import button and "Salva" show.
Step TextFileNamed() {
  return Prepared([](QWidget& w) {
    auto& f = dynamic_cast<exchange::TFormImpTxt&>(w);
    const QString file = core::WorkingFolders().SysFolder + QStringLiteral("Elenco.txt");
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    for (int line = 1; line <= exchange::kMasterWaitLines + 1; ++line)
      text.write(QStringLiteral("%1;Rossi Mario %1;Via Roma %1\n").arg(line).toUtf8());
    text.close();
    f.Edit1_NfImp->setFileName(file);
    f.ParameterFile->setFileName(QStringLiteral("Elenco.fpi"));
    f.CheckBox4->setChecked(true);
    f.Edit1_NfImp->changed();
  });
}

// ---- Commands and states --------------------------------------------------------------------------

Road Command(const QString& name, std::vector<Step> steps = {Next()}) {
  return Road{.command = name, .steps = std::move(steps)};
}

// A road several pages take, its windows opened once.
Road Keyed(const QString& key, Road road) {
  road.key = key;
  return road;
}

QString Archive(char archive, const char* what) {
  return QStringLiteral("Anagrafica_%1_%2").arg(QChar::fromLatin1(archive), QLatin1String(what));
}

QString Doc(int kind, const char* what) {
  return QStringLiteral("Vendite_Doc%1_%2").arg(kind).arg(QLatin1String(what));
}

// The main window's menus shown again as the settings now say (as the system data's "OK" does).
void RefreshMainMenus() {
  core::RefreshMenus();
  core::RefreshNetworkMenus();
  core::ApplyModeMenuRules();
}

// The road with a setting at `value` (the main menus refreshed by it), put back after.
template <class T>
Road WithValue(Road road, std::function<T&()> setting, T value) {
  auto before = std::make_shared<T>();
  auto set = road.set, unset = road.unset;
  road.set = [setting, value, before, set] {
    *before = setting();
    setting() = value;
    if (set) set();
    RefreshMainMenus();
  };
  road.unset = [setting, before, unset] {
    if (unset) unset();
    setting() = *before;
    RefreshMainMenus();
  };
  return road;
}
// The road with a switch of the settings on.
Road Switched(Road road, std::function<bool&()> flag) { return WithValue(std::move(road), std::move(flag), true); }
Road Reserved(Road road) {
  return Switched(std::move(road), []() -> bool& { return core::CompanyNaming().ReservedCommandsEnabled; });
}
Road ExtraArchives(Road road) {
  return Switched(std::move(road), []() -> bool& { return core::SystemData().ExtraArchivesEnabled; });
}
// The user-defined archive with one element at least, so that a window of its elements opens.
Road WithContact(Road road) {
  auto set = road.set;
  road.set = [set] {
    if (set) set();
    storage::PArchivio contacts = storage::ContactsArchive();
    if (contacts == nullptr || storage::ElementCount(contacts) > 0) return;
    QString record;
    storage::InitRecordText(record, true);
    storage::SetField(contacts, record, QStringLiteral("Rossi Mario"), 1);
    int code = storage::NextElementCode(contacts);
    const int position = storage::SaveNewArchiveRecord(contacts, record, code);
    ASSERT_GE(position, 0);
    storage::NewElementAtEnd(contacts, code, position);
  };
  return road;
}

// A retail operator named and active in the retail parameters: the main menu offers the sale by
// operator.
Road WithRetailOperator(Road road) {
  auto kept = std::make_shared<core::MainMenuSourcesState>();
  road.set = [kept] {
    core::MainMenuSourcesState& sources = core::MainMenuSources();
    *kept = sources;
    sources.RetailOperatorsInUse = [] { return true; };
    sources.RetailOperatorName = [](int n) { return n == 1 ? QStringLiteral("Mario") : QString(); };
    sources.RetailOperatorActive = [](int n) { return n == 1; };
    core::RefreshRetailUserMenu();
  };
  road.unset = [kept] {
    core::MainMenuSources() = *kept;
    core::RefreshRetailUserMenu();
  };
  return road;
}

// The first client with a mail address, so that a mail to the clients has whom to go to.
Road WithClientEmail(Road road) {
  auto set = road.set;
  road.set = [set] {
    if (set) set();
    storage::PArchivio clients = storage::ClientsArchive();
    ASSERT_NE(clients->PE, nullptr);
    ASSERT_GT(clients->DAT.iNcEmail, 0);
    ASSERT_TRUE(storage::SetElementFieldAndSave(clients->PE, clients, clients->DAT.iNcEmail,
                                                QStringLiteral("rossi@example.it")));
  };
  return road;
}

// The first article under its minimum stock, so that the under-stock list has a row.
Road WithUnderStock(Road road) {
  auto set = road.set;
  road.set = [set] {
    if (set) set();
    storage::PArchivio articles = storage::ArticlesArchive();
    ASSERT_NE(articles->PE, nullptr);
    ASSERT_TRUE(
        storage::SetElementFieldAndSave(articles->PE, articles, storage::kArtMinimumStock, QStringLiteral("5")));
    ASSERT_TRUE(
        storage::SetElementFieldAndSave(articles->PE, articles, storage::kArtCurrentQuantity, QStringLiteral("1")));
  };
  return road;
}

// The parameters of the four sales kinds (their first series) with `change` made, put back after:
// a setting of the document parameters the page names.
Road WithSalesParameters(Road road, std::function<void(documents::DocumentParameters&)> change) {
  auto kept = std::make_shared<std::vector<std::pair<QString, QByteArray>>>();
  auto set = road.set, unset = road.unset;
  road.set = [kept, change, set] {
    for (int kind = 1; kind <= 4; ++kind) {
      const QString file = documents::DocumentParametersFileNameOf(kind, 0);
      QFile stored(file);
      kept->emplace_back(file, stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray());
      documents::DocumentParameters p = documents::ReadDocumentParametersOf(kind, 0);
      change(p);
      ASSERT_TRUE(documents::SaveDocumentParametersOf(p, file));
    }
    if (set) set();
  };
  road.unset = [kept, unset] {
    if (unset) unset();
    for (const auto& [file, bytes] : *kept) {
      QFile stored(file);
      ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
      stored.write(bytes);
    }
    kept->clear();
  };
  return road;
}
// A folder for each document.
Road WithDocumentFolders(Road road) {
  return WithSalesParameters(std::move(road), [](documents::DocumentParameters& p) { p.DocPersonalFolder = true; });
}
// The agents' commissions by client and the currency conversion commands on, put back after.
Road WithCommissionsAndCurrencies(Road road) {
  auto saved = std::make_shared<std::pair<int, bool>>();
  road.set = [saved] {
    core::SystemDataState& s = core::SystemData();
    *saved = {s.AgentCommissionMode, s.ShowCurrencyConversion};
    s.AgentCommissionMode = 1;
    s.ShowCurrencyConversion = true;
  };
  road.unset = [saved] {
    core::SystemData().AgentCommissionMode = saved->first;
    core::SystemData().ShowCurrencyConversion = saved->second;
  };
  return road;
}

// An on-line station's, whose main menu loads the documents of the off-line stations.
Road OnLineStation(Road road) {
  return WithValue(std::move(road), std::function<int&()>([]() -> int& { return core::SystemData().OffLineMode; }), 2);
}

// The electronic invoices' preservation step on.
Road Preserved(Road road) {
  return Switched(std::move(road), []() -> bool& { return core::SystemData().EInvoicePreservationStepEnabled; });
}

// The electronic invoices loaded on the exchange system's portal instead of sent by pec.
Road ViaPortal(Road road) {
  return Switched(std::move(road), []() -> bool& { return core::SystemData().SendEInvoiceViaPortal; });
}

// A letter model of the clients' first binder, so that the letters' window has one to choose;
// taken away after.
Road WithLetterModel(Road road) {
  const auto file = [] { return core::WorkingFolders().ArchivesFolder.path() + QStringLiteral("/Auguri.mlc"); };
  road.set = [file] {
    QFile model(file());
    ASSERT_TRUE(model.open(QIODevice::WriteOnly));
    model.write("{\\rtf1 Auguri [Ragione Sociale]}");
  };
  road.unset = [file] { QFile::remove(file()); };
  return road;
}

Road Filconad(Road road) {
  return Switched(std::move(road), []() -> bool& { return core::SystemData().FilconadExportEnabled; });
}
Road CommittedQuantities(Road road) {
  return Switched(std::move(road), []() -> bool& { return core::SystemData().ManageCommittedQuantity; });
}

// "Anagrafica" > the archive > the command; the user-defined archive's with its menus shown.
Road MasterCommand(char archive, const char* what, std::vector<Step> steps) {
  Road road = Command(Archive(archive, what), std::move(steps));
  return archive == 'P' ? ExtraArchives(road) : road;
}

// The document parameters of the sales kind, its first series: the series chooser, then the window.
Road Parameters(int kind) {
  return Keyed(QStringLiteral("parameters %1").arg(kind),
               Command(QStringLiteral("Parametri_Vendita_%1").arg(kind),
                       {Seen<documents::TFormBolFat>([](documents::TFormBolFat& f) { f.Buttons[0]->click(); }),
                        Seen<entry::TFormSysFat>()}));
}

// The parameters of a kind with the electronic format of every document on (a reserved setting).
Road ElectronicParameters(int kind) {
  Road road = Switched(Parameters(kind), []() -> bool& { return core::SystemData().ElectronicFormatForAllDocuments; });
  road.key += QStringLiteral(" electronic");
  return road;
}

// The road with the question its command asks first answered so.
Road Answering(int answer, Road road) {
  auto set = road.set;
  road.set = [answer, set] {
    if (set) set();
    Port().answerNext(answer);
  };
  return road;
}

// "Archivi" > the archive > the command; the user-defined archive's with its menus shown.
Road ArchivesCommand(char archive, const char* what, std::vector<Step> steps = {Next()}) {
  Road road =
      Command(QStringLiteral("Archivi_%1_%2").arg(QChar::fromLatin1(archive), QLatin1String(what)), std::move(steps));
  return archive == 'P' ? ExtraArchives(road) : road;
}

// A summary's choice confirmed, then the summary and the windows it opens by itself (`windows` in
// all).
Road Summary(const QString& command, int windows = 1) {
  Road road{.command = command,
            .steps = {Seen<summaries::TFormRiepDt>([](summaries::TFormRiepDt& f) { f.OK->click(); })}};
  for (int i = 0; i < windows; ++i) road.steps.push_back(Next());
  return road;
}

// A transfer or duplication: its window, then the list of the documents it found with each
// chosen ("Selez. tutti"); and the window again once its choices are kept ("Memorizza").
std::vector<Road> Transfer(const QString& command) {
  return {Command(command, {Next([](QWidget& w) {
                              for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
                                if (b->text().startsWith(QStringLiteral("Seleziona documenti"))) b->click();
                              w.close();
                            }),
                            Prepared([](QWidget& w) { ClickButton(w, QStringLiteral("Selez. tutti")); })}),
          Command(command, {Pressing({QStringLiteral("Memorizza")})}),
          // A whole copy from number 1: the choice to swap the two series shows.
          Command(command, {Prepared([](QWidget& w) {
                    auto& f = dynamic_cast<documents::TFormTrasfD&>(w);
                    f.SpinEdit3->setValue(1);
                    for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
                      if (b->text() == QStringLiteral("Copia integrale del documento") && !b->isChecked()) b->click();
                  })})};
}

// A summary of the articles: its choice, then the articles, shown also as totals only (their list
// made again as the user does with "Visualizza solo i totali").
Road ArticlesSummary(const QString& command) {
  Road road = Summary(command, 0);
  road.steps.push_back(Prepared([](QWidget& w) {
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
      if (b->text() == QStringLiteral("Visualizza solo i totali") && !b->isChecked()) b->click();
    for (const char* again : {"Visualizza", "Ricalcola"})
      for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->text() == QLatin1String(again) && b->isVisibleTo(&w)) b->click();
  }));
  return road;
}

// The electronic invoice of the example shop's last invoice made, as "Crea il Formato Elettronico
// (Xml)" makes it: its data window confirmed, the file shown and closed.
Road MakeEInvoiceFile() {
  const auto press = [](const char* caption) {
    return Through<QWidget>([caption](QWidget& w) { ClickButton(w, QString::fromUtf8(caption)); });
  };
  // The choice comes back once the file is made: it is closed then.
  const Step closeChoice = [](QWidget* w) {
    if (!w->windowTitle().startsWith(QStringLiteral("Crea il documento"))) return false;
    WhenOnTop(w, [w] { w->close(); });
    return true;
  };
  return Keyed(QStringLiteral("e-invoice file"),
               Command(QStringLiteral("Xml_Crea"), {press("Crea XML"), press("Crea XML"),
                                                    Through<QWidget>([](QWidget& w) { w.close(); }), closeChoice}));
}

// The e-invoice summary of the command on the example shop's invoices, the last with its file:
// the choice, the list, and the window `button` opens on the list's last invoice (or, when
// `button` is empty, the list and the windows it opens by itself: `windows` in all).
Road EInvoiceSummary(const QString& command, const QString& button, int windows = 1) {
  Road road = WithDocumentFolders(Summary(command, 0));
  road.before = {MakeEInvoiceFile()};
  if (button.isEmpty()) {
    for (int i = 0; i < windows; ++i) road.steps.push_back(Next());
  } else {
    road.steps.push_back(Seen<summaries::TFormRiepil>([button](summaries::TFormRiepil& f) {
      const QAbstractItemModel& rows = *f.JvSg->model();
      if (rows.rowCount() > 0) f.JvSg->setCurrentIndex(rows.index(rows.rowCount() - 1, 1));
      ClickButton(f, button);
      f.close();
    }));
    road.steps.push_back(Next());
  }
  return road;
}

// "Dati Azienda" and the window its button `caption` opens.
Road CompanyWindowButton(const QString& caption) {
  return Command(QStringLiteral("DatiAzienda"), {Through<QWidget>([caption](QWidget& w) {
                                                   ClickOnItsPage(w, caption);
                                                   w.close();
                                                 }),
                                                 Next()});
}

// The road taken after `first`.
Road AfterRoads(std::vector<Road> first, Road road) {
  road.before = std::move(first);
  return road;
}

// A summary whose list's first row is made current before its texts are taken.
Road FirstRowOfSummary(const QString& command) {
  Road road = Summary(command, 0);
  road.steps.push_back(Prepared([](QWidget& w) {
    auto& f = dynamic_cast<summaries::TFormRiepil&>(w);
    if (f.JvSg->model()->rowCount() > 0) f.JvSg->setCurrentIndex(f.JvSg->model()->index(0, 1));
  }));
  return road;
}

// `act` with the silent port answering what the program asks meanwhile.
void Muted(const std::function<void()>& act) {
  core::UiPort* port = &core::Ui();
  core::InstallUiPort(nullptr);
  act();
  core::InstallUiPort(port);
}

// `act` with every question it asks answered `answer`.
void Answered(int answer, const std::function<void()>& act) {
  testing_support::ScriptedUiPort answering;
  for (int i = 0; i < 10; ++i) answering.answerNext(answer);
  core::UiPort* port = &core::Ui();
  core::InstallUiPort(&answering);
  act();
  core::InstallUiPort(port);
}

// The example shop's delivery notes transferred into an invoice ("Trasferisci", its questions
// answered "Si"): the first delivery note is transferred then.
Road TransferDeliveryNotes() {
  return Keyed(QStringLiteral("delivery notes transferred"),
               Command(Doc(2, "InFatture"), {Through<QWidget>([](QWidget& w) {
                         Answered(1, [&w] { ClickButton(w, QStringLiteral("Trasferisci")); });
                         if (w.isVisible()) w.close();
                       })}));
}

// The example shop's first document of the kind posted from its print window ("Contabilizza").
Road PostFirstDocument(int kind) {
  // A DdT is not posted but unloaded from the stock, with "Scarica".
  const QString button = kind == 2 ? QStringLiteral("Scarica") : QStringLiteral("Contabilizza");
  return Keyed(QStringLiteral("first document posted %1").arg(kind),
               Command(Doc(kind, "Stampa"), {Through<posting::TFormFattSt>([button](posting::TFormFattSt& f) {
                         f.SpinEdit4->setValue(1);
                         Muted([&f, button] { ClickButton(f, button); });
                         f.close();
                       })}));
}
Road PostFirstInvoice() { return PostFirstDocument(1); }

// "Registra Incassi" on the posted first invoice: "Reg. Incasso" on its row, then the window of
// its collection; `collect` done in that window (closed when it leaves it open).
Road CollectionOfFirstInvoice(std::function<void(QWidget&)> collect) {
  Road road = Summary(QStringLiteral("RegistraIncassi"), 0);
  road.before = {PostFirstInvoice()};
  road.steps.push_back(Through<summaries::TFormRiepil>([](summaries::TFormRiepil& f) {
    if (f.JvSg->model()->rowCount() > 0) f.JvSg->setCurrentIndex(f.JvSg->model()->index(0, 1));
    ClickButton(f, QStringLiteral("Reg. Incasso"));
    f.close();
  }));
  road.steps.push_back(collect ? Next(std::move(collect)) : Next());
  return road;
}

// A part of the first invoice collected ("in Acconto"): it stays to collect, with "Modifica Inc.".
Road FirstInvoicePartlyCollected() {
  return Keyed(QStringLiteral("first invoice partly collected"), CollectionOfFirstInvoice([](QWidget& w) {
                 auto& f = dynamic_cast<accounts::TFormIncDoc&>(w);
                 f.Edit_Importo->setText(QStringLiteral("10"));
                 f.RadioButton_Acconto->click();
                 Muted([&f] { f.Button_OK->click(); });
                 if (f.isVisible()) f.close();
               }));
}

// The first document of the kind marked as transferred from its summary ("Inverti", "Auto",
// "Trasferito"): a protected document.
Road ProtectFirstDocument(int kind) {
  Road road = Summary(Doc(kind, "Riepilogo"), 0);
  road.steps.push_back(Through<summaries::TFormRiepil>([](summaries::TFormRiepil& f) {
    if (f.JvSg->model()->rowCount() > 0) f.JvSg->setCurrentIndex(f.JvSg->model()->index(0, 1));
    for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
      if ((b->text() == QStringLiteral("Inverti") || b->text() == QStringLiteral("Auto")) && b->isCheckable() &&
          !b->isChecked())
        b->click();
    ClickButton(f, QStringLiteral("Trasferito"));
    f.close();
  }));
  return Keyed(QStringLiteral("first document protected %1").arg(kind), road);
}

// The articles' quick search in force: a field of theirs given to it and its switch on.
Road WithArticlesQuickSearch(Road road) {
  auto before = std::make_shared<storage::REC_DATILOC>();
  auto set = road.set, unset = road.unset;
  road.set = [before, set] {
    if (storage::PArchivio a = storage::ArticlesArchive()) {
      *before = a->DAT;
      a->DAT.iNcRicRapd = storage::GetPredefinedFieldNumber(a, storage::kArtDescription);
      a->DAT.EsisteCampoRicercaRapidaOk = a->DAT.ParGestireRicercaRapidaOk = true;
      storage::UpdateQuickSearchState(a);
    }
    if (set) set();
  };
  road.unset = [before, unset] {
    if (unset) unset();
    if (storage::PArchivio a = storage::ArticlesArchive()) a->DAT = *before;
  };
  return road;
}

// The settings that add commands to the lines' window, all on: the reserved commands, several
// warehouses, a folder for each document, the articles' quick search.
Road LineEditorSettingsOn(Road road) {
  return WithArticlesQuickSearch(WithDocumentFolders(
      Reserved(Switched(std::move(road), []() -> bool& { return core::Tables().MultiWarehouseEnabled; }))));
}

// The header of the first saved document of the kind: "Dati Testata" from its lines.
// `editing`: the client's data made editable ("Modifica dati Cliente") and the additional data shown.
Road SavedDocumentHeader(int kind, bool editing = false) {
  const auto header = [editing](entry::TFormMfat1& f) {
    if (editing)
      for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
        if ((b->text() == QStringLiteral("Modifica dati Cliente") ||
             b->text() == QStringLiteral("Visualizza dati aggiuntivi")) &&
            b->isVisibleTo(&f) && !b->isChecked())
          Muted([b] { b->click(); });
    CollectTexts(f);
    // Back to the lines, "No" to keeping what the header's ticks changed ("Vuoi salvare le modifiche",
    // asked once the click is handled).
    WhenOnTop(&f, [&f] {
      if (f.windowTitle().contains(QStringLiteral("[modific.]"))) Port().answerNext(2);
      ClickButton(f, QStringLiteral("Dettaglio"));
    });
  };
  return {.command = Doc(kind, "Modifica"),
          .steps = {SavedNumber(1), Through<entry::TFormMfat3>([](entry::TFormMfat3& f) {
                      ClickButton(f, QStringLiteral("Dati Testata"));
                    }),
                    On<entry::TFormMfat1>(header),
                    Through<entry::TFormMfat3>([](entry::TFormMfat3& f) { Answered(2, [&f] { f.close(); }); })}};
}

// The settings that add parts to the header, all on: two questions of the additional data, the
// work phases, the electronic format for every document, the user-defined archive, the committed
// quantities.
Road HeaderSettingsOn(Road road) {
  road = WithSalesParameters(std::move(road), [](documents::DocumentParameters& p) {
    p.DocParamQuestions[1] = QStringLiteral("Trasporto a mezzo");
    p.DocParamQuestions[2] = QStringLiteral("Porto");
    p.DocWorkPhases = 1;
  });
  road = Switched(std::move(road), []() -> bool& { return core::SystemData().ElectronicFormatForAllDocuments; });
  return CommittedQuantities(ExtraArchives(std::move(road)));
}

// The first saved document of the kind opened with "Modifica", `open` done in its lines' window,
// which the windows `then` follow; the lines' window closed after.
Road InSavedDocument(int kind, std::function<void(entry::TFormMfat3&)> open, std::vector<Step> then = {Next()}) {
  Road road{.command = Doc(kind, "Modifica"),
            .steps = {SavedNumber(1), Seen<entry::TFormMfat3>([open](entry::TFormMfat3& f) {
                        open(f);
                        f.close();
                      })}};
  for (Step& s : then) road.steps.push_back(std::move(s));
  return road;
}

// ---- The master-record windows ----------------------------------------------------------------

enum class Record { Insert, Modify, View, Duplicate, Delete };

// "Anagrafica" > the archive (its letter) > the command of the mode: the search first, but for a
// new element, then the record's window (`prepare` done in it before its texts are taken).
Road MasterRecord(char archive, Record mode, std::function<void(masters::TFormInser&)> prepare = {}) {
  static const char* const kCommands[] = {"Nuovo", "Modifica", "Visualizza", "Duplica", "Cancella"};
  Road road{.command = QStringLiteral("Anagrafica_%1_%2").arg(QChar::fromLatin1(archive), kCommands[int(mode)])};
  if (mode != Record::Insert) road.steps.push_back(FirstFound());
  road.steps.push_back(On<masters::TFormInser>([prepare](masters::TFormInser& f) {
    if (prepare) prepare(f);
    CollectTexts(f);
    WhenOnTop(&f, [&f] { f.close(); });
  }));
  return archive == 'P' ? WithContact(ExtraArchives(road)) : road;
}

// The record's window on every element the search lists ("Tutti tab."): the first shown while
// others remain.
Road MasterRecordOfMany(char archive, Record mode) {
  static const char* const kCommands[] = {"Nuovo", "Modifica", "Visualizza", "Duplica", "Cancella"};
  Road road{.command = QStringLiteral("Anagrafica_%1_%2").arg(QChar::fromLatin1(archive), kCommands[int(mode)]),
            .steps = {Seen<masters::TFormRicer>([](masters::TFormRicer& f) { f.BitBtn5->click(); }),
                      Seen<masters::TFormInser>()}};
  return archive == 'P' ? WithContact(ExtraArchives(road)) : road;
}

// The settings that add commands to the master-record window, all on: the committed quantities,
// the price lists by category, the price table by quantity (one for each client too), the sizes and
// colours, the reserved commands.
Road MasterSettingsOn(Road road) {
  struct Saved {
    bool committed, categories, priceTable, singleTable, reserved;
    int sizes;
  };
  auto saved = std::make_shared<Saved>();
  auto set = road.set, unset = road.unset;
  road.set = [saved, set] {
    core::SystemDataState& s = core::SystemData();
    *saved = {s.ManageCommittedQuantity,
              s.PriceListsByCategory,
              s.ManageQtyPriceTable,
              s.SingleQtyPriceTablePerArticle,
              core::CompanyNaming().ReservedCommandsEnabled,
              s.SizeColourEntryMode};
    s.ManageCommittedQuantity = s.PriceListsByCategory = s.ManageQtyPriceTable = true;
    s.SingleQtyPriceTablePerArticle = false;
    s.SizeColourEntryMode = 1;
    core::CompanyNaming().ReservedCommandsEnabled = true;
    if (set) set();
    RefreshMainMenus();
  };
  road.unset = [saved, unset] {
    if (unset) unset();
    core::SystemDataState& s = core::SystemData();
    s.ManageCommittedQuantity = saved->committed;
    s.PriceListsByCategory = saved->categories;
    s.ManageQtyPriceTable = saved->priceTable;
    s.SingleQtyPriceTablePerArticle = saved->singleTable;
    s.SizeColourEntryMode = saved->sizes;
    core::CompanyNaming().ReservedCommandsEnabled = saved->reserved;
    RefreshMainMenus();
  };
  return road;
}

// The table of a field, asked for from a new element's window (F8 on the field's row): the table
// in the mode that takes a value into the field.
Road FieldTable(char archive, int predefinedField) {
  return Command(Archive(archive, "Nuovo"), {Through<masters::TFormInser>([predefinedField](masters::TFormInser& f) {
                                               const int field = storage::GetPredefinedFieldNumber(
                                                   masters::MasterRecords().FormArchive, predefinedField);
                                               for (int row = 0; row < f.StringGrid1->rowCount(); ++row)
                                                 if (f.StringGrid1->item(row, 0)->data(Qt::UserRole).toInt() == field)
                                                   f.StringGrid1->setCurrentCell(row, 2);
                                               f.Action_Tabella->trigger();
                                               f.close();
                                             }),
                                             Pressing({QStringLiteral("Modifica")})});
}

// The record windows a page of the mode describes: as the example shop has them, with the
// settings that add commands on, and (inserting) a run of consecutive elements asked for.
std::vector<Road> MasterRecordRoads(char archive, Record mode) {
  std::vector<Road> roads{MasterRecord(archive, mode), MasterSettingsOn(MasterRecord(archive, mode))};
  if (mode == Record::Insert)
    roads.push_back(MasterRecord(archive, mode, [](masters::TFormInser& f) {
      f.CheckBox_InsN->setChecked(true);
      f.SpinEdit_InsN->setValue(3);
    }));
  if (mode == Record::Modify) roads.push_back(MasterRecord(archive, Record::Duplicate));
  if (mode == Record::View) roads.push_back(MasterRecordOfMany(archive, mode));
  return roads;
}

// ---- The document windows ------------------------------------------------------------------------

// A new document of the kind: its number, its client, its header, then its lines; left unsaved.
Road NewDocumentLines(int kind) {
  return {.command = QStringLiteral("Vendite_Doc%1_Nuovo").arg(kind),
          .steps = {NewNumber(), FirstFound(),
                    Seen<entry::TFormMfat1>([](entry::TFormMfat1& f) { ClickButton(f, QStringLiteral("Dettaglio")); }),
                    Seen<entry::TFormMfat3>([](entry::TFormMfat3& f) {
                      Port().answerNext(2);  // "Vuoi salvare le modifiche": No
                      f.close();
                    })}};
}

// A new electronic document of the kind ("Formato Elettronico per tutti i documenti" on, its header's
// "Documento Elettronico" ticked): its lines; left unsaved.
Road NewElectronicDocumentLines(int kind) {
  Road road{
      .command = QStringLiteral("Vendite_Doc%1_Nuovo").arg(kind),
      .steps = {NewNumber(), FirstFound(), Through<entry::TFormMfat1>([](entry::TFormMfat1& f) {
                  for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
                    if (b->text() == QStringLiteral("Documento Elettronico") && b->isVisibleTo(&f) && !b->isChecked())
                      Muted([b] { b->click(); });
                  ClickButton(f, QStringLiteral("Dettaglio"));
                }),
                Seen<entry::TFormMfat3>([](entry::TFormMfat3& f) {
                  Port().answerNext(2);  // "Vuoi salvare le modifiche": No
                  f.close();
                })}};
  return Switched(std::move(road), []() -> bool& { return core::SystemData().ElectronicFormatForAllDocuments; });
}

// The first saved document of the kind opened with "Modifica".
Road SavedDocumentLines(int kind) {
  return {.command = QStringLiteral("Vendite_Doc%1_Modifica").arg(kind),
          .steps = {SavedNumber(1), Seen<entry::TFormMfat3>()}};
}

}  // namespace

void CollectTexts(QWidget& window) {
  if (qEnvironmentVariableIsSet("BRISOVAL_MANUAL_WINDOWS"))
    qInfo("window %s \"%s\"", window.metaObject()->className(), qPrintable(window.windowTitle()));
  Collection& collected = Collected();
  collected.texts.unite(testing_support::ShownTextsTickingBoxes(window, &collected.items));
}

Collection TakeCollected() {
  Collection taken;
  std::swap(taken, Collected());
  return taken;
}

const std::vector<PageWindows>& ManualPageWindows() {
  static const std::vector<PageWindows> rows = [] {
    std::vector<PageWindows> t;
    const auto add = [&t](const QString& page, std::vector<Road> roads, QStringList also = {}) {
      t.push_back({.page = page, .roads = std::move(roads), .also = std::move(also)});
    };
    // A page whose window also shows, in states the example shop cannot reach, the texts of `sources`.
    const auto addWithSources = [&t](const QString& page, std::vector<Road> roads, QStringList sources) {
      t.push_back({.page = page, .roads = std::move(roads), .sources = std::move(sources)});
    };
    const auto none = [&t](const QString& page, const char* why) {
      t.push_back({.page = page, .noWindow = QString::fromLatin1(why)});
    };
    const QString systemData = QStringLiteral("utilita/dati_sistema");
    const QString parameters = QStringLiteral("utilita/vendita");
    const QString archiveParameters = QStringLiteral("utilita/parametri");
    const QString search = QStringLiteral("finestraricerca");

    // The overviews: a topic's page names the commands of its menu and the pages under it.
    for (const char* topic : {"vendite", "acquisti", "anagrafica", "archivi2", "magazzino", "scadenze", "prima_nota",
                              "estratti_conto", "analisi", "utilita"})
      none(QString::fromLatin1(topic), "the topic's overview: the main menu's commands and the pages under it");
    none(QStringLiteral("introduzione"), "the program as a whole: the main window and the road of a document");

    // Master files.
    for (const auto& [archive, suffix, elements] :
         std::initializer_list<std::tuple<char, const char*, const char*>>{{'C', "clienti", "clienti"},
                                                                           {'S', "fornitori", "fornitori"},
                                                                           {'A', "articoli", "articoli"},
                                                                           {'P', "elemento", "elementi"}}) {
      const QString end = QString::fromLatin1(suffix);
      add(QStringLiteral("anagrafica/inserisci_") + end, MasterRecordRoads(archive, Record::Insert), {systemData});
      add(QStringLiteral("anagrafica/modifica_") + end, MasterRecordRoads(archive, Record::Modify),
          {search, systemData});
      // The articles' and the elements' pages name settings of the system data.
      add(QStringLiteral("anagrafica/visualizza_") + end, MasterRecordRoads(archive, Record::View),
          archive == 'A' || archive == 'P' ? QStringList{search, systemData} : QStringList{search});
      add(QStringLiteral("anagrafica/cancella_") + QString::fromLatin1(elements),
          MasterRecordRoads(archive, Record::Delete), {search, systemData});
    }
    // Its quick searches, "Nuovo" and the active elements' choice show by the archive, the search
    // made and the command that asks: the states the roads do not reach come from its source.
    addWithSources(QStringLiteral("finestraricerca"),
                   {Command(Archive('C', "Modifica"), {Seen<masters::TFormRicer>()}),
                    Command(Archive('A', "Modifica"), {Seen<masters::TFormRicer>()})},
                   {QStringLiteral("masters/forms/search_form.cpp")});
    for (const auto& [page, archive] :
         std::initializer_list<std::pair<const char*, char>>{{"anagrafica/stampa_clienti", 'C'},
                                                             {"anagrafica/stampa_fornitori", 'S'},
                                                             {"anagrafica/stampa_articoli", 'A'},
                                                             {"anagrafica/stampa_elementi", 'P'}})
      add(QString::fromLatin1(page), {MasterCommand(archive, "Stampa", {FirstFound(), Next()})}, {search});
    add(QStringLiteral("anagrafica/sottoscorta"),
        {WithUnderStock(Command(Archive('A', "Sottoscorta"), {AllFound(), Next()}))}, {search});
    const QStringList recordWindows{search, QStringLiteral("anagrafica/stampa_clienti"),
                                    QStringLiteral("anagrafica/modifica_clienti")};
    add(QStringLiteral("anagrafica/stampa_etichette"), {Command(Archive('C', "Etichette"), {FirstFound(), Next()})},
        recordWindows);
    add(QStringLiteral("anagrafica/stampa_moduli"), {Command(Archive('C', "Moduli"), {FirstFound(), Next()})},
        recordWindows);
    // Several clients chosen, a text looked for and a model chosen.
    add(QStringLiteral("anagrafica/lettere_documenti"),
        {WithLetterModel(Command(Archive('C', "Lettere"), {AllFound(), Prepared([](QWidget& w) {
                                                             if (auto* find = w.findChild<QLineEdit*>())
                                                               find->setText(QStringLiteral("a"));
                                                             if (auto* models = w.findChild<QListWidget*>();
                                                                 models && models->count() > 1)
                                                               models->setCurrentRow(1);
                                                           })}))},
        recordWindows + QStringList{QStringLiteral("vendite/test3_fatture")});
    add(QStringLiteral("anagrafica/modifica_rapida"),
        {Command(Archive('C', "ModificaRapida"), {FirstFound(), Next()}), Command(Archive('C', "SerieModificaRapida"))},
        {search});
    add(QStringLiteral("anagrafica/ordina_archivio"), {Command(Archive('C', "Ordina"))});
    // A file named to read from: the command that reads it shows.
    const Step fileNamed =
        Prepared([](QWidget& w) { w.findChild<QLineEdit*>()->setText(QStringLiteral("listino.txt")); });
    add(QStringLiteral("anagrafica/importa_articoli"),
        {Reserved(Command(Archive('A', "ImportaArticoli"), {fileNamed}))});
    add(QStringLiteral("anagrafica/aggiorna_prezzi"),
        {Reserved(Command(Archive('A', "AggiornaPrezzi"), {AllFound(), fileNamed}))}, {search});
    add(QStringLiteral("anagrafica/campo_iva"),
        {Command(QStringLiteral("Tabelle_A_Iva"), {Pressing({QStringLiteral("Modifica")})}), FieldTable('A', 5)});
    add(QStringLiteral("anagrafica/visualizza_tabella"),
        {Command(QStringLiteral("Tabelle_C_Condizioni"), {Pressing({QStringLiteral("Modifica")})}),
         Command(QStringLiteral("Tabelle_A_Unita"), {Pressing({QStringLiteral("Modifica")})}), FieldTable('A', 4),
         FieldTable('C', storage::kPartyDeadlineCode),
         Command(QStringLiteral("Tabelle_C_Incassi"), {Pressing({QStringLiteral("Modifica")})}),
         Command(QStringLiteral("Tabelle_S_Pagamenti"), {Pressing({QStringLiteral("Modifica")})})});
    add(QStringLiteral("anagrafica/stampa_etichette_dettagli_doc"),
        {InSavedDocument(1, [](entry::TFormMfat3& f) { ClickButton(f, QStringLiteral("Etc")); })});

    // Archives.
    for (const auto& [archive, suffix] : std::initializer_list<std::pair<char, const char*>>{
             {'C', ""}, {'S', "_forn"}, {'A', "_articoli"}, {'P', "_personale"}}) {
      const QString end = QString::fromLatin1(suffix);
      const auto archiveCommand = [letter = archive](const char* what, std::vector<Step> steps = {Next()}) {
        return ArchivesCommand(letter, what, std::move(steps));
      };
      add(QStringLiteral("archivi2/aggiungi_campi") + end, {archiveCommand("Aggiungi")});
      // "Aggiorna" turns "Annulla" into "Fine"; "Attiva tutti" into "Disattiva tutti".
      add(QStringLiteral("archivi2/assegna_campi") + end,
          {archiveCommand("Assegna", {Pressing({QStringLiteral("Aggiorna")})})});
      // Its choice for each station shows in a network, which the test cannot start: from its source.
      addWithSources(QStringLiteral("archivi2/attiva_campi") + end,
                     {archiveCommand("Attiva", {Pressing({QStringLiteral("Attiva tutti")})})},
                     {QStringLiteral("storage/forms/field_activation_form.cpp")});
      add(QStringLiteral("archivi2/cancella_campi") + end, {archiveCommand("Cancella")});
      add(QStringLiteral("archivi2/dati_campi") + end, {archiveCommand("Dati")});
      add(QStringLiteral("archivi2/modifica_campi") + end, {archiveCommand("Lunghezza")});
      add(QStringLiteral("archivi2/sposta_campi") + end, {archiveCommand("Sposta")});
    }
    for (const auto& [archive, name] : std::initializer_list<std::pair<char, const char*>>{
             {'C', "clienti"}, {'S', "fornitori"}, {'A', "articoli"}, {'P', "personale"}}) {
      const auto archiveCommand = [letter = archive](const char* what, std::vector<Step> steps) {
        return ArchivesCommand(letter, what, std::move(steps));
      };
      // The articles' price lists set up for the METEL format ("Listini METEL°"): its tick shows.
      const Step metel = Prepared([](QWidget& w) {
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
          if (b->text().simplified() == QStringLiteral("Listini METEL°")) b->click();
      });
      std::vector<Road> imports{archiveCommand("Importa", {TextFileNamed()})};
      // An element to update: the user-defined archive has none of its own.
      Road update = archiveCommand("Aggiorna", {FirstFound(), TextFileNamed()});
      std::vector<Road> updates{archive == 'P' ? WithContact(update) : update};
      if (archive == 'A') {
        imports.push_back(archiveCommand("Importa", {metel}));
        updates.push_back(archiveCommand("Aggiorna", {FirstFound(), metel}));
      }
      add(QStringLiteral("archivi2/importa_%1_arc").arg(QLatin1String(name)), imports);
      add(QStringLiteral("archivi2/aggiorna_dati_%1").arg(QLatin1String(name)), updates);
    }
    add(QStringLiteral("archivi2/rinomina_campi"), {Command(QStringLiteral("Archivi_C_Rinomina"))});
    // The archives' names written: the buttons that wait for them show.
    const Step newName = Prepared([](QWidget& w) {
      auto& f = dynamic_cast<storage::TFormDuplicaArch&>(w);
      f.Edit2->setText(QStringLiteral("Automezzi"));
    });
    add(QStringLiteral("archivi2/copia_elementi_archivio"),
        {WithContact(ExtraArchives(
             Command(QStringLiteral("CopiaElementi"), {AllFound(), Prepared([](QWidget& w) {
                                                         auto& f = dynamic_cast<storage::TFormDuplicaArch&>(w);
                                                         f.Edit2->setText(f.Edit1->text());
                                                         ClickButton(f, QStringLiteral("Corrispondenza fra i campi"));
                                                       })}))),
         // Before the fields are matched: the button that matches them.
         WithContact(ExtraArchives(
             Command(QStringLiteral("CopiaElementi"), {AllFound(), Prepared([](QWidget& w) {
                                                         auto& f = dynamic_cast<storage::TFormDuplicaArch&>(w);
                                                         f.Edit2->setText(f.Edit1->text());
                                                       })})))});
    add(QStringLiteral("archivi2/crea_nuovo_archivio"),
        {ExtraArchives(Command(QStringLiteral("CreaNuovoArchivio"), {Prepared([](QWidget& w) {
                                 auto& f = dynamic_cast<storage::TFormCreaArch&>(w);
                                 f.Edit1->setText(QStringLiteral("Automezzi"));
                                 // A start chosen as the user does: the window looks at the name again.
                                 for (QRadioButton* r : f.findChildren<QRadioButton*>())
                                   if (r->text() == QStringLiteral("Indirizzo e telefono")) r->click();
                                 f.ShowFieldsPage();
                               })}))});
    add(QStringLiteral("archivi2/duplica_archivio"),
        {ExtraArchives(Command(QStringLiteral("DuplicaArchivio"), {newName}))});
    add(QStringLiteral("archivi2/rinomina_archivio"),
        {ExtraArchives(Command(QStringLiteral("RinominaArchivio"), {newName}))});

    // Sales.
    for (const auto& [page, kind] :
         std::initializer_list<std::pair<const char*, int>>{{"vendite/agg_dom_dati_an_fat", 1},
                                                            {"vendite/aggiorna_domande_ddt", 2},
                                                            {"vendite/aggiorna_domande_ord", 3},
                                                            {"vendite/aggiorna_domande_prev", 4}})
      add(QString::fromLatin1(page), {Command(Doc(kind, "AggiornaDati"))}, {parameters});
    for (const auto& [page, kind] :
         std::initializer_list<std::pair<const char*, int>>{{"vendite/controllo_fatture", 1},
                                                            {"vendite/controllo_ddt", 2},
                                                            {"vendite/controllo_ordini", 3},
                                                            {"vendite/controllo_preventivi", 4}})
      add(QString::fromLatin1(page), {Command(Doc(kind, "Controllo"))});
    // The three ways of cancelling invoices and delivery notes; each with the electronic format
    // for every document too.
    const auto forAll = [](Road road) {
      return Switched(std::move(road), []() -> bool& { return core::SystemData().ElectronicFormatForAllDocuments; });
    };
    for (const auto& [page, kind] : std::initializer_list<std::pair<const char*, int>>{{"vendite/cancella_fatture", 1},
                                                                                       {"vendite/cancella_ddt", 2}}) {
      std::vector<Road> roads;
      for (const char* what : {"CancellaDocumenti", "CancellaTutto", "CancellaAggiornamenti"}) {
        roads.push_back(Command(Doc(kind, what)));
        roads.push_back(forAll(Command(Doc(kind, what))));
      }
      roads.push_back(AfterRoads({PostFirstDocument(kind)}, Command(Doc(kind, "CancellaTutto"))));
      add(QString::fromLatin1(page), roads);
    }
    add(QStringLiteral("vendite/cancella_ordine"), {Command(Doc(3, "Cancella")), forAll(Command(Doc(3, "Cancella")))});
    add(QStringLiteral("vendite/cancella_preventivo"),
        {Command(Doc(4, "Cancella")), forAll(Command(Doc(4, "Cancella")))});
    for (const auto& [page, kind] :
         std::initializer_list<std::pair<const char*, int>>{{"vendite/duplica_fatture", 1},
                                                            {"vendite/duplica_ddt", 2},
                                                            {"vendite/duplica_ordini", 3},
                                                            {"vendite/duplica_preventivi", 4}})
      add(QString::fromLatin1(page), Transfer(Doc(kind, "Duplica")));
    add(QStringLiteral("vendite/trasferisci_ord"), Transfer(Doc(4, "InOrdini")));
    add(QStringLiteral("vendite/trasferisci_ddt"), Transfer(Doc(4, "InDdT")));
    add(QStringLiteral("vendite/trasferisci_fatture"), Transfer(Doc(4, "InFatture")));
    add(QStringLiteral("vendite/trasferisci_ord_ddt"), Transfer(Doc(3, "InDdT")));
    add(QStringLiteral("vendite/trasferisci_ord_fat"), Transfer(Doc(3, "InFatture")));
    add(QStringLiteral("vendite/trasferisci_ddt_fatture"), Transfer(Doc(2, "InFatture")));
    const auto everyKind = [](const char* what) {
      return std::vector<Road>{Command(Doc(1, what)), Command(Doc(2, what)), Command(Doc(3, what)),
                               Command(Doc(4, what))};
    };
    add(QStringLiteral("vendite/crea_doc_pdf"), everyKind("Pdf"));
    add(QStringLiteral("vendite/invia_doc_mail"), everyKind("Mail"));
    add(QStringLiteral("vendite/esporta_fatture"), {Command(Doc(1, "Esporta"))});
    add(QStringLiteral("vendite/esporta_documenti"),
        {Command(Doc(2, "Esporta")), Command(Doc(3, "Esporta")), Command(Doc(4, "Esporta"))});
    add(QStringLiteral("vendite/importa_fatture"),
        {Command(Doc(1, "Importa")), Command(QStringLiteral("Xml_Importa"))});
    add(QStringLiteral("vendite/importa_documenti"),
        {Command(Doc(2, "Importa")), Command(Doc(3, "Importa")), OnLineStation(Command(Doc(4, "Importa")))},
        {systemData});
    // The print window of the invoices, with the invoices loaded on the portal and the advances on
    // invoices; the same window opened by "Contabilizza" of the summary.
    Road posting = Summary(Doc(1, "Riepilogo"), 0);
    posting.steps.push_back(Through<summaries::TFormRiepil>([](summaries::TFormRiepil& f) {
      if (f.JvSg->model()->rowCount() > 1) f.JvSg->setCurrentIndex(f.JvSg->model()->index(1, 1));
      ClickButton(f, QStringLiteral("Contabilizza"));
      f.close();
    }));
    posting.steps.push_back(Next());
    add(QStringLiteral("vendite/stampa_fatture"),
        {Command(Doc(1, "Stampa")), ViaPortal(Command(Doc(1, "Stampa"))),
         Switched(Command(Doc(1, "Stampa")), []() -> bool& { return core::Customisation().InvoiceAdvancesEnabled; }),
         posting},
        {systemData});
    add(QStringLiteral("vendite/stampa_ddt"),
        {Command(Doc(2, "Stampa")),
         WithSalesParameters(Command(Doc(2, "Stampa")),
                             [](documents::DocumentParameters& p) { p.DocDdtMovesLikeInvoice = true; }),
         // The stock to be updated: several notes unloaded at once may go without a question each.
         Command(Doc(2, "Stampa"), {Prepared([](QWidget& w) {
                   for (const char* choice : {"più documenti", "Magazzino"})
                     for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
                       if (b->text() == QString::fromUtf8(choice) && !b->isChecked()) b->click();
                 })})});
    add(QStringLiteral("vendite/stampa_ordine"), {Command(Doc(3, "Stampa"))});
    add(QStringLiteral("vendite/stampa_preventivi"), {Command(Doc(4, "Stampa"))});
    add(QStringLiteral("vendite/crea_formato_ele_xml"), {Command(QStringLiteral("Xml_Crea"))});
    add(QStringLiteral("vendite/crea_file_filconad"), {Filconad(Command(Doc(1, "Filconad")))}, {systemData});
    // The file's buttons show once a document's file is made, which needs the chain's supplier code:
    // from the print window's source.
    t.push_back({.page = QStringLiteral("filconad"),
                 .roads = {Filconad(Command(Doc(1, "Filconad")))},
                 .also = {systemData},
                 .sources = {QStringLiteral("posting/forms/print_post_dialog_form.cpp"),
                             QStringLiteral("posting/forms/form_fatt_st_filconad_page.cpp")}});
    add(QStringLiteral("vendite/evasione_parziale"), {Command(Doc(3, "EvasioneParziale"))});
    add(QStringLiteral("vendite/ricalcola_quantita"),
        {CommittedQuantities(Command(Doc(3, "Ricalcola"), {AllFound(), Next()}))}, {search, systemData});
    // The calculator from the main menu, and from a new client's window ("Altro" > "Calcolatrice"),
    // which takes its result back.
    add(QStringLiteral("vendite/calcolatrice"),
        {Command(QStringLiteral("Calcolatrice")),
         Command(Archive('C', "Nuovo"), {Through<masters::TFormInser>([](masters::TFormInser& f) {
                                           testing_support::ChooseMenuItem(f, QStringLiteral("Calcolatrice"));
                                           f.close();
                                         }),
                                         Next()})});
    // The sale as it opens, and by its operator when the retail parameters name one.
    add(QStringLiteral("vendite/vendita_dettaglio"),
        {Command(QStringLiteral("VenditaDettaglio")), WithRetailOperator(Command(QStringLiteral("VenditaUtente01")))},
        {QStringLiteral("utilita/vendita/personalizza_vdett")});
    // A summary as the example shop has it, and with a folder for each document (its "Cartella").
    const auto summary = [](const QString& command) {
      return std::vector<Road>{Summary(command), WithDocumentFolders(Summary(command))};
    };
    add(QStringLiteral("vendite/riepilogo_fatture"),
        {Summary(Doc(1, "Riepilogo")), WithDocumentFolders(ViaPortal(Summary(Doc(1, "Riepilogo")))),
         AfterRoads({FirstInvoicePartlyCollected()}, FirstRowOfSummary(Doc(1, "Riepilogo")))});
    add(QStringLiteral("vendite/riepilogo_ddt"), summary(Doc(2, "Riepilogo")));
    add(QStringLiteral("vendite/riepilogo_ordine"), summary(Doc(3, "Riepilogo")));
    add(QStringLiteral("vendite/riepilogo_preventivi"), summary(Doc(4, "Riepilogo")));
    add(QStringLiteral("vendite/registro_vendite"), {Summary(Doc(1, "RegistroVendite"))});
    // The collections' pages below the list, each with a document added and an amount typed.
    Road collections = Summary(QStringLiteral("RegistraIncassi"), 0);
    collections.steps.push_back(Prepared([](QWidget& w) {
      auto& f = dynamic_cast<summaries::TFormRiepil&>(w);
      if (f.JvSg->model()->rowCount() > 0) f.JvSg->setCurrentIndex(f.JvSg->model()->index(0, 1));
      for (int page = 1; page < f.Dettagli->count(); ++page) {
        f.Dettagli->setCurrentIndex(page);
        for (QLineEdit* amount : f.Dettagli->widget(page)->findChildren<QLineEdit*>())
          if (!amount->isReadOnly()) amount->setText(QStringLiteral("100"));
        for (QAbstractButton* b : f.Dettagli->widget(page)->findChildren<QAbstractButton*>())
          if (b->text() == QStringLiteral("Aggiungi")) b->click();
        CollectTexts(w);
      }
    }));
    add(QStringLiteral("vendite/registra_incassi"),
        {Summary(QStringLiteral("RegistraIncassi")), WithDocumentFolders(Summary(QStringLiteral("RegistraIncassi"))),
         collections,
         AfterRoads({FirstInvoicePartlyCollected()}, FirstRowOfSummary(QStringLiteral("RegistraIncassi")))});
    add(QStringLiteral("vendite/riepilogo_articoli_documenti"),
        {ArticlesSummary(Doc(1, "RiepilogoArticoli")), ArticlesSummary(Doc(2, "RiepilogoArticoli"))});
    add(QStringLiteral("vendite/riepilogo_articoli_preventivi"), {ArticlesSummary(Doc(4, "RiepilogoArticoli"))});
    add(QStringLiteral("vendite/merce_da_ordinare"),
        {ArticlesSummary(Doc(3, "MerceDaOrdinare")), CommittedQuantities(ArticlesSummary(Doc(3, "MerceDaOrdinare")))},
        {systemData});
    add(QStringLiteral("vendite/contabilizza_fattura_el"), {Summary(QStringLiteral("Xml_Contabilizza"))});
    add(QStringLiteral("vendite/invia_doc_pec"), {EInvoiceSummary(QStringLiteral("Xml_Pec"), QString())});
    // The window of the phases, signing and sending, and its settings' steps opened from "Dati Azienda".
    // (opened once: closing the settings' steps keeps their settings, which change what "Invio -> pec" opens)
    const std::vector<Road> phases{
        Keyed(QStringLiteral("signing"),
              EInvoiceSummary(QStringLiteral("Xml_Firma"), QStringLiteral("Firma digitale"))),
        Keyed(QStringLiteral("sending"), EInvoiceSummary(QStringLiteral("Xml_Pec"), QStringLiteral("Invio -> pec"))),
        Keyed(QStringLiteral("signing settings"), CompanyWindowButton(QStringLiteral("La Firma digitale"))),
        Keyed(QStringLiteral("sending settings"), CompanyWindowButton(QStringLiteral("L'Invio tramite pec")))};
    add(QStringLiteral("vendite/firma_digitale"), phases);
    // The record of an invoice, its validation written and copied.
    Road validated = EInvoiceSummary(QStringLiteral("Xml_Archiviazione"), QStringLiteral("Archiviazione"));
    validated.steps.back() = Prepared([](QWidget& w) {
      auto& f = dynamic_cast<einvoice::TFormConXml&>(w);
      // A phase shows its data once ticked as done.
      if (!f.Phase[4].check->isChecked()) f.Phase[4].check->click();
      f.Edit_Data5->setText(QStringLiteral("15/12/2026"));
      f.File5.field->setText(QStringLiteral("pacchetto.zip"));
      ClickButton(f, QStringLiteral("Copia"));
    });
    add(QStringLiteral("vendite/archiviazione_fatture_pa"),
        {Preserved(validated),
         Preserved(EInvoiceSummary(QStringLiteral("Xml_Archiviazione"), QStringLiteral("Archiviazione")))});
    add(QStringLiteral("vendite/riepilogo_dati_sdi"),
        {EInvoiceSummary(QStringLiteral("Xml_RiepilogoSdI"), QString(), 2)});
    add(QStringLiteral("vendite/esporta_commercialista"),
        {EInvoiceSummary(QStringLiteral("Xml_Commercialista"), QString(), 2)});
    add(QStringLiteral("vendite/invio_file_zip"), {EInvoiceSummary(QStringLiteral("Xml_Zip"), QString(), 2)});
    // The certified mailbox's incoming server typed in "Configura ... Pec" first: the command shows.
    Road mailbox = Command(QStringLiteral("Configura_Pec"), {Through<einvoice::TFormEmail>([](einvoice::TFormEmail& f) {
                             if (!f.CheckBox_Modifica->isChecked()) f.CheckBox_Modifica->click();
                             f.Combo_HostImap->setEditText(QStringLiteral("imaps.pec.example"));
                             Muted([&f] { ClickButton(f, QStringLiteral("Salva Dati Account")); });
                             f.close();
                           })});
    Road pecReader =
        AfterRoads({Keyed(QStringLiteral("pec mailbox"), mailbox)}, Summary(QStringLiteral("Xml_ScaricaPec")));
    pecReader.set = [] { RefreshMainMenus(); };
    add(QStringLiteral("vendite/scarica_dati_pec_vendite"),
        {pecReader, Switched(pecReader, []() -> bool& { return core::Customisation().MailSecondPec; })});
    // Its later pages wait for a signed index and the year's preservation manual.
    addWithSources(QStringLiteral("vendite/conservazione_fatture_pa"),
                   {Preserved(Command(QStringLiteral("Xml_Conservazione")))},
                   {QStringLiteral("einvoice/forms/preservation_form.cpp")});
    add(QStringLiteral("vendite/invio_pec"), phases);
    // A document's collection, with the currency commands and the agents' commissions on; an
    // existing collection changed.
    Road changed = AfterRoads({FirstInvoicePartlyCollected()}, Summary(QStringLiteral("RegistraIncassi"), 0));
    changed.steps.push_back(Through<summaries::TFormRiepil>([](summaries::TFormRiepil& f) {
      if (f.JvSg->model()->rowCount() > 0) f.JvSg->setCurrentIndex(f.JvSg->model()->index(0, 1));
      ClickButton(f, QStringLiteral("Modifica Inc."));
      f.close();
    }));
    changed.steps.push_back(Next());
    add(QStringLiteral("vendite/incasso_documento"),
        {WithCommissionsAndCurrencies(CollectionOfFirstInvoice({})), changed},
        {QStringLiteral("vendite/registra_incassi"), systemData});
    // The mail to the clients; the pec and a document's attachment from the window's sources.
    t.push_back({.page = QStringLiteral("vendite/gestore_posta_elettronica"),
                 .roads = {WithClientEmail(Command(QStringLiteral("Anagrafica_C_Email"), {AllFound(), Next()}))},
                 .also = {search},
                 .sources = {QStringLiteral("einvoice/forms/email_form.cpp")}});
    add(QStringLiteral("vendite/test3_preventivi_mod"),
        {InSavedDocument(4,
                         [](entry::TFormMfat3& f) {
                           testing_support::ChooseMenuItem(f, QStringLiteral("Salva su altro tipo ..."));
                         })},
        {systemData});
    for (const auto& [lines, header, kind] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"vendite/test3_fatture", "vendite/test1_fatture", 1},
             {"vendite/test3_ddt", "vendite/test1_ddt", 2},
             {"vendite/test3_ordini", "vendite/test1_ordini", 3},
             {"vendite/test3_preventivi", "vendite/test1_preventivi", 4}}) {
      add(QString::fromLatin1(lines),
          {NewDocumentLines(kind), SavedDocumentLines(kind), LineEditorSettingsOn(SavedDocumentLines(kind)),
           NewElectronicDocumentLines(kind),
           AfterRoads({kind == 1   ? PostFirstDocument(1)
                       : kind == 2 ? TransferDeliveryNotes()
                                   : ProtectFirstDocument(kind)},
                      WithSalesParameters(SavedDocumentLines(kind),
                                          [](documents::DocumentParameters& p) { p.DocTransferredEditMode = 1; }))},
          {systemData});
      add(QString::fromLatin1(header),
          {NewDocumentLines(kind), SavedDocumentHeader(kind), HeaderSettingsOn(SavedDocumentHeader(kind, true))},
          {systemData, parameters, QString::fromLatin1(lines)});
    }

    // Utilities.
    add(systemData, {Command(QStringLiteral("DatiSistema"))});
    QStringList systemDataSources;
    for (const char* part : {"account", "document", "interface", "measure", "network", "rounding"})
      systemDataSources << QStringLiteral("setup/system_data_%1_pages.cpp").arg(QLatin1String(part));
    systemDataSources << QStringLiteral("setup/system_data_pages.cpp")
                      << QStringLiteral("setup/forms/system_data_form.cpp");
    for (const char* page : {"archivi_dts",         "arrotondamenti_dts",
                             "automatismi_dts",     "backup_dts",
                             "calcola_dts",         "calcolo_provvigione_agente_x_HELP",
                             "cartelle_dts",        "cartellesalva_dts",
                             "cifre_decimali_dts",  "conti_dts",
                             "controlli_dts",       "datiutente_dts",
                             "documenti_dts",       "fatture_el_dts",
                             "gestire_dts",         "incassi_pagamenti_dts",
                             "interfaccia_dts",     "menu_dts",
                             "personalizza_dts",    "primanota_dts",
                             "principale_dts",      "sotto_menu_dts",
                             "stampantefiscale_dts"})
    // Its pages in a network, with a fiscal printer or with the backup split are out of the example
    // shop's reach: the texts of those states come from the window's pages' sources.
    {
      t.push_back({.page = QStringLiteral("utilita/dati_sistema/") + QLatin1String(page),
                   .also = {systemData},
                   .sources = systemDataSources});
      // The agents' commissions page tells the commissions' summary its settings give.
      if (t.back().page.endsWith(QStringLiteral("calcolo_provvigione_agente_x_HELP")))
        t.back().sources << QStringLiteral("summaries/forms/agent_commissions_summary_page.cpp")
                         << QStringLiteral("summaries/forms/summary_einvoice_actions_bar.cpp")
                         << QStringLiteral("summaries/agent_commissions_summary.cpp");
    }
    add(archiveParameters,
        {Command(QStringLiteral("Parametri_Archivio_C")), Command(QStringLiteral("Parametri_Archivio_S")),
         Command(QStringLiteral("Parametri_Archivio_A"))});
    for (const char* page : {"arch_archivi", "arch_automatismi", "arch_controllo", "arch_gestire", "arch_ordinamento",
                             "arch_personalizza", "arch_ricerca"})
      t.push_back({.page = QStringLiteral("utilita/parametri/") + QLatin1String(page),
                   .also = {archiveParameters, systemData, QStringLiteral("anagrafica/inserisci_clienti")},
                   .sources = {QStringLiteral("storage/archive_parameters.cpp")}});
    // From the document's own menu the series chooser offers to go on with another series.
    add(parameters,
        {Parameters(1), Parameters(2), Parameters(3), Parameters(4),
         Command(Doc(1, "Parametri"),
                 {Seen<documents::TFormBolFat>([](documents::TFormBolFat& f) { f.Buttons[0]->click(); }), Next()})});
    // A page of the documents' parameters tells what each setting does in the documents' windows
    // (their header, their lines, their summary, their transfer): those windows' captions are named
    // too. The window's tree shows each kind's pages; the controls a copy or a choice shows (a
    // "Incolla" after "Copia") come from its source. A page of some kinds only is read against
    // those kinds' windows: a field of the invoices' parameters does not pass on the orders' page.
    const QStringList commonWindows{systemData, search, QStringLiteral("vendite/riepilogo_fatture"),
                                    QStringLiteral("vendite/trasferisci_ddt_fatture"),
                                    QStringLiteral("anagrafica/inserisci_articoli")};
    const char* const kindPages[] = {"fatture", "ddt", "ordini", "preventivi"};
    const std::vector<int> allKinds{1, 2, 3, 4};
    // The pages that tell a window opened from a parameter's button ("Parametri importazione
    // documenti CSV"), and those that tell what the electronic format of every document adds.
    const QSet<QString> importing{QStringLiteral("personalizza_f"), QStringLiteral("personalizza_o"),
                                  QStringLiteral("personalizza_p")};
    const QSet<QString> electronic{QStringLiteral("inizializza_d"), QStringLiteral("inizializza_o"),
                                   QStringLiteral("inizializza_p")};
    for (const auto& [page, kinds] :
         std::initializer_list<std::pair<const char*, std::vector<int>>>{{"assegna_p", allKinds},
                                                                         {"automatismi_p", allKinds},
                                                                         {"colonne_dettaglio", allKinds},
                                                                         {"controlli", allKinds},
                                                                         {"dati_aggiuntivi_p", allKinds},
                                                                         {"dati_mail", allKinds},
                                                                         {"listini_personalizzati", allKinds},
                                                                         {"moduli_p", allKinds},
                                                                         {"ritenuta_e_contributi", allKinds},
                                                                         {"sconti", allKinds},
                                                                         {"stampa_f", allKinds},
                                                                         {"trasferimento_doc", allKinds},
                                                                         {"dati_fattura_elettronica", allKinds},
                                                                         {"dettaglio_fattura_elettronica", allKinds},
                                                                         {"personalizza_fattura_elettronica", allKinds},
                                                                         {"inizializza_f", {1}},
                                                                         {"inizializza_d", {2}},
                                                                         {"inizializza_o", {3}},
                                                                         {"inizializza_p", {4}},
                                                                         {"personalizza_f", {1}},
                                                                         {"personalizza_o", {3}},
                                                                         {"personalizza_p", {2, 4}},
                                                                         {"calcola_f", {1}},
                                                                         {"calcola_p", {2, 3, 4}}}) {
      std::vector<Road> roads;
      QStringList documentWindows = commonWindows;
      for (const int kind : kinds) {
        roads.push_back(Parameters(kind));
        const QLatin1String name(kindPages[kind - 1]);
        documentWindows << QStringLiteral("vendite/test1_%1").arg(name) << QStringLiteral("vendite/test3_%1").arg(name);
      }
      QStringList sources{
          QStringLiteral("entry/parameter_form_controls.cpp"), QStringLiteral("entry/parameter_form_binding.cpp"),
          QStringLiteral("entry/forms/document_number_form.cpp"), QStringLiteral("entry/forms/header_editor_form.cpp"),
          QStringLiteral("einvoice/forms/fatturapa_document_form_data_page.cpp")};
      if (importing.contains(QLatin1String(page)))
        sources << QStringLiteral("exchange/forms/text_document_import_form.cpp");
      if (electronic.contains(QLatin1String(page)))
        for (const int kind : kinds) roads.push_back(ElectronicParameters(kind));
      t.push_back({.page = QStringLiteral("utilita/vendita/") + QLatin1String(page),
                   .roads = std::move(roads),
                   .also = std::move(documentWindows),
                   .sources = std::move(sources)});
    }
    // The retail parameters tell what each does in the sale window and its daily takings.
    for (const char* page :
         {"automatismi_vdett", "colonne_vdett", "gestione_ut_vdett", "pagamenti_vdett", "personalizza_vdett"})
      t.push_back(
          {.page = QStringLiteral("utilita/vendita/") + QLatin1String(page),
           .roads = {Keyed(QStringLiteral("retail parameters"), Command(QStringLiteral("Parametri_Dettaglio")))},
           .also = {systemData, search, QStringLiteral("vendite/vendita_dettaglio")},
           .sources = {QStringLiteral("retail/forms/daily_takings_form.cpp")}});
    // Windows whose states wait for what the example shop has not (a code tried, an account copied,
    // a pec box's receipts, users with partial rights, an earlier export or backup): their sources
    // give the texts of those states.
    const auto withSources = [&t](const QString& page, Road road, QStringList sources, QStringList also = {}) {
      t.push_back({.page = page, .roads = {std::move(road)}, .also = std::move(also), .sources = std::move(sources)});
    };
    withSources(QStringLiteral("utilita/codici_scadenze"), Command(QStringLiteral("CodiciScadenze")),
                {QStringLiteral("accounts/forms/deadline_code_builder_form.cpp")});
    withSources(QStringLiteral("utilita/configura_mail"), Command(QStringLiteral("Configura_Mail")),
                {QStringLiteral("einvoice/forms/email_form.cpp")});
    withSources(QStringLiteral("utilita/configura_pec"), Command(QStringLiteral("Configura_Pec")),
                {QStringLiteral("einvoice/forms/email_form.cpp")}, {systemData});
    withSources(QStringLiteral("utilita/controlla_accessi"), Command(QStringLiteral("ControlloAccessi")),
                {QStringLiteral("shell/forms/users_form.cpp"), QStringLiteral("shell/users_grid.cpp")});
    withSources(
        QStringLiteral("utilita/esporta_archivi"), Command(QStringLiteral("EsportaArchivi")),
        {QStringLiteral("exchange/forms/archive_export_form.cpp"), QStringLiteral("exchange/archive_export.cpp")});
    add(QStringLiteral("utilita/parametri_dati_utente"), {Command(QStringLiteral("DatiAzienda"))});
    add(QStringLiteral("utilita/salvataggio_dati"), {Command(QStringLiteral("SalvataggioDati"))});
    add(QStringLiteral("utilita/seleziona_azienda"), {Command(QStringLiteral("SelezionaAzienda"))},
        {QStringLiteral("utilita/parametri_dati_utente")});
    withSources(
        QStringLiteral("utilita/ripristina_archivi"), Answering(1, Command(QStringLiteral("ImportaRipristina"))),
        {QStringLiteral("exchange/forms/archive_export_form.cpp"), QStringLiteral("exchange/archive_export.cpp")});

    // Purchases: the windows no command of this program opens for the suppliers' documents.
    for (const char* page : {"acquisti/aggiorna_domande_doc_acq",
                             "acquisti/cancella_ddt_ac",
                             "acquisti/cancella_fat_ac",
                             "acquisti/cancella_ordine_forn",
                             "acquisti/controllo_ddt_fo",
                             "acquisti/controllo_fatture_fo",
                             "acquisti/controllo_ordini_fo",
                             "acquisti/esporta_documenti_acquisti",
                             "acquisti/evasione_parziale_ac",
                             "acquisti/pagamento_documento",
                             "acquisti/registra_pagamenti",
                             "acquisti/registro_acquisti",
                             "acquisti/ricalcola_quantita_arrivo",
                             "acquisti/riepilogo_articoli_documenti_ac",
                             "acquisti/riepilogo_ddt_ac",
                             "acquisti/riepilogo_fat_ac",
                             "acquisti/riepilogo_ordine_forn",
                             "acquisti/stampa_ddt_ac",
                             "acquisti/stampa_ordine_forn",
                             "acquisti/test1_ddt_ac",
                             "acquisti/test1_ord_forn",
                             "acquisti/test3_ddt_ac",
                             "acquisti/test3_ord_forn",
                             "acquisti/duplica_ddt_ac",
                             "acquisti/duplica_fat_ac",
                             "acquisti/duplica_ord_fornitori",
                             "acquisti/trasferisci_ddt_ac",
                             "acquisti/trasferisci_ordforn_ddt",
                             "acquisti/trasferisci_ordforn_fat",
                             "acquisti/esporta_commercialista_ac",
                             "utilita/par_ddt_ac",
                             "utilita/par_ordini_ac"})
      none(QString::fromLatin1(page), "no command opens this window for the suppliers' documents: the page says so");
    return t;
  }();
  return rows;
}

}  // namespace manual_page_windows
