/*
 * Makes a document the current one through a TActiveDocumentViews hidden in TAnswer; with null,
 * nothing is made current.
 */
#include "gui/transport/tests/TransportTestDocument.h"

#include "model/audio/tests/TActiveDocumentViews.h"

struct TActiveTestDocument::TAnswer
{
  TActiveDocumentViews views;
};

TActiveTestDocument::TActiveTestDocument(TAudioObject* document) : m_answer(std::make_unique<TAnswer>())
{
  if (document)
    m_answer->views.MakeCurrent(document, document->IsMontage() ? TActiveDocumentViews::kMontage
                                                                : TActiveDocumentViews::kAudioFile);
}

// Defaulted here because unique_ptr needs the complete TAnswer to delete it.
TActiveTestDocument::~TActiveTestDocument() = default;
