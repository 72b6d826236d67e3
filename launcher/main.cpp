/*
 * Enters the launcher with null instances, an empty command line and the show command.
 */
#include "launcher/launcher.h"
#include "platform/process.h"

int main() { return launcher_main(nullptr, nullptr, "", win::started_show_command()); }
