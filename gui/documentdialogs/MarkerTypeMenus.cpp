/*
 * Turns marker types into pop-up menu entries and combo box rows, and reads the user's pick back
 * as a type number. Menu entries carry their number in a Qt property, which ExecMarkerTypeMenu
 * reads after the pop-up closes; ChangeMarkerType then applies that number to a marker of the
 * wave. The type combo is rebuilt from a bit mask narrowed to what the document kind offers,
 * listing types singly or as pairs. The region combo is built from the document's marker sequence,
 * and its fill also looks for the region that matches a range or the selection.
 */
#include "gui/documentdialogs/MarkerTypeMenus.h"

#include "foundation/core/TTimeMetrics.h"
#include "foundation/core/TextConstants.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TMenu.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/document/WaveMarkerEdits.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>

namespace {

// Looks the text up in the "QComboBox" translation context. A label without a translation there
// comes back unchanged, so a reworded label shows in English until the translations follow.
QString ComboText(const char* text)
{
  return QCoreApplication::translate("QComboBox", text);
}

void AddMarkerTypeAction(TMenu& menu, qint32 type)
{
  // The number travels in the property, not in the text or position, so entries can be translated
  // or reordered without touching the code that reads the choice.
  QAction* action = menu.addAction(Icon(MarkerTypeIconName(type)), MarkerTypeName(type));
  action->setProperty(kMarkerTypeProperty, type);
}

void AddTypeEntry(QComboBox* combo, const char* label, qint32 type)
{
  combo->addItem(Icon(MarkerTypeIconName(type)), ComboText(label), type);
}

// A pair row stores the start type alone as its data: picking the loop pair yields
// kMarkerLoopStart. The icon comes from the range kind of that type, so it stands for the whole
// range and not for one end.
void AddPairEntry(QComboBox* combo, const char* label, const char* shortLabel, qint32 type, bool shortLabels)
{
  combo->addItem(Icon(RangeKindIconName(MarkerTypeToRangeKind(type))),
                 ComboText(shortLabels ? shortLabel : label), type);
}

} // namespace

int ExecMarkerTypeMenu(QWidget* parent, const QPoint& globalPosition, bool)
{
  TMenu menu(parent);
  menu.AddSection(QCoreApplication::translate("Audio", "Markers"));
  QAction* remove = menu.addAction(Icon("delete 16"), QCoreApplication::translate("UI", "Delete"));
  remove->setProperty(kMarkerTypeProperty, kMarkerMenuDelete);
  menu.addSeparator();
  AddMarkerTypeAction(menu, kMarkerGeneric);
  menu.addSeparator();
  menu.addSeparator();
  for (qint32 type : {kMarkerLoopStart, kMarkerLoopEnd, kMarkerExclusionStart, kMarkerExclusionEnd,
                      kMarkerRegionStart, kMarkerRegionEnd})
    AddMarkerTypeAction(menu, type);
  menu.addSeparator();
  const QAction* chosen = RunPopupMenu(menu, globalPosition);
  if (!chosen)
    return -1;
  // toInt answers 0 when the property is absent or not a number, so the ok flag is what separates
  // a real type 0 from an entry without a value, which ends as -1 like a dismissed menu.
  bool ok = false;
  const int value = chosen->property(kMarkerTypeProperty).toInt(&ok);
  return ok ? value : -1;
}

bool ChangeMarkerType(QWidget* parent, const QPoint& globalPoint, TWave& wave, TMarker* marker,
                      bool* stillListed)
{
  // Filled in before the menu opens, so the early returns for a null marker, a dismissed menu or
  // an unchanged type still leave the caller a valid answer.
  if (stillListed)
    *stillListed = wave.GetMarkerSequence()->Contains(marker);
  if (!marker)
    return false;
  const int chosen = ExecMarkerTypeMenu(parent, globalPoint);
  // Picking the type the marker already has counts as no change, so the wave is not touched and
  // the result is false.
  if (chosen < 0 || chosen == marker->GetType())
    return false;
  if (chosen == kMarkerMenuDelete) {
    const bool deleted = DeleteMarker(wave, marker);
    if (stillListed)
      *stillListed = false;
    return deleted;
  }
  return SetMarkerType(wave, marker, chosen, stillListed);
}

