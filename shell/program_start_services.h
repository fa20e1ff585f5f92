#pragma once
// The start of the remote-assistance program, as the working-folder choice offers it.

namespace core {

// Starts the remote-assistance program.
void StartRemoteAssistance();

}  // namespace core
