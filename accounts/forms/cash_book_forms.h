#pragma once
// Installs the windows of the cash book's codes and choosers behind their logic.
namespace accounts {
void InstallCashBookForms();
}
