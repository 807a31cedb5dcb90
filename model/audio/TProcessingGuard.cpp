/*
 * Raises a document's processing counter on construction and lowers it on destruction, both
 * through ChangeCounter; a null document makes the guard do nothing.
 */
#include "model/audio/TProcessingGuard.h"

#include "model/audio/TAudioObject.h"
#include "model/audio/TMultithreadedAudioObjectList.h"

#include <QDebug>

#include <atomic>

TProcessingGuard::TProcessingGuard(TAudioObject* document) : m_document(document)
{
  if (m_document)
    TMultithreadedAudioObjectList::ChangeCounter(*m_document, [this] { ++m_document->m_processingCount; });
}

// The document is reached through a raw pointer, so it must outlive the guard.
TProcessingGuard::~TProcessingGuard()
{
  if (!m_document)
    return;
  TMultithreadedAudioObjectList::ChangeCounter(*m_document, [this] {
    if (--m_document->m_processingCount < 0) {
      // Someone cleared the counter while this guard held it.
      m_document->m_processingCount.store(0);
      // The exchange lets only the first occurrence in the process log a warning.
      static std::atomic<bool> warned{false};
      if (!warned.exchange(true))
        qWarning("Being-processed counter below 0 after a guard: an unbalanced clear; reset to 0");
    }
  });
}
