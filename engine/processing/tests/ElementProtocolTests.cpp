/*
 * Drives a test element through the opcodes of its handle and compares the answers, the call
 * counters and the processed samples with fixed expectations. A fixture owns the counters and
 * closes the element at the end; the parameter set test makes and closes its element itself.
 * Commands go in through Dispatch and audio through ProcessBlock, which works on the block in
 * place, so results are read back from the input channels. The counters live outside the element,
 * which lets a test check a close after the element is gone.
 */
#include "engine/processing/TPluginUi.h"
#include "engine/processing/tests/TestElements.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace {

const TPluginRef kPlainRef = TPluginRef::Create("Plain", kPluginTypeBuiltIn);

// An element made on the heap, closed through its handle at the end.
struct TElementFixture
{
  explicit TElementFixture(TTestBehaviour behaviour = {}, const TPluginRef& ref = kPlainRef)
      : element(new TTestElement(ref, std::move(behaviour), &counters))
  {
  }
  // A test may have closed the element already, which destroys it and leaves the pointer dangling.
  // The destroyed counter tells so without touching the element.
  ~TElementFixture()
  {
    if (counters.destroyed == 0)
      element->Handle().Dispatch(kOpClose);
  }
  int Open(int channels, int rate = 44100)
  {
    // The member is passed by address because a successful open overwrites it with the output
    // format; tests read the result from there. It is filled anew on each call, so a second Open
    // does not start from the previous output format.
    format = {rate, channels, 0, 16};
    return element->Handle().Dispatch(kOpOpen, &format);
  }
  TPlugin& Handle() { return element->Handle(); }

  // Declared before the element, so the counters are already constructed when the element's
  // constructor receives their address.
  TTestCounters counters;
  TTestElement* element;
  TQueueFormat format;
};

void Fill(TAudioBlockBuffer& block, int channels, float base)
{
  // Each channel gets its own constant, so a copied channel shows: with base 1, channel 3 holds
  // 4.0 until something overwrites it.
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < block.frames; ++i)
      block.inputs[c][i] = base + c;
}

TEST(ElementProtocol, OpenWritesTheOutputFormatAndReopensAnOpenedElement)
{
  // Two channels at 44100 go in; the factor 2.0 and six outputs make the written format 88200 with
  // 6 channels, while the input channel count still answers 2.
  TElementFixture fixture({.outputChannels = 6, .rateFactor = 2.0});
  EXPECT_EQ(fixture.Open(2), 0);
  EXPECT_EQ(fixture.format.sampleRate, 88200);
  EXPECT_EQ(fixture.format.channels, 6);
  EXPECT_EQ(fixture.format.flags, 0);
  EXPECT_EQ(fixture.Handle().Dispatch(kOpGetInputChannels), 2);
  EXPECT_EQ(fixture.Handle().Dispatch(kOpGetOutputChannels), 6);
  EXPECT_EQ(fixture.Handle().Dispatch(kOpGetSampleRate), 88200);
  EXPECT_EQ(fixture.Handle().Dispatch(kOpGetFlags), 0);

  EXPECT_EQ(fixture.Open(1), 0);
  EXPECT_EQ(fixture.counters.opened, 2);
  EXPECT_EQ(fixture.counters.removed, 1) << "an opened element is closed before it is opened again";
}

TEST(ElementProtocol, OpenErrorsAndExceptions)
{
  struct TCase
  {
    TTestBehaviour behaviour;
    int answer;
    bool opened;
  };
  // An error does not always mean closed: kErrorChannelsHere is answered by an element that stays
  // open, whereas the sample rate error leaves it closed. An exception thrown while opening comes
  // back as an answer code and does not pass through Dispatch.
  const TCase cases[] = {
      {{.openResult = kErrorChannelsHere}, kErrorChannelsHere, true},
      {{.openResult = kErrorSampleRate}, kErrorSampleRate, false},
      {{.throwOnOpen = true}, kErrorException, false},
  };
  for (const TCase& c : cases) {
    TElementFixture fixture(c.behaviour);
    EXPECT_EQ(fixture.Open(2), c.answer);
    EXPECT_EQ(fixture.element->IsOpened(), c.opened);
    EXPECT_EQ(fixture.Handle().Dispatch(kOpGetLastResult), c.answer);
  }
}

