#include "model/audio/tests/TActiveDocumentViews.h"

#include "framework/shell/TDocumentSignaler.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"

namespace {

const char* KindName(TActiveDocumentViews::EKind kind)
{
  return kind == TActiveDocumentViews::kMontage ? kMontageViewKind : kAudioFileViewKind;
}

} // namespace

TStandInDocumentView::TStandInDocumentView(TDocument* document) : m_document(document) {}

TDocument* TStandInDocumentView::GetDocument() const
{
  return m_document;
}

TActiveDocumentViews::TActiveDocumentViews()
{
  for (EKind kind : {kAudioFile, kMontage}) {
    // Repeated until none is found, so that a lookup by this name can then answer just the
    // signaler registered by Renew.
    while (TDocumentSignaler* present = FindDocumentSignaler(QString::fromLatin1(KindName(kind)))) {
      UnregisterDocumentSignaler(present);
      m_setAside.push_back(present);
    }
    Renew(kind);
  }
}

TActiveDocumentViews::~TActiveDocumentViews()
{
  for (std::unique_ptr<TDocumentSignaler>& signaler : m_signalers)
    UnregisterDocumentSignaler(signaler.get());
  for (TDocumentSignaler* present : m_setAside)
    RegisterDocumentSignaler(present);
}

void TActiveDocumentViews::SetActive(TAudioObject* document, EKind kind)
{
  m_signalers[kind]->SetActiveView(StandInFor(document));
}

void TActiveDocumentViews::SetLast(TAudioObject* document, EKind kind)
{
  // Read before Renew destroys the signaler; the view itself survives in m_views.
  IDocumentView* active = m_signalers[kind]->ActiveView();
  if (!document) {
    // A signaler never forgets its last view: a new one starts without.
    Renew(kind);
    m_signalers[kind]->SetActiveView(active);
    return;
  }
  m_signalers[kind]->SetLastView(StandInFor(document));
}

void TActiveDocumentViews::MakeCurrent(TAudioObject* document, EKind kind)
{
  Renew(kAudioFile);
  Renew(kMontage);
  SetActive(document, kind);
}

IDocumentView* TActiveDocumentViews::StandInFor(TAudioObject* document)
{
  if (!document)
    return nullptr;
  // Views are added and not removed while the object lives; held by unique_ptr, they keep their
  // address when the vector grows.
  m_views.push_back(std::make_unique<TStandInDocumentView>(document));
  return m_views.back().get();
}

void TActiveDocumentViews::Renew(EKind kind)
{
  // Null on the first call from the constructor; later the old signaler must leave the registry
  // before the assignment destroys it.
  if (m_signalers[kind])
    UnregisterDocumentSignaler(m_signalers[kind].get());
  m_signalers[kind] = std::make_unique<TDocumentSignaler>(QString::fromLatin1(KindName(kind)),
                                                          [](QObject* view) { return DocumentViewOf(view); });
  RegisterDocumentSignaler(m_signalers[kind].get());
}
