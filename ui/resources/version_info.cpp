/*
 * Fills one constant version record by position, so the initializers must follow the order of the
 * struct's fields; it is built on the first call.
 */
#include "ui/resources/version_info.h"

#include "ui/resources/strings.h"

const VersionInfo& ProgramVersionInfo() {
  static const VersionInfo info{
      {2, 1, 0, 1},
      {2, 1, 0, 1},
      "複素数を係数とするｎ元連立一次方程式を解きます。"
      "このプログラムの使用は各自の責任において行ってください。",
      "Kesto Vantor developers",
      "Kesto Vantor",
      "2, 1, 0, 1",
      "QRV",
      kCopyrightLine,
      "QRV.EXE",
      "Kesto Vantor",
      "2, 1, 0, 1",
      0x0411,
      1200,
  };
  return info;
}
