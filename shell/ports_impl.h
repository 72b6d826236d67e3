// The window layer's controls, menus and common dialogs, installed for the modules that
// reach them through ports: the catalogue's list and combo boxes and its menu item, the
// saved games' and the level sets' file dialogs.
#pragma once

void shell_install_ports();
