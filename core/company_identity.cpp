// The company identity store: heading lines and e-invoice sender data in one settings file.
#include "core/company_identity.h"

#include <QFileInfo>

#include "core/globals.h"
#include "core/letterhead.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/unreadable_files.h"
#include "core/working_folders.h"
#include "core/workstation_state.h"

namespace core {

namespace company_identity {

// The liquidation state is kept as a switch by the e-invoice writer and stored as the combo's
// index; the table reads and writes it through this slot, filled and emptied at the edges.
struct LiquidationSlotState {
  // Holds the combo index, 0 in liquidation and 1 not. It matters just while the table is read or
  // written; the lasting value is G().SellerInLiquidation.
  int slot = 1;
};
int& LiquidationSlot() { return StateOf<LiquidationSlotState>().slot; }

// Built by hand because the stored number has no field of its own in the identity data. The
// accessor ignores its argument and looks the slot up at each call, so no address is kept from the
// time the table was built.
SettingLine LiquidationLine(int line) {
  return SettingLine{line,
                     QStringLiteral("LiquidationStateIndex"),
                     LineKind::Integer,
                     [](void*) -> void* { return &LiquidationSlot(); },
                     QStringLiteral("Stato Liquidazione: 0 LS, 1 LN"),
                     0,
                     QString()};
}

SettingsTable BuildTable() {
#define HEADING(n) BRISOVAL_SETTING_IN(Letterhead, (n) + 1, UserDataLines[n], Text, "Riga di intestazione")
#define IDENT(Line, Field, Kind, Meaning) BRISOVAL_SETTING_IN(G, Line, Field, Kind, Meaning)
#define EXTRA(Line, Field, Kind, Meaning) BRISOVAL_SETTING_IN(CompanyIdentity, Line, Field, Kind, Meaning)
  // The numbers are places in the stored file, so they are part of its format. Moving a line or
  // inserting one in the middle would make existing stores load into the wrong fields; a new value
  // belongs after the last line.
  return {
      HEADING(0),
      HEADING(1),
      HEADING(2),
      HEADING(3),
      HEADING(4),
      HEADING(5),
      HEADING(6),
      HEADING(7),
      EXTRA(9, TransmissionFormatIndex, Integer, "Formato trasm."),
      LiquidationLine(10),
      IDENT(11, SellerTaxRegimeIndex, Integer, "Regime Fiscale"),
      IDENT(12, SellerShareholderSetting, Integer, "Soci"),
      IDENT(13, SellerHasReaRegistration, Boolean, "Iscritta nel registro delle imprese (REA)"),
      IDENT(14, SellerHasPermanentEstablishment, Boolean, "Non residente (Stabile Organizzazione)"),
      IDENT(15, SellerHasTaxRepresentative, Boolean, "Rappresentante fiscale in Italia"),
      IDENT(16, SellerIsPerson, Boolean, "Persona Fisica"),
      IDENT(17, TaxRepresentativeIsPerson, Boolean, "Rappresentante: Persona Fisica"),
      EXTRA(18, ShowSellerPersonalData, Boolean, "Visualizza Dati Anagrafica"),
      EXTRA(19, ShowSellerExtraData, Boolean, "Visualizza Dati aggiuntivi"),
      IDENT(20, SellerRegisterName, Text, "Albo Professionale"),
      IDENT(21, SellerPostCode, Text, "CAP"),
      IDENT(22, PermanentEstablishmentPostCode, Text, "Stabile organizzazione: CAP"),
      IDENT(23, SellerShareCapital, Text, "Capitale Sociale"),
      IDENT(24, SellerTown, Text, "Comune"),
      IDENT(25, PermanentEstablishmentTown, Text, "Stabile organizzazione: Comune"),
      IDENT(26, SellerTaxCode, Text, "Codice Fiscale"),
      IDENT(27, TaxRepresentativeTaxCode, Text, "Rappresentante: Codice Fiscale"),
      IDENT(28, SellerSurname, Text, "Cognome"),
      IDENT(29, TaxRepresentativeSurname, Text, "Rappresentante: Cognome"),
      IDENT(30, SellerRegisterDate, Text, "Data Iscriz. Albo"),
      IDENT(31, TransmitterEmail, Text, "Trasmittente: Email"),
      IDENT(32, SellerEmail, Text, "Email"),
      IDENT(33, SellerEori, Text, "Codice EORI"),
      IDENT(34, TaxRepresentativeEori, Text, "Rappresentante: Codice EORI"),
      IDENT(35, SellerFax, Text, "Fax"),
      IDENT(36, SellerAddress, Text, "Indirizzo"),
      IDENT(37, PermanentEstablishmentAddress, Text, "Stabile organizzazione: Indirizzo"),
      IDENT(38, TransmitterCountry, Text, "Trasmittente: Paese"),
      IDENT(39, SellerCountry, Text, "Paese"),
      IDENT(40, TaxRepresentativeCountry, Text, "Rappresentante: Paese"),
      IDENT(41, SellerNation, Text, "Nazione"),
      IDENT(42, PermanentEstablishmentNation, Text, "Stabile organizzazione: Nazione"),
      IDENT(43, SellerFirstName, Text, "Nome"),
      IDENT(44, TaxRepresentativeFirstName, Text, "Rappresentante: Nome"),
      IDENT(45, SellerRegisterNumber, Text, "N. Iscrizione Albo"),
      IDENT(46, SellerStreetNumber, Text, "N. civico"),
      IDENT(47, PermanentEstablishmentStreetNumber, Text, "Stabile organizzazione: N. civico"),
      IDENT(48, SellerReaNumber, Text, "Numero REA"),
      IDENT(49, TransmitterCode, Text, "Trasmittente: Id. Fiscale"),
      IDENT(50, SellerVatNumber, Text, "Identificativo Fiscale (P.IVA)"),
      IDENT(51, TaxRepresentativeVatNumber, Text, "Rappresentante: P.IVA"),
      IDENT(52, SellerProvince, Text, "Prov"),
      IDENT(53, SellerRegisterProvince, Text, "Provincia Albo"),
      IDENT(54, PermanentEstablishmentProvince, Text, "Stabile organizzazione: Prov"),
      IDENT(55, SellerCompanyName, Text, "Denominazione (Ragione Sociale)"),
      IDENT(56, TaxRepresentativeName, Text, "Rappresentante: Denominazione"),
      EXTRA(57, SellerAdministrationRef, Text, "Riferimento Amministrazione"),
      IDENT(58, TransmitterPhone, Text, "Trasmittente: Telefono"),
      IDENT(59, SellerPhone, Text, "Telefono"),
      IDENT(60, SellerTitle, Text, "Titolo"),
      IDENT(61, TaxRepresentativeTitle, Text, "Rappresentante: Titolo"),
      IDENT(62, SellerReaOffice, Text, "Ufficio REA (Provincia)"),
  };
#undef HEADING
#undef IDENT
#undef EXTRA
}

// The store is a few dozen short lines: a file far larger is not one.
constexpr qint64 kMostStoreBytes = qint64(1) << 20;
const QString kStoreWhat = QStringLiteral("dei Dati Azienda ");

// Reads the lines through the table straight into the shared states. It clears nothing first, so
// the caller decides whether the lines start from empty data or go over an earlier store.
void ApplyStoreLines(const QStringList& lines) {
  SettingsReader reader(lines);
  ReadSettingsLines(CompanyIdentityTable(), nullptr, reader);
  // The table has just filled the slot, and the switch is taken from it here. Index 0 alone means
  // in liquidation; 1, or any other number in the file, means not.
  G().SellerInLiquidation = LiquidationSlot() == 0;
}

bool ReadStore(const QString& path) {
  QStringList lines;
  // A missing store and an unreadable one give the same false, and the data in memory are
  // untouched in both cases.
  if (ReadSettingsFileLines(path, lines, kMostStoreBytes) != SettingsFileRead::Read) return false;
  ApplyStoreLines(lines);
  return true;
}

// The stores LoadCompanyIdentity reads, in their order.
QStringList StorePaths(IdentityRead read) {
  // The order decides which values win: the local store comes first and the shared copy is applied
  // over it. The path comparison keeps one file from being listed twice when both names lead to
  // it.
  QStringList paths{CompanyIdentityPath()};
  if (read == IdentityRead::WithSharedCopy && WS().MultiUserMode &&
      SharedCompanyIdentityPath() != CompanyIdentityPath())
    paths << SharedCompanyIdentityPath();
  return paths;
}

QStringList StoreLines() {
  LiquidationSlot() = LiquidationStateIndex();
  SettingsWriter writer;
  WriteSettingsLines(CompanyIdentityTable(), nullptr, writer);
  return writer.lines();
}

bool WriteStore(const QString& path) {
  // What stands there and cannot be read is kept: it may hold the company's data still.
  if (UnreadableSettingsFileAt(path, kMostStoreBytes)) {
    ShowUnreadableSettingsFileKept(kStoreWhat, path);
    return false;
  }
  if (WriteTextLines(path, StoreLines())) return true;
  ShowTranslatedErrorWithDetail(QStringLiteral("Nel salvataggio dei Dati Azienda "), path);
  return false;
}

// The identity in memory, kept while another company's is written.
struct IdentityInMemory {
  // The member initialisers take the copies when the object is made, so it must be created before
  // anything is cleared. There is no destructor that puts them back: each path has to call
  // restore(). All of Globals is copied, so any change made to it in between is undone as well.
  Globals globals = G();
  LetterheadState letterhead = Letterhead();
  CompanyIdentityState extras = CompanyIdentity();
  int liquidation = LiquidationSlot();
  void restore() const {
    G() = globals;
    Letterhead() = letterhead;
    CompanyIdentity() = extras;
    LiquidationSlot() = liquidation;
  }
};

}  // namespace company_identity

CompanyIdentityState& CompanyIdentity() { return StateOf<CompanyIdentityState>(); }

int LiquidationStateIndex() { return G().SellerInLiquidation ? 0 : 1; }
// Any index but 0 counts as not in liquidation, including the -1 a combo box gives when nothing is
// selected.
void SetLiquidationStateIndex(int index) { G().SellerInLiquidation = index == 0; }

const SettingsTable& CompanyIdentityTable() {
  // Built once, on the first call. Loading, saving and clearing all walk this one table, so a
  // field added to it is covered by all three.
  static const SettingsTable table = company_identity::BuildTable();
  return table;
}

QString CompanyIdentityPath() { return WorkingFolders().DataFolder + kCompanyIdentityFile + QStringLiteral(".dat"); }

QString SharedCompanyIdentityPath() {
  return WorkingFolders().ServerFolder.file(kCompanyIdentityFile + QStringLiteral(".dat"));
}

void ClearCompanyIdentity() {
  for (const SettingLine& line : CompanyIdentityTable()) {
    QVariant empty;
    switch (line.kind) {
      case LineKind::Integer: empty = 0; break;
      case LineKind::Boolean:
      case LineKind::Inverted: empty = false; break;
      // Text lines fall here. A further kind of line that does not hold text needs a case of its
      // own above.
      default: empty = QString(); break;
    }
    SetSettingValue(CompanyIdentityTable(), nullptr, line.name, empty);
  }
  G().SellerInLiquidation = false;
  company_identity::LiquidationSlot() = 1;
}

bool LoadCompanyIdentity(IdentityRead read) {
  // Loading runs in two phases: all files are read into lists first, and the identity is cleared
  // and filled afterwards. An unreadable shared copy thus cannot leave the local store's values
  // half applied.
  QList<QStringList> stores;
  for (const QString& path : company_identity::StorePaths(read)) {
    QStringList lines;
    switch (ReadSettingsFileLines(path, lines, company_identity::kMostStoreBytes)) {
      case SettingsFileRead::Read: stores << lines; break;
      case SettingsFileRead::Missing: break;
      case SettingsFileRead::Unreadable: return false;  // the identity in memory stays as it is
    }
  }
  ClearCompanyIdentity();
  // Applied in the order of StorePaths, so values read from the shared copy replace the local
  // ones.
  for (const QStringList& lines : stores) company_identity::ApplyStoreLines(lines);
  return !stores.isEmpty();
}

bool ReportUnreadableCompanyIdentity(IdentityRead read) {
  bool any = false;
  // Goes on after the first damaged store, so two of them bring two messages. The identity in
  // memory is not changed.
  for (const QString& path : company_identity::StorePaths(read))
    if (UnreadableSettingsFileAt(path, company_identity::kMostStoreBytes)) {
      ShowUnreadableSettingsFile(company_identity::kStoreWhat, path);
      any = true;
    }
  return any;
}

bool SaveCompanyIdentity() {
  bool saved = company_identity::WriteStore(CompanyIdentityPath());
  // The write stands before "&& saved" so that the shared copy is attempted even when the local
  // one failed; the other way round, the short circuit would skip it. True therefore means that
  // every store due was written.
  if (WS().MultiUserMode && SharedCompanyIdentityPath() != CompanyIdentityPath())
    saved = company_identity::WriteStore(SharedCompanyIdentityPath()) && saved;
  return saved;
}

// The path is that of the store file itself, not of its folder, and the data written are those now
// in memory.
bool SaveCompanyIdentityTo(const QString& path) { return company_identity::WriteStore(path); }

QString CompanyNameInIdentityStore(const QString& path) {
  // The store can be read just into the shared states, so the current identity is set aside first.
  // Until restore() runs, those states hold the other company's data and nothing else should use
  // them.
  const company_identity::IdentityInMemory current;
  ClearCompanyIdentity();
  // The name is copied out before the identity is put back.
  const QString name = company_identity::ReadStore(path) ? Letterhead().UserDataLines[0].trimmed() : QString();
  current.restore();
  return name;
}

QByteArray NewCompanyIdentityBytes(const QString& name) {
  const company_identity::IdentityInMemory current;
  ClearCompanyIdentity();
  Letterhead().UserDataLines[0] = name;
  // The lines must be built before restore(), while the states hold just the new name. They are a
  // separate list, so turning them into bytes afterwards is not affected by the restored identity.
  const QStringList lines = company_identity::StoreLines();
  current.restore();
  return TextLinesBytes(lines);
}

}  // namespace core
