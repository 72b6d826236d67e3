/*
 * Holds the shared flow_log and resets it to its declared defaults.
 */
#include "flow_doubles.h"

FlowLog flow_log;

void flow_doubles_reset() { flow_log = FlowLog{}; }
