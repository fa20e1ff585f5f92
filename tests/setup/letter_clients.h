#pragma once
// The clients archive of the letters tests: code, name and e-mail fields (the e-mail field the
// archive's address), one client for each firm, the first one current.
#include <QStringList>

#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace letter_tests {

inline storage::PArchivio LetterClients(const QStringList& firms) {
  storage::PArchivio clients = storage::ClientsArchive();
  storage::ClearFieldDescriptions(clients->DatiCampi);
  const QStringList names = {QStringLiteral("Codice"), QStringLiteral("Ragione Sociale"), QStringLiteral("Email")};
  for (int i = 1; i <= 3; ++i) {
    clients->DatiCampi[i].NomeCampo = names.at(i - 1);
    clients->DatiCampi[i].InizioCampo = 1 + 40 * (i - 1);
    clients->DatiCampi[i].LunghCampo = 40;
  }
  clients->Arita = 3;
  clients->DAT.iNcEmail = 3;
  clients->DAT.NomeElemento1s = QStringLiteral("Cliente");
  clients->DAT.NomeElementi2p = QStringLiteral("Clienti");
  for (int i = 0; i < firms.size(); ++i) {
    QString text(200, QLatin1Char(' '));
    storage::SetField(clients, text, QStringLiteral("C%1").arg(i + 1), 1);
    storage::SetField(clients, text, firms.at(i), 2);
    storage::SetField(clients, text, QStringLiteral("info@c%1.it").arg(i + 1), 3);
    storage::NewElementAtEnd(clients, i + 1, i, text);
  }
  clients->PElemtr = clients->PE;
  return clients;
}

}  // namespace letter_tests
