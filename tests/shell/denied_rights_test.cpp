// Users the administrator denied modules, logged in with "Metti in Pausa" on the example shop, and
// the commands of the main window's table run as the program runs them (hidden items shown, as
// the settings that show them would). A user denied every module meets, for each command, its
// refusal or nothing at all: no window, no file asked or opened, no file of the data folder
// changed, but for the commands that belong to no module. A user denied invoices, collections,
// parameters and the fourth archive is refused by the roads to them with their module's message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "core/access_rights.h"
#include "core/messages.h"
#include "core/reference_date.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "documents/documents_services.h"
#include "main_window_new_installation.h"
#include "shell/forms/main_window.h"
#include "shell/forms/password_form.h"
#include "shell/forms/program_forms.h"
#include "shell/main_commands.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "storage/field_updates.h"
#include "storage/predefined_field_numbers.h"
#include "support/folder_bytes.h"
#include "support/manual_pictures.h"
#include "support/modal_script.h"
#include "support/own_process.h"
#include "support/station_files.h"
#include "support/users_fixture.h"
#include "support/window_sweep.h"

namespace denied_rights_test {

using testing_support::ModalScript;
using testing_support::On;

// What a command showed and changed.
struct Outcome {
  QStringList seen;     // the boxes and questions, the files asked and the targets opened
  QStringList windows;  // "class title" of each window that opened (closed at once)
  QStringList changed;  // files of the data folder
  QString text() const {
    QStringList all = seen + windows;
    for (const QString& path : changed) all << QStringLiteral("changed: ") + path;
    return all.join(QStringLiteral(" | "));
  }
};

// The commands that belong to no module, by their routine: a user with no right may use them.
bool BelongsToNoModule(const core::MainCommand& c) {
  static const QSet<QString> kFree = {
      QString(),                                   // a sub-menu
      QStringLiteral("ApplyReferenceDateChoice"),  // the date the session takes as today
      QStringLiteral("SwitchCompany"),             // the list of companies: the switch asks the login
      QStringLiteral("ShowCalculator"),            // the tools on the user's own figures and texts
      QStringLiteral("ShowWordProcessor"),
      QStringLiteral("ShowDeadlineCodeBuilder"),
      QStringLiteral("ShowProgramLog"),  // the program's logs and its window's place
      QStringLiteral("ShowOptionsLog"),
      QStringLiteral("OpenDocumentRecordViewer"),
      QStringLiteral("ShowLogViewer"),
      QStringLiteral("ShowWindowPositionMessage"),
      QStringLiteral("ShowUserAccessForm"),  // asks the administrator's password first
      QStringLiteral("ShowAboutBox"),        // the program's own pages, manuals and updates
      QStringLiteral("CheckForUpdatesCommand"),
      QStringLiteral("OnlineUpdateCommand"),
      QStringLiteral("ShowInfoTopic"),
      QStringLiteral("ShowRichTextFile"),
      QStringLiteral("ShowHelpManual"),
      QStringLiteral("ShellOpenFile"),
      QStringLiteral("OpenWebPage"),
      QStringLiteral("OpenEInvoiceLink"),  // the agency's site
  };
  if (c.routine == QStringLiteral("ExploreFolder"))  // the program's own folders
    return c.args.value(0) == QStringLiteral("@ProgramParent") || c.args.value(0) == QStringLiteral("@ProgramFolder");
  return kFree.contains(c.routine);
}

using testing_support::IsLogOrNote;
using testing_support::IsStationMemory;

// The example shop with goods to order, so that "Merce da Ordinare" offers "Crea Ordini" something
// to write: the drill TR-18V (8 in stock) bought from Utensileria Padana, and an order of 20 of it
// from the first client in each series of the client orders (the filter finds one whichever
// series the sweep's presses leave chosen). The administrator enters them before any restriction.
void GiveTheShopGoodsToOrder() {
  storage::PArchivio articles = storage::ArticlesArchive();
  storage::PuntElem drill = nullptr;
  for (storage::PuntElem e = articles->PE; e != nullptr; e = e->Psucc)
    if (storage::GetElementPredefinedFieldValue(articles, e, 1).trimmed() == QStringLiteral("TR-18V")) drill = e;
  ASSERT_NE(drill, nullptr);
  ASSERT_TRUE(storage::SetElementFieldAndSave(drill, articles, storage::kArtSuppliers,
                                              QStringLiteral("Utensileria Padana S.p.A.")));
  const storage::PuntElem client = storage::ClientsArchive()->PE;
  ASSERT_NE(client, nullptr);
  const documents::DocumentContextGuard context;
  for (int series = 0; series < documents::SeriesCountOf(documents::kClientOrder); ++series) {
    documents::DocumentState& d = documents::Doc();
    d.CurrentDocKind = documents::kClientOrder;
    d.CurrentDocYear = core::TodayYear();
    documents::SetCurrentSeriesIndex(series);
    ASSERT_TRUE(documents::GetNextDocumentNumber());
    documents::ClearDocumentHeader();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NOMECLIFATT = client->CodiceInt;
    h.NUM_FATT = d.CurrentDocNumber;
    h.ALFN_FATT2 = QString::number(d.CurrentDocNumber);
    h.DGG = 1;
    h.DMM = 1;
    h.DAA = d.CurrentDocYear;
    documents::FreeDocumentLines();
    documents::ARTC* line = documents::NewDocumentLine();
    line->REC.CODART = QStringLiteral("TR-18V");
    line->REC.DSCR = QStringLiteral("Trapano avvitatore a batteria 18V con 2 batterie");
    line->REC.QTA1 = 20;
    line->REC.PRZ = 149;
    documents::AppendDocumentLine(line);
    documents::PrepareNewDocumentKey();
    ASSERT_TRUE(documents::SaveCurrentDocument(true));
    ASSERT_TRUE(documents::WriteLastDocumentNumber());
  }
}

class DeniedRightsTest : public testing_support::MainWindowWithLoginPromptsTest {
 protected:
  // The administrator gives user 1 ("CASSA") these access letters (blank: blocked), and the user
  // logs in at "Metti in Pausa".
  void logInWithRights(TForm1& main, const QString& letters) {
    core::Users().PasswordHashIterations = core::kMinPasswordHashIterations;  // quick hashes
    core::UsersFormData data = core::LoadUsersFormData();
    data.cells[1][core::ColLoginName] = QStringLiteral("CASSA");
    data.cells[1][core::ColPassword] = QStringLiteral("TURNO1");
    data.cells[1][core::ColActive] = QStringLiteral("S");
    data.cells[1][core::ColAccessType] = letters;
    data.accessControlOn = true;
    ASSERT_TRUE(core::ApplyUsersFormData(data));
    ModalScript login({On<core::TFormPassWord>([](core::TFormPassWord& w) {
      w.EditNome->setText(QStringLiteral("CASSA"));
      QTest::keyClicks(w.EditPassword, QStringLiteral("TURNO1"));
      QTest::keyClick(w.EditPassword, Qt::Key_Return);
    })});
    login.start();
    run(main, QStringLiteral("MettiInPausa"));
    ASSERT_EQ(login.done(), 1u) << "no login prompt";
    ASSERT_EQ(core::Users().LoggedUserNumber, 1) << port.boxes().value(0).text.toStdString();
    port.clear();
  }
  // The item shown and enabled, then run as its menu runs it.
  static void run(TForm1& main, const QString& name) {
    core::MenuItem(name).visible = core::MenuItem(name).enabled = true;
    core::RunMainCommand(name, main);
  }
  // The command run as by a user who goes on ("Sì" to every question) but chooses no file, every
  // window that opens closed.
  Outcome outcomeOf(TForm1& main, const QString& name) {
    port.clear();
    port.answerUnscripted(1);
    core::MessagesGlobals() = {};  // each refusal is shown, however close to the last one
    Outcome o;
    QSet<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) before << w;
    const auto closeNew = [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || before.contains(w)) continue;
        o.windows << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->windowTitle();
        if (auto* d = qobject_cast<QDialog*>(w))
          d->reject();
        else
          w->close();
      }
    };
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, closeNew);
    const testing_support::FolderBytes was = testing_support::ReadTreeBytes(dataFolder());
    watch.start();
    run(main, name);
    QApplication::processEvents();
    closeNew();
    watch.stop();
    for (const QString& path : testing_support::ChangedPaths(was, testing_support::ReadTreeBytes(dataFolder())))
      if (!IsLogOrNote(path)) o.changed << path;
    for (const core::BoxRequest& box : port.boxes())
      o.seen << (box.isMessage ? QStringLiteral("box: ") : QStringLiteral("question: ")) + box.text;
    for (const core::FileChoice& choice : port.fileChoices()) o.seen << QStringLiteral("file: ") + choice.title;
    for (const QString& target : port.opened()) o.seen << QStringLiteral("opened: ") + target;
    return o;
  }
};

