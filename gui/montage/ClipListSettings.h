#pragma once

// The settings group "MontageClipList": how the montage view follows the
// CD window's current row.

struct TClipListSettings
{
  bool autoZoom = false;   // "autoZoom": the view zooms to the row's clip
  bool autoVisible = true; // "autoVisible": the view brings the row's clip into sight
};

TClipListSettings& ClipListSettings();
