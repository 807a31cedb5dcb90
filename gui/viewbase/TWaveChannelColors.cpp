/*
 * Supplies the default colours of one waveform lane and saves, restores and compares them. Single
 * colours and line styles are tagged values directly in the lane's section, while each three-state
 * colour opens a nested section there. Restoring works on top of what the object already holds, so
 * the constructor's defaults survive wherever a file is silent.
 */
#include "gui/viewbase/TWaveChannelColors.h"

#include "foundation/core/TTaggedSectionScope.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QColor Argb(quint32 argb)
{
  return QColor::fromRgba(argb);
}

// The palette exists only with a window system; a reader of style files
// without one (a conversion run, the fuzzer) takes the palette's usual grey.
QColor ButtonColor()
{
  // The cast gives null both without an application object and with a plain QCoreApplication, so
  // the palette is not touched in either case.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return QGuiApplication::palette().color(QPalette::Button);
  return Argb(0xFFEFEFEF);
}

} // namespace

// The two line styles keep their initialisers from the class: 10 is 8 + 2, so bit 2 is clear and
// the axis is solid; 6 is 4 + 2, so the level lines are shown and dotted.
TWaveChannelColors::TWaveChannelColors(int lane)
    : axis(Argb(0xFF808080)), levelLines(Argb(0xFFB0B0B0)),
      backTop(Argb(0xFF676F83), Argb(0xFFACACCC), Argb(0xFF676F83)),
      backBottom(Qt::white, Argb(0xFF000028), Qt::white),
      wave(Argb(0xFFAAD2FF), Argb(0xFF9BFFFF), Argb(0xFFAAD2FF)),
      waveOutline(Argb(0xFF00003E), Argb(0xFF00003E), Argb(0xFF00003E)),
      edge(Qt::black, ButtonColor(), Qt::black)
{
  // In the normal state lane 0 runs from 676F83 to white and lane 1 from white to 676F83.
  if (lane == 1)
    std::swap(backTop, backBottom);
}

void TWaveChannelColors::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  TTaggedColor::Write(stream, axis, "cax");
  stream.SetValue(int(axisStyle), "sax");
  TTaggedColor::Write(stream, levelLines, "chx");
  stream.SetValue(int(levelLineStyle), "shx");
  backTop.WriteState(stream, "bac");
  backBottom.WriteState(stream, "bab");
  wave.WriteState(stream, "wav");
  waveOutline.WriteState(stream, "wao");
  edge.WriteState(stream, "edg");
}

bool TWaveChannelColors::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  axis = TTaggedColor::Read(stream, axis, "cax");
  axisStyle = stream.GetValue(int(axisStyle), "sax");
  levelLines = TTaggedColor::Read(stream, levelLines, "chx");
  levelLineStyle = stream.GetValue(int(levelLineStyle), "shx");
  // A missing nested section leaves that triple as it was; its false result does not fail the
  // whole restore.
  backTop.RestoreState(stream, "bac");
  backBottom.RestoreState(stream, "bab");
  wave.RestoreState(stream, "wav");
  waveOutline.RestoreState(stream, "wao");
  edge.RestoreState(stream, "edg");
  return true;
}

bool TWaveChannelColors::operator==(const TWaveChannelColors& other) const
{
  return axis == other.axis && axisStyle == other.axisStyle && levelLines == other.levelLines &&
         levelLineStyle == other.levelLineStyle && backTop == other.backTop &&
         backBottom == other.backBottom && wave == other.wave && waveOutline == other.waveOutline &&
         edge == other.edge;
}
