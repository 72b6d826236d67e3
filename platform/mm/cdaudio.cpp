/*
 * Plays a folder of WAV files as an audio CD behind mciSendCommand. All open devices share one
 * drive; a device id owns nothing but its time format. The first open scans the folder and hooks
 * up the stream, and the last close stops and unhooks it. Positions are computed from the clock,
 * not from the audio output, and are kept in frames; to_format and from_format translate at the
 * edge.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/files.h"
#include "platform/mm/audio_impl.h"
#include "platform/mm/cd_stream_impl.h"
#include "platform/mm/mci.h"
#include "platform/mm/time.h"

namespace win {
namespace {

constexpr uint32_t FRAMES_PER_SECOND = detail::CD_FRAMES_PER_SECOND;
constexpr uint32_t FRAMES_PER_MINUTE = 60 * FRAMES_PER_SECOND;
constexpr uint32_t LEAD_IN_FRAMES = 2 * FRAMES_PER_SECOND;
// Has to match the limit in cd_stream_start, or a track could have a length here and no sound
// there. It holds about 25 minutes of 44100 Hz 16-bit stereo.
constexpr size_t MAX_TRACK_BYTES = 256u << 20;
// Two digits are what the file name pattern is laid out for, and the number fits the track byte of
// TMSF.
constexpr int MAX_TRACKS = 99;

// Positions are frames from the start of the disc.
struct Track {
  std::string path;
  uint32_t start = 0;
  uint32_t frames = 0;  // 0 for a file that holds no playable sound
};

// While playing is true, the position is from plus the time since started_at, up to to. Otherwise
// from alone is the position, and to and started_at are leftovers.
struct Drive {
  std::vector<Track> tracks;
  bool playing = false;
  uint32_t from = LEAD_IN_FRAMES;  // where play started, or the resting position
  uint32_t to = 0;
  uint32_t started_at = 0;         // clock at the start of play
};

std::string folder_override;
Drive drive;
std::map<MCIDEVICEID, DWORD> open_devices;  // device id -> its time format
// Starts at 1 because 0 stands for no device in MCI_OPEN.
MCIDEVICEID next_device = 1;
test::CdPlayRequest last_play;

std::string disc_folder()
{
  if (!folder_override.empty())
    return windows_form(folder_override);
  char program[1024];
  GetModuleFileName(nullptr, program, sizeof program);
  std::string folder = program;
  // Keeps the path up to and including the last backslash. Without one, find_last_of gives npos,
  // npos + 1 is 0, and the folder is plain "cdaudio".
  return folder.substr(0, folder.find_last_of('\\') + 1) + "cdaudio";
}

// Whole sample frames times 75 over the rate, rounded down: 1764000 bytes of 44100 Hz 16-bit
// stereo are 441000 sample frames, thus 750 CD frames or 10 seconds. The divisors cannot be 0,
// since read_wave_file refuses such formats.
uint32_t sound_frames(const detail::WaveFormat& f)
{
  return static_cast<uint32_t>(f.data.size() / f.frame_bytes() * FRAMES_PER_SECOND / f.rate);
}

// Lays the tracks end to end. With a 10 second first file, track 1 starts at frame 150 and track 2
// at 150 + 750 = 900.
std::vector<Track> scan_disc()
{
  std::vector<Track> tracks;
  uint32_t start = LEAD_IN_FRAMES;
  const std::string folder = disc_folder();
  for (int n = 1; n <= MAX_TRACKS; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "\\track%02d.wav", n);
    const std::string path = folder + name;
    if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES)
      break;
    std::vector<uint8_t> image;
    const std::optional<detail::WaveFormat> sound = detail::read_wave_file(path.c_str(), MAX_TRACK_BYTES, image);
    // An unreadable file still takes its number with a length of 0, so the tracks after it keep
    // theirs.
    tracks.push_back({path, start, sound ? sound_frames(*sound) : 0});
    start += tracks.back().frames;
  }
  return tracks;
}

uint32_t disc_end() { return drive.tracks.empty() ? LEAD_IN_FRAMES : drive.tracks.back().start + drive.tracks.back().frames; }

// Also ends play: the first call at or after the end clears playing and rests the position on to.
// There is no timer, so playing can stay true until someone asks.
uint32_t position_now()
{
  if (!drive.playing)
    return drive.from;
  // The unsigned difference stays right when the clock wraps, and the 64-bit product cannot
  // overflow. 2000 ms after the start gives 150 frames.
  const uint64_t moved = static_cast<uint64_t>(timeGetTime() - drive.started_at) * FRAMES_PER_SECOND / 1000;
  if (moved >= drive.to - drive.from) {
    drive.playing = false;
    drive.from = drive.to;
  }
  return drive.playing ? drive.from + static_cast<uint32_t>(moved) : drive.from;
}

void stop_play()
{
  // Must come before playing is cleared, because position_now would otherwise return the old
  // starting point. Keeping the result lets a later MCI_PLAY without MCI_FROM resume here.
  drive.from = position_now();
  drive.playing = false;
  detail::cd_stream_stop();
}

// The 1-based track that holds position (the last track for the disc's end).
int track_at(uint32_t position)
{
  // Searching from the back makes an empty track lose to the next one, which has the same start.
  for (size_t i = drive.tracks.size(); i-- > 0;)
    if (position >= drive.tracks[i].start)
      return static_cast<int>(i) + 1;
  return 1;
}

// Divisions round down, so 1 frame is 13 ms. Frame 4650 in MSF is 1:02:00; in TMSF, on a track 1
// that starts at 150, it is track 1, 1:00:00. The TMSF branch indexes the tracks, so the disc must
// not be empty.
DWORD to_format(uint32_t frames, DWORD format)
{
  switch (format) {
  case MCI_FORMAT_MILLISECONDS: return static_cast<DWORD>(static_cast<uint64_t>(frames) * 1000 / FRAMES_PER_SECOND);
  case MCI_FORMAT_MSF:
    return MCI_MAKE_MSF(static_cast<BYTE>(frames / FRAMES_PER_MINUTE), static_cast<BYTE>(frames / FRAMES_PER_SECOND % 60),
                        static_cast<BYTE>(frames % FRAMES_PER_SECOND));
  default: {
    const int track = track_at(frames);
    const uint32_t in = frames - drive.tracks[static_cast<size_t>(track) - 1].start;
    return MCI_MAKE_TMSF(static_cast<BYTE>(track), static_cast<BYTE>(in / FRAMES_PER_MINUTE),
                         static_cast<BYTE>(in / FRAMES_PER_SECOND % 60), static_cast<BYTE>(in % FRAMES_PER_SECOND));
  }
  }
}

// Frames of a position given in format; nothing for a track off the disc.
std::optional<uint32_t> from_format(DWORD value, DWORD format)
{
  switch (format) {
  case MCI_FORMAT_MILLISECONDS: return static_cast<uint32_t>(static_cast<uint64_t>(value) * FRAMES_PER_SECOND / 1000);
  case MCI_FORMAT_MSF:
    return MCI_MSF_MINUTE(value) * FRAMES_PER_MINUTE + MCI_MSF_SECOND(value) * FRAMES_PER_SECOND + MCI_MSF_FRAME(value);
  default: {
    const int track = MCI_TMSF_TRACK(value);
    if (track < 1 || track > static_cast<int>(drive.tracks.size()))
      return std::nullopt;
    return drive.tracks[static_cast<size_t>(track) - 1].start + MCI_TMSF_MINUTE(value) * FRAMES_PER_MINUTE +
           MCI_TMSF_SECOND(value) * FRAMES_PER_SECOND + MCI_TMSF_FRAME(value);
  }
  }
}

// The sound of the disc from frame from to frame to, within from's track.
void stream_range(uint32_t from, uint32_t to)
{
  // The stream counts from the start of the file, hence the subtraction. The sound ends with this
  // track, while the drive's position runs on to to.
  const Track& t = drive.tracks[static_cast<size_t>(track_at(from)) - 1];
  detail::cd_stream_start(t.path, from - t.start, std::min(to, t.start + t.frames) - t.start);
}

MCIERROR open_device(DWORD_PTR flags, MCI_OPEN_PARMS* p)
{
  if (p == nullptr || !(flags & MCI_OPEN_TYPE) || (flags & MCI_OPEN_ELEMENT) || p->lpstrDeviceType == nullptr ||
      strcasecmp(p->lpstrDeviceType, "cdaudio") != 0)
    return MCIERR_INVALID_DEVICE_NAME;
  // The output has to be open before cd_stream_attach can hook into it.
  if (!detail::audio_open())
    return MCIERR_HARDWARE;
  // A further open joins the running drive: no rescan, and play goes on.
  if (open_devices.empty()) {
    drive = {};
    last_play = {};
    drive.tracks = scan_disc();
    detail::cd_stream_attach();
  }
  p->wDeviceID = next_device++;
  open_devices[p->wDeviceID] = MCI_FORMAT_MILLISECONDS;
  return 0;
}

MCIERROR close_device(MCIDEVICEID device)
{
  open_devices.erase(device);
  if (open_devices.empty()) {
    stop_play();
    detail::cd_stream_detach();
  }
  return 0;
}

// format refers to the device's entry in open_devices, so the change lasts for this device and
// leaves the others alone.
MCIERROR set_device(DWORD& format, DWORD_PTR flags, const MCI_SET_PARMS* p)
{
  if (p == nullptr || !(flags & MCI_SET_TIME_FORMAT))
    return MCIERR_UNSUPPORTED_FUNCTION;
  if (p->dwTimeFormat != MCI_FORMAT_MILLISECONDS && p->dwTimeFormat != MCI_FORMAT_MSF &&
      p->dwTimeFormat != MCI_FORMAT_TMSF)
    return MCIERR_BAD_TIME_FORMAT;
  format = p->dwTimeFormat;
  return 0;
}

MCIERROR track_status(DWORD format, MCI_STATUS_PARMS* p)
{
  if (p->dwTrack < 1 || p->dwTrack > drive.tracks.size())
    return MCIERR_OUTOFRANGE;
  const Track& t = drive.tracks[p->dwTrack - 1];
  if (p->dwItem == MCI_STATUS_POSITION)
    p->dwReturn = to_format(t.start, format);
  else  // a length is a duration: MSF in the TMSF format
    p->dwReturn = to_format(t.frames, format == MCI_FORMAT_TMSF ? MCI_FORMAT_MSF : format);
  return 0;
}

MCIERROR status_device(DWORD format, DWORD_PTR flags, MCI_STATUS_PARMS* p)
{
  if (p == nullptr || !(flags & MCI_STATUS_ITEM))
    return MCIERR_UNSUPPORTED_FUNCTION;
  if (p->dwItem == MCI_STATUS_MEDIA_PRESENT) {
    p->dwReturn = drive.tracks.empty() ? FALSE : TRUE;
    return 0;
  }
  // Media presence is answered above, since it is a valid question to an empty drive. From here on
  // at least one track exists, which to_format relies on.
  if (drive.tracks.empty())
    return MCIERR_DEVICE_NOT_READY;
  switch (p->dwItem) {
  case MCI_STATUS_NUMBER_OF_TRACKS: p->dwReturn = drive.tracks.size(); return 0;
  case MCI_STATUS_POSITION:
  case MCI_STATUS_LENGTH:
    if (flags & MCI_TRACK)
      return track_status(format, p);
    p->dwReturn = p->dwItem == MCI_STATUS_POSITION
                      ? to_format(position_now(), format)
                      : to_format(disc_end() - LEAD_IN_FRAMES, format == MCI_FORMAT_TMSF ? MCI_FORMAT_MSF : format);
    return 0;
  default: return MCIERR_UNSUPPORTED_FUNCTION;
  }
}

MCIERROR play_device(DWORD format, DWORD_PTR flags, const MCI_PLAY_PARMS* p)
{
  if (drive.tracks.empty())
    return MCIERR_DEVICE_NOT_READY;
  // Noted before the range check, so a refused request is recorded too.
  if (p != nullptr)
    last_play = {static_cast<DWORD>(flags), p->dwFrom, p->dwTo};
  const std::optional<uint32_t> from = (flags & MCI_FROM) && p ? from_format(p->dwFrom, format) : position_now();
  const std::optional<uint32_t> to = (flags & MCI_TO) && p ? from_format(p->dwTo, format) : disc_end();
  // Checked before anything changes: a bad range leaves the current play running.
  if (!from || !to || *from > *to || *to > disc_end())
    return MCIERR_OUTOFRANGE;
  // Has to precede the assignments, because stop_play writes the old position into drive.from.
  stop_play();
  drive.playing = true;
  drive.from = *from;
  drive.to = *to;
  drive.started_at = timeGetTime();
  stream_range(*from, *to);
  return 0;
}

} // namespace

MCIERROR mciSendCommand(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR params)
{
  if (flags & MCI_NOTIFY)
    return MCIERR_UNSUPPORTED_FUNCTION;
  if (command == MCI_OPEN)
    return open_device(flags, reinterpret_cast<MCI_OPEN_PARMS*>(params));
  // Ids of closed devices end here, as do all earlier ids once cd_release_output has cleared the
  // table.
  const auto it = open_devices.find(device);
  if (it == open_devices.end())
    return MCIERR_INVALID_DEVICE_ID;
  switch (command) {
  case MCI_CLOSE: return close_device(device);
  case MCI_SET: return set_device(it->second, flags, reinterpret_cast<const MCI_SET_PARMS*>(params));
  case MCI_STATUS: return status_device(it->second, flags, reinterpret_cast<MCI_STATUS_PARMS*>(params));
  case MCI_PLAY: return play_device(it->second, flags, reinterpret_cast<const MCI_PLAY_PARMS*>(params));
  case MCI_STOP: stop_play(); return 0;
  default: return MCIERR_UNRECOGNIZED_COMMAND;
  }
}

} // namespace win

namespace win::detail {

void cd_release_output()
{
  // The devices go with the output; a program must send MCI_OPEN again, which rescans the disc.
  open_devices.clear();
  stop_play();
  detail::cd_stream_detach();
}

} // namespace win::detail

namespace win::test {

// Takes effect at the next open that finds no device open, as the disc is scanned there.
void set_cd_folder(const char* host_folder) { folder_override = host_folder != nullptr ? host_folder : ""; }

CdPlayRequest last_cd_play() { return last_play; }

int open_cd_devices() { return static_cast<int>(open_devices.size()); }

} // namespace win::test
