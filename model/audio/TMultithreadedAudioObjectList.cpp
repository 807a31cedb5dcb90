/*
 * Keeps a set of document pointers that mirrors which processing counters are not 0, with one
 * mutex over both the set and the counter changes.
 */
#include "model/audio/TMultithreadedAudioObjectList.h"

#include "model/audio/TAudioObject.h"

#include <QMutex>

#include <set>

namespace {
QMutex g_mutex;
std::set<const TAudioObject*> g_documents;
} // namespace

bool TMultithreadedAudioObjectList::Contains(const TAudioObject* document)
{
  QMutexLocker lock(&g_mutex);
  return g_documents.count(document) != 0;
}

int TMultithreadedAudioObjectList::Count()
{
  QMutexLocker lock(&g_mutex);
  return int(g_documents.size());
}

void TMultithreadedAudioObjectList::ChangeCounter(TAudioObject& document, const std::function<void()>& change)
{
  QMutexLocker lock(&g_mutex);
  // Runs with the non-recursive mutex held, so the callback must not call back into this list, or
  // it deadlocks.
  change();
  if (document.m_processingCount.load() != 0)
    g_documents.insert(&document);
  else
    g_documents.erase(&document);
}

void TMultithreadedAudioObjectList::Forget(const TAudioObject* document)
{
  QMutexLocker lock(&g_mutex);
  g_documents.erase(document);
}
