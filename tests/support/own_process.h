#pragma once
// A test that runs the program's main window in the test binary itself: the window binds every
// subsystem's windows for the process when it is made, so the suites that share the test process
// would go on with them. Such a test runs again in a new process of its binary, alone.
namespace testing_support {

// In the test's own process: runs the test alone in a new process of the binary (its output
// shown with the test's), fails the test when that run fails, and gives false: the test then
// returns. In that new process: true, and the test goes on there.
bool InOwnProcess();

}  // namespace testing_support
