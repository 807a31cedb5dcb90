#pragma once

#include "foundation/base/FObject.h"

#include <cstdint>
#include <memory>

class Timer;

// Receives the firings of a timer, on the main event loop's thread.
class ITimerCallback
{
public:
  virtual ~ITimerCallback() = default;
  virtual void onTimer(Timer* timer) = 0;
};

// A repeating timer; it runs until stopped or released.
class Timer : public FObject
{
  FOBJECT_CLASS(Timer, FObject)

public:
  virtual void stop() = 0;
};

// A repeating timer on the main event loop, first firing one interval from
// now. Null without a target, or when there is no event loop to run it.
Timer* createPlatformTimer(ITimerCallback* target, std::uint32_t intervalMilliseconds);
