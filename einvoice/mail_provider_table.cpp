// The providers' public mail servers, tried in this order by the account completion.
#include "einvoice/mail_provider_table.h"

namespace einvoice {

namespace {

// Holds two constant lookup tables, one of SMTP servers with their IMAP hosts and one of IMAP
// hosts for certified mail, and hands them out as read-only spans. Callers walk the rows
// themselves, so row order is part of the data. The second key of a row may be null and has to be
// checked before it is used as text. Each row pairs port 465 with "SSL" or port 587 with "TLS";
// change the two together.
constexpr MailProvider kProviders[] = {
    {{"gmail.com", "googlemail.com"}, "smtp.gmail.com", "465", "SSL", "imap.gmail.com"},
    {{"outlook.it", "outlook.com"}, "smtp-mail.outlook.com", "587", "TLS", "outlook.office365.com"},
    {{"hotmail.it", "hotmail.com"}, "smtp-mail.outlook.com", "587", "TLS", "outlook.office365.com"},
    {{"live.it", "live.com"}, "smtp-mail.outlook.com", "587", "TLS", "outlook.office365.com"},
    {{"msn.com", nullptr}, "smtp-mail.outlook.com", "587", "TLS", "outlook.office365.com"},
    {{"yahoo.it", "yahoo.com"}, "smtp.mail.yahoo.com", "465", "SSL", "imap.mail.yahoo.com"},
    {{"icloud.com", "me.com"}, "smtp.mail.me.com", "587", "TLS", "imap.mail.me.com"},
    {{"libero.it", "inwind.it"}, "smtp.libero.it", "465", "SSL", "imapmail.libero.it"},
    {{"iol.it", "blu.it"}, "smtp.libero.it", "465", "SSL", "imapmail.libero.it"},
    {{"virgilio.it", nullptr}, "out.virgilio.it", "465", "SSL", "in.virgilio.it"},
    {{"alice.it", "tim.it"}, "out.alice.it", "465", "SSL", "in.alice.it"},
    {{"tin.it", nullptr}, "mail.tin.it", "465", "SSL", "box.tin.it"},
    {{"tiscali.it", nullptr}, "smtp.tiscali.it", "465", "SSL", "imap.tiscali.it"},
    {{"fastwebnet.it", nullptr}, "smtp.fastwebnet.it", "587", "TLS", "imap.fastwebnet.it"},
    {{"aruba.it", nullptr}, "smtps.aruba.it", "465", "SSL", "imaps.aruba.it"},
    {{"aruba.it TLS", nullptr}, "smtp.aruba.it", "587", "TLS", "imap.aruba.it"},
    {{"register.it", nullptr}, "authsmtp.securemail.pro", "465", "SSL", "imap.securemail.pro"},
    {{"email.it", nullptr}, "smtp.email.it", "465", "SSL", ""},
    {{"pec.it", "arubapec.it"}, "smtps.pec.aruba.it", "465", "SSL", "imaps.pec.aruba.it"},
    {{"legalmail.it", nullptr}, "sendm.cert.legalmail.it", "465", "SSL", "mbox.cert.legalmail.it"},
    {{"postacert.it", nullptr}, "smtps.postacert.it", "465", "SSL", "imaps.postacert.it"},
    {{"pec.libero.it", nullptr}, "smtps.pec.libero.it", "465", "SSL", "imaps.pec.libero.it"},
    {{"registerpec.it", nullptr}, "smtp.registerpec.it", "465", "SSL", "imap.registerpec.it"},
    {{"pec.actalis.it", nullptr}, "smtps-pec.actalis.it", "465", "SSL", "imaps-pec.actalis.it"},
    {{"cert.legalmail.it", "legalmail.it SSL"}, "sendm.cert.legalmail.it", "465", "SSL", "mbox.cert.legalmail.it"},
};

// The first six rows repeat IMAP hosts that also stand in kProviders, so a changed host must be
// corrected in both tables. The last four providers appear only here and have no SMTP row.
constexpr PecImapProvider kPecImapProviders[] = {
    {{"pec.it", "arubapec.it"}, "imaps.pec.aruba.it"},
    {{"legalmail.it", "cert.legalmail.it"}, "mbox.cert.legalmail.it"},
    {{"postacert.it", nullptr}, "imaps.postacert.it"},
    {{"pec.libero.it", nullptr}, "imaps.pec.libero.it"},
    {{"registerpec.it", nullptr}, "imap.registerpec.it"},
    {{"pec.actalis.it", nullptr}, "imaps-pec.actalis.it"},
    {{"gigapec.it", nullptr}, "imap.gigapec.it"},
    {{"sicurezzapostale.it", nullptr}, "mbox.sicurezzapostale.it"},
    {{"pec.buffetti.it", nullptr}, "imaps.pec.buffetti.it"},
    {{"mypec.eu", nullptr}, "imaps.mypec.eu"},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count changed. It points at
// static storage and stays valid for the whole run.
std::span<const MailProvider> MailProviders() { return kProviders; }
std::span<const PecImapProvider> PecImapProviders() { return kPecImapProviders; }

}  // namespace einvoice
