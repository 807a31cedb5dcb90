#pragma once
// While a command changes many clips at once, the montage views keep the
// range they show instead of following each change: as long as a
// suppression is alive, the track areas' scrolling to a position and
// zooming to a range do nothing. Suppressions nest; each ends with its
// scope, on every way out. Main thread only.

class TScopedAutoScrollSuppression
{
public:
  TScopedAutoScrollSuppression();
  ~TScopedAutoScrollSuppression();
  TScopedAutoScrollSuppression(const TScopedAutoScrollSuppression&) = delete;
  TScopedAutoScrollSuppression& operator=(const TScopedAutoScrollSuppression&) = delete;
};

bool IsAutoScrollSuppressed();
