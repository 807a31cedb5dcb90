#pragma once
// Stands for the audio-file view: the relay and the command states know
// audio-file views by this class name.
#include "framework/appkit/tests/TTestDocumentView.h"

class TWaveView : public TTestDocumentView
{
  Q_OBJECT
public:
  using TTestDocumentView::TTestDocumentView;
};
