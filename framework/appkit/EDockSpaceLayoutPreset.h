#pragma once

// The arrangement of tab groups a new file group starts with (stored as an
// int with the group until its tab groups are first built, then 0).
enum EDockSpaceLayoutPreset
{
  kLayoutPresetNone = 0,
  kLayoutPresetAsActiveFileGroup = 1, // the active group's arrangement, without its files
  kLayoutPresetSingleTabGroup = 2,
  kLayoutPresetTwoTabGroupsHorz = 3,
  kLayoutPresetTwoTabGroupsVert = 4,
  kLayoutPresetThreeTabGroupsHorz = 5,
  kLayoutPresetThreeTabGroupsVert = 6,
  kLayoutPresetThreeTabGroupsExt = 7,
};
