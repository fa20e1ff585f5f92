// A new company's working folder: made from the template "Archivi2" with the company's own
// identity, never filled over a folder that still holds a removed company's data.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/company_identity.h"
#include "core/file_lookup.h"
#include "core/folder_checks.h"
#include "core/messages.h"
#include "core/number_format_padding.h"
#include "core/question_box.h"
#include "core/text_file.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "exchange/backup_services.h"
#include "setup/company_list.h"

namespace setup {

namespace company_list_folder {

// A default folder inside the data folder: "Archivi_" + two digits.
QString DefaultFolderPath(int index) {
  return core::WorkingFolders().DataFolder + QStringLiteral("Archivi_") + core::IntToTwoDigits(index) + u'/';
}

bool HoldsFiles(const QString& folder) {
  return !QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
}

// The first default folder after index that does not exist yet.
int NextFreeDefaultIndex(int index) {
  int next = index + 1;
  while (QFileInfo::exists(DefaultFolderPath(next))) ++next;
  return next;
}

// Fills a new working folder: the template's files, its Xml files, the empty "DocPdf" and
// "Pdf", an identity of its own that holds only its name (heading line 1), and the mark that
// asks for the company's data at its first opening. False when something was not written.
bool FillCompanyFolder(const QString& target, const QString& name) {
  const QString templ = core::WorkingFolders().DataFolder + QStringLiteral("Archivi2/");
  bool ok = core::EnsureFolderExists(target + QStringLiteral("DocPdf")) &&
            core::EnsureFolderExists(target + QStringLiteral("Pdf")) &&
            core::EnsureFolderExists(target + QStringLiteral("Xml"));
  if (QFileInfo(templ + QStringLiteral("Xml")).isDir())
    ok = exchange::CopyFolderFull(templ + QStringLiteral("Xml/"), target + QStringLiteral("Xml/")) == 0 && ok;
  if (QFileInfo(templ).isDir()) ok = exchange::CopyFolderFull(templ, target) == 0 && ok;
  ok = core::WriteFileBytes(target + core::kCompanyIdentityFile + QStringLiteral(".dat"),
                            core::NewCompanyIdentityBytes(name)) &&
       ok;
  ok = core::WriteFileBytes(target + kCompanySetupMarker, QByteArray()) && ok;
  // A template's archives make the folder complete; without them its first opening makes them.
  if (!core::FileExistsNoCase(target, QStringLiteral("Clienti.A1R")))
    ok = core::WriteFileBytes(target + kNewCompanyMarker, QByteArray()) && ok;
  return ok;
}

}  // namespace company_list_folder

bool IsNewCompanyFolder(const QString& folder) {
  return QFileInfo::exists(core::WithTrailingSlash(folder) + kNewCompanyMarker);
}

void ClearNewCompanyMarker(const QString& folder) {
  QFile::remove(core::WithTrailingSlash(folder) + kNewCompanyMarker);
}

QString CreateCompanyFolder(const QString& name, int index, bool& ok) {
  ok = true;
  if (index < 1) return {};
  QString kept;  // the folder text the entry keeps: empty for its own default folder
  QString target = company_list_folder::DefaultFolderPath(index);
  if (QFileInfo::exists(target) && company_list_folder::HoldsFiles(target)) {
    // A removed company's archives may still be there: never filled over without asking.
    const int next = company_list_folder::NextFreeDefaultIndex(index);
    const int answer =
        core::AskQuestion(QString(),
                          QStringLiteral("Attenzione! La cartella di lavoro \"") + target +
                              QStringLiteral("\" contiene già dei dati (forse di un'Azienda cancellata).\n"
                                             "Si = utilizzare questi dati per la nuova Azienda\n"
                                             "No = creare la nuova Azienda nella cartella \"") +
                              company_list_folder::DefaultFolderPath(next) + u'"',
                          false, true);
    if (answer == 1) return {};
    if (answer != 2) {
      ok = false;
      return {};
    }
    target = company_list_folder::DefaultFolderPath(next);
    kept = DefaultCompanyFolderName(next);
  }
  core::ShowWaitMessageWith(QStringLiteral("Creo "), target);
  if (!core::EnsureFolderExists(target)) {
    core::HideWaitMessage();
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile creare la cartella "), target);
    ok = false;
    return {};
  }
  const bool filled = company_list_folder::FillCompanyFolder(target, name);
  core::HideWaitMessage();
  if (!filled) core::ShowTranslatedErrorWithDetail(QStringLiteral("Cartella di lavoro incompleta: "), target);
  return kept;
}

}  // namespace setup