TEST(ElementProtocol, ClosingKeepsProcessingSoThatAFormatChangeRestarts)
{
  TElementFixture fixture;
  fixture.Open(2);
  TAudioQueueContext context;
  EXPECT_EQ(fixture.Handle().Dispatch(kOpStartProcessing, &context), 0);
  EXPECT_EQ(fixture.Handle().Dispatch(kOpStartProcessing, &context), 0);
  EXPECT_EQ(fixture.counters.started, 1) << "a processing element does not start twice";

  // Removing stops the element once and closes it, but the processing state stays set. That
  // remembered state is what makes the format change below start the element again, for a started
  // count of 2.
  fixture.Handle().Dispatch(kOpRemove);
  EXPECT_EQ(fixture.counters.stopped, 1);
  EXPECT_FALSE(fixture.element->IsOpened());
  EXPECT_TRUE(fixture.element->IsProcessing());

  TQueueFormat mono{44100, 1, 0, 16};
  EXPECT_EQ(fixture.Handle().Dispatch(kOpFormatChange, &mono), 0);
  EXPECT_TRUE(fixture.element->IsOpened());
  EXPECT_EQ(fixture.counters.started, 2) << "the re-opened element takes up processing again";
  EXPECT_EQ(fixture.element->GetSettings().channelProcessing, 0);
}

TEST(ElementProtocol, FormatChangeOnlyWhenTheFormatDiffersOrReopenIsAsked)
{
  TElementFixture fixture;
  fixture.Open(2);
  // Equal to the opened format, so the change is answered with 0 and neither the format change
  // hook nor a second open runs.
  TQueueFormat same{44100, 2, 0, 16};
  EXPECT_EQ(fixture.Handle().Dispatch(kOpFormatChange, &same), 0);
  EXPECT_EQ(fixture.counters.formatChanges, 0);
  EXPECT_EQ(fixture.counters.opened, 1);

  // With the flag set, the very same format now goes through the hook and a new open.
  fixture.element->SetReopenFlag();
  EXPECT_EQ(fixture.Handle().Dispatch(kOpFormatChange, &same), 0);
  EXPECT_EQ(fixture.counters.formatChanges, 1);
  EXPECT_EQ(fixture.counters.opened, 2);
}

TEST(ElementProtocol, AnElementThatCannotFollowIsBypassedButQueueNodesReport)
{
  // Both types refuse the step from 2 to 6 channels with the same error. The difference is the
  // aftermath: the built-in element becomes bypassed, the queue node only reports.
  for (int type : {kPluginTypeBuiltIn, kPluginTypeQueueNode}) {
    TElementFixture fixture({.formatChangeResult = kErrorInputChannels}, TPluginRef::Create("Node", type));
    fixture.Open(2);
    TQueueFormat six{44100, 6, 0, 0};
    EXPECT_EQ(fixture.Handle().Dispatch(kOpFormatChange, &six), kErrorInputChannels);
    EXPECT_EQ(fixture.Handle().IsBypassed(), type != kPluginTypeQueueNode) << type;
  }
}

TEST(ElementProtocol, BypassedElementsWidenMonoAndLeaveOthersAlone)
{
  struct TCase
  {
    int inputs, outputs;
  };
  for (const TCase c : {TCase{1, 2}, TCase{1, 6}, TCase{2, 2}, TCase{6, 6}, TCase{1, 1}}) {
    // The gain of 0.5 would halve the samples if the element ran in spite of the bypass.
    TElementFixture fixture({.outputChannels = c.outputs, .gain = 0.5f});
    fixture.Open(c.inputs);
    fixture.Handle().Dispatch(kOpSetBypass, nullptr, 1);
    TAudioBlockBuffer block(44100, 32, 8, TAudioBlockBuffer::kInPlace);
    Fill(block, 8, 1.0f);
    EXPECT_EQ(fixture.Handle().ProcessBlock(block), 32);
    EXPECT_EQ(fixture.counters.processed, 0);
    for (int ch = 0; ch < 8; ++ch) {
      // Only mono input with more outputs is widened. For 1->6, channels 1 to 5 take the 1.0 of
      // channel 0, while channels 6 and 7 keep their 7.0 and 8.0; for 2->2 nothing changes.
      const bool widened = c.inputs < c.outputs && ch >= 1 && ch < c.outputs;
      EXPECT_EQ(block.inputs[ch][31], widened ? 1.0f : 1.0f + ch)
          << c.inputs << "->" << c.outputs << " ch " << ch;
    }
  }
}

