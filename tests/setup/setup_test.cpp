// The setup program run as the player runs it, through its dialogs and boxes, on a test host with
// the CD as drive E: and the layer's Program Manager of a user of its own.
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/dirs.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/global_mem.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/user/msgbox.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "platform/version.h"
#include "setup/setup.h"
#include "setup/setup_state.h"
#include "setup_script.h"
#include "tests/launcher/install_fixture.h"
#include "tests/launcher/programs.h"

using namespace win;

namespace {

const auto INSTANCE = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(1));
// The setup program ends by exit(0): within a test that is a failure, not a pass.
bool guard_exit;

constexpr size_t LAUNCHER_SIZE = 250001; // more than two pieces of the copy buffer

std::string read_file(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a user, a Windows directory and a CD of its own below root, then lets run() play
// the dialogs within the test process. Because setup_main runs in this process, what it leaves in
// globals, the environment or the current directory would reach the next test unless SetUp and
// TearDown put it back.
class SetupTest : public InstallTest {
protected:
  void SetUp() override
  {
    InstallTest::SetUp();
    // An unset variable is saved as an empty string, which TearDown turns back into an unset one.
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? old : "");
    }
    // The sockets by which the programs find each other appear in this directory, so a private one
    // keeps a test away from programs that the real user is running. The tests also look in it to
    // see whether a program has come up.
    std::filesystem::create_directories(root.path() / "runtime");
    std::filesystem::permissions(root.path() / "runtime", std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (root.path() / "runtime").c_str(), 1);
    setenv("XDG_DATA_HOME", (root.path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root.path() / "config").c_str(), 1);
    test::link_to_other_programs();
    cwd_ = std::filesystem::current_path();
    // The setup state is global to the process. Without a fresh one, a directory or group chosen
    // in one test would carry over into the next.
    setup_detail::state() = setup_detail::SetupState{};
    ASSERT_TRUE(setup_register_resources());

    guard_exit = true;
    // The static local registers the handler once per process, although SetUp runs for every test.
    // The handler reads guard_exit when the process ends, so it acts only between SetUp and
    // TearDown, and _Exit(1) replaces the status 0 that would have looked like a pass.
    static const bool registered = std::atexit([] {
      if (guard_exit) {
        std::fprintf(stderr, "the program ended in the middle of a test\n");
        std::_Exit(1);
      }
    }) == 0;
    (void)registered;
    cd = drive('E', DRIVE_REMOTE);
    std::filesystem::create_directories(cd / "setup" / "Quimbalt");
    std::string launcher = read_file(STAND_IN_PROGRAM);
    launcher.resize(LAUNCHER_SIZE, '\x5A'); // bytes after a program's image do not stop it
    std::ofstream(cd / "setup" / "Quimbalt" / "cd_qmbt.exe", std::ios::binary) << launcher;
    std::filesystem::create_symlink(STAND_IN_PROGRAM, cd / "setup" / "setupw95.exe");
    test::set_module_file_name("E:\\setup\\quimbalt_setup.exe");
  }
  void TearDown() override
  {
    // Cleared first, so that the test program's own normal end is not reported by the exit
    // handler.
    guard_exit = false;
    test::set_module_file_name(nullptr);
    test::set_windows_version(0, 0);
    std::filesystem::current_path(cwd_);
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      it->second.empty() ? unsetenv(it->first.c_str()) : setenv(it->first.c_str(), it->second.c_str(), 1);
    saved_.clear();
    InstallTest::TearDown();
  }

  // Plays the steps against one run of setup_main and returns its result. It suits runs that
  // return; one that calls exit() needs a death test with guard_exit cleared. The hook is removed
  // before the check, and leftover steps count as a failure, so a dialog that never came up is
  // noticed even when the result is right.
  int run(std::vector<Step> steps)
  {
    script.play(std::move(steps));
    const int result = setup_main(INSTANCE, nullptr, "", SW_SHOWNORMAL);
    test::set_idle_hook(nullptr);
    EXPECT_TRUE(script.finished()) << "every step was played";
    return result;
  }

  // Reads a key back through the profile functions. A missing key gives "(none)", which can be
  // told from a key that was written empty.
  std::string option(const char* key) const
  {
    char value[400] = "";
    GetPrivateProfileString("Options", key, "(none)", value, sizeof value, (windows_dir() + "\\Quimbalt.ini").c_str());
    return value;
  }
  bool ini_exists() const { return std::filesystem::exists(root.path() / "windows" / "Quimbalt.ini"); }
  // The host path of the directory that Quick Install uses, the one the profile functions and the
  // dialogs call windows_dir() + "\\Quimbalt".
  std::filesystem::path default_install() const { return root.path() / "windows" / "Quimbalt"; }
  std::string launcher_on_cd() const { return read_file(cd / "setup" / "Quimbalt" / "cd_qmbt.exe"); }

  SetupScript script;
  std::filesystem::path cd;

