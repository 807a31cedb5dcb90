#pragma once
// What a loop-tuner engine sees of its host: one entry that answers the
// numbered requests of ELoopTunerRequest. The loop dialogs answer it for
// the active audio file (TLoopTunerPlugIn); an engine never touches the
// document itself.
#include "engine/loops/ELoopTunerRequest.h"

class TLoopTuner
{
public:
  virtual ~TLoopTuner() = default;
  // Unknown requests answer 0 and do nothing.
  virtual qint64 HostRequest(ELoopTunerRequest request, qintptr value) = 0;

  qint64 Ask(ELoopTunerRequest request) { return HostRequest(request, 0); }
  template <class T> qint64 Ask(ELoopTunerRequest request, T* record)
  {
    return HostRequest(request, reinterpret_cast<qintptr>(record));
  }
};
