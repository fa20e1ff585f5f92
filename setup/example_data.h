#pragma once
// The example data sets shipped with the program, one per kind of business (folders ".Arch_NN"
// of the data folder; set 0 is the ordinary ".Archivi"), and the informational list of the
// business categories of the program's users.
#include <QString>
#include <QStringList>

#include "core/state.h"

namespace setup {

const QStringList& ExampleSetTexts();         // set 0 "Archivio Vuoto", then sets 1 to 24
const QStringList& UserBusinessCategories();  // the 176 categories of the drop-down list

// The set of a working folder: the number in its 7th and 8th characters (".Arch_05" gives 5);
// 0 for ".Archivi", another folder or a number out of the list.
int PreselectedExampleSet(const QString& serverFolder);
// ".Archivi" for set 0, else ".Arch_" and the set number as at least two digits.
QString ExampleSetFolder(int set);
// True when the working folder as stored is one of the example sets' (not ".Archivi").
bool IsExampleSetFolder(const QString& serverFolder);
// Where a set is laid out before it takes its folder's name: the folder's path + ".parziale".
QString PartialExampleSetFolder(const QString& folder);
// Removes what a lay-out cut short (the program killed) left beside the sets: at each start.
void RemovePartialExampleSets();

struct ExampleDataState {
  QString ChosenExampleFolder;  // the folder of the last confirmed choice
};
ExampleDataState& ExampleData();

// The station's note of the company left for the examples: SysFolder + "RitornoEsempi.dat", one
// line, the company's working folder as stored ("." for the data folder itself).
QString FolderLeftForExamplesPath();
// Notes the working folder the program runs on as the one "Archivio Vuoto" goes back to, unless it
// is an example's; a note that cannot be written leaves the way back to the fallbacks below.
void NoteFolderLeftForExamples(const QString& running);
// Where "Archivio Vuoto" goes from the running folder: off an example, nowhere else (the running
// folder); from an example, the company noted as left for the examples (also after a restart),
// else the company of the running company index in the list (its folder, or its default one),
// else ".Archivi". A folder that is gone is passed over.
QString FolderBackFromExamples(const QString& running);

// True when an example set is installed (its folder holds the company identity file) or shipped
// with the program.
bool ExampleDataAvailable();
// The chosen set's folder laid out in the data folder from the shipped copy when it is not there
// yet (".Archivi" needs nothing); false, after a message, when it is not shipped or the copy was
// not whole (nothing is left half-copied). The files are made durable together, once, before the
// set takes its name.
bool InstallExampleSet(const QString& folder);
// Shows the choice; true on "Seleziona", ChosenExampleFolder then set.
bool ChooseExampleDataSet();

}  // namespace setup
