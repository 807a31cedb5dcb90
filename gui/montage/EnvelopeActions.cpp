/*
 * Turns mouse work on a clip's envelopes into hit tests, hint texts, a context menu and live
 * edits. HitTestEnvelopes yields a TEnvelopeHit, and the legend, the menu and TEnvelopeAction all
 * take their envelope and point index from it. TEnvelopeAction opens a bracket in OnStart,
 * recomputes the envelope from m_reference on each movement, and closes the bracket and submits in
 * OnEnd. Edits and selections reach the clip through the montage's LiveEdits, so the area shows
 * them while the button is still down. TEnvelopeRubberAction changes only which points are
 * selected.
 */
#include "gui/montage/EnvelopeActions.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/HintLine.h"
#include "gui/montage/MontageNudgeTargets.h"
#include "gui/montage/TClipView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "model/audio/LevelMath.h"
#include "model/montage/ClipEnvelopeOperations.h"
#include "model/montage/ClipFades.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMutexLocker>
#include <QRubberBand>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// How near the pointer must come to a point, and to a line.
constexpr int kPointReach = 4;
// Measured in rows only, so a steep line is harder to hit than a flat one.
constexpr int kLineReach = 3;

QString MontageText(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// Every bit of kPointFixed has to be set; a point carrying just some of them is not a junction.
bool IsJunction(const TEnvelopePoint& point)
{
  return (point.flags & kPointFixed) == kPointFixed;
}

// Volume is the plain volume function or anything from 0x20000 to 0x2FFFF: 0x20001 counts, 0x30000
// does not.
bool IsVolume(const TEnvelope& envelope)
{
  const qint32 f = envelope.GetFunction();
  return f == kEnvelopeVolume || (f >= 0x20000 && f <= 0x2FFFF);
}

QString LevelText(double value)
{
  // The logarithm has no finite result at zero or below, so silence gets its own text. Otherwise
  // 1.0 gives "0.0 dB" and 0.5 gives "-6.0 dB".
  if (value <= 0)
    return QStringLiteral("-∞ dB");
  return QStringLiteral("%1 dB").arg(20 * std::log10(value), 0, 'f', 1);
}

// The lane of the envelope in the track area's coordinates.
TEnvelopeLane LaneInArea(const TClipView& view, const TEnvelope& envelope)
{
  // The lane comes back relative to the clip body. Adding the body's top makes ValueToY and
  // YToValue work directly with mouse positions in the area.
  TEnvelopeLane lane = EnvelopeLaneOf(view.lanes, view.lanes.bandCount == 2 ? 3 : 1, envelope.GetFunction());
  lane.baseline += view.body.top();
  return lane;
}

} // namespace

QPoint EnvelopePointPixel(const TTrackArea& area, const TClip& clip, const TEnvelopeLane& lane,
                          const TEnvelopePoint& point)
{
  // Point positions count frames from the clip's start, not from the montage's.
  const frame_t frame = clip.GetClipStart() + frame_t(point.position);
  // The clamp comes before the narrowing to int, because a far point at high zoom can lie beyond
  // what an int holds. Two points far off the same side therefore share one x.
  return QPoint(int(std::clamp<qint64>(area.FrameToX(frame), -20000, 20000)), lane.ValueToY(point.value));
}

