#pragma once
// The transport's choices for every kind of document, as a transport lends
// them, for the fake's lifetime: none until a test lends them.
#include "model/audio/TransportChoices.h"

class TFakePlaybackTransport
{
public:
  TFakePlaybackTransport() = default;
  ~TFakePlaybackTransport() { Lend(false); }
  TFakePlaybackTransport(const TFakePlaybackTransport&) = delete;
  TFakePlaybackTransport& operator=(const TFakePlaybackTransport&) = delete;

  void Lend(bool lent)
  {
    for (ETransportDocumentKind kind : {ETransportDocumentKind::kAudioFile, ETransportDocumentKind::kMontage})
      LendTransportChoices(kind, lent ? &m_choices : nullptr);
  }

  TTransportChoices m_choices;
};
