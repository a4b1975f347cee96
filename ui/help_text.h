#pragma once

// The short guide that the help command (F1) shows: how to enter a system
// and how to read the answer. UTF-8, "\n" line ends.
extern const char* const kHelpCaption;
extern const char* const kHelpText;