// Points win over lines, in whatever order the envelopes come: a point replaces a line found
// earlier, and once a point is found no line is tested any more. Among points the nearest wins,
// among lines the last one tested. With nothing in reach the hit keeps its -1 indexes.
TEnvelopeHit HitTestEnvelopes(const TTrackArea& area, const TClipView& view, QPoint at)
{
  TEnvelopeHit hit;
  const TEnvelopeSet& envelopes = view.clip->GetEnvelopes();
  // One more than the reach, so that the strict comparison below still accepts a distance of
  // exactly 4.
  int best = kPointReach + 1;
  for (int e = 0; e < int(envelopes.size()); ++e) {
    const TEnvelope& envelope = envelopes[size_t(e)];
    if (!(envelope.GetFlags() & kEnvelopeShown))
      continue;
    const TEnvelopeLane lane = LaneInArea(view, envelope);
    const auto& points = envelope.Points();
    for (int i = 0; i < int(points.size()); ++i) {
      const QPoint p = EnvelopePointPixel(area, *view.clip, lane, points[size_t(i)]);
      // The larger of the two offsets counts, which makes the reach a square around the point: 4
      // across and 4 down is still a hit, 5 across is not.
      const int distance = std::max(std::abs(p.x() - at.x()), std::abs(p.y() - at.y()));
      // A point that cannot be edited is passed over here, yet the lines on both sides of it can
      // still be hit.
      if (distance < best && envelope.IsPointEditable(i)) {
        best = distance;
        hit = {e, i, true, lane};
      }
    }
    if (hit.onPoint)
      continue;
    for (int i = 0; i + 1 < int(points.size()); ++i) {
      const QPoint a = EnvelopePointPixel(area, *view.clip, lane, points[size_t(i)]);
      const QPoint b = EnvelopePointPixel(area, *view.clip, lane, points[size_t(i) + 1]);
      // Skips segments that do not span the pointer's column. The test for equal x also keeps the
      // division below from dividing by zero.
      if (at.x() < a.x() || at.x() > b.x() || a.x() == b.x())
        continue;
      // The line's row under the pointer. From (100, 50) to (200, 90) with the pointer at x 125 it
      // is 50 + 40 * 25 / 100 = 60, so rows 57 to 63 hit.
      const double y = a.y() + double(b.y() - a.y()) * (at.x() - a.x()) / (b.x() - a.x());
      if (std::abs(y - at.y()) <= kLineReach)
        hit = {e, i, false, lane};
    }
  }
  return hit;
}

// The keys are tested in the order Ctrl, Shift, Alt, and the first one held decides; Alt together
// with Ctrl matters only on a fade junction.
QString EnvelopeLegend(const TClip& clip, const TEnvelopeHit& hit, Qt::KeyboardModifiers keys)
{
  const TEnvelopeSet& envelopes = clip.GetEnvelopes();
  // A hit on nothing has envelope -1 and ends here. The point index is used unchecked, so the hit
  // must belong to the envelope as it stands now.
  if (hit.envelope < 0 || hit.envelope >= int(envelopes.size()))
    return QString();
  const TEnvelope& envelope = envelopes[size_t(hit.envelope)];
  const TEnvelopePoint& point = envelope.Points()[size_t(hit.point)];
  const bool ctrl = keys & Qt::ControlModifier, shift = keys & Qt::ShiftModifier,
             alt = keys & Qt::AltModifier;
  if (hit.onPoint) {
    const bool fade = IsJunction(point);
    if (ctrl)
      return fade ? (alt ? MontageText(
                               "{G} Move fade point of this clip and all selected clips (level and time "
                               "directions).")
                         : MontageText("{1} Toggle point selection  {G} Move fade point in all directions"))
                  : MontageText("{1} Toggle point selection");
    if (shift)
      return fade ? QString() : MontageText("{1} Select points sequentially");
    if (fade)
      return alt ? MontageText("{H} Move fade point of this clip and all selected clips (time direction).")
                 : MontageText("{H} Move fade point of this clip, without changing gain  {C} | {A}");
    return MontageText("{M} Envelope Menu {G} Move points  {2} Delete point  {C} | {S} ...");
  }
  if (ctrl)
    return MontageText("{V} Change segment level");
  if (shift)
    return MontageText("{H} Shift segment time");
  if (alt)
    return MontageText("{V} Change envelope level of this clip and all selected clips.");
  // For a line these are the flags of its left point, which decide the part the whole segment
  // belongs to.
  const bool fadeIn = point.flags & kPointFadeIn, fadeOut = point.flags & kPointFadeOut;
  if (fadeIn || fadeOut)
    return MontageText("{M} %1  {V} Change Envelope Level {2} Add point  {A} | {C} | {S} ...")
        .arg(fadeIn ? MontageText("Fade In Menu") : MontageText("Fade Out Menu"));
  return MontageText("{M} Envelope Menu  {V} Change envelope level  {2} Add point  {A} | {C} | {S} ...");
}

