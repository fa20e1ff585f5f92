// Layer check fixture: a documents unit.
#include "storage/engine.h"
  #  include "entry/document_parameters.h"
// #include "entry/commented_out.h"
#include "documents/posting_hooks.h"
#include "accounts/accounts_services.h"
