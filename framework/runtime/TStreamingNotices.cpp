#include "framework/runtime/TStreamingNotices.h"

TStreamingNotices& TStreamingNotices::Instance()
{
  static TStreamingNotices notices;
  return notices;
}
