/*
 * Chooses the info line's text for a mouse zone and the keys held, and turns its tokens into
 * inline icons. ZoneLegend picks by the kind of zone and leaves clips to ClipLegend, which goes on
 * by the clip action. Both return plain text with tokens such as "{G}"; RenderLegend makes rich
 * text of it in a separate step. The two preferences are read from and written to the montage
 * settings directly, with no copy kept here.
 */
#include "gui/montage/HintLine.h"

#include "gui/appkit/ImageLookup.h"
#include "model/montage/MontageGlobalSettings.h"

#include <QCoreApplication>

namespace {

// The context has to match the one the translations are stored under; the envelope legends use the
// same.
QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// Within a case the key tests run from top to bottom and the first match returns, so their order
// is part of the behaviour. The last return of a case is its text for all remaining key
// combinations.
QString ClipLegend(EClipZoneAction action, bool ctrl, bool shift, bool alt, bool inSelection,
                   bool hasTimeSelection)
{
  switch (action) {
  case EClipZoneAction::kMoveClips:
    // Ctrl is tested before Shift, so with both held the text for Ctrl appears.
    if (ctrl)
      return Tr("{1} Select/Deselect this clip (or group).");
    if (shift)
      return Tr("{1} Select clips (or groups) sequentially.");
    return Tr(
        "{M} Clip Menu  {1} Select clip (or group)  {2} Select clip underneath  {G} Move clips  {A} | {C} | "
        "{S} | {A}{C} | {A}{S} | {C}{S} ...");
  case EClipZoneAction::kCopyClips:
    return Tr(
        "{M} Clip Menu  {G} {X} Copy selected clips (inside/outside Audio Montage)  {2} Edit audio source  "
        "{A} | {C}{S} ...");
  case EClipZoneAction::kSlideAudio:
    if (ctrl && alt)
      return Tr("Slide the audio source inside the clip.");
    return Tr("{M} Clip Menu  {H} Slide the audio source inside the clip  {A} | {C}{S} ...");
  case EClipZoneAction::kSelectTime:
    // These tests want exactly one key. Ctrl and Shift together match neither and fall through to
    // the general texts below.
    if (ctrl && !shift && !alt)
      return Tr("{G} Zoom");
    if (shift && !ctrl && !alt)
      return hasTimeSelection
                 ? Tr("{1} Extend the selected range until the mouse position.")
                 : Tr("{1} Create a selected range between the edit cursor and the mouse position.");
    // Reached only after the key tests, so Shift alone offers to extend the range even over the
    // selection.
    if (inSelection)
      return Tr(
          "{M} Selected Clips  {1} Set cursor  {H} Select a time range  {G} {X} Copy selection in or outside "
          "Audio Montage  {A} | {C} | {S} | {C}{S} ...");
    return Tr(
        "{M} Selected Clips  {1} Set cursor  {H} Select a time range  {2} Select a time range  {A} | {C} | "
        "{S} | {C}{S} ...");
  case EClipZoneAction::kResizeStartAudioStays:
    return alt ? Tr("{H} Resize left edge of clip -- source remains fixed -- (all selected clips are "
                    "changed).")
               : Tr("{H} Resize left edge of clip -- source remains fixed  {C} | {A} | {C}{A}");
  case EClipZoneAction::kResizeStartAudioFollows:
    return alt ? Tr("{H} Resize left edge of clip -- Audio File follows -- (all selected clips are changed).")
               : Tr("{H} Resize left edge of clip -- Audio File follows  {A}");
  case EClipZoneAction::kResizeEndAudioStays:
    return alt ? Tr("{H} Resize right edge of clip -- Audio File remains fixed -- (all selected clips are "
                    "changed).")
               : Tr("{H} Resize right edge of clip -- Audio File remains fixed  {C} | {A} | {C}{A}");
  case EClipZoneAction::kResizeEndAudioFollows:
    return alt ? Tr("{H} Resize right edge of clip -- Audio File follows -- (all selected clips are "
                    "changed).")
               : Tr("{H} Resize right edge of clip -- Audio File follows  {A}");
  case EClipZoneAction::kNameField:
    return Tr("{M} Clip Menu {1} Edit effects {2} Rename clip");
  case EClipZoneAction::kSplitAtCursor:
    return Tr("{2} Split clip");
  case EClipZoneAction::kRubberEnvelopePoints:
    return Tr("{G} Select envelope points");
  case EClipZoneAction::kRubberClips:
    return Tr("{G} Select clips");
  case EClipZoneAction::kMoveClipsAudioStays:
    if (shift && alt)
      return Tr("Move clip - source remains fixed.");
    return Tr("{M} Clip Menu  {G} Select/Move clip - source remains fixed  {A} | {C} | {S} | {C}{S} ...");
  case EClipZoneAction::kMoveCrossfade:
    return Tr("{H} Move crossfade");
  case EClipZoneAction::kResizeCrossfade:
    return Tr("{H} Move clip - source remains fixed.");
  // An action without a text gives an empty legend rather than a wrong one.
  default:
    return QString();
  }
}

} // namespace

bool InfoLineShown()
{
  return MontageSettings().infoLine;
}

