/*
 * Declares a record that one accessor hands out by reference; its version numbers stand both as
 * integers and as text, so a change must touch both.
 */
#pragma once

// The program's version information block.

#include <array>

struct VersionInfo {
  std::array<int, 4> fileVersion;     // 2.1.0.1
  std::array<int, 4> productVersion;  // 2.1.0.1
  // The text fields own nothing: their targets must outlive the record, as string literals do.
  const char* comments;
  const char* companyName;
  const char* fileDescription;
  const char* fileVersionText;     // "2, 1, 0, 1"
  const char* internalName;
  const char* legalCopyright;
  const char* originalFilename;
  const char* productName;
  const char* productVersionText;  // "2, 1, 0, 1"
  int language;                    // 0x0411, Japanese
  int codePage;                    // 1200, UTF-16
};

const VersionInfo& ProgramVersionInfo();