private:
  std::vector<std::pair<std::string, std::string>> saved_;
  std::filesystem::path cwd_;
};

const char* const INSTALLED =
  "Quimbalt is installed.\nThe icon is in group %s.\nDo you want to run Quimbalt now?";
const char* const REFUSED = "Unable to use or create destination path.\n";

// What SetupScript writes to stderr for a box, as a pattern.
std::string box_pattern(const std::string& caption, const std::string& text)
{
  std::string pattern;
  for (const char c : "box " + caption + "|" + text) {
    // The script writes line breaks as bars, so a break has to match a bar, and a bar has to be
    // escaped because it means "or" in a pattern. The caption "Installation Error:" and a text
    // starting with "\nUnable" become "box Installation Error:\|\|Unable".
    if (c == '\n') {
      pattern += "\\|";
      continue;
    }
    if (c == '.' || c == '|' || c == '(' || c == ')')
      pattern += '\\';
    pattern += c;
  }
  return pattern;
}

std::string installed_in(const std::string& group)
{
  std::string text = INSTALLED;
  return text.replace(text.find("%s"), 2, group);
}

} // namespace

TEST_F(SetupTest, Windows95HandsOverToItsOwnInstallerAndWindows310RunsTheSetup)
{
  test::set_windows_version(3, 95);
  // With no steps, any dialog or box would fail the test, so this also proves that the Windows 95
  // path hands over silently.
  EXPECT_EQ(run({}), 0);
  ASSERT_EQ(started().size(), 1u);
  // started() gives the program's path and its show command; 9 is SW_RESTORE.
  EXPECT_EQ(started()[0], (cd / "setup" / "setupw95.exe").string() + " 9");

  test::set_windows_version(3, 10);
  EXPECT_EQ(run({{Screen::START, IDCANCEL}}), 0);
  // Still the one start from the Windows 95 run, so Cancel started nothing.
  EXPECT_EQ(started().size(), 1u);
  EXPECT_FALSE(ini_exists()) << "Cancel changes nothing";
}

TEST_F(SetupTest, QuickInstallCopiesTheLauncherOverAnOldCopyAddsTheItemAndYesStartsIt)
{
  std::filesystem::create_directories(default_install());
  std::ofstream(default_install() / "cd_qmbt.exe") << "an old copy";
  // Control 201 of the start dialog is Quick Install and 202 opens the custom dialog. Quick
  // Install shows no custom dialog, so the next thing to answer is the final box.
  EXPECT_EQ(run({{Screen::START, 201}, {Screen::BOX, IDYES}}), 0);

  ASSERT_EQ(script.boxes().size(), 1u);
  EXPECT_EQ(script.boxes()[0].text, installed_in("Quimbalt"));
  EXPECT_EQ(script.boxes()[0].caption, "Success:");
  EXPECT_EQ(script.boxes()[0].type, MB_YESNO | MB_TASKMODAL);
  // The old copy is shorter than the new file and has other contents, so equality shows that it
  // was replaced and not added to or kept.
  EXPECT_EQ(read_file(default_install() / "cd_qmbt.exe"), launcher_on_cd()) << "copied whole, in pieces";
  EXPECT_EQ(option("Install Directory"), windows_dir() + "\\Quimbalt");
  EXPECT_EQ(option("Executable"), "quimbalt\\Quimbalt.exe");
  EXPECT_EQ(option("CD ROM Volume"), "E:\\") << "the setup program's own drive";
  ASSERT_FALSE(started().empty());
  EXPECT_EQ(started().back(), (default_install() / "cd_qmbt.exe").string() + " 9") << "Yes runs the copy";
  // The Program Manager item becomes one file in the user's applications directory; a second file
  // would mean that the item was added twice.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path() / "data" / "applications"), {}), 1);
}

