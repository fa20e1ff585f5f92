#pragma once
// The seams of the engine layers (core, storage, documents): where a unit of these layers needs
// a higher subsystem, its folder declares a small hook named for what it needs, and the higher
// subsystem installs it in <folder>/<folder>_seams.cpp (<folder>::RegisterSeams). A hook not
// installed answers as the placeholder of the missing subsystem does.

namespace core {

// Installs every subsystem's hooks: the program calls it at start, before any window, and each
// test binary before its tests. The build writes it (cmake/BrisovalSubsystem.cmake).
void RegisterAllSeams();

}  // namespace core
