/*
 * Holds the shared behaviour of audio document views: the blinking cursor and master-section
 * indicator, the play toggle and the speaker icon of the tab. BlinkAudioObjectViews advances the
 * active view at each tick and settles the one that was active before. The icons sit in
 * program-wide caches that a theme change empties, so the next use loads them again.
 */
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/viewbase/PlaybackRefusal.h"

#include "engine/processing/GlobalPlayback.h"
#include "engine/processing/MasterSectionPlaybackStart.h"
#include "engine/processing/TPlaybackEngine.h"
#include "gui/appkit/ExternalPixmaps.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/appkit/TTabGroup.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"

#include <QPointer>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace {

constexpr const char* kIndicatorOn = "master_section_off 12";
constexpr const char* kIndicatorRed = "master_section_off_red 12";

// The master-section indicator's two faces, loaded once for the program:
// every view's indicator blinks between them. Cleared at a theme change;
// the developer's own images are looked up each time.
QIcon IndicatorIcon(bool red)
{
  const auto load = [red] {
    return red ? Icon(TIconColorKey(QString::fromLatin1(kIndicatorRed)))
               : Icon(QString::fromLatin1(kIndicatorOn));
  };
  if (UsingExternalPixmaps())
    return load();
  // Never freed: images must not outlive the application object.
  static auto* const faces = [] {
    // An empty optional means "not loaded yet"; a null QIcon could not be told from an image that
    // was looked up and not found.
    auto* made = new std::optional<QIcon>[2];
    TGuiApplication::RegisterFunctionToClearThemeCaches([made] {
      made[0].reset();
      made[1].reset();
    });
    return made;
  }();
  std::optional<QIcon>& face = faces[red ? 1 : 0];
  if (!face)
    face = load();
  return *face;
}

// Returns a reference so that GetTabSpeakerIcon and the theme callback work on the same icon.
QIcon& SpeakerIconCache()
{
  static QIcon icon;
  return icon;
}

// Gives null without a document and also when its current view is of another class, so callers
// must test the result.
TAudioObjectWidget* ViewOf(TAudioObject* document)
{
  if (!document)
    return nullptr;
  return qobject_cast<TAudioObjectWidget*>(TView::Of(document->GetCurrentView()));
}

} // namespace

TAudioObjectWidget::TAudioObjectWidget(QWidget* parent, TAudioObject* document)
    : TView(document, parent), TChiefOperator("WaveObjectView", 1000, 600), m_audioObject(document)
{
}

TAudioObjectWidget::~TAudioObjectWidget() = default;

QIcon TAudioObjectWidget::TabIcon() const
{
  if (m_audioObject && m_audioObject->IsPlaying())
    return GetTabSpeakerIcon();
  return TView::TabIcon();
}

void TAudioObjectWidget::BlinkCursor(bool on)
{
  if (on) {
    // The phase counts down to 0 and then alternates: after RestartCursorBlink(true) it runs 2, 1,
    // 0, 1, 0. The start at 2 delays the first 0 by one tick.
    m_blinkPhase = m_blinkPhase > 0 ? m_blinkPhase - 1 : 1;
  } else {
    // A view already at phase 0 needs no repaint.
    if (m_blinkPhase == 0)
      return;
    m_blinkPhase = 0;
  }
  RepaintCursor();
}

void TAudioObjectWidget::RestartCursorBlink(bool on)
{
  m_blinkPhase = on ? 2 : 0;
  Repaint();
}

void TAudioObjectWidget::UpdateMasterSectionIndicator(bool phase)
{
  QToolButton* button = MasterSectionButton();
  if (!button)
    return;
  const bool global = MasterSectionForPlayback();
  const bool blinks = MasterSectionIndicatorBlinks();
  // The red face needs both blinking and a false phase; an indicator that does not blink keeps the
  // normal face in either phase.
  const QByteArray name = !blinks || phase ? kIndicatorOn : kIndicatorRed;
  button->setEnabled(global);
  // The signal marks a change between blinking and steady, not each blink.
  if (blinks != m_indicatorBlinks) {
    m_indicatorBlinks = blinks;
    emit SignalMasterSectionIndicatorBlinks(blinks);
  }
  if (name == m_indicatorIcon)
    return;
  m_indicatorIcon = name;
  button->setIcon(IndicatorIcon(name == kIndicatorRed));
}

// Steady only if the master section is on for playback and the document uses it too. Without a
// document the indicator therefore blinks.
bool TAudioObjectWidget::MasterSectionIndicatorBlinks() const
{
  const bool used = m_audioObject && m_audioObject->GetUseMasterSection();
  return !(MasterSectionForPlayback() && used);
}

int TAudioObjectWidget::CursorStepPixels(int width)
{
  // A tenth of the width, held between 5 and 30: a width of 200 gives 20, 40 gives 5 and 1000
  // gives 30.
  return std::clamp(width / 10, 5, 30);
}

void TAudioObjectWidget::_ActPlayToggle(const TActionRegistry* ar)
{
  // A null registry skips the context check, so a direct call toggles at once.
  if (ar && !ar->IsExecuteContext(true, false))
    return;
  if (IsPlaybackRunning())
    StopPlayback();
  else
    ShowPlaybackRefusal(GlobalStartPlayback(m_audioObject, this, EPlayRangeOptions()));
}

QIcon GetTabSpeakerIcon()
{
  QIcon& cached = SpeakerIconCache();
  // A null icon marks the cache as empty, either before the first use or after a theme change.
  if (!cached.isNull())
    return cached;
  // The cache is refilled after every theme change, but its clearing function must be registered
  // only once.
  static bool registered = false;
  if (!registered) {
    registered = true;
    TGuiApplication::RegisterFunctionToClearThemeCaches([] { SpeakerIconCache() = QIcon(); });
  }
  cached.addPixmap(Pixmap(TIconColorKey("speaker_file_tab_light 16")), QIcon::Normal, QIcon::Off);
  // The picture for the On state depends on the theme, so an icon kept across a theme change could
  // show the wrong one.
  cached.addPixmap(
      Pixmap(TIconColorKey(BlackThemeExt() ? "speaker_file_tab_light2 16" : "speaker_file_tab_dark 16")),
      QIcon::Normal, QIcon::On);
  return cached;
}

TAudioObjectWidget* ActiveAudioObjectWidget()
{
  return ViewOf(GetActiveAudioObject());
}

TAudioObjectWidget* CurrentAudioObjectWidget()
{
  return ViewOf(GetCurrentAudioObject());
}

void BlinkAudioObjectViews()
{
  // The view that blinked at the previous tick; null once it is deleted.
  static QPointer<TAudioObjectWidget> previous;
  TAudioObjectWidget* active = ActiveAudioObjectWidget();
  if (active)
    active->BlinkCursor(true);
  // The view that lost its active state goes to phase 0, so its cursor does not stop midway
  // through a blink. One that no longer has a document is left alone.
  if (previous && previous != active && previous->GetDocument())
    previous->BlinkCursor(false);
  previous = active;
}

// Climbs the parents in two stages: first to the nearest tab panel, then to the nearest tab group
// above it. The order matters because the index is the panel's place in that group. If either is
// missing, the result is null and -1.
std::pair<TTabGroup*, int> TAudioObjectWidget::OwnTab() const
{
  TAbstractTabPanel* panel = nullptr;
  for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
    if (!panel)
      panel = qobject_cast<TAbstractTabPanel*>(widget);
    else if (auto* group = qobject_cast<TTabGroup*>(widget))
      return {group, group->IndexOf(panel)};
  }
  return {nullptr, -1};
}
