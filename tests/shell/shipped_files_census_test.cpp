// The census of the files the program opens from its help folders ("Help", "Help_p") and from
// beside itself: every name the sources hand to those lookups, as a literal or as one of the
// routines that build the names, is found on a new installation. A file that is not the
// program's own to ship stands in a short list with the reason; a lookup whose name the census
// cannot read from the sources must be given its names here, so a new one cannot slip by.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <set>
#include <tuple>

#include "core/command_routines.h"
#include "core/help_files.h"
#include "core/reference_date.h"
#include "core/shipped_files.h"
#include "einvoice/einvoice_file_kinds.h"
#include "einvoice/einvoice_page_commands.h"
#include "einvoice/preservation_manual.h"
#include "einvoice/signing_wizard.h"
#include "setup/company_setup.h"
#include "setup/info_topics.h"
#include "storage/field_properties.h"
#include "storage/field_property_files.h"
#include "support/data_folder_test.h"
#include "support/program_sources.h"

namespace shipped_files_census {

using testing_support::ProgramSourceTexts;
using testing_support::ProjectRoot;

// Where a name is looked for: the lookup's own routine.
enum class Place { Help, HelpP, Program };
// Asks the program's own lookup for the path instead of searching here, so a name is found under
// the same rules as when the program opens the file. The empty string is for a value outside the
// enum.
QString Found(Place place, const QString& name) {
  switch (place) {
    case Place::Help: return core::GetHelpFolderFile(name);
    case Place::HelpP: return core::GetHelpPFolderFile(name);
    case Place::Program: return core::FindProgramFolderFile(name);
  }
  return {};
}
const char* PlaceName(Place place) {
  return place == Place::Help ? "Help/" : place == Place::HelpP ? "Help_p/" : "beside the program: ";
}

// The order compares the place first and then the name, so a std::set keeps one entry however
// often the sources repeat a name. The same name in two places stays two entries, each looked up
// in its own folder.
struct Name {
  Place place;
  QString name;
  bool operator<(const Name& o) const { return std::tie(place, name) < std::tie(o.place, o.name); }
};

// The lookups a name is handed to, by their routine's name.
const QMap<QString, Place>& Lookups() {
  // The keys must be spelt as in the test's call pattern. value() on a missing key would give the
  // first enumerator, Help, without an error, so a lookup added to the pattern needs its line here
  // too.
  static const QMap<QString, Place> lookups = {{QStringLiteral("GetHelpFolderFile"), Place::Help},
                                               {QStringLiteral("GetHelpPFolderFile"), Place::HelpP},
                                               {QStringLiteral("FindProgramFolderFile"), Place::Program}};
  return lookups;
}

// A call of a lookup whose name is built: the file and routine it stands in, and why the census
// knows its names (they are among ComputedNames(), or are not the program's to ship).
struct BuiltNameSite {
  // The file must be written as ProgramSourceTexts() keys its sources, since file and lookup are
  // joined and compared with the site the scan builds. The names field is for the reader; no check
  // uses it.
  const char* file;
  const char* lookup;
  const char* names;
};
// The test holds this table to the sources both ways: a built call without an entry fails, and so
// does an entry without a call. One entry stands for all built calls of that lookup in that file,
// so a further one added there needs its names checked by hand.
const BuiltNameSite kBuiltNameSites[] = {
    {"core/command_routines.cpp", "GetHelpFolderFile", "the \"@Help:\" arguments, read from the sources"},
    {"core/command_routines.cpp", "GetHelpPFolderFile", "the \"@HelpP:\" arguments, read from the sources"},
    {"core/command_routines.cpp", "FindProgramFolderFile", "the \"@Program:\" arguments, read from the sources"},
    {"core/help_files.cpp", "GetHelpFolderFile",
     "GetSpecificationFile's, the outside programs (not shipped) and the side-help pages (each window's census)"},
    {"core/help_files.cpp", "GetHelpPFolderFile", "the settings-search memos the windows write (not shipped)"},
    {"einvoice/einvoice_file_kinds.cpp", "GetHelpFolderFile", "the stylesheets"},
    {"einvoice/einvoice_page_commands.cpp", "GetHelpFolderFile", "GetFormatGuideFileName's"},
    {"einvoice/forms/signing_wizard_form.cpp", "GetHelpFolderFile", "the signing wizard's pages"},
    {"einvoice/life_cycle_record.cpp", "GetHelpFolderFile", "the stylesheets"},
    {"einvoice/preservation_manual.cpp", "GetHelpFolderFile", "kPreservationManualInfoPage"},
    {"einvoice/preservation_manual.cpp", "GetHelpPFolderFile", "PreservationManualTemplateName()"},
    {"masters/master_entry_doors.cpp", "GetHelpFolderFile", "a field's information file, the user's own"},
    {"masters/master_entry_panel.cpp", "GetHelpFolderFile",
     "a field's help page (a new company's fields': tests/masters/master_field_help_test.cpp)"},
    {"setup/company_setup.cpp", "GetHelpPFolderFile", "MenuPreviewFile's"},
    {"setup/info_topics.cpp", "GetHelpPFolderFile", "InfoTopicFile's"},
    {"shell/program_start.cpp", "FindProgramFolderFile", "kChangeListFile"},
    {"storage/field_property_files.cpp", "GetHelpFolderFile",
     "HelpTableOfColumn's, and a field's information file, the user's own"},
};

// The names the program builds, over every value they take; a simplified invoice shows the
// stylesheet its root element asks for, so one is written at `simplifiedInvoice`.
std::vector<Name> ComputedNames(const QString& simplifiedInvoice) {
  std::vector<Name> names;
  const auto help = [&names](const QString& name) { names.push_back({Place::Help, name}); };
  for (const bool simplified : {false, true}) {
    for (int level = 0; level <= 2; ++level) {
      help(einvoice::GetFormatGuideFileName(simplified, level));
      // GetSpecificationFile() takes no level, so the level is put in the shared globals before
      // each call, while the guide name above gets it as an argument. The global still holds 2
      // when the loops end.
      core::ReferenceDateGlobals().EInvoiceRulesLevel = level;
      help(core::GetSpecificationFile(simplified));
    }
  }
  for (int level = 0; level <= 2; ++level) {
    // The routine returns a path; only its last part is kept, so that the test looks the name up
    // by itself through Found().
    help(QFileInfo(einvoice::GetStylesheetInHelpFolder(QString::number(level), false)).fileName());
    help(einvoice::GetInvoiceStylesheetName(QString::number(level)));
  }
  help(QFileInfo(einvoice::GetStylesheetInHelpFolder(QStringLiteral("2"), true)).fileName());
  help(QFileInfo(einvoice::GetInvoiceStylesheetPath(simplifiedInvoice, false)).fileName());
  for (int kind = 0; kind <= 10; ++kind) help(einvoice::GetNotificationStylesheetName(kind));
  // Seven steps in two modes make 14 calls. A page that serves both modes is no trouble, since the
  // caller puts the names into a set.
  for (int step = 1; step <= 7; ++step)
    for (const bool signing : {false, true})
      help(einvoice::RefreshWizard({.step = step, .signingMode = signing}).helpFile);
  help(QString::fromLatin1(einvoice::kPreservationManualInfoPage));
  names.push_back({Place::HelpP, einvoice::PreservationManualTemplateName()});
  for (const bool horizontal : {false, true})
    for (const bool vertical : {false, true})
      names.push_back({Place::HelpP, QFileInfo(setup::MenuPreviewFile(horizontal, vertical)).fileName()});
  names.push_back({Place::Program, QString::fromLatin1(core::kChangeListFile)});
  for (const int topic : {3, 7, 8, 9})
    names.push_back({Place::HelpP, QFileInfo(setup::InfoTopicFile(topic)).fileName()});
  // A column whose help table has an empty name is passed over, or the empty name would be looked
  // up as a file.
  for (int column = 0; column < storage::kPropColumns; ++column)
    if (const QString table = storage::HelpTableOfColumn(column).tableName; !table.isEmpty()) help(table);
  return names;
}

// Named by the program but not shipped with it, and why.
const QMap<QString, QString>& NotShipped() {
  // The keys carry no folder, so an entry excuses its name wherever it is looked for. Entries are
  // checked too: one whose file is found, or whose name is no longer collected, fails the test.
  static const QMap<QString, QString> names = {
      {QStringLiteral("Formato_FatturaPA.pdf"),
       QStringLiteral("the guide of the 1.0 format written for a working date before February 2015: its schema, "
                      "withdrawn by the agency, is not shipped")},
      {QStringLiteral("Formato_FatturaPA1.pdf"),
       QStringLiteral("the guide of the 1.1 format written for a working date of 2015 and 2016: its schema, "
                      "withdrawn by the agency, is not shipped")},
      {QStringLiteral("fatturapa_v1.0.xsl"), QStringLiteral("the stylesheet of the withdrawn 1.0 format")},
      {QStringLiteral("fatturapa_v1.1.xsl"), QStringLiteral("the stylesheet of the withdrawn 1.1 format")},
      {QStringLiteral("FormCpxPer_Copy.rtf"),
       QStringLiteral("the archive copy's side help, whose text is outside the system")},
      {QStringLiteral("FormCpxPer_Ripr.rtf"),
       QStringLiteral("the archive restore's side help, whose text is outside the system")},
  };
  return names;
}

class ShippedFilesCensusTest : public testing_support::DataFolderTest {};

// The test reads the sources for names and for calls with a built name, compares those calls with
// kBuiltNameSites, adds ComputedNames(), and at last looks every name up. Apart from the two size
// checks its findings are EXPECTs, so one run reports unknown calls, stale entries and missing
// files together.
TEST_F(ShippedFilesCensusTest, EveryFileTheProgramOpensFromItsHelpAndProgramFoldersIsShipped) {
  static const QRegularExpression call(
      QStringLiteral(R"((GetHelpFolderFile|GetHelpPFolderFile|FindProgramFolderFile)\()"));
  // The closing bracket must follow the literal at once: QStringLiteral("a.pdf")) gives a.pdf,
  // while QStringLiteral("a") + number does not match and counts as a built name. The re tag is
  // needed because the pattern holds a bracket followed by a quote, which would end a plain raw
  // string.
  static const QRegularExpression literal(QStringLiteral(R"re(^\s*QStringLiteral\("([^"]+)"\)\s*\))re"));
  // A choice between two literals, "exporting ? QStringLiteral(a) : QStringLiteral(b)".
  static const QRegularExpression choice(
      QStringLiteral(R"re(^[^?()"]*\?\s*QStringLiteral\("([^"]+)"\)\s*:\s*QStringLiteral\("([^"]+)"\)\s*\))re"));
  // The colon decides between Help and HelpP: on "@HelpP:a.rtf" the first alternative fails at the
  // P and the second is taken.
  static const QRegularExpression argument(QStringLiteral(R"re("@(Help|HelpP|Program):([^"]+)")re"));
  std::set<Name> names;
  QStringList unknownSites;
  QSet<QString> sitesSeen;
  const QMap<QString, QString> sources = ProgramSourceTexts();
  // An empty or wrong source folder would yield no calls to read, so the test stops here rather
  // than report on the computed names alone.
  ASSERT_GT(sources.size(), 500) << "the sources were not found under " << ProjectRoot().toStdString();
  for (auto source = sources.begin(); source != sources.end(); ++source) {
    const QString& text = source.value();
    for (auto it = call.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      // Starts just after the bracket, so the ^ of the literal and choice patterns stands at the
      // first argument.
      const QString rest = text.mid(m.capturedEnd());
      if (rest.startsWith(QStringLiteral("const QString&"))) continue;  // a declaration
      const QString lookup = m.captured(1);
      if (const QRegularExpressionMatch l = literal.match(rest); l.hasMatch()) {
        names.insert({Lookups().value(lookup), l.captured(1)});
        continue;
      }
      if (const QRegularExpressionMatch c = choice.match(rest); c.hasMatch()) {
        names.insert({Lookups().value(lookup), c.captured(1)});
        names.insert({Lookups().value(lookup), c.captured(2)});
        continue;
      }
      const QString site = source.key() + QLatin1Char(' ') + lookup;
      // Recorded before the table is consulted, because the later check for stale entries needs
      // the known sites too.
      sitesSeen.insert(site);
      bool known = false;
      for (const BuiltNameSite& s : kBuiltNameSites)
        known = known || site == QString::fromLatin1(s.file) + QLatin1Char(' ') + QString::fromLatin1(s.lookup);
      if (!known) unknownSites << site;
    }
    for (auto it = argument.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const Place place = m.captured(1) == QStringLiteral("Help")    ? Place::Help
                          : m.captured(1) == QStringLiteral("HelpP") ? Place::HelpP
                                                                     : Place::Program;
      names.insert({place, m.captured(2)});
    }
  }
  // A call rewritten to take a plain literal is read as a name by the scan and no longer counts as
  // a site; its entry must then be removed.
  for (const BuiltNameSite& s : kBuiltNameSites) {
    const QString site = QString::fromLatin1(s.file) + QLatin1Char(' ') + QString::fromLatin1(s.lookup);
    EXPECT_TRUE(sitesSeen.contains(site)) << site.toStdString() << " builds no name any more: drop it from the census";
  }
  EXPECT_TRUE(unknownSites.isEmpty()) << "lookups whose names the census cannot read; give their names to "
                                         "ComputedNames() and list the call in kBuiltNameSites:\n"
                                      << unknownSites.join(u'\n').toStdString();
  const QString simplified =
      writeFile(QStringLiteral("IT01234567890_FSM01.xml"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<p:FatturaElettronicaSemplificata versione=\"FSM10\" "
                "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.0\"></"
                "p:FatturaElettronicaSemplificata>\n");
  for (const Name& n : ComputedNames(simplified)) names.insert(n);
  // A floor on the distinct names, so that a nearly empty set cannot pass as a complete census.
  ASSERT_GT(names.size(), 40u);

  QStringList missing;
  QSet<QString> notShippedMet;
  for (const Name& n : names) {
    // An excused name gets the opposite check: it must not be found. Once its file is shipped the
    // entry has to go, and the name is then checked like the others.
    if (NotShipped().contains(n.name)) {
      notShippedMet.insert(n.name);
      EXPECT_FALSE(QFileInfo::exists(Found(n.place, n.name))) << n.name.toStdString() << " is shipped now";
      continue;
    }
    // isFile() rejects a folder of that name as well as a path where nothing exists.
    if (!QFileInfo(Found(n.place, n.name)).isFile()) missing << PlaceName(n.place) + n.name;
  }
  EXPECT_TRUE(missing.isEmpty()) << "named by the program, not found on a new installation:\n"
                                 << missing.join(u'\n').toStdString();
  for (auto it = NotShipped().begin(); it != NotShipped().end(); ++it)
    EXPECT_TRUE(notShippedMet.contains(it.key())) << it.key().toStdString() << " is named by the program no more";
}

}  // namespace shipped_files_census
