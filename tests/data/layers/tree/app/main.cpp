// Layer check fixture: the program includes any layer and any window.
#include "core/forms/window.h"
#include "shell/main_window.h"
