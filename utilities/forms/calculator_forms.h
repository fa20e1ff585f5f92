#pragma once
// The date and interest calculators' windows behind the logic's UtilityWindows.
namespace utilities {

void InstallCalculatorForms();

}  // namespace utilities
