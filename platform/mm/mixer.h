// The mixer behind the wave player and the CD drive.
#pragma once

namespace win::test {

// Closes the host's audio output, so that a driver writing to a file has written all;
// the next request opens it again, as at start-up (a missing output is told of again).
void close_audio();

} // namespace win::test
