#pragma once
// The kinds of business a company can be set up for: six named choices or one of the listed
// activities, and what choosing one changes (archive names, document parameters, menus, the
// ready-made archive sets loaded from the installation).
#include <QString>
#include <QStringList>

namespace setup {

enum class ActivityChoice { Nessuna, TaglieColori, LottiProduzione, Concessionaria, Filconad, Ritenuta, Conai, Altro };

// The 188 activities of the list, in list order.
const QStringList& ActivityNames();
// The list for a search text (trimmed, upper-cased, contained): empty search with the leading
// "< Scegliere il tipo di attività svolta >" ("< Nessuna >" for the button), "<Nessuna>" alone
// when nothing matches.
enum class ActivityListHead { Choose, NoneButton };
QStringList FilterActivityList(const QString& search, ActivityListHead head);

// True when the choice asks for a change: a named choice, or "Altro ..." with a real activity.
bool ActivityChangeWanted(ActivityChoice choice, const QString& activityText);

// The caption of a choice on the activity page ("Taglie e Colori" ... "Altro ...", "Nessuna").
QString ActivityChoiceCaption(ActivityChoice choice);

// The company's activity as last applied, which its activity page shows: kept in its working
// folder, "Attivita.dat", the choice's caption and, for "Altro ...", the listed activity.
struct CompanyActivity {
  ActivityChoice choice = ActivityChoice::Nessuna;
  QString activity;  // the listed activity of "Altro ..."
  bool operator==(const CompanyActivity&) const = default;
};
// The activity of a choice as the page gives it: "Altro ..." keeps its listed activity, trimmed.
CompanyActivity CompanyActivityOf(ActivityChoice choice, const QString& activityText);
// A named choice's caption, or a listed activity (as "Altro ..."); the example sets' tables name
// their activity so.
CompanyActivity CompanyActivityFromText(const QString& captionOrActivity);
QString CompanyActivityPath();  // the working folder + "Attivita.dat"
// "Nessuna" when the company has none kept (or its file cannot be read).
CompanyActivity LoadCompanyActivity();
// False, after a message, when the file could not be written whole.
bool SaveCompanyActivity(const CompanyActivity& activity);

// Applies the choice to the current company; false (nothing done) for "Nessuna" or "Altro ..."
// without a real activity. Sets ActivityApplied of the setup state when applied.
bool ApplyActivityType(ActivityChoice choice, const QString& activityText);

// Rewrites the document parameters of series A of one kind: setType 1 the withholding-tax
// pro-forma, 2 the production lots; a non-empty documentName becomes the document's name.
bool SetDocumentParameters(int kind, int setType, bool apply, const QString& documentName);

// Copies the files of `from` matching the masks into `to` (made when missing); plain copies
// through the checked write path, a mask matching nothing copies nothing. The number copied;
// `failed`, when given, lists the files that could not be copied.
int CopyMatchingFiles(const QString& from, const QString& to, const QStringList& masks, QStringList* failed = nullptr);

// The folder of one ready-made set ("ArchDef/<set>" beside the program, else in the shipped
// data), ending with "/"; empty when the installation has not got it.
QString ArchiveSetFolder(const QString& set);
// Where a change keeps the files its sets replace: "ArchDef_Backup/" of the data folder's
// "Altri" and the digits of the change's date and time, a folder no set is looked for in.
QString ActivityBackupFolder();

}  // namespace setup
