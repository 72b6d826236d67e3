// The wave player: which images it takes, and one wave at a time.
#include <cstring>

#include "platform/global_mem.h"
#include "platform/mm/time.h"
#include "sound_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Overwrites four bytes, lowest first, as RIFF stores its numbers: 0x7FFFFFFF becomes FF FF FF 7F.
// The bytes must already exist, since nothing here grows the vector.
void put32(Bytes& b, size_t at, uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(Bytes& b, size_t at, uint16_t v)
{
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A 100 ms tone, 8-bit mono; the cases below damage it. Its fmt chunk lies at 12, its
// data chunk at 36, the samples at 44.
Bytes good() { return tone_wave(500, 100); }

// One WAV image and whether the player must accept it. A plain function pointer holds the maker,
// so the lambdas in the table cannot capture.
struct ImageCase {
  const char* name;
  Bytes (*make)();
  bool plays;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's raw bytes.
void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.name; }

// Each refused case should fail for its own reason. That is why 24 bits and three channels also
// set the block align at 32 to 3, the right value for both in mono 24-bit and three-channel 8-bit
// sound; otherwise the align check alone could refuse them. HeaderOnly likewise sets a RIFF size
// of 4, which covers just the WAVE tag.
const ImageCase image_cases[] = {
    {"EightBitMono", good, true},
    {"SixteenBitStereo", [] { return tone_wave(500, 100, {44100, 16, 2}); }, true},
    {"AnOddChunkBeforeTheData",
     [] {
       // The chunk declares 3 bytes but occupies 4, because RIFF pads odd chunks to an even
       // length. A reader that skips only 3 lands one byte before the data tag.
       Bytes b = good();
       const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
       b.insert(b.begin() + 36, list.begin(), list.end());
       // The RIFF size leaves out its own 8-byte header and has to grow by the 12 bytes put in.
       put32(b, 4, static_cast<uint32_t>(b.size() - 8));
       return b;
     },
     true},
    {"Truncated", [] { Bytes b = good(); b.resize(b.size() - 10); return b; }, false},
    {"HugeRiffSize", [] { Bytes b = good(); put32(b, 4, 0xFFFFFFF0u); return b; }, false},
    {"DataPastTheRiffEnd", [] { Bytes b = good(); put32(b, 40, 0x7FFFFFFFu); return b; }, false},
    {"NotRiff", [] { Bytes b = good(); b[0] = 'X'; return b; }, false},
    {"NotWave", [] { Bytes b = good(); b[11] = 'X'; return b; }, false},
    {"CompressedFormat", [] { Bytes b = good(); put16(b, 20, 2); return b; }, false},
    {"TwentyFourBits", [] { Bytes b = good(); put16(b, 34, 24); put16(b, 32, 3); return b; }, false},
    {"ThreeChannels", [] { Bytes b = good(); put16(b, 22, 3); put16(b, 32, 3); return b; }, false},
    {"RateZero", [] { Bytes b = good(); put32(b, 24, 0); return b; }, false},
    {"WrongBlockAlign", [] { Bytes b = good(); put16(b, 32, 2); return b; }, false},
    {"ShortFmtChunk", [] { Bytes b = good(); put32(b, 16, 8); return b; }, false},
    {"DataBeforeFmt",
     [] {
       Bytes b = good();
       b[12] = 'd', b[13] = 'a', b[14] = 't', b[15] = 'x';  // the fmt chunk becomes an unknown one
       return b;
     },
     false},
    {"NoSamples", [] { Bytes b = good(); put32(b, 40, 0); return b; }, false},
    {"HeaderOnly", [] { Bytes b = good(); b.resize(12); put32(b, 4, 4); return b; }, false},
};

// Gives the parameterised cases the fixture's directory, recorder and clock.
class WaveImage : public SoundTest, public ::testing::WithParamInterface<ImageCase> {};

} // namespace

TEST_P(WaveImage, PlaysOnlyASoundPcmWaveFromFileOrLockedMemory)
{
  const Bytes image = GetParam().make();
  dir.write("x.wav", image);
  // Without SND_NODEFAULT a file that cannot be played may be replaced by the system's default
  // sound.
  EXPECT_EQ(win::sndPlaySound("D:\\GAME\\x.wav", win::SND_ASYNC | win::SND_NODEFAULT) == win::TRUE, GetParam().plays);

  win::HGLOBAL block = win::GlobalAlloc(win::GMEM_MOVEABLE, static_cast<win::DWORD>(image.size()));
  auto* bytes = static_cast<char*>(win::GlobalLock(block));
  std::memcpy(bytes, image.data(), image.size());
  EXPECT_EQ(win::sndPlaySound(bytes, win::SND_ASYNC | win::SND_MEMORY) == win::TRUE, GetParam().plays);
  // An asynchronous memory wave may still be read from the block, so it is stopped before the
  // block is unlocked and freed.
  win::sndPlaySound(nullptr, win::SND_ASYNC);
  win::GlobalUnlock(block);
  win::GlobalFree(block);
}

// The case names become part of the test names, so they must be unique and contain only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Wave, WaveImage, ::testing::ValuesIn(image_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The headers are intact and promise 10 bytes more than the block holds, so only the block's own
// size can show that the image is cut short.
TEST_F(SoundTest, AMemoryImageIsReadOnlyInsideItsLockedBlock)
{
  const Bytes image = good();
  // The image's last 10 bytes fall outside the block.
  win::HGLOBAL block = win::GlobalAlloc(win::GMEM_MOVEABLE, static_cast<win::DWORD>(image.size() - 10));
  auto* bytes = static_cast<char*>(win::GlobalLock(block));
  std::memcpy(bytes, image.data(), image.size() - 10);
  EXPECT_EQ(win::sndPlaySound(bytes, win::SND_ASYNC | win::SND_MEMORY), win::FALSE);
  win::GlobalUnlock(block);
  win::GlobalFree(block);

  Bytes plain = image;  // memory of no global block
  EXPECT_EQ(win::sndPlaySound(reinterpret_cast<const char*>(plain.data()), win::SND_ASYNC | win::SND_MEMORY), win::FALSE);
}

TEST_F(SoundTest, OneWaveAtATime)
{
  dir.write("a.wav", tone_wave(500, 200));
  const char* a = "D:\\GAME\\a.wav";
  ASSERT_EQ(win::sndPlaySound(a, win::SND_ASYNC), win::TRUE);
  // 2,205 frames at 11,025 Hz last exactly 200 ms: at 199 the wave still sounds, and one more
  // millisecond ends it.
  advance(199);
  EXPECT_EQ(win::sndPlaySound(a, win::SND_ASYNC | win::SND_NOSTOP), win::FALSE) << "refused while one sounds";
  EXPECT_TRUE(win::test::wave_sounding()) << "and the wave goes on";
  advance(1);
  EXPECT_EQ(win::sndPlaySound(a, win::SND_ASYNC | win::SND_NOSTOP), win::TRUE) << "played once it ended";
  EXPECT_EQ(win::sndPlaySound(a, win::SND_ASYNC | win::SND_LOOP), win::TRUE);
  advance(60000);
  EXPECT_TRUE(win::test::wave_sounding()) << "a loop sounds until stopped";
  EXPECT_EQ(win::sndPlaySound(a, win::SND_SYNC), win::FALSE) << "only asynchronous play is offered";
  EXPECT_FALSE(win::test::wave_sounding()) << "the request stopped the loop";
  win::sndPlaySound(a, win::SND_ASYNC | win::SND_LOOP);
  EXPECT_EQ(win::sndPlaySound("D:\\GAME\\missing.wav", win::SND_ASYNC | win::SND_NODEFAULT), win::FALSE);
  EXPECT_FALSE(win::test::wave_sounding()) << "a failed request stops the wave too";
  win::sndPlaySound(a, win::SND_ASYNC | win::SND_LOOP);
  EXPECT_EQ(win::sndPlaySound(nullptr, win::SND_ASYNC), win::TRUE);
  EXPECT_FALSE(win::test::wave_sounding());

  const std::vector<win::test::WaveRequest> r = win::test::take_wave_requests();
  // The nine calls above leave nine entries, refused and failed ones included, so an index is the
  // call's place in order: 3 is the first loop, 4 the synchronous request that ended it, 8 the
  // final stop.
  ASSERT_EQ(r.size(), 9u);
  EXPECT_TRUE(r[3].cut) << "the loop cut the wave that still sounded";
  EXPECT_TRUE(r[4].cut);
  EXPECT_TRUE(r[8].stop);
}
