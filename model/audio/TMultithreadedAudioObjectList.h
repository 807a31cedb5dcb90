#pragma once

// The process-wide list of the audio documents being processed. A document
// is listed while its being-processed counter is not 0 and never after its
// destruction began, so a listed document is alive and marked. Every change
// of a counter runs under the list's lock, which keeps the list and the
// counters in step.

#include <QtGlobal>

#include <functional>

class TAudioObject;

class TMultithreadedAudioObjectList
{
public:
  static bool Contains(const TAudioObject* document);
  static int Count();

private:
  friend class TAudioObject;
  friend class TProcessingGuard;

  // Runs the change of the document's counter under the list's lock, then
  // lists or unlists the document by the counter's new value.
  static void ChangeCounter(TAudioObject& document, const std::function<void()>& change);
  // Unlists the document for good (its destructor).
  static void Forget(const TAudioObject* document);
};
