/*
 * Draws the column of track headers beside the track area and handles their buttons, meters,
 * clicks and drops. The rows come from the layout shared with the track area; paintEvent compares
 * a signature of that layout with the one the buttons were built from and rebuilds them when it
 * differs. Button clicks go to the track commands, and the montage's change signals bring mute,
 * solo and fold states back. The meters run in a loop: a display tick requests a paint, the paint
 * decays, feeds and draws the levels and notes whether any is still lit, and the next tick uses
 * that to go on or unsubscribe.
 */
#include "gui/montage/TTrackHeaders.h"

#include "engine/montage/TMontageStreamer.h"
#include "engine/processing/TPlaybackEngine.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/EffectsMenu.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TMontageViewBus.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/montage/TrackCommands.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "model/montage/TMontage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Applied once per paint: a level of 1.0 falls under the floor after 66 paints and is then set to
// 0, so that the fall comes to an end.
constexpr double kMeterDecay = 0.9;
constexpr double kMeterFloor = 0.001;
constexpr int kLineHeight = 12;

QString MontageText(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// Types other than video and picture read as text; BuildHeader asks only for tracks without audio.
QString KindText(EMediaType type)
{
  switch (type) {
  case EMediaType::kVideo:
    return MontageText("Video");
  case EMediaType::kPicture:
    return MontageText("Picture");
  default:
    return MontageText("Text");
  }
}

} // namespace

TTrackHeaders::TTrackHeaders(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("m_trackHeader"));
  // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setAcceptDrops(true);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  setMinimumSize(kMinimumWidth + 7, 16);
}

TTrackHeaders::~TTrackHeaders()
{
  // The notifier holds this object as a subscriber, so it must leave before it is destroyed.
  TDisplayNotifier::Instance().Unsubscribe(this, TDisplayNotifier::kSlow);
}

// The layout and the montage are kept as plain pointers and not owned, so they must stay alive
// while the headers use them. The montage must not be null here, as its signals are connected at
// once.
void TTrackHeaders::Attach(TTrackLayout* layout, TMontage* montage, TMontageView* view)
{
  m_layout = layout;
  m_montage = montage;
  m_view = view;
  // Unique, so that attaching to the same montage again does not make the slots run twice.
  connect(&m_montage->Changes(), &TMontageChanges::SignalTrackChanged, this,
          &TTrackHeaders::FollowTrackChange, Qt::UniqueConnection);
  connect(&m_montage->Changes(), &TMontageChanges::SignalChanged, this, qOverload<>(&QWidget::update),
          Qt::UniqueConnection);
  connect(&MontageViewBusOf(*m_montage), &TMontageViewBus::SignalClipGestureInProgress, this,
          qOverload<>(&QWidget::update), Qt::UniqueConnection);
  WatchMeters();
}

// Only subscribes, and at most once; leaving is up to OnDisplayNotification. It can therefore be
// called whenever a playback may have started.
void TTrackHeaders::WatchMeters()
{
  if (m_montage && (m_montage->IsPlaying() || m_metersMoving) &&
      !TDisplayNotifier::Instance().IsSubscribed(this, TDisplayNotifier::kSlow))
    TDisplayNotifier::Instance().Subscribe(this, TDisplayNotifier::kSlow);
}

void TTrackHeaders::OnDisplayNotification(int)
{
  const bool playing = m_montage && m_montage->IsPlaying();
  // Hidden, the meters cannot fall back through their paints: they drop.
  if (!playing && !isVisible()) {
    std::fill(m_levels.begin(), m_levels.end(), 0.0);
    m_metersMoving = false;
  }
  // The ticks go on only while the meters show a playback or fall back
  // from one: a montage at rest wakes nothing.
  if (!playing && !m_metersMoving) {
    TDisplayNotifier::Instance().Unsubscribe(this, TDisplayNotifier::kSlow);
    return;
  }
  // Only the meter column is repainted: with headers 60 wide it starts at 50. Without headers the
  // rectangle is empty.
  const int meterLeft = m_headers.empty() ? width() : m_headers.front().rect.right() + 1 - kMeterWidth;
  update(QRect(meterLeft, 0, width() - meterLeft, height()));
}

