#pragma once
// The company identity store: the eight heading lines of the letterhead and the company's
// e-invoice sender data, kept in "DatiAzienda.dat" of the data folder (and, in multi-user mode,
// a shared copy in the company's working folder). One value a line, in a fixed order: the
// heading lines, the four code indexes, the seven switches, then the sender texts.
#include <QByteArray>
#include <QString>

#include "core/settings_file.h"
#include "core/state.h"

namespace core {

// The store's file name, without extension, as the company switch parks and fetches it.
inline const QString kCompanyIdentityFile = QStringLiteral("DatiAzienda");

// Identity values the e-invoice writer does not read: kept for the company setup pages, the
// reference for the e-invoice page, which a new document's data start from.
struct CompanyIdentityState {
  int TransmissionFormatIndex = 0;      // "Formato trasm.": one item, "SDI10"
  bool ShowSellerPersonalData = false;  // "Visualizza Dati Anagrafica"
  bool ShowSellerExtraData = false;     // "Visualizza Dati aggiuntivi"
  QString SellerAdministrationRef;      // "Riferimento Amministrazione"
};
CompanyIdentityState& CompanyIdentity();

// The combo index of the liquidation state: 0 "LS In Liquidazione", 1 "LN Non in Liquidazione".
int LiquidationStateIndex();
void SetLiquidationStateIndex(int index);

// The store's lines in their order (the tests and the documentation read it).
const SettingsTable& CompanyIdentityTable();

// The file of the data folder (DataFolder + "DatiAzienda.dat") and the shared copy in the
// current company's working folder.
QString CompanyIdentityPath();
QString SharedCompanyIdentityPath();

// How much LoadCompanyIdentity reads.
enum class IdentityRead { LocalOnly, WithSharedCopy };

// Clears the identity data and reads them back from the store in the data folder; with
// WithSharedCopy in multi-user mode the shared copy, when there, is read over it.
// False when no store could be read: with none there, the data then stay cleared; with one there
// that cannot be read whole (a pipe, a device, a folder, a file far beyond a store's size, cut
// short), the data in memory stay as they were and nothing is read.
bool LoadCompanyIdentity(IdentityRead read = IdentityRead::WithSharedCopy);
// The damaged-file box for each store of that read that is there and cannot be read; true when
// one was told. Such a store is never written over (SaveCompanyIdentity refuses, naming it).
bool ReportUnreadableCompanyIdentity(IdentityRead read = IdentityRead::WithSharedCopy);
// Writes the identity data to the store of the data folder (and the shared copy in multi-user
// mode). A failure is reported ("Nel salvataggio dei Dati Azienda") and leaves the file as it
// was; false then. A store there that cannot be read is not written over: told, naming it.
bool SaveCompanyIdentity();
// Writes the identity data as the store of another data folder.
bool SaveCompanyIdentityTo(const QString& path);
// The company's name (heading line 1) that another company's store holds, read without touching
// the identity in memory; empty when the store is missing or unreadable.
QString CompanyNameInIdentityStore(const QString& path);
// The store of a company that has no identity of its own yet: every value empty but heading
// line 1, its name; the identity in memory is not changed. Never another company's data: a new
// company must not invoice under the VAT number of the one it was made from.
QByteArray NewCompanyIdentityBytes(const QString& name);
// Empties every identity value (the liquidation state becomes "not in liquidation").
void ClearCompanyIdentity();

}  // namespace core
