#pragma once

#include <string>

// The copyright line shown in both dialogs and in the version information.
extern const char* const kCopyrightLine;

// The text of string resource `id`; empty when there is no such string.
std::string LoadResourceString(int id);
