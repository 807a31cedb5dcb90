// Which object executes a command of the main window's registry: the
// command's context decides between the main window and the active views.
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TView.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/workspace/FocusedViews.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/TWorkspaceCommandFamilies.h"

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
  if (isNumber && pane != 0 && view->EditPane(1))
    return view->EditPaneReceiver(1, action.Key());
  return view->EditPaneReceiver(0, action.Key());
}

// The part of the view that serves the command (a montage view keeps its
// commands in families of their own).
QObject* ViewReceiver(TView* view, const TAction& action)
{
  return view ? view->CommandReceiver(action.Key()) : nullptr;
}

} // namespace

QObject* TMainWorkspace::CommandReceiver(const QByteArray& key) const
{
  QObject* family = m_commands->Receiver(key);
  return family ? family : const_cast<TMainWorkspace*>(this);
}

QObject* TMainWorkspace::GetCommandTarget(const TAction& action, const QVariant& data) const
{
  switch (action.Context()) {
  case kContextMainWindow:
  case kContextMainWindow2:
    return CommandReceiver(action.Key());
  case kContextActiveView: {
    if (!(action.Flags() & TAction::kActiveViewContext))
      return CommandReceiver(action.Key());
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
    return ViewReceiver(ActiveViewOfKind("Podcast"), action);
  default: {
    // A per-preset command of a family that the main window serves (the
    // offline tools' "ActExplicitGain>..." and the others).
    if (action.Key().indexOf('>') <= 0)
      return nullptr;
    QObject* receiver = CommandReceiver(action.Key());
    return TActionRegistry::HasSlot(receiver, action.Key()) ? receiver : nullptr;
  }
  }
}
