#pragma once

class TClip;
class TTrackArea;

// The menu of a clip pressed with the right button: the clip becomes the
// active one (and, as the settings say, the selected one) and the menu
// offers the commands of the active clip: its plug-ins, its audio file,
// showing it, playing it, splitting, cutting, copying and deleting it.
// While the menu is open the clip is the commands' target even when
// nothing is selected.
void OpenClipMenu(TTrackArea& area, TClip& clip);
