#pragma once
// The recently used files as menu entries that open them again.
class QMenu;

// Appends up to count entries, newest first; nothing when there are none.
void AddRecentFileEntries(QMenu& menu, int count);
