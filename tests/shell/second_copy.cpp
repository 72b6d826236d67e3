// The shell's WinMain as a program of its own, for the test of a second copy.
#include "shell/frame.h"

namespace {
char module_marker;
}

int main() { return WinMain(reinterpret_cast<win::HINSTANCE>(&module_marker), shell_previous_instance(), "", 1); }
