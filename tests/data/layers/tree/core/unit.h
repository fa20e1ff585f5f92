#pragma once
// Layer check fixture: a core header.
#include "core/other.h"
