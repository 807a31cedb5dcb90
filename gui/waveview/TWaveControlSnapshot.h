#pragma once

#include "foundation/core/TObject.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TTimeFormat.h"
#include "model/document/IWaveViewSnapshot.h"

#include <QString>

class TWaveControl;

// What a wave control shows: edit cursor and its channels, selection,
// visible range and vertical zoom, with a name, three restore flags and a
// kind (0 navigation step, 1 partial snapshot restoring what its flags say,
// 2 the view kept with a document undo step). Every construction and copy
// takes a new serial number; assignment keeps the target's.
class TWaveControlSnapshot : public TObject
{
public:
  TWaveControlSnapshot();
  // From the control's document and scene. Without keepSelection a missing
  // selection is stored as the whole document and not restored.
  TWaveControlSnapshot(const TWaveControl& control, bool keepSelection, int kind);
  TWaveControlSnapshot(const TWaveControlSnapshot& other);
  TWaveControlSnapshot& operator=(const TWaveControlSnapshot& other);
  ~TWaveControlSnapshot() override;

  TWaveControlSnapshot* Clone() const override { return new TWaveControlSnapshot(*this); }
  void WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const override;
  bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index) override;
  // The section holds "car", "cac", "yzo", "sel", "vfr", "nam", "rvi",
  // "rca", "rse" and "con".
  void WriteState(TTaggedOutputStream& stream, const char* section, int index = 0) const;
  // False and nothing changed without the section; missing tags keep their
  // values, except the kind, which then reads as 1.
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index = 0);

  // The same state in another control, flags and kind aside.
  bool SameStateAs(const TWaveControlSnapshot& other) const;

  frame_t m_cursor = 0;
  TFrameRange m_selection{0, 0};
  TFrameRange m_visibleRange{0, 100};
  int m_serial;
  qint64 m_cursorChannels = 0;
  QString m_name;
  double m_verticalZoom = 1.0;
  bool m_restoreView = false;
  bool m_restoreCursor = false;
  bool m_restoreSelection = false;
  int m_kind = 0;
};

// A snapshot as the document's undo steps keep it.
class TWaveViewSnapshot : public IWaveViewSnapshot
{
public:
  explicit TWaveViewSnapshot(const TWaveControlSnapshot& snapshot) : m_snapshot(snapshot) {}
  std::unique_ptr<IWaveViewSnapshot> Clone() const override
  {
    return std::make_unique<TWaveViewSnapshot>(m_snapshot);
  }
  void WriteState(TTaggedOutputStream& stream, const char* section, int index) const override
  {
    m_snapshot.WriteState(stream, section, index);
  }
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index) override
  {
    return m_snapshot.RestoreState(stream, section, index);
  }
  TWaveControlSnapshot m_snapshot;
};

// What a wave scene keeps of itself in the view's memento: the ruler's time
// format ("trf"), the vertical zoom ("yzo"), the visible range ("vis") and
// the display index ("dis").
struct TWaveSceneState
{
  TTimeFormat timeFormat;
  double verticalZoom = 1.0;
  TFrameRange visibleRange{0, 44100};
  int displayIndex = 0;

  void WriteState(TTaggedOutputStream& stream, const char* section) const;
  // Missing tags keep their values; false without the section.
  bool RestoreState(TTaggedInputStream& stream, const char* section);
};