void SetupMarkerTypeCombo(QComboBox* combo, qint32 typeMask, bool isMontage, int options)
{
  // clear() and the first addItem change the current index. The blocker lives until the function
  // returns, so listeners do not react to a half-filled list, and a caller that needs a refresh
  // must start it itself.
  const QSignalBlocker blocker(combo);
  combo->clear();
  // Types the document kind does not offer are dropped here, so the has() tests below cover both
  // the caller's mask and the offer.
  typeMask &= GetOfferedMarkerTypes(isMontage);
  const bool single = options & kComboSingleTypes;
  const bool shortLabels = options & kComboShortPairLabels;
  const auto has = [typeMask](qint32 type) { return IsTypeInMask(type, typeMask); };
  if (options & kComboAddNothing)
    combo->addItem(ComboText("Nothing"), -1);
  if (options & kComboAddAllTypes)
    combo->addItem(ComboText("All Marker Types"), -2);
  if (has(kMarkerGeneric))
    AddTypeEntry(combo, "Generic Marker", kMarkerGeneric);
  if (has(kMarkerTemporary))
    AddTypeEntry(combo, "Temporary Marker", kMarkerTemporary);
  if (single) {
    if (has(kMarkerCdTrackStart))
      AddTypeEntry(combo, "CD Track Start", kMarkerCdTrackStart);
    if (has(kMarkerCdTrackEnd))
      AddTypeEntry(combo, "CD Track End", kMarkerCdTrackEnd);
    if (has(kMarkerCdTrackSplice))
      AddTypeEntry(combo, "CD Track Splice", kMarkerCdTrackSplice);
  } else {
    // Pair mode tests the start type on behalf of both ends; a mask holding just the end type
    // gives no pair row.
    if (has(kMarkerCdTrackStart))
      AddPairEntry(combo, "CD Track Markers (Start/End)", "CD Tracks", kMarkerCdTrackStart, shortLabels);
    if (options & kComboPairModeSplice)
      AddTypeEntry(combo, "CD Track Splice", kMarkerCdTrackSplice);
  }
  if (has(kMarkerCdTrackIndex))
    AddTypeEntry(combo, "CD Track Index", kMarkerCdTrackIndex);
  if (single) {
    // The table order is the order of the rows in the combo.
    static const struct
    {
      qint32 type;
      const char* label;
    } kSingles[] = {{kMarkerLoopStart, "Loop Start"},
                    {kMarkerLoopEnd, "Loop End"},
                    {kMarkerExclusionStart, "Exclusion Start"},
                    {kMarkerExclusionEnd, "Exclusion End"},
                    {kMarkerRegionStart, "Region Start"},
                    {kMarkerRegionEnd, "Region End"},
                    {kMarkerErrorStart, "Error Start"},
                    {kMarkerErrorEnd, "Error End"},
                    {kMarkerCorrectionStart, "Correction Start"},
                    {kMarkerCorrectionEnd, "Correction End"}};
    for (const auto& entry : kSingles)
      if (has(entry.type))
        AddTypeEntry(combo, entry.label, entry.type);
  } else {
    static const struct
    {
      qint32 type;
      const char* label;
      const char* shortLabel;
    } kPairs[] = {{kMarkerLoopStart, "Loop Markers (Start/End)", "Loops"},
                  {kMarkerExclusionStart, "Exclusion Markers (Start/End)", "Exclusion regions"},
                  {kMarkerRegionStart, "Region Markers (Start/End)", "Regions"},
                  {kMarkerErrorStart, "Error Markers (Start/End)", "Errors"},
                  {kMarkerCorrectionStart, "Correction Markers (Start/End)", "Corrections"}};
    for (const auto& entry : kPairs)
      if (has(entry.type))
        AddPairEntry(combo, entry.label, entry.shortLabel, entry.type, shortLabels);
  }
  if (has(kMarkerPlaybackStart))
    AddTypeEntry(combo, "Playback Marker", kMarkerPlaybackStart);
}

QString AudioRangeKey(frame_t start, frame_t end)
{
  return QString::number(start) + g_colon + QString::number(end);
}

int FillAudioRegionCombo(QComboBox* combo, const TAudioObject* document, ETimeFormat format,
                         const TTimeMetrics& metrics, qint32 typeMask, const TFrameRange* range,
                         std::vector<TAudioRegion>* regions)
{
  // Emptied before the early return below, so a caller's list holds no regions of an earlier
  // document even when the combo is left untouched.
  if (regions)
    regions->clear();
  const TMarkerSequence* markers = document ? document->GetMarkerSequence() : nullptr;
  if (!markers || markers->IsEmpty())
    return -1;
  // With this policy the combo's preferred width follows its minimum contents length and not the
  // longest entry, so long region names do not widen the dialog.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  std::vector<TAudioRegion> found =
      markers->GetAudioRegions(typeMask, qint64(document->GetChannelMask()), document->GetLength(), -1);
  {
    // The inner block ends the signal blocking as soon as the rows are in, so a later index change
    // by the caller is reported as usual.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const TAudioRegion& region : found) {
      const qint32 kind = MarkerTypeToRangeKind(region.type);
      if (kind < 0)
        continue;
      combo->addItem(
          Icon(RangeKindIconName(kind)),
          QString("%1 > %2").arg(region.name, QStringFromTime(double(region.start), format, metrics, 1)),
          AudioRangeKey(region.start, region.end));
      // addItem put the range key under Qt::UserRole, which is 256; role 257 is the next one, so
      // the type does not overwrite the key.
      combo->setItemData(combo->count() - 1, region.type, kRegionTypeRole);
    }
  }
  // A range whose last frame lies before its first counts as empty. {0, -1} therefore means
  // nothing to look for, and it stays so when neither a usable range nor a selection replaces it.
  TFrameRange wanted{0, -1};
  if (range && range->last >= range->first)
    wanted = *range;
  else if (document->HasSelection())
    wanted = document->GetSelection();
  int preselected = -1;
  if (wanted.last >= wanted.first)
    for (size_t i = 0; i < found.size(); ++i)
      if (found[i].start == wanted.first && found[i].end == wanted.last) {
        // Both ends must be equal: a wanted range of 100 to 200 does not match a region from 100
        // to 250. Of several regions with the same ends, the first is taken.
        preselected = int(i);
        break;
      }
  // Handing the list over must come after the search, since the move empties the local vector that
  // the search reads.
  if (regions)
    *regions = std::move(found);
  return preselected;
}
