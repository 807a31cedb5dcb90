#pragma once

// What the montage scenarios share: the montage view the user works in, a
// new montage made on the New page or from an audio file as the user makes
// one, and drops on its track area.

#include <QByteArray>
#include <QKeySequence>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "model/audio/AudioTypes.h"

#include <vector>

class QMimeData;
class TClip;
class TClipListControl;
class TMontage;
class TMontageToolBars;
class TMontageView;
class TTrackArea;
class TWave;

namespace TRunningProgram {

TMontageView* ActiveMontageView();
// Keys pressed over the active montage's track area, the main window active.
void PressMontageKeys(QKeySequence keys);
// Null when the New page did not make one.
TMontage* NewMontage();
// A montage made from a one-second stereo tone (a file in a new folder of
// the name) through the montage-from-file dialog; null when none opens.
TMontage* MontageOfAToneFile(const QString& folderName);
// A new montage whose first clip, at its start, is a stereo 16-bit tone of
// `seconds` (the file `fileName` in a new folder of the name, opened first),
// with the main window shown at `windowSize`. Every member is null, and the
// test has failed, when a step fails.
struct TToneClipMontage
{
  TWave* wave = nullptr;
  TMontage* montage = nullptr;
  TClip* clip = nullptr;
};
TToneClipMontage NewMontageWithToneClip(const QString& folderName, const QString& fileName, double seconds,
                                        QSize windowSize);
// Closes the active montage's view, answering its question with Don't
// Save; false when the view stays.
bool CloseActiveMontageWithoutSaving();
// The same, then every document (the files its clips play after it).
void CloseMontageWithoutSaving();
// The CD window, shown by its command when it is not; null when it does not
// show.
TClipListControl* ShownCdWindow();
// A clip of the whole audio file at the position, on the first track.
TClip* AddWholeFile(TMontage& montage, TWave& wave, frame_t start);
// The point in the middle of the clip's body, where a click takes it.
QPoint PointOnClip(TMontageView& view, const TClip& clip);
// A right press on the clip's body opens its menu and the entry is chosen;
// the menu's entries go to seen, and its picture under the name when one is
// given.
void ChooseFromClipMenu(TMontageView& view, const TClip& clip, const QString& entry,
                        QStringList* seen = nullptr, const QString& picture = QString());
// A drop as the platform delivers one: enter, move, drop, then its second
// pass from the event loop.
void DropOnTrackArea(TTrackArea& area, QMimeData& data, QPoint at);
// Clicks the file tab whose text starts with the title, as the user does;
// false when no shown tab has it.
bool ClickFileTab(const QString& title);
// Clicks the button of the command on a montage tool window's command bar,
// as the user does; a failure of the test when it has none or it is off.
void ClickToolBarCommand(TMontageToolBars& bars, const QByteArray& key);
// What a rendering stream of the whole montage gives, frames interleaved.
std::vector<float> StreamOf(TMontage& montage);

} // namespace TRunningProgram
