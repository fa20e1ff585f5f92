#pragma once
// Installs the windows of the setup services (about box, information window,
// example data, reference date, company setup).
namespace setup {
void InstallSetupForms();
}
