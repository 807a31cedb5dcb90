#pragma once

#include <QColor>

class TTaggedInputStream;
class TTaggedOutputStream;

// One element's colours in its three states: normal, inside the selection,
// and highlighted (a highlighted montage clip).
class TStateColors
{
public:
  TStateColors() = default;
  TStateColors(QColor normal, QColor selected, QColor highlighted)
      : nor(normal), sel(selected), hil(highlighted)
  {
  }

  void WriteState(TTaggedOutputStream& stream, const char* tag, int index = 0) const;
  // Keeps the present colour of every missing tag; false without the section.
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index = 0);

  bool operator==(const TStateColors& other) const
  {
    return nor == other.nor && sel == other.sel && hil == other.hil;
  }

  QColor nor; // "nor"
  QColor sel; // "sel"
  QColor hil; // "hil"
};

// The tagged form of a colour: ARGB in one 32-bit value.
class TTaggedColor
{
public:
  static void Write(TTaggedOutputStream& stream, const QColor& color, const char* tag);
  static QColor Read(const TTaggedInputStream& stream, const QColor& current, const char* tag);
};
