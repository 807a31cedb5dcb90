/*
 * Relays the signals of one montage, the document of the active montage view, through a single
 * shared object. SetActiveView lets the base class switch the view, then connects the montage's
 * signals to the relay's own and records the connections in the base's list. Listeners connect to
 * Instance() and ask GetActiveMontage for the document, which is looked up from the active view on
 * each call. The register functions enter and remove that same instance in the document signalers.
 */
#include "model/montage/TMontageSignaler.h"

#include "model/montage/TMontage.h"

namespace {

// Null when there is no view or when its document is not a TMontage.
TMontage* MontageOf(const IDocumentView* view)
{
  return view ? qobject_cast<TMontage*>(view->GetDocument()) : nullptr;
}

} // namespace

// The base class gets a name and a function that turns an object into its document view, with null
// for objects that do not show a montage.
TMontageSignaler::TMontageSignaler()
    : TDocumentSignaler(QStringLiteral("AudioMontage"), [](QObject* view) -> IDocumentView* {
        return IsMontageView(view) ? DocumentViewOf(view) : nullptr;
      })
{
}

TMontageSignaler::~TMontageSignaler() = default;

TMontageSignaler& TMontageSignaler::Instance()
{
  // Created on the first call, which may be the one in RegisterMontageSignaler.
  static TMontageSignaler signaler;
  return signaler;
}

bool TMontageSignaler::IsMontageView(const QObject* view)
{
  const IDocumentView* plain = qobject_cast<IDocumentView*>(view);
  return plain && qobject_cast<TMontage*>(plain->GetDocument());
}

bool TMontageSignaler::SetActiveView(IDocumentView* view)
{
  // A view of another kind of document is passed on as null. The base switches the active view, so
  // ActiveView() below is already the new one.
  if (!TDocumentSignaler::SetActiveView(view && IsMontageView(view->ViewObject()) ? view : nullptr))
    return false;
  TMontage* montage = MontageOf(ActiveView());
  if (!montage)
    return true;
  // Each connection has to go into this list to be dropped with the others at the next switch; one
  // made outside it would go on relaying the previous montage.
  TConnectionList& list = Connections();
  // Five different signals end in SignalUpdatedMontage, so a listener may hear it several times
  // for one operation and cannot tell which property changed.
  list << connect(montage, &TDocument::SignalDataChanged, this, &TMontageSignaler::SignalUpdatedMontage);
  list << connect(montage, &TAudioObject::SignalNewSize, this, &TMontageSignaler::SignalUpdatedMontage);
  list << connect(montage, &TAudioObject::SignalUpdatedChannels, this,
                  &TMontageSignaler::SignalUpdatedMontage);
  list << connect(montage, &TAudioObject::SignalUpdatedBitFormat, this,
                  &TMontageSignaler::SignalUpdatedMontage);
  list << connect(montage, &TAudioObject::SignalUpdatedSampleRate, this,
                  &TMontageSignaler::SignalUpdatedMontage);
  list << connect(montage, &TAudioObject::SignalUseMasterSection, this,
                  &TMontageSignaler::SignalUseMasterSection);
  list << connect(montage, &TAudioObject::SignalPossibleStyleSwitch, this,
                  &TMontageSignaler::SignalPossibleStyleSwitch);
  list << connect(montage, &TAudioObject::SignalUpdatedSelectedRange, this,
                  &TMontageSignaler::SignalSelectedRangeChanged);
  list << connect(montage, &TMontage::SignalClipSelection, this,
                  &TMontageSignaler::SignalClipSelectionChanged);
  list << connect(montage, &TMontage::SignalMovedOrResizedClips, this,
                  &TMontageSignaler::SignalMovedOrResizedClips);
  list << connect(montage, &TAudioObject::SignalNewCursorPosition, this,
                  &TMontageSignaler::SignalNewCursorPosition);
  list << connect(montage, &TMontage::SignalActiveClip, this, &TMontageSignaler::SignalActiveClip);
  // The view lives in a layer above: its signal is found by name.
  QObject* viewObject = ActiveView()->ViewObject();
  // A view class without this signal is accepted and simply not connected. The name is matched as
  // text at run time, so renaming the signal in the view would end the relay without a compile
  // error.
  if (viewObject->metaObject()->indexOfSignal("SignalNewVisibleRange()") >= 0)
    list << connect(viewObject, SIGNAL(SignalNewVisibleRange()), this, SIGNAL(SignalNewVisibleRange()));
  // Emitted after the connections are made, so a listener that reacts by changing the montage
  // already gets the relayed signals.
  emit SignalNewActiveMontage();
  return true;
}

TMontage* TMontageSignaler::GetActiveMontage() const
{
  return MontageOf(ActiveView());
}

bool ActiveMontageHasActiveClip()
{
  const TMontage* montage = TMontageSignaler::Instance().GetActiveMontage();
  return montage && montage->GetActiveClip();
}

void RegisterMontageSignaler()
{
  RegisterDocumentSignaler(&TMontageSignaler::Instance());
}

void UnregisterMontageSignaler()
{
  UnregisterDocumentSignaler(&TMontageSignaler::Instance());
}