// Picks one of three command lists by the part that was hit and fills the menu from the action
// registry. Without a registry or a valid envelope nothing opens and the focus stays where it was.
void OpenEnvelopeMenu(TTrackArea& area, TClip& clip, const TEnvelopeHit& hit)
{
  TActionRegistry* registry = WaveViewWindow().GetActionRegistry();
  const TEnvelopeSet& envelopes = clip.GetEnvelopes();
  if (!registry || hit.envelope < 0 || hit.envelope >= int(envelopes.size()))
    return;
  const TEnvelope& envelope = envelopes[size_t(hit.envelope)];
  const TEnvelopePoint& point = envelope.Points()[size_t(hit.point)];
  // The part: fade-in, fade-out or the rest.
  const bool fadeIn =
      (point.flags & kPointFadeIn) || (hit.onPoint && hit.point == envelope.GetFadePointIndex(0));
  // A junction can close one part and open another, so fade-in is settled first and the two are
  // never both true.
  const bool fadeOut = !fadeIn && (point.flags & kPointFadeOut);
  // The focus moves before the menu opens, and it stays on this envelope even if the menu is
  // dismissed.
  clip.SetFocusedEnvelope(hit.envelope);
  area.RequestRepaint(true);
  static const char* const kFadeIn[] = {"ActZoomClipFadeIn",   "",
                                        "ActClipFadeInLinear", "ActClipFadeInSinus",
                                        "ActClipFadeInSqRoot", "ActClipFadeInSinusoid",
                                        "ActClipFadeInLog",    "ActClipFadeInExp",
                                        "ActClipFadeInExpPlus"};
  static const char* const kFadeOut[] = {"ActZoomClipFadeOut",   "",
                                         "ActClipFadeOutLinear", "ActClipFadeOutSinus",
                                         "ActClipFadeOutSqRoot", "ActClipFadeOutSinusoid",
                                         "ActClipFadeOutLog",    "ActClipFadeOutExp",
                                         "ActClipFadeOutExpPlus"};
  static const char* const kEnvelope[] = {"ActEnvResetAll",          "ActEnvDeleteSelPoints",
                                          "ActEnvDeselectAllPoints", "",
                                          "ActEnvSustain0",          "ActEnvResetSelectedPoints"};
  QMenu menu(&area);
  menu.addSection(fadeIn    ? MontageText("Fade In")
                  : fadeOut ? MontageText("Fade Out")
                            : MontageText("Envelope"));
  // Takes any of the three arrays by reference, so their lengths need not be passed. A key for
  // which the registry gives no action simply leaves no entry.
  const auto add = [&](const auto& keys) {
    for (const char* key : keys) {
      if (!*key) {
        menu.addSeparator();
      } else if (TAction* action = registry->CreateAction(key)) {
        registry->UpdateAction(key);
        menu.addAction(action);
      }
    }
  };
  if (fadeIn)
    add(kFadeIn);
  else if (fadeOut)
    add(kFadeOut);
  else
    add(kEnvelope);
  // The chosen entry runs through its own action.
  if (!menu.actions().isEmpty())
    (void)RunPopupMenu(menu, QCursor::pos());
}

// --- editing ----------------------------------------------------------------------------

TEnvelopeAction::TEnvelopeAction(TTrackArea* area, QPoint press, TClip& clip, const TEnvelopeHit& hit)
    : TMontageMouseAction(area, press, hit.onPoint ? 0 : -1),
      TClipEnvelopeAssistant(*area->GetMontage(), clip, hit.envelope, hit.point, hit.onPoint), m_hit(hit)
{
  // Done on construction, so the envelope has the focus before OnStart opens the bracket.
  m_clip.SetFocusedEnvelope(hit.envelope);
  TrackEdit(kEnvelopeEditAnchors, kFadeEditRanges, EReplayRange::kCrossfade);
}

// The one way this class puts a changed envelope into its own clip. It also sets m_changed,
// without which OnEnd would not submit, and drops the cached clip images so that the repaint shows
// the new curve.
void TEnvelopeAction::Write(const TEnvelope& envelope)
{
  Montage().LiveEdits().WriteEnvelope(m_clip, Envelope(), envelope);
  m_changed = true;
  if (Area()) {
    Area()->InvalidateClipImages();
    Area()->RequestRepaint(true);
  }
}