void SetInfoLineShown(bool shown)
{
  MontageSettings().infoLine = shown;
}

bool EnvelopeFlyingTipsShown()
{
  // ShowFlyingTip asks this at every step of a drag, so a change takes effect with the next
  // movement.
  return MontageSettings().envelopeFlyingTips;
}

void SetEnvelopeFlyingTipsShown(bool shown)
{
  MontageSettings().envelopeFlyingTips = shown;
}

// Only clips use all three keys and the state of the selection; the other zones look at Shift or
// Ctrl at most, or at no key.
QString ZoneLegend(const TMouseZone& zone, Qt::KeyboardModifiers keys, bool hasTimeSelection)
{
  const bool ctrl = keys & Qt::ControlModifier, shift = keys & Qt::ShiftModifier,
             alt = keys & Qt::AltModifier;
  switch (zone.kind) {
  case EMouseZoneKind::kClip:
    return ClipLegend(zone.action, ctrl, shift, alt, zone.inSelection, hasTimeSelection);
  case EMouseZoneKind::kFoldedTrack:
    return Tr("{2} Unfold");
  case EMouseZoneKind::kMarkerBand:
    return Tr("{M} Marker Menu  {H} Scroll");
  case EMouseZoneKind::kTimeRuler:
    return shift ? Tr("{V} Zoom with cursor remaining at the same place")
                 : Tr("{M} Ruler Menu  {V} Zoom  {H} Move cursor (and possibly snap)  {1} Move Playback "
                      "Position  {2} "
                      "Start Playback  {S}");
  case EMouseZoneKind::kMarker:
    return Tr("{M} Marker Menu  {H} Move  {V} Delete  {2} Locate in list");
  case EMouseZoneKind::kMarkerLabel:
    return Tr("{M} Marker Menu  {2} Edit marker name  {H} Scroll");
  case EMouseZoneKind::kZoom:
    return Tr("{G} Zoom");
  case EMouseZoneKind::kEmptyPlace:
    return Tr("{M} Paste Menu  {H} Select a time range  {C} | {C}{S} ...");
  case EMouseZoneKind::kSlideSelection:
    // Both keys are needed here; with one or none the legend stays empty.
    return ctrl && shift ? Tr("{H} Slide the time selection without changing its length.") : QString();
  case EMouseZoneKind::kSelectionStart:
  case EMouseZoneKind::kSelectionEnd:
    return Tr("{H} Adjust selection");
  default:
    return QString();
  }
}

// The steps depend on their order: the gap and the swap of keys look for tokens, so they must run
// before the loop that replaces the tokens with images.
QString RenderLegend(const QString& legend)
{
  QString text = legend;
  // Only dots at the very end are dropped; those inside a text stay.
  if (text.endsWith(QLatin1String("...")))
    text.chop(3);
  // A gap sets the keys apart from what a click does.
  int firstKey = -1;
  // Finds the earliest of the three key tokens, whichever it is. In "{H} Move  {C} | {A}" that is
  // "{C}" at position 10, although "{A}" is searched first.
  for (const char* key : {"{A}", "{S}", "{C}"}) {
    const int at = text.indexOf(QLatin1String(key));
    if (at >= 0 && (firstKey < 0 || at < firstKey))
      firstKey = at;
  }
  // No gap when the legend starts with a key, as there is nothing before it to set apart. No-break
  // spaces are used because rich text would merge ordinary ones into one.
  if (firstKey > 0)
    text.insert(firstKey, QString(4, QChar(0x00A0)));
  // Brings the pair into the order Alt before Ctrl. Only tokens that touch are swapped, so "{C} |
  // {A}" keeps its order.
  text.replace(QLatin1String("{C}{A}"), QLatin1String("{A}{C}"));
  // Mouse icons get a space on both sides, key icons none, so that the keys of a combination stand
  // close together.
  const auto image = [](const char* icon, bool spaced) {
    const QString tag =
        QStringLiteral("<img src=\"%1\" width=\"12\" height=\"12\">").arg(IconAdr(QLatin1String(icon)));
    return spaced ? QStringLiteral("&nbsp;%1&nbsp;").arg(tag) : tag;
  };
  const struct
  {
    const char* token;
    const char* icon;
    bool spaced;
  } tokens[] = {{"{C}", "ctrl 12", false},
                {"{S}", "shift 12", false},
                {"{A}", "alt 12", false},
                {"{M}", "click_right 12", true},
                {"{1}", "click_left 12", true},
                {"{2}", "click_double 12", true},
                {"{H}", "drag_horizontal 12", true},
                {"{V}", "drag_vertical 12", true},
                {"{G}", "drag 12", true},
                {"{X}", "drag_ex 12", true},
                {"{I}", "info 12", true}};
  // Each token is replaced wherever it occurs. Braces that match no entry in the table stay in the
  // text as they are.
  for (const auto& t : tokens)
    text.replace(QLatin1String(t.token), image(t.icon, t.spaced));
  // The separator is drawn as a letter l between no-break spaces.
  text.replace(QLatin1Char('|'), QStringLiteral("\u00A0l\u00A0"));
  return text;
}
