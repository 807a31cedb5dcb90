#pragma once

// The kinds of change a podcast tells its views and commands through its
// notifier (TPodcastChanges).
enum class EPodcastChange : int
{
  kItemChanged = 1,  // the row's fields
  kItemInserted = 2, // the row
  kItemRemoved = 3,  // the row it had
  kItemMoved = 4,    // the row it has now
  kFtpSettings = 5,
  kItunes = 6,
  kReplaced = 7, // the whole podcast was read or assigned again
};
