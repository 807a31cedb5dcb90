#pragma once
// The pages of the metadata dialog, each a bit of the mask that says which
// pages a caller lets the user edit.
#include <QtGlobal>

enum EMetaDataPage : quint32
{
  kRiffInfoPage = 0x1,
  kBwfPage = 0x2,
  kUmidPage = 0x4,
  kLoudnessPage = 0x8,
  kIxmlPage = 0x10,
  kAxmlPage = 0x20,
  kCartPage = 0x40,
  kExtraPage = 0x80,
  kId3Page = 0x100,
};

constexpr quint32 AllMetaDataPages = 0x1FF;

// Tab positions of the pages in the dialog, fixed whatever the mask.
enum class EMetaDataTab
{
  kRiff = 0,
  kBwf = 1,
  kIxml = 2,
  kAxml = 3,
  kCart = 4,
  kExtra = 5,
  kId3 = 6,
};
