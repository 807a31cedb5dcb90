#pragma once
// A plain view of an audio-file document: its name and audio properties in
// the tab. It stands in while the editor view cannot be made, so that an
// opened file always has a tab in the edit area.
#include "platform/zid/TView.h"

class QLabel;
class TWave;

class TPlaceholderWaveView : public TView
{
  Q_OBJECT
public:
  TPlaceholderWaveView(TWave* document, QWidget* parent);

  void OnUpdate(int code, qint64 first, qint64 last, bool flag) override;
  void UpdateCaption() override;

private:
  QLabel* m_text;
};
