// Sets one of the layer's own settings (platform/layer_settings.h) for the programs of this user:
//   layer_setting <section> <key> <value>
// for example: layer_setting Drives "CD Folder" /path/to/cd
#include <cstdio>

#include "platform/layer_settings.h"
#include "platform/profile.h"

int main(int argc, char** argv)
{
  if (argc != 4) {
    std::fprintf(stderr, "usage: layer_setting <section> <key> <value>\n");
    return 2;
  }
  if (!win::WritePrivateProfileString(argv[1], argv[2], argv[3], win::detail::LAYER_SETTINGS_FILE)) {
    std::fprintf(stderr, "layer_setting: cannot write the setting\n");
    return 1;
  }
  return 0;
}
