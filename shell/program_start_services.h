#pragma once
// The start of the remote-assistance program, as the working-folder choice offers it. Until
// it is built it reaches the placeholder.

namespace core {

// Starts the remote-assistance program.
void StartRemoteAssistance();

}  // namespace core