TEST(ElementProtocol, MutedElementsOutputSilence)
{
  // The block has 8 channels whatever the element uses. Muting clears the element's own and no
  // others: with 2 channels, channel 2 still reads 3.0.
  for (int channels : {1, 2, 6}) {
    TElementFixture fixture;
    fixture.Open(channels);
    TElementSettings settings;
    settings.muted = 1;
    fixture.Handle().Dispatch(kOpSetSettings, &settings);
    TAudioBlockBuffer block(44100, 16, 8, TAudioBlockBuffer::kInPlace);
    Fill(block, 8, 1.0f);
    EXPECT_EQ(fixture.Handle().ProcessBlock(block), 16);
    for (int c = 0; c < 8; ++c)
      EXPECT_EQ(block.inputs[c][5], c < channels ? 0.0f : 1.0f + c);
  }
}

TEST(ElementProtocol, SettingsCallOnlyTheHooksOfChangedValues)
{
  TElementFixture fixture;
  TElementSettings settings;
  settings.mode = 3;
  fixture.Handle().Dispatch(kOpSetSettings, &settings);
  // The second call brings identical settings, so the mode hook is not called again and its count
  // stays 1.
  fixture.Handle().Dispatch(kOpSetSettings, &settings);
  EXPECT_EQ(fixture.counters.modeChanged, 1);
  EXPECT_EQ(fixture.counters.offChanged, 0);
  EXPECT_EQ(fixture.counters.muteChanged, 0);
  TElementSettings out;
  fixture.Handle().Dispatch(kOpGetSettings, &out);
  EXPECT_EQ(out.mode, 3);
  EXPECT_EQ(fixture.Handle().Dispatch(kOpGetSettings, nullptr), 1);
}

// A block with one full-scale sample at its first frame, then silence.
void Impulse(TAudioBlockBuffer& block, int channels, bool first)
{
  // The impulse is negative, so a peak reading of 1.0 also shows that peaks are magnitudes.
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < block.frames; ++i)
      block.inputs[c][i] = (first && i == 0) ? -1.0f : 0.0f;
}

TEST(ElementProtocol, MeterDelayShiftsThePeaksByItsFrames)
{
  for (int channels : {1, 2, 6}) {
    for (int delay : {0, 40, 100}) {
      TElementFixture fixture;
      fixture.Open(channels);
      fixture.Handle().Dispatch(kOpInputPeaksOn, nullptr, 0);
      fixture.Handle().Dispatch(kOpOutputPeaksOn, nullptr, 0);
      fixture.Handle().Dispatch(kOpSetMeterDelay, nullptr, delay);
      EXPECT_EQ(fixture.counters.meterDelay, delay);
      TAudioBlockBuffer block(44100, 64, 8, TAudioBlockBuffer::kInPlace);
      int measuredInBlock = -1;
      // Four blocks of 64 frames cover 256 frames, more than the longest delay of 100. The loop
      // ends at the first block whose reading shows the impulse.
      for (int b = 0; b < 4 && measuredInBlock < 0; ++b) {
        Impulse(block, channels, b == 0);
        fixture.Handle().ProcessBlock(block);
        float input[8] = {};
        float output[8] = {};
        fixture.Handle().Dispatch(kOpGetInputPeaks, input, 8);
        const int answer = fixture.Handle().Dispatch(kOpGetOutputPeaks, output, 8);
        EXPECT_EQ(answer, 1);
        if (input[channels - 1] == 1.0f) {
          measuredInBlock = b;
          EXPECT_EQ(output[channels - 1], 1.0f);
        }
      }
      // The impulse leaves the delay at frame number delay: 40 still falls in block 0, and 100 is
      // frame 36 of block 1, as 100 / 64 gives 1.
      EXPECT_EQ(measuredInBlock, delay / 64) << channels << " channels, delay " << delay;
    }
  }
}

TEST(ElementProtocol, PeaksAndOversReadWhileOffOrClosedAreZero)
{
  TElementFixture fixture;
  // Filled with 9 so that a zero afterwards proves the call wrote it, even for an element that was
  // never opened.
  float peaks[4] = {9, 9, 9, 9};
  int overs[4] = {9, 9, 9, 9};
  EXPECT_EQ(fixture.Handle().Dispatch(kOpGetOutputPeaks, peaks, 4), 1);
  EXPECT_EQ(fixture.Handle().Dispatch(kOpGetInputOvers, overs, 4), 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(peaks[i], 0.0f);
    EXPECT_EQ(overs[i], 0);
  }
  fixture.Open(2);
  peaks[0] = 9;
  EXPECT_EQ(fixture.Handle().Dispatch(kOpGetInputPeaks, peaks, 4), 1);
  EXPECT_EQ(peaks[0], 0.0f) << "metering is off";
}

