// What the layer does without a display or without fonts: a message on stderr and the failure
// result, never a crash. Each case runs the layer's demo program in a process of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

struct DemoRun {
  int status;
  std::string output;
};

// Files of this process alone: other test processes run side by side.
std::filesystem::path temp_file(const std::string& stem, const std::string& extension)
{
  return std::filesystem::temp_directory_path() / (stem + "_" + std::to_string(::getpid()) + extension);
}

DemoRun run_demo(const std::string& environment, const std::string& arguments)
{
  const std::filesystem::path log = temp_file("ui_demo_failure", ".log");
  const int status =
      std::system((environment + " " + UI_DEMO_PATH + " " + arguments + " > " + log.string() + " 2>&1").c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(log);
  return {status, text.str()};
}

} // namespace

TEST(LayerFailures, WithoutADisplayNoWindowIsMadeAndTheReasonIsSaid)
{
  const DemoRun run = run_demo("SDL_VIDEODRIVER=no_such_driver", "smoke /dev/null");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("quimbalt: no display"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("FAILED: the main window opens on the display"), std::string::npos) << run.output;
}

TEST(LayerFailures, WithoutFontsTextIsNotDrawnButTheLayerGoesOn)
{
  const std::filesystem::path config = temp_file("ui_demo_no_fonts", ".conf");
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  const DemoRun run = run_demo("SDL_VIDEODRIVER=dummy FONTCONFIG_FILE=" + config.string(), "text");
  std::filesystem::remove(config);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("no font can be loaded"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("text not measured, height 0, frame made"), std::string::npos) << run.output;

  const DemoRun with_fonts = run_demo("SDL_VIDEODRIVER=dummy", "text");
  EXPECT_NE(with_fonts.output.find("text measured, height 16"), std::string::npos) << with_fonts.output;
}