void TTrackHeaders::FeedMetersFromPlayback()
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  // While another document plays, the levels are left to decay.
  if (!engine || engine->GetPlayingDocument() != m_montage)
    return;
  // The peaks are kept by the frames the stream delivered, which the
  // device's position counts; only that count is wanted here.
  frame_t heard = 0;
  (void)engine->GetPosition(nullptr, &heard);
  std::vector<float> peaks(size_t(m_montage->GetTrackCount()), 0.0f);
  if (TMontageStreamer::ReadPlayingTrackPeaks(*m_montage, heard, peaks) == 0)
    return;
  // Only ever enlarged, so levels already held for other tracks are kept.
  if (m_levels.size() < peaks.size())
    m_levels.resize(peaks.size(), 0.0);
  // A peak can raise a level but not lower it: 0.3 against a level of 0.5 leaves 0.5, and the
  // decay in paintEvent does the lowering.
  for (size_t i = 0; i < peaks.size(); ++i)
    m_levels[i] = std::max(m_levels[i], double(peaks[i]));
}

int TTrackHeaders::OffsetToArea() const
{
  // The rows are laid out in the track area's coordinates; the headers sit
  // beside it, below the view's corner.
  const TTrackArea* area = m_view ? m_view->GetTrackArea() : nullptr;
  if (!area || !parentWidget())
    return 0;
  // The two widgets need not be parent and child, so both tops are measured in the window they
  // share. An area at 40 and headers at 10 give 30, which is added to go from area to header
  // coordinates and subtracted to go back.
  return area->mapTo(window(), QPoint()).y() - mapTo(window(), QPoint()).y();
}

QRect TTrackHeaders::HeaderRect(int row) const
{
  const QRect& rect = m_layout->rows[size_t(row)].rect;
  return QRect(0, rect.top() + OffsetToArea(), width(), rect.height());
}

// Whatever BuildHeader reads to place or label a control belongs in here, or the header stays
// stale until something else rebuilds it. Mute and solo are left out because FollowTrackChange
// sets them on the existing buttons.
std::vector<int> TTrackHeaders::LayoutSignature() const
{
  std::vector<int> signature{width(), OffsetToArea(), m_montage ? m_montage->GetTrackCount() : 0};
  if (!m_layout || !m_montage)
    return signature;
  for (const TTrackRow& row : m_layout->rows) {
    const TAudioTrack* track = m_montage->GetTrack(row.track);
    signature.insert(signature.end(), {row.track, row.rect.top(), row.rect.height(),
                                       track && track->IsFolded(), track ? int(track->GetMediaType()) : -1,
                                       track ? track->Slots().CountOccupiedPluginSlots() : 0});
  }
  return signature;
}

QToolButton* TTrackHeaders::MakeButton(const QRect& rect, const QString& text, bool checkable)
{
  auto* button = new QToolButton(this);
  button->setGeometry(rect);
  button->setText(text);
  button->setCheckable(checkable);
  button->setAutoRaise(true);
  button->setProperty("_zid_GroupColor", 1);
  // A click on a header button leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  QFont small = button->font();
  small.setPixelSize(9);
  button->setFont(small);
  // A child created after its parent is on screen stays hidden until it is shown explicitly.
  button->show();
  return button;
}

void TTrackHeaders::Rebuild()
{
  // Deleted later and not at once, since a rebuild can come from a paint while a button is still
  // handling its own signal.
  for (THeader& header : m_headers) {
    for (auto& button : header.buttons)
      if (button)
        button->deleteLater();
    if (header.kind)
      header.kind->deleteLater();
  }
  m_headers.clear();
  // Stored before the early return, so that without a layout or montage the next paint finds it
  // equal and does not rebuild again.
  m_signature = LayoutSignature();
  if (!m_layout || !m_montage)
    return;
  for (size_t row = 0; row < m_layout->rows.size(); ++row) {
    THeader header;
    // The layout can lag behind the montage: with 3 tracks left, a row for track 5 is tied to
    // track 2. With no tracks this gives 0, and BuildHeader then leaves the header empty if there
    // is no such track.
    header.track = std::clamp(m_layout->rows[row].track, 0, std::max(0, m_montage->GetTrackCount() - 1));
    header.rect = HeaderRect(int(row));
    BuildHeader(header);
    m_headers.push_back(std::move(header));
  }
  update();
}

