#pragma once

// Returns the program to a clean start: the settings record, the runtime state and the feed lists as
// a fresh program has them, every seam (folder, message boxes, process end, clock, random source,
// browser, pointer, update server) back to the real service, no translation installed (the source
// texts), and the windows that were waiting for their deletion deleted. The windows a test loads
// belong to its Ticker and Wiring, which free them.
// Every test starts and ends with it: test_main installs it around each one.
void resetProgram();
