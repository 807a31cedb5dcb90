#include "gui/workspace/AudioObjectViewRequests.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TView.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/TAudioControllerNotices.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/WorkspaceBlocking.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

// The document's current view: the first of its views, when it shows audio.
TAudioObjectWidget* CurrentViewOf(const TAudioObject& document)
{
  const QList<IDocumentView*>& views = document.GetViews();
  return views.isEmpty() ? nullptr : qobject_cast<TAudioObjectWidget*>(TView::Of(views.first()));
}

void MoveCursorByController(TAudioObject* document, int direction, int unit, double amount)
{
  if (TAudioObjectWidget* view = document ? CurrentViewOf(*document) : nullptr)
    view->MoveCursorByController(direction, unit, amount);
}

void StepCursor(TAudioObject* document, bool forwards)
{
  if (!g_mainWorkspace || !document || !CurrentViewOf(*document))
    return;
  g_mainWorkspace->GetActionRegistry()->TriggerAction(forwards ? "ActMoveCursorRightBigStep"
                                                               : "ActMoveCursorLeftBigStep");
}

// Keeps WorkspaceBlocking in step with the modal windows: a window shown or
// hidden, blocked or unblocked may change it. A window being shown becomes
// modal only after its show event, so the state is read again once the
// event loop runs (a modal window's own loop does).
class TModalWindowWatcher final : public QObject
{
public:
  TModalWindowWatcher() { Update(); }
  ~TModalWindowWatcher() override { WorkspaceBlocking().modalWindowOpen = false; }

  static void Update() { WorkspaceBlocking().modalWindowOpen = QApplication::activeModalWidget() != nullptr; }

protected:
  bool eventFilter(QObject* object, QEvent* event) override
  {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
      if (object->isWidgetType() && static_cast<QWidget*>(object)->isWindow()) {
        Update();
        QTimer::singleShot(0, this, &TModalWindowWatcher::Update);
      }
      break;
    default:
      break;
    }
    return false;
  }
};

std::unique_ptr<TModalWindowWatcher>& ModalWindowWatcher()
{
  static std::unique_ptr<TModalWindowWatcher> watcher;
  return watcher;
}

std::vector<QMetaObject::Connection>& ControllerConnections()
{
  static std::vector<QMetaObject::Connection> connections;
  return connections;
}

} // namespace

void FollowAudioObjectViewRequests()
{
  StopFollowingAudioObjectViewRequests();
  const TAudioControllerNotices* notices = &TAudioControllerNotices::Instance();
  ControllerConnections() = {
      QObject::connect(notices, &TAudioControllerNotices::SignalMoveCursorRequested, &MoveCursorByController),
      QObject::connect(notices, &TAudioControllerNotices::SignalCursorStepRequested, &StepCursor)};
  if (QCoreApplication* application = QCoreApplication::instance()) {
    ModalWindowWatcher() = std::make_unique<TModalWindowWatcher>();
    application->installEventFilter(ModalWindowWatcher().get());
  }
}

void StopFollowingAudioObjectViewRequests()
{
  for (const QMetaObject::Connection& connection : ControllerConnections())
    QObject::disconnect(connection);
  ControllerConnections().clear();
  // Deleting the filter takes it off the application.
  ModalWindowWatcher().reset();
}
