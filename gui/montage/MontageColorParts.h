#pragma once

// What the montage colours dialog edits: the colourable parts of the
// montage colour set, the descriptor a tree item carries, and the undo
// steps of colour changes, which every opening of the dialog shares (the
// changes of one group, made while one part stays selected, are one step).
// Main thread.

#include <QColor>
#include <QMetaType>
#include <QPixmap>
#include <QString>

#include <optional>

class QTreeWidgetItem;
class QUndoStack;
class TMontageViewOptions;

// What a tree item edits: a whole scheme, or one colour of a scheme's
// channel block, of a scheme, or of the style.
struct TMontageColorItem
{
  int scheme = -1; // -1: the style colours
  int part = -1;   // -1: the scheme item itself
  int channel = 0;
  bool hasCounterpart = false;
  bool canHide = false;
};
Q_DECLARE_METATYPE(TMontageColorItem)

// The colourable parts: the channel parts of a scheme, the scheme-wide
// parts and the style's.
enum EMontageColorPart : int
{
  kBackTop = 0,
  kBackBottom,
  kBackSelectedTop,
  kBackSelectedBottom,
  kWave,
  kWaveOutline,
  kWaveSelected,
  kWaveOutlineSelected,
  kEdge,
  kEdgeSelected,
  kAxisZero,
  kAxisHalf,
  kChannelSeparator,
  kClipName,
  kActiveClipName,
  kActiveClipNameBackground,
  kStyleBackTop,
  kStyleBackBottom,
  kEditCursor,
  kEditCursorNoFocus,
  kPlaybackCursor,
  kCueLine,
  kEndCueLine,
  kPartCount
};

constexpr int kCrossfadeScheme = 23;
constexpr int kMutedScheme = 22;

// The tree text of a part, translated.
QString MontageColorPartName(int part);
// The colour a part's item edits in the set, or null.
QColor* FindPartColor(TMontageViewOptions& set, const TMontageColorItem& item);
// The descriptor of a tree item, when it has one.
std::optional<TMontageColorItem> ItemOf(const QTreeWidgetItem* item);
// The small square a part's item shows its colour in.
QPixmap Swatch(const QColor& color);
bool IsCustomScheme(int scheme);
// The name a scheme's item shows.
QString SchemeDisplayName(const TMontageViewOptions& set, int index);

QUndoStack& MontageColorUndoStack();
// A new group of changes begins from the set as it is now.
void BeginColorChange();
// The set changed: a step of the current group, and every montage shows it.
void PushColorChange();
// The set was replaced outside a step (a theme loaded): the next group
// starts from it.
void RestartColorChanges();
