// Which object executes a command of the main window's registry: the
// command's context decides between the main window and the active views.
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TView.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/workspace/FocusedViews.h"
#include "gui/workspace/TMainWorkspace.h"

#include <QMetaObject>
#include <QVariant>

namespace {

// The active audio-file view itself for a command of the whole view, else
// one of its panes: the second when the triggering asks for it and there is one.
QObject* AudioFileChoice(const TAction& action, const QVariant& data)
{
  TView* view = ActiveViewOfKind("Wave");
  if (!view)
    return nullptr;
  if (action.Flags() & TAction::kWholeView)
    return view;
  bool isNumber = false;
  const int pane = data.toInt(&isNumber);
  if (isNumber && pane != 0)
    if (QWidget* second = view->EditPane(1))
      return second;
  return view->EditPane(0);
}

// The part of the view that serves the command (a montage view keeps its
// commands in families of their own).
QObject* ViewReceiver(TView* view, const TAction& action)
{
  return view ? view->CommandReceiver(action.Key()) : nullptr;
}

} // namespace

namespace {

// The main window has the slot of the command's family ("_ActExplicitGain"
// for "ActExplicitGain>Quarter.dat").
bool ServesFamily(const QObject& window, const QByteArray& key)
{
  const int argument = key.indexOf('>');
  if (argument <= 0)
    return false;
  const QByteArray slot = '_' + key.left(argument) + "(const TActionRegistry*)";
  return window.metaObject()->indexOfMethod(QMetaObject::normalizedSignature(slot.constData())) >= 0;
}

} // namespace

QObject* TMainWorkspace::GetCommandTarget(const TAction& action, const QVariant& data) const
{
  auto* self = const_cast<TMainWorkspace*>(this);
  switch (action.Context()) {
  case kContextMainWindow:
  case kContextMainWindow2:
    return self;
  case kContextActiveView: {
    if (!(action.Flags() & TAction::kActiveViewContext))
      return self;
    TView* view = TView::Of(TDocManager::Instance().ActiveView());
    const bool audioFileView = view && view->GetDocument() && view->GetDocument()->GetDocType() == 1;
    return audioFileView ? AudioFileChoice(action, data) : ViewReceiver(view, action);
  }
  case kContextWaveEditor:
    return AudioFileChoice(action, data);
  case kContextMontageEditor:
    return ViewReceiver(ActiveViewOfKind("AudioMontage"), action);
  case kContextWaveElseMontage:
    return ActiveViewOfKind("Wave") ? AudioFileChoice(action, data)
                                    : ViewReceiver(ActiveViewOfKind("AudioMontage"), action);
  case kContextPodcastEditor:
    return ActiveViewOfKind("Podcast");
  default:
    // A per-preset command of a family that the main window serves (the
    // offline tools' "ActExplicitGain>..." and the others).
    return ServesFamily(*self, action.Key()) ? self : nullptr;
  }
}
