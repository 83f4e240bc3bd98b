#pragma once

#include <QByteArray>

// An RSS 2.0 document shaped like a busy news feed: count items with titles of about 80 characters
// and HTML summaries of about 500 bytes.
QByteArray benchFeed(int count);
