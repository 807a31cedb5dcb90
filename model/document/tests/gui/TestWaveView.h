#pragma once
// Stands for the audio-file view: the relay and the command states know
// audio-file views by this class name.
#include "framework/appkit/TView.h"

class TWaveView : public TView
{
  Q_OBJECT
public:
  using TView::TView;
};