// Works out the selection and the kind of drag from the keys and the hit, and hands the selection
// to the montage in a single call at the end. The flags set here, such as m_dragLine,
// m_restoreSelection and m_ratioAllowed, steer OnMove and OnEnd later.
void TEnvelopeAction::SelectOnPress()
{
  TEnvelope& envelope = Envelope();
  const auto& points = envelope.Points();
  for (const TEnvelopePoint& point : points)
    m_selectedAtPress.push_back(point.IsSelected());
  // The press chooses the points' selection; the montage takes it below.
  std::vector<bool> selected = m_selectedAtPress;
  const bool ctrl = Modifiers() & Qt::ControlModifier, shift = Modifiers() & Qt::ShiftModifier;
  const int index = m_hit.point;
  if (m_hit.onPoint) {
    const TEnvelopePoint& point = points[size_t(index)];
    m_wasSelected = point.IsSelected();
    // Ctrl alone flips just this point and leaves the others as they are.
    if (ctrl && !shift) {
      selected[size_t(index)] = !m_wasSelected;
    } else if (shift) {
      // From the nearest selected point before it (else after it).
      int anchor = index;
      for (int i = index - 2; i >= (IsVolume(envelope) ? 1 : 0); --i)
        if (selected[size_t(i)]) {
          anchor = i;
          break;
        }
      for (int i = std::min(anchor, index); i <= std::max(anchor, index); ++i)
        selected[size_t(i)] = true;
    } else if (!m_wasSelected) {
      // A plain press on an unselected point makes it the only one selected. A press on a selected
      // point skips this branch, so a whole group can be dragged by any of its members.
      selected.assign(selected.size(), false);
      selected[size_t(index)] = true;
      m_newlySelected = true;
    }
    // Only an inner junction borders a fade, so the envelope's first and last points leave the
    // nudge target alone.
    if (IsJunction(point) && index > 0 && index + 1 < int(points.size())) {
      ChooseNudgeTarget(Montage(), index == envelope.GetFadePointIndex(0) ? ENudgeTarget::kFadeIn
                                                                          : ENudgeTarget::kFadeOut);
      // Alt on a volume junction readies the other clips; OnMove then passes the dragged fade on
      // to them through ApplyFadeMulti.
      if ((Modifiers() & Qt::AltModifier) && !shift && IsVolume(envelope))
        PrepareMultiClip(envelope);
    }
  } else {
    const TEnvelopePoint& left = points[size_t(index)];
    const TEnvelopePoint& right = points[size_t(index) + 1];
    if (shift || ctrl) {
      // Shift or Ctrl borrows the segment's two ends as the selection, since the drag moves
      // selected points. The selection from before the press returns in OnEnd.
      selected.assign(selected.size(), false);
      selected[size_t(index)] = selected[size_t(index) + 1] = true;
      m_dragLine = true;
      m_restoreSelection = true;
    } else if (left.IsSelected() && right.IsSelected()) {
      // Both ends were selected already, so the drag moves the existing selection and there is
      // nothing to give back.
      m_dragLine = true;
    } else {
      m_restoreSelection = true;
      // A line at silence cannot be scaled: it is raised by adding.
      if (left.value == 0 && right.value == 0)
        m_ratioAllowed = false;
    }
    // Alt alone asks for the level of every selected clip, and on a volume
    // line raises or lowers the volume of every selected clip.
    const bool severalClips = (Modifiers() & Qt::AltModifier) && !shift && !ctrl;
    // When the line's own points are being dragged, Alt does not bring in the other clips.
    if (severalClips && !m_dragLine)
      PrepareMultiClip(envelope);
    // Four cases: volume or not, and this clip or the whole selection. Later nudges thus act on
    // what was last pressed.
    ChooseNudgeTarget(Montage(),
                      IsVolume(envelope)
                          ? (severalClips ? ENudgeTarget::kVolumeGainOfSelection : ENudgeTarget::kVolumeGain)
                          : (severalClips ? ENudgeTarget::kPanLevelOfSelection : ENudgeTarget::kPanLevel));
  }
  (void)Montage().LiveEdits().SelectEnvelopePoints(m_clip, {{&envelope, selected}});
}

// The counterpart of Write for several clips: ScaleAll does the changing, and this adds the same
// change mark and repaint.
void TEnvelopeAction::ScaleAllShown(bool multiplicative, double change)
{
  ScaleAll(multiplicative, change);
  m_changed = true;
  if (Area()) {
    Area()->InvalidateClipImages();
    Area()->RequestRepaint(true);
  }
}

