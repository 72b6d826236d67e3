// The window layer's controls and menus, installed for the modules that reach them
// through ports: the catalogue's list and combo boxes and its menu item.
#pragma once

void shell_install_ports();
