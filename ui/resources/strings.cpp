/*
 * Keeps resource strings as literals chosen by a switch, so a new number needs its own case here.
 */
#include "ui/resources/strings.h"

#include "ui/resources/resource_ids.h"

const char* const kCopyrightLine = "Copyright (C) 2026 Kesto Vantor";

std::string LoadResourceString(int id) {
  switch (id) {
    case IDS_ABOUTBOX:
      return "ﾊﾞｰｼﾞｮﾝ情報(QRV) (&A)...";
    default:
      return {};
  }
}