// The bracket opens before anything is changed, and OnEnd closes it on every path, the refused one
// included. A single press only selects; a double click edits at once, and OnMove then ignores the
// rest of the gesture.
void TEnvelopeAction::OnStart()
{
  OpenBracket();
  TEnvelope& envelope = Envelope();
  if (!IsDoubleClick()) {
    SelectOnPress();
    // Copied after the selection is made, because OnMove counts and moves the points that are
    // selected in this copy.
    m_reference = envelope;
    return;
  }
  TEnvelope changed = envelope;
  if (m_hit.onPoint) {
    if (IsJunction(changed.Points()[size_t(m_hit.point)])) {
      // Keeps OnMove from acting on this gesture. As nothing was written, m_changed stays false
      // and OnEnd submits nothing.
      m_refused = true;
      StopMessage(
          MontageText("This particular point cannot be deleted because it is the junction between the "
                      "fade and the sustain parts."));
      return;
    }
    changed.RemovePoint(m_hit.point);
  } else {
    // The pointer's time is on the montage's scale, while InsertPoint needs it from the clip's
    // start.
    const frame_t frame = LastTimeAt(PressPoint().x()) - m_clip.GetClipStart();
    // If no point can be inserted, nothing is written and the gesture ends without an edit.
    if (!changed.InsertPoint(double(frame), -1, -1))
      return;
  }
  Write(changed);
  m_reference = Envelope();
}

// Every call starts again from m_reference and applies the whole distance since the press.
// Rounding therefore does not build up, and dragging back to the start gives back the original
// curve.
void TEnvelopeAction::OnMove()
{
  if (!IsDragging() || m_refused || IsDoubleClick() || !Area())
    return;
  const bool ctrl = Modifiers() & Qt::ControlModifier, shift = Modifiers() & Qt::ShiftModifier;
  const TEnvelopeLane& lane = m_hit.lane;
  const double height = std::max(1, lane.height);
  // Rows grow downwards, hence the minus sign. Dragging up 20 rows in a lane 80 high gives 0.25.
  const double change = -double(CurrentPoint().y() - PressPoint().y()) / height;
  const double atPress = lane.YToValue(PressPoint().y()), now = lane.YToValue(CurrentPoint().y());
  // The factor between the values under the press and under the pointer: from 0.5 to 1.0 it is 2.
  // Zero means there is no usable factor, because one of the two lies at or below zero.
  const double ratio = atPress > 0 && now > 0 ? now / atPress : 0;
  const bool pan = m_reference.GetFunction() == kEnvelopePan;
  // Pan is always changed by adding, since its values are positions rather than gains. Without a
  // factor the other envelopes fall back to adding too.
  const bool multiplicative = ratio != 0 && !pan && m_ratioAllowed;
  const int dx = CurrentPoint().x() - PressPoint().x();
  // FramesIn gets a positive width in both directions and the sign is put back afterwards, so
  // equal distances left and right give equal times.
  const frame_t time = dx < 0 ? -FramesIn(-dx) : FramesIn(dx);
  const double limit = double(m_clip.GetLength() - 1);
  TEnvelope working = m_reference;
  bool moved = false;
  if (m_hit.onPoint) {
    const int selected = working.CountSelectedPoints();
    // A group moves together, and so does one point with Shift alone. Any other drag on a point
    // goes to MoveFadePoint, also when Ctrl has just deselected the pressed point.
    if (selected > 1 || (selected == 1 && shift && !ctrl)) {
      const bool timeOnly = shift && !ctrl, valueOnly = shift && ctrl;
      // Moving in time only adds nothing to the values.
      moved = working.MoveSelectedPoints(limit, valueOnly ? 0 : double(time), multiplicative && !timeOnly,
                                         timeOnly ? 0 : (multiplicative ? ratio : change));
    } else {
      moved =
          working.MoveFadePoint(limit, m_hit.point, shift && ctrl ? 0 : double(time), false, ctrl, change);
    }
  } else if (m_dragLine) {
    // A dragged segment moves along one axis only: in time with Shift, otherwise in level.
    moved = working.MoveSelectedPoints(limit, shift ? double(time) : 0, !shift && multiplicative,
                                       shift ? 0 : (multiplicative ? ratio : change));
  } else if (IsMultiClip()) {
    // Every clip of the edit from its own envelope at the press.
    ScaleAllShown(multiplicative, multiplicative ? ratio : change);
    // ScaleAllShown has already changed the clips, so this path shows its text and leaves before
    // the working copy would be written.
    Area()->Hints().ShowHint(QStringLiteral("{I}  ") + FeedbackText());
    return;
  } else {
    moved = working.ChangeLevel(multiplicative, multiplicative ? ratio : change);
  }
  // Even when nothing moved, the copy is written if the clip still shows an earlier step of the
  // drag. That is what brings the curve back when the pointer returns to the press.
  if (!moved && working.Equals(Envelope()))
    return;
  Write(working);
  if (IsMultiClip() && m_hit.onPoint)
    ApplyFadeMulti(working);
  // Read after Write, because the text is taken from the clip's envelope and not from the working
  // copy.
  const QString text = FeedbackText();
  ShowFlyingTip(text);
  Area()->Hints().ShowHint(QStringLiteral("{I}  ") + text);
}

