// The transport bar's time display: the position of the playing or active
// document in the chosen unit, refreshed by the display timer, and the
// unit menu a click on the display opens.

#include "engine/processing/TPlaybackEngine.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TLabelWithPixmapBackground.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/appkit/TView.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportState.h"
#include "gui/transport/Ui_TransportBar.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TTimeFormat.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>

namespace {

// The display follows the position about as often as a screen refreshes.
constexpr int kDisplayRefreshMs = 50;
// A second after playback or the user's last input the refresh sleeps.
constexpr int kIdleRefreshes = 20;
// Handed to FormatPosition for the clock unit only; the other units pass 0.
constexpr int kClockOption = 0x100000;

// The input that may move the shown position of an idle document (a click,
// a drag, a key) wakes the display's refresh.
class TTimeDisplayWaker : public QObject
{
public:
  // The bar is the parent, so Qt deletes the filter with it and the reference is not left behind
  // in a live filter.
  explicit TTimeDisplayWaker(TTransportBar& bar) : QObject(&bar), m_bar(bar) {}
  // Installed on the application, so it sees input to any widget. It passes each event on through
  // the base class and consumes none.
  bool eventFilter(QObject* object, QEvent* event) override
  {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
      TTransportCommands::WakeTimeDisplay(m_bar);
      break;
    case QEvent::MouseMove:
      // Plain hovering does not count; otherwise any mouse movement would keep the refresh
      // running.
      if (static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton)
        TTransportCommands::WakeTimeDisplay(m_bar);
      break;
    default:
      break;
    }
    return QObject::eventFilter(object, event);
  }

private:
  TTransportBar& m_bar;
};

// Opens the unit menu on any mouse press on the time display.
class TTimeDisplayFilter : public QObject
{
public:
  explicit TTimeDisplayFilter(TTransportBar& bar) : QObject(&bar), m_bar(bar) {}
  bool eventFilter(QObject* object, QEvent* event) override
  {
    // Other events pass through, so the label still paints and resizes as usual.
    if (event->type() != QEvent::MouseButtonPress)
      return QObject::eventFilter(object, event);
    TTransportCommands::ShowTimeUnitMenu(m_bar);
    // The press is used up by the menu and does not reach the label.
    return true;
  }

private:
  TTransportBar& m_bar;
};

} // namespace

// Works on a copy, so the caller's format stays as it was. A listed unit picks the matching time
// format; any other unit keeps the format as supplied. A null format starts from a default
// TTimeFormat.
QString TTransportCommands::FormatTransportTime(const TTimeFormat* format, int unit, frame_t position)
{
  TTimeFormat copy = format ? *format : TTimeFormat();
  int option = 0;
  switch (unit) {
  case k_unitClock:
    copy.timeFormat = copy.clockFormat;
    option = kClockOption;
    break;
  case k_unitTimecode:
    // This tests the unit the format came with, which is why copy.unit is overwritten only after
    // the switch.
    if (copy.unit == k_unitClock)
      copy.timecodeFormat = kTimeFormatCompact;
    copy.timeFormat = copy.timecodeFormat;
    break;
  case k_unitSamples:
    copy.timeFormat = kTimeSamples;
    break;
  case k_unitBars:
    copy.timeFormat = kTimeBars;
    break;
  default:
    if (!format)
      copy.timeFormat = copy.timecodeFormat;
    break;
  }
  // A value outside this range, such as -1, must not be stored as a unit; the format's own unit
  // then stays.
  if (unit >= k_unitClock && unit <= k_unitBars)
    copy.unit = unit;
  return copy.FormatPosition(position, true, option);
}

// Prefers the document the engine is playing and falls back to the active one, then to position 0
// when there is none. A unit of -1 means the document's own ruler unit, or the clock when the
// document supplies no time format.
QString TTransportCommands::GetTransportTimeText(int unit)
{
  TAudioObject* document = nullptr;
  // The shared pointer keeps the engine alive while its document is looked up.
  if (const std::shared_ptr<TPlaybackEngine> engine = IsPlaybackRunning() ? GetPlaybackEngine() : nullptr) {
    document = engine->GetPlayingDocument();
    // The engine may still name a document that has stopped; the active document is then shown
    // instead.
    if (document && !document->IsPlaying())
      document = nullptr;
  }
  if (!document)
    document = GetActiveAudioObject();
  const frame_t position = document ? document->GetPlaybackPosition() : 0;
  TTimeFormat format;
  if (document && document->GetTimeFormat(format))
    return FormatTransportTime(&format, unit == -1 ? format.unit : unit, position);
  if (!document) {
    format = TTimeFormat();
  } else {
    // Without a stored format the sample rate is still needed to turn a frame position into time.
    format = TTimeFormat(document->GetSampleRate());
  }
  return FormatTransportTime(document ? &format : nullptr, unit == -1 ? k_unitClock : unit, position);
}

