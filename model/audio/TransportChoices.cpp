/*
 * Keeps one borrowed pointer for each document kind; the lender still owns the choices and must
 * keep them alive until it lends others or null.
 */
#include "model/audio/TransportChoices.h"

#include "model/audio/TAudioObject.h"

namespace {

// Answers the slot by reference, for writing and reading.
const TTransportChoices*& Lent(ETransportDocumentKind kind)
{
  static const TTransportChoices* audioFiles = nullptr;
  static const TTransportChoices* montages = nullptr;
  return kind == ETransportDocumentKind::kMontage ? montages : audioFiles;
}

} // namespace

void LendTransportChoices(ETransportDocumentKind kind, const TTransportChoices* choices)
{
  Lent(kind) = choices;
}

const TTransportChoices* TransportChoicesOf(const TAudioObject& document)
{
  return Lent(document.IsMontage() ? ETransportDocumentKind::kMontage : ETransportDocumentKind::kAudioFile);
}
