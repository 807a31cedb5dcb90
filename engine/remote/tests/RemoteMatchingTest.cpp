/*
 * Runs tables of MIDI bytes against the control encodings, in both directions. For input, each row
 * gets a device with a single control, its packets are delivered together and processed once, and
 * the recorded changes are compared. For output, one device with four receiving controls is told
 * parameter values, and the bytes on its output port are compared up to a marker.
 */
#include "engine/remote/tests/TRemoteFixture.h"

namespace {

using B = std::vector<QByteArray>;

// One row of the input table: the control under test, the packets in the order they arrive, and
// the changes left after they are processed in one go. An empty list means that the packets must
// not reach the parameter.
struct TMatchCase
{
  const char* what;
  TMidiControlGerm control;
  B packets;
  std::vector<TChange> expected;
};

// Overrides the value range and encodings of a finished control and leaves its status, address and
// binding alone. The midpoint is the raw value that stands for 0.5, so it need not lie halfway
// between minimum and maximum.
TMidiControlGerm With(TMidiControlGerm germ, std::uint32_t encoding, int minimum, int midpoint, int maximum,
                      std::uint8_t addressEncoding = 0, bool relative = false)
{
  germ.midi.valueEncoding = encoding;
  germ.midi.minimum = minimum;
  germ.midi.midpoint = midpoint;
  germ.midi.maximum = maximum;
  germ.midi.addressEncoding = addressEncoding;
  germ.sendsRelativeValues = relative;
  return germ;
}

QByteArray P(std::initializer_list<int> bytes)
{
  return Bytes(bytes);
}

class RemoteMatching : public TRemoteFixture
{
protected:
  // Returns the owner's changes followed by the document's and empties both, so the next row
  // starts clean. The order between the two recorders is lost, which does not matter while a row
  // has one control with one binding.
  std::vector<TChange> Changes()
  {
    std::vector<TChange> all = owner.changes;
    all.insert(all.end(), host.document.changes.begin(), host.document.changes.end());
    owner.changes.clear();
    host.document.changes.clear();
    return all;
  }
};

} // namespace

