#pragma once
// The time-stretching kit behind its four operations: create, set a
// property, process (pulling its input through a read callback) and
// destroy. Rubber Band does the signal processing in its real-time mode, so
// that a factor set between two process calls applies to the audio after
// it. The adapter gives what the stretch engine relies on: the output
// starts at the first source frame (the kit's own delay is padded and
// dropped), a call never returns more frames than asked for, and once the
// read callback has answered 0 and everything is out a call answers less
// than 1.
#include <memory>
#include <vector>

namespace RubberBand {
class RubberBandStretcher;
}

class TStretchKit
{
public:
  // Reads up to frames frames into the per-channel buffers; answers the
  // frames read, 0 at the end of the input.
  using FnRead = long (*)(float** buffers, long frames, void* user);

  enum EProperty
  {
    kPitchFactor = 100,
    kTimeFactor = 101,
    kFormantFactor = 102,
    // The output block the factors change at: set when they follow an
    // envelope.
    kBlockLength = 104
  };

  // mode: 200 ... 205 (time to frequency localization); quality 300 quick,
  // 301 standard. None when the kit cannot be made.
  static std::unique_ptr<TStretchKit> Create(int mode, int quality, int channels, float sampleRate,
                                             FnRead read, void* user);
  ~TStretchKit();
  TStretchKit(const TStretchKit&) = delete;
  TStretchKit& operator=(const TStretchKit&) = delete;

  void SetProperty(int selector, long double value);
  // Fills up to frames frames of each channel buffer; answers the frames
  // produced.
  long Process(float** buffers, long frames);

private:
  TStretchKit(int channels, FnRead read, void* user);
  // Feeds the stretcher until it holds frames of output or the input ended.
  void Feed(long frames);

  std::unique_ptr<RubberBand::RubberBandStretcher> m_stretcher;
  int m_channels;
  FnRead m_read;
  void* m_user;
  double m_pitch = 1.0;
  double m_formant = 1.0;
  long m_dropLeft = -1; // output frames of the kit's delay still to drop; -1 before the first feed
  // The output the input makes at the factors it was given, and the output
  // handed out so far: once the input has ended, the kit is padded with
  // silence until all of it can come out, and nothing beyond it comes.
  double m_ratio = 1.0;
  double m_expected = 0;
  long m_retrieved = 0;
  long m_padded = 0;
  bool m_readEnded = false;
  bool m_inputEnded = false;
  // Input as the kit asks for it (a frame at a time, at worst) even where
  // whole blocks would do, so that a factor set between calls applies
  // where the output stands.
  bool m_feedAsNeeded = false;
  std::vector<std::vector<float>> m_in;
  std::vector<float*> m_inPointers;
  std::vector<std::vector<float>> m_drop;
  std::vector<float*> m_dropPointers;
  std::vector<float*> m_outPointers;
};