TEST(ElementProtocol, OverCountsCountSamplesBeyondFullScale)
{
  TElementFixture fixture({.gain = 2.0f});
  fixture.Open(2);
  fixture.Handle().Dispatch(kOpInputOversOn, nullptr, 0);
  fixture.Handle().Dispatch(kOpOutputOversOn, nullptr, 0);
  TAudioBlockBuffer block(44100, 10, 8, TAudioBlockBuffer::kInPlace);
  for (int i = 0; i < 10; ++i) {
    // Doubled by the gain, 1.5 and 0.75 become 3.0 and 1.5, so all 10 output samples are over but
    // only 3 input samples. The input has to be measured before processing overwrites the block,
    // or it would count 10 too.
    block.inputs[0][i] = i < 3 ? 1.5f : 0.75f;
    block.inputs[1][i] = -1.0f;
  }
  fixture.Handle().ProcessBlock(block);
  int input[2] = {};
  int output[2] = {};
  fixture.Handle().Dispatch(kOpGetInputOvers, input, 2);
  fixture.Handle().Dispatch(kOpGetOutputOvers, output, 2);
  EXPECT_EQ(input[0], 3);
  EXPECT_EQ(input[1], 0) << "exactly full scale is no over";
  EXPECT_EQ(output[0], 10);
  EXPECT_EQ(output[1], 10);
  fixture.Handle().Dispatch(kOpGetInputOvers, input, 2);
  EXPECT_EQ(input[0], 0) << "reading clears the counts";
}

TEST(ElementProtocol, StickyMetersStayOn)
{
  TElementFixture fixture;
  fixture.Open(2);
  // Switched on with 1, the meter refuses to go off and answers -1 each time. Switched on with 0,
  // it answers its previous state: 1 for the first switch-off, 0 for the second.
  EXPECT_EQ(fixture.Handle().Dispatch(kOpInputPeaksOn, nullptr, 1), 0);
  EXPECT_EQ(fixture.Handle().Dispatch(kOpInputPeaksOff), -1);
  EXPECT_EQ(fixture.Handle().Dispatch(kOpInputPeaksOff), -1);
  EXPECT_EQ(fixture.Handle().Dispatch(kOpOutputOversOn, nullptr, 0), 0);
  EXPECT_EQ(fixture.Handle().Dispatch(kOpOutputOversOff), 1);
  EXPECT_EQ(fixture.Handle().Dispatch(kOpOutputOversOff), 0);
}

TEST(ElementProtocol, BypassSwitchStopsAndRestartsARunningElement)
{
  TElementFixture fixture;
  fixture.Open(2);
  fixture.Handle().Dispatch(kOpStartProcessing);
  // The answer is the previous bypass state, hence 0 here and 1 when it is lifted. Bypassing stops
  // the running element, and lifting the bypass starts it again without another start opcode.
  EXPECT_EQ(fixture.Handle().Dispatch(kOpSetBypass, nullptr, 1), 0);
  EXPECT_EQ(fixture.counters.stopped, 1);
  EXPECT_EQ(fixture.Handle().Dispatch(kOpGetLatency), 0);
  EXPECT_EQ(fixture.Handle().Dispatch(kOpSetBypass, nullptr, 0), 1);
  EXPECT_EQ(fixture.counters.started, 2);
  fixture.Handle().Dispatch(kOpStopProcessing);
  EXPECT_EQ(fixture.counters.stopped, 2);
  EXPECT_FALSE(fixture.element->IsProcessing());
}

TEST(ElementProtocol, OpcodesWithoutCallers)
{
  TElementFixture fixture;
  int data[2] = {};
  // 7 and 8 lie on either side of the limit at which the answer turns from 0 to 1.
  EXPECT_EQ(fixture.Handle().Dispatch(kOp35, data, 7), 0);
  EXPECT_EQ(fixture.Handle().Dispatch(kOp35, data, 8), 1);
  EXPECT_EQ(fixture.Handle().Dispatch(kOpPassEnd, nullptr, 1), 0);
  EXPECT_EQ(fixture.counters.lastPassEnd, 1);
  EXPECT_EQ(fixture.Handle().Dispatch(1234), 0);
  EXPECT_EQ(fixture.element->Unreachable1(), -1015);
  double factor = 0;
  fixture.Handle().Dispatch(kOpGetRateFactor, &factor);
  EXPECT_EQ(factor, 1.0);
}