// Expects the header's track and rectangle to be set. Places the small buttons on the top line,
// then the number, and the effects button between them where the row is high enough.
void TTrackHeaders::BuildHeader(THeader& header)
{
  TAudioTrack* track = m_montage->GetTrack(header.track);
  if (!track)
    return;
  // The click handlers capture this index and look the track up again when they run. The header
  // itself is moved into the list after this call, so a reference to it would not last.
  const int index = header.track;
  const QRect& r = header.rect;
  const int lineTop = r.top() + 1;
  const int rowHeight = QFontMetrics(font()).height() + 2;
  const bool audio = track->IsAudio();
  // With a text row of 17 pixels, an audio track lower than 12 + 17 + 17 = 46 is narrow and gets
  // no effects button.
  const bool narrow = r.height() < kLineHeight + rowHeight + 17 || !audio;
  // Places count from the left edge: place 2 starts at x = 28.
  const auto slot = [&](int place) {
    return QRect(place * kButtonWidth, lineTop, kButtonWidth, kLineHeight);
  };
  auto* fold = MakeButton(slot(0), track->IsFolded() ? QStringLiteral("▸") : QStringLiteral("▾"), false);
  fold->setToolTip(MontageText("Fold/Unfold Track"));
  connect(fold, &QToolButton::clicked, this, [this, index] {
    // A command that finds nothing to change does nothing, which needs no message.
    (void)SetTrackFolded(*m_montage, index, !m_montage->GetTrack(index)->IsFolded());
  });
  header.buttons[kFold] = fold;
  if (audio) {
    auto* mute = MakeButton(slot(1), QStringLiteral("M"), true);
    mute->setChecked(track->IsMuted());
    mute->setToolTip(MontageText("Mute") + QStringLiteral("\n") +
                     QKeySequence(Qt::Key_1 + index, Qt::Key_U).toString());
    connect(mute, &QToolButton::clicked, this,
            // The mute shows a refusal; nothing to change needs no message.
            [this, index](bool on) { SetTrackMute(*m_montage, index, on); });
    header.buttons[kMute] = mute;
    auto* solo = MakeButton(slot(2), QStringLiteral("S"), true);
    solo->setChecked(track->IsSolo());
    solo->setToolTip(MontageText("Solo") + QStringLiteral("\n") +
                     QKeySequence(Qt::Key_1 + index, Qt::Key_O).toString());
    connect(solo, &QToolButton::clicked, this, [this, index] {
      ToggleTrackSolo(*m_montage, index);
      // Soloing one track may affect the others, so each solo button is set from the model, the
      // clicked one included.
      for (const THeader& each : m_headers)
        if (auto* button = each.buttons[kSolo].data()) {
          const QSignalBlocker quiet(button);
          button->setChecked(m_montage->GetTrack(each.track)->IsSolo());
        }
    });
    header.buttons[kSolo] = solo;
  }
  if (!track->IsFolded()) {
    const QString number = QString::number(index + 1);
    const int numberWidth = 8 * number.size() + 13;
    const int usable = r.width() - (audio ? kMeterWidth : 0);
    // Centred in the width left of the meter: at width 53, audio leaves 43, a one-digit number
    // takes 21, and the button starts at 11. Without audio it is shifted by half a button to allow
    // for the fold button.
    const int left = std::max(0, (usable - numberWidth) / 2 + (audio ? 0 : kButtonWidth / 2));
    // Without audio the number is centred in the row, in a narrow row it is centred below the top
    // line, and otherwise it leaves room for the effects button. For a row at 0, 60 high, with a
    // text row of 17, it lands at 1 + 12 + 6 + 17 = 36, while the effects button covers 16 to 32.
    const int top = !audio   ? r.top() + (r.height() - rowHeight) / 2 + 1
                    : narrow ? lineTop + kLineHeight + (r.bottom() - lineTop - kLineHeight - rowHeight) / 2
                             : lineTop + kLineHeight + 6 + rowHeight;
    auto* button = MakeButton(QRect(left, top, numberWidth, rowHeight), number, false);
    button->setObjectName(QStringLiteral("trackNumber"));
    // On the press, not the release, so the menu opens as soon as the mouse button goes down.
    connect(button, &QToolButton::pressed, this, [this, index] { OpenTrackMenu(index); });
    header.buttons[kNumber] = button;
    if (audio && !narrow && top >= lineTop + kLineHeight + rowHeight + 4) {
      const int plugins = track->Slots().CountOccupiedPluginSlots();
      auto* effects = MakeButton(QRect(0, lineTop + kLineHeight + 3, 3 * kButtonWidth, rowHeight),
                                 MontageText("%1 fx").arg(plugins), false);
      connect(effects, &QToolButton::pressed, this, [this, index, effects] {
        m_montage->SetFocusedTrack(index);
        // The track may be gone by the time of the press, so it is looked up and checked again.
        if (TAudioTrack* chain = m_montage->GetTrack(index))
          ShowEffectsMenu(*chain, this, effects->mapToGlobal(effects->rect().bottomLeft()));
      });
      header.buttons[kEffects] = effects;
    }
  }
  // A folded track has no number, so the label always fits there; unfolded, it needs enough height
  // to stay clear of the centred number.
  if (!audio && (track->IsFolded() || r.height() >= kLineHeight + rowHeight + 16)) {
    auto* label = new QLabel(KindText(track->GetMediaType()), this);
    label->setGeometry(kButtonWidth, r.top() + 1, r.width() - kButtonWidth,
                       QFontMetrics(font()).height() + 3);
    label->setAlignment(Qt::AlignCenter);
    label->show();
    header.kind = label;
  }
}