// Every rule of the matching and every value encoding: the bytes a
// controller sends, and what reaches the parameter.
TEST_F(RemoteMatching, ReceivedMessagesReachTheirParametersAsTheControlEncodesThem)
{
  const TChange play{"GlobalStartPlayback", 0, false, 1.0};
  // Two-part values count 128 for each unit of the high part. Pitch bend 0, 100 is 100 * 128 =
  // 12800, and the pair 10, 20 is 10 * 128 + 20 = 1300; both are the midpoints of their rows and
  // give 0.5.
  auto fader = [](double value) { return TChange{"GlobalMasterSectionFader", 0, false, value}; };
  // Steps of a burst are summed into one change. In the binary offset row 67, 61 and 66 are +3, -3
  // and +2, which makes 2; with encoding 3, 67 means three steps back instead. The NRPN row adds
  // three increments and one decrement, also 2.
  auto cursor = [](double step) { return TChange{"GlobalMoveCursor", 0, true, step}; };
  const TMidiControlGerm button = Control("Play", 0x90, 60, "Global", "StartPlayback");
  const TMidiControlGerm faderCc =
      With(Control("Fader", 0xB0, 7, "Global", "MasterSectionFader"), 1, 0, 64, 127);

  // Some addresses pack two numbers. 7 * 256 + 39 names controllers 7 and 39, 5 * 65536 + 6 names
  // NRPN 5 with data entry on controller 6, and 3 * 256 + 5 names HUI zone 3, switch 5, where 0x45
  // is the press and 0x05 the release. In the first NRPN row the selection serves one data entry:
  // 100 arrives as 1.0 and the 50 after it has no effect.
  const TMatchCase cases[] = {
      {"note on presses a trigger", button, {P({0x90, 60, 127})}, {play}},
      {"note on without velocity is a trigger's release", button, {P({0x90, 60, 0})}, {}},
      {"note off is a trigger's release", button, {P({0x80, 60, 64})}, {}},
      {"another note is not the control's", button, {P({0x90, 61, 127})}, {}},
      {"another channel is not the control's", button, {P({0x91, 60, 127})}, {}},
      {"an on/off trigger passes the release",
       Control("Forwards", 0x90, 62, "Global", "CursorForwards"),
       {P({0x90, 62, 100}), P({0x80, 62, 0})},
       {{"GlobalCursorForwards", 0, false, 1.0}, {"GlobalCursorForwards", 0, false, 0.0}}},
      {"program change", Control("Prog", 0xC0, 5, "Global", "StartPlayback"), {P({0xC0, 5})}, {play}},
      {"channel pressure", Control("Press", 0xD0, 9, "Global", "StartPlayback"), {P({0xD0, 9})}, {play}},
      {"polyphonic pressure",
       With(Control("Poly", 0xA0, 60, "Global", "MasterSectionFader"), 1, 0, 64, 127),
       {P({0xA0, 60, 127})},
       {fader(1.0)}},
      {"controller with a midpoint", faderCc, {P({0xB0, 7, 64})}, {fader(0.5)}},
      {"a burst of one controller leaves its last value",
       faderCc,
       {P({0xB0, 7, 10}), P({0xB0, 7, 20}), P({0xB0, 7, 0})},
       {fader(0.0)}},
      {"pitch bend",
       With(Control("Bend", 0xE0, 0, "Global", "MasterSectionFader"), 1, 0, 12800, 16383),
       {P({0xE0, 0, 100})},
       {fader(0.5)}},
      {"14-bit controller pair",
       With(Control("Fine", 0xB0, 7 * 256 + 39, "Global", "MasterSectionFader"), 1, 0, 1300, 16383),
       {P({0xB0, 7, 10}), P({0xB0, 39, 20})},
       {fader(0.5)}},
      {"the second controller of a pair alone keeps the pair's value",
       With(Control("Low", 0xB0, 39, "Global", "MasterSectionFader"), 1, 0, 1300, 16383),
       {P({0xB0, 7, 10}), P({0xB0, 39, 20})},
       {fader(0.5)}},
      {"NRPN selection and data entry",
       With(Control("Nrpn", 0xB0, 5 * 65536 + 6, "Global", "MasterSectionFader"), 1, 0, 50, 100,
            Remote::kNrpn),
       {P({0xB0, 99, 0}), P({0xB0, 98, 5}), P({0xB0, 6, 100}), P({0xB0, 6, 50})},
       {fader(1.0)}},
      {"NRPN 16383 deselects",
       With(Control("Nrpn", 0xB0, 16383 * 65536 + 6, "Global", "MasterSectionFader"), 1, 0, 50, 100,
            Remote::kNrpn),
       {P({0xB0, 99, 127}), P({0xB0, 98, 127}), P({0xB0, 6, 100})},
       {}},
      {"NRPN increments and decrements are summed steps",
       With(Control("Inc", 0xB0, 5, "Global", "MoveCursor"), 0, 0, 0, 127, Remote::kNrpn),
       {P({0xB0, 99, 0}), P({0xB0, 98, 5}), P({0xB0, 96, 0}), P({0xB0, 96, 0}), P({0xB0, 97, 0}),
        P({0xB0, 96, 0})},
       {cursor(2)}},
      {"relative knob, two's complement",
       With(Control("Knob", 0xB0, 16, "Global", "MoveCursor"), 3, 0, 64, 127, 0, true),
       {P({0xB0, 16, 3})},
       {cursor(3)}},
      {"relative knob turning back",
       With(Control("Knob", 0xB0, 16, "Global", "MoveCursor"), 3, 0, 64, 127, 0, true),
       {P({0xB0, 16, 67})},
       {cursor(-3)}},
      {"relative knob, binary offset: a burst sums its steps",
       With(Control("Knob", 0xB0, 16, "Global", "MoveCursor"), 2, 0, 64, 127, 0, true),
       {P({0xB0, 16, 67}), P({0xB0, 16, 61}), P({0xB0, 16, 66})},
       {cursor(2)}},
      {"HUI switch in its zone",
       With(Control("Hui", 0xB0, 3 * 256 + 5, "Global", "StartPlayback"), 0, 0, 0, 1, Remote::kHuiSwitch),
       {P({0xB0, 15, 3}), P({0xB0, 47, 0x45}), P({0xB0, 47, 0x05})},
       {play}},
      {"HUI switch of another zone",
       With(Control("Hui", 0xB0, 3 * 256 + 5, "Global", "StartPlayback"), 0, 0, 0, 1, Remote::kHuiSwitch),
       {P({0xB0, 15, 2}), P({0xB0, 47, 0x45})},
       {}},
      {"JL-Cooper switch",
       With(Control("Jl", 0xB0, 80 * 256 + 12, "Global", "StartPlayback"), 0, 0, 0, 1,
            Remote::kJlCooperSwitch),
       {P({0xB0, 81, 12}), P({0xB0, 80, 12})},
       {play}},
  };
  int k = 0;
  for (const TMatchCase& c : cases) {
    // The key must differ from row to row, because the map of a device is stored under it.
    const QByteArray key = "case" + QByteArray::number(++k);
    TMidiControlDevice* device = AddDevice(key.constData(), "Knobs", {c.control});
    ASSERT_TRUE(device) << c.what;
    // Without packets this just carries out whatever is pending, so the row's own packets meet an
    // empty queue.
    Play("Knobs", {});
    // All packets go in before the events are processed once. Processing after each packet would
    // turn the burst 10, 20, 0 into three changes instead of one.
    for (const QByteArray& packet : c.packets)
      ASSERT_TRUE(fake->Deliver("Knobs In", packet));
    manager->ProcessControlEvents();
    EXPECT_EQ(Changes(), c.expected) << c.what;
    // Many rows use the same notes and controllers, so a device left behind would answer the
    // packets of the next row as well.
    manager->RemoveDeviceObject(device);
  }
}

