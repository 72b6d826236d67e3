/*
 * Opens a file of seven bytes through the multimedia file calls, seeks from its end, its start and
 * the current place, reads full and short pieces, and checks the answers for a closed handle and a
 * missing file.
 */
#include "platform/mm/mmio.h"

#include "sound_fixture.h"

TEST_F(SoundTest, MultimediaFilesAreReadInPiecesUpToTheirEnd)
{
  dir.write("data.bin", {1, 2, 3, 4, 5, 6, 7});
  char name[] = "D:\\game\\DATA.BIN";
  win::HMMIO file = win::mmioOpen(name, nullptr, win::MMIO_READ);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(win::mmioSeek(file, 0, SEEK_END), 7);
  EXPECT_EQ(win::mmioSeek(file, 2, SEEK_SET), 2);
  char buffer[8] = {};
  EXPECT_EQ(win::mmioRead(file, buffer, 3), 3);
  EXPECT_EQ(buffer[0], 3);
  // Reading three bytes from 2 leaves the place at 5; one further is 6, with a single byte left to
  // read.
  EXPECT_EQ(win::mmioSeek(file, 1, SEEK_CUR), 6);
  EXPECT_EQ(win::mmioRead(file, buffer, 8), 1) << "fewer at the end";
  EXPECT_EQ(buffer[0], 7);
  EXPECT_EQ(win::mmioClose(file, 0), win::MMSYSERR_NOERROR);
  EXPECT_EQ(win::mmioRead(file, buffer, 1), -1) << "a closed handle";
  EXPECT_EQ(win::mmioClose(file, 0), win::MMSYSERR_INVALHANDLE);

  char missing[] = "D:\\GAME\\none.bin";
  EXPECT_EQ(win::mmioOpen(missing, nullptr, win::MMIO_READ), nullptr);
}
