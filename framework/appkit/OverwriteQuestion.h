#pragma once
// The user's answer to whether an existing file may be replaced: a question
// box with "Replace" and "Cancel" that runs through the modal runner, so
// tests answer it by pressing a button. Main thread.
#include "foundation/core/TFile.h"

class TOverwriteQuestion : public IOverwriteQuestionHook
{
public:
  bool MayOverwrite(const TFileName& name) override;
};

// "Do you want to replace <name>?"
QString OverwriteQuestionText(const TFileName& name);
