#pragma once

#include "ui/window/icon.h"

// Icon 128 built from its text images and registered under its number, so
// that the dialogs' icon controls find it. Needs the toolkit to be running;
// builds and registers the icon on the first call only.
Icon LoadProgramIcon();
