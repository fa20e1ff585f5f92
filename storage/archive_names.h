#pragma once
// How the program speaks of an archive and its elements ("l'Articolo", "dei Clienti"), and
// the small services of the engine: element photos, per-element file names, a free archive
// number, the list colour, notes by document kind, additional column titles.
#include <QString>

#include "storage/archive_types.h"

namespace storage {

QString GetArchiveTitle(PArchivio archive);
QString GetArchiveFileTitle(PArchivio archive);
QString GetArchiveDisplayName(PArchivio archive);
QString GetElementNameSingular(PArchivio archive);
QString GetElementNamePlural(PArchivio archive);
QString GetArticleNameSingular();
QString GetArticleNamePlural();
QString GetClientNamePlural();
QString GetSupplierNamePlural();
QString GetElementNameWithArticle(PArchivio archive);
QString GetElementNamesWithArticle(PArchivio archive);
QString GetElementNamesWithPreposition(PArchivio archive);

QString GetElementPhotoPath(PArchivio archive, PuntElem element);
QString GetTempPhotoPath();
QString MakeElementFileName(const QString& prefix, int kind, int code);
QString GetKindDigit(int kind);
int ChooseFreeArchiveNumber();
bool IsMasterArchiveName(const QString& fileName, bool showError);
int GetArchiveListColour(int kind, bool lighter);
bool NoteAppliesToDocumentKind(const QString& kindLetter, const QString& note);
QString GetExtraColumnTitle(const QString& defaultPrefix, int column);
QString GetExtraColumnShortTitle(int column);
QString CheckFieldLength(const QString& text, int maximum);
QString GetPaymentTableFileName();

}  // namespace storage