QString TEnvelopeAction::FeedbackText() const
{
  return EnvelopeFeedbackText(m_clip, Envelope(), m_hit.point, m_hit.onPoint);
}

// Works from the envelope passed in and gives an empty text for an index outside it. Fade lengths
// need the montage for their format, so a clip without one gets the plain level text.
QString EnvelopeFeedbackText(const TClip& clip, const TEnvelope& envelope, int point, bool onPoint)
{
  const auto& points = envelope.Points();
  if (point < 0 || point >= int(points.size()))
    return QString();
  const TEnvelopePoint& at = points[size_t(point)];
  const bool pan = envelope.GetFunction() == kEnvelopePan;
  QString name = EnvelopeFunctionName(envelope.GetFunction());
  // A pan value shows as the two channels' levels under the clip's pan law.
  const auto panText = [&](const QString& base, double value) {
    return MontageText("%1: Left (%2) Right (%3)")
        .arg(base, LevelText(PanToChannelGain(value, clip.GetPanMode(), true)),
             LevelText(PanToChannelGain(value, clip.GetPanMode(), false)));
  };
  const TMontage* montage = clip.GetMontage();
  if (onPoint) {
    if (pan)
      return panText(name, at.value);
    const QString level = LevelText(at.value);
    // Positions start at the clip's first frame, so the junction's position is itself the length
    // of the fade-in.
    if (IsVolume(envelope) && montage && point == envelope.GetFadePointIndex(0))
      return MontageText("Fade In: %1 / %2")
          .arg(MontageQueries::FormatDuration(*montage, frame_t(at.position)), level);
    // The fade-out runs from the junction to the last frame: in a clip of 1000 frames a junction
    // at 899 gives 1000 - 1 - 899 = 100.
    if (IsVolume(envelope) && montage && point == envelope.GetFadePointIndex(1))
      return MontageText("Fade Out: %1 / %2")
          .arg(MontageQueries::FormatDuration(*montage, clip.GetLength() - 1 - frame_t(at.position)), level);
    return MontageText("%1 (%2)").arg(level, name);
  }
  // No line starts at the last point, so only the name is left to show.
  if (point + 1 >= int(points.size()))
    return name;
  const TEnvelopePoint& next = points[size_t(point + 1)];
  // A line belongs to the part of the point it starts from.
  if (IsVolume(envelope) && (at.flags & kPointFadeIn))
    name = MontageText("Fade In Curve");
  else if (IsVolume(envelope) && (at.flags & kPointFadeOut))
    name = MontageText("Fade Out Curve");
  // A sloping line has no single level, so a number appears only when both ends are equal.
  if (at.value != next.value)
    return name;
  return pan ? panText(name, at.value) : MontageText("%1 (%2)").arg(LevelText(at.value), name);
}

// The label is made on the first text and then reused for the whole drag. The preference is read
// on every call.
void TEnvelopeAction::ShowFlyingTip(const QString& text)
{
  if (!EnvelopeFlyingTipsShown() || text.isEmpty() || !Area())
    return;
  if (!m_tip) {
    m_tip = new QLabel(Area(), Qt::ToolTip);
    m_tip->setObjectName(QStringLiteral("envelopeFlyingTip"));
    // It looks like the tool tips of the platform.
    m_tip->setPalette(QToolTip::palette());
    m_tip->setAutoFillBackground(true);
    m_tip->setFrameShape(QFrame::Box);
    m_tip->setMargin(2);
  }
  m_tip->setText(text);
  // The new text may be wider or narrower than the last, so the label is resized each time.
  m_tip->adjustSize();
  // Beside the pointer, clear of its shape.
  m_tip->move(Area()->mapToGlobal(CurrentPoint() + QPoint(16, 16)));
  m_tip->show();
}

TEnvelopeAction::~TEnvelopeAction()
{
  // Covers an action destroyed without OnEnd. The QPointer is null once the label is gone, whether
  // OnEnd or the parent area deleted it, so this cannot delete it twice.
  delete m_tip;
}

