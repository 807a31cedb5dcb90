#pragma once
// The status block of one kit call and the report made of it: every kit
// call takes a zeroed block, and each is followed by Report under the
// call's name, which turns a failure into the text the callers pass on and
// the CD log shows. The layer shows nothing itself.
#include "engine/cd/devo/DevoKit.h"

#include <QString>

struct TCdCommandResult : TDevoStatus
{
  QString reportText;

  TCdCommandResult() { Clear(); }
  // Zeroes the status fields and empties the report text.
  void Clear();
  // Makes the report text of the status under the call's name; `clear`
  // zeroes the status fields afterwards (the text stays); `out` receives
  // the text. Answers whether the status was a success (severity 0).
  bool Report(const char* commandName, bool clear, QString* out = nullptr);
};

// A kit value as the reports show it: "0x%08X".
QString CdHexText(uint32_t value);
