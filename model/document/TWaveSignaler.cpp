#include "model/document/TWaveSignaler.h"

#include "model/document/TWave.h"

#include <QPointer>

namespace {

TWave* DocumentOf(const IDocumentView* view)
{
  return view ? qobject_cast<TWave*>(view->GetDocument()) : nullptr;
}

} // namespace

TWaveSignaler::TWaveSignaler()
    : TDocumentSignaler(QStringLiteral("Wave"), [](QObject* view) -> IDocumentView* {
        return IsWaveView(view) ? DocumentViewOf(view) : nullptr;
      })
{
}

TWaveSignaler::~TWaveSignaler() = default;

TWaveSignaler& TWaveSignaler::Instance()
{
  static TWaveSignaler signaler;
  return signaler;
}

bool TWaveSignaler::IsWaveView(const QObject* view)
{
  if (!view)
    return false;
  // Until the editor view exists, any view of an audio-file document is one.
  const IDocumentView* plain = qobject_cast<IDocumentView*>(view);
  return view->inherits("TWaveView") || (plain && qobject_cast<TWave*>(plain->GetDocument()));
}

bool TWaveSignaler::SetActiveView(IDocumentView* view)
{
  const TViewPointer previous = ActiveView();
  if (!TDocumentSignaler::SetActiveView(view && IsWaveView(view->ViewObject()) ? view : nullptr))
    return false;
  IDocumentView* active = ActiveView();
  TWave* document = DocumentOf(active);
  // The commands follow the document of the active view.
  emit SignalActiveWaveViewChanged(previous, document ? active : nullptr);
  if (!document) {
    emit SignalNoActiveWave();
    return true;
  }
  TConnectionList& list = Connections();
  list << connect(document, &TDocument::SignalDataChanged, this, &TWaveSignaler::SignalUpdatedWave);
  list << connect(document, &TAudioObject::SignalNewSize, this, &TWaveSignaler::SignalUpdatedWave);
  list << connect(document, &TAudioObject::SignalUpdatedChannels, this, &TWaveSignaler::SignalUpdatedWave);
  list << connect(document, &TAudioObject::SignalUpdatedBitFormat, this, &TWaveSignaler::SignalUpdatedWave);
  list << connect(document, &TAudioObject::SignalUpdatedSampleRate, this, &TWaveSignaler::SignalUpdatedWave);
  list << connect(document, &TAudioObject::SignalUseMasterSection, this,
                  &TWaveSignaler::SignalUseMasterSection);
  list << connect(document, &TAudioObject::SignalPossibleStyleSwitch, this,
                  &TWaveSignaler::SignalPossibleStyleSwitch);
  list << connect(document, &TAudioObject::SignalUpdatedSelectedRange, this,
                  [this](const TAudioObject*, BUserAction user) { emit SignalWaveSelectionChanged(user); });
  list << connect(document, &TAudioObject::SignalNewCursorPosition, this,
                  [this](const TAudioObject*, BUserAction) { emit SignalWaveSelectionChanged(false); });
  list << connect(document, &TAudioObject::SignalNewCursorPosition, this,
                  &TWaveSignaler::SignalNewCursorPosition);
  list << connect(document, &TWave::SignalMetadataChanged, this, &TWaveSignaler::SignalMetadataChanged);
  emit SignalNewActiveWave();
  return true;
}

TWave* TWaveSignaler::GetActiveWave() const
{
  return DocumentOf(ActiveView());
}

TWave* TWaveSignaler::GetActiveOrLastWave() const
{
  if (TWave* active = GetActiveWave())
    return active;
  return DocumentOf(LastView());
}

void RegisterWaveSignaler()
{
  RegisterDocumentSignaler(&TWaveSignaler::Instance());
}

void UnregisterWaveSignaler()
{
  UnregisterDocumentSignaler(&TWaveSignaler::Instance());
}

void ConnectToWaveChanges(const QObject* sender, const QObject* receiver, const char* slot)
{
  QObject::connect(sender, SIGNAL(SignalUpdatedWave()), receiver, slot);
  QObject::connect(sender, SIGNAL(SignalWaveSelectionChanged(BUserAction)), receiver, slot);
}
