#pragma once

#include <QObject>
#include <QVector>

#include <array>
#include <mutex>

// The one level scale of the master section's faders, rulers and meters:
// a level in dB maps to one of 10000 fader positions, bent so that the
// travel near 0 dB is fine and the top (+10 dB) and bottom (-96 dB) are
// coarse. A table gives the gain of every position, so a fader move costs
// one read; it is made when a gain is first asked for (the master section's
// window is made at start-up but seldom opened). The tick marks are placed
// once per fader height.

namespace MasterSection {

constexpr int kFaderTop = 9999;
constexpr double kFaderFloorDb = -96.0;
constexpr double kFaderCeilingDb = 10.0;

// The exact (unrounded) position of a level.
double FaderExactPositionOfLevel(double dB);
// The rounded position of a level, 0 to 9999.
int FaderPositionOfLevel(double dB);
// The rounded position of a gain factor (-96 dB floor).
int FaderPositionOfGain(double gain);
// The pixel row of a level on a vertical fader whose handle travels over
// `space` pixels, starting `offset` pixels below the top.
int FaderPixelOfLevel(int space, int offset, double dB);

class TLevelSliderHost : public QObject
{
  Q_OBJECT

public:
  // The shared scale, made on first use; none once the program has
  // ended (a fader made then shows no ticks).
  static TLevelSliderHost* Instance();

  static constexpr int kNoTick = 0x7fffffff;
  static constexpr int kPositions = 10000;

  double GainAt(int position) const;
  int ZeroDbPosition() const;

  // Places the marks for a fader of that height whose handle travels over
  // `space` pixels; nothing to do when the height is unchanged.
  bool UpdateTicks(int height, int space);
  // One entry per pixel row: the mark's level in hundredths of a dB, or
  // kNoTick.
  const QVector<int>& TickAtPixel() const { return m_tickAtPixel; }
  int TickHeight() const { return m_tickHeight; }
  int LabelHeight() const { return m_labelHeight; }
  const QVector<int>& CandidateTicks() const { return m_candidates; }

signals:
  void SignalTicksUpdated();
  void SignalTicksUpdated(int height, int sliderMoveRange);

private:
  TLevelSliderHost();
  ~TLevelSliderHost() override;
  void BuildGainTable() const;
  void BuildCandidates();

  QVector<int> m_tickAtPixel;
  QVector<int> m_candidates;
  int m_tickHeight = -1;
  int m_labelHeight = 0;
  mutable std::once_flag m_gainsBuilt;
  mutable std::array<double, kPositions> m_gains{};
};

} // namespace MasterSection