TEST_F(SetupTest, CustomInstallTakesTheTypedDirectoryInCapitalsAndTheGroup)
{
  const std::filesystem::path games = drive('D', DRIVE_FIXED);
  // Drive D: is this test's own: the Program Manager, another process, does not see it.
  EXPECT_EQ(run({{Screen::START, 202}, {Screen::CUSTOM, IDOK, "d:\\games\\", "My Games"}, {Screen::BOX, IDNO}}), 0);
  ASSERT_EQ(script.custom_shown().size(), 1u);
  // The dialog comes up filled with Quick Install's directory and group, read before the script
  // types over them.
  EXPECT_EQ(script.custom_shown()[0], std::make_pair(windows_dir() + "\\Quimbalt", std::string("Quimbalt")));
  // The typed "d:\games\" is stored in capitals and without its last backslash.
  EXPECT_EQ(option("Install Directory"), "D:\\GAMES");
  EXPECT_EQ(read_file(games / "GAMES" / "cd_qmbt.exe"), launcher_on_cd());
}

TEST_F(SetupTest, TheGroupTypedInTheCustomDialogIsTheProgramManagerGroup)
{
  // This directory lies below the test's root and not on a drive made for this process alone, so
  // the Program Manager can reach it too and the group can be checked in the success box. Lower
  // case and a trailing backslash make the setup program convert what was typed.
  std::string typed = windows_form((root.path() / "games").string()) + "\\";
  for (char& c : typed)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(run({{Screen::START, 202}, {Screen::CUSTOM, IDOK, typed.c_str(), "My Games"}, {Screen::BOX, IDNO}}), 0);
  ASSERT_EQ(script.boxes().size(), 1u);
  EXPECT_EQ(script.boxes()[0].text, installed_in("My Games"));
  // Only the last part of the path is new, so it is the part that is made in capitals; the parts
  // that exist are found whatever their case.
  EXPECT_EQ(read_file(root.path() / "GAMES" / "cd_qmbt.exe"), launcher_on_cd());
  // The expected key is the typed path without its last backslash and in capitals.
  std::string upper = typed.substr(0, typed.size() - 1);
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(option("Install Directory"), upper);
}

TEST_F(SetupTest, CustomInstallRefusesDirectoriesItCannotUseAndKeepsTheGroupTypedMeanwhile)
{
  // The list holds a drive's root with and without its backslash, an empty path, a path whose
  // parent is missing and one without a backslash after the colon.
  for (const char* refused : {"C:\\", "C:", "", "D:\\no\\such", "d:games"}) {
    SCOPED_TRACE(refused);
    start_over(); // the run before ended with its quit message
    drive('D', DRIVE_FIXED);
    // The refusal returns to the custom dialog, which is then cancelled. Quick Install follows, so
    // the final box and the key show what survives of the typed values: the group does, the
    // refused directory does not.
    EXPECT_EQ(run({{Screen::START, 202},
                   {Screen::CUSTOM, IDOK, refused, "Kept Group"},
                   {Screen::BOX, IDOK},
                   {Screen::CUSTOM, IDCANCEL},
                   {Screen::START, 201},
                   {Screen::BOX, IDNO}}),
              0);
    ASSERT_EQ(script.boxes().size(), 2u);
    EXPECT_EQ(script.boxes()[0].text, REFUSED);
    EXPECT_EQ(script.boxes()[0].caption, "Error");
    EXPECT_NE(script.boxes()[0].owner, nullptr) << "owned by the custom dialog";
    EXPECT_EQ(script.boxes()[1].text, installed_in("Kept Group"));
    EXPECT_EQ(option("Install Directory"), windows_dir() + "\\Quimbalt") << "Quick Install's directory";
    ASSERT_EQ(script.custom_shown().size(), 2u);
    EXPECT_EQ(script.custom_shown()[1].second, "Kept Group") << "the custom dialog shows what was typed";
    // A refused path must leave nothing behind, not even its first level.
    EXPECT_FALSE(std::filesystem::exists(root.path() / "drives" / "D" / "no"));
  }
}

