#include "gui/transport/tests/TransportTestDocument.h"

#include "model/audio/AudioObjectHooks.h"

struct TActiveTestDocument::TAnswer : IAudioObjectRegistryHook
{
  explicit TAnswer(TAudioObject* document) : document(document), installed(g_audioObjectRegistryHook, this) {}
  TAudioObject* GetActiveDocument(int kind) const override
  {
    return document && (kind == kMontage) == document->IsMontage() ? document : nullptr;
  }
  TAudioObject* GetLastDocument(int kind) const override { return GetActiveDocument(kind); }
  TAudioObject* document;
  TScopedHook<THook<IAudioObjectRegistryHook>> installed;
};

TActiveTestDocument::TActiveTestDocument(TAudioObject* document)
    : m_answer(std::make_unique<TAnswer>(document))
{
}

TActiveTestDocument::~TActiveTestDocument() = default;
