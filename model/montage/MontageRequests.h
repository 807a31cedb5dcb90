#pragma once

// What the montage asks the user through the interaction service.

#include "framework/appkit/IInteraction.h"

#include <QString>

// The rate of a new montage: the dialog starts at `rate` and gives the
// chosen one back.
class TNewMontageRateRequest : public TSettingsRequest
{
public:
  QString title;
  int rate = 44100;
};
