// The media control interface for one device type, "cdaudio": an audio disc that is a
// folder of track files ("cdaudio\track01.wav", "track02.wav", ... up to the first that
// is missing) beside the program. A track lasts as long as its file's sound; track 1
// starts two seconds into the disc, and each further track where the previous one ends.
// The playing position moves with the layer's clock (timeGetTime), so time can be
// injected; the sound goes to the audio output beside the wave player's.
#pragma once

#include <cstdint>

#include "platform/windef.h"

namespace win {

using DWORD_PTR = uintptr_t;
using MCIDEVICEID = UINT;
using MCIERROR = DWORD;

inline constexpr UINT MCI_OPEN = 0x0803;
inline constexpr UINT MCI_CLOSE = 0x0804;
inline constexpr UINT MCI_PLAY = 0x0806;
inline constexpr UINT MCI_STOP = 0x0808;
inline constexpr UINT MCI_SET = 0x080D;
inline constexpr UINT MCI_STATUS = 0x0814;

inline constexpr DWORD MCI_NOTIFY = 0x00000001;
inline constexpr DWORD MCI_WAIT = 0x00000002;
inline constexpr DWORD MCI_FROM = 0x00000004;
inline constexpr DWORD MCI_TO = 0x00000008;
inline constexpr DWORD MCI_TRACK = 0x00000010;
inline constexpr DWORD MCI_OPEN_SHAREABLE = 0x00000100;
inline constexpr DWORD MCI_OPEN_ELEMENT = 0x00000200;
inline constexpr DWORD MCI_OPEN_TYPE = 0x00002000;
inline constexpr DWORD MCI_STATUS_ITEM = 0x00000100;
inline constexpr DWORD MCI_SET_TIME_FORMAT = 0x00000400;

inline constexpr DWORD MCI_STATUS_LENGTH = 0x00000001;
inline constexpr DWORD MCI_STATUS_POSITION = 0x00000002;
inline constexpr DWORD MCI_STATUS_NUMBER_OF_TRACKS = 0x00000003;
inline constexpr DWORD MCI_STATUS_MEDIA_PRESENT = 0x00000005;

inline constexpr DWORD MCI_FORMAT_MILLISECONDS = 0;
inline constexpr DWORD MCI_FORMAT_MSF = 2;
inline constexpr DWORD MCI_FORMAT_TMSF = 10;

inline constexpr MCIERROR MCIERR_BASE = 256;
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = MCIERR_BASE + 1;
inline constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = MCIERR_BASE + 5;
inline constexpr MCIERROR MCIERR_HARDWARE = MCIERR_BASE + 6;
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = MCIERR_BASE + 7;
inline constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = MCIERR_BASE + 18;
inline constexpr MCIERROR MCIERR_DEVICE_NOT_READY = MCIERR_BASE + 20;
inline constexpr MCIERROR MCIERR_OUTOFRANGE = MCIERR_BASE + 26;
inline constexpr MCIERROR MCIERR_BAD_TIME_FORMAT = MCIERR_BASE + 37;

struct MCI_GENERIC_PARMS {
  DWORD_PTR dwCallback;
};

struct MCI_OPEN_PARMS {
  DWORD_PTR dwCallback;
  MCIDEVICEID wDeviceID;
  LPCSTR lpstrDeviceType;
  LPCSTR lpstrElementName;
  LPCSTR lpstrAlias;
};

struct MCI_SET_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwTimeFormat;
  DWORD dwAudio;
};

struct MCI_STATUS_PARMS {
  DWORD_PTR dwCallback;
  DWORD_PTR dwReturn;
  DWORD dwItem;
  DWORD dwTrack;
};

struct MCI_PLAY_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwFrom;
  DWORD dwTo;
};

// Sends command to the device (MCI_OPEN: to none, 0) with flags and the command's
// parameter record; 0 on success, else an MCIERR_ value. Every command completes before
// it returns, so MCI_WAIT changes nothing; notification is not offered.
MCIERROR mciSendCommand(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR params);

// Positions: track, minutes, seconds, frames (75 a second) in the bytes from the lowest.
constexpr DWORD MCI_MAKE_TMSF(BYTE t, BYTE m, BYTE s, BYTE f)
{
  return t | static_cast<DWORD>(m) << 8 | static_cast<DWORD>(s) << 16 | static_cast<DWORD>(f) << 24;
}
constexpr BYTE MCI_TMSF_TRACK(DWORD v) { return static_cast<BYTE>(v); }
constexpr BYTE MCI_TMSF_MINUTE(DWORD v) { return static_cast<BYTE>(v >> 8); }
constexpr BYTE MCI_TMSF_SECOND(DWORD v) { return static_cast<BYTE>(v >> 16); }
constexpr BYTE MCI_TMSF_FRAME(DWORD v) { return static_cast<BYTE>(v >> 24); }
constexpr DWORD MCI_MAKE_MSF(BYTE m, BYTE s, BYTE f)
{
  return m | static_cast<DWORD>(s) << 8 | static_cast<DWORD>(f) << 16;
}
constexpr BYTE MCI_MSF_MINUTE(DWORD v) { return static_cast<BYTE>(v); }
constexpr BYTE MCI_MSF_SECOND(DWORD v) { return static_cast<BYTE>(v >> 8); }
constexpr BYTE MCI_MSF_FRAME(DWORD v) { return static_cast<BYTE>(v >> 16); }

} // namespace win

namespace win::test {

// The disc: a host folder holding the track files (empty: "cdaudio" beside the program).
void set_cd_folder(const char* host_folder);

// The last MCI_PLAY request as it came since the drive was opened (all zero: none yet).
struct CdPlayRequest {
  DWORD flags = 0;
  DWORD from = 0;
  DWORD to = 0;
};
CdPlayRequest last_cd_play();
// How many devices are open.
int open_cd_devices();

} // namespace win::test