bool IsRefusal(const QString& seen) {
  return seen.startsWith(QStringLiteral("box: Errore: Accesso \"")) &&
         seen.endsWith(QStringLiteral(" non autorizzato"));
}

TEST_F(DeniedRightsTest, EveryCommandOfTheMainWindowRefusesWhatTheUserWasDenied) {
  if (!testing_support::InOwnProcess()) return;
  shell::InstallProgramForms();  // every window, as the program's start installs them
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  ASSERT_EQ(testing_support::ChooseExampleFromMenu(main, testing_support::kManualExampleShop), 2u);

  // Every module blocked: a command of a module shows its questions and its refusal, nothing else.
  ASSERT_NO_FATAL_FAILURE(logInWithRights(main, QString()));
  QStringList wrong;
  int refused = 0;
  for (const core::MainCommand& c : core::MainCommandTable()) {
    if (c.kind != core::MainItemKind::Item && c.kind != core::MainItemKind::Check) continue;
    if (c.name == QStringLiteral("MettiInPausa")) continue;
    const Outcome o = outcomeOf(main, c.name);
    if (BelongsToNoModule(c)) {  // it shows what it shows, and changes nothing of the company
      if (!o.changed.isEmpty()) wrong << c.name + QStringLiteral(": ") + o.text();
      continue;
    }
    QStringList left = o.seen;
    left.removeIf([](const QString& s) { return s.startsWith(QStringLiteral("question: ")); });
    refused += left.size() == 1 && IsRefusal(left[0]) ? 1 : 0;
    if (!o.windows.isEmpty() || !o.changed.isEmpty() || left.size() > 1 || (left.size() == 1 && !IsRefusal(left[0])))
      wrong << c.name + QStringLiteral(": ") + o.text();
  }
  EXPECT_EQ(wrong.join(u'\n').toStdString(), "");
  EXPECT_GT(refused, 300) << "the commands were not refused by the user's rights";

  // Everything free but invoices, collections, parameters and the fourth archive: each road to
  // them asks its module.
  QString letters(26, u'L');
  for (const int module : {6, 8, 17, 23}) letters[module - 1] = u'B';
  ASSERT_NO_FATAL_FAILURE(logInWithRights(main, letters));
  const struct {
    const char* command;
    const char* module;
  } roads[] = {
      {"Parametri_Importa_Sistema", "Parametri"},
      {"Parametri_Importa_Personalizzazione", "Parametri"},
      {"Configura_Mail", "Parametri"},
      {"Configura_Pec", "Parametri"},
      {"InvioDatiAssistenza", "Parametri"},
      {"Vendite_Doc1_Importa", "Fatture Clienti"},
      {"Xml_Importa", "Fatture Clienti"},
      {"Xml_Conservazione", "Fatture Clienti"},
      {"VisualizzaPdf_F", "Fatture Clienti"},
      {"Archivi_P_Importa", "Anagrafica Personalizzata"},
      {"Archivi_P_Aggiorna", "Anagrafica Personalizzata"},
      {"Anagrafica_P_Email", "Anagrafica Personalizzata"},
      {"Tabelle_C_Incassi", "Incassi e Pagamenti"},
      {"Tabelle_S_Pagamenti", "Incassi e Pagamenti"},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.command);
    const Outcome o = outcomeOf(main, QString::fromLatin1(road.command));
    EXPECT_EQ(o.text().toStdString(), "box: Errore: Accesso \"" + std::string(road.module) + "\" non autorizzato");
  }
  port.clear();
}

