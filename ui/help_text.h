#pragma once

// The short guide that the help command (F1) shows: how to enter a system
// and how to read the answer. UTF-8; each "\n"-ended line is one paragraph
// (never broken by hand: the window wraps it), an empty line between
// sections.
extern const char* const kHelpCaption;
extern const char* const kHelpText;
