// The launcher finds the game by the recorded drive or by a scan of the drives, and asks for the
// CD when it is nowhere.
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "install_fixture.h"
#include "programs.h"
#include "launcher/launcher.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"

using namespace win;

namespace {

struct DriveSpec {
  char letter;
  UINT type;
  bool game;
};

struct ScanCase {
  const char* name;
  std::vector<DriveSpec> drives;
  const char* volume; // null: no INI file at all
  char expected;
};

const char* const RETRY_TEXT =
  "Unable to run Quimbalt.  Make sure the Quimbalt CD is properly inserted in the CD ROM drive.";

std::string game_on(char letter) { return std::string("/drives/") + letter + "/quimbalt/Quimbalt.exe 9"; }

bool ends_with(const std::string& text, const std::string& end)
{
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A real launcher process, headless, with these variables besides.
pid_t spawn_launcher(std::vector<std::string> env)
{
  env.insert(env.end(), {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
  std::string program = LAUNCHER_PROGRAM;
  char* argv[] = {program.data(), nullptr};
  std::vector<char*> envp;
  for (std::string& e : env)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  return pid;
}

// A settings folder whose layer settings name this folder as the CD.
std::filesystem::path settings_with_cd(const std::filesystem::path& config, const std::filesystem::path& cd)
{
  std::filesystem::create_directories(config / "quimbalt");
  std::ofstream(config / "quimbalt" / "layer.ini") << "[Drives]\nCD Folder=" << cd.string() << "\n";
  return config;
}

} // namespace

class LauncherTest : public InstallTest {};

TEST_F(LauncherTest, FindsTheGameByTheRecordedDriveOrByTheScan)
{
  const std::vector<ScanCase> cases = {
    {"a wrong recorded drive falls back to the scan",
     {{'D', DRIVE_FIXED, false}, {'E', DRIVE_REMOTE, true}}, "D:\\", 'E'},
    {"a lower-case letter alone names the drive",
     {{'D', DRIVE_REMOTE, true}, {'E', DRIVE_REMOTE, true}}, "e", 'E'},
    {"without the INI file the first fixed or remote drive from A wins, removable ones are skipped",
     {{'A', DRIVE_REMOVABLE, true}, {'D', DRIVE_FIXED, true}, {'E', DRIVE_REMOTE, true}}, nullptr, 'D'},
    {"an empty recorded drive goes straight to the scan",
     {{'D', DRIVE_REMOVABLE, true}, {'F', DRIVE_REMOTE, true}}, "", 'F'},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    start_over();
    for (const DriveSpec& d : c.drives) {
      drive(d.letter, d.type);
      if (d.game)
        put_game(d.letter);
    }
    if (c.volume)
      write_option("CD ROM Volume", c.volume);
    answer_boxes({});
    EXPECT_EQ(launcher_main(nullptr, nullptr, "", SW_SHOWNORMAL), 0);
    const std::vector<std::string> games = started();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_TRUE(ends_with(games[0], game_on(c.expected))) << games[0];
    EXPECT_TRUE(boxes.empty());
  }
}

TEST_F(LauncherTest, TheRecordedExecutableIsTheGamesPathOnTheDrive)
{
  drive('E', DRIVE_REMOTE);
  put_game('E');
  write_option("CD ROM Volume", "E:\\");
  write_option("Executable", "no\\such.exe");
  answer_boxes({IDCANCEL});
  launcher_main(nullptr, nullptr, "", SW_SHOWNORMAL);
  EXPECT_TRUE(started().empty());
  write_option("Executable", "QUIMBALT\\QUIMBALT.EXE");
  answer_boxes({});
  launcher_main(nullptr, nullptr, "", SW_SHOWNORMAL);
  ASSERT_EQ(started().size(), 1u);
  EXPECT_TRUE(ends_with(started()[0], game_on('E')));
}

TEST_F(LauncherTest, WithoutTheCdItAsksAgainUntilCancel)
{
  drive('D', DRIVE_FIXED);
  drive('E', DRIVE_REMOTE);
  write_option("CD ROM Volume", "E:\\");
  answer_boxes({IDRETRY, IDCANCEL});
  EXPECT_EQ(launcher_main(nullptr, nullptr, "", SW_SHOWNORMAL), 0);
  EXPECT_TRUE(started().empty()) << "Cancel starts nothing";
  ASSERT_EQ(boxes.size(), 2u);
  for (const test::MessageBoxShown& box : boxes) {
    EXPECT_EQ(box.text, RETRY_TEXT);
    EXPECT_EQ(box.caption, "Error:");
    EXPECT_EQ(box.type, MB_RETRYCANCEL);
    EXPECT_EQ(box.owner, nullptr);
  }
}

// The player inserts the CD while the box asks for it, then chooses Retry: into a drive that the
// launcher knew, or into one whose mount brings a letter it did not know at its start.
TEST_F(LauncherTest, RetryFindsTheCdInsertedMeanwhile)
{
  struct InsertCase {
    const char* name;
    bool mounted;
  };
  for (const InsertCase& c : {InsertCase{"a drive there from the start", false}, InsertCase{"a drive mounted", true}}) {
    SCOPED_TRACE(c.name);
    start_over();
    const std::filesystem::path mounts = root.path() / "mounts";
    std::ofstream(mounts) << "";
    test::set_mount_table(mounts.string());
    if (!c.mounted)
      drive('D', DRIVE_REMOTE);
    write_option("CD ROM Volume", "D:\\");
    int shown = 0;
    test::set_idle_hook([&] {
      if (!test::message_box())
        return true;
      if (shown++ == 0) {
        put_game('D');
        if (c.mounted)
          std::ofstream(mounts) << "/dev/sr0 " << (root.path() / "drives" / "D").string() << " iso9660 ro 0 0\n";
      }
      test::click_message_box_button(IDRETRY);
      return shown < 3;
    });
    launcher_main(nullptr, nullptr, "", SW_SHOWNORMAL);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(started().size(), 1u);
    EXPECT_TRUE(ends_with(started()[0], game_on('D')));
  }
}

// Two real launcher processes of the same user: the second ends while the first shows its box.
TEST_F(LauncherTest, ASecondStartEndsAtOnceWhileTheFirstAsksForTheCd)
{
  const std::filesystem::path runtime = root.path() / "runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  // Each process has a settings folder of its own: the first finds no CD, the second would.
  const std::filesystem::path empty_cd = root.path() / "empty-cd";
  std::filesystem::create_directories(empty_cd);
  const std::filesystem::path full_cd = root.path() / "drives" / "F";
  put_game('F');
  const auto spawn = [&](const std::filesystem::path& config) {
    return spawn_launcher({"XDG_CONFIG_HOME=" + config.string(), "XDG_RUNTIME_DIR=" + runtime.string(),
                           "QUIMBALT_TEST_STARTED_LOG=" + (root.path() / "started.log").string()});
  };
  const pid_t first = spawn(settings_with_cd(root.path() / "first", empty_cd));
  ASSERT_TRUE(exists_within(runtime / "qmod-CD_QMBT.sock", std::chrono::seconds(5))) << "the first launcher runs";

  const pid_t second = spawn(settings_with_cd(root.path() / "second", full_cd));
  int status = -1;
  for (int i = 0; i < 200 && waitpid(second, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second launcher ended by itself";
  EXPECT_TRUE(started().empty()) << "and started nothing";
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first still waits for the player";
  kill(first, SIGTERM);
  waitpid(first, nullptr, 0);
}

// The launcher of a new user, with the sample tree as the CD and no INI file yet, finds the real
// game on the CD by the scan and starts it: its main window appears.
TEST_F(LauncherTest, TheGameItStartsFromTheSampleCdIsTheRealGame)
{
  const std::filesystem::path runtime = root.path() / "runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  const std::filesystem::path data = root.path() / "data";
  std::filesystem::create_directories(data);
  // The game outlives the launcher that started it: it comes to this process to be reaped.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const pid_t launcher = spawn_launcher({"XDG_CONFIG_HOME=" + settings_with_cd(root.path() / "config", GAME_CD).string(),
                                         "XDG_DATA_HOME=" + data.string(), "XDG_RUNTIME_DIR=" + runtime.string()});
  int status = -1;
  ASSERT_EQ(waitpid(launcher, &status, 0), launcher);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the launcher ends once the game is started";

  const std::filesystem::path main_window = runtime / "qwin-BLDQUIMBALT.sock";
  EXPECT_TRUE(exists_within(main_window, std::chrono::seconds(20))) << "the game's main window appears";
  EXPECT_EQ(end_program_of(main_window),
            std::filesystem::canonical(std::filesystem::path(GAME_CD) / "quimbalt" / "Quimbalt.exe"));
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}
