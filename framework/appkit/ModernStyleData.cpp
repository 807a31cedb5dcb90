#include "framework/appkit/ModernStyleData.h"

QColor ModernStyleData::Color(int number)
{
  switch (number) {
  case kRulerBackground:
    return QColor(0xE4, 0xE6, 0xEB);
  case kPlaybackRange:
    return QColor(0x9C, 0xC4, 0x9C, 120);
  case kPlaybackRangeEdge:
    return QColor(0x3C, 0x7A, 0x3C);
  case kRulerForeground:
    return QColor(0x40, 0x40, 0x48);
  case kMarkerPrefix:
    return QColor(0x80, 0x20, 0x20);
  case kToolIcon:
    return QColor(0x50, 0x58, 0x68);
  case kEditAreaBackground:
    return QColor(0xD8, 0xDB, 0xE2);
  default:
    return QColor(0x80, 0x80, 0x80);
  }
}

const QPalette& ModernStyleData::Palette()
{
  static const QPalette palette = [] {
    QPalette p;
    p.setColor(QPalette::Button, QColor(0xDC, 0xDE, 0xE3));
    p.setColor(QPalette::Dark, QColor(0x60, 0x64, 0x70));
    p.setColor(QPalette::Window, QColor(0xEC, 0xEC, 0xEE));
    return p;
  }();
  return palette;
}