// Tracking and bracket are closed first, then the final selection is set, and only then is the
// edit submitted. It returns 1 for an edit and 0 for a mere click.
int TEnvelopeAction::OnEnd()
{
  EndEditTracking();
  CloseBracket();
  delete m_tip;
  TEnvelope& envelope = Envelope();
  // The selection the gesture leaves: the one at the press where it only
  // borrowed the points, none after a new point was dragged or a selected
  // one clicked.
  std::vector<bool> selected;
  for (const TEnvelopePoint& point : envelope.Points())
    selected.push_back(point.IsSelected());
  // The saved flags go by index, so they fit only while the number of points is the same;
  // otherwise everything is deselected.
  if (m_restoreSelection)
    selected = selected.size() == m_selectedAtPress.size() ? m_selectedAtPress
                                                           : std::vector<bool>(selected.size(), false);
  // A press that only selected is no edit, and neither is a drag that never wrote anything.
  const bool edited = (IsDragging() || IsDoubleClick()) && m_changed;
  if ((edited && m_newlySelected) || (!edited && m_wasSelected && !IsDragging()))
    selected.assign(selected.size(), false);
  (void)Montage().LiveEdits().SelectEnvelopePoints(m_clip, {{&envelope, selected}});
  int result = 0;
  if (edited) {
    // Submit shows a refusal; an unchanged envelope records nothing.
    Submit();
    result = 1;
  }
  if (Area())
    Area()->RequestRepaint(true);
  return result;
}

// --- the rubber band --------------------------------------------------------------------

TEnvelopeRubberAction::TEnvelopeRubberAction(TTrackArea* area, QPoint press, TClip& clip)
    : TMontageMouseAction(area, press, 0), m_clip(clip)
{
}

TEnvelopeRubberAction::~TEnvelopeRubberAction()
{
  delete m_band;
}

// The selection is rebuilt from the current rectangle on every movement, so points the band leaves
// again are deselected.
void TEnvelopeRubberAction::OnMove()
{
  if (!IsDragging() || !Area())
    return;
  const QRect rect = QRect(PressPoint(), CurrentPoint()).normalized();
  if (!m_band)
    m_band = new QRubberBand(QRubberBand::Rectangle, Area());
  m_band->setGeometry(rect.adjusted(0, 0, -1, -1));
  m_band->show();
  const TClipView* view = nullptr;
  for (const auto& each : Area()->ClipViews())
    if (each->clip == &m_clip)
      view = each.get();
  // A clip with no view in the area has no pixels to compare, so its selection stays untouched.
  if (!view)
    return;
  // The band is cut to the clip's frame and then widened by 3 pixels, so a point drawn right on
  // the edge is still caught.
  const QRect inside = rect.intersected(view->frame).adjusted(-3, -3, 3, 3);
  std::vector<TMontageLiveEdits::TPointSelection> selections;
  for (TEnvelope& envelope : m_clip.Envelopes()) {
    const auto& points = envelope.Points();
    const TEnvelopeLane lane = LaneInArea(*view, envelope);
    std::vector<bool> selected;
    for (size_t i = 0; i < points.size(); ++i) {
      // Applies to volume envelopes only; on others the first and last points can be selected like
      // the rest.
      const bool end = IsVolume(envelope) && (i == 0 || i + 1 == points.size());
      // The test for an empty overlap is needed because widening an empty rectangle by 3 on each
      // side makes it a real one, which could catch points the band never touched. Hidden
      // envelopes get false for every point.
      selected.push_back((envelope.GetFlags() & kEnvelopeShown) && !end &&
                         !rect.intersected(view->frame).isEmpty() &&
                         inside.contains(EnvelopePointPixel(*Area(), m_clip, lane, points[i])));
    }
    selections.emplace_back(&envelope, std::move(selected));
  }
  // Images are redrawn only when the call reports true, which spares repaints while the band
  // crosses empty space.
  if (Montage().LiveEdits().SelectEnvelopePoints(m_clip, selections)) {
    Area()->InvalidateClipImages();
    Area()->RequestRepaint(true);
  }
}

int TEnvelopeRubberAction::OnEnd()
{
  CloseBracket();
  delete m_band;
  // Unlike the QPointer of the other action, this raw pointer is not cleared by the delete, and
  // the destructor deletes it again.
  m_band = nullptr;
  return 1;
}
