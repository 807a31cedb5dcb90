/*
 * Maps a colourable part to the colour it edits inside a montage colour set, and records changes
 * to the shared set as undo steps. Tree items carry a descriptor, which ItemOf reads back and
 * FindPartColor turns into a pointer into the set. The undo side shares two function statics, the
 * set at the start of a group and the group's number. BeginColorChange moves both on, the colour
 * is then changed in place, and PushColorChange records it afterwards, so it must come after the
 * edit.
 */
#include "gui/montage/MontageColorParts.h"

#include "gui/montage/MontageColorUpdates.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TMontageViewOptions.h"

#include <QCoreApplication>
#include <QTreeWidgetItem>
#include <QUndoStack>

namespace {

QString PartTr(const char* text)
{
  return QCoreApplication::translate("Montage", text);
}

// Indexed by EMontageColorPart, so the order must match the enum: kStyleBackTop is 16 and reads
// the second "Background (Top)". A part added to the enum without a text here would shift the
// names or leave a null entry at the end. The texts are only marked for translation; PartTr
// translates them at each call.
const char* const kPartNames[kPartCount] = {QT_TRANSLATE_NOOP("Montage", "Background (Top)"),
                                            QT_TRANSLATE_NOOP("Montage", "Background (Bottom)"),
                                            QT_TRANSLATE_NOOP("Montage", "Background (Selected, Top)"),
                                            QT_TRANSLATE_NOOP("Montage", "Background (Selected, Bottom)"),
                                            QT_TRANSLATE_NOOP("Montage", "Waveform"),
                                            QT_TRANSLATE_NOOP("Montage", "Waveform Outline"),
                                            QT_TRANSLATE_NOOP("Montage", "Waveform (Selected)"),
                                            QT_TRANSLATE_NOOP("Montage", "Waveform Outline (Selected)"),
                                            QT_TRANSLATE_NOOP("Montage", "Edge"),
                                            QT_TRANSLATE_NOOP("Montage", "Edge (Selected)"),
                                            QT_TRANSLATE_NOOP("Montage", "Axis (Level Zero)"),
                                            QT_TRANSLATE_NOOP("Montage", "Axis (Half Level)"),
                                            QT_TRANSLATE_NOOP("Montage", "Channel Separator (Stereo Clip)"),
                                            QT_TRANSLATE_NOOP("Montage", "Clip Name"),
                                            QT_TRANSLATE_NOOP("Montage", "Active Clip Name"),
                                            QT_TRANSLATE_NOOP("Montage", "Active Clip Name Background"),
                                            QT_TRANSLATE_NOOP("Montage", "Background (Top)"),
                                            QT_TRANSLATE_NOOP("Montage", "Background (Bottom)"),
                                            QT_TRANSLATE_NOOP("Montage", "Cursor (Edit)"),
                                            QT_TRANSLATE_NOOP("Montage", "Cursor (Edit, No Focus)"),
                                            QT_TRANSLATE_NOOP("Montage", "Cursor (Playback)"),
                                            QT_TRANSLATE_NOOP("Montage", "Cue Point Line"),
                                            QT_TRANSLATE_NOOP("Montage", "End Cue Point Line")};

constexpr int kSwatchSize = 12;

// The colour set as the current group of changes began, and the number of
// that group: steps of one group merge into one.
TMontageViewOptions& GroupStart()
{
  // Copied from the live set at the first call only; later changes reach it through assignments.
  static TMontageViewOptions start = MontageColorSet();
  return start;
}

int& GroupId()
{
  static int id = 0;
  return id;
}

// One step: the whole colour set before it and, once undone, after it.
class TMontageColorEdit : public QUndoCommand
{
public:
  TMontageColorEdit(const TMontageViewOptions& before, int id) : m_before(before), m_id(id)
  {
    setText(QCoreApplication::translate("TMontageColorDialog", "Color change"));
  }
  // QUndoStack offers a merge only when both ids are equal and not -1; the group numbers start at
  // 0 and only go up.
  int id() const override { return m_id; }
  // Nothing is copied from the newer step. Both began from the same group start, and the final
  // colours are read from the live set at undo. For changes A to B to C in one group, the kept
  // step holds A, undo saves C and restores A, and redo brings back C.
  bool mergeWith(const QUndoCommand* other) override { return other->id() == m_id; }
  void undo() override
  {
    // The state after the step is taken here, not at the push, so that it includes the changes
    // merged in later.
    m_after = MontageColorSet();
    MontageColorSet() = *m_before;
    // The next push takes its "before" from the group start, which must therefore follow the
    // restored set; otherwise undoing that push would jump to colours already undone.
    GroupStart() = MontageColorSet();
  }
  void redo() override
  {
    // Pushing runs redo: the change is made already.
    if (!m_after)
      return;
    m_before = MontageColorSet();
    MontageColorSet() = *m_after;
    // An empty m_after marks the step as done; the next undo fills it again.
    m_after.reset();
    GroupStart() = MontageColorSet();
  }

private:
  std::optional<TMontageViewOptions> m_before, m_after;
  int m_id;
};

} // namespace

