// The print window's mail tests send through the same loopback servers the mail tests start.
#include "einvoice/mail_test_servers.cpp"  // NOLINT(bugprone-suspicious-include): the mail tests' servers, built here too
