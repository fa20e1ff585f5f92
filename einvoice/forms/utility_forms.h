#pragma once
// Installs the windows of the e-invoice utilities (preservation, unsent check, portal import,
// export of e-invoice files) for the logic's services.
namespace einvoice {
void InstallUtilityForms();
}
