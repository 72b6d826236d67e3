/*
 * Holds the shared double_log and resets it to its declared defaults.
 */
#include "doubles.h"

DoubleLog double_log;

void doubles_reset() { double_log = DoubleLog{}; }
