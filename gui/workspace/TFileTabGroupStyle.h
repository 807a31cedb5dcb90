#pragma once

#include <QProxyStyle>

// The look of the edit area's file tab groups: the base style with two of
// the dock system's own metrics set tighter. Each file tab group owns its
// own (it holds no state).
class TFileTabGroupStyle : public QProxyStyle
{
  Q_OBJECT
public:
  TFileTabGroupStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
};
