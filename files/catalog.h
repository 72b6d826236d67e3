// The catalogue of level sets listed in \QLVRL and the current one.
#pragma once

// Makes the entry of that title current; a title not in the catalogue changes nothing.
void catalog_select(const char* title);
