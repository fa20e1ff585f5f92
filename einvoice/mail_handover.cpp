// Whether the last mail went to an outside mail program, whose outcome the program cannot know.
#include "einvoice/einvoice_services.h"
#include "einvoice/mail_accounts.h"
#include "einvoice/mail_sending.h"

namespace einvoice {

bool LastMailHandedToMailProgram() { return MailAccountOfKind(MailSending().LastAccountKind).sendWay != kSendBySmtp; }

}  // namespace einvoice