// A user the administrator left "No modifica" on every module: each command of the main window
// is refused or opens its windows, and no button, pop-up item, double-click or typed cell of
// those windows, nor of the windows they open, writes a byte of the company; a refusal says so
// with its module's caption.
TEST_F(DeniedRightsTest, AReadOnlyUserChangesNothingThroughAnyWindow) {
  if (!testing_support::InOwnProcess()) return;
  shell::InstallProgramForms();
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  ASSERT_EQ(testing_support::ChooseExampleFromMenu(main, testing_support::kManualExampleShop), 2u);
  ASSERT_NO_FATAL_FAILURE(GiveTheShopGoodsToOrder());
  ASSERT_NO_FATAL_FAILURE(logInWithRights(main, QString(26, u'N')));
  QStringList captions;
  for (int module = 1; module <= 26; ++module) captions << core::GetModuleCaption(module);
  // What a read leaves in the exchange folder: the exports, the PDFs, the copies sent.
  const QString exchange = QDir(dataFolder()).relativeFilePath(core::WorkingFolders().ExchangeFolder.path()) + u'/';
  const auto allowed = [&](const QString& path) { return IsStationMemory(path) || path.startsWith(exchange); };
  testing_support::WindowSweep sweep(
      {.depth = qEnvironmentVariableIntValue("SWEEP_DEPTH") ? qEnvironmentVariableIntValue("SWEEP_DEPTH") : 2,
       .watchedFolder = dataFolder(),
       .allowed = allowed});
  QStringList wrong;
  int windows = 0, presses = 0;
  for (const core::MainCommand& c : core::MainCommandTable()) {
    if (c.kind != core::MainItemKind::Item && c.kind != core::MainItemKind::Check) continue;
    if (c.name == QStringLiteral("MettiInPausa") || BelongsToNoModule(c)) continue;
    static bool from = !qEnvironmentVariableIsSet("SWEEP_FROM");
    if (c.name == qEnvironmentVariable("SWEEP_FROM")) from = true;
    if (!from) continue;
    if (qEnvironmentVariableIsSet("SWEEP_ONLY") && !qEnvironmentVariable("SWEEP_ONLY").split(u',').contains(c.name))
      continue;
    port.clear();
    port.answerUnscripted(1);
    core::MessagesGlobals() = {};
    QElapsedTimer timer;
    timer.start();
    const testing_support::SweepReport report = sweep.run([&] { run(main, c.name); });
    windows += int(report.windows.size());
    presses += report.presses;
    if (qEnvironmentVariableIsSet("SWEEP_TRACE"))
      fprintf(stderr, "%s %lld ms presses %d windows %s\n", qPrintable(c.name), timer.elapsed(), report.presses,
              qPrintable(report.windows.join(QStringLiteral(" | "))));
    if (!report.changed.isEmpty()) {
      QStringList presses;  // the presses that wrote, each once with its files
      for (const QString& write : report.writes) {
        const qsizetype colon = write.lastIndexOf(QStringLiteral(": "));
        const QString press = write.left(colon);
        const QString file = write.mid(colon + 2);
        if (!report.changed.contains(file)) continue;
        const qsizetype at = presses.indexOf(press);
        if (at < 0)
          presses << press << file;
        else
          presses[at + 1] += u' ' + file;
      }
      for (qsizetype i = 0; i + 1 < presses.size(); i += 2) presses[i] += QStringLiteral(": ") + presses[i + 1];
      for (qsizetype i = presses.size() - 1; i > 0; i -= 2) presses.removeAt(i);
      wrong << c.name + QStringLiteral(": ") + report.changed.join(u' ') + QStringLiteral("\n    by ") +
                   presses.join(QStringLiteral("\n    by "));
    }
    for (const core::BoxRequest& box : port.boxes()) {
      if (!box.text.contains(QStringLiteral("autorizzat"))) continue;
      const QString caption = box.text.section(u'"', 1, 1);
      if (!IsRefusal(QStringLiteral("box: ") + box.text) || !captions.contains(caption))
        wrong << c.name + QStringLiteral(": ") + box.text;
    }
  }
  EXPECT_EQ(wrong.join(u'\n').toStdString(), "");
  EXPECT_GT(windows, 50) << "the read-only user saw no windows";
  EXPECT_GT(presses, 1000) << "the windows' controls were not pressed";
  port.clear();
}

