#include "platform/process.h"
#include "setup/setup.h"

int main()
{
  // The program's own resources are found by a non-null instance.
  const auto instance = reinterpret_cast<win::HINSTANCE>(static_cast<uintptr_t>(1));
  if (!setup_register_resources())
    return 1;
  return setup_main(instance, nullptr, "", win::started_show_command());
}
