/*
 * Keeps a view and its document linked for the view's lifetime, signals real changes of the active
 * state, and marks a changed document with " *" in the caption.
 */
#include "platform/zid/TView.h"

#include "platform/zid/TDocument.h"

TView::TView(TDocument* document, QWidget* parent) : QWidget(parent), m_document(document)
{
  if (document)
    document->AddView(this);
}

TView::~TView()
{
  // Null when the document went first; then there is no list to leave.
  if (TDocument* document = Document())
    document->RemoveView(this);
}

TDocument* TView::Document() const
{
  return static_cast<TDocument*>(m_document.data());
}

void TView::SetActive(bool active)
{
  if (m_active == active)
    return;
  m_active = active;
  emit SignalActivated(active);
}

void TView::UpdateCaption()
{
  if (const TDocument* document = Document())
    setWindowTitle(document->GetTitle() + (document->IsChanged() ? QStringLiteral(" *") : QString()));
}