QString MontageColorPartName(int part)
{
  return part >= 0 && part < kPartCount ? PartTr(kPartNames[part]) : QString();
}

// The pointer leads into the given set and is valid only as long as that set. A part that doesn't
// belong to the item's side, such as kCueLine with scheme 2 or kWave with scheme -1, gives null.
QColor* FindPartColor(TMontageViewOptions& set, const TMontageColorItem& item)
{
  if (item.part < 0)
    return nullptr;
  if (item.scheme < 0) {
    switch (item.part) {
    case kStyleBackTop:
      return &set.clipBackground.nor;
    case kStyleBackBottom:
      return &set.clipBorder.nor;
    case kEditCursor:
      return &set.focusedCursor;
    case kEditCursorNoFocus:
      return &set.unfocusedCursor;
    case kPlaybackCursor:
      return &set.playbackCursor;
    case kCueLine:
      return &set.cuePoints;
    case kEndCueLine:
      return &set.groupCuePoints;
    default:
      return nullptr;
    }
  }
  TWaveColorScheme& scheme = set.schemes[size_t(item.scheme)];
  // The lane is looked up even for the scheme-wide parts, so scheme and channel must both be in
  // range whatever the part is.
  TWaveChannelColors& lane = scheme.lanes[item.channel];
  switch (item.part) {
  case kBackTop:
    return &lane.backTop.nor;
  case kBackBottom:
    return &lane.backBottom.nor;
  case kBackSelectedTop:
    return &lane.backTop.hil;
  case kBackSelectedBottom:
    return &lane.backBottom.hil;
  case kWave:
    return &lane.wave.nor;
  case kWaveOutline:
    return &lane.waveOutline.nor;
  case kWaveSelected:
    return &lane.wave.hil;
  case kWaveOutlineSelected:
    return &lane.waveOutline.hil;
  case kEdge:
    return &lane.edge.nor;
  case kEdgeSelected:
    return &lane.edge.hil;
  case kAxisZero:
    return &lane.axis;
  case kAxisHalf:
    return &lane.levelLines;
  case kChannelSeparator:
    return &scheme.laneSeparator;
  case kClipName:
    return &scheme.labelText;
  case kActiveClipName:
    return &scheme.selectedLabelText;
  case kActiveClipNameBackground:
    return &scheme.selectedLabelBackground;
  default:
    return nullptr;
  }
}

std::optional<TMontageColorItem> ItemOf(const QTreeWidgetItem* item)
{
  const QVariant data = item ? item->data(0, Qt::UserRole) : QVariant();
  // A null item or one without data gives an invalid variant, which fails this test.
  if (!data.canConvert<TMontageColorItem>())
    return std::nullopt;
  return data.value<TMontageColorItem>();
}

QPixmap Swatch(const QColor& color)
{
  QPixmap swatch(kSwatchSize, kSwatchSize);
  swatch.fill(color);
  return swatch;
}

bool IsCustomScheme(int scheme)
{
  return scheme >= 1 && scheme <= 20;
}

QString SchemeDisplayName(const TMontageViewOptions& set, int index)
{
  if (index == kCrossfadeScheme)
    return PartTr("Crossfade Region");
  if (index == 0)
    return PartTr("Default");
  if (index == kMutedScheme)
    return PartTr("Muted");
  const QString& stored = set.schemes[size_t(index)].name;
  // An unnamed scheme is shown by its number, so index 5 without a stored name reads "Custom 5"
  // before translation.
  return stored.isEmpty() ? PartTr("Custom %1").arg(index) : TWaveColorScheme::TranslateColorWords(stored);
}

QUndoStack& MontageColorUndoStack()
{
  static QUndoStack stack;
  return stack;
}

void BeginColorChange()
{
  ++GroupId();
  GroupStart() = MontageColorSet();
}

void PushColorChange()
{
  // The stack takes ownership of the step, and deletes it at once if it merges into the one
  // before.
  MontageColorUndoStack().push(new TMontageColorEdit(GroupStart(), GroupId()));
  UpdateAllMontageColors();
}

void RestartColorChanges()
{
  // The group number stays as it is; only BeginColorChange moves it on.
  GroupStart() = MontageColorSet();
}
