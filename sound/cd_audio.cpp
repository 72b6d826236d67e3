// Audio CD tracks through the media control interface. The device's time format is
// TMSF between operations; position queries switch to milliseconds and back.
#include "sound/cd_audio.h"

#include "platform/mm/mci.h"
#include "sound/sound_impl.h"

namespace {

constexpr int32_t NO_TRACK_MS = 600000;
constexpr uint32_t FRAMES_PER_SECOND = 75;

win::MCIDEVICEID cd_device = 0;
int cd_usable = 0;
uint32_t cd_track_start = 0;
uint32_t cd_track_length = 0;
int cd_playing = 0;

bool send(win::UINT command, win::DWORD_PTR flags, void* params)
{
  return win::mciSendCommand(cd_device, command, flags, reinterpret_cast<win::DWORD_PTR>(params)) == 0;
}

void set_time_format(win::DWORD format)
{
  win::MCI_SET_PARMS set{};
  set.dwTimeFormat = format;
  send(win::MCI_SET, win::MCI_SET_TIME_FORMAT | win::MCI_WAIT, &set);
}

bool query_status(win::DWORD_PTR flags, win::MCI_STATUS_PARMS& query, win::DWORD_PTR& answer)
{
  const bool ok = send(win::MCI_STATUS, win::MCI_STATUS_ITEM | win::MCI_WAIT | flags, &query);
  answer = query.dwReturn;
  return ok;
}

// An item of the disc's status.
bool status(win::DWORD item, win::DWORD_PTR& answer)
{
  win::MCI_STATUS_PARMS query{};
  query.dwItem = item;
  return query_status(0, query, answer);
}

// An item of one track's status; a number off the disc fails.
bool track_status(win::DWORD item, int track, win::DWORD_PTR& answer)
{
  win::MCI_STATUS_PARMS query{};
  query.dwItem = item;
  query.dwTrack = static_cast<win::DWORD>(track);
  return query_status(win::MCI_TRACK, query, answer);
}

// The disc's current position in ms, switching the time format for the query.
bool position_ms(win::DWORD_PTR& position)
{
  set_time_format(win::MCI_FORMAT_MILLISECONDS);
  const bool ok = status(win::MCI_STATUS_POSITION, position);
  set_time_format(win::MCI_FORMAT_TMSF);
  return ok;
}

win::DWORD tmsf(int track, uint32_t minutes, uint32_t seconds, uint32_t frames)
{
  return win::MCI_MAKE_TMSF(static_cast<win::BYTE>(track), static_cast<win::BYTE>(minutes),
                            static_cast<win::BYTE>(seconds), static_cast<win::BYTE>(frames));
}

// One frame before the end of a track of m:s:f; the track is at least a frame long.
win::DWORD end_of_play(int track, uint32_t m, uint32_t s, uint32_t f)
{
  if (f > 0)
    return tmsf(track, m, s, f - 1);
  if (s > 0)
    return tmsf(track, m, s - 1, FRAMES_PER_SECOND - 1);
  return tmsf(track, m - 1, 59, FRAMES_PER_SECOND - 1);
}

} // namespace

void sound_cd_open()
{
  win::MCI_OPEN_PARMS open{};
  open.lpstrDeviceType = "cdaudio";
  if (win::mciSendCommand(0, win::MCI_OPEN, win::MCI_OPEN_TYPE | win::MCI_OPEN_SHAREABLE | win::MCI_WAIT,
                          reinterpret_cast<win::DWORD_PTR>(&open)) != 0)
    return;
  cd_device = open.wDeviceID;
  win::DWORD_PTR present = 0;
  if (status(win::MCI_STATUS_MEDIA_PRESENT, present) && present == 1) {
    cd_usable = 1;
    set_time_format(win::MCI_FORMAT_TMSF);
  } else {
    // Never used again, so not held open either.
    send(win::MCI_CLOSE, win::MCI_WAIT, nullptr);
  }
}

void sound_cd_close()
{
  if (cd_usable != 1)
    return;
  send(win::MCI_CLOSE, win::MCI_WAIT, nullptr);
  cd_usable = 0;
}

int32_t music_play_cd_track_from(int track, int32_t offset_ms)
{
  // A failed start leaves nothing playing, so the seconds left never mix a stale
  // flag with this track's start and length.
  cd_playing = 0;
  if (cd_usable == 0 || offset_ms < 0)
    return NO_TRACK_MS;
  win::DWORD_PTR start = 0;
  set_time_format(win::MCI_FORMAT_MILLISECONDS);
  const bool have_start = track_status(win::MCI_STATUS_POSITION, track, start);
  set_time_format(win::MCI_FORMAT_TMSF);
  win::DWORD_PTR length = 0;
  if (!have_start || !track_status(win::MCI_STATUS_LENGTH, track, length))
    return NO_TRACK_MS;
  const uint32_t m = win::MCI_MSF_MINUTE(static_cast<win::DWORD>(length));
  const uint32_t s = win::MCI_MSF_SECOND(static_cast<win::DWORD>(length));
  const uint32_t f = win::MCI_MSF_FRAME(static_cast<win::DWORD>(length));
  if (m == 0 && s == 0 && f == 0)
    return NO_TRACK_MS;
  cd_track_start = static_cast<uint32_t>(start);
  cd_track_length = (60 * m + s) * 1000 + f * 1000 / FRAMES_PER_SECOND;

  const auto offset = static_cast<uint32_t>(offset_ms);
  win::MCI_PLAY_PARMS play{};
  play.dwFrom = tmsf(track, offset / 60000, offset % 60000 / 1000, offset % 1000 * FRAMES_PER_SECOND / 1000);
  play.dwTo = end_of_play(track, m, s, f);
  if (!send(win::MCI_PLAY, win::MCI_FROM | win::MCI_TO, &play))
    return NO_TRACK_MS;
  cd_playing = 1;
  return static_cast<int32_t>(cd_track_length);
}

int32_t music_play_cd_track(int track) { return music_play_cd_track_from(track, 0); }

int32_t music_resume_cd_track(int track, int32_t offset_ms) { return music_play_cd_track_from(track, offset_ms); }

int music_cd_seconds_left()
{
  if (cd_usable == 0 || cd_playing == 0)
    return -1;
  win::DWORD_PTR position = 0;
  if (!position_ms(position))
    return -1;
  // Past the track's end (another track plays) there is no time left to give.
  const uint32_t end = cd_track_start + cd_track_length;
  const auto now = static_cast<uint32_t>(position);
  if (now < cd_track_start || now > end)
    return -1;
  return static_cast<int>((end - now) / 1000);
}

int32_t music_stop_cd_and_tell()
{
  if (cd_usable == 0 || cd_playing == 0)
    return -1;
  win::DWORD_PTR position = 0;
  set_time_format(win::MCI_FORMAT_MILLISECONDS);
  const bool ok = status(win::MCI_STATUS_POSITION, position);
  send(win::MCI_STOP, win::MCI_WAIT, nullptr);
  set_time_format(win::MCI_FORMAT_TMSF);
  cd_playing = 0;
  return ok ? static_cast<int32_t>(static_cast<uint32_t>(position) - cd_track_start) : -1;
}

void music_stop_cd()
{
  if (cd_usable == 1)
    send(win::MCI_STOP, win::MCI_WAIT, nullptr);
}

int music_cd_present() { return cd_usable; }
