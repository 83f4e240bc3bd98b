#pragma once

// Connects the windows of the libraries that cannot see each other: the bar's and the tray's
// requests for the tray host, the feed address editor and the settings dialog.
void connectWindows();
