/*
 * Lists the PCMs that ALSA names and turns the id of one into a device. An id is kPrefix followed
 * by the PCM name, so what the listing produces can be handed back to open it. Opening first
 * probes playback and capture separately for their channel counts, and fails with a reason when
 * neither offers any. The listing then runs again to find the name to show, and the new device
 * settles its block size before it is returned.
 */
#include "engine/audioio/AlsaBackend.h"

#include "engine/audioio/TAlsaDevice.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstdlib>

namespace Vantorell::Quilo::Alsa {

namespace {

// The block size asked of ALSA; the PCM's nearest period becomes the block size.
constexpr int kWantedBlockSize = 512;
// A device offers at most this many ports per direction unless it has
// exactly more (a plug PCM that takes any count offers two).
constexpr int kPlugChannels = 2;
constexpr int kMostFixedChannels = 8;

std::u16string FromUtf8(const std::string& text)
{
  std::u16string result;
  for (size_t i = 0; i < text.size();) {
    // The lead byte tells how many bytes follow: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9. Text
    // that ends inside a sequence stops the inner loop at its last byte.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t code = c;
    int extra = 0;
    if (c >= 0xF0) {
      code = c & 0x07;
      extra = 3;
    } else if (c >= 0xE0) {
      code = c & 0x0F;
      extra = 2;
    } else if (c >= 0xC0) {
      code = c & 0x1F;
      extra = 1;
    }
    ++i;
    for (; extra > 0 && i < text.size(); --extra, ++i)
      code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    if (code >= 0x10000) {
      // Codes beyond 16 bits become a surrogate pair: 0x1F3B5 leaves 0xF3B5, split into D83C and
      // DFB5.
      code -= 0x10000;
      result += char16_t(0xD800 + (code >> 10));
      result += char16_t(0xDC00 + (code & 0x3FF));
    } else {
      result += char16_t(code);
    }
  }
  return result;
}

std::string Hint(void* hint, const char* field)
{
  char* value = snd_device_name_get_hint(hint, field);
  std::string text = value ? value : "";
  // ALSA allocates the string for the caller; for a field it lacks the pointer is null, which free
  // accepts.
  std::free(value);
  return text;
}

// The channels a direction of the PCM offers as ports; 0 when it does not open.
int ChannelsOf(const std::string& pcm, snd_pcm_stream_t stream, int maxPorts)
{
  snd_pcm_t* handle = nullptr;
  // Without SND_PCM_NONBLOCK the open could wait for a PCM that is in use.
  if (snd_pcm_open(&handle, pcm.c_str(), stream, SND_PCM_NONBLOCK) < 0)
    return 0;
  snd_pcm_hw_params_t* hw = nullptr;
  snd_pcm_hw_params_alloca(&hw);
  unsigned low = 0;
  unsigned high = 0;
  int channels = 0;
  if (snd_pcm_hw_params_any(handle, hw) >= 0 && snd_pcm_hw_params_get_channels_min(hw, &low) >= 0 &&
      snd_pcm_hw_params_get_channels_max(hw, &high) >= 0) {
    // A range of 1 to 8 channels offers 8, 1 to 10000 offers 2, and exactly 10 offers 10.
    if (high <= unsigned(kMostFixedChannels))
      channels = int(high);
    else
      channels = int(std::max(low, unsigned(kPlugChannels)));
  }
  snd_pcm_close(handle);
  return std::min(channels, maxPorts);
}

} // namespace

void ListDevices(std::vector<TRegisteredDevice>& devices)
{
  void** hints = nullptr;
  if (snd_device_name_hint(-1, "pcm", &hints) < 0 || !hints)
    return;
  for (void** hint = hints; *hint; ++hint) {
    const std::string name = Hint(*hint, "NAME");
    if (name.empty() || name == "null")
      continue;
    std::string description = Hint(*hint, "DESC");
    description = description.substr(0, description.find('\n'));
    const std::string shown = description.empty() ? name : description + " (" + name + ")";
    devices.push_back({kPrefix + name, FromUtf8(shown)});
  }
  snd_device_name_free_hint(hints);
}

TBundleDevice* OpenDevice(const std::string& id, int maxPorts, std::string& error)
{
  // The prefix is cut by its length without being compared, so the caller must pass an id that
  // starts with it.
  const std::string pcm = id.substr(std::char_traits<char>::length(kPrefix));
  if (pcm.empty()) {
    error = "no PCM name";
    return nullptr;
  }
  const int outputs = ChannelsOf(pcm, SND_PCM_STREAM_PLAYBACK, maxPorts);
  const int inputs = ChannelsOf(pcm, SND_PCM_STREAM_CAPTURE, maxPorts);
  if (outputs == 0 && inputs == 0) {
    error = "the PCM opens in no direction";
    return nullptr;
  }
  // The PCM name stands in for PCMs the listing leaves out, such as "null".
  std::u16string name = FromUtf8(pcm);
  std::vector<TRegisteredDevice> listed;
  ListDevices(listed);
  for (const TRegisteredDevice& device : listed)
    if (device.id == id)
      name = device.name;
  auto* device = new TAlsaDevice(id, pcm, name, inputs, outputs);
  device->NegotiateBlockSize(kWantedBlockSize);
  return device;
}

} // namespace Vantorell::Quilo::Alsa
