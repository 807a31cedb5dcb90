#pragma once

// The state of each painted pixel column of a track row: empty background,
// the body or edge of a clip in a colour scheme (selected or not), or a
// crossfade region where a second clip body was laid over a first. The
// row's background is painted run by run from these states, so that
// overlapping clips show as crossfades without any clip knowing another.

#include <QtGlobal>

#include <vector>

namespace ColumnState {

constexpr quint8 kEmpty = 1;
constexpr quint8 kBodyBase = 2;       // + scheme
constexpr quint8 kCrossfade = 25;     // the body of scheme 23
constexpr quint8 kEdgeBase = 37;      // + scheme
constexpr quint8 kSelectedBit = 0x80; // on a body or edge of a selected clip
constexpr int kCrossfadeScheme = 23;

inline bool IsBody(quint8 state)
{
  const int s = state & 0x7f;
  return s >= kBodyBase && s < kEdgeBase;
}
inline bool IsEdge(quint8 state)
{
  return (state & 0x7f) >= kEdgeBase;
}
// The colour scheme of a body or edge state; -1 for the empty background.
inline int SchemeOf(quint8 state)
{
  const int s = state & 0x7f;
  return s >= kEdgeBase ? s - kEdgeBase : s >= kBodyBase ? s - kBodyBase : -1;
}
inline bool IsSelected(quint8 state)
{
  return state & kSelectedBit;
}

} // namespace ColumnState

// The states of the columns first to first + size - 1 of one row, ended by
// a 0.
class TColumnStates
{
public:
  static constexpr size_t kInitialCapacity = 800;
  static constexpr size_t kCapacityStep = 200;

  // A run of equal states: columns first to last.
  struct TRun
  {
    int first, last;
    quint8 state;
  };

  // All columns empty background.
  void Reset(int first, int count);
  // Lays a clip body over the columns (clipped to the row's): empty columns
  // take the body, columns that hold a body become a crossfade, edges stay.
  void LayBody(int first, int last, int scheme, bool selected);
  // An edge column of a clip, written over whatever is there.
  void SetEdge(int column, int scheme, bool selected);
  quint8 At(int column) const { return m_states[size_t(column - m_first)]; }
  // The runs of equal states between the columns.
  std::vector<TRun> Runs(int first, int last) const;
  int First() const { return m_first; }
  int Last() const { return m_first + m_count - 1; }
  size_t Capacity() const { return m_states.capacity(); }

private:
  int m_first = 0;
  int m_count = 0;
  // Kept between paints so that painting does not allocate.
  std::vector<quint8> m_states;
};
