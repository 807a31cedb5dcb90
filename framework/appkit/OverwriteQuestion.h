#pragma once
// The user's answer to whether an existing file may be replaced: the
// interaction service asks it with "Replace" and "Cancel", and Enter keeps
// the file. Main thread.
#include "foundation/core/TFile.h"

class TOverwriteQuestion : public IOverwriteQuestionHook
{
public:
  bool MayOverwrite(const TFileName& name) override;
};

// "Do you want to replace <name>?"
QString OverwriteQuestionText(const TFileName& name);
