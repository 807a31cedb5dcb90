#pragma once

#include <QProxyStyle>

// The look of the edit area's file tab groups: the base style with two of
// the dock system's own metrics set tighter. One instance serves every file
// tab group; it is made on first use and deleted at program exit.
class TFileTabGroupStyle : public QProxyStyle
{
  Q_OBJECT
public:
  TFileTabGroupStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

  // The shared instance; null once it was deleted at exit, so late groups keep the default style.
  static TFileTabGroupStyle* Shared();
};