QAbstractButton* TTrackHeaders::FindButton(int track, EButton button) const
{
  // The first header of the track decides. The result is null for a button the header was not
  // given, such as mute on a video track or the number on a folded one.
  for (const THeader& header : m_headers)
    if (header.track == track)
      return header.buttons[button].data();
  return nullptr;
}

QLabel* TTrackHeaders::KindLabel(int track) const
{
  for (const THeader& header : m_headers)
    if (header.track == track)
      return header.kind.data();
  return nullptr;
}

void TTrackHeaders::OpenTrackMenu(int track)
{
  if (!m_montage)
    return;
  // The menu is opened by name without a track, so the focus is what tells which track it was
  // opened for.
  m_montage->SetFocusedTrack(track);
  if (TActionRegistry* registry = WaveViewWindow().GetActionRegistry())
    registry->ExecPopupMenu(this, "PopupMenuMontageTrack", QCursor::pos());
}

void TTrackHeaders::SetMeterLevel(int track, double level)
{
  if (track < 0)
    return;
  if (size_t(track) >= m_levels.size())
    m_levels.resize(size_t(track) + 1, 0.0);
  // Like the playback peaks, a set level only raises: 0.4 on a meter at 0.6 changes nothing.
  m_levels[size_t(track)] = std::max(m_levels[size_t(track)], level);
  // Set before WatchMeters, which otherwise would not subscribe while the montage is stopped, and
  // the level would not fall back.
  m_metersMoving = m_metersMoving || level > 0;
  WatchMeters();
  update();
}

double TTrackHeaders::MeterLevel(int track) const
{
  return track >= 0 && size_t(track) < m_levels.size() ? m_levels[size_t(track)] : 0.0;
}

void TTrackHeaders::paintEvent(QPaintEvent*)
{
  // Layout changes are noticed here, so other code only has to request a repaint. Rebuild requests
  // one more paint, which finds the signature equal and stops there.
  if (LayoutSignature() != m_signature)
    Rebuild();
  QPainter painter(this);
  const QPalette& colours = palette();
  painter.fillRect(rect(), colours.color(QPalette::Window));
  if (!m_layout || !m_montage)
    return;
  const QColor separator = colours.color(QPalette::Mid);
  const int bottom = m_headers.empty() ? height() : m_headers.back().rect.bottom();
  painter.setPen(separator);
  painter.drawLine(width() - 1, 0, width() - 1, bottom);
  // Decay comes before the feed, so that a fresh peak is drawn at its full height and not at 0.9
  // of it.
  for (double& level : m_levels) {
    level *= kMeterDecay;
    if (level < kMeterFloor)
      level = 0;
  }
  if (m_montage->IsPlaying())
    FeedMetersFromPlayback();
  // Found anew from what is drawn: if no meter lights a pixel, this stays false, and once playback
  // has stopped the next tick ends the subscription.
  m_metersMoving = false;
  for (const THeader& header : m_headers) {
    const QRect& r = header.rect;
    const TAudioTrack* track = m_montage->GetTrack(header.track);
    const bool audio = track && track->IsAudio();
    const int x2 = r.right() + 1;
    // The highlight ends short of the meter column on audio tracks, and short of the right
    // separator on the others.
    if (header.track == m_montage->GetFocusedTrack())
      painter.fillRect(
          QRect(QPoint(0, r.top() + (audio ? 1 : 0)), QPoint(x2 - (audio ? 12 : 3), r.bottom() - 1)),
          colours.color(QPalette::Highlight).lighter(160));
    painter.setPen(separator);
    painter.drawLine(0, r.top(), x2 - 1, r.top());
    if (!audio)
      continue;
    painter.drawLine(x2 - kMeterWidth, r.top() + 1, x2 - kMeterWidth, r.bottom());
    const int full = r.height() - 1;
    // The square root lifts quiet levels: 0.25 lights half the height, 24 of 48 pixels. Levels
    // above 1 are held at the full height.
    const int lit = std::min(full, int(full * std::sqrt(MeterLevel(header.track))));
    const QRect meter(QPoint(x2 - 9, r.top() + 1), QPoint(x2 - 2, r.bottom()));
    painter.fillRect(meter, colours.color(QPalette::Dark));
    if (lit > 0) {
      // Grows upwards from the bottom: with the bottom at 59 and 24 lit pixels it starts at 36.
      painter.fillRect(QRect(meter.left(), r.bottom() - lit + 1, meter.width(), lit), QColor(60, 200, 80));
      m_metersMoving = true;
    }
  }
}

