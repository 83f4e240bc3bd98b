#pragma once

#include "NamedImage.h"

#include <vector>

// The four 16 x 16 node pictures of the feed editor's tree, in the order of their numbers in rss.xml:
// the root (a globe), a closed group, an open group (shown while the group is selected) and a feed.
namespace TreeNodeIcons {

std::vector<NamedImage> drawAll();

} // namespace TreeNodeIcons
