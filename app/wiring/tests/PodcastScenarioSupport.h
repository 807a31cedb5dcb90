#pragma once

// What the podcast scenarios share: the podcast view in front, a podcast
// file opened as from the command line, and a click on a row of its list.

#include <QString>

class TPodcastView;

namespace TRunningProgram {

TPodcastView* ActivePodcastView();
// Waits until the main window shows the podcast; null, and a failure of
// the test, when it does not.
TPodcastView* OpenPodcast(const QString& path);
void ClickRow(TPodcastView& view, int row);
// A new podcast whose one episode is the audio file, written to the path.
bool WritePodcastOfEpisode(const QString& path, const QString& audio);

} // namespace TRunningProgram
