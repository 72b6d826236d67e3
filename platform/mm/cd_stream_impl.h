// The sound of the CD drive: one track file streamed to the audio output beside the
// wave player's channel, converted piece by piece on the audio thread.
#pragma once

#include <cstdint>
#include <string>

namespace win::detail {

inline constexpr uint32_t CD_FRAMES_PER_SECOND = 75;

// Plays the track file at path from frame first to frame last of it; what streamed stops.
void cd_stream_start(const std::string& path, uint32_t first, uint32_t last);
void cd_stream_stop();
// Joins the stream to the output, or takes it off.
void cd_stream_attach();
void cd_stream_detach();

} // namespace win::detail