TEST_F(SetupTest, WithoutAProgramManagerTheSecondFinalBoxComesAndTheKeysAreWritten)
{
  // A program of that name that ends at once: nobody answers either initiate.
  std::filesystem::create_symlink(STAND_IN_PROGRAM, cd / "setup" / "PROGMAN");
  // The steps are those of a normal Quick Install. A missing icon is not fatal: it changes the
  // final box's text, while the files and the keys are written as usual.
  EXPECT_EQ(run({{Screen::START, 201}, {Screen::BOX, IDNO}}), 0);
  ASSERT_EQ(script.boxes().size(), 1u);
  EXPECT_EQ(script.boxes()[0].text,
            "Quimbalt is installed, but there was a problem adding the icon.\nDo you want to run Quimbalt now?");
  EXPECT_EQ(option("CD ROM Volume"), "E:\\");
  ASSERT_EQ(started().size(), 1u);
  EXPECT_EQ(started()[0], (cd / "setup" / "PROGMAN").string() + " 9") << "started by its name, then tried again";
}

TEST_F(SetupTest, ASecondStartEndsAtOnceWhileTheFirstShowsItsDialog)
{
  // The first copy gets its own settings but shares the runtime directory with this process,
  // because the claim that stops a second start is a socket there.
  const std::filesystem::path config = root.path() / "first-config";
  std::filesystem::create_directories(config);
  const std::string home = "XDG_CONFIG_HOME=" + config.string();
  const std::string run_dir = "XDG_RUNTIME_DIR=" + (root.path() / "runtime").string();
  std::string program = SETUP_PROGRAM;
  char* argv[] = {program.data(), nullptr};
  std::vector<std::string> env = {home, run_dir, "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                  "ASAN_OPTIONS=detect_leaks=0"};
  std::vector<char*> envp;
  // envp holds pointers into the strings of env, so env must not change or go away before
  // posix_spawn has used them.
  for (std::string& e : env)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t first = 0;
  ASSERT_EQ(posix_spawn(&first, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  // Ended however the test ends: a failed assertion must not leave it holding the test's output.
  const struct EndedWithTheTest {
    pid_t pid;
    ~EndedWithTheTest()
    {
      // SIGTERM ends the copy even while it waits in its dialog, and waitpid then reaps it, so no
      // process is left over.
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  } first_copy{first};
  const std::filesystem::path claim = root.path() / "runtime" / "qmod-QUIMBALT_SETUP.sock";
  // Polls for up to 200 times 25 ms, 5 seconds, since the socket appears some time after the
  // spawn.
  for (int i = 0; i < 200 && !std::filesystem::exists(claim); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_TRUE(std::filesystem::exists(claim)) << "the first setup program runs";

  EXPECT_EQ(run({}), 0) << "no dialog, no box";
  EXPECT_FALSE(ini_exists());
  // With WNOHANG, waitpid gives 0 for a child that is still running, and its process id if it had
  // ended.
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first still shows its dialog";
}

TEST_F(SetupTest, AnInstallDirectoryIsADriveLetterAndAPathThatExistsOrCanBeMadeOnThatDrive)
{
  const std::filesystem::path d = drive('D', DRIVE_FIXED);
  std::filesystem::create_directories(d / "GAMES");
  struct Case {
    const char* path;
    int accepted;
  };
  // The check takes a path already in capitals: "d:\games" is refused here although GAMES exists,
  // while the dialog converts its text first. "D:\NEW" passes because one missing level can be
  // made, and "D:\NO\SUCH" fails because two are missing. Q: is not a drive of this test.
  const Case cases[] = {
    {"D:\\GAMES", 1}, {"D:\\NEW", 1}, {"D:\\..\\..\\OUTSIDE", 1}, {"C:", 0}, {"C:\\", 0}, {"", 0},
    {"D:\\NO\\SUCH", 0}, {"d:\\games", 0}, {"D:GAMES", 0}, {"Q:\\GAMES", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Each case starts from the same current directory, so one that changes it cannot affect the
    // next.
    std::filesystem::current_path(root.path());
    EXPECT_EQ(setup_validate_install_directory(c.path), c.accepted);
  }
  EXPECT_FALSE(std::filesystem::exists(d / "NEW")) << "made to try, and removed again";
  EXPECT_TRUE(std::filesystem::exists(d / "GAMES"));
  EXPECT_FALSE(std::filesystem::exists(root.path() / "OUTSIDE")) << "\"..\" stops at the drive's root";
  EXPECT_FALSE(std::filesystem::exists(root.path() / "drives" / "OUTSIDE"));
  EXPECT_FALSE(std::filesystem::exists(d / "OUTSIDE"));
}

TEST_F(SetupTest, EnsuringADirectoryMakesOneLevelAndStaysInOneThatExists)
{
  const std::filesystem::path d = drive('D', DRIVE_FIXED);
  std::filesystem::create_directories(d / "OLD");
  std::filesystem::current_path(root.path());
  // The two successes differ in what they do to the current directory: making a new directory
  // leaves it alone, while finding an existing one moves into it. A caller that relies on relative
  // paths has to allow for both.
  EXPECT_EQ(setup_ensure_directory("D:\\NEW"), 1);
  EXPECT_TRUE(std::filesystem::is_directory(d / "NEW"));
  EXPECT_EQ(std::filesystem::current_path(), root.path()) << "back where it was";
  EXPECT_EQ(setup_ensure_directory("D:\\A\\B"), 0) << "one level only";
  EXPECT_EQ(setup_ensure_directory("D:\\OLD"), 1);
  EXPECT_EQ(std::filesystem::current_path(), d / "OLD") << "an existing directory stays the current one";
}

TEST_F(SetupTest, TheModuleDirectoryPathEndsAtTheProgramsLastSeparator)
{
  struct Case {
    const char* module;
    size_t size;
    const char* expected;
  };
  // The colon counts as a separator when there is no backslash. For the sizes, "E:\SETUP\" has 9
  // characters and "setupw95.exe" 12, which makes 22 bytes with the final zero. A size of 22 still
  // gives "?" in place of the name, and 23 is the first that takes it, so one byte must be left
  // over.
  const Case cases[] = {
    {"E:\\SETUP\\QUIMBALT_SETUP.EXE", 400, "E:\\SETUP\\setupw95.exe"},
    {"E:SETUP.EXE", 400, "E:setupw95.exe"},
    {"E:\\SETUP\\QUIMBALT_SETUP.EXE", 22, "E:\\SETUP\\?"},
    {"E:\\SETUP\\QUIMBALT_SETUP.EXE", 23, "E:\\SETUP\\setupw95.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    test::set_module_file_name(c.module);
    char buffer[400];
    setup_module_dir_path(buffer, c.size, "setupw95.exe");
    EXPECT_STREQ(buffer, c.expected);
  }
}

TEST_F(SetupTest, TheLauncherIsCopiedWholeInPiecesOverAnOldCopy)
{
  std::filesystem::create_directories(default_install());
  std::ofstream(default_install() / "cd_qmbt.exe") << "an old copy";
  // Calls the copy step without the dialogs, so the test fills in the two state fields they would
  // have left: the instance and the chosen directory.
  setup_detail::state().instance = INSTANCE;
  setup_detail::state().chosen_directory = windows_dir() + "\\Quimbalt";
  EXPECT_EQ(setup_copy_launcher(), 1);
  EXPECT_EQ(setup_detail::state().launcher_source, "E:\\setup\\Quimbalt\\cd_qmbt.exe");
  EXPECT_EQ(setup_detail::state().launcher_copy, windows_dir() + "\\Quimbalt\\cd_qmbt.exe");
  EXPECT_EQ(read_file(default_install() / "cd_qmbt.exe"), launcher_on_cd());
  EXPECT_EQ(setup_detail::state().status_box, nullptr) << "the status box is gone";
  // WinExec returns a value below 32 for an error. A copy with a damaged image could match in size
  // and still fail here.
  EXPECT_GE(WinExec(setup_detail::state().launcher_copy.c_str(), SW_RESTORE), 32u) << "the copy runs";
}

// While the launcher copies, the status box is the program's only window: it takes the host's
// surface itself, and its line is on the screen, centred in its static control.
TEST_F(SetupTest, TheStatusBoxIsOnTheScreenWithItsTextWhileTheLauncherCopies)
{
  setup_detail::state().instance = INSTANCE;
  setup_detail::show_status_box();
  const HWND box = setup_detail::state().status_box;
  ASSERT_NE(box, nullptr);
  RECT at{};
  GetWindowRect(box, &at);
  int width = 0;
  int height = 0;
  const std::vector<uint8_t> pixels = test::screen(&width, &height);
  // The surface has exactly the box's size, so pixel 0, 0 is the box's upper left corner.
  ASSERT_EQ(width, at.right - at.left);
  ASSERT_EQ(height, at.bottom - at.top);

  const HWND line = GetWindow(box, GW_CHILD);
  RECT on_screen{};
  GetWindowRect(line, &on_screen);
  // Window rectangles are in screen coordinates, while the pixels count from the box's corner, so
  // the control's rectangle is moved by the box's position.
  const RECT r{on_screen.left - at.left, on_screen.top - at.top, on_screen.right - at.left, on_screen.bottom - at.top};
  const auto palette = test::hardware_palette();
  // The extent starts inside out, left at the right edge and right at the left edge. The first
  // black pixel sets both, and if there is none, left stays greater than right and the ASSERT_LT
  // below fails.
  LONG ink_left = r.right;
  LONG ink_right = r.left;
  for (LONG y = r.top; y < r.bottom; ++y) {
    for (LONG x = r.left; x < r.right; ++x) {
      const PALETTEENTRY& e = palette.at(pixels.at(static_cast<size_t>(y * width + x)));
      if (RGB(e.peRed, e.peGreen, e.peBlue) == RGB(0, 0, 0)) {
        ink_left = std::min(ink_left, x);
        // The right edge is exclusive, as in a RECT: ink in column 10 alone gives 10 to 11, a
        // width of 1.
        ink_right = std::max(ink_right, x + 1);
      }
    }
  }
  const HDC dc = GetDC(line);
  // The text is measured in the control's own font; a new device context starts with another one,
  // and its width would not fit what was drawn.
  SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(line, WM_GETFONT, 0, 0)));
  SIZE text{};
  GetTextExtentPoint32(dc, "Installing Quimbalt...", 22, &text);
  ReleaseDC(line, dc);
  ASSERT_LT(ink_left, ink_right) << "the line is drawn";
  // The measured width includes the space around the first and last letters, where there is no
  // ink, so a few pixels of difference are allowed.
  EXPECT_NEAR(ink_right - ink_left, text.cx, 3);
  EXPECT_NEAR((ink_left + ink_right) / 2, (r.left + r.right) / 2, 2);

  setup_detail::destroy_status_box();
  test::screen(&width, &height);
  EXPECT_EQ(width * height, 0) << "the surface went with the box";
}

// Each failure ends the program after its report, before any key is written.
TEST_F(SetupTest, EachFailureOfTheCopyIsReportedAndEndsTheProgramBeforeTheKeys)
{
  // The fast style forks the child at the EXPECT_EXIT, so it inherits the drives, files and limits
  // arranged so far. The child's memory changes are lost when it ends, but its file changes stay,
  // which is why the parent can check for the keys afterwards.
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Failure {
    const char* message;
    std::function<void()> arrange;
  };
  // Each entry breaks one step of the copy: a file stands where the directory should go, the
  // source is missing, a directory has the copy's name, or the copy buffer cannot be had.
  const std::vector<Failure> failures = {
    {"Unable to create destination directory.", [&] { std::ofstream(default_install()) << "a file in the way"; }},
    {"Unable to read from CD.", [&] { std::filesystem::remove(cd / "setup" / "Quimbalt" / "cd_qmbt.exe"); }},
    {"Failure writing an installation file.",
     [&] { std::filesystem::create_directories(default_install() / "cd_qmbt.exe"); }},
    // Room for the message buffer, not for the copy buffer besides.
    {"Unable to get enough memory.", [] { test::set_global_alloc_limit(setup_detail::COPY_BUFFER_SIZE); }},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.message);
    start_over();
    f.arrange();
    // The program ends with status 0 even after a failure, so the status alone proves nothing. The
    // box that the script writes to stderr is what tells the failures apart, since the child's
    // record of boxes is gone by then.
    EXPECT_EXIT(
      {
        guard_exit = false; // here the end is what is tested
        script.play({{Screen::START, 201}, {Screen::BOX, IDOK}}, true);
        setup_main(INSTANCE, nullptr, "", SW_SHOWNORMAL);
      },
      ::testing::ExitedWithCode(0), box_pattern("Installation Error:", std::string("\n") + f.message + "\nQuimbalt was not installed."));
    EXPECT_FALSE(ini_exists());
  }
}

TEST_F(SetupTest, ADialogThatCannotBeMadeEndsTheProgramWithoutAWord)
{
  GTEST_FLAG_SET(death_test_style, "fast");
  // The pattern "^$" matches an empty stderr. guard_exit has to be cleared in the child, or the
  // exit handler would write its line there and change the status to 1.
  EXPECT_EXIT(
    {
      guard_exit = false;
      test::reset(); // no dialog templates: the start dialog cannot be made
      script.play({}, true);
      setup_main(INSTANCE, nullptr, "", SW_SHOWNORMAL);
    },
    ::testing::ExitedWithCode(0), "^$");
  EXPECT_FALSE(ini_exists());
}

TEST_F(SetupTest, WithoutMemoryForItsMessagesItSaysSoAndEndsBeforeAnyDialog)
{
  // Under this limit the buffer for the messages cannot be had, so the text comes without the
  // usual frame of "Quimbalt was not installed.". The only step is a box, so a start dialog would
  // fail the test. Here setup_main returns instead of calling exit, which lets run() be used.
  test::set_global_alloc_limit(1299);
  EXPECT_EQ(run({{Screen::BOX, IDOK}}), 0);
  ASSERT_EQ(script.boxes().size(), 1u);
  EXPECT_EQ(script.boxes()[0].text, "Unable to get enough memory.");
  EXPECT_EQ(script.boxes()[0].caption, "Error:");
  EXPECT_EQ(script.boxes()[0].type, MB_TASKMODAL);
  EXPECT_FALSE(ini_exists());
  EXPECT_FALSE(std::filesystem::exists(default_install())) << "nothing changed";
}

// A new user installs from the sample CD tree as `make setup` does: the layer's settings name the
// tree as the CD, the real launcher is copied, and the menu entry made for it starts the real game.
TEST_F(SetupTest, ANewUsersMenuEntryStartsTheGameFromTheSampleCdThroughTheLauncher)
{
  // The Windows directory every program of this user finds by itself.
  const std::filesystem::path settings = root.path() / "config" / "quimbalt";
  std::filesystem::create_directories(settings);
  // The order matters: the Windows directory is set first, so that layer.ini is written there, and
  // the drives are reloaded after that, so that they take in the CD folder just named.
  test::set_windows_directory(settings.string());
  ASSERT_TRUE(WritePrivateProfileString("Drives", "CD Folder", GAME_CD, "layer.ini"));
  test::reload_drives();
  char cd_drive = 0;
  // The layer picks the letter, so the test looks for the first remote drive that holds the setup
  // program. GetDriveType takes a number counted from A, which makes D 3.
  for (char letter = 'D'; letter <= 'Z' && !cd_drive; ++letter) {
    const std::string setup_program = std::string(1, letter) + ":\\setup\\quimbalt_setup";
    if (GetDriveType(letter - 'A') == DRIVE_REMOTE && std::filesystem::exists(host_path(setup_program.c_str())))
      cd_drive = letter;
  }
  ASSERT_NE(cd_drive, 0) << "the sample tree is a drive";
  test::set_module_file_name((std::string(1, cd_drive) + ":\\setup\\quimbalt_setup.exe").c_str());

  EXPECT_EQ(run({{Screen::START, 201}, {Screen::BOX, IDNO}}), 0);
  ASSERT_EQ(script.boxes().size(), 1u);
  EXPECT_EQ(script.boxes()[0].text, installed_in("Quimbalt"));
  const std::vector<std::filesystem::path> entries(std::filesystem::directory_iterator(root.path() / "data" / "applications"), {});
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(valid_desktop_entry(entries[0]));

  // The game outlives the launcher that started it: it comes to this process to be reaped.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  // Starts the game by the menu entry's own command, as a desktop would, so a wrong path or
  // working directory in the entry shows up here.
  EXPECT_TRUE(run_desktop_entry(entries[0])) << "the launcher ran and ended";
  const std::filesystem::path main_window = root.path() / "runtime" / "qwin-BLDQUIMBALT.sock";
  EXPECT_TRUE(exists_within(main_window, std::chrono::seconds(20))) << "the game's main window appears";
  // Ending the program also tells which executable owned the window. The expected path is made
  // canonical because the CD tree may be reached through symbolic links.
  EXPECT_EQ(end_program_of(main_window), std::filesystem::canonical(std::filesystem::path(GAME_CD) / "quimbalt" / "Quimbalt.exe"));
  // The setting belongs to the whole process, so it is taken back for the tests that follow.
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}
