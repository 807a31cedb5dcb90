#pragma once

// Records the change codes a montage posts, with value and subject.

#include "foundation/core/TEventPublisher.h"
#include "foundation/core/TEventSubscriber.h"

#include <vector>

struct TPostedChange
{
  int code;
  long value;
  void* object;
};

class TChangeRecorder : public TEventSubscriber
{
public:
  explicit TChangeRecorder(TEventPublisher& publisher) { publisher.SubscribeAll(*this); }
  ~TChangeRecorder() override { LeaveAllPublishers(); }

  void OnEvent(int code, long value, double, void* object, TEventPublisher*, int) override
  {
    changes.push_back({code, value, object});
  }
  int Count(int code) const
  {
    int count = 0;
    for (const TPostedChange& change : changes)
      count += change.code == code;
    return count;
  }

  std::vector<TPostedChange> changes;
};
