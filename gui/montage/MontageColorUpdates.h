#pragma once

// Every open montage shows the colour set as it is now (the colours dialog
// changed it): the program's "montage colours updated" notice, which the
// track areas and the clip colour gallery follow. Main thread.
void UpdateAllMontageColors();