// Users denied one kind only, the invoices or the transport documents, everything else free: the
// commands of the invoices' menus (their e-invoice pop-up among them) are refused the first with
// the invoices' message, those of the DdT's menu the second with the DdT's, and neither is refused
// a command of the other's menu. Each road asks its own kind, which a user denied every module
// cannot tell apart (the e-invoice folder and the e-invoices' steps are the invoices').
TEST_F(DeniedRightsTest, AUserDeniedOneKindIsRefusedThatKindsRoadsOnly) {
  if (!testing_support::InOwnProcess()) return;
  shell::InstallProgramForms();
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  ASSERT_EQ(testing_support::ChooseExampleFromMenu(main, testing_support::kManualExampleShop), 2u);
  const QString invoicesMenu = QStringLiteral("&Vendite/&Fatture/"), ddtMenu = QStringLiteral("&Vendite/&DdT/");
  const QString eInvoicePopup = core::kEInvoicePopup + u'/';
  const auto underMenu = [](const core::MainCommand& c, const QString& menu) {
    return core::MainCommandPath(c).join(u'/').startsWith(menu);
  };
  const struct User {
    const char* denied;
    int module;
    const char* caption;
    QStringList own, other;  // the menus of the kind denied, and of the other
  } users[] = {{"invoices", 6, "Fatture Clienti", {invoicesMenu, eInvoicePopup}, {ddtMenu}},
               {"transport documents", 5, "DdT Clienti", {ddtMenu}, {invoicesMenu, eInvoicePopup}}};
  for (const User& user : users) {
    SCOPED_TRACE(user.denied);
    QString letters(26, u'L');
    letters[user.module - 1] = u'B';
    ASSERT_NO_FATAL_FAILURE(logInWithRights(main, letters));
    const QString refusal = QStringLiteral("box: Errore: Accesso \"") + QString::fromLatin1(user.caption) +
                            QStringLiteral("\" non autorizzato");
    QStringList refused, wrong;
    for (const core::MainCommand& c : core::MainCommandTable()) {
      if (c.kind != core::MainItemKind::Item || BelongsToNoModule(c)) continue;
      const bool own = std::any_of(user.own.begin(), user.own.end(), [&](const QString& m) { return underMenu(c, m); });
      // A transfer from the other kind's menu into this one asks both kinds.
      const bool other =
          c.routine != QStringLiteral("OpenDocumentTransfer") &&
          std::any_of(user.other.begin(), user.other.end(), [&](const QString& m) { return underMenu(c, m); });
      if (!own && !other && c.routine != QStringLiteral("OpenDocumentTransfer")) continue;
      const Outcome o = outcomeOf(main, c.name);
      QStringList refusals = o.seen.filter(QStringLiteral(" non autorizzato"));
      if (refusals.isEmpty()) continue;
      refused << c.name;
      if (other || refusals != QStringList{refusal}) wrong << c.name + QStringLiteral(": ") + refusals.join(u' ');
    }
    EXPECT_EQ(wrong.join(u'\n').toStdString(), "");
    for (const char* road : {"Vendite_Doc1_Nuovo", "Xml_ApriCartella", "PopupFE_ApriCartella", "Xml_Firma"})
      if (user.module == 6) EXPECT_TRUE(refused.contains(QLatin1String(road))) << road;
    if (user.module == 5) EXPECT_TRUE(refused.contains(QStringLiteral("Vendite_Doc2_Nuovo")));
  }
  port.clear();
}

}  // namespace denied_rights_test