void TTransportCommands::UpdateTimeDisplay(TTransportBar& bar)
{
  Ui_TransportBar* form = bar.Form();
  if (!form || form->m_timeDisplay->isHidden())
    return;
  const QString text = GetTransportTimeText(bar.CurrentOptions()->m_timeUnit);
  // The timer calls this up to twenty times a second, so the label is touched only when the text
  // differs. An empty text leaves the last one standing.
  if (!text.isEmpty() && text != form->m_timeDisplay->text())
    form->m_timeDisplay->setText(text);
}

// Returns the chosen unit, or -2 if the menu is dismissed. -1 cannot signal that, because it is
// the valid choice "Use Time Ruler Format". The label is not redrawn here; the next timer tick
// shows the new unit.
int TTransportCommands::ShowTimeUnitMenu(TTransportBar& bar)
{
  const auto tr = [](const char* text) { return QCoreApplication::translate("TTransportBar", text); };
  TMenu menu(&bar);
  const int current = bar.CurrentOptions()->m_timeUnit;
  const struct
  {
    // A null text marks a separator, and its unit is not used.
    const char* text;
    int unit;
  } entries[] = {{QT_TRANSLATE_NOOP("TTransportBar", "Use Time Ruler Format"), -1},
                 {nullptr, 0},
                 {QT_TRANSLATE_NOOP("TTransportBar", "Timecode"), k_unitTimecode},
                 {QT_TRANSLATE_NOOP("TTransportBar", "Clock"), k_unitClock},
                 {QT_TRANSLATE_NOOP("TTransportBar", "Samples"), k_unitSamples},
                 {QT_TRANSLATE_NOOP("TTransportBar", "Bars and Beats"), k_unitBars}};
  for (const auto& entry : entries) {
    if (!entry.text) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(tr(entry.text));
    action->setCheckable(true);
    action->setChecked(entry.unit == current);
    action->setData(entry.unit);
  }
  QAction* chosen = RunPopupMenu(menu, QCursor::pos());
  if (!chosen)
    return -2;
  bar.CurrentOptions()->m_timeUnit = chosen->data().toInt();
  // The preset box title is left alone while the bar is updating itself.
  if (!bar.IsUpdating() && bar.Form())
    bar.Form()->m_presetBox->UpdateTitleHL();
  return bar.CurrentOptions()->m_timeUnit;
}

// The form must be built first, since the label is used without a check.
void TTransportCommands::SetUpTimeDisplay(TTransportBar& bar)
{
  TTransportState& state = TTransportState::Of(bar);
  bar.Form()->m_timeDisplay->installEventFilter(new TTimeDisplayFilter(bar));
  // The timer belongs to the state object, which is also the context of the connections, so no
  // tick arrives after the state is gone.
  auto* timer = new QTimer(&state);
  timer->setInterval(kDisplayRefreshMs);
  QObject::connect(timer, &QTimer::timeout, &state, [&bar, &state, timer] {
    UpdateTimeDisplay(bar);
    // Playback holds the count at 0. Without it the count climbs by one a tick, and the twentieth
    // tick, 20 x 50 ms = 1000 ms after the last wake, stops the timer.
    if (IsPlaybackRunning())
      state.timeDisplayIdleTicks = 0;
    else if (++state.timeDisplayIdleTicks >= kIdleRefreshes)
      timer->stop();
  });
  state.timeDisplayTimer = timer;
  timer->start();
  if (QCoreApplication* application = QCoreApplication::instance())
    application->installEventFilter(new TTimeDisplayWaker(bar));
  QObject::connect(&TDocManager::Instance(), &TDocManager::SignalNewActiveView, &state,
                   [&bar] { WakeTimeDisplay(bar); });
  // Shows the first text at once instead of after the first interval.
  UpdateTimeDisplay(bar);
}

void TTransportCommands::WakeTimeDisplay(TTransportBar& bar)
{
  TTransportState& state = TTransportState::Of(bar);
  state.timeDisplayIdleTicks = 0;
  // A running timer is not started again: that would restart its 50 ms interval, and input
  // arriving faster than that, such as a drag, would hold off every refresh.
  if (state.timeDisplayTimer && !state.timeDisplayTimer->isActive())
    state.timeDisplayTimer->start();
}
