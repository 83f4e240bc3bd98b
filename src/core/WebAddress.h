#pragma once

#include <QUrl>

// Links from feeds come from the network: only absolute web addresses are kept and opened, never
// local files, programs or other protocols.
bool isWebAddress(const QUrl& url);