TEST(ElementProtocol, ClosingThroughACopyClearsItAndTheOwnHandleIsLeftAlone)
{
  {
    TElementFixture fixture;
    TPlugin copy = fixture.Handle();
    // Closing destroys the shared element and clears the pointer in the copy used for the call, so
    // a later Dispatch on that copy answers 0 instead of reaching freed memory. The fixture's own
    // handle went with the element and must not be used any more.
    EXPECT_EQ(copy.Dispatch(kOpClose), 1);
    EXPECT_EQ(copy.element, nullptr);
    EXPECT_EQ(fixture.counters.destroyed, 1);
    EXPECT_EQ(copy.Dispatch(kOpGetLatency), 0);
  }
  {
    // Under the address sanitizer a write into the freed element fails here.
    TElementFixture fixture;
    EXPECT_EQ(fixture.Handle().Dispatch(kOpClose), 1);
    EXPECT_EQ(fixture.counters.destroyed, 1);
  }
}

TEST(ElementProtocol, AHandleCopyOwnsAClonedParameterSet)
{
  TTestOpcodes set(2);
  TTestCounters counters;
  auto* element = new TTestElement(kPlainRef, {}, &counters, nullptr, nullptr, &set);
  TQueueFormat format;
  element->Handle().Dispatch(kOpOpen, &format);
  // The element's own handle refers to the set directly; only copies of the handle clone it, which
  // is why the addresses below differ.
  ASSERT_EQ(element->Handle().parameters, &set.GetRef());
  {
    TPlugin copy = element->Handle();
    ASSERT_NE(copy.parameters, nullptr);
    EXPECT_NE(copy.parameters, &set.GetRef());
    EXPECT_TRUE(copy.ownsParameters);
    TPlugin second;
    second = copy; // releases nothing it does not own, clones again
    EXPECT_NE(second.parameters, copy.parameters);
  } // the clones are released here; the leak checker sees any that is not
  element->Handle().Dispatch(kOpRemove);
  EXPECT_EQ(set.values, (std::vector<double>{100, 0})) << "closing read the default values back";
  element->Handle().Dispatch(kOpClose);
}

// Records the element's calls to its editor; captured starts at -1 so that it differs from the
// program number passed in.
class TRecordingEditor : public TPluginUi
{
public:
  void OnProcessingStarted() override { ++started; }
  void OnProcessingStopped() override { ++stopped; }
  void CaptureState(TRefOpcodes*, int program) override { captured = program; }
  int started = 0;
  int stopped = 0;
  int captured = -1;
};

TEST(ElementProtocol, TheEditorFollowsTheElementAndGoesWithIt)
{
  TElementFixture fixture;
  QPointer<TRecordingEditor> editor = new TRecordingEditor;
  fixture.Handle().Dispatch(kOpAttachEditor, editor.data());
  EXPECT_EQ(fixture.Handle().GetEditor(), editor.data());
  // The editor is linked to the handle inside the element, not to a copy.
  EXPECT_EQ(editor->GetHandleLink(), &fixture.Handle());
  fixture.Open(2);
  fixture.Handle().Dispatch(kOpStartProcessing);
  fixture.Handle().Dispatch(kOpStopProcessing);
  EXPECT_EQ(editor->started, 1);
  EXPECT_EQ(editor->stopped, 1);
  TTestOpcodes set(1);
  fixture.Handle().Dispatch(kOpSaveProgram, &set.GetRef(), 4);
  EXPECT_EQ(editor->captured, 4);

  fixture.Handle().Dispatch(kOpClose);
  // The editor is deleted through a deferred delete event, which waits for an event loop. None
  // runs here, so the event is delivered by hand before the QPointer is checked for null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(editor.isNull());
}

TEST(ElementProtocol, AnEditorOwnedElsewhereOutlivesItsElement)
{
  TElementFixture fixture;
  auto editor = std::make_unique<TRecordingEditor>();
  fixture.Handle().Dispatch(kOpAttachEditor, editor.get());
  // Set before the close, because the unique_ptr owns this editor and a deletion by the element
  // would free it twice.
  fixture.Handle().editorOwnedElsewhere = 1;
  fixture.Handle().Dispatch(kOpClose);
  // Delivers any pending deletion now, so that the read below happens after the moment at which an
  // element-owned editor would be gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(editor->stopped, 0);
}

} // namespace
