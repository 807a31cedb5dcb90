#pragma once

// Mid/side transforms of a stereo pair.
//
// Scaling: mid = (left + right) / 2, side = (left - right) / 2, and back
// left = mid + side, right = mid - side, so a round trip returns the input up
// to float rounding.
//
// Transform codes:
//   0  none
//   1  "work in mid/side": the code a user setting holds; it is turned into
//      2 or 3 by ActualMidSizeTransform for a reading or a writing direction
//   2  mid/side pair to left/right
//   3  left/right pair to mid/side
//   4  left/right pair to mid (both outputs get the mid signal)
//   5  left/right pair to side (both outputs get the side signal)

enum EMidSideDirection
{
  kMidSideInput = 1,  // reading audio to be processed
  kMidSideOutput = 2, // writing processed audio back
};

// The transform to apply for a direction: code 1 reads as left/right to
// mid/side (3) and writes back as mid/side to left/right (2). Writing undoes
// what reading did, so 2 and 3 swap on output; 4 and 5 fold the pair down and
// cannot be undone, so they give 0 on output. Other codes give 0.
int ActualMidSizeTransform(int code, int direction);

void LeftRightToMid(const float* left, const float* right, float* mid, int count);
void LeftRightToSide(const float* left, const float* right, float* side, int count);

// Applies transform `code` (2 to 5) from the two inputs to the two outputs,
// which must not overlap the inputs. Other codes copy the inputs through.
void StereoMidSideTransform(int code, const float* in1, const float* in2, float* out1, float* out2,
                            int count);

// The same in place on one pair of buffers.
void StereoMidSideTransformInPlace(int code, float* first, float* second, int count);