int TTrackHeaders::RowAt(int y) const
{
  if (m_headers.empty())
    return -1;
  // Relies on the headers being in order from top to bottom; a y in a gap between two rows goes to
  // the lower one.
  for (size_t i = 0; i < m_headers.size(); ++i)
    if (y <= m_headers[i].rect.bottom())
      return int(i);
  return int(m_headers.size()) - 1;
}

void TTrackHeaders::mousePressEvent(QMouseEvent* event)
{
  const int row = RowAt(event->pos().y());
  if (row < 0 || !m_montage)
    return;
  const int track = m_headers[size_t(row)].track;
  m_montage->SetFocusedTrack(track);
  update();
  if (event->button() == Qt::RightButton)
    OpenTrackMenu(track);
}

void TTrackHeaders::mouseDoubleClickEvent(QMouseEvent* event)
{
  const int row = RowAt(event->pos().y());
  if (row >= 0 && m_view && event->button() == Qt::LeftButton)
    m_view->GetTrackArea()->RenameTrack(m_headers[size_t(row)].track);
}

void TTrackHeaders::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // The width is part of the signature, so the paint that follows also rebuilds the buttons to
  // fit.
  update();
}

void TTrackHeaders::wheelEvent(QWheelEvent* event)
{
  // Left unhandled, so that Qt passes the wheel on to the parent widget.
  event->ignore();
}

void TTrackHeaders::dragEnterEvent(QDragEnterEvent* event)
{
  // Only the kind of data is checked here; whether the montage's start is in view is decided at
  // the drop.
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
}

void TTrackHeaders::dropEvent(QDropEvent* event)
{
  // Files dropped on a header land at the montage's start, when it shows.
  TTrackArea* area = m_view ? m_view->GetTrackArea() : nullptr;
  if (!area || !event->mimeData()->hasUrls() || area->FirstVisibleFrame() != 0)
    return;
  // The area's left edge is frame 0 here, so x = 0 means the montage's start. With an offset of
  // 30, a drop at y = 80 reaches the area at 50.
  const QPoint at(0, event->pos().y() - OffsetToArea());
  // Qt sends a widget an enter event before a drop, so the area is given both in that order. Both
  // are sent synchronously, which lets them live on the stack.
  QDragEnterEvent enter(at, event->possibleActions(), event->mimeData(), event->mouseButtons(),
                        event->keyboardModifiers());
  QApplication::sendEvent(area, &enter);
  QDropEvent drop(at, event->possibleActions(), event->mimeData(), event->mouseButtons(),
                  event->keyboardModifiers());
  QApplication::sendEvent(area, &drop);
  event->acceptProposedAction();
}

void TTrackHeaders::FollowTrackChange(EMontageChange change, int track)
{
  switch (change) {
  case EMontageChange::kTrackFolded:
    // The rows take their new heights; the track stays shown.
    if (m_layout && !m_layout->rows.empty() && m_view) {
      (void)m_layout->ApplyFold(track, false);
      // The area has to lay out and paint again for the new heights; the headers pick them up
      // through their signature at their next paint.
      m_view->GetTrackArea()->SetNeedsLayout();
      m_view->GetTrackArea()->RequestRepaint(true);
    }
    break;
  case EMontageChange::kTrackMute:
    if (QAbstractButton* button = FindButton(track, kMute)) {
      // The button only follows the model here, so its own signals are held back to keep the
      // change from being taken for a user's action.
      const QSignalBlocker quiet(button);
      button->setChecked(m_montage->GetTrack(track)->IsMuted());
    }
    break;
  case EMontageChange::kTrackSolo:
    // Every header is set, not just the one of the reported track, as other tracks' solo states
    // may have changed with it.
    for (const THeader& header : m_headers)
      if (QAbstractButton* button = header.buttons[kSolo].data()) {
        const QSignalBlocker quiet(button);
        button->setChecked(m_montage->GetTrack(header.track)->IsSolo());
      }
    break;
  default:
    break;
  }
}