TEST_F(RemoteMatching, ParameterValuesGoBackToTheControllerAsItsMessages)
{
  auto receiving = [](TMidiControlGerm germ) {
    germ.isReceiver = true;
    return germ;
  };
  TMidiControlGerm cc =
      receiving(With(Control("Fader", 0xB0, 7, "Global", "MasterSectionFader"), 1, 0, 64, 127));
  // The channel counts from 0 and ends up in the low half of the status byte, so 0xB0 goes out as
  // 0xB4.
  cc.midi.channel = 4;
  TMidiControlGerm bend =
      receiving(With(Control("Bend", 0xE0, 0, "Global", "MasterSectionFader", 1), 1, 0, 12800, 16383));
  TMidiControlGerm led = receiving(Control("Loop", 0x90, 60, "Global", "LoopPlayback"));
  // NRPN 300 with its value split over controllers 6 and 38. With the midpoint at 0 the whole
  // range is linear, so 300.0 / 16383 becomes the raw value 300. Number and value both split into
  // 2 * 128 + 44, and the message ends by selecting 127, 127, which deselects the NRPN.
  TMidiControlGerm nrpn =
      receiving(With(Control("Gain", 0xB0, 300 * 65536 + 6 * 256 + 38, "AudioMontage", "TrackGain"), 1, 0, 0,
                     16383, Remote::kNrpn));
  TMidiControlDevice* device = AddDevice("lights", "Knobs", {cc, bend, led, nrpn});
  ASSERT_TRUE(device);

  // The rows depend on their order: the second 0.5 sends nothing because the fader already shows
  // it, and -1 sends nothing to a light that is already off.
  struct TCase
  {
    const char* context;
    const char* name;
    int index;
    double value;
    B bytes;
  } const cases[] = {
      {"Global", "MasterSectionFader", 0, 0.5, {P({0xB4, 7, 64})}},
      {"Global", "MasterSectionFader", 0, 0.5, {}},
      {"Global", "MasterSectionFader", 0, 1.0, {P({0xB4, 7, 127})}},
      {"Global", "MasterSectionFader", 1, 0.5, {P({0xE0, 12800 & 127, 12800 / 128})}},
      {"Global", "LoopPlayback", 0, 1.0, {P({0x90, 60, 127})}},
      {"Global", "LoopPlayback", 0, 0.0, {P({0x90, 60, 0})}},
      {"Global", "LoopPlayback", 0, -1, {}},
      {"AudioMontage",
       "TrackGain",
       0,
       300.0 / 16383,
       {P({0xB0, 99, 2}), P({0xB0, 98, 44}), P({0xB0, 6, 2}), P({0xB0, 38, 44}), P({0xB0, 99, 127}),
        P({0xB0, 98, 127})}},
  };
  for (const TCase& c : cases) {
    fake->ClearSent("Knobs Out");
    // The notification names its own context, so the montage row is sent although the host's
    // context is empty throughout the test.
    manager->NotifyParameterValue(c.context, c.name, c.index, c.value);
    // A marker behind the feedback: once it is out, everything before it is.
    const std::uint32_t marker = MidiWord::Make(0xBF, 127, 127);
    device->OutputHandler()->Send(&marker, 1);
    // One more than the expected messages, to count the marker. The comparison below then also
    // catches a message too many.
    ASSERT_TRUE(fake->WaitForSent("Knobs Out", c.bytes.size() + 1)) << c.name;
    B expected = c.bytes;
    expected.push_back(P({0xBF, 127, 127}));
    EXPECT_EQ(fake->Sent("Knobs Out"), expected) << c.name << " " << c.value;
  }
}
