#pragma once
// The mail providers the account completion knows: SMTP servers by domain and, for certified
// mail, IMAP servers by domain.
#include <span>

namespace einvoice {

struct MailProvider {
  const char* keys[2];  // domains; a second variant of a provider is "domain TLS" or "domain SSL"
  const char* smtpHost;
  const char* smtpPort;  // "465", "587" or "25"
  const char* security;  // "SSL" or "TLS"
  const char* imapHost;  // empty when unknown; its port is 993
};
struct PecImapProvider {
  const char* keys[2];
  const char* imapHost;
};

std::span<const MailProvider> MailProviders();
std::span<const PecImapProvider> PecImapProviders();

}  // namespace einvoice
