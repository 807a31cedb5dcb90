#pragma once

#include "foundation/base/String.h"
#include "foundation/base/files/FNPath.h"

// The standard folders that the application fills in at start-up: a text
// and four folder paths, all empty at first. Paths read them for special
// folders; the host context hands the same record to the application.
struct StandardFolders
{
  String text;
  FNPath folders[4]{FNPath(FPath::kFolder), FNPath(FPath::kFolder), FNPath(FPath::kFolder),
                    FNPath(FPath::kFolder)};

  // The process-wide record, made on first request.
  static StandardFolders& instance();
};
